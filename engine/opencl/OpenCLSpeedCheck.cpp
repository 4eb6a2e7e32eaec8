// Kernel speed check: times kernels that exist for the CPU and the OpenCL
// device once per machine, keeps the answers as the kernel CPU flags and
// stores them in kernel.ini for the next 19 starts.
#include "opencl/OpenCLManager.h"

#include "MP_Classify.h"
#include "MP_State.h"
#include "MP_Timer.h"
#include "MP_WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <random>

namespace {

// Times a set of image kernels on a fixed synthetic 700 x 700 RGB48 image, once forced to the CPU
// and once on the default path, and stores a per-kernel flag that says whether the CPU won. The
// results are kept in kernel.ini as a start counter plus one value per flag. readKernelSettings
// loads the flags while the counter stays below kRecheckAfter and writes back the incremented
// counter. It returns false when the file is missing or too old, and writeKernelSettings then
// saves the current flags. g_startCounter is the state the two share: 0 means the flags were not
// taken from the file.
int32_t g_startCounter = 0;

// The stored counter is read back plus one. After writeKernelSettings stores 0, the reads give 1
// to 19 and load the file. The twentieth read gives 20 and is rejected.
constexpr int32_t kRecheckAfter = 20;
// Flags from index kFlagsRead up to MP_CPUFLAG_COUNT are written by writeKernelSettings but are
// not set from the file on load.
constexpr int32_t kFlagsRead = 8;  // the HDR merge flags are never read back
const char* const kCounterKey = "forceCPU_MP_loaded";
const char* const kUnderscores = "_____________________________________________________________";

// The key is "forceCPU_" followed by the string MP_GetKernelCPUFlagKernel gives for the flag, so
// changing that string leaves the stored value unread.
QString flagKey(int32_t flag)
{
    return QStringLiteral("forceCPU_") + QString::fromLatin1(MP_GetKernelCPUFlagKernel(flag));
}

// Zeroes rows 0 to 4 over their full length, then sets a base state: row 1 gets six equal pairs 0,
// 0.2 … 1.0, and rows 2 and 4 get 100 in their second entry.
void setBaseRows(MP_Params* p)
{
    for (int r = 0; r <= 4; ++r)
        std::memset(p->p[r], 0, sizeof(p->p[r]));
    p->p[0][0] = 0.4f;
    for (int i = 0; i < 6; ++i) {
        p->p[1][2 * i] = 0.2f * float(i);
        p->p[1][2 * i + 1] = 0.2f * float(i);
    }
    p->p[2][1] = 100.0f;
    p->p[4][1] = 100.0f;
}

}  // namespace

// The CPU counts as faster only when its time plus the copy time is under 98% of the GPU time. For
// example, 40 + 5 over 50 gives 0.9, so CPU; 45 + 5 over 50 gives 1.0, so GPU. A GPU time of 0
// gives inf or NaN, and the comparison is false.
bool MP_IsCpuFasterRatio(double tCPU, double tGPU, double copyTime)
{
    return float((tCPU + copyTime) / tGPU) < 0.98f;
}

QString OpenCLManager::kernelSettingsPath()
{
    return QDir::homePath() + QStringLiteral("/Mireval standard/kernel.ini");
}

int32_t OpenCLManager::startCounter() { return g_startCounter; }

namespace {

// kernel.ini replaced whole by what `fill` makes of it; a failure keeps the
// previous file and is logged (the check runs again at a later start).
bool writeKernelIni(const std::function<void(QSettings&)>& fill)
{
    // why stays as the message when mkpath fails; otherwise it is passed on to MP_WriteIniWhole.
    const QString path = OpenCLManager::kernelSettingsPath();
    QString why = QStringLiteral("the folder could not be created");
    if (QDir().mkpath(QFileInfo(path).absolutePath()) &&
        MP_WriteIniWhole(path, fill, MP_IniKeep, &why))
        return true;
    std::cout << "File not written: " << QDir::toNativeSeparators(path).toStdString() << " ("
              << why.toStdString() << ")" << std::endl;
    return false;
}

}  // namespace

bool OpenCLManager::readKernelSettings()
{
    const QString path = kernelSettingsPath();
    if (!QFile::exists(path)) {
        g_startCounter = 0;
        return false;
    }
    const QSettings settings(path, QSettings::IniFormat);
    // A missing key reads as 0 and gives 1. A stored 4294967295 wraps to 0 on the unsigned add,
    // and the check below rejects it.
    g_startCounter = int32_t(settings.value(kCounterKey, 0).toUInt() + 1);
    if (g_startCounter < 1 || g_startCounter >= kRecheckAfter) {
        g_startCounter = 0;
        return false;
    }
    for (int32_t flag = 0; flag < kFlagsRead; ++flag)
        MP_SetKernelCPUFlag(flag, int32_t(settings.value(flagKey(flag), 0).toUInt()));
    // Only the counter is written here. A failed write is logged but still returns true, since the
    // flags were already set.
    writeKernelIni([](QSettings& ini) { ini.setValue(kCounterKey, g_startCounter); });
    return true;
}

bool OpenCLManager::writeKernelSettings()
{
    // Writes the counter as it stands, which is 0 after a rejected read, together with all
    // MP_CPUFLAG_COUNT flags.
    return writeKernelIni([](QSettings& ini) {
        ini.setValue(kCounterKey, g_startCounter);
        for (int32_t flag = 0; flag < MP_CPUFLAG_COUNT; ++flag)
            ini.setValue(flagKey(flag), MP_GetKernelCPUFlag(flag));
    });
}

bool OpenCLManager::isCpuFaster(const char* name, int32_t width, int32_t height, uint16_t* source,
                                uint16_t* destination, int32_t sourceBpp, int32_t destinationBpp,
                                MP_Params* params, bool uploadInput, bool downloadOutput,
                                double copyTime)
{
    // Timing log is off for both runs and turned back on before returning. The force mode is left
    // at MP_CALCMODE_NONE.
    MP_SetTimingLog(0);
    MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
    // The two runs use identical arguments, so only the force mode differs between the
    // measurements.
    double start = MP_GetPerfCounter();
    executeKernel(name, width, height, source, destination, sourceBpp, destinationBpp, params, -1,
                  0.0f, 0.0f, uploadInput, downloadOutput);
    const double tCPU = MP_GetElapsedMs(start);

    MP_UI_SetCalcForceMode(MP_CALCMODE_NONE);
    start = MP_GetPerfCounter();
    executeKernel(name, width, height, source, destination, sourceBpp, destinationBpp, params, -1,
                  0.0f, 0.0f, uploadInput, downloadOutput);
    const double tGPU = MP_GetElapsedMs(start);

    const bool cpu = MP_IsCpuFasterRatio(tCPU, tGPU, copyTime);
    if (cpu)
        std::cout << name << " --> CPU: " << tCPU << " vs GPU: " << tGPU << std::endl;
    else
        std::cout << name << " --> GPU: " << tGPU << " vs CPU: " << tCPU << std::endl;
    MP_SetTimingLog(1);
    return cpu;
}

void OpenCLManager::compareKernelSpeeds()
{
    const double start = MP_GetPerfCounter();
    std::cout << kUnderscores << std::endl
              << "Checking kernel specific execution speeds" << std::endl;
    const int32_t w = 700, h = 700;
    // Three samples per pixel: 1,470,000 samples, or 2,940,000 bytes per buffer.
    const size_t samples = size_t(w) * h * 3;
    auto* image = static_cast<uint16_t*>(std::malloc(samples * sizeof(uint16_t)));
    auto* dest = static_cast<uint16_t*>(std::malloc(samples * sizeof(uint16_t)));
    // If either allocation fails, no flag is changed; freeing a null pointer below does nothing.
    if (image && dest) {
        // A fixed seed gives the same image on every machine; the values run from 0 to 32766.
        std::minstd_rand rng(0x12345678u);
        for (size_t i = 0; i < samples; ++i)
            image[i] = uint16_t(rng() % 32767u);
        MP_Params p;
        std::memset(&p, 0, sizeof(p));
        MP_GetLumWeights(&p.lumr, &p.lumg, &p.lumb);
        p.lummin = 0.1f;
        p.lummax = 0.9f;
        p.previewscalingfactor = 1.0f;
        p.kernel_exponent = MP_GetKernelExponent();
        p.loopstep = MP_GetLoopstep();

        auto run = [&](const char* k, bool up, bool down) {
            setBaseRows(&p);
            executeKernel(k, w, h, image, dest, 6, 6, &p, -1, 0.0f, 0.0f, up, down);
        };
        std::cout << "Calulating GPU buffer copy time ..." << std::endl;
        // An untimed first run under whatever force mode was set before.
        run("MP_calcPixelColorIntensity", true, true);
        MP_UI_SetCalcForceMode(MP_CALCMODE_NONE);
        double t = MP_GetPerfCounter();
        run("MP_calcPixelColorIntensity", true, true);
        const double t1 = MP_GetElapsedMs(t);
        // Untimed. It separates the timed run with both transfers from the timed run with neither.
        run("MP_calcPixelColorIntensity", true, false);
        t = MP_GetPerfCounter();
        run("MP_calcPixelColorIntensity", false, false);
        const double t2 = MP_GetElapsedMs(t);
        // For example, t1 = 12 ms and t2 = 8 ms give a copy time of 4 ms. Timing noise can make it
        // negative, which lowers the CPU side in MP_IsCpuFasterRatio.
        const double copy = t1 - t2;
        std::cout << "Time with Buffercopy: " << t1 << std::endl
                  << "Time without Buffercopy: " << t2 << std::endl
                  << "Time Buffercopy: " << copy << std::endl;

        auto test = [&](const char* k, int32_t size) {
            return int32_t(isCpuFaster(k, size, size, image, dest, 6, 6, &p, false, false, copy));
        };
        // Each test runs on the parameters as the previous steps left them. Here the base rows
        // remain from the last run call.
        p.p[0][0] = 0.5f;
        p.p[1][0] = 0.5f;
        MP_SetKernelCPUFlag(MP_CPUFLAG_REEXPOSEPICTURE, test("MP_calcPixelReExposePicture", w));
        p.p[0][0] = 0.4f;
        MP_SetKernelCPUFlag(MP_CPUFLAG_SYNTHETICEXPOSEPICTURE,
                            test("MP_calcPixelSyntheticExposePicture", w));
        setBaseRows(&p);
        MP_SetKernelCPUFlag(MP_CPUFLAG_COLORINTENSITY, test("MP_calcPixelColorIntensity", w));
        setBaseRows(&p);
        p.p[0][0] = 0.5f;
        MP_SetKernelCPUFlag(MP_CPUFLAG_DENOISEMEDIAN, test("MP_calcPixelDeNoiseMedian", w));
        setBaseRows(&p);
        p.p[0][0] = 0.5f;
        MP_SetKernelCPUFlag(MP_CPUFLAG_SHARPEN, test("MP_calcPixelSharpen", w));
        for (int i = 0; i <= 8; ++i)
            p.p[0][i] = 0.5f;
        MP_SetKernelCPUFlag(MP_CPUFLAG_COLORSPACECONVERSION,
                            test("MP_calcPixelColorSpaceConversion", w));
        // setBaseRows is not called here: row 0 keeps the 0.5 values, row 1 keeps its ramp apart
        // from entry 0, and rows 2 to 4 are rebuilt by hand.
        p.p[1][0] = 0.445f;
        std::memset(p.p[2], 0, sizeof(p.p[2]));
        for (int i = 0; i < 6; ++i) {
            p.p[2][2 * i] = 0.2f * float(i);
            p.p[2][2 * i + 1] = 0.2f * float(i);
        }
        std::memset(p.p[3], 0, sizeof(p.p[3]));
        p.p[3][1] = 100.0f;
        std::memset(p.p[4], 0, sizeof(p.p[4]));
        // Measured on 500 x 500, which fits within the 700 x 700 buffers. The one result sets both
        // flags.
        const int32_t lumHD = test("MP_calcPixelDeNoiseLumHD", 500);
        MP_SetKernelCPUFlag(MP_CPUFLAG_DENOISELUMHD, lumHD);
        MP_SetKernelCPUFlag(MP_CPUFLAG_HDLUMSHARPEN, lumHD);
    }
    std::free(image);
    std::free(dest);
    std::cout << "compareKernelSpeeds: " << MP_GetElapsedMs(start) << " ms" << std::endl;
}

void OpenCLManager::calcPixelPerKernelPack()
{
    std::cout << kUnderscores << std::endl << "Calculating PixelPerKernelPack" << std::endl;
    // The pack size is fixed rather than measured.
    MP_SetMaxPixelPerKernelPack(8192);
    std::cout << "MaxPixelPerKernelPack: " << MP_GetMaxPixelPerKernelPack() << std::endl
              << kUnderscores << std::endl;
}
