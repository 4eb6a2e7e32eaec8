// Which dispatcher kernels are built and which are placeholders.
#include "MP_Dispatcher.h"

#include <gtest/gtest.h>

#include <cstring>

namespace test_kernel_built {

namespace {

TEST(KernelBuilt, OnlyExactNamesOfBuiltKernels)
{
    EXPECT_TRUE(MP_IsKernelBuilt("MP_calcPixelDeNoiseLumHD"));
    EXPECT_FALSE(MP_IsKernelBuilt("MP_calcPixelDeNoiseLum"));  // a prefix is no kernel
    EXPECT_FALSE(MP_IsKernelBuilt("MP_calcPixelNowhere"));
    EXPECT_FALSE(MP_IsKernelBuilt(nullptr));
    // A placeholder answers MP_NOTBUILT; a built kernel never does.
    uint16_t pixel[3] = {1000, 2000, 3000};
    MP_Params params{};
    for (int32_t i = 0; i < MP_GetDispatcherKernelCount(); ++i) {
        const char* name = MP_GetDispatcherKernelName(i);
        if (MP_IsKernelBuilt(name) || MP_FindDispatcherKernel(name) != i)
            continue;
        testing::internal::CaptureStderr();
        EXPECT_EQ(MP_DispatchKernel(name, 1, 1, pixel, pixel, 6, 6, &params, -1, 0.0f, 0.0f),
                  MP_NOTBUILT)
            << name;
        testing::internal::GetCapturedStderr();
    }
}

}  // namespace

}  // namespace test_kernel_built
