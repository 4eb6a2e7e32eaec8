// Brush painting kernels: region painting at tolerance 0 and with a deep
// fill, brush strokes and chalk with their texture slots, the chalk board
// on an image without edges, threads and in place.
#include "MP_Curves.h"
#include "MP_Textures.h"
#include "colour_test_support.h"

namespace test_effects_brush {

namespace {

using namespace colour_kernels;

constexpr const char* kPainting = "MP_calcPixelPainting";
constexpr const char* kOel = "MP_calcPixelOelbild";
constexpr const char* kBrush = "MP_calcPixelPaintbrush";
constexpr const char* kChalk = "MP_calcPixelChalkPaint";

class Brush : public ColourKernel {
protected:
    void TearDown() override
    {
        MP_FreeTexture(440);
        MP_FreeTexture(510);
        ColourKernel::TearDown();
    }
};

// A round brush in slot 440 (16-bit RGB, coverage in the green high byte)
// or a chalk grain in slot 510 (8-bit RGB).
void LoadTexture(uint32_t slot, int32_t bpp, int32_t size = 16)
{
    MP_AllocTexture(slot, size, size, bpp, 0);
    uint8_t* d = MP_GetTextureData(slot);
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) {
            const int32_t dx = 2 * x - size + 1, dy = 2 * y - size + 1;
            const bool in = dx * dx + dy * dy < size * size;
            const int32_t v = in ? 200 + (x * 7 + y * 3) % 55 : 0;
            for (int32_t ch = 0; ch < 3; ++ch) {
                if (bpp == 6)
                    reinterpret_cast<uint16_t*>(d)[(y * size + x) * 3 + ch] = uint16_t(v << 8);
                else
                    d[(y * size + x) * 3 + ch] = uint8_t(v);
            }
        }
}

std::unique_ptr<MP_Params> PaintingBlock(float brush, float sharp, float psf = 1.0f)
{
    auto p = Block(-1, 2);
    p->p[0][0] = brush;
    p->p[1][0] = sharp;
    p->previewscalingfactor = psf;
    return p;
}

std::unique_ptr<MP_Params> OelBlock()
{
    auto p = Block(-1, 4);
    p->p[0][0] = 0.04f;
    p->p[1][0] = 0.5f;
    p->p[2][0] = 0.3f;
    p->p[3][0] = p->p[3][1] = 0.2f;
    p->previewscalingfactor = 1.0f;
    p->unit_kernel_multiplier = 1.0f;
    p->kernel_exponent = 2.0f;
    MP_CalcKernelWidths(2, p.get());
    return p;
}

std::unique_ptr<MP_Params> BrushBlock(float relief = 0.0f)
{
    auto p = Block(-1, 7);
    p->p[1][0] = 0.0f;  // 5 layers
    p->p[2][0] = 0.1f;
    p->p[3][0] = 0.6f;
    p->p[4][0] = 0.003f;
    p->p[5][0] = relief;
    p->p[6][0] = 0.6f;
    p->p[6][1] = 0.4f;
    p->previewscalingfactor = 1.0f;
    p->unit_kernel_multiplier = 1.0f;
    p->kernel_exponent = 2.0f;
    MP_CalcKernelWidths(5, p.get());
    return p;
}

std::unique_ptr<MP_Params> ChalkBlock(float share)
{
    auto p = Block(-1, 6);
    p->p[1][0] = 0.75f;
    p->p[2][0] = 0.5f;
    p->p[3][0] = 1.0f;
    p->p[4][0] = share;
    p->p[5][2] = 0.05f;
    p->p[5][3] = 0.25f;
    p->p[5][4] = 0.2f;
    p->previewscalingfactor = 1.0f;
    p->unit_kernel_multiplier = 1.0f;
    p->kernel_exponent = 2.0f;
    MP_CalcKernelWidths(3, p.get());
    return p;
}

TEST_F(Brush, ZeroToleranceKeepsEveryColour)
{
    const Image src = Noise(17, 11);
    const Image out = RunKernel(kPainting, 17, 11, *PaintingBlock(0.5f, 0.0f), src);
    EXPECT_LE(MaxDiff(out, src), 1);
    // A wide tolerance merges colours into flat dabs.
    EXPECT_GT(MaxDiff(RunKernel(kPainting, 17, 11, *PaintingBlock(0.5f, 1.0f), src), src), 100);
}

// A preview scale of 2 lifts the depth limit to about 2300 levels; the
// fill's own stack takes them (a uniform image fills deepest).
TEST_F(Brush, DeepFillAtPreviewScaleTwo)
{
    const Image flat = Gray(200, 150, 30000);
    // Region sums are single-precision floats, so large regions round.
    EXPECT_LE(MaxDiff(RunKernel(kPainting, 200, 150, *PaintingBlock(0.5f, 0.5f, 2.0f), flat), flat),
              64);
    auto oel = OelBlock();
    oel->previewscalingfactor = 2.0f;
    oel->p[2][0] = 1.0f;
    int32_t r = -9;
    RunKernel(kOel, 200, 150, *oel, flat, 1, false, &r);
    EXPECT_EQ(r, MP_SUCCESS);
}

TEST_F(Brush, TextureSlotsAreChecked)
{
    const Image src = Noise(20, 12);
    for (const char* name : {kBrush, kChalk}) {
        auto p = std::string(name) == kBrush ? BrushBlock() : ChalkBlock(0.0f);
        int32_t r = 0;
        Image out = RunKernel(name, 20, 12, *p, src, 1, true, &r);
        EXPECT_EQ(r, MP_OUTOFMEMORY) << name << " with an empty slot";
        EXPECT_EQ(out, src);
    }
    LoadTexture(440, 3);  // 8-bit where 16-bit is needed
    LoadTexture(510, 6);  // and the other way round
    for (const char* name : {kBrush, kChalk}) {
        auto p = std::string(name) == kBrush ? BrushBlock() : ChalkBlock(0.0f);
        int32_t r = 0;
        RunKernel(name, 20, 12, *p, src, 1, true, &r);
        EXPECT_EQ(r, MP_OUTOFMEMORY) << name << " with a wrong depth";
    }
}

TEST_F(Brush, ChalkWithoutEdgesShowsTheBoard)
{
    LoadTexture(510, 3);
    const Image flat = Gray(16, 10, 30000);
    const Image board = RunKernel(kChalk, 16, 10, *ChalkBlock(0.0f), flat);
    EXPECT_EQ(board, Flat(16, 10, uint16_t(0.05f * 65535), uint16_t(0.25f * 65535),
                          uint16_t(0.2f * 65535)));
    EXPECT_EQ(RunKernel(kChalk, 16, 10, *ChalkBlock(1.0f), flat), flat);
}

TEST_F(Brush, StrokesPaintMeanColours)
{
    LoadTexture(440, 6);
    const Image flat = Flat(30, 20, 40000, 20000, 8000);
    // Strokes of the mean colour (>> 3, << 3) on a flat image.
    const Image out = RunKernel(kBrush, 30, 20, *BrushBlock(), flat);
    EXPECT_LE(MaxDiff(out, flat), 8);
    const Image src = Noise(30, 20);
    EXPECT_NE(RunKernel(kBrush, 30, 20, *BrushBlock(), src), src);
}

TEST_F(Brush, StableOverThreadsInPlaceAndBlended)
{
    LoadTexture(440, 6);
    LoadTexture(510, 3);
    const Image src = Noise(70, 9);
    struct Case {
        const char* name;
        std::unique_ptr<MP_Params> p;
        int32_t layer;
    };
    Case cases[] = {{kPainting, PaintingBlock(0.3f, 0.5f), 2},
                    {kOel, OelBlock(), 4},
                    {kBrush, BrushBlock(0.5f), 7},
                    {kChalk, ChalkBlock(0.2f), 6}};
    for (auto& c : cases) {
        ExpectStableResult(c.name, 70, 9, *c.p, src);
        AddBlend(*c.p, c.layer + 1, c.layer);
        ExpectStableResult(c.name, 70, 9, *c.p, src);
        // Outside the geometry set the source takes the number format's
        // round trip.
        const Image out = RunKernel(c.name, 70, 9, *c.p, src);
        EXPECT_EQ(Get(out, 70, 0, 0), RoundTrip(Get(src, 70, 0, 0))) << c.name;
    }
    PanoramaGuard pano(1);
    ExpectStableResult(kPainting, 5, 9, *PaintingBlock(0.3f, 0.5f), Noise(5, 9));
    ExpectStableResult(kOel, 5, 9, *OelBlock(), Noise(5, 9));
}

}  // namespace

}  // namespace test_effects_brush
