// The files of a project and its undo points, written as the project writer
// writes them: a side file, timeline.ini (and every one-key INI file of a
// project or undo point) and a copy of an undo point.
#include "EveryWriter.h"

#include "engine/MP_State.h"
#include "mainwindow/documents/FolderTree.h"
#include "mainwindow/documents/UndoFolders.h"
#include "model/SideFiles.h"

#include <QDir>
#include <QFile>

#include <vector>

namespace {

QString under(const QString& name) { return QDir::homePath() + "/project rows/" + name; }

// The bytes of a side file of `n` samples: not compressed, so that the file
// has the size the row asks for.
bool writeSideFile(int n, uint16_t start)
{
    std::vector<uint16_t> samples(static_cast<size_t>(n));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = uint16_t(start + i * 7);
    const int compression = MP_GetSideFileCompression();
    MP_SetSideFileCompression(0);
    QDir().mkpath(under(QString()));
    const bool written = writeCompressedFile(samples.data(), int64_t(samples.size() * 2), under("CMap0000.dat")) == 0;
    MP_SetSideFileCompression(compression);
    return written;
}

bool writeUndoFile(const QString& folder, const QByteArray& bytes)
{
    QDir().mkpath(folder);
    QFile file(folder + "/undo.dat");
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

std::vector<SWriterRow> projectWriterRows()
{
    return {
        {"side file", [] { return under("CMap0000.dat"); }, [] { writeSideFile(20000, 1); },
         [] { return writeSideFile(20000, 2); }},
        {"timeline.ini", [] { return under("timeline.ini"); },
         [] { QDir().mkpath(under(QString())); writeIniValue(under("timeline.ini"), "undolevel", 1); },
         [] { return writeIniValue(under("timeline.ini"), "undolevel", 12); }},
        {"copy of an undo point", [] { return under("project/temp0/undo.dat"); },
         [] {
             writeUndoFile(under("user/first"), QByteArray(115200, 'a'));
             writeUndoFile(under("user/second"), QByteArray(115200, 'b'));
             copyDir(under("user/first"), under("project/temp0"), true);
         },
         [] { return copyDir(under("user/second"), under("project/temp0"), true); }},
    };
}
