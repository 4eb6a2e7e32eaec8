// Cached lookup tables of the tone-mapping and exposure-blending kernels,
// indexed by a 16-bit value, and the chroma map.
//
// - Power falloff table (65,536 floats): 1 - b * (i/65535)^p, rebuilt only
//   when (p, b) changes and only for b >= 0.001.
// - Power table (65,536 floats): (i/65535)^e, e = x * 0.999 + 1.001, rebuilt
//   only when x changes.
// - Gain table (65,536 signed 16-bit values): the gain curve of base 2x at
//   c = (i - 32768) / 32768, scaled by 32767; readers index it with a signed
//   difference d as entry d + 32768. Rebuilt on every call.
// The tables are filled in slices on the row tasks; a kernel calls the
// preparing function between its passes and then reads the table.
#pragma once

#include <cstdint>

constexpr int MP_CACHED_TABLE_SIZE = 65536;

void MP_GetPowerFalloffTable(float p, float b);
void MP_GetPowerTable(float x);
void MP_GetGainTable(float x);

const float* MP_PowerFalloffTable();
const float* MP_PowerTable();
const int16_t* MP_GainTable();

// Per component t * second + (1 - t) * first.
struct SRGBf {
    float r, g, b;
};
SRGBf MP_LerpRGB(SRGBf first, SRGBf second, float t);

// Writes the blurred chroma map of the source into the destination: per
// pixel the channels (value/65535 + 0.001)^k scaled to add up to 32767, k
// from the highest power bit of the tone-mapping variant (0x100 .. 0x800),
// then box-blurred (passes and radius fraction from the variant bits).
void MP_CalcChromaMap(float x, const uint16_t* source, uint16_t* destination, int32_t width,
                      int32_t height, int32_t sourceBpp, int32_t destinationBpp);
