#include "denoise/MP_MaskDeNoiseLumHD.h"
#include "lum_hd_test_support.h"

#include <limits>
#include <string>

namespace test_mask_denoise_lum {

using namespace lum_hd_tests;

namespace {

// A masked kernel and its unmasked twin (the same passes with the curve,
// layer and geometry rows 2, 3 and 4).
struct Kernel {
    const char* name;
    const char* twin;
    float strength;  // the operator's default "Schärfe" / "Stärke"
    float invert;    // the operator's default "Maske invertieren"
};

const Kernel kDeNoise = {"MP_calcPixelMaskDeNoiseLumHD", "MP_calcPixelDeNoiseLumHD", 0.3f, 1.0f};
const Kernel kSharpen = {"MP_calcPixelMaskHDLumSharpen", "MP_calcPixelHDLumSharpen", 0.5f, 0.0f};
const Kernel kKernels[] = {kDeNoise, kSharpen};

// Defaults of the operator, but without mask blur so that the mask stays
// where the texture is.
std::unique_ptr<MP_Params> Defaults(const Kernel& k)
{
    auto p = Block(kMaskRows, k.strength, 0.223f);
    p->p[5][0] = k.invert;
    return p;
}

// The twin's block for the same filter controls.
std::unique_ptr<MP_Params> TwinOf(const MP_Params& masked)
{
    auto p = Block(kPlainRows, masked.p[0][0], masked.p[1][0]);
    p->lumr = masked.lumr;
    p->lumg = masked.lumg;
    p->lumb = masked.lumb;
    return p;
}

// The mix worker on one pixel of a one-pixel image.
uint16_t Mix(uint16_t s, uint16_t f, uint16_t m, float factor)
{
    uint16_t src[3] = {s, s, s}, filtered[3] = {f, f, f}, out[3] = {1, 1, 1};
    uint16_t mask = m;
    SMaskLumHDJobContext c;
    c.width = 1;
    c.height = 1;
    c.source = src;
    c.third = filtered;
    c.mask = &mask;
    c.destination = out;
    c.mixFactor = factor;
    TaskFuncParams t;
    t.begin = 0;
    t.end = 1;
    t.context = &c;
    MP_calcPixelMaskDeNoiseLumHD_Rows(t);
    EXPECT_EQ(out[0], out[1]);
    EXPECT_EQ(out[0], out[2]);
    return out[0];
}

// Colours that vary while the 14-bit luminance with equal weights stays
// exactly the same: R + G + B is constant.
Image ConstantLuminance(int32_t w, int32_t h)
{
    Image img(size_t(w) * h * 3);
    MP_SetRandomSeed(321);
    for (size_t i = 0; i < img.size(); i += 3) {
        const int32_t d = MP_Random() % 16001 - 8000;
        img[i] = uint16_t(30000 + d);
        img[i + 1] = uint16_t(30000 - d);
        img[i + 2] = 30000;
    }
    return img;
}

// Left half: a grey with slight noise; right half: a coarse texture of
// strong contrast with the same noise.
Image HalfTextured(int32_t w, int32_t h)
{
    Image img(size_t(w) * h * 3);
    MP_SetRandomSeed(777);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const int32_t base = x < w / 2 ? 30000 : ((x / 2 + y / 2) % 2 ? 14000 : 46000);
            for (int32_t c = 0; c < 3; ++c)
                img[(size_t(y) * w + x) * 3 + c] = uint16_t(base + MP_Random() % 1201 - 600);
        }
    return img;
}

// Sum of |a - b| over the columns [x0, x1) of all rows.
int64_t Distance(const Image& a, const Image& b, int32_t w, int32_t h, int32_t x0, int32_t x1)
{
    int64_t sum = 0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = x0; x < x1; ++x)
            for (int32_t c = 0; c < 3; ++c) {
                const size_t i = (size_t(y) * w + x) * 3 + c;
                sum += std::abs(int32_t(a[i]) - int32_t(b[i]));
            }
    return sum;
}

}  // namespace

TEST(MaskDeNoiseLum, MixWorker)
{
    struct Case {
        uint16_t s, f, m;
        float factor;
        uint16_t out;
    } cases[] = {
        {40000, 20000, 0, 1.0f, 20000},        // no mask: the filtered value
        {40000, 20000, 65535, 1.0f, 39998},    // m = 16383: back to (just below) the source
        {40000, 20000, 65535, 1.75f, 54998},   // m = 28671: past the source
        {40000, 20000, 65535, 1.225f, 44451},  // g = 313, m = 20031
        {20000, 40000, 65535, 1.0f, 20001},    // a negative product shifts toward -infinity
        {60000, 30000, 65535, 1.75f, 65535},   // held at the top
        {5000, 40000, 65535, 1.75f, 0},        // and at the bottom
        {40000, 20000, 32768, 1.0f, 30000},    // half the mask: half way
    };
    for (const Case& c : cases)
        EXPECT_EQ(Mix(c.s, c.f, c.m, c.factor), c.out) << c.s << " " << c.f << " " << c.m;
    // Factors far outside the controls' range (a preset's "Schärfe" 1000,
    // or not a number) neither overflow nor leave 0..65535.
    EXPECT_EQ(Mix(40000, 20000, 65535, 751.0f), 65535);
    EXPECT_EQ(Mix(20000, 40000, 65535, 751.0f), 0);
    EXPECT_EQ(Mix(40000, 20000, 65535, -751.0f), 0);
    EXPECT_EQ(Mix(40000, 20000, 65535, std::numeric_limits<float>::quiet_NaN()), 39998);
}

TEST(MaskDeNoiseLum, FlatLuminanceMaskGivesTheFilteredImage)
{
    // A flat luminance gives one mask value everywhere, which the stretch
    // turns into 0: the output is the filtered (sharpened) image; inverted,
    // the mask is 65535 and the output is pushed past the source by f.
    const int32_t w = 48, h = 40;
    const Image src = ConstantLuminance(w, h);
    for (const Kernel& k : kKernels) {
        auto p = Defaults(k);
        p->lumr = p->lumg = p->lumb = 1.0f / 3.0f;
        p->p[3][0] = 0.1f;  // the default blur of a zero mask changes nothing
        p->p[5][0] = 0.0f;
        const Image filtered = RunKernel(k.twin, w, h, *TwinOf(*p), src);
        EXPECT_NE(filtered, AllThroughFloat(src)) << k.name;
        EXPECT_EQ(RunKernel(k.name, w, h, *p, src), filtered) << k.name;

        p->p[5][0] = 0.6f;
        const Image pushed = RunKernel(k.name, w, h, *p, src);
        const int32_t m = (65535 * int32_t((1.0f + 0.75f * k.strength) * 256.0f)) >> 10;
        int32_t mismatches = 0;
        for (size_t i = 0; i < src.size(); ++i) {
            const int32_t v = filtered[i] + (((int32_t(src[i]) - filtered[i]) * m) >> 14);
            mismatches += pushed[i] != std::clamp(v, 0, 65535);
        }
        EXPECT_EQ(mismatches, 0) << k.name;
    }
}

TEST(MaskDeNoiseLum, MaskLimitsTheEffectToFlatOrTexturedParts)
{
    // Without inversion the mask is high on the texture: there the source
    // comes back, in the flat half the effect stays.
    const int32_t w = 48, h = 40;
    const Image src = HalfTextured(w, h);
    for (const Kernel& k : kKernels) {
        auto p = Defaults(k);
        p->p[5][0] = 0.0f;
        const Image effect = RunKernel(k.twin, w, h, *TwinOf(*p), src);
        const Image out = RunKernel(k.name, w, h, *p, src);
        const int32_t flat0 = 4, flat1 = w / 2 - 8, tex0 = w / 2 + 8, tex1 = w - 4;
        // flat half: close to the effect; textured half: close to the source
        EXPECT_LT(Distance(out, effect, w, h, flat0, flat1),
                  Distance(src, effect, w, h, flat0, flat1) / 3)
            << k.name;
        EXPECT_LT(Distance(out, src, w, h, tex0, tex1), Distance(effect, src, w, h, tex0, tex1) / 2)
            << k.name;

        // inverted, the roles change
        p->p[5][0] = 1.0f;
        const Image inverted = RunKernel(k.name, w, h, *p, src);
        EXPECT_LT(Distance(inverted, src, w, h, flat0, flat1),
                  Distance(effect, src, w, h, flat0, flat1) / 2)
            << k.name;
        EXPECT_LT(Distance(inverted, effect, w, h, tex0, tex1),
                  Distance(src, effect, w, h, tex0, tex1) / 3)
            << k.name;
    }
}

TEST(MaskDeNoiseLum, ControlThresholds)
{
    const int32_t w = 48, h = 40;
    const Image src = HalfTextured(w, h);
    struct Case {
        int32_t row;
        float off, same, differs;  // "same" gives the result of "off"
    } cases[] = {
        {6, 0.0f, 0.0001f, 0.0002f},  // show amount 1: no pass; 3: the pass runs
        {5, 0.0f, 0.59f, 0.6f},       // inversion from 0.6 up
        {3, 0.0f, 0.019f, 0.02f},     // blur radius 0.95: none; 1: one pass
    };
    for (const Kernel& k : kKernels)
        for (const Case& c : cases) {
            auto p = Defaults(k);
            p->p[c.row][0] = c.off;
            const Image off = RunKernel(k.name, w, h, *p, src);
            p->p[c.row][0] = c.same;
            EXPECT_EQ(RunKernel(k.name, w, h, *p, src), off) << k.name << " row " << c.row;
            p->p[c.row][0] = c.differs;
            EXPECT_NE(RunKernel(k.name, w, h, *p, src), off) << k.name << " row " << c.row;
        }
    ASSERT_EQ(0.02f * 50.0f, 1.0f);  // the radius of the last case is 1 exactly
}

TEST(MaskDeNoiseLum, ShowMaskGreysTheImage)
{
    // "Maske anzeigen" at 100 % with the curve at 1: every pixel becomes the
    // grey (16383 x mask) >> 14. On a flat luminance the mask is 0, or
    // 65535 inverted.
    const int32_t w = 24, h = 20;
    const Image src = ConstantLuminance(w, h);
    for (const Kernel& k : kKernels)
        for (bool inverted : {false, true}) {
            auto p = Defaults(k);
            p->lumr = p->lumg = p->lumb = 1.0f / 3.0f;
            p->p[5][0] = inverted ? 1.0f : 0.0f;
            p->p[6][0] = 1.0f;
            const uint16_t grey = inverted ? ThroughFloat((16383 * 65535) >> 14) : 0;
            EXPECT_EQ(RunKernel(k.name, w, h, *p, src), Image(src.size(), grey)) << k.name;
        }
}

TEST(MaskDeNoiseLum, InPlaceAndThreadCountsGiveOneResult)
{
    struct Size {
        int32_t w, h;
    } sizes[] = {{48, 40}, {200, 24}, {1, 30}, {30, 1}, {2, 5}};
    struct Variant {
        bool blend;
        float blur, show;
        int32_t tmVariant;
        bool panorama;
    } variants[] = {
        {false, 0.0f, 0.0f, 0, false},
        {true, 0.1f, 0.4f, 0, false},       // geometry, layer, blur, show pass
        {false, 0.1f, 0.0f, 0x100, false},  // chroma-weighted luminance
        {false, 0.1f, 0.0f, 0, true},       // wrapping blur
    };
    for (const Kernel& k : kKernels)
        for (const Variant& v : variants)
            for (const Size& sz : sizes) {
                MP_SetTMVariant(v.tmVariant);
                MP_SetPanoramaMode(v.panorama ? 1 : 0);
                auto p = Defaults(k);
                p->p[3][0] = v.blur;
                p->p[6][0] = v.show;
                if (v.blend)
                    AddBlend(*p, kMaskRows);
                const Image src = HalfTextured(sz.w, sz.h);
                const Image one = RunKernel(k.name, sz.w, sz.h, *p, src, 1);
                const std::string what =
                    std::string(k.name) + " " + std::to_string(sz.w) + "x" + std::to_string(sz.h);
                EXPECT_EQ(RunKernel(k.name, sz.w, sz.h, *p, src, 1, true), one) << what;
                EXPECT_EQ(RunKernel(k.name, sz.w, sz.h, *p, src, 3), one) << what;
                EXPECT_EQ(RunKernel(k.name, sz.w, sz.h, *p, src, 8, true), one) << what;
            }
    MP_SetTMVariant(0);
    MP_SetPanoramaMode(0);
}

TEST(MaskDeNoiseLum, ChromaWeightedLuminanceChangesTheMask)
{
    const int32_t w = 48, h = 40;
    Image src = HalfTextured(w, h);
    for (size_t i = 0; i < src.size(); i += 3)  // colour the texture
        src[i] = uint16_t(src[i] / 3);
    auto p = Defaults(kDeNoise);
    p->p[5][0] = 0.0f;
    const Image plain = RunKernel(kDeNoise.name, w, h, *p, src);
    MP_SetTMVariant(0x800);
    const Image chroma = RunKernel(kDeNoise.name, w, h, *p, src);
    MP_SetTMVariant(0);
    EXPECT_NE(plain, chroma);
}

TEST(MaskDeNoiseLum, ProgressOnlyFromTheFilterBands)
{
    MP_SetProgressSink(RecordProgress);
    for (const Kernel& k : kKernels)
        for (int32_t threads : {1, 3}) {
            MP_SetThreadCountInternal(threads);
            auto p = Defaults(k);
            p->p[6][0] = 0.5f;  // the show pass reports nothing either
            Image in = HalfTextured(200, 130);
            Image dst(in.size());
            Progress().clear();
            ASSERT_EQ(MP_DispatchKernel(k.name, 200, 130, in.data(), dst.data(), 6, 6, p.get(), 7,
                                        0.2f, 0.5f),
                      MP_SUCCESS);
            const int32_t bands = std::max(1, 200 / (64 * threads));
            ASSERT_EQ(int32_t(Progress().size()), bands) << k.name;
            EXPECT_NEAR(Progress().back(), 0.7f, 1e-6f);
        }
    MP_SetProgressSink(nullptr);
    MP_SetThreadCountInternal(1);
}

TEST(MaskDeNoiseLum, BuffersThatCannotBeHadLeaveTheImageAlone)
{
    for (const Kernel& k : kKernels)
        for (int32_t side : {1 << 30, INT32_MAX}) {
            auto p = Defaults(k);
            Image src(6, 100), dst(6, 7);
            EXPECT_EQ(MP_DispatchKernel(k.name, side, side, src.data(), dst.data(), 6, 6, p.get(),
                                        -1, 0.0f, 1.0f),
                      MP_OUTOFMEMORY)
                << k.name;
            EXPECT_EQ(dst, Image(6, 7)) << k.name;
            EXPECT_EQ(MP_DispatchKernel(k.name, 0, 5, src.data(), dst.data(), 6, 6, p.get(), -1,
                                        0.0f, 1.0f),
                      MP_SUCCESS);
            EXPECT_EQ(dst, Image(6, 7)) << k.name;
        }
}

}  // namespace test_mask_denoise_lum
