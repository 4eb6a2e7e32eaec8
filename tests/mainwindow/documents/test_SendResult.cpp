#include "FakeDocumentHost.h"

#include "mainwindow/documents/CDocuments.h"
#include "mainwindow/documents/SendFolder.h"

#include "engine/MP_State.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using DocTest::FakeDocumentHost;

namespace {

QString makeExecutable(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

}  // namespace

TEST(SendResult, PrivateFolderCleanUpAndFreeNames)
{
    const QString folder = privateExportFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(QFileInfo(folder).permissions() & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    QTemporaryDir outside;
    QFile keep(outside.filePath("keep.tif"));
    keep.open(QIODevice::WriteOnly);
    keep.close();
    for (const char* name : {"a.tif", "b.jpg", "c.png"}) {
        QFile f(folder + name);
        f.open(QIODevice::WriteOnly);
    }
    QFile::link(outside.filePath("keep.tif"), folder + "link.tif");
    removeOldExports(folder);
    EXPECT_FALSE(QFileInfo::exists(folder + "a.tif"));
    EXPECT_FALSE(QFileInfo::exists(folder + "b.jpg"));
    EXPECT_TRUE(QFileInfo::exists(folder + "c.png"));
    EXPECT_TRUE(QFileInfo(folder + "link.tif").isSymLink());  // only regular files go
    EXPECT_TRUE(QFileInfo::exists(outside.filePath("keep.tif")));
    QFile::remove(folder + "link.tif");
    QFile::remove(folder + "c.png");

    QTemporaryDir dir;
    const QString f = dir.path() + "/";
    EXPECT_EQ(freeSendName(f, "Bild", ".tif32", true), f + "Bild.tif32");
    QFile(f + "Bild.tif").open(QIODevice::WriteOnly);
    const QString dated = freeSendName(f, "Bild", ".tif32", true);
    EXPECT_TRUE(dated.startsWith(f + "Bild_2")) << dated.toStdString();  // _yyyyMMdd_HHmmss
    QFile(dated.left(dated.size() - 6) + ".tif").open(QIODevice::WriteOnly);
    EXPECT_EQ(freeSendName(f, "Bild", ".tif32", true), dated.left(dated.size() - 6) + "_2.tif32");
    EXPECT_EQ(freeSendName(f, "Bild", ".tif32", false), f + "Bild.tif32");  // filter mode overwrites
}

TEST(SendResult, StartsOnlyAnExecutableAfterASave)
{
    QTemporaryDir dir;
    FakeDocumentHost host;
    CDocuments docs(&host);
    host.proposedName = "Ergebnis";
    const QString program = makeExecutable(dir.filePath("editor"));
    ASSERT_TRUE(docs.saveResultImageAndSendTo(program, false, ".tiff"));
    ASSERT_EQ(host.started.size(), 1);
    const QString sent = host.started[0].section(' ', 1);
    EXPECT_EQ(host.started[0].section(' ', 0, 0), program);
    EXPECT_TRUE(QFileInfo(sent).isFile());
    EXPECT_TRUE(sent.endsWith("/MirevalExport/Ergebnis.tiff"));
    EXPECT_TRUE(host.counted.contains("m_iImagesExported"));

    // not executable: refused, nothing started
    QFile plain(dir.filePath("plain"));
    plain.open(QIODevice::WriteOnly);
    plain.close();
    EXPECT_FALSE(docs.saveResultImageAndSendTo(dir.filePath("plain"), false, ".jpg"));
    EXPECT_EQ(host.started.size(), 1);
    EXPECT_EQ(host.warnings.size(), 1);

    // a failed save starts nothing
    host.masterPath = "/proc/none/master.jpg";
    EXPECT_FALSE(docs.saveResultImageAndSendTo(program, true, ".jpg"));
    EXPECT_EQ(host.started.size(), 1);

    // a failed start is reported
    host.startWorks = false;
    EXPECT_FALSE(docs.saveResultImageAndSendTo(program, false, ".jpg"));
    EXPECT_EQ(host.warnings.size(), 3);
}

TEST(SendResult, BesideTheSourceWithPrefixAndSuffix)
{
    QTemporaryDir dir;
    FakeDocumentHost host;
    CDocuments docs(&host);
    host.masterPath = dir.filePath("photo.jpg");
    host.prefix = "pre";
    host.suffix = "suf";
    const QString program = makeExecutable(dir.filePath("editor"));
    ASSERT_TRUE(docs.saveResultImageAndSendTo(program, true, ".jpg"));
    EXPECT_TRUE(QFileInfo(dir.filePath("pre_MyImage_suf.jpg")).isFile());
}

TEST(SendResult, FilterModeWritesTheExportImageAndCloses)
{
    QTemporaryDir dir;
    FakeDocumentHost host;
    CDocuments docs(&host);
    host.filterMode = true;
    host.exportImageValue = "Bild_Processed.ppm";
    host.exportPathValue = "";
    MP_SetSavePrompt(1);
    EXPECT_FALSE(docs.saveResultImageAndSendTo("", false, ".tiff"));  // empty ExportPath
    EXPECT_EQ(host.closes, 0);
    EXPECT_EQ(host.warnings.size(), 1);

    host.exportPathValue = dir.path();
    ASSERT_TRUE(docs.saveResultImageAndSendTo("", false, ".tiff"));
    EXPECT_EQ(host.closes, 1);
    EXPECT_EQ(MP_GetSavePrompt(), 0);
    EXPECT_TRUE(host.started.isEmpty());
    // what the filter plug-in reads back: a binary 16-bit PPM of the result's size
    QFile f(dir.filePath("Bild_Processed.ppm"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("P6\n8 6\n65535\n")) << bytes.left(20).toStdString();
    EXPECT_EQ(bytes.size(), QByteArray("P6\n8 6\n65535\n").size() + 8 * 6 * 6);
}
