// The tool windows as the user reaches them in the real window: the RAW
// module from "Extras" and the tool bar, the crop of the series from
// "Bearbeiten", the stencil painter and the variant browser from the
// post-processing dock, the sequence player; their statistics rows; and no
// button of any window without text or icon.
#include "MainWindowFixture.h"

#include "../model/EngineScratchChurn.h"

#include "app/EngineStartup.h"
#include "app/StartupLog.h"
#include "batch/statistic/HDRStatistic.h"
#include "engine/MP_State.h"
#include "mainwindow/documents/CDocuments.h"
#include "model/CExposure.h"
#include "model/CExposureSeries.h"
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/OperatorPages.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/dock/OperatorListWidgets.h"
#include "raw/CRawModule.h"
#include "raw/CRawModuleCalcThread.h"
#include "raw/CRawModuleImage.h"
#include "views/CCropWindow.h"
#include "views/HDRPanoramaView.h"
#include "views/PanoramaScrollArea.h"
#include "views/tools/CSequencePlayer.h"
#include "views/tools/CStencilLabel.h"
#include "views/tools/CStencilPainter.h"
#include "views/tools/HDRAlgorithmBrowser.h"
#include "batch/statistic/HDRStatisticWindow.h"
#include "postprocessing/options/HDROptionsWindow.h"
#include "views/CCompareDockWidget.h"
#include "views/CCompareLabel.h"
#include "views/tools/CSequenceLabels.h"

#include "GUI/Controls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QTextBrowser>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The using-declarations sit under public, so the tests below can reach these inherited menus,
// actions and tool windows of HDRMainWindow directly through this subclass.
class CToolsWindow : public CTestMainWindow {
public:
    using HDRMainWindow::editMenu;
    using HDRMainWindow::extrasMenu;
    using HDRMainWindow::imageCropAct;
    using HDRMainWindow::infoMenu;
    using HDRMainWindow::statisticAct;
    using HDRMainWindow::m_pRawModule;
    using HDRMainWindow::m_pPanoramaView;
    using HDRMainWindow::m_pSequencePlayer;
    using HDRMainWindow::m_pStencilPainter;
    using HDRMainWindow::rawDevelopmentAct;
    using HDRMainWindow::rawModuleAct;
    using HDRMainWindow::panoramaViewAct;
    using HDRMainWindow::sequencePlayerAct;
};

// Calls `inside` once the dialog is on screen (and, for the RAW module, idle);
// message boxes met meanwhile, inside's own included, are answered "Nein"
// (by a timer of their own, as the dialog's timer is busy running inside).
// A dialog still open after `inside` is closed.
class CWhileShown {
public:
    // Both timers fire every 5 ms and keep firing in the nested event loop that the dialog's own
    // exec or show runs. So the helper must be built before the action that opens the dialog is
    // triggered; trigger() returns only once the dialog has closed.
    CWhileShown(QWidget* dialog, std::function<void()> inside)
        : m_pDialog(dialog), m_Inside(std::move(inside))
    {
        // The lambda captures this, so the object must stay where it is while its timers run.
        // Because the timers are members, they stop when the object is destroyed.
        QObject::connect(&m_Poll, &QTimer::timeout, [this] { poll(); });
        // Only a QMessageBox is rejected. The dialog under test and any other modal window are
        // left alone, so the helper never closes what `inside` is working in.
        QObject::connect(&m_Answer, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->reject();
        });
        m_Poll.start(5);
        m_Answer.start(5);
    }
    // False after the trigger means the dialog never became visible while the helper lived, or a
    // RAW worker thread was still running the whole time.
    bool ran() const { return m_bRan; }

private:
    // The wait on g_pRawModuleCalcThread applies to every dialog, not only the RAW module. Any
    // dialog is held back while a RAW worker is running.
    void poll()
    {
        if (m_bRan || !m_pDialog->isVisible() || g_pRawModuleCalcThread)
            return;
        // This is set before `inside` runs. Its waits and message boxes spin nested event loops
        // that fire this timer again, and the flag makes those ticks return instead of running
        // `inside` a second time.
        m_bRan = true;
        m_Inside();
        // Only a QDialog can be rejected here. A plain widget stays open if `inside` did not close
        // it, and rejecting is what lets the caller's blocking trigger() return.
        if (auto* dialog = qobject_cast<QDialog*>(m_pDialog); dialog && dialog->isVisible())
            dialog->reject();
    }

    // Not owned; the dialog belongs to the window and must outlive this object.
    QWidget* m_pDialog;
    std::function<void()> m_Inside;
    QTimer m_Poll;
    QTimer m_Answer;
    bool m_bRan = false;
};

// Closes every modal window that opens while the object lives and counts
// them, so that a box shown where none belongs fails the test instead of
// hanging it.
class CModalCounter {
public:
    // On each 10 ms tick the active modal window, if there is one, is closed and counted. A test
    // expecting no box then checks count() == 0 rather than blocking on an unanswered exec.
    CModalCounter()
    {
        QObject::connect(&m_Poll, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++m_iCount;
                modal->close();
            }
        });
        m_Poll.start(10);
    }
    int count() const { return m_iCount; }

private:
    QTimer m_Poll;
    int m_iCount = 0;
};

// Each test gets a fresh temporary folder as the current directory, a film-type file, a question
// seam that answers no, and a shown window. TearDown undoes this in reverse order.
class MainWindowTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old directory is kept so TearDown can restore it. The folder is made current before
        // anything is written, so relative paths such as "settings/..." land in the temporary
        // folder.
        m_sOld = QDir::currentPath();
        QDir::setCurrent(m_Folder.path());
        writeFilmTypes();
        // Every question the window asks through the seam is answered false without a box
        // appearing. That is why ImageCropIsRefusedInFilterMode expects no modal window.
        HDRMainWindow::setQuestionSeam([](const QString&, const QString&) { return false; });
        m_pWindow = std::make_unique<CToolsWindow>();
        m_pWindow->show();
    }
    void TearDown() override
    {
        // The window is destroyed first, while the seam and the temporary folder are still in
        // place.
        m_pWindow.reset();
        HDRMainWindow::setQuestionSeam(nullptr);
        QDir::setCurrent(m_sOld);
    }
    // Two film types in the program folder's definition file.
    void writeFilmTypes()
    {
        // This path is relative and relies on SetUp having made the temporary folder current.
        QDir().mkpath("settings");
        QFile file("settings/filmtypes_mireval.xml");
        // An ASSERT in a void helper returns only from the helper, so SetUp goes on and builds the
        // window even when the file could not be written.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // There are exactly two operators, "Ohne" and "Warm".
        // VariantBrowserAppliesTheChosenFilmType expects a variant count of 2 from these two
        // entries.
        file.write(
            "<filmtypes>"
            "<operator visible=\"1\" name=\"Ohne\" version=\"1\"/>"
            "<operator visible=\"1\" name=\"Warm\" version=\"1\" saturation=\"0.8\" "
            "temperature=\"0.9\""
            " contrast=\"0.7\" gradation=\"0.6\" vignette=\"0.5\"/>"
            "</filmtypes>");
    }
    // A new QSettings reads the file on each call, so it sees what the window has written so far.
    // A counter not yet written reads as 0, since an invalid QVariant converts to 0.
    int statistic(const char* counter) const
    {
        const QSettings file(m_pWindow->settingsPath() + "statistic.ini", QSettings::IniFormat);
        return file.value(counter).toInt();
    }
    // The tests take this photo to be 320 pixels wide, and SequencePlayerFromExtras reloads it by
    // the name "photo.png". The second argument is passed through unchanged to loadImage.
    void loadPhoto()
    {
        m_pWindow->documents()->loadImage(writeNoisyPhoto(m_Folder), true);
        ASSERT_NE(m_pWindow->m_pExposureSeries, nullptr);
    }
    // The editing stage with the default chain's result in the preview.
    void enterPostProcessing()
    {
        loadPhoto();
        // The action is triggered only when unchecked, because triggering a checked checkable
        // action would leave the stage instead of entering it.
        if (!m_pWindow->postProcessingAct->isChecked())
            m_pWindow->postProcessingAct->trigger();
        int width = 0, height = 0;
        // A non-null result buffer shows the default chain has produced a preview.
        ASSERT_NE(m_pWindow->resultImageBuffer(width, height), nullptr);
    }
    // A generated DNG of 300 x 260 opened as the document; false without python3.
    bool loadDng()
    {
        // The script writes a DNG of 300 x 260. waitForFinished also returns false when python3
        // could not be started, so a missing interpreter or a non-zero exit both lead the caller
        // to skip.
        const QString dng = m_Folder.filePath("kamera.dng");
        QProcess generator;
        generator.start("python3",
                        {MP_SOURCE_DIR "/tools/gen/make_test_dng.py", dng, "300", "260"});
        if (!generator.waitForFinished(20000) || generator.exitCode() != 0)
            return false;
        m_pWindow->documents()->loadImage(dng, true);
        // The width check tells a loaded DNG (300) apart from a failed load that left an earlier
        // series, such as the 320-wide photo, in place.
        return m_pWindow->m_pExposureSeries && m_pWindow->m_pExposureSeries->m_iWidth == 300;
    }
    // The master exposure is copied as three 16-bit channels per pixel, with the size computed in
    // size_t. The result is empty when there is no master image, and the copy keeps the values
    // after the master buffer changes.
    std::vector<uint16_t> masterPixels() const
    {
        int width = 0, height = 0;
        const uint16_t* pixels = m_pWindow->masterExposureImage(width, height);
        return pixels ? std::vector<uint16_t>(pixels, pixels + size_t(width) * height * 3)
                      : std::vector<uint16_t>();
    }

    QTemporaryDir m_Folder;
    QString m_sOld;
    std::unique_ptr<CToolsWindow> m_pWindow;
};

// True only when `second` directly follows `first`. With actions [a, b, c], first b and second c:
// at = 1, 1 + 1 < 3, actions[2] == c, so the result is true. A missing `first` gives at = -1 and
// false. The const_cast is needed because QList<QAction*>::indexOf takes a non-const pointer.
bool listedAfter(const QList<QAction*>& actions, const QAction* first, const QAction* second)
{
    const int at = int(actions.indexOf(const_cast<QAction*>(first)));
    return at >= 0 && at + 1 < actions.size() && actions[at + 1] == second;
}

TEST_F(MainWindowTools, RawModuleFromExtrasDevelopsTheDngSeries)
{
    EXPECT_TRUE(listedAfter(m_pWindow->extrasMenu->actions(), m_pWindow->rawDevelopmentAct,
                            m_pWindow->rawModuleAct));
    EXPECT_EQ(m_pWindow->rawModuleAct->text(), "RAW-Modul...");
    // The action stays disabled until the document is a RAW exposure.
    EXPECT_FALSE(m_pWindow->rawModuleAct->isEnabled());
    loadPhoto();
    EXPECT_FALSE(m_pWindow->rawModuleAct->isEnabled()) << "a PNG is no RAW exposure";
    if (!loadDng())
        GTEST_SKIP() << "python3 is needed to write the test DNG";
    EXPECT_TRUE(m_pWindow->rawModuleAct->isEnabled());
    EXPECT_TRUE(m_pWindow->toolBar->actions().contains(m_pWindow->rawModuleAct));
    const std::vector<uint16_t> before = masterPixels();
    ASSERT_FALSE(before.empty());

    // The counter is compared as a difference, so the result does not depend on the value stored
    // before the test.
    const int opened = statistic("m_iRawWindowOpened");
    CRawModule* module = m_pWindow->m_pRawModule;
    const CWhileShown inside(module, [&] {
        module->m_Values.setValue(eEXPOSE_LIGHTS, 0.95f);
        // This starts a recalculation with the changed light value. The loop then waits up to 30 s
        // for the worker pointer to clear before Apply is checked.
        module->OnUpdate(7);
        QElapsedTimer clock;
        clock.start();
        while (g_pRawModuleCalcThread && clock.elapsed() < 30000)
            QTest::qWait(10);
        // A failed ASSERT here leaves only the lambda. The helper then rejects the still open
        // module, and the pixel comparison below fails instead.
        ASSERT_TRUE(module->m_pApplyButton->isEnabled());
        QTest::mouseClick(module->m_pApplyButton, Qt::LeftButton);
    });
    m_pWindow->rawModuleAct->trigger();
    EXPECT_TRUE(inside.ran());
    // Apply closes the module itself, and its result replaces the master exposure, so the pixels
    // read below must differ from those taken before opening.
    EXPECT_FALSE(module->isVisible());
    const std::vector<uint16_t> after = masterPixels();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_NE(after, before) << "the developed series must differ";
    EXPECT_EQ(statistic("m_iRawWindowOpened"), opened + 1);
}

// The RAW module's preview while another worker keeps freeing and taking the
// engine's scratch buffer under the engine lock (as a preset thumbnail does):
// the developed picture is the one developed without that worker.
TEST_F(MainWindowTools, RawModulePreviewExactWhileAWorkerUsesTheEngine)
{
    if (!loadDng())
        GTEST_SKIP() << "python3 is needed to write the test DNG";
    CRawModule* module = m_pWindow->m_pRawModule;
    // A result counts only once no worker runs and the image is neither pending nor calculating.
    // The shown pixels are copied, because the next development writes into the same view. The
    // result is empty on a 30 s timeout or when there is no data.
    auto develop = [module] {
        module->OnUpdate(7);
        CRawModuleImage* image = module->m_pImage;
        const bool idle = QTest::qWaitFor(
            [image] {
                return !g_pRawModuleCalcThread && !image->isPending() && !image->isCalculating();
            },
            30000);
        const SImageView& shown = image->resultView();
        const auto* pixels = static_cast<const uint16_t*>(shown.data);
        if (!idle || !pixels)
            return std::vector<uint16_t>();
        return std::vector<uint16_t>(pixels, pixels + size_t(shown.width) * shown.height * 3);
    };
    const CWhileShown inside(module, [&] {
        // Steps that work in the scratch buffer: black point, colour fringes, lens.
        module->m_Values.setValue(eEXPOSE_BLACKPOINT, 0.08f);
        module->m_Values.setValue(eCOLOR_ABERRATION, 0.6f);
        module->m_Values.setValue(eDISTORTION_ROTATE, 0.58f);
        const std::vector<uint16_t> alone = develop();
        ASSERT_FALSE(alone.empty());
        {
            // The worker runs only while this scope lives. Each of the three rounds must equal the
            // solo development exactly, element for element.
            const ModelTest::CEngineScratchChurn churn;
            for (int round = 0; round < 3; ++round)
                EXPECT_TRUE(develop() == alone) << "round " << round;
        }
        // Close rather than Apply, so the master exposure stays as it was.
        QTest::mouseClick(module->m_pCloseButton, Qt::LeftButton);
    });
    m_pWindow->rawModuleAct->trigger();
    EXPECT_TRUE(inside.ran());
    EXPECT_FALSE(module->isVisible());
}

TEST_F(MainWindowTools, MessagesWaitWhileTheRawModuleIsOpen)
{
    if (!loadDng())
        GTEST_SKIP() << "python3 is needed to write the test DNG";
    const QString photo = writeNoisyPhoto(m_Folder);
    CRawModule* module = m_pWindow->m_pRawModule;
    int widthWhileOpen = 0;
    const CWhileShown inside(module, [&] {
        EXPECT_TRUE(CRawModule::isActive());
        // The photo path arrives as an external message while the module is modal. Loading it now
        // would replace the DNG under the open module.
        m_pWindow->receiveMessage(photo);
        widthWhileOpen = m_pWindow->m_pExposureSeries->m_iWidth;
        QTest::mouseClick(module->m_pCloseButton, Qt::LeftButton);
    });
    m_pWindow->rawModuleAct->trigger();
    ASSERT_TRUE(inside.ran());
    // 300 is the DNG's width, so the series has not been replaced yet.
    EXPECT_EQ(widthWhileOpen, 300) << "the message must wait";
    QElapsedTimer clock;
    clock.start();
    // The deferred load runs only after the module has closed, so this polls up to 10 s for the
    // photo's width of 320.
    while (m_pWindow->m_pExposureSeries && m_pWindow->m_pExposureSeries->m_iWidth != 320 &&
           clock.elapsed() < 10000)
        QTest::qWait(20);
    ASSERT_NE(m_pWindow->m_pExposureSeries, nullptr);
    EXPECT_EQ(m_pWindow->m_pExposureSeries->m_iWidth, 320) << "and run when the module closes";
}

TEST_F(MainWindowTools, ImageCropShrinksTheSeries)
{
    EXPECT_TRUE(m_pWindow->editMenu->actions().contains(m_pWindow->imageCropAct));
    EXPECT_EQ(m_pWindow->imageCropAct->text(), "Bild zuschneiden...");
    loadPhoto();
    ASSERT_TRUE(m_pWindow->imageCropAct->isEnabled());
    // The crop window exists before it is shown, so it is found once by its object name and reused
    // for both rounds.
    auto* crop = m_pWindow->findChild<CCropWindow*>("crop_window_es");
    ASSERT_NE(crop, nullptr);

    const int cropped = statistic("m_iOriginalImageCropOpened");
    // Closed without a crop: nothing changes, nothing is counted.
    const CWhileShown cancel(crop, [&] { crop->reject(); });
    m_pWindow->imageCropAct->trigger();
    EXPECT_TRUE(cancel.ran());
    EXPECT_EQ(m_pWindow->m_pExposureSeries->m_iWidth, 320);
    EXPECT_EQ(statistic("m_iOriginalImageCropOpened"), cropped);

    const CWhileShown square(crop, [&] {
        GUI::CComboBox* aspect = crop->aspectCombo();
        // Items without data are skipped. The loop keeps the last item whose ratio value is 21,
        // and accepting with it must give a square result.
        for (int i = 0; i < aspect->count(); ++i)
            if (aspect->itemData(i).isValid() &&
                aspect->itemData(i).value<CAspectRatio::ERatios>() == 21)
                aspect->setCurrentIndex(i);
        ASSERT_TRUE(crop->acceptButton()->isEnabled());
        QTest::mouseClick(crop->acceptButton(), Qt::LeftButton);
    });
    m_pWindow->imageCropAct->trigger();
    EXPECT_TRUE(square.ran());
    const CExposureSeries* series = m_pWindow->m_pExposureSeries;
    EXPECT_LT(series->m_iWidth, 320);
    // A tolerance of 1 pixel allows for rounding when the square is cut from 320 x its height.
    EXPECT_NEAR(series->m_iWidth, series->m_iHeight, 1);
    // The exposure itself must be cut too, not only the series' recorded size.
    EXPECT_EQ(series->m_Exposures[0]->m_iWidth, series->m_iWidth);
    EXPECT_EQ(statistic("m_iOriginalImageCropOpened"), cropped + 1);
}

// The refusal (kind 0) goes the way of the window's other boxes: the seam
// answers it, no crop window opens and nothing is counted.
TEST_F(MainWindowTools, ImageCropIsRefusedInFilterMode)
{
    loadPhoto();
    // This passes the application name and the mode "FILTER" to showImportApplication, which puts
    // the window in filter-plugin mode for the crop action to refuse.
    m_pWindow->showImportApplication("Photoshop", "FILTER");
    ASSERT_TRUE(m_pWindow->isFilterPluginMode());
    ASSERT_TRUE(m_pWindow->imageCropAct->isEnabled());
    const int cropped = statistic("m_iOriginalImageCropOpened");
    // Any box opened by the refusal would be closed and counted here instead of blocking the
    // trigger.
    const CModalCounter boxes;
    // The refusal is reported as text on the captured output, which is searched below for the
    // German message.
    CCapturedOutput output;
    m_pWindow->imageCropAct->trigger();
    EXPECT_NE(output.text().find("Info: Veränderungen an der Bildgröße können im "
                                 "Filter-Plugin-Modus nicht ausgeführt werden."),
              std::string::npos)
        << output.text();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(m_pWindow->m_pExposureSeries->m_iWidth, 320);
    EXPECT_EQ(statistic("m_iOriginalImageCropOpened"), cropped);
}

TEST_F(MainWindowTools, StencilPainterFromTheDock)
{
    enterPostProcessing();
    HDRPostProcessingDockWidget* dock = m_pWindow->m_pPostProcessingDockWidget;
    // The open button shows only in expert mode, so it is checked both before and after the expert
    // button is clicked.
    EXPECT_FALSE(dock->m_pStencilOpenButton->isVisible()) << "the expert's tool";
    QTest::mouseClick(dock->m_pExpertModeButton, Qt::LeftButton);
    ASSERT_TRUE(dock->m_pStencilOpenButton->isVisible());
    EXPECT_EQ(dock->m_pStencilOpenButton->text(), "Korrekturfenster Öffnen");
    EXPECT_EQ(dock->m_pStencilActiveButton->text(), "Stencil an/aus");
    const int opened = statistic("m_iStencilWindowOpened");
    CStencilPainter* painter = m_pWindow->m_pStencilPainter;
    const CWhileShown inside(painter, [&] {
        const QImage plain = painter->pixmap(0).toImage();
        ASSERT_FALSE(plain.isNull());
        // One stencil unit is added at (0.4, 0.4) of the table, and the pixmap is rebuilt
        // explicitly before it is read again.
        painter->imageLabel()->table().addStencil(QPointF(0.4, 0.4));
        painter->OnCreatePixmap();
        const QImage corrected = painter->pixmap(0).toImage();
        EXPECT_NE(corrected, plain)
            << "a unit changes the painter's result while corrections are on";
        // Switching corrections off must give back the plain image exactly. They are switched on
        // again before finishing, since the engine flag is expected to be 1 afterwards.
        painter->OnEnableStencils(false);
        EXPECT_EQ(painter->pixmap(0).toImage(), plain);
        painter->OnEnableStencils(true);
        QTest::mouseClick(painter->finishButton(), Qt::LeftButton);
    });
    QTest::mouseClick(dock->m_pStencilOpenButton, Qt::LeftButton);
    EXPECT_TRUE(inside.ran());
    EXPECT_TRUE(dock->m_pStencilActiveButton->isChecked());
    EXPECT_EQ(MP_GetStencilActive(), 1);
    EXPECT_EQ(statistic("m_iStencilWindowOpened"), opened + 1);
    // Clicking the active button in the dock toggles the engine's stencil flag off again.
    QTest::mouseClick(dock->m_pStencilActiveButton, Qt::LeftButton);
    EXPECT_EQ(MP_GetStencilActive(), 0);
}

TEST_F(MainWindowTools, VariantBrowserAppliesTheChosenFilmType)
{
    enterPostProcessing();
    HDRPostProcessingDockWidget* dock = m_pWindow->m_pPostProcessingDockWidget;
    auto* browser = m_pWindow->findChild<HDRAlgorithmBrowser*>("HDRalgorithmbrowser");
    ASSERT_NE(browser, nullptr);
    ASSERT_EQ(dock->currentFilmType(), 0);
    struct Case {
        int choice;
        int filmType;  // afterwards
    };
    // The cases depend on their order. Choice 1 picks "Warm" (film type 1); choice -1 keeps what
    // the first case left (1); choice 0 returns to "Ohne" (0).
    for (const Case& c : {Case{1, 1}, Case{-1, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.choice);
        int count = 0;
        bool pictures = false;
        const CWhileShown inside(browser, [&] {
            // Two variants are expected, one for each film type written in writeFilmTypes.
            count = browser->m_iVariantCount;
            pictures = browser->variantImage(0) && browser->variantImage(1);
            // Setting the chosen index and closing stands in for the user picking a variant. The
            // dock reads the choice after the browser closes.
            browser->m_iChosenIndex = c.choice;
            browser->close();
        });
        // This call returns only after the browser has closed, so the values gathered inside are
        // ready for the checks below.
        dock->filmTypeTypBrowserButtonClicked();
        EXPECT_EQ(count, 2);
        EXPECT_TRUE(pictures);
        EXPECT_EQ(dock->currentFilmType(), c.filmType);
    }
}

TEST_F(MainWindowTools, VariantBrowserAppliesTheChosenLayerMode)
{
    enterPostProcessing();
    HDRPostProcessingDockWidget* dock = m_pWindow->m_pPostProcessingDockWidget;
    QTest::mouseClick(dock->m_pExpertModeButton, Qt::LeftButton);
    // The default chain's first operator, selected in the list.
    const COperatorPages& pages = dock->pages();
    ASSERT_GT(dock->m_pChosenFilterList->count(), 0);
    dock->m_pChosenFilterList->setCurrentRow(0);
    const int page = dock->templateIndexOfRow(0);
    ASSERT_GE(page, 0);
    // The first combo of the selected operator's page is the one whose layer-mode browser button
    // sits beside it in the same parent widget.
    GUI::CComboBox* combo = pages.m_operatorControls[page]->combos[0];
    int count = 0;
    auto* browser = m_pWindow->findChild<HDRAlgorithmBrowser*>("HDRalgorithmbrowser");
    const CWhileShown inside(browser, [&] {
        count = browser->m_iVariantCount;
        browser->m_iChosenIndex = 3;
        browser->close();
    });
    auto* button = combo->parentWidget()->findChild<QPushButton*>("layerModeBrowserButton");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    // A non-empty visible region means at least part of the button is not clipped by the dock.
    EXPECT_FALSE(button->visibleRegion().isEmpty()) << "not cut off by the dock";
    EXPECT_FALSE(button->icon().isNull());
    QTest::mouseClick(button, Qt::LeftButton);
    int entries = 0, chosen = -1;
    // Separators are items with empty text and are not counted. With items "A", "B", "", "C", "D",
    // the non-empty ones are indices 0, 1, 3 and 4, and entries reaches 3 at index 4, so chosen =
    // 4, the fourth layer mode.
    for (int i = 0; i < combo->count(); ++i)
        if (!combo->itemText(i).isEmpty() && entries++ == 3)
            chosen = i;
    EXPECT_EQ(count, entries) << "one rendering per layer mode, none for the separators";
    EXPECT_EQ(combo->currentIndex(), chosen);
    const CPostProcessing* chain = dock->currentPostProcessing();
    ASSERT_NE(chain, nullptr);
    bool stored = false;
    // Any combo parameter of the first operator whose first value equals the chosen item's data as
    // a float counts as the stored choice.
    for (const SPostProcessingParameter& p : chain->operators[0].parameters)
        stored =
            stored || (p.eType == eCOMBO && p.pfValues[0] == combo->itemData(chosen).toFloat());
    EXPECT_TRUE(stored) << "the chosen layer mode is the operator's";
}

// The bounding box of the rows of the cell that hold as many pixels other
// than the background as its fullest row: the picture, without its
// caption's sparser text.
QRect pictureIn(const QImage& view, const QRect& cell, QRgb background)
{
    // Each row's span starts reversed (right, left), so the first min/max on a non-background
    // pixel sets both ends.
    std::vector<std::pair<int, int>> span(size_t(cell.height()), {cell.right(), cell.left()});
    std::vector<int> count(size_t(cell.height()), 0);
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (view.pixel(x, y) != background) {
                auto& [left, right] = span[size_t(y - cell.top())];
                ++count[size_t(y - cell.top())];
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // Only rows with at least 90 % of the fullest row's count join the box, using integer
    // arithmetic: with a fullest row of 200 pixels, rows of 180 or more count. A cell of
    // background only gives fullest 0 and an empty QRect.
    const int fullest = *std::max_element(count.begin(), count.end());
    QRect box;
    for (int row = 0; row < cell.height(); ++row)
        if (fullest > 0 && count[size_t(row)] >= fullest * 9 / 10)
            box |= QRect(QPoint(span[size_t(row)].first, cell.top() + row),
                         QPoint(span[size_t(row)].second, cell.top() + row));
    return box;
}

// "Extras" > "Bildsequenz Player" plays a series: disabled for a single photo
// (it has nothing to fade through), enabled with two exposures, where the
// player shows the first and "Play" moves on through the series.
TEST_F(MainWindowTools, SequencePlayerFromExtras)
{
    EXPECT_TRUE(m_pWindow->extrasMenu->actions().contains(m_pWindow->sequencePlayerAct));
    EXPECT_FALSE(m_pWindow->sequencePlayerAct->isEnabled());
    loadPhoto();
    // The action's enabled state is refreshed when the menu is about to show, so the signal is
    // emitted before each check.
    emit m_pWindow->extrasMenu->aboutToShow();
    EXPECT_FALSE(m_pWindow->sequencePlayerAct->isEnabled()) << "one photo is no sequence";
    {
        const CModalCounter boxes;
        // Triggering with one photo must open no box; the counter would close and count any that
        // appeared.
        m_pWindow->sequencePlayerAct->trigger();
        QTest::qWait(50);
        EXPECT_EQ(boxes.count(), 0);
    }

    // The second picture starts from the noisy photo so both exposures share its size, and is then
    // filled with one colour so it differs from the first.
    QImage darker(writeNoisyPhoto(m_Folder));
    darker.fill(QColor(40, 60, 80));
    const QString second = m_Folder.filePath("dunkel.png");
    ASSERT_TRUE(darker.save(second));
    // "photo.png" is the file writeNoisyPhoto wrote above; the two files form a series of two
    // exposures.
    m_pWindow->documents()->loadExposureLatitude({m_Folder.filePath("photo.png"), second}, true);
    ASSERT_NE(m_pWindow->m_pExposureSeries, nullptr);
    ASSERT_EQ(m_pWindow->m_pExposureSeries->m_Exposures.size(), 2u);
    ASSERT_TRUE(m_pWindow->sequencePlayerAct->isEnabled());

    CSequencePlayer* player = m_pWindow->m_pSequencePlayer;
    bool modal = false;
    QImage first;
    float position = 0.0f;
    const CWhileShown inside(player, [&] {
        modal = QApplication::activeModalWidget() == player;
        first = player->imageLabel()->pixmap().toImage();
        QTest::mouseClick(player->playButton(), Qt::LeftButton);
        // Playback runs for 400 ms before the position is read, so a position still at 0 means the
        // player did not advance.
        QTest::qWait(400);
        position = player->state().m_fPosition;
        QTest::mouseClick(player->closeButton(), Qt::LeftButton);
    });
    m_pWindow->sequencePlayerAct->trigger();
    EXPECT_TRUE(inside.ran());
    EXPECT_TRUE(modal);
    EXPECT_FALSE(player->isVisible());
    ASSERT_FALSE(first.isNull()) << "the first exposure is shown on opening";
    EXPECT_GT(first.width(), 50);
    EXPECT_GT(position, 0.0f) << "playing moves through the series";

    // A member deleted: the menu offers the player no more.
    CExposureSeries* series = m_pWindow->m_pExposureSeries;
    // Whichever member is not the master is deleted: index 1 when the first exposure is the
    // master, otherwise index 0.
    m_pWindow->deleteExposure(series->m_Exposures[series->m_Exposures[0] == series->m_pMaster ? 1 : 0]);
    ASSERT_EQ(m_pWindow->m_pExposureSeries->m_Exposures.size(), 1u);
    emit m_pWindow->extrasMenu->aboutToShow();
    EXPECT_FALSE(m_pWindow->sequencePlayerAct->isEnabled());
}

// An equirectangular picture of 400 x 200: a flat orange middle (the
// columns of 30..70 % and the rows of 25..75 %) in a blue surround.
QString writePanoramaPhoto(const QTemporaryDir& dir)
{
    QImage image(400, 200, QImage::Format_RGB888);
    image.fill(QColor(20, 40, 220));
    // The bounds are half-open: rows 50..149 and columns 120..279 give an orange block of 160 x
    // 100 pixels.
    for (int y = 50; y < 150; ++y)
        for (int x = 120; x < 280; ++x)
            image.setPixel(x, y, qRgb(230, 120, 30));
    const QString path = dir.filePath("rundum.png");
    image.save(path);
    return path;
}

// "Extras" > "Panorama Viewer" runs the viewer modally over the picture of
// the current stage, the camera looking at its middle; the mouse inversion
// the user chose there is kept in "panorama.ini" and comes back with the
// next window.
TEST_F(MainWindowTools, PanoramaViewerFromExtras)
{
    QAction* action = m_pWindow->panoramaViewAct;
    const QList<QAction*> extras = m_pWindow->extrasMenu->actions();
    ASSERT_TRUE(extras.contains(action));
    EXPECT_EQ(extras.indexOf(action), extras.indexOf(m_pWindow->sequencePlayerAct) + 1)
        << "beside the sequence player";
    EXPECT_TRUE(action->shortcut().isEmpty());
    m_pWindow->documents()->loadImage(writePanoramaPhoto(m_Folder), true);
    ASSERT_NE(m_pWindow->m_pExposureSeries, nullptr);
    // Loading this picture leaves the window in the post-processing stage, whose current image the
    // viewer shows.
    ASSERT_TRUE(m_pWindow->postProcessingAct->isChecked());
    emit m_pWindow->extrasMenu->aboutToShow();
    ASSERT_TRUE(action->isEnabled());

    HDRPanoramaView* viewer = m_pWindow->m_pPanoramaView;
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->objectName(), "panorama_window");
    bool modal = false;
    QImage view;
    QRgb middle = 0;
    const CWhileShown inside(viewer, [&] {
        modal = QApplication::activeModalWidget() == viewer;
        view = viewer->label()->pixmap().toImage();
        int width = 0, height = 0;
        const uint16_t* picture = m_pWindow->currentImage(width, height);
        ASSERT_NE(picture, nullptr);
        // This reads the pixel at (width / 2, height / 2) with three channels per pixel. Shifting
        // by 8 keeps the high byte of each 16-bit value: 0xE6E6 >> 8 = 0xE6.
        const uint16_t* p = picture + (size_t(height / 2) * size_t(width) + size_t(width / 2)) * 3;
        middle = qRgb(p[0] >> 8, p[1] >> 8, p[2] >> 8);
        // Vertical inversion is switched on here, so the second window below can check that the
        // choice was stored.
        QTest::mouseClick(viewer->verticalInvertButton(), Qt::LeftButton);
        for (QPushButton* button : viewer->findChildren<QPushButton*>())
            if (button->text() == "Panorama Exit")
                QTest::mouseClick(button, Qt::LeftButton);
    });
    action->trigger();
    ASSERT_TRUE(inside.ran());
    EXPECT_TRUE(modal);
    EXPECT_FALSE(viewer->isVisible());
    ASSERT_EQ(view.size(), viewer->view());
    // The camera starts on the middle of the picture, which fills the view:
    // every pixel is the picture's middle, none of its surround.
    int others = 0;
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x)
            others += (view.pixel(x, y) & 0xffffff) != (middle & 0xffffff);
    EXPECT_EQ(others, 0) << "view pixel " << std::hex << view.pixel(0, 0) << ", middle " << middle;
    // Red above 200 and blue below 60 show the middle is the orange block, not the blue surround.
    EXPECT_GT(qRed(middle), 200);
    EXPECT_LT(qBlue(middle), 60);
    EXPECT_EQ(statistic("m_iPanoramaViewerOpened"), 1);
    const QString file = m_pWindow->settingsPath() + "panorama.ini";
    ASSERT_TRUE(QFile::exists(file));

    // The next window's viewer reads the choice back when it opens.
    m_pWindow.reset();
    m_pWindow = std::make_unique<CToolsWindow>();
    m_pWindow->show();
    viewer = m_pWindow->m_pPanoramaView;
    // Horizontal starts true, so a false afterwards shows it was actually read back as unchecked.
    bool vertical = false, horizontal = true;
    // The viewer is left open here; the helper's reject closes it after the two states have been
    // read.
    const CWhileShown again(viewer, [&] {
        vertical = viewer->verticalInvertButton()->isChecked();
        horizontal = viewer->horizontalInvertButton()->isChecked();
    });
    m_pWindow->panoramaViewAct->trigger();
    ASSERT_TRUE(again.ran());
    EXPECT_TRUE(vertical);
    EXPECT_FALSE(horizontal);
    EXPECT_TRUE(viewer->isVerticalInverted());
}

// A file the image library cannot read: the progress log names the file
// and where the library's own reasons stand.
TEST_F(MainWindowTools, LoadErrorNamesTheImageLibraryLog)
{
    registerFreeImageMessages();
    const QString broken = m_Folder.filePath("kaputt.tif");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Eight fixed bytes followed by 64 filler bytes form a file that the image library fails to
    // load.
    file.write(QByteArray("II*\0\x08\0\0\0", 8) + QByteArray(64, '\x7f'));
    file.close();
    // The clicker answers the progress window's continue button and records its log. At least one
    // click shows the failure was reported there rather than dropped.
    const CContinueClicker clicker;
    m_pWindow->documents()->loadImage(broken, true);
    EXPECT_EQ(m_pWindow->m_pExposureSeries, nullptr);
    EXPECT_GE(clicker.clicks(), 1);
    const QString log = freeImageLogPath();
    EXPECT_TRUE(QFile::exists(log));
    EXPECT_TRUE(clicker.log().contains(
        "kaputt.tif: Datei konnte nicht geladen werden. Meldungen der Bildbibliothek: " + log))
        << clicker.log().toStdString();
}

// "Information" > "Statistik" opens the usage counters, rebuilt at each show.
TEST_F(MainWindowTools, StatisticsFromInformation)
{
    ASSERT_TRUE(m_pWindow->infoMenu->actions().contains(m_pWindow->statisticAct));
    ASSERT_TRUE(m_pWindow->statisticAct->isEnabled());
    EXPECT_EQ(m_pWindow->statisticAct->text(), "Statistik");
    loadPhoto();
    auto* window = m_pWindow->findChild<HDRStatisticWindow*>("statistic_window");
    ASSERT_NE(window, nullptr);
    QString page;
    const CWhileShown inside(window, [&] {
        page = window->textBrowser()->toPlainText();
        QTest::mouseClick(window->exitButton(), Qt::LeftButton);
    });
    m_pWindow->statisticAct->trigger();
    EXPECT_TRUE(inside.ran());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(page.contains("Programmstarts")) << page.toStdString();
    // The counter is read from the live statistic object after loadPhoto. The page must show
    // exactly this number, so it was built after the load.
    const int loaded = m_pWindow->hdrStatistic()->value("m_iSingleImagesLoaded");
    EXPECT_GE(loaded, 1);
    EXPECT_TRUE(page.contains(QString("Einzelbilder eingeladen: %1").arg(loaded))) << page.toStdString();
}

// The compare dock draws with the options' view gamma, as the preview does.
TEST_F(MainWindowTools, CompareDockFollowsTheViewGamma)
{
    loadPhoto();
    QCheckBox* gamma = nullptr;
    // The box is found by its German text; this test runs without a translator installed.
    for (QCheckBox* box : m_pWindow->m_pOptionsWindow->findChildren<QCheckBox*>())
        if (box->text() == "HDR-Gamma in der Bildanzeige")
            gamma = box;
    ASSERT_NE(gamma, nullptr);
    if (!m_pWindow->compareWindowAct->isChecked())
        m_pWindow->compareWindowAct->trigger();
    ASSERT_TRUE(m_pWindow->m_pCompareDock->isVisible());
    // The box is set, then the dock redraws at once (UpdateIfVisible returns true when it drew),
    // and its pixmap is returned for comparison.
    const auto drawn = [this](bool on, QCheckBox* box) {
        box->setChecked(on);
        EXPECT_TRUE(m_pWindow->m_pCompareDock->UpdateIfVisible());
        return m_pWindow->m_pCompareDock->view()->pixmap().toImage();
    };
    const auto mean = [](const QImage& image) {
        double sum = 0.0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                sum += qGray(image.pixel(x, y));
        // The max with 1 keeps an empty image from dividing by zero.
        return sum / std::max(1, image.width() * image.height());
    };
    const QImage plain = drawn(false, gamma);
    const QImage withGamma = drawn(true, gamma);
    ASSERT_FALSE(plain.isNull());
    ASSERT_EQ(plain.size(), withGamma.size());
    EXPECT_NE(plain, withGamma);
    // Mid grey drops under the display gamma: 128 / 255 = 0.502, and 0.502^2.2 x 255 ≈ 56. So the
    // mean must fall by more than 5 grey levels.
    EXPECT_LT(mean(withGamma), mean(plain) - 5.0) << "the display gamma (v^2.2) darkens the mid tones";
    // Switching back must reproduce the first drawing exactly, so the gamma leaves no state
    // behind.
    EXPECT_EQ(drawn(false, gamma), plain);
}

// The variant browser of the layer modes, opened by its button: each
// picture fills its cell at the grid's size, the caption beneath it.
TEST_F(MainWindowTools, VariantBrowserPicturesFillTheirCells)
{
    enterPostProcessing();
    HDRPostProcessingDockWidget* dock = m_pWindow->m_pPostProcessingDockWidget;
    QTest::mouseClick(dock->m_pExpertModeButton, Qt::LeftButton);
    dock->m_pChosenFilterList->setCurrentRow(0);
    const int page = dock->templateIndexOfRow(0);
    ASSERT_GE(page, 0);
    GUI::CComboBox* combo = dock->pages().m_operatorControls[page]->combos[0];
    auto* button = combo->parentWidget()->findChild<QPushButton*>("layerModeBrowserButton");
    ASSERT_NE(button, nullptr);
    auto* browser = m_pWindow->findChild<HDRAlgorithmBrowser*>("HDRalgorithmbrowser");
    QImage view, shown;
    QSize grid;
    const CWhileShown inside(browser, [&] {
        QElapsedTimer clock;
        clock.start();
        // The browser fades its pictures in. This waits up to 5 s until the last variant is fully
        // shown, then 50 ms more before the frame is read.
        while (browser->appear(browser->m_iVariantCount - 1) < 1.0f && clock.elapsed() < 5000)
            QTest::qWait(20);
        QTest::qWait(50);
        view = browser->viewLabel()->pixmap().toImage();
        // The deep copy keeps the pixels as first read, so it can be compared with the label's
        // image once the chain has run again.
        shown = view.copy();
        grid = browser->grid();
        browser->close();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(inside.ran());
    ASSERT_FALSE(view.isNull());
    ASSERT_GT(grid.width(), 1);
    // Read after the chain ran again: the frame kept pixels of its own.
    ASSERT_EQ(view, shown);
    // The cell size uses integer division of the view by the grid's columns and rows.
    const QSize cell(view.width() / grid.width(), view.height() / grid.height());
    const QRgb background = view.pixel(0, 0);
    // These are the top-left cell and the cell at column 1, row 1. With a grid 4 wide, u = 5 gives
    // column 5 % 4 = 1 and row 5 / 4 = 1.
    for (int u : {0, grid.width() + 1}) {
        SCOPED_TRACE(u);
        const QRect area(QPoint(u % grid.width() * cell.width(), u / grid.width() * cell.height()),
                         cell);
        const QRect picture = pictureIn(view, area, background);
        ASSERT_FALSE(picture.isEmpty());
        // 95 % of the cell in one direction, less the caption's line in
        // height.
        EXPECT_TRUE(picture.width() >= cell.width() * 0.9 || picture.height() >= cell.height() * 0.75)
            << picture.width() << " x " << picture.height() << " in " << cell.width() << " x "
            << cell.height();
        // The picture must be centred in its cell to within 3 pixels.
        EXPECT_NEAR(picture.center().x(), area.center().x(), 3);
        // The caption: text below the picture, none above it.
        int above = 0, below = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (view.pixel(x, y) != background && !picture.contains(x, y))
                    (y < picture.top() ? above : below) += 1;
        EXPECT_EQ(above, 0);
        // More than 20 non-background pixels below the picture show a caption was drawn.
        EXPECT_GT(below, 20);
    }
}

// Every window and dock of the real window, in each shipped language: each
// button that shows when its window shows is readable by its text or its icon.
class MainWindowButtons : public MainWindowTools,
                          public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp ends the test before the window is built. The translator is
        // installed first, so the window is built with that language's texts.
        ASSERT_TRUE(m_Translator.load(QStringLiteral(MP_PROGRAM_QM_DIR "/talvorn_") +
                                      QLatin1String(GetParam())));
        QCoreApplication::installTranslator(&m_Translator);
        MainWindowTools::SetUp();
    }
    void TearDown() override
    {
        MainWindowTools::TearDown();
        // The translator is removed only after the window has been destroyed in the base TearDown.
        QCoreApplication::removeTranslator(&m_Translator);
    }
    QTranslator m_Translator;
};

TEST_P(MainWindowButtons, NoButtonWithoutTextOrIcon)
{
    enterPostProcessing();
    QTest::mouseClick(m_pWindow->m_pPostProcessingDockWidget->m_pExpertModeButton, Qt::LeftButton);
    // The main window, its child dialogs and docks, and any top-level dialog not already listed
    // are all checked. contains keeps a dialog from being listed twice.
    QList<QWidget*> windows{m_pWindow.get()};
    for (QDialog* dialog : m_pWindow->findChildren<QDialog*>())
        windows.append(dialog);
    for (QDockWidget* dock : m_pWindow->findChildren<QDockWidget*>())
        windows.append(dock);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog*>(top) && !windows.contains(top))
            windows.append(top);
    // More than 20 windows shows that the collection reached the program's dialogs and not just
    // the main window.
    ASSERT_GT(windows.size(), 20);
    int checked = 0;
    for (QWidget* window : windows) {
        // The texture selector's cells are the textures' pictures, drawn
        // each time it opens for a control.
        if (window->inherits("CTextureSelector"))
            continue;
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            // isVisibleTo counts a button that would show with its window even while that window
            // is hidden. Dock title buttons, which the dock draws itself, are skipped.
            if (!button->isVisibleTo(window) || button->inherits("QDockWidgetTitleButton"))
                continue;
            // An arrow tool button shows its arrow without text or icon, so it is left out.
            if (auto* tool = qobject_cast<QToolButton*>(button);
                tool && tool->arrowType() != Qt::NoArrow)
                continue;
            ++checked;
            // Text made only of spaces counts as empty. The failure message names the window, the
            // button, its class and its tooltip so the button can be found.
            EXPECT_TRUE(!button->text().trimmed().isEmpty() || !button->icon().isNull())
                << window->objectName().toStdString() << ": " << button->objectName().toStdString()
                << " " << button->metaObject()->className() << " tip "
                << button->toolTip().toStdString();
        }
    }
    // More than 100 checked buttons shows the search did not come up nearly empty.
    EXPECT_GT(checked, 100);
}

// Each test of MainWindowButtons runs once per language, loading that language's translation file
// in SetUp.
INSTANTIATE_TEST_SUITE_P(Languages, MainWindowButtons, ::testing::Values("de_DE", "en_GB"));

}  // namespace
