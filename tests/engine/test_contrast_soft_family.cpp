// What every kernel of the soft family shares, one table of cases: the same
// result on 1, 3 and 8 threads and with a separate source buffer, with and
// without the final blend; and panorama mode and out-of-range controls that
// stay inside the image.
#include "soft_family_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace test_contrast_soft_family {

using namespace small_kernels;
using namespace soft_family;

namespace {

// A kernel of the family: its block at the stability case's controls, its
// block with every control at v (out of range), and its geometry and layer
// rows for the blended run.
struct SSoftCase {
    const char* name;
    std::unique_ptr<MP_Params> (*stable)();
    std::unique_ptr<MP_Params> (*wild)(float v);
    int32_t geometryRow;
    int32_t layerRow;
};

const SSoftCase kCases[] = {
    {"MP_calcPixelSoftContrast", [] { return SoftBlock(0.4f, 0.8f); },
     [](float v) { return SoftBlock(v, v); }, 4, 3},
    {"MP_calcPixelLuminanceContrast", [] { return LumBlock(0.6f, 0.3f, 0.4f); },
     [](float v) { return LumBlock(v, v, v); }, 5, 4},
    {"MP_calcPixelSoftDetail", [] { return TwoSliders(0.3f, 0.85f); },
     [](float v) { return TwoSliders(v, v); }, 4, 3},
    {"MP_calcPixelSoftContour", [] { return TwoSliders(0.3f, 0.85f); },
     [](float v) { return TwoSliders(v, v); }, 4, 3},
    {"MP_calcPixelSoftRGBContrast", [] { return TwoSliders(0.3f, 0.85f); },
     [](float v) { return TwoSliders(v, v); }, 4, 3},
    {"MP_calcPixelSoftBorderlight", [] { return BorderBlock(0.5f, 0.8f, 0.1f, 0.7f, 0.3f, 0.9f); },
     [](float v) { return BorderBlock(v, v, v, -v, v, v); }, 8, 7},
};

std::string CaseName(const ::testing::TestParamInfo<SSoftCase>& info)
{
    return std::string(info.param.name).substr(std::strlen("MP_calcPixel"));
}

class SoftFamily : public ::testing::TestWithParam<SSoftCase> {
protected:
    void SetUp() override
    {
        MP_BuildGlobalTables();
        MP_SetTMVariant(0);
        MP_SetPanoramaMode(0);
    }
};

TEST_P(SoftFamily, StableOverThreadsAndSourceBuffer)
{
    const SSoftCase& c = GetParam();
    const Image img = Noise(40, 150);
    auto p = c.stable();
    ExpectStable(c.name, 40, 150, *p, img);
    AddBlend(*p, c.geometryRow, c.layerRow);
    p->geometry_needed = 1;
    ExpectStable(c.name, 40, 150, *p, img);
}

TEST_P(SoftFamily, PanoramaAndOutOfRangeControlsStayInBounds)
{
    const SSoftCase& c = GetParam();
    PanoramaGuard pano(1);
    const Image img = Noise(24, 10);
    for (float v : {-7.0f, -1.0f, 3.0f, 40.0f})
        RunSoft(c.name, 24, 10, *c.wild(v), img);
}

INSTANTIATE_TEST_SUITE_P(Soft, SoftFamily, ::testing::ValuesIn(kCases), CaseName);

// Panorama mode changes soft contrast's window at the image's sides, and
// the result still does not depend on the thread count.
TEST(SoftFamilyPanorama, SoftContrastStableInPanoramaMode)
{
    MP_BuildGlobalTables();
    MP_SetTMVariant(0);
    PanoramaGuard pano(1);
    const Image img = Noise(24, 10);
    ExpectStable("MP_calcPixelSoftContrast", 24, 10, *SoftBlock(1.0f, 0.9f), img);
}

}  // namespace

}  // namespace test_contrast_soft_family
