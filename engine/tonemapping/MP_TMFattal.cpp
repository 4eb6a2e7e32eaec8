// Fattal-style tone mapping: the compressed colour scaled by a power of the
// window's mean luminance over the strength, the exponent set by the
// window's mean luminance distance.
#include "MP_Kernels.h"
#include "tonemapping/MP_TMWorkers.h"

#include <cmath>

namespace {

struct SFattalMap : STMMapDefaults {
    static constexpr bool kMean = true;
    static constexpr int kCentreFromColour = 1;
    static MP_RGB Map(const STMPixel& px, ETMWorker)
    {
        float v = 0.0f;
        if (px.m > 0.0f) {
            const float b = px.m * (1.0f / px.s);
            v = float(std::pow(double(b), double(px.dist + 0.05f))) * px.s / px.m;
        }
        const float k = px.s * v + (1.0f - px.s);
        return {k * px.cb.r, k * px.cb.g, k * px.cb.b};
    }
};

}  // namespace

int32_t MP_calcPixelTMfattal(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                             int32_t dbpp, MP_Params* p)
{
    return MP_RunTMKernelP1<SFattalMap>(w, h, src, dst, sbpp, dbpp, p, false, false,
                                        MP_CalcTMTables_Lut);
}
