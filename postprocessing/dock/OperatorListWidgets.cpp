/*
 * Provides the dock's list widgets: two template lists whose context menu adds the clicked
 * template or filters by category, and the chosen-operator list whose menu switches, copies,
 * resets, moves and removes entries. Each widget creates its actions once in its constructor and
 * builds a fresh menu from them on every right click. contextClick compares sender() against those
 * actions and turns the match into a signal or a direct change. After a drag-drop or a move to the
 * top or bottom, the chosen list records each row's previous position in a map that every instance
 * shares, and emits orderChanged when the order moved.
 */
#include "OperatorListWidgets.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QIcon>
#include <QMenu>

#include <memory>

namespace {

// Shows a list's context menu until it closes, then deletes it. The chosen
// entry runs inside the menu's own mouse handler and may run the chain,
// whose progress window processes events; a menu that deleted itself on
// closing would be freed there under its own handler. The menu keeps the
// list as parent for its style only.
void runContextMenu(QMenu* menu, const QPoint& at)
{
    const std::unique_ptr<QMenu> owned(menu);
    // exec runs a nested event loop, so the chosen action's triggered signal and contextClick run
    // before it returns and before the menu is deleted.
    owned->exec(at);
}

}  // namespace

// ---------------------------------------------------------------------------
// Template lists

HDRTonemappingListWidget::HDRTonemappingListWidget(QWidget* parent) : QListWidget(parent)
{
    // The add action is the only one here; the post-process list adds its filter actions on top of
    // it.
    m_pAddAct = makeAction(tr("hinzufügen"), QStringLiteral("KontextMenuTMadd"));
}

QAction* HDRTonemappingListWidget::makeAction(const QString& text, const QString& icon)
{
    auto* action = new QAction(text, this);
    // The category actions are made without an icon; setCategoryIcon gives them one each time a
    // menu is built.
    if (!icon.isEmpty())
        action->setIcon(QIcon::fromTheme(icon));
    connect(action, &QAction::triggered, this, &HDRTonemappingListWidget::contextClick);
    return action;
}

void HDRTonemappingListWidget::contextClick()
{
    // m_pContextItem is the item recorded when the menu was built and may be null.
    if (sender() == m_pAddAct)
        emit contextItemAdd(m_pContextItem);
}

// The callback answers whether a category button is on, so the menu icons can match the buttons.
HDRPostProcessListWidget::HDRPostProcessListWidget(QWidget* dock, CategoryCheckedFn categoryChecked)
    : HDRTonemappingListWidget(dock), m_categoryChecked(std::move(categoryChecked))
{
    m_pFilterAllAct = makeAction(tr("m_pFilterAllAct"), QStringLiteral("FilterListAllActive"));
    m_pFilterEnhanceAct = makeAction(tr("m_pFilterEnhanceAct"), QString());
    m_pFilterGeometryAct = makeAction(tr("m_pFilterGeometryAct"), QString());
    m_pFilterExposureAct = makeAction(tr("m_pFilterExposureAct"), QString());
    m_pFilterColorizeAct = makeAction(tr("m_pFilterColorizeAct"), QString());
    m_pFilterSmoothAct = makeAction(tr("m_pFilterSmoothAct"), QString());
    m_pFilterArtisticAct = makeAction(tr("m_pFilterArtisticAct"), QString());
    m_pFilterPanoramaAct = makeAction(tr("m_pFilterPanoramaAct"), QString());
    m_pFilterNoneAct = makeAction(tr("m_pFilterNoneAct"), QStringLiteral("FilterListAllInActive"));
}

void HDRPostProcessListWidget::setCategoryIcon(QAction* action, int category, const char* word)
{
    // Without a callback every category reads as off. With category 4 on, the name is
    // FilterListSmoothActive; with it off, the name is FilterListSmoothInActive.
    const bool on = m_categoryChecked && m_categoryChecked(category);
    const QString name = QStringLiteral("FilterList") + QLatin1String(word) +
                         (on ? QStringLiteral("Active") : QStringLiteral("InActive"));
    action->setIcon(QIcon::fromTheme(name));
    action->setProperty("themeIcon", name);
}

QMenu* HDRPostProcessListWidget::buildContextMenu(QListWidgetItem* item)
{
    // This is recorded before the menu runs so that contextClick knows which item the action
    // means. It is null over empty space, and then the add entry is left out.
    m_pContextItem = item;
    auto* menu = new QMenu(this);
    if (item) {
        menu->addAction(m_pAddAct);
        menu->addSeparator();
    }
    menu->addAction(m_pFilterAllAct);
    menu->addAction(m_pFilterNoneAct);
    menu->addSeparator();
    // The icons are set on every build, so they follow the category buttons' current state.
    setCategoryIcon(m_pFilterEnhanceAct, 0, "Enhance");
    menu->addAction(m_pFilterEnhanceAct);
    setCategoryIcon(m_pFilterGeometryAct, 1, "Geometry");
    setCategoryIcon(m_pFilterExposureAct, 2, "Luminance");
    menu->addAction(m_pFilterExposureAct);
    setCategoryIcon(m_pFilterColorizeAct, 3, "Color");
    menu->addAction(m_pFilterColorizeAct);
    setCategoryIcon(m_pFilterSmoothAct, 4, "Smooth");
    menu->addAction(m_pFilterSmoothAct);
    setCategoryIcon(m_pFilterArtisticAct, 5, "Artistic");
    return menu;
}

void HDRPostProcessListWidget::contextMenuEvent(QContextMenuEvent* event)
{
    // itemAt returns null when the click is over empty space, and the menu then offers only the
    // item-free entries.
    runContextMenu(buildContextMenu(itemAt(event->pos())), event->globalPos());
    QListWidget::contextMenuEvent(event);
}

void HDRPostProcessListWidget::contextClick()
{
    const QObject* s = sender();
    if (s == m_pAddAct)
        emit contextItemAdd(m_pContextItem);
    else if (s == m_pFilterAllAct)
        emit contextFilterAll();
    else if (s == m_pFilterEnhanceAct)
        emit contextFilterEnhance();
    else if (s == m_pFilterGeometryAct)
        emit contextFilterGeometry();
    else if (s == m_pFilterExposureAct)
        emit contextFilterExposure();
    else if (s == m_pFilterColorizeAct)
        emit contextFilterColorize();
    else if (s == m_pFilterSmoothAct)
        emit contextFilterSmooth();
    else if (s == m_pFilterArtisticAct)
        emit contextFilterArtistic();
    else if (s == m_pFilterPanoramaAct)
        emit contextFilterPanorama();
    else if (s == m_pFilterNoneAct)
        emit contextFilterNone();
}

// ---------------------------------------------------------------------------
// Chosen-filter list

namespace {

QVector<int>& sharedReorderMap()
{
    // This function-local static is built on first use, so all _QListWidget instances write and
    // read the same map; the reserve covers 256 rows before it has to grow.
    static QVector<int> map = [] {
        QVector<int> m;
        m.reserve(256);
        return m;
    }();
    return map;
}

}  // namespace

_QListWidget::_QListWidget(QWidget* parent) : QListWidget(parent)
{
    m_pActivateAct = makeAction(tr("aktivieren"), QStringLiteral("KontextMenuInactive"));
    m_pDeactivateAct = makeAction(tr("deaktivieren"), QStringLiteral("KontextMenuActive"));
    m_pFilterAllActivateAct = makeAction(tr("m_pFilterAllActivateAct"), QStringLiteral("StacklistAllActive"));
    m_pFilterAllToggleAct = makeAction(tr("m_pFilterAllToggleAct"), QStringLiteral("StacklistUptothis"));
    m_pFilterAllSingleAct = makeAction(tr("m_pFilterAllSingleAct"), QStringLiteral("StacklistOnlythis"));
    m_pFilterAllDeactivateAct =
        makeAction(tr("m_pFilterAllDeactivateAct"), QStringLiteral("StacklistAllInActive"));
    m_pCopyAct = makeAction(tr("kopieren"), QStringLiteral("KontextMenuDuplicate"));
    m_pResetAct = makeAction(tr("zurücksetzen"), QStringLiteral("KontextMenuToDefault"));
    m_pTopAct = makeAction(tr("zum Listenanfang"), QStringLiteral("KontextMenuTop"));
    m_pBottomAct = makeAction(tr("zum Listenende"), QStringLiteral("KontextMenuBottom"));
    m_pRemoveAct = makeAction(tr("entfernen"), QStringLiteral("KontextMenuDelete"));
    m_pRemoveAllAct = makeAction(tr("alle entfernen"), QStringLiteral("KontextMenuDeleteAll"));
}

QAction* _QListWidget::makeAction(const QString& text, const QString& icon)
{
    auto* action = new QAction(QIcon::fromTheme(icon), text, this);
    connect(action, &QAction::triggered, this, &_QListWidget::contextClick);
    return action;
}

// After the latest orderChanged from any instance, entry i holds the row that the item now at row
// i had before, or -1.
const QVector<int>& _QListWidget::reorderMap() { return sharedReorderMap(); }

QMenu* _QListWidget::buildContextMenu(QListWidgetItem* item)
{
    m_pContextItem = item;
    auto* menu = new QMenu(this);
    if (item) {
        // The first entry offers the opposite of the item's current check state.
        menu->addAction(item->checkState() == Qt::Checked ? m_pDeactivateAct : m_pActivateAct);
        menu->addSeparator();
    }
    menu->addAction(m_pFilterAllActivateAct);
    if (item) {
        menu->addAction(m_pFilterAllToggleAct);
        menu->addAction(m_pFilterAllSingleAct);
    }
    menu->addAction(m_pFilterAllDeactivateAct);
    if (item) {
        menu->addSeparator();
        menu->addAction(m_pCopyAct);
        menu->addAction(m_pResetAct);
        menu->addSeparator();
        const int r = row(item);
        bool moved = false;
        // To top is offered only when the item is not already first, and to bottom only when it is
        // not already last; the separator follows only if either was added.
        if (r > 0 && count() > 1) {
            menu->addAction(m_pTopAct);
            moved = true;
        }
        if (r < count() - 1) {
            menu->addAction(m_pBottomAct);
            moved = true;
        }
        if (moved)
            menu->addSeparator();
        menu->addAction(m_pRemoveAct);
    } else {
        menu->addSeparator();
    }
    menu->addAction(m_pRemoveAllAct);
    return menu;
}

void _QListWidget::contextMenuEvent(QContextMenuEvent* event)
{
    runContextMenu(buildContextMenu(itemAt(event->pos())), event->globalPos());
    QListWidget::contextMenuEvent(event);
}

void _QListWidget::contextClick()
{
    const QObject* s = sender();
    QListWidgetItem* item = m_pContextItem;
    // Switching and moving need an item; the copy, reset and remove signals pass m_pContextItem on
    // as recorded.
    if (s == m_pActivateAct && item)
        item->setCheckState(Qt::Checked);
    else if (s == m_pDeactivateAct && item)
        item->setCheckState(Qt::Unchecked);
    else if (s == m_pFilterAllActivateAct)
        emit contextFilterAllActivate();
    else if (s == m_pFilterAllToggleAct)
        emit contextFilterAllToggle();
    else if (s == m_pFilterAllSingleAct)
        emit contextFilterAllSingle();
    else if (s == m_pFilterAllDeactivateAct)
        emit contextFilterAllDeactivate();
    else if (s == m_pCopyAct)
        emit itemContextCopyClicked(item);
    else if (s == m_pResetAct)
        emit itemContextResetClicked(item);
    else if (s == m_pTopAct && item)
        moveContextItem(true);
    else if (s == m_pBottomAct && item)
        moveContextItem(false);
    else if (s == m_pRemoveAct)
        emit itemContextRemoveClicked(item);
    else if (s == m_pRemoveAllAct)
        emit itemContextRemoveAllClicked();
}

void _QListWidget::moveContextItem(bool toTop)
{
    reorderAround([this, toTop] {
        // Blocking signals keeps the take and insert from reporting row changes in between. The
        // earlier blocking state is restored rather than simply cleared.
        const bool blocked = blockSignals(true);
        // takeItem removes the item without deleting it, and the item is inserted again at once.
        QListWidgetItem* item = takeItem(row(m_pContextItem));
        if (toTop)
            insertItem(0, item);
        else
            addItem(item);
        // This keeps the moved item current at its new row.
        setCurrentRow(row(item));
        blockSignals(blocked);
    });
}

void _QListWidget::dropEvent(QDropEvent* event)
{
    // The base handler performs the drop; wrapping it lets drags fill the map and emit
    // orderChanged just as the menu moves do.
    reorderAround([this, event] { QListWidget::dropEvent(event); });
}

void _QListWidget::reorderAround(const std::function<void()>& change)
{
    // This snapshots the item pointers, which stay the same across a move, so each row can be
    // matched again after the change.
    QVector<QListWidgetItem*> before;
    before.reserve(count());
    for (int i = 0; i < count(); ++i)
        before.append(item(i));
    change();
    QVector<int>& map = sharedReorderMap();
    map.clear();
    bool changed = false;
    for (int i = 0; i < count(); ++i) {
        QListWidgetItem* now = item(i);
        // With A, B, C before and C, A, B after, the map becomes 2, 0, 1 and changed is set. An
        // unchanged order leaves the identity map and emits nothing.
        changed = changed || i >= before.size() || before[i] != now;
        // indexOf gives -1 for an item that was not in the list before the change.
        map.append(int(before.indexOf(now)));
    }
    if (changed)
        emit orderChanged();
}
