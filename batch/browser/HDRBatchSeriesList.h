// The browser's series list: rows stacked from the bottom upwards (the first
// row at the bottom, the latest at the top), each left-aligned at its own
// size, with the style's layout margins and spacing. Only the rows inside the
// scroll area's viewport are shown; the others keep their place hidden, so
// that adding rows, painting and scrolling cost the same for ten rows as for
// thousands.
#pragma once

#include <QVector>
#include <QWidget>

class HDRBatchSeriesList : public QWidget
{
    Q_OBJECT
public:
    explicit HDRBatchSeriesList(QWidget* parent = nullptr);

    // Takes the rows as children and puts them above the present ones, the
    // last of them at the top.
    void appendRows(const QVector<QWidget*>& rows);
    // Forgets every row (the caller deletes them).
    void removeAllRows();
    int rowCount() const { return int(m_Rows.size()); }
    // Shows the rows that reach into the viewport and hides the others.
    void updateShownRows();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeRows();
    void updateRowSizes(bool all);
    int spacing() const;

    struct SRow
    {
        QWidget* widget;
        QSize size;
    };
    QVector<SRow> m_Rows;
    // Indexes of the rows shown now.
    QVector<qsizetype> m_ShownRows;
    QWidget* m_pWatchedViewport = nullptr;
};
