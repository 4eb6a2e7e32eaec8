// The effect kernels' controls readers against values a hostile preset can
// carry: every held control lands in its slider's range (NaN at the low
// end), whatever the block holds, so the kernels never see them unheld.
#include "effects/MP_BrushStrokes.h"
#include "effects/MP_ColourPalette.h"
#include "effects/MP_Drawing.h"
#include "effects/MP_LightGenerators.h"
#include "effects/MP_Mandelbrot.h"
#include "effects/MP_Mosaic.h"
#include "effects/MP_Polygonize.h"
#include "effects/MP_Raster.h"
#include "effects/MP_RegionPainting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace test_effects_controls {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

MP_Params Filled(float v)
{
    MP_Params p;
    std::memset(&p, 0, sizeof(p));
    for (auto& row : p.p)
        for (float& x : row)
            x = v;
    return p;
}

// The unit controls of every reader that holds them, read from one block.
std::vector<float> UnitControls(const MP_Params& p)
{
    const SPaintbrushControls brush = MP_ReadPaintbrushControls(&p);
    const SChalkPaintControls chalk = MP_ReadChalkPaintControls(&p);
    const SLensFlareControls flare = MP_ReadLensFlareControls(&p);
    const SFotoMosaikControls foto = MP_ReadFotoMosaikControls(&p);
    const SThemeMosaikControls theme = MP_ReadThemeMosaikControls(&p);
    const SBubbleControls bubble = MP_ReadBubbleControls(&p);
    const SHalftoneControls halftone = MP_ReadHalftoneControls(&p);
    const SPolygonizeControls polygon = MP_ReadPolygonizeControls(&p);
    return {brush.brush,
            brush.layers,
            brush.strokeOpacity,
            brush.skips,
            chalk.chalk,
            chalk.fineness,
            MP_ReadLightPaintControls(&p).passes,
            flare.rays,
            MP_ReadPolarLightControls(&p).variant,
            foto.fineness,
            foto.cutOuts,
            theme.theme,
            theme.fineness,
            MP_ReadC64Controls(&p).raster,
            bubble.raster,
            halftone.size,
            halftone.intensity,
            polygon.fineness,
            polygon.dissolve};
}

TEST(EffectsControls, HostileValuesAreHeldToTheSliderRanges)
{
    struct Case {
        float value;
        bool high;            // held to the top of the range, else to the bottom
        int64_t coefficient;  // the colour-space matrix entry, in 1/1024
    };
    const Case cases[] = {{NAN, false, -16777216},    {-kInf, false, -16777216},
                          {-1e30f, false, -16777216}, {-0.3f, false, -307},
                          {1.7f, true, 1740},         {1e30f, true, 16777216},
                          {kInf, true, 16777216}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const MP_Params p = Filled(c.value);
        for (const float u : UnitControls(p))
            EXPECT_EQ(u, c.high ? 1.0f : 0.0f);
        EXPECT_EQ(MP_ReadMandelbrotControls(&p).iterations, c.high ? 10000 : 16);
        EXPECT_EQ(MP_ReadPolygonizeControls(&p).corners, c.high ? 4 : 3);
        // The region fills' tolerances: never below 0, the integer one at
        // most 1e9.
        const float start = MP_ReadPaintingControls(&p).startTolerance;
        const int32_t tolerance = MP_ReadOelbildControls(&p).tolerance;
        if (c.high) {
            EXPECT_GT(start, 0.0f);
            EXPECT_GT(tolerance, 0);
        } else {
            EXPECT_EQ(start, 0.0f);
            EXPECT_EQ(tolerance, 0);
        }
        EXPECT_EQ(tolerance == 1000000000, c.value >= 1e30f);
        const SColorSpaceConversionControls m = MP_ReadColorSpaceConversionControls(&p);
        for (int32_t i = 0; i < 9; ++i) {
            EXPECT_EQ(m.toXyz[i], c.coefficient);
            EXPECT_EQ(m.fromXyz[i], c.coefficient);
        }
    }
}

// In range, the readers pass the sliders on untouched.
TEST(EffectsControls, InRangeValuesPassUnchanged)
{
    const MP_Params p = Filled(0.375f);
    for (const float u : UnitControls(p))
        EXPECT_EQ(u, 0.375f);
    EXPECT_EQ(MP_ReadMandelbrotControls(&p).iterations, int32_t(0.375f * 9984.0f + 16.0f));
    EXPECT_EQ(MP_ReadPolygonizeControls(&p).corners, 3);
    EXPECT_EQ(MP_ReadColorSpaceConversionControls(&p).toXyz[4], 384);
}

}  // namespace

}  // namespace test_effects_controls
