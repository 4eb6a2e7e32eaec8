// Texture table.
#include "MP_Textures.h"

#include <cstdint>
#include <cstdlib>

namespace {

struct STextureSlot {
    uint8_t* data = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t bytesPerPixel = 0;
    int32_t flag = 0;
    int32_t needed = 0;
};

// Zero-initialised slots start with null data and sizes 0, unlike freed slots, which show -1.
STextureSlot g_slots[MP_MAX_TEXTURES];

// Indices are unsigned, so a negative int passed in wraps to a large value, which this check
// rejects.
bool Valid(uint32_t index) { return index < MP_MAX_TEXTURES; }

// width x height x bytesPerPixel bytes, or null for sizes that are not
// positive or do not fit in 64 bits.
void* AllocBlock(int32_t width, int32_t height, int32_t bytesPerPixel)
{
    if (width <= 0 || height <= 0 || bytesPerPixel <= 0)
        return nullptr;
    const uint64_t pixels = uint64_t(width) * uint64_t(height);
    // Width and height are each below 2^31, so their product fits in 64 bits; only the
    // multiplication by bytesPerPixel needs this check.
    if (pixels > UINT64_MAX / uint64_t(bytesPerPixel))
        return nullptr;
    return std::malloc(size_t(pixels * uint64_t(bytesPerPixel)));
}

}  // namespace

void MP_AllocTexture(uint32_t index, int32_t width, int32_t height, int32_t bytesPerPixel,
                     int32_t flag)
{
    if (!Valid(index))
        return;
    // Frees first, so a failed allocation still leaves the slot without its old data.
    MP_FreeTexture(index);
    STextureSlot& s = g_slots[index];
    s.data = static_cast<uint8_t*>(AllocBlock(width, height, bytesPerPixel));
    if (!s.data) {
        // Sizes -1 mark the slot empty. bytesPerPixel and flag keep what MP_FreeTexture left, or
        // their previous values if the slot held no data.
        s.width = -1;
        s.height = -1;
        return;
    }
    s.width = width;
    s.height = height;
    s.bytesPerPixel = bytesPerPixel;
    s.flag = flag;
}

void MP_SetTexture(uint32_t index, int32_t width, int32_t height, uint8_t* data,
                   int32_t bytesPerPixel)
{
    if (!Valid(index))
        return;
    STextureSlot& s = g_slots[index];
    s.data = data;
    s.width = width;
    s.height = height;
    s.bytesPerPixel = bytesPerPixel;
}

void MP_FreeTexture(uint32_t index)
{
    // An empty slot is left as it is, so its flag and bytesPerPixel are not reset.
    if (!Valid(index) || !g_slots[index].data)
        return;
    STextureSlot& s = g_slots[index];
    std::free(s.data);
    s.data = nullptr;
    s.width = -1;
    s.height = -1;
    s.flag = -1;
    s.bytesPerPixel = 0;
}

void MP_FreeAllTextures()
{
    // Unlike MP_FreeTexture, this keeps the values of flag, bytesPerPixel and needed.
    for (STextureSlot& s : g_slots) {
        std::free(s.data);
        s.data = nullptr;
        s.width = -1;
        s.height = -1;
    }
}

void MP_ResetTextureTable()
{
    for (STextureSlot& s : g_slots) {
        std::free(s.data);
        s.data = nullptr;
        s.width = -1;
        s.height = -1;
        // Clearing needed is what sets this apart from MP_FreeAllTextures.
        s.needed = 0;
    }
}

uint8_t* MP_GetTextureData(uint32_t index) { return Valid(index) ? g_slots[index].data : nullptr; }
int32_t MP_GetTextureWidth(uint32_t index) { return Valid(index) ? g_slots[index].width : -1; }
int32_t MP_GetTextureHeight(uint32_t index) { return Valid(index) ? g_slots[index].height : -1; }
int32_t MP_GetTextureBytesPerPixel(uint32_t index)
{
    return Valid(index) ? g_slots[index].bytesPerPixel : 0;
}
int32_t MP_GetTextureFlag(uint32_t index) { return Valid(index) ? g_slots[index].flag : -1; }

void MP_SetTextureNeeded(uint32_t index, int32_t value)
{
    if (Valid(index))
        g_slots[index].needed = value;
}

int32_t MP_GetTextureNeeded(uint32_t index) { return Valid(index) ? g_slots[index].needed : 0; }

double MP_GetTextureMemory()
{
    double bytes = 0.0;
    for (const STextureSlot& s : g_slots)
        if (s.data)
            bytes += double(s.width) * double(s.height) * double(s.bytesPerPixel);
    return bytes;
}
