// The geometry family's shared workers: the two sine table workers, the
// kaleidoscope's rotated-copy rows and the final blend of geometry row 6.
#include "colour/MP_ColourFrame.h"
#include "colour_test_support.h"
#include "geometry/MP_Kaleidoskop.h"

#include "MP_Curves.h"
#include "MP_Geometry.h"
#include "MP_Runner.h"
#include "MP_Samplers.h"

#include <cmath>
#include <cstring>

namespace test_geometry_shared_rows {

using namespace colour_kernels;

namespace {

using GeometrySharedRows = ColourKernel;

SKaleidoskopJobContext g_kaleido;
SColourJobContext g_blendJob;

// Packs a job context into the task record the workers take: its params pointer and the context
// itself by address, so the context must outlive every pass it is handed to.
TaskFuncParams Record(SColourJobContext& c)
{
    TaskFuncParams t;
    t.params = c.params;
    t.context = &c;
    return t;
}

// Both sine workers fill the same function table with three threads. They must agree within 2e-6
// at every index, with 0 at entry 0, 1 at 16384 and -1 at 49151.
TEST_F(GeometrySharedRows, TheTwoSineWorkersAgree)
{
    MP_SetThreadCountInternal(3);
    TaskFuncParams t;
    MP_RunTablePass(MP_FillSineTable_Lut, t);
    // Copied out, because the second pass refills the table that MP_GetFunctionTable returns.
    const std::vector<float> a(MP_GetFunctionTable(), MP_GetFunctionTable() + MP_LUT_SIZE);
    MP_RunTablePass(MP_FillSineTableB_Lut, t);
    const float* b = MP_GetFunctionTable();
    for (int32_t i = 0; i < MP_LUT_SIZE; ++i)
        ASSERT_NEAR(a[i], b[i], 2e-6f) << i;
    EXPECT_EQ(a[0], 0.0f);
    EXPECT_NEAR(a[16384], 1.0f, 1e-6f);
    EXPECT_NEAR(b[49151], -1.0f, 1e-6f);
}

// A smooth colour ramp, so that a small shift of the sample position moves
// the value by little.
Image Ramp(int32_t w, int32_t h)
{
    Image img(size_t(w) * h * 3);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint16_t* p = At(img, w, x, y);
            p[0] = uint16_t(1000 + 2000 * x);
            p[1] = uint16_t(50000 - 1500 * y);
            p[2] = uint16_t(30000 + 700 * (x - y));
        }
    return img;
}

// At a quarter turn back with no twist, each output channel must be the larger of the source pixel
// and a wrapped bilinear sample. That sample sits at the centre-relative position scaled by
// 0.9995. The test runs with one and with three threads, so splitting the rows into bands must not
// change the result.
TEST_F(GeometrySharedRows, KaleidoskopRowsAtMinusHalfPiTakeTheLighterOfImageAndEnlargedCopy)
{
    const int32_t w = 17, h = 12;
    const Image src = Ramp(w, h);
    for (int32_t threads : {1, 3}) {
        MP_SetThreadCountInternal(threads);
        // Filled with 7, so any pixel the row worker skips shows up against the expected values.
        Image out(src.size(), 7);
        SKaleidoskopJobContext& c = g_kaleido;
        MP_ColourBeginJob(c, w, h, const_cast<uint16_t*>(src.data()), out.data(), nullptr, -1);
        c.angle = -3.1415927f / 2.0f;
        c.twist = 0.0f;
        c.zoom = 1.0f;
        c.cx = 8.5f;
        c.cy = 6.0f;
        // The table pass runs before the row bands on the same context, so the rows find the sine
        // table already filled.
        MP_RunTablePass(MP_FillSineTableB_Lut, Record(c));
        MP_RunRowBands(MP_calcPixelKaleidoskop_Rows, Record(c), w, h, -1);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const float X = c.cx + (float(x) - c.cx) * 0.9995f;
                const float Y = c.cy + (float(y) - c.cy) * 0.9995f;
                int32_t v[3];
                MP_tex2D16intBilinearISeemless(X, Y, w, h, src.data(), &v[0], &v[1], &v[2]);
                for (int32_t k = 0; k < 3; ++k) {
                    // For example, pixel (0, 0) samples near (0.004, 0.003) of the ramp, so red
                    // stays about 1000 and is kept within 3.
                    const int32_t expected = std::max(v[k], int32_t(Get(src, w, x, y, k)));
                    ASSERT_NEAR(Get(out, w, x, y, k), expected, 3) << x << "," << y << " ch " << k;
                }
            }
    }
}

TEST_F(GeometrySharedRows, KaleidoskopRowsWrapAtTheEdges)
{
    // A half turn about the top-left corner samples at negative positions:
    // the wrap reads the far side instead of leaving black.
    const int32_t w = 6, h = 4;
    const Image src = Gray(w, h, 20000);
    Image out(src.size(), 7);
    SKaleidoskopJobContext& c = g_kaleido;
    MP_ColourBeginJob(c, w, h, const_cast<uint16_t*>(src.data()), out.data(), nullptr, -1);
    c.angle = 3.1415927f / 2.0f;
    c.zoom = 1.0f;
    MP_RunTablePass(MP_FillSineTableB_Lut, Record(c));
    MP_RunRowBands(MP_calcPixelKaleidoskop_Rows, Record(c), w, h, -1);
    // On flat grey, every wrapped sample is 20000, so the output must equal the source exactly.
    EXPECT_EQ(out, src);
}

// Geometry row 6 with one small ellipse near the top-left corner.
std::unique_ptr<MP_Params> BlendBlock(float method, float opacity, bool geometry)
{
    auto p = Block(-1, -1);
    p->p[0][0] = method;
    p->p[0][1] = opacity;
    if (geometry) {
        const float set[8] = {1, 0.1f, 0.1f, 0.05f, 0.05f, 1, 0.0f, 0.0f};
        std::memcpy(p->p[6], set, sizeof(set));
    }
    return p;
}

// Prepares geometry row 6 first, so the shape is known before blending. The original goes in as
// the source and the effect as the third image.
Image BlendG6(const Image& original, const Image& effect, MP_Params& p, int32_t w, int32_t h)
{
    EXPECT_EQ(MP_PrepareGeometry(w, h, 6, &p), MP_SUCCESS);
    // Prefilled with 7, so a pixel the blend does not write cannot pass by chance.
    Image out(original.size(), 7);
    SColourJobContext& c = MP_ColourBeginJob(
        g_blendJob, w, h, const_cast<uint16_t*>(original.data()), out.data(), &p, 0);
    c.third = const_cast<uint16_t*>(effect.data());
    MP_RunRowBands(MP_BlendLayerGeometryG6_Rows, Record(c), w, h, -1);
    return out;
}

TEST_F(GeometrySharedRows, BlendG6KeepsTheOriginalOutsideEverySetAndTheEffectOtherwise)
{
    const int32_t w = 9, h = 7;
    const Image original = Noise(w, h, 9000), effect = Gray(w, h, 40000);
    auto plain = BlendBlock(0, 100, false);
    // With no shape set, the whole frame takes the effect.
    EXPECT_EQ(BlendG6(original, effect, *plain, w, h), RoundTripImage(effect));

    auto geo = BlendBlock(0, 100, true);
    const Image out = BlendG6(original, effect, *geo, w, h);
    // Shows the preparation registered the ellipse, so the mask checks below are meaningful.
    ASSERT_GT(geo->geometry_needed, 0);
    int32_t outside = 0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // Pixels the shape covers with nonzero opacity are skipped. Only those it leaves
            // untouched must keep the original.
            if (MP_calcGeometryMethodOpacity(x, y, w, h, 6, geo.get()) > 0.0f)
                continue;
            ++outside;
            for (int32_t k = 0; k < 3; ++k)
                ASSERT_EQ(Get(out, w, x, y, k), RoundTrip(Get(original, w, x, y, k)))
                    << x << "," << y;
        }
    // Guards against a shape so large that the loop checked no pixel.
    EXPECT_GT(outside, 0);
    // Inside the ellipse at least one pixel must have taken the effect.
    EXPECT_NE(out, RoundTripImage(original));
}

}  // namespace

}  // namespace test_geometry_shared_rows
