// The stencil step after a chain's operators: the document's units are drawn
// over the result at their normalised places whatever the buffer's size, only
// while the engine's stencil switch is on, only for the document's own series
// and never in thumbnail runs. Without memory for drawing them as the painter
// does, the run fails as for a kernel and the result stays as it was.
#include "postprocessing/CPostProcessing.h"

#include "ChainTestImages.h"
#include "FakePostProcessingHost.h"

#include "MP_State.h"
#include "engine/failing_allocation.h"
#include "model/CExposureSeries.h"
#include "model/ModelTestSupport.h"
#include "views/tools/StencilCorrections.h"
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

// Two units, the second taking its patch from the first one's target: drawn
// in place, the second would copy the first one's correction.
TEST_F(StencilStep, WithoutMemoryForTheCopyTheRunFailsAndTheResultStays)
{
    const int w = 200, h = 160;
    SCompactStencils& units = m_host.m_Stencils;
    units.count = 2;
    const float places[2][4] = {{0.25f, 0.5f, 0.75f, 0.4f}, {0.6f, 0.7f, 0.25f, 0.5f}};
    for (int i = 0; i < 2; ++i) {
        units.targetX[i] = places[i][0];
        units.targetY[i] = places[i][1];
        units.sourceX[i] = places[i][2];
        units.sourceY[i] = places[i][3];
        units.size[i] = 0.05f;
    }
    MP_SetStencilActive(1);
    const std::vector<uint16_t> image = noisyRamp(w, h, 3);
    CPostProcessing chain;
    chain.setExposureSeries(&m_document);
    const size_t bytes = image.size() * sizeof(uint16_t);

    ASSERT_TRUE(CPostProcessing::InitBuffer(image.data(), QSize(w, h), QSize(w, h), false));
    ModelTest::ProgressRecorder progress;
    {
        const CFailingArrayAllocation noCopy(bytes, bytes);
        EXPECT_EQ(chain.Process(w, h, false), MP_OUTOFMEMORY);
        EXPECT_GE(noCopy.refused(), 1);
    }
    const uint16_t* result = CPostProcessing::buffer();
    EXPECT_TRUE(std::equal(image.cbegin(), image.cend(), result)) << "left as it was";
    EXPECT_EQ(progress.texts(2),
              QStringList{"Es steht nicht genug Arbeitsspeicher zur Verfügung."});

    // With memory the same units give the painter's picture: each patch from
    // the image before the first unit.
    ASSERT_TRUE(CPostProcessing::InitBuffer(image.data(), QSize(w, h), QSize(w, h), false));
    EXPECT_EQ(chain.Process(w, h, false), MP_SUCCESS);
    std::vector<uint16_t> painter = image;
    drawStencils(units, w, h, painter.data(), image.data());
    EXPECT_TRUE(std::equal(painter.cbegin(), painter.cend(), CPostProcessing::buffer()));
    std::vector<uint16_t> inPlace = image;
    drawStencils(units, w, h, inPlace.data(), inPlace.data());
    EXPECT_NE(inPlace, painter) << "the units show the difference";
}

}  // namespace
