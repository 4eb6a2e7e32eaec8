// The window's image commands on a loaded photo: mirror, flip and the
// quarter turns from the preview's buttons, the filter-plug-in refusal, the
// settings command's recomputation and the RAW import options. Chain
// kernels are recorded instead of computed, so the shown result is the
// series image the chain started from.
#include "../MainWindowFixture.h"

#include "postprocessing/KernelRecorder.h"

#include "app/SessionState.h"
#include "batch/statistic/HDRStatistic.h"
#include "engine/MP_State.h"
#include "mainwindow/commands/ImageCommands.h"
#include "mainwindow/documents/CDocuments.h"
#include "mainwindow/title/WindowTitle.h"
#include "model/CExposureSeries.h"
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/presets/HDRPresetGroupBox.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"
#include "raw/HDRRAWDevelopmentWindow.h"
#include "views/CCropWindow.h"
#include "views/HDRImagePreview.h"
#include "views/ViewsHost.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The using declarations make the protected crop and RAW window members accessible to the tests.
class CCommandWindow : public CTestMainWindow
{
public:
    using HDRMainWindow::m_pCropWindow;
    using HDRMainWindow::m_pCropWindowSeries;
    using HDRMainWindow::m_pRAWDevelopmentWindow;
};

// A 320 x 256 picture without any symmetry.
QString writePhoto(const QTemporaryDir& dir)
{
    // Red rises with x (x * 255 / 320 runs from 0 to 254), green equals y, and blue is random with
    // seed 11, so the picture is reproducible and any mirror or turn changes it.
    QImage image(320, 256, QImage::Format_RGB888);
    QRandomGenerator random(11);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / 320, y, int(random.bounded(256))));
    const QString path = dir.filePath("photo.png");
    image.save(path);
    return path;
}

// An RGB48 picture with its size.
struct SPicture
{
    int width = 0, height = 0;
    std::vector<uint16_t> pixels;

    bool operator==(const SPicture&) const = default;
    // Pixels are stored row by row with three channels; for example, (2, 1) in a width of 320
    // starts at index (1 * 320 + 2) * 3 = 966.
    const uint16_t* at(int x, int y) const { return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 3]; }
};

SPicture picture(const uint16_t* pixels, int width, int height)
{
    SPicture p{width, height, {}};
    // With null pixels, the size is kept but the pixel vector stays empty.
    if (pixels)
        p.pixels.assign(pixels, pixels + size_t(width) * size_t(height) * 3);
    return p;
}

// The picture as each command turns it.
SPicture turned(const SPicture& p, EImageCommand command)
{
    const bool quarter = command == eIMAGE_ROTATE_LEFT || command == eIMAGE_ROTATE_RIGHT;
    // A quarter turn swaps width and height; mirror and flip keep them.
    SPicture out{quarter ? p.height : p.width, quarter ? p.width : p.height, {}};
    out.pixels.resize(p.pixels.size());
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const uint16_t* from = nullptr;
            switch (command) {
            case eIMAGE_MIRROR:
                from = p.at(p.width - 1 - x, y);
                break;
            case eIMAGE_FLIP:
                from = p.at(x, p.height - 1 - y);
                break;
            case eIMAGE_ROTATE_LEFT:
                // Left turn: output (x, y) takes input (width - 1 - y, x). For 320 x 256 the
                // output is 256 x 320 and (0, 0) takes input (319, 0), so the top right corner
                // ends up at the top left.
                from = p.at(p.width - 1 - y, x);
                break;
            case eIMAGE_ROTATE_RIGHT:
                // Right turn: output (x, y) takes input (y, height - 1 - x), so output (0, 0)
                // takes input (0, 255), the bottom left corner.
                from = p.at(y, p.height - 1 - x);
                break;
            }
            std::copy(from, from + 3, &out.pixels[(size_t(y) * size_t(out.width) + size_t(x)) * 3]);
        }
    return out;
}

// Every pixel of `before` lies in `after` where the command's pixel map
// (which the stencil corrections follow) says.
void expectPixelMap(const SPicture& before, const SPicture& after, EImageCommand command)
{
    const QSize size(before.width, before.height);
    // The ASSERT returns on a size mismatch, so the loop below never indexes outside the picture
    // after the command.
    ASSERT_EQ(QSize(after.width, after.height), imageCommandSize(command, size));
    int misplaced = 0;
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x) {
            // Each source pixel is looked up where imageCommandPixel maps it; counting mismatches
            // gives a single failure instead of one per pixel.
            const QPoint to = imageCommandPixel(command, size, QPoint(x, y));
            if (!std::equal(before.at(x, y), before.at(x, y) + 3, after.at(to.x(), to.y())))
                ++misplaced;
        }
    EXPECT_EQ(misplaced, 0);
}

// A button of the preview, its command and its usage counter.
struct SButton
{
    EImageCommand command;
    // A pointer to the preview's slot for this button, called through the preview instance.
    void (HDRImagePreview::*button)();
    const char* counter;
};

class WindowImageCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Preview and real-time mode are set before the photo is loaded.
        CSessionState::instance()->m_bPreviewMode = true;
        CSessionState::instance()->m_bRealTimeMode = true;
        m_window.show();
        m_window.documents()->loadImage(writePhoto(m_dir), true);
        ASSERT_NE(m_window.m_pExposureSeries, nullptr);
        m_window.updatePostProcessing(m_window.defaultPostProcessing(), nullptr);
        // Applying the default post-processing records kernels, so the log is cleared and each
        // test counts chain runs from zero.
        m_recorder.m_calls.clear();
    }

    SPicture result() const
    {
        int width = 0, height = 0;
        const uint16_t* pixels = m_window.currentImage(width, height);
        return picture(pixels, width, height);
    }
    SPicture series() const
    {
        int width = 0, height = 0;
        const uint16_t* pixels = m_window.seriesImage(width, height);
        return picture(pixels, width, height);
    }
    int counter(const char* name) const { return m_window.hdrStatistic()->value(name); }
    // One MP_calcPixelDeNoiseColor kernel is recorded per chain pass, so its count is the number
    // of chain runs.
    int chainRuns() const { return int(m_recorder.names().count("MP_calcPixelDeNoiseColor")); }

    // Members are built in declaration order and destroyed in reverse, so the folder, output
    // capture, kernel recorder and clicker exist before the window is built and outlive it.
    QTemporaryDir m_dir;
    CCapturedOutput m_out;
    CKernelRecorder m_recorder;
    CContinueClicker m_clicker;
    CCommandWindow m_window;
};

}  // namespace

TEST_F(WindowImageCommands, MirrorAndFlipTurnTheResultAndTwiceRestoreIt)
{
    const SButton cases[] = {{eIMAGE_MIRROR, &HDRImagePreview::updateMirror, "m_iHMirrorClicked"},
                             {eIMAGE_FLIP, &HDRImagePreview::updateFlip, "m_iVMirrorClicked"}};
    for (const SButton& c : cases) {
        SCOPED_TRACE(c.counter);
        const SPicture before = result();
        ASSERT_EQ(QSize(before.width, before.height), QSize(320, 256));
        const int count = counter(c.counter);
        (m_window.m_pImagePreview->*c.button)();
        // The chain only records kernels, so the shown result is the series image; both must be
        // the turned picture.
        EXPECT_EQ(result(), turned(before, c.command));
        EXPECT_EQ(series(), turned(before, c.command));
        expectPixelMap(before, result(), c.command);
        // One press runs the chain once.
        EXPECT_EQ(chainRuns(), 1);
        (m_window.m_pImagePreview->*c.button)();
        // Mirroring or flipping twice restores the picture exactly.
        EXPECT_EQ(result(), before);
        EXPECT_EQ(counter(c.counter), count + 2);
        EXPECT_EQ(m_window.m_pCurrentPostProcessing, m_window.defaultPostProcessing());
        // The log is cleared so the next case again expects exactly one chain run.
        m_recorder.m_calls.clear();
    }
}

TEST_F(WindowImageCommands, QuarterTurnsSwapTheSizesAndResetBothCropFrames)
{
    const SButton cases[] = {{eIMAGE_ROTATE_LEFT, &HDRImagePreview::updateRotateLeft, "m_iRotateLeftClicked"},
                             {eIMAGE_ROTATE_RIGHT, &HDRImagePreview::updateRotateRight, "m_iRotateRightClicked"}};
    // The picture as loaded, compared after the left and right turns below cancel each other.
    const SPicture loaded = result();
    for (const SButton& c : cases) {
        SCOPED_TRACE(c.counter);
        const SPicture before = result();
        const CExposureSeries& s = *m_window.m_pExposureSeries;
        const QSize full(s.m_iWidth, s.m_iHeight), reduced(s.m_iPreviewWidth, s.m_iPreviewHeight);
        for (CCropWindow* crop : {m_window.m_pCropWindow, m_window.m_pCropWindowSeries}) {
            // Both crop frames get a subtitle and a centre mark, so their reset by the turn can be
            // seen.
            crop->OnSubTitleChanged("Rahmen");
            crop->OnEnableCenter(true);
        }
        const int count = counter(c.counter);
        (m_window.m_pImagePreview->*c.button)();
        // The turn transposes both the full and the preview sizes of the series.
        EXPECT_EQ(QSize(s.m_iWidth, s.m_iHeight), full.transposed());
        EXPECT_EQ(QSize(s.m_iPreviewWidth, s.m_iPreviewHeight), reduced.transposed());
        EXPECT_EQ(result(), turned(before, c.command));
        expectPixelMap(before, result(), c.command);
        EXPECT_EQ(counter(c.counter), count + 1);
        for (CCropWindow* crop : {m_window.m_pCropWindow, m_window.m_pCropWindowSeries}) {
            EXPECT_TRUE(crop->data().strText.isEmpty());
            EXPECT_FALSE(crop->data().bCenterMark);
        }
    }
    // Left then right: the photo as loaded.
    EXPECT_EQ(result(), loaded);
}

TEST_F(WindowImageCommands, FilterModeRefusesQuarterTurnsButMirrors)
{
    // The documents set the import application; the window follows.
    m_window.documents()->setImportApplication("FILTER", "FILTER");
    ASSERT_TRUE(m_window.isFilterPluginMode());
    const SPicture before = result();
    QString refusal;
    // The timer catches the refusal box and rejects it, so RotateRight returns.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            refusal = box->text();
            box->reject();
        }
    });
    m_window.RotateRight();
    // The window shows the same message kind 0 that the command host reports.
    EXPECT_EQ(refusal, pluginModeMessageText(0));
    EXPECT_EQ(result(), before);
    // A refused turn leaves the picture unchanged and runs no chain.
    EXPECT_EQ(chainRuns(), 0);
    m_window.Mirror();
    EXPECT_EQ(result(), turned(before, eIMAGE_MIRROR));
    // Filter mode is switched off again so that the fixture's window state is back to normal.
    m_window.documents()->setImportApplication("none", QString());
    EXPECT_FALSE(m_window.isFilterPluginMode());
}

TEST_F(WindowImageCommands, AppliedSettingsRunTheShownStageAgain)
{
    struct Case {
        bool apply;
        bool seriesStage;
        int chainRuns;
        int progressRuns;
    };
    // Not applied: nothing runs. Applied in the post-processing stage: one chain run and two
    // progress runs. Applied in the series stage: no chain run and one progress run.
    const Case cases[] = {{false, false, 0, 0}, {true, false, 1, 2}, {true, true, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.apply << c.seriesStage);
        // A checked post-processing action means the post-processing stage, hence the negation.
        m_window.postProcessingAct->setChecked(!c.seriesStage);
        m_recorder.m_calls.clear();
        const int runs = m_window.progressRuns();
        QTimer::singleShot(0, [&] {
            QWidget* options = QApplication::activeModalWidget();
            ASSERT_NE(options, nullptr);
            if (c.apply)
                QMetaObject::invokeMethod(options, "applyClicked");
            options->close();
        });
        m_window.properties();
        EXPECT_EQ(chainRuns(), c.chainRuns);
        EXPECT_EQ(m_window.progressRuns() - runs, c.progressRuns);
        if (c.chainRuns) {
            EXPECT_EQ(m_window.m_pCurrentPostProcessing, m_window.defaultPostProcessing());
        }
    }
    EXPECT_EQ(m_out.text().find("properties:"), std::string::npos);
}

TEST_F(WindowImageCommands, RawDevelopmentRunsTheImportOptionsModally)
{
    const int32_t timing = MP_GetTimingLog();
    // With the timing log set to 1, rawDevelopment prints its "rawDevelopment: 0" line; the
    // previous setting is restored afterwards.
    MP_SetTimingLog(1);
    QWidget* shown = nullptr;
    QTimer::singleShot(0, [&] {
        shown = QApplication::activeModalWidget();
        if (shown)
            shown->close();
    });
    m_window.rawDevelopment();
    MP_SetTimingLog(timing);
    EXPECT_EQ(shown, m_window.m_pRAWDevelopmentWindow);
    EXPECT_NE(m_out.text().find("rawDevelopment: 0"), std::string::npos);
}

TEST_F(WindowImageCommands, ClosingTheBenchmarkInThePostProcessingStageRendersTheThumbnailsAgain)
{
    HDRPresetsDockWidget* dock = m_window.m_pPresetsDockWidget;
    // Two tiles replace the dock's preset library for this test; the library is restored and the
    // tiles are deleted at the end.
    auto* first = new HDRPresetGroupBox(dock, true);
    auto* second = new HDRPresetGroupBox(dock, true);
    const QVector<HDRPresetGroupBox*> library = dock->m_lPresetGroupBoxes;
    dock->m_lPresetGroupBoxes = {first, second};
    for (bool stage : {false, true}) {
        SCOPED_TRACE(stage);
        m_window.postProcessingAct->setChecked(stage);
        // Both tiles are marked as rendered before each benchmark, so a reset shows up as false.
        first->m_bPreviewCalculated = second->m_bPreviewCalculated = true;
        QTimer::singleShot(0, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        m_window.benchmark();
        // Rendering again starts with the first tile; the others wait for
        // the thumbnail timer.
        EXPECT_TRUE(first->m_bPreviewCalculated);
        // Only after closing in the post-processing stage does the second tile wait to be rendered
        // again.
        EXPECT_EQ(second->m_bPreviewCalculated, !stage);
    }
    dock->m_lPresetGroupBoxes = library;
    delete first;
    delete second;
}

TEST(WindowCurveFiles, ThePickersCurveDialogsAreTheDocumentsOnes)
{
    CCapturedOutput out;
    CTestMainWindow window;
    ASSERT_NE(viewsHost(), nullptr);
    QTemporaryDir dir;
    const QString existing = dir.filePath("kurve.ini");
    // An empty file is created so the open dialog has an existing file to select.
    QFile(existing).open(QIODevice::WriteOnly);
    struct Case {
        bool save;
        const char* title;
    };
    for (const Case c : {Case{false, "Kurvendatei einladen"}, Case{true, "Kurvendatei speichern"}}) {
        SCOPED_TRACE(c.title);
        QString title;
        // An existing file to open, a new one to save.
        const QString chosen = c.save ? dir.filePath("neu.ini") : existing;
        // Answers the file dialog while it is shown (a busy machine may let
        // the first answer pass before the dialog takes it).
        QTimer poll;
        // Polling every 10 ms looks for a visible file dialog, selects the file and queues accept,
        // so the dialog closes from its own event loop.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
                    title = dialog->windowTitle();
                    dialog->selectFile(chosen);
                    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
                }
        });
        poll.start(10);
        // This blocks in the file dialog until the poll accepts it.
        const QString path = c.save ? viewsHost()->saveCurveFileDialog() : viewsHost()->openCurveFileDialog();
        poll.stop();
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(path, chosen);
    }
}
