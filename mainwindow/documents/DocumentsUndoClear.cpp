// Deleting the per-user undo folders when the window closes.
#include "CDocuments.h"

#include "FolderTree.h"
#include "IDocumentHost.h"

#include "GUI/Progress.h"
#include "app/ProgramInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

#include <cstdio>

// Deletes each folder in the settings folder named "temp" followed only by digits, such as temp0
// or temp12 but not temp or temp1a, then sets the undo level to -1 and empties the timeline.
void CDocuments::clearUndo()
{
    const QString folder = Program::settingsFolderPath();
    const QStringList entries = QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    m_pHost->openProgressWindow(1, 0);
    beginProgressLevel(17, false);
    setProgressTitle(QCoreApplication::translate("ProgressWindowTitle", "Undo-Daten bereinigen"));
    static const QRegularExpression undoName("^temp[0-9]+$");
    for (int i = 0; i < entries.size(); ++i) {
        if (undoName.match(entries[i]).hasMatch()) {
            std::printf("removeDir: %s\n", qPrintable(folder + entries[i]));
            removeDir(folder + entries[i]);
        }
        // Progress moves per entry, matched or not: after the second of four entries it stands at
        // 0.5.
        progressFraction(17, float(i + 1) / float(entries.size()));
    }
    m_iHighestUndoLevel = -1;
    m_pHost->clearTimeline();
    m_pHost->closeProgressWindow();
}
