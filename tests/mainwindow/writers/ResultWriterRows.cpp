// The pictures the program writes through its one result writer (a result
// picture of each type the save dialog offers, an undo point's picture
// undo.png) and the result dialogs' store, as their callers write them.
#include "EveryWriter.h"

#include "app/ProgramInfo.h"
#include "mainwindow/documents/LastSaveSettings.h"
#include "mainwindow/documents/ResultImageWriter.h"

#include <QDir>
#include <QFileInfo>

#include <cstdint>
#include <vector>

namespace {

QString under(const QString& name) { return QDir::homePath() + "/result rows/" + name; }

// A small picture with detail, different for each seed.
bool writePicture(const QString& path, uint32_t seed)
{
    constexpr int kWidth = 96, kHeight = 64;
    std::vector<uint16_t> image(size_t(kWidth) * kHeight * 3);
    for (uint16_t& sample : image) {
        seed = seed * 1664525u + 1013904223u;
        sample = uint16_t(seed >> 16);
    }
    QDir().mkpath(QFileInfo(path).path());
    return writeResultImage(nullptr, path, image.data(), 0, false, kWidth, kHeight, QString(), nullptr);
}

SWriterRow pictureRow(const QString& name, const QString& file, const QString& asWritten)
{
    return {name.toStdString(), [file] { return under(file); },
            [asWritten] { writePicture(under(asWritten), 1); },
            [asWritten] { return writePicture(under(asWritten), 2); }};
}

}  // namespace

std::vector<SWriterRow> resultWriterRows()
{
    std::vector<SWriterRow> rows;
    for (const char* ending : {".tif", ".jpg", ".tiff", ".png", ".ppm", ".jp2"}) {
        const QString file = QStringLiteral("result") + ending;
        rows.push_back(pictureRow(QStringLiteral("result picture ") + ending, file, file));
    }
    // The undo point's picture: asked for as ".pn8", written as undo.png.
    rows.push_back(pictureRow("undo point's picture", "undo/undo.png", "undo/undo.pn8"));
    rows.push_back({"lastsaveformat.ini",
                    [] { return Program::settingsFolderPath() + "lastsaveformat.ini"; },
                    [] { writeLastSaveSetting(under("first/x.png"), "lastDialogPath", true); },
                    [] { return writeLastSaveSetting(under("a changed folder/x.png"), "lastDialogPath", true); }});
    return rows;
}
