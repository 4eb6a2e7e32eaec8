#include "MainWindowViewsHost.h"

#include "HDRMainWindow.h"

#include "GUI/StyleSheet.h"

#include <QCursor>

CMainWindowViewsHost::CMainWindowViewsHost(HDRMainWindow* window)
    : m_pWindow(window)
{
    setViewsHost(this);
}

CMainWindowViewsHost::~CMainWindowViewsHost()
{
    if (viewsHost() == this)
        setViewsHost(nullptr);
}

QString CMainWindowViewsHost::settingsPath() { return m_pWindow->settingsPath(); }

bool CMainWindowViewsHost::safetyPromptsEnabled() { return m_pWindow->safetyPromptsEnabled(); }

QString CMainWindowViewsHost::expandStyleSheet(const QString& sheet) { return ::expandStyleSheet(sheet); }

bool CMainWindowViewsHost::askQuestion(QWidget* parent, const QString& title, const QString& text,
                                       const QString& yes, const QString& no)
{
    return runQuestionBox(parent, title, text, yes, no);
}

QPoint CMainWindowViewsHost::cursorPos() { return QCursor::pos(); }
