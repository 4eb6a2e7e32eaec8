// A project keeps the preset it was saved with through the real window:
// saved with a changed preset, it opens in a program whose preset library
// changed since (an add-on imported or removed, user presets deleted) with
// the same preset and the same picture, to the byte; where the preset is
// gone for good, the user is told which one and the document counts as
// changed, so that closing asks before its look is saved over. A preset that
// comes back from the project's copy comes back once; one that cannot be
// written back stays in the project.
#include "EditedPhoto.h"
#include "FileContents.h"
#include "FailingWrite.h"
#include "MainWindowFixture.h"
#include "WatchedPipe.h"
#include "addons/AddonTestSupport.h"

#include "GUI/Controls.h"
#include "GUI/HDRSlider.h"
#include "app/ProgramInfo.h"
#include "app/SessionState.h"
#include "app/UrlOpener.h"
#include "engine/MP_Textures.h"
#include "mainwindow/documents/CDocuments.h"
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/OperatorPages.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/dock/OperatorListWidgets.h"
#include "postprocessing/options/HDROptionsWindow.h"
#include "postprocessing/presets/HDRPresetGroupBox.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"
#include "postprocessing/presets/PresetFolders.h"
#include "views/HDRImagePreview.h"
#include "views/tools/HDRAlgorithmBrowser.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QSettings>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

const QString kOverlays = QStringLiteral(MP_SOURCE_DIR "/resources/addons/overlays/overlays.oraddon");
// The vignette's "Rundung" slider, which the user took to 100.
const int kRundung = 2;

// The preset library in the program folder, the window started over it
// again as often as the test asks, each question answered "Nein" and kept.
class MainWindowProjectPreset : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_sOld = QDir::currentPath();
        QDir::setCurrent(m_Folder.path());
        installPresetLibrary();
        CSessionState::instance()->m_bPreviewMode = true;
        CSessionState::instance()->m_bRealTimeMode = true;
        HDRMainWindow::setQuestionSeam([this](const QString&, const QString& text) {
            m_questions << text;
            return false;
        });
        start();
    }
    void TearDown() override
    {
        m_pWindow.reset();
        HDRMainWindow::setQuestionSeam(nullptr);
        MP_ResetTextureTable();
        QDir::setCurrent(m_sOld);
    }
    // A new start of the program, shown at full size as a project opens.
    void start()
    {
        m_pWindow.reset();
        m_pWindow = std::make_unique<CTestMainWindow>();
        m_pWindow->addonManager().setDialogs(&m_dialogs);
        m_pWindow->m_pOptionsWindow->setSafetyPromptsEnabled(false);
        Program::ensureSettingsFolder();  // as the program's start does
        m_pWindow->show();
        if (CSessionState::instance()->m_bPreviewMode)
            m_pWindow->m_pImagePreview->previewModeButton()->toggle();
    }
    HDRPresetsDockWidget& dock() const { return *m_pWindow->m_pPresetsDockWidget; }
    HDRPresetGroupBox* tileNamed(const QString& name) const
    {
        for (HDRPresetGroupBox* tile : dock().m_lPresetGroupBoxes)
            if (tile->m_pPostProcessing->displayName == name)
                return tile;
        return nullptr;
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QTest::qWait(20);
    }
    void openPhoto()
    {
        m_pWindow->documents()->loadImage(writeNoisyPhoto(m_Folder, 160, 120), true);
        settle();
        ASSERT_NE(m_pWindow->m_pExposureSeries, nullptr);
    }
    // The tile applied, then a slider of its first operator moved.
    void applyAndChange(HDRPresetGroupBox* tile, int sliderIndex = 0)
    {
        ASSERT_NE(tile, nullptr);
        dock().selectPresetGroupBox(tile);
        settle();
        moveSlider(sliderIndex);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(tile->isResetEnabled()) << "the preset does not show as changed";
    }
    // A slider of the shown chain's first operator moved to its far end in
    // the expert view, as a user drags it.
    void moveSlider(int sliderIndex)
    {
        HDRPostProcessingDockWidget& expert = *m_pWindow->m_pPostProcessingDockWidget;
        ASSERT_GT(expert.m_pChosenFilterList->count(), 0);
        expert.m_pChosenFilterList->setCurrentRow(0);
        expert.selectOperator(0);
        HDRSlider* slider = expert.pages().m_operatorControls[expert.templateIndexOfRow(0)]->sliders.value(sliderIndex);
        ASSERT_NE(slider, nullptr);
        auto* bar = slider->findChild<QSlider*>();
        ASSERT_NE(bar, nullptr);
        bar->setValue(bar->value() > (bar->minimum() + bar->maximum()) / 2 ? bar->minimum() : bar->maximum());
        settle();
    }
    // The shown result, to the byte, and the applied tile's title.
    QString resultDigest() const
    {
        int width = 0, height = 0;
        const uint16_t* pixels = m_pWindow->currentImage(width, height);
        if (!pixels)
            return QStringLiteral("none");
        const QByteArrayView bytes(reinterpret_cast<const char*>(pixels), qsizetype(width) * height * 6);
        return QStringLiteral("%1 x %2 ").arg(width).arg(height) +
               QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    }
    QString appliedTitle() const
    {
        const HDRPresetGroupBox* tile = dock().selectedPresetGroupBox();
        return tile ? tile->title() : QStringLiteral("no tile");
    }
    void saveProject()
    {
        m_pWindow->documents()->setProjectPath(project());
        m_pWindow->saveProjectAct->trigger();
        ASSERT_FALSE(m_pWindow->saveProjectAct->isEnabled()) << "the save failed";
    }
    void openProject()
    {
        ASSERT_TRUE(m_pWindow->documents()->openProject(project()));
        settle();
    }
    QString project() const { return m_Folder.filePath("look.mirevalProject"); }
    static QString addons() { return Program::settingsFolderPath() + "Addons/"; }
    void importOverlays()
    {
        m_pWindow->importAddon(kOverlays);
        start();
        ASSERT_TRUE(m_pWindow->isAddonLoaded(0));
    }
    // The add-on's preset with the textures its two operators draw (the
    // first of each kind), as the installed program has them.
    void useOverlaysPreset()
    {
#ifdef MP_TEXGEN
        importOverlays();
        ASSERT_EQ(QProcess::execute(MP_TEXGEN, {"--out", addons() + "textures", "--only",
                                                "an_vignette01.dat,2d_Fabric01.dat"}),
                  0);
        openPhoto();
        applyAndChange(tileNamed("Vignette auf Stoff"), kRundung);
#else
        GTEST_SKIP() << "the texture generator is needed for the add-on's textures";
#endif
    }
    void removeOverlays()
    {
        m_dialogs.m_sChosen = addons() + "overlays.oraddon";
        m_pWindow->removeAddonClicked();
        start();
        ASSERT_FALSE(m_pWindow->isAddonLoaded(0));
    }
    std::string output() const { return m_output.text(); }
    // How often the user was told of the project's preset not installed.
    int presetNotes() const
    {
        return int(QString::fromStdString(output()).count("mit der dieses Projekt gespeichert wurde"));
    }
    static QStringList userPresetFiles()
    {
        return QDir(Program::settingsFolderPath()).entryList({"mirevalpp_vu_*.ini"}, QDir::Files);
    }

    QTemporaryDir m_Folder;
    QString m_sOld;
    CCapturedOutput m_output;
    CContinueClicker m_clicker;
    CFakeAddonDialogs m_dialogs;
    QStringList m_questions;
    std::unique_ptr<CTestMainWindow> m_pWindow;
};

// ---- a changed user preset, the library changed before the project opens

struct SLibraryChange {
    const char* name;
    bool importAddon;
    bool deleteEarlierUserPreset;
    bool deleteOwnPreset;  // it comes back from the project's copy
};

void PrintTo(const SLibraryChange& change, std::ostream* out) { *out << change.name; }

class MainWindowUserPresetProject : public MainWindowProjectPreset,
                                    public ::testing::WithParamInterface<SLibraryChange> {};

TEST_P(MainWindowUserPresetProject, OpensWithItsPresetAndTheSamePicture)
{
    const SLibraryChange change = GetParam();
    openPhoto();
    dock().copyPresetClicked(tileNamed("Standard"), "Erste");
    dock().copyPresetClicked(tileNamed("ISO 800"), "Zweite");
    HDRPresetGroupBox* earlier = tileNamed("Erste");
    HDRPresetGroupBox* own = tileNamed("Zweite");
    applyAndChange(own);
    const QString title = appliedTitle();
    const QString picture = resultDigest();
    saveProject();

    if (change.deleteEarlierUserPreset)
        earlier->deleteClicked();
    if (change.deleteOwnPreset)
        own->deleteClicked();
    if (change.importAddon)
        importOverlays();
    else
        start();
    openProject();
    EXPECT_EQ(appliedTitle(), title);
    EXPECT_EQ(resultDigest(), picture);
    const bool told = output().find("mit der dieses Projekt gespeichert wurde") != std::string::npos;
    EXPECT_EQ(told, change.deleteOwnPreset) << output();
    if (change.deleteOwnPreset) {
        EXPECT_NE(output().find("als Benutzer-Voreinstellung \"" + title.toStdString() + "\" wiederhergestellt"),
                  std::string::npos)
            << output();
        EXPECT_EQ(QDir(m_pWindow->settingsPath()).entryList({"mirevalpp_vu_*.ini"}).size(), 2);
    } else {
        EXPECT_TRUE(dock().selectedPresetGroupBox()->isResetEnabled()) << "the changed preset is the project's";
        EXPECT_FALSE(m_pWindow->saveProjectAct->isEnabled());
    }
}

INSTANTIATE_TEST_SUITE_P(
    LibraryChanges, MainWindowUserPresetProject,
    ::testing::Values(SLibraryChange{"AnAddonImported", true, false, false},
                      SLibraryChange{"AnEarlierUserPresetDeleted", false, true, false},
                      SLibraryChange{"BothOfThem", true, true, false},
                      SLibraryChange{"ItsOwnPresetDeleted", false, false, true}),
    [](const ::testing::TestParamInfo<SLibraryChange>& info) { return std::string(info.param.name); });

// ---- a changed add-on preset, the add-on kept or removed

TEST_F(MainWindowProjectPreset, AChangedAddonPresetComesBackWhileItsAddonIsInstalled)
{
    useOverlaysPreset();
    if (IsSkipped() || HasFatalFailure())
        return;
    const QString title = appliedTitle();
    const QString picture = resultDigest();
    saveProject();
    EXPECT_TRUE(QFileInfo::exists(m_Folder.filePath("look.mirevaldata/mirevalpp_overlays_va_001.ini")));
    start();
    openProject();
    EXPECT_EQ(appliedTitle(), title);
    EXPECT_EQ(resultDigest(), picture);
    EXPECT_TRUE(dock().selectedPresetGroupBox()->isResetEnabled());
}

// Its operators went with the add-on: the project's copy cannot show the
// look, and the user is told which preset is missing; closing asks.
TEST_F(MainWindowProjectPreset, AChangedAddonPresetWhoseAddonWasRemovedIsTold)
{
    useOverlaysPreset();
    if (IsSkipped() || HasFatalFailure())
        return;
    saveProject();
    const int tiles = dock().presetGroupBoxCount();
    removeOverlays();
    openProject();
    EXPECT_NE(output().find("Hinweis: Die Voreinstellung \"Vignette auf Stoff\", mit der dieses Projekt "
                            "gespeichert wurde, ist nicht mehr vorhanden"),
              std::string::npos)
        << output();
    EXPECT_EQ(dock().presetGroupBoxCount(), tiles - 1) << "no preset made of what is left of it";
    EXPECT_TRUE(m_pWindow->saveProjectAct->isEnabled()) << "the document counts as changed";
    m_questions.clear();
    m_pWindow->close();
    EXPECT_EQ(m_questions, QStringList({kSaveQuestion}));
}

// ---- a preset gone since comes back from the project's copy, once

// A user preset as an imported file can be: a shipped preset under a name of
// its own, with the time stamp given (0: none, as the add-on's presets and
// some imported files have).
void writeOwnPreset(int stamp)
{
    const QString path = Program::settingsFolderPath() + "mirevalpp_vu_000003.ini";
    ASSERT_TRUE(QFile::copy("settings/mirevalpp_v2_000_standard.ini", path));
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue("TimeStamp", stamp);
    ini.setValue("DisplayName", "Eigene");
    ini.setValue("Category", "user");
}

class MainWindowGonePreset : public MainWindowProjectPreset {
protected:
    // The preset changed and saved in the project with an undo point that
    // names it, then deleted (a user preset with the stamp given or, with
    // system, the shipped "JPEG leicht" gone from the program folder): the
    // project's copy is all that is left of it.
    void saveAndDelete(int stamp, bool system = false)
    {
        if (!system)
            writeOwnPreset(stamp);
        start();
        openPhoto();
        const QString name = system ? QStringLiteral("JPEG leicht") : QStringLiteral("Eigene");
        applyAndChange(tileNamed(name));
        m_sTitle = "user " + name;  // as it comes back
        m_sPicture = resultDigest();
        m_pWindow->setUndoAct->trigger();
        saveProject();
        const QString file = system ? QStringLiteral("mirevalpp_v2_301_jpg_light.ini")
                                    : QStringLiteral("mirevalpp_vu_000003.ini");
        if (system)
            ASSERT_TRUE(QFile::remove("settings/" + file));
        else
            tileNamed(name)->deleteClicked();
        ASSERT_TRUE(userPresetFiles().isEmpty());
        m_sCopy = fileBytes(m_Folder.filePath("look.mirevaldata/" + file));
        ASSERT_FALSE(m_sCopy.isEmpty());
    }
    static QString userFolder() { return QDir::cleanPath(Program::settingsFolderPath()); }
    // The user preset saved in the project and deleted, then the project
    // opened on a new start while the user preset folder takes no preset
    // file: the project keeps its preset and shows its chain. The number of
    // tiles before it opened.
    int openKeepingThePreset()
    {
        saveAndDelete(0);
        if (HasFatalFailure())
            return 0;
        start();
        const int tiles = dock().presetGroupBoxCount();
        const CFailingWrite full([folder = userFolder()](const QString& path) {
            const QFileInfo file(path);
            return file.absolutePath() == folder && file.fileName().contains("mirevalpp_vu_");
        });
        openProject();
        EXPECT_GT(full.refused(), 0);
        return tiles;
    }
    QString m_sTitle, m_sPicture;
    QByteArray m_sCopy;
};

enum class EAfterRestore { eNothing, eRename, eUndo };

struct SGoneCase {
    const char* name;
    int stamp;
    bool system;
    EAfterRestore after;
};

void PrintTo(const SGoneCase& c, std::ostream* out) { *out << c.name; }

class MainWindowGonePresetOnce : public MainWindowGonePreset,
                                 public ::testing::WithParamInterface<SGoneCase> {};

// Opened three times, each time with its undo point taken back or after the
// user renamed the preset it came back as: one preset, one file, one note.
TEST_P(MainWindowGonePresetOnce, ComesBackOnceHoweverOftenTheProjectOpens)
{
    const SGoneCase c = GetParam();
    saveAndDelete(c.stamp, c.system);
    if (HasFatalFailure())
        return;
    start();
    const int tiles = dock().presetGroupBoxCount();
    QString title = m_sTitle;
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        if (round > 1)
            start();
        openProject();
        EXPECT_EQ(appliedTitle(), title);
        EXPECT_EQ(m_pWindow->saveProjectAct->isEnabled(), round == 1) << "told as changed once";
        if (c.after == EAfterRestore::eNothing)
            EXPECT_EQ(resultDigest(), m_sPicture);
        if (c.after == EAfterRestore::eRename && round == 1) {
            const CNameAnswerer name("Umbenannt");
            dock().selectedPresetGroupBox()->m_pRenameButton->click();
            title = appliedTitle();
            ASSERT_EQ(title, "user Umbenannt");
        }
        if (c.after == EAfterRestore::eUndo) {
            m_pWindow->getUndoAct->trigger();
            settle();
            EXPECT_EQ(appliedTitle(), title) << "the undo point's preset";
        }
        EXPECT_EQ(dock().presetGroupBoxCount(), tiles + 1);
        EXPECT_EQ(userPresetFiles().size(), 1) << userPresetFiles().join(", ").toStdString();
        EXPECT_EQ(presetNotes(), 1) << output();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stamps, MainWindowGonePresetOnce,
    ::testing::Values(SGoneCase{"WithoutTimeStamp", 0, false, EAfterRestore::eNothing},
                      SGoneCase{"WithTimeStamp", 12, false, EAfterRestore::eNothing},
                      SGoneCase{"SystemPreset", 0, true, EAfterRestore::eNothing},
                      SGoneCase{"WithoutTimeStampRenamed", 0, false, EAfterRestore::eRename},
                      SGoneCase{"WithTimeStampRenamed", 12, false, EAfterRestore::eRename},
                      SGoneCase{"SystemPresetRenamed", 0, true, EAfterRestore::eRename},
                      SGoneCase{"WithoutTimeStampUndoPoint", 0, false, EAfterRestore::eUndo},
                      SGoneCase{"WithTimeStampUndoPoint", 12, false, EAfterRestore::eUndo},
                      SGoneCase{"SystemPresetUndoPoint", 0, true, EAfterRestore::eUndo}),
    [](const ::testing::TestParamInfo<SGoneCase>& info) { return std::string(info.param.name); });

// The user preset folder full when the project opens: the preset is not
// lost. The window shows the project's picture, the one its restore shows,
// with no tile standing for it; the note names the file and why; a save
// with room again keeps the copy and names the preset, until the user
// applies another, and the next opening brings it back.
TEST_F(MainWindowGonePreset, APresetThatCannotBeWrittenBackStaysInTheProject)
{
    const int tiles = openKeepingThePreset();
    if (HasFatalFailure())
        return;
    const QString folder = userFolder();
    const QString shown = resultDigest();
    EXPECT_EQ(shown, m_sPicture);
    EXPECT_EQ(appliedTitle(), "no tile");
    // The film type every preset shares reaches its chain as it reaches the tiles'.
    CPostProcessing* chain = m_pWindow->currentPostProcessing();
    ASSERT_NE(chain, nullptr);
    const int filmType = chain->filmTypeId;
    dock().setFilmTypeForAll(filmType + 1);
    EXPECT_EQ(chain->filmTypeId, filmType + 1);
    dock().setFilmTypeForAll(filmType);
    const QString note = QString::fromStdString(output());
    EXPECT_TRUE(note.contains("konnte nicht als Benutzer-Voreinstellung wiederhergestellt werden")) << output();
    EXPECT_TRUE(note.contains(QDir::toNativeSeparators(folder + "/mirevalpp_vu_000000.ini"))) << output();
    EXPECT_TRUE(note.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << output();
    EXPECT_FALSE(note.contains("Addon entfernt")) << output();
    EXPECT_EQ(dock().presetGroupBoxCount(), tiles);
    EXPECT_TRUE(userPresetFiles().isEmpty());
    EXPECT_TRUE(m_pWindow->saveProjectAct->isEnabled()) << "the document counts as changed";

    saveProject();
    EXPECT_EQ(fileBytes(m_Folder.filePath("look.mirevaldata/mirevalpp_vu_000003.ini")), m_sCopy);
    {
        const QSettings keys(project(), QSettings::IniFormat);
        EXPECT_EQ(keys.value("PresetsDock/SelectedFile").toString(), "mirevalpp_vu_000003.ini");
        EXPECT_EQ(keys.value("PresetsDock/SelectedTimeStamp").toInt(), 0);
        EXPECT_EQ(keys.value("PresetsDock/SelectedName").toString(), "Eigene");
        EXPECT_EQ(keys.value("PresetsDock/SelectedCategory").toString(), "user");
        EXPECT_EQ(keys.value("PresetsDock/Selected").toInt(), -1);
    }
    // A preset the user applies replaces it, also when the presets are
    // shown again.
    HDRPresetGroupBox* standardTile = tileNamed("Standard");
    ASSERT_NE(standardTile, nullptr);
    dock().selectPresetGroupBox(standardTile);
    settle();
    const QString standard = resultDigest();
    EXPECT_NE(standard, shown);
    dock().updatePresetPreviews(true);
    settle();
    EXPECT_EQ(appliedTitle(), standardTile->title());
    EXPECT_EQ(resultDigest(), standard);

    start();
    openProject();
    EXPECT_EQ(appliedTitle(), m_sTitle);
    EXPECT_EQ(resultDigest(), shown) << "the restored preset's picture";
    EXPECT_EQ(userPresetFiles().size(), 1);
    EXPECT_EQ(dock().presetGroupBoxCount(), tiles + 1);
}

// ---- a copy that is no file to read: passed over as a missing one

// What stands in the data folder in place of the project's copy.
enum class ECopyStandIn { ePipe, eLinkToPipeOutside, eTooLarge, eLinkToCopyOutside };

struct SStandInCase {
    const char* name;
    ECopyStandIn standIn;
};

void PrintTo(const SStandInCase& c, std::ostream* out) { *out << c.name; }

class MainWindowRefusedPresetCopy : public MainWindowGonePreset,
                                    public ::testing::WithParamInterface<SStandInCase> {
protected:
    // The copy at `copy` replaced as the case says; the pipe it names, if any.
    std::unique_ptr<CWatchedPipe> replaceCopy(const QString& copy) const
    {
        const QString outside = m_Folder.filePath("outside");
        EXPECT_TRUE(QDir().mkpath(outside));
        std::unique_ptr<CWatchedPipe> pipe;
        const ECopyStandIn standIn = GetParam().standIn;
        if (standIn == ECopyStandIn::eTooLarge) {
            EXPECT_TRUE(QFile::resize(copy, kMaxPresetFileBytes + 1));
            return pipe;
        }
        if (standIn == ECopyStandIn::eLinkToCopyOutside) {
            EXPECT_TRUE(QFile::rename(copy, outside + "/copy.ini"));
            EXPECT_TRUE(QFile::link(outside + "/copy.ini", copy));
            return pipe;
        }
        EXPECT_TRUE(QFile::remove(copy));
        const bool inside = standIn == ECopyStandIn::ePipe;
        pipe = std::make_unique<CWatchedPipe>(inside ? copy : outside + "/pipe");
        EXPECT_TRUE(pipe->made());
        if (!inside)
            EXPECT_TRUE(QFile::link(outside + "/pipe", copy));
        return pipe;
    }
};

// The open goes on without waiting on what stands there and tells that the
// preset is missing; nothing is made of the stand-in.
TEST_P(MainWindowRefusedPresetCopy, OpensAndTellsThePresetAsMissing)
{
    saveAndDelete(0);
    if (HasFatalFailure())
        return;
    const QString copy = m_Folder.filePath("look.mirevaldata/mirevalpp_vu_000003.ini");
    const std::unique_ptr<CWatchedPipe> pipe = replaceCopy(copy);
    start();
    const int tiles = dock().presetGroupBoxCount();
    openProject();
    if (pipe)
        EXPECT_EQ(pipe->readers(), 0) << "the open waited on the pipe";
    const std::string said = output();
    EXPECT_NE(said.find("Hinweis: Die Voreinstellung \"user Eigene\", mit der dieses Projekt gespeichert wurde, "
                        "ist nicht mehr vorhanden (etwa, weil ihr Addon entfernt wurde)"),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("wiederhergestellt"), std::string::npos) << said;
    EXPECT_NE(said.find("File passed over: " + QDir::toNativeSeparators(copy).toStdString()), std::string::npos)
        << said;
    EXPECT_NE(appliedTitle(), m_sTitle);
    EXPECT_EQ(dock().presetGroupBoxCount(), tiles);
    EXPECT_TRUE(userPresetFiles().isEmpty());
    EXPECT_TRUE(m_pWindow->saveProjectAct->isEnabled()) << "the document counts as changed";
}

INSTANTIATE_TEST_SUITE_P(
    StandIns, MainWindowRefusedPresetCopy,
    ::testing::Values(SStandInCase{"APipe", ECopyStandIn::ePipe},
                      SStandInCase{"ALinkToAPipeOutside", ECopyStandIn::eLinkToPipeOutside},
                      SStandInCase{"AFileLargerThanAnyPreset", ECopyStandIn::eTooLarge},
                      SStandInCase{"ALinkToTheCopyOutside", ECopyStandIn::eLinkToCopyOutside}),
    [](const ::testing::TestParamInfo<SStandInCase>& info) { return std::string(info.param.name); });

// ---- the kept preset's chain changed, or another preset applied

// A value of the kept preset's chain changed in the expert view: a save
// writes the copy with it under the copy's own header, an undo point too;
// the next opening with room restores the preset with the changed chain
// and its picture, and the undo point brings back the chain it was set on.
TEST_F(MainWindowGonePreset, ChangesToTheKeptPresetsChainAreSavedWithIt)
{
    openKeepingThePreset();
    if (HasFatalFailure())
        return;
    CPostProcessing* chain = m_pWindow->currentPostProcessing();
    ASSERT_NE(chain, nullptr);
    const QVector<SPostProcessingOperator> read = chain->operators;
    moveSlider(0);
    ASSERT_FALSE(HasFatalFailure());
    const QVector<SPostProcessingOperator> atUndoPoint = chain->operators;
    const QString undonePicture = resultDigest();
    ASSERT_FALSE(sameStoredOperators(atUndoPoint, read)) << "the slider changed nothing";
    ASSERT_NE(undonePicture, m_sPicture);
    m_pWindow->setUndoAct->trigger();
    moveSlider(1);
    ASSERT_FALSE(HasFatalFailure());
    const QVector<SPostProcessingOperator> edited = chain->operators;
    const QString editedPicture = resultDigest();
    ASSERT_FALSE(sameStoredOperators(edited, atUndoPoint));
    saveProject();
    {
        const QSettings copy(m_Folder.filePath("look.mirevaldata/mirevalpp_vu_000003.ini"), QSettings::IniFormat);
        EXPECT_EQ(copy.value("DisplayName").toString(), "Eigene");
        EXPECT_EQ(copy.value("Category").toString(), "user");
        EXPECT_EQ(copy.value("TimeStamp").toInt(), 0);
        EXPECT_FALSE(copy.contains("RestoredFrom"));
    }

    start();
    openProject();
    EXPECT_EQ(appliedTitle(), m_sTitle);
    EXPECT_EQ(resultDigest(), editedPicture);
    HDRPresetGroupBox* restored = dock().selectedPresetGroupBox();
    ASSERT_NE(restored, nullptr);
    EXPECT_TRUE(sameStoredOperators(restored->m_pPostProcessing->operators, edited));
    EXPECT_EQ(userPresetFiles().size(), 1);

    m_pWindow->getUndoAct->trigger();
    settle();
    EXPECT_EQ(appliedTitle(), m_sTitle);
    EXPECT_EQ(resultDigest(), undonePicture);
    EXPECT_TRUE(sameStoredOperators(restored->m_pPostProcessing->operators, atUndoPoint));
    EXPECT_EQ(userPresetFiles().size(), 1);
}

enum class EManyPresets { eBrowserChoice, eBrowserClosed, eGallery };

struct SManyPresetsCase {
    const char* name;
    EManyPresets run;
};

void PrintTo(const SManyPresetsCase& c, std::ostream* out) { *out << c.name; }

class MainWindowGonePresetBrowsed : public MainWindowGonePreset,
                                    public ::testing::WithParamInterface<SManyPresetsCase> {
protected:
    // The preset browser closed with the choice (-1: none) once it shows.
    void runBrowser(int choice)
    {
        auto* browser = m_pWindow->findChild<HDRAlgorithmBrowser*>("HDRalgorithmbrowser");
        ASSERT_NE(browser, nullptr);
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (!browser->isVisible())
                return;
            watcher.stop();
            browser->m_iChosenIndex = choice;
            browser->close();
        });
        watcher.start(5);
        dock().presetBrowserButtonClicked();
        EXPECT_FALSE(watcher.isActive()) << "the browser did not show";
    }
    // A gallery of the shown presets into the test's folder; the number of
    // pictures it wrote.
    int runGallery()
    {
        setUrlOpenHook([](const QUrl&) {});
        {
            const CFileDialogAnswerer folder(m_Folder.path());
            dock().galleryButtonClicked();
        }
        setUrlOpenHook(nullptr);
        int pictures = 0;
        for (QDirIterator it(m_Folder.path(), {"*.jpg"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();
             it.next())
            ++pictures;
        return pictures;
    }
};

// While the project keeps its preset, the preset browser's choice replaces
// it as a click on a tile does; the browser closed without a choice and the
// gallery, which apply tile after tile, show it again as they found it.
// A save and the next opening with room keep what the window showed: its
// picture and its preset, the kept one restored only where it stayed.
TEST_P(MainWindowGonePresetBrowsed, TheProjectKeepsThePresetTheWindowShows)
{
    const SManyPresetsCase c = GetParam();
    const int tiles = openKeepingThePreset();
    if (HasFatalFailure())
        return;
    const QString kept = resultDigest();
    ASSERT_EQ(kept, m_sPicture);
    dock().searchLineEdit()->setText("Web");
    QVector<HDRPresetGroupBox*> shown;
    for (HDRPresetGroupBox* tile : dock().m_lPresetGroupBoxes)
        if (tile->m_bVisible)
            shown.append(tile);
    ASSERT_EQ(shown.size(), 2);
    ASSERT_TRUE(dock().isVisible());
    if (c.run == EManyPresets::eGallery)
        EXPECT_EQ(runGallery(), 3) << "the source image and both presets";
    else
        runBrowser(c.run == EManyPresets::eBrowserChoice ? 0 : -1);
    settle();
    const HDRPresetGroupBox* chosen = c.run == EManyPresets::eBrowserChoice ? shown[0] : nullptr;
    const QString title = chosen ? chosen->title() : QStringLiteral("no tile");
    const QString file = chosen ? QFileInfo(chosen->m_pPostProcessing->filePath).fileName()
                                : QStringLiteral("mirevalpp_vu_000003.ini");
    const QString picture = resultDigest();
    EXPECT_EQ(appliedTitle(), title);
    EXPECT_EQ(picture == kept, chosen == nullptr);
    saveProject();
    EXPECT_EQ(QSettings(project(), QSettings::IniFormat).value("PresetsDock/SelectedFile").toString(), file);

    start();
    openProject();
    EXPECT_EQ(appliedTitle(), chosen ? title : m_sTitle);
    EXPECT_EQ(resultDigest(), picture);
    EXPECT_EQ(userPresetFiles().size(), chosen ? 0 : 1);
    EXPECT_EQ(dock().presetGroupBoxCount(), chosen ? tiles : tiles + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, MainWindowGonePresetBrowsed,
    ::testing::Values(SManyPresetsCase{"BrowserChoice", EManyPresets::eBrowserChoice},
                      SManyPresetsCase{"BrowserClosedWithoutChoice", EManyPresets::eBrowserClosed},
                      SManyPresetsCase{"Gallery", EManyPresets::eGallery}),
    [](const ::testing::TestParamInfo<SManyPresetsCase>& info) { return std::string(info.param.name); });

// ---- preset names in the window's language

struct SLanguage {
    const char* name;
    const char* locale;
    const char* exported;    // a system preset exported and imported again
    const char* restored;    // the same changed in a project, gone, restored
    const char* copied;      // a copy the user named "U1"
    const char* favourites;  // the category button
};

void PrintTo(const SLanguage& language, std::ostream* out) { *out << language.name; }

class MainWindowPresetLanguage : public MainWindowProjectPreset,
                                 public ::testing::WithParamInterface<SLanguage> {};

TEST_P(MainWindowPresetLanguage, PresetsReadInTheWindowsLanguageWhereverTheyComeFrom)
{
    const SLanguage language = GetParam();
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(MP_PROGRAM_QM_DIR "/talvorn_") + language.locale));
    QCoreApplication::installTranslator(&translator);
    start();
    openPhoto();
    EXPECT_EQ(dock().filterButton(8)->text(), language.favourites);
    dock().selectPresetGroupBox(tileNamed("JPEG leicht"));
    const QString exported = m_Folder.filePath("exported.ini");
    {
        const CFileDialogAnswerer file(exported);
        dock().exportButtonClicked();
    }
    const int tiles = dock().presetGroupBoxCount();
    {
        const CFileDialogAnswerer file(exported);
        const CBoxAnswerer boxes(EAnswer::Nein);
        dock().importButtonClicked();
    }
    ASSERT_EQ(dock().presetGroupBoxCount(), tiles + 1);
    EXPECT_EQ(dock().m_lPresetGroupBoxes.last()->title(), language.exported);
    {
        const CNameAnswerer name("U1");
        tileNamed("Standard")->m_pCopyButton->click();
    }
    EXPECT_EQ(dock().m_lPresetGroupBoxes.last()->title(), language.copied);

    applyAndChange(tileNamed("JPEG leicht"));
    saveProject();
    ASSERT_TRUE(QFile::remove("settings/mirevalpp_v2_301_jpg_light.ini"));
    start();
    openProject();
    EXPECT_EQ(appliedTitle(), language.restored);
    QCoreApplication::removeTranslator(&translator);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, MainWindowPresetLanguage,
    ::testing::Values(SLanguage{"English", "en_GB", "User JPEG light", "User JPEG light", "User U1", "Favourites"},
                      SLanguage{"German", "de_DE", "Benutzer JPEG leicht", "Benutzer JPEG leicht", "Benutzer U1",
                                "Favoriten"}),
    [](const ::testing::TestParamInfo<SLanguage>& info) { return std::string(info.param.name); });

}  // namespace
