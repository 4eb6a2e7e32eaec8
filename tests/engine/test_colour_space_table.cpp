/*
 * Checks the table of 3x3 colour-space matrices returned by MP_GetColorSpaceMatrix. Every entry
 * must send white to D50, the output matrix must invert entry 0, a few cells must hold fixed
 * values, and indices outside the table must give null.
 */
#include "engine/colour/MP_ColorSpaceTable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace test_colour_space_table {

namespace {

// Reads the matrices as nine floats in row-major order, so row r, column c is at index 3r + c;
// index 4 is the centre cell and index 5 is row 1, column 2.
double entry(const float* m, int row, int column) { return m[row * 3 + column]; }

}  // namespace

// Every working space maps its white (R = G = B = 1) to the D50 white point.
TEST(ColourSpaceTable, EveryEntryMapsWhiteToD50)
{
    const double d50[3] = {0.96422, 1.0, 0.82521};
    for (int i = 0; i < MP_COLORSPACE_COUNT; ++i) {
        const float* m = MP_GetColorSpaceMatrix(i);
        ASSERT_NE(m, nullptr) << i;
        // Multiplying by white (1, 1, 1) just sums a row, so each row sum must match that row's
        // white-point component.
        for (int row = 0; row < 3; ++row)
            EXPECT_NEAR(entry(m, row, 0) + entry(m, row, 1) + entry(m, row, 2), d50[row], 2e-6)
                << "entry " << i << " row " << row;
    }
}

TEST(ColourSpaceTable, OutputMatrixUndoesTheSRGBEntry)
{
    const float* a = MP_GetColorSpaceMatrix(0);
    const float* b = MP_GetColorSpaceOutputMatrix();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            double sum = 0.0;
            // Forms the product b·a in double, one cell at a time; 2e-5 leaves room for both
            // matrices being stored as floats.
            for (int k = 0; k < 3; ++k)
                sum += entry(b, r, k) * entry(a, k, c);
            EXPECT_NEAR(sum, r == c ? 1.0 : 0.0, 2e-5) << r << "," << c;
        }
}

TEST(ColourSpaceTable, KnownEntriesAndRange)
{
    // Adobe RGB's green and ProPhoto's blue-free second row, as published.
    EXPECT_FLOAT_EQ(MP_GetColorSpaceMatrix(1)[4], 0.6256560f);
    EXPECT_FLOAT_EQ(MP_GetColorSpaceMatrix(2)[5], 0.0000857f);
    EXPECT_FLOAT_EQ(MP_GetColorSpaceMatrix(15)[0], 0.4163290f);
    // Both -1 and MP_COLORSPACE_COUNT give null, so the valid indices run from 0 to
    // MP_COLORSPACE_COUNT - 1.
    EXPECT_EQ(MP_GetColorSpaceMatrix(-1), nullptr);
    EXPECT_EQ(MP_GetColorSpaceMatrix(MP_COLORSPACE_COUNT), nullptr);
}

}  // namespace test_colour_space_table
