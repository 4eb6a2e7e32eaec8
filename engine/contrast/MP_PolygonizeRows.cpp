// Polygonize row workers: cell fill, luminance structure, outlines, final blend.
#include "contrast/MP_PolygonizeRows.h"

#include "MP_Blend.h"

#include <algorithm>

namespace {
const SPolygonizeRowsContext* PolyContext(const TaskFuncParams& t)
{
    return static_cast<const SPolygonizeRowsContext*>(t.context);
}

// NaN and negatives give 0; values above 1 give 1.
float Unit(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

// trunc(min(v, 65535)), negative products held at 0.
inline uint16_t StoreScaled(float v)
{
    // Example: 70000 stores 65535; -5 and NaN store 0.
    return uint16_t(int32_t(v > 0.0f ? std::min(v, 65535.0f) : 0.0f));
}
}  // namespace

// Writes each cell's colour into the source image in place; the fourth value of a table entry is
// not read. Every cell index must name a valid table entry, as none is checked.
void MP_calcPixelPolygonize_Rows3(TaskFuncParams t)
{
    const auto* c = PolyContext(t);
    const size_t w = size_t(c->width);
    const uint16_t* table = c->third;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const int32_t* cell = c->cells + size_t(y) * w;
        uint16_t* px = c->source + size_t(y) * w * 3;
        for (size_t x = 0; x < w; ++x) {
            const uint16_t* e = table + size_t(cell[x]) * 4;
            px[3 * x] = e[0];
            px[3 * x + 1] = e[1];
            px[3 * x + 2] = e[2];
        }
    }
}

void MP_calcPixelPolygonize_Rows4(TaskFuncParams t)
{
    const auto* c = PolyContext(t);
    const size_t w = size_t(c->width);
    const float lr = t.params->lumr, lg = t.params->lumg, lb = t.params->lumb;
    const float k = c->strength, k1 = 1.0f - c->strength;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* b = c->source + size_t(y) * w * 3;
        uint16_t* a = c->destination + size_t(y) * w * 3;
        for (size_t i = 0; i < w * 3; i += 3) {
            const float ar = a[i], ag = a[i + 1], ab = a[i + 2];
            float la = lr * ar + lg * ag + lb * ab;
            const float lo = lr * float(b[i]) + lg * float(b[i + 1]) + lb * float(b[i + 2]);
            if (la <= 0.0f)
                la = 0.001f;
            // v scales the cell colour so that its luminance becomes k x lo + (1 - k) x la. For
            // example, k = 0.5, la = 20000 and lo = 40000 give v = 1.5 and a luminance of 30000. A
            // non-positive la is raised to 0.001 to keep the divide defined.
            const float v = (k * lo + k1 * la) / la;
            a[i] = StoreScaled(ar * v);
            a[i + 1] = StoreScaled(ag * v);
            a[i + 2] = StoreScaled(ab * v);
        }
    }
}

void MP_calcPixelPolygonize_Rows2(TaskFuncParams t)
{
    const auto* c = PolyContext(t);
    const int32_t w = c->width, h = c->height;
    // Strength and colour are held to 0..1: the mix then stays within 16 bits
    // and the 32-bit products cannot overflow.
    const int32_t d = int32_t((1.0f - Unit(c->strength)) * 16384.0f);
    // 14-bit fixed point with d + e = 16384. Strength 0.25 gives d = 12288 and e = 4096, so a
    // channel of 40000 under outline red 1 becomes (40000 x 12288 + 65535 x 4096) >> 14 = 46383,
    // that is 0.75 x 40000 + 0.25 x 65535.
    const int32_t e = 16384 - d;
    const int32_t tr = int32_t(Unit(c->outline[0]) * 65535.0f) * e;
    const int32_t tg = int32_t(Unit(c->outline[1]) * 65535.0f) * e;
    const int32_t tb = int32_t(Unit(c->outline[2]) * 65535.0f) * e;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const int32_t* row = c->cells + size_t(y) * size_t(w);
        // Neighbour rows and columns are clamped at the image edge, so the edge alone never marks
        // a border; only a different cell index does. The cells are only read, so a band can
        // compare across its edges.
        const int32_t* up = c->cells + size_t(std::max(y - 1, 0)) * size_t(w);
        const int32_t* dn = c->cells + size_t(std::min(y + 1, h - 1)) * size_t(w);
        uint16_t* px = c->source + size_t(y) * size_t(w) * 3;
        for (int32_t x = 0; x < w; ++x) {
            const int32_t id = row[x];
            const bool border = up[x] != id || dn[x] != id || row[std::max(x - 1, 0)] != id ||
                                row[std::min(x + 1, w - 1)] != id;
            if (!border)
                continue;
            uint16_t* p = px + 3 * size_t(x);
            p[0] = uint16_t((int32_t(p[0]) * d + tr) >> 14);
            p[1] = uint16_t((int32_t(p[1]) * d + tg) >> 14);
            p[2] = uint16_t((int32_t(p[2]) * d + tb) >> 14);
        }
    }
}

void MP_calcPixelPolygonize_Rows1(TaskFuncParams t)
{
    const auto* c = PolyContext(t);
    const int32_t w = c->width;
    MP_BlendSetup bs = MP_GetBlendSetup(t.params, -1, w, c->height);
    // The layer type and opacity come from the context; methods outside the
    // known range blend like 0.
    bs.method = c->method > 0 && c->method < MP_LAYER_METHOD_COUNT ? c->method : 0;
    bs.opacity = c->opacity;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const size_t row = size_t(y) * size_t(w) * 3;
        for (int32_t x = 0; x < w; ++x) {
            const size_t i = row + 3 * size_t(x);
            const MP_RGB o = MP_LoadRGB(c->source + i);
            const float g = MP_BlendGeometry(bs, x, y);
            // Pixels outside the geometry take the original unchanged.
            if (g <= 0.0f) {
                MP_StoreRGB(c->destination + i, o);
                continue;
            }
            MP_BlendStore(bs, o, MP_LoadRGB(c->third + i), g, c->destination + i);
        }
    }
}
