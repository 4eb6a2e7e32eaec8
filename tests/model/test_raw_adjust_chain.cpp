/*
 * Tests CalcRAWAdjustOnBuffer, the chain that runs one kernel for each RAW development step whose
 * value leaves neutral, and SRawValueBlock, which keeps the float values and flags at fixed word
 * places. Several tests record the kernel calls instead of running them: ChainRun fills a source
 * buffer and runs the chain into a separate destination while its recorder is alive. The last
 * tests run the engine's own kernels on a cropped photograph, after MP_BuildGlobalTables. The
 * checks cover thresholds, step order, control rows, preview scaling, progress shares, the global
 * switches being restored, and the brilliance mix.
 */
#include "RawChainTestSupport.h"

#include "model/CExposure.h"
#include "model/RawAdjustChain.h"

#include "MP_State.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace ModelTest;

namespace {

using Names = std::vector<std::string>;

// A series-sized stand-in: only its full size is read.
struct SeriesSize : IExposure
{
    // Sets only the size, which the chain compares with the buffer's size to find the preview
    // scale.
    SeriesSize(int w, int h)
    {
        m_iWidth = w;
        m_iHeight = h;
    }
};

// The host and kernel recorder are members declared before the buffers, so both exist before the
// constructor body runs the chain.
struct ChainRun
{
    FakeHost host;
    KernelRecorder kernels;
    std::vector<uint16_t> source, destination;

    // By default the buffer and the series are both 16×12, giving scale 1, with level −1, offset
    // 0, span 1 and divisor 1.
    explicit ChainRun(const SRawValueBlock& values, int w = 16, int h = 12, int seriesW = 16, int seriesH = 12,
                      int level = -1, float offset = 0.0f, float span = 1.0f, float divisor = 1.0f)
        : source(size_t(w) * h * 3), destination(size_t(w) * h * 3, 0)
    {
        for (size_t i = 0; i < source.size(); ++i)
            source[i] = uint16_t(i * 331);
        SeriesSize series(seriesW, seriesH);
        CalcRAWAdjustOnBuffer(values, &series, w, h, source.data(), destination.data(), level, offset, span,
                              divisor);
    }
};

}  // namespace

TEST(RawValues, BlockPlacesAndNames)
{
    SRawValueBlock b;
    EXPECT_EQ(SRawValueBlock::placeOf(eDISTORTION_SCROLLV), 66);
    EXPECT_EQ(SRawValueBlock::placeOf(eFX_FOG), 68);
    EXPECT_EQ(SRawValueBlock::placeOf(eFX_ND_RIGHT), 75);
    EXPECT_EQ(SRawValueBlock::placeOf(eDISTORTION_AUTOFIT), 67);
    EXPECT_EQ(SRawValueBlock::placeOf(ePANORAMA_MODE), 76);
    // The place belongs to eFX_ND_RIGHT, yet id 75 is unknown, so ids and places are different
    // numbers.
    EXPECT_EQ(SRawValueBlock::placeOf(ERawModuleFloatValue(75)), -1);
    b.setValue(eFX_FOG, 1.5f);
    // setValue clamps to 1.0.
    EXPECT_EQ(b.value(eFX_FOG), 1.0f);
    b.setFlag(ePANORAMA_MODE, true);
    EXPECT_EQ(b.words[76], 1u);
    b.words[67] = 7;
    // Any non-zero word reads as a set flag.
    EXPECT_TRUE(b.flag(eDISTORTION_AUTOFIT));
    EXPECT_EQ(rawModuleFloatValueName(eDENOISE_NOISE), "eDENOISE_NOISE");
    EXPECT_EQ(rawModuleFloatValueName(eFX_ND_RIGHT), "eFX_ND_RIGHT");
    EXPECT_EQ(rawModuleFloatValueName(ERawModuleFloatValue(75)), "___UNKNOWN___");
    EXPECT_EQ(rawModuleBoolValueName(ePANORAMA_MODE), "ePANORAMA_MODE");
}

TEST(RawAdjustChain, NeutralValuesCopyTheImage)
{
    // A neutral block runs no kernel. The destination must still receive a copy, and progress must
    // end at 1.0.
    ChainRun run(neutralBlock());
    EXPECT_TRUE(run.kernels.calls.empty());
    EXPECT_EQ(run.destination, run.source);
    EXPECT_EQ(MP_GetProgress(), 1.0f);
}

TEST(RawAdjustChain, StepThresholds)
{
    struct Case {
        const char* what;
        std::vector<std::pair<ERawModuleFloatValue, float>> values;
        Names kernels;
    };
    // White point 0.99 runs while 0.9995 does not. Equal red, green and blue factors run no white
    // balance. Lens 0.5002 runs geometry while zoom 0.5002 does not. Smoothing runs local contrast
    // twice. Fog and ND alone run nothing. Sharpening comes last although it is set first.
    const Case cases[] = {
        {"temperature", {{eWHITEBALANCE_TEMPERATURE, 0.35f}}, {"MP_calcPixelColorTemperature"}},
        {"equal colour", {{eWHITEBALANCE_RED, 0.8f}, {eWHITEBALANCE_GREEN, 0.8f}, {eWHITEBALANCE_BLUE, 0.8f}}, {}},
        {"unequal colour", {{eWHITEBALANCE_RED, 0.8f}}, {"MP_calcPixelWhitebalance"}},
        {"white point 0.99", {{eEXPOSE_WHITEPOINT, 0.99f}}, {"MP_calcPixelmanualbwpoint"}},
        {"white point 0.9995", {{eEXPOSE_WHITEPOINT, 0.9995f}}, {}},
        {"lens", {{eDISTORTION_LENS, 0.5002f}}, {"MP_calcPixelRAWGeometry"}},
        {"zoom", {{eDISTORTION_ZOOM, 0.5002f}}, {}},
        {"smoothing twice", {{eDENOISE_SMOOTH, 0.3f}}, {"MP_calcPixelLocalContrast", "MP_calcPixelLocalContrast"}},
        {"effects alone", {{eFX_FOG, 0.7f}, {eFX_ND_TOP, 0.1f}}, {}},
        {"order", {{eDENOISE_SHARPEN, 0.4f}, {eDENOISE_NOISE, 0.2f}, {eCOLOR_INTENSITY, 0.6f}},
         {"MP_calcPixelDeNoiseLumHD", "MP_calcPixelDeNoiseLumHD", "MP_calcPixelColorIntensity",
          "MP_calcPixelHDLumSharpen"}},
    };
    for (const Case& c : cases) {
        SRawValueBlock b = neutralBlock();
        for (const auto& [id, value] : c.values)
            b.setValue(id, value);
        ChainRun run(b);
        EXPECT_EQ(run.kernels.names(), c.kernels) << c.what;
        EXPECT_EQ(MP_GetProgress(), 1.0f) << c.what;
        for (const KernelCall& call : run.kernels.calls)
            EXPECT_TRUE(call.inPlace);
    }
    SRawValueBlock temperature = neutralBlock();
    temperature.setValue(eWHITEBALANCE_TEMPERATURE, 0.35f);
    ChainRun run(temperature);
    // The temperature value is passed to the kernel unchanged.
    EXPECT_EQ(run.kernels.calls[0].params.p[0][0], 0.35f);
}

TEST(RawAdjustChain, ClarityAmountAndToneCurve)
{
    // The expected amounts come from the pairs themselves: clarity 0.2 gives 0.2, and 0.75 gives
    // 1.0.
    for (auto [clarity, amount] : {std::pair{0.2f, 0.2f}, std::pair{0.75f, 1.0f}}) {
        SRawValueBlock b = neutralBlock();
        b.setValue(eDETAIL_CLARITY, clarity);
        b.setValue(eDETAIL_CLARITY_SHADOWS, 0.9f);
        b.setValue(eDETAIL_CLARITY_MIDTONES, 0.4f);
        b.setValue(eDETAIL_CLARITY_LIGHTS, 0.2f);
        ChainRun run(b);
        ASSERT_EQ(run.kernels.calls.size(), 1u);
        const MP_Params& p = run.kernels.calls[0].params;
        EXPECT_FLOAT_EQ(p.p[1][0], amount);
        EXPECT_EQ(p.p[0][0], 1.0f);
        // x, y pairs at x = 0…1 in steps of 0.2. The ends take the shadows (0.9) and lights (0.2)
        // values, and the inner points mix the midtones and neighbouring values, for example 0.4 +
        // 0.9/4 at x = 0.4.
        const float expected[12] = {0, 0.9f, 0.2f, 1.0f, 0.4f, 0.4f + 0.9f / 4, 0.6f, 0.4f + 0.2f / 4,
                                    0.8f, 0.2f + 0.4f / 4, 1, 0.2f};
        for (int i = 0; i < 12; ++i)
            EXPECT_FLOAT_EQ(p.p[2][i], expected[i]) << i;
        EXPECT_EQ(p.p[3][1], 100.0f);
    }
}

// A preview whose larger side is half the series' scales the denoise and
// sharpen strengths by sqrt(0.5).
TEST(RawAdjustChain, PreviewScaleAndProgressShares)
{
    SRawValueBlock b = neutralBlock();
    b.setValue(eDENOISE_NOISE, 0.4f);
    b.setValue(eDENOISE_SHARPEN, 0.3f);
    b.setValue(eDENOISE_QUALITY, 0.0f);
    // A 16×12 buffer of a 32×20 series, at level 22, offset 0.25, span 0.5 and divisor 2.
    ChainRun run(b, 16, 12, 32, 20, 22, 0.25f, 0.5f, 2.0f);
    ASSERT_EQ(run.kernels.calls.size(), 3u);
    // The denoise strength is 0.4^1.2. The second pass gets a third of it.
    const float n = std::pow(0.4f, 1.2f);
    EXPECT_FLOAT_EQ(run.kernels.calls[0].params.p[0][0], n * std::sqrt(0.5f));
    EXPECT_FLOAT_EQ(run.kernels.calls[0].params.p[1][0], 0.001f);
    EXPECT_FLOAT_EQ(run.kernels.calls[1].params.p[0][0], n * 0.33333f * std::sqrt(0.5f));
    EXPECT_FLOAT_EQ(run.kernels.calls[1].params.p[1][0], 0.0005f);
    EXPECT_FLOAT_EQ(run.kernels.calls[2].params.p[0][0], 0.3f * std::sqrt(0.5f));
    EXPECT_EQ(run.kernels.calls[0].params.previewscalingfactor, 0.5f);

    // With denoise 99.58 and sharpen 67.86 the total is 167.44. The first pass spans 0.5 × 99.58 ×
    // 0.75 / 167.44 ≈ 0.223, the second starts where the first ends, and sharpening starts at ≈
    // 0.547 and spans ≈ 0.203, ending at 0.75.
    const float denoise = 0.1f * 995.8f, sharpen = 0.1f * 678.6f, total = denoise + sharpen;
    const SKernelProgress& first = run.kernels.calls[0].progress;
    EXPECT_EQ(first.handle, 22);
    EXPECT_FLOAT_EQ(first.offset, 0.25f);
    EXPECT_FLOAT_EQ(first.span, 0.5f * denoise * 0.75f / total);
    EXPECT_FLOAT_EQ(run.kernels.calls[1].progress.offset, 0.25f + denoise * 0.75f / total / 2.0f);
    EXPECT_FLOAT_EQ(run.kernels.calls[2].progress.offset, 0.25f + denoise / total / 2.0f);
    EXPECT_FLOAT_EQ(run.kernels.calls[2].progress.span, 0.5f * sharpen / total);
}

TEST(RawAdjustChain, SwitchesAreRestored)
{
    // Known starting values, so the test can tell whether the chain puts them back.
    MP_SetTimingLog(1);
    MP_SetPanoramaMode(0);
    SRawValueBlock b = neutralBlock();
    b.setFlag(ePANORAMA_MODE, true);
    b.setValue(eCOLOR_DYNAMIC, 0.7f);
    ChainRun run(b);
    ASSERT_EQ(run.kernels.calls.size(), 1u);
    // The panorama flag reaches the kernel as 1 only during its call.
    EXPECT_EQ(run.kernels.calls[0].panorama, 1);
    EXPECT_EQ(MP_GetPanoramaMode(), 0);
    EXPECT_EQ(MP_GetTimingLog(), 1);
    EXPECT_GE(run.host.weightCalls, 3);  // set-up, before clarity, before sharpening
}

// Brilliance mixes the kernel's result with the image before it by
// sqrt(value) in 14-bit fixed point.
TEST(RawAdjustChain, BrillianceMix)
{
    FakeHost host;
    // Every kernel call fills its destination with 60000, so the mix can be computed by hand.
    setKernelRunner([](const char*, int32_t w, int32_t h, uint16_t*, uint16_t* dst, int32_t, int32_t, MP_Params*,
                       const SKernelProgress&) {
        std::fill(dst, dst + size_t(w) * h * 3, uint16_t(60000));
        return 0;
    });
    SRawValueBlock b = neutralBlock();
    b.setValue(eEXPOSE_BRILLIANCE, 0.25f);
    std::vector<uint16_t> image(4 * 3 * 3, 1000);
    SeriesSize series(4, 3);
    // The same buffer is passed as source and destination.
    CalcRAWAdjustOnBuffer(b, &series, 4, 3, image.data(), image.data(), -1, 0, 1, 1);
    // Resets the runner so later tests use the normal one.
    setKernelRunner({});
    const int a = int(std::sqrt(0.25f) * 16384.0f);
    // a = 0.5 × 16384 = 8192, so each value becomes (1000 × 8192 + 60000 × 8192) >> 14 = 30500.
    EXPECT_EQ(image[0], (1000 * (16384 - a) + 60000 * a) >> 14);
    EXPECT_EQ(image.back(), image[0]);
}

// Every step with the engine's own kernels on a photograph: in place and
// into a separate buffer give the same picture, and the picture changed.
TEST(RawAdjustChain, RealKernelsInPlaceEqualSeparate)
{
    FakeHost host;
    MP_BuildGlobalTables();  // the kernels' curve and weight tables, as at program start
    CExposure image;
    loadPhotoCrop(image, 200, 100, 360, 220);
    const int w = image.m_iWidth, h = image.m_iHeight;
    SRawValueBlock b = neutralBlock();
    for (int id = 0; id <= eDISTORTION_SCROLLV; ++id)
        b.setValue(ERawModuleFloatValue(id), rawNeutralValue(ERawModuleFloatValue(id)) + 0.1f);
    b.setValue(eDENOISE_QUALITY, 0.2f);
    const std::vector<uint16_t> source(image.m_pImage, image.m_pImage + size_t(w) * h * 3);
    // inPlace starts as a copy of the source, so both runs begin from the same pixels.
    std::vector<uint16_t> separate(source.size(), 0), inPlace = source;
    CalcRAWAdjustOnBuffer(b, &image, w, h, source.data(), separate.data(), -1, 0, 1, 1);
    CalcRAWAdjustOnBuffer(b, &image, w, h, inPlace.data(), inPlace.data(), -1, 0, 1, 1);
    EXPECT_EQ(inPlace, separate);
    EXPECT_NE(separate, source);
}

// White balance from a colour, the chromatic zoom and the vignette with the
// engine's kernels: the white balance moves the channels of a photograph
// apart, the red zoom (about the centre) moves a ramp's sides apart and
// leaves its middle, the vignette changes the photograph's corners more than
// its centre.
TEST(RawAdjustChain, WhiteBalanceChromaticZoomAndVignetteOnAPhoto)
{
    FakeHost host;
    MP_BuildGlobalTables();
    CExposure image;
    loadPhotoCrop(image, 200, 100, 360, 220);
    const int w = image.m_iWidth, h = image.m_iHeight;
    const std::vector<uint16_t> source(image.m_pImage, image.m_pImage + size_t(w) * h * 3);
    auto develop = [&](ERawModuleFloatValue id, float value) {
        SRawValueBlock b = neutralBlock();
        b.setValue(id, value);
        std::vector<uint16_t> out(source.size(), 0);
        CalcRAWAdjustOnBuffer(b, &image, w, h, source.data(), out.data(), -1, 0, 1, 1);
        return out;
    };
    // mean absolute change of channel c (-1: all) over a square of side s at (x0, y0)
    auto change = [&](const std::vector<uint16_t>& out, int x0, int y0, int s, int c) {
        double sum = 0.0;
        int n = 0;
        for (int y = y0; y < y0 + s; ++y)
            for (int x = x0; x < x0 + s; ++x)
                for (int k = 0; k < 3; ++k)
                    if (c < 0 || c == k) {
                        const size_t i = (size_t(y) * w + x) * 3 + k;
                        sum += std::abs(int(out[i]) - int(source[i]));
                        ++n;
                    }
        return sum / n;
    };
    const std::vector<uint16_t> balanced = develop(eWHITEBALANCE_RED, 0.8f);
    // Over the left h×h square, red and blue must change by different amounts.
    EXPECT_NE(change(balanced, 0, 0, h, 0), change(balanced, 0, 0, h, 2));
    EXPECT_GT(change(balanced, 0, 0, h, -1), 10.0);

    // the zoom on a horizontal ramp: red moves at the sides, not in the middle
    std::vector<uint16_t> ramp(size_t(w) * h * 3), zoomed(ramp.size(), 0);
    // The value in every channel is column × 400. For example, column 10 gives 4000.
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = uint16_t((i / 3 % size_t(w)) * 400);
    SRawValueBlock b = neutralBlock();
    b.setValue(eCOLOR_CA_RED, 0.9f);
    CalcRAWAdjustOnBuffer(b, &image, w, h, ramp.data(), zoomed.data(), -1, 0, 1, 1);
    auto red = [&](int x, int y) { return int(zoomed[(size_t(y) * w + x) * 3]) - int(ramp[(size_t(y) * w + x) * 3]); };
    // The zoom is about the centre, so red there is unchanged, while at the sides it moves by more
    // than 50 units in opposite directions.
    EXPECT_EQ(red(w / 2, h / 2), 0);
    EXPECT_GT(red(10, h / 2), 50);       // the sides move apart, in opposite directions
    EXPECT_LT(red(w - 11, h / 2), -50);

    const std::vector<uint16_t> vignette = develop(eDISTORTION_VIGNETTE, 0.1f);
    // A 10-pixel corner square must change by more than twice the centre square's change, plus 10.
    EXPECT_GT(change(vignette, 0, 0, 10, -1), 2.0 * change(vignette, w / 2 - 5, h / 2 - 5, 10, -1) + 10.0);
}
