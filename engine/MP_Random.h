// Random generators of the engine: one global linear congruential
// generator and a table of independent streams with the same recurrence
// (state = state * 214013 + 2531011, draw = (state >> 16) & 0x7fff).
// Not safe for concurrent draws: kernels draw from the global generator on
// the entry's thread and give each task its own stream.
#pragma once

#include <cstdint>

#define MP_RANDOM_STREAMS 64

void MP_SetRandomSeed(int32_t seed);
int32_t MP_GetRandomSeed();
// One draw of the global generator, 0..32767.
int32_t MP_Random();
// Replaces the seed by the value of one draw (0..32767).
void MP_AdvanceRandomSeed();

// Streams 0..MP_RANDOM_STREAMS-1; other indices are ignored (draws give 0).
void MP_SetStreamSeed(int32_t i, int32_t seed);
int32_t MP_StreamRandom(int32_t i);
