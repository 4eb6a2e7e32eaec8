// The undo history stored in a project: copied back into the per-user undo
// folders and listed in the timeline dock.
#include "CDocuments.h"

#include "FolderTree.h"
#include "IDocumentHost.h"
#include "ProjectPaths.h"

#include "GUI/Progress.h"
#include "engine/MP_NamedFile.h"
#include "mainwindow/MainWindowText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <algorithm>
#include <cstdio>

QByteArray undoThumbnail(const QString& undoFolder)
{
    QByteArray bytes;
    MP_ReadNamedFile(undoFolder + "/undo.dat", kUndoThumbnailBytes, &bytes);
    if (bytes.size() != kUndoThumbnailBytes) {
        // no or a short thumbnail: mid grey
        QByteArray grey(kUndoThumbnailBytes, 0);
        auto* v = reinterpret_cast<uint16_t*>(grey.data());
        std::fill(v, v + kUndoThumbnailBytes / 2, uint16_t(0x8000));
        return grey;
    }
    return bytes;
}

QString undoDateTime(const QString& undoFolder)
{
    const QString file = undoFolder + "/datetime.ini";
    return isReadableStateFile(file) ? QSettings(file, QSettings::IniFormat).value("datetime").toString()
                                     : QString();
}

bool hasStoredTimeline(const QString& data) { return isReadableStateFile(data + "/timeline.ini"); }

namespace {

// The project's points 0 .. level into the per-user folders, up to the first
// that cannot be copied whole: that copy goes again, so that it never stands
// for the project's point (a later save would carry it into the project).
// The number of points copied; the folder that failed in *failed.
int copyBackUndoPoints(const QString& data, int level, QString* failed)
{
    const float count = float(level + 1);
    for (int i = 0; i <= level; ++i) {
        std::printf("copyDir: %s -> %s\n", qPrintable(undoFolderIn(data, i)), qPrintable(userUndoFolder(i)));
        if (!removeDir(userUndoFolder(i)) ||
            !copyDir(undoFolderIn(data, i), userUndoFolder(i), true, nullptr, largestUndoFileBytes())) {
            removeDir(userUndoFolder(i));
            *failed = undoFolderIn(data, i);
            return i;
        }
        progressFraction(16, 0.8f * float(i + 1) / count);
    }
    return level + 1;
}

}  // namespace

void CDocuments::recoverUndo(const QString& data)
{
    m_pHost->stopPresetPreviews();
    // The caller found timeline.ini there to be read.
    const int stored = QSettings(data + "/timeline.ini", QSettings::IniFormat).value("undolevel", -1).toInt();
    setUndoLevel(lastConsecutiveUndoFolder(data, std::max(stored, -1)));
    if (m_iUndoLevel >= 0) {
        m_pHost->openTimeline();
    }
    m_pHost->openProgressWindow(1, 0);
    beginProgressLevel(16, false);
    setProgressTitle(QCoreApplication::translate("HDRMainWindow", "Undo recovery"));
    progressFraction(16, 0.0f);
    const int points = m_iUndoLevel + 1;
    QString failed;
    setUndoLevel(copyBackUndoPoints(data, m_iUndoLevel, &failed) - 1);
    m_pHost->clearTimeline();
    const float count = float(m_iUndoLevel + 1);
    for (int j = 0; j <= m_iUndoLevel; ++j) {
        m_pHost->addTimelineEntry(undoThumbnail(undoFolderIn(data, j)), kUndoThumbWidth, kUndoThumbHeight, j,
                                  undoDateTime(undoFolderIn(data, j)), j == m_iUndoLevel);
        progressFraction(16, 0.8f + 0.2f * float(j + 1) / count);
    }
    progressFraction(16, 1.0f);
    m_pHost->closeProgressWindow();
    if (!failed.isEmpty()) {
        tellUndoPointsLeftOut(m_iUndoLevel + 1, points, failed);
    }
    m_pHost->checkUndoSpace(false);
    m_pHost->restartPresetPreviews();
}

void CDocuments::tellUndoPointsLeftOut(int copied, int points, const QString& failed)
{
    m_pHost->syncTimelineAction();
    m_pHost->showWarning(SMainWindowText::tr("Warnung"),
                         SMainWindowText::tr("Nur %1 von %2 Undo-Punkten des Projekts konnten übernommen werden; "
                                             "%3 konnte nicht nach %4 kopiert werden.")
                             .arg(copied)
                             .arg(points)
                             .arg(QDir::toNativeSeparators(failed),
                                  QDir::toNativeSeparators(userUndoFolder(copied))));
}
