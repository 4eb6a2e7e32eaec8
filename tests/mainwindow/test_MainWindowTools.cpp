// The tool windows as the user reaches them in the real window: the RAW
// module from "Extras" and the tool bar, the crop of the series from
// "Bearbeiten", the stencil painter and the variant browser from the
// post-processing dock, the sequence player; their statistics rows; and no
// button of any window without text or icon.
#include "MainWindowFixture.h"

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
#include "views/CCropWindow.h"
#include "views/tools/CSequencePlayer.h"
#include "views/tools/CStencilLabel.h"
#include "views/tools/CStencilPainter.h"
#include "views/tools/HDRAlgorithmBrowser.h"

#include "GUI/Controls.h"

#include <QAbstractButton>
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

class CToolsWindow : public CTestMainWindow {
public:
    using HDRMainWindow::editMenu;
    using HDRMainWindow::extrasMenu;
    using HDRMainWindow::imageCropAct;
    using HDRMainWindow::m_pRawModule;
    using HDRMainWindow::m_pSequencePlayer;
    using HDRMainWindow::m_pStencilPainter;
    using HDRMainWindow::rawDevelopmentAct;
    using HDRMainWindow::rawModuleAct;
    using HDRMainWindow::sequencePlayerAct;
};

// Calls `inside` once the dialog is on screen (and, for the RAW module, idle);
// message boxes met meanwhile, inside's own included, are answered "Nein"
// (by a timer of their own, as the dialog's timer is busy running inside).
// A dialog still open after `inside` is closed.
class CWhileShown {
public:
    CWhileShown(QWidget* dialog, std::function<void()> inside)
        : m_pDialog(dialog), m_Inside(std::move(inside))
    {
        QObject::connect(&m_Poll, &QTimer::timeout, [this] { poll(); });
        QObject::connect(&m_Answer, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->reject();
        });
        m_Poll.start(5);
        m_Answer.start(5);
    }
    bool ran() const { return m_bRan; }

private:
    void poll()
    {
        if (m_bRan || !m_pDialog->isVisible() || g_pRawModuleCalcThread)
            return;
        m_bRan = true;
        m_Inside();
        if (auto* dialog = qobject_cast<QDialog*>(m_pDialog); dialog && dialog->isVisible())
            dialog->reject();
    }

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

class MainWindowTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_sOld = QDir::currentPath();
        QDir::setCurrent(m_Folder.path());
        writeFilmTypes();
        HDRMainWindow::setQuestionSeam([](const QString&, const QString&) { return false; });
        m_pWindow = std::make_unique<CToolsWindow>();
        m_pWindow->show();
    }
    void TearDown() override
    {
        m_pWindow.reset();
        HDRMainWindow::setQuestionSeam(nullptr);
        QDir::setCurrent(m_sOld);
    }
    // Two film types in the program folder's definition file.
    void writeFilmTypes()
    {
        QDir().mkpath("settings");
        QFile file("settings/filmtypes_mireval.xml");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "<filmtypes>"
            "<operator visible=\"1\" name=\"Ohne\" version=\"1\"/>"
            "<operator visible=\"1\" name=\"Warm\" version=\"1\" saturation=\"0.8\" "
            "temperature=\"0.9\""
            " contrast=\"0.7\" gradation=\"0.6\" vignette=\"0.5\"/>"
            "</filmtypes>");
    }
    int statistic(const char* counter) const
    {
        const QSettings file(m_pWindow->settingsPath() + "statistic.ini", QSettings::IniFormat);
        return file.value(counter).toInt();
    }
    void loadPhoto()
    {
        m_pWindow->documents()->loadImage(writeNoisyPhoto(m_Folder), true);
        ASSERT_NE(m_pWindow->m_pExposureSeries, nullptr);
    }
    // The editing stage with the default chain's result in the preview.
    void enterPostProcessing()
    {
        loadPhoto();
        if (!m_pWindow->postProcessingAct->isChecked())
            m_pWindow->postProcessingAct->trigger();
        int width = 0, height = 0;
        ASSERT_NE(m_pWindow->resultImageBuffer(width, height), nullptr);
    }
    // A generated DNG of 300 x 260 opened as the document; false without python3.
    bool loadDng()
    {
        const QString dng = m_Folder.filePath("kamera.dng");
        QProcess generator;
        generator.start("python3",
                        {MP_SOURCE_DIR "/tools/gen/make_test_dng.py", dng, "300", "260"});
        if (!generator.waitForFinished(20000) || generator.exitCode() != 0)
            return false;
        m_pWindow->documents()->loadImage(dng, true);
        return m_pWindow->m_pExposureSeries && m_pWindow->m_pExposureSeries->m_iWidth == 300;
    }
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
    EXPECT_FALSE(m_pWindow->rawModuleAct->isEnabled());
    loadPhoto();
    EXPECT_FALSE(m_pWindow->rawModuleAct->isEnabled()) << "a PNG is no RAW exposure";
    if (!loadDng())
        GTEST_SKIP() << "python3 is needed to write the test DNG";
    EXPECT_TRUE(m_pWindow->rawModuleAct->isEnabled());
    EXPECT_TRUE(m_pWindow->toolBar->actions().contains(m_pWindow->rawModuleAct));
    const std::vector<uint16_t> before = masterPixels();
    ASSERT_FALSE(before.empty());

    const int opened = statistic("m_iRawWindowOpened");
    CRawModule* module = m_pWindow->m_pRawModule;
    const CWhileShown inside(module, [&] {
        module->m_Values.setValue(eEXPOSE_LIGHTS, 0.95f);
        module->OnUpdate(7);
        QElapsedTimer clock;
        clock.start();
        while (g_pRawModuleCalcThread && clock.elapsed() < 30000)
            QTest::qWait(10);
        ASSERT_TRUE(module->m_pApplyButton->isEnabled());
        QTest::mouseClick(module->m_pApplyButton, Qt::LeftButton);
    });
    m_pWindow->rawModuleAct->trigger();
    EXPECT_TRUE(inside.ran());
    EXPECT_FALSE(module->isVisible());
    const std::vector<uint16_t> after = masterPixels();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_NE(after, before) << "the developed series must differ";
    EXPECT_EQ(statistic("m_iRawWindowOpened"), opened + 1);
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
        m_pWindow->receiveMessage(photo);
        widthWhileOpen = m_pWindow->m_pExposureSeries->m_iWidth;
        QTest::mouseClick(module->m_pCloseButton, Qt::LeftButton);
    });
    m_pWindow->rawModuleAct->trigger();
    ASSERT_TRUE(inside.ran());
    EXPECT_EQ(widthWhileOpen, 300) << "the message must wait";
    QElapsedTimer clock;
    clock.start();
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
    EXPECT_NEAR(series->m_iWidth, series->m_iHeight, 1);
    EXPECT_EQ(series->m_Exposures[0]->m_iWidth, series->m_iWidth);
    EXPECT_EQ(statistic("m_iOriginalImageCropOpened"), cropped + 1);
}

// The refusal (kind 0) goes the way of the window's other boxes: the seam
// answers it, no crop window opens and nothing is counted.
TEST_F(MainWindowTools, ImageCropIsRefusedInFilterMode)
{
    loadPhoto();
    m_pWindow->showImportApplication("Photoshop", "FILTER");
    ASSERT_TRUE(m_pWindow->isFilterPluginMode());
    ASSERT_TRUE(m_pWindow->imageCropAct->isEnabled());
    const int cropped = statistic("m_iOriginalImageCropOpened");
    const CModalCounter boxes;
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
        painter->imageLabel()->table().addStencil(QPointF(0.4, 0.4));
        painter->OnCreatePixmap();
        const QImage corrected = painter->pixmap(0).toImage();
        EXPECT_NE(corrected, plain)
            << "a unit changes the painter's result while corrections are on";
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
    for (const Case& c : {Case{1, 1}, Case{-1, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.choice);
        int count = 0;
        bool pictures = false;
        const CWhileShown inside(browser, [&] {
            count = browser->m_iVariantCount;
            pictures = browser->variantImage(0) && browser->variantImage(1);
            browser->m_iChosenIndex = c.choice;
            browser->close();
        });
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
    EXPECT_FALSE(button->visibleRegion().isEmpty()) << "not cut off by the dock";
    EXPECT_FALSE(button->icon().isNull());
    QTest::mouseClick(button, Qt::LeftButton);
    int entries = 0, chosen = -1;
    for (int i = 0; i < combo->count(); ++i)
        if (!combo->itemText(i).isEmpty() && entries++ == 3)
            chosen = i;
    EXPECT_EQ(count, entries) << "one rendering per layer mode, none for the separators";
    EXPECT_EQ(combo->currentIndex(), chosen);
    const CPostProcessing* chain = dock->currentPostProcessing();
    ASSERT_NE(chain, nullptr);
    bool stored = false;
    for (const SPostProcessingParameter& p : chain->operators[0].parameters)
        stored =
            stored || (p.eType == eCOMBO && p.pfValues[0] == combo->itemData(chosen).toFloat());
    EXPECT_TRUE(stored) << "the chosen layer mode is the operator's";
}

// "Extras" > "Bildsequenz Player", enabled with a document: the player runs
// as the tool dialog (modal, over the window) and closes by its button.
TEST_F(MainWindowTools, SequencePlayerFromExtras)
{
    EXPECT_TRUE(m_pWindow->extrasMenu->actions().contains(m_pWindow->sequencePlayerAct));
    EXPECT_FALSE(m_pWindow->sequencePlayerAct->isEnabled());
    loadPhoto();
    ASSERT_TRUE(m_pWindow->sequencePlayerAct->isEnabled());
    CSequencePlayer* player = m_pWindow->m_pSequencePlayer;
    bool modal = false;
    const CWhileShown inside(player, [&] {
        modal = QApplication::activeModalWidget() == player;
        QTest::mouseClick(player->closeButton(), Qt::LeftButton);
    });
    m_pWindow->sequencePlayerAct->trigger();
    EXPECT_TRUE(inside.ran());
    EXPECT_TRUE(modal);
    EXPECT_FALSE(player->isVisible());
}

// Every window and dock of the real window, in each shipped language: each
// button that shows when its window shows is readable by its text or its icon.
class MainWindowButtons : public MainWindowTools,
                          public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Translator.load(QStringLiteral(MP_PROGRAM_QM_DIR "/talvorn_") +
                                      QLatin1String(GetParam())));
        QCoreApplication::installTranslator(&m_Translator);
        MainWindowTools::SetUp();
    }
    void TearDown() override
    {
        MainWindowTools::TearDown();
        QCoreApplication::removeTranslator(&m_Translator);
    }
    QTranslator m_Translator;
};

TEST_P(MainWindowButtons, NoButtonWithoutTextOrIcon)
{
    enterPostProcessing();
    QTest::mouseClick(m_pWindow->m_pPostProcessingDockWidget->m_pExpertModeButton, Qt::LeftButton);
    QList<QWidget*> windows{m_pWindow.get()};
    for (QDialog* dialog : m_pWindow->findChildren<QDialog*>())
        windows.append(dialog);
    for (QDockWidget* dock : m_pWindow->findChildren<QDockWidget*>())
        windows.append(dock);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog*>(top) && !windows.contains(top))
            windows.append(top);
    ASSERT_GT(windows.size(), 20);
    int checked = 0;
    for (QWidget* window : windows) {
        // The texture selector's cells are the textures' pictures, drawn
        // each time it opens for a control.
        if (window->inherits("CTextureSelector"))
            continue;
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (!button->isVisibleTo(window) || button->inherits("QDockWidgetTitleButton"))
                continue;
            if (auto* tool = qobject_cast<QToolButton*>(button);
                tool && tool->arrowType() != Qt::NoArrow)
                continue;
            ++checked;
            EXPECT_TRUE(!button->text().trimmed().isEmpty() || !button->icon().isNull())
                << window->objectName().toStdString() << ": " << button->objectName().toStdString()
                << " " << button->metaObject()->className() << " tip "
                << button->toolTip().toStdString();
        }
    }
    EXPECT_GT(checked, 100);
}

INSTANTIATE_TEST_SUITE_P(Languages, MainWindowButtons, ::testing::Values("de_DE", "en_GB"));

}  // namespace
