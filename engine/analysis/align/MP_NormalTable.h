// Direction table: the quantised colour direction of every 15-bit colour,
// indexed by the top five bits of R, G and B.
#pragma once

#include <cstdint>

#define MP_NORMAL_TABLE_SIZE (32 * 32 * 32)

// Fills the table (once, at engine start).
void MP_InitNormalTable();
// The table: entry (R >> 11) * 1024 + (G >> 11) * 32 + (B >> 11) packs the
// unit direction as 8-bit channels 0xRRGGBB.
const uint32_t* MP_GetNormalTable();

inline uint32_t MP_NormalOf(uint16_t r, uint16_t g, uint16_t b)
{
    return MP_GetNormalTable()[(r >> 11) * 1024 + (g >> 11) * 32 + (b >> 11)];
}
