// Collapsible section of the docks: a group box whose header (arrow and bold
// title) folds chosen widgets and layouts away.
#pragma once

#include <QGroupBox>
#include <QList>
#include <QMargins>
#include <QVector>
#include <QWidget>

class QLabel;
class QLayout;
class QVBoxLayout;

// A plain widget that turns any mouse press into the clicked signal; it serves as the section
// header.
class HDRCollapsibleHeader : public QWidget
{
    Q_OBJECT
public:
    explicit HDRCollapsibleHeader(QWidget* parent = nullptr) : QWidget(parent) {}

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

class HDRCollapsible : public QGroupBox
{
    Q_OBJECT
public:
    explicit HDRCollapsible(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    bool isExpanded() const { return m_bExpanded; }
    void setExpanded(bool expanded);
    void addWidget(QWidget* widget, bool addToLayout, bool collapsing);
    void addCollapsingWidget(QWidget* widget);
    void addLayout(QLayout* layout, bool collapsing);
    void setChanged(bool changed);
    bool isChanged() const { return m_bChanged; }
    void setCollapsible(bool collapsible);
    bool isCollapsible() const { return m_bCollapsible; }

    // The theme icon name the arrow shows now.
    QString arrowIconName() const;
    HDRCollapsibleHeader* header() const { return m_pHeader; }
    QLabel* arrowLabel() const { return m_pArrowLabel; }
    QLabel* titleLabel() const { return m_pTitleLabel; }
    QVBoxLayout* mainLayout() const { return m_pMainLayout; }

signals:
    // Emitted after every setExpanded that runs, whether or not the state changed.
    void collapse();

public slots:
    void collapseClicked();

private:
    void updateArrow();
    void setTitleStyle(bool withHover);

    QVBoxLayout* m_pMainLayout = nullptr;
    HDRCollapsibleHeader* m_pHeader = nullptr;
    QLabel* m_pTitleLabel = nullptr;
    QLabel* m_pArrowLabel = nullptr;
    // The current fold state. It starts expanded, which is the state the constructor's first
    // updateArrow shows.
    bool m_bExpanded = true;
    bool m_bChanged = false;
    bool m_bCollapsible = true;
    // The fold state saved when collapsing is switched off and restored when it is switched on.
    bool m_bRememberedExpanded = true;
    // Widgets shown or hidden by setExpanded; addWidget may register one without placing it in the
    // main layout.
    QVector<QWidget*> m_CollapsingWidgets;
    QVector<QLayout*> m_CollapsingLayouts;
    // The original margins of the collapsing layouts, index for index, read when each layout was
    // added.
    QVector<QMargins> m_LayoutMargins;
};
