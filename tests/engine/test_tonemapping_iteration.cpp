// The tone-mapping iteration pass on caller buffers: its gain table, the
// fixed radius-1 worker against the naive model, and its buffer contract.
#include "MP_Curves.h"
#include "MP_State.h"
#include "small_kernel_fixture.h"
#include "tonemapping/MP_TMFramework.h"
#include "tonemapping/MP_TMIterationPass.h"
#include "tonemapping_model.h"

#include <gtest/gtest.h>

namespace test_tonemapping_iteration {

using namespace small_kernels;
using tm_model::Controls;
using tm_model::Scene;

namespace {

// Runs the pass with its own buffers; inPlace writes over the source.
Image RunPass(int32_t w, int32_t h, const MP_Params& controls, Image src, int32_t threads = 1,
              bool inPlace = false, int32_t* result = nullptr)
{
    // The thread count is global, so RunPass sets it here and puts it back to 1 afterwards,
    // keeping later tests single-threaded.
    MP_SetThreadCountInternal(threads);
    // The pass takes a non-const pointer, so it works on a copy and each call starts from the same
    // controls.
    MP_Params p = controls;
    std::vector<uint16_t> plane(size_t(w) * h), chroma(size_t(w) * h * 3);
    Image dst(src.size(), 0);
    // src is a by-value copy, so an in-place run overwrites only that copy and never the caller's
    // image.
    uint16_t* out = inPlace ? src.data() : dst.data();
    const int32_t r =
        MP_CalcTMIterationPass(w, h, src.data(), out, 6, 6, &p, plane.data(), chroma.data());
    if (result)
        *result = r;
    MP_SetThreadCountInternal(1);
    return inPlace ? src : dst;
}

// The global tables, panorama mode and TM variant are shared state, so each test resets them
// before it starts.
class TonemappingIteration : public ::testing::Test {
protected:
    void SetUp() override
    {
        MP_BuildGlobalTables();
        MP_SetPanoramaMode(0);
        MP_SetTMVariant(0);
    }
    void TearDown() override { MP_SetPanoramaMode(0); }
};

TEST_F(TonemappingIteration, GainTableAtHalfStrength)
{
    const auto p = Controls(2, 0.499f / 0.999f);  // s = 0.999 p1 + 0.001 = 0.5
    // The pass fills the table that MP_TMKernelTable exposes; the 4 x 3 run only serves to build
    // it. Index 65535 stands for x = 1, and T[0] equals s.
    RunPass(4, 3, *p, Scene(4, 3));
    const float* T = MP_TMKernelTable();
    EXPECT_FLOAT_EQ(T[0], 0.5f);
    EXPECT_NEAR(T[16384], 1.4576f, 2e-4f);   // x = 0.25
    EXPECT_NEAR(T[32768], 1.0f, 1e-4f);      // x = 0.5
    EXPECT_NEAR(T[65535], 0.76107f, 1e-5f);  // x = 1
}

// K = 1: the fixed 3 x 3 worker with constant weights, also one pixel wide.
TEST_F(TonemappingIteration, RadiusOneWorkerUsesConstantWeights)
{
    struct Case {
        int32_t w, h;
        bool pano;
    };
    for (const Case& c :
         {Case{7, 5, false}, Case{7, 5, true}, Case{1, 6, false}, Case{1, 6, true}}) {
        SCOPED_TRACE(testing::Message() << c.w << " wide, panorama " << c.pano);
        // PanoramaGuard sets the mode for this case only, so the model's c.pano has to match it.
        PanoramaGuard pano(c.pano ? 1 : 0);
        auto p = Controls(1, 0.6f);
        p->p[0][0] = 0.0001f;
        const Image src = Scene(c.w, c.h);
        const Image got = RunPass(c.w, c.h, *p, src);
        const float* T = MP_TMKernelTable();
        // The model blurs the plane with the fixed radius-1 weights and applies the gain table.
        // Each output must match within 1, including the one-pixel-wide images, where the 3 x 3
        // window runs off both sides.
        const Image want = tm_model::Apply(
            src, c.w, c.h, *p,
            [&](const std::vector<int32_t>& plane, int32_t x, int32_t y) {
                return tm_model::Radius1(plane, c.w, c.h, x, y, c.pano, 999.99994f,
                                         4194241.0f / 4194304.0f, 2097087.0f / 2097152.0f);
            },
            [T](tm_model::RGB c0, float, float m, float) {
                // m is scaled to 16 bits and masked to 0..65535 before the lookup, so the index
                // always lies inside the table. The same gain multiplies all three channels.
                const float g = T[int32_t(m * 65535.0f) & 0xFFFF];
                return tm_model::RGB{g * c0.r, g * c0.g, g * c0.b};
            });
        for (size_t i = 0; i < got.size(); ++i)
            ASSERT_NEAR(got[i], want[i], 1) << "sample " << i;
    }
}

TEST_F(TonemappingIteration, ThreadsAndInPlaceGiveOneResult)
{
    constexpr int32_t w = 17, h = 11;
    const Image src = Scene(w, h);
    for (int32_t variant = 0; variant < 4; ++variant) {
        SCOPED_TRACE(variant);
        // Variant 2 uses 1 as the first Controls argument instead of 3, variant 1 adds a blend,
        // and variant 3 sets the 0x100 flag.
        auto p = Controls(variant == 2 ? 1 : 3, 0.7f);
        if (variant == 1)
            AddBlend(*p, 7, 6);
        MP_SetTMVariant(variant == 3 ? 0x100 : 0);  // centre luminance from the chroma map
        const Image one = RunPass(w, h, *p, src, 1);
        EXPECT_NE(one, src);
        EXPECT_EQ(RunPass(w, h, *p, src, 3), one);
        EXPECT_EQ(RunPass(w, h, *p, src, 8), one);
        EXPECT_EQ(RunPass(w, h, *p, src, 3, true), one);
        // Variant 3 must also differ from the same controls run without the flag, which shows that
        // the flag changes the result.
        if (variant == 3) {
            MP_SetTMVariant(0);
            EXPECT_NE(RunPass(w, h, *p, src, 1), one);
        }
    }
    // Restores variant 0 so the global flag does not reach later tests.
    MP_SetTMVariant(0);
}

TEST_F(TonemappingIteration, MissingBuffersLeaveTheDestination)
{
    constexpr int32_t w = 4, h = 3;
    const auto controls = Controls(2, 0.5f);
    Image src = Scene(w, h);
    Image dst(src.size(), 9);
    std::vector<uint16_t> plane(size_t(w) * h), chroma(size_t(w) * h * 3);
    MP_Params p = *controls;
    // A null plane or a null chroma buffer must give MP_OUTOFMEMORY. The destination must keep its
    // fill of 9.
    EXPECT_EQ(
        MP_CalcTMIterationPass(w, h, src.data(), dst.data(), 6, 6, &p, nullptr, chroma.data()),
        MP_OUTOFMEMORY);
    // The controls are reloaded so that the second call starts from the same block as the first.
    p = *controls;
    EXPECT_EQ(MP_CalcTMIterationPass(w, h, src.data(), dst.data(), 6, 6, &p, plane.data(), nullptr),
              MP_OUTOFMEMORY);
    EXPECT_EQ(dst, Image(src.size(), 9));
}

}  // namespace

}  // namespace test_tonemapping_iteration
