// Luminance weights: the presets land on whole percents in steps of 5, and
// the engine receives those positions, normalised to sum 1.
#include "postprocessing/options/CLuminanceWeights.h"

#include "GUI/HDRSlider.h"
#include "engine/MP_State.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Slider positions in whole percent, read as each slider's integer value.
struct SPositions {
    int r, g, b;
};

// Sliders 0, 1 and 2 are taken as red, green and blue.
SPositions positions(const CLuminanceWeights& weights)
{
    return {weights.slider(0)->value(), weights.slider(1)->value(), weights.slider(2)->value()};
}

// The start is 20/70/5, which sums to 95. Preset 3 gives 30/60/10 and preset 1 gives 35 on each
// slider. Preset -1 leaves the previous positions in place, and preset 2 returns to the start.
TEST(LuminanceWeights, PresetsGiveQuantisedPositions)
{
    QWidget page;
    CLuminanceWeights weights(&page);
    const SPositions start = positions(weights);
    EXPECT_EQ(start.r, 20);
    EXPECT_EQ(start.g, 70);
    EXPECT_EQ(start.b, 5);

    const struct {
        int preset;
        SPositions expected;
    } cases[] = {{3, {30, 60, 10}}, {1, {35, 35, 35}}, {-1, {35, 35, 35}}, {2, {20, 70, 5}}};
    for (const auto& c : cases) {
        weights.setPreset(c.preset);
        const SPositions got = positions(weights);
        EXPECT_EQ(got.r, c.expected.r) << c.preset;
        EXPECT_EQ(got.g, c.expected.g) << c.preset;
        EXPECT_EQ(got.b, c.expected.b) << c.preset;
    }
}

// apply divides each position by their sum: 20/95 ≈ 0.2105, 70/95 ≈ 0.7368, 5/95 ≈ 0.0526.
// setWeights also reaches the engine without apply: 0.299, 0.587 and 0.114 land on 30, 60 and 10,
// which sum to 100, so the engine gets exactly 0.30, 0.60 and 0.10.
TEST(LuminanceWeights, EngineReceivesTheSliderPositionsNormalised)
{
    QWidget page;
    CLuminanceWeights weights(&page);
    weights.apply();
    float r = 0, g = 0, b = 0;
    MP_GetLumWeights(&r, &g, &b);
    EXPECT_NEAR(r, 0.20f / 0.95f, 1e-6);
    EXPECT_NEAR(g, 0.70f / 0.95f, 1e-6);
    EXPECT_NEAR(b, 0.05f / 0.95f, 1e-6);
    EXPECT_NEAR(r, 0.2105f, 5e-5);
    EXPECT_NEAR(g, 0.7368f, 5e-5);
    EXPECT_NEAR(b, 0.0526f, 5e-5);

    weights.setWeights(0.299f, 0.587f, 0.114f);
    MP_GetLumWeights(&r, &g, &b);
    EXPECT_NEAR(r, 0.30f, 1e-6);
    EXPECT_NEAR(g, 0.60f, 1e-6);
    EXPECT_NEAR(b, 0.10f, 1e-6);
    EXPECT_EQ(weights.slider(1)->value(), 60);
}

// After balance every case sums to 100. The remainder is shared in proportion to the other two
// sliders: 60 splits 0:0 equally into 30/30, and 80 splits 50:50 into 40/40. The sender itself can
// move: red set to 60 from 20/70/5 ends at 65, with green 35 and blue 0.
TEST(LuminanceWeights, BalanceKeepsTheSumAtAHundredPercent)
{
    const struct {
        SPositions start;
        int sender;
        int moved;
        SPositions expected;
    } cases[] = {{{20, 70, 5}, 0, 60, {65, 35, 0}},
                 {{0, 40, 0}, 1, 40, {30, 40, 30}},
                 {{50, 50, 0}, 2, 20, {40, 40, 20}},
                 {{20, 70, 5}, 1, 100, {0, 100, 0}}};
    for (const auto& c : cases) {
        QWidget page;
        CLuminanceWeights weights(&page);
        weights.slider(0)->setValueQuantised(c.start.r);
        weights.slider(1)->setValueQuantised(c.start.g);
        weights.slider(2)->setValueQuantised(c.start.b);
        weights.slider(c.sender)->setValueQuantised(c.moved);
        weights.balance(c.sender);
        const SPositions got = positions(weights);
        EXPECT_EQ(got.r, c.expected.r) << c.sender << " to " << c.moved;
        EXPECT_EQ(got.g, c.expected.g) << c.sender << " to " << c.moved;
        EXPECT_EQ(got.b, c.expected.b) << c.sender << " to " << c.moved;
    }
}

} // namespace
