// Row templates of the blending workers. A kernel computes its effect colour
// e of a pixel; the templates walk the rows, read the original, take the
// geometry opacity, and end every pixel with the common final blend of
// MP_Blend.h. A kernel writes its effect once and instantiates the template
// twice, for the plain worker and for the blending one.
//
// Per-pixel effect over an RGB48 source (the effect reads only its pixel,
// so source and destination may be one buffer):
//
//     struct SMyEffect {
//         float k;                                            // read once per task
//         SMyEffect(const SMyJob& c, const MP_Params& p) : k(c.k) {}
//         MP_RGB operator()(MP_RGB o) const { return ...; }
//         // or MP_RGB operator()(MP_RGB o, const uint16_t* v) const, v the raw samples
//     };
//     void My_Rows1(TaskFuncParams t) { MP_PixelRows<SMyEffect, true, SMyJob>(t); }
//     void My_Rows2(TaskFuncParams t) { MP_PixelRows<SMyEffect, false, SMyJob>(t); }
//
// Neighbourhood kernels whose effect needs more than the pixel: the worker
// pair runs on MP_BlendRowsOf (or the blending worker hands its pixels to
// MP_BlendRow or MP_BlendPixel) with a functor that gives the effect colour,
// and picks what geometry opacity 0 leaves: the original sample copied, or
// taken through float and stored again.
#pragma once

#include "MP_Blend.h"
#include "MP_Frame.h"

#include <cstdint>
#include <type_traits>

// Marks an effect lambda for inlining into its worker: a worker built for
// several instruction sets (target_clones) then keeps the effect, and what
// it calls, inside each of its builds.
#define MP_INLINE_EFFECT __attribute__((always_inline))

// What a pixel outside every geometry set (opacity 0) gets.
enum class EMPOutside {
    Copy,      // the original's samples, unchanged
    RoundTrip  // the original taken to float and stored (may come out one unit lower)
};

// One pixel of a blending worker whose original o is already loaded:
// geometry opacity 0 stores o; otherwise effect(o) goes through the final
// blend. The effect is computed only where it is seen.
template <class Effect>
MP_INLINE_EFFECT inline void MP_BlendPixel(const MP_BlendSetup& bs, int32_t x, int32_t y, MP_RGB o,
                                           uint16_t* dst, Effect&& effect)
{
    const float g = MP_BlendGeometry(bs, x, y);
    if (g <= 0.0f) {
        MP_StoreRGB(dst, o);
        return;
    }
    MP_BlendStore(bs, o, effect(o), g, dst);
}

// One pixel of a worker pair, the variant picked at compile time: the plain
// worker stores effect(o); the blending one goes through MP_BlendPixel.
template <bool Blend, class Effect>
MP_INLINE_EFFECT inline void MP_StorePixel(const MP_BlendSetup& bs, int32_t x, int32_t y, MP_RGB o,
                                           uint16_t* dst, Effect&& effect)
{
    if constexpr (Blend)
        MP_BlendPixel(bs, x, y, o, dst, effect);
    else
        MP_StoreRGB(dst, effect(o));
}

// One row of a blending worker: pixels [x0, x1) of row y, original from
// `src`, output to `dst` (both at the row's pixel x0); effect(x, o) gives
// the effect colour of pixel x with original o.
template <EMPOutside Outside, class Effect>
inline void MP_BlendRow(const MP_BlendSetup& bs, int32_t y, int32_t x0, int32_t x1,
                        const uint16_t* src, uint16_t* dst, Effect&& effect)
{
    for (int32_t x = x0; x < x1; ++x, src += 3, dst += 3) {
        const float g = MP_BlendGeometry(bs, x, y);
        if (g <= 0.0f) {
            if constexpr (Outside == EMPOutside::Copy)
                MP_CopyPixel(dst, src);
            else
                MP_StoreRGB(dst, MP_LoadRGB(src));
            continue;
        }
        const MP_RGB o = MP_LoadRGB(src);
        MP_BlendStore(bs, o, effect(x, o), g, dst);
    }
}

// The rows of a worker pair over the context's image, rows [begin, end):
// the blending worker (Blend) reads the blend setup of layer row `layerRow`
// once and ends every pixel through MP_BlendRow with effect(y, x, o); the
// plain worker hands each whole row to plainRow(y, source row, destination
// row).
template <bool Blend, EMPOutside Outside, class PlainRow, class Effect>
void MP_BlendRowsOf(const TaskFuncParams& t, const SJobContext& c, int32_t layerRow,
                    PlainRow&& plainRow, Effect&& effect)
{
    const size_t stride = size_t(c.width) * 3;
    MP_BlendSetup bs;
    if constexpr (Blend)
        bs = MP_GetBlendSetup(t.params, layerRow, c.width, c.height);
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        if constexpr (Blend)
            MP_BlendRow<Outside>(bs, y, 0, c.width, s, d,
                                 [&](int32_t x, MP_RGB o) { return effect(y, x, o); });
        else
            plainRow(y, s, d);
    }
}

template <class Effect>
inline MP_RGB MP_ApplyPixelEffect(const Effect& effect, MP_RGB o, const uint16_t* v)
{
    if constexpr (std::is_invocable_v<const Effect&, MP_RGB, const uint16_t*>)
        return effect(o, v);
    else
        return effect(o);
}

#define MP_PIXEL_CHUNK 64

// The plain worker's row in chunks: the samples to floats, the effect pixel
// by pixel, the clamped stores; the first and last loops vectorise. The
// chunk is read before it is written, so in place stays exact.
template <class Effect>
void MP_PlainPixelRow(const Effect& effect, const uint16_t* s, uint16_t* d, int32_t width)
{
    alignas(32) float in[MP_PIXEL_CHUNK * 3];
    alignas(32) float out[MP_PIXEL_CHUNK * 3];
    for (int32_t x0 = 0; x0 < width; x0 += MP_PIXEL_CHUNK) {
        const int32_t n = width - x0 < MP_PIXEL_CHUNK ? width - x0 : MP_PIXEL_CHUNK;
        const uint16_t* sc = s + size_t(x0) * 3;
        uint16_t* dc = d + size_t(x0) * 3;
        for (int32_t i = 0; i < 3 * n; ++i)
            in[i] = float(sc[i]) * MP_INV65535;
        for (int32_t k = 0; k < n; ++k) {
            const MP_RGB e = MP_ApplyPixelEffect(
                effect, MP_RGB{in[3 * k], in[3 * k + 1], in[3 * k + 2]}, sc + 3 * k);
            out[3 * k] = e.r;
            out[3 * k + 1] = e.g;
            out[3 * k + 2] = e.b;
        }
        for (int32_t i = 0; i < 3 * n; ++i) {
            float v = out[i] > 0.0f ? out[i] : 0.0f;  // NaN gives 0
            v = v < 1.0f ? v : 1.0f;
            dc[i] = uint16_t(int32_t(v * 65535.0f));
        }
    }
}

// Per-pixel row worker: Effect(context, params) once per task, then the
// effect of every pixel of rows [begin, end). Plain: clamped store. Blend:
// geometry opacity 0 takes the original through the number format;
// otherwise the final blend with the head's method and opacity.
template <class Effect, bool Blend, class Context = SJobContext>
void MP_PixelRows(TaskFuncParams t)
{
    const auto& c = *static_cast<const Context*>(t.context);
    const Effect effect(c, *t.params);
    const size_t stride = size_t(c.width) * 3;
    if constexpr (!Blend) {
        for (int32_t y = t.begin; y < t.end; ++y)
            MP_PlainPixelRow(effect, c.source + size_t(y) * stride,
                             c.destination + size_t(y) * stride, c.width);
        return;
    }
    const MP_BlendSetup bs = MP_FrameBlendSetup(c, t.params);
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * stride;
        MP_BlendRow<EMPOutside::RoundTrip>(
            bs, y, 0, c.width, s, c.destination + size_t(y) * stride,
            [&](int32_t x, MP_RGB o) { return MP_ApplyPixelEffect(effect, o, s + size_t(x) * 3); });
    }
}
