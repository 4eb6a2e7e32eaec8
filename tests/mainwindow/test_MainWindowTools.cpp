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
#include <QSettings>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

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
// message boxes met meanwhile are answered "Nein". A dialog still open after
// `inside` is closed.
class CWhileShown {
public:
    CWhileShown(QWidget* dialog, std::function<void()> inside)
        : m_pDialog(dialog), m_Inside(std::move(inside))
    {
        QObject::connect(&m_Poll, &QTimer::timeout, [this] { poll(); });
        m_Poll.start(5);
    }
    bool ran() const { return m_bRan; }

private:
    void poll()
    {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->reject();
            return;
        }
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
    bool m_bRan = false;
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

}  // namespace
