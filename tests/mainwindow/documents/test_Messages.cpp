/*
 * Drives CDocuments::interpretReceivedMessage and dropPaths against a FakeDocumentHost. The host
 * records loads, warnings, plug-in messages, RAW group calls, refusals and new-project questions.
 * The fixture copies one test PNG under three names into a canonical temporary folder and resets
 * RAW development mode. writeJob writes a job of a chosen plug-in type naming Bild.png. The tests
 * cover image lists, job files, drops during progress or in filter mode, warnings naming the bad
 * path, and closing an open document only for a message that can load.
 */
#include "FakeDocumentHost.h"

#include "mainwindow/documents/CDocuments.h"

#include "GUI/Progress.h"
#include "engine/MP_State.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using DocTest::FakeDocumentHost;

namespace {

class Messages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = QDir(dir.path()).canonicalPath();
        for (const char* name : {"a.png", "b.png", "Bild.png"}) {
            QFile::copy(MP_TEST_DATA_DIR "/coffee.png", folder + "/" + name);
        }
        // Each test starts with RAW development mode 0, which ImagesAndRawGroups expects to find
        // again afterwards.
        MP_SetRawDevelopmentMode(0);
    }
    // The plug-in type fills %2 and the folder fills both ImportPath and ExportPath, so the job
    // passes the reader's folder checks.
    void writeJob(const QString& type)
    {
        QFile f(folder + "/Data.lif");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QString("<General><SourceApplication>ImageEditorHost</SourceApplication>"
                        "<PluginType>%2</PluginType><ImageCount>1</ImageCount><ImportPath>%1</ImportPath>"
                        "<SourcePath>NA</SourcePath><ImageList><Image0000>Bild.png</Image0000></ImageList>"
                        "<ExportPath>%1</ExportPath><ExportImage>Bild_Processed.ppm</ExportImage></General>")
                    .arg(folder, type)
                    .toUtf8());
    }

    QTemporaryDir dir;
    QString folder;
    FakeDocumentHost host;
    // Members are built in declaration order, so host exists before docs is given its address.
    CDocuments docs{&host};
};

}  // namespace

TEST_F(Messages, ImagesAndRawGroups)
{
    // Called with true, unlike the calls with false that the tests describe as coming from a
    // second start.
    docs.interpretReceivedMessage(folder + "/a.png " + folder + "/b.png", true);
    EXPECT_EQ(host.loadedPaths, (QStringList{folder + "/a.png", folder + "/b.png"}));
    // check box off, no switch: groups saved, unchecked, restored; flags back
    EXPECT_EQ(host.rawGroupCalls, (QStringList{"save", "uncheck", "restore", "restore"}));
    EXPECT_EQ(MP_GetRawDevelopmentMode(), 0);

    FakeDocumentHost h2;
    CDocuments d2(&h2);
    // With the switch present, the groups are only saved: no uncheck or restore follows.
    d2.interpretReceivedMessage("-rawdevelopment " + folder + "/a.png", true);
    EXPECT_EQ(h2.loadedPaths, QStringList{folder + "/a.png"});
    EXPECT_EQ(h2.rawGroupCalls, QStringList{"save"});
}

TEST_F(Messages, JobFiles)
{
    writeJob("FILTER");
    docs.interpretReceivedMessage(folder + "/Data.lif", false);  // a filter job from a second start
    // A filter job from a second start only sends a message to the plug-in; nothing loads and no
    // plug-in state is set.
    EXPECT_EQ(host.pluginMessages, QList<int>{4});
    EXPECT_TRUE(host.loadedPaths.isEmpty());
    EXPECT_TRUE(host.pluginState.isEmpty());

    docs.interpretReceivedMessage(folder + "/Data.lif", true);
    EXPECT_EQ(host.loadedPaths, QStringList{folder + "/Bild.png"});
    // The plug-in state holds the job's fields, with SourcePath "NA" stored as empty.
    EXPECT_EQ(host.pluginState, (QStringList{"FILTER", "", "Bild_Processed.ppm", folder, folder, "Photoshop"}));

    // a job naming a foreign folder loads nothing and says why
    FakeDocumentHost h2;
    CDocuments d2(&h2);
    QFile f(folder + "/Data.lif");
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // A bare job whose ImportPath lies outside the folder.
    f.write("<General><ImportPath>/tmp</ImportPath><ImageList><Image0000>x.png</Image0000></ImageList></General>");
    f.close();
    d2.interpretReceivedMessage(folder + "/Data.lif", true);
    EXPECT_TRUE(h2.loadedPaths.isEmpty());
    EXPECT_EQ(h2.warnings.size(), 1);
}

TEST_F(Messages, DropsAndRefusals)
{
    // A dropped folder is browsed, and a dropped file is loaded and counted as a drag-and-drop
    // load.
    docs.dropPaths({folder});
    EXPECT_EQ(host.browsedFolder, folder);
    docs.dropPaths({folder + "/a.png"});
    EXPECT_EQ(host.loadedPaths, QStringList{folder + "/a.png"});
    EXPECT_TRUE(host.counted.contains("m_iDragDropLoadImage"));

    {
        // While this progress object exists, both a drop and a message are refused and nothing
        // loads; finish() ends it before the block closes.
        HDRProgressThread progress(1, 1000000);
        docs.dropPaths({folder + "/b.png"});
        docs.interpretReceivedMessage(folder + "/b.png", false);
        EXPECT_EQ(host.refusals, 2);
        progress.finish();
    }
    EXPECT_EQ(host.loadedPaths, QStringList{folder + "/a.png"});

    // In filter mode, both paths answer with a plug-in message instead of loading.
    host.filterMode = true;
    docs.dropPaths({folder + "/b.png"});
    docs.interpretReceivedMessage(folder + "/b.png", false);
    EXPECT_EQ(host.pluginMessages, (QList<int>{1, 1}));
}

TEST_F(Messages, AFolderOrAnUnreadablePathIsNamedInAWarning)
{
    const QString unreadable = folder + "/locked.png";
    QFile::copy(folder + "/a.png", unreadable);
    QFile::setPermissions(unreadable, QFileDevice::WriteOwner);
    // When the locked file is still readable, the last case falls back to a missing ".tif".
    const bool canRead = QFileInfo(unreadable).isReadable();  // true when run as root
    struct Case {
        QString message;
        QString named;
    };
    // A folder, a missing image, a good image paired with a missing one, and a missing project
    // each load nothing and give one warning naming the bad path.
    const Case cases[] = {
        {folder, folder},
        {folder + "/missing.png", folder + "/missing.png"},
        {folder + "/a.png " + folder + "/missing.png", folder + "/missing.png"},
        {folder + "/missing.mirevalProject", folder + "/missing.mirevalProject"},
        {canRead ? folder + "/missing.tif" : unreadable,
         canRead ? folder + "/missing.tif" : unreadable},
    };
    for (const auto& c : cases) {
        FakeDocumentHost h;
        CDocuments d(&h);
        d.interpretReceivedMessage(c.message, true);
        EXPECT_TRUE(h.loadedPaths.isEmpty()) << c.message.toStdString();
        ASSERT_EQ(h.warnings.size(), 1) << c.message.toStdString();
        EXPECT_TRUE(h.warnings.first().contains(c.named)) << h.warnings.first().toStdString();
    }
}

// With a document open, the message is checked and its pictures read first,
// and the document closed only then, through the save question; a refusal or
// "Abbrechen" leaves it, and the import groups as they were.
TEST_F(Messages, AnOpenDocumentClosesOnlyForAMessageThatCanLoad)
{
    // An export job, unlike a filter job, goes through the save question even from a second start.
    writeJob("EXPORT");
    // A file with a picture ending but text inside, so reading its pictures fails before any
    // close.
    QFile text(folder + "/notes.png");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no picture");
    text.close();
    struct Case {
        QString message;
        bool keepDocument;  // the save question's answer
        int closes;         // new projects asked for
        QStringList loaded;
        int warnings;
    };
    // A loadable message asks for a new project once and loads only when the document is given up.
    // An unreadable or missing picture never asks and warns once.
    const Case cases[] = {
        {folder + "/a.png", true, 1, {}, 0},
        {folder + "/a.png", false, 1, {folder + "/a.png"}, 0},
        {folder + "/a.png " + folder + "/b.png", true, 1, {}, 0},
        {folder + "/Data.lif", true, 1, {}, 0},
        {folder + "/Data.lif", false, 1, {folder + "/Bild.png"}, 0},
        {folder + "/notes.png", false, 0, {}, 1},
        {folder + "/a.png " + folder + "/notes.png", false, 0, {}, 1},
        {folder + "/missing.png", false, 0, {}, 1},
    };
    for (const Case& c : cases) {
        FakeDocumentHost h;
        CDocuments d(&h);
        // The host reports a series as loaded, so each message meets an open document.
        h.series = true;
        h.newProjectAnswer = !c.keepDocument;
        d.interpretReceivedMessage(c.message, false);
        EXPECT_EQ(h.newProjects, c.closes) << c.message.toStdString();
        EXPECT_EQ(h.loadedPaths, c.loaded) << c.message.toStdString();
        EXPECT_EQ(h.warnings.size(), c.warnings) << c.message.toStdString();
        if (h.loadedPaths.isEmpty()) {
            // The RAW window's groups end as they were: untouched, or
            // restored after the save question kept the document.
            EXPECT_TRUE(h.rawGroupCalls.isEmpty() || h.rawGroupCalls.endsWith("restore"))
                << c.message.toStdString();
            EXPECT_TRUE(h.pluginState.isEmpty()) << c.message.toStdString();
        }
    }

    // A job with a picture it cannot read is refused while a document is
    // open; a filter job from a second start never closes it.
    FakeDocumentHost h;
    CDocuments d(&h);
    h.series = true;
    // Bild.png is replaced by text, so the export job's picture cannot be read and the document
    // stays open with one warning.
    QFile::remove(folder + "/Bild.png");
    QFile::copy(folder + "/notes.png", folder + "/Bild.png");
    d.interpretReceivedMessage(folder + "/Data.lif", false);
    writeJob("FILTER");
    // The filter job from a second start gives only the plug-in message and never asks to close.
    d.interpretReceivedMessage(folder + "/Data.lif", false);
    EXPECT_EQ(h.newProjects, 0);
    EXPECT_EQ(h.warnings.size(), 1);
    EXPECT_EQ(h.pluginMessages, QList<int>{4});
    EXPECT_TRUE(h.loadedPaths.isEmpty());
}
