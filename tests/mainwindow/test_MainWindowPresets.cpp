// The main window builds the real presets dock over the program folder's
// preset library and the combine window beside it, answers the dock's
// questions about folders, images, the result writer, the variant browser
// and the preview mode, and forwards the post-processing dock's preset
// look-ups to the presets dock. The dock's file commands count in the usage
// statistics only what took place.
#include "EditedPhoto.h"
#include "FileContents.h"
#include "FailingWrite.h"
#include "MainWindowFixture.h"

#include "app/ProgramInfo.h"
#include "app/SessionState.h"
#include "batch/statistic/HDRStatistic.h"
#include "GUI/Controls.h"
#include "postprocessing/PostProcessingTypes.h"
#include "mainwindow/documents/CDocuments.h"
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/dock/PostProcessingDockHost.h"
#include "postprocessing/presets/HDRPresetCombineWindow.h"
#include "postprocessing/presets/HDRPresetGroupBox.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"
#include "postprocessing/presets/PresetsHost.h"
#include "views/tools/HDRAlgorithmBrowser.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QInputDialog>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

// The shipped library in the "settings" folder of a temporary working
// folder (the program folder), and the window built over it.
class MainWindowPresetLibrary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Kept so that TearDown can switch back to it.
        m_sOld = QDir::currentPath();
        QDir::setCurrent(m_Folder.path());
        // The returned names are the shipped presets; the first test compares their count with the
        // dock's tiles.
        m_names = installPresetLibrary();
        // The user presets' folder, as the program's start makes it.
        Program::ensureSettingsFolder();
        // Preview mode is set on, so the toggle test starts from a known value.
        CSessionState::instance()->m_bPreviewMode = true;
        // Built only after the library and the settings folder exist, so the dock finds both while
        // the window is being constructed.
        m_pWindow = std::make_unique<CTestMainWindow>();
        m_pDock = m_pWindow->m_pPresetsDockWidget;
    }
    void TearDown() override
    {
        // The window goes first, while the working folder is still the temporary one holding its
        // files.
        m_pWindow.reset();
        // The session flag is shared by all tests, so it is set back to the value SetUp gives it.
        CSessionState::instance()->m_bPreviewMode = true;
        QDir::setCurrent(m_sOld);
    }
    // A noisy 160 x 120 picture opened as the document.
    void loadPhoto()
    {
        QImage image(160, 120, QImage::Format_RGB888);
        // The fixed seed makes the picture the same on every run.
        QRandomGenerator random(3);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // Noise from -25 to 24 is added to each channel, and qBound keeps each channel in
                // 0..255. For example, x = 0 with n = -25 gives red 0, not -25.
                const int n = int(random.bounded(50)) - 25;
                image.setPixel(x, y, qRgb(qBound(0, x + n, 255), qBound(0, 2 * y + n, 255), qBound(0, 120 + n, 255)));
            }
        const QString path = m_Folder.filePath("photo.png");
        image.save(path);
        m_pWindow->show();
        m_pWindow->documents()->loadImage(path, true);
        ASSERT_NE(m_pWindow->m_pExposureSeries, nullptr);
    }
    HDRPresetGroupBox* tileNamed(const QString& category, const QString& name) const
    {
        // Linear search that returns the first tile with both the category and the display name,
        // or null.
        for (HDRPresetGroupBox* tile : m_pDock->m_lPresetGroupBoxes)
            if (tile->m_pPostProcessing->category == category && tile->m_pPostProcessing->displayName == name)
                return tile;
        return nullptr;
    }

    // The highlighted tile exported as a user would, to a new file under a
    // name of its own (two exports in one second are otherwise the same
    // preset to the import).
    QString exportedFile()
    {
        // The counter rises before use, so the first export is preset1.ini, the second
        // preset2.ini, and so on.
        const QString path = m_Folder.filePath(QString("preset%1.ini").arg(++m_iExports));
        {
            // The answerer lives only while exportButtonClicked runs, so it answers just that file
            // dialog with path.
            const CFileDialogAnswerer dialog(path);
            m_pDock->exportButtonClicked();
        }
        // Writes a display name of its own into the exported file, e.g. "Export 2" for the second
        // export.
        QSettings(path, QSettings::IniFormat).setValue("DisplayName", QString("Export %1").arg(m_iExports));
        return path;
    }
    // A new user preset imported as a user would; its tile.
    HDRPresetGroupBox* importedTile()
    {
        const QString path = exportedFile();
        // The tile count before importing. A tile is returned only when exactly one tile was
        // added, and it is taken as the last in the list.
        const int tiles = m_pDock->presetGroupBoxCount();
        const CFileDialogAnswerer dialog(path);
        // Any box raised by the import is answered "Nein".
        const CBoxAnswerer boxes(EAnswer::Nein);
        m_pDock->importButtonClicked();
        return m_pDock->presetGroupBoxCount() == tiles + 1 ? m_pDock->m_lPresetGroupBoxes.last() : nullptr;
    }

    QTemporaryDir m_Folder;
    QString m_sOld;
    int m_iExports = 0;
    QStringList m_names;
    CContinueClicker m_clicker;
    std::unique_ptr<CTestMainWindow> m_pWindow;
    HDRPresetsDockWidget* m_pDock = nullptr;
};

}  // namespace

TEST_F(MainWindowPresetLibrary, TheDockLoadsTheProgramFoldersLibrary)
{
    auto* dock = m_pWindow->findChild<HDRPresetsDockWidget*>("m_pPresetsDockWidget");
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->presetGroupBoxCount(), m_names.size());
    // The global dock pointer is set while the window lives; after the reset below it must be null
    // again.
    EXPECT_EQ(g_pPresetsDock, dock);
    EXPECT_NE(m_pWindow->findChild<HDRPresetCombineWindow*>("preset_combine_window"), nullptr);
    // The host's settings path equals the window's. It ends with '/', so a file name can be
    // appended directly, as other tests do with "mirevalpp_vu_000000.ini".
    EXPECT_EQ(presetsHost().settingsPath(), m_pWindow->settingsPath());
    EXPECT_TRUE(presetsHost().settingsPath().endsWith('/'));
    m_pWindow.reset();
    EXPECT_EQ(g_pPresetsDock, nullptr);
}

TEST_F(MainWindowPresetLibrary, ThePostProcessingDocksPresetLookUpsReachThePresetsDock)
{
    // Reached through the free function rather than the window, which shows that the window
    // installed itself as the post-processing dock's host.
    IPostProcessingDockHost& host = postProcessingDockHost();
    for (int n : {1, 2, 3})
        EXPECT_EQ(host.presetTitlePrefix(n), m_pDock->filterButtonCaption(n));
    EXPECT_FALSE(host.presetTitlePrefix(2).isEmpty());

    HDRPresetGroupBox* iso = tileNamed("percent", "ISO 800");
    ASSERT_NE(iso, nullptr);
    // All highlights are cleared, so the first look-up can report false.
    m_pDock->resetLabelHighlights();
    // Starts true, so the check below proves that findPresetTile wrote false.
    bool highlighted = true;
    EXPECT_TRUE(host.findPresetTile(iso->title(), &highlighted));
    EXPECT_FALSE(highlighted);
    host.selectPresetTile(iso->title());
    EXPECT_TRUE(iso->isHighlighted());
    EXPECT_TRUE(host.findPresetTile(iso->title(), &highlighted));
    EXPECT_TRUE(highlighted);
    // An unknown title finds nothing and selects nothing.
    EXPECT_FALSE(host.findPresetTile("percent ISO 7", &highlighted));
    EXPECT_FALSE(highlighted);
    // An unknown title leaves the earlier selection as it was, so the ISO tile stays highlighted.
    host.selectPresetTile("percent ISO 7");
    EXPECT_TRUE(iso->isHighlighted());

    host.clickPresetFilterButton(3);
    EXPECT_TRUE(m_pDock->isFilterButtonChecked(3));
    EXPECT_TRUE(host.isPresetFilterButtonChecked(3));
    EXPECT_FALSE(host.isPresetFilterButtonChecked(2));

    // Both calls reach every tile's chain, not only the shown or selected ones.
    host.setFilmTypeForAll(4);
    host.setGreyScaleForAll(0.5f, 0.25f);
    for (HDRPresetGroupBox* tile : m_pDock->m_lPresetGroupBoxes) {
        EXPECT_EQ(tile->m_pPostProcessing->filmTypeId, 4);
        EXPECT_EQ(tile->m_pPostProcessing->greyScaleColor, 0.5f);
        EXPECT_EQ(tile->m_pPostProcessing->greyScaleSaturation, 0.25f);
    }
}

TEST_F(MainWindowPresetLibrary, TheCurrentImageIsTheAppliedResultTheWriterWritesItAndTheModeSwitchToggles)
{
    loadPhoto();
    HDRPresetGroupBox* standard = tileNamed("percent", "Standard");
    ASSERT_NE(standard, nullptr);
    // Selecting a tile makes its chain the window's current post-processing, which is checked by
    // pointer identity.
    m_pDock->selectPresetGroupBox(standard);
    ASSERT_EQ(m_pWindow->currentPostProcessing(), standard->m_pPostProcessing.get());

    int width = 0, height = 0;
    ASSERT_NE(m_pWindow->seriesImage(width, height), nullptr);
    const QSize size(width, height);
    IPresetsHost& host = presetsHost();
    const SPresetImage current = host.currentImage();
    ASSERT_TRUE(current.isValid());
    // The current image is CPostProcessing's shared buffer, that is, the result of applying the
    // selected preset.
    EXPECT_EQ(current.pixels, CPostProcessing::buffer());
    EXPECT_EQ(QSize(current.width, current.height), size);
    const SPresetImage master = host.masterExposureImage();
    ASSERT_TRUE(master.isValid());
    EXPECT_EQ(QSize(master.width, master.height), size);
    // Compares width * height * 6 bytes, six bytes per pixel; for 160 x 120 that is 115200 bytes.
    // A difference shows that applying the preset changed the picture.
    EXPECT_NE(0, memcmp(master.pixels, current.pixels, size_t(width) * size_t(height) * 6)) << "nothing was denoised";

    const QString jpeg = m_Folder.filePath("result.jpg");
    EXPECT_TRUE(host.writeResultImage(jpeg, current, 100));
    EXPECT_EQ(QImage(jpeg).size(), size);
    const QString none = m_Folder.filePath("none.jpg");
    // An empty SPresetImage is refused, and no file is left behind.
    EXPECT_FALSE(host.writeResultImage(none, SPresetImage(), 100));
    EXPECT_FALSE(QFile::exists(none));

    ASSERT_TRUE(host.previewMode());
    // Each toggle flips the session flag, so two toggles bring it back to true.
    host.togglePreviewMode();
    EXPECT_FALSE(CSessionState::instance()->m_bPreviewMode);
    EXPECT_FALSE(host.previewMode());
    host.togglePreviewMode();
    EXPECT_TRUE(host.previewMode());
}

TEST_F(MainWindowPresetLibrary, ThePresetBrowserShowsTheShownPresetsAndAppliesTheChosenOne)
{
    loadPhoto();
    // Filter button 7 leaves exactly two tiles with m_bVisible set. The browser is expected to
    // offer those two.
    m_pDock->clickFilterButton(7);  // "Web": two presets
    QVector<HDRPresetGroupBox*> shown;
    for (HDRPresetGroupBox* tile : m_pDock->m_lPresetGroupBoxes)
        if (tile->m_bVisible)
            shown.append(tile);
    ASSERT_EQ(shown.size(), 2);
    auto* browser = m_pWindow->findChild<HDRAlgorithmBrowser*>("HDRalgorithmbrowser");
    ASSERT_NE(browser, nullptr);

    struct Case {
        // Otherwise an index into shown.
        int choice;  // -1: closed without choice
        HDRPresetGroupBox* applied;
    };
    // The first case chooses the second shown preset. The second closes without a choice, and the
    // preset applied before stays applied.
    const Case cases[] = {{1, shown[1]}, {-1, shown[1]}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        int count = 0;
        bool pictures = false;
        // The checks after the call expect the browser to have been shown and closed by then, so
        // the watcher acts from inside the call. It polls every 5 ms until the browser is visible.
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (!browser->isVisible())
                return;
            // Stopped first, so the watcher acts only once per case.
            watcher.stop();
            count = browser->m_iVariantCount;
            pictures = browser->variantImage(0) && browser->variantImage(1);
            browser->m_iChosenIndex = c.choice;
            browser->close();
        });
        watcher.start(5);
        m_pDock->presetBrowserButtonClicked();
        EXPECT_EQ(count, 2);
        EXPECT_TRUE(pictures);
        // Once the browser is closed, its variant pictures must be gone.
        EXPECT_EQ(browser->variantImage(0), nullptr) << "the browser keeps freed pictures";
        EXPECT_EQ(m_pWindow->currentPostProcessing(), c.applied->m_pPostProcessing.get());
        EXPECT_TRUE(c.applied->isHighlighted());
    }
}

namespace {

enum class EPresetCommand { Import, Export, Rename, Copy, Delete };
// DiskFull refuses writes to the paths that contain the case's failing name. FileStays puts a
// folder where the preset file was.
enum class EPresetFault { None, DiskFull, FileStays };

struct SPresetCountCase {
    const char* name;
    EPresetCommand command;
    QString answer;  // the file, the name or the button; empty: cancelled
    EPresetFault fault;
    // The statistics key the command counts under.
    const char* counter;
    // How much that key is expected to rise.
    int counted;
};

}  // namespace

// Import, export, rename, copy and delete count a preset only when the user
// chose one and its file was written or removed: a cancelled dialog, "Nein", a
// full disk or a file that stays count nothing.
TEST_F(MainWindowPresetLibrary, TheFileCommandsCountOnlyWhatTookPlace)
{
    loadPhoto();
    m_pDock->selectPresetGroupBox(tileNamed("percent", "Standard"));
    // Passed to the box answerer. Every delete case expects one box recorded in saveQuestions, and
    // every other case none.
    const QString deleteQuestion = "wirklich gelöscht werden?";
    using C = EPresetCommand;
    using F = EPresetFault;
    const SPresetCountCase cases[] = {
        {"import cancelled", C::Import, "", F::None, "m_iPresetsImported", 0},
        {"import", C::Import, "chosen", F::None, "m_iPresetsImported", 1},
        {"import onto a full disk", C::Import, "chosen", F::DiskFull, "m_iPresetsImported", 0},
        {"export cancelled", C::Export, "", F::None, "m_iPresetsExported", 0},
        {"export", C::Export, m_Folder.filePath("out.ini"), F::None, "m_iPresetsExported", 1},
        {"export onto a full disk", C::Export, m_Folder.filePath("full.ini"), F::DiskFull, "m_iPresetsExported", 0},
        {"rename cancelled", C::Rename, "", F::None, "m_iPresetRenamed", 0},
        {"rename", C::Rename, "Abendlicht", F::None, "m_iPresetRenamed", 1},
        {"rename onto a full disk", C::Rename, "Abendlicht", F::DiskFull, "m_iPresetRenamed", 0},
        {"copy cancelled", C::Copy, "", F::None, "m_iPresetCreated", 0},
        {"copy", C::Copy, "Abendlicht (Kopie)", F::None, "m_iPresetCreated", 1},
        {"copy onto a full disk", C::Copy, "Abendlicht (Kopie)", F::DiskFull, "m_iPresetCreated", 0},
        {"delete, Nein", C::Delete, "Nein", F::None, "m_iPresetDeleted", 0},
        {"delete, Ja", C::Delete, "Ja", F::None, "m_iPresetDeleted", 1},
        {"delete of a file that stays", C::Delete, "Ja", F::FileStays, "m_iPresetDeleted", 0},
    };
    for (const SPresetCountCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because an import case replaces its non-empty answer.
        QString answer = c.answer;
        QString failing;  // the name of the file the disk fills up on
        HDRPresetGroupBox* tile = nullptr;
        if (c.command == C::Import) {
            // A non-empty import answer stands for a fresh export made for this case. An empty one
            // cancels the file dialog.
            if (!answer.isEmpty())
                answer = exportedFile();
            // Imports and copies write new user preset files, whose names hold "mirevalpp_vu_".
            failing = "mirevalpp_vu_";
        } else if (c.command == C::Export) {
            // An export writes the file the user chose, so that file's name is the one refused.
            failing = QFileInfo(answer).fileName();
        } else if (c.command == C::Copy) {
            // Copy, rename and delete act on a user preset imported for this case, so each case
            // has its own tile and file.
            tile = importedTile();
            ASSERT_NE(tile, nullptr);
            failing = "mirevalpp_vu_";
        } else {
            tile = importedTile();
            ASSERT_NE(tile, nullptr);
            // Rename and delete write or remove the tile's own file.
            failing = QFileInfo(tile->m_pPostProcessing->filePath).fileName();
        }
        if (c.fault == F::FileStays) {
            // Only delete cases use FileStays, and those always set tile, so it is not null here.
            const QString file = tile->m_pPostProcessing->filePath;
            ASSERT_TRUE(QFile::remove(file));
            ASSERT_TRUE(QDir().mkpath(file + "/kept"));  // a folder in its place cannot be removed
        }
        // Read after importedTile has run, so the import that helper makes is not counted in this
        // case.
        const int before = m_pWindow->hdrStatistic()->value(c.counter);
        {
            // One answer serves whichever prompt the command raises: the file dialog, the name
            // prompt or the question box.
            const CFileDialogAnswerer dialog(answer);
            const CNameAnswerer name(answer);
            // "Ja" only in the delete cases that answer it; every other box gets "Nein".
            const CBoxAnswerer boxes(answer == "Ja" ? EAnswer::Ja : EAnswer::Nein, deleteQuestion);
            std::unique_ptr<CFailingWrite> full;
            // Made inside this block, so the disk is full only while the command runs.
            if (c.fault == F::DiskFull)
                full = std::make_unique<CFailingWrite>([failing](const QString& path) { return path.contains(failing); });
            if (c.command == C::Import)
                m_pDock->importButtonClicked();
            else if (c.command == C::Export)
                m_pDock->exportButtonClicked();
            else if (c.command == C::Rename)
                tile->m_pRenameButton->click();
            else if (c.command == C::Copy)
                tile->m_pCopyButton->click();
            else
                tile->m_pDeleteButton->click();
            if (full) {
                // Proves the fault really hit a write. A zero count then cannot come from a
                // command that never wrote.
                EXPECT_GT(full->refused(), 0);
            }
            EXPECT_EQ(boxes.saveQuestions.size(), c.command == C::Delete ? 1 : 0);
        }
        // The counter's rise is checked, not its value, because the cases run one after another on
        // the same statistics.
        EXPECT_EQ(m_pWindow->hdrStatistic()->value(c.counter) - before, c.counted);
    }
}

// A good preset the user preset folder has no room for is neither imported
// nor called faulty: the one box names the copy that could not be written
// and the system's reason. With room again the same file is imported.
TEST_F(MainWindowPresetLibrary, AnImportIntoAFullFolderSaysWhyAndCallsNoFileFaulty)
{
    loadPhoto();
    m_pDock->selectPresetGroupBox(tileNamed("percent", "Standard"));
    const QString chosen = exportedFile();
    const int tiles = m_pDock->presetGroupBoxCount();
    // The path the dock gives its next user preset, taken before importing. It is what the failure
    // message must name and where the good import must land.
    const QString target = m_pDock->createNewPresetFilePath();
    // Each call runs one import with its own answerers. The disk fault lives only inside the call,
    // and the call returns the boxes other than questions.
    const auto import = [&](bool full) {
        const CFileDialogAnswerer dialog(chosen);
        const CBoxAnswerer boxes(EAnswer::Nein);
        std::unique_ptr<CFailingWrite> failing;
        if (full)
            failing = std::make_unique<CFailingWrite>(
                [](const QString& path) { return path.contains("mirevalpp_vu_"); });
        m_pDock->importButtonClicked();
        if (failing) {
            EXPECT_GT(failing->refused(), 0);
        }
        return boxes.otherBoxes;
    };
    QStringList boxes = import(true);
    ASSERT_EQ(boxes.size(), 1) << boxes.join("\n").toStdString();
    // The reason shown is the system's text for ENOSPC, the error the refused write reports.
    EXPECT_EQ(boxes[0], QString("Die Datei \"%1\" konnte nicht geschrieben werden: %2")
                            .arg(target, QString::fromLocal8Bit(std::strerror(ENOSPC))));
    EXPECT_EQ(m_pDock->presetGroupBoxCount(), tiles);
    // The failed write leaves no partial file at the target.
    EXPECT_FALSE(QFileInfo::exists(target));

    // The same file imported with room lands on the same target, so the failed attempt did not use
    // up that name.
    boxes = import(false);
    ASSERT_EQ(boxes.size(), 1) << boxes.join("\n").toStdString();
    EXPECT_EQ(boxes[0], "<font color=\"#5fbf5f\">Importierte Presets:<br/> - " + QFileInfo(chosen).fileName() +
                            "</font>");
    EXPECT_EQ(m_pDock->presetGroupBoxCount(), tiles + 1);
    // The imported preset is a byte-for-byte copy of the chosen file.
    EXPECT_EQ(fileBytes(target), fileBytes(chosen));
}

namespace {

// Every operator of the chain: kernel, switch and values.
QStringList operatorTexts(const CPostProcessing& chain)
{
    // One string per operator: the kernel, on or off, then parameterValueCount values per
    // parameter, each with 6 significant digits. For example, 0.123456789 becomes "0.123457". The
    // list keeps the chain's order, so joining two lists stands for A's operators followed by B's.
    QStringList texts;
    for (const SPostProcessingOperator& op : chain.operators) {
        QString text = op.kernel + (op.bActive ? " on" : " off");
        for (const SPostProcessingParameter& p : op.parameters)
            for (int v = 0; v < parameterValueCount(p.eType); ++v)
                text += ' ' + QString::number(double(p.pfValues[v]), 'g', 6);
        texts << text;
    }
    return texts;
}

}  // namespace

// "Bearbeiten" > "Voreinstellungen kombinieren..." opens the combine window
// over the open photo; A and B chosen and "Kombinieren" under a name make a
// user preset of A's operators followed by B's, which the dock shows as a
// tile and applies.
TEST_F(MainWindowPresetLibrary, TheEditMenuOpensTheCombineWindowWhichMakesAUserPreset)
{
    // The action stays disabled until a photo is open.
    EXPECT_FALSE(m_pWindow->presetCombineAct->isEnabled()) << "no photo to show the presets on";
    ASSERT_TRUE(Program::ensureSettingsFolder());  // as the program's start does
    loadPhoto();
    HDRPresetGroupBox* a = tileNamed("percent", "ISO 800");
    HDRPresetGroupBox* b = tileNamed("sharpen", "ISO 1600");
    ASSERT_TRUE(a && b);
    // A is selected first, because the combine window proposes the selected preset as A.
    m_pDock->selectPresetGroupBox(a);
    const int tiles = m_pDock->presetGroupBoxCount();
    ASSERT_TRUE(m_pWindow->presetCombineAct->isEnabled());
    HDRPresetCombineWindow* combine = m_pWindow->m_pPresetCombineWindow;
    QString shownA;
    const CNameAnswerer name("Entrauscht und geschärft");
    // The first function triggers the menu action; the second runs while the combine window is
    // shown.
    EXPECT_TRUE(whileShown(combine, [&] { m_pWindow->presetCombineAct->trigger(); }, [&] {
        shownA = combine->m_pPresetAComboBox->currentText();
        GUI::CComboBox* comboB = combine->m_pPresetBComboBox;
        // B's entries carry the tile's index in the dock's list as their data, so findData finds B
        // by that index.
        comboB->setCurrentIndex(comboB->findData(m_pDock->m_lPresetGroupBoxes.indexOf(b)));
        combine->m_pCombineButton->click();
    }));
    EXPECT_FALSE(combine->isVisible());
    EXPECT_EQ(shownA, a->title()) << "the selected preset is A";

    ASSERT_EQ(m_pDock->presetGroupBoxCount(), tiles + 1);
    HDRPresetGroupBox* made = m_pDock->m_lPresetGroupBoxes.last();
    const CPostProcessing& chain = *made->m_pPostProcessing;
    // The first user preset made gets number 000000 in the window's settings folder.
    EXPECT_EQ(chain.filePath, m_pWindow->settingsPath() + "mirevalpp_vu_000000.ini");
    EXPECT_TRUE(made->m_bUserPreset);
    EXPECT_EQ(chain.displayName, "Entrauscht und geschärft");
    EXPECT_EQ(chain.category, "user");
    EXPECT_EQ(operatorTexts(chain), operatorTexts(*a->m_pPostProcessing) + operatorTexts(*b->m_pPostProcessing));
    // Read back from its file, which proves the file holds the same chain as the tile.
    CPostProcessing onDisk;
    onDisk.setFilePath(chain.filePath);
    ASSERT_TRUE(onDisk.readPreset());
    EXPECT_EQ(operatorTexts(onDisk), operatorTexts(chain));
    EXPECT_TRUE(made->m_bVisible);
    EXPECT_TRUE(made->isHighlighted());
    EXPECT_EQ(m_pWindow->currentPostProcessing(), &chain);
    // The combination leaves no _temp working file behind.
    EXPECT_TRUE(QDir(m_pWindow->settingsPath()).entryList({"_temp*.ini"}).isEmpty());
    HDRStatistic* statistic = m_pWindow->hdrStatistic();
    ASSERT_NE(statistic, nullptr);
    EXPECT_EQ(statistic->value("m_iPresetCombinerOpened"), 1);
    EXPECT_EQ(statistic->value("m_iPresetCreated"), 1);
}

namespace {

struct SUnwrittenCombineCase {
    const char* name;
    // A substring, so "_temp" matches both working files and "_tempB.ini" only the second.
    const char* failing;  // what the names of the files the disk refuses hold
    bool roomLater;       // the disk has room again before "Kombinieren"
    const char* told;     // the file the user is told of while the disk stays full
};

// User preset files and working files in one list sorted by name, so folder contents before and
// after can be compared directly.
QStringList userPresetFiles(const QString& folder)
{
    return QDir(folder).entryList({"mirevalpp_vu_*.ini", "_temp*.ini"}, QDir::Files, QDir::Name);
}

}  // namespace

// The combine window opened on a full disk shows no preset of the files it
// could not write. "Kombinieren" writes them again from the presets: with
// room the combination is made (A's operators followed by B's); on a disk
// still full the user is told of the file and no preset is made.
TEST_F(MainWindowPresetLibrary, TheCombineWindowMakesNoPresetOfFilesItCouldNotWrite)
{
    loadPhoto();
    HDRPresetGroupBox* a = tileNamed("percent", "ISO 800");
    HDRPresetGroupBox* b = tileNamed("sharpen", "ISO 1600");
    ASSERT_TRUE(a && b);
    const QString folder = m_pWindow->settingsPath();
    HDRPresetCombineWindow* combine = m_pWindow->m_pPresetCombineWindow;
    const SUnwrittenCombineCase cases[] = {
        {"working files, disk stays full", "_temp", false, "_tempA.ini"},
        {"the combination's file, disk stays full", "mirevalpp_vu_", false, "mirevalpp_vu_000000.ini"},
        {"working files, room again", "_temp", true, nullptr},
        {"second working file, room again", "_tempB.ini", true, nullptr},
    };
    for (const SUnwrittenCombineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from A, because a combination made in an earlier case becomes the
        // selected preset.
        m_pDock->selectPresetGroupBox(a);  // preset A; a combination made is selected
        const int tiles = m_pDock->presetGroupBoxCount();
        const QStringList filesBefore = userPresetFiles(folder);
        const QString failing = c.failing;
        // The fault is active before the window opens, so the writes made while opening it fail at
        // once.
        auto full = std::make_unique<CFailingWrite>([failing](const QString& path) { return path.contains(failing); });
        const CNameAnswerer name("Kombiniert");
        const CBoxAnswerer boxes(EAnswer::Nein);
        QString shownTitle;
        int shownOperators = -1;
        int refused = 0;
        bool leftOpen = false;
        EXPECT_TRUE(whileShown(combine, [&] { m_pWindow->presetCombineAct->trigger(); }, [&] {
            GUI::CComboBox* comboB = combine->m_pPresetBComboBox;
            comboB->setCurrentIndex(comboB->findData(m_pDock->m_lPresetGroupBoxes.indexOf(b)));
            // Read before "Kombinieren", so they describe what the window showed from the files it
            // could not write.
            shownTitle = combine->m_pResultGroupBox->title();
            shownOperators = combine->m_pResultGroupBox->m_pPostProcessing->operators.size();
            // Read now, because the fault may be removed on the next step.
            refused = full->refused();
            // Without the fault, "Kombinieren" writes with room again.
            if (c.roomLater)
                full.reset();
            combine->m_pCombineButton->click();
            leftOpen = combine->isVisible();
            // A window left open after the failure is closed, so the next case starts from a
            // closed window.
            if (leftOpen)
                combine->m_pCancelButton->click();
        }));
        EXPECT_GT(refused, 0);
        EXPECT_EQ(shownTitle, "") << "no preset shown of an unwritten file";
        EXPECT_EQ(shownOperators, 0);
        EXPECT_FALSE(combine->isVisible());
        if (!c.roomLater) {
            EXPECT_TRUE(leftOpen);
            EXPECT_EQ(m_pDock->presetGroupBoxCount(), tiles);
            // A failed combination leaves no preset file and no working file.
            EXPECT_EQ(userPresetFiles(folder), filesBefore) << "no preset file and no working file left";
            ASSERT_EQ(boxes.otherBoxes.size(), 1);
            EXPECT_TRUE(boxes.otherBoxes[0].contains(c.told)) << boxes.otherBoxes[0].toStdString();
            continue;
        }
        EXPECT_TRUE(boxes.otherBoxes.isEmpty()) << boxes.otherBoxes.join('\n').toStdString();
        ASSERT_EQ(m_pDock->presetGroupBoxCount(), tiles + 1);
        const CPostProcessing& made = *m_pDock->m_lPresetGroupBoxes.last()->m_pPostProcessing;
        EXPECT_EQ(made.displayName, "Kombiniert");
        EXPECT_EQ(operatorTexts(made), operatorTexts(*a->m_pPostProcessing) + operatorTexts(*b->m_pPostProcessing));
        CPostProcessing onDisk;
        onDisk.setFilePath(made.filePath);
        ASSERT_TRUE(onDisk.readPreset());
        EXPECT_EQ(onDisk.category, "user");
        EXPECT_EQ(operatorTexts(onDisk), operatorTexts(made));
        EXPECT_EQ(m_pWindow->currentPostProcessing(), &made);
        // Exactly one file is added: the combination's own.
        EXPECT_EQ(userPresetFiles(folder), filesBefore + QStringList{QFileInfo(made.filePath).fileName()});
    }
}

// A preset name of nothing or of blanks only is told and refused, in the
// combine window and in a user preset's "Umbenennen" and "Duplizieren": the
// window keeps its proposal and makes no preset, the renamed tile and its
// file keep their name, no copy is made.
TEST_F(MainWindowPresetLibrary, AnEmptyPresetNameIsRefusedAndTheNameKept)
{
    loadPhoto();
    // A user preset, so it offers "Umbenennen" and "Duplizieren". Its file's bytes are kept to
    // prove the file is not rewritten.
    HDRPresetGroupBox* renamed = importedTile();
    ASSERT_NE(renamed, nullptr);
    const QString file = renamed->m_pPostProcessing->filePath;
    const QString title = renamed->title();
    const QByteArray bytes = fileBytes(file);
    const QString folder = m_pWindow->settingsPath();
    const QStringList files = userPresetFiles(folder);
    const int tiles = m_pDock->presetGroupBoxCount();
    HDRStatistic* statistic = m_pWindow->hdrStatistic();
    const int created = statistic->value("m_iPresetCreated");
    const int renames = statistic->value("m_iPresetRenamed");
    HDRPresetCombineWindow* combine = m_pWindow->m_pPresetCombineWindow;
    // The empty name first, then a name made only of blanks and a tab.
    for (const QString& entered : {QString(""), QString("  \t ")}) {
        SCOPED_TRACE(entered.toStdString());
        const CNameAnswerer name(entered, EEmptyName::Entered);
        const CBoxAnswerer boxes(EAnswer::Nein);
        QString proposed, kept;
        bool leftOpen = false;
        EXPECT_TRUE(whileShown(combine, [&] { m_pWindow->presetCombineAct->trigger(); }, [&] {
            proposed = combine->m_pResultGroupBox->m_pPostProcessing->displayName;
            combine->m_pCombineButton->click();
            leftOpen = combine->isVisible();
            kept = combine->m_pResultGroupBox->m_pPostProcessing->displayName;
            combine->m_pCancelButton->click();
        }));
        EXPECT_TRUE(leftOpen);
        EXPECT_TRUE(proposed.contains(" + ")) << proposed.toStdString();
        EXPECT_EQ(kept, proposed);
        // The same name answerer answers both the rename and the copy prompt.
        renamed->m_pRenameButton->click();
        renamed->m_pCopyButton->click();
        EXPECT_EQ(renamed->title(), title);
        EXPECT_EQ(fileBytes(file), bytes);
        EXPECT_EQ(m_pDock->presetGroupBoxCount(), tiles);
        EXPECT_EQ(userPresetFiles(folder), files);
        // One box each from the combine window, the rename and the copy.
        ASSERT_EQ(boxes.otherBoxes.size(), 3) << boxes.otherBoxes.join('\n').toStdString();
        for (const QString& said : boxes.otherBoxes)
            EXPECT_TRUE(said.contains("braucht einen Namen")) << said.toStdString();
    }
    // Checked after both rounds: neither counter rose.
    EXPECT_EQ(statistic->value("m_iPresetCreated"), created);
    EXPECT_EQ(statistic->value("m_iPresetRenamed"), renames);
}
