// Photo mosaics: tiles cut from the image, toning, the theme slot checks,
// threads, in place and blends.
#include "MP_Textures.h"
#include "colour_test_support.h"

namespace test_effects_mosaic {

namespace {

using namespace colour_kernels;

constexpr const char* kFoto = "MP_calcPixelFotoMosaik";
constexpr const char* kTheme = "MP_calcPixelThemeMosaik";

class Mosaic : public ColourKernel {
protected:
    void TearDown() override
    {
        MP_FreeTexture(540);
        ColourKernel::TearDown();
    }
};

std::unique_ptr<MP_Params> FotoBlock(float toning, float cuts = 0.0f)
{
    auto p = Block(-1, 3);
    p->p[0][0] = 0.0f;  // tiles of 3 % of the image, at least 5 px
    p->p[1][0] = cuts;
    p->p[2][0] = toning;
    return p;
}

// A 6 x 6 grid of flat colours in slot 540 (16-bit RGB).
void LoadTheme(int32_t size, int32_t bpp = 6)
{
    MP_AllocTexture(540, size, size, bpp, 0);
    auto* d = MP_GetTextureData(540);
    if (bpp != 6)
        return;
    auto* t = reinterpret_cast<uint16_t*>(d);
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x)
            for (int32_t c = 0; c < 3; ++c)
                t[(size_t(y) * size + x) * 3 + c] =
                    uint16_t(((x * 6 / size) * 9000 + (y * 6 / size) * 1500 + c * 7000) % 65536);
}

TEST_F(Mosaic, FlatImageGivesFlatTiles)
{
    const Image flat = Flat(30, 20, 30000, 20000, 10000);
    // The gamma-1 variant of the only cut-out matches exactly; toning keeps
    // the cell mean.
    EXPECT_LE(MaxDiff(RunKernel(kFoto, 30, 20, *FotoBlock(0.0f), flat), flat), 1);
    EXPECT_LE(MaxDiff(RunKernel(kFoto, 30, 20, *FotoBlock(1.0f), flat), flat), 30);
}

TEST_F(Mosaic, ThemeSlotChecks)
{
    const Image src = Noise(20, 12);
    int32_t r = 0;
    EXPECT_EQ(RunKernel(kTheme, 20, 12, *FotoBlock(0.5f), src, 1, true, &r), src);
    EXPECT_EQ(r, MP_OUTOFMEMORY);
    LoadTheme(12, 3);  // 8-bit where 16-bit is needed
    RunKernel(kTheme, 20, 12, *FotoBlock(0.5f), src, 1, false, &r);
    EXPECT_EQ(r, MP_OUTOFMEMORY);
    LoadTheme(4);  // below 6 x 6: no blocks
    RunKernel(kTheme, 20, 12, *FotoBlock(0.5f), src, 1, false, &r);
    EXPECT_EQ(r, MP_OUTOFMEMORY);
    LoadTheme(24);
    const Image out = RunKernel(kTheme, 20, 12, *FotoBlock(0.0f), src);
    EXPECT_NE(out, src);
}

TEST_F(Mosaic, StableOverThreadsInPlaceAndBlended)
{
    LoadTheme(24);
    const Image src = Noise(70, 40);
    for (const char* name : {kFoto, kTheme}) {
        auto p = FotoBlock(0.4f, 0.2f);
        ExpectStableResult(name, 70, 40, *p, src);
        AddBlend(*p, 4, 3);
        ExpectStableResult(name, 70, 40, *p, src);
    }
}

}  // namespace

}  // namespace test_effects_mosaic
