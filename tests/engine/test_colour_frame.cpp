// The colour kernel frame: the log-power and channel table workers, the
// final blend, the plain and blending row templates, and the pass
// invariants of every colour kernel (thread counts, in place).
#include "colour/MP_ColourFrame.h"
#include "colour_test_support.h"

#include "MP_Geometry.h"
#include "MP_KernelRows.h"
#include "MP_Progress.h"

#include <cmath>

namespace test_colour_frame {

using namespace colour_kernels;

namespace {

using ColourFrame = ColourKernel;

// One job context shared by the tests here; it is passed to every MP_ColourBeginJob call, and the
// tests then fill fields of the returned context before running a worker.
SColourJobContext g_testJob;

TEST_F(ColourFrame, LogPowerMappingFollowsTheCurveValue)
{
    // The cases fit p = 2.5 u up to u = 0.5 and p = 1.25 + 10 (u − 0.5) above it; for example, 0.8
    // gives 4.25.
    struct Case {
        float u, p;
    } cases[] = {{0.0f, 0.0f},  {0.2f, 0.5f},  {0.4f, 1.0f},
                 {0.5f, 1.25f}, {0.8f, 4.25f}, {1.0f, 6.25f}};
    for (const auto& c : cases) {
        float p = -1.0f, s = -1.0f;
        MP_LogPowerFromValue(c.u, &p, &s);
        EXPECT_NEAR(p, c.p, 1e-5f) << c.u;
        // The scale is 1 / ln(2)^p, so the table value at full white, scale × ln(1 + 1)^p, comes
        // to 1.
        EXPECT_NEAR(s, 1.0f / std::pow(std::log(2.0f), c.p), 1e-4f * s) << c.u;
    }
}

TEST_F(ColourFrame, LogPowerTableRunsFromZeroToOne)
{
    for (int32_t threads : {1, 3}) {
        MP_SetThreadCountInternal(threads);
        // The table is built under both thread counts, and the context carries the power and scale
        // that the worker reads.
        SColourJobContext& c = MP_ColourBeginJob(g_testJob, 1, 1, nullptr, nullptr, nullptr, -1);
        MP_LogPowerFromValue(0.7f, &c.logPower, &c.logScale);
        MP_ColourRunTable(MP_CalcLogPowerTable_Lut, c);
        const float* t = MP_GetColourPowerTable();
        EXPECT_EQ(t[0], 0.0f);
        EXPECT_NEAR(t[65535], 1.0f, 1e-4f);
        // Entry i is scale × ln(1 + i / 65535)^power, checked here at the middle entry.
        EXPECT_NEAR(t[32768],
                    c.logScale * std::pow(std::log(1.0f + 32768.0f * MP_INV65535), c.logPower),
                    1e-6f);
        // Every 97th entry is compared with its neighbour below, and the table must not fall at
        // any sampled step.
        for (int32_t i = 1; i < 65536; i += 97)
            ASSERT_GE(t[i], t[i - 1]) << i;
    }
}

TEST_F(ColourFrame, ChannelTablesHoldThreePowers)
{
    MP_SetThreadCountInternal(3);
    SColourJobContext& c = MP_ColourBeginJob(g_testJob, 1, 1, nullptr, nullptr, nullptr, -1);
    c.channelExp[0] = 1.525f;
    c.channelExp[1] = 1.0f;
    c.channelExp[2] = 0.525f;
    // Three exponents fill three tables: the power table with x^1.525, the curve table with x^1.0
    // and the blue table with x^0.525.
    MP_ColourRunTable(MP_CalcChannelTables_Lut, c);
    for (int32_t i : {0, 1, 1000, 32768, 65535}) {
        const double x = double(float(i) * MP_INV65535);
        // Exact equality: each entry must be the double-precision power rounded once to float.
        EXPECT_EQ(MP_GetColourPowerTable()[i], float(std::pow(x, double(1.525f)))) << i;
        EXPECT_EQ(MP_GetColourCurveTable()[i], float(x)) << i;
        EXPECT_EQ(MP_GetColourBlueTable()[i], float(std::pow(x, double(0.525f)))) << i;
    }
}

// The final blend over an original and an effect image of 4 x 3.
struct BlendCase {
    const char* what;
    float method, opacity;
    bool geometry;
};

Image FinalBlend(const BlendCase& bc, const Image& original, Image effect, MP_Params& p)
{
    const int32_t w = 4, h = 3;
    // Row 0 holds the blend method in element 0 and the opacity in percent in element 1; method 0
    // at 100 copies the effect unchanged, and 3 is multiply.
    p.p[0][0] = bc.method;
    p.p[0][1] = bc.opacity;
    if (bc.geometry) {
        // A small ellipse around (0.1, 0.1): most pixels lie outside it.
        const float set[8] = {1, 0.1f, 0.1f, 0.05f, 0.05f, 1, 0.0f, 0.0f};
        std::memcpy(p.p[1], set, sizeof(set));
    }
    // Geometry is prepared before the job starts, and this call is what leaves geometry_needed set
    // on the block.
    EXPECT_EQ(MP_PrepareGeometry(w, h, 1, &p), MP_SUCCESS);
    // The output is filled with 7, so any pixel the blend fails to write shows up.
    Image out(original.size(), 7);
    SColourJobContext& c = MP_ColourBeginJob(
        g_testJob, w, h, const_cast<uint16_t*>(original.data()), out.data(), &p, 0);
    // The effect image goes in third; the original is the source and out is the destination.
    c.third = effect.data();
    MP_ColourFinalBlend(c);
    return out;
}

TEST_F(ColourFrame, FinalBlendAppliesLayerThenOpacityThenGeometry)
{
    const Image original = Noise(4, 3, 9000), effect = Gray(4, 3, 40000);
    auto p = Block(-1, -1);
    // No blending called for: the effect image is copied unchanged.
    EXPECT_EQ(FinalBlend({"copy", 0, 100, false}, original, effect, *p), effect);
    // Opacity 0: the original through the number format.
    p = Block(-1, -1);
    EXPECT_EQ(FinalBlend({"opacity 0", 0, 0, false}, original, effect, *p),
              RoundTripImage(original));
    // Multiply at 100 %: o x e.
    p = Block(-1, -1);
    const Image mul = FinalBlend({"multiply", 3, 100, false}, original, effect, *p);
    for (size_t i = 0; i < mul.size(); ++i)
        EXPECT_EQ(mul[i], MP_StoreSample(MP_SampleToFloat(original[i]) * MP_SampleToFloat(40000)))
            << i;
    // A geometry set that misses a pixel keeps the original there.
    p = Block(-1, -1);
    const Image geo = FinalBlend({"geometry", 0, 100, true}, original, effect, *p);
    EXPECT_GT(p->geometry_needed, 0);
    // Pixel (2, 0) lies outside the small ellipse, so it keeps the round-tripped original.
    EXPECT_EQ(Get(geo, 4, 3, 2, 0), RoundTrip(Get(original, 4, 3, 2, 0)));
    EXPECT_EQ(Get(geo, 4, 3, 2, 1), RoundTrip(Get(original, 4, 3, 2, 1)));
}

// An effect that halves every channel, for the row templates.
struct SHalve {
    // The row templates construct the effect from the job context and block, then call it for each
    // pixel with the original as floats; the second argument is unused.
    SHalve(const SColourJobContext&, const MP_Params&) {}
    MP_RGB operator()(MP_RGB o, const uint16_t*) const
    {
        return {o.r * 0.5f, o.g * 0.5f, o.b * 0.5f};
    }
};

TEST_F(ColourFrame, PlainAndBlendingWorkersAgreeWithoutBlending)
{
    const int32_t w = 5, h = 4;
    const Image src = Noise(w, h);
    auto p = Block(-1, 0);
    ASSERT_EQ(MP_PrepareGeometry(w, h, 1, p.get()), MP_SUCCESS);
    Image plain(src.size()), blend(src.size());
    for (auto* out : {&plain, &blend}) {
        SColourJobContext& c = MP_ColourBeginJob(g_testJob, w, h, const_cast<uint16_t*>(src.data()),
                                                 out->data(), p.get(), 0);
        // Block(-1, 0) gives a layer row of defaults, so no blending is requested and both workers
        // must give the same output.
        EXPECT_FALSE(MP_ColourBlends(c));
        TaskFuncParams t;
        t.params = p.get();
        t.context = &c;
        t.begin = 0;
        // One task covers every row, 0 to h.
        t.end = h;
        if (out == &plain)
            MP_ColourPixelRows<SHalve, false>(t);
        else
            MP_ColourPixelRows<SHalve, true>(t);
    }
    EXPECT_EQ(plain, blend);
    EXPECT_EQ(Get(plain, w, 2, 1, 1),
              MP_StoreSample(MP_SampleToFloat(Get(src, w, 2, 1, 1)) * 0.5f));
}

// ---------------------------------------------------------------------------
// Every colour kernel: thread counts 1, 3 and 8 and in place give one
// result, with the plain and with the blending worker.
// ---------------------------------------------------------------------------
struct KernelCase {
    const char* name;
    int32_t sliders, curveRow, layerRow, geometryRow;
    // The controls go to element 0 of rows 0 onward; a row number of −1 means the kernel has no
    // such row.
    std::vector<float> controls;  // element 0 of rows 0..
    // False for the three kernels that report no progress at all.
    bool progress = true;         // reports progress within its span
};

const KernelCase kKernels[] = {
    {"MP_calcPixelBasicTools", 3, 3, 4, 5, {0.7f, 0.6f, 0.4f}},
    {"MP_calcPixelHighlightRecover", 3, -1, 3, 4, {0.8f, 0.5f, 1.0f}},
    {"MP_calcPixelHighlightProtect", 3, -1, 3, 4, {0.3f, 0.8f, 0.6f}, false},
    {"MP_calcPixelColorTemperature", 1, 1, 2, 3, {0.8f}},
    {"MP_calcPixelDaytime", 1, 1, 2, 3, {0.3f}},
    {"MP_calcPixelHSL", 3, 3, 4, 5, {0.6f, 0.7f, 0.45f}},
    {"MP_calcPixelAdjustHSL", 4, -1, 5, 6, {0.7f, 0.8f, 0.6f, 0.3f}},
    {"MP_calcPixelReExposePicture", 2, -1, -1, -1, {0.45f, 0.8f}, false},
    {"MP_calcPixelSyntheticExposePicture", 1, -1, -1, -1, {0.7f}, false},
};

TEST_F(ColourFrame, EveryKernelIsStableAcrossThreadsAndInPlace)
{
    const int32_t w = 7, h = 150;  // more than one band of 64 rows
    const Image src = Noise(w, h);
    for (const auto& k : kKernels) {
        SCOPED_TRACE(k.name);
        auto p = Block(k.curveRow, k.layerRow);
        for (size_t i = 0; i < k.controls.size(); ++i)
            p->p[i][0] = k.controls[i];
        // This kernel reads further elements of row 4, set here to nonzero values.
        if (std::string(k.name) == "MP_calcPixelAdjustHSL") {
            p->p[4][2] = 0.5f;
            p->p[4][3] = 0.3f;
            p->p[4][4] = 0.3f;
        }
        ExpectStableResult(k.name, w, h, *p, src);
        if (k.geometryRow < 0)
            continue;
        // A second pass runs with geometry and layer rows set, so the blending worker is used.
        AddBlend(*p, k.geometryRow, k.layerRow);
        ExpectStableResult(k.name, w, h, *p, src);
    }
}

TEST_F(ColourFrame, KernelTablesNameTheRowsTheKernelsRead)
{
    for (const auto& k : kKernels) {
        // The row numbers in the table must match what the kernel table reports, for every kernel
        // that has that row.
        if (k.geometryRow >= 0)
            EXPECT_EQ(MP_GetKernelGeometryRow(k.name), k.geometryRow) << k.name;
        if (k.curveRow >= 0)
            EXPECT_EQ(MP_GetKernelCurveRow(k.name), k.curveRow) << k.name;
    }
}

// Progress runs from the offset to offset + span (or is not reported).
TEST_F(ColourFrame, ProgressStaysWithinItsSpan)
{
    // Static, because the sink is a capture-free lambda and cannot reach a local vector.
    static std::vector<float> seen;
    MP_SetProgressSink([](int32_t, float f) { seen.push_back(f); });
    const int32_t w = 5, h = 300;  // 4 bands of 64 rows with one thread
    const Image src = Noise(w, h);
    for (const auto& k : kKernels) {
        seen.clear();
        auto p = Block(k.curveRow, k.layerRow);
        for (size_t i = 0; i < k.controls.size(); ++i)
            p->p[i][0] = k.controls[i];
        Image s = src, d(src.size());
        // Offset 0.25 and span 0.5, so every report must lie above 0.25 and the last must be
        // exactly 0.75.
        ASSERT_EQ(
            MP_DispatchKernel(k.name, w, h, s.data(), d.data(), 6, 6, p.get(), 2, 0.25f, 0.5f),
            MP_SUCCESS);
        if (!k.progress) {
            EXPECT_TRUE(seen.empty()) << k.name;
            continue;
        }
        ASSERT_FALSE(seen.empty()) << k.name;
        EXPECT_FLOAT_EQ(seen.back(), 0.75f) << k.name;
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_GT(seen[i], 0.25f) << k.name;
            EXPECT_LE(seen[i], 0.75f) << k.name;
            if (i > 0)
                EXPECT_GE(seen[i], seen[i - 1]) << k.name;
        }
    }
    // Removing the sink keeps later tests from writing into the static vector.
    MP_SetProgressSink(nullptr);
}

TEST_F(ColourFrame, EmptyImagesAreAccepted)
{
    for (const auto& k : kKernels) {
        auto p = Block(k.curveRow, k.layerRow);
        // Width 0 with height 5, and the same three-sample buffer serves as both source and
        // destination.
        Image none(3, 9);
        EXPECT_EQ(
            MP_DispatchKernel(k.name, 0, 5, none.data(), none.data(), 6, 6, p.get(), -1, 0, 1),
            MP_SUCCESS)
            << k.name;
    }
}

}  // namespace

}  // namespace test_colour_frame
