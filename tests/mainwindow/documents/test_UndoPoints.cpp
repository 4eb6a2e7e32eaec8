#include "FileBytes.h"
#include "FakeDocumentHost.h"
#include "SmallSeries.h"

#include "mainwindow/documents/CDocuments.h"
#include "mainwindow/documents/FolderTree.h"
#include "mainwindow/documents/ProjectPaths.h"
#include "mainwindow/documents/UndoCanvas.h"
#include "mainwindow/documents/UndoFolders.h"

#include "engine/MP_State.h"
#include "model/IProject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <functional>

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

// Writes its number into each project so a read tells which point it was,
// beside the keys and side files of a small series, so that each point
// reads as a document. The point of number `failing` reads as no series,
// as one whose side files are damaged behind intact headers.
struct CountingParticipant : IProject
{
    FakeDocumentHost* host = nullptr;
    int value = 0;
    int loaded = -1;
    int failing = -1;
    bool fails = false;
    bool Save(QSettings* s, const QString& folder, QString* unwritten) override
    {
        s->setValue("Count/value", value);
        DocTest::writeSmallSeries(*s, folder);
        *unwritten = folder + "/count.dat";
        return !fails;
    }
    void Load(QSettings* s, const QString&) override
    {
        loaded = s->value("Count/value").toInt();
        host->exposures = loaded == failing ? 0 : 1;
    }
};

class UndoPoints : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clearUserUndo();
        MP_SetUndoSave(1);
        host.series = true;
        participant.host = &host;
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
    EXPECT_FALSE(QFileInfo::exists(userUndoFolder(3)));
    EXPECT_FALSE(QFileInfo::exists(userUndoFolder(2)));
    EXPECT_TRUE(QFileInfo::exists(userUndoFolder(1)));
    // the protective point went again, then the point taken back
    EXPECT_EQ(host.removedEntries, QList<int>({3, 2}));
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

namespace {

enum class EWayBack { eUndoKey, eGoBackFewChanges, eGoBackManyChanges };

const char* wayName(EWayBack way)
{
    switch (way) {
    case EWayBack::eUndoKey: return "undo key";
    case EWayBack::eGoBackFewChanges: return "go back after few changes";
    case EWayBack::eGoBackManyChanges: return "go back after many changes";
    }
    return "";
}

QStringList pointFiles(int level)
{
    QStringList files = QDir(userUndoFolder(level)).entryList(QDir::Files);
    for (const QString& name : QDir(userUndoFolder(level) + "/undo.mirevaldata").entryList(QDir::Files)) {
        files << name + " " + QString::number(QFileInfo(userUndoFolder(level) + "/undo.mirevaldata/" + name).size());
    }
    return files;
}

}  // namespace

// A point that cannot be read stays listed and on disk and the user is told.
// The document is the one before: untouched when the check finds the fault,
// read back from the protective point when only the read does. That point
// stays only where the timeline keeps changes as a point of their own.
TEST_F(UndoPoints, APointThatCannotBeReadIsKeptAndTheDocumentStays)
{
    const QString sideFile = userUndoFolder(1) + "/undo.mirevaldata/MWMap0000.dat";
    struct SDamage
    {
        const char* what;
        std::function<void()> damage;
        bool foundBeforeClosing;
    };
    const SDamage damages[] = {
        {"missing side file", [&] { QFile::remove(sideFile); }, true},
        {"side file cut to nothing", [&] { QFile::resize(sideFile, 0); }, true},
        {"missing project file", [] { QFile::remove(userUndoFolder(1) + "/undo.mirevalProject"); }, true},
        {"damage only the read finds", [this] { participant.failing = 1; }, false},
    };
    for (const SDamage& d : damages) {
        for (EWayBack way : {EWayBack::eUndoKey, EWayBack::eGoBackFewChanges, EWayBack::eGoBackManyChanges}) {
            SCOPED_TRACE(std::string(d.what) + ", " + wayName(way));
            clearUserUndo();
            FakeDocumentHost h;
            h.series = true;
            CDocuments documents(&h);
            documents.setProjectPath("/my/project.mirevalProject");
            participant.host = &h;
            participant.failing = -1;
            for (int i = 0; i < 2; ++i) {
                participant.value = i;
                documents.writeUndoSnapshot();
            }
            participant.value = 7;  // the open document
            participant.loaded = -1;
            if (way == EWayBack::eGoBackManyChanges) {
                documents.recordChange();
                documents.recordChange();
            }
            d.damage();
            const QStringList files = pointFiles(1);
            if (way == EWayBack::eUndoKey) {
                documents.getUndo();
            } else {
                EXPECT_FALSE(documents.readUndoSnapshot(1));
            }
            const int kept = way == EWayBack::eGoBackManyChanges && !d.foundBeforeClosing ? 1 : 0;
            EXPECT_EQ(pointFiles(1), files);
            EXPECT_EQ(documents.undoLevel(), 1 + kept);
            ASSERT_EQ(h.timeline.size(), size_t(2 + kept));
            EXPECT_EQ(h.timeline[1].index, 1);
            EXPECT_EQ(QFileInfo::exists(userUndoFolder(2)), kept == 1);
            ASSERT_EQ(h.warnings.size(), 1);
            EXPECT_TRUE(h.warnings[0].startsWith("Der Undo-Punkt kann nicht geladen werden und bleibt erhalten."));
            if (d.foundBeforeClosing) {
                EXPECT_EQ(h.resets, 0);  // never closed
                EXPECT_EQ(participant.loaded, -1);
            } else {
                EXPECT_EQ(participant.loaded, 7);  // read back from the protective point
                EXPECT_TRUE(h.warnings[0].endsWith("Das vorherige Dokument wurde wiederhergestellt."));
            }
            EXPECT_TRUE(h.projectSaveEnabled);
            EXPECT_EQ(documents.projectPath(), "/my/project.mirevalProject");
            EXPECT_TRUE(h.getUndoEnabled);
        }
    }
    participant.host = &host;
}

// With no document open there is nothing to protect: a failed read leaves an
// empty window that has nothing to save, and the point stays.
TEST_F(UndoPoints, AFailedReadWithoutADocumentLeavesNothingToSave)
{
    participant.value = 0;
    docs.writeUndoSnapshot();
    participant.failing = 0;
    host.series = false;
    host.projectSaveEnabled = true;
    docs.getUndo();
    EXPECT_EQ(participant.loaded, 0);
    EXPECT_FALSE(host.projectSaveEnabled);
    EXPECT_TRUE(docs.projectPath().isEmpty());
    EXPECT_EQ(docs.undoLevel(), 0);
    EXPECT_TRUE(QFileInfo::exists(userUndoFolder(0) + "/undo.mirevalProject"));
    ASSERT_EQ(host.timeline.size(), 1u);
    ASSERT_EQ(host.warnings.size(), 1);
    EXPECT_TRUE(host.warnings[0].endsWith("Das vorherige Dokument konnte nicht wiederhergestellt werden."));
    EXPECT_FALSE(host.counted.contains("m_iUndoLoaded"));
}
