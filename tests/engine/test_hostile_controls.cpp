// Every built kernel against control rows and header values a hostile
// preset or project file can carry (NaN, infinities, huge and tiny values),
// on tiny and odd sizes: each run returns a known result within a time
// bound, deterministically. Run under the sanitizer build, any undefined
// conversion, overflow or out-of-bounds access fails the test.
#include "hostile_run_support.h"

#include "MP_Textures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace test_hostile_controls {

namespace {

using namespace every_kernel;

constexpr float kInf = std::numeric_limits<float>::infinity();
const float kHostile[] = {0.0f, 1.0f, -1.0f, 0.5f, 1e-30f, 1e30f, -1e30f,
                          NAN,  kInf, -kInf, 2.0f, 100.0f, -0.3f, 123456.7f};

struct SSize {
    int32_t w, h;
};
const SSize kSizes[] = {{1, 1}, {1, 7}, {7, 1}, {3, 3}, {17, 5}};

// The blocks of one hostile value: every control, the header fields, and
// for the worst values one row at a time.
void forEachBlock(const std::string& name, float v,
                  const std::function<void(const MP_Params&, const std::string&)>& run)
{
    const std::string tag = "value " + std::to_string(v);
    MP_Params all = MidBlock(name.c_str());
    for (auto& row : all.p)
        for (float& x : row)
            x = v;
    run(all, "every control at " + tag);
    MP_Params header = MidBlock(name.c_str());
    header.lumr = header.lumg = header.lumb = v;
    header.lummin = v;
    header.lummax = v;
    header.previewscalingfactor = v;
    header.kernel_exponent = v;
    header.anim_count = v;
    header.gpu_loopstep_mulitplier = header.cpu_loopstep_mulitplier = v;
    header.unit_kernel_multiplier = v;
    header.tmedgeprotectexp = header.tmedgeprotectmul = v;
    for (float* f : {header.a, header.b, header.c, header.d, header.xp})
        std::fill(f, f + 7, v);
    run(header, "header floats at " + tag);
    // One row at a time (the others at mid values) for the values that
    // break conversions: NaN, the infinities and the huge ones.
    if (!(std::isnan(v) || std::fabs(v) >= 1e30f))
        return;
    for (int32_t r = 0; r < MP_MAX_PARAMETER; ++r) {
        MP_Params one = MidBlock(name.c_str());
        for (int32_t k = 0; k < 16; ++k)
            one.p[r][k] = v;
        run(one, "row " + std::to_string(r) + " at " + tag);
    }
}

// Integer header values: loop steps, geometry index lists and sizes.
void forEachIntegerHeader(const std::string& name,
                          const std::function<void(const MP_Params&, const std::string&)>& run)
{
    for (int32_t v : {INT32_MIN, -1, 0, 1, 7, 1000, INT32_MAX}) {
        MP_Params p = MidBlock(name.c_str());
        p.loopstep = v;
        p.panoramamode = v;
        p.width = v;
        p.height = v;
        p.y_offset = v;
        p.lx_max = int16_t(v);
        p.depthmapwidth = p.depthmapheight = v;
        run(p, "integer header at " + std::to_string(v));
        MP_Params g = MidBlock(name.c_str());
        g.geometry_needed = v;
        g.geometry_addam = v;
        g.geometry_subam = v;
        std::fill(g.geometry_addidx, g.geometry_addidx + MP_MAX_GEOMETRYSETS, v);
        std::fill(g.geometry_subidx, g.geometry_subidx + MP_MAX_GEOMETRYSETS, v);
        run(g, "geometry lists at " + std::to_string(v));
    }
}

using HostileControls = hostile::ShardedKernels;

}  // namespace

TEST_P(HostileControls, EveryBuiltKernelReturnsInTimeOnTinyImages)
{
    std::string faults;
    for (const std::string& name : shard()) {
        for (float v : kHostile) {
            forEachBlock(name, v, [&](const MP_Params& block, const std::string& what) {
                faults += hostile::RunHostile(name, 3, 3, block, what);
            });
        }
        forEachIntegerHeader(name, [&](const MP_Params& block, const std::string& what) {
            faults += hostile::RunHostile(name, 3, 3, block, what);
        });
    }
    EXPECT_EQ(faults, "");
}

TEST_P(HostileControls, EveryBuiltKernelHandlesOddSizesDeterministically)
{
    std::string faults;
    for (const std::string& name : shard()) {
        for (const SSize s : kSizes) {
            for (float v : {NAN, kInf, -1e30f, 100.0f}) {
                MP_Params all = MidBlock(name.c_str());
                for (auto& row : all.p)
                    for (float& x : row)
                        x = v;
                const std::string what = "every control at " + std::to_string(v);
                faults += hostile::RunHostile(name, s.w, s.h, all, what);
                const Image src = Picture(s.w, s.h, 3);
                const Image a = RunByName(name, s.w, s.h, src, all, 0x7777, 1);
                const Image b = RunByName(name, s.w, s.h, src, all, 0x7777, 3);
                if (a != b)
                    faults += name + " " + std::to_string(s.w) + "x" + std::to_string(s.h) + " " +
                              what + ": result depends on the run\n";
            }
        }
    }
    EXPECT_EQ(faults, "");
}

// Counts, radii and iterations derived from controls stay within the
// sliders' ranges: a 64 x 48 picture with huge controls finishes in time.
TEST_P(HostileControls, WorkStaysBoundedOnASmallPicture)
{
    std::string faults;
    for (const std::string& name : shard()) {
        for (float v : {100.0f, 1e30f}) {
            MP_Params all = MidBlock(name.c_str());
            for (auto& row : all.p)
                std::fill(row, row + 16, v);
            faults += hostile::RunHostile(name, 64, 48, all, "rows at " + std::to_string(v));
        }
        for (int32_t r = 0; r < MP_MAX_PARAMETER; ++r) {
            MP_Params one = MidBlock(name.c_str());
            std::fill(one.p[r], one.p[r] + 16, 1e30f);
            faults +=
                hostile::RunHostile(name, 64, 48, one, "row " + std::to_string(r) + " at 1e30");
        }
    }
    EXPECT_EQ(faults, "");
}

// Texture and overlay kernels stop early on empty slots; with every slot
// holding a small picture, hostile tiling sizes and positions must still
// sample inside it.
TEST_P(HostileControls, EveryBuiltKernelWithTexturesLoaded)
{
    for (uint32_t slot = 0; slot < MP_MAX_TEXTURES; ++slot) {
        MP_AllocTexture(slot, 5, 3, 3, 0);
        if (uint8_t* data = MP_GetTextureData(slot))
            for (int32_t i = 0; i < 5 * 3 * 3; ++i)
                data[i] = uint8_t(i * 17 + slot);
    }
    std::string faults;
    for (const std::string& name : shard()) {
        for (float v : {NAN, kInf, -kInf, 1e30f, -1e30f}) {
            forEachBlock(name, v, [&](const MP_Params& block, const std::string& what) {
                faults += hostile::RunHostile(name, 3, 3, block, what + " (textures loaded)");
            });
        }
    }
    MP_ResetTextureTable();
    EXPECT_EQ(faults, "");
}

INSTANTIATE_TEST_SUITE_P(Shards, HostileControls, ::testing::Range(0, hostile::kShards));

}  // namespace test_hostile_controls
