// Selective effects: the driver and the prepared planes.
#include "analysis/masks/MP_SelectiveEffects.h"

#include "MP_State.h"
#include "analysis/masks/MP_SPJob.h"
#include "image/MP_BoxBlur.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The one job record shared by every pass. Each call overwrites its fields, so passes must run one
// after another.
SSPJob g_job;

// Codes of the plane the scratch image holds.
enum EPrepared : int32_t {
    // The value of *prepared names what scratch currently holds, so consecutive passes that need
    // the same plane reuse it.
    kNone = 0,
    kSharpen = 1,
    kBlur = 2,
    kDetails = 3,
    kDetailsNeg = 4,
    kGradient = 5
};

inline bool isSet(const MP_SPEffectsParams* p, int32_t mask, int32_t active, int32_t intensity)
{
    // A pass is set only with a mask pointer, an active flag of exactly 1 and an intensity above
    // 0. An intensity that is not a number fails this test.
    return p->values[mask].ptr && p->values[active].i == 1 && p->values[intensity].f > 0.0f;
}

inline int32_t longSide(const MP_SPEffectsParams* p)
{
    return std::max(p->imageWidth, p->imageHeight);
}

SSPRegion enlarged(const MP_SPEffectsParams* p, const SSPRegion& r, int32_t e)
{
    // The region is grown by e on each side and clamped to the image. For example, x0 = 2 with e =
    // 3 gives 0.
    return {std::max(0, r.x0 - e), std::max(0, r.y0 - e), std::min(p->imageWidth, r.x1 + e),
            std::min(p->imageHeight, r.y1 + e)};
}

void runOver(const MP_SPEffectsParams* p, const SSPRegion& r, MP_TaskFunc worker)
{
    // Only rec and region are set here. Workers read any other field they need from whatever the
    // caller put in g_job.
    g_job.rec = p;
    g_job.region = r;
    MP_SPRunRegion(worker);
}

}  // namespace

SSPJob& MP_SPJob() { return g_job; }

void MP_SPLogMs(double start, const char* what)
{
    if (MP_GetTimingLog())
        std::printf("%6.2f ms - %s \r\n", MP_GetElapsedMs(start), what);
}

// ---------------------------------------------------------------------------
// Prepared planes
// ---------------------------------------------------------------------------
void MP_SPCopyRegion_Rows(TaskFuncParams t)
{
    // Copies 6 bytes (three 16-bit samples) per pixel of each row span from source to destination.
    const MP_SPEffectsParams* p = g_job.rec;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const int64_t at = (int64_t(y) * p->imageWidth + t.x0) * 3;
        std::memmove(p->destination + at, p->source + at, size_t(t.x1 - t.x0) * 6);
    }
}

void MP_SPLuminancePlane_Rows(TaskFuncParams t)
{
    const MP_SPEffectsParams* p = g_job.rec;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const int64_t row = int64_t(y) * p->imageWidth;
        const uint16_t* c = p->destination + row * 3;
        uint16_t* out = g_job.scratch + row;
        for (int32_t x = t.x0; x < t.x1; ++x)
            out[x] = uint16_t(((c[3 * x] + c[3 * x + 1] + c[3 * x + 2]) * 5461) >> 14);
    }
}

// Box-gradient over the 3x3 neighbourhood, with edges clamped. The right-minus-left and
// below-minus-above sums lie within ±196605, so >> 4 plus 32768 keeps them in 20481..45055. They
// are stored as interleaved pairs after the plane.
void MP_SPLuminanceGradient_Rows(TaskFuncParams t)
{
    const MP_SPEffectsParams* p = g_job.rec;
    const int32_t iw = p->imageWidth, ih = p->imageHeight;
    const uint16_t* plane = g_job.scratch;
    uint16_t* grad = g_job.scratch + int64_t(iw) * ih;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const int64_t up = int64_t(std::max(0, y - 1)) * iw, mid = int64_t(y) * iw,
                      down = int64_t(std::min(ih - 1, y + 1)) * iw;
        for (int32_t x = t.x0; x < t.x1; ++x) {
            const int32_t l = std::max(0, x - 1), r = std::min(iw - 1, x + 1);
            const int32_t right = plane[up + r] + plane[mid + r] + plane[down + r];
            const int32_t left = plane[up + l] + plane[mid + l] + plane[down + l];
            const int32_t below = plane[down + l] + plane[down + x] + plane[down + r];
            const int32_t above = plane[up + l] + plane[up + x] + plane[up + r];
            grad[2 * (mid + x)] = uint16_t(((right - left) >> 4) + 32768);
            grad[2 * (mid + x) + 1] = uint16_t(((below - above) >> 4) + 32768);
        }
    }
}

// The plane covers only the enlarged region. Outside it, scratch keeps zeros or older data.
void MP_CalcSPLuminancePlane(const MP_SPEffectsParams* p, uint16_t* scratch, const SSPRegion& r,
                             int32_t e)
{
    g_job.scratch = scratch;
    runOver(p, enlarged(p, r, e), MP_SPLuminancePlane_Rows);
}

void MP_CalcSPLuminanceGradient(const MP_SPEffectsParams* p, uint16_t* scratch, const SSPRegion& r,
                                int32_t e)
{
    g_job.scratch = scratch;
    runOver(p, enlarged(p, r, e), MP_SPLuminanceGradient_Rows);
}

namespace {

// Builds the plane of the given code with the blurs' memory taken ahead;
// false when a blur failed all the same.
bool preparePlane(const MP_SPEffectsParams* p, uint16_t* scratch, const SSPRegion& r, int32_t code,
                  const SBoxBlurMemory& memory)
{
    const int32_t iw = p->imageWidth, ih = p->imageHeight;
    switch (code) {
    // Sharpen needs luminance with one pixel of margin around the region.
    case kSharpen: MP_CalcSPLuminancePlane(p, scratch, r, 1); return true;
    case kBlur:
        // The blur plane is the whole source image, not the destination, so it does not include
        // earlier passes.
        std::memcpy(scratch, p->source, MP_PixelCount(iw, ih) * 6);
        return MP_BoxBlurRGB48(longSide(p) / 10, 2, iw, ih, scratch, scratch, memory) >= 0;
    case kDetails:
    case kDetailsNeg: {
        // The margin and the blur radius are 2% of the long side, but never less than 3. For
        // example, a 4000-pixel side gives 80. Details and DetailsNeg build identical planes under
        // different codes.
        const int32_t e = std::max(3, int32_t(float(longSide(p)) * 0.02f));
        MP_CalcSPLuminancePlane(p, scratch, r, e);
        return MP_BoxBlurU16(e, 3, iw, ih, scratch, scratch, memory) >= 0;
    }
    case kGradient: {
        const int32_t e = int32_t(float(longSide(p)) * 0.02f);
        MP_CalcSPLuminancePlane(p, scratch, r, e);
        if (MP_BoxBlurU16(e, 2, iw, ih, scratch, scratch, memory) < 0)
            return false;
        // The gradient is taken from the blurred luminance, with one pixel of margin.
        MP_CalcSPLuminanceGradient(p, scratch, r, 1);
        return true;
    }
    default: return true;
    }
}

void composites(const MP_SPEffectsParams* p, const SSPRegion& r, const int32_t* cols,
                const int32_t* rows)
{
    using namespace mp_sp;
    for (int32_t m = 0; m < MP_SP_COMPOSITES; ++m) {
        // A composite also needs its image pointer. The table is built before the mask pass
        // because the mask pass replaces the tone exponent held in sx.
        if (!p->values[compImage(m)].ptr || !isSet(p, compMask(m), compActive(m), compIntensity(m)))
            continue;
        double t = MP_GetPerfCounter();
        MP_CalcSPCompositeTable(p, m);
        MP_SPLogMs(t, "Composite create table");
        t = MP_GetPerfCounter();
        MP_CalcSPCompositeMask(p, m, r, cols, rows);
        if (MP_GetTimingLog())
            std::printf(
                "%6.2f ms - Compositemask: %d - Active: %d - Scale:%f - Scroll H:%f V:%f \r\n",
                MP_GetElapsedMs(t), m, p->values[compActive(m)].i, p->values[compScale(m)].f,
                p->values[compScrollH(m)].f, p->values[compScrollV(m)].f);
    }
}

inline bool textureSet(const MP_SPEffectsParams* p, int32_t n)
{
    using namespace mp_sp;
    const int32_t slot = p->values[texSlot(n)].i;
    return isSet(p, texMask(n), texActive(n), texIntensity(n)) && slot >= 0 && slot <= 1023;
}

// False when the gradient plane could not be built.
bool textures(const MP_SPEffectsParams* p, const SSPRegion& r, const int32_t* cols,
              const int32_t* rows, uint16_t* scratch, int32_t* prepared,
              const SBoxBlurMemory& memory)
{
    using namespace mp_sp;
    for (int32_t n = 0; n < MP_SP_TEXTURES; ++n) {
        if (!textureSet(p, n))
            continue;
        const int32_t slot = p->values[texSlot(n)].i;
        double t = MP_GetPerfCounter();
        // Every texture overlay reads the same gradient plane, so it is built at most once.
        if (*prepared != kGradient) {
            if (!preparePlane(p, scratch, r, kGradient, memory))
                return false;
            *prepared = kGradient;
            MP_SPLogMs(t, "Luminance Gradient Table");
        }
        t = MP_GetPerfCounter();
        // The highlight table depends on each texture's setting and has to be rebuilt before that
        // texture's pass.
        MP_CalcSPPhongTable(p, n);
        MP_SPLogMs(t, "Phongtable");
        t = MP_GetPerfCounter();
        const uint8_t* relief = MP_CalcSPTextureUVMap(p, n);
        MP_SPLogMs(t, "Create UV-Map");
        // The overlay is skipped when no usable 8-bit RGB texture or buffer is available.
        if (!relief)
            continue;
        t = MP_GetPerfCounter();
        MP_CalcSPTextureMask(p, n, r, p->imageWidth, p->imageHeight, cols, rows, scratch, relief);
        if (MP_GetTimingLog())
            std::printf("%6.2f ms - Texturemask: %d - Index:%d - Scale:%f - Phong:%f \r\n",
                        MP_GetElapsedMs(t), n, slot, p->values[texScale(n)].f,
                        p->values[texHighlight(n)].f);
    }
    return true;
}

struct SEffectStep {
    int32_t index;
    int32_t code;  // prepared plane the pass reads (kNone: none)
    const char* name;
};

// Effects run in this order, not in index order: Blur first and Sharpen last. Each pass works on
// the destination as the earlier passes left it.
constexpr SEffectStep kEffectOrder[MP_SP_EFFECTS] = {
    {MP_SP_BLUR, kBlur, "MP_CalcSPEffects_Blur"},
    {MP_SP_ORIGINALBLEND, kNone, "MP_CalcSPEffects_OriginalBlend"},
    {MP_SP_EXPOSE, kNone, "MP_CalcSPEffects_Expose"},
    {MP_SP_EXPOSE_NEG, kNone, "MP_CalcSPEffects_Expose_Neg"},
    {MP_SP_DETAILS, kDetails, "MP_CalcSPEffects_Details"},
    {MP_SP_DETAILS_NEG, kDetailsNeg, "MP_CalcSPEffects_Details_Neg"},
    {MP_SP_COLORSHIFT, kNone, "MP_CalcSPEffects_ColorShift"},
    {MP_SP_COLORINTENSITY, kNone, "MP_CalcSPEffects_ColorIntensity"},
    {MP_SP_COLORINTENSITY_NEG, kNone, "MP_CalcSPEffects_ColorIntensity_Neg"},
    {MP_SP_CONTRAST, kNone, "MP_CalcSPEffects_Contrast"},
    {MP_SP_CONTRAST_NEG, kNone, "MP_CalcSPEffects_Contrast_Neg"},
    {MP_SP_SHARPEN, kSharpen, "MP_CalcSPEffects_Sharpen"},
};

void runEffect(const MP_SPEffectsParams* p, int32_t k, const SSPRegion& r, const int32_t* c,
               const int32_t* w, const uint16_t* s)
{
    // Only Sharpen, Blur, Details and DetailsNeg receive the prepared plane.
    switch (k) {
    case MP_SP_ORIGINALBLEND: MP_CalcSPEffects_OriginalBlend(p, k, r, c, w); break;
    case MP_SP_EXPOSE: MP_CalcSPEffects_Expose(p, k, r, c, w); break;
    case MP_SP_EXPOSE_NEG: MP_CalcSPEffects_Expose_Neg(p, k, r, c, w); break;
    case MP_SP_COLORINTENSITY: MP_CalcSPEffects_ColorIntensity(p, k, r, c, w); break;
    case MP_SP_COLORINTENSITY_NEG: MP_CalcSPEffects_ColorIntensity_Neg(p, k, r, c, w); break;
    case MP_SP_COLORSHIFT: MP_CalcSPEffects_ColorShift(p, k, r, c, w); break;
    case MP_SP_SHARPEN: MP_CalcSPEffects_Sharpen(p, k, r, c, w, s); break;
    case MP_SP_BLUR: MP_CalcSPEffects_Blur(p, k, r, c, w, s); break;
    case MP_SP_DETAILS: MP_CalcSPEffects_Details(p, k, r, c, w, s); break;
    case MP_SP_DETAILS_NEG: MP_CalcSPEffects_Details_Neg(p, k, r, c, w, s); break;
    case MP_SP_CONTRAST: MP_CalcSPEffects_Contrast(p, k, r, c, w); break;
    case MP_SP_CONTRAST_NEG: MP_CalcSPEffects_Contrast_Neg(p, k, r, c, w); break;
    default: break;
    }
}

inline bool effectSet(const MP_SPEffectsParams* p, int32_t k)
{
    using namespace mp_sp;
    return isSet(p, effectMask(k), effectActive(k), effectIntensity(k));
}

// False when a prepared plane could not be built.
bool effects(const MP_SPEffectsParams* p, const SSPRegion& r, const int32_t* cols,
             const int32_t* rows, uint16_t* scratch, int32_t* prepared,
             const SBoxBlurMemory& memory)
{
    for (const SEffectStep& e : kEffectOrder) {
        if (!effectSet(p, e.index))
            continue;
        const double t = MP_GetPerfCounter();
        // A plane is rebuilt only when the pass needs a different one than scratch holds. After
        // textures, scratch holds kGradient, so the first effect that needs a plane rebuilds it.
        // Luminance planes read the destination as it is at that moment.
        if (e.code != kNone && *prepared != e.code) {
            if (!preparePlane(p, scratch, r, e.code, memory))
                return false;
            *prepared = e.code;
        }
        runEffect(p, e.index, r, cols, rows, scratch);
        MP_SPLogMs(t, e.name);
    }
    return true;
}

// The rendered rectangle in image pixels.
SSPRegion renderRegion(const MP_SPEffectsParams* p)
{
    const int32_t mw = p->maskWidth, mh = p->maskHeight;
    int64_t c0 = 0, c1 = mw, r0 = 0, r1 = mh;
    // With a brush position, the square's half size is int(scale x 512) mask pixels, clamped to
    // the mask. For example, x = 500 and scale 0.1 give columns 449..551. A 1000-wide mask on a
    // 4000-wide image then maps these to image columns 1796..2204.
    if (p->x >= 0 && p->y >= 0) {
        const float half =
            std::isfinite(p->scale) ? std::clamp(p->scale * 512.0f, -1e9f, 1e9f) : 0.0f;
        const int64_t U = int64_t(half);
        c0 = std::clamp<int64_t>(int64_t(p->x) - U, 0, mw);
        c1 = std::clamp<int64_t>(int64_t(p->x) + U, 0, mw);
        r0 = std::clamp<int64_t>(int64_t(p->y) - U, 0, mh);
        r1 = std::clamp<int64_t>(int64_t(p->y) + U, 0, mh);
    }
    const int32_t iw = p->imageWidth, ih = p->imageHeight;
    auto toImage = [](double v, int32_t size) { return int32_t(std::clamp(v, 0.0, double(size))); };
    return {toImage(double(c0) / mw * iw, iw), toImage(double(r0) / mh * ih, ih),
            toImage(iw * (double(c1) / mw), iw), toImage(ih * (double(r1) / mh), ih)};
}

// Samples per pixel the blurs of the set passes need: 3 for the blurred
// image, 1 for a blurred luminance plane, 0 without a blur.
int32_t blurChannels(const MP_SPEffectsParams* p)
{
    // Blur needs a 3-channel blur. Details and textures need one channel. This decides how much
    // blur memory is reserved up front.
    if (effectSet(p, MP_SP_BLUR))
        return 3;
    if (effectSet(p, MP_SP_DETAILS) || effectSet(p, MP_SP_DETAILS_NEG))
        return 1;
    for (int32_t n = 0; n < MP_SP_TEXTURES; ++n)
        if (textureSet(p, n))
            return 1;
    return 0;
}

}  // namespace

int32_t MP_UI_CalcSPEffects(const MP_SPEffectsParams* p)
{
    const double start = MP_GetPerfCounter();
    // Returns MP_ZEROPOINTER for a missing record or buffer, or for a size that is not positive.
    if (!p || !p->original || !p->source || !p->destination || p->imageWidth <= 0 ||
        p->imageHeight <= 0 || p->maskWidth <= 0 || p->maskHeight <= 0)
        return MP_ZEROPOINTER;
    const int32_t iw = p->imageWidth, ih = p->imageHeight;
    auto* cols = static_cast<int32_t*>(std::malloc(size_t(iw) * sizeof(int32_t)));
    auto* rows = static_cast<int32_t*>(std::malloc(size_t(ih) * sizeof(int32_t)));
    // Zero-filled: the blurs of the prepared planes read past the enlarged
    // region, which must then hold defined values.
    auto* scratch =
        static_cast<uint16_t*>(std::calloc(MP_PixelCount(iw, ih) * 3, sizeof(uint16_t)));
    // The blurs' memory too is taken before the first write, so that running
    // out of memory leaves the destination as it was.
    SBoxBlurMemory blurMemory;
    const int32_t channels = blurChannels(p);
    const bool blurReady = channels == 0 || blurMemory.take(iw, ih, channels);
    // Freeing a null pointer does nothing, so every partial allocation is released the same way.
    if (!cols || !rows || !scratch || !blurReady) {
        std::free(cols);
        std::free(rows);
        std::free(scratch);
        return MP_OUTOFMEMORY;
    }
    // Maps each image column to its mask column. For example, mask width 1000 with image width
    // 4000 maps i = 3999 to 999.
    for (int32_t i = 0; i < iw; ++i)
        cols[i] = int32_t(std::clamp<int64_t>(int64_t(p->maskWidth) * i / iw, 0, p->maskWidth - 1));
    for (int32_t j = 0; j < ih; ++j)
        rows[j] =
            int32_t(std::clamp<int64_t>(int64_t(p->maskHeight) * j / ih, 0, p->maskHeight - 1));
    const SSPRegion r = renderRegion(p);
    // Outside the region the destination is never written, so a separate destination keeps its
    // earlier content there.
    if (p->destination != p->source)
        runOver(p, r, MP_SPCopyRegion_Rows);
    // Composites go first, then textures, then effects. Each later stage sees the results of the
    // earlier ones.
    composites(p, r, cols, rows);
    int32_t prepared = kNone;
    const bool ok = textures(p, r, cols, rows, scratch, &prepared, blurMemory) &&
                    effects(p, r, cols, rows, scratch, &prepared, blurMemory);
    std::free(cols);
    std::free(rows);
    std::free(scratch);
    if (!ok)
        return MP_OUTOFMEMORY;
    MP_SPLogMs(start, "MP_UI_CalcSPEffects Full");
    return MP_SUCCESS;
}
