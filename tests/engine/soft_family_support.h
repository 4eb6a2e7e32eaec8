// Helpers of the soft family tests: these kernels process their destination
// in place and never read the source argument.
#pragma once

#include "MP_Classify.h"
#include "small_kernel_fixture.h"

#include <memory>

namespace soft_family {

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

// Soft contrast: smoothing and strength, curve row 2 at 1, layer row 3.
inline std::unique_ptr<MP_Params> SoftBlock(float smoothing, float strength)
{
    auto p = small_kernels::Block(2, 3);
    p->p[0][0] = smoothing;
    p->p[1][0] = strength;
    return p;
}

// Luminance contrast: strength, details, brightness; curve row 3, layer row 4.
inline std::unique_ptr<MP_Params> LumBlock(float strength, float details, float brightness)
{
    auto p = small_kernels::Block(3, 4);
    p->p[0][0] = strength;
    p->p[1][0] = details;
    p->p[2][0] = brightness;
    return p;
}

// Soft detail, contour and glow: smoothing and the second slider, curve row
// 2 at 1, layer row 3.
inline std::unique_ptr<MP_Params> TwoSliders(float smoothing, float second)
{
    auto p = small_kernels::Block(2, 3);
    p->p[0][0] = smoothing;
    p->p[1][0] = second;
    return p;
}

// Border light: smoothing, strength and the four sides; curve row 6, layer
// row 7.
inline std::unique_ptr<MP_Params> BorderBlock(float smoothing, float strength, float l, float r,
                                              float t, float b)
{
    auto p = small_kernels::Block(6, 7);
    const float v[6] = {smoothing, strength, l, r, t, b};
    for (int32_t i = 0; i < 6; ++i)
        p->p[i][0] = v[i];
    return p;
}

// The fixture of the soft family tests: global tables, no tone-mapping
// variant, no panorama mode.
class SoftFamilyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MP_BuildGlobalTables();
        MP_SetTMVariant(0);
        MP_SetPanoramaMode(0);
    }
};

}  // namespace soft_family
