// The local threshold bitmap computed without its value plane (used when
// that plane cannot be allocated; exposed for the tests that compare it with
// the buffered form).
#pragma once

#include <cstdint>

void MP_ClassifyLocalDirect(const uint16_t* image, uint8_t* bitmap, int32_t w, int32_t h);
