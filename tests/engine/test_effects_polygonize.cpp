// Polygonize: flat polygons on a uniform image, narrow images, separate
// buffers, the dissolve step, threads and in place.
#include "MP_Curves.h"
#include "colour_test_support.h"

#include <set>

namespace test_effects_polygonize {

namespace {

using namespace colour_kernels;

constexpr const char* kPoly = "MP_calcPixelPolygonize";

class Polygonize : public ColourKernel {};

// Eight rows: fine detail goes in row 1, relief in row 2, outline in row 4 and dissolve in row 6;
// kernel widths are computed last, once the scaling and exponent fields are set.
std::unique_ptr<MP_Params> PolyBlock(float fine, float relief = 0.0f, float outline = 0.0f,
                                     float dissolve = 0.0f)
{
    auto p = Block(-1, 8);
    p->p[0][0] = 0.02f;
    p->p[1][0] = fine;
    p->p[2][0] = relief;
    p->p[3][0] = 1.0f;
    p->p[4][0] = outline;
    p->p[6][0] = dissolve;
    p->p[7][2] = p->p[7][3] = p->p[7][4] = 0.1f;
    p->previewscalingfactor = 1.0f;
    p->unit_kernel_multiplier = 1.0f;
    p->kernel_exponent = 2.0f;
    MP_CalcKernelWidths(2, p.get());
    return p;
}

// Red, green and blue are packed with shifts of 16 and 8 and combined by XOR, so the size of the
// set stands in for the number of polygons.
std::set<uint32_t> Colours(const Image& img)
{
    std::set<uint32_t> s;
    for (size_t i = 0; i < img.size(); i += 3)
        s.insert(uint32_t(img[i]) << 16 ^ uint32_t(img[i + 1]) << 8 ^ img[i + 2]);
    return s;
}

TEST_F(Polygonize, UniformImageGivesOneColour)
{
    const Image flat = Flat(40, 30, 30000, 20000, 10000);
    // One flat colour must come back bit for bit.
    EXPECT_EQ(RunKernel(kPoly, 40, 30, *PolyBlock(0.3f), flat), flat);
}

TEST_F(Polygonize, PolygonsAreFlatAndDissolveMerges)
{
    const Image src = Noise(60, 40, 9000);
    const Image out = RunKernel(kPoly, 60, 40, *PolyBlock(0.3f), src);
    const size_t polygons = Colours(out).size();
    // On 60 x 40 = 2400 pixels, a count between 6 and 399 colours means cells formed and far fewer
    // of them than pixels.
    EXPECT_GT(polygons, 5u);
    EXPECT_LT(polygons, 400u);
    const Image merged = RunKernel(kPoly, 60, 40, *PolyBlock(0.3f, 0, 0, 0.5f), src);
    // A dissolve of 0.5 must merge some cells, which shows as fewer distinct colours.
    EXPECT_LT(Colours(merged).size(), polygons);
}

// Narrow images: fewer cells than one per side are held to one, and a side
// of one pixel stores vertex 0.
TEST_F(Polygonize, NarrowImages)
{
    struct Case {
        int32_t w, h;
    };
    for (const Case& k : {Case{10, 200}, Case{1, 50}, Case{50, 1}, Case{1, 1}}) {
        const Image src = Noise(k.w, k.h);
        // The -9 sentinel fails the check if no result is written.
        int32_t r = -9;
        const Image out =
            RunKernel(kPoly, k.w, k.h, *PolyBlock(0.0f, 0.3f, 0.5f), src, 3, false, &r);
        EXPECT_EQ(r, MP_SUCCESS) << k.w << "x" << k.h;
        // The other run mode must match the first bit for bit on each narrow shape.
        EXPECT_EQ(RunKernel(kPoly, k.w, k.h, *PolyBlock(0.0f, 0.3f, 0.5f), src, 1, true), out);
    }
}

TEST_F(Polygonize, StableOverThreadsInPlaceAndBlended)
{
    const Image src = Noise(70, 40);
    auto p = PolyBlock(0.4f, 0.4f, 0.5f, 0.1f);
    // Row 5, the one PolyBlock leaves alone, gets a value here too.
    p->p[5][0] = 0.3f;
    ExpectStableResult(kPoly, 70, 40, *p, src);
    AddBlend(*p, 9, 8);
    ExpectStableResult(kPoly, 70, 40, *p, src);
}

}  // namespace

}  // namespace test_effects_polygonize
