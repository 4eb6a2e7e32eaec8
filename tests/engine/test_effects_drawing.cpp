// Drawing kernels: flat areas without lines, held radii, the comic scratch
// image and cancel, the light drawing's passes and double geometry
// opacity, panorama on a narrow image, threads and in place.
#include "MP_Curves.h"
#include "colour_kernel_support.h"

namespace test_effects_drawing {

namespace {

using namespace colour_kernels;

constexpr const char* kComic = "MP_calcPixelComicPaint";
constexpr const char* kPencil = "MP_calcPixelPencilPaint";
constexpr const char* kColour = "MP_calcPixelColorPencilPaint";
constexpr const char* kLight = "MP_calcPixelLightPaint";

class Drawing : public ColourKernel {};

void Scale(MP_Params& p, float psf, int32_t r)
{
    p.previewscalingfactor = psf;
    p.unit_kernel_multiplier = 1.0f;
    p.kernel_exponent = 2.0f;
    MP_CalcKernelWidths(r, &p);
}

std::unique_ptr<MP_Params> ComicBlock(float u = 0.06f)
{
    auto p = Block(-1, 5);
    p->p[0][0] = u;
    p->p[1][0] = 0.2f;
    p->p[2][0] = 0.15f;
    p->p[3][0] = 0.48f;
    p->p[4][2] = p->p[4][3] = p->p[4][4] = 0.01f;
    Scale(*p, 1.0f, int32_t(u * 50.0f) > 1 ? int32_t(u * 50.0f) : 1);
    return p;
}

// The pencil radius is 25 x previewscaling: 0.12 gives 3.
std::unique_ptr<MP_Params> PencilBlock(float psf = 0.12f)
{
    auto p = Block(2, 3);
    p->p[0][0] = 0.75f;
    p->p[1][0] = 0.5f;
    const int32_t r = int32_t(25.0f * psf);
    Scale(*p, psf, r > 2 ? r : 2);
    return p;
}

std::unique_ptr<MP_Params> LightBlock(float intensity, float smooth, float share)
{
    auto p = Block(-1, 5);
    p->p[0][0] = intensity;
    p->p[1][0] = 0.25f;
    p->p[2][0] = 0.5f;
    p->p[3][0] = smooth;
    p->p[4][0] = share;
    p->previewscalingfactor = 0.1f;
    return p;
}

Image Edges(int32_t w, int32_t h)
{
    Image img = Gray(w, h, 12000);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = w / 2; x < w; ++x) {
            uint16_t* q = At(img, w, x, y);
            q[0] = 50000;
            q[1] = 42000;
            q[2] = 30000;
        }
    return img;
}

TEST_F(Drawing, FlatAreasDrawNoLines)
{
    // Pencil on white paper where the mask is 1; the coloured pencil keeps
    // the colour there.
    const Image flat = Flat(10, 6, 30000, 20000, 10000);
    EXPECT_EQ(RunKernel(kPencil, 10, 6, *PencilBlock(), flat), Gray(10, 6, 65535));
    EXPECT_EQ(RunKernel(kColour, 10, 6, *PencilBlock(), flat), Flat(10, 6, 65535, 65535, 65535));
    // Comic on a flat area: no line (t = 1), the log-brightened, posterised
    // mean colour; the same in every pixel.
    const Image comic = RunKernel(kComic, 10, 6, *ComicBlock(), flat);
    EXPECT_EQ(comic, Flat(10, 6, comic[0], comic[1], comic[2]));
    EXPECT_EQ(RunKernel(kComic, 10, 6, *ComicBlock(), Gray(10, 6, 0)), Gray(10, 6, 0));
}

// A one-pixel bright line on grey: every other sample of the line pixel's
// footprint differs, so both kernels draw a dark line there.
TEST_F(Drawing, ThinLinesAreDrawn)
{
    Image src = Gray(16, 7, 20000);
    for (int32_t y = 0; y < 7; ++y)
        std::fill_n(At(src, 16, 8, y), 3, uint16_t(65535));
    const Image pencil = RunKernel(kPencil, 16, 7, *PencilBlock(), src);
    EXPECT_LT(Get(pencil, 16, 8, 3), 40000);
    EXPECT_EQ(Get(pencil, 16, 1, 3), 65535);
    const Image comic = RunKernel(kComic, 16, 7, *ComicBlock(0.1f), src);
    EXPECT_LT(Get(comic, 16, 8, 3), Get(comic, 16, 1, 3) / 4);
}

TEST_F(Drawing, RadiiHeld)
{
    const Image src = Edges(12, 5);
    // Comic radius 0 becomes 1; pencil radius never below 2.
    EXPECT_EQ(RunKernel(kComic, 12, 5, *ComicBlock(0.0f), src),
              RunKernel(kComic, 12, 5, *ComicBlock(0.02f), src));
    EXPECT_EQ(RunKernel(kPencil, 12, 5, *PencilBlock(0.01f), src),
              RunKernel(kPencil, 12, 5, *PencilBlock(0.08f), src));
    auto huge = ComicBlock(30.0f);
    auto held = ComicBlock(10.0f);
    MP_CalcKernelWidths(500, huge.get());
    EXPECT_EQ(RunKernel(kComic, 12, 5, *huge, src), RunKernel(kComic, 12, 5, *held, src));
}

TEST_F(Drawing, ComicCancelLeavesTheDestination)
{
    const Image src = Edges(12, 5);
    MP_SetCancel(1);
    int32_t r = -9;
    const Image out = RunKernel(kComic, 12, 5, *ComicBlock(), src, 3, true, &r);
    MP_SetCancel(0);
    EXPECT_EQ(r, MP_SUCCESS);
    EXPECT_EQ(out, src);
}

TEST_F(Drawing, LightPaintPassesAndSourceShare)
{
    const Image flat = Gray(8, 5, 30000);
    // No edges: nothing accumulates; the source share alone gives the source.
    EXPECT_EQ(RunKernel(kLight, 8, 5, *LightBlock(0.75f, 0.0f, 0.0f), flat), Gray(8, 5, 0));
    EXPECT_EQ(RunKernel(kLight, 8, 5, *LightBlock(0.0f, 0.0f, 1.0f), flat), RoundTripImage(flat));
    const Image src = Edges(16, 6);
    EXPECT_NE(RunKernel(kLight, 16, 6, *LightBlock(0.75f, 0.0f, 0.0f), src),
              RunKernel(kLight, 16, 6, *LightBlock(0.75f, 1.0f, 0.0f), src));
    // Passes held to 1..10: a slider far above 1 runs ten.
    EXPECT_EQ(RunKernel(kLight, 16, 6, *LightBlock(0.75f, 1e9f, 0.0f), src),
              RunKernel(kLight, 16, 6, *LightBlock(0.75f, 1.0f, 0.0f), src));
}

// Opacity acting twice: g (1 - g) o + g² e + (1 - g) o for blend type 0 at
// full opacity (0.75 o + 0.25 e at g = 0.5).
TEST_F(Drawing, LightPaintGeometryOpacityActsTwice)
{
    const int32_t w = 24, h = 12;
    const Image src = Edges(w, h);
    auto plain = LightBlock(0.5f, 0.2f, 0.3f);
    const Image e = RunKernel(kLight, w, h, *plain, src);
    auto geo = LightBlock(0.5f, 0.2f, 0.3f);
    AddBlend(*geo, 6, -1);
    const Image out = RunKernel(kLight, w, h, *geo, src);
    int32_t checked = 0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const float g = colour_levels::MaskAt(x, y, w, h);
            for (int32_t ch = 0; ch < 3 && g > 0.0f && g < 1.0f; ++ch) {
                const float o = float(Get(src, w, x, y, ch)) / 65535.0f;
                const float ev = float(Get(e, w, x, y, ch)) / 65535.0f;
                if (ev >= 0.999f)
                    continue;
                EXPECT_NEAR(Get(out, w, x, y, ch),
                            (g * (1 - g) * o + g * g * ev + (1 - g) * o) * 65535.0f, 3);
                ++checked;
            }
        }
    EXPECT_GT(checked, 20);
}

TEST_F(Drawing, PanoramaWrapsANarrowImage)
{
    PanoramaGuard pano(1);
    const Image src = Noise(4, 8);
    auto p = PencilBlock(0.4f);  // radius 10, image 4 wide
    ExpectStableResult(kPencil, 4, 8, *p, src);
    ExpectStableResult(kComic, 4, 8, *ComicBlock(0.2f), src);
}

TEST_F(Drawing, StableOverThreadsInPlaceAndBlended)
{
    const Image src = Noise(70, 9);
    struct Case {
        const char* name;
        std::unique_ptr<MP_Params> p;
        int32_t layer;
    };
    Case cases[] = {{kComic, ComicBlock(0.1f), 5},
                    {kPencil, PencilBlock(), 3},
                    {kColour, PencilBlock(), 3},
                    {kLight, LightBlock(0.7f, 0.3f, 0.2f), 5}};
    for (auto& c : cases) {
        ExpectStableResult(c.name, 70, 9, *c.p, src);
        AddBlend(*c.p, c.layer + 1, c.layer);
        ExpectStableResult(c.name, 70, 9, *c.p, src);
        // Outside the geometry set the source takes the number format's
        // round trip.
        const Image out = RunKernel(c.name, 70, 9, *c.p, src);
        EXPECT_EQ(Get(out, 70, 0, 0), RoundTrip(Get(src, 70, 0, 0))) << c.name;
    }
}

}  // namespace

}  // namespace test_effects_drawing
