// Every built kernel against garbage curve rows, random control blocks and
// hostile header fields, on a header as the scheduler fills it (kernel radii
// above 1, a real loop-step divisor and footprint widths), so that the
// window, loop-step and curve-table paths run. Under the sanitizer build any
// undefined conversion, overflow or out-of-bounds access fails the test.
#include "hostile_run_support.h"

#include "MP_Curves.h"
#include "MP_State.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace test_hostile_curves_headers {

namespace {

using every_kernel::MidBlock;
// Radii from the scheduled header make the windowed kernels heavier than
// in the other table: here the bound only guards against a hang.
std::string RunHostile(const std::string& name, int32_t w, int32_t h, const MP_Params& block,
                       const std::string& what)
{
    return hostile::RunHostile(name, w, h, block, what, 4.0 * hostile::kBoundSeconds);
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int32_t kW = 5, kH = 4;

// The mid block with the header fields the scheduler fills: default unit
// multiplier, loop-step divisor, exponent and widths for a radius of 25.
// The layer row (the row before the geometry row) is plain at 100 %, so the
// kernels take their unblended integer paths (the mid blocks of the other
// hostile table blend at 0.5 %).
MP_Params ScheduledBlock(const std::string& name)
{
    MP_Params p = MidBlock(name.c_str());
    if (const int32_t g = MP_GetKernelGeometryRow(name.c_str()); g >= 1) {
        p.p[g - 1][0] = 0.0f;
        p.p[g - 1][1] = 100.0f;
    }
    p.loopstep = 1;
    p.lummin = 0.1f;
    p.lummax = 0.9f;
    p.previewscalingfactor = 1.0f;
    p.kernel_exponent = MP_GetKernelExponent();
    p.unit_kernel_multiplier = 0.5f;
    p.cpu_loopstep_mulitplier = p.gpu_loopstep_mulitplier = 11.375f;
    p.tmedgeprotectexp = MP_GetTMEdgeProtectExp();
    p.tmedgeprotectmul = MP_GetTMEdgeProtectMul();
    p.width = kW;
    p.height = kH;
    MP_CalcKernelWidths(25, &p);
    return p;
}

// Garbage six-point curves: (x, y) pairs in elements 0..11 of a row.
struct SCurve {
    const char* what;
    float (*x)(int32_t i);
    float (*y)(int32_t i);
};
float EvenX(int32_t i) { return 0.2f * float(i); }
const SCurve kCurves[] = {
    {"y NaN", EvenX, [](int32_t) { return NAN; }},
    {"y +-inf", EvenX, [](int32_t i) { return i % 2 ? kInf : -kInf; }},
    {"y +-1e30", EvenX, [](int32_t i) { return i % 2 ? -1e30f : 1e30f; }},
    {"y 1e30", EvenX, [](int32_t) { return 1e30f; }},
    {"x garbage", [](int32_t i) { return i % 3 == 0 ? NAN : (i % 3 == 1 ? 1e30f : -kInf); },
     [](int32_t i) { return 0.2f * float(i); }},
    {"x falling", [](int32_t i) { return 1.0f - 0.2f * float(i); }, EvenX},
};

void SetCurve(float* row, const SCurve& c)
{
    for (int32_t i = 0; i < 6; ++i) {
        row[2 * i] = c.x(i);
        row[2 * i + 1] = c.y(i);
    }
}

// Random bit patterns: any float, NaNs, infinities and subnormals included.
float RandomFloat(uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    const uint32_t bits = state ^ (state >> 13);
    float f;
    std::memcpy(&f, &bits, sizeof(f));
    return f;
}

// Each header field (or a group of fields read together) at one value.
using SetField = std::function<void(MP_Params&, float)>;
struct SField {
    const char* what;
    SetField set;
};
const SField kFloatFields[] = {
    {"luminance range", [](MP_Params& p, float v) { p.lummin = -v, p.lummax = v; }},
    {"previewscalingfactor", [](MP_Params& p, float v) { p.previewscalingfactor = v; }},
    {"kernel_exponent", [](MP_Params& p, float v) { p.kernel_exponent = v; }},
    {"anim_count", [](MP_Params& p, float v) { p.anim_count = v; }},
    {"loop-step divisors",
     [](MP_Params& p, float v) { p.cpu_loopstep_mulitplier = p.gpu_loopstep_mulitplier = v; }},
    {"unit_kernel_multiplier", [](MP_Params& p, float v) { p.unit_kernel_multiplier = v; }},
    {"edge protection", [](MP_Params& p, float v) { p.tmedgeprotectexp = p.tmedgeprotectmul = v; }},
    {"luminance weights", [](MP_Params& p, float v) { p.lumr = p.lumg = p.lumb = v; }},
    {"spline coefficients",
     [](MP_Params& p, float v) {
         for (float* f : {p.a, p.b, p.c, p.d, p.xp})
             std::fill(f, f + 7, v);
     }},
};
const float kFloatValues[] = {NAN, kInf, -1e30f, 0.0f};

using SetInt = std::function<void(MP_Params&, int32_t)>;
struct SIntField {
    const char* what;
    SetInt set;
};
const SIntField kIntFields[] = {
    {"loopstep", [](MP_Params& p, int32_t v) { p.loopstep = v; }},
    {"footprint widths",
     [](MP_Params& p, int32_t v) {
         const int16_t s = int16_t(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
         std::fill(std::begin(p.lx), std::end(p.lx), s);
         p.lx_max = s;
     }},
    {"geometry fields",
     [](MP_Params& p, int32_t v) {
         p.geometry_needed = p.geometry_addam = p.geometry_subam = v;
         std::fill(std::begin(p.geometry_addidx), std::end(p.geometry_addidx), v);
         std::fill(std::begin(p.geometry_subidx), std::end(p.geometry_subidx), v);
     }},
    {"sizes and modes",
     [](MP_Params& p, int32_t v) {
         p.panoramamode = p.width = p.height = p.y_offset = v;
         p.depthmapwidth = p.depthmapheight = v;
     }},
};
const int32_t kIntValues[] = {INT32_MIN, -1, 0, INT32_MAX};

using HostileCurvesAndHeaders = hostile::ShardedKernels;

}  // namespace

// Garbage curves in the kernel's curve row and, since some kernels read
// further curves from other rows, in every row; then whole random blocks.
TEST_P(HostileCurvesAndHeaders, GarbageCurvesAndRandomBlocks)
{
    std::string faults;
    for (const std::string& name : shard()) {
        const int32_t curveRow = MP_GetKernelCurveRow(name.c_str());
        for (int32_t row = 0; row < MP_MAX_PARAMETER; ++row)
            for (const SCurve& c : kCurves) {
                if (row != curveRow && &c - kCurves != 0 && &c - kCurves != 2)
                    continue;  // other rows: a NaN and a huge curve suffice
                MP_Params p = ScheduledBlock(name);
                SetCurve(p.p[row], c);
                faults += RunHostile(name, kW, kH, p,
                                     std::string(c.what) + " curve in row " + std::to_string(row));
            }
        for (uint32_t seed = 1; seed <= 2; ++seed) {
            uint32_t state = seed * 0x9e3779b9u;
            MP_Params p = ScheduledBlock(name);
            for (auto& row : p.p)
                for (int32_t k = 0; k < 16; ++k)
                    row[k] = RandomFloat(state);
            faults += RunHostile(name, kW, kH, p, "random block " + std::to_string(seed));
        }
    }
    EXPECT_EQ(faults, "");
}

// Each header field the kernels read, alone at a hostile value, the others
// as the scheduler fills them.
TEST_P(HostileCurvesAndHeaders, HostileHeaderFields)
{
    std::string faults;
    for (const std::string& name : shard()) {
        for (const SField& f : kFloatFields)
            for (float v : kFloatValues) {
                MP_Params p = ScheduledBlock(name);
                f.set(p, v);
                faults +=
                    RunHostile(name, kW, kH, p, std::string(f.what) + " at " + std::to_string(v));
            }
        for (const SIntField& f : kIntFields)
            for (int32_t v : kIntValues) {
                MP_Params p = ScheduledBlock(name);
                f.set(p, v);
                faults +=
                    RunHostile(name, kW, kH, p, std::string(f.what) + " at " + std::to_string(v));
            }
    }
    EXPECT_EQ(faults, "");
}

// Long thin pictures: sizes far beyond the window in one direction.
TEST_P(HostileCurvesAndHeaders, LongThinPictures)
{
    std::string faults;
    for (const std::string& name : shard())
        for (const auto& [w, h] : {std::pair{1024, 1}, std::pair{1, 1024}}) {
            MP_Params p = ScheduledBlock(name);
            p.width = w;
            p.height = h;
            faults += RunHostile(name, w, h, p, "scheduled block");
        }
    EXPECT_EQ(faults, "");
}

INSTANTIATE_TEST_SUITE_P(Shards, HostileCurvesAndHeaders, ::testing::Range(0, hostile::kShards));

}  // namespace test_hostile_curves_headers
