// A project as it lies on disk and a document as the window shows it, for
// the tests that compare them before and after a save or an open.
#pragma once

#include "FileContents.h"

#include "mainwindow/HDRMainWindow.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>

#include <map>

// A file's bytes by its path inside a folder tree.
using SFolderBytes = std::map<QString, QByteArray>;

inline SFolderBytes folderBytes(const QString& folder)
{
    SFolderBytes bytes;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        bytes[path.mid(folder.size())] = fileBytes(path);
    }
    return bytes;
}

// Writes the files back as they were into the folder, emptied first; false
// when one cannot be written.
inline bool putFolderBytes(const QString& folder, const SFolderBytes& files)
{
    if (!QDir(folder).removeRecursively())
        return false;
    for (const auto& [name, bytes] : files) {
        QFile file(folder + name);
        if (!QDir().mkpath(QFileInfo(file).path()) || !file.open(QIODevice::WriteOnly) ||
            file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

// What the user sees of a document: the series' size and the shown
// picture's bytes.
struct SShown {
    int width = 0, height = 0;
    QByteArray picture;
    bool operator==(const SShown& o) const { return width == o.width && height == o.height && picture == o.picture; }
};

// The shown picture once the window has drawn it.
inline SShown shownPicture(const HDRMainWindow& window)
{
    for (int i = 0; i < 3; ++i)
        QTest::qWait(20);
    SShown s;
    const uint16_t* pixels = window.currentImage(s.width, s.height);
    if (pixels)
        s.picture = QCryptographicHash::hash(
            QByteArray::fromRawData(reinterpret_cast<const char*>(pixels), s.width * s.height * 6),
            QCryptographicHash::Sha256);
    return s;
}
