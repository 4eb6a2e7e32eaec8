// The counts that bound a colour or contrast kernel's work come out of its
// controls reader held to the slider's range, whatever a preset holds.
#include "colour/MP_BasicTools.h"
#include "colour/MP_ChainedComposites.h"
#include "colour/MP_ColorTemperature.h"
#include "colour/MP_Grain.h"
#include "colour/MP_RGBTransform.h"
#include "contrast/MP_ArtifactsDither.h"
#include "contrast/MP_ChromaBalance.h"
#include "contrast/MP_FlowGather.h"
#include "contrast/MP_Morphology.h"
#include "contrast/MP_Popart.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>

namespace test_controls_readers {

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// One reader under test: row names the control that is set to each hostile value, count pulls the
// bounded field out of the reader's result, and the four ints are the counts expected at NaN,
// +inf, -inf and 0.5.
struct CountCase {
    const char* name;
    int32_t row;  // the control p[row][0] the count comes from
    std::function<int32_t(const MP_Params*)> count;
    int32_t atNaN, atPlusInf, atMinusInf, atHalf;
};

TEST(ControlsReaders, CountsFromHostileControlsStayInTheSlidersRange)
{
    // For example, FlowGather length gives 1 for NaN or -inf, 100 for +inf and 50 for 0.5.
    const CountCase cases[] = {
        {"HighlightProtect passes", 0,
         [](const MP_Params* p) { return MP_ReadHighlightProtectControls(p).passes; }, 1, 10, 1, 5},
        {"Kaleidoskop sectors", 0,
         [](const MP_Params* p) { return MP_ReadKaleidoskopControls(p).sectors; }, 3, 16, 3, 9},
        {"AutoRGBTransform rounds", 1,
         [](const MP_Params* p) { return MP_ReadAutoRGBTransformControls(p).rounds; }, 5, 11, 5, 8},
        {"FractalGrain levels", 2,
         [](const MP_Params* p) { return MP_ReadFractalGrainControls(p).levels; }, 0, 50, 0, 25},
        {"AnalogGrain texture", 0,
         [](const MP_Params* p) { return int32_t(MP_ReadAnalogGrainControls(p).slot); }, 900, 917,
         900, 908},
        {"Popart tiles", 0, [](const MP_Params* p) { return MP_ReadPopartControls(p).tiles; }, 1,
         10, 1, 5},
        {"RemoveArtifacts spread", 1,
         [](const MP_Params* p) { return MP_ReadRemoveArtifactsControls(p).spread; }, 1, 9, 1, 5},
        {"BalanceChroma iterations", 1,
         [](const MP_Params* p) { return MP_ReadBalanceChromaControls(p).iterations; }, 1, 20, 1,
         10},
        {"Erode steps", 0, [](const MP_Params* p) { return MP_ReadErodeControls(p).steps; }, 1, 10,
         1, 5},
        {"Doppler radius", 0, [](const MP_Params* p) { return MP_ReadDopplerControls(p).steps; }, 1,
         10, 1, 5},
        {"FlowGather length", 1,
         [](const MP_Params* p) { return MP_ReadFlowGatherControls(p).length; }, 1, 100, 1, 50},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        // 1e30 and -1e30 must give the same counts as +inf and -inf; in every listed case NaN
        // lands on the same value as -inf.
        const float values[] = {kNaN, kInf, -kInf, 1e30f, -1e30f, 0.5f};
        const int32_t expected[] = {c.atNaN,     c.atPlusInf,  c.atMinusInf,
                                    c.atPlusInf, c.atMinusInf, c.atHalf};
        for (int32_t i = 0; i < 6; ++i) {
            MP_Params p;
            // Each value gets a freshly zeroed block, so every other control is 0 and nothing
            // carries over from the value before.
            std::memset(&p, 0, sizeof(p));
            p.previewscalingfactor = 1.0f;
            p.p[c.row][0] = values[i];
            EXPECT_EQ(c.count(&p), expected[i]) << "control " << values[i];
        }
    }
}

// The daytime's hour indexes hourly tables of 25 entries: it stays below 24.
TEST(ControlsReaders, DaytimeHourStaysInsideTheDay)
{
    const float values[] = {kNaN, kInf, -kInf, 1e30f, -1e30f, 0.5f};
    // 0.5 maps to 12·0.9999 = 11.9988 and +inf or 1e30 to 23.9976; NaN and the negatives give 0.
    const float expected[] = {0.0f, 24.0f * 0.9999f, 0.0f, 24.0f * 0.9999f, 0.0f, 12.0f * 0.9999f};
    for (int32_t i = 0; i < 6; ++i) {
        // Unlike the count cases, this block leaves previewscalingfactor at 0.
        MP_Params p;
        std::memset(&p, 0, sizeof(p));
        p.p[0][0] = values[i];
        EXPECT_FLOAT_EQ(MP_ReadDaytimeControls(&p).hour, expected[i]) << values[i];
    }
}

}  // namespace

}  // namespace test_controls_readers
