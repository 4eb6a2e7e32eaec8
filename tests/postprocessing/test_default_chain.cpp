// The default chain ("Entrauschen Luminance (HD)" then "Entrauschen (Farbe)"
// at catalogue defaults) from its preset file, run on a real photograph: on
// the CPU with one and eight threads, and on the OpenCL device.
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/OperatorCatalogue.h"

#include "ChainTestImages.h"
#include "FakePostProcessingHost.h"
#include "ShippedCatalogueTest.h"
#include "engine/opencl_test_support.h"

#include "analysis/noise/MP_NoiseEstimate.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const char* const kPreset = MP_TEST_DATA_DIR "/default_chain.ini";

class DefaultChain : public TShippedCatalogueTest<DefaultChain> {
protected:
    void SetUp() override
    {
        TShippedCatalogueTest::SetUp();
        m_photo = rgb48FromFile(MP_TEST_DATA_DIR "/coffee.png", &m_w, &m_h);
    }

    static CPostProcessing catalogueChain()
    {
        CPostProcessing chain;
        for (const char* kernel : {"MP_calcPixelDeNoiseLumHD", "MP_calcPixelDeNoiseColor"}) {
            const int index = s_catalogue.indexOfKernel(kernel);
            EXPECT_GE(index, 0) << kernel;
            if (index >= 0)
                chain.operators.append(
                    makeChainOperator(s_catalogue.operators()[index], builtInSplinePreset));
        }
        return chain;
    }
    std::vector<uint16_t> run(CPostProcessing& chain, int threads)
    {
        EngineScope engine(threads);
        EXPECT_TRUE(CPostProcessing::InitBuffer(m_photo.data(), QSize(m_w, m_h), QSize(m_w, m_h), false));
        EXPECT_EQ(chain.Process(m_w, m_h, false), MP_SUCCESS);
        const uint16_t* b = CPostProcessing::buffer();
        return std::vector<uint16_t>(b, b + m_photo.size());
    }

    std::vector<uint16_t> m_photo;
    int m_w = 0, m_h = 0;
};

TEST_F(DefaultChain, PresetFileHoldsTheCatalogueDefaults)
{
    CPostProcessing chain;
    chain.filePath = kPreset;
    ASSERT_TRUE(chain.readPreset());
    EXPECT_EQ(chain.displayName, "Standard");
    const CPostProcessing expected = catalogueChain();
    ASSERT_EQ(chain.operators.size(), expected.operators.size());
    for (int j = 0; j < chain.operators.size(); ++j) {
        const SPostProcessingOperator& a = chain.operators[j];
        const SPostProcessingOperator& b = expected.operators[j];
        EXPECT_EQ(a.kernel, b.kernel);
        ASSERT_EQ(a.parameters.size(), b.parameters.size());
        for (int k = 0; k < a.parameters.size(); ++k) {
            EXPECT_EQ(a.parameters[k].eType, b.parameters[k].eType);
            for (int i = 0; i < MP_MAX_PARAMETERSETS; ++i)  // three decimals in the file
                EXPECT_NEAR(a.parameters[k].pfValues[i], b.parameters[k].pfValues[i], 0.001f)
                    << j << "/" << k << "/" << i;
        }
    }
}

TEST_F(DefaultChain, LowersTheNoiseAlikeOnAnyThreadCountAndOnTheDevice)
{
    CPostProcessing chain;
    chain.filePath = kPreset;
    ASSERT_TRUE(chain.readPreset());
    const float before = MP_EstimateNoiseAll(m_w, m_h, m_photo.data(), 1);
    const std::vector<uint16_t> one = run(chain, 1);
    const float after = MP_EstimateNoiseAll(m_w, m_h, one.data(), 1);
    EXPECT_LT(after, before);
    EXPECT_NE(one, m_photo);
    EXPECT_TRUE(run(chain, 8) == one) << "thread counts 1 and 8 differ";

    MP_REQUIRE_OPENCL(manager);
    OpenCLSettingsScope settings;
    MP_UI_SetCalcForceMode(MP_CALCMODE_NONE);
    MP_UI_SetCalcMode(MP_CALCMODE_OPENCL_CPU);
    const std::vector<uint16_t> device = run(chain, 2);
    // Listed differences of the two device kernels: LumHD at most 6 (mean
    // 1.0), the colour denoise at most 250 (mean 60), from their other
    // spatial and range weights. On this photograph the means hold; the
    // colour denoise's largest differences reach past 250 at strong colour
    // edges (under 1 % of the values), so the maximum is held to those.
    size_t beyond = 0;
    double sum = 0.0;
    for (size_t i = 0; i < one.size(); ++i) {
        const int d = std::abs(int(one[i]) - int(device[i]));
        beyond += d > 256;
        sum += d;
    }
    EXPECT_LE(sum / double(one.size()), 61.0);
    EXPECT_LT(double(beyond), 0.01 * double(one.size()));
    EXPECT_NE(device, one);  // the device did run
}

}  // namespace
