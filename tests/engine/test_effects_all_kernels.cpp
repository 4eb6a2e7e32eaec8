// Every effect kernel under a set cancel flag (no task runs, the kernel
// returns 0, and the kernels that finish with a copy of a scratch image,
// chromatic aberration, comic and the styles, leave the image as it was) and
// with a layout other than three 16-bit channels (refused, nothing
// written).
#include "MP_Curves.h"
#include "colour_test_support.h"

namespace test_effects_all_kernels {

namespace {

using namespace colour_kernels;

class EffectKernels : public ColourKernel {
protected:
    // Clearing the cancel flag here as well means a case that fails between MP_SetCancel(1) and
    // MP_SetCancel(0) cannot leave later tests running cancelled.
    void TearDown() override
    {
        MP_SetCancel(0);
        ColourKernel::TearDown();
    }
};

// keepsImage is true only for the kernels that finish by copying a scratch image; under cancel,
// only these are checked to return the source unchanged.
struct Case {
    const char* name;
    bool keepsImage;
};

const Case kCases[] = {
    {"MP_calcPixelLightShadow", false},
    {"MP_calcPixelColorLightShadow", false},
    {"MP_calcPixelGradationLagrange", false},
    {"MP_calcPixelAdjustLuminance", false},
    {"MP_calcPixelColorGradation", false},
    {"MP_calcPixelBlackWhite", false},
    {"MP_calcPixelPosterize", false},
    {"MP_calcPixelColorBalance", false},
    {"MP_calcPixelColorExchange", false},
    {"MP_calcPixelNegative", false},
    {"MP_calcPixelSepia", false},
    {"MP_calcPixelGammaColor", false},
    {"MP_calcPixelSigmoidColor", false},
    {"MP_calcPixelColorPalette", false},
    {"MP_calcPixelColorSpectrum", false},
    {"MP_calcPixelColorSpaceConversion", false},
    {"MP_calcPixelChromaticAberration", true},
    {"MP_calcPixelLightTuner", false},
    {"MP_calcPixelWaxPaint", false},
    {"MP_calcPixelSoftRelief", false},
    {"MP_calcPixelPlastics", false},
    {"MP_calcPixelAddReflector", false},
    {"MP_calcPixelComicPaint", true},
    {"MP_calcPixelPencilPaint", false},
    {"MP_calcPixelColorPencilPaint", false},
    {"MP_calcPixelLightPaint", false},
    {"MP_calcPixelPainting", false},
    {"MP_calcPixelOelbild", false},
    {"MP_calcPixelLensFlare", false},
    {"MP_calcPixelLensGlow", false},
    {"MP_calcPixelRegenbogen", false},
    {"MP_calcPixelPolarLight", false},
    {"MP_calcPixelPolygonize", false},
    {"MP_calcPixelC64", false},
    {"MP_calcPixelHalftone", false},
    {"MP_calcPixelBubble", false},
    {"MP_calcPixelFotoMosaik", false},
    {"MP_calcPixelStyleCross", true},
    {"MP_calcPixelStyleLowKey", true},
    {"MP_calcPixelStyleIndianSummer", true},
};

// One controls block that every kernel accepts: the first slider of each of the eight rows sits at
// mid-range, and kernel widths are computed for radius 3 after the scaling fields are set.
std::unique_ptr<MP_Params> AnyControls()
{
    auto p = Block(-1, -1);
    for (int32_t r = 0; r < 8; ++r)
        p->p[r][0] = 0.5f;
    p->previewscalingfactor = 0.2f;
    p->unit_kernel_multiplier = 0.5f;
    p->kernel_exponent = 2.0f;
    p->loopstep = 1;
    p->cpu_loopstep_mulitplier = 17.5f;
    MP_CalcKernelWidths(3, p.get());
    return p;
}

TEST_F(EffectKernels, OtherLayoutsAreRefused)
{
    const Image src = Noise(24, 10);
    for (const Case& c : kCases)
        for (const auto& [sbpp, dbpp] : {std::pair{8, 6}, std::pair{6, 4}}) {
            auto p = AnyControls();
            // The destination is pre-filled with 7 so that any write, even of zero, shows up in
            // the comparison below.
            Image in = src, out(src.size(), 7);
            EXPECT_EQ(MP_DispatchKernel(c.name, 24, 10, in.data(), out.data(), sbpp, dbpp, p.get(),
                                        -1, 0, 1),
                      MP_OUTOFMEMORY)
                << c.name;
            // A refused call must write nothing, so the destination still holds only sevens.
            EXPECT_EQ(out, Image(src.size(), 7)) << c.name;
        }
}

TEST_F(EffectKernels, EveryKernelReturnsZero)
{
    const Image src = Noise(24, 10);
    for (const Case& c : kCases) {
        auto p = AnyControls();
        MP_SetCancel(1);
        // r is seeded with -9, a value no kernel result here matches, so a run that never writes r
        // fails the check.
        int32_t r = -9;
        const Image out = RunKernel(c.name, 24, 10, *p, src, 3, true, &r);
        // The flag is cleared right after each run so the next case starts uncancelled.
        MP_SetCancel(0);
        EXPECT_EQ(r, MP_SUCCESS) << c.name;
        // Kernels without keepsImage may leave any content after a cancel; only their return value
        // is checked.
        if (c.keepsImage)
            EXPECT_EQ(out, src) << c.name;
    }
}

}  // namespace

}  // namespace test_effects_all_kernels
