#include "FileBytes.h"
#include "FakeDocumentHost.h"

#include "mainwindow/documents/CDocuments.h"
#include "mainwindow/documents/FolderTree.h"
#include "mainwindow/documents/ProjectPaths.h"
#include "mainwindow/documents/UndoCanvas.h"
#include "mainwindow/documents/UndoFolders.h"

#include "engine/MP_State.h"
#include "model/IProject.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <FreeImage.h>
#include <gtest/gtest.h>

using DocTest::FakeDocumentHost;

using DocTest::readFile;

namespace {


void clearUserUndo()
{
    for (int i = 0; i < 10; ++i) {
        removeDir(userUndoFolder(i));
    }
}

// Writes its number into each project so a read tells which point it was.
struct CountingParticipant : IProject
{
    int value = 0;
    int loaded = -1;
    bool fails = false;
    bool Save(QSettings* s, const QString& folder, QString* unwritten) override
    {
        s->setValue("Count/value", value);
        *unwritten = folder + "/count.dat";
        return !fails;
    }
    void Load(QSettings* s, const QString&) override { loaded = s->value("Count/value").toInt(); }
};

class UndoPoints : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clearUserUndo();
        MP_SetUndoSave(1);
        host.series = true;
        docs.setProjectPath("/my/project.mirevalProject");
    }
    void TearDown() override
    {
        clearUserUndo();
        MP_SetUndoSave(0);
    }

    FakeDocumentHost host;
    CDocuments docs{&host};
    CountingParticipant participant;
};

}  // namespace

TEST(UndoCanvas, Layout)
{
    struct SCase
    {
        int screen, w, h;
        int cw, ch, iw, ih, left, top;
    };
    const SCase cases[] = {
        {1920, 2000, 1500, 384, 288, 384, 288, 0, 0},  // both limits at once
        {1920, 100, 50, 384, 288, 100, 50, 142, 119},   // never enlarged, centred
        {1920, 4000, 1000, 384, 288, 384, 96, 0, 96},
    };
    for (const SCase& c : cases) {
        const SUndoCanvas l = undoCanvasLayout(c.screen, c.w, c.h);
        EXPECT_EQ(l.width, c.cw);
        EXPECT_EQ(l.height, c.ch);
        EXPECT_EQ(l.imageWidth, c.iw) << c.w << "x" << c.h;
        EXPECT_EQ(l.imageHeight, c.ih) << c.w << "x" << c.h;
        EXPECT_EQ(l.left, c.left);
        EXPECT_EQ(l.top, c.top);
    }
    // the 100 x 50 image lands unscaled in the middle of the background
    std::vector<uint16_t> img(100 * 50 * 3, 12345);
    const SUndoCanvas l = undoCanvasLayout(1920, 100, 50);
    const std::vector<uint16_t> canvas = renderUndoCanvas(l, img.data(), 100, 50);
    EXPECT_EQ(canvas[(size_t(119) * 384 + 142) * 3], 12345);
    EXPECT_EQ(canvas[(size_t(168) * 384 + 241) * 3 + 2], 12345);
    const uint32_t bg = uint32_t(MP_GetBackgroundColor());
    EXPECT_EQ(canvas[0], uint16_t(((bg >> 16) & 0xff) * 256));
    EXPECT_EQ(canvas[(size_t(118) * 384 + 142) * 3], uint16_t(((bg >> 16) & 0xff) * 256));
}

TEST_F(UndoPoints, WriteFirstPoint)
{
    host.image.assign(size_t(2000) * 1500 * 3, 40000);
    host.source.width = 2000;
    host.source.height = 1500;
    host.projectSaveEnabled = true;
    docs.writeUndoSnapshot();
    EXPECT_EQ(docs.undoLevel(), 0);
    EXPECT_TRUE(host.getUndoEnabled);
    EXPECT_TRUE(host.projectSaveEnabled);  // writing the point does not count as saving
    EXPECT_EQ(docs.projectPath(), "/my/project.mirevalProject");
    EXPECT_EQ(MP_GetUndoSave(), 1);
    EXPECT_EQ(docs.changesSinceUndo(), 2);
    const QString folder = userUndoFolder(0);
    QSettings ini(folder + "/undo.mirevalProject", QSettings::IniFormat);
    EXPECT_TRUE(ini.value("IsActualProjectUndo").toBool());
    EXPECT_FALSE(QFileInfo::exists(folder + "/undo.mirevaldata/timeline.ini"));
    EXPECT_EQ(readFile(folder + "/undo.dat").size(), 115200);
    FIBITMAP* png = FreeImage_Load(FIF_PNG, QFile::encodeName(folder + "/undo.png").constData(), 0);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(png), 384u);
    EXPECT_EQ(FreeImage_GetHeight(png), 288u);
    EXPECT_EQ(FreeImage_GetBPP(png), 24u);
    FreeImage_Unload(png);
    EXPECT_FALSE(QSettings(folder + "/datetime.ini", QSettings::IniFormat).value("datetime").toString().isEmpty());
    ASSERT_EQ(host.timeline.size(), 1u);
    EXPECT_EQ(host.timeline[0].thumbnail, readFile(folder + "/undo.dat"));
    EXPECT_EQ(reinterpret_cast<const uint16_t*>(host.timeline[0].thumbnail.constData())[0], 40000);
}

// Whatever part of a point cannot be written, the point goes again: no
// folder, no timeline entry, the level and the change count as before, the
// document's path back, and the warning names the file.
TEST_F(UndoPoints, APointThatCannotBeWrittenLeavesNothing)
{
    host.image.assign(size_t(200) * 150 * 3, 30000);
    host.source.width = 200;
    host.source.height = 150;
    ASSERT_TRUE(docs.writeUndoSnapshot());
    const QString folder = userUndoFolder(1);
    struct SCase {
        const char* blocked;  // a folder in this file's place; null: the participant fails
        QString named;
    };
    const SCase cases[] = {{nullptr, folder + "/undo.mirevaldata/count.dat"},
                           {"undo.png", folder + "/undo.png"},
                           {"undo.dat", folder + "/undo.dat"},
                           {"datetime.ini", folder + "/datetime.ini"}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.named.toStdString());
        participant.fails = !c.blocked;
        if (c.blocked) {
            ASSERT_TRUE(QDir().mkpath(folder + "/" + c.blocked));
        }
        host.warnings.clear();
        docs.recordChange();
        docs.recordChange();
        const int changes = docs.changesSinceUndo();
        EXPECT_FALSE(docs.writeUndoSnapshot());
        EXPECT_EQ(docs.undoLevel(), 0);
        EXPECT_EQ(docs.changesSinceUndo(), changes);
        EXPECT_EQ(host.timeline.size(), 1u);
        EXPECT_FALSE(QFileInfo::exists(folder));
        EXPECT_EQ(docs.projectPath(), "/my/project.mirevalProject");
        EXPECT_EQ(host.warnings, QStringList{"Der Undo-Punkt konnte nicht gesetzt werden: Die Datei " + c.named +
                                             " konnte nicht geschrieben werden."});
    }
    participant.fails = false;
    EXPECT_TRUE(docs.writeUndoSnapshot());
    EXPECT_EQ(docs.undoLevel(), 1);
    EXPECT_EQ(host.timeline.size(), 2u);
}

TEST_F(UndoPoints, GetUndoWithThreePoints)
{
    for (int i = 0; i < 3; ++i) {
        participant.value = i;
        docs.writeUndoSnapshot();
    }
    host.highestEntry = 2;
    host.series = true;
    docs.getUndo();
    EXPECT_EQ(participant.loaded, 2);  // the newest point was read
    EXPECT_EQ(docs.undoLevel(), 1);
    EXPECT_FALSE(QFileInfo::exists(userUndoFolder(2)));
    EXPECT_TRUE(QFileInfo::exists(userUndoFolder(1)));
    EXPECT_EQ(host.removedEntries, QList<int>{2});
    EXPECT_EQ(host.timeline.size(), 2u);
    EXPECT_EQ(docs.projectPath(), "/my/project.mirevalProject");
    EXPECT_EQ(host.keepCalls, 1);
    EXPECT_EQ(host.pluginRestored, 1);
    // The view modes survive the new project and are back before the
    // point's picture is computed.
    const QStringList& c = host.calls;
    ASSERT_GE(c.indexOf("rememberViewModes"), 0);
    EXPECT_LT(c.indexOf("rememberViewModes"), c.indexOf("clearPlugin"));
    EXPECT_LT(c.indexOf("clearPlugin"), c.indexOf("restoreViewModes"));
    EXPECT_LT(c.indexOf("restoreViewModes"), c.indexOf("recompute"));
}

TEST_F(UndoPoints, DeleteRenumbersAndAFailureRebuildsFromDisk)
{
    for (int i = 0; i < 4; ++i) {
        participant.value = i;
        docs.writeUndoSnapshot();
    }
    ASSERT_TRUE(docs.deleteUndoPoint(1));
    EXPECT_EQ(docs.undoLevel(), 2);
    EXPECT_FALSE(QFileInfo::exists(userUndoFolder(3)));
    QSettings moved(userUndoFolder(1) + "/undo.mirevalProject", QSettings::IniFormat);
    EXPECT_EQ(moved.value("Count/value").toInt(), 2);  // former temp2 is now temp1

    removeDir(userUndoFolder(2));  // a folder gone behind our back
    EXPECT_FALSE(docs.deleteUndoPoint(0));
    EXPECT_EQ(host.warnings.size(), 1);
    // temp0 went, temp1 became temp0; temp2 was missing: the lists follow the disk
    EXPECT_EQ(docs.undoLevel(), 0);
    EXPECT_EQ(host.timeline.size(), 1u);
    EXPECT_EQ(host.timeline[0].index, 0);
}

TEST(UndoFolders, PruneCount)
{
    struct SCase
    {
        double usage, free;
        int h, allowed;
        double minFree;
        int expected;
    };
    const SCase cases[] = {
        {1.0, 100.0, 7, 5, 2.0, 3},   // count: the three oldest go
        {1.0, 100.0, 0, 5, 2.0, -1},  // a single point is never pruned
        {1.0, 100.0, 3, 5, 2.0, -1},  // within limits
        {4.0, 1.0, 3, 50, 2.0, 1},    // space: (2 - 1) / (4 / 4) points
        {4.0, 0.5, 3, 50, 2.0, 1},    // trunc(1.5)
        {0.0, 1.0, 7, 5, 2.0, -1},    // no usage measured
        {1.0, -1.0, 7, 5, 2.0, -1},   // disk query failed
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(undoPointsToPrune(c.usage, c.free, c.h, c.allowed, c.minFree), c.expected)
            << c.usage << " " << c.free << " " << c.h;
    }
}
