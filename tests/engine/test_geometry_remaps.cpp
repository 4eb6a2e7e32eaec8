// The geometry family's remapping kernels: lens correction, chromatic
// shift and zoom, rotation, waves, airbag, frame shrink, perspective,
// mirrors, twirl and magnet.
#include "geometry_test_support.h"

#include "MP_Samplers.h"

#include <cmath>
#include <limits>
#include <vector>

namespace test_geometry_remaps {

namespace {

using namespace geometry_kernels;

class GeometryRemaps : public ColourKernel {};

// A smooth ramp that is never black: 1000 + 900 x in red, 2000 + 700 y in
// green, a mix in blue.
Image Ramp(int32_t w, int32_t h)
{
    Image img(size_t(w) * h * 3);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint16_t* p = At(img, w, x, y);
            p[0] = uint16_t(1000 + 900 * x);
            p[1] = uint16_t(2000 + 700 * y);
            p[2] = uint16_t(3000 + 300 * x + 200 * y);
        }
    return img;
}

bool Black(const Image& img, int32_t w, int32_t x, int32_t y)
{
    return Get(img, w, x, y, 0) == 0 && Get(img, w, x, y, 1) == 0 && Get(img, w, x, y, 2) == 0;
}

int32_t BlackPixels(const Image& img)
{
    int32_t n = 0;
    for (size_t i = 0; i < img.size(); i += 3)
        n += img[i] == 0 && img[i + 1] == 0 && img[i + 2] == 0 ? 1 : 0;
    return n;
}

// The source sampled at (X, Y) on the 16-bit scale.
int32_t Sample(const Image& src, int32_t w, int32_t h, float X, float Y, int32_t ch)
{
    int32_t v[3];
    MP_tex2D16intBilinearI(X, Y, w, h, src.data(), &v[0], &v[1], &v[2]);
    return v[ch];
}

// The picture enlarged by 1 / 0.9995 about (cx, cy), within a step.
void ExpectEnlarged(const Image& out, const Image& src, int32_t w, int32_t h, float cx, float cy)
{
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const float X = cx + (float(x) - cx) * 0.9995f, Y = cy + (float(y) - cy) * 0.9995f;
            for (int32_t ch = 0; ch < 3; ++ch)
                ASSERT_NEAR(Get(out, w, x, y, ch), Sample(src, w, h, X, Y, ch), 3) << x << "," << y;
        }
}

TEST_F(GeometryRemaps, NeutralLookingSettingsEnlargeByTheFactor09995WithoutBlack)
{
    const int32_t w = 21, h = 15;
    const Image src = Ramp(w, h);
    for (const char* k : {"MP_calcPixelRotate", "MP_calcPixelHorizon", "MP_calcPixelTwirl"}) {
        auto p = Defaults(k);
        if (std::string(k) == "MP_calcPixelTwirl")
            p->p[1][0] = 0.5f;  // no twist
        for (bool blend : {false, true}) {
            SCOPED_TRACE(std::string(k) + (blend ? " blending" : " plain"));
            if (blend)
                p->p[Kernel(k).layerRow][1] = 99.999f;
            const Image out = RunKernel(k, w, h, *p, src);
            EXPECT_EQ(BlackPixels(out), 0);
            ExpectEnlarged(out, src, w, h, w * 0.5f, h * 0.5f);
        }
    }
    auto frame = Defaults("MP_calcPixelAddFrame");
    frame->p[0][0] = 1.0f;
    const Image out = RunKernel("MP_calcPixelAddFrame", w, h, *frame, src);
    EXPECT_EQ(BlackPixels(out), 0);
    ExpectEnlarged(out, src, w, h, w * 0.5f, h * 0.5f);
}

TEST_F(GeometryRemaps, IdentityMapsReproduceTheSourceToTheLastRowAndColumn)
{
    const int32_t w = 13, h = 9;
    const Image src = Colourful(w, h);
    // Lens correction at 0.5 and the trapezoid's defaults sample every pixel
    // at itself, edges included.
    EXPECT_EQ(
        RunKernel("MP_calcPixelLensCorrection", w, h, *Defaults("MP_calcPixelLensCorrection"), src),
        src);
    EXPECT_EQ(RunKernel("MP_calcPixelTrapez", w, h, *Defaults("MP_calcPixelTrapez"), src), src);
    // Magnet of size 0 displaces nothing, not even the centre pixel.
    auto magnet = Defaults("MP_calcPixelMagnet");
    Sliders(*magnet, {1.0f, 0.0f});
    Position(*magnet, 3, 6.0f / w, 4.0f / h);
    EXPECT_EQ(RunKernel("MP_calcPixelMagnet", w, h, *magnet, src), src);
    // Chromatic zoom at 0.5: each channel at its own position.
    EXPECT_LE(MaxDiff(RunKernel("MP_calcPixelChromaticZoom", w, h,
                                *Defaults("MP_calcPixelChromaticZoom"), src),
                      src),
              1);
}

TEST_F(GeometryRemaps, LensCorrectionBarrelBlackensTheCornersAndKeepsTheCentre)
{
    const int32_t w = 31, h = 21;
    const Image src = Ramp(w, h);
    auto p = Defaults("MP_calcPixelLensCorrection");
    p->p[0][0] = 0.0f;  // barrel: the scale grows with the distance
    const Image out = RunKernel("MP_calcPixelLensCorrection", w, h, *p, src);
    EXPECT_TRUE(Black(out, w, 0, 0));
    EXPECT_TRUE(Black(out, w, w - 1, h - 1));
    // At the position the scale is d / C x k0 = 1 / 1.4.
    const float k = 1.0f / 1.4f;
    const float X = w / 2.0f + (15.0f - w / 2.0f) * k, Y = h / 2.0f + (10.0f - h / 2.0f) * k;
    EXPECT_NEAR(Get(out, w, 15, 10, 0), Sample(src, w, h, X, Y, 0), 2);
}

TEST_F(GeometryRemaps, ChromaticMoveDefaultsSampleEachChannelAtItsOwnScale)
{
    // Default diffraction 0.3: l = 6.885, M red 3.405, M green and blue 3.115.
    const int32_t w = 40, h = 30;
    const Image src = Ramp(w, h);
    const Image out =
        RunKernel("MP_calcPixelChromaticMove", w, h, *Defaults("MP_calcPixelChromaticMove"), src);
    const float l = 6.885f, M[3] = {0.25f / (0.125f * l) + 10.0f - l, 10.0f - l, 10.0f - l};
    EXPECT_NEAR(M[0], 3.405f, 0.001f);
    EXPECT_NEAR(M[1], 3.115f, 0.001f);
    for (const auto& [x, y] :
         {std::pair{2, 3}, std::pair{37, 25}, std::pair{20, 15}, std::pair{5, 28}}) {
        const float dx = (float(x) / w - 0.5f) * w / 30.0f, dy = (float(y) / h - 0.5f) * h / 30.0f;
        for (int32_t ch = 0; ch < 3; ++ch) {
            const float k = M[ch] / std::sqrt(dx * dx + dy * dy + M[ch] * M[ch]);
            const float X = w / 2.0f + (float(x) - w / 2.0f) * k,
                        Y = h / 2.0f + (float(y) - h / 2.0f) * k;
            EXPECT_NEAR(Get(out, w, x, y, ch), Sample(src, w, h, X, Y, ch), 3)
                << x << "," << y << " " << ch;
        }
    }
    EXPECT_EQ(BlackPixels(out), 0);
}

TEST_F(GeometryRemaps, RotateByHalfATurnIsUpsideDown)
{
    const int32_t w = 20, h = 14;
    const Image src = Ramp(w, h);
    auto p = Defaults("MP_calcPixelRotate");
    p->p[0][0] = 0.0f;
    const Image out = RunKernel("MP_calcPixelRotate", w, h, *p, src);
    for (const auto& [x, y] : {std::pair{3, 4}, std::pair{15, 10}, std::pair{10, 7}}) {
        const float X = 10.0f - (float(x) - 10.0f) * 0.9995f,
                    Y = 7.0f - (float(y) - 7.0f) * 0.9995f;
        for (int32_t ch = 0; ch < 3; ++ch)
            EXPECT_NEAR(Get(out, w, x, y, ch), Sample(src, w, h, X, Y, ch), 3) << x << "," << y;
    }
    // An off-centre turn uncovers black.
    Position(*p, 3, 0.1f, 0.1f);
    EXPECT_GT(BlackPixels(RunKernel("MP_calcPixelRotate", w, h, *p, src)), 0);
}

TEST_F(GeometryRemaps, ZoomOneShowsTheCentralHalf)
{
    const int32_t w = 24, h = 16;
    const Image src = Ramp(w, h);
    struct Case {
        const char* kernel;
        int32_t zoomRow;
        float factor;  // source distance per destination distance
    } cases[] = {{"MP_calcPixelRotate", 2, 0.5f * 0.9995f},
                 {"MP_calcPixelPerspective", 2, 0.5f},
                 {"MP_calcPixelMagnet", 2, 0.5f},
                 {"MP_calcPixelAirbag", 1, 0.5f}};
    for (const Case& c : cases) {
        auto p = Defaults(c.kernel);
        p->p[c.zoomRow][0] = 1.0f;
        if (std::string(c.kernel) == "MP_calcPixelMagnet")
            p->p[0][0] = 0.5f;
        if (std::string(c.kernel) == "MP_calcPixelAirbag")
            p->p[0][0] = 0.0f;
        const Image out = RunKernel(c.kernel, w, h, *p, src);
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{23, 15}, std::pair{5, 11}}) {
            const float X = 12.0f + (float(x) - 12.0f) * c.factor,
                        Y = 8.0f + (float(y) - 8.0f) * c.factor;
            EXPECT_NEAR(Get(out, w, x, y, 0), Sample(src, w, h, X, Y, 0), 10)
                << c.kernel << " " << x << "," << y;
        }
    }
}

TEST_F(GeometryRemaps, AddFrameAtZoomZeroHalvesThePicture)
{
    const int32_t w = 40, h = 20;
    const Image src = Ramp(w, h);
    auto p = Defaults("MP_calcPixelAddFrame");
    p->p[0][0] = 0.0f;
    const Image out = RunKernel("MP_calcPixelAddFrame", w, h, *p, src);
    EXPECT_TRUE(Black(out, w, 0, 0));
    EXPECT_TRUE(Black(out, w, 9, 10));
    EXPECT_TRUE(Black(out, w, 20, 4));
    EXPECT_FALSE(Black(out, w, 11, 10));
    EXPECT_FALSE(Black(out, w, 20, 6));
    EXPECT_FALSE(Black(out, w, 29, 14));
    EXPECT_TRUE(Black(out, w, 31, 10));
    EXPECT_NEAR(Get(out, w, 30, 10, 0), Sample(src, w, h, 20.0f + 10.0f * 1.999f, 10.0f, 0), 2);
}

TEST_F(GeometryRemaps, HorizonTurnUncoversTheCornersUnlessZoomed)
{
    const int32_t w = 40, h = 30;
    const Image src = Ramp(w, h);
    auto p = Defaults("MP_calcPixelHorizon");
    p->p[0][0] = 0.0f;  // ten degrees
    const Image turned = RunKernel("MP_calcPixelHorizon", w, h, *p, src);
    EXPECT_TRUE(Black(turned, w, 0, 0) || Black(turned, w, w - 1, 0));
    p->p[1][0] = 0.5f;
    EXPECT_EQ(BlackPixels(RunKernel("MP_calcPixelHorizon", w, h, *p, src)), 0);
}

TEST_F(GeometryRemaps, TrapezKeystoneAtTheTopSamplesTheMiddleHalf)
{
    const int32_t w = 40, h = 20;
    const Image src = Ramp(w, h);
    auto p = Defaults("MP_calcPixelTrapez");
    p->p[0][0] = 0.0f;  // k0 = -1
    const Image out = RunKernel("MP_calcPixelTrapez", w, h, *p, src);
    EXPECT_EQ(Get(out, w, 0, 0, 0), Get(src, w, 10, 0, 0));
    EXPECT_EQ(Get(out, w, 20, 0, 0), Get(src, w, 20, 0, 0));
    // Stretch k2 = 1: the upper half stretched to the full height.
    Sliders(*p, {0.5f, 0.5f, 1.0f});
    const Image stretched = RunKernel("MP_calcPixelTrapez", w, h, *p, src);
    EXPECT_EQ(Get(stretched, w, 5, 18, 1), Get(src, w, 5, 9, 1));
}

TEST_F(GeometryRemaps, MirrorsReplaceOneSideWithTheOther)
{
    const int32_t w = 10, h = 8;
    const Image src = Colourful(w, h);
    const Image hor =
        RunKernel("MP_calcPixelHorMirror", w, h, *Defaults("MP_calcPixelHorMirror"), src);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 1; x < 5; ++x)  // left of column 5: its partner 10 - x
            ASSERT_EQ(Get(hor, w, x, y, 0), RoundTrip(Get(src, w, 10 - x, y, 0))) << x;
        for (int32_t x : {0, 5, 6, 9})  // no partner, the line, the right side
            ASSERT_EQ(Get(hor, w, x, y, 0), RoundTrip(Get(src, w, x, y, 0))) << x;
    }
    const Image ver =
        RunKernel("MP_calcPixelVerMirror", w, h, *Defaults("MP_calcPixelVerMirror"), src);
    for (int32_t y = 5; y < h; ++y)  // below row 4: its partner 8 - y
        ASSERT_EQ(Get(ver, w, 3, y, 2), RoundTrip(Get(src, w, 3, 8 - y, 2))) << y;
    ASSERT_EQ(Get(ver, w, 3, 2, 2), RoundTrip(Get(src, w, 3, 2, 2)));

    // Position 1.0 (and beyond, held to 1.0): nothing to mirror either way.
    for (const char* k : {"MP_calcPixelHorMirror", "MP_calcPixelVerMirror"})
        for (float d : {0.0f, 1.0f})
            for (float pos : {1.0f, 5.0f}) {
                auto p = Defaults(k);
                p->p[0][0] = d;
                Position(*p, 1, pos, pos);
                EXPECT_EQ(RunKernel(k, w, h, *p, src), RoundTripImage(src))
                    << k << " " << d << " " << pos;
            }
}

TEST_F(GeometryRemaps, AirbagWithoutDistortionReproducesThePicture)
{
    const int32_t w = 30, h = 20;
    const Image src = Ramp(w, h);
    auto p = Defaults("MP_calcPixelAirbag");
    p->p[0][0] = 0.0f;
    EXPECT_LE(MaxDiff(RunKernel("MP_calcPixelAirbag", w, h, *p, src), src), 40);
    // The centre in a corner with a bulge: the far corner reads beyond the picture.
    p->p[0][0] = 1.0f;
    Position(*p, 2, 0.0f, 0.0f);
    EXPECT_TRUE(Black(RunKernel("MP_calcPixelAirbag", w, h, *p, src), w, w - 1, h - 1));
}

TEST_F(GeometryRemaps, WaveHighlightBrightensByTheCurveAndLargeCountsStayDefined)
{
    const int32_t w = 16, h = 12;
    const Image src = Ramp(w, h);
    auto p = Defaults("MP_calcPixelWaveDistort");
    Sliders(*p, {0.3f, 0.3f, 0.0f, 0.0f, 0.0f});  // no movement
    SetCurve(*p, 5, 0.0f);
    EXPECT_LE(MaxDiff(RunKernel("MP_calcPixelWaveDistort", w, h, *p, src), src), 1);
    SetCurve(*p, 5, 1.0f);
    const Image bright = RunKernel("MP_calcPixelWaveDistort", w, h, *p, src);
    for (size_t i = 0; i < src.size(); ++i) {
        ASSERT_GE(bright[i] + 1, src[i]) << i;
        ASSERT_LE(bright[i], std::min(65535.0f, src[i] * 1.502f)) << i;
    }
    for (float count : {1.0e12f, std::numeric_limits<float>::quiet_NaN()}) {
        Sliders(*p, {0.3f, 0.3f, 0.3f, 0.3f, 0.0f});
        p->anim_count = count;
        const Image a = RunKernel("MP_calcPixelWaveDistort", w, h, *p, src, 1);
        EXPECT_EQ(RunKernel("MP_calcPixelWaveDistort", w, h, *p, src, 3), a) << count;
    }
}

TEST_F(GeometryRemaps, UndefinedPositionsGiveBlack)
{
    const int32_t w = 6, h = 5;
    auto p = Defaults("MP_calcPixelRotate");
    Position(*p, 3, std::numeric_limits<float>::quiet_NaN(), 0.5f);
    EXPECT_EQ(BlackPixels(RunKernel("MP_calcPixelRotate", w, h, *p, Ramp(w, h))), w * h);
    auto q = Defaults("MP_calcPixelTwirl");
    q->p[2][0] = std::numeric_limits<float>::infinity();
    EXPECT_EQ(RunKernel("MP_calcPixelTwirl", w, h, *q, Ramp(w, h), 3),
              RunKernel("MP_calcPixelTwirl", w, h, *q, Ramp(w, h), 1));
}

// Worked positions on a 64 x 48 ramp (centre (32, 24)), each the source
// position the formulas give for one destination pixel.
struct SWorked {
    int32_t x, y;
    float X, Y;
};

// Twirl, "Größe" 0.999 (size 1, R = 24), "Twist" 0 at preview scale 0.25
// (twist 0.02 rad per pixel of radius), no zoom (s = 0.9995). (40, 24):
// r = 8 = R/3, theta = -pi/2 + 0.02 x 8 x (2/3)^2 = -1.4996853, k = -15642,
// X = 32 - 0.9995 x 8 x sin(k) = 39.9757, Y = 24 + 0.9995 x 8 x sin(k +
// 16384) = 24.5684. (24, 20): r = 8.944, theta = -4.1783441, k = -43581,
// (24.3055, 19.4485). (32, 40): r = 16, theta = 0.0355555, k = 370,
// (31.4328, 39.9819).
// Magnet, "Stärke" 1 (k = 0.05), "Größe" 0.5 (R = 24), no zoom: at d = R/2
// the full push R x k = 1.2 towards the centre, at d = 18 (u = 0.5) 1.2 x
// (1 - 0.5^8) = 1.1953125, at (38, 32) (d = 10, u = 1/6) 1.2 x (1 - u^8)
// along (-0.6, -0.8); outside the circle nothing moves.
TEST_F(GeometryRemaps, TwirlAndMagnetSampleAtTheWorkedPositions)
{
    struct Case {
        const char* kernel;
        float s0, s1, scale;
        std::vector<SWorked> worked;
    };
    const Case cases[] = {
        {"MP_calcPixelTwirl",
         0.999f,
         0.0f,
         0.25f,
         {{40, 24, 39.975734f, 24.568351f},
          {24, 20, 24.305477f, 19.448515f},
          {32, 40, 31.432821f, 39.981925f}}},
        {"MP_calcPixelMagnet",
         1.0f,
         0.5f,
         1.0f,
         {{44, 24, 42.8f, 24.0f},
          {50, 24, 48.8046875f, 24.0f},
          {32, 12, 32.0f, 13.2f},
          {38, 32, 37.28f, 31.04f},
          {60, 5, 60.0f, 5.0f}}},
    };
    const int32_t w = 64, h = 48;
    const Image src = Ramp(w, h);
    for (const Case& c : cases) {
        auto p = Defaults(c.kernel);
        Sliders(*p, {c.s0, c.s1, 0.0f});
        Position(*p, 3);
        p->previewscalingfactor = c.scale;
        const Image out = RunKernel(c.kernel, w, h, *p, src);
        for (const SWorked& at : c.worked)
            for (int32_t ch = 0; ch < 3; ++ch)
                EXPECT_NEAR(Get(out, w, at.x, at.y, ch), Sample(src, w, h, at.X, at.Y, ch), 2)
                    << c.kernel << " " << at.x << "," << at.y << " channel " << ch;
    }
}

}  // namespace

}  // namespace test_geometry_remaps
