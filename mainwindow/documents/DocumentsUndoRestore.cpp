// Taking back an undo point without losing the document: the point is
// checked before the document is closed for it, and the document is kept as
// a protective point first. A point that still cannot be read leaves the
// document as it was and stays in the timeline and on disk.
#include "CDocuments.h"

#include "IDocumentHost.h"
#include "OpenablePaths.h"
#include "ProjectPaths.h"

#include "engine/MP_State.h"
#include "mainwindow/MainWindowText.h"

// What a read of undo points switches off or replaces, set back afterwards.
struct CDocuments::SUndoRead
{
    QString projectPath;
    bool saveEnabled, example;
    int prompt, compression, highestEntry, undoLevel;
    QString application, pluginType;
};

namespace {

// writeProtectivePoint's answer for an open document it could not keep.
constexpr int kUnprotected = -2;

QString undoProjectPath(int level) { return userUndoFolder(level) + "/undo.mirevalProject"; }

// Undo points are written and read with side-file compression on.
QString unreadableUndoPointText(int level)
{
    const int compression = MP_GetSideFileCompression();
    MP_SetSideFileCompression(1);
    const QString text = unreadableProjectText(undoProjectPath(level));
    MP_SetSideFileCompression(compression);
    return text;
}

void tellPointKept(IDocumentHost* host, const QString& reason)
{
    host->showWarning(SMainWindowText::tr("Warnung"),
                      SMainWindowText::tr("Der Undo-Punkt kann nicht geladen werden und bleibt erhalten.") +
                          "\n" + reason);
}

QString documentAfterText(bool restored, bool protectionKept)
{
    if (restored) {
        return SMainWindowText::tr("Das vorherige Dokument wurde wiederhergestellt.");
    }
    return protectionKept ? SMainWindowText::tr("Das vorherige Dokument konnte nicht wiederhergestellt werden; es "
                                                "bleibt als neuester Undo-Punkt in der Timeline erhalten.")
                          : SMainWindowText::tr("Das vorherige Dokument konnte nicht wiederhergestellt werden.");
}

}  // namespace

bool CDocuments::takeBackUndoPoint(int level, bool keepProtection)
{
    const QString unreadable = unreadableUndoPointText(level);
    if (!unreadable.isEmpty()) {
        tellPointKept(m_pHost, unreadable);
        return false;
    }
    const int protection = writeProtectivePoint(keepProtection);
    if (protection == kUnprotected) {
        // Without a way back a failed read would lose the open document.
        tellPointKept(m_pHost, SMainWindowText::tr("Das geöffnete Dokument konnte nicht gesichert werden."));
        return false;
    }
    const SUndoRead session = beginUndoRead();
    const bool read = loadUndoPoint(level, session);
    const bool restored = !read && protection >= 0 && loadUndoPoint(protection, session);
    endUndoRead(session, read || restored);
    if (read) {
        m_pHost->countUsage("m_iUndoLoaded");
    } else {
        listUndoPoints();  // the failed read emptied the timeline
    }
    // Until the document is back, its protective point is the only copy of
    // the user's work.
    const bool protectionNeeded = protection >= 0 && !read && !restored;
    if (protection >= 0 && !keepProtection && !protectionNeeded) {
        deleteUndoPoint(protection);
    }
    if (!read) {
        tellPointKept(m_pHost, documentAfterText(restored, protectionNeeded));
    }
    return read;
}

// The open document as the newest undo point; -1 when no document is open,
// kUnprotected when the point cannot be written or read back (a point not to
// be kept then goes again).
int CDocuments::writeProtectivePoint(bool keep)
{
    if (!m_pHost->hasSeries()) {
        return -1;
    }
    if (!writeUndoPoint()) {
        return kUnprotected;
    }
    // Only a point that stays in the timeline counts as a saved one; a point
    // taken for the way back alone goes again.
    if (keep) {
        m_pHost->countUsage("m_iUndoSaved");
    }
    if (unreadableUndoPointText(m_iUndoLevel).isEmpty()) {
        return m_iUndoLevel;
    }
    if (!keep) {
        deleteUndoPoint(m_iUndoLevel);
    }
    return kUnprotected;
}

CDocuments::SUndoRead CDocuments::beginUndoRead()
{
    const SUndoRead read{m_sProjectPath,
                         m_pHost->isProjectSaveEnabled(),
                         m_bExampleProject,
                         MP_GetSavePrompt(),
                         MP_GetSideFileCompression(),
                         m_pHost->timelineHighestEntry(),
                         m_iUndoLevel,
                         m_sImportApplication,
                         m_sPluginType};
    MP_SetSavePrompt(0);
    MP_SetSideFileCompression(1);
    m_pHost->rememberPluginTexts();
    m_pHost->rememberViewModes();
    return read;
}

// A new project that keeps the timeline's entries, then the point's project.
bool CDocuments::loadUndoPoint(int level, const SUndoRead& read)
{
    if (m_pHost->hasSeries()) {
        m_pHost->keepTimelineEntries();
    }
    newProject();
    m_pHost->restorePluginTexts();
    // Taking a point back is no new session: the picture is computed again
    // in the preview and real-time modes the user works in.
    m_pHost->restoreViewModes();
    setImportApplication(read.application, read.pluginType);
    return openProject(undoProjectPath(level));
}

// Without a document shown, the window is left as an empty one: nothing to
// save and no project path. A shown document is still the one it was
// taken from, an example project included.
void CDocuments::endUndoRead(const SUndoRead& read, bool documentShown)
{
    m_pHost->setTimelineHighestEntry(read.highestEntry);
    setUndoLevel(read.undoLevel);
    MP_SetSideFileCompression(read.compression);
    MP_SetSavePrompt(read.prompt);
    m_pHost->setProjectSaveEnabledState(documentShown && (read.saveEnabled || m_bProjectPresetGone));
    m_sProjectPath = documentShown ? read.projectPath : QString();
    m_bExampleProject = documentShown && read.example;
    m_pHost->updateWindowTitle();
    m_pHost->updateTimelineTitle();
}

// The timeline anew from the folders temp0 .. temp<undo level>.
void CDocuments::listUndoPoints()
{
    m_pHost->clearTimeline();
    for (int i = 0; i <= m_iUndoLevel; ++i) {
        m_pHost->addTimelineEntry(undoThumbnail(userUndoFolder(i)), kUndoThumbWidth, kUndoThumbHeight, i,
                                  undoDateTime(userUndoFolder(i)), i == m_iUndoLevel);
    }
    m_pHost->updateTimelineTitle();
    m_pHost->syncTimelineAction();
}
