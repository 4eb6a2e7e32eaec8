// Helpers of the soft family tests: these kernels process their destination
// in place and never read the source argument.
#pragma once

#include "small_kernel_fixture.h"

namespace soft_family
{

using small_kernels::Image;

// Runs a kernel by name on `img` held in the destination. separate gives the
// kernel a different, meaningless source buffer.
inline Image RunSoft(const char* name, int32_t w, int32_t h, const MP_Params& controls, Image img,
                 int32_t threads = 1, bool separate = false, int32_t* result = nullptr)
{
    MP_SetThreadCountInternal(threads);
    MP_Params p = controls;
    Image junk(img.size(), 0x1234);
    uint16_t* src = separate ? junk.data() : img.data();
    const int32_t r = MP_DispatchKernel(name, w, h, src, img.data(), 6, 6, &p, -1, 0.0f, 1.0f);
    if (result)
        *result = r;
    else
        EXPECT_EQ(r, MP_SUCCESS) << name;
    MP_SetThreadCountInternal(1);
    return img;
}

// 1, 3 and 8 threads and a separate source all give one result, which
// differs from the input.
inline void ExpectStable(const char* name, int32_t w, int32_t h, const MP_Params& controls,
                         const Image& img)
{
    const Image one = RunSoft(name, w, h, controls, img, 1);
    EXPECT_NE(one, img) << name << ": the case should change the image";
    EXPECT_EQ(RunSoft(name, w, h, controls, img, 3), one) << name;
    EXPECT_EQ(RunSoft(name, w, h, controls, img, 8), one) << name;
    EXPECT_EQ(RunSoft(name, w, h, controls, img, 3, true), one) << name << " separate source";
}

// Every sample passed through float unchanged.
inline Image RoundTripped(Image img)
{
    for (auto& v : img)
        v = small_kernels::RoundTrip(v);
    return img;
}

}  // namespace soft_family
