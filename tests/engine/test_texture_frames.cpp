// Double exposure, film frame, projection and vignette structures.
#include "overlay_test_support.h"

#include <cmath>

namespace test_texture_frames {

using namespace overlay_tests;
using small_kernels::Block;
using small_kernels::Flat;
using small_kernels::Noise;

namespace {

// One overlay kernel under test: its name, the texture slot it reads, the "Typ" value it runs
// with, and the parameter rows that FrameBlock fills and AddBlend is given as the layer and
// geometry rows.
struct SFrameKernel {
    const char* name;
    int32_t slot;  // the slot of "Typ" 0.5
    float type;
    int32_t layerRow;
    int32_t geometryRow;
};

// The tests below pick entries by index: 0 double exposure, 1 film frame, 2 projection, 3
// vignette.
const SFrameKernel kFrames[] = {
    {"MP_calcPixelStructureDouble", 285, 0.5f, 6, 7},
    {"MP_calcPixelStructureFilmframe", 314, 0.5f, 2, 3},
    {"MP_calcPixelStructureProjection", 342, 0.5f, 4, 5},
    {"MP_calcPixelStructureVignette", 250, 0.5f, 4, 5},
};

// Every row from 1 up to, but not including, the layer row gets 0.5 in its first two fields; the
// type goes into row 0, which the loop skips.
std::unique_ptr<MP_Params> FrameBlock(const SFrameKernel& k)
{
    auto p = Block(-1, k.layerRow);
    for (int32_t r = 1; r < k.layerRow; ++r) {
        p->p[r][0] = 0.5f;
        p->p[r][1] = 0.5f;
    }
    // The double exposure also gets its mask curve in row 5, flat at 1;
    // NeutralSettingsKeepTheImage lowers it to 0 to show the image unchanged.
    if (std::string(k.name) == "MP_calcPixelStructureDouble")
        small_kernels::SetCurve(*p, 5, 1.0f);
    p->p[0][0] = k.type;
    return p;
}

// A 30 x 20 byte texture whose values change along both axes and per channel, so a run that
// applies it yields an image unlike the source.
void Pattern(int32_t slot)
{
    SetTexture(slot, 30, 20, 3,
               [](int32_t x, int32_t y, int32_t c) { return (x * 17 + y * 29 + c * 80) & 255; });
}

bool AllEqual(const Image& img, uint16_t v)
{
    return std::all_of(img.begin(), img.end(), [v](uint16_t s) { return s == v; });
}

using FrameStructures = OverlayKernel;

}  // namespace

// Each kernel is refused with an empty slot, with 16-bit texels and with 8 bytes per pixel; then,
// with a blend added, it must give the same result on 1, 3 and 8 threads, the last in place.
TEST_F(FrameStructures, RefusalsThreadsInPlaceAndBlend)
{
    const Image src = Noise(73, 69);
    for (const SFrameKernel& k : kFrames) {
        // Clearing the table for each kernel makes the first call meet an empty slot, whatever an
        // earlier kernel set.
        MP_ResetTextureTable();
        auto p = FrameBlock(k);
        Image out(src.size(), 0xBEEF);
        EXPECT_EQ(RunOverlay(k.name, 73, 69, src, out, *p), -1) << k.name;
        SetFlatTexture(k.slot, 8, 8, 6, 1000);
        EXPECT_EQ(RunOverlay(k.name, 73, 69, src, out, *p), -1) << k.name << ": 16-bit texels";
        // Checking the 0xBEEF fill after both refusals shows that neither of them wrote to the
        // destination.
        EXPECT_TRUE(AllEqual(out, 0xBEEF)) << k.name;
        Pattern(k.slot);
        EXPECT_EQ(RunOverlay(k.name, 73, 69, src, out, *p, 1, false, 8), -1) << k.name;
        small_kernels::AddBlend(*p, k.geometryRow, k.layerRow);
        Image one(src.size()), three(src.size()), eight;
        ASSERT_EQ(RunOverlay(k.name, 73, 69, src, one, *p, 1), 0) << k.name;
        ASSERT_EQ(RunOverlay(k.name, 73, 69, src, three, *p, 3), 0) << k.name;
        ASSERT_EQ(RunOverlay(k.name, 73, 69, src, eight, *p, 8, true), 0) << k.name;
        EXPECT_EQ(one, three) << k.name;
        EXPECT_EQ(one, eight) << k.name;
        EXPECT_NE(one, src) << k.name;
    }
}

// Each case sets one slider of one kernel; exact cases compare with the source, the others with
// its round trip through the wide number format.
TEST_F(FrameStructures, NeutralSettingsKeepTheImage)
{
    const Image src = Noise(31, 23);
    struct Case {
        int32_t index;
        int32_t row;
        float value;
        bool exact;
    };
    const Case cases[] = {
        {1, 1, 0.0f, false},  // film frame k = 0: v or v - 1
        {3, 1, 0.5f, true},   // vignette A = 0: the plain worker returns the samples
    };
    for (const Case& c : cases) {
        const SFrameKernel& k = kFrames[c.index];
        Pattern(k.slot);
        auto p = FrameBlock(k);
        p->p[c.row][0] = c.value;
        Image out(src.size());
        ASSERT_EQ(RunOverlay(k.name, 31, 23, src, out, *p), 0) << k.name;
        for (size_t i = 0; i < src.size(); ++i)
            ASSERT_EQ(out[i], c.exact ? src[i] : RoundTripWide(src[i])) << k.name << " at " << i;
    }
    // Double exposure with a mask curve at 0: the image.
    Pattern(285);
    // FrameBlock sets the double exposure's curve to 1, and overriding it with 0 is what makes
    // this run neutral.
    auto p = FrameBlock(kFrames[0]);
    small_kernels::SetCurve(*p, 5, 0.0f);
    Image out(src.size());
    ASSERT_EQ(RunOverlay(kFrames[0].name, 31, 23, src, out, *p), 0);
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_EQ(out[i], RoundTripWide(src[i])) << i;
}

TEST_F(FrameStructures, FilmframeWhiteAndVignetteExtremes)
{
    const Image src = Flat(12, 10, 30000, 30000, 30000);
    Image out(src.size());
    SetFlatTexture(314, 8, 8, 3, 255);
    auto film = FrameBlock(kFrames[1]);
    film->p[1][0] = 1.0f;
    ASSERT_EQ(RunOverlay(kFrames[1].name, 12, 10, src, out, *film), 0);
    // White 255 is widened to 65280 and scaled by 1/65535, so it falls just short of 1.
    const float white = float(65280) * float(1.5259021893143654e-05);
    // The film frame multiplies here: 30000 / 65535 times white, back to 65535 and truncated, in
    // the same float and double steps.
    EXPECT_EQ(out[0], uint16_t(int32_t(double(float(30000) * MP_INV65535 * white) * 65535.0)));
    SetFlatTexture(250, 8, 8, 3, 0);  // a black vignette
    auto vignette = FrameBlock(kFrames[3]);
    vignette->p[1][0] = 1.0f;  // A = 2: black darkens to 0
    ASSERT_EQ(RunOverlay(kFrames[3].name, 12, 10, src, out, *vignette), 0);
    EXPECT_TRUE(AllEqual(out, 0));
    vignette->p[1][0] = 0.0f;  // A = -2: black triples, clamped
    ASSERT_EQ(RunOverlay(kFrames[3].name, 12, 10, src, out, *vignette), 0);
    EXPECT_TRUE(AllEqual(out, 65535));
}

TEST_F(FrameStructures, ProjectionMirroringTurnsTheCastImage)
{
    // Depth 0 and "Perspektive" 1 (q = 0): sigma = 1, the image is cast unscaled.
    SetTexture(342, 16, 16, 3, [](int32_t, int32_t, int32_t c) { return c == 0 ? 128 : 0; });
    const Image src = Noise(20, 20);
    auto p = FrameBlock(kFrames[2]);
    p->p[2][0] = 1.0f;  // q = 0
    p->p[3][0] = 0.0f;  // not mirrored
    Image plain(src.size()), mirrored(src.size());
    ASSERT_EQ(RunOverlay(kFrames[2].name, 20, 20, src, plain, *p), 0);
    p->p[3][0] = 1.0f;
    ASSERT_EQ(RunOverlay(kFrames[2].name, 20, 20, src, mirrored, *p), 0);
    // Mirrored, the cast image is turned by 180 degrees.
    const size_t a = (size_t(3) * 20 + 5) * 3, b = (size_t(20 - 1 - 3) * 20 + (20 - 1 - 5)) * 3;
    EXPECT_NEAR(plain[a], mirrored[b], 2000);
    EXPECT_NE(plain, mirrored);
}

TEST_F(FrameStructures, DoubleTypeZeroShowsTheImageItself)
{
    SetFlatTexture(280, 10, 10, 3, 7);
    const Image src = Flat(40, 40, 40000, 20000, 10000);
    auto p = FrameBlock(kFrames[0]);
    p->p[0][0] = 0.0f;
    Image out(src.size());
    ASSERT_EQ(RunOverlay(kFrames[0].name, 40, 40, src, out, *p), 0);
    // Type 0 writes the image into slot 280 as bytes, taking the high byte of each sample in place
    // of the 7s: 40000 >> 8 = 156, 20000 >> 8 = 78 and 10000 >> 8 = 39.
    const uint8_t* slot = MP_GetTextureData(280);
    EXPECT_EQ(slot[0], 40000 >> 8);
    EXPECT_EQ(slot[1], 20000 >> 8);
    EXPECT_EQ(slot[2], 10000 >> 8);
}

}  // namespace test_texture_frames
