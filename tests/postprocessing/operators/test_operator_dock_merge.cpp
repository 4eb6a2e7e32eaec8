// The HDR operator dock's merge settings: the dynamic compression and its
// optimisation, the fusion mode buttons, the range display and the
// de-ghosting controls.
#include "OperatorDockFixture.h"

#include "app/SessionState.h"
#include "engine/MP_State.h"
#include "engine/image/MP_Statistics.h"

#include <QTranslator>

#include <cmath>
#include <vector>

using T = COperatorDockTest;

namespace {

// A 16 by 16, three-channel image of one value, called with the same signature as the host's image
// maker.
struct SGrey {
    std::vector<uint16_t> pixels;
    explicit SGrey(uint16_t value) : pixels(16 * 16 * 3, value) {}
    const uint16_t* operator()(int* width, int* height) const
    {
        *width = *height = 16;
        return pixels.data();
    }
};

struct SPreviewMode {
    // Member initialisers run before the constructor body, so the original flag is saved before it
    // is overwritten and is put back in the destructor.
    bool saved = CSessionState::instance()->m_bPreviewMode;
    explicit SPreviewMode(bool on) { CSessionState::instance()->m_bPreviewMode = on; }
    ~SPreviewMode() { CSessionState::instance()->m_bPreviewMode = saved; }
};

} // namespace

TEST_F(OperatorDockTest, OptimalCompressionFromTheMeanLuminance)
{
    const SPreviewMode preview(true);
    const SGrey grey(32768);
    host.image = [&](int* w, int* h) { return grey(w, h); };
    // A grey of 32768 has a mean luminance of about 0.5.
    const float mean = MP_GetMeanLuminance(16.0f, 16.0f, grey.pixels.data());
    ASSERT_NEAR(mean, 0.5f, 0.001f);
    HDROperatorDockWidget& d = open();
    QSignalSpy merges(&d, &HDROperatorDockWidget::operatorUpdatedForced);
    T::sigmoidOptimalButton(d)->click();
    // For reference, the compression this mean points to; the slider then shows -57.
    EXPECT_NEAR(std::pow(1.0f - mean, 2.2f), 0.218f, 0.001f);
    EXPECT_EQ(T::sigmoid(d)->value(), -57);
    // Two passes give the same mean, so the optimisation stops after two forced merges.
    EXPECT_EQ(merges.count(), 2);  // the mean did not move between the passes
    EXPECT_TRUE(host.calls.contains("m_iHDRDynamicOptimalUsed"));
    EXPECT_FLOAT_EQ(d.snapshot().sigmoid, T::sigmoid(d)->valueNormalized());
    // In preview mode no question is asked.
    EXPECT_TRUE(host.questions.isEmpty());
}

TEST_F(OperatorDockTest, OptimisationStopsAfterTenMergesOrWithoutASeries)
{
    const SPreviewMode preview(true);
    HDROperatorDockWidget& d = open();
    QSignalSpy merges(&d, &HDROperatorDockWidget::operatorUpdatedForced);
    // Without a series the mean is 0, which drives the slider to 100, again in two merges.
    d.optimizeDynamicRange(6.0f);  // no series: mean 0
    EXPECT_EQ(T::sigmoid(d)->value(), 100);
    EXPECT_EQ(merges.count(), 2);

    // A mean that keeps jumping never settles.
    SGrey dark(6000), bright(60000);
    int calls = 0;
    // Each call alternates between dark and bright, so the mean never settles and the loop ends at
    // its cap of ten merges.
    host.image = [&](int* w, int* h) { return (calls++ % 2 ? bright : dark)(w, h); };
    merges.clear();
    d.optimizeDynamicRange(2.2f);
    EXPECT_EQ(merges.count(), 10);
}

TEST_F(OperatorDockTest, OptimisationOutsidePreviewModeAsksFirst)
{
    const SPreviewMode full(false);
    HDROperatorDockWidget& d = open();
    for (bool yes : {true, false}) {
        host.calls.clear();
        host.answer = yes;
        d.optimizeDynamicRange(0.5f);
        // Outside preview mode the user is asked first: yes toggles into preview and back (two
        // toggles), no does nothing.
        EXPECT_EQ(host.calls.count("toggle"), yes ? 2 : 0);
    }
    EXPECT_EQ(host.questions.size(), 2);
}

TEST_F(OperatorDockTest, FusionModeButtons)
{
    const int timing = MP_GetTimingLog();
    // The timing log makes the combo change print its index; the old setting is restored right
    // after the capture.
    MP_SetTimingLog(1);
    HDROperatorDockWidget& d = open();
    QSignalSpy merges(&d, &HDROperatorDockWidget::operatorUpdatedForced);
    testing::internal::CaptureStdout();
    T::mode2(d)->click();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "fusionComboBoxIndexChanged: 1\n");
    MP_SetTimingLog(timing);
    // Mode 2 selects fusion index 1, unchecks mode 1, shows the metric combo and its label, and
    // forces one merge.
    EXPECT_EQ(T::fusion(d)->currentIndex(), 1);
    EXPECT_TRUE(T::mode2(d)->isChecked());
    EXPECT_FALSE(T::mode1(d)->isChecked());
    EXPECT_FALSE(T::metric(d)->isHidden());
    EXPECT_FALSE(T::metricLabel(d)->isHidden());
    EXPECT_EQ(merges.count(), 1);

    T::mode1(d)->click();
    // The second click lands on the index already set, so it adds no merge.
    T::mode1(d)->click();  // already at index 0: no merge
    EXPECT_EQ(T::fusion(d)->currentIndex(), 0);
    EXPECT_TRUE(T::mode1(d)->isChecked());
    EXPECT_TRUE(T::metric(d)->isHidden());
    EXPECT_EQ(merges.count(), 2);
}

TEST_F(OperatorDockTest, DynamicRangeText)
{
    // Both examples fit EV = log2(ratio + 1): 1024 gives 10 and 4 gives 2. The EV number is padded
    // to five characters.
    EXPECT_EQ(dynamicRangeText(1023.0f), "Dynamik: 1023:1 (10.00 EV)");
    EXPECT_EQ(dynamicRangeText(3.0f), "Dynamik: 3:1 ( 2.00 EV)");
    {
        QTranslator english;
        ASSERT_TRUE(english.load(QStringLiteral(MP_PRESETS_QM_DIR "/talvorn_en_GB")));
        // The translator is installed only inside this block, so the German text comes back for
        // the dock checks.
        QCoreApplication::installTranslator(&english);
        EXPECT_EQ(dynamicRangeText(1023.0f), "Range: 1023:1 (10.00 EV)");
        QCoreApplication::removeTranslator(&english);
    }

    const SPreviewMode preview(true);
    HDROperatorDockWidget& d = open();
    T::rangeLabel(d)->setText("old");
    // Without a series the label keeps its old text.
    d.updateDynamicRangeLabel();  // no series: unchanged
    EXPECT_EQ(T::rangeLabel(d)->text(), "old");
    host.hasSeries = true;
    host.ratio = 1023.0f;
    d.updateDynamicRangeLabel();
    EXPECT_EQ(T::rangeLabel(d)->text(), "Dynamik: 1023:1 (10.00 EV)");
    // While the host shows the preview-mode button, the range is not computed and a fixed note is
    // shown instead.
    host.previewButton = true;
    d.updateDynamicRangeLabel();
    EXPECT_EQ(T::rangeLabel(d)->text(), "Dynamik: nur im Vollbild-Modus");
}

TEST_F(OperatorDockTest, DeghostStateFromTheRawWindowStartsNothing)
{
    HDROperatorDockWidget& d = open();
    QSignalSpy updated(&d, &HDROperatorDockWidget::operatorUpdated);
    QSignalSpy forced(&d, &HDROperatorDockWidget::operatorUpdatedForced);
    // Group on, local on, method 1, blend 0.25, sharpness 0.75, panorama on.
    host.raw = {true, true, 1, 0.25f, 0.75f, true};
    d.takeDeghostSettingsFromRawDevelopment();
    EXPECT_TRUE(T::deghost(d)->isChecked());
    EXPECT_TRUE(T::local(d)->isChecked());
    EXPECT_EQ(T::localMethod(d)->currentIndex(), 1);
    EXPECT_TRUE(T::localMethod(d)->isEnabled());
    EXPECT_FLOAT_EQ(T::blend(d)->valueNormalized(), 0.25f);
    EXPECT_EQ(T::sharpness(d)->value(), 76);  // 1 + trunc(100 x 0.75)
    EXPECT_TRUE(T::panorama(d)->isChecked());
    // Taking the raw window's state neither calls the host nor emits any update.
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_EQ(updated.count() + forced.count(), 0);

    // With the group off, the local box keeps its check but the method combo is disabled.
    host.raw.group = false;
    d.takeDeghostSettingsFromRawDevelopment();
    EXPECT_TRUE(T::local(d)->isChecked());
    EXPECT_FALSE(T::localMethod(d)->isEnabled());  // the group is off
}

TEST_F(OperatorDockTest, DeghostControlsTellTheRawWindowAndTheMainWindow)
{
    HDROperatorDockWidget& d = open();
    // The group has to be checked first, because its controls only react while it is.
    T::deghost(d)->setChecked(true);  // its controls work only while it is checked
    T::local(d)->click();
    // The local box syncs the raw window, then recalculates with merge = 1.
    EXPECT_EQ(host.calls, QStringList({"sync", "recalculate 1"}));
    host.calls.clear();
    // A blend change syncs, then updates the operator with progress.
    emit T::blend(d)->valueUpdated();
    EXPECT_EQ(host.calls, QStringList({"sync", "update"}));
    host.calls.clear();
    // The group is hidden: switching it only syncs, no question, no merge.
    T::deghost(d)->setChecked(false);
    emit T::deghost(d)->clicked();
    EXPECT_EQ(host.calls, QStringList({"sync"}));
    EXPECT_TRUE(host.questions.isEmpty());
}
