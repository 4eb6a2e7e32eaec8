// The undo history at the bottom of the main window: one entry per undo
// point, oldest left, with its thumbnail, date, load and delete buttons. Entry
// i always belongs to the per-user folder temp<i>. It also decides how many
// of the oldest points go when there are too many or the drive runs short.
#pragma once

#include <QByteArray>
#include <QDockWidget>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class HDRExposureLabel;
class ITimelineHost;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QScrollArea;

// The dock's title for n entries, their usage and the free space in GB
// (usage shown above 0, free space when 0 or more).
QString timelineTitle(const QString& base, int entries, double usageGB, double freeGB);
// Top-left corner of a hover preview of the given size over the window.
QPoint timelineHoverPoint(const QRect& window, const QSize& preview);

class HDRTimelineDockWidget : public QDockWidget
{
    Q_OBJECT
public:
    HDRTimelineDockWidget(const QString& title, QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // The window side; without one, loading and deleting do nothing.
    void setHost(ITimelineHost* host) { m_pHost = host; }

    // Appends entry N with its RGB48 thumbnail (width x height; mid grey
    // when the data is short), highlights it and scrolls it into view.
    void addEntry(const QByteArray& thumbnail, int width, int height, int index, const QString& text,
                  bool updateTitle);
    // Deletes undo point i through the host; returns 0.
    int deleteEntry(int index);
    // Takes entry i out of the strip once its folder is gone; the later
    // entries move down by one.
    void removeEntry(int index);
    // Empties the dock, or only forgets the numbering while the entries are
    // kept for an undo point being restored.
    void clearEntries();
    void keepEntries() { m_bKeepEntries = true; }
    void clearSelection();
    void highlightEntry(int index);
    int entryCount() const { return int(m_vEntryLabels.size()); }
    int highestEntry() const { return m_iHighestEntry; }
    void setHighestEntry(int entry) { m_iHighestEntry = entry; }
    // GB used by the per-user folders temp0 .. temp<highest>.
    double undoDiskUsage() const;
    // How many of the oldest points are to go; -1 for none.
    int undoPointsToPrune(int allowed, double minFreeGB) const;
    // Deletes the oldest points until the limits hold or one point is left.
    void pruneUndoPoints(int allowed, double minFreeGB, int expected);
    void updateTitle();
    // Shrinks the floating dock to its contents.
    void adjustFloatingDockSize(bool shrink);

    // The hover text of entry i: its date and the current folder's picture.
    QString hoverText(int index) const;
    HDRExposureLabel* entryLabel(int index) const { return m_vEntryLabels.value(index); }
    QPushButton* loadButton(int index) const { return m_vLoadButtons.value(index); }
    QPushButton* deleteButton(int index) const { return m_vDeleteButtons.value(index); }
    QString entryText(int index) const;
    QScrollArea* strip() const { return m_pScrollArea; }

public slots:
    void labelEntered();
    void labelLeft();
    void loadButtonClicked();
    void deleteButtonClicked();

signals:
    void SigClosed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* makeButton(const char* icon, const QString& tip);
    void scrollToNewest();

    ITimelineHost* m_pHost = nullptr;
    QString m_sBaseTitle;
    int m_iHighestEntry = -1;
    bool m_bKeepEntries = false;
    QList<HDRExposureLabel*> m_vEntryLabels;
    QList<QPushButton*> m_vLoadButtons;
    QList<QPushButton*> m_vDeleteButtons;
    QList<QGroupBox*> m_vEntryBoxes;
    QScrollArea* m_pScrollArea = nullptr;
    QWidget* m_pStripWidget = nullptr;
    QHBoxLayout* m_pRowLayout = nullptr;
};
