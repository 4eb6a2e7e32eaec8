// The engine's random generators.
#include "MP_Random.h"

namespace {

uint32_t g_seed = 0x7f3dcb49u;
// Each stream starts at state 0 until MP_SetStreamSeed sets it.
uint32_t g_streams[MP_RANDOM_STREAMS] = {};

// The state wraps modulo 2^32, and bits 16..30 make the draw, always 0..32767.
int32_t Draw(uint32_t& state)
{
    state = state * 214013u + 2531011u;
    return int32_t((state >> 16) & 0x7fffu);
}

}  // namespace

void MP_SetRandomSeed(int32_t seed) { g_seed = uint32_t(seed); }
int32_t MP_GetRandomSeed() { return int32_t(g_seed); }
int32_t MP_Random() { return Draw(g_seed); }
// After this the state is at most 32767, narrowing the next sequences.
void MP_AdvanceRandomSeed() { g_seed = uint32_t(Draw(g_seed)); }

void MP_SetStreamSeed(int32_t i, int32_t seed)
{
    if (i >= 0 && i < MP_RANDOM_STREAMS)
        g_streams[i] = uint32_t(seed);
}

int32_t MP_StreamRandom(int32_t i)
{
    if (i < 0 || i >= MP_RANDOM_STREAMS)
        return 0;
    return Draw(g_streams[i]);
}
