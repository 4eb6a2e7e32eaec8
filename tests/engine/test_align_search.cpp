// Alignment searches: a synthetic texture moved by a known translation,
// rotation, scale or local shift is moved back; identical, black, flat and
// tiny exposures give their codes and stay unchanged.
#include "MP_Samplers.h"
#include "MP_State.h"
#include "analysis/align/MP_AlignBitmaps.h"
#include "analysis/align/MP_AlignQuality.h"
#include "analysis/align/MP_AlignSearch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace test_align_search {

namespace {

using Image = std::vector<uint16_t>;
using Bitmap = std::vector<uint8_t>;

// A non-periodic texture defined at every real position: smoothly
// interpolated hash values on a lattice of `cell` pixels.
double lattice(int64_t i, int64_t j)
{
    // Both lattice indices are folded into one 64-bit value and scrambled by shifts and a
    // multiply. The remainder modulo 10000, divided by 9999, maps each lattice point to [0, 1].
    uint64_t h = uint64_t(i) * 0x9E3779B97F4A7C15ull ^ uint64_t(j) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return double(h % 10000) / 9999.0;
}

double texture(double x, double y, double cell)
{
    // fi and fj pick the cell's top-left lattice point; fx and fy are the position inside the
    // cell, in [0, 1).
    const double u = x / cell, v = y / cell;
    const double fi = std::floor(u), fj = std::floor(v);
    double fx = u - fi, fy = v - fj;
    // This smoothstep has zero slope at both ends of a cell, so the texture has no creases at cell
    // borders. For example, fx = 0.25 becomes 0.0625 x 2.5 = 0.15625.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    const int64_t i = int64_t(fi), j = int64_t(fj);
    // A bilinear blend of the four corner values uses the smoothed weights, first along x, then
    // along y.
    const double top = lattice(i, j) * (1 - fx) + lattice(i + 1, j) * fx;
    const double bottom = lattice(i, j + 1) * (1 - fx) + lattice(i + 1, j + 1) * fx;
    return top * (1 - fy) + bottom * fy;
}

// Grey image whose pixel (x, y) shows the texture at map(x, y), times gain.
Image render(int w, int h, const std::function<void(double&, double&)>& map, double gain = 1.0,
             double cell = 10.0)
{
    Image img(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double px = x, py = y;
            // map rewrites the sampling position in place. A map of x -= 3 makes pixel x show
            // texture from x - 3, so the content appears 3 pixels further right.
            map(px, py);
            // At gain 1 values span 8000 to 58000; gain 0.5 gives 4000 to 29000. All three
            // channels get the same value, so the image is grey.
            const auto v = uint16_t((8000.0 + 50000.0 * texture(px, py, cell)) * gain);
            for (int c = 0; c < 3; ++c)
                img[(size_t(y) * w + x) * 3 + c] = v;
        }
    return img;
}

Image master(int w, int h, double cell = 10.0)
{
    return render(
        w, h, [](double&, double&) {}, 1.0, cell);
}

Bitmap referenceBitmap(const Image& img, int w, int h)
{
    // The alignment bitmap is computed with the three trailing arguments null, and then
    // MP_SmoothBitmap is called with level 2 on b, using s as its second buffer.
    Bitmap b(size_t(w) * h), s(b.size());
    MP_CalcAlignBitmap(img.data(), b.data(), w, h, nullptr, nullptr, nullptr);
    MP_SmoothBitmap(2, w, h, b.data(), s.data());
    return b;
}

// Mean absolute difference of the grey channel over [m, size - m) squared.
double meanError(const Image& a, const Image& b, int w, int h, int m)
{
    // Only channel 0 is read, since all channels are equal. The margin m drops border pixels whose
    // content came from outside the frame; with 128 x 128 and m = 20, 88 x 88 = 7744 pixels are
    // averaged.
    double sum = 0.0;
    int n = 0;
    for (int y = m; y < h - m; ++y)
        for (int x = m; x < w - m; ++x, ++n)
            sum +=
                std::abs(double(a[(size_t(y) * w + x) * 3]) - double(b[(size_t(y) * w + x) * 3]));
    return sum / n;
}

// Match values start at this sentinel, so a test can tell a value the search never wrote from any
// measured match.
constexpr float kUnset = -7.0f;

struct Outcome {
    int32_t code;
    float before = kUnset, after = kUnset;
    // -99 marks rectangle entries the search did not write.
    int32_t rect[4] = {-99, -99, -99, -99};
};

enum class Search { Scroll, Rotate, Zoom, Mesh };

// One dispatcher gives every search the same conventions. Empty vectors become null pointers so
// refusals can be tested, the before/after matches land in the Outcome, and the four rectangle
// outputs point into o.rect. The mesh search has no rectangle.
Outcome run(Search s, const Image& ref, Image& exp, int w, int h, const Bitmap& refBitmap,
            uint8_t* work = nullptr, int interpolation = 1)
{
    Outcome o;
    const uint8_t* rb = refBitmap.empty() ? nullptr : refBitmap.data();
    uint16_t* e = exp.empty() ? nullptr : exp.data();
    const uint16_t* r = ref.empty() ? nullptr : ref.data();
    int32_t* q = o.rect;
    switch (s) {
    case Search::Scroll:
        // The 1.0f is the radius factor that the radius-factor tests below vary.
        o.code = AlignScroll(work, r, e, w, h, 0.0f, 1.0f, &o.before, &o.after, q, q + 1, q + 2,
                             q + 3, rb);
        break;
    case Search::Rotate:
        o.code = AlignRotate(0, work, r, e, w, h, interpolation, 0, 0, 0, &o.before, &o.after, q,
                             q + 1, q + 2, q + 3, rb);
        break;
    case Search::Zoom:
        o.code = AlignZoom(0, work, r, e, w, h, interpolation, 0, 0, 0, &o.before, &o.after, q,
                           q + 1, q + 2, q + 3, rb);
        break;
    case Search::Mesh:
        o.code = MP_AlignMeshDefault(work, r, e, w, h, interpolation, &o.before, &o.after, rb);
        break;
    }
    return o;
}

const char* name(Search s)
{
    // The array is indexed by the enum's value, so its order must follow the declaration of
    // Search.
    static const char* names[] = {"scroll", "rotate", "zoom", "mesh"};
    return names[int(s)];
}

constexpr Search kAll[] = {Search::Scroll, Search::Rotate, Search::Zoom, Search::Mesh};

class AlignSearch : public ::testing::Test {
protected:
    // Quality, timing log and zoom table are process-wide settings. Each test starts from logging
    // off and quality 1, and TearDown restores quality 1 and logging on so later tests see the
    // same state.
    void SetUp() override
    {
        MP_SetLumWeights(0.3333f, 0.3334f, 0.3333f);
        MP_SetTimingLog(0);
        MP_SetAlignQuality(1);
        MP_UI_CalcZoomTable(1);
    }
    void TearDown() override
    {
        MP_SetAlignQuality(1);
        MP_SetTimingLog(1);
    }
};

}  // namespace

TEST_F(AlignSearch, ScrollFindsAKnownOffsetAndMovesTheContentBack)
{
    const int w = 96, h = 96;
    const Image m = master(w, h);
    const Bitmap rb = referenceBitmap(m, w, h);
    // Content 3 pixels right and 2 down, also in a darker exposure and at
    // the smallest search radius.
    struct Case {
        double gain;
        int quality;
    } cases[] = {{1.0, 1}, {0.5, 1}, {1.0, 0}};
    for (const Case& c : cases) {
        MP_SetAlignQuality(c.quality);
        Image e = render(
            w, h,
            [](double& x, double& y) {
                x -= 3;
                y -= 2;
            },
            c.gain);
        const Outcome o = run(Search::Scroll, m, e, w, h, rb);
        ASSERT_EQ(o.code, MP_SUCCESS) << c.gain << " q" << c.quality;
        EXPECT_GT(o.after, o.before + 0.001f);
        // The rectangle is the frame shifted by the found offset: from (-3, -2) to (w - 3, h - 2)
        // for this content.
        EXPECT_EQ(o.rect[0], -3);
        EXPECT_EQ(o.rect[1], -2);
        EXPECT_EQ(o.rect[2], w - 3);
        EXPECT_EQ(o.rect[3], h - 2);
        const Image expected = render(
            w, h, [](double&, double&) {}, c.gain);
        // An integer shift moves pixels back exactly. Everything left of w - 3 and above h - 2
        // must equal a fresh unshifted render; the remaining strip held content from outside the
        // exposure.
        for (int y = 0; y < h - 2; ++y)
            for (int x = 0; x < w - 3; ++x)
                ASSERT_EQ(e[(size_t(y) * w + x) * 3], expected[(size_t(y) * w + x) * 3]);
    }
}

TEST_F(AlignSearch, ScrollWithRadiusFactorZeroTriesOnlyTheIdentity)
{
    const int w = 64, h = 64;
    const Image m = master(w, h);
    const Bitmap rb = referenceBitmap(m, w, h);
    Image e = render(w, h, [](double& x, double& y) {
        x -= 3;
        y -= 2;
    });
    const Image before = e;
    float m0 = kUnset, m1 = kUnset;
    int32_t r[4];
    // A radius factor of 0 leaves only the identity offset. The before match is written, but the
    // after match stays unset, the image is untouched and the rectangle is the whole frame.
    EXPECT_EQ(AlignScroll(nullptr, m.data(), e.data(), w, h, 0, 0.0f, &m0, &m1, r, r + 1, r + 2,
                          r + 3, rb.data()),
              MP_NOIMPROVEMENT);
    EXPECT_NE(m0, kUnset);
    EXPECT_EQ(m1, kUnset);
    EXPECT_EQ(e, before);
    EXPECT_EQ(r[0], 0);
    EXPECT_EQ(r[2], w);
}

// The rotated and zoomed matches read the exposure's bitmap at truncated
// positions, so the angle or scale they find may come with a slightly
// different centre: the image is moved back closely, not exactly.
TEST_F(AlignSearch, RotateFindsAKnownAngle)
{
    const int w = 128, h = 128;
    const double cell = 12.0;
    const Image m = master(w, h, cell);
    const Bitmap rb = referenceBitmap(m, w, h);
    for (double deg : {3.2, -4.05}) {  // a coarse and a fine angle step of quality 1
        // The test angles are in degrees, but the map needs radians.
        const double a = deg * 3.14159265358979 / 180.0;
        Image e = render(
            w, h,
            [a](double& x, double& y) {
                // The map rotates about (64, 64), the centre of the 128 x 128 frame.
                const double dx = x - 64, dy = y - 64;
                x = 64 + dx * std::cos(a) - dy * std::sin(a);
                y = 64 + dx * std::sin(a) + dy * std::cos(a);
            },
            1.0, cell);
        // A margin of 20 excludes the corners, where rotated content comes from outside the frame.
        const double errorBefore = meanError(e, m, w, h, 20);
        const Outcome o = run(Search::Rotate, m, e, w, h, rb);
        ASSERT_EQ(o.code, MP_SUCCESS) << deg;
        EXPECT_GT(o.after, o.before + 0.05f) << deg;
        // The error must drop by at least 40 percent, not to zero.
        EXPECT_LT(meanError(e, m, w, h, 20), 0.6 * errorBefore) << deg;
        // The rotated corners cut a few pixels off every side.
        EXPECT_GE(o.rect[0], 1);
        EXPECT_LE(o.rect[0], 8);
        EXPECT_GE(o.rect[2], w - 8);
        EXPECT_LT(o.rect[2], w);
        EXPECT_GE(o.rect[1], 1);
        EXPECT_LE(o.rect[1], 8);
        EXPECT_GE(o.rect[3], h - 8);
        EXPECT_LT(o.rect[3], h);
    }
}

TEST_F(AlignSearch, ZoomFindsAKnownScale)
{
    const int w = 96, h = 96;
    const double cell = 12.0;
    const Image m = master(w, h, cell);
    const Bitmap rb = referenceBitmap(m, w, h);
    // The search's scale 1.05 undoes this one.
    const double s = 1.0 / 1.05;
    // Both interpolation modes, 1 and then 0, must find the scale.
    for (int interpolation : {1, 0}) {
        Image e = render(
            w, h,
            [s](double& x, double& y) {
                // Positions move toward the centre (48, 48), so the exposure shows the content
                // enlarged by 1.05 about the frame centre.
                x = 48 + s * (x - 48);
                y = 48 + s * (y - 48);
            },
            1.0, cell);
        const double errorBefore = meanError(e, m, w, h, 16);
        const Outcome o = run(Search::Zoom, m, e, w, h, rb, nullptr, interpolation);
        ASSERT_EQ(o.code, MP_SUCCESS) << interpolation;
        EXPECT_GT(o.after, o.before + 0.05f);
        // The error must fall below 80 percent of its value before the search.
        EXPECT_LT(meanError(e, m, w, h, 16), 0.8 * errorBefore) << interpolation;
        // Scale above 1: the rectangle shrinks by the part that maps outside.
        EXPECT_GE(o.rect[0], 1);
        EXPECT_LE(o.rect[0], 6);
        EXPECT_GE(o.rect[2], w - 6);
        EXPECT_LT(o.rect[2], w);
    }
}

TEST_F(AlignSearch, ZoomBelowOneLeavesTheRectangleAlone)
{
    const int w = 96, h = 96;
    const Image m = master(w, h);
    const Bitmap rb = referenceBitmap(m, w, h);
    // s above 1 shrinks the content, so the scale that undoes it is below 1. The test expects
    // every rectangle entry to keep its -99 sentinel.
    const double s = 1.0 / 0.95;
    Image e = render(w, h, [s](double& x, double& y) {
        x = 48 + s * (x - 48);
        y = 48 + s * (y - 48);
    });
    const Outcome o = run(Search::Zoom, m, e, w, h, rb);
    ASSERT_EQ(o.code, MP_SUCCESS);
    for (int32_t v : o.rect)
        EXPECT_EQ(v, -99);
}

TEST_F(AlignSearch, MeshCorrectsALocalShift)
{
    const int w = 96, h = 96;
    const double cell = 8.0;
    const Image m = master(w, h, cell);
    const Bitmap rb = referenceBitmap(m, w, h);
    // Nearest sampling truncates the smoothed (fractional) displacements.
    struct Case {
        int interpolation;
        double ratio;
    } cases[] = {{1, 0.3}, {0, 0.8}};
    for (const Case& c : cases) {
        Image e = render(
            w, h,
            [](double& x, double& y) {
                x -= 2;
                y -= 1;
            },
            1.0, cell);
        // A margin of 24 skips the border cells, where the shifted content came from outside.
        const double errorBefore = meanError(e, m, w, h, 24);
        const Outcome o = run(Search::Mesh, m, e, w, h, rb, nullptr, c.interpolation);
        ASSERT_EQ(o.code, MP_SUCCESS) << c.interpolation;
        EXPECT_GT(o.after, o.before + 0.05f);
        EXPECT_LT(meanError(e, m, w, h, 24), c.ratio * errorBefore) << c.interpolation;
    }
}

TEST_F(AlignSearch, MeshOnATwoByTwoGridMovesNothing)
{
    const int w = 100, h = 100;
    const Image m = master(w, h);
    const Bitmap rb = referenceBitmap(m, w, h);
    Image e = render(w, h, [](double& x, double& y) {
        x -= 2;
        y -= 1;
    });
    const Image before = e;
    float m0 = kUnset, m1 = kUnset;
    // The arguments are interpolation 1, patch factor 0, reach 0, spacing 64 and minimum match
    // 0.9. On a 100-pixel frame this gives the two-by-two grid named in the test, and the call
    // reports MP_NOIMPROVEMENT.
    EXPECT_EQ(MP_AlignMesh(nullptr, m.data(), e.data(), w, h, 1, 0.0f, 0.0f, 64, 0.9f, &m0, &m1,
                           rb.data()),
              MP_NOIMPROVEMENT);
    EXPECT_EQ(m1, m0);  // the unchanged image was measured again
    EXPECT_EQ(e, before);
}

TEST_F(AlignSearch, IdenticalExposuresAlreadyMatch)
{
    const int w = 64, h = 48;
    const Image m = master(w, h);
    const Bitmap rb = referenceBitmap(m, w, h);
    // Every search must report MP_NOALIGNNEEDED with a before match of at least 0.99, write no
    // after match and leave the copy unchanged.
    for (Search s : kAll) {
        Image e = m;
        const Outcome o = run(s, m, e, w, h, rb);
        EXPECT_EQ(o.code, MP_NOALIGNNEEDED) << name(s);
        EXPECT_GE(o.before, 0.99f) << name(s);
        EXPECT_EQ(o.after, kUnset) << name(s);
        EXPECT_EQ(e, m) << name(s);
    }
}

TEST_F(AlignSearch, BlackExposuresHaveNoStructureAndFlatOnesOnlyForScroll)
{
    const int w = 64, h = 48;
    const Image m = master(w, h);
    const Bitmap rb = referenceBitmap(m, w, h);
    for (Search s : kAll) {
        // An all-black exposure is rejected with MP_NOSTRUCTURE before any match is measured, so
        // both match values keep their sentinel.
        Image e(m.size(), 0);
        const Outcome o = run(s, m, e, w, h, rb);
        EXPECT_EQ(o.code, MP_NOSTRUCTURE) << name(s);
        EXPECT_EQ(o.before, kUnset) << name(s);
        EXPECT_EQ(o.after, kUnset) << name(s);
        EXPECT_EQ(e, Image(m.size(), 0)) << name(s);
    }
    Image grey(m.size(), 30000);
    // A flat mid-grey image is also rejected by the scroll search.
    EXPECT_EQ(run(Search::Scroll, m, grey, w, h, rb).code, MP_NOSTRUCTURE);
    // The rotation search has no flatness test; no rotated candidate beats
    // the unrotated one.
    const Outcome o = run(Search::Rotate, m, grey, w, h, rb);
    EXPECT_EQ(o.code, MP_NOIMPROVEMENT);
    // The rotation search did measure the unrotated match before giving up.
    EXPECT_NE(o.before, kUnset);
    EXPECT_EQ(grey, Image(m.size(), 30000));
}

TEST_F(AlignSearch, MissingImagesAndBitmapsAreReportedBeforeAnyChange)
{
    const int w = 32, h = 32;
    const Image m = master(w, h);
    const Bitmap rb = referenceBitmap(m, w, h);
    const Image shifted = render(w, h, [](double& x, double&) { x -= 2; });
    for (Search s : kAll) {
        Image e = shifted;
        // A null reference or a null exposure gives MP_ZEROPOINTER.
        EXPECT_EQ(run(s, Image(), e, w, h, rb).code, MP_ZEROPOINTER) << name(s);
        Image none;
        EXPECT_EQ(run(s, m, none, w, h, rb).code, MP_ZEROPOINTER) << name(s);
        // run turns the empty bitmap into a null pointer, which these searches report as
        // MP_OUTOFMEMORY without measuring a match or touching the image.
        const Outcome o = run(s, m, e, w, h, Bitmap());
        EXPECT_EQ(o.code, MP_OUTOFMEMORY) << name(s);
        EXPECT_EQ(o.before, kUnset) << name(s);
        EXPECT_EQ(e, shifted) << name(s);
    }
}

TEST_F(AlignSearch, TinyImagesGiveDefinedResults)
{
    struct Size {
        int w, h;
    } sizes[] = {{0, 0}, {0, 5}, {1, 1}, {2, 3}, {5, 1}, {1, 7}, {4, 4}, {7, 6}};
    for (const Size& sz : sizes) {
        const size_t n = size_t(sz.w) * sz.h * 3;
        // The buffers are at least 3 entries long, so run passes non-null pointers even for
        // zero-area sizes and the null refusal is not what gets tested.
        Image m(std::max<size_t>(n, 3)), e0(std::max<size_t>(n, 3));
        // Seeding with the size makes each case reproducible.
        std::mt19937 rng(uint32_t(sz.w * 10 + sz.h));
        for (auto& v : m)
            v = uint16_t(rng() % 65536);
        for (auto& v : e0)
            v = uint16_t(rng() % 65536);
        // Sizes with a zero side skip referenceBitmap and keep a zeroed bitmap of at least one
        // byte.
        Bitmap rb(std::max<size_t>(size_t(sz.w) * sz.h, 1));
        if (sz.w > 0 && sz.h > 0)
            rb = referenceBitmap(m, sz.w, sz.h);
        for (Search s : kAll) {
            Image e = e0;
            const Outcome o = run(s, m, e, sz.w, sz.h, rb);
            // Any code from MP_NOIMPROVEMENT up to 0 is accepted, except MP_OUTOFMEMORY.
            EXPECT_LE(o.code, 0) << name(s) << " " << sz.w << "x" << sz.h;
            EXPECT_GE(o.code, MP_NOIMPROVEMENT) << name(s) << " " << sz.w << "x" << sz.h;
            EXPECT_NE(o.code, MP_OUTOFMEMORY);
            // Only a successful search may change the exposure.
            if (o.code != MP_SUCCESS) {
                EXPECT_EQ(e, e0) << name(s) << " " << sz.w << "x" << sz.h;
            }
        }
    }
}

TEST_F(AlignSearch, CallerWorkAreaGivesTheSameResult)
{
    const int w = 80, h = 64;
    const Image m = master(w, h);
    const Bitmap rb = referenceBitmap(m, w, h);
    // The work area is filled with 0xAB, so a search that depended on the buffer's initial
    // contents would differ from its own allocation.
    std::vector<uint8_t> work(size_t(w) * h * MP_ALIGN_WORK_BYTES_PER_PIXEL, 0xAB);
    for (Search s : kAll) {
        Image own = render(w, h, [](double& x, double& y) {
            x -= 2;
            y += 1;
        });
        Image given = own;
        const Outcome a = run(s, m, own, w, h, rb);
        const Outcome b = run(s, m, given, w, h, rb, work.data());
        EXPECT_EQ(a.code, b.code) << name(s);
        EXPECT_EQ(a.before, b.before) << name(s);
        EXPECT_EQ(a.after, b.after) << name(s);
        // Besides equal codes and matches, both calls must leave identical pixels.
        EXPECT_EQ(own, given) << name(s);
    }
}

TEST_F(AlignSearch, TimingLineOfTheScrollSearch)
{
    const int w = 32, h = 32;
    const Image m = master(w, h);
    const Bitmap rb = referenceBitmap(m, w, h);
    // SetUp turned timing off, so it is enabled here for this test only; TearDown turns it on
    // again anyway.
    MP_SetTimingLog(1);
    // The exposure is identical to the reference, so the scroll search prints a before match of
    // 1.000000 and the unset after value -7.
    Image e = m;
    testing::internal::CaptureStdout();
    run(Search::Scroll, m, e, w, h, rb);
    run(Search::Mesh, m, e, w, h, rb);
    const std::string out = testing::internal::GetCapturedStdout();
    // rfind with start position 0 equals 0 only when the output begins with this text.
    EXPECT_EQ(out.rfind("AlignScroll 1.000000 -> -7.000000 | Time:", 0), 0u) << out;
    // Searching from offset 10 skips the scroll line's own "AlignScroll", so any further match
    // would come from another line.
    EXPECT_EQ(out.find("Align", 10), std::string::npos) << out;  // the mesh prints nothing
}

TEST_F(AlignSearch, OutOfRangeSearchParametersStayDefined)
{
    const int w = 64, h = 48;
    const Image m = master(w, h);
    const Bitmap rb = referenceBitmap(m, w, h);
    const Image shifted = render(w, h, [](double& x, double& y) {
        x -= 3;
        y -= 2;
    });
    // A radius factor far beyond the image still finds the offset.
    {
        Image e = shifted;
        float m0 = kUnset, m1 = kUnset;
        int32_t r[4];
        // A radius factor of 1e9 still finds the offset (-3, -2).
        EXPECT_EQ(AlignScroll(nullptr, m.data(), e.data(), w, h, 0, 1.0e9f, &m0, &m1, r, r + 1,
                              r + 2, r + 3, rb.data()),
                  MP_SUCCESS);
        EXPECT_EQ(r[0], -3);
        EXPECT_EQ(r[1], -2);
    }
    // Mesh: spacing 0 (a grid finer than the image, with collapsed cells), a
    // negative patch factor, a minimum match that is not a number, a huge
    // reach.
    struct Case {
        float patch, reach;
        int32_t spacing;
        float match;
    } cases[] = {{0.0f, 0.0f, 0, 0.9f},
                 {-5.0f, 0.0f, 10, 0.9f},
                 {0.0f, 0.0f, 10, std::nanf("")},
                 {3.0f, 1.0e9f, -4, 2.0f}};
    for (const Case& c : cases) {
        Image e = shifted;
        float m0 = kUnset, m1 = kUnset;
        const int32_t code = MP_AlignMesh(nullptr, m.data(), e.data(), w, h, 1, c.patch, c.reach,
                                          c.spacing, c.match, &m0, &m1, rb.data());
        // Either code is accepted for these parameters, but a search that does not succeed must
        // leave the image unchanged.
        EXPECT_TRUE(code == MP_SUCCESS || code == MP_NOIMPROVEMENT) << code;
        if (code != MP_SUCCESS) {
            EXPECT_EQ(e, shifted);
        }
    }
}

}  // namespace test_align_search
