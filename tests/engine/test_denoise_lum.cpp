/*
 * Tests the three luminance denoise kernels listed in kKernels, each run through MP_DispatchKernel
 * on interleaved 16-bit RGB images. DefaultParams builds a zeroed MP_Params whose curve, layer and
 * geometry rows come from the variant's MP_GetDeNoiseLumSettings entry. Filter then runs one
 * kernel on copies of both the controls and the source, with a chosen thread count, either in
 * place or into a separate buffer. The tests check the control mapping and the weight table,
 * compare output with ReferenceEstimate pixel by pixel, measure noise with RampNoise, and require
 * identical bytes across thread counts, in-place runs and clamped or NaN controls. Thread count
 * and progress sink are global, so tests that change them set them back at the end.
 */
#include "MP_Blend.h"
#include "MP_Curves.h"
#include "MP_Dispatcher.h"
#include "MP_Geometry.h"
#include "MP_Progress.h"
#include "MP_State.h"
#include "denoise/MP_DeNoiseLumHD.h"
#include "byte_hash.h"
#include "lum_hd_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace test_denoise_lum {

namespace {

using lum_hd_tests::Image;
using lum_hd_tests::NoisyRamp;
using lum_hd_tests::ReferenceEstimate;
using lum_hd_tests::SetCurve;
using lum_hd_tests::ThroughFloat;

// One dispatchable kernel: the name passed to MP_DispatchKernel, the variant whose settings table
// it uses, and the quality that DefaultParams writes into row 1.
struct Kernel {
    const char* name;
    EDeNoiseLumVariant variant;
    float quality;  // the operator's default "Qualität"
};

const Kernel kKernels[] = {
    {"MP_calcPixelDeNoiseLumHD", MP_DENOISELUM_HD, 0.223f},
    {"MP_calcPixelDeNoiseLumIterHD", MP_DENOISELUM_ITERHD, 0.223f},
    {"MP_calcPixelDeNoiseLumUHD", MP_DENOISELUM_UHD, 0.5f},
};

// The operator's defaults: "Schärfe" 0.3, default quality, a curve at 1,
// plain layer at 100 %, no geometry, full size, Rec. 601 weights.
std::unique_ptr<MP_Params> DefaultParams(const Kernel& k)
{
    auto p = std::make_unique<MP_Params>();
    // Zeroing first means every control not set below is 0, including the geometry row and the
    // layer mode.
    std::memset(p.get(), 0, sizeof(MP_Params));
    const SDeNoiseLumSettings& s = MP_GetDeNoiseLumSettings(k.variant);
    p->lumr = 0.299f;
    p->lumg = 0.587f;
    p->lumb = 0.114f;
    p->previewscalingfactor = 1.0f;
    // Row 0 holds strength and row 1 holds quality, each in its first slot. Slot 1 of the layer
    // row holds the opacity in percent, which the zero-opacity test sets to 0.
    p->p[0][0] = 0.3f;
    p->p[1][0] = k.quality;
    SetCurve(*p, s.curveRow, 1.0f);
    p->p[s.layerRow][1] = 100.0f;
    return p;
}

// A blending variant: multiply at 60 % inside one soft geometry set.
void AddBlend(const Kernel& k, MP_Params& p)
{
    const SDeNoiseLumSettings& s = MP_GetDeNoiseLumSettings(k.variant);
    // Slot 0 of the layer row selects the mode and slot 1 the opacity. The eight-value set is
    // copied whole into the variant's geometry row.
    p.p[s.layerRow][0] = 3.0f;
    p.p[s.layerRow][1] = 60.0f;
    const float set[8] = {1, 0.3f, 0.2f, 0.5f, 0.5f, 1, 0.4f, 0.6f};
    std::memcpy(p.p[s.geometryRow], set, sizeof(set));
}

Image Filter(const Kernel& k, int32_t w, int32_t h, const MP_Params& controls, const Image& src,
             int32_t threads = 1, bool inPlace = false)
{
    MP_SetThreadCountInternal(threads);
    MP_Params p = controls;  // the kernel prepares its geometry row in place
    // The source is copied as well, because an in-place run overwrites its input. In that case a
    // is both input and output and is the buffer returned.
    Image a = src;
    Image b(src.size(), 0);
    uint16_t* dst = inPlace ? a.data() : b.data();
    // Progress level -1 is passed here, so RecordProgress, which keeps only level 7, records
    // nothing from these runs.
    EXPECT_EQ(MP_DispatchKernel(k.name, w, h, a.data(), dst, 6, 6, &p, -1, 0.0f, 1.0f), MP_SUCCESS);
    return inPlace ? a : b;
}

// Noise on a horizontal ramp: RMS of the vertical first differences and of
// the horizontal second differences (both 0 on the clean ramp).
double RampNoise(const Image& img, int32_t w, int32_t h)
{
    double sum = 0;
    int64_t n = 0;
    auto at = [&](int32_t x, int32_t y, int32_t c) {
        // Pixel (x, y) starts at (y * w + x) * 3, followed by its three channel samples.
        return double(img[(size_t(y) * w + x) * 3 + c]);
    };
    // y stops one row short and x skips both edge columns, so every neighbour exists. Each sample
    // adds two squared terms, so a 48 by 40 image gives 39 * 46 * 3 = 5382 samples and n = 10764.
    for (int32_t y = 0; y + 1 < h; ++y)
        for (int32_t x = 1; x + 1 < w; ++x)
            for (int32_t c = 0; c < 3; ++c) {
                const double v = at(x, y + 1, c) - at(x, y, c);
                const double d2 = at(x - 1, y, c) - 2 * at(x, y, c) + at(x + 1, y, c);
                sum += v * v + d2 * d2;
                n += 2;
            }
    return std::sqrt(sum / double(n));
}

std::vector<float> g_progress;
void RecordProgress(int32_t level, float fraction)
{
    // Only reports at level 7, the level the progress test passes, are kept.
    if (level == 7)
        g_progress.push_back(fraction);
}

}  // namespace

TEST(DeNoiseLum, QualityAndRadii)
{
    // Each case gives the expected quality index q, the variant's patch radius at q, and its
    // search radius searchBase + q. HD gives L = 1 at q = 0 and L = 10 at q = 9, so its base is 1.
    // UHD gives 11 at q = 0 and 20 at q = 9, so its base is 11.
    struct Case {
        EDeNoiseLumVariant v;
        float control;
        int32_t q, d, L;
    } cases[] = {
        {MP_DENOISELUM_HD, 0.0f, 0, 1, 1},
        {MP_DENOISELUM_HD, 0.223f, 2, 2, 3},
        {MP_DENOISELUM_ITERHD, 0.223f, 2, 1, 3},
        {MP_DENOISELUM_UHD, 0.5f, 4, 2, 15},
        {MP_DENOISELUM_HD, 1.0f, 9, 2, 10},
        {MP_DENOISELUM_UHD, 1.0f, 9, 2, 20},
        // values from a preset outside 0..1 stay inside the ten-entry tables
        {MP_DENOISELUM_HD, 7.5f, 9, 2, 10},
        {MP_DENOISELUM_UHD, -3.0f, 0, 2, 11},
        {MP_DENOISELUM_HD, std::numeric_limits<float>::quiet_NaN(), 0, 1, 1},
    };
    for (const Case& c : cases) {
        const int32_t q = MP_DeNoiseLumQuality(c.control);
        const SDeNoiseLumSettings& s = MP_GetDeNoiseLumSettings(c.v);
        EXPECT_EQ(q, c.q) << c.control;
        EXPECT_EQ(s.patchRadius[q], c.d) << c.control;
        EXPECT_EQ(s.searchBase + q, c.L) << c.control;
    }
    // The iterated variant reads its curve from row 3 and its geometry from row 5.
    EXPECT_EQ(MP_GetDeNoiseLumSettings(MP_DENOISELUM_ITERHD).curveRow, 3);
    EXPECT_EQ(MP_GetDeNoiseLumSettings(MP_DENOISELUM_ITERHD).geometryRow, 5);
}

TEST(DeNoiseLum, Strength)
{
    // At full size, strength 0.3 maps to 0.008101. A zero preview factor or a zero strength drops
    // to the floor 0.000001.
    EXPECT_FLOAT_EQ(MP_DeNoiseLumStrength(0.3f, 1.0f), 0.008101f);
    EXPECT_EQ(MP_DeNoiseLumStrength(0.3f, 0.0f), 0.000001f);
    EXPECT_EQ(MP_DeNoiseLumStrength(0.0f, 1.0f), 0.000001f);
    // a preview weakens the filter by pf (1 - sqrt(1 - pf))
    EXPECT_NEAR((MP_DeNoiseLumStrength(1.0f, 0.5f) - 0.000001f) / 0.09f, 0.146f, 0.001f);
    // At pf = 0.25 the factor is 0.25 * (1 - sqrt(0.75)) = 0.25 * 0.134 = 0.0335, within 0.001 of
    // 0.034. The ratio is taken against 0.09 after removing the floor.
    EXPECT_NEAR((MP_DeNoiseLumStrength(1.0f, 0.25f) - 0.000001f) / 0.09f, 0.034f, 0.001f);
    // a scale factor above 1 counts as full size (no square root of a negative value)
    EXPECT_EQ(MP_DeNoiseLumStrength(0.3f, 2.0f), MP_DeNoiseLumStrength(0.3f, 1.0f));
    // a control that is not a number gives the weakest filter
    EXPECT_EQ(MP_DeNoiseLumStrength(std::numeric_limits<float>::quiet_NaN(), 1.0f), 0.000001f);
}

TEST(DeNoiseLum, FunctionTableHoldsTheWeight)
{
    const Kernel& k = kKernels[0];
    auto p = DefaultParams(k);
    // The table is read only after a run, so it holds the weights for the strength this run used:
    // 0.3 at full size.
    Filter(k, 8, 6, *p, NoisyRamp(8, 6, 100));
    const float h = 0.008101f;
    const float* fn = MP_GetFunctionTable();
    EXPECT_EQ(fn[0], 1.0f);
    for (int32_t i : {1, 100, 531, 5000, 65535}) {
        const float x = float(i) * MP_INV65535;
        EXPECT_FLOAT_EQ(fn[i], std::exp(-(x * x) * (1.0f / (MP_DeNoiseLumStrength(0.3f, 1.0f) *
                                                            MP_DeNoiseLumStrength(0.3f, 1.0f)))))
            << i;
        // Worked value: at i = 531, x = 531 / 65535 ≈ 0.008103, which is about h, so fn[531] ≈
        // exp(-1) ≈ 0.368. The first check repeats the float expression exactly, while this one
        // allows 1e-5 against the rounded h.
        EXPECT_NEAR(fn[i], std::exp(-(x * x) / (h * h)), 1e-5f) << i;
    }
}

TEST(DeNoiseLum, MatchesStraightforwardFilter)
{
    // Small images so that corners, edges and the interior path all occur;
    // the wide ones run interior rows longer than the windows one copy holds.
    struct Case {
        Kernel k;
        float quality;
        int32_t w, h;
    } cases[] = {{kKernels[0], 0.0f, 48, 40},    {kKernels[0], 0.223f, 48, 40},
                 {kKernels[1], 0.5f, 48, 40},    {kKernels[2], 0.0f, 48, 40},
                 {kKernels[0], 0.223f, 203, 16}, {kKernels[2], 0.0f, 160, 30}};
    for (const Case& c : cases) {
        const int32_t w = c.w, h = c.h;
        const Image src = NoisyRamp(w, h, 2500);
        auto p = DefaultParams(c.k);
        // The same overridden quality goes into MP_DeNoiseLumQuality below, so the kernel and the
        // reference use the same radii.
        p->p[1][0] = c.quality;
        const Image out = Filter(c.k, w, h, *p, src);
        const SDeNoiseLumSettings& s = MP_GetDeNoiseLumSettings(c.k.variant);
        const int32_t q = MP_DeNoiseLumQuality(c.quality);
        int32_t mismatches = 0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const MP_RGB e =
                    ReferenceEstimate(src, w, h, *p, s.patchRadius[q], s.searchBase + q, x, y);
                const uint16_t* o = &out[(size_t(y) * w + x) * 3];
                // A pixel counts as one mismatch if any channel differs from the reference's float
                // estimate after MP_StoreSample. The test demands zero mismatches, with no
                // tolerance.
                mismatches += o[0] != MP_StoreSample(e.r) || o[1] != MP_StoreSample(e.g) ||
                              o[2] != MP_StoreSample(e.b);
            }
        EXPECT_EQ(mismatches, 0) << c.k.name << " quality " << c.quality << " width " << w;
    }
}

TEST(DeNoiseLum, NoiseFallsOnANoisyRamp)
{
    const int32_t w = 48, h = 40;
    const Image noisy = NoisyRamp(w, h, 1500);
    const double before = RampNoise(noisy, w, h);
    // The clean ramp scores under 2, so the halving required below must come from removing noise,
    // not from smoothing the ramp itself.
    EXPECT_LT(RampNoise(NoisyRamp(w, h, 0), w, h), 2.0);
    for (const Kernel& k : kKernels) {
        auto p = DefaultParams(k);
        const double after = RampNoise(Filter(k, w, h, *p, noisy), w, h);
        EXPECT_LT(after, 0.5 * before) << k.name;
    }
}

TEST(DeNoiseLum, FlatImageStays)
{
    for (const Kernel& k : kKernels)
        for (uint16_t v : {uint16_t(0), uint16_t(1234), uint16_t(40000), uint16_t(65535)}) {
            const Image flat(size_t(48) * 40 * 3, v);
            auto p = DefaultParams(k);
            for (uint16_t o : Filter(k, 48, 40, *p, flat))
                ASSERT_LE(std::abs(int32_t(o) - int32_t(v)), 1) << k.name << " " << v;
        }
}

TEST(DeNoiseLum, ZeroCurveAndZeroOpacityGiveTheSourceThroughFloat)
{
    const Image src = NoisyRamp(48, 40, 2000);
    Image expected(src.size());
    // Both zero cases expect each sample after ThroughFloat, not the raw source.
    for (size_t i = 0; i < src.size(); ++i)
        expected[i] = ThroughFloat(src[i]);
    for (const Kernel& k : kKernels) {
        const SDeNoiseLumSettings& s = MP_GetDeNoiseLumSettings(k.variant);
        auto zeroCurve = DefaultParams(k);
        SetCurve(*zeroCurve, s.curveRow, 0.0f);
        EXPECT_EQ(Filter(k, 48, 40, *zeroCurve, src), expected) << k.name;
        auto zeroOpacity = DefaultParams(k);
        zeroOpacity->p[s.layerRow][1] = 0.0f;
        EXPECT_EQ(Filter(k, 48, 40, *zeroOpacity, src), expected) << k.name;
    }
}

TEST(DeNoiseLum, PixelsOutsideTheGeometryKeepTheirValue)
{
    const int32_t w = 48, h = 40;
    const Image src = NoisyRamp(w, h, 2000);
    for (const Kernel& k : kKernels) {
        auto p = DefaultParams(k);
        AddBlend(k, *p);
        // The copy is taken before Filter and given to MP_PrepareGeometry, so the per-pixel
        // opacity is read from the same geometry the kernel prepared for itself.
        MP_Params prepared = *p;
        const Image out = Filter(k, w, h, *p, src);
        const SDeNoiseLumSettings& s = MP_GetDeNoiseLumSettings(k.variant);
        ASSERT_EQ(MP_PrepareGeometry(w, h, s.geometryRow, &prepared), MP_SUCCESS);
        int32_t outside = 0, changed = 0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const size_t i = (size_t(y) * w + x) * 3;
                const bool same = out[i] == ThroughFloat(src[i]) &&
                                  out[i + 1] == ThroughFloat(src[i + 1]) &&
                                  out[i + 2] == ThroughFloat(src[i + 2]);
                // An opacity of 0 or below marks a pixel outside the set, and such a pixel must
                // equal its source after ThroughFloat. The two counters make sure both outside and
                // changed pixels occur.
                if (MP_calcGeometryMethodOpacity(x, y, w, h, s.geometryRow, &prepared) <= 0.0f) {
                    ++outside;
                    EXPECT_TRUE(same) << k.name << " " << x << "," << y;
                } else {
                    changed += !same;
                }
            }
        EXPECT_GT(outside, 0) << k.name;
        EXPECT_GT(changed, 0) << k.name;
    }
}

TEST(DeNoiseLum, InPlaceAndThreadCountsGiveOneResult)
{
    struct Size {
        int32_t w, h;
    } sizes[] = {{48, 40}, {200, 24}, {1, 30}, {30, 1}};  // 200: several column bands
    for (const Kernel& k : kKernels)
        for (bool blend : {false, true})
            for (const Size& sz : sizes) {
                auto p = DefaultParams(k);
                if (blend)
                    AddBlend(k, *p);
                const Image src = NoisyRamp(sz.w, sz.h, 2000);
                const Image one = Filter(k, sz.w, sz.h, *p, src, 1);
                if (!blend)  // a one-row image lies outside the geometry set
                    EXPECT_NE(one, src) << k.name << " " << sz.w << "x" << sz.h;
                // Each run must reproduce the first run's bytes: in place on one thread, on three
                // threads, and in place on eight threads.
                EXPECT_EQ(Filter(k, sz.w, sz.h, *p, src, 1, true), one) << k.name << " " << sz.w;
                EXPECT_EQ(Filter(k, sz.w, sz.h, *p, src, 3), one) << k.name << " " << sz.w;
                EXPECT_EQ(Filter(k, sz.w, sz.h, *p, src, 8, true), one) << k.name << " " << sz.w;
            }
    // The thread count is global, so one thread is restored for later tests.
    MP_SetThreadCountInternal(1);
}

TEST(DeNoiseLum, ProgressPerColumnBand)
{
    struct Case {
        Kernel k;
        int32_t threads;
        int32_t bands;
    } cases[] = {
        {kKernels[0], 1, 3},  // int(200 / 64)
        {kKernels[0], 3, 1},
        {kKernels[1], 1, 15},  // five times as many
        {kKernels[2], 3, 5},
    };
    const Image src = NoisyRamp(200, 8, 1000);
    MP_SetProgressSink(RecordProgress);
    for (const Case& c : cases) {
        MP_SetThreadCountInternal(c.threads);
        auto p = DefaultParams(c.k);
        Image dst(src.size());
        Image in = src;
        g_progress.clear();
        // Reports are mapped into a window that starts at 0.2 and spans 0.5.
        ASSERT_EQ(MP_DispatchKernel(c.k.name, 200, 8, in.data(), dst.data(), 6, 6, p.get(), 7, 0.2f,
                                    0.5f),
                  MP_SUCCESS);
        ASSERT_EQ(int32_t(g_progress.size()), c.bands) << c.k.name;
        for (int32_t b = 0; b < c.bands; ++b)
            EXPECT_NEAR(g_progress[b], 0.2f + 0.5f * float(b + 1) / float(c.bands), 1e-6f);
    }
    MP_SetProgressSink(nullptr);
    MP_SetThreadCountInternal(1);
}

TEST(DeNoiseLum, OutOfRangeControlsStayInsideTheTables)
{
    const Image src = NoisyRamp(48, 40, 2000);
    for (const Kernel& k : kKernels) {
        auto top = DefaultParams(k);
        top->p[1][0] = 1.0f;
        auto past = DefaultParams(k);
        past->p[1][0] = 40.0f;  // quality past the ten-entry tables
        // Quality 40 must give the same bytes as quality 1.
        EXPECT_EQ(Filter(k, 48, 40, *past, src), Filter(k, 48, 40, *top, src)) << k.name;

        auto wild = DefaultParams(k);
        wild->p[0][0] = 1000.0f;                      // "Schärfe" far above 1
        wild->previewscalingfactor = 3.0f;            // counts as full size
        wild->lumr = wild->lumg = wild->lumb = 0.9f;  // luminance up to 2.7: indices held
        auto fullSize = DefaultParams(k);
        *fullSize = *wild;
        fullSize->previewscalingfactor = 1.0f;
        const Image wildOut = Filter(k, 48, 40, *wild, src);
        EXPECT_EQ(wildOut, Filter(k, 48, 40, *fullSize, src)) << k.name;
        // Even with the wild settings the filter must still change the image.
        EXPECT_NE(wildOut, src) << k.name;

        auto nan = DefaultParams(k);
        nan->p[0][0] = std::numeric_limits<float>::quiet_NaN();
        nan->p[1][0] = std::numeric_limits<float>::quiet_NaN();
        auto weakest = DefaultParams(k);
        weakest->p[0][0] = 0.0f;
        weakest->p[1][0] = 0.0f;
        // NaN strength and quality must behave exactly like 0 for both.
        EXPECT_EQ(Filter(k, 48, 40, *nan, src), Filter(k, 48, 40, *weakest, src)) << k.name;
    }
}

TEST(DeNoiseLum, PlanesThatCannotBeHadLeaveTheImageAlone)
{
    const Kernel& k = kKernels[0];
    auto p = DefaultParams(k);
    // src holds six samples of 100 and dst six of 7, both far smaller than the requested image
    // sizes.
    Image src(6, 100), dst(6, 7);
    // 2^31 x 2^31 x 16 bytes cannot be allocated; nothing is read or written.
    EXPECT_EQ(MP_DispatchKernel(k.name, INT32_MAX, INT32_MAX, src.data(), dst.data(), 6, 6, p.get(),
                                -1, 0.0f, 1.0f),
              MP_OUTOFMEMORY);
    EXPECT_EQ(dst, Image(6, 7));
    // Width 0 is an empty image: the call succeeds and dst is left as it was.
    EXPECT_EQ(
        MP_DispatchKernel(k.name, 0, 5, src.data(), dst.data(), 6, 6, p.get(), -1, 0.0f, 1.0f),
        MP_SUCCESS);
    EXPECT_EQ(dst, Image(6, 7));
}

// The luminance filters' bytes pinned (hashes taken before the band workers
// were reworked for speed), with and without the final blend, at 1, 3 and
// 8 threads; 1100 columns give several column bands at every count.
TEST(DeNoiseLum, OutputBytesArePinned)
{
    struct Case {
        const char* name;
        float strength, quality;
        bool blend;
        uint64_t hash;
    };
    const Case cases[] = {
        {"MP_calcPixelDeNoiseLumHD", 0.3f, 0.223f, false, 0x27eff256fa8a69d2},
        {"MP_calcPixelDeNoiseLumHD", 0.3f, 0.223f, true, 0x45826417b6d5ddab},
        {"MP_calcPixelDeNoiseLumHD", 0.6f, 0.0f, false, 0x664e7f5cd9bcde17},  // d = 1, L = 1
        {"MP_calcPixelDeNoiseLumIterHD", 0.3f, 0.223f, false, 0xa00953b51af57dff},
        {"MP_calcPixelDeNoiseLumUHD", 0.3f, 0.5f, false, 0x846f9091eaea249},
        {"MP_calcPixelDeNoiseLumUHD", 0.3f, 0.5f, true, 0xea6087873c1168a3},
        {"MP_calcPixelHDLumSharpen", 0.5f, 0.223f, false, 0x4fae17fc39b1a56b},
        {"MP_calcPixelHDLumSharpen", 0.5f, 0.223f, true, 0xb7aaff14fe8ddb28},
        {"MP_calcPixelUHDLumSharpen", 0.5f, 0.5f, false, 0x41bfc47d82d26e3f},
    };
    const int32_t w = 1100, h = 40;
    const Image src = NoisyRamp(w, h, 3000);
    for (const Case& c : cases) {
        // These cases build controls with lum_hd_tests::Block on the kPlainRows layout rather than
        // DefaultParams, which lets the two sharpen kernels share the same setup.
        auto p = lum_hd_tests::Block(lum_hd_tests::kPlainRows, c.strength, c.quality);
        if (c.blend)
            lum_hd_tests::AddBlend(*p, lum_hd_tests::kPlainRows);
        for (int32_t threads : {1, 3, 8}) {
            const Image out = lum_hd_tests::RunKernel(c.name, w, h, *p, src, threads);
            // byteHash runs over every output sample, and each case's hash must be the same at
            // every thread count. On a mismatch the actual hash is printed in hex.
            const uint64_t got = byteHash(out.data(), int64_t(out.size()));
            EXPECT_EQ(got, c.hash) << c.name << (c.blend ? " blend" : "") << ", threads "
                                   << threads << std::hex << " 0x" << got;
        }
    }
}

}  // namespace test_denoise_lum
