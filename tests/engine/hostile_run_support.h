// Helpers of the hostile-value tables: one bounded, checked kernel run and
// the built kernels dealt into shards so that CTest runs them in parallel.
#pragma once

#include "every_kernel_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace hostile {

using every_kernel::Image;

// One kernel run is bounded in time (five times longer under the address
// sanitizer, which slows every access down).
#ifdef __SANITIZE_ADDRESS__
constexpr double kBoundSeconds = 15.0;
#else
constexpr double kBoundSeconds = 3.0;
#endif

// One kernel run on a copy of the block; a message when the result is not a
// known code, a refusing kernel wrote, or the run took longer than the bound.
inline std::string RunHostile(const std::string& name, int32_t w, int32_t h, const MP_Params& block,
                              const std::string& what, double bound = kBoundSeconds)
{
    const Image src = every_kernel::Picture(w, h, 7);
    const auto t0 = std::chrono::steady_clock::now();
    int32_t r = 0;
    const Image a = every_kernel::RunByName(name, w, h, src, block, 0x5555, 2, &r);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const std::string where = name + " " + std::to_string(w) + "x" + std::to_string(h) + " " + what;
    if (r > 0 || r < MP_NOTBUILT)
        return where + ": result " + std::to_string(r) + "\n";
    // A kernel that refuses (its buffers cannot be had) fails before its
    // first pass and leaves the destination as it was.
    if (r != MP_SUCCESS && a != Image(a.size(), 0x5555))
        return where + ": refused with result " + std::to_string(r) + " but wrote\n";
    if (seconds > bound)
        return where + ": " + std::to_string(seconds) + " s\n";
    return "";
}

constexpr int32_t kShards = 8;

// A table over the built kernels, one test instance per shard.
class ShardedKernels : public ::testing::TestWithParam<int32_t> {
protected:
    std::vector<std::string> shard() const
    {
        std::vector<std::string> names;
        const auto& all = every_kernel::BuiltKernels();
        for (size_t i = size_t(GetParam()); i < all.size(); i += kShards)
            names.push_back(all[i]);
        return names;
    }
};

}  // namespace hostile
