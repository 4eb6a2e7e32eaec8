// The offered operators whose kernels have a device version, run through the
// chain at catalogue defaults on the OpenCL device: each run stays on the
// device without an error line and differs from the CPU chain's result only
// as the device version may (the chroma balance by rounding; the smoothing
// by what its other Gaussian width and float luminances make of the picture,
// which its two models give).
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/OperatorCatalogue.h"

#include "ChainTestImages.h"
#include "ShippedCatalogueTest.h"
#include "engine/image_smooth_model.h"
#include "engine/opencl_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

class DeviceOperators : public TShippedCatalogueTest<DeviceOperators> {
protected:
    std::vector<uint16_t> run(CPostProcessing& chain, const std::vector<uint16_t>& image)
    {
        EngineScope engine(2);
        EXPECT_TRUE(CPostProcessing::InitBuffer(image.data(), QSize(kW, kH), QSize(kW, kH), false));
        EXPECT_EQ(chain.Process(kW, kH, false), MP_SUCCESS);
        const uint16_t* b = CPostProcessing::buffer();
        return std::vector<uint16_t>(b, b + image.size());
    }

    static constexpr int kW = 48, kH = 40;
};

int OperatorIndex(const COperatorCatalogue& catalogue, const char* name)
{
    for (int i = 0; i < catalogue.operators().size(); ++i)
        if (catalogue.operators()[i].templ.name == QString::fromUtf8(name))
            return i;
    return -1;
}

TEST_F(DeviceOperators, RunOnTheDeviceWithoutAnError)
{
    MP_REQUIRE_OPENCL(manager);
    OpenCLSettingsScope settings;
    const std::vector<uint16_t> image = noisyRamp(kW, kH, 31);
    for (const char* name : {"kantenerhaltende Weichzeichnung", "Chrominanz ausgleichen"}) {
        SCOPED_TRACE(name);
        const int index = OperatorIndex(s_catalogue, name);
        ASSERT_GE(index, 0);
        CPostProcessing chain;
        chain.operators.append(
            makeChainOperator(s_catalogue.operators()[index], builtInSplinePreset));
        MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
        const std::vector<uint16_t> cpu = run(chain, image);
        const MP_Params block = g_testLastCPUParams;  // as the scheduler filled it
        MP_UI_SetCalcForceMode(MP_CALCMODE_NONE);
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, 1e9);
        MP_UI_SetCalcMode(MP_CALCMODE_OPENCL_CPU);
        g_testCPURuns = 0;
        testing::internal::CaptureStdout();
        const std::vector<uint16_t> device = run(chain, image);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
        EXPECT_EQ(g_testCPURuns, 0);
        EXPECT_NE(device, image);
        int most = 0;
        for (size_t i = 0; i < cpu.size(); ++i)
            most = std::max(most, std::abs(int(cpu[i]) - int(device[i])));
        if (std::string(name) == "Chrominanz ausgleichen") {
            // The power curve computed instead of looked up, the fourth pull
            // component, the mask spline: rounding-level differences.
            EXPECT_LE(most, 2);
            continue;
        }
        namespace model = image_smooth_model;
        const double residual =
            model::Residual(device, cpu, model::Run(image, kW, kH, block, model::EForm::Device),
                            model::Run(image, kW, kH, block, model::EForm::CPU));
        EXPECT_LE(residual, model::kResidual) << "device and CPU differ by up to " << most;
    }
}

}  // namespace
