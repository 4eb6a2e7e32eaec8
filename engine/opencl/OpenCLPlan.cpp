// Stripe, pack and work-size arithmetic of device runs.
#include "opencl/OpenCLManager.h"

#include "MP_Classify.h"
#include "MP_Curves.h"
#include "MP_State.h"

#include <algorithm>

namespace {
// Rows written back per stripe. Each stripe also uploads up to the radius in extra rows above and
// below, so the kernel can read its neighbourhood.
constexpr int32_t kStripeHeight = 500;
}

std::vector<SKernelStripe> MP_PlanKernelStripes(int32_t height, int32_t radius)
{
    std::vector<SKernelStripe> stripes;
    if (height <= 0)
        return stripes;
    // A radius of zero or less is treated as 1, and the counters are 64-bit. For height 1200 and r
    // 10 the stripes are (0,510,0,500,0), (490,520,10,500,500) and (990,210,10,200,1000), given as
    // sourceRow, rowsIn, firstOut, rowsOut, imageRow.
    const int32_t r = std::max(1, radius);
    int64_t done = 0, v = -r, left = height;
    while (done < height) {
        const bool first = v < 0;
        // The first stripe has no rows above it, so it uploads r rows fewer than the others and
        // writes from buffer row 0.
        int64_t rowsIn = first ? r + kStripeHeight : 2 * int64_t(r) + kStripeHeight;
        // This is the last stripe: it uploads only the rows that remain plus the overlap above.
        if (done + kStripeHeight + r > height)
            rowsIn = left + r;
        const int64_t rowsOut = done + kStripeHeight > height ? left : kStripeHeight;
        const int64_t sourceRow = first ? 0 : v;
        // Never read past the last image row (only reachable for images
        // lower than one stripe with its overlap, which run whole).
        rowsIn = std::min<int64_t>(rowsIn, height - sourceRow);
        stripes.push_back(
            {int32_t(sourceRow), int32_t(rowsIn), first ? 0 : r, int32_t(rowsOut), int32_t(done)});
        done += kStripeHeight;
        left -= kStripeHeight;
        v += kStripeHeight;
    }
    return stripes;
}

namespace {

// Packs of one column range: rows per pack = workSize / columns, at most the
// rows, at least 1 (a range wider than the work size still advances).
void planPart(std::vector<SKernelPack>& packs, int32_t x, int32_t cols, int32_t local, int32_t rows,
              int32_t workSize)
{
    // With workSize 4096, 1000 columns and 10 rows, perPack is 4, which gives packs of 4, 4 and
    // then a final pack of 2.
    int32_t perPack = std::min(workSize / cols, rows);
    perPack = std::max(perPack, 1);
    int32_t done = 0;
    while (done + perPack <= rows) {
        packs.push_back({x, done, cols, perPack, local});
        done += perPack;
    }
    if (rows - done > 0)
        packs.push_back({x, done, cols, rows - done, local});
}

}  // namespace

std::vector<SKernelPack> MP_PlanKernelPacks(int32_t width, int32_t rows, int32_t workSize,
                                            int32_t maxLocal)
{
    std::vector<SKernelPack> packs;
    if (width <= 0 || rows <= 0)
        return packs;
    // The local size is clamped to 1..width. With maxLocal 256 and width 1000, the first part is
    // 768 columns wide and the last 232 columns form a second part whose local size is its own
    // width. Each part's global width is therefore a multiple of its local size.
    const int32_t local = std::clamp(maxLocal, 1, width);
    const int32_t globalX = (width / local) * local;
    planPart(packs, 0, globalX, local, rows, workSize);
    if (globalX < width) {
        const int32_t rest = width - globalX;
        planPart(packs, globalX, rest, rest, rows, workSize);
    }
    return packs;
}

int32_t MP_GetKernelWorkSize(const char* name, MP_Params* params)
{
    // The radius is scaled by the unit multiplier and truncated toward zero.
    const int32_t r =
        int32_t(float(MP_GetKernelRadius(name, params)) * params->unit_kernel_multiplier);
    struct Step {
        int32_t upTo, b;
    };
    // The first bound that the radius does not exceed gives the base; radii above 450 keep 32. For
    // example, r 15 gives 96.
    static const Step steps[] = {{2, 128},  {10, 112}, {20, 96},  {30, 88},  {50, 80}, {70, 72},
                                 {110, 64}, {150, 56}, {250, 48}, {350, 40}, {450, 36}};
    int32_t b = 32;
    for (const Step& s : steps)
        if (r <= s.upTo) {
            b = s.b;
            break;
        }
    // For radii above 2 the base is scaled by (exponent + 1) / 2, so exponent 3 turns 96 into 192.
    // A positive work split replaces the result outright, and the value is then clamped to 2..256.
    int32_t c = r <= 2 ? b : int32_t((params->kernel_exponent + 1.0f) * 0.5f * float(b));
    const int32_t split = MP_GetKernelWorkSplit(name, params);
    if (split > 0)
        c = split;
    c = std::clamp(c, 2, 256);
    // A pack limit below 1 counts as 1, and the product is capped at INT32_MAX.
    const int64_t size = int64_t(c) * int64_t(std::max(1, MP_GetMaxPixelPerKernelPack()));
    return int32_t(std::min<int64_t>(size, INT32_MAX));
}
