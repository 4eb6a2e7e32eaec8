// Raster kernels: the C64 palette match, halftone dots on tiny and white
// images and in place, bubbles on black, threads and blends.
#include "colour_test_support.h"

namespace test_effects_raster {

namespace {

using namespace colour_kernels;

constexpr const char* kC64 = "MP_calcPixelC64";
constexpr const char* kHalftone = "MP_calcPixelHalftone";
constexpr const char* kBubble = "MP_calcPixelBubble";

class Raster : public ColourKernel {};

std::unique_ptr<MP_Params> HalftoneBlock(float size)
{
    auto p = Block(-1, 3);
    p->p[0][0] = size;
    p->p[1][0] = 0.5f;
    p->p[2][0] = 0.5f;
    p->previewscalingfactor = 1.0f;
    return p;
}

std::unique_ptr<MP_Params> BubbleBlock()
{
    auto p = Block(-1, 3);
    p->p[0][0] = 0.25f;
    p->p[1][0] = 0.5f;
    p->p[2][0] = 0.65f;
    p->p[2][1] = 0.35f;
    return p;
}

TEST_F(Raster, C64PaletteMatch)
{
    auto p = Block(-1, 1);
    p->p[0][0] = 0.2222f;  // blocks of 3 x 6
    // An 8-bit mean of (128, 128, 128) is nearest to index 12 (108, 108, 108).
    const Image out = RunKernel(kC64, 6, 3, *p, Gray(6, 3, 128 * 256));
    EXPECT_EQ(out, Gray(6, 3, MP_StoreSample(108.0f * 256.0f * MP_INV65535)));
    // Slider 0: blocks of 1 x 2, each matched on its own.
    p->p[0][0] = 0.0f;
    Image two = Gray(4, 1, 0);
    At(two, 4, 2, 0)[0] = At(two, 4, 2, 0)[1] = At(two, 4, 2, 0)[2] = 65535;
    At(two, 4, 3, 0)[0] = At(two, 4, 3, 0)[1] = At(two, 4, 3, 0)[2] = 65535;
    const Image o2 = RunKernel(kC64, 4, 1, *p, two);
    EXPECT_EQ(Get(o2, 4, 0, 0), 0);
    EXPECT_EQ(Get(o2, 4, 3, 0), MP_StoreSample(255.0f * 256.0f * MP_INV65535));
}

// Dots whose area lies outside the image are skipped (no division by an
// empty count); white areas draw no dots; in place equals separate.
TEST_F(Raster, HalftoneDots)
{
    const Image grey = Gray(8, 8, 20000);
    const Image out = RunKernel(kHalftone, 8, 8, *HalftoneBlock(0.05f), grey);
    EXPECT_NE(out, grey);
    EXPECT_EQ(RunKernel(kHalftone, 8, 8, *HalftoneBlock(0.05f), grey, 1, true), out);
    EXPECT_EQ(RunKernel(kHalftone, 8, 8, *HalftoneBlock(0.05f), Gray(8, 8, 65535)),
              Gray(8, 8, 65535));
    const Image noise = Noise(30, 20);
    EXPECT_EQ(RunKernel(kHalftone, 30, 20, *HalftoneBlock(0.1f), noise, 1, true),
              RunKernel(kHalftone, 30, 20, *HalftoneBlock(0.1f), noise));
}

TEST_F(Raster, BubblesOnBlackStayBlack)
{
    EXPECT_EQ(RunKernel(kBubble, 40, 30, *BubbleBlock(), Gray(40, 30, 0)), Gray(40, 30, 0));
    const Image out = RunKernel(kBubble, 40, 30, *BubbleBlock(), Gray(40, 30, 40000));
    EXPECT_GT(Get(out, 40, 2, 2), 20000);  // a lit bubble
}

TEST_F(Raster, StableOverThreadsInPlaceAndBlended)
{
    const Image src = Noise(70, 40);
    struct Case {
        const char* name;
        std::unique_ptr<MP_Params> p;
        int32_t layer;
    };
    Case cases[] = {
        {kC64, Block(-1, 1), 1}, {kHalftone, HalftoneBlock(0.1f), 3}, {kBubble, BubbleBlock(), 3}};
    for (auto& c : cases) {
        ExpectStableResult(c.name, 70, 40, *c.p, src);
        AddBlend(*c.p, c.layer + 1, c.layer);
        ExpectStableResult(c.name, 70, 40, *c.p, src);
    }
}

}  // namespace

}  // namespace test_effects_raster
