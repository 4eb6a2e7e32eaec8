// Every HDR preset's pair (kernel name, parameter block) runs as the merge
// runs it: by name, on a crop of a real photograph, with the rows the merge
// copies.
#include "OperatorDockFixture.h"

#include "postprocessing/KernelExecutor.h"
#include "tests/postprocessing/ChainTestImages.h"

#include <cstring>

using T = COperatorDockTest;

TEST_F(OperatorDockTest, EveryPresetsOperatorRunsOnAPhoto)
{
    const EngineScope engine(2);
    int w = 0, h = 0;
    const std::vector<uint16_t> photo = rgb48FromFile(MP_TEST_DATA_DIR "/coffee.png", &w, &h);
    ASSERT_GT(w, 0);
    constexpr int cw = 48, ch = 32;
    std::vector<uint16_t> crop(size_t(cw) * ch * 3);
    for (int y = 0; y < ch; ++y)
        std::memcpy(&crop[size_t(y) * cw * 3], &photo[(size_t(y + 180) * w + 260) * 3], size_t(cw) * 6);

    HDROperatorDockWidget& d = open();
    for (int index = 0; index < T::presets(d)->count(); ++index) {
        T::presets(d)->setCurrentIndex(index);
        const QByteArray kernel = d.currentKernelName().toLatin1();
        float block[MP_MAX_PARAMETER][MP_MAX_PARAMETERSETS];
        d.getCurrentParameters(block);
        MP_Params params;
        std::memset(&params, 0, sizeof(params));
        for (int row : {0, 1, 3})  // what the merge copies of the block
            params.p[row][0] = block[row][0];
        std::vector<uint16_t> source = crop, weights(size_t(cw) * ch, 0);
        const int32_t result = kernelExecutor().executeKernel(kernel.constData(), cw, ch, source.data(),
                                                             weights.data(), 6, 2, &params, -1, 0.0f, 1.0f,
                                                             false, true);
        EXPECT_EQ(result, 0) << kernel.constData();
        const auto [low, high] = std::minmax_element(weights.begin(), weights.end());
        EXPECT_GE(*low, 1) << T::presets(d)->itemText(index).toStdString();
        EXPECT_LE(*high, 65535);
    }
}
