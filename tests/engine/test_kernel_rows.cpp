#include "MP_ControlRows.h"
#include "MP_Dispatcher.h"
#include "MP_KernelRows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace test_kernel_rows {

namespace {

struct RowCase {
    const char* name;
    int32_t curve;
    int32_t geometry;
};

TEST(KernelRows, RowsByName)
{
    const RowCase cases[] = {
        {"MP_calcPixelTMfattal", 5, 7},
        {"MP_calcPixelSharpen", 1, 3},
        {"MP_calcPixelGradationLagrange", 0, 2},
        {"MP_calcPixelPsycho", 3, 5},
        {"MP_calcPixelStructureTone", 7, 9},
        {"MP_calcPixelRGBTransform", -1, 10},
        {"MP_calcPixelautomaticbwpoint", -1, 1},
        {"MP_calcPixel3dlight", -1, 6},  // geometry row without a kernel entry
        {"MP_calcPixelNoSuchKernel", -1, -1},
        {"MP_calcPixelHDRaverage", -1, -1},
        // Longer than a table name: compared over the given length, no match.
        {"MP_calcPixelSharpenX", -1, -1},
        // The beginning of exactly one table name matches that entry.
        {"MP_calcPixelRGBTrans", -1, 10},
        {"MP_calcPixelGradientSof", 4, 6},
        // The empty name matches every entry: the last entry decides.
        {"", 3, 9},
        {nullptr, -1, -1},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        EXPECT_EQ(MP_GetKernelCurveRow(c.name), c.curve);
        EXPECT_EQ(MP_GetKernelGeometryRow(c.name), c.geometry);
    }
}

// Kernels that take no geometry sets: the HDR merge kernels and a few
// passes run only by other code.
bool hasNoGeometryRow(const std::string& n)
{
    static const std::set<std::string> others = {"MP_calcPixelCombinedPrePass",
                                                 "MP_calcPixelRAWGeometry",
                                                 "MP_calcPixelSubDeNoiseAverage",
                                                 "MP_calcPixelSubSharpen",
                                                 "MP_calcPixelSyntheticExposePicture",
                                                 "MP_calcPixelReExposePicture",
                                                 "MP_calcPixelbwpoint",
                                                 "MP_calcPixelColorSpaceConversion"};
    const bool hdrMerge =
        n.rfind("MP_calcPixelHDR", 0) == 0 || n.rfind("MP_calcPixelFastHDR", 0) == 0;
    return hdrMerge || others.count(n) != 0;
}

TEST(KernelRows, EveryDispatcherKernelHasItsGeometryRow)
{
    int32_t withRow = 0;
    for (int32_t i = 0; i < MP_GetDispatcherKernelCount(); ++i) {
        const std::string n = MP_GetDispatcherKernelName(i);
        SCOPED_TRACE(n);
        const int32_t row = MP_GetKernelGeometryRow(n.c_str());
        if (hasNoGeometryRow(n)) {
            EXPECT_EQ(row, -1);
        } else {
            EXPECT_GE(row, 1);
            EXPECT_LE(row, 10);
            ++withRow;
        }
    }
    // 250 table names, 11 of them without a kernel entry.
    EXPECT_EQ(withRow, 250 - 11);
}

TEST(KernelRows, EveryCurveRowBelongsToADispatcherKernel)
{
    int32_t withCurve = 0;
    for (int32_t i = 0; i < MP_GetDispatcherKernelCount(); ++i) {
        const int32_t row = MP_GetKernelCurveRow(MP_GetDispatcherKernelName(i));
        if (row >= 0) {
            EXPECT_LE(row, 7);
            EXPECT_NE(row, 6);
            ++withCurve;
        }
    }
    EXPECT_EQ(withCurve, 84);
}

// Each controls struct names the rows it reads as curve and geometry sets;
// they must be the rows the dispatcher's tables give for that kernel, and
// each name is a built dispatcher kernel listed by one family only.
TEST(KernelRows, ControlsStructsNameTheTableRows)
{
    std::set<std::string> seen;
    const std::vector<MP_KernelControlRows> all = MP_AllKernelControlRows();
    ASSERT_FALSE(all.empty());
    for (const MP_KernelControlRows& k : all) {
        SCOPED_TRACE(k.name);
        EXPECT_TRUE(MP_IsKernelBuilt(k.name));
        EXPECT_TRUE(seen.insert(k.name).second);
        EXPECT_EQ(k.curveRow, MP_GetKernelCurveRow(k.name));
        EXPECT_EQ(k.geometryRow, MP_GetKernelGeometryRow(k.name));
    }
}

// Every built kernel reads its controls through a struct listed in its
// family's table. The two sub-passes take their sets from the block their
// caller hands them, in a row the dispatcher's tables do not name.
TEST(KernelRows, EveryBuiltKernelHasItsControlsStruct)
{
    std::set<std::string> listed;
    for (const MP_KernelControlRows& k : MP_AllKernelControlRows())
        listed.insert(k.name);
    const std::set<std::string> subPasses = {"MP_calcPixelSubDeNoiseAverage",
                                             "MP_calcPixelSubSharpen"};
    int32_t built = 0;
    for (int32_t i = 0; i < MP_GetDispatcherKernelCount(); ++i) {
        const std::string n = MP_GetDispatcherKernelName(i);
        if (!MP_IsKernelBuilt(n.c_str()))
            continue;
        ++built;
        EXPECT_NE(listed.count(n) != 0, subPasses.count(n) != 0) << n;
    }
    EXPECT_EQ(int32_t(listed.size()), built - 2);
}

}  // namespace

}  // namespace test_kernel_rows
