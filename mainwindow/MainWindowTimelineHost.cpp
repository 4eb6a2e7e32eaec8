/*
 * Implements the timeline dock's host interface by forwarding each call to the main window or its
 * documents. It holds a pointer to the window but doesn't own it. Free space is measured on the
 * per-user settings folder, which is where the undo data is counted against.
 */
#include "MainWindowTimelineHost.h"

#include "HDRMainWindow.h"
#include "documents/CDocuments.h"

#include "engine/MP_State.h"

#include <QFile>

double CMainWindowTimelineHost::freeUndoSpaceGB() const
{
    // Starts at -1, so the caller sees -1 if MP_GetDiskSpace leaves the free value unset.
    double total = -1.0, free = -1.0;
    // The folder path is converted to the platform's local file name encoding before it goes to
    // the engine.
    MP_GetDiskSpace(QFile::encodeName(m_pWindow->settingsPath()).constData(), &total, &free);
    return free;
}

QRect CMainWindowTimelineHost::mainWindowGeometry() const { return m_pWindow->geometry(); }

QSize CMainWindowTimelineHost::hoverPreviewSize() const
{
    int width = 0, height = 0;
    // The window fills both values through reference parameters; if it sets neither, the size is 0
    // by 0.
    m_pWindow->hoverPreviewSize(width, height);
    return QSize(width, height);
}

bool CMainWindowTimelineHost::readUndoSnapshot(int index)
{
    return m_pWindow->documents()->readUndoSnapshot(index);
}

// The documents delete the folder, renumber the later ones and lower the
// undo level.
void CMainWindowTimelineHost::deleteUndoPoint(int index)
{
    m_pWindow->documents()->deleteUndoPoint(index);
}

bool CMainWindowTimelineHost::safetyPromptsEnabled() const { return m_pWindow->safetyPromptsEnabled(); }

bool CMainWindowTimelineHost::askQuestion(const QString& title, const QString& text)
{
    return m_pWindow->askQuestion(title, text);
}
