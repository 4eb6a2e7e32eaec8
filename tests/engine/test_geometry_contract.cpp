// The contract every geometry and lens kernel keeps: one result for every
// thread count and in place, tiny and odd sizes, RGB48 only, and the
// allocating kernels leave the destination untouched when their memory
// cannot be had.
#include "geometry_test_support.h"

#include <climits>
#include <string>

namespace test_geometry_contract {

namespace {

using namespace geometry_kernels;

class GeometryContract : public GeometryKernel {};

// The kernel's changed setting, plain and with a geometry set and a
// multiply layer at 60 % (the blending worker).
std::vector<std::unique_ptr<MP_Params>> Settings(const KernelCase& k)
{
    std::vector<std::unique_ptr<MP_Params>> v;
    // Each setting is a separate block built from the defaults plus the kernel's change, so the
    // blend added to the second block never reaches the first.
    v.push_back(Defaults(k));
    k.change(*v.back());
    v.push_back(Defaults(k));
    k.change(*v.back());
    AddBlend(*v.back(), k.geometryRow, k.layerRow);
    return v;
}

TEST_F(GeometryContract, OneResultForEveryThreadCountSizeAndInPlace)
{
    struct Size {
        int32_t w, h;
    };
    // A single pixel, a tiny odd size, a tall narrow strip and a moderate odd size, so that any
    // split of the work has short or uneven pieces to get wrong.
    const Size sizes[] = {{1, 1}, {2, 3}, {7, 130}, {23, 17}};
    for (const KernelCase& k : Kernels()) {
        for (const auto& block : Settings(k)) {
            for (const Size& s : sizes) {
                SCOPED_TRACE(std::string(k.name) + " " + std::to_string(s.w) + "x" +
                             std::to_string(s.h) +
                             (block->p[k.layerRow][0] > 0 ? " blending" : " plain"));
                const Image src = Colourful(s.w, s.h);
                // The single-thread run is the reference; every other thread count and the run
                // with the extra flag must match it exactly.
                const Image one = RunKernel(k.name, s.w, s.h, *block, src, 1);
                ASSERT_EQ(one.size(), src.size());
                EXPECT_EQ(RunKernel(k.name, s.w, s.h, *block, src, 3), one);
                EXPECT_EQ(RunKernel(k.name, s.w, s.h, *block, src, 8), one);
                EXPECT_EQ(RunKernel(k.name, s.w, s.h, *block, src, 3, true), one);
            }
        }
    }
}

TEST_F(GeometryContract, EveryKernelChangesThePictureAtItsChangedSetting)
{
    const int32_t w = 23, h = 17;
    const Image src = Colourful(w, h);
    for (const KernelCase& k : Kernels()) {
        auto p = Defaults(k);
        k.change(*p);
        // The comparison is against the round-tripped source, since an untouched picture still
        // passes through the sample conversion; equality would mean the changed setting did
        // nothing.
        EXPECT_NE(RunKernel(k.name, w, h, *p, src, 3), RoundTripImage(src)) << k.name;
    }
}

TEST_F(GeometryContract, BytesPerPixelOtherThanSixGiveMinusOneAndWriteNothing)
{
    const int32_t w = 4, h = 3;
    for (const KernelCase& k : Kernels()) {
        // Each pair has at least one side of 8 bytes per pixel; 6 bytes is the only accepted
        // layout.
        for (const auto& [sbpp, dbpp] : {std::pair{8, 8}, std::pair{6, 8}, std::pair{8, 6}}) {
            auto p = Defaults(k);
            k.change(*p);
            Image src = Colourful(w, h);
            // The source grows to 4 samples a pixel (48 samples for 4×3 instead of 36), so a
            // buffer read at 8 bytes per pixel stays in bounds.
            src.resize(size_t(w) * h * 4, 0);
            // The sentinel fill shows any write to the destination, even one that fails partway
            // through.
            Image dst(src.size(), 0xABCD);
            EXPECT_EQ(MP_DispatchKernel(k.name, w, h, src.data(), dst.data(), sbpp, dbpp, p.get(),
                                        -1, 0, 1),
                      MP_OUTOFMEMORY)
                << k.name << " " << sbpp << "/" << dbpp;
            EXPECT_EQ(dst, Image(src.size(), 0xABCD)) << k.name;
        }
    }
}

TEST_F(GeometryContract, AllocatingKernelsGiveMinusOneForAHugeImageAndLeaveTheDestination)
{
    for (const KernelCase& k : Kernels()) {
        if (!k.allocates)
            continue;
        // Neither size can be allocated. The buffers hold only 30 samples, so the kernel has to
        // refuse before it reads or writes anything.
        for (const int32_t huge : {int32_t(1) << 30, INT32_MAX}) {
            auto p = Defaults(k);
            Image src(30, 1000);
            Image dst(30, 0xABCD);
            EXPECT_EQ(MP_DispatchKernel(k.name, huge, huge, src.data(), dst.data(), 6, 6, p.get(),
                                        -1, 0, 1),
                      MP_OUTOFMEMORY)
                << k.name;
            EXPECT_EQ(dst, Image(30, 0xABCD)) << k.name;
        }
    }
}

TEST_F(GeometryContract, EveryKernelRunsByNameAndOnlyThoseWithANeutralTestAreSkipped)
{
    for (const KernelCase& k : Kernels()) {
        auto p = Defaults(k);
        k.change(*p);
        const std::string n = k.name;
        // Only these three kernels are expected to report no effect at their defaults.
        const bool tested = n == "MP_calcPixelHueShift" || n == "MP_calcPixelHueExpose" ||
                            n == "MP_calcPixelWhitebalance";
        // The radial blur's test asks for a length of about 0 as well.
        if (n == "MP_calcPixelRadialBlur") {
            auto still = Defaults(k);
            Sliders(*still, {0.0f, 0.5f});
            // With a length of 0 the radial blur reports no effect, even with an angle set.
            EXPECT_EQ(MP_KernelHasEffect(k.name, still.get()), 0);
        }
        EXPECT_EQ(MP_KernelHasEffect(k.name, p.get()), 1) << k.name;
        // Warp is the only kernel here that is not reported as CPU-only.
        EXPECT_EQ(MP_KernelIsCPUOnly(k.name), n == "MP_calcPixelWarp" ? 0 : 1) << k.name;
        auto d = Defaults(k);
        if (tested)
            EXPECT_EQ(MP_KernelHasEffect(k.name, d.get()), 0) << k.name;
    }
}

}  // namespace

}  // namespace test_geometry_contract
