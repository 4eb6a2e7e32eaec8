/*
 * Tests readJobFile on job files in the plug-in's XML shape. It checks which texts are accepted
 * and which image paths are resolved against the job's folder. It also checks the fields it fills
 * and its refusal of a folder others can write into, plus hostApplicationName's mapping. Each case
 * writes Data.lif into a canonical temporary folder and compares the result with paths built from
 * that folder.
 */
#include "mainwindow/documents/JobFileReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A job in the shape our filter plug-in writes, with the folder filled in.
QString pluginJob(const QString& folder, const QString& images, const QString& count = "1",
                  const QString& exportPath = "%1", const QString& exportImage = "Bild_Processed.ppm")
{
    // The multi-argument arg() fills %1 to %5 in one pass. The default ExportPath "%1" becomes the
    // folder, while a literal such as "/tmp" is kept as a foreign folder.
    return QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<General>\n"
                   "<SourceApplication>ImageEditorHost</SourceApplication>\n<PluginType>FILTER</PluginType>\n"
                   "<ImageCount>%2</ImageCount>\n<ImportPath>%1</ImportPath>\n<SourcePath>NA</SourcePath>\n"
                   "<ImageList>%3</ImageList>\n<ExportPath>%4</ExportPath>\n<ExportImage>%5</ExportImage>\n"
                   "</General>\n")
        .arg(folder, count, images, exportPath.contains("%1") ? exportPath.arg(folder) : exportPath,
             exportImage);
}

// One job text with whether it must be accepted and the bare image names expected; the test
// prefixes each name with the folder before comparing.
struct SJobCase
{
    const char* what;
    QString text;  // %1 is the job's folder
    bool accepted;
    QStringList images;  // bare names expected
};

}  // namespace

TEST(JobFile, Cases)
{
    QTemporaryDir dir;  // 0700, ours
    // The canonical path is used so that the expected paths match what the reader reports even if
    // the temporary path goes through a link.
    const QString folder = QDir(dir.path()).canonicalPath();
    const QString three = "<Image0000>a.ppm</Image0000><Image0001>b.ppm</Image0001><Image0002>c.ppm</Image0002>";
    // ImageCount limits the list: 2 of 3 yields the first two, while a missing or overflowing
    // count yields all three. A non-numeric count yields none. XML entities are decoded exactly
    // once. Names with path parts, backslashes or "..", ImportPath or ExportPath outside the
    // folder, and an export that is not a bare ".ppm" name all refuse the job.
    const SJobCase cases[] = {
        {"the plug-in's own", pluginJob(folder, "<Image0000>Bild.ppm</Image0000>"), true, {"Bild.ppm"}},
        {"count 2 of three", pluginJob(folder, three, "2"), true, {"a.ppm", "b.ppm"}},
        {"no count: three", pluginJob(folder, three).replace("<ImageCount>1</ImageCount>", ""), true,
         {"a.ppm", "b.ppm", "c.ppm"}},
        {"huge count", pluginJob(folder, three, "99999999999"), true, {"a.ppm", "b.ppm", "c.ppm"}},
        {"count not a number", pluginJob(folder, three, "zwei"), true, {}},
        {"no image", pluginJob(folder, ""), true, {}},
        {"entities", pluginJob(folder, "<Image0000>A &amp; B.ppm</Image0000>"), true, {"A & B.ppm"}},
        {"markup is not HTML", pluginJob(folder, "<Image0000>&lt;b&gt;x.ppm</Image0000>"), true, {"<b>x.ppm"}},
        {"bad XML", pluginJob(folder, "<Image0000>a.ppm</Image0001>"), false, {}},
        {"../ name", pluginJob(folder, "<Image0000>../a.ppm</Image0000>"), false, {}},
        {"backslash name", pluginJob(folder, "<Image0000>x\\a.ppm</Image0000>"), false, {}},
        {"dot-dot name", pluginJob(folder, "<Image0000>..</Image0000>"), false, {}},
        {"foreign ExportPath", pluginJob(folder, "", "1", "/tmp"), false, {}},
        {"foreign ImportPath", pluginJob("/tmp", "<Image0000>a.ppm</Image0000>"), false, {}},
        {"export not ppm", pluginJob(folder, "", "1", "%1", "x.sh"), false, {}},
        {"export with path", pluginJob(folder, "", "1", "%1", "../x.ppm"), false, {}},
    };
    for (const SJobCase& c : cases) {
        const QString path = folder + "/Data.lif";
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.text.toUtf8());
        f.close();
        SJobFile job;
        QString error;
        // The reader's error text is printed with the case name when acceptance differs.
        EXPECT_EQ(readJobFile(path, &job, &error), c.accepted) << c.what << ": " << error.toStdString();
        if (c.accepted) {
            QStringList expected;
            for (const QString& name : c.images) {
                expected << folder + "/" + name;
            }
            EXPECT_EQ(job.images, expected) << c.what;
            // An accepted job leaves the error empty, and a refused one must explain itself.
            EXPECT_TRUE(error.isEmpty());
        } else {
            EXPECT_FALSE(error.isEmpty()) << c.what;
        }
    }
}

TEST(JobFile, FieldsAndFolderChecks)
{
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).canonicalPath();
    const QString path = folder + "/Data.lif";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pluginJob(folder, "<Image0000>Bild.ppm</Image0000>").toUtf8());
    f.close();
    SJobFile job;
    QString error;
    ASSERT_TRUE(readJobFile(path, &job, &error));
    EXPECT_EQ(job.pluginType, "FILTER");
    EXPECT_EQ(job.imageCount, 1);
    EXPECT_EQ(job.exportPath, folder);
    EXPECT_EQ(job.exportImage, "Bild_Processed.ppm");
    // The job's SourcePath of "NA" is expected to read as empty.
    EXPECT_EQ(job.sourcePath, "");
    // The job's SourceApplication maps to a different display name, while an unknown name passes
    // through unchanged.
    EXPECT_EQ(hostApplicationName(job.sourceApplication), "Photoshop");
    EXPECT_EQ(hostApplicationName("Lightroom"), "Lightroom");

    // a folder others may write into is refused
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                      QFileDevice::WriteOther | QFileDevice::ReadOther | QFileDevice::ExeOther);
    // The same file in a folder writable by group and others is now refused with an error.
    EXPECT_FALSE(readJobFile(path, &job, &error));
    EXPECT_FALSE(error.isEmpty());
    // Owner-only permissions are restored so the missing-file check below runs against an accepted
    // folder.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // a missing file reads as empty: nothing to load, no error
    EXPECT_TRUE(readJobFile(folder + "/none.lif", &job, &error));
    EXPECT_TRUE(job.images.isEmpty());
}
