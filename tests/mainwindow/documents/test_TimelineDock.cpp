/*
 * Tests HDRTimelineDockWidget, the dock that lists undo points as thumbnails with load and delete
 * buttons, together with its title and hover-position helpers. FakeTimelineHost answers the dock's
 * host calls and records reads, deletes and question titles. Its delete really removes the undo
 * folder with deleteUndoFolder before dropping the dock's entry, so renumbering on disk can be
 * checked. The fixture links dock and host both ways and clears the user undo folders before and
 * after each test. addPoints writes each point's number into its folder, and folderMark reads it
 * back to show which original point now sits in a folder.
 */
#include "mainwindow/documents/FolderTree.h"
#include "mainwindow/documents/HDRTimelineDockWidget.h"
#include "mainwindow/documents/ITimelineHost.h"
#include "mainwindow/documents/ProjectPaths.h"
#include "mainwindow/documents/UndoFolders.h"

#include "GUI/HDRExposureLabel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringList>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

// The window side: undo points deleted on disk with the dock's entry.
struct FakeTimelineHost : ITimelineHost
{
    // Set in SetUp; deleteUndoPoint dereferences it.
    HDRTimelineDockWidget* dock = nullptr;
    // Free undo space in GB; a negative value stands for a failed disk query.
    double free = 100.0;
    bool readWorks = true;
    bool safety = true;
    bool answer = true;
    bool deleteWorks = true;
    QStringList calls;

    double freeUndoSpaceGB() const override { return free; }
    QRect mainWindowGeometry() const override { return QRect(100, 50, 1000, 800); }
    QSize hoverPreviewSize() const override { return QSize(384, 288); }
    bool readUndoSnapshot(int index) override
    {
        calls << QString("read %1").arg(index);
        return readWorks;
    }
    void deleteUndoPoint(int index) override
    {
        calls << QString("delete %1").arg(index);
        QString failed;
        // The highest entry is passed so the folders above the deleted one can be moved down. The
        // dock entry goes only when the folder deletion succeeds.
        if (deleteWorks && deleteUndoFolder(index, dock->highestEntry(), &failed)) {
            dock->removeEntry(index);
        }
    }
    bool safetyPromptsEnabled() const override { return safety; }
    bool askQuestion(const QString& title, const QString&) override
    {
        calls << title;
        return answer;
    }
};

QByteArray rgb48(int width, int height, uint16_t r, uint16_t g, uint16_t b)
{
    // Three 16-bit channels per pixel, six bytes each: 160 × 120 gives 115200 bytes, in the
    // machine's byte order.
    QByteArray bytes(width * height * 6, 0);
    auto* p = reinterpret_cast<uint16_t*>(bytes.data());
    for (int i = 0; i < width * height; ++i) {
        p[3 * i] = r;
        p[3 * i + 1] = g;
        p[3 * i + 2] = b;
    }
    return bytes;
}

class TimelineDock : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clearUserUndo();
        host.dock = &dock;
        dock.setHost(&host);
    }
    void TearDown() override { clearUserUndo(); }

    static void clearUserUndo()
    {
        // Folders 0 to 11, more than the eight points any test here creates.
        for (int i = 0; i < 12; ++i) {
            removeDir(userUndoFolder(i));
        }
    }
    // Points temp0 .. temp<count - 1>, each holding its number in a 1 KB file.
    void addPoints(int count)
    {
        for (int i = 0; i < count; ++i) {
            QDir().mkpath(userUndoFolder(i));
            QFile file(userUndoFolder(i) + "/undo.dat");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(1024, char('0' + i)));
            file.close();
            dock.addEntry(QByteArray(), 160, 120, i, QString("Punkt %1").arg(i), true);
        }
    }
    static char folderMark(int index)
    {
        QFile file(userUndoFolder(index) + "/undo.dat");
        // '?' when the folder has no undo.dat.
        return file.open(QIODevice::ReadOnly) ? file.read(1).at(0) : '?';
    }

    HDRTimelineDockWidget dock{"Timeline Window"};
    FakeTimelineHost host;
};

}  // namespace

TEST(TimelineTitle, EntriesUsageAndFreeSpace)
{
    struct SCase
    {
        int entries;
        double usage, free;
        const char* title;
    };
    // Zero entries leave the bare title, one entry takes the singular, and zero usage or negative
    // free space are left out. Zero free space is still shown, directly after the count.
    const SCase cases[] = {
        {0, 1.0, 5.0, "T"},
        {1, 0.0, -1.0, "T - 1 Undo-Eintrag"},
        {2, 0.0, -1.0, "T - 2 Undo-Einträge"},
        {3, 0.42, 118.2, "T - 3 Undo-Einträge - 0.42 GB (118.20 GB verfügbar)"},
        {2, 0.0, 0.0, "T - 2 Undo-Einträge(0.00 GB verfügbar)"},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(timelineTitle("T", c.entries, c.usage, c.free), QString::fromUtf8(c.title)) << c.title;
    }
    // hover preview: centred on the window's middle (600, 450) with its margins
    EXPECT_EQ(timelineHoverPoint(QRect(100, 50, 1000, 800), QSize(384, 288)), QPoint(600 - 202, 450 - 159));
}

TEST_F(TimelineDock, FrameAndEntries)
{
    EXPECT_EQ(dock.windowTitle(), "Timeline Window");
    EXPECT_EQ(dock.allowedAreas(), Qt::BottomDockWidgetArea);
    EXPECT_EQ(dock.minimumWidth(), 640);
    EXPECT_EQ(dock.height(), 188);
    EXPECT_EQ(dock.strip()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(dock.strip()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    QDir().mkpath(userUndoFolder(0));
    QDir().mkpath(userUndoFolder(1));
    QFile(userUndoFolder(1) + "/undo.png").open(QIODevice::WriteOnly);
    dock.addEntry(rgb48(160, 120, 65535, 0, 0), 160, 120, 0, "Mo 12:00", true);
    // Only 100 bytes of data: the thumbnail becomes plain grey instead of the picture.
    dock.addEntry(rgb48(160, 120, 0, 0, 65535).left(100), 160, 120, 1, "Mo 12:05", true);
    ASSERT_EQ(dock.entryCount(), 2);
    EXPECT_EQ(dock.highestEntry(), 1);
    EXPECT_TRUE(dock.windowTitle().startsWith("Timeline Window - 2 Undo-Einträge"));
    EXPECT_EQ(dock.entryLabel(0)->size(), QSize(160, 120));
    EXPECT_EQ(dock.entryLabel(0)->pixmap().toImage().pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(dock.entryLabel(1)->pixmap().toImage().pixel(5, 5), qRgb(128, 128, 128));  // short data
    EXPECT_FALSE(dock.entryLabel(0)->isHighlighted());
    // The last entry added is the highlighted one.
    EXPECT_TRUE(dock.entryLabel(1)->isHighlighted());
    EXPECT_EQ(dock.loadButton(0)->size(), QSize(24, 24));
    EXPECT_EQ(dock.deleteButton(0)->toolTip(), "<H4><p>tooltip Timeline-Punkt löschen</p></H4><p></p>");
    // the picture is undo.png where it exists, else undo.jpg
    EXPECT_EQ(dock.hoverText(0), "<H3>Mo 12:00<br/></H3><img src = '" + userUndoFolder(0) + "/undo.jpg'>");
    EXPECT_EQ(dock.hoverText(1), "<H3>Mo 12:05<br/></H3><img src = '" + userUndoFolder(1) + "/undo.png'>");
    EXPECT_EQ(dock.hoverText(2), QString());

    // hovering shows the entry's text as a tool tip
    dock.show();
    // The dock must be visible for the tool tip to show.
    emit dock.entryLabel(1)->entered();
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), dock.hoverText(1));
    QToolTip::hideText();

    // a click on a thumbnail changes nothing
    QSignalSpy clicks(dock.entryLabel(0), &HDRExposureLabel::clicked);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(dock.entryLabel(0), &press);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_FALSE(dock.entryLabel(0)->isHighlighted());

    // closing tells the window
    QSignalSpy closed(&dock, &HDRTimelineDockWidget::SigClosed);
    dock.close();
    EXPECT_EQ(closed.count(), 1);

    // Clearing also resets the highest entry to -1 and the title to its bare form.
    dock.clearEntries();
    EXPECT_EQ(dock.entryCount(), 0);
    EXPECT_EQ(dock.highestEntry(), -1);
    EXPECT_EQ(dock.windowTitle(), "Timeline Window");
}

TEST_F(TimelineDock, StripScrollsToTheNewest)
{
    // Eight 160-pixel thumbnails are wider than 640 pixels, so the strip can scroll and sits at
    // its right end.
    dock.resize(640, 188);
    dock.show();
    addPoints(8);
    QScrollBar* bar = dock.strip()->horizontalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(TimelineDock, DeleteButtonRenumbersAfterTheQuestion)
{
    addPoints(4);
    // A "no" answer records only the question; no delete call follows.
    host.answer = false;
    dock.deleteButton(1)->click();
    EXPECT_EQ(dock.entryCount(), 4);
    EXPECT_EQ(host.calls, QStringList{"Löschen eines Undo-Punktes"});

    host.answer = true;
    dock.deleteButton(1)->click();
    ASSERT_EQ(dock.entryCount(), 3);
    EXPECT_EQ(dock.highestEntry(), 2);
    EXPECT_EQ(folderMark(0), '0');
    EXPECT_EQ(folderMark(1), '2');  // temp2 became temp1
    EXPECT_EQ(folderMark(2), '3');
    EXPECT_FALSE(QFileInfo::exists(userUndoFolder(3)));
    // each entry keeps its own date with its current folder
    EXPECT_EQ(dock.entryText(1), "Punkt 2");
    EXPECT_TRUE(dock.hoverText(1).contains("Punkt 2"));
    EXPECT_TRUE(dock.hoverText(1).contains(userUndoFolder(1) + "/undo.jpg"));
    EXPECT_TRUE(dock.windowTitle().startsWith("Timeline Window - 3 Undo-Einträge"));

    // With safety prompts off the delete is done without asking.
    host.safety = false;  // no question
    host.calls.clear();
    dock.deleteButton(0)->click();
    EXPECT_EQ(host.calls, QStringList{"delete 0"});
    EXPECT_EQ(dock.entryCount(), 2);
}

// The documents decide about the protective point; the dock highlights the
// entry only when its point was read.
TEST_F(TimelineDock, LoadButtonHighlightsOnlyAPointThatWasRead)
{
    addPoints(3);
    dock.loadButton(0)->click();
    EXPECT_EQ(host.calls, QStringList{"read 0"});
    EXPECT_EQ(dock.entryCount(), 3);
    EXPECT_TRUE(dock.entryLabel(0)->isHighlighted());
    EXPECT_FALSE(dock.entryLabel(2)->isHighlighted());

    host.calls.clear();
    host.readWorks = false;
    // The failed read leaves the highlight on the entry read before.
    dock.loadButton(1)->click();
    EXPECT_EQ(host.calls, QStringList{"read 1"});
    EXPECT_EQ(dock.entryCount(), 3);
    EXPECT_TRUE(dock.entryLabel(0)->isHighlighted());
    EXPECT_FALSE(dock.entryLabel(1)->isHighlighted());
    // nothing was kept for the failed read: the next new project empties the dock
    dock.clearEntries();
    EXPECT_EQ(dock.entryCount(), 0);
}

TEST_F(TimelineDock, PruningByCountAndBySpace)
{
    addPoints(8);
    // Eight 1 KB files take more than 7 KB, here expressed in GB.
    EXPECT_GT(dock.undoDiskUsage(), 7.0 * 1024 / 1073741824.0);
    // Eight points over a limit of five: three to prune.
    EXPECT_EQ(dock.undoPointsToPrune(5, 1.0), 3);
    dock.pruneUndoPoints(5, 1.0, 3);
    ASSERT_EQ(dock.entryCount(), 5);
    EXPECT_EQ(folderMark(0), '3');  // the three oldest went
    EXPECT_EQ(dock.undoPointsToPrune(5, 1.0), -1);

    // short of space: oldest first until one point is left
    host.free = 0.5;
    // With only 0.5 GB free the count limit of 50 no longer decides, and points are pruned oldest
    // first.
    EXPECT_GE(dock.undoPointsToPrune(50, 1.0), 1);
    dock.pruneUndoPoints(50, 1.0, 4);
    ASSERT_EQ(dock.entryCount(), 1);
    EXPECT_EQ(folderMark(0), '7');
    EXPECT_EQ(dock.undoPointsToPrune(50, 1.0), -1);  // the last point stays
}

TEST_F(TimelineDock, PruningStopsWhenAPointCannotBeDeleted)
{
    addPoints(4);
    host.deleteWorks = false;
    // Pruning stops at the first deletion that fails: one delete call, all four entries kept.
    dock.pruneUndoPoints(1, 1.0, 3);
    EXPECT_EQ(host.calls, QStringList{"delete 0"});
    EXPECT_EQ(dock.entryCount(), 4);

    host.free = -1.0;  // the disk query failed: nothing is pruned
    host.deleteWorks = true;
    host.calls.clear();
    EXPECT_EQ(dock.undoPointsToPrune(1, 1.0), -1);
    dock.pruneUndoPoints(1, 1.0, 3);
    EXPECT_TRUE(host.calls.isEmpty());
}
