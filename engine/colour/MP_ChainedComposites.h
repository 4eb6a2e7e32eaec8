// Chained composites: the season phase of Yeartime and the flatness and
// merge passes of FlattenLuminance, beside their kernel entries.
#pragma once

#include "MP_Core.h"
#include "colour/MP_Composite.h"

#include <cstdint>

// Phase = "Tag" x 4 x 0.9999 held to 0..3.9996 (NaN gives 0): the season
// key k = trunc(phase) (0..3) and the fraction phase - k.
void MP_YeartimePhase(float day, int32_t* key, float* fraction);

// Controls of the chained composites; each names the geometry row of its
// final blend.
struct SYeartimeControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 2;
    float day;  // p[0][0], as given (MP_YeartimePhase holds the phase)
};
SYeartimeControls MP_ReadYeartimeControls(const MP_Params* params);

struct SPolfilterControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 4;
    float depth;   // p[0][0], as given
    float light;   // p[1][0], as given
    float colour;  // p[2][0], as given
};
SPolfilterControls MP_ReadPolfilterControls(const MP_Params* params);

struct SReduceFogControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 2;
    float strength;  // p[0][0], as given
};
SReduceFogControls MP_ReadReduceFogControls(const MP_Params* params);

struct SKaleidoskopControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 6;
    int32_t sectors;   // p[0][0]: trunc(13 p + 3.051) held to 3..16 (NaN: 3), so a
                       // preset far outside the slider cannot ask for that many passes
    float twist;       // p[1][0], as given
    float zoom;        // p[2][0], as given
    float blackWhite;  // p[3][0], as given
    float centre[2];   // p[4][0], p[4][1], the centre in image units, as given
};
SKaleidoskopControls MP_ReadKaleidoskopControls(const MP_Params* params);

// The flattening of FlattenLuminance after its steps: the flatness and grey
// planes of the source (w x h values each), the blurred flatness, the
// tone-weight table for strength S (held to 0..1), smoothing G and base
// tone, and the merge of the source and the gamma-processed image `im` into
// `im`. Returns 0, or -1 when its own work planes or the blur's work buffer
// cannot be allocated (im is then untouched).
struct SFlattenLuminanceControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 5;
    float strength;    // p[0][0], as given (the merge holds it to 0..1)
    float smoothing;   // p[1][0], as given
    float brightness;  // p[2][0], as given
    float base[3];     // p[3][2], p[3][3], p[3][4], the base colour, as given
};
SFlattenLuminanceControls MP_ReadFlattenLuminanceControls(const MP_Params* params);

int32_t MP_FlattenLuminanceMerge(int32_t w, int32_t h, const uint16_t* src, uint16_t* im,
                                 uint16_t* flatness, uint16_t* grey, float strength,
                                 float smoothing, float gamma, float base);
