// Selective effects: renders the result of selective painting. Up to 4
// composite images, 16 texture overlays and 12 local adjustments are applied
// to the destination, each only where its own 16-bit mask is non-zero and in
// proportion to the mask value and an intensity. Either the whole image or
// only the square around the brush is rendered.
#pragma once

#include <cstdint>

constexpr int32_t MP_SP_EFFECTS = 12;
constexpr int32_t MP_SP_COMPOSITES = 4;
constexpr int32_t MP_SP_TEXTURES = 16;
constexpr int32_t MP_SP_SLOTS = 264;

// Effect indices.
enum EMPSPEffect : int32_t {
    MP_SP_ORIGINALBLEND = 0,
    MP_SP_EXPOSE = 1,
    MP_SP_EXPOSE_NEG = 2,
    MP_SP_COLORINTENSITY = 3,
    MP_SP_COLORINTENSITY_NEG = 4,
    MP_SP_COLORSHIFT = 5,
    MP_SP_SHARPEN = 6,
    MP_SP_BLUR = 7,
    MP_SP_DETAILS = 8,
    MP_SP_DETAILS_NEG = 9,
    MP_SP_CONTRAST = 10,
    MP_SP_CONTRAST_NEG = 11
};

// One settings slot: a plane or image pointer, an integer or a float. The
// slots hold native pointers, so a slot is pointer-sized.
union MP_SPSlot {
    void* ptr;
    int32_t i;
    float f;
};

// Slot indices (k effect 0..11, m composite 0..3, n texture 0..15).
namespace mp_sp {
constexpr int32_t effectMask(int32_t k) { return k; }
constexpr int32_t effectActive(int32_t k) { return 12 + k; }
constexpr int32_t effectIntensity(int32_t k) { return 24 + k; }
constexpr int32_t compMask(int32_t m) { return 36 + m; }
constexpr int32_t compImage(int32_t m) { return 40 + m; }
constexpr int32_t compActive(int32_t m) { return 44 + m; }
constexpr int32_t compIntensity(int32_t m) { return 48 + m; }
constexpr int32_t compScale(int32_t m) { return 52 + m; }
constexpr int32_t compScrollH(int32_t m) { return 56 + m; }
constexpr int32_t compScrollV(int32_t m) { return 60 + m; }
constexpr int32_t compTiling(int32_t m) { return 64 + m; }
constexpr int32_t compTone(int32_t m) { return 68 + m; }
constexpr int32_t compKeepAspect(int32_t m) { return 72 + m; }
constexpr int32_t compAspect(int32_t m) { return 76 + m; }
constexpr int32_t compOwnWidth(int32_t m) { return 80 + m; }
constexpr int32_t compOwnHeight(int32_t m) { return 84 + m; }
constexpr int32_t texMask(int32_t n) { return 88 + n; }
constexpr int32_t texActive(int32_t n) { return 104 + n; }
constexpr int32_t texIntensity(int32_t n) { return 120 + n; }
constexpr int32_t texSlot(int32_t n) { return 136 + n; }
constexpr int32_t texScale(int32_t n) { return 152 + n; }
constexpr int32_t texHighlight(int32_t n) { return 168 + n; }
constexpr int32_t texBrightness(int32_t n) { return 184 + n; }
constexpr int32_t texRelief(int32_t n) { return 200 + n; }
constexpr int32_t texShiftX(int32_t n) { return 216 + n; }
constexpr int32_t texShiftY(int32_t n) { return 232 + n; }
constexpr int32_t texColorShare(int32_t n) { return 248 + n; }
}  // namespace mp_sp

struct MP_SPEffectsParams {
    int32_t x = -1, y = -1;  // brush centre in mask pixels; negative = whole image
    float scale = 0.0f;      // half size of the square = int(scale x 512)
    int32_t imageWidth = 0, imageHeight = 0;
    uint16_t* original = nullptr;
    uint16_t* source = nullptr;
    uint16_t* destination = nullptr;  // may be the source
    int32_t maskWidth = 0, maskHeight = 0;
    MP_SPSlot values[MP_SP_SLOTS] = {};
};

// The rendered rectangle in image pixels, [x0, x1) x [y0, y1).
struct SSPRegion {
    int32_t x0, y0, x1, y1;
};

// 0, -1 when a working buffer cannot be allocated, -2 for a null record,
// original, source or destination (or an empty image or mask size).
int32_t MP_UI_CalcSPEffects(const MP_SPEffectsParams* p);

// The effect passes. `scratch` is the prepared plane where the pass needs one.
void MP_CalcSPEffects_OriginalBlend(const MP_SPEffectsParams* p, int32_t k, const SSPRegion& r,
                                    const int32_t* cols, const int32_t* rows);
void MP_CalcSPEffects_Expose(const MP_SPEffectsParams* p, int32_t k, const SSPRegion& r,
                             const int32_t* cols, const int32_t* rows);
void MP_CalcSPEffects_Expose_Neg(const MP_SPEffectsParams* p, int32_t k, const SSPRegion& r,
                                 const int32_t* cols, const int32_t* rows);
void MP_CalcSPEffects_ColorIntensity(const MP_SPEffectsParams* p, int32_t k, const SSPRegion& r,
                                     const int32_t* cols, const int32_t* rows);
void MP_CalcSPEffects_ColorIntensity_Neg(const MP_SPEffectsParams* p, int32_t k, const SSPRegion& r,
                                         const int32_t* cols, const int32_t* rows);
void MP_CalcSPEffects_ColorShift(const MP_SPEffectsParams* p, int32_t k, const SSPRegion& r,
                                 const int32_t* cols, const int32_t* rows);
void MP_CalcSPEffects_Sharpen(const MP_SPEffectsParams* p, int32_t k, const SSPRegion& r,
                              const int32_t* cols, const int32_t* rows, const uint16_t* scratch);
void MP_CalcSPEffects_Blur(const MP_SPEffectsParams* p, int32_t k, const SSPRegion& r,
                           const int32_t* cols, const int32_t* rows, const uint16_t* scratch);
void MP_CalcSPEffects_Details(const MP_SPEffectsParams* p, int32_t k, const SSPRegion& r,
                              const int32_t* cols, const int32_t* rows, const uint16_t* scratch);
void MP_CalcSPEffects_Details_Neg(const MP_SPEffectsParams* p, int32_t k, const SSPRegion& r,
                                  const int32_t* cols, const int32_t* rows,
                                  const uint16_t* scratch);
void MP_CalcSPEffects_Contrast(const MP_SPEffectsParams* p, int32_t k, const SSPRegion& r,
                               const int32_t* cols, const int32_t* rows);
void MP_CalcSPEffects_Contrast_Neg(const MP_SPEffectsParams* p, int32_t k, const SSPRegion& r,
                                   const int32_t* cols, const int32_t* rows);

// Preparations. The luminance plane is ((R + G + B) x 5461) >> 14 of the
// destination over the region enlarged by e; the gradient pair follows the
// plane in the scratch image.
void MP_CalcSPLuminancePlane(const MP_SPEffectsParams* p, uint16_t* scratch, const SSPRegion& r,
                             int32_t e);
void MP_CalcSPLuminanceGradient(const MP_SPEffectsParams* p, uint16_t* scratch, const SSPRegion& r,
                                int32_t e);
void MP_CalcSPPhongTable(const MP_SPEffectsParams* p, int32_t n);
// The relief map of texture n in the engine scratch buffer; null when the
// slot holds no 8-bit RGB texture or the buffer cannot be had.
const uint8_t* MP_CalcSPTextureUVMap(const MP_SPEffectsParams* p, int32_t n);
void MP_CalcSPTextureMask(const MP_SPEffectsParams* p, int32_t n, const SSPRegion& r,
                          int32_t imageWidth, int32_t imageHeight, const int32_t* cols,
                          const int32_t* rows, const uint16_t* scratch, const uint8_t* relief);
void MP_CalcSPCompositeTable(const MP_SPEffectsParams* p, int32_t m);
void MP_CalcSPCompositeMask(const MP_SPEffectsParams* p, int32_t m, const SSPRegion& r,
                            const int32_t* cols, const int32_t* rows);
