// Copies of the 3 x 3 window machinery.
#include "common/MP_Window3.h"

// Out of line on purpose: inlined, a copy of bounded size becomes a string
// move that is slower than the library's copy for these lengths.
void MP_CopySamples(uint16_t* dst, const uint16_t* src, size_t count)
{
    std::memcpy(dst, src, count * sizeof(uint16_t));
}
