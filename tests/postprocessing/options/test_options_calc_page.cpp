// The two hidden pages: the sample rate, the quality picture, the
// tone-mapping iterations, the luminance weights and their balance, and the
// safety prompts.
#include "OptionsWindowFixture.h"

#include "GUI/HDRSlider.h"
#include "postprocessing/CPostProcessing.h"
#include "tests/postprocessing/ChainTestImages.h"
#include "tests/postprocessing/ChainTestOperators.h"
#include "tests/postprocessing/FakePostProcessingHost.h"
#include "tests/postprocessing/KernelRecorder.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using T = COptionsWindowTest;

namespace {

// The defaulted comparison lets EXPECT_EQ compare whole triples.
struct SWeights {
    int r, g, b;
    bool operator==(const SWeights&) const = default;
};

SWeights weights(HDROptionsWindow& w)
{
    return {T::lumSlider(w, 0)->value(), T::lumSlider(w, 1)->value(), T::lumSlider(w, 2)->value()};
}

} // namespace

// The calc and automatics pages exist but are not among the three tabs. Of the six sample-rate
// buttons only button 1 starts checked. The quality picture's pixmap has the size
// qualityPictureSize gives for 101 × 101 at the slider's normalised value.
TEST_F(OptionsWindowTest, HiddenPagesStartAtTheirDefaults)
{
    HDROptionsWindow& w = open();
    EXPECT_EQ(T::tabs(w)->count(), 3);
    EXPECT_EQ(T::tabs(w)->indexOf(T::calcPage(w)), -1);
    EXPECT_EQ(T::tabs(w)->indexOf(T::automaticsPage(w)), -1);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(T::sampleRates(w)[i]->isChecked(), i == 1) << i;
    EXPECT_EQ(T::lumPresets(w)->currentText(), "HDTV");
    EXPECT_EQ(weights(w), (SWeights{20, 70, 5}));
    EXPECT_FALSE(T::grayWheel(w)->pixmap().isNull());
    const QSize picture = qualityPictureSize(101, 101, T::qualitySlider(w)->valueNormalized());
    EXPECT_EQ(T::qualityLabel(w)->pixmap().size(), picture);
}

// For a 101 × 101 area the picture is 40 × 40 at 0 and 95 × 95 at 1. For an 8 × 8 area at 0 it is
// 5 × 5.
TEST_F(OptionsWindowTest, QualityPictureSize)
{
    EXPECT_EQ(qualityPictureSize(101, 101, 0.0f), QSize(40, 40));
    EXPECT_EQ(qualityPictureSize(101, 101, 1.0f), QSize(95, 95));
    EXPECT_EQ(qualityPictureSize(8, 8, 0.0f), QSize(5, 5));
}

// The balance runs on valueUpdated, which the test emits after setting the value. Each case starts
// on preset index 3, and a balanced move switches the preset box to "Benutzer". From 50/0/0, blue
// at 40 gives 60/0/40.
TEST_F(OptionsWindowTest, WeightBalanceKeepsOneHundredPercent)
{
    HDROptionsWindow& w = open();
    const struct {
        SWeights start;
        int sender, value;
        SWeights expected;
    } cases[] = {
        {{20, 70, 5}, 0, 60, {65, 35, 0}},
        {{0, 0, 0}, 1, 40, {30, 40, 30}},
        {{50, 0, 0}, 2, 40, {60, 0, 40}},
    };
    for (const auto& c : cases) {
        T::lumPresets(w)->setCurrentIndex(3);
        T::lumSlider(w, 0)->setValueQuantised(c.start.r);
        T::lumSlider(w, 1)->setValueQuantised(c.start.g);
        T::lumSlider(w, 2)->setValueQuantised(c.start.b);
        HDRSlider* sender = T::lumSlider(w, c.sender);
        sender->setValueQuantised(c.value);
        emit sender->valueUpdated();
        EXPECT_EQ(T::lumPresets(w)->currentText(), "Benutzer") << c.sender;
        EXPECT_EQ(weights(w), c.expected) << c.sender;
    }
    // Picking a preset afterwards sets the sliders to that preset's positions.
    T::lumPresets(w)->setCurrentIndex(2);  // "SDTV"
    EXPECT_EQ(weights(w), (SWeights{30, 60, 10}));
    T::lumPresets(w)->setCurrentIndex(1);  // "Linear"
    EXPECT_EQ(weights(w), (SWeights{35, 35, 35}));
}

// The six buttons exclude each other. Only steps 5 and 6 (indices 4 and 5) warn, once each in
// click order, and returning to index 0 adds nothing.
TEST_F(OptionsWindowTest, SampleRateWarnsAtTheTwoHighest)
{
    HDROptionsWindow& w = open();
    for (int i : {4, 5, 0}) {
        T::sampleRates(w)[i]->click();
        for (int j = 0; j < 6; ++j)
            EXPECT_EQ(T::sampleRates(w)[j]->isChecked(), j == i);
    }
    EXPECT_EQ(host.warnings, QStringList({"Achtung: Abtastdichte Stufe 5", "Achtung: Abtastdichte Stufe 6"}));
}

// Opening the window leaves the engine's count at 7. Each slider update then writes its value to
// the engine, and the Fattal chain run with it records its kernels and returns its pixels.
TEST_F(OptionsWindowTest, ToneMappingIterationsReachTheChain)
{
    HDROptionsWindow& w = open();
    MP_SetTM3d(7);
    EXPECT_EQ(MP_GetTM3d(), 7);  // the defaults leave the engine's count alone

    FakePostProcessingHost chainHost;
    setPostProcessingHost(&chainHost);
    const EngineScope engine(2);
    constexpr int width = 48, height = 32;
    const std::vector<uint16_t> ramp = noisyRamp(width, height, 7);
    // The same ramp is loaded into the buffer on every run, so both runs start from identical
    // input. The copied result is width × height × 3 values.
    const auto run = [&](int iterations, QStringList* names) {
        T::tm3d(w)->setValueQuantised(iterations);
        emit T::tm3d(w)->valueUpdated();
        EXPECT_EQ(MP_GetTM3d(), iterations);
        CKernelRecorder recorder;
        recorder.m_bForward = true;
        EXPECT_TRUE(CPostProcessing::InitBuffer(ramp.data(), QSize(width, height), QSize(width, height), false));
        CPostProcessing chain;
        chain.operators.append(fattalOperator());
        chain.changed = true;
        EXPECT_EQ(chain.Process(width, height, false), MP_SUCCESS);
        *names = recorder.names();
        const uint16_t* result = CPostProcessing::buffer();
        return std::vector<uint16_t>(result, result + size_t(width) * height * 3);
    };
    QStringList plainNames, iteratedNames;
    const std::vector<uint16_t> plain = run(0, &plainNames);
    const std::vector<uint16_t> iterated = run(2, &iteratedNames);
    EXPECT_EQ(plainNames, QStringList({"MP_calcPixelTMfattal"}));
    // With 2 iterations, two sharpen/denoise pairs and a final sharpen follow the Fattal kernel,
    // and the pixels differ from the plain run.
    EXPECT_EQ(iteratedNames, QStringList({"MP_calcPixelTMfattal", "MP_calcPixelSubSharpen",
                                          "MP_calcPixelSubDeNoiseAverage", "MP_calcPixelSubSharpen",
                                          "MP_calcPixelSubDeNoiseAverage", "MP_calcPixelSubSharpen"}));
    EXPECT_NE(plain, iterated);
    // Buffers are freed, the host is removed and the count is set back to 0 for later tests.
    CPostProcessing::FreeBuffers();
    setPostProcessingHost(nullptr);
    MP_SetTM3d(0);
}

TEST_F(OptionsWindowTest, SwitchingSafetyPromptsOffWarns)
{
    HDROptionsWindow& w = open();
    // Turning the prompts off from code gives no warning. Checking the box by hand gives none
    // either, and only unchecking it by hand warns, exactly once.
    w.setSafetyPromptsEnabled(false);  // by code: no warning
    EXPECT_FALSE(w.safetyPrompts());
    EXPECT_TRUE(host.warnings.isEmpty());
    T::safety(w)->setChecked(true);
    T::safety(w)->setChecked(false);
    EXPECT_EQ(host.warnings, QStringList({"Das Abschalten der Sicherheitsabfragen ist gefährlich."}));
}
