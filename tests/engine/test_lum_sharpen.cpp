/*
 * Tests the HD, UHD and masked HD luminance sharpening kernels, run through the dispatcher with
 * the lum_hd_tests helpers. The checks cover the quality tables and agreement with a reference
 * estimate plus the sharpening formula. They also cover flat images, edge contrast on a blurred
 * step, controls that give no effect, geometry masking, in-place and thread-count independence,
 * progress per column band, out-of-range controls and allocation failure. Each Kernel record ties
 * a dispatcher name to its control rows, default quality and settings variant. Defaults builds a
 * parameter block from it, which each test edits before calling RunKernel.
 */
#include "MP_Geometry.h"
#include "denoise/MP_DeNoiseLumHD.h"
#include "lum_hd_test_support.h"
#include "sharpen/MP_HDLumSharpen.h"

#include <limits>
#include <string>

namespace test_lum_sharpen {

using namespace lum_hd_tests;

namespace {

struct Kernel {
    const char* name;
    Rows rows;
    float quality;  // the operator's default "Qualität"
    // Selects which settings table MP_GetHDLumSharpenSettings returns for the kernel.
    EHDLumSharpenVariant variant;
    bool masked;
};

const Kernel kHD = {"MP_calcPixelHDLumSharpen", kPlainRows, 0.223f, MP_HDLUMSHARPEN_HD, false};
const Kernel kUHD = {"MP_calcPixelUHDLumSharpen", kPlainRows, 0.5f, MP_HDLUMSHARPEN_UHD, false};
const Kernel kMasked = {"MP_calcPixelMaskHDLumSharpen", kMaskRows, 0.223f, MP_HDLUMSHARPEN_HD,
                        true};
// Only the unmasked kernels, for checks whose expectations hold only without the mask passes.
const Kernel kPlainKernels[] = {kHD, kUHD};

const SDeNoiseLumSettings& SettingsOf(const Kernel& k)
{
    return MP_GetHDLumSharpenSettings(k.variant);
}

// Builds a block with strength s, 0.5 unless given, and the kernel's own default quality.
std::unique_ptr<MP_Params> Defaults(const Kernel& k, float s = 0.5f)
{
    return Block(k.rows, s, k.quality);
}

// u = c0 + 1.2 (c0 - m) in the kernel's order of operations.
float Sharpened(float c0, float m)
{
    // Written as t = 2c0 - m, then t + 0.2(t - c0) so the float rounding follows the kernel; e.g.
    // c0 = 0.5, m = 0.4 gives t = 0.6 and 0.62.
    const float t = 2.0f * c0 - m;
    return t + 0.2f * (t - c0);
}

// Reads channel 0 of pixel (x, y).
int32_t Sample(const Image& img, int32_t w, int32_t x, int32_t y)
{
    return img[(size_t(y) * w + x) * 3];
}

}  // namespace

TEST(LumSharpen, QualityRadiiAndStrength)
{
    struct Case {
        EHDLumSharpenVariant v;
        float control;
        int32_t d, L;
    } cases[] = {
        {MP_HDLUMSHARPEN_HD, 0.0f, 1, 1},    {MP_HDLUMSHARPEN_HD, 0.223f, 2, 3},
        {MP_HDLUMSHARPEN_HD, 1.0f, 2, 10},   {MP_HDLUMSHARPEN_UHD, 0.0f, 2, 11},
        {MP_HDLUMSHARPEN_UHD, 0.5f, 2, 15},  {MP_HDLUMSHARPEN_UHD, 1.0f, 2, 20},
        {MP_HDLUMSHARPEN_HD, 40.0f, 2, 10},  // held inside the ten-entry tables
        {MP_HDLUMSHARPEN_UHD, -2.0f, 2, 11},
    };
    for (const Case& c : cases) {
        const SDeNoiseLumSettings& s = MP_GetHDLumSharpenSettings(c.v);
        // The quality index picks the patch radius d from patchRadius and the search size L as
        // searchBase plus the index; HD at 0.223 gives d 2 and L 3, and controls of 40 and -2 land
        // on the table ends.
        const int32_t q = MP_DeNoiseLumQuality(c.control);
        EXPECT_EQ(s.patchRadius[q], c.d) << c.control;
        EXPECT_EQ(s.searchBase + q, c.L) << c.control;
        EXPECT_EQ(s.bandMultiplier, 1);  // UHD keeps the band count of HD
        // Both variants read the same curve, layer and geometry rows.
        EXPECT_EQ(s.curveRow, 2);
        EXPECT_EQ(s.layerRow, 3);
        EXPECT_EQ(s.geometryRow, 4);
    }
    // The expected strength is compared exactly, to float precision.
    EXPECT_FLOAT_EQ(MP_DeNoiseLumStrength(0.5f, 1.0f), 0.022501f);
}

TEST(LumSharpen, MatchesStraightforwardSharpen)
{
    // Small image: corners, edges and the interior path all occur.
    const int32_t w = 48, h = 40;
    const Image src = NoisyRamp(w, h, 2500);
    struct Case {
        Kernel k;
        float quality;
    } cases[] = {{kHD, 0.0f}, {kHD, 0.223f}, {kUHD, 0.0f}};
    for (const Case& c : cases) {
        auto p = Defaults(c.k);
        // p[1][0] holds the quality control.
        p->p[1][0] = c.quality;
        const Image out = RunKernel(c.k.name, w, h, *p, src);
        const SDeNoiseLumSettings& s = SettingsOf(c.k);
        const int32_t q = MP_DeNoiseLumQuality(c.quality);
        int32_t mismatches = 0, changed = 0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                // The reference uses the same patch radius and search size the kernel's tables
                // give for this quality.
                const MP_RGB m =
                    ReferenceEstimate(src, w, h, *p, s.patchRadius[q], s.searchBase + q, x, y);
                const uint16_t* i = &src[(size_t(y) * w + x) * 3];
                const uint16_t* o = &out[(size_t(y) * w + x) * 3];
                const float mc[3] = {m.r, m.g, m.b};
                for (int32_t ch = 0; ch < 3; ++ch) {
                    // The expected sample sharpens the source channel against the reference
                    // estimate and stores the result.
                    const uint16_t e = MP_StoreSample(Sharpened(MP_SampleToFloat(i[ch]), mc[ch]));
                    mismatches += o[ch] != e;
                    // More changed channels than pixels are required, so the sharpening acts and
                    // the match is not trivial.
                    changed += o[ch] != ThroughFloat(i[ch]);
                }
            }
        EXPECT_EQ(mismatches, 0) << c.k.name << " quality " << c.quality;
        EXPECT_GT(changed, w * h) << c.k.name;
    }
}

TEST(LumSharpen, FlatImageKeepsItsColour)
{
    for (const Kernel& k : {kHD, kUHD, kMasked})
        for (uint16_t v : {uint16_t(0), uint16_t(1234), uint16_t(40000), uint16_t(65535)}) {
            // A flat 48 by 40 image at each level, including both extremes, must stay within 1 of
            // its value at full strength.
            const Image flat(size_t(48) * 40 * 3, v);
            auto p = Defaults(k, 1.0f);
            for (uint16_t o : RunKernel(k.name, 48, 40, *p, flat))
                ASSERT_LE(std::abs(int32_t(o) - int32_t(v)), 1) << k.name << " " << v;
        }
}

TEST(LumSharpen, RaisesEdgeContrastOnABlurredStep)
{
    const int32_t w = 48, h = 40;
    const Image step = BlurredStep(w, h, 1000, 64500, 8);
    for (const Kernel& k : kPlainKernels) {
        auto p = Defaults(k, 1.0f);
        const Image out = RunKernel(k.name, w, h, *p, step);
        // The middle row crosses the step.
        const int32_t y = h / 2;
        // The edge gets steeper.
        int32_t steepIn = 0, steepOut = 0, lowest = 65535, highest = 0;
        for (int32_t x = 1; x < w; ++x) {
            const int32_t dIn = Sample(step, w, x, y) - Sample(step, w, x - 1, y);
            const int32_t dOut = Sample(out, w, x, y) - Sample(out, w, x - 1, y);
            steepIn = std::max(steepIn, dIn);
            steepOut = std::max(steepOut, dOut);
            lowest = std::min(lowest, Sample(out, w, x, y));
            highest = std::max(highest, Sample(out, w, x, y));
        }
        // The largest rise between neighbours must grow.
        EXPECT_GT(steepOut, steepIn) << k.name;
        // The flat sides next to the ramp over- and undershoot: the dark
        // side darkens, the bright side brightens.
        for (int32_t x : {w / 2 - 6, w / 2 - 5})
            EXPECT_LT(Sample(out, w, x, y), Sample(step, w, x, y)) << k.name << " x " << x;
        for (int32_t x : {w / 2 + 4, w / 2 + 5})
            EXPECT_GT(Sample(out, w, x, y), Sample(step, w, x, y)) << k.name << " x " << x;
        // Where u leaves 0..1 the stored channel is 0 or 65535.
        EXPECT_EQ(lowest, 0) << k.name;
        // Under- and overshoot reach the clamp at both ends.
        EXPECT_EQ(highest, 65535) << k.name;
        // Far from the edge the flat sides stay.
        EXPECT_LE(std::abs(Sample(out, w, 2, y) - 1000), 1) << k.name;
        EXPECT_LE(std::abs(Sample(out, w, w - 3, y) - 64500), 1) << k.name;
    }
}

TEST(LumSharpen, NoEffectGivesTheSourceThroughFloat)
{
    const int32_t w = 48, h = 40;
    // Random grey values: no patch is within an index step of another.
    Image src(size_t(w) * h * 3);
    // A fixed seed makes the random picture the same on each run.
    MP_SetRandomSeed(99);
    for (size_t i = 0; i < src.size(); i += 3)
        src[i] = src[i + 1] = src[i + 2] = uint16_t(MP_Random() * 2);
    const Image expected = AllThroughFloat(src);
    for (const Kernel& k : kPlainKernels) {
        auto zeroStrength = Defaults(k, 0.0f);  // h = 0.000001: m = c0
        EXPECT_EQ(RunKernel(k.name, w, h, *zeroStrength, src), expected) << k.name;
        auto preview = Defaults(k);
        // A preview scaling factor of 0 must also leave the source unchanged apart from the float
        // round trip.
        preview->previewscalingfactor = 0.0f;
        EXPECT_EQ(RunKernel(k.name, w, h, *preview, src), expected) << k.name;
        auto zeroCurve = Defaults(k, 1.0f);
        // A zero value in curve row 2 gives no effect.
        SetCurve(*zeroCurve, 2, 0.0f);
        EXPECT_EQ(RunKernel(k.name, w, h, *zeroCurve, NoisyRamp(w, h, 2000)),
                  AllThroughFloat(NoisyRamp(w, h, 2000)))
            << k.name;
        auto zeroOpacity = Defaults(k, 1.0f);
        // Zero opacity in p[3][1] gives no effect.
        zeroOpacity->p[3][1] = 0.0f;
        EXPECT_EQ(RunKernel(k.name, w, h, *zeroOpacity, NoisyRamp(w, h, 2000)),
                  AllThroughFloat(NoisyRamp(w, h, 2000)))
            << k.name;
    }
}

TEST(LumSharpen, PixelsOutsideTheGeometryKeepTheirValue)
{
    const int32_t w = 48, h = 40;
    const Image src = NoisyRamp(w, h, 2000);
    for (const Kernel& k : kPlainKernels) {
        auto p = Defaults(k, 1.0f);
        AddBlend(*p, k.rows);
        // A separate copy is prepared so the geometry opacity can be asked for each pixel.
        MP_Params prepared = *p;
        const Image out = RunKernel(k.name, w, h, *p, src);
        ASSERT_EQ(MP_PrepareGeometry(w, h, k.rows.geometry, &prepared), MP_SUCCESS);
        int32_t outside = 0, changed = 0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const size_t i = (size_t(y) * w + x) * 3;
                bool same = true;
                for (int32_t c = 0; c < 3; ++c)
                    same = same && out[i + c] == ThroughFloat(src[i + c]);
                // Pixels with opacity at or below 0 must come out as the source through float.
                if (MP_calcGeometryMethodOpacity(x, y, w, h, k.rows.geometry, &prepared) <= 0.0f) {
                    ++outside;
                    EXPECT_TRUE(same) << k.name << " " << x << "," << y;
                } else {
                    changed += !same;
                }
            }
        // Both outside and changed pixels must occur for the check to mean anything.
        EXPECT_GT(outside, 0) << k.name;
        EXPECT_GT(changed, 0) << k.name;
    }
}

TEST(LumSharpen, InPlaceAndThreadCountsGiveOneResult)
{
    struct Size {
        int32_t w, h;
    } sizes[] = {{48, 40}, {200, 24}, {1, 30}, {30, 1}};  // 200: several column bands
    for (const Kernel& k : {kHD, kUHD, kMasked})
        for (bool blend : {false, true})
            for (const Size& sz : sizes) {
                auto p = Defaults(k, 0.8f);
                if (blend)
                    AddBlend(*p, k.rows);
                const Image src = NoisyRamp(sz.w, sz.h, 2000);
                // The one-thread result is the reference for in-place runs and for 3 and 8
                // threads.
                const Image one = RunKernel(k.name, sz.w, sz.h, *p, src, 1);
                if (!blend) {  // a one-row image lies outside the geometry set
                    EXPECT_NE(one, src) << k.name << " " << sz.w << "x" << sz.h;
                }
                const std::string what = std::string(k.name) + " " + std::to_string(sz.w);
                // The last argument runs the kernel in place on its source.
                EXPECT_EQ(RunKernel(k.name, sz.w, sz.h, *p, src, 1, true), one) << what;
                EXPECT_EQ(RunKernel(k.name, sz.w, sz.h, *p, src, 3), one) << what;
                EXPECT_EQ(RunKernel(k.name, sz.w, sz.h, *p, src, 8, true), one) << what;
            }
}

TEST(LumSharpen, ProgressPerColumnBand)
{
    struct Case {
        Kernel k;
        int32_t w, threads, bands;
    } cases[] = {
        {kHD, 200, 1, 3},      // int(200 / 64)
        {kUHD, 200, 1, 3},     // the band count of HD, not five times it
        {kUHD, 48, 3, 1},      // narrower than 64 T: one band, one report
        {kMasked, 200, 1, 3},  // the mask passes report nothing
    };
    // RecordProgress collects each reported value into Progress().
    MP_SetProgressSink(RecordProgress);
    for (const Case& c : cases) {
        MP_SetThreadCountInternal(c.threads);
        auto p = Defaults(c.k);
        Image in = NoisyRamp(c.w, 8, 1000);
        Image dst(in.size());
        Progress().clear();
        // Progress starts at 0.2 and spans 0.5, on 8-row images.
        ASSERT_EQ(MP_DispatchKernel(c.k.name, c.w, 8, in.data(), dst.data(), 6, 6, p.get(), 7, 0.2f,
                                    0.5f),
                  MP_SUCCESS);
        ASSERT_EQ(int32_t(Progress().size()), c.bands) << c.k.name;
        for (int32_t b = 0; b < c.bands; ++b)
            EXPECT_NEAR(Progress()[b], 0.2f + 0.5f * float(b + 1) / float(c.bands), 1e-6f);
    }
    // Removes the sink and restores one thread so later tests run without them.
    MP_SetProgressSink(nullptr);
    MP_SetThreadCountInternal(1);
}

TEST(LumSharpen, OutOfRangeControlsStayInsideTheTables)
{
    const Image src = NoisyRamp(48, 40, 2000);
    for (const Kernel& k : {kHD, kUHD, kMasked}) {
        auto top = Defaults(k);
        top->p[1][0] = 1.0f;
        auto past = Defaults(k);
        past->p[1][0] = 40.0f;
        // A quality of 40 must act exactly like the top quality 1.
        EXPECT_EQ(RunKernel(k.name, 48, 40, *past, src), RunKernel(k.name, 48, 40, *top, src))
            << k.name;

        auto nan = Defaults(k);
        nan->p[0][0] = std::numeric_limits<float>::quiet_NaN();
        nan->p[1][0] = std::numeric_limits<float>::quiet_NaN();
        auto weakest = Defaults(k, 0.0f);
        weakest->p[1][0] = 0.0f;
        // (the masked mix factor of a strength that is not a number is 1)
        EXPECT_EQ(RunKernel(k.name, 48, 40, *nan, src), RunKernel(k.name, 48, 40, *weakest, src))
            << k.name;

        auto wild = Defaults(k, 1000.0f);             // strength far above 1
        wild->previewscalingfactor = 3.0f;            // counts as full size
        wild->lumr = wild->lumg = wild->lumb = 0.9f;  // luminance up to 2.7: indices held
        wild->p[3][0] = 1.0e30f;                      // masked: a blur radius no image has
        const Image out = RunKernel(k.name, 48, 40, *wild, src);
        // Only completion with an image of the right size is checked.
        EXPECT_EQ(out.size(), src.size());
    }
}

TEST(LumSharpen, BuffersThatCannotBeHadLeaveTheImageAlone)
{
    for (const Kernel& k : {kHD, kUHD, kMasked})
        for (int32_t side : {1 << 30, INT32_MAX}) {  // 2^60 pixels: 16 bytes each wrap 64 bits
            auto p = Defaults(k);
            // Both buffers are far smaller than the declared size, so the kernel must fail before
            // reading or writing them.
            Image src(6, 100), dst(6, 7);
            EXPECT_EQ(MP_DispatchKernel(k.name, side, side, src.data(), dst.data(), 6, 6, p.get(),
                                        -1, 0.0f, 1.0f),
                      MP_OUTOFMEMORY)
                << k.name << " " << side;
            // The destination keeps its six samples of 7.
            EXPECT_EQ(dst, Image(6, 7)) << k.name;
        }
}

}  // namespace test_lum_sharpen
