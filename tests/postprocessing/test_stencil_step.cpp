// The stencil step after a chain's operators: the document's units are drawn
// over the result at their normalised places whatever the buffer's size, only
// while the engine's stencil switch is on, only for the document's own series
// and never in thumbnail runs.
#include "postprocessing/CPostProcessing.h"

#include "ChainTestImages.h"
#include "FakePostProcessingHost.h"

#include "MP_State.h"
#include "model/CExposureSeries.h"
#include "views/tools/StencilTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace {

class StencilHost : public FakePostProcessingHost {
public:
    const SCompactStencils* stencilCorrections(const CExposureSeries* series) override
    {
        return series == m_pDocument ? &m_Stencils : nullptr;
    }
    const CExposureSeries* m_pDocument = nullptr;
    SCompactStencils m_Stencils;
};

struct SStepCase {
    const char* name;
    int width, height;
    bool thumbnail;
    bool switchOn;
    bool ownSeries;
    int units;
    bool corrected;
};

void PrintTo(const SStepCase& c, std::ostream* out) { *out << c.name; }

class StencilStep : public ::testing::TestWithParam<SStepCase> {
protected:
    void SetUp() override
    {
        m_iSwitch = MP_GetStencilActive();
        setPostProcessingHost(&m_host);
        m_host.m_pDocument = &m_document;
    }
    void TearDown() override
    {
        setPostProcessingHost(nullptr);
        MP_SetStencilActive(m_iSwitch);
    }

    StencilHost m_host;
    CExposureSeries m_document;
    CExposureSeries m_other;
    int32_t m_iSwitch = 1;
};

TEST_P(StencilStep, DrawsTheUnitsOverTheResult)
{
    const SStepCase& c = GetParam();
    const int w = c.width, h = c.height;
    // One unit: target (0.25, 0.5) from source (0.75, 0.4), radius 0.05 of
    // the shorter side.
    m_host.m_Stencils.count = c.units;
    m_host.m_Stencils.targetX[0] = 0.25f;
    m_host.m_Stencils.targetY[0] = 0.5f;
    m_host.m_Stencils.sourceX[0] = 0.75f;
    m_host.m_Stencils.sourceY[0] = 0.4f;
    m_host.m_Stencils.size[0] = 0.05f;
    MP_SetStencilActive(c.switchOn ? 1 : 0);
    const std::vector<uint16_t> image = noisyRamp(w, h, 3);
    ASSERT_TRUE(CPostProcessing::InitBuffer(image.data(), QSize(w, h), QSize(w, h), c.thumbnail));
    CPostProcessing chain;
    chain.setExposureSeries(c.ownSeries ? &m_document : &m_other);
    EXPECT_EQ(chain.Process(w, h, c.thumbnail), MP_SUCCESS);
    const uint16_t* result = c.thumbnail ? CPostProcessing::thumbnailBuffer() : CPostProcessing::buffer();
    const std::vector<uint16_t> after(result, result + image.size());
    if (!c.corrected) {
        EXPECT_EQ(after, image);
        return;
    }
    const auto index = [w](int x, int y) { return (size_t(y) * size_t(w) + size_t(x)) * 3u; };
    const int tx = int(float(w) * 0.25f), ty = int(float(h) * 0.5f);
    const int sx = int(float(w) * 0.75f), sy = int(float(h) * 0.4f);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(after[index(tx, ty) + size_t(k)], image[index(sx, sy) + size_t(k)]) << k;
    const double radius = 0.05 * std::min(w, h);
    int inside = 0, outside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool changed = !std::equal(&after[index(x, y)], &after[index(x, y)] + 3, &image[index(x, y)]);
            if (std::hypot(x - tx, y - ty) < radius)
                inside += changed ? 1 : 0;
            else
                outside += changed ? 1 : 0;
        }
    EXPECT_GT(inside, int(3.0 * radius * radius)) << "most of the circle takes the source";
    EXPECT_EQ(outside, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, StencilStep,
    ::testing::Values(SStepCase{"Preview", 200, 160, false, true, true, 1, true},
                      SStepCase{"FullSize", 400, 320, false, true, true, 1, true},
                      SStepCase{"SwitchOff", 200, 160, false, false, true, 1, false},
                      SStepCase{"AnotherSeries", 200, 160, false, true, false, 1, false},
                      SStepCase{"Thumbnail", 200, 160, true, true, true, 1, false},
                      SStepCase{"NoUnits", 200, 160, false, true, true, 0, false}),
    [](const ::testing::TestParamInfo<SStepCase>& info) { return std::string(info.param.name); });

}  // namespace
