// Direction table.
#include "analysis/align/MP_NormalTable.h"

#include <cmath>

namespace {
uint32_t g_normals[MP_NORMAL_TABLE_SIZE];
}  // namespace

// Each 5-bit level is scaled to 0..31/32 and divided by the vector length plus 0.001, which keeps
// black at 0 instead of dividing by zero. Example: levels 16, 16, 16 give 255 x 0.5 / 0.867 = 147
// per channel.
void MP_InitNormalTable()
{
    for (int a = 0; a < 32; ++a) {
        for (int c = 0; c < 32; ++c) {
            for (int j = 0; j < 32; ++j) {
                const float ur = float(a) / 32.0f, ug = float(c) / 32.0f, ub = float(j) / 32.0f;
                const float n = std::sqrt(ur * ur + ug * ug + ub * ub) + 0.001f;
                const uint32_t r = uint32_t(int32_t(255.0f * ur / n));
                const uint32_t g = uint32_t(int32_t(255.0f * ug / n));
                const uint32_t b = uint32_t(int32_t(255.0f * ub / n));
                g_normals[a * 1024 + c * 32 + j] = (r << 16) | (g << 8) | b;
            }
        }
    }
}

const uint32_t* MP_GetNormalTable() { return g_normals; }
