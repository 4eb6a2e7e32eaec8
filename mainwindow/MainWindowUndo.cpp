// The undo level shown on the undo action, and pruning undo points when the
// disk space for them runs short. The documents own the level.
#include "HDRMainWindow.h"

#include "documents/CDocuments.h"

#include "postprocessing/options/HDROptionsWindow.h"
#include "documents/HDRTimelineDockWidget.h"

#include "GUI/Progress.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>

// A negative level means nothing to undo and gives the plain icon. Levels 0 to 9 give a two-digit
// number one higher: level 0 gives "UndoLaden01" and level 9 gives "UndoLaden10". Level 10 and
// above share "UndoLaden10p".
QString HDRMainWindow::undoIconName(int level)
{
    if (level < 0)
        return QStringLiteral("UndoLaden");
    if (level >= 10)
        return QStringLiteral("UndoLaden10p");
    return QStringLiteral("UndoLaden%1").arg(level + 1, 2, 10, QLatin1Char('0'));
}

void HDRMainWindow::setUndoLevel(int level) { m_pDocuments->setUndoLevel(level); }

int HDRMainWindow::undoLevel() const { return m_pDocuments->undoLevel(); }

void HDRMainWindow::showUndoLevel(int level)
{
    // The action is disabled exactly when the icon is the plain one, so both follow the same
    // level.
    getUndoAct->setEnabled(level >= 0);
    getUndoAct->setIcon(QIcon::fromTheme(undoIconName(level)));
}

// The timeline dock computes how many undo points to remove, using the configured amount and
// safety memory. A result below 1 is passed back unchanged and nothing is pruned. Otherwise the
// result is always 0, whether the user declines the question or the pruning runs.
int HDRMainWindow::checkUndoSpace(bool ask)
{
    const int amount = m_pOptionsWindow->undoAmount();
    const int safetyMem = m_pOptionsWindow->undoSafetyMem();
    const int prune = m_pTimelineDock->undoPointsToPrune(amount, safetyMem);
    if (prune < 1)
        return prune;
    if (ask && safetyPromptsEnabled() &&
        !askQuestion(tr("Undo-Speicherplatz"),
                     tr("Es steht nur noch wenig Speicher für weitere Undo-Punkte zur Verfügung. "
                        "Wollen Sie die Undo-Punkte automatisch bereinigen lassen?")))
        return 0;
    // The progress object is created before the level opens and is finished only after the
    // pruning, so the whole pruning runs inside one progress window.
    HDRProgressThread progress(1, 0);
    beginProgressLevel(17, true);
    setProgressTitle(QCoreApplication::translate("ProgressWindowTitle", "Undo-Daten bereinigen"));
    m_pTimelineDock->pruneUndoPoints(amount, safetyMem, prune);
    progress.finish();
    return 0;
}
