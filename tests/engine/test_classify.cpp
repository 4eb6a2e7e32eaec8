/*
 * Tests the name-keyed kernel classification: whether a parameter block has any effect, the
 * footprint radius, and the whole-image, tonemapping, original-image, loop-step and CPU-only
 * tables. Names no table knows fall back to defaults, and a name that begins several kernel names
 * matches each of them. Counts over the dispatcher's kernel list pin each table's size. The
 * CPU-only answer also reads global per-kernel flags and the TM variant, which the ClassifyCPU
 * fixture resets around each test. One test checks that answer against the kernel macros and
 * disable defines of the OpenCL program source.
 */
#include "MP_Classify.h"
#include "MP_Dispatcher.h"
#include "MP_State.h"
#include "opencl/OpenCLManager.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace test_classify {

namespace {

// Every byte of the block is zeroed, so each case starts from all-zero controls and sets only what
// it tests.
std::unique_ptr<MP_Params> zeroBlock()
{
    auto b = std::make_unique<MP_Params>();
    std::memset(b.get(), 0, sizeof(MP_Params));
    return b;
}

// The i-th value goes to p[i][0], starting at row 0.
void setRows(MP_Params& b, std::initializer_list<float> values)
{
    int r = 0;
    for (float v : values)
        b.p[r++][0] = v;
}

// fill writes a case's controls into the zeroed block, and effect is the 0 or 1 expected from
// MP_KernelHasEffect; label only names the case in failure traces.
struct EffectCase {
    const char* label;
    const char* name;
    std::function<void(MP_Params&)> fill;
    int32_t effect;
};

// Sets p[r][0] = v.
std::function<void(MP_Params&)> row(int r, float v)
{
    return [=](MP_Params& p) { p.p[r][0] = v; };
}

TEST(Classify, HasEffect)
{
    auto lightShadow = [](float a, float b, float c, float d, float e) {
        return [=](MP_Params& p) { setRows(p, {a, b, c, d, e}); };
    };
    // Six control points go in row 0, with x at 0, 0.2, ..., 1.0 in the even columns and y equal
    // to x in the odd ones, except the last y. A lastY of 1.0 gives the diagonal.
    auto gradation = [](float lastY) {
        return [=](MP_Params& p) {
            for (int i = 0; i < 6; ++i) {
                p.p[0][2 * i] = 0.2f * float(i);
                p.p[0][2 * i + 1] = i == 5 ? lastY : 0.2f * float(i);
            }
        };
    };
    // Rows 0 to rows - 1 get v, and row `rows` gets last. For example, allRows(8, 0.5f, 0) sets
    // rows 0..7 to 0.5 and row 8 to 0.
    auto allRows = [](int rows, float v, float last) {
        return [=](MP_Params& p) {
            for (int r = 0; r < rows; ++r)
                p.p[r][0] = v;
            p.p[rows][0] = last;
        };
    };
    // The pairs pin each threshold. Colour temperature 0.3545 expects no effect and 0.3555 an
    // effect. For light and shadow, a move of 0.002 from 1, 0, 0.5, 0.5, 0 in any one row is an
    // effect, while the neutral case's 0.999 in row 0 is not. Black and white correction counts
    // 0.5005 in every row, though hue expose ignores it. MP_calcPixelMandelbrot expects an effect
    // even with all-zero controls.
    const EffectCase cases[] = {
        {"sharpen off", "MP_calcPixelSharpen", [](MP_Params&) {}, 0},
        {"sharpen opacity", "MP_calcPixelSharpen", row(2, 0.002f), 1},
        {"sharpen amount", "MP_calcPixelSharpen", row(0, 0.002f), 1},
        {"colortemp near", "MP_calcPixelColorTemperature", row(0, 0.3545f), 0},
        {"colortemp far", "MP_calcPixelColorTemperature", row(0, 0.3555f), 1},
        {"colormix zero", "MP_calcPixelColorMix", [](MP_Params&) {}, 0},
        {"colormix tiny", "MP_calcPixelColorMix", row(0, 0.0005f), 1},
        {"lightshadow neutral", "MP_calcPixelLightShadow", lightShadow(.999f, 0, .5f, .5f, 0), 0},
        {"lightshadow p0", "MP_calcPixelLightShadow", lightShadow(0.998f, 0, 0.5f, 0.5f, 0), 1},
        {"lightshadow p1", "MP_calcPixelLightShadow", lightShadow(1, 0.002f, 0.5f, 0.5f, 0), 1},
        {"lightshadow p2", "MP_calcPixelLightShadow", lightShadow(1, 0, 0.502f, 0.5f, 0), 1},
        {"lightshadow p3", "MP_calcPixelLightShadow", lightShadow(1, 0, 0.5f, 0.498f, 0), 1},
        {"lightshadow p4", "MP_calcPixelLightShadow", lightShadow(1, 0, 0.5f, 0.5f, 0.002f), 1},
        {"whitebalance grey", "MP_calcPixelWhitebalance",
         [](MP_Params& p) { p.p[0][2] = p.p[0][3] = p.p[0][4] = 0.6f; }, 0},
        {"whitebalance tinted", "MP_calcPixelWhitebalance",
         [](MP_Params& p) {
             p.p[0][2] = p.p[0][3] = 0.6f;
             p.p[0][4] = 0.602f;
         },
         1},
        {"gradation diagonal", "MP_calcPixelGradationLagrange", gradation(1.0f), 0},
        {"gradation moved", "MP_calcPixelGradationLagrange", gradation(0.998f), 1},
        {"loggradation diagonal", "MP_calcPixelLogGradationLagrange", gradation(1.0f), 0},
        {"huexpose middle", "MP_calcPixelHueExpose", allRows(6, 0.5005f, 0), 0},
        {"palette middle", "MP_calcPixelColorPalette", allRows(8, 0.5009f, 0), 0},
        {"bwcorrection narrow", "MP_calcPixelBWcorrection", allRows(8, 0.5f, 0), 0},
        {"bwcorrection outside narrow", "MP_calcPixelBWcorrection", allRows(8, 0.5005f, 0), 1},
        {"basictools", "MP_calcPixelBasicTools", allRows(3, 0.5f, 0), 0},
        {"localcontrast quarter", "MP_calcPixelLocalContrast", row(1, 0.25f), 0},
        {"softdetail half", "MP_calcPixelSoftDetail", row(1, 0.5f), 0},
        {"softdetail quarter", "MP_calcPixelSoftDetail", row(1, 0.25f), 1},
        {"manualbw", "MP_calcPixelmanualbwpoint", row(1, 1.0f), 0},
        {"always", "MP_calcPixelMandelbrot", [](MP_Params&) {}, 1},
        {"unknown", "MP_calcPixel3dlight", [](MP_Params&) {}, 1},
    };
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.label);
        auto b = zeroBlock();
        c.fill(*b);
        EXPECT_EQ(MP_KernelHasEffect(c.name, b.get()), c.effect);
    }
    // A null block or a null name expects 1, as does a name no table knows.
    EXPECT_EQ(MP_KernelHasEffect("MP_calcPixelSharpen", nullptr), 1);
    EXPECT_EQ(MP_KernelHasEffect(nullptr, zeroBlock().get()), 1);
}

// p00 is stored in p[0][0] and s in previewscalingfactor before the radius query.
struct RadiusCase {
    const char* name;
    float p00;
    float s;
    int32_t radius;
};

TEST(Classify, Radius)
{
    // For TMfattal the cases fit p00 x s x 500, truncated toward zero: 0.5 x 0.5 x 500 = 125, and
    // -0.0031 x 500 = -1.55 gives -1. Other kernels expect fixed radii whatever the inputs. A null
    // name expects 500, like the unknown MP_calcPixel3dlight.
    const RadiusCase cases[] = {
        {"MP_calcPixelTMfattal", 0.5f, 0.5f, 125},
        {"MP_calcPixelDeNoiseColor", 0.3f, 1.0f, 5},
        {"MP_calcPixelStyleHolga", 0.9f, 0.25f, 20},
        {"MP_calcPixelHDRlinBlurHorVer", 7.9f, 0.1f, 7},
        {"MP_calcPixelRadialBlur", 0.5f, 1.0f, 100},
        {"MP_calcPixelChromaticAberration", 0.5f, 1.0f, 15},
        {"MP_calcPixelDeNoiseVariance", 1.0f, 0.5f, 25},
        {"MP_calcPixelPaintbrush", 0.0f, 1.0f, 5},
        {"MP_calcPixelBokehLight", 0.0f, 0.0f, 256},
        {"MP_calcPixelDeNoiseLumHD", 0.0f, 0.0f, 80},
        {"MP_calcPixelKernelSharpen", 0.0f, 0.0f, 25},
        {"MP_calcPixelDoppler", 0.0f, 0.0f, 10},
        {"MP_calcPixelSubDeNoiseAverage", 0.0f, 0.0f, 2},
        {"MP_calcPixelSharpen", 9.0f, 9.0f, 1},
        {"MP_calcPixelManualRGBpoint", 1.0f, 1.0f, 0},
        {"MP_calcPixelRetinex", 1.0f, 1.0f, 0},
        {"MP_calcPixelHDRaverage", 1.0f, 1.0f, 0},
        {"MP_calcPixel3dlight", 1.0f, 1.0f, 500},
        {"", 1.0f, 1.0f, 1},  // decided by the last table kernel, HDRlinBlurHorVer
        {nullptr, 1.0f, 1.0f, 500},
        // Truncation toward zero, also below zero; saturation far outside.
        {"MP_calcPixelTMfattal", -0.0031f, 1.0f, -1},
        {"MP_calcPixelTMfattal", 1e30f, 1.0f, INT32_MAX},
        {"MP_calcPixelTMfattal", -1e30f, 1.0f, INT32_MIN},
    };
    for (const RadiusCase& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        auto b = zeroBlock();
        b->p[0][0] = c.p00;
        b->previewscalingfactor = c.s;
        EXPECT_EQ(MP_GetKernelRadius(c.name, b.get()), c.radius);
    }
}

// Counts the dispatcher's kernels, by index, whose name the predicate accepts; the totals below
// pin each table's size.
int32_t countKernels(const std::function<bool(const char*)>& pred)
{
    int32_t n = 0;
    for (int32_t i = 0; i < MP_GetDispatcherKernelCount(); ++i)
        n += pred(MP_GetDispatcherKernelName(i)) ? 1 : 0;
    return n;
}

// Every name of the fixed tables is a kernel of the dispatcher, so each
// table reaches exactly as many kernels as it lists.
TEST(Classify, TablesCoverTheirKernels)
{
    auto b = zeroBlock();
    b->p[0][0] = 1.0f;
    b->previewscalingfactor = 1.0f;
    auto radius0 = [&](const char* n) { return MP_GetKernelRadius(n, b.get()) == 0; };
    EXPECT_EQ(countKernels(radius0), 155);
    EXPECT_EQ(countKernels([](const char* n) { return MP_KernelNeedsWholeImage(n) == 1; }), 49);
    EXPECT_EQ(countKernels([](const char* n) { return MP_KernelIsTonemapping(n) == 1; }), 16);
    EXPECT_EQ(countKernels([](const char* n) { return MP_KernelNeedsOriginal(n) == 1; }), 2);
    auto factor09 = [](const char* n) { return MP_GetKernelLoopstepFactor(n) == 0.9f; };
    EXPECT_EQ(countKernels(factor09), 12);
}

class ClassifyCPU : public testing::Test {
protected:
    void SetUp() override
    {
        // The TM variant is saved before SetUp sets it to 0 and is restored in TearDown. The CPU
        // flags are cleared on both sides, so each test starts from all flags clear and variant 0.
        m_iVariant = MP_GetTMVariant();
        MP_ResetKernelCPUFlags();
        MP_SetTMVariant(0);
    }
    void TearDown() override
    {
        MP_ResetKernelCPUFlags();
        MP_SetTMVariant(m_iVariant);
    }
    int32_t m_iVariant = 0;
};

TEST_F(ClassifyCPU, GroupSizes)
{
    auto cpuOnly = [](const char* n) { return MP_KernelIsCPUOnly(n) != 0; };
    // 237 kernels are CPU-only with every flag clear and variant 0. Setting every flag adds 13,
    // and variant 1 adds one more.
    EXPECT_EQ(countKernels(cpuOnly), 237);
    for (int32_t f = 0; f < MP_CPUFLAG_COUNT; ++f)
        MP_SetKernelCPUFlag(f, 1);
    MP_SetTMVariant(1);
    EXPECT_EQ(countKernels(cpuOnly), 237 + 13 + 1);
}

TEST_F(ClassifyCPU, FlagsAndVariant)
{
    EXPECT_EQ(MP_KernelIsCPUOnly("MP_calcPixelDeNoiseLumIterHD"), 0);
    // This one flag moves both denoise kernels to the CPU but leaves MP_calcPixelHDLumSharpen as
    // it was.
    MP_SetKernelCPUFlag(MP_CPUFLAG_DENOISELUMHD, 1);
    EXPECT_EQ(MP_KernelIsCPUOnly("MP_calcPixelDeNoiseLumIterHD"), 1);
    EXPECT_EQ(MP_KernelIsCPUOnly("MP_calcPixelDeNoiseLumHD"), 1);
    EXPECT_EQ(MP_KernelIsCPUOnly("MP_calcPixelHDLumSharpen"), 0);

    // Measured but not read: these stay CPU-only whatever their flags.
    MP_SetKernelCPUFlag(MP_CPUFLAG_SHARPEN, 0);
    MP_SetKernelCPUFlag(MP_CPUFLAG_COLORINTENSITY, 0);
    EXPECT_EQ(MP_KernelIsCPUOnly("MP_calcPixelSharpen"), 1);
    EXPECT_EQ(MP_KernelIsCPUOnly("MP_calcPixelColorIntensity"), 1);

    EXPECT_EQ(MP_KernelIsCPUOnly("MP_calcPixelTMintense"), 0);
    // Variant 2 makes MP_calcPixelTMintense CPU-only, while -1 expects the same as variant 0.
    MP_SetTMVariant(2);
    EXPECT_EQ(MP_KernelIsCPUOnly("MP_calcPixelTMintense"), 1);
    MP_SetTMVariant(-1);
    EXPECT_EQ(MP_KernelIsCPUOnly("MP_calcPixelTMintense"), 0);

    EXPECT_EQ(MP_KernelIsCPUOnly("MP_calcPixelWarp"), 0);
    EXPECT_EQ(MP_KernelIsCPUOnly("MP_calcPixelTMfattal"), 1);
    EXPECT_EQ(MP_KernelIsCPUOnly("MP_calcPixel3dlight"), 0);
    // A name no table knows and a null name both expect 0.
    EXPECT_EQ(MP_KernelIsCPUOnly(nullptr), 0);
}

// The kernel list's device column against the OpenCL program: every device
// version belongs to a kernel that may use the device, and every kernel the
// prologue switches off stays on the CPU.
TEST_F(ClassifyCPU, DeviceRulesAgreeWithTheProgram)
{
    OpenCLManager* m = getOpenCLManager();
    ASSERT_NE(m, nullptr);
    // The program source is read as Latin-1 text.
    const QString text = QString::fromLatin1(m->programSource());
    int32_t deviceKernels = 0;
    // Device kernels are declared at the start of a line through the
    // program's kernel macros: MP_KERNEL(Name) or MP_PIXEL_KERNEL(Name, ...).
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("^MP_(?:PIXEL_)?KERNEL\\((\\w+)"),
                           QRegularExpression::MultilineOption)
            .globalMatch(text);
    while (it.hasNext()) {
        // Device names lack the MP_calcPixel prefix that dispatcher names carry, so it is
        // prepended before each lookup.
        const QByteArray name = "MP_calcPixel" + it.next().captured(1).toLatin1();
        SCOPED_TRACE(name.constData());
        EXPECT_TRUE(MP_IsDispatcherKernel(name.constData()));
        // The black and white point stretch is compiled, yet the chain keeps
        // it on the CPU.
        EXPECT_EQ(MP_KernelIsCPUOnly(name.constData()), name == "MP_calcPixelbwpoint" ? 1 : 0);
        ++deviceKernels;
    }
    // At least 14 device kernels must be found, so a pattern that stops matching fails here
    // instead of passing with no iterations.
    EXPECT_GE(deviceKernels, 14);
    int32_t disabled = 0;
    // Each CL_DISABLE_Pixel define names a kernel that must be a dispatcher kernel and CPU-only;
    // exactly 36 are expected.
    it = QRegularExpression(QStringLiteral("#define CL_DISABLE_Pixel(\\w+)")).globalMatch(text);
    while (it.hasNext()) {
        const QByteArray name = "MP_calcPixel" + it.next().captured(1).toLatin1();
        SCOPED_TRACE(name.constData());
        EXPECT_TRUE(MP_IsDispatcherKernel(name.constData()));
        EXPECT_EQ(MP_KernelIsCPUOnly(name.constData()), 1);
        ++disabled;
    }
    EXPECT_EQ(disabled, 36);
}

TEST_F(ClassifyCPU, FlagStore)
{
    MP_SetKernelCPUFlag(MP_CPUFLAG_HDRSATLIG, 1);
    EXPECT_EQ(MP_GetKernelCPUFlag(MP_CPUFLAG_HDRSATLIG), 1);
    // Indices -1 and MP_CPUFLAG_COUNT lie outside the store. Setting them changes nothing
    // readable, and reading them gives 0.
    MP_SetKernelCPUFlag(-1, 1);
    MP_SetKernelCPUFlag(MP_CPUFLAG_COUNT, 1);
    EXPECT_EQ(MP_GetKernelCPUFlag(-1), 0);
    EXPECT_EQ(MP_GetKernelCPUFlag(MP_CPUFLAG_COUNT), 0);
    EXPECT_STREQ(MP_GetKernelCPUFlagKernel(MP_CPUFLAG_REEXPOSEPICTURE),
                 "MP_calcPixelReExposePicture");
    EXPECT_STREQ(MP_GetKernelCPUFlagKernel(MP_CPUFLAG_HDRSATLIG), "MP_calcPixelHDRsatlig");
    // An out-of-range flag has no kernel name.
    EXPECT_EQ(MP_GetKernelCPUFlagKernel(MP_CPUFLAG_COUNT), nullptr);
    // Every flag index maps to a dispatcher kernel.
    for (int32_t f = 0; f < MP_CPUFLAG_COUNT; ++f)
        EXPECT_TRUE(MP_IsDispatcherKernel(MP_GetKernelCPUFlagKernel(f)));
}

TEST(Classify, SimpleQueries)
{
    // TMsigmoid and TMintense expect the default 1.0, while TMmeanlog expects 0.9.
    EXPECT_EQ(MP_GetKernelLoopstepFactor("MP_calcPixelTMmeanlog"), 0.9f);
    EXPECT_EQ(MP_GetKernelLoopstepFactor("MP_calcPixelTMsigmoid"), 1.0f);
    EXPECT_EQ(MP_GetKernelLoopstepFactor("MP_calcPixelTMintense"), 1.0f);
    EXPECT_EQ(MP_KernelNeedsWholeImage("MP_calcPixelMandelbrot"), 1);
    EXPECT_EQ(MP_KernelNeedsWholeImage("MP_calcPixelSharpen"), 0);
    EXPECT_EQ(MP_KernelIsTonemapping("MP_calcPixelLumRetinex"), 1);
    EXPECT_EQ(MP_KernelNeedsOriginal("MP_calcPixelDeNoiseRecover"), 1);
    // A name no table knows gets every default.
    const char* unknown = "MP_calcPixel3dlight";
    EXPECT_EQ(MP_KernelHasEffect(unknown, zeroBlock().get()), 1);
    EXPECT_EQ(MP_KernelNeedsWholeImage(unknown), 0);
    EXPECT_EQ(MP_KernelIsCPUOnly(unknown), 0);
    EXPECT_EQ(MP_KernelIsTonemapping(unknown), 0);
    EXPECT_EQ(MP_KernelNeedsOriginal(unknown), 0);
    EXPECT_EQ(MP_GetKernelLoopstepFactor(unknown), 1.0f);
    // A beginning of several names matches each of them.
    EXPECT_EQ(MP_KernelIsTonemapping("MP_calcPixelTMiter"), 1);
    EXPECT_EQ(MP_GetKernelLoopstepFactor("MP_calcPixelTMmean"), 0.9f);
}

}  // namespace

}  // namespace test_classify
