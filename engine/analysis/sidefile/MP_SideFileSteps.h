// Internals shared by the side-file filter and its payload functions.
#pragma once

#include <cstdint>

// The image being filtered and a work buffer of the same size (may be null
// when only the delta step runs).
struct SFilterImage {
    uint16_t* data;
    uint16_t* work;
    int32_t w, h;
    int64_t pixels() const { return int64_t(w) * h; }
    int64_t bytes() const { return pixels() * 6; }
};

// Runs the steps of `flags` in encoding or decoding order; cannot fail.
int32_t MP_RunSideFileFilter(const SFilterImage& image, int32_t flags, bool encode);
// A work buffer of `bytes` bytes (an even count), or null when it cannot be
// had; released with MP_FreeSideFileWork.
uint16_t* MP_AllocSideFileWork(int64_t bytes);
void MP_FreeSideFileWork(uint16_t* work);
