// The compare window, the series stage and the series dialog as a user
// reaches them in the real window: "Ansicht" > "Compare Window",
// "Bearbeiten" > "Belichtungsreihe bearbeiten" and back through
// "Tonemapping/Post-Processing", "Datei" > "Belichtungsreihe laden...".
#include "MainWindowFixture.h"

#include "GUI/Controls.h"
#include "batch/statistic/HDRStatistic.h"
#include "mainwindow/documents/CDocuments.h"
#include "mainwindow/title/WindowTitle.h"
#include "model/CExposure.h"
#include "model/CExposureSeries.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/operators/HDROperatorDockWidget.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"
#include "views/CCompareDockWidget.h"
#include "views/CCompareLabel.h"
#include "views/HDRExposureDockWidget.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Publishes the menus and the two series actions of HDRMainWindow, so the tests can check that
// each action sits in its menu and can trigger it directly.
class CStageWindow : public CTestMainWindow {
public:
    using HDRMainWindow::editExposureLatitudeAct;
    using HDRMainWindow::editMenu;
    using HDRMainWindow::fileMenu;
    using HDRMainWindow::loadExposureLatitudeAct;
    using HDRMainWindow::viewMenu;
};

// Answers each file dialog that opens while the object lives: the names
// typed into its file field in the folder, or "Abbrechen" when there are
// none. Counts the dialogs and keeps the last one's title.
class CSeriesFilesAnswer {
public:
    // Polling starts at once and lasts as long as the object does. The tests therefore put it in
    // braces around one trigger(), and it stops scanning before the checks that follow.
    CSeriesFilesAnswer(const QString& folder, const QStringList& names)
    {
        // Each timeout looks through all top-level widgets. The tests read shown() right after
        // trigger() returns, so they rely on these ticks running while the dialog is open.
        QObject::connect(&m_Poll, &QTimer::timeout, [this, folder, names] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QFileDialog*>(widget);
                // Only visible dialogs count, so a dialog that an earlier tick accepted or
                // rejected is not counted again.
                if (!dialog || !dialog->isVisible())
                    continue;
                ++m_iShown;
                m_sTitle = dialog->windowTitle();
                // An empty name list stands for the user pressing cancel.
                if (names.isEmpty()) {
                    dialog->reject();
                    continue;
                }
                // The names go into the file field quoted and joined by spaces, the form a
                // multi-file dialog reads. For example, {"a.png", "b.png"} becomes "a.png"
                // "b.png". If no child is called fileNameEdit, accept runs with whatever the field
                // already held.
                dialog->setDirectory(folder);
                auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (field)
                    field->setText('"' + names.join(QStringLiteral("\" \"")) + '"');
                QMetaObject::invokeMethod(dialog, "accept");
            }
        });
        m_Poll.start(10);
    }
    int shown() const { return m_iShown; }
    QString title() const { return m_sTitle; }

private:
    QTimer m_Poll;
    int m_iShown = 0;
    QString m_sTitle;
};

// Three values per pixel, so a 160 x 120 image gives 57600 values. The size is computed in size_t,
// and a null pointer gives an empty vector.
std::vector<uint16_t> copyPixels(const uint16_t* pixels, int width, int height)
{
    if (!pixels)
        return {};
    return std::vector<uint16_t>(pixels, pixels + size_t(width) * size_t(height) * 3);
}

class MainWindowSeriesStage : public ::testing::Test {
protected:
    // The current folder is switched before the window is built, so anything it reads relative to
    // that folder comes from the temporary one. The question seam answers false to every question,
    // so no message box waits for a click.
    void SetUp() override
    {
        m_sOld = QDir::currentPath();
        QDir::setCurrent(m_Folder.path());
        installPresetLibrary();
        HDRMainWindow::setQuestionSeam([](const QString&, const QString&) { return false; });
        m_pWindow = std::make_unique<CStageWindow>();
        m_pWindow->show();
    }
    // Undoes SetUp in reverse: the window goes first, while the seam and the old folder are still
    // in place.
    void TearDown() override
    {
        m_pWindow.reset();
        HDRMainWindow::setQuestionSeam(nullptr);
        QDir::setCurrent(m_sOld);
    }
    // A 160 x 120 picture, lighter or darker by the shift; its full path.
    QString writePicture(const char* name, int shift) const
    {
        // Each channel is clamped to 0..255. At x = 10, y = 10, a shift of -60 gives (0, 0, 40)
        // and a shift of 60 gives (70, 80, 160).
        QImage image(160, 120, QImage::Format_RGB888);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(qBound(0, x + shift, 255), qBound(0, 2 * y + shift, 255),
                                          qBound(0, 100 + (x ^ y) % 40 + shift, 255)));
        const QString path = m_Folder.filePath(QLatin1String(name));
        image.save(path);
        return path;
    }
    void loadTwoExposures()
    {
        // A failing ASSERT here only leaves this helper, not the calling test.
        m_pWindow->documents()->loadExposureLatitude({writePicture("dark.png", -60), writePicture("bright.png", 60)},
                                                     true);
        ASSERT_NE(m_pWindow->m_pExposureSeries, nullptr);
        ASSERT_EQ(m_pWindow->m_pExposureSeries->m_Exposures.size(), 2u);
    }
    QStringList exposureNames() const
    {
        QStringList names;
        if (m_pWindow->m_pExposureSeries)
            for (const CExposure* exposure : m_pWindow->m_pExposureSeries->m_Exposures)
                names << QFileInfo(exposure->FileName()).fileName();
        // Sorted, so comparisons do not depend on the order the series keeps its exposures in.
        names.sort();
        return names;
    }
    std::vector<uint16_t> shownPixels() const
    {
        int width = 0, height = 0;
        // The pixels are copied, so a later comparison checks values taken at this moment rather
        // than a pointer.
        const uint16_t* pixels = m_pWindow->currentImage(width, height);
        return copyPixels(pixels, width, height);
    }
    // Which of the four workflow docks are on screen, in their order.
    std::vector<bool> workflowDocks() const
    {
        // The order is exposure, HDR operator, presets, post-processing, which is the layout of
        // kSeriesStage and kChainStage.
        return {m_pWindow->m_pExposureSeriesDock->isVisible(), m_pWindow->m_pHDROperatorDock->isVisible(),
                m_pWindow->m_pPresetsDockWidget->isVisible(), m_pWindow->m_pPostProcessingDockWidget->isVisible()};
    }

    QTemporaryDir m_Folder;
    QString m_sOld;
    CContinueClicker m_clicker;
    std::unique_ptr<CStageWindow> m_pWindow;
};

// The series stage shows the first two docks and the chain stage shows the last two; neither shows
// all four.
const std::vector<bool> kSeriesStage = {true, true, false, false};
const std::vector<bool> kChainStage = {false, false, true, true};

}  // namespace

// The compare window is shown exactly while its entry is checked.
TEST_F(MainWindowSeriesStage, CompareWindowFromTheViewMenu)
{
    QAction* compare = m_pWindow->compareWindowAct;
    ASSERT_TRUE(m_pWindow->viewMenu->actions().contains(compare));
    EXPECT_EQ(compare->text(), "Compare Window");
    ASSERT_TRUE(compare->isEnabled());
    m_pWindow->documents()->loadImage(writeNoisyPhoto(m_Folder), true);
    ASSERT_TRUE(m_pWindow->postProcessingAct->isChecked());

    compare->trigger();
    EXPECT_TRUE(compare->isChecked());
    ASSERT_TRUE(m_pWindow->m_pCompareDock->isVisible());
    // Forces a redraw now, so the pixmap can be checked without waiting for the event loop.
    EXPECT_TRUE(m_pWindow->m_pCompareDock->UpdateIfVisible());
    EXPECT_FALSE(m_pWindow->m_pCompareDock->view()->pixmap().isNull()) << "the photo is compared";

    compare->trigger();
    EXPECT_FALSE(compare->isChecked());
    EXPECT_FALSE(m_pWindow->m_pCompareDock->isVisible());

    // Checked again here, so the close signal alone has to clear the check mark.
    compare->trigger();
    emit m_pWindow->m_pCompareDock->SigClosed();
    EXPECT_FALSE(compare->isChecked()) << "the window closed itself";
}

// From the chain the series stage shows the exposure and HDR operator docks;
// the preset chosen there is the series' merge operator; the post-processing
// entry goes back to the same chain and the same result.
TEST_F(MainWindowSeriesStage, SeriesStageFromEditAndBack)
{
    QAction* edit = m_pWindow->editExposureLatitudeAct;
    ASSERT_TRUE(m_pWindow->editMenu->actions().contains(edit));
    EXPECT_EQ(edit->text(), "Belichtungsreihe bearbeiten");
    EXPECT_FALSE(edit->isEnabled()) << "no document";
    loadTwoExposures();
    ASSERT_EQ(workflowDocks(), kChainStage);
    // Kept, so that returning from the series stage can be checked to bring back this same chain
    // object rather than a new one.
    const CPostProcessing* chain = m_pWindow->m_pCurrentPostProcessing;
    ASSERT_NE(chain, nullptr);
    const std::vector<uint16_t> result = shownPixels();
    ASSERT_FALSE(result.empty());

    ASSERT_TRUE(edit->isEnabled());
    edit->trigger();
    EXPECT_EQ(workflowDocks(), kSeriesStage);
    EXPECT_FALSE(m_pWindow->postProcessingAct->isChecked());
    EXPECT_EQ(m_pWindow->m_pCurrentPostProcessing, nullptr);
    int width = 0, height = 0;
    // In the series stage the image on screen is the series' own merged image.
    EXPECT_EQ(m_pWindow->currentImage(width, height), m_pWindow->seriesImage(width, height));

    GUI::CComboBox* presets = m_pWindow->m_pHDROperatorDock->presetComboBox();
    ASSERT_TRUE(presets->isVisible());
    const QString kernelBefore = m_pWindow->m_pExposureSeries->m_sKernelName;
    const int chosen = presets->findText(QStringLiteral("HDR Preset LumDist normal"));
    ASSERT_GE(chosen, 0);
    // Requires a real change of preset, otherwise the kernel-name check below would prove nothing.
    ASSERT_NE(presets->currentIndex(), chosen);
    presets->setCurrentIndex(chosen);
    const SOperatorSnapshot merge = m_pWindow->m_pHDROperatorDock->snapshot();
    const CExposureSeries& series = *m_pWindow->m_pExposureSeries;
    EXPECT_NE(series.m_sKernelName, kernelBefore);
    EXPECT_EQ(series.m_sKernelName, merge.kernel);
    // The snapshot's block is compared with the series' merge parameters read contiguously from
    // their first element, as many values as the block holds.
    EXPECT_TRUE(std::equal(merge.block.begin(), merge.block.end(), &series.m_MergeParameters[0][0]));
    EXPECT_EQ(workflowDocks(), kSeriesStage) << "choosing a preset stays in the series stage";

    m_pWindow->postProcessingAct->trigger();
    EXPECT_TRUE(m_pWindow->postProcessingAct->isChecked());
    EXPECT_EQ(workflowDocks(), kChainStage);
    EXPECT_EQ(m_pWindow->m_pCurrentPostProcessing, chain);
    EXPECT_TRUE(shownPixels() == result) << "the chain's result is shown again";

    // A new project leaves no document, so the series entry is disabled again.
    m_pWindow->newProjectAct->trigger();
    EXPECT_FALSE(edit->isEnabled());
}

// Four pictures chosen in the dialog: the user is told that three is the
// most, and the first three make the series.
TEST_F(MainWindowSeriesStage, SeriesDialogFromFileLoadsAtMostThree)
{
    QAction* load = m_pWindow->loadExposureLatitudeAct;
    ASSERT_TRUE(m_pWindow->fileMenu->actions().contains(load));
    EXPECT_EQ(load->text(), "Belichtungsreihe laden...");
    ASSERT_TRUE(load->isEnabled());
    writePicture("a.png", -60);
    writePicture("b.png", -20);
    writePicture("c.png", 20);
    writePicture("d.png", 60);
    // Created before the dialog opens, so the notice printed while loading is captured.
    CCapturedOutput output;
    {
        const CSeriesFilesAnswer answer(m_Folder.path(), {"a.png", "b.png", "c.png", "d.png"});
        load->trigger();
        EXPECT_EQ(answer.shown(), 1);
        EXPECT_EQ(answer.title(), "Bildsequenz laden");
    }
    EXPECT_NE(output.text().find("Hinweis: Es können maximal 3 Bilder geladen werden."), std::string::npos)
        << output.text();
    EXPECT_EQ(exposureNames(), QStringList({"a.png", "b.png", "c.png"}));
    // The statistics record one series load but all four chosen pictures, although only three are
    // kept.
    EXPECT_EQ(m_pWindow->hdrStatistic()->value("m_iExposureSeriesLoaded"), 1);
    EXPECT_EQ(m_pWindow->hdrStatistic()->value("m_iExposureSeriesImagesLoaded"), 4);
    EXPECT_TRUE(m_pWindow->postProcessingAct->isChecked());
}

// Cancelling the dialog keeps the open photo; in filter-plug-in mode the
// dialog does not open and the user is told why.
TEST_F(MainWindowSeriesStage, SeriesDialogKeepsTheOpenPhoto)
{
    const QString photo = writeNoisyPhoto(m_Folder);
    m_pWindow->documents()->loadImage(photo, true);
    const CExposureSeries* open = m_pWindow->m_pExposureSeries;
    ASSERT_NE(open, nullptr);
    {
        // No names, so the dialog is cancelled.
        const CSeriesFilesAnswer cancel(m_Folder.path(), {});
        m_pWindow->loadExposureLatitudeAct->trigger();
        EXPECT_EQ(cancel.shown(), 1);
    }
    EXPECT_EQ(m_pWindow->m_pExposureSeries, open);
    EXPECT_EQ(exposureNames(), QStringList{"photo.png"});

    // Filter-plug-in mode is entered through the import application "Photoshop" with the mode
    // "FILTER".
    m_pWindow->showImportApplication("Photoshop", "FILTER");
    ASSERT_TRUE(m_pWindow->isFilterPluginMode());
    CCapturedOutput output;
    {
        const CSeriesFilesAnswer answer(m_Folder.path(), {"photo.png"});
        m_pWindow->loadExposureLatitudeAct->trigger();
        // Thirty milliseconds give the 10 ms poll several ticks, so a dialog that did open would
        // be counted.
        QTest::qWait(30);
        EXPECT_EQ(answer.shown(), 0);
    }
    // The printed info carries the first plug-in-mode message.
    EXPECT_NE(output.text().find(("Info: " + pluginModeMessageText(1)).toStdString()), std::string::npos)
        << output.text();
    // The refused load leaves the open series untouched.
    EXPECT_EQ(m_pWindow->m_pExposureSeries, open);
}
