// The add-on commands' file dialog and message boxes on screen.
#pragma once

#include "CAddonManager.h"

#include <QPointer>

// The on-screen implementation of IAddonDialogs, which CAddonManager uses unless another is set.
class CAddonWidgetDialogs : public IAddonDialogs
{
public:
    explicit CAddonWidgetDialogs(QWidget* parent) : m_pParent(parent) {}

    QString openFileName(const QString& title, const QString& folder, const QString& filter) override;
    void message(QMessageBox::Icon icon, const QString& title, const QString& text, bool rich) override;
    bool ask(const QString& title, const QString& text) override;

private:
    // QPointer turns null when the parent widget is destroyed; later dialogs then open without a
    // parent.
    QPointer<QWidget> m_pParent;
};
