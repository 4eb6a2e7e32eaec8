// The program's picture limit lowered for a test: the engine's CPU
// allocation limit set to the bytes of the given pixel count (12 bytes a
// pixel) while the object lives, and restored afterwards. Tests prove the
// limit's behaviour on small pictures instead of allocating gigabytes.
#pragma once

#include "engine/MP_State.h"

#include <cstdint>

class CPictureLimitScope
{
public:
    explicit CPictureLimitScope(int64_t pixels) : m_dOld(MP_UI_GetMaxMemAllocSize(MP_CALCMODE_CPU))
    {
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_CPU, double(pixels) * 12.0);
    }
    ~CPictureLimitScope() { MP_UI_SetMaxMemAllocSize(MP_CALCMODE_CPU, m_dOld); }
    CPictureLimitScope(const CPictureLimitScope&) = delete;
    CPictureLimitScope& operator=(const CPictureLimitScope&) = delete;

private:
    double m_dOld;
};
