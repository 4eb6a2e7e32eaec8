#include "engine/image/MP_SequenceStrip.h"

#include <gtest/gtest.h>

#include <vector>

namespace test_sequence_strip {

namespace {

constexpr uint32_t kGrey = 0xff2e2e2eu;

std::vector<std::vector<uint16_t>> solidFrames(int count, int w, int h)
{
    std::vector<std::vector<uint16_t>> frames;
    for (int i = 0; i < count; ++i)
        frames.emplace_back(size_t(w) * h * 3, uint16_t(0x1000 * (i + 1)));
    return frames;
}

std::vector<const uint16_t*> pointers(const std::vector<std::vector<uint16_t>>& frames)
{
    std::vector<const uint16_t*> p;
    for (const auto& f : frames)
        p.push_back(f.data());
    return p;
}

}  // namespace

TEST(SequenceStrip, ThumbnailsAcrossAFilmStrip)
{
    const int fw = 120, fh = 80;
    const auto frames = solidFrames(16, fw, fh);
    const auto ptr = pointers(frames);
    const int sw = 80, sh = 30;  // tw = trunc(30 * 120 / 80) = 45, one across
    std::vector<uint32_t> out(sw * sh, 0);
    ASSERT_EQ(MP_CalcSequenceStrip(fw, fh, sw, sh, 16, ptr.data(), out.data(), 0), 0);
    // the single thumbnail sits at x = 0 and shows frame 0
    EXPECT_EQ(out[15 * sw + 10], 0xff101010u);
    EXPECT_EQ(out[15 * sw + 60], kGrey);  // no thumbnail there
    // film border: grey, with perforation windows in rows 3..5
    EXPECT_EQ(out[0 * sw + 3], kGrey);
    EXPECT_EQ(out[4 * sw + 2], 0xff101010u);
    EXPECT_EQ(out[4 * sw + 6], kGrey);
    EXPECT_EQ(out[(sh - 5) * sw + 10], 0xff101010u);
    EXPECT_EQ(out[(sh - 1) * sw + 10], kGrey);

    // frames of 1200 x 800 (here a tenth, same aspect) in an 800 x 60 strip:
    // thumbnails 90 wide, eight across, the last at 710
    const auto big = solidFrames(8, 1200 / 10, 800 / 10);
    const auto bigPtr = pointers(big);
    std::vector<uint32_t> wide(800 * 60, 0);
    ASSERT_EQ(MP_CalcSequenceStrip(120, 80, 800, 60, 8, bigPtr.data(), wide.data(), 0), 0);
    EXPECT_EQ(wide[30 * 800 + 0], 0xff101010u);    // frame 0
    EXPECT_EQ(wide[30 * 800 + 799], 0xff808080u);  // x = 710: frame trunc(8 * 710 / 800) = 7
}

TEST(SequenceStrip, CrossFadeMixesNeighbouringFrames)
{
    const auto frames = solidFrames(3, 40, 40);
    const auto ptr = pointers(frames);
    std::vector<uint32_t> out(100 * 20, 0);
    ASSERT_EQ(MP_CalcSequenceStrip(40, 40, 100, 20, 3, ptr.data(), out.data(), 1), 0);
    // thumbnails 20 wide, 5 across at 0, 20, 40, 60, 80; at x = 20 u = 2 * 20 / 100 = 0.4
    const int w = int(0.4f * 256.0f);
    const int mixed = (w * 0x2000 + (256 - w) * 0x1000) >> 8;
    const uint32_t expected = 0xff000000u | uint32_t(mixed >> 8) * 0x010101u;
    EXPECT_EQ(out[10 * 100 + 25], expected);
}

TEST(SequenceStrip, MissingFramesLeaveAGreyStrip)
{
    std::vector<uint32_t> out(40 * 20, 0);
    EXPECT_EQ(MP_CalcSequenceStrip(0, 0, 40, 20, 3, nullptr, out.data(), 0), 0);
    EXPECT_EQ(out[10 * 40 + 10], kGrey);
    EXPECT_EQ(MP_CalcSequenceStrip(10, 10, 0, 20, 3, nullptr, out.data(), 0), 0);
}

}  // namespace test_sequence_strip
