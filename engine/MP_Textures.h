// Texture table: 1024 numbered slots of stored pictures (8 bits per
// channel, rows packed) that texture and overlay kernels read by number.
// The table owns every data block in it. Slot numbers above 1023 are
// ignored by the setters and give null, -1 or 0 from the getters.
#pragma once

#include <cstdint>

#define MP_MAX_TEXTURES 1024

// Frees the slot, then allocates width x height x bytesPerPixel bytes; on
// success also stores the sizes and flag. A failed (or oversized)
// allocation leaves the slot empty.
void MP_AllocTexture(uint32_t index, int32_t width, int32_t height, int32_t bytesPerPixel,
                     int32_t flag);
// Hands a block (from malloc) over to the slot without freeing the old one.
void MP_SetTexture(uint32_t index, int32_t width, int32_t height, uint8_t* data,
                   int32_t bytesPerPixel);
void MP_FreeTexture(uint32_t index);
void MP_FreeAllTextures();
// Empties every slot: frees its data, sizes -1, needed 0.
void MP_ResetTextureTable();

uint8_t* MP_GetTextureData(uint32_t index);
int32_t MP_GetTextureWidth(uint32_t index);
int32_t MP_GetTextureHeight(uint32_t index);
int32_t MP_GetTextureBytesPerPixel(uint32_t index);
int32_t MP_GetTextureFlag(uint32_t index);
void MP_SetTextureNeeded(uint32_t index, int32_t value);
int32_t MP_GetTextureNeeded(uint32_t index);
// Bytes held by all slots with data.
double MP_GetTextureMemory();
