/*
 * Gives the list a context menu with one reset action. A right-click on an item stores that item
 * and shows the menu. Choosing reset emits itemContextResetClicked with the stored item.
 */
#include "OperatorListWidget.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QIcon>
#include <QMenu>

_QListWidgetWithContextMenu::_QListWidgetWithContextMenu(QWidget* parent)
    : QListWidget(parent)
{
    m_pResetAction = new QAction(QIcon::fromTheme(QStringLiteral("KontextMenuToDefault")), tr("zurücksetzen"), this);
    connect(m_pResetAction, &QAction::triggered, this, &_QListWidgetWithContextMenu::contextClick);
}

void _QListWidgetWithContextMenu::contextMenuEvent(QContextMenuEvent* event)
{
    // The item is kept until the next right-click, because contextClick reads it after the menu
    // has closed.
    m_pContextItem = itemAt(event->pos());
    if (m_pContextItem) {
        QMenu menu(this);
        menu.addAction(m_pResetAction);
        menu.exec(event->globalPos());
    }
    // This runs after the menu closes and also when no item was under the cursor; it skips
    // QListWidget's own handler.
    QAbstractScrollArea::contextMenuEvent(event);
}

void _QListWidgetWithContextMenu::contextClick()
{
    // Only the reset action's trigger emits; a direct call with no sender does nothing.
    if (sender() == m_pResetAction)
        emit itemContextResetClicked(m_pContextItem);
}
