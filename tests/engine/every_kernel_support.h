// Helpers of the tests that run every built kernel of the dispatcher table:
// the built names, a mid-range control block per kernel and a by-name run
// on a destination prefilled with a sentinel.
#pragma once

#include "MP_Core.h"
#include "MP_Dispatcher.h"
#include "MP_KernelRows.h"
#include "MP_Random.h"
#include "MP_State.h"

#include <cstring>
#include <string>
#include <vector>

namespace every_kernel {

using Image = std::vector<uint16_t>;

// Seeded noise over a ramp; `salt` gives a different picture of the same size.
inline Image Picture(int32_t w, int32_t h, uint32_t salt = 0)
{
    Image img(size_t(w) * size_t(h) * 3);
    MP_SetRandomSeed(int32_t(0x2468ace0u ^ salt));
    for (size_t i = 0; i < img.size(); ++i) {
        const int32_t ramp = 6000 + int32_t((i / 3) % size_t(w) * 50000 / size_t(w));
        img[i] = uint16_t((ramp + (MP_Random() & 8191)) & 0xffff);
    }
    return img;
}

// Rec. 601 weights, every control at 0.5, the kernel's curve row flat at 1
// and its geometry row empty (no geometry sets).
inline MP_Params MidBlock(const char* name)
{
    MP_Params p;
    std::memset(&p, 0, sizeof(p));
    p.lumr = 0.299f;
    p.lumg = 0.587f;
    p.lumb = 0.114f;
    for (auto& row : p.p)
        for (float& v : row)
            v = 0.5f;
    if (const int32_t curve = MP_GetKernelCurveRow(name); curve >= 0)
        for (int32_t i = 0; i < 6; ++i) {
            p.p[curve][2 * i] = 0.2f * float(i);
            p.p[curve][2 * i + 1] = 1.0f;
        }
    if (const int32_t geometry = MP_GetKernelGeometryRow(name); geometry >= 0)
        std::memset(p.p[geometry], 0, sizeof(p.p[geometry]));
    return p;
}

// Runs a kernel by name into a destination prefilled with `sentinel`.
inline Image RunByName(const std::string& name, int32_t w, int32_t h, const Image& src,
                       const MP_Params& controls, uint16_t sentinel, int32_t threads,
                       int32_t* result = nullptr)
{
    MP_SetThreadCountInternal(threads);
    Image in = src;
    Image out(src.size(), sentinel);
    MP_Params p = controls;
    const int32_t r =
        MP_DispatchKernel(name.c_str(), w, h, in.data(), out.data(), 6, 6, &p, -1, 0.0f, 1.0f);
    MP_SetThreadCountInternal(1);
    if (result)
        *result = r;
    return out;
}

// The table's kernels that are built (a stub answers MP_NOTBUILT).
inline const std::vector<std::string>& BuiltKernels()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        const Image src = Picture(3, 3);
        for (int32_t i = 0; i < MP_GetDispatcherKernelCount(); ++i) {
            const std::string name = MP_GetDispatcherKernelName(i);
            int32_t r = 0;
            RunByName(name, 3, 3, src, MidBlock(name.c_str()), 0, 1, &r);
            if (r != MP_NOTBUILT)
                v.push_back(name);
        }
        return v;
    }();
    return names;
}

}  // namespace every_kernel
