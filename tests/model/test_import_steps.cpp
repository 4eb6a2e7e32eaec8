/*
 * Tests what CExposure's load does with each set of import options: which kernels run and in what
 * order, their control rows, panorama switch and progress messages, and then the same options with
 * the engine's own kernels on a photograph. Each case builds an ImportRun whose FakeHost supplies
 * the options. Where calls are checked, a KernelRecorder made before the load captures every
 * kernel call made inside it, and ProgressRecorder collects the progress texts by channel.
 * RealKernelsOnAPhotograph makes no KernelRecorder and compares the resulting 16-bit images
 * directly.
 */
#include "ModelTestSupport.h"

#include "model/CExposure.h"
#include "model/FreeImageConvert.h"

#include "MP_State.h"
#include "analysis/noise/MP_NoiseEstimate.h"
#include "colour/MP_ColorSpaceTable.h"
#include "image/MP_Statistics.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace ModelTest;

namespace {

using Names = std::vector<std::string>;

// FreeImage_Load gives null when the file cannot be read, so callers check the Bitmap before use,
// as RealKernelsOnAPhotograph does.
Bitmap photo()
{
    return Bitmap(FreeImage_Load(FIF_PNG, MP_TEST_DATA_DIR "/coffee.png", 0));
}

// Members are built in declaration order, so the host and the progress recorder exist before the
// exposure is constructed and are destroyed after it.
struct ImportRun
{
    FakeHost host;
    ProgressRecorder progress;
    CExposure exposure;

    bool load(FIBITMAP* bitmap)
    {
        // The path's file name is what the progress messages begin with. The && skips Load when
        // SetImage fails. Load is handed a fresh clone rather than the caller's bitmap, which
        // later cases load again.
        return exposure.SetImage("/fotos/kaffee.png", bitmap) && exposure.Load(FreeImage_Clone(bitmap), -1.0f);
    }
};

// Loads the bitmap with the options; the one kernel run it must make.
MP_Params onlyRun(FIBITMAP* bitmap, const SImportOptions& options, float* noise = nullptr)
{
    // Made before the load so that it records the calls made inside it.
    KernelRecorder kernels;
    ImportRun run;
    run.host.options = options;
    EXPECT_TRUE(run.load(bitmap));
    // EXPECT rather than ASSERT, so the function still returns. With no call recorded it returns
    // default parameters instead of indexing an empty vector.
    EXPECT_EQ(kernels.calls.size(), 1u);
    // The noise is measured on the loaded exposure, so ControlRows can check the denoise strength
    // against it.
    if (noise)
        *noise = MP_EstimateNoise(run.exposure.m_iWidth, run.exposure.m_iHeight, run.exposure.m_pImage, 2);
    return kernels.calls.empty() ? MP_Params{} : kernels.calls[0].params;
}

// Exact float comparison of the first n entries of one row, stopping at the first mismatch. It is
// meant for values passed through unchanged, such as the colour space matrices.
bool rowEquals(const MP_Params& p, int row, const float* values, int n)
{
    for (int i = 0; i < n; ++i)
        if (p.p[row][i] != values[i])
            return false;
    return true;
}

}  // namespace

// One load per option set. The kernel names are compared in order, and the messages are compared
// on progress channel 0 only.
TEST(ImportSteps, KernelsThatRunForEachOptionSet)
{
    struct Case {
        const char* what;
        SImportOptions options;
        Names kernels;
        QStringList messages;
    };
    SImportOptions quick;
    // The comma operator chains the assignments in one statement.
    quick.denoise = true, quick.denoiseQuality = 0, quick.denoiseStrength = 0.25f;
    SImportOptions full = quick;
    full.denoiseQuality = 1;
    SImportOptions fine = quick;
    fine.denoiseQuality = 2, fine.hotPixels = true;
    SImportOptions space;
    space.colourSpace = true, space.colourSpaceIndex = 3;
    SImportOptions srgb;
    srgb.colourSpace = true, srgb.colourSpaceIndex = 0;
    SImportOptions dark;
    dark.optimize = true, dark.optimizeDarkGrey = true;
    SImportOptions darkOff;  // the check box alone does nothing
    darkOff.optimizeDarkGrey = true;
    SImportOptions hot;  // hot pixels need the denoise group
    hot.hotPixels = true;
    // Quality 0 gives the combined pre-pass, quality 1 the HD luminance denoiser, and quality 2
    // with hot pixels adds the median after it. Colour space index 0 runs nothing, while index 3
    // runs the conversion.
    const Case cases[] = {
        {"quick denoise", quick, {"MP_calcPixelCombinedPrePass"}, {"kaffee.png: Entrauschen wird berechnet"}},
        {"full denoise", full, {"MP_calcPixelDeNoiseLumHD"}, {}},
        {"fine denoise and hot pixels", fine, {"MP_calcPixelDeNoiseLumHD", "MP_calcPixelDeNoiseMedian"},
         {"kaffee.png: Hotpixel werden entfernt"}},
        {"colour space alone", space, {"MP_calcPixelColorSpaceConversion"}, {}},
        {"sRGB alone", srgb, {}, {}},
        {"dark areas", dark, {"MP_calcPixelCombinedPrePass"}, {"kaffee.png: dunkle Bereiche werden optimiert"}},
        {"dark check box alone", darkOff, {}, {}},
        {"hot pixels without denoise", hot, {}, {}},
        {"nothing", SImportOptions{}, {}, {}},
    };
    Bitmap bitmap = gradientBitmap(64, 48);
    for (const Case& c : cases) {
        KernelRecorder kernels;
        ImportRun run;
        run.host.options = c.options;
        // ASSERT inside the loop ends the whole test at the first failed load, naming its case.
        ASSERT_TRUE(run.load(bitmap.get())) << c.what;
        EXPECT_EQ(kernels.names(), c.kernels) << c.what;
        EXPECT_EQ(run.progress.texts(0), c.messages) << c.what;
        for (const KernelCall& call : kernels.calls) {
            EXPECT_TRUE(call.inPlace) << c.what;
            EXPECT_EQ(call.width, 64);
            // Only the combined pre-pass and the median kernel are expected with panorama mode 1.
            // Every other kernel gets 0.
            const bool wraps = call.name == "MP_calcPixelCombinedPrePass" || call.name == "MP_calcPixelDeNoiseMedian";
            EXPECT_EQ(call.panorama, wraps ? 1 : 0) << c.what << " " << call.name;
        }
        // The global mode must be back at 0 after each load, so a switch set for one kernel does
        // not carry into the next case.
        EXPECT_EQ(MP_GetPanoramaMode(), 0) << c.what;
    }
}

TEST(ImportSteps, ControlRows)
{
    Bitmap bitmap = gradientBitmap(64, 48);
    {
        SImportOptions o;
        o.denoise = true, o.denoiseQuality = 0, o.denoiseStrength = 0.25f;
        const MP_Params p = onlyRun(bitmap.get(), o);
        EXPECT_EQ(p.p[0][0], 0.5f);   // square root of the strength
        EXPECT_EQ(p.p[1][0], 0.0f);   // no dark-area optimisation
        EXPECT_EQ(p.p[2][0], 1.0f);   // neutral white balance
        EXPECT_EQ(p.p[2][2], 1.0f);
        // Rows 3 and 4 carry the input matrix of index 0 and the output matrix even though no
        // colour space conversion was chosen.
        EXPECT_TRUE(rowEquals(p, 3, MP_GetColorSpaceMatrix(0), 9));
        EXPECT_TRUE(rowEquals(p, 4, MP_GetColorSpaceOutputMatrix(), 9));
        EXPECT_EQ(p.loopstep, 1);
        EXPECT_EQ(p.previewscalingfactor, 1.0f);
    }
    {
        SImportOptions o;
        o.denoise = true, o.denoiseQuality = 2, o.denoiseStrength = 0.5f;
        float noise = 0.0f;
        const MP_Params p = onlyRun(bitmap.get(), o, &noise);
        // At quality 2 the strength is 0.5^0.1 × noise^0.75, clamped to 0..1. FLOAT_EQ allows a
        // few units of rounding.
        EXPECT_FLOAT_EQ(p.p[0][0], std::clamp(std::pow(0.5f, 0.1f) * std::pow(noise, 0.75f), 0.0f, 1.0f));
        EXPECT_EQ(p.p[1][0], 0.445f);
        // Six x, y pairs at x = 0, 0.2, …, 1, each with y = 1.
        const float curve[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};
        EXPECT_TRUE(rowEquals(p, 2, curve, 12));
        EXPECT_EQ(p.p[3][0], 0.0f);
        EXPECT_EQ(p.p[3][1], 100.0f);
    }
    {
        SImportOptions o;
        // Index 15 shows that row 3 follows the chosen index.
        o.colourSpace = true, o.colourSpaceIndex = 15;
        const MP_Params p = onlyRun(bitmap.get(), o);
        EXPECT_TRUE(rowEquals(p, 3, MP_GetColorSpaceMatrix(15), 9));
        EXPECT_TRUE(rowEquals(p, 4, MP_GetColorSpaceOutputMatrix(), 9));
    }
}

// The temperature is mirrored on 1,000..16,500 K before the white factors
// are taken from it.
TEST(ImportSteps, WhiteBalanceMirrorsTheTemperature)
{
    Bitmap bitmap = gradientBitmap(64, 48);
    struct Case { float chosen, used; };
    // Both ends swap, while 6484.7 K is expected to be used unchanged.
    for (const Case& c : {Case{1000.0f, 16500.0f}, Case{16500.0f, 1000.0f}, Case{6484.7f, 6484.7f}}) {
        KernelRecorder kernels;
        ImportRun run;
        run.host.options.whiteBalance = true;
        run.host.options.colourTemperature = c.chosen;
        ASSERT_TRUE(run.load(bitmap.get()));
        ASSERT_EQ(kernels.names(), Names{"MP_calcPixelCombinedPrePass"});
        float r = 0, g = 0, b = 0;
        // The expected factors are taken from the loaded image at the mirrored temperature, with a
        // tolerance of 2e-3.
        MP_GetWhiteValue(c.used, 64.0f, 48.0f, run.exposure.m_pImage, &r, &g, &b);
        const MP_Params& p = kernels.calls[0].params;
        EXPECT_NEAR(p.p[2][0], r, 2e-3f) << c.chosen;
        EXPECT_NEAR(p.p[2][1], g, 2e-3f) << c.chosen;
        EXPECT_NEAR(p.p[2][2], b, 2e-3f) << c.chosen;
        EXPECT_EQ(run.progress.texts(0), QStringList{"kaffee.png: Weißabgleich wird berechnet"});
    }
}

TEST(ImportSteps, AlignmentLeavesThePreviewToTheSeries)
{
    Bitmap bitmap = solidBitmap(64, 48, 255, 255, 255);
    for (bool detail : {false, true}) {
        KernelRecorder kernels;
        ImportRun run;
        run.host.options.alignment = true;
        run.host.options.alignDetail = detail;
        ASSERT_TRUE(run.load(bitmap.get()));
        // Without alignDetail the preview is filled from the white image (65280 = 255 × 256). With
        // it the first value stays 0, left for the series to build.
        EXPECT_EQ(run.exposure.m_pPreviewImage[0], detail ? 0 : 65280);
    }
}

// The same option sets with the engine's own kernels on a photograph.
TEST(ImportSteps, RealKernelsOnAPhotograph)
{
    Bitmap bitmap = photo();
    ASSERT_TRUE(bitmap);
    // The photograph converted with no step applied is the reference every run is compared with.
    std::vector<uint16_t> plain(600 * 400 * 3);
    ASSERT_EQ(own_FreeImage_ConvertToRGB16(bitmap.get(), plain.data(), false), 0);
    auto run = [&](const SImportOptions& options) {
        ImportRun r;
        r.host.options = options;
        EXPECT_TRUE(r.load(bitmap.get()));
        // Copies the pixels out because r, and with it the exposure, is destroyed on return.
        return std::vector<uint16_t>(r.exposure.m_pImage, r.exposure.m_pImage + plain.size());
    };
    SImportOptions srgb;
    srgb.colourSpace = true;
    EXPECT_EQ(run(srgb), plain);  // sRGB alone runs nothing

    SImportOptions full;
    full.denoise = true, full.denoiseQuality = 1, full.denoiseStrength = 0.6f;
    const auto denoised = run(full);
    EXPECT_NE(denoised, plain);
    EXPECT_EQ(run(full), denoised);  // the same input gives the same picture

    SImportOptions quick = full;
    quick.denoiseQuality = 0;
    SImportOptions balanced;
    balanced.whiteBalance = true, balanced.colourTemperature = 3000.0f;
    // Quick denoise and white balance must each change the picture, and differently from the full
    // denoise.
    for (const SImportOptions& o : {quick, balanced}) {
        const auto result = run(o);
        EXPECT_NE(result, plain);
        EXPECT_NE(result, denoised);
    }
}
