// The automatic denoise as the user meets it: opening a photo in the real
// window (in the program's language, with the shipped ISO presets) walks the
// ISO tiles at full size and keeps the one whose result noise is nearest the
// level's target. The walk's runs only measure; the chosen result is drawn
// once at its end.
#include "MainWindowFixture.h"

#include "app/SessionState.h"
#include "mainwindow/documents/CDocuments.h"
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/dock/NoiseIsoSteps.h"
#include "postprocessing/presets/HDRPresetGroupBox.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"

#include <QTranslator>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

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

class MainWindowAutoDenoise : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Translator.load(QStringLiteral(MP_PROGRAM_QM_DIR "/talvorn_en_GB")));
        QCoreApplication::installTranslator(&m_Translator);
        m_sOld = QDir::currentPath();
        QDir::setCurrent(m_Folder.path());
        installPresetLibrary();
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
        QDir::setCurrent(m_sOld);
        QCoreApplication::removeTranslator(&m_Translator);
    }

    // The test photograph at half size with noise of the given amplitude
    // (8-bit levels).
    QString noisyCoffee(int amplitude)
    {
        QImage image = QImage(QStringLiteral(MP_SOURCE_DIR "/tests/data/coffee.png"))
                           .scaled(300, 200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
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

    QTranslator m_Translator;
    QTemporaryDir m_Folder;
    QString m_sOld;
    CContinueClicker m_clicker;
    std::unique_ptr<CTestMainWindow> m_pWindow;
    HDRPostProcessingDockWidget* m_pDock = nullptr;
};

}  // namespace

// Per photo noise and level button: the ISO kept and the full-size runs equal
// those of the walk over tiles measured one by one, and the preview shows
// the kept tile's result.
TEST_F(MainWindowAutoDenoise, OpeningKeepsTheFullSizeWalksChoiceAndDrawsItOnce)
{
    struct Case {
        int amplitude;
        int levelButton;  // 1 "homogen" (the open's own search), else clicked afterwards
        float target;
    };
    for (const Case& c : {Case{2, 1, 0.0071f}, Case{24, 1, 0.0071f}, Case{24, 0, 0.0025f}, Case{60, 2, 0.0165f}}) {
        SCOPED_TRACE(testing::Message() << "noise " << c.amplitude << " level " << c.levelButton);
        const int runsBefore = m_pDock->m_iMeasuredResultRuns;
        m_pWindow->documents()->loadImage(noisyCoffee(c.amplitude), true);
        ASSERT_NE(m_pWindow->m_pExposureSeries, nullptr);
        int startIso = int(isoStep(isoStepOfLevel(m_pDock->m_fSourceNoiseLevel)).iso);
        int runs = m_pDock->m_iMeasuredResultRuns - runsBefore;
        if (c.levelButton != 1) {
            startIso = int(m_pDock->m_fDeNoiseBeforeIso);
            const int before = m_pDock->m_iMeasuredResultRuns;
            m_pDock->m_pDeNoiseLevelButtons[size_t(c.levelButton)]->click();
            runs = m_pDock->m_iMeasuredResultRuns - before;
        }
        const int keptIso = int(m_pDock->m_fDeNoiseBeforeIso);
        HDRPresetGroupBox* chosen = m_pWindow->m_pPresetsDockWidget->selectedPresetGroupBox();
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(m_pWindow->m_pCurrentPostProcessing, chosen->m_pPostProcessing.get());
        QCoreApplication::processEvents();
        const QImage shown = shownPicture();

        const SWalk walk = referenceWalk(startIso, c.target, [this](int k) { return measureTile(k); });
        EXPECT_EQ(chosen, isoTile(walk.step));
        // The last step is kept without becoming the photo's ISO value.
        EXPECT_EQ(keptIso, walk.step < kIsoSteps - 1 ? isoStep(walk.step).iso : startIso);
        // A level button starts from the tile already shown: it does not run again.
        EXPECT_EQ(runs, walk.runs - (c.levelButton != 1 ? 1 : 0));
        // The kept tile drawn again on its own looks as the search left it.
        chosen->m_pPostProcessing->refreshRequested = true;
        m_pWindow->updatePostProcessing(chosen->m_pPostProcessing.get(), chosen);
        QCoreApplication::processEvents();
        EXPECT_EQ(shownPicture(), shown);
    }
}
