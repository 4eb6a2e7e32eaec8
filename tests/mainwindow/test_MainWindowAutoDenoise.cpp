// The automatic denoise as the user meets it: opening a photo in the real
// window (in the program's language, with the shipped ISO presets) walks the
// ISO tiles at full size and keeps the one whose result noise is nearest the
// level's target. The first tile's result is drawn as soon as it exists,
// the walk's further runs only measure, and the chosen result is drawn once
// at its end unless it is the one already shown.
#include "EditedPhoto.h"
#include "MainWindowFixture.h"

#include "app/SessionState.h"
#include "engine/MP_State.h"
#include "engine/failing_allocation.h"
#include "mainwindow/documents/CDocuments.h"
#include "model/CExposureSeries.h"
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/dock/NoiseIsoSteps.h"
#include "postprocessing/presets/HDRPresetGroupBox.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"

#include <QEvent>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

// The walk the dock makes, over levels measured one tile at a time at full
// size: the step kept and the chain runs it takes (the first tile, each new
// step, and the kept one again when it is not the last run).
struct SWalk {
    int step = 0;
    int runs = 0;
};

template <typename Measure> SWalk referenceWalk(int startIso, float target, Measure measure)
{
    std::map<int, float> measured;
    int k = isoStepOfValue(float(startIso)), best = -1, direction = 0, last = k, runs = 1;
    float bestDistance = 100.0f;
    measured[k] = measure(k);
    for (int iterations = 1;; ++iterations) {
        const float w = measured[k];
        if (std::fabs(w - target) < bestDistance) {
            bestDistance = std::fabs(w - target);
            best = k;
        }
        const bool down = w <= target;
        if ((down && k == 0) || (!down && k == kIsoSteps - 1))
            break;
        const bool reversal = direction == (down ? 1 : -1);
        direction = down ? -1 : 1;
        k += down ? -1 : 1;
        if (!measured.count(k)) {
            measured[k] = measure(k);
            last = k;
            ++runs;
        }
        if (reversal || iterations >= 28)
            break;
    }
    return SWalk{best, runs + (best != last ? 1 : 0)};
}

// The picture the preview shows, without the busy text painted over it
// while the search runs.
QImage previewPicture(CTestMainWindow* window) { return window->m_pImagePreview->label()->pixmap().toImage(); }

// What the preview showed each time a chain result was drawn while
// watching: the measured runs so far, the search's step counter (0 once the
// search has ended) and the picture; and whether the preview was painted
// between the first draw and the search's end.
class CDrawWatch : public QObject {
public:
    struct SDraw {
        int runs;
        int step;
        QImage picture;
    };
    CDrawWatch(CTestMainWindow& window, const HDRPostProcessingDockWidget& dock) : m_Window(window), m_Dock(dock)
    {
        QObject::connect(&window, &HDRMainWindow::chainResultShown, this, [this] {
            if (m_bWatching)
                m_Draws.push_back(SDraw{m_Dock.m_iMeasuredResultRuns - m_iRunsBefore, MP_GetDeNoiseAutoStep(),
                                        previewPicture(&m_Window)});
        });
        window.m_pImagePreview->label()->installEventFilter(this);
    }
    void start()
    {
        m_Draws.clear();
        m_bPaintedWhileSearching = false;
        m_iRunsBefore = m_Dock.m_iMeasuredResultRuns;
        m_bWatching = true;
    }
    void stop()
    {
        m_bWatching = false;
        m_iRuns = m_Dock.m_iMeasuredResultRuns - m_iRunsBefore;
    }
    int runs() const { return m_iRuns; }
    const std::vector<SDraw>& draws() const { return m_Draws; }
    bool paintedWhileSearching() const { return m_bPaintedWhileSearching; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_bWatching && event->type() == QEvent::Paint && !m_Draws.empty() && MP_GetDeNoiseAutoStep() > 0)
            m_bPaintedWhileSearching = true;
        return QObject::eventFilter(watched, event);
    }

private:
    CTestMainWindow& m_Window;
    const HDRPostProcessingDockWidget& m_Dock;
    std::vector<SDraw> m_Draws;
    int m_iRunsBefore = 0;
    int m_iRuns = 0;
    bool m_bWatching = false;
    bool m_bPaintedWhileSearching = false;
};

// The search's step counter each time the preview was painted while
// watching: the busy text shows in a paint with a counter above 0.
class CPaintSteps : public QObject {
public:
    explicit CPaintSteps(QWidget* preview) { preview->installEventFilter(this); }
    std::vector<int> steps;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            steps.push_back(MP_GetDeNoiseAutoStep());
        return QObject::eventFilter(watched, event);
    }
};

class MainWindowAutoDenoise : public ::testing::Test {
protected:
    void SetUp() override
    {
        CSessionState::instance()->m_bPreviewMode = false;
        CSessionState::instance()->m_bRealTimeMode = true;
        HDRMainWindow::setQuestionSeam([](const QString&, const QString&) { return false; });
        m_pWindow = std::make_unique<CTestMainWindow>();
        m_pWindow->show();
        m_pDock = m_pWindow->m_pPostProcessingDockWidget;
    }
    void TearDown() override
    {
        m_pWindow.reset();
        HDRMainWindow::setQuestionSeam(nullptr);
        CSessionState::instance()->m_bPreviewMode = true;
    }

    // The test photograph at half size (or the size given) with noise of
    // the given amplitude (8-bit levels).
    QString noisyCoffee(int amplitude, QSize size = QSize(300, 200))
    {
        QImage image = QImage(QStringLiteral(MP_SOURCE_DIR "/tests/data/coffee.png"))
                           .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_RGB888);
        uint32_t state = 12345;
        for (int y = 0; y < image.height(); ++y) {
            uchar* line = image.scanLine(y);
            for (int i = 0; i < image.width() * 3; ++i) {
                state = state * 1664525u + 1013904223u;
                const int noise = amplitude > 0 ? int((state >> 16) % uint32_t(2 * amplitude + 1)) - amplitude : 0;
                line[i] = uchar(qBound(0, int(line[i]) + noise, 255));
            }
        }
        const QString path = m_Folder.filePath(QStringLiteral("coffee%1.png").arg(amplitude));
        image.save(path);
        return path;
    }
    HDRPresetGroupBox* isoTile(int step) const
    {
        return m_pWindow->m_pPresetsDockWidget->findPresetGroupBoxByTitle(
            m_pWindow->m_pPresetsDockWidget->filterButtonCaption(2) + QStringLiteral(" ISO %1").arg(isoStep(step).iso));
    }
    // The result noise of one tile's chain at full size, run on its own.
    float measureTile(int step)
    {
        HDRPresetGroupBox* tile = isoTile(step);
        EXPECT_NE(tile, nullptr) << step;
        if (!tile)
            return -1.0f;
        tile->m_pPostProcessing->refreshRequested = true;
        m_pWindow->updatePostProcessing(tile->m_pPostProcessing.get(), tile);
        return m_pDock->m_fResultNoiseLevel;
    }
    QImage shownPicture() const { return m_pWindow->m_pImagePreview->label()->grab().toImage(); }

    CEnglishPresetFolder m_Folder;
    CContinueClicker m_clicker;
    std::unique_ptr<CTestMainWindow> m_pWindow;
    HDRPostProcessingDockWidget* m_pDock = nullptr;
};

}  // namespace

// Per photo noise and level button: the ISO kept and the full-size runs equal
// those of the walk over tiles measured one by one, and the preview shows
// the kept tile's result. Opening draws the first tile's result right after
// its run, while the search goes on, and the chosen one at the end only when
// it is another tile; a level button draws only the chosen result (the
// picture before it is denoised already).
TEST_F(MainWindowAutoDenoise, OpeningKeepsTheFullSizeWalksChoiceAndDrawsItOnce)
{
    CDrawWatch watch(*m_pWindow, *m_pDock);
    struct Case {
        int amplitude;
        int levelButton;  // 1 "homogen" (the open's own search), else clicked afterwards
        float target;
    };
    // Noise 40: the first tile is the one kept, after one step away and back.
    for (const Case& c : {Case{2, 1, 0.0071f}, Case{24, 1, 0.0071f}, Case{40, 1, 0.0071f}, Case{24, 0, 0.0025f},
                          Case{60, 2, 0.0165f}}) {
        SCOPED_TRACE(testing::Message() << "noise " << c.amplitude << " level " << c.levelButton);
        const QString photo = noisyCoffee(c.amplitude);
        watch.start();
        m_pWindow->documents()->loadImage(photo, true);
        ASSERT_NE(m_pWindow->m_pExposureSeries, nullptr);
        int startIso = int(isoStep(isoStepOfLevel(m_pDock->m_fSourceNoiseLevel)).iso);
        if (c.levelButton != 1) {
            startIso = int(m_pDock->m_fDeNoiseBeforeIso);
            watch.start();
            m_pDock->m_pDeNoiseLevelButtons[size_t(c.levelButton)]->click();
        }
        watch.stop();
        const int runs = watch.runs();
        const int keptIso = int(m_pDock->m_fDeNoiseBeforeIso);
        HDRPresetGroupBox* chosen = m_pWindow->m_pPresetsDockWidget->selectedPresetGroupBox();
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(m_pWindow->m_pCurrentPostProcessing, chosen->m_pPostProcessing.get());
        QCoreApplication::processEvents();
        const QImage shown = shownPicture();
        const QImage picture = previewPicture(m_pWindow.get());

        const SWalk walk = referenceWalk(startIso, c.target, [this](int k) { return measureTile(k); });
        EXPECT_EQ(chosen, isoTile(walk.step));
        // The last step is kept without becoming the photo's ISO value.
        EXPECT_EQ(keptIso, walk.step < kIsoSteps - 1 ? isoStep(walk.step).iso : startIso);
        // A level button starts from the tile already shown: it does not run again.
        EXPECT_EQ(runs, walk.runs - (c.levelButton != 1 ? 1 : 0));

        // Opening draws the first tile's result, and the chosen one at the
        // end when it is another tile; a level button draws the chosen one
        // when it ran a tile.
        const std::vector<CDrawWatch::SDraw>& draws = watch.draws();
        const bool opening = c.levelButton == 1;
        const int startStep = isoStepOfValue(float(startIso));
        const size_t expected = opening ? (walk.step == startStep ? 1u : 2u) : (runs > 0 ? 1u : 0u);
        ASSERT_EQ(draws.size(), expected);
        if (opening) {
            // Drawn after the first run while the search goes on, and painted
            // before it ends: the first tile's result.
            EXPECT_EQ(draws.front().runs, 1);
            EXPECT_GT(draws.front().step, 0);
            EXPECT_TRUE(watch.paintedWhileSearching());
            measureTile(startStep);
            QCoreApplication::processEvents();
            EXPECT_EQ(previewPicture(m_pWindow.get()), draws.front().picture);
        }
        if (expected > (opening ? 1u : 0u)) {
            // The chosen result, drawn once when the search has ended.
            EXPECT_EQ(draws.back().runs, runs);
            EXPECT_EQ(draws.back().step, 0);
            EXPECT_EQ(draws.back().picture, picture);
        }
        // The kept tile drawn again on its own looks as the search left it.
        chosen->m_pPostProcessing->refreshRequested = true;
        m_pWindow->updatePostProcessing(chosen->m_pPostProcessing.get(), chosen);
        QCoreApplication::processEvents();
        EXPECT_EQ(shownPicture(), shown);
    }
}

// A run that fails draws nothing: with every chain run of the open refused
// its work buffer, the preview keeps the photo as loaded.
TEST_F(MainWindowAutoDenoise, FailedRunsDrawNothing)
{
    CDrawWatch watch(*m_pWindow, *m_pDock);
    // A size the open keeps (no side below 251 pixels) and no other case
    // gives the chain's work buffer (three 16-bit samples a pixel), so the
    // open's first run asks for that buffer and every later one again.
    const QSize size(390, 260);
    const QString photo = noisyCoffee(24, size);
    CBoxAnswerer boxes(EAnswer::Nein);
    {
        const size_t bytes = size_t(size.width()) * size_t(size.height()) * 3u * sizeof(uint16_t);
        const CFailingArrayAllocation noMemory(bytes, bytes);
        watch.start();
        m_pWindow->documents()->loadImage(photo, true);
        watch.stop();
        EXPECT_GT(noMemory.refused(), 1);
    }
    // The failed runs told the user why.
    ASSERT_FALSE(boxes.otherBoxes.isEmpty());
    EXPECT_EQ(boxes.otherBoxes.front(),
              QCoreApplication::translate("IExposure", "Es steht nicht genug Arbeitsspeicher zur Verfügung."));
    ASSERT_NE(m_pWindow->m_pExposureSeries, nullptr);
    EXPECT_TRUE(watch.draws().empty());
    EXPECT_EQ(previewPicture(m_pWindow.get()), m_pWindow->m_pExposureSeries->Pixmap(-1, -1).toImage());
}

// Opening a photo draws its first tile's result under the busy text while
// the search goes on. However the search ends (at once at the lowest ISO
// step on a smooth ramp, at the highest step on a photo of nothing but
// noise, or back at its first tile, which is then not drawn again), the
// preview is painted once more without the text.
TEST_F(MainWindowAutoDenoise, TheBusyTextGoesHoweverTheSearchEnds)
{
    // A smooth ramp, or every sample black or white.
    const auto photo = [this](bool noise) {
        QImage image(300, 200, QImage::Format_RGB888);
        uint32_t state = 99;
        for (int y = 0; y < image.height(); ++y) {
            uchar* line = image.scanLine(y);
            for (int i = 0; i < image.width() * 3; ++i) {
                state = state * 1664525u + 1013904223u;
                line[i] = noise ? ((state >> 16) & 1 ? 255 : 0) : uchar(64 + i / 12);
            }
        }
        const QString path = m_Folder.filePath(noise ? QStringLiteral("noise.png") : QStringLiteral("ramp.png"));
        EXPECT_TRUE(image.save(path));
        return path;
    };
    struct Case {
        const char* name;
        QString photo;
        int endStep;  // -1: the first tile's
    };
    const Case cases[] = {{"back at the first tile", noisyCoffee(40), -1},
                          {"at once at the lowest step", photo(false), 0},
                          {"at the highest step", photo(true), kIsoSteps - 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPaintSteps paints(m_pWindow->m_pImagePreview->label());
        m_pWindow->documents()->loadImage(c.photo, true);
        ASSERT_NE(m_pWindow->m_pExposureSeries, nullptr);
        const int endStep = c.endStep >= 0 ? c.endStep : isoStepOfLevel(m_pDock->m_fSourceNoiseLevel);
        EXPECT_EQ(m_pWindow->m_pPresetsDockWidget->selectedPresetGroupBox(), isoTile(endStep));
        EXPECT_EQ(MP_GetDeNoiseAutoStep(), 0);
        QTest::qWait(50);
        ASSERT_FALSE(paints.steps.empty());
        EXPECT_GT(*std::max_element(paints.steps.begin(), paints.steps.end()), 0) << "the busy text never showed";
        EXPECT_EQ(paints.steps.back(), 0) << "the busy text stayed on the preview";
    }
}
