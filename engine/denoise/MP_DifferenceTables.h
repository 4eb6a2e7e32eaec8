// Engine-wide tables indexed by a signed luminance difference d of
// -65536..65535 (131,072 floats each). Entry -1-d mirrors entry d, so a
// negative difference d reads the value of |d| - 1. Like the other kernel
// tables they have no owner: a kernel refills the entries it needs in its
// lookup-table pass, and the next kernel that needs them refills them again.
#pragma once

#include <cstdint>

#define MP_DIFF_TABLE_HALF 65536

// Pointer to entry 0; valid for indices -65536..65535.
float* MP_GetDifferenceReciprocalTable();
float* MP_GetDifferencePowerTable();

// Stores v into entries i and -1-i of a difference table (i in 0..65535).
inline void MP_SetDifferenceEntry(float* table, int32_t i, float v)
{
    table[i] = v;
    table[-1 - i] = v;
}

// Entries i and -1-i for i in [begin, end) (held to 0..65536) of both
// tables: power (i c)^s and reciprocal 1 / (i c + 0.05), c the
// single-precision value of 1/65535.
void MP_FillDifferenceTables(int32_t begin, int32_t end, float s);
