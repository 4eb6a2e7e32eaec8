// Global lookup tables of the engine, built once by MP_Init.
#include "MP_State.h"

#include <cmath>

namespace {
float g_exp[65536];
float g_sqrt[65536];
float g_log2[65536];
float g_root4[65536];
// Holds twice 65,536 entries, so indices -65536..65535 map to positions 0..131071.
int16_t g_clamp[131072];
}  // namespace

void MP_BuildGlobalTables()
{
    for (int i = 0; i < 65536; ++i) {
        const double x = double(i) / 65535.0;
        g_exp[i] = float(std::exp(-x));
        g_sqrt[i] = float(std::sqrt(x));
        const double l = std::log(1.0 + x) / std::log(2.0);
        // Only i = 0 gives log2(1) = 0, so the 0.001 floor applies to that entry alone.
        g_log2[i] = l > 0.0 ? float(l) : 0.001f;
        // Two square roots give the fourth root.
        g_root4[i] = float(std::sqrt(std::sqrt(x)));
    }
    for (int i = -65536; i < 65536; ++i)
        g_clamp[i + 65536] = int16_t(i < -32767 ? -32767 : (i > 32767 ? 32767 : i));
}

const float* MP_GetExpTable() { return g_exp; }
const float* MP_GetSqrtTable() { return g_sqrt; }
const float* MP_GetLog2Table() { return g_log2; }
const float* MP_GetFourthRootTable() { return g_root4; }
const int16_t* MP_GetClampTable() { return g_clamp + 65536; }
