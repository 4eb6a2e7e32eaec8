/*
 * Checks the engine's process-wide state: settings and their clamps, calculation mode choice, the
 * kept-state snapshot, progress, luminance weights and preview reduction. It also covers derived
 * colours, the scratch buffer, the random generator, alignment presets, and small maths, timer and
 * disk helpers. All of this state is global, so the fixture resets settings and progress and frees
 * the scratch buffer before each test, and frees it again after, keeping results independent of
 * test order.
 */
#include "MP_State.h"
#include "analysis/noise/MP_NoiseEstimate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace test_state {

namespace {

// Each test starts from the start values and an empty scratch buffer.
class State : public ::testing::Test {
protected:
    void SetUp() override
    {
        MP_ResetSettings();
        MP_ResetProgress();
        MP_FreeScratchBuffer();
    }
    void TearDown() override { MP_FreeScratchBuffer(); }
};

}  // namespace

TEST_F(State, CalcModeFallsBackToModesWithMemory)
{
    struct Case {
        double mem2, mem3;
        int32_t request;
        EMPCalcMode expected;
    };
    // Request 3 gives the GPU mode when index 3 reports memory, else the OpenCL CPU mode when
    // index 2 does, else plain CPU; request 2 needs memory on index 2, and request 1 gives CPU.
    const Case cases[] = {
        {0, 0, 3, MP_CALCMODE_CPU},
        {1e9, 0, 3, MP_CALCMODE_OPENCL_CPU},
        {0, 1e9, 3, MP_CALCMODE_OPENCL_GPU},
        {0, 1e9, 2, MP_CALCMODE_CPU},
        {1e9, 1e9, 2, MP_CALCMODE_OPENCL_CPU},
        {0, 0, 1, MP_CALCMODE_CPU},
    };
    for (const Case& c : cases) {
        // Reset per case so memory limits from the previous case do not carry over.
        MP_ResetSettings();
        MP_UI_SetMaxMemAllocSize(2, c.mem2);
        MP_UI_SetMaxMemAllocSize(3, c.mem3);
        MP_UI_SetCalcMode(c.request);
        EXPECT_EQ(MP_UI_GetCalcMode(), c.expected) << c.mem2 << " " << c.mem3 << " " << c.request;
    }
    // Values outside 1..3 leave the mode unchanged.
    MP_UI_SetCalcMode(0);
    EXPECT_EQ(MP_UI_GetCalcMode(), MP_CALCMODE_CPU);
    MP_UI_SetCalcMode(7);
    EXPECT_EQ(MP_UI_GetCalcMode(), MP_CALCMODE_CPU);
}

// A calculation on another picture changes settings and the noise grid;
// restore() puts back what was kept, and leaves the live state (modes,
// device limits, busy, cancel, abort, thumbnail progress) as it is now.
TEST_F(State, KeptStatePutsBackSettingsAndTheNoiseGridButNotTheLiveState)
{
    std::vector<uint16_t> image(size_t(300) * 200 * 3);
    // Values from 20000 to 23999 in a scattered pattern, giving the noise search something to
    // rank.
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = uint16_t(20000 + (i * 7919) % 4000);
    MP_FindBestRectangles(300, 200, image.data());
    // Copied so it can be compared byte for byte after restore.
    const SNoiseGrid grid = *MP_GetNoiseGrid();
    ASSERT_GT(grid.count, 0);
    MP_SetPreviewScalingFactor(1.0f);
    MP_SetLumWeights(0.2f, 0.5f, 0.3f);
    MP_SetMergeMode(2);
    MP_SetTimingLog(1);
    MP_UI_SetMaxMemAllocSize(2, 1e9);
    MP_UI_SetCalcMode(2);

    // The snapshot is taken here, after the settings above and before the changes below.
    const MP_KeptState kept;
    MP_SetPreviewScalingFactor(0.25f);
    MP_SetLumWeights(1.0f, 1.0f, 1.0f);
    MP_SetMergeMode(0);
    MP_SetTimingLog(0);
    MP_FindBestRectangles(40, 30, image.data());
    // The smaller image must yield a different grid, or the restore check below would prove
    // nothing.
    ASSERT_NE(MP_GetNoiseGrid()->count, grid.count);
    // These live values change after the snapshot and must survive restore.
    MP_UI_SetMaxMemAllocSize(2, 0.0);
    MP_UI_SetCalcMode(1);
    MP_SetBusy(1);
    MP_SetCancel(1);
    MP_SetThumbnailProgress(0.5f);
    kept.restore();

    EXPECT_EQ(MP_GetPreviewScalingFactor(), 1.0f);
    float r = 0, g = 0, b = 0;
    MP_GetLumWeights(&r, &g, &b);
    EXPECT_FLOAT_EQ(r, 0.2f);
    EXPECT_FLOAT_EQ(g, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.3f);
    EXPECT_EQ(MP_GetMergeMode(), 2);
    EXPECT_EQ(MP_GetTimingLog(), 1);
    EXPECT_EQ(std::memcmp(MP_GetNoiseGrid(), &grid, sizeof(grid)), 0);
    // The device limit and mode set before the snapshot are not brought back.
    EXPECT_EQ(MP_UI_GetMaxMemAllocSize(2), 0.0);
    EXPECT_EQ(MP_UI_GetCalcMode(), MP_CALCMODE_CPU);
    EXPECT_EQ(MP_GetBusy(), 1);
    EXPECT_EQ(MP_GetCancel(), 1);
    EXPECT_EQ(MP_GetThumbnailProgress(), 0.5f);
    // Cleared so the busy and cancel flags set here do not outlast the test.
    MP_SetBusy(0);
    MP_SetCancel(0);
}

TEST_F(State, MaxPictureSizeIsMegapixelsAtTwelveBytes)
{
    MP_UI_SetMaxMemAllocSize(1, 1073741824.0);
    // 1 GiB at 12 bytes a pixel: 1073741824 / 12 / 1e6 is about 89.48 megapixels.
    EXPECT_DOUBLE_EQ(MP_UI_GetMaxPictureSize(1), 1073741824.0 / 12.0 / 1e6);
    // Indexes outside the device range read as 0.
    EXPECT_EQ(MP_UI_GetMaxMemAllocSize(4), 0.0);
    EXPECT_EQ(MP_UI_GetMaxMemAllocSize(-1), 0.0);
}

TEST_F(State, ProgressOnlyRisesAndIsClamped)
{
    MP_SetProgress(0.5f);
    // A lower value is ignored, so progress stays at 0.5.
    MP_SetProgress(0.3f);
    EXPECT_FLOAT_EQ(MP_GetProgress(), 0.5f);
    MP_SetProgress(1.7f);
    EXPECT_FLOAT_EQ(MP_GetProgress(), 1.0f);
    MP_ResetProgress();
    EXPECT_FLOAT_EQ(MP_GetProgress(), 0.0f);
    MP_SetProgress(-2.0f);
    EXPECT_FLOAT_EQ(MP_GetProgress(), 0.0f);
}

TEST_F(State, LumWeightsAreNormalisedWhenTheSumIsPositive)
{
    struct Case {
        float in[3], out[3];
    };
    const Case cases[] = {
        {{1, 1, 2}, {0.25f, 0.25f, 0.5f}},
        {{0, 0, 0}, {0, 0, 0}},
        {{1, -1, 0}, {1, -1, 0}},  // sum 0: stored unchanged
        {{2, 0, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        // Weights are divided by their sum when it is positive: {1, 1, 2} has sum 4 and gives
        // 0.25, 0.25, 0.5.
        MP_SetLumWeights(c.in[0], c.in[1], c.in[2]);
        float r, g, b;
        MP_GetLumWeights(&r, &g, &b);
        EXPECT_FLOAT_EQ(r, c.out[0]);
        EXPECT_FLOAT_EQ(g, c.out[1]);
        EXPECT_FLOAT_EQ(b, c.out[2]);
    }
    float g = -5.0f;
    // g reads 0 because the last case stored {1, 0, 0}.
    MP_GetLumWeights(nullptr, &g, nullptr);  // null out-pointers are skipped
    EXPECT_FLOAT_EQ(g, 0.0f);
}

TEST_F(State, LumWeightPresets)
{
    float r = -1, g = -1, b = -1;
    MP_GetLumWeightPreset(2, &r, &g, &b);
    EXPECT_FLOAT_EQ(r, 0.2125f);
    EXPECT_FLOAT_EQ(g, 0.7154f);
    EXPECT_FLOAT_EQ(b, 0.0721f);
    MP_GetLumWeightPreset(3, &r, nullptr, nullptr);
    EXPECT_FLOAT_EQ(r, 0.299f);
    r = g = b = -1;
    // Types 4 and 0 are unknown, so r, g and b keep -1.
    MP_GetLumWeightPreset(4, &r, &g, &b);  // unknown type writes nothing
    MP_GetLumWeightPreset(0, &r, &g, &b);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(g, -1);
    EXPECT_EQ(b, -1);
}

TEST_F(State, ReducePreviewSizeTracksTheFactorOnlyForLargeImages)
{
    int32_t w = 0, h = 0;
    // 40000 x 100 is far below the area limit, so the halving to 20000 x 50 comes from the width,
    // which the extreme case below bounds at 32767.
    MP_ReducePreviewSize(40000, 100, &w, &h);
    EXPECT_EQ(w, 20000);
    EXPECT_EQ(h, 50);
    EXPECT_EQ(MP_GetPreviewReductionFactor(), 2);
    // A small image is returned as it is and keeps the factor from the previous call.
    MP_ReducePreviewSize(100, 100, &w, &h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 100);
    EXPECT_EQ(MP_GetPreviewReductionFactor(), 2);
    // The area limit: 30000 x 30000 = 9e8 > 536,870,911 -> 15000 x 15000.
    MP_ReducePreviewSize(30000, 30000, &w, &h);
    EXPECT_EQ(w, 15000);
    EXPECT_EQ(h, 15000);
    EXPECT_EQ(MP_GetPreviewReductionFactor(), 2);
    // A large image that needs no reduction restarts the factor at 1.
    MP_ReducePreviewSize(4000, 3000, &w, &h);
    EXPECT_EQ(MP_GetPreviewReductionFactor(), 1);
    // Extreme sizes: the product is taken in 64 bits.
    MP_ReducePreviewSize(2147483647, 2147483647, &w, &h);
    EXPECT_LE(w, 32767);
    EXPECT_LE(int64_t(w) * h, 536870911);
}

TEST_F(State, ClampedAndStoredSettings)
{
    // Each setter clamps: scaling to 0..1, gamma to 0.01..9.99, TM3d to at least 0, merge
    // parameter to 0..31 and compression level to 0..5.
    MP_SetPreviewScalingFactor(1.5f);
    EXPECT_FLOAT_EQ(MP_GetPreviewScalingFactor(), 1.0f);
    MP_SetPreviewScalingFactor(-1.0f);
    EXPECT_FLOAT_EQ(MP_GetPreviewScalingFactor(), 0.0f);
    MP_SetGamma(0.0f);
    EXPECT_FLOAT_EQ(MP_GetGamma(), 0.01f);
    MP_SetGamma(12.0f);
    EXPECT_FLOAT_EQ(MP_GetGamma(), 9.99f);
    MP_SetTM3d(-3);
    EXPECT_EQ(MP_GetTM3d(), 0);
    MP_SetMergeParameter(40.0f);
    EXPECT_FLOAT_EQ(MP_GetMergeParameter(), 31.0f);
    MP_SetMergeParameter(-1.0f);
    EXPECT_FLOAT_EQ(MP_GetMergeParameter(), 0.0f);
    MP_SetCompressionLevel(9);
    EXPECT_EQ(MP_GetCompressionLevel(), 5);
    MP_SetCompressionLevel(-9);
    EXPECT_EQ(MP_GetCompressionLevel(), 0);
    // One edge-protect value sets both a multiplier and an exponent.
    MP_SetTMEdgeProtect(1.0f);
    EXPECT_FLOAT_EQ(MP_GetTMEdgeProtectMul(), 1.0f);
    EXPECT_NEAR(MP_GetTMEdgeProtectExp(), 0.3f, 1e-6f);
}

TEST_F(State, ResetRestoresStartValues)
{
    // Changed first so the reset has something to undo.
    MP_SetKernelExponent(3.5f);
    MP_SetBusy(1);
    MP_SetBackgroundColor(0x123456);
    MP_ResetSettings();
    EXPECT_EQ(MP_GetLoopstep(), 1);
    EXPECT_FLOAT_EQ(MP_GetKernelExponent(), 4.0f);
    EXPECT_FLOAT_EQ(MP_GetUnitKernelMultiplier(), 0.5f);
    EXPECT_FLOAT_EQ(MP_GetLoopstepMultiplier(), 0.65f);
    EXPECT_FLOAT_EQ(MP_GetTMEdgeProtectExp(), 1.0f);
    EXPECT_FLOAT_EQ(MP_GetGamma(), 2.2f);
    EXPECT_FLOAT_EQ(MP_GetLatitudeExponent(), 1.7f);
    EXPECT_FLOAT_EQ(MP_GetPreviewMegapixels(), 1.0f);
    EXPECT_FLOAT_EQ(MP_GetMergeParameter(), 1.0f);
    EXPECT_EQ(MP_GetBusy(), 0);
    EXPECT_EQ(MP_GetTimingLog(), 1);
    EXPECT_EQ(MP_GetDeGhostBitmapMode(), 1);
    EXPECT_EQ(MP_GetStencilActive(), 1);
    EXPECT_EQ(MP_GetFilmTypPrePost(), 1);
    EXPECT_EQ(MP_GetMaxPixelPerKernelPack(), 8192);
    EXPECT_EQ(MP_GetRotationSearch(), 1);
    EXPECT_EQ(MP_GetBackgroundColor(), 0x2e2e2e);
    EXPECT_EQ(MP_GetFrameColor(1), 0x8f8f8f);
    EXPECT_EQ(MP_UI_GetCalcMode(), MP_CALCMODE_NONE);
}

TEST_F(State, DerivedColours)
{
    // Highlight: (7 x 0xff8528 + 3 x background) / 10 per channel.
    EXPECT_EQ(MP_DeriveHighlightColor(0x2e2e2e), ((7 * 0xff + 3 * 0x2e) / 10) << 16 |
                                                     ((7 * 0x85 + 3 * 0x2e) / 10) << 8 |
                                                     ((7 * 0x28 + 3 * 0x2e) / 10));
    // The stored highlight follows the default background 0x2e2e2e; by the formula above red is
    // (1785 + 138) / 10 = 192, green (931 + 138) / 10 = 106 and blue (280 + 138) / 10 = 41, with
    // integer division.
    EXPECT_EQ(MP_GetHighlightColor(), MP_DeriveHighlightColor(0x2e2e2e));

    struct Case {
        int32_t frame, type, expected;
    };
    // Type 0 halves each channel, 1 keeps it, 2 multiplies by 3/2 and 3 by 3, each channel
    // saturating at 255; 0x8f = 143 halves to 71 = 0x47.
    const Case frames[] = {
        {0x8f8f8f, 0, 0x474747}, {0x8f8f8f, 1, 0x8f8f8f},
        {0x8f8f8f, 2, 0xd6d6d6},  // 143 * 3 / 2 = 214
        {0xaa0a64, 2, 0xff0f96},  // red 170 -> 255, green 10 -> 15, blue 100 -> 150
        {0xab0000, 2, 0xff0000},  // 171 saturates
        {0x55aa20, 3, 0xffff60},  // red 85 -> 255, green 170 -> 255, blue 32 -> 96
        {0x101010, 3, 0x303030}, {0x0000ff, 3, 0x0000ff},  // blue capped at 255
    };
    for (const Case& c : frames)
        EXPECT_EQ(MP_DeriveFrameColor(c.frame, c.type), c.expected)
            << std::hex << c.frame << " " << c.type;

    // Shade: ((c >> 1) & 0x7f) + 30, times percent / 100, at most 255.
    EXPECT_EQ(MP_DeriveBackgroundShade(0x2e2e2e, 100), 0x353535);
    // By the formula above, 0x2e at 100 % gives 23 + 30 = 53 = 0x35 per channel; at 0 % each
    // channel is 0.
    EXPECT_EQ(MP_DeriveBackgroundShade(0x2e2e2e, 0), 0);
    EXPECT_EQ(MP_DeriveBackgroundShade(0xffffff, 5000), 0xffffff);  // clamped to 1000 %, capped
    EXPECT_EQ(MP_DeriveBackgroundShade(0x2e2e2e, -10), 0);
}

TEST_F(State, ScratchBufferGrowsOnlyAndEmptiesOnFailure)
{
    // A zero-byte request returns null rather than a buffer.
    EXPECT_EQ(MP_GetScratchBuffer(0), nullptr);
    void* a = MP_GetScratchBuffer(1000);
    ASSERT_NE(a, nullptr);
    std::memset(a, 0x5a, 1000);
    // A smaller request reuses the current block and keeps its content.
    EXPECT_EQ(MP_GetScratchBuffer(100), a);
    EXPECT_EQ(static_cast<unsigned char*>(a)[999], 0x5a);  // content kept
    EXPECT_EQ(MP_GetScratchBufferCapacity(), 1000u);
    // A larger request grows the buffer, and the capacity follows it.
    void* b = MP_GetScratchBuffer(2000);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(MP_GetScratchBufferCapacity(), 2000u);
    // An impossible request returns null and leaves the buffer empty; the
    // next request allocates again.
    EXPECT_EQ(MP_GetScratchBuffer(uint64_t(1) << 62), nullptr);
    EXPECT_EQ(MP_GetScratchBufferCapacity(), 0u);
    EXPECT_NE(MP_GetScratchBuffer(64), nullptr);
    MP_FreeScratchBuffer();
    EXPECT_EQ(MP_GetScratchBufferCapacity(), 0u);
}

TEST_F(State, RandomDrawsFollowTheRecurrence)
{
    // Draws are checked against fixed numbers, so any change to the recurrence shows; after a draw
    // the seed holds the new state, not the drawn value.
    MP_SetRandomSeed(0x12345678);
    EXPECT_EQ(MP_Random(), 13289);
    EXPECT_EQ(uint32_t(MP_GetRandomSeed()), 0xb3e97b5bu);
    EXPECT_EQ(MP_Random(), 23359);

    MP_SetRandomSeed(0x12345678);
    // Advancing without drawing leaves the seed equal to the value the first draw returns.
    MP_AdvanceRandomSeed();
    EXPECT_EQ(MP_GetRandomSeed(), 13289);

    // Streams are independent of the global generator and of each other.
    for (int i = 0; i < 8; ++i)
        MP_SetStreamSeed(i, 0x12345678);
    // Reseeding the global generator must not disturb the streams.
    MP_SetRandomSeed(1);
    EXPECT_EQ(MP_StreamRandom(3), 13289);
    EXPECT_EQ(MP_StreamRandom(3), 23359);
    // Stream 7 runs its own sequence, unaffected by the draws on stream 3.
    EXPECT_EQ(MP_StreamRandom(7), 13289);
    EXPECT_EQ(MP_GetRandomSeed(), 1);
    // Out-of-range stream indexes return 0.
    EXPECT_EQ(MP_StreamRandom(-1), 0);
    EXPECT_EQ(MP_StreamRandom(MP_RANDOM_STREAMS), 0);
}

TEST_F(State, AlignQualityPresets)
{
    MP_SetTimingLog(0);
    // The test expects quality 1 and scroll radius 0.1 after the out-of-range level 7.
    MP_SetAlignQuality(7);
    EXPECT_EQ(MP_GetAlignQuality().quality, 1);
    EXPECT_FLOAT_EQ(MP_GetAlignQuality().scroll_radius, 0.1f);
    MP_SetAlignQuality(3);
    const SAlignQuality& a = MP_GetAlignQuality();
    EXPECT_EQ(a.zoom_steps, 40);
    EXPECT_EQ(a.rotate_anglesteps, 14);
    EXPECT_EQ(a.mesh_patience, 90);
    EXPECT_EQ(a.scroll_patience, 50);
    EXPECT_EQ(a.max_passes, 7);
    EXPECT_EQ(a.scroll_innerpatience, 0x7fffffff);
    MP_SetAlignQuality(0);
    EXPECT_EQ(MP_GetAlignQuality().rotate_abtastrate, 80);
    EXPECT_FLOAT_EQ(MP_GetAlignQuality().rotate_maxangle, 4.0f);

    // With the timing log on, setting a level prints a block framed by dashed lines, with \r\n
    // line endings, that lists each parameter.
    MP_SetTimingLog(1);
    testing::internal::CaptureStdout();
    MP_SetAlignQuality(2);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("------------------------------------ \r\nAlign Quality: 2\r\n", 0), 0u);
    EXPECT_NE(out.find("MP_align_scroll_radius: 0.160000\r\n"), std::string::npos);
    EXPECT_NE(
        out.find("MP_align_rotate_abtastrate: 100\r\n------------------------------------ \r\n"),
        std::string::npos);
}

TEST_F(State, DeGhostLocalMethodAlwaysPrints)
{
    MP_SetTimingLog(0);
    testing::internal::CaptureStdout();
    // Printed even with the timing log off, ending in a plain \n.
    MP_SetDeGhostLocalMethod(2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "DeGhostLocalMethod: 2\n");
    EXPECT_EQ(MP_GetDeGhostLocalMethod(), 2);
}

TEST_F(State, MathsHelpers)
{
    // A zero vector is not divided by zero: each component comes back as 0.57734996, close to 1 /
    // sqrt(3).
    const MP_Float3 n = MP_Normalize3(0, 0, 0);
    EXPECT_EQ(n.x, 0.57734996f);
    EXPECT_EQ(n.y, 0.57734996f);
    EXPECT_EQ(n.z, 0.57734996f);
    const MP_Float3 u = MP_Normalize3(3, 0, 4);
    EXPECT_FLOAT_EQ(u.x, 0.6f);
    EXPECT_FLOAT_EQ(u.z, 0.8f);
    EXPECT_EQ(MP_ClampF(5, 0, 1), 1.0f);
    EXPECT_EQ(MP_ClampF(-5, 0, 1), 0.0f);
    EXPECT_EQ(MP_ClampI(7, 0, 3), 3);
    // Negative zero gives 0, not -1.
    EXPECT_EQ(MP_Sign(-0.0f), 0.0f);
    EXPECT_EQ(MP_Sign(-2.0f), -1.0f);
    EXPECT_FLOAT_EQ(MP_Log2(8.0f), 3.0f);
    EXPECT_FLOAT_EQ(MP_LogBase(100.0f, 10.0f), 2.0f);
}

TEST_F(State, TimersMeasureElapsedTime)
{
    // Taken before the timer starts, so the elapsed time from here must be at least the timer's.
    const double t = MP_GetPerfCounter();
    MP_StartTimer();
    // volatile keeps the loop from being dropped, so some time passes.
    volatile double sink = 0;
    for (int i = 0; i < 200000; ++i)
        sink = sink + std::sqrt(double(i));
    const double a = MP_GetTimerMs();
    EXPECT_GE(a, 0.0);
    EXPECT_GE(MP_GetElapsedMs(t), a);
    EXPECT_GE(MP_GetTimerMs(), a);
}

TEST_F(State, DiskSpaceOfTheTemporaryFolderAndOfAMissingPath)
{
    double total = 0, avail = 0;
    // /tmp is expected to exist, so both totals come back non-negative.
    MP_GetDiskSpace("/tmp", &total, &avail);
    EXPECT_GT(total, 0.0);
    EXPECT_GE(avail, 0.0);
    EXPECT_LE(avail, total);
    // A missing folder, a null path and an over-long path each give -1; for the missing folder
    // both results are -1.
    MP_GetDiskSpace("/no/such/folder/anywhere", &total, &avail);
    EXPECT_EQ(total, -1.0);
    EXPECT_EQ(avail, -1.0);
    MP_GetDiskSpace(nullptr, &total, &avail);
    EXPECT_EQ(total, -1.0);
    const std::string longPath(5000, 'a');
    MP_GetDiskSpace(longPath.c_str(), &total, &avail);
    EXPECT_EQ(total, -1.0);
}

}  // namespace test_state
