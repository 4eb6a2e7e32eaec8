// The list widgets of the post-processing dock: the operators that can be
// added (with the category entries of their context menu) and the operators
// of the current chain (switching, copying, resetting, removing and
// reordering). The lists only present and signal; the dock changes the chain.
#pragma once

#include <QListWidget>
#include <QVector>

#include <functional>

class QAction;
class QMenu;

class HDRTonemappingListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit HDRTonemappingListWidget(QWidget* parent = nullptr);

    QListWidgetItem* contextItem() const { return m_pContextItem; }

signals:
    void contextItemAdd(QListWidgetItem* item);

public slots:
    virtual void contextClick();

protected:
    QAction* makeAction(const QString& text, const QString& icon);

    QListWidgetItem* m_pContextItem = nullptr;
    QAction* m_pAddAct = nullptr;
};

// Reads the checked state of the dock's category filter buttons (0 enhance,
// 1 geometry, 2 exposure, 3 colour, 4 smooth, 5 artwork) for the menu icons.
using CategoryCheckedFn = std::function<bool(int category)>;

class HDRPostProcessListWidget : public HDRTonemappingListWidget
{
    Q_OBJECT
public:
    HDRPostProcessListWidget(QWidget* dock, CategoryCheckedFn categoryChecked);

    // Fills a new menu for the item under the mouse (null over empty space)
    // and keeps that item as the context item; the caller shows the menu and
    // deletes it.
    QMenu* buildContextMenu(QListWidgetItem* item);

signals:
    void contextFilterAll();
    void contextFilterEnhance();
    void contextFilterGeometry();
    void contextFilterExposure();
    void contextFilterColorize();
    void contextFilterSmooth();
    void contextFilterArtistic();
    void contextFilterPanorama();
    void contextFilterNone();

public slots:
    void contextClick() override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void setCategoryIcon(QAction* action, int category, const char* word);

    CategoryCheckedFn m_categoryChecked;
    QAction* m_pFilterAllAct;
    QAction* m_pFilterEnhanceAct;
    QAction* m_pFilterGeometryAct;
    QAction* m_pFilterExposureAct;
    QAction* m_pFilterColorizeAct;
    QAction* m_pFilterSmoothAct;
    QAction* m_pFilterArtisticAct;
    QAction* m_pFilterPanoramaAct;
    QAction* m_pFilterNoneAct;
};

// The chosen-filter list: one checkable item per operator of the chain.
class _QListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit _QListWidget(QWidget* parent = nullptr);

    // As HDRPostProcessListWidget::buildContextMenu.
    QMenu* buildContextMenu(QListWidgetItem* item);
    QListWidgetItem* contextItem() const { return m_pContextItem; }

    // For each row of the order after the last reordering, the row its item
    // had before. Shared by all lists of this class.
    static const QVector<int>& reorderMap();

    // Snapshots the item order, runs the change, rebuilds the reorder map and
    // emits orderChanged() when any row holds another item than before.
    void reorderAround(const std::function<void()>& change);

signals:
    void orderChanged();
    void contextFilterAllActivate();
    void contextFilterAllToggle();
    void contextFilterAllSingle();
    void contextFilterAllDeactivate();
    void itemContextCopyClicked(QListWidgetItem* item);
    void itemContextResetClicked(QListWidgetItem* item);
    void itemContextRemoveClicked(QListWidgetItem* item);
    void itemContextRemoveAllClicked();

public slots:
    void contextClick();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QAction* makeAction(const QString& text, const QString& icon);
    void moveContextItem(bool toTop);

    QListWidgetItem* m_pContextItem = nullptr;
    QAction* m_pActivateAct;
    QAction* m_pDeactivateAct;
    QAction* m_pFilterAllActivateAct;
    QAction* m_pFilterAllToggleAct;
    QAction* m_pFilterAllSingleAct;
    QAction* m_pFilterAllDeactivateAct;
    QAction* m_pCopyAct;
    QAction* m_pResetAct;
    QAction* m_pTopAct;
    QAction* m_pBottomAct;
    QAction* m_pRemoveAct;
    QAction* m_pRemoveAllAct;
};
