#include "AnalysisTestImages.h"
#include "analysis/align/MP_NormalTable.h"
#include "analysis/align/MP_StencilMatch.h"
#include "engine/analysis/MP_AnalysisDeps.h"

#include <cmath>
#include <numeric>

namespace test_stencil_match {

using namespace testimg;

namespace {

Image flat(int w, int h, uint16_t v) { return Image(w, h, v); }

int countSet(const std::vector<uint8_t>& mask)
{
    return std::accumulate(mask.begin(), mask.end(), 0);
}

// Smooth random image (a coarse random grid interpolated bilinearly).
Image smoothRandom(int w, int h, int cell)
{
    const Image coarse = randomImage(w / cell + 2, h / cell + 2, 21);
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int cx = x / cell, cy = y / cell;
            const double fx = double(x % cell) / cell, fy = double(y % cell) / cell;
            for (int c = 0; c < 3; ++c) {
                const double v =
                    (1 - fy) * ((1 - fx) * coarse.at(cx, cy)[c] + fx * coarse.at(cx + 1, cy)[c]) +
                    fy * ((1 - fx) * coarse.at(cx, cy + 1)[c] + fx * coarse.at(cx + 1, cy + 1)[c]);
                img.at(x, y)[c] = uint16_t(v);
            }
        }
    return img;
}

// The block round (fromX, fromY) copied to (toX, toY).
Image withCopiedBlock(Image img, int fromX, int fromY, int toX, int toY, int half)
{
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx) {
            const uint16_t* s = img.at(fromX + dx, fromY + dy);
            img.set(toX + dx, toY + dy, s[0], s[1], s[2]);
        }
    return img;
}

}  // namespace

TEST(StencilMark, SoftCopyFromSourceToTarget)
{
    Image dst = flat(20, 20, 1000);
    Image src = flat(20, 20, 50000);
    EXPECT_EQ(MP_DrawStencilMark(0.5f, 0.5f, 0.25f, 0.25f, 0.25f, 20, 20, nullptr, src.data()), -2);
    EXPECT_EQ(MP_DrawStencilMark(0.5f, 0.5f, 0.25f, 0.25f, 0.25f, 20, 20, dst.data(), nullptr), -2);
    ASSERT_EQ(MP_DrawStencilMark(0.5f, 0.5f, 0.25f, 0.25f, 0.25f, 20, 20, dst.data(), src.data()),
              0);
    // R = 5 round (10, 10): the centre takes the source, the rim (d = R)
    // keeps the target, d^2 = 16 mixes with h = trunc((1 - 0.64^2) x 4096).
    EXPECT_EQ(dst.at(10, 10)[0], 50000);
    EXPECT_EQ(dst.at(15, 10)[1], 1000);
    EXPECT_EQ(dst.at(10, 5)[2], 1000);
    const int h = int((1.0f - 0.64f * 0.64f) * 4096.0f);
    EXPECT_EQ(dst.at(14, 10)[0], (h * 50000 + (4096 - h) * 1000) >> 12);
    EXPECT_EQ(dst.at(0, 0)[0], 1000);

    // A stencil drawn at its own source position leaves the image unchanged.
    const Image rnd = randomImage(20, 20, 5);
    Image same = rnd;
    ASSERT_EQ(MP_DrawStencilMark(0.4f, 0.6f, 0.3f, 0.4f, 0.6f, 20, 20, same.data(), same.data()),
              0);
    EXPECT_EQ(same.px, rnd.px);

    // Source discs reaching over the edge copy only the pixels inside.
    Image edge = flat(20, 20, 1000);
    ASSERT_EQ(MP_DrawStencilMark(0.5f, 0.5f, 0.25f, 0.0f, 0.0f, 20, 20, edge.data(), src.data()),
              0);
    EXPECT_EQ(edge.at(10, 10)[0], 50000);
    EXPECT_EQ(edge.at(8, 8)[0], 1000);  // its source (-2, -2) lies outside
}

TEST(StencilMark, MarksSkipUnsetStencils)
{
    const Image src = flat(10, 10, 60000);
    Image dst = flat(10, 10, 0);
    const float tx[3] = {0.5f, 0.2f, 0.8f}, ty[3] = {0.5f, 0.2f, 0.8f}, r[3] = {0.1f, 0.1f, 1.5f};
    const float sx[3] = {0.1f, -1.0f, 0.1f}, sy[3] = {0.1f, 0.1f, 0.1f};
    MP_DrawStencilMarks(3, tx, ty, r, sx, nullptr, 10, 10, dst.data(), src.data());
    EXPECT_EQ(dst.px, flat(10, 10, 0).px);
    MP_DrawStencilMarks(3, tx, ty, r, sx, sy, 10, 10, dst.data(), src.data());
    EXPECT_EQ(dst.at(5, 5)[0], 60000);  // the first stencil only
    EXPECT_EQ(dst.at(2, 2)[0], 0);
    EXPECT_EQ(dst.at(8, 8)[0], 0);
}

TEST(StencilDisc, SetsClippedDiscs)
{
    std::vector<uint8_t> mask(100, 0);
    EXPECT_EQ(MP_DrawStencilDisc(0.5f, 0.5f, 0.25f, 10, 10, nullptr), -2);
    ASSERT_EQ(MP_DrawStencilDisc(0.5f, 0.5f, 0.25f, 10, 10, mask.data()), 0);
    EXPECT_EQ(countSet(mask), 21);  // r = 2.5 on the grid of |d| <= 2
    EXPECT_EQ(mask[5 * 10 + 5], 1);
    EXPECT_EQ(mask[3 * 10 + 3], 0);
    std::fill(mask.begin(), mask.end(), 0);
    ASSERT_EQ(MP_DrawStencilDisc(0.0f, 0.0f, 0.25f, 10, 10, mask.data()), 0);
    EXPECT_EQ(countSet(mask), 8);
    std::fill(mask.begin(), mask.end(), 0);
    ASSERT_EQ(MP_DrawStencilDisc(0.35f, 0.72f, 0.0f, 10, 10, mask.data()), 0);
    EXPECT_EQ(countSet(mask), 1);
    EXPECT_EQ(mask[7 * 10 + 3], 1);
}

TEST(StencilMatch, FindsTheCopiedRingOnAnyThreadCount)
{
    ThreadCountGuard guard;
    MP_InitNormalTable();
    const Image img = withCopiedBlock(smoothRandom(48, 48, 4), 12, 12, 34, 30, 7);
    const float tx[1] = {0.25f}, ty[1] = {0.25f}, r[1] = {4.0f / 48.0f};
    for (int n : kThreadCounts) {
        MP_SetThreadCountInternal(n);
        float sx = 0, sy = 0;
        ASSERT_EQ(MP_StencilFindBestMatch(1.0f, 1, 0, tx, ty, r, 48, 48, img.data(), &sx, &sy), 0);
        EXPECT_EQ(sx, 34.0f / 48.0f) << n;
        EXPECT_EQ(sy, 30.0f / 48.0f) << n;
    }
    // Quality 0 searches an image of about a quarter of the area (23 x 23
    // here): the result is a multiple of 1/23 within two of its pixels.
    float sx = 0, sy = 0;
    ASSERT_EQ(MP_StencilFindBestMatch(0.0f, 1, 0, tx, ty, r, 48, 48, img.data(), &sx, &sy), 0);
    EXPECT_FLOAT_EQ(sx * 23.0f, std::round(sx * 23.0f));
    EXPECT_FLOAT_EQ(sy * 23.0f, std::round(sy * 23.0f));
    EXPECT_NEAR(sx, 34.0f / 48.0f, 2.0f / 23.0f);
    EXPECT_NEAR(sy, 30.0f / 48.0f, 2.0f / 23.0f);
}

TEST(StencilMatch, RefusalsAndOverlaps)
{
    const Image img = randomImage(24, 24, 3);
    float tx[2] = {1.5f, 0.5f}, ty[2] = {0.3f, 0.5f}, r[2] = {0.1f, 2.0f};
    float sx = 0, sy = 0;
    EXPECT_EQ(MP_StencilFindBestMatch(1, 2, 0, tx, ty, r, 24, 24, img.data(), &sx, &sy), -3);
    EXPECT_EQ(sx, -1.0f);
    EXPECT_EQ(sy, -1.0f);
    EXPECT_EQ(MP_StencilFindBestMatch(1, 2, 0, nullptr, ty, r, 24, 24, img.data(), &sx, &sy), -2);
    EXPECT_EQ(MP_StencilFindBestMatch(1, 2, 0, tx, ty, r, 24, 24, nullptr, &sx, &sy), -2);
    EXPECT_EQ(MP_StencilFindBestMatch(1, 2, 2, tx, ty, r, 24, 24, img.data(), &sx, &sy), -2);
    EXPECT_EQ(MP_StencilFindBestMatch(1, 2, 0, tx, ty, r, 24, 24, img.data(), nullptr, &sy), -2);
    // The second stencil is unset (radius 2), so the first one alone has room.
    tx[0] = 0.3f;
    EXPECT_EQ(MP_StencilFindBestMatch(1, 2, 0, tx, ty, r, 24, 24, img.data(), &sx, &sy), 0);
    EXPECT_GE(sx, 0.0f);
    // A stencil covering the whole image leaves no position.
    r[1] = 1.0f;
    EXPECT_EQ(MP_StencilFindBestMatch(1, 2, 0, tx, ty, r, 24, 24, img.data(), &sx, &sy), -3);
    EXPECT_EQ(sx, -1.0f);
    // A radius too large for the image leaves no position either.
    r[0] = 0.6f, r[1] = 2.0f;
    EXPECT_EQ(MP_StencilFindBestMatch(1, 2, 0, tx, ty, r, 24, 24, img.data(), &sx, &sy), -3);
}

TEST(StencilMask, EdgesStandOutAndThreadsAgree)
{
    ThreadCountGuard guard;
    Image img(24, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            img.set(x, y, x < 12 ? 8000 : 50000);
    std::vector<uint16_t> first;
    for (int n : kThreadCounts) {
        MP_SetThreadCountInternal(n);
        Image out(24, 16, 7);
        MP_PrepareStencilMask(0.5f, 24, 16, img.data(), out.data());
        EXPECT_GT(out.at(12, 8)[0], out.at(2, 8)[0]);
        EXPECT_GT(out.at(11, 8)[1], out.at(22, 8)[1]);
        if (first.empty())
            first = out.px;
        EXPECT_EQ(out.px, first) << n;
    }
    // A flat image gives a flat picture.
    const Image grey = flat(9, 7, 30000);
    Image out(9, 7, 1);
    MP_PrepareStencilMask(0.2f, 9, 7, grey.data(), out.data());
    for (uint16_t v : out.px)
        EXPECT_EQ(v, out.px[0]);
    // Null or empty images change nothing.
    Image untouched(4, 4, 123);
    MP_PrepareStencilMask(0.5f, 4, 4, nullptr, untouched.data());
    MP_PrepareStencilMask(0.5f, 0, 4, grey.data(), untouched.data());
    EXPECT_EQ(untouched.px, Image(4, 4, 123).px);
}

}  // namespace test_stencil_match
