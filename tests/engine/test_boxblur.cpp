/*
 * Checks the box-blur kernels against a plain integer reference and against hand-worked constants.
 * referencePass and referenceBlur redo each pass on one channel, channelOf splits interleaved
 * pixels and noiseImage gives seeded input, so every expected plane is computed apart from the
 * kernels. Each kernel runs in place on a fresh copy for several shapes and thread counts, and the
 * fixture puts the global thread count back to 1 after each test.
 */
#include "MP_State.h"
#include "engine/image/MP_BoxBlur.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace test_boxblur {

namespace {

// Straightforward reference of one pass on one channel: every output is the
// scaled sum of its 2r + 1 neighbours (edge repeated or wrapped), first along
// the rows into a 16-bit plane, then along the columns.
int clampIndex(int j, int n) { return j < 0 ? 0 : (j >= n ? n - 1 : j); }
// The double modulo keeps negative indices in range: j = -2, n = 10 gives (-2 + 10) % 10 = 8, two
// columns in from the right.
int wrapIndex(int j, int n) { return ((j % n) + n) % n; }

std::vector<int> referencePass(const std::vector<int>& in, int w, int h, int r, bool wrap,
                               bool isSigned)
{
    // Only the width limits the radius; the column pass relies on clampIndex or wrapIndex alone,
    // so a radius beyond the height still reads valid rows, and a one-pixel-wide plane gets radius
    // 0.
    r = std::min(r, w - 1);
    const int k = 65536 / (2 * r + 1);
    // Each stage narrows its result back to 16 bits, signed or unsigned, so the next stage reads
    // what a 16-bit plane would hold.
    auto store = [&](int v) { return isSigned ? int(int16_t(v)) : int(uint16_t(v)); };
    auto idx = [&](int j, int n) { return wrap ? wrapIndex(j, n) : clampIndex(j, n); };
    std::vector<int> tmp(in.size()), out(in.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int s = 0;
            for (int j = -r; j <= r; ++j)
                s += in[y * w + idx(x + j, w)];
            // The sum is shifted down 8 bits before the multiply by the fixed-point reciprocal k,
            // and the two shifts drop low bits; for 30000 at radius 1, k = 65536 / 3 = 21845 and
            // 90000 >> 8 = 351, then 351 x 21845 >> 8 = 29951.
            tmp[y * w + x] = store(((s >> 8) * k) >> 8);
        }
    // The column pass reads the rounded row result, so rounding happens once per direction: 3 x
    // 29951 = 89853 gives 350 x 21845 >> 8 = 29866.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int s = 0;
            for (int j = -r; j <= r; ++j)
                s += tmp[idx(y + j, h) * w + x];
            out[y * w + x] = store(((s >> 8) * k) >> 8);
        }
    return out;
}

std::vector<int> referenceBlur(std::vector<int> plane, int w, int h, const std::vector<int>& radii,
                               bool wrap, bool isSigned)
{
    // The list holds the radius each pass is expected to use, not the radius and pass arguments
    // given to the kernel.
    for (int r : radii)
        plane = referencePass(plane, w, h, r, wrap, isSigned);
    return plane;
}

// The fixed seed keeps inputs repeatable; each 32-bit draw is cut to its low 16 bits.
std::vector<uint16_t> noiseImage(int w, int h, int channels, unsigned seed)
{
    std::mt19937 gen(seed);
    std::vector<uint16_t> v(size_t(w) * h * channels);
    for (auto& x : v)
        x = uint16_t(gen());
    return v;
}

std::vector<int> channelOf(const std::vector<uint16_t>& img, int channels, int c)
{
    std::vector<int> out(img.size() / channels);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = img[i * channels + c];
    return out;
}

// The plane kernels take radius and passes from the parameter block, radius in p[0][0] and passes
// in p[1][0], with every other entry zero.
MP_Params controls(float radius, float passes)
{
    MP_Params p{};
    p.p[0][0] = radius;
    p.p[1][0] = passes;
    return p;
}

class BoxBlur : public ::testing::Test {
protected:
    // The thread count is process-wide, so resetting it stops one test's setting from reaching the
    // next.
    void TearDown() override { MP_SetThreadCountInternal(1); }
};

}  // namespace

TEST_F(BoxBlur, ConstantPlaneLosesTheDocumentedAmountPerDirection)
{
    struct Case {
        uint16_t value, expected;
    };
    // Both values follow the reference's two rounding stages at radius 1: 30000 becomes 29951
    // after the rows and 29866 after the columns, 65535 becomes 65449 then 65364.
    for (const Case c : {Case{30000, 29866}, Case{65535, 65364}}) {
        std::vector<uint16_t> img(8 * 5 * 3, c.value);
        ASSERT_EQ(MP_BoxBlurRGB48(1, 1, 8, 5, img.data(), img.data(), 6, 6), 0);
        for (uint16_t v : img)
            ASSERT_EQ(v, c.expected);
    }
    EXPECT_EQ(MP_BoxBlurScale(3 * 30000, MP_BoxBlurScaleFactor(1)), 29951);
    EXPECT_EQ(MP_BoxBlurScale(3 * 65535, MP_BoxBlurScaleFactor(1)), 65449);
}

TEST_F(BoxBlur, OnePixelWidePlaneKeepsOnlyTheHighByte)
{
    std::vector<uint16_t> u16(7, 1000);
    // At width 1 the radius falls to 0, so each stage gives ((1000 >> 8) x 65536) >> 8 = 768, and
    // a second pass keeps 768 because 768 >> 8 is again 3.
    ASSERT_EQ(MP_BoxBlurU16(8, 2, 1, 7, u16.data(), u16.data(), 2, 2), 0);
    for (uint16_t v : u16)
        EXPECT_EQ(v, 768);
    std::vector<uint16_t> plane(7, 1000);
    MP_Params p = controls(6, 2);
    ASSERT_EQ(MP_BoxBlurPlaneS16(1, 7, plane.data(), plane.data(), 2, 2, &p), 0);
    for (uint16_t v : plane)
        EXPECT_EQ(v, 768);
}

TEST_F(BoxBlur, RadiusSmallerThanThePassesLeavesTheImageUntouched)
{
    const auto orig = noiseImage(6, 4, 3, 1);
    auto img = orig;
    // A radius of 2 over 3 passes leaves a step below 1 and 0 passes runs nothing; both return 0
    // with every pixel unchanged.
    EXPECT_EQ(MP_BoxBlurRGB48(2, 3, 6, 4, img.data(), img.data(), 6, 6), 0);
    EXPECT_EQ(img, orig);
    EXPECT_EQ(MP_BoxBlurRGB48(5, 0, 6, 4, img.data(), img.data(), 6, 6), 0);
    EXPECT_EQ(img, orig);
    std::vector<uint16_t> plane(24, 500);
    MP_Params p = controls(3, 0.5f);  // trunc(0.5) passes
    EXPECT_EQ(MP_BoxBlurPlaneS16(6, 4, plane.data(), plane.data(), 2, 2, &p), 0);
    p = controls(1, 3);  // R = 1, n = 3: step 0, no pass
    EXPECT_EQ(MP_BoxBlurPlaneU16(6, 4, plane.data(), plane.data(), 2, 2, &p), 0);
    p = controls(std::numeric_limits<float>::quiet_NaN(), 2);
    EXPECT_EQ(MP_BoxBlurPlaneU16(6, 4, plane.data(), plane.data(), 2, 2, &p), 0);
    EXPECT_EQ(plane, std::vector<uint16_t>(24, 500));
    EXPECT_EQ(MP_BoxBlurRGB48(3, 1, 0, 4, img.data(), img.data(), 6, 6), -99);
    EXPECT_EQ(MP_BoxBlurRGB48(3, 1, 4, 0, img.data(), img.data(), 6, 6), -99);
}

// Every layout and radius rule against the reference, in place as the engine
// calls them, for thread counts 1, 3 and 8.
TEST_F(BoxBlur, MatchesTheReferenceForEveryLayoutAndThreadCount)
{
    struct Case {
        const char* name;
        int channels;
        bool wrap, isSigned;
        std::vector<int> radii;
        std::function<int(uint16_t*, int, int)> run;
    };
    // Each case pairs a kernel call with the reference settings it must reproduce; the radius
    // lists show, for example, 10 over 3 passes as 4, 4, 2 but 7 over 3 as 2, 2, 2.
    const Case cases[] = {
        {"RGB48 r5/2",
         3,
         false,
         false,
         {2, 2},
         [](uint16_t* d, int w, int h) { return MP_BoxBlurRGB48(5, 2, w, h, d, d, 6, 6); }},
        {"RGB48 wide radius",
         3,
         false,
         false,
         {40},
         [](uint16_t* d, int w, int h) { return MP_BoxBlurRGB48(40, 1, w, h, d, d, 6, 6); }},
        {"U16 r10/3",
         1,
         false,
         false,
         {4, 4, 2},
         [](uint16_t* d, int w, int h) { return MP_BoxBlurU16(10, 3, w, h, d, d, 2, 2); }},
        {"S16 r7/3",
         1,
         false,
         true,
         {2, 2, 2},
         [](uint16_t* d, int w, int h) {
             auto* s = reinterpret_cast<int16_t*>(d);
             return MP_BoxBlurS16(7, 3, w, h, s, s, 2, 2);
         }},
        {"PlaneS16 6.9/2.5",
         1,
         false,
         true,
         {2, 2},
         [](uint16_t* d, int w, int h) {
             MP_Params p = controls(6.9f, 2.5f);
             return MP_BoxBlurPlaneS16(w, h, d, d, 2, 2, &p);
         }},
        {"PlaneS16Wrap 6/2",
         1,
         true,
         true,
         {3, 3},
         [](uint16_t* d, int w, int h) {
             MP_Params p = controls(6, 2);
             return MP_BoxBlurPlaneS16Wrap(w, h, d, d, 2, 2, &p);
         }},
        {"PlaneU16 10/3",
         1,
         true,
         false,
         {3, 3, 3},
         [](uint16_t* d, int w, int h) {
             MP_Params p = controls(10, 3);
             return MP_BoxBlurPlaneU16(w, h, d, d, 2, 2, &p);
         }},
        {"PlaneU16 wrap beyond height",
         1,
         true,
         false,
         {9},
         [](uint16_t* d, int w, int h) {
             MP_Params p = controls(9, 1);
             return MP_BoxBlurPlaneU16(w, h, d, d, 2, 2, &p);
         }},
    };
    // Shapes narrower than the radius and only two rows high exercise both the width clamp and the
    // edge indexing.
    const int sizes[][2] = {{13, 9}, {3, 17}, {20, 2}};
    for (const auto& c : cases)
        for (const auto& sz : sizes) {
            const int w = sz[0], h = sz[1];
            const auto orig = noiseImage(w, h, c.channels, 7);
            std::vector<std::vector<int>> expected;
            for (int ch = 0; ch < c.channels; ++ch) {
                auto plane = channelOf(orig, c.channels, ch);
                if (c.isSigned)
                    for (auto& v : plane)
                        v = int16_t(v) / 2;  // keep the signed sums in range
                expected.push_back(referenceBlur(plane, w, h, c.radii, c.wrap, c.isSigned));
            }
            // Each thread count starts from a fresh copy and must equal the single-threaded
            // reference exactly, so splitting into bands may not change any value.
            for (int threads : {1, 3, 8}) {
                MP_SetThreadCountInternal(threads);
                auto img = orig;
                if (c.isSigned)
                    for (auto& v : img)
                        v = uint16_t(int16_t(v) / 2);
                ASSERT_EQ(c.run(img.data(), w, h), 0) << c.name;
                for (int ch = 0; ch < c.channels; ++ch) {
                    auto got = channelOf(img, c.channels, ch);
                    if (c.isSigned)
                        for (auto& v : got)
                            v = int16_t(v);
                    ASSERT_EQ(got, expected[ch])
                        << c.name << " " << w << "x" << h << " threads " << threads;
                }
            }
        }
}

TEST_F(BoxBlur, Channels02LeavesChannelOne)
{
    const auto orig = noiseImage(9, 7, 3, 3);
    auto img = orig;
    // Radius 4 over 2 passes is expected as two radius-2 passes on channels 0 and 2, with channel
    // 1 untouched bit for bit.
    ASSERT_EQ(MP_BoxBlurChannels02(4, 2, 9, 7, img.data(), img.data(), 6, 6), 0);
    for (int c : {0, 2}) {
        auto expected = referenceBlur(channelOf(orig, 3, c), 9, 7, {2, 2}, false, false);
        EXPECT_EQ(channelOf(img, 3, c), expected);
    }
    EXPECT_EQ(channelOf(img, 3, 1), channelOf(orig, 3, 1));
}

TEST_F(BoxBlur, WrapSpreadsAcrossTheLeftEdgeOnly)
{
    const int w = 10, h = 3, r = 2;
    std::vector<uint16_t> wrap(w * h, 0), plane(w * h, 0);
    // One bright column at x = 0; a radius-2 window around x = w - 1 or w - 2 reaches it only by
    // wrapping, while x = w - 3 is three columns away either way.
    for (int y = 0; y < h; ++y)
        wrap[y * w] = plane[y * w] = 20000;
    MP_Params p = controls(r, 1);
    ASSERT_EQ(MP_BoxBlurPlaneS16Wrap(w, h, wrap.data(), wrap.data(), 2, 2, &p), 0);
    ASSERT_EQ(MP_BoxBlurPlaneU16(w, h, plane.data(), plane.data(), 2, 2, &p), 0);
    for (const auto* img : {&wrap, &plane}) {
        for (int x : {w - 1, w - 2})
            EXPECT_GT((*img)[x], 0) << x;
        EXPECT_EQ((*img)[w - 3], 0);
    }
    std::vector<uint16_t> rep(w * h, 0);
    for (int y = 0; y < h; ++y)
        rep[y * w] = 20000;
    // The repeated-edge kernel clamps indices instead, so the rightmost columns stay zero.
    ASSERT_EQ(MP_BoxBlurU16(r, 1, w, h, rep.data(), rep.data(), 2, 2), 0);
    EXPECT_EQ(rep[w - 1], 0);
    EXPECT_EQ(rep[w - 2], 0);
}

TEST_F(BoxBlur, FloatBlursAverageAndOnlyThePlaneClampsNegatives)
{
    const int w = 7, h = 5;
    std::vector<float> plane(w * h, 0.25f);
    // Radius 3 spans the whole 7-pixel row; float sums return a constant plane within 1e-6 instead
    // of losing low bits as the integer kernels do.
    ASSERT_EQ(MP_BoxBlurFloat(3, 1, w, h, plane.data(), plane.data(), 4, 4), 0);
    for (float v : plane)
        EXPECT_NEAR(v, 0.25f, 1e-6f);

    std::vector<float> neg(w * h, 0.0f);
    neg[17] = -1.0f;
    std::vector<float> negRGB(w * h * 3, 0.0f);
    negRGB[17 * 3 + 1] = -1.0f;
    ASSERT_EQ(MP_BoxBlurFloat(2, 1, w, h, neg.data(), neg.data(), 4, 4), 0);
    for (float v : neg)
        EXPECT_GE(v, 0.0f);
    for (int threads : {1, 3}) {
        MP_SetThreadCountInternal(threads);
        auto img = negRGB;
        ASSERT_EQ(MP_BoxBlurRGBF(2, 1, w, h, img.data(), img.data(), 12, 12), 0);
        // Pixel 17 is x = 3, y = 2, so the 5 x 5 window lies inside the 7 x 5 image and the centre
        // gets -1 / 25; the RGB float kernel keeps the negative, and channel 0 there stays 0, so
        // channels do not mix.
        EXPECT_NEAR(img[17 * 3 + 1], -1.0f / 25.0f, 1e-6f);
        EXPECT_EQ(img[17 * 3], 0.0f);
    }
}

TEST_F(BoxBlur, FloatResultsDoNotDependOnTheThreadCount)
{
    const int w = 11, h = 9;
    std::mt19937 gen(5);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    std::vector<float> orig(w * h * 3);
    for (auto& v : orig)
        v = dist(gen);
    std::vector<float> first;
    for (int threads : {1, 3, 8}) {
        MP_SetThreadCountInternal(threads);
        auto img = orig;
        // memcmp demands bit-identical floats, so how rows are split among threads may not change
        // any summation order.
        ASSERT_EQ(MP_BoxBlurRGBF(6, 2, w, h, img.data(), img.data(), 12, 12), 0);
        if (first.empty())
            first = img;
        else
            EXPECT_EQ(std::memcmp(first.data(), img.data(), img.size() * 4), 0) << threads;
    }
}

// The working planes are taken before anything is written: a size that
// cannot be allocated reports -1 and never touches the (here absent) image.
// 2^30 x 2^30 asks the allocator for more than it can give (and nothing
// smaller is taken first); the largest sizes overflow the size computation.
TEST_F(BoxBlur, UnallocatableSizesReportOutOfMemory)
{
    for (const int32_t huge : {int32_t(1) << 30, INT32_MAX}) {
        SCOPED_TRACE(huge);
        MP_Params p = controls(4, 2);
        EXPECT_EQ(MP_BoxBlurRGB48(4, 2, huge, huge, nullptr, nullptr, 6, 6), -1);
        EXPECT_EQ(MP_BoxBlurU16(4, 2, huge, huge, nullptr, nullptr, 2, 2), -1);
        EXPECT_EQ(MP_BoxBlurS16(4, 2, huge, huge, nullptr, nullptr, 2, 2), -1);
        EXPECT_EQ(MP_BoxBlurChannels02(4, 2, huge, huge, nullptr, nullptr, 6, 6), -1);
        EXPECT_EQ(MP_BoxBlurFloat(4, 2, huge, huge, nullptr, nullptr, 4, 4), -1);
        EXPECT_EQ(MP_BoxBlurRGBF(4, 2, huge, huge, nullptr, nullptr, 12, 12), -1);
        EXPECT_EQ(MP_BoxBlurPlaneS16(huge, huge, nullptr, nullptr, 2, 2, &p), -1);
        EXPECT_EQ(MP_BoxBlurPlaneS16Wrap(huge, huge, nullptr, nullptr, 2, 2, &p), -1);
        EXPECT_EQ(MP_BoxBlurPlaneU16(huge, huge, nullptr, nullptr, 2, 2, &p), -1);
    }
}

TEST_F(BoxBlur, SteppedRadiusStopsWhenUsedUp)
{
    const auto orig = noiseImage(9, 8, 1, 11);
    auto many = orig, ten = orig;
    // step ceil(10 / 2e9) = 1: ten passes of radius 1, the rest have nothing left
    ASSERT_EQ(MP_BoxBlurU16(10, 2000000000, 9, 8, many.data(), many.data(), 2, 2), 0);
    // This must equal the 2e9-pass call: once the radius budget is spent the leftover passes are
    // skipped, since even a radius-0 pass would drop the low byte of each pixel, as the
    // one-pixel-wide test shows.
    ASSERT_EQ(MP_BoxBlurU16(10, 10, 9, 8, ten.data(), ten.data(), 2, 2), 0);
    EXPECT_EQ(many, ten);
    EXPECT_EQ(channelOf(ten, 1, 0),
              referenceBlur(channelOf(orig, 1, 0), 9, 8, std::vector<int>(10, 1), false, false));
}

}  // namespace test_boxblur
