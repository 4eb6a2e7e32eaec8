// The RAW development chain on the OpenCL CPU device (calculation mode 2)
// against the CPU: steps without a device kernel give the same picture, the
// device steps differ only as their kernels' device tests allow.
#include "RawChainTestSupport.h"

#include "engine/opencl_denoise_test_support.h"
#include "model/CExposure.h"
#include "model/RawAdjustChain.h"

#include "MP_Classify.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace ModelTest;
using opencl_denoise_tests::Compare;
using opencl_denoise_tests::CompareWhere;
using opencl_denoise_tests::Image;
using opencl_denoise_tests::SDiff;
using opencl_denoise_tests::UseDevice;

namespace {

class RawChainDevice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MP_BuildGlobalTables();
        loadPhotoCrop(m_exposure, 200, 100, 296, 172);
        m_source.assign(m_exposure.m_pImage,
                        m_exposure.m_pImage + size_t(m_exposure.m_iWidth) * m_exposure.m_iHeight * 3);
    }

    // Mode 2 with room for the whole image, or every kernel on the CPU.
    Image develop(const SRawValueBlock& values, bool device)
    {
        UseDevice(device ? 1e9 : 0.0);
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
    OpenCLSettingsScope scope;  // first: the device limits found by the set-up go again at the end
    MP_REQUIRE_OPENCL(manager);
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
    OpenCLSettingsScope scope;  // first: the device limits found by the set-up go again at the end
    MP_REQUIRE_OPENCL(manager);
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
        const SDiff d = Compare(device, cpu);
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
    const SDiff d = CompareWhere(device, cpu, [&](size_t i) { return unclamped[i]; });
    EXPECT_GT(d.count, device.size() / 2);
    // Rounding-level weights, divided by the gain: 4 units on the kernel's
    // noisy ramp, a few more at the photograph's edges; the mean as small.
    EXPECT_LE(d.max, 8) << "mean " << d.mean;
    EXPECT_LE(d.mean, 0.6) << "max " << d.max;
}
