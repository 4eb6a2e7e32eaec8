#include "MainWindowTimelineHost.h"

#include "HDRMainWindow.h"
#include "documents/CDocuments.h"
#include "documents/HDRTimelineDockWidget.h"
#include "documents/UndoFolders.h"

#include "engine/MP_State.h"

#include <QFile>

#include <cstdio>

double CMainWindowTimelineHost::freeUndoSpaceGB() const
{
    double total = -1.0, free = -1.0;
    MP_GetDiskSpace(QFile::encodeName(m_pWindow->settingsPath()).constData(), &total, &free);
    return free;
}

QRect CMainWindowTimelineHost::mainWindowGeometry() const { return m_pWindow->geometry(); }

QSize CMainWindowTimelineHost::hoverPreviewSize() const
{
    int width = 0, height = 0;
    m_pWindow->hoverPreviewSize(width, height);
    return QSize(width, height);
}

int CMainWindowTimelineHost::changesSinceUndo() const { return m_pWindow->m_iChangeCounter; }

void CMainWindowTimelineHost::writeUndoSnapshot() { m_pWindow->documents()->writeUndoSnapshot(); }

void CMainWindowTimelineHost::readUndoSnapshot(int index) { m_pWindow->documents()->readUndoSnapshot(index); }

void CMainWindowTimelineHost::deleteUndoPoint(int index)
{
    HDRTimelineDockWidget* dock = m_pWindow->m_pTimelineDock;
    QString failed;
    if (!deleteUndoFolder(index, dock->highestEntry(), &failed)) {
        std::printf("Timeline: undo folder %s could not be deleted or renamed\n", qPrintable(failed));
        return;
    }
    dock->removeEntry(index);
    m_pWindow->setUndoLevel(m_pWindow->m_iUndoLevel - 1);
    m_pWindow->syncTimelineAction();
}

bool CMainWindowTimelineHost::safetyPromptsEnabled() const { return m_pWindow->safetyPromptsEnabled(); }

bool CMainWindowTimelineHost::askQuestion(const QString& title, const QString& text)
{
    return m_pWindow->askQuestion(title, text);
}
