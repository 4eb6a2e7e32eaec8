// Shared set-up of the OpenCL tests: one manager with the OpenCL CPU device
// (PoCL here and on CI), built once per test process with the program and a
// few test kernels; CPU twins of the test kernels for the scheduler's CPU
// path; a scope that restores the engine settings the tests change.
#pragma once

#include "MP_Core.h"
#include "MP_State.h"
#include "opencl/OpenCLManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// The initialised manager, or null when this machine has no OpenCL platform
// (*why tells the reason). A platform whose device set-up fails is a test
// failure, not a skip.
OpenCLManager* MP_TestOpenCL(std::string* why);

// Under the sanitizers: this process's leak check, now instead of at exit.
// After the device speed check has built and run the whole program on the
// OpenCL runtime, LeakSanitizer's scan of the process crashed now and then
// ("Tracer caught signal 11", at exit and at a test tear-down alike), after
// the test itself had passed; that test checks for leaks before it starts
// the runtime. Every other test keeps the check at exit.
void MP_TestLeakCheckBeforeTheDevice();

#define MP_REQUIRE_OPENCL(var)                                 \
    std::string var##Why;                                      \
    OpenCLManager* var = MP_TestOpenCL(&var##Why);             \
    if (!var) {                                                \
        ASSERT_EQ(var##Why, "no OpenCL platform") << var##Why; \
        GTEST_SKIP() << var##Why;                              \
    }

// CPU runner of the tests: the test kernels' CPU twins, the dispatcher for
// everything else. Counts its calls.
int32_t MP_TestCPURunner(const char* name, int32_t width, int32_t height, uint16_t* source,
                         uint16_t* destination, int32_t sourceBpp, int32_t destinationBpp,
                         MP_Params* params, int32_t progressHandle, float progressOffset,
                         float progressSpan);
extern int g_testCPURuns;
// The block the CPU runner was last given, as the scheduler filled it.
extern MP_Params g_testLastCPUParams;

// CPU reference of the device re-exposure (u0 = p[0][0], u1 = p[1][0]).
void MP_TestReExposeCPU(const uint16_t* src, uint16_t* dst, size_t samples, const MP_Params* p);
// CPU twin of MP_calcPixelTestShift: each channel the mean of the pixels two
// rows above and below (rows clamped to the image), truncated.
void MP_TestShiftCPU(int32_t w, int32_t h, const uint16_t* src, uint16_t* dst);

// Seeded RGB48 noise.
std::vector<uint16_t> MP_TestNoise(int32_t w, int32_t h, uint32_t seed);
// A zeroed block with the luminance weights and kernel exponent filled.
MP_Params MP_TestParams();

// Restores calculation modes, limits and multipliers when it ends.
class OpenCLSettingsScope {
public:
    OpenCLSettingsScope();
    ~OpenCLSettingsScope();

private:
    double m_alloc[4];
    EMPCalcMode m_force;
    float m_unit;
    int32_t m_timing;
};
