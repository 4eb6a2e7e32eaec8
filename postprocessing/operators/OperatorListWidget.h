// The HDR operator list: a list whose items offer "zurücksetzen" in a
// context menu.
#pragma once

#include <QListWidget>

class QAction;

class _QListWidgetWithContextMenu : public QListWidget
{
    Q_OBJECT
public:
    explicit _QListWidgetWithContextMenu(QWidget* parent = nullptr);

    QAction* resetAction() const { return m_pResetAction; }

signals:
    void itemContextResetClicked(QListWidgetItem* item);

public slots:
    void contextClick();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    friend class COperatorDockTest;
    QAction* m_pResetAction = nullptr;
    QListWidgetItem* m_pContextItem = nullptr;
};
