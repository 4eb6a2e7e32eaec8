// Taking back an undo point that cannot be read, through the window's undo
// action and the timeline's load button: the point stays listed and on disk,
// the user is told and the document is the one before.
#include "FileSizeLimit.h"
#include "MainWindowFixture.h"

#include "app/SessionState.h"
#include "mainwindow/documents/CDocuments.h"
#include "mainwindow/documents/FolderTree.h"
#include "mainwindow/documents/HDRTimelineDockWidget.h"
#include "mainwindow/documents/ProjectPaths.h"
#include "model/CExposureSeries.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Lifts setUndoAct to public so the tests can trigger it and create an undo point on demand.
class CUndoWindow : public CTestMainWindow {
public:
    using HDRMainWindow::setUndoAct;
};

// found: the check before the document is closed finds the fault; else only
// the read does, and the document comes back from the protective point.
struct SDamage {
    const char* name;
    // Changes the files of the point folder it is given; it runs after the point is made and
    // before it is taken back.
    std::function<void(const QString& point)> damage;
    bool found;
};

// The side file lies in the point's undo.mirevaldata subfolder; three of the damages remove it or
// shrink it.
QString sideFile(const QString& point) { return point + "/undo.mirevaldata/CMap0000.dat"; }

// Each row's index is the test parameter. For example, a 1000-byte side file cut in half keeps 500
// bytes, and only reading it reveals the fault.
const SDamage kDamages[] = {
    {"MissingSideFile", [](const QString& p) { QFile::remove(sideFile(p)); }, true},
    {"SideFileCutToNothing", [](const QString& p) { QFile::resize(sideFile(p), 0); }, true},
    {"SideFileCutInHalf", [](const QString& p) { QFile::resize(sideFile(p), QFileInfo(sideFile(p)).size() / 2); },
     false},
    {"MissingProjectFile", [](const QString& p) { QFile::remove(p + "/undo.mirevalProject"); }, true},
};

enum class EWay { eUndoAction, eTimelineButton };

using SCase = std::tuple<int, EWay>;

// Every file of the point with its size.
QStringList pointFiles(const QString& point)
{
    QStringList files;
    // Lists the point's top folder and its data subfolder, giving entries such as
    // "/undo.mirevalProject 1234". Comparing these lists before and after shows that no file was
    // removed, added or resized.
    for (const QString& sub : {QString(), QStringLiteral("/undo.mirevaldata")})
        for (const QFileInfo& info : QDir(point + sub).entryInfoList(QDir::Files))
            files << sub + "/" + info.fileName() + " " + QString::number(info.size());
    return files;
}

QString seriesDigest(const CUndoWindow& w)
{
    int width = 0, height = 0;
    const uint16_t* pixels = w.seriesImage(width, height);
    if (!pixels)
        return QStringLiteral("none");
    // Six bytes per pixel are three 16-bit channels, so a 4 x 3 image hashes 72 bytes. The product
    // is formed in qsizetype rather than int.
    const QByteArrayView bytes(reinterpret_cast<const char*>(pixels), qsizetype(width) * height * 6);
    return QStringLiteral("%1 x %2 ").arg(width).arg(height) +
           QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

class CUndoWindowTest : public ::testing::Test {
protected:
    // Points left in the undo folders by an earlier test would change the entry counts.
    void SetUp() override
    {
        clearUndoFolders();
        CSessionState::instance()->m_bPreviewMode = true;
        CSessionState::instance()->m_bRealTimeMode = true;
        // Questions are answered "Nein"; warnings go to the captured output.
        HDRMainWindow::setQuestionSeam([](const QString&, const QString&) { return false; });
        m_window.show();
        // The photo is loaded before each test, and each test needs the exposure series it makes.
        m_window.documents()->loadImage(writeNoisyPhoto(m_photo), true);
        ASSERT_NE(m_window.m_pExposureSeries, nullptr);
    }
    void TearDown() override
    {
        HDRMainWindow::setQuestionSeam(nullptr);
        clearUndoFolders();
    }
    static void clearUndoFolders()
    {
        // Clears undo folders 0 to 3.
        for (int i = 0; i < 4; ++i)
            removeDir(userUndoFolder(i));
    }

    QTemporaryDir m_photo;
    CContinueClicker m_clicker;
    CCapturedOutput m_output;
    // Members are destroyed in reverse order, so the window goes before the clicker, the output
    // capture and the photo folder.
    CUndoWindow m_window;
};

class MainWindowUnreadableUndo : public CUndoWindowTest, public ::testing::WithParamInterface<SCase> {};
class MainWindowUndoOnAFullDisk : public CUndoWindowTest, public ::testing::WithParamInterface<EWay> {};

void takeBack(CUndoWindow& w, EWay way)
{
    // The timeline path clicks the load button of entry 0, the only point the tests make.
    if (way == EWay::eUndoAction)
        w.getUndoAct->trigger();
    else
        w.m_pTimelineDock->loadButton(0)->click();
}

std::string caseName(const ::testing::TestParamInfo<SCase>& info)
{
    const auto [damage, way] = info.param;
    // For example, row 2 taken by the timeline button becomes "SideFileCutInHalfByTimelineButton".
    return std::string(kDamages[damage].name) + (way == EWay::eUndoAction ? "ByUndoAction" : "ByTimelineButton");
}

}  // namespace

TEST_P(MainWindowUnreadableUndo, ThePointStaysAndTheDocumentIsTheOneBefore)
{
    const auto [row, way] = GetParam();
    const SDamage& damage = kDamages[row];
    CUndoWindow& w = m_window;
    HDRTimelineDockWidget* timeline = w.m_pTimelineDock;
    // One point is made, then a rotation makes the open document differ from that point.
    w.setUndoAct->trigger();
    ASSERT_EQ(timeline->entryCount(), 1);
    w.RotateRight();
    const QString before = seriesDigest(w);
    const bool saveEnabled = w.saveProjectAct->isEnabled();
    const QString title = w.windowTitle();
    const QString entry = timeline->entryText(0);
    // The timeline keeps many changes as a point of their own once it reads.
    const bool keepsChanges = way == EWay::eTimelineButton && w.documents()->changesSinceUndo() > 3;
    const QString point = userUndoFolder(0);
    damage.damage(point);
    // Recorded after the damage, so the take-back must leave the damaged folder exactly as it
    // found it.
    const QStringList files = pointFiles(point);

    takeBack(w, way);

    // Two entries are expected only when the timeline keeps the changes and the fault is missed
    // before closing. In that case the document is kept as folder 1, the undo level is 1, and
    // entry 0 is unchanged. Otherwise one entry, level 0 and no folder 1 are expected.
    const int entries = keepsChanges && !damage.found ? 2 : 1;
    EXPECT_EQ(pointFiles(point), files);
    EXPECT_EQ(timeline->entryCount(), entries);
    EXPECT_EQ(timeline->entryText(0), entry);
    EXPECT_EQ(w.undoLevel(), entries - 1);
    EXPECT_EQ(QDir(userUndoFolder(1)).exists(), entries == 2);
    EXPECT_TRUE(w.getUndoAct->isEnabled());
    EXPECT_NE(m_output.text().find("Der Undo-Punkt kann nicht geladen werden und bleibt erhalten."),
              std::string::npos);
    ASSERT_NE(w.m_pExposureSeries, nullptr);
    EXPECT_EQ(seriesDigest(w), before);
    EXPECT_EQ(w.saveProjectAct->isEnabled(), saveEnabled);
    EXPECT_EQ(w.windowTitle(), title);
    // Clicks occur exactly in the cases where only the read finds the fault.
    EXPECT_EQ(m_clicker.clicks() > 0, !damage.found);  // the failed read reported itself
}

// Four damages times two ways give eight cases.
INSTANTIATE_TEST_SUITE_P(EveryDamage, MainWindowUnreadableUndo,
                         ::testing::Combine(::testing::Range(0, int(std::size(kDamages))),
                                            ::testing::Values(EWay::eUndoAction, EWay::eTimelineButton)),
                         caseName);

// A readable point on a full disk: the open document cannot be kept as a
// protective point first, so it is not given up for the point.
TEST_P(MainWindowUndoOnAFullDisk, TheDocumentIsNotRiskedWithoutAProtectivePoint)
{
    CUndoWindow& w = m_window;
    w.setUndoAct->trigger();
    ASSERT_EQ(w.m_pTimelineDock->entryCount(), 1);
    w.RotateRight();
    const QString before = seriesDigest(w);
    const QString title = w.windowTitle();
    const QStringList files = pointFiles(userUndoFolder(0));
    {
        // 48 * 1024 is 49152 bytes. The limit ends at the closing brace, so the checks below run
        // without it.
        const CFileSizeLimit diskFull(48 * 1024);
        takeBack(w, GetParam());
    }
    EXPECT_EQ(pointFiles(userUndoFolder(0)), files);
    // Without a protective point in folder 1, the point is not loaded and the level stays 0.
    EXPECT_FALSE(QDir(userUndoFolder(1)).exists());
    EXPECT_EQ(w.m_pTimelineDock->entryCount(), 1);
    EXPECT_EQ(w.undoLevel(), 0);
    EXPECT_NE(m_output.text().find("Das geöffnete Dokument konnte nicht gesichert werden."), std::string::npos);
    ASSERT_NE(w.m_pExposureSeries, nullptr);
    EXPECT_EQ(seriesDigest(w), before);
    // The rotated document is still unsaved, so saving stays enabled.
    EXPECT_TRUE(w.saveProjectAct->isEnabled());
    EXPECT_EQ(w.windowTitle(), title);
}

INSTANTIATE_TEST_SUITE_P(BothWays, MainWindowUndoOnAFullDisk,
                         ::testing::Values(EWay::eUndoAction, EWay::eTimelineButton),
                         [](const ::testing::TestParamInfo<EWay>& info) {
                             return std::string(info.param == EWay::eUndoAction ? "UndoAction" : "TimelineButton");
                         });
