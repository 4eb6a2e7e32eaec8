// Stripe, pack and work-size arithmetic of device runs (no device needed).
#include "opencl/OpenCLManager.h"

#include "MP_State.h"
#include "opencl_test_support.h"

#include <gtest/gtest.h>

namespace test_opencl_plan {

TEST(OpenCLPlan, StripesOf500RowsWithRadiusOverlap)
{
    // Height 1200, radius 10: source rows 0-509, 490-1009, 990-1199; image
    // rows 0-499, 500-999, 1000-1199.
    const auto s = MP_PlanKernelStripes(1200, 10);
    ASSERT_EQ(s.size(), 3u);
    struct Row {
        int sourceRow, rowsIn, firstOut, rowsOut, imageRow;
    };
    const Row expected[] = {
        {0, 510, 0, 500, 0}, {490, 520, 10, 500, 500}, {990, 210, 10, 200, 1000}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(s[i].sourceRow, expected[i].sourceRow) << i;
        EXPECT_EQ(s[i].rowsIn, expected[i].rowsIn) << i;
        EXPECT_EQ(s[i].firstOut, expected[i].firstOut) << i;
        EXPECT_EQ(s[i].rowsOut, expected[i].rowsOut) << i;
        EXPECT_EQ(s[i].imageRow, expected[i].imageRow) << i;
    }
}

TEST(OpenCLPlan, StripesCoverEveryRowOnceAndStayInsideTheImage)
{
    for (int height : {510, 511, 1000, 1005, 1499, 2000, 7777})
        for (int r : {1, 10, 37, 250}) {
            if (height < r + 500)
                continue;
            int next = 0;
            for (const auto& s : MP_PlanKernelStripes(height, r)) {
                EXPECT_EQ(s.imageRow, next) << height << "/" << r;
                EXPECT_GE(s.sourceRow, 0);
                EXPECT_LE(s.sourceRow + s.rowsIn, height) << height << "/" << r;
                EXPECT_LE(s.rowsIn, 2 * r + 500);
                // The kernel's rows with their overlap lie inside the upload.
                EXPECT_EQ(s.sourceRow + s.firstOut, s.imageRow);
                const int above = s.imageRow - s.sourceRow;
                const int below = s.sourceRow + s.rowsIn - (s.imageRow + s.rowsOut);
                EXPECT_TRUE(above >= r || s.sourceRow == 0);
                EXPECT_TRUE(below >= r || s.sourceRow + s.rowsIn == height);
                next = s.imageRow + s.rowsOut;
            }
            EXPECT_EQ(next, height);
        }
}

TEST(OpenCLPlan, PacksSplitColumnsIntoGroupsAndARest)
{
    struct Case {
        int width, rows, work, local;
        int firstPart;   // rows per pack of the columns in whole groups
        int secondPart;  // rows per pack of the remaining columns (0: none)
        int globalX;
    };
    const Case cases[] = {
        {1024, 10000, 128 * 8192, 256, 1024, 0, 1024},
        {1000, 10000, 128 * 8192, 256, 1365, 4519, 768},
        {100, 50, 128 * 8192, 256, 50, 0, 100},  // at most the rows
    };
    for (const auto& c : cases) {
        const auto packs = MP_PlanKernelPacks(c.width, c.rows, c.work, c.local);
        ASSERT_FALSE(packs.empty());
        EXPECT_EQ(packs.front().rows, c.firstPart) << c.width;
        EXPECT_EQ(packs.front().width, c.globalX) << c.width;
        int64_t pixels = 0;
        for (const auto& p : packs) {
            pixels += int64_t(p.rows) * p.width;
            EXPECT_EQ(p.width % p.local, 0);
            if (p.x > 0 && p.row == 0) {
                EXPECT_EQ(p.rows, c.secondPart) << c.width;
            }
        }
        EXPECT_EQ(pixels, int64_t(c.width) * c.rows) << c.width;
    }
}

TEST(OpenCLPlan, VeryWideImagesStillAdvanceOneRowPerPack)
{
    // Wider than the work size: each pack takes one row instead of none.
    const auto packs = MP_PlanKernelPacks(3000000, 5, 2 * 8192, 256);
    int64_t pixels = 0;
    for (const auto& p : packs) {
        EXPECT_GE(p.rows, 1);
        pixels += int64_t(p.rows) * p.width;
    }
    EXPECT_EQ(pixels, 3000000LL * 5);
    EXPECT_TRUE(MP_PlanKernelPacks(0, 5, 100, 256).empty());
}

TEST(OpenCLPlan, WorkSizeFromRadiusAndExponent)
{
    // An unknown kernel name has the default radius 500; the block's unit
    // multiplier scales it to the effective radius.
    struct Case {
        float unit;
        float exponent;
        int expected;
    };
    const Case cases[] = {
        {0.0021f, 4.0f, 128},  // radius 1
        {0.0061f, 4.0f, 256},  // radius 3: 112 x 2.5 = 280, held at 256
        {0.0061f, 1.0f, 112},  // radius 3, exponent 1
        {0.2001f, 4.0f, 160},  // radius 100: 64 x 2.5
        {1.0f, 1.0f, 32},      // radius 500
    };
    MP_SetMaxPixelPerKernelPack(8192);
    for (const auto& c : cases) {
        MP_Params p = MP_TestParams();
        p.unit_kernel_multiplier = c.unit;
        p.kernel_exponent = c.exponent;
        EXPECT_EQ(MP_GetKernelWorkSize("MP_calcPixelNoSuchKernel", &p), c.expected * 8192)
            << c.unit << " " << c.exponent;
    }
}

TEST(OpenCLPlan, SpeedCheckRatio)
{
    EXPECT_TRUE(MP_IsCpuFasterRatio(10.0, 12.5, 2.0));   // 0.96
    EXPECT_FALSE(MP_IsCpuFasterRatio(10.0, 12.2, 2.0));  // 0.9836
    EXPECT_FALSE(MP_IsCpuFasterRatio(9.8, 10.0, 0.0));   // exactly 0.98: the device
}

}  // namespace test_opencl_plan
