// Running a chain with the kernel recorder: which passes run, with which
// rows, residency flags and progress, and what the run leaves behind.
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/PostProcessingHost.h"

#include "ChainTestOperators.h"
#include "FakePostProcessingHost.h"
#include "KernelRecorder.h"

#include "MP_KernelRows.h"
#include "MP_State.h"
#include "app/SessionState.h"
#include "model/IExposure.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ChainRun : public ::testing::Test {
protected:
    // The fake host is installed before each test and removed afterwards. MP_SetTM3d is reset to 0
    // so that the tonemapping mode set in one test does not carry into the next.
    void SetUp() override { setPostProcessingHost(&m_host); }
    void TearDown() override
    {
        setPostProcessingHost(nullptr);
        MP_SetTM3d(0);
    }
    // Fills the main (or thumbnail) buffer with a grey image of w x h.
    static void fill(int w, int h, bool thumbnail = false)
    {
        // size_t is used for w*h*3 so the product cannot overflow int. The image has three
        // channels per pixel, all set to 30000.
        std::vector<uint16_t> image(size_t(w) * size_t(h) * 3u, 30000);
        // ASSERT_TRUE inside a void helper only returns from fill. The calling test then runs on
        // with whatever buffer it had before.
        ASSERT_TRUE(CPostProcessing::InitBuffer(image.data(), QSize(w, h), QSize(w, h), thumbnail));
    }
    FakePostProcessingHost m_host;
    CKernelRecorder m_recorder;
};

TEST_F(ChainRun, EmptyChainRunsNothingAndShowsTheNoise)
{
    fill(64, 64);
    // With the dock flag set, a finished run reports its noise text to the host.
    m_host.m_bDock = true;
    CSessionState::instance()->m_bPreviewMode = false;
    CPostProcessing chain;
    chain.changed = true;
    // An empty chain calls no kernel but still measures the noise and clears changed. It counts as
    // one document run on the host.
    EXPECT_EQ(chain.Process(64, 64, false), MP_SUCCESS);
    EXPECT_TRUE(m_recorder.m_calls.isEmpty());
    ASSERT_EQ(m_host.m_noiseTexts.size(), 1);
    EXPECT_EQ(m_host.m_noiseTexts[0], " 0.0%");  // flat image
    EXPECT_FALSE(chain.changed);
    EXPECT_EQ(m_host.m_iDocumentRuns, 1);
    CSessionState::instance()->m_bPreviewMode = true;
    chain.Process(64, 64, false);
    // In preview mode the noise is not measured and the text shows "---".
    EXPECT_EQ(m_host.m_noiseTexts.last(), "---");
    // The busy counter returns to 0 after every run.
    EXPECT_EQ(MP_GetBusy(), 0);
}

TEST_F(ChainRun, LumHDRunsTwoPassesInPreviewAndOneInThumbnails)
{
    fill(300, 300);
    CPostProcessing chain;
    SPostProcessingOperator lum = op("MP_calcPixelDeNoiseLumHD", {0.6f, 0.8f, 0.5f});
    lum.parameters[3] = row(eCOMBO, 2.0f, 40.0f);
    chain.operators.append(lum);
    // The buffer is 300x300 and the request is 600x600, which gives the previewScaling of 0.5
    // checked below.
    chain.Process(600, 600, false);
    ASSERT_EQ(m_recorder.m_calls.size(), 2);
    const SKernelCall& first = m_recorder.m_calls[0];
    const SKernelCall& second = m_recorder.m_calls[1];
    EXPECT_FLOAT_EQ(first.rows[0][0], 0.6f);
    // The first pass always writes as a normal layer at opacity 100. Only the second pass applies
    // the operator's own layer mode 2, so the blend happens once.
    EXPECT_EQ(first.rows[3][0], 0.0f);  // normal layer at full opacity
    EXPECT_EQ(first.rows[3][1], 100.0f);
    EXPECT_TRUE(first.upload);
    EXPECT_FALSE(first.readBack);
    // The second pass gets row 0 at a third of its value (0.2) and row 1 at half (0.4). It starts
    // where the first pass's three quarters of the progress end.
    EXPECT_FLOAT_EQ(second.rows[0][0], 0.6f * 0.33333f);
    EXPECT_FLOAT_EQ(second.rows[1][0], 0.8f * 0.5f);
    EXPECT_EQ(second.rows[3][0], 2.0f);  // the operator's own layer
    EXPECT_FALSE(second.upload);
    EXPECT_TRUE(second.readBack);
    EXPECT_EQ(first.level, 5);
    EXPECT_FLOAT_EQ(first.span, 0.75f);
    EXPECT_FLOAT_EQ(second.offset, 0.75f);
    EXPECT_FLOAT_EQ(first.previewScaling, 0.5f);

    m_recorder.m_calls.clear();
    fill(100, 100, true);
    // For thumbnails a single pass runs with the unscaled rows and the operator's own layer, at
    // level -1.
    chain.Process(600, 600, true);
    ASSERT_EQ(m_recorder.m_calls.size(), 1);
    EXPECT_FLOAT_EQ(m_recorder.m_calls[0].rows[0][0], 0.6f);
    EXPECT_EQ(m_recorder.m_calls[0].rows[3][0], 2.0f);
    EXPECT_EQ(m_recorder.m_calls[0].level, -1);
}

TEST_F(ChainRun, IterativeDenoisePassCount)
{
    fill(64, 64);
    struct Case {
        float strength;
        float iterations;
        int passes;
    };
    // Strength 0 or iterations 0 gives a single pass. Full strength with one iteration gives 200
    // passes, and strength 0.5 gives 180.
    const Case cases[] = {{0.0f, 1.0f, 1}, {1.0f, 1.0f, 200}, {1.0f, 0.0f, 1}, {0.5f, 1.0f, 180}};
    for (const Case& c : cases) {
        m_recorder.m_calls.clear();
        CPostProcessing chain;
        SPostProcessingOperator it = op("MP_calcPixelDeNoiseLumIterHD", {c.strength, 0.8f, c.iterations});
        // The insert moves the row that op() placed at index 3 to index 4, where it is then
        // overwritten with layer mode 3 at opacity 50.
        it.parameters.insert(3, row(eSLIDER));  // row 3 unused, row 4 the layer
        it.parameters[4] = row(eCOMBO, 3.0f, 50.0f);
        chain.operators.append(it);
        chain.Process(64, 64, false);
        ASSERT_EQ(m_recorder.m_calls.size(), c.passes) << c.strength << " " << c.iterations;
        const SKernelCall& last = m_recorder.m_calls.last();
        EXPECT_EQ(last.rows[4][0], 3.0f);
        EXPECT_TRUE(last.readBack);
        EXPECT_TRUE(m_recorder.m_calls[0].upload);
        if (c.passes > 1) {
            // With several passes, as in the LumHD case, only the last pass applies the layer and
            // reads the image back. The first pass uploads and writes as a normal layer at 100.
            // Later passes get row 1 halved, 0.8 to 0.4.
            EXPECT_EQ(m_recorder.m_calls[0].rows[4][0], 0.0f);
            EXPECT_EQ(m_recorder.m_calls[0].rows[4][1], 100.0f);
            EXPECT_FLOAT_EQ(m_recorder.m_calls[1].rows[1][0], 0.4f);
            EXPECT_FALSE(m_recorder.m_calls[1].upload);
            EXPECT_FALSE(m_recorder.m_calls[0].readBack);
        }
    }
}

TEST_F(ChainRun, ResidencyAcrossANoEffectOperator)
{
    fill(64, 64);
    CPostProcessing chain;
    chain.operators.append(op("MP_calcPixelDeNoiseColor", {0.5f}));
    chain.operators.append(op("MP_calcPixelSharpen", {0.0f}));  // strength 0: no effect
    SPostProcessingOperator inactive = op("MP_calcPixelSharpen", {0.9f});
    inactive.bActive = false;
    chain.operators.append(inactive);
    chain.operators.append(op("MP_calcPixelDeNoiseHD", {0.5f}));
    // Operator 0 is followed by device kernels, and nothing precedes it, so the image comes from
    // the CPU. Operator 3 is the last one, so its result must go back to the CPU.
    EXPECT_FALSE(chain.nextKernelOnCPU(0));
    EXPECT_FALSE(chain.previousKernelOnCPU(3));
    EXPECT_TRUE(chain.previousKernelOnCPU(0));
    EXPECT_TRUE(chain.nextKernelOnCPU(3));
    chain.Process(64, 64, false);
    // The inactive operator produces no call and takes no share of the progress.
    ASSERT_EQ(m_recorder.names(),
              QStringList({"MP_calcPixelDeNoiseColor", "MP_calcPixelSharpen",
                           "MP_calcPixelDeNoiseHD"}));
    EXPECT_TRUE(m_recorder.m_calls[0].upload);
    EXPECT_FALSE(m_recorder.m_calls[0].readBack);
    EXPECT_FALSE(m_recorder.m_calls[2].upload);
    EXPECT_TRUE(m_recorder.m_calls[2].readBack);
    // Three active operators share the progress.
    EXPECT_FLOAT_EQ(m_recorder.m_calls[1].offset, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(m_recorder.m_calls[1].span, 1.0f / 3.0f);
}

TEST_F(ChainRun, TonemappingSubPasses)
{
    fill(64, 64);
    // Tonemapping mode 2 makes the fattal operator follow its own pass with five alternating sub
    // passes.
    MP_SetTM3d(2);
    CPostProcessing chain;
    chain.operators.append(fattalOperator());
    chain.Process(64, 64, false);
    ASSERT_EQ(m_recorder.names(),
              QStringList({"MP_calcPixelTMfattal", "MP_calcPixelSubSharpen",
                           "MP_calcPixelSubDeNoiseAverage", "MP_calcPixelSubSharpen",
                           "MP_calcPixelSubDeNoiseAverage", "MP_calcPixelSubSharpen"}));
    const auto& calls = m_recorder.m_calls;
    EXPECT_TRUE(calls[0].upload);
    EXPECT_FALSE(calls[0].readBack);
    for (int k = 1; k < 5; ++k) {
        EXPECT_FALSE(calls[k].upload);
        EXPECT_FALSE(calls[k].readBack);
        // The sub passes pass the image along on the device without uploading or reading back.
        // Only the last one reads the result back.
        EXPECT_FLOAT_EQ(calls[k].rows[2][0], 0.1f);  // the saved row 7
    }
    EXPECT_TRUE(calls[5].readBack);
    const float g = 0.5f;  // max(row 3, row 4)
    const float j = (1.7f - 0.0f / 18.0f) * 2.0f;
    EXPECT_FLOAT_EQ(calls[1].rows[0][0], g);
    // j is (1.7 - 0/18) * 2 = 3.4, so row 1 is 1/3.4 in the first sharpen and 2/3.4 in the second.
    EXPECT_FLOAT_EQ(calls[1].rows[1][0], 1.0f / j);
    EXPECT_FLOAT_EQ(calls[3].rows[1][0], 2.0f / j);
    const float l = 1.0f / 25.0f;
    // The progress is divided into 25 parts. Fattal takes 20 of them (0.8), and each sub pass
    // takes one: the first starts at 0.8 and the last at 24/25 = 0.96.
    EXPECT_FLOAT_EQ(calls[0].span, 20.0f * l);
    EXPECT_FLOAT_EQ(calls[1].offset, 20.0f * l);
    EXPECT_FLOAT_EQ(calls[5].offset, 24.0f * l);
}

TEST_F(ChainRun, PanoramaOffBelow250AndRestored)
{
    MP_SetPanoramaMode(1);
    struct Probe : CKernelRecorder {
        int32_t executeKernel(const char* name, int32_t w, int32_t h, uint16_t* s, uint16_t* d,
                              int32_t sb, int32_t db, MP_Params* p, int32_t l, float o, float sp,
                              bool u, bool r) override
        {
            // The probe records the panorama mode seen inside each kernel call, then hands the
            // call on to the recorder's usual handling.
            m_modes.push_back(MP_GetPanoramaMode());
            return CKernelRecorder::executeKernel(name, w, h, s, d, sb, db, p, l, o, sp, u, r);
        }
        std::vector<int> m_modes;
    } probe;
    CPostProcessing chain;
    chain.operators.append(op("MP_calcPixelSharpen", {0.5f}));
    fill(200, 300);
    chain.Process(200, 300, false);
    fill(300, 300);
    chain.Process(300, 300, false);
    // With a side of 200, panorama mode reads 0 during the kernel; at 300x300 it stays 1. After
    // the run the mode is 1 again.
    EXPECT_EQ(probe.m_modes, (std::vector<int>{0, 1}));
    EXPECT_EQ(MP_GetPanoramaMode(), 1);
    // The global mode is reset so later tests start without panorama.
    MP_SetPanoramaMode(0);
}

TEST_F(ChainRun, AFailingKernelStopsTheChain)
{
    fill(64, 64);
    CPostProcessing chain;
    chain.operators.append(op("MP_calcPixelDeNoiseColor", {0.5f}));
    chain.operators.append(op("MP_calcPixelSharpen", {0.5f}));
    m_host.m_bDock = true;
    m_recorder.m_failOn = "MP_calcPixelDeNoiseColor";
    // The failure comes back as MP_OUTOFMEMORY, and the second operator never runs.
    EXPECT_EQ(chain.Process(64, 64, false), MP_OUTOFMEMORY);
    EXPECT_EQ(m_recorder.names(), QStringList({"MP_calcPixelDeNoiseColor"}));
    // With the dock flag set, a failed run still reports no noise text, and the busy counter is
    // cleared.
    EXPECT_TRUE(m_host.m_noiseTexts.isEmpty());  // no result shown
    EXPECT_EQ(MP_GetBusy(), 0);
    m_recorder.m_failOn.clear();
    // The same chain runs normally once the failure is removed, so the failed run left no state
    // that blocks the next one.
    EXPECT_EQ(chain.Process(64, 64, false), MP_SUCCESS);
}

TEST_F(ChainRun, PrePassAndBlackWhiteStep)
{
    fill(64, 64);
    CPostProcessing chain;
    // Rows: two sliders, the mask curve, the layer (row 3), the geometry (row 4).
    SPostProcessingOperator o = op("MP_calcPixelDeNoiseColor", {0.5f, 0.5f});
    o.parameters.insert(2, row(eSPLINE, 0.0f, 1.0f));
    o.iprecalcSmooth = 95;
    o.bCalcBW = true;
    o.parameters[3] = row(eCOMBO, 0.0f, 70.0f);
    // The layer row sits at index 3, just before this kernel's geometry row at 4.
    ASSERT_EQ(MP_GetKernelGeometryRow("MP_calcPixelDeNoiseColor"), 4);
    chain.operators.append(o);
    chain.Process(64, 64, false);
    ASSERT_EQ(m_recorder.names(),
              QStringList({"MP_calcPixelLocalContrast", "MP_calcPixelDeNoiseColor",
                           "MP_calcPixelbwpoint"}));
    const auto& calls = m_recorder.m_calls;
    // iprecalcSmooth 95 reaches the local contrast pre-pass as 0.05 in row 0. The pre-pass takes
    // half of the progress, and the operator starts at 0.5.
    EXPECT_FLOAT_EQ(calls[0].rows[0][0], 0.05f);
    EXPECT_FLOAT_EQ(calls[0].rows[3][1], 70.0f);  // opacity of the layer row before geometry
    EXPECT_FLOAT_EQ(calls[0].span, 0.5f);
    EXPECT_FLOAT_EQ(calls[1].offset, 0.5f);
    EXPECT_TRUE(calls[1].upload);     // local contrast runs on the CPU
    EXPECT_TRUE(calls[1].readBack);   // bwpoint runs on the CPU
    EXPECT_EQ(calls[2].level, -1);
    // The black-and-white step runs after the operator, at level -1 and with row 0 at 0.
    EXPECT_EQ(calls[2].rows[0][0], 0.0f);
}

TEST_F(ChainRun, ShowDenoiseAreasRunsNoOperator)
{
    fill(64, 64);
    MP_SetDeNoiseShow(1);
    CPostProcessing chain;
    chain.operators.append(op("MP_calcPixelSharpen", {0.5f}));
    chain.Process(64, 64, false);
    // The show mode is reset before the check, so a failed expectation cannot leave it set for
    // later tests.
    MP_SetDeNoiseShow(0);
    EXPECT_TRUE(m_recorder.m_calls.isEmpty());
}

TEST(ChainBuffers, InitBufferFitsTheBox)
{
    FakePostProcessingHost host;
    setPostProcessingHost(&host);
    std::vector<uint16_t> image(size_t(4000) * 3000 * 3, 1000);
    ASSERT_TRUE(CPostProcessing::InitBuffer(image.data(), QSize(4000, 3000), QSize(300, 300), true));
    // The image is scaled to fit the box with its aspect kept: 4000x3000 into 300x300 gives 300 by
    // 3000*300/4000 = 225.
    EXPECT_EQ(CPostProcessing::thumbnailBufferSize(), QSize(300, 225));
    std::vector<uint16_t> small(size_t(40) * 30 * 3, 1000);
    ASSERT_TRUE(CPostProcessing::InitBuffer(small.data(), QSize(40, 30), QSize(300, 300), false));
    // A source smaller than the box keeps its size and is not enlarged.
    EXPECT_EQ(CPostProcessing::bufferSize(), QSize(40, 30));
    EXPECT_EQ(CPostProcessing::buffer()[100], 1000);
    EXPECT_EQ(CPostProcessing::resultPixmap(false, false).size(), QSize(40, 30));
    EXPECT_EQ(CPostProcessing::histogramPixmap(32, 16, SHistogramChannels{}).size(), QSize(32, 16));
    // A buffer that cannot be had: the message, false, no exit.
    EXPECT_FALSE(CPostProcessing::InitBuffer(small.data(), QSize(40, 30), QSize(), false) &&
                 CPostProcessing::InitBuffer(nullptr, QSize(40, 30), QSize(40, 30), false));
    EXPECT_EQ(host.m_criticals.size(), 1);
    // The failure is reported through the host's critical message, not by ending the process.
    EXPECT_TRUE(host.m_criticals[0].contains("Es steht nicht genug Arbeitsspeicher"));
    setPostProcessingHost(nullptr);
}

}  // namespace
