/*
 * Sets up, once per process, the OpenCL manager the device tests share: it loads the library,
 * checks for a platform and a CPU device, appends its own test kernels to the program source,
 * builds it and installs a CPU runner. That runner counts every CPU run in g_testCPURuns and keeps
 * a copy of the block it got. It handles the shift and re-expose kernels itself and sends every
 * other name to the dispatcher. Tests reset the counter before a device run and read it afterwards
 * to see whether the scheduler fell back to the CPU. The file also holds helpers for seeded noise
 * images and default parameter blocks, and a scope that saves the engine's device settings and
 * restores them.
 */
#include "opencl_test_support.h"

#include "MP_Dispatcher.h"

#include <CL/cl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// Raised by each call of MP_TestCPURunner; callers zero it before a run and read it after.
int g_testCPURuns = 0;
// Copied before the pointer checks, so it holds the block even of a run that returns
// MP_ZEROPOINTER.
MP_Params g_testLastCPUParams;

namespace {

// Test kernels, compiled into the program after its own text.
const char* const kTestKernels = R"CLC(
__kernel void MP_calcPixelTestShift(const uint sizex, const uint sizey,
    __global unsigned short* source, __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    int x = get_global_id(0);
    int y = get_global_id(1);
    int img = y + params->y_offset;
    int ya = clamp(img - 2, 0, params->height - 1) - params->y_offset;
    int yb = clamp(img + 2, 0, params->height - 1) - params->y_offset;
    int o = mad24(y, (int)sizex, x) * 3;
    int a = mad24(ya, (int)sizex, x) * 3;
    int b = mad24(yb, (int)sizex, x) * 3;
    for (int c = 0; c < 3; c++)
        dest[o + c] = (unsigned short)(((uint)source[a + c] + (uint)source[b + c]) / 2u);
}

__kernel void MP_calcPixelTestLayout(const uint sizex, const uint sizey,
    __global unsigned short* source, __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    int x = get_global_id(0);
    int y = get_global_id(1);
    __global char* base = (__global char*)params;
    uint v = 0;
    switch (x) {
    case 0: v = (uint)sizeof(struct Params); break;
    case 1: v = (uint)((__global char*)&params->p[0][0] - base); break;
    case 2: v = (uint)((__global char*)&params->lx[0] - base); break;
    case 3: v = (uint)((__global char*)&params->lx_max - base); break;
    case 4: v = (uint)((__global char*)&params->depthmapwidth - base); break;
    case 5: v = (uint)((__global char*)&params->y_offset - base); break;
    case 6: v = (uint)((__global char*)&params->geometry_subam - base); break;
    case 7: v = (uint)params->lx_max; break;
    case 8: v = (uint)(params->p[10][255] * 1000.0f); break;
    case 9: v = (uint)params->height; break;
    default: v = 0;
    }
    int o = mad24(y, (int)sizex, x) * 3;
    dest[o] = (unsigned short)v;
    dest[o + 1] = (unsigned short)(v >> 16);
    dest[o + 2] = 0;
}

// Channel 0: bilinear at (x * 0.37 - 0.5, y * 0.61 - 0.3); 1: clip read of
// (x - 1, y + 1); 2: seamless read of (x - 1, y).
__kernel void MP_calcPixelTestSamplers(const uint sizex, const uint sizey,
    __global unsigned short* source, __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    int x = get_global_id(0);
    int y = get_global_id(1);
    float4 b = MP_tex2D16intBilinear((float)x * 0.37f - 0.5f, (float)y * 0.61f - 0.3f,
                                     (int)sizex, (int)sizey, source);
    float4 c = MP_tex2D16intClip(x - 1, y + 1, (int)sizex, (int)sizey, source);
    float4 s = MP_tex2D16intSeemless(x - 1, y, (int)sizex, (int)sizey, source);
    int o = mad24(y, (int)sizex, x) * 3;
    dest[o] = (unsigned short)(b.x * 65535.0f + 0.5f);
    dest[o + 1] = (unsigned short)(c.y * 65535.0f + 0.5f);
    dest[o + 2] = (unsigned short)(s.z * 65535.0f + 0.5f);
}

// Layer blend of the pixel with its inverse: method p[0][0], opacity p[0][1].
__kernel void MP_calcPixelTestLayer(const uint sizex, const uint sizey,
    __global unsigned short* source, __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    int x = get_global_id(0);
    int y = get_global_id(1);
    float4 o = MP_tex2D16intNoClip(x, y, (int)sizex, source);
    float4 e = (float4)(1.0f) - o;
    e.w = 0.0f;
    float4 r = MP_calcLayerMethodOpacity(o, e, (int)params->p[0][0], params->p[0][1]);
    int i = mad24(y, (int)sizex, x) * 3;
    dest[i] = (unsigned short)(r.x * 65535.0f);
    dest[i + 1] = (unsigned short)(r.y * 65535.0f);
    dest[i + 2] = (unsigned short)(r.z * 65535.0f);
}

// The program's black and white point stretch, reached directly: the
// scheduler keeps its kernel on the CPU.
__kernel void MP_calcPixelTestBWPoint(const uint sizex, const uint sizey,
    __global unsigned short* source, __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    int x = get_global_id(0);
    int y = get_global_id(1);
    if (x < (int)sizex && y < (int)sizey)
        MP_bwpointPixel(x, y, (int)sizex, source, dest, params);
}

// Channel 0: geometry opacity of geometry row 1; channel 1: spline value at
// x / (sizex - 1) from the block's coefficients; channel 2: loop step.
__kernel void MP_calcPixelTestShared(const uint sizex, const uint sizey,
    __global unsigned short* source, __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    int x = get_global_id(0);
    int y = get_global_id(1);
    float g = MP_calcGeometryMethodOpacity(x, y, (int)sizex, (int)sizey, 1, params);
    float s = MP_cubicSplineFromCoefficients((float)x / (float)(sizex - 1), params);
    int i = mad24(y, (int)sizex, x) * 3;
    dest[i] = (unsigned short)(g * 65535.0f);
    dest[i + 1] = (unsigned short)(s * 65535.0f);
    dest[i + 2] = (unsigned short)MP_calcLoopstep(1, x, params->gpu_loopstep_mulitplier);
}
)CLC";

// A count-only query: with a zero count and no list, the OpenCL call reports just how many
// platforms there are. Success with at least one platform is required.
bool hasPlatform(const OpenCLManager& m)
{
    cl_uint n = 0;
    return m.entryPoints().GetPlatformIDs(0, nullptr, &n) == CL_SUCCESS && n > 0;
}

}  // namespace

// Runs the leak sanitizer's check at this point when built with the address sanitizer; otherwise
// does nothing.
void MP_TestLeakCheckBeforeTheDevice()
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
}

// The setup runs on the first call only. Later calls return the same manager, or null with the
// same reason in *why, without trying the device again.
OpenCLManager* MP_TestOpenCL(std::string* why)
{
    static OpenCLManager* s_manager = nullptr;
    static std::string s_why;
    static bool s_done = false;
    if (!s_done) {
        s_done = true;
        OpenCLManager* m = getOpenCLManager();
        // Later steps need the entry points, so the library and platform come first.
        if (!m->loadLibrary() || !hasPlatform(*m)) {
            s_why = "no OpenCL platform";
        } else if (m->setMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU) != 0) {
            s_why = "the OpenCL CPU device did not answer";
        } else {
            // Set before init, because init builds the program, so the test kernels are compiled
            // with it.
            m->setExtraProgramSource(kTestKernels);
            if (m->init(MP_CALCMODE_OPENCL_CPU) != 0)
                s_why = "the OpenCL program did not build";
            else
                s_manager = m;
        }
        // Installed only when the manager is returned, so a manager whose setup failed keeps its
        // own CPU path.
        if (s_manager)
            m->setCPUKernelRunner(&MP_TestCPURunner);
    }
    *why = s_why;
    return s_manager;
}

// Raises each normalised sample to e = (1.5 - p[1][0])^1.3 / (1.5 - p[0][0])^1.3, computed as b
// times 1/a, and truncates back to 16 bits. For example, p[0][0] = p[1][0] = 0.5 gives a = b = 1
// and e = 1, so samples come back nearly unchanged.
void MP_TestReExposeCPU(const uint16_t* src, uint16_t* dst, size_t samples, const MP_Params* p)
{
    const float a = std::pow(1.5f - p->p[0][0], 1.3f);
    const float b = std::pow(1.5f - p->p[1][0], 1.3f);
    const float e = b * (1.0f / a);
    for (size_t i = 0; i < samples; ++i) {
        const float v = float(std::pow(double(float(src[i]) * MP_INV65535), double(e)));
        dst[i] = uint16_t(int32_t(v * 65535.0f));
    }
}

// The CPU twin of MP_calcPixelTestShift. Each output sample is the truncated mean of the same
// sample two rows above and two rows below, with rows clamped at the image edges. So row 0
// averages rows 0 and 2, and in a 3-row image row 1 averages rows 0 and 2.
void MP_TestShiftCPU(int32_t w, int32_t h, const uint16_t* src, uint16_t* dst)
{
    // Written to a temporary first, so src and dst may be the same buffer without later rows
    // reading already shifted ones.
    std::vector<uint16_t> out(size_t(w) * h * 3);
    for (int32_t y = 0; y < h; ++y) {
        const int32_t ya = std::clamp(y - 2, 0, h - 1), yb = std::clamp(y + 2, 0, h - 1);
        for (int32_t i = 0; i < w * 3; ++i)
            out[size_t(y) * w * 3 + i] = uint16_t(
                (uint32_t(src[size_t(ya) * w * 3 + i]) + src[size_t(yb) * w * 3 + i]) / 2u);
    }
    std::copy(out.begin(), out.end(), dst);
}

// Counting and copying the block happen before any check, so even a rejected run shows up as a CPU
// run.
int32_t MP_TestCPURunner(const char* name, int32_t width, int32_t height, uint16_t* source,
                         uint16_t* destination, int32_t sourceBpp, int32_t destinationBpp,
                         MP_Params* params, int32_t progressHandle, float progressOffset,
                         float progressSpan)
{
    ++g_testCPURuns;
    if (params)
        g_testLastCPUParams = *params;
    if (!source || !destination)
        return MP_ZEROPOINTER;
    // Three 16-bit channels per pixel; only the re-expose path uses this count.
    const size_t samples = MP_PixelCount(width, height) * 3;
    // The CPU-only name uses the same shift, which lets a test compare a kernel the scheduler
    // keeps on the CPU with the device kernel.
    if (std::strcmp(name, "MP_calcPixelTestShift") == 0 ||
        std::strcmp(name, "MP_calcPixelTestShiftCPUOnly") == 0) {
        MP_TestShiftCPU(width, height, source, destination);
        return MP_SUCCESS;
    }
    if (std::strcmp(name, "MP_calcPixelReExposePicture") == 0) {
        MP_TestReExposeCPU(source, destination, samples, params);
        return MP_SUCCESS;
    }
    // Every other name takes the engine's own CPU kernel with the caller's progress arguments.
    return MP_DispatchKernel(name, width, height, source, destination, sourceBpp, destinationBpp,
                             params, progressHandle, progressOffset, progressSpan);
}

// Each sample is the low 16 bits of one mt19937 draw, so the same seed always gives the same
// image.
std::vector<uint16_t> MP_TestNoise(int32_t w, int32_t h, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<uint16_t> img(size_t(w) * h * 3);
    for (auto& v : img)
        v = uint16_t(rng() & 0xffff);
    return img;
}

// A zeroed block with the engine's current luminance weights, kernel exponent and loop step, and a
// preview scale of 1; callers add the kernel's own rows.
MP_Params MP_TestParams()
{
    MP_Params p;
    std::memset(&p, 0, sizeof(p));
    MP_GetLumWeights(&p.lumr, &p.lumg, &p.lumb);
    p.kernel_exponent = MP_GetKernelExponent();
    p.loopstep = MP_GetLoopstep();
    p.previewscalingfactor = 1.0f;
    return p;
}

// Takes a snapshot of the four allocation limits, the force mode, the unit kernel multiplier and
// the timing log. The destructor writes them back, so a test may change any of them freely.
OpenCLSettingsScope::OpenCLSettingsScope()
{
    for (int i = 0; i < 4; ++i)
        m_alloc[i] = MP_UI_GetMaxMemAllocSize(i);
    m_force = MP_UI_GetCalcForceMode();
    m_unit = MP_GetUnitKernelMultiplier();
    m_timing = MP_GetTimingLog();
}

OpenCLSettingsScope::~OpenCLSettingsScope()
{
    for (int i = 0; i < 4; ++i)
        MP_UI_SetMaxMemAllocSize(i, m_alloc[i]);
    MP_UI_SetCalcForceMode(m_force);
    MP_SetUnitKernelMultiplier(m_unit);
    MP_SetTimingLog(m_timing);
}
