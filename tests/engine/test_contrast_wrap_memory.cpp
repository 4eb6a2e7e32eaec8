// The window kernels of the contrast family in panorama mode take their
// column-wrap table before they write: when it cannot be had they return
// MP_OUTOFMEMORY with the destination as it was.
#include "MP_Curves.h"
#include "MP_State.h"
#include "failing_allocation.h"
#include "small_kernel_fixture.h"

#include <gtest/gtest.h>

namespace test_contrast_wrap_memory {

using namespace small_kernels;

namespace {

struct SWrapCase {
    const char* name;
    int32_t curveRow, layerRow;
    float radius, strength;
    bool userMask;  // the masked local contrast's own rows
};

// Window radius 4 or 5 at step 1; strengths that change the image.
const SWrapCase kCases[] = {
    {"MP_calcPixelLocalContrast", 2, 3, 0.01f, 0.8f, false},
    {"MP_calcPixelMaskLocalContrast", 7, 8, 0.01f, 0.8f, true},
    {"MP_calcPixelLocalContour", 2, 3, 0.008f, 0.9f, false},
    {"MP_calcPixelColorContrast", 2, 3, 0.008f, 0.6f, false},
    {"MP_calcPixelImageBloom", 3, 4, 0.01f, 0.8f, false},
};

std::unique_ptr<MP_Params> Controls(const SWrapCase& c)
{
    auto p = Block(c.curveRow, c.layerRow);
    p->p[0][0] = c.radius;
    p->p[1][0] = c.strength;
    if (c.userMask) {
        p->p[2][0] = 0.5f;
        p->p[4][0] = 0.5f;
    }
    p->previewscalingfactor = 1.0f;
    p->unit_kernel_multiplier = 1.0f;
    p->loopstep = 1;
    p->cpu_loopstep_mulitplier = 1000.0f;
    p->kernel_exponent = 2.0f;
    MP_CalcKernelWidths(int32_t(c.radius * 500.0f), p.get());
    return p;
}

class ContrastWrapMemory : public ::testing::Test {
protected:
    void SetUp() override
    {
        MP_BuildGlobalTables();
        MP_SetTMVariant(0);
    }
};

TEST_F(ContrastWrapMemory, MissingWrapTableLeavesTheDestination)
{
    // A width no other buffer of these kernels shares: the wrap table holds
    // one int32 per column plus the window's reach (at most 500) each side.
    constexpr int32_t w = 4099, h = 4;
    const Image src = Noise(w, h);
    for (const SWrapCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto controls = Controls(c);
        Image dst(src.size(), 7);
        {
            PanoramaGuard panorama(1);
            CFailingArrayAllocation fail(size_t(w) * 4, size_t(w + 1000) * 4);
            MP_Params p = *controls;
            EXPECT_EQ(MP_DispatchKernel(c.name, w, h, const_cast<uint16_t*>(src.data()), dst.data(),
                                        6, 6, &p, -1, 0.0f, 1.0f),
                      MP_OUTOFMEMORY);
            EXPECT_GE(fail.refused(), 1);
            EXPECT_EQ(dst, Image(src.size(), 7));
        }
        {
            // Only panorama mode takes such a table.
            PanoramaGuard panorama(0);
            CFailingArrayAllocation fail(size_t(w) * 4, size_t(w + 1000) * 4);
            int32_t result = 0;
            EXPECT_NE(RunKernel(c.name, w, h, *controls, src, 1, false, &result), src);
            EXPECT_EQ(result, MP_SUCCESS);
            EXPECT_EQ(fail.refused(), 0);
        }
        PanoramaGuard panorama(1);
        int32_t result = 0;
        EXPECT_NE(RunKernel(c.name, w, h, *controls, src, 3, false, &result), Image(src.size(), 0));
        EXPECT_EQ(result, MP_SUCCESS);
    }
}

}  // namespace

}  // namespace test_contrast_wrap_memory
