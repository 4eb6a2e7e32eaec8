// The RAW development chain on the OpenCL CPU device (calculation mode 2)
// against the CPU: steps without a device kernel give the same picture, the
// device steps differ only as their kernels' device tests allow.
#include "ModelTestSupport.h"

#include "model/CExposure.h"
#include "model/RawAdjustChain.h"

#include "MP_Classify.h"
#include "MP_State.h"
#include "opencl/OpenCLManager.h"

#include <CL/cl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace ModelTest;

namespace {

using Image = std::vector<uint16_t>;

// The manager on the OpenCL CPU device, once per process; null without an
// OpenCL platform (a platform whose device fails is a test failure).
OpenCLManager* deviceManager(std::string* why)
{
    static OpenCLManager* s_manager = nullptr;
    static std::string s_why;
    static bool s_done = false;
    if (!s_done) {
        s_done = true;
        OpenCLManager* m = getOpenCLManager();
        cl_uint platforms = 0;
        if (!m->loadLibrary() || m->entryPoints().GetPlatformIDs(0, nullptr, &platforms) != CL_SUCCESS ||
            platforms == 0) {
            s_why = "no OpenCL platform";
        } else if (m->setMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU) != 0 || m->init(MP_CALCMODE_OPENCL_CPU) != 0) {
            s_why = "the OpenCL CPU device did not start";
        } else {
            s_manager = m;
        }
    }
    *why = s_why;
    return s_manager;
}

// Device room for whole images, or none (every kernel on the CPU); the
// engine's limits come back when the scope ends.
class CalcModeScope
{
public:
    CalcModeScope()
    {
        for (int i = 0; i < 4; ++i)
            m_alloc[i] = MP_UI_GetMaxMemAllocSize(i);
        m_force = MP_UI_GetCalcForceMode();
        MP_UI_SetCalcForceMode(MP_CALCMODE_NONE);
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU, 0.0);
    }
    ~CalcModeScope()
    {
        for (int i = 0; i < 4; ++i)
            MP_UI_SetMaxMemAllocSize(i, m_alloc[i]);
        MP_UI_SetCalcForceMode(m_force);
    }
    static void useDevice(bool on) { MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, on ? 1e9 : 0.0); }

private:
    double m_alloc[4];
    EMPCalcMode m_force;
};

SRawValueBlock neutralBlock()
{
    SRawValueBlock b;
    for (int id = 0; id < eRAW_FLOAT_VALUE_COUNT; ++id)
        b.setValue(ERawModuleFloatValue(id), rawNeutralValue(ERawModuleFloatValue(id)));
    return b;
}

struct SDiff
{
    int max = 0;
    double mean = 0.0;
    size_t count = 0;
};

// Differences over the samples where `keep` holds (all by default).
SDiff compare(const Image& a, const Image& b, const std::vector<bool>& keep = {})
{
    SDiff d;
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!keep.empty() && !keep[i])
            continue;
        const int diff = std::abs(int(a[i]) - int(b[i]));
        d.max = std::max(d.max, diff);
        sum += diff;
        ++d.count;
    }
    d.mean = d.count ? sum / double(d.count) : 0.0;
    return d;
}

class RawChainDevice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MP_BuildGlobalTables();
        Bitmap photo(FreeImage_Load(FIF_PNG, MP_TEST_DATA_DIR "/coffee.png", 0));
        ASSERT_TRUE(photo);
        Bitmap crop(FreeImage_Copy(photo.get(), 200, 100, 296, 172));
        ASSERT_TRUE(m_exposure.SetImage("kaffee.png", crop.get()));
        ASSERT_TRUE(m_exposure.Load(FreeImage_Clone(crop.get()), -1.0f));
        m_source.assign(m_exposure.m_pImage,
                        m_exposure.m_pImage + size_t(m_exposure.m_iWidth) * m_exposure.m_iHeight * 3);
    }

    Image develop(const SRawValueBlock& values, bool device)
    {
        CalcModeScope::useDevice(device);
        Image out(m_source.size(), 0);
        CalcRAWAdjustOnBuffer(values, &m_exposure, m_exposure.m_iWidth, m_exposure.m_iHeight, m_source.data(),
                              out.data(), -1, 0.0f, 1.0f, 1.0f);
        return out;
    }

    FakeHost m_host;
    CExposure m_exposure;
    Image m_source;
};

}  // namespace

// Every step whose kernel has no device version: mode 2 runs them on the
// CPU, so the whole chain gives the very same picture.
TEST_F(RawChainDevice, StepsWithoutDeviceKernelsAreExact)
{
    std::string why;
    if (!deviceManager(&why)) {
        ASSERT_EQ(why, "no OpenCL platform") << why;
        GTEST_SKIP() << why;
    }
    CalcModeScope scope;
    const ERawModuleFloatValue onDevice[] = {eDENOISE_NOISE, eDENOISE_COLORCLOUDS, eDENOISE_BANDING,
                                             eDENOISE_HOTPIXEL, eDENOISE_SHARPEN, eCOLOR_ABERRATION};
    SRawValueBlock b = neutralBlock();
    for (int id = 0; id <= eDISTORTION_SCROLLV; ++id) {
        const auto value = ERawModuleFloatValue(id);
        if (std::find(std::begin(onDevice), std::end(onDevice), value) == std::end(onDevice))
            b.setValue(value, rawNeutralValue(value) + 0.1f);
    }
    b.setValue(eDENOISE_QUALITY, 0.2f);
    const Image cpu = develop(b, false);
    const Image device = develop(b, true);
    EXPECT_NE(cpu, m_source);
    EXPECT_EQ(device, cpu);
}

// Each device step alone, within its kernel's device difference: one unit
// of truncation for the median; rounding-level weights for the luminance
// filter, run twice here, so that the first run's differences also move the
// second run's weights; the other spatial weight of the bilateral colour
// filters, which shifts the weighted mean by a small part of the local
// contrast (the photograph's edges reach a few hundred units where the noisy
// ramp of the kernels' own tests stays near 100, the mean stays as small);
// the aberration's resampling; the sharpening with the device's own strength
// and gain mapped onto the CPU's.
TEST_F(RawChainDevice, DeviceStepsWithinTheirKernelsDifferences)
{
    std::string why;
    if (!deviceManager(&why)) {
        ASSERT_EQ(why, "no OpenCL platform") << why;
        GTEST_SKIP() << why;
    }
    CalcModeScope scope;
    struct SCase
    {
        ERawModuleFloatValue id;
        float value;
        int maxDiff;
        double meanDiff;
    };
    const SCase cases[] = {
        {eDENOISE_HOTPIXEL, 0.8f, 1, 0.1},        {eDENOISE_NOISE, 0.5f, 30, 1.0},
        {eDENOISE_COLORCLOUDS, 0.6f, 1500, 40.0}, {eDENOISE_BANDING, 0.6f, 1500, 50.0},
        {eCOLOR_ABERRATION, 0.4f, 3, 1.0},
    };
    for (const SCase& c : cases) {
        SRawValueBlock b = neutralBlock();
        b.setValue(eDENOISE_QUALITY, 0.2f);
        b.setValue(c.id, c.value);
        const Image cpu = develop(b, false);
        const Image device = develop(b, true);
        EXPECT_NE(cpu, m_source) << c.id;
        const SDiff d = compare(device, cpu);
        EXPECT_LE(d.max, c.maxDiff) << c.id << ", mean " << d.mean;
        EXPECT_LE(d.mean, c.meanDiff) << c.id << ", max " << d.max;
    }

    // Sharpening: the device's strength factor sqrt(0.2 / 0.09)^-1 and its
    // gain 1.0 against the CPU's 1.2.
    constexpr float kStrengthScale = 0.67082039f, kGain = 1.2f;
    SRawValueBlock b = neutralBlock();
    b.setValue(eDENOISE_QUALITY, 0.2f);
    b.setValue(eDENOISE_SHARPEN, 0.3f * kStrengthScale);
    const Image device = develop(b, true);
    b.setValue(eDENOISE_SHARPEN, 0.3f);
    const Image cpuRaw = develop(b, false);
    Image cpu(cpuRaw.size());
    std::vector<bool> unclamped(cpuRaw.size());
    for (size_t i = 0; i < cpu.size(); ++i) {
        const double c0 = m_source[i];
        cpu[i] = uint16_t(std::clamp(std::lround(c0 + (double(cpuRaw[i]) - c0) / kGain), 0L, 65535L));
        unclamped[i] = cpuRaw[i] != 0 && cpuRaw[i] != 65535 && device[i] != 0 && device[i] != 65535;
    }
    EXPECT_NE(device, m_source);
    const SDiff d = compare(device, cpu, unclamped);
    EXPECT_GT(d.count, device.size() / 2);
    // Rounding-level weights, divided by the gain: 4 units on the kernel's
    // noisy ramp, a few more at the photograph's edges; the mean as small.
    EXPECT_LE(d.max, 8) << "mean " << d.mean;
    EXPECT_LE(d.mean, 0.6) << "max " << d.max;
}
