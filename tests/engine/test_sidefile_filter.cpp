/*
 * Checks the side-file compression filter and its payload packing on interleaved three-channel
 * 16-bit images. MP_EncodeCompressionFilter and MP_DecodeCompressionFilter run in place the steps
 * chosen by flag bits: byte planes 1, halved deltas 2, DCT 4 and regrouped DCT 8. Encoding applies
 * them in the order 2, 1, 4, 8, and decoding undoes them in the reverse order. MP_ForwardDCT8x8
 * and MP_InverseDCT8x8 are pinned to stored outputs because their rounding is part of a file
 * format. MP_PackSideFileImage and MP_UnpackSideFileImage wrap the filter with a header holding
 * the plain byte size, and the tests expect each refused call to leave the caller's buffer
 * untouched.
 */
#include "MP_Core.h"
#include "analysis/sidefile/MP_SideFileFilter.h"

#include "failing_allocation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace test_sidefile_filter {

namespace {

using Buf = std::vector<uint16_t>;

// Smooth gradient with mild noise: the kind of content the filter is for.
Buf testImage(int w, int h, uint32_t seed = 7)
{
    // A fixed seed makes the same image on every run, so exact expectations stay stable. Values
    // are 9000 + 700x + 450y + 3000c plus noise below 64; for the largest image here (21 x 17,
    // channel 2) the top value is 9000 + 14000 + 7200 + 6000 + 63 = 36263, well inside uint16.
    std::mt19937 rng(seed);
    // Interleaved layout: value c of pixel (x, y) sits at (y * w + x) * 3 + c.
    Buf b(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                b[(size_t(y) * w + x) * 3 + c] =
                    uint16_t(9000 + 700 * x + 450 * y + 3000 * c + int(rng() % 64));
    return b;
}

// Takes the buffer by value so the caller's image stays intact for comparison; EXPECT rather than
// ASSERT lets the test go on, and the buffer is still returned after a failed call.
Buf encoded(Buf b, int w, int h, int flags)
{
    EXPECT_EQ(MP_EncodeCompressionFilter(b.data(), w, h, flags), MP_SUCCESS);
    return b;
}

Buf decoded(Buf b, int w, int h, int flags)
{
    EXPECT_EQ(MP_DecodeCompressionFilter(b.data(), w, h, flags), MP_SUCCESS);
    return b;
}

// Largest absolute per-element difference; b must hold at least as many elements as a.
int maxDifference(const Buf& a, const Buf& b)
{
    int m = 0;
    for (size_t i = 0; i < a.size(); ++i)
        m = std::max(m, std::abs(int(a[i]) - int(b[i])));
    return m;
}

}  // namespace

TEST(SideFileFilter, NoFlagsLeavesTheBufferAlone)
{
    const Buf img = testImage(9, 5);
    EXPECT_EQ(encoded(img, 9, 5, 0), img);
    EXPECT_EQ(decoded(img, 9, 5, 0), img);
    EXPECT_EQ(encoded(img, 9, 5, 16), img);  // bits above 8 select nothing
}

TEST(SideFileFilter, DeltasOfHalvedValues)
{
    // One row, R channel 1001, 1005, 1002: stored 1001, (502 - 500) + 0x8000, (501 - 502) + 0x8000.
    Buf img = {1001, 7, 65535, 1005, 8, 0, 1002, 9, 1};
    // Worked G channel: 7, 8, 9 halve to 3, 4, 4; the first value is stored whole and the others
    // become (4 - 3) + 0x8000 = 0x8001 and (4 - 4) + 0x8000 = 0x8000. In B, 65535, 0, 1 halve to
    // 32767, 0, 0, so the second delta wraps to (0 - 32767) + 0x8000 = 1.
    const Buf e = encoded(img, 3, 1, MP_SIDEFILE_DELTAS);
    // For the decode check that follows, R rebuilds the halves 500, 502, 501, doubles them and
    // adds the first value's low bit 1, giving 1005 and 1003; the first value 1001 comes back
    // whole.
    EXPECT_EQ(e, (Buf{1001, 7, 65535, 0x8002, 0x8001, 1, 0x7FFF, 0x8000, 0x8000}));
    // Decoding keeps the halves and puts the row's first low bit on every value.
    EXPECT_EQ(decoded(e, 3, 1, MP_SIDEFILE_DELTAS), (Buf{1001, 7, 65535, 1005, 9, 1, 1003, 9, 1}));
}

TEST(SideFileFilter, BytePlanesAreExactAndOrderedLowThenHigh)
{
    // Each channel's values are grouped, the low bytes of the whole image come first and the high
    // bytes after: R values 0x1122 and 0x7788 give 0x22, 0x88 in the low plane and 0x11, 0x77 in
    // the high plane.
    Buf img = {0x1122, 0x3344, 0x5566, 0x7788, 0x99AA, 0xBBCC};
    const Buf e = encoded(img, 2, 1, MP_SIDEFILE_BYTEPLANES);
    const uint8_t expect[12] = {0x22, 0x88, 0x44, 0xAA, 0x66, 0xCC,
                                0x11, 0x77, 0x33, 0x99, 0x55, 0xBB};
    // Compared as raw memory bytes, so the check fixes the byte order in memory rather than the
    // uint16 values.
    EXPECT_EQ(std::memcmp(e.data(), expect, 12), 0);
    // An odd size, 13 x 7, checks that byte planes alone round-trip exactly.
    const Buf big = testImage(13, 7);
    EXPECT_EQ(decoded(encoded(big, 13, 7, 1), 13, 7, 1), big);
}

TEST(SideFileFilter, SaveMode3KeepsAllButTheLowBit)
{
    const int w = 11, h = 4;
    const Buf img = testImage(w, h);
    // Flags 3 combine byte planes with the deltas; the deltas keep only halves, so bit 0 of each
    // value is lost and rebuilt from the row's first value.
    const Buf back = decoded(encoded(img, w, h, 3), w, h, 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                const size_t i = (size_t(y) * w + x) * 3 + c;
                // Bit 0 of the same channel in the row's first pixel, which decoding puts on every
                // value of that row; the first pixel itself therefore comes back exactly.
                const uint16_t firstLow = img[size_t(y) * w * 3 + c] & 1;
                EXPECT_EQ(back[i], (img[i] & ~1) | firstLow) << x << "," << y << "," << c;
            }
}

TEST(SideFileFilter, StepsRunInTheirFixedOrder)
{
    const int w = 19, h = 10;
    const Buf img = testImage(w, h);
    // Combinations of two, three and four steps; each must equal running the single steps one
    // after another.
    for (int flags : {3, 5, 6, 7, 9, 12, 15}) {
        Buf stepwise = img;
        // Encoding order: deltas first, then byte planes, then the plain DCT, then the regrouped
        // DCT.
        for (int bit : {2, 1, 4, 8})
            if (flags & bit)
                stepwise = encoded(stepwise, w, h, bit);
        const Buf all = encoded(img, w, h, flags);
        EXPECT_EQ(all, stepwise) << flags;
        Buf back = all;
        // Decoding undoes the steps in exactly the reverse order.
        for (int bit : {8, 4, 1, 2})
            if (flags & bit)
                back = decoded(back, w, h, bit);
        EXPECT_EQ(decoded(all, w, h, flags), back) << flags;
    }
}

TEST(SideFileFilter, UniformBlockHasOnlyADcCoefficient)
{
    // Covers both ends of the range and two values in between.
    for (uint16_t v : {uint16_t(0), uint16_t(800), uint16_t(40000), uint16_t(65535)}) {
        // Outputs are prefilled with 1 so an entry the transform fails to write shows up as a
        // mismatch.
        Buf plane(64, v), coef(64, 1), back(64, 1);
        MP_ForwardDCT8x8(plane.data(), coef.data(), 8, 8);
        // Coefficients carry an offset of about 32767.5, so zero AC terms read as 32767 and the DC
        // sits v / 8 above the offset; for v = 800 the expected DC is 32867.5, so 32867 and 32868
        // both pass.
        EXPECT_NEAR(int(coef[0]), int(v / 8.0 + 32767.5), 1) << v;
        for (int i = 1; i < 64; ++i)
            EXPECT_NEAR(int(coef[i]), 32767, 1) << v << " @" << i;
        MP_InverseDCT8x8(coef.data(), back.data(), 8, 8);
        // The round trip may move each value by up to 8.
        EXPECT_LE(maxDifference(back, plane), 8) << v;
    }
}

TEST(SideFileFilter, DctLeavesStripsAndSmallImagesAlone)
{
    // The destination holds 4242 so that any value written outside the whole 8 x 8 block is seen.
    Buf src = testImage(11, 9), dst(src.size(), 4242);
    // Treat the first 11 x 9 values as one plane: strips of the destination are untouched.
    MP_ForwardDCT8x8(src.data(), dst.data(), 11, 9);
    // In an 11 x 9 plane only the block at columns 0-7, rows 0-7 fits; columns 8-10 and row 8 must
    // keep the fill.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 11; ++x)
            if (x >= 8 || y >= 8) {
                EXPECT_EQ(dst[size_t(y) * 11 + x], 4242);
            }
    // Narrower than 8: steps 4 and 8 only split the planes.
    const Buf img = testImage(7, 12);
    for (int flags : {4, 8}) {
        // A 7-wide image holds no whole block, so the encoded buffer is just the three channels
        // one after another, 7 x 12 = 84 values each, in pixel order.
        const Buf e = encoded(img, 7, 12, flags);
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 7 * 12; ++i)
                EXPECT_EQ(e[c * 84 + i], img[i * 3 + c]);
        EXPECT_EQ(decoded(e, 7, 12, flags), img);
    }
}

TEST(SideFileFilter, RegroupedLayoutOf20x13)
{
    // Whole blocks fit in columns 0-15 and rows 0-7, giving two blocks and 128 coefficients per
    // channel out of K = 260 values.
    const int w = 20, h = 13, K = w * h;
    const Buf img = testImage(w, h);
    // Flag 4 leaves each block's coefficients at the block's own pixel positions inside the plane,
    // which the indexes below use to find them.
    const Buf dct = encoded(img, w, h, 4);
    // Encoded from the original image, not from the flag-4 result, so two separate encodings are
    // compared.
    const Buf e = encoded(img, w, h, 8);
    for (int c = 0; c < 3; ++c) {
        const uint16_t* plane = dct.data() + c * K;
        const uint16_t* out = e.data() + c * K;
        // Two blocks per zigzag position: DC of both, then (0,1) of both, then (1,0).
        EXPECT_EQ(out[0], plane[0]);
        // plane[8] is the DC of the second block, whose top-left pixel is in column 8.
        EXPECT_EQ(out[1], plane[8]);
        EXPECT_EQ(out[2], plane[1]);
        EXPECT_EQ(out[3], plane[9]);
        // Zigzag position (1, 0) of the first block lies one row down, at index w.
        EXPECT_EQ(out[4], plane[w]);
        // The last regrouped coefficient is position (7, 7) of the second block: row 7, column 8 +
        // 7.
        EXPECT_EQ(out[127], plane[7 * w + 15]);
        // After 2 x 64 coefficients the leftover pixels follow as plain values: 32 from the right
        // strip at 128, then 100 from the bottom strip at 160, ending at 260 = K.
        for (int y = 0; y < 8; ++y)  // right strip: 8 rows of 4 plain values
            for (int x = 16; x < 20; ++x)
                EXPECT_EQ(out[128 + y * 4 + (x - 16)], img[(y * w + x) * 3 + c]);
        for (int y = 8; y < 13; ++y)  // bottom strip: 5 rows of 20
            for (int x = 0; x < 20; ++x)
                EXPECT_EQ(out[160 + (y - 8) * 20 + x], img[(y * w + x) * 3 + c]);
    }
    // The two DCT modes decode to the same image; steep noisy content moves
    // by some tens of units (coefficient steps of 1/64 and 11-bit row cosines).
    EXPECT_EQ(decoded(e, w, h, 8), decoded(dct, w, h, 4));
    EXPECT_LE(maxDifference(decoded(e, w, h, 8), img), 96);
}

TEST(SideFileFilter, InvalidArgumentsChangeNothing)
{
    Buf img = testImage(4, 4);
    const Buf copy = img;
    // A null image with a non-zero size and a negative width both report MP_ZEROPOINTER.
    EXPECT_EQ(MP_EncodeCompressionFilter(nullptr, 4, 4, 15), MP_ZEROPOINTER);
    EXPECT_EQ(MP_DecodeCompressionFilter(img.data(), -4, 4, 15), MP_ZEROPOINTER);
    // A zero width counts as an empty image and succeeds even with a null pointer.
    EXPECT_EQ(MP_EncodeCompressionFilter(nullptr, 0, 4, 15), MP_SUCCESS);  // empty image
    // A size no machine can hold is refused before allocating.
    EXPECT_EQ(MP_EncodeCompressionFilter(img.data(), 2000000000, 2000000000, 1), MP_OUTOFMEMORY);
    // None of the calls above may have touched the image.
    EXPECT_EQ(img, copy);
}

TEST(SideFilePayload, RoundTripIsByteExactForEveryMode)
{
    const int w = 21, h = 17;
    // Every combination of the four step bits, each with its own image seed.
    for (int flags = 0; flags < 16; ++flags) {
        Buf img = testImage(w, h, 11 + flags);
        // With last argument 1 the test expects img to end up holding what unpacking yields, since
        // back equals img below even for the lossy delta and DCT steps.
        const QByteArray payload = MP_PackSideFileImage(img.data(), w, h, flags, 1);
        ASSERT_FALSE(payload.isEmpty()) << flags;
        // The header announces the plain size, big-endian.
        const auto* p = reinterpret_cast<const uint8_t*>(payload.constData());
        // 21 x 17 pixels x 3 channels x 2 bytes = 2142.
        EXPECT_EQ((p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3], w * h * 6);
        // The image in memory is what a reader gets back.
        Buf back(img.size(), 1);
        EXPECT_EQ(MP_UnpackSideFileImage(payload, back.data(), w, h, flags), MP_SUCCESS);
        EXPECT_EQ(back, img) << flags;
    }
    // Byte planes alone keep the original bytes exactly.
    const Buf orig = testImage(w, h);
    Buf img = orig;
    // With last argument 0 and byte planes only, the caller's image must stay as it was; the
    // payload is not checked here.
    const QByteArray payload = MP_PackSideFileImage(img.data(), w, h, 1, 0);
    EXPECT_EQ(img, orig);
}

TEST(SideFilePayload, DamagedOrTruncatedPayloadIsAnError)
{
    const int w = 16, h = 9;
    Buf img = testImage(w, h);
    // Flag 8 makes a regrouped-DCT payload; the size check keeps the cuts below distinct from the
    // full payload and leaves bytes past the header to garble.
    const QByteArray good = MP_PackSideFileImage(img.data(), w, h, 8, 1);
    ASSERT_GT(good.size(), 12);
    QByteArray wrongHeader = good;
    wrongHeader[0] = char(0x7F);  // claims about 2 GB
    QByteArray shortHeader = good;
    // The declared size drops by 6 bytes, one pixel: 16 x 9 x 6 = 864 = 0x360, so the low byte
    // goes from 0x60 to 0x5A with no borrow.
    shortHeader[3] = char(uint8_t(shortHeader[3]) - 6);
    QByteArray garbled = good;
    // Starts at offset 6, leaving the 4-byte header intact so that only the body is damaged.
    for (int i = 6; i < garbled.size(); i += 3)
        garbled[i] = char(garbled[i] ^ 0x5A);
    // Empty, part of the header, the header alone, half, one byte short, and three full-length
    // damaged forms.
    const QByteArray cases[] = {QByteArray(),
                                good.left(3),
                                good.left(4),
                                good.left(good.size() / 2),
                                good.left(good.size() - 1),
                                wrongHeader,
                                shortHeader,
                                garbled};
    const Buf sentinel(img.size(), 777);
    for (const QByteArray& bad : cases) {
        // Each case starts from the 777 sentinel, so any partial write is seen.
        Buf out = sentinel;
        EXPECT_EQ(MP_UnpackSideFileImage(bad, out.data(), w, h, 8), MP_SIDEFILE_CORRUPT)
            << bad.size();
        EXPECT_EQ(out, sentinel);
    }
    // The right payload for another size is refused too.
    Buf out(size_t(w) * (h + 1) * 3, 777);
    // The header announces 16 x 9, so unpacking into 16 x 10 is refused.
    EXPECT_EQ(MP_UnpackSideFileImage(good, out.data(), w, h + 1, 8), MP_SIDEFILE_CORRUPT);
    EXPECT_EQ(MP_UnpackSideFileImage(good, nullptr, w, h, 8), MP_ZEROPOINTER);
    EXPECT_EQ(MP_UnpackSideFileImage(good, out.data(), 0, h, 8), MP_ZEROPOINTER);
}

// Without its work buffer no step runs: every entry reports the shortage and
// leaves the image as it was, so no payload claims a step it did not get and
// no image passes for decoded.
TEST(SideFileFilter, WithoutItsWorkBufferNothingIsClaimedOrChanged)
{
    const int w = 19, h = 11;
    // Byte size of the image, 19 x 11 x 6 = 1254, handed to the refusing allocation guard below.
    const size_t work = size_t(w) * h * 6;
    const Buf orig = testImage(w, h);
    for (int flags : {1, 3, 4, 8, 15}) {
        SCOPED_TRACE(flags);
        Buf img = orig;
        Buf back(orig.size(), 777);
        // Packed from a copy before the guard exists, so this payload is made normally and img
        // stays the original.
        const QByteArray good = MP_PackSideFileImage(Buf(orig).data(), w, h, flags, 1);
        ASSERT_FALSE(good.isEmpty());
        // While this guard lives, each of the four entry points below is expected to report
        // MP_OUTOFMEMORY.
        const CFailingArrayAllocation refuse(work, work);
        EXPECT_EQ(MP_EncodeCompressionFilter(img.data(), w, h, flags), MP_OUTOFMEMORY);
        EXPECT_EQ(MP_DecodeCompressionFilter(img.data(), w, h, flags), MP_OUTOFMEMORY);
        EXPECT_TRUE(MP_PackSideFileImage(img.data(), w, h, flags, 1).isEmpty());
        // Neither the failed encode nor the failed decode may have changed img.
        EXPECT_EQ(img, orig);
        EXPECT_EQ(MP_UnpackSideFileImage(good, back.data(), w, h, flags), MP_OUTOFMEMORY);
        EXPECT_EQ(back, Buf(orig.size(), 777));
        // At least one refusal for each failing call above.
        EXPECT_GE(refuse.refused(), 4);
    }
    // The deltas alone need no work buffer and still run.
    Buf img = orig;
    const CFailingArrayAllocation refuse(work, work);
    // Flag 2 alone needs no work buffer, so it still succeeds under the guard and changes the
    // image.
    EXPECT_EQ(MP_EncodeCompressionFilter(img.data(), w, h, 2), MP_SUCCESS);
    EXPECT_NE(img, orig);
}

// Stored bytes of the 8 x 8 transform (a file format): a change of rounding
// in either direction must show here. Three blocks, their coefficients and
// the inverse transform of those coefficients.
namespace {

// Kind 0 is a ramp, 1 a checkerboard and any other kind a seeded linear congruential sequence
// whose upper 16 bits fill the block; all are deterministic so stored values can be compared
// exactly.
Buf goldenBlock(int kind)
{
    Buf b(64);
    uint32_t s = 12345;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            if (kind == 0)
                b[y * 8 + x] = uint16_t(1000 + 900 * x + 300 * y);
            else if (kind == 1)
                b[y * 8 + x] = ((x + y) & 1) ? 60000 : 5000;
            else {
                s = s * 1103515245u + 12345u;
                b[y * 8 + x] = uint16_t(s >> 16);
            }
        }
    return b;
}

// The name appears only in failure messages; coefficients is the expected forward output, inverse
// the expected result of inverting those stored coefficients.
struct SGoldenBlock {
    const char* name;
    Buf coefficients;
    Buf inverse;
};

const SGoldenBlock kGolden[] = {
    {"ramp",  // A ramp: 900 a column, 300 a row.
     {
         33417, 32511, 32767, 32740, 32767, 32759, 32767, 32765, 32682, 32767, 32767, 32767, 32767,
         32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32758, 32767,
         32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767,
         32767, 32764, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767,
         32767, 32767, 32767, 32767, 32766, 32767, 32767, 32767, 32767, 32767, 32767, 32767,
     },
     {
         1002, 1904, 2806, 3703, 4598, 5495, 6397, 7299, 1311, 2213, 3114, 4012, 4907,
         5804, 6706, 7608, 1601, 2503, 3404, 4301, 5197, 6094, 6995, 7897, 1903, 2805,
         3706, 4604, 5499, 6396, 7298, 8200, 2199, 3101, 4003, 4900, 5795, 6693, 7594,
         8496, 2502, 3404, 4305, 5202, 6098, 6995, 7896, 8798, 2791, 3693, 4595, 5492,
         6387, 7285, 8186, 9088, 3100, 4002, 4904, 5801, 6696, 7593, 8495, 9397,
     }},
    {"checker",  // A checkerboard of 5000 and 60000.
     {
         36830, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32655, 32767, 32635, 32767,
         32570, 32767, 32206, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32635,
         32767, 32612, 32767, 32535, 32767, 32105, 32767, 32767, 32767, 32767, 32767, 32767, 32767,
         32767, 32767, 32570, 32767, 32535, 32767, 32419, 32767, 31776, 32767, 32767, 32767, 32767,
         32767, 32767, 32767, 32767, 32767, 32206, 32767, 32106, 32767, 31777, 32767, 29946,
     },
     {
         5035,  59958, 5024,  59986, 5021,  59983, 5049,  59972, 59947, 5033,  59994, 5023,  59984,
         5013,  59974, 5060,  5047,  59973, 5034,  59980, 5027,  59973, 5034,  59960, 59951, 5054,
         59978, 5023,  59984, 5029,  59953, 5056,  5056,  59953, 5029,  59984, 5023,  59978, 5054,
         59951, 59960, 5034,  59973, 5027,  59980, 5034,  59973, 5047,  5060,  59974, 5013,  59984,
         5023,  59994, 5033,  59947, 59972, 5049,  59983, 5021,  59986, 5024,  59958, 5035,
     }},
    {"noise",  // Seeded noise over the whole range.
     {
         36979, 33313, 32752, 32644, 32788, 32815, 32482, 32773, 32807, 32852, 33039, 32714, 32830,
         32605, 32667, 33265, 32683, 32466, 33202, 32539, 32581, 32664, 32818, 32493, 33239, 32470,
         32687, 32823, 32440, 32736, 32856, 33461, 32516, 32900, 32807, 32934, 33007, 32777, 32919,
         32918, 33107, 33101, 33155, 32822, 32602, 32824, 32844, 33559, 33150, 32826, 32556, 32810,
         32787, 32525, 32477, 32734, 32910, 32593, 33047, 33251, 33427, 33015, 33082, 32634,
     },
     {
         54218, 42770, 54835, 3516,  49667, 16028, 52492, 44910, 8380,  45013, 27063, 38411, 9775,
         21114, 25883, 32355, 58953, 47971, 17681, 53218, 40986, 23064, 23483, 32085, 43528, 47333,
         55956, 24262, 38427, 557,   25657, 1402,  52322, 8058,  18235, 49629, 45772, 38741, 21160,
         23476, 10023, 64582, 60123, 45545, 55844, 36893, 52667, 18010, 55686, 29620, 45761, 27283,
         20271, 33305, 45060, 36402, 18401, 44862, 4903,  59046, 2395,  35557, 6452,  29432,
     }},
};

}  // namespace

TEST(SideFileFilter, DctBytesOfKnownBlocks)
{
    // Kind k of goldenBlock pairs with entry k of kGolden, so the table order must follow the
    // kinds.
    for (int k = 0; k < 3; ++k) {
        const SGoldenBlock& g = kGolden[k];
        Buf coef(64, 0), back(64, 0);
        MP_ForwardDCT8x8(goldenBlock(k).data(), coef.data(), 8, 8);
        EXPECT_EQ(coef, g.coefficients) << g.name;
        // Inverts the stored coefficients, not the freshly computed ones, so the two checks fail
        // independently.
        MP_InverseDCT8x8(g.coefficients.data(), back.data(), 8, 8);
        EXPECT_EQ(back, g.inverse) << g.name;
    }
}

}  // namespace test_sidefile_filter
