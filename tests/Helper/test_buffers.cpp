/*
 * Tests the growing image buffers built on CGrowingBuffer. Create reallocates only when the
 * element count exceeds the block it holds; otherwise it keeps the block and its content and only
 * updates the size. Each allocation and release prints a line to stdout, which the tests capture
 * to count them. Zero or negative sizes throw CExceptionInvalidParameter and leave the state
 * unchanged. Element counts beyond 32 bits throw std::bad_alloc after the held block is freed.
 */
#include "Helper/HelperBuffers.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

namespace {

using Helper::CARGB32Buffer;
using Helper::CExceptionInvalidParameter;
using Helper::CRGB48Buffer;

TEST(HelperBuffers, GrowsOnlyAndKeepsTheLargerBlock)
{
    CRGB48Buffer b;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(b.Create(100, 100));
    // An RGB48 pixel holds three unsigned shorts: 100 × 100 × 3 = 30000 elements.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "CGrowingBuffer::Create-> 30000\n");
    unsigned short* block = b.Data();
    b.Data()[29999] = 77;

    testing::internal::CaptureStdout();
    // A request that needs no more elements returns false, prints nothing, and keeps both the
    // block and its content.
    EXPECT_FALSE(b.Create(50, 50));
    EXPECT_FALSE(b.Create(QSize(100, 100)));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(b.Data(), block);
    EXPECT_EQ(b.Count(), 30000u);
    EXPECT_EQ(b.Width(), 100);
    EXPECT_EQ(b.Height(), 100);
    EXPECT_EQ(b.Data()[29999], 77);  // kept with its content

    // Even without reallocating, the width and height follow the last request.
    EXPECT_FALSE(b.Create(50, 50));
    EXPECT_EQ(b.Width(), 50);
    EXPECT_EQ(b.Height(), 50);

    testing::internal::CaptureStdout();
    // 101 × 100 × 3 = 30300 exceeds 30000, so the old block is destroyed before a new, zeroed one
    // is created.
    EXPECT_TRUE(b.Create(101, 100));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "CGrowingBuffer::Destroy-> 30000\nCGrowingBuffer::Create-> 30300\n");
    EXPECT_EQ(b.Count(), 30300u);
    EXPECT_EQ(b.Width(), 101);
    EXPECT_EQ(b.Data()[29999], 0);  // a new block starts zeroed
}

TEST(HelperBuffers, InvalidSizeThrowsBeforeAnythingChanges)
{
    CARGB32Buffer b;
    testing::internal::CaptureStdout();
    // An ARGB32 pixel is one element, so 4 × 3 gives 12. The printed line is captured and
    // discarded.
    b.Create(4, 3);
    testing::internal::GetCapturedStdout();
    const QSize bad[] = {QSize(0, 10), QSize(10, 0), QSize(-1, 5), QSize(5, -7)};
    for (const QSize& s : bad) {
        SCOPED_TRACE(std::to_string(s.width()) + "x" + std::to_string(s.height()));
        try {
            b.Create(s.width(), s.height());
            ADD_FAILURE() << "no exception";
        } catch (const CExceptionInvalidParameter& e) {
            EXPECT_STREQ(e.what(), "System error: Invalid parameter detected.");
        }
        // After each throw, the earlier size and count are still in place.
        EXPECT_EQ(b.Count(), 12u);
        EXPECT_EQ(b.Width(), 4);
        EXPECT_EQ(b.Height(), 3);
    }
}

TEST(HelperBuffers, ExceptionIsCopyableAndAStdException)
{
    const CExceptionInvalidParameter original;
    // The copy still reports the same message through a std::exception reference.
    CExceptionInvalidParameter copy = original;
    const std::exception& base = copy;
    EXPECT_STREQ(base.what(), "System error: Invalid parameter detected.");
}

TEST(HelperBuffers, DestroyWritesOnlyWhenABlockIsHeld)
{
    CARGB32Buffer b;
    testing::internal::CaptureStdout();
    // Destroy on a buffer that holds no block prints nothing, and calling it a second time prints
    // nothing again.
    b.Destroy();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    testing::internal::CaptureStdout();
    b.Create(200, 200);
    b.Destroy();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "CGrowingBuffer::Create-> 40000\nCGrowingBuffer::Destroy-> 40000\n");
    EXPECT_EQ(b.Data(), nullptr);
    EXPECT_EQ(b.Count(), 0u);
    EXPECT_EQ(b.Width(), 0);
    EXPECT_EQ(b.Height(), 0);

    testing::internal::CaptureStdout();
    b.Destroy();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(HelperBuffers, DestructorFreesTheBlock)
{
    // 2 × 3 × 3 = 18 elements. Leaving the scope destroys the buffer, which prints the Destroy
    // line.
    testing::internal::CaptureStdout();
    {
        CRGB48Buffer b;
        b.Create(2, 3);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "CGrowingBuffer::Create-> 18\nCGrowingBuffer::Destroy-> 18\n");
}

// Sizes whose element count does not fit the 32-bit count fail as an
// allocation would, and leave the buffer empty.
TEST(HelperBuffers, OversizedRequestFailsAsAllocation)
{
    struct Case {
        int32_t width;
        int32_t height;
        bool rgb48;
    };
    const Case cases[] = {
        {65536, 65536, false},      // 2^32 pixels
        {65536, 65536, true},       // 3 x 2^32 elements
        {40000, 40000, true},       // 4.8e9 elements
        {INT32_MAX, INT32_MAX, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        CARGB32Buffer argb;
        CRGB48Buffer rgb;
        // The ARGB32 buffer is checked through its CGrowingBuffer<unsigned int> base as well.
        Helper::CGrowingBuffer<unsigned int>* held = &argb;
        testing::internal::CaptureStdout();
        if (c.rgb48) {
            // The buffer holds 300 elements first, so the output shows that a failing Create frees
            // the held block before throwing and leaves the buffer empty.
            rgb.Create(10, 10);
            EXPECT_THROW(rgb.Create(c.width, c.height), std::bad_alloc);
            EXPECT_EQ(rgb.Data(), nullptr);
            EXPECT_EQ(rgb.Count(), 0u);
            EXPECT_EQ(rgb.Width(), 0);
            EXPECT_EQ(testing::internal::GetCapturedStdout(),
                      "CGrowingBuffer::Create-> 300\nCGrowingBuffer::Destroy-> 300\n");
        } else {
            argb.Create(10, 10);
            EXPECT_THROW(argb.Create(c.width, c.height), std::bad_alloc);
            EXPECT_EQ(held->Data(), nullptr);
            EXPECT_EQ(argb.Count(), 0u);
            EXPECT_EQ(argb.Height(), 0);
            EXPECT_EQ(testing::internal::GetCapturedStdout(),
                      "CGrowingBuffer::Create-> 100\nCGrowingBuffer::Destroy-> 100\n");
        }
    }
}

}  // namespace
