// The four iterative tone-mapping kernels, run by name: the masking pass,
// the final blend, the progress triple they leave and their failures.
#include "MP_Curves.h"
#include "MP_Dispatcher.h"
#include "MP_Geometry.h"
#include "MP_Progress.h"
#include "MP_State.h"
#include "small_kernel_fixture.h"

#include <gtest/gtest.h>

namespace test_tonemapping_iterative {

using namespace small_kernels;

namespace {

struct Kernel {
    const char* name;
    float span;  // progress span of one pass, as a share of the kernel's
};
const Kernel kKernels[] = {{"MP_calcPixelTMitercontrast", 0.125f},
                           {"MP_calcPixelTMiterbrillance", 0.125f},
                           {"MP_calcPixelTMiterHDcontrast", 0.05f},
                           {"MP_calcPixelTMiterHDbrillance", 0.05f}};

std::unique_ptr<MP_Params> Controls(float maskCurve)
{
    auto p = Block(5, 6);
    SetCurve(*p, 5, maskCurve);
    p->p[0][0] = 0.0045f;  // K = 2
    p->p[1][0] = 0.6f;
    p->p[2][0] = 0.2f;
    p->previewscalingfactor = 1.0f;
    p->unit_kernel_multiplier = 1.0f;
    p->loopstep = 1;
    p->cpu_loopstep_mulitplier = 1000.0f;
    p->kernel_exponent = 2.0f;
    MP_CalcKernelWidths(2, p.get());
    return p;
}

Image Scene(int32_t w, int32_t h) { return Noise(w, h, 7000); }

class TonemappingIterative : public ::testing::Test {
protected:
    void SetUp() override
    {
        MP_BuildGlobalTables();
        MP_SetPanoramaMode(0);
        MP_SetTMVariant(0);
    }
};

// Curves above 0.999 skip the masking pass, 0.999 itself does not; a curve
// of 0 masks the work image back to the source exactly (integer mix).
TEST_F(TonemappingIterative, MaskCurve)
{
    constexpr int32_t w = 12, h = 9;
    const Image src = Scene(w, h);
    for (const Kernel& k : kKernels) {
        const Image full = RunKernel(k.name, w, h, *Controls(1.0f), src);
        EXPECT_NE(full, src) << k.name;
        EXPECT_EQ(RunKernel(k.name, w, h, *Controls(0.9995f), src), full) << k.name;
        EXPECT_NE(RunKernel(k.name, w, h, *Controls(0.999f), src), full) << k.name;
        EXPECT_EQ(RunKernel(k.name, w, h, *Controls(0.0f), src), src) << k.name;
    }
}

// A plain layer at 100 % copies the work image; with geometry the blend
// mixes it with the original by the geometry opacity (the original, through
// the single-precision round trip, outside every set).
TEST_F(TonemappingIterative, FinalBlendAgainstThePlainCopy)
{
    constexpr int32_t w = 15, h = 11;
    const Image src = Scene(w, h);
    for (const Kernel& k : kKernels) {
        const Image plain = RunKernel(k.name, w, h, *Controls(1.0f), src);
        auto geo = Controls(1.0f);
        AddBlend(*geo, 7, -1);
        const Image blended = RunKernel(k.name, w, h, *geo, src);
        MP_Params prepared = *geo;
        ASSERT_EQ(MP_PrepareGeometry(w, h, 7, &prepared), MP_SUCCESS);
        int32_t outside = 0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const float g = MP_calcGeometryMethodOpacity(x, y, w, h, 7, &prepared);
                outside += g <= 0.0f;
                for (int32_t ch = 0; ch < 3; ++ch) {
                    const float o = Get(src, w, x, y, ch) * MP_INV65535;
                    const float e = Get(plain, w, x, y, ch) * MP_INV65535;
                    const float v = g <= 0.0f ? o : (g < 1.0f ? g * e + (1.0f - g) * o : e);
                    ASSERT_EQ(Get(blended, w, x, y, ch), uint16_t(int32_t(v * 65535.0f)))
                        << k.name << " at " << x << ", " << y;
                }
            }
        EXPECT_GT(outside, 0);
    }
}

TEST_F(TonemappingIterative, ProgressTripleIsLeftReducedAndAdvanced)
{
    constexpr int32_t w = 6, h = 5;
    for (const Kernel& k : kKernels) {
        Image src = Scene(w, h), dst(src.size());
        MP_Params p = *Controls(1.0f);
        ASSERT_EQ(MP_DispatchKernel(k.name, w, h, src.data(), dst.data(), 6, 6, &p, -1, 0.2f, 0.4f),
                  MP_SUCCESS);
        EXPECT_NEAR(MP_GetProgressSpan(), 0.4f * k.span, 1e-6f) << k.name;
        EXPECT_NEAR(MP_GetProgressOffset(), 0.6f, 1e-5f) << k.name;
    }
}

TEST_F(TonemappingIterative, ThreadsAndInPlaceGiveOneResult)
{
    constexpr int32_t w = 13, h = 9;
    const Image src = Scene(w, h);
    for (const Kernel& k : kKernels)
        for (bool blend : {false, true}) {
            auto p = Controls(0.7f);
            if (blend)
                AddBlend(*p, 7, 6);
            ExpectStableResult(k.name, w, h, *p, src);
        }
}

TEST_F(TonemappingIterative, FailuresLeaveTheDestinationUntouched)
{
    constexpr int32_t w = 5, h = 4;
    for (const Kernel& k : kKernels) {
        Image src = Scene(w, h), dst(src.size(), 7);
        MP_Params p = *Controls(1.0f);
        const int32_t huge = 1 << 30;
        EXPECT_EQ(MP_DispatchKernel(k.name, huge, huge, src.data(), dst.data(), 6, 6, &p, -1, 0, 1),
                  MP_OUTOFMEMORY);
        EXPECT_EQ(MP_DispatchKernel(k.name, w, h, src.data(), dst.data(), 8, 8, &p, -1, 0, 1),
                  MP_OUTOFMEMORY);
        EXPECT_EQ(dst, Image(src.size(), 7)) << k.name;
    }
}

}  // namespace

}  // namespace test_tonemapping_iterative
