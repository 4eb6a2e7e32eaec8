// Whole-file reads and writes for the documents tests.
#pragma once

#include "FileContents.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

namespace DocTest {

// Writes the bytes, making the folders on the way.
inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The file's bytes, empty when it cannot be read.
inline QByteArray readFile(const QString& path) { return fileBytes(path); }

}  // namespace DocTest
