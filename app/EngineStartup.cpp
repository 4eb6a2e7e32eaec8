/*
 * Sets the engine up at start. initEngine starts it on the CPU, startOpenCL then tries one OpenCL
 * device kind and falls back to the CPU on failure, and prepareKernelDecisions tunes the kernels
 * once OpenCL is ready. Each step logs its calls to standard output, so the log shows how far
 * start-up came.
 */
#include "EngineStartup.h"

#include "ProgramInfo.h"
#include "StartupLog.h"

#include "GUI/Progress.h"
#include "engine/MP_Engine.h"
#include "engine/MP_Progress.h"
#include "engine/opencl/OpenCLManager.h"
#include "platform/PlatformFacts.h"

#include <FreeImage.h>

#include <QDir>
#include <QProcess>
#include <QThread>

#include <iostream>
#include <string>

namespace {

const std::string kUnderscores(61, '_');
constexpr int kProbeTimeoutMs = 30000;

const char* modeName(int mode)
{
    // Any mode other than MP_CALCMODE_OPENCL_CPU is named, and treated, as the GPU kind.
    return mode == MP_CALCMODE_OPENCL_CPU ? "MP_CALCMODE_OPENCL_CPU" : "MP_CALCMODE_OPENCL_GPU";
}

int otherDeviceMode(int mode)
{
    return mode == MP_CALCMODE_OPENCL_CPU ? MP_CALCMODE_OPENCL_GPU : MP_CALCMODE_OPENCL_CPU;
}

// Exit code of the probe; -2 when it could not start, -1 when it crashed or
// hung (the codes of a failed program run).
int runProbe(const QString& program, int mode)
{
    // The probe runs as a separate process with the argument "cpu" or "gpu", so a device that
    // crashes or hangs takes down only the probe.
    QProcess probe;
    probe.start(program,
                {mode == MP_CALCMODE_OPENCL_CPU ? QStringLiteral("cpu") : QStringLiteral("gpu")});
    if (!probe.waitForStarted())
        return -2;
    if (!probe.waitForFinished(kProbeTimeoutMs)) {
        // A probe still running after the timeout is killed and then waited for, so it does not
        // outlive the call.
        probe.kill();
        probe.waitForFinished();
        return -1;
    }
    return probe.exitStatus() == QProcess::NormalExit ? probe.exitCode() : -1;
}

int initDevice(int mode, const QString& probeProgram)
{
    // Checked before the probe: a 32-bit process on a 64-bit system returns -2 and runs nothing
    // else.
    if (Platform::isThirtyTwoBitOnSixtyFourBit()) {
        std::cout << "Runnung 32-Bit Version on 64-bit System" << std::endl;
        return -2;
    }
    const int probe = runProbe(probeProgram, mode);
    std::cout << "gpuprobe.exe = " << probe << std::endl;
    if (probe != 0)
        return -1;
    OpenCLManager* manager = getOpenCLManager();
    if (!manager->loadLibrary())
        return -1;
    const int limit = manager->setMaxMemAllocSize(mode);
    std::cout << "g_OpenCLManager.setMaxMemAllocSize finished, error: " << limit << std::endl;
    if (limit != 0)
        return -1;
    std::cout << "call MP_UI_SetCalcMode(" << modeName(mode) << ")" << std::endl;
    MP_UI_SetCalcMode(mode);
    std::cout << "OpenCL " << (mode == MP_CALCMODE_OPENCL_CPU ? "CPU" : "GPU")
              << " -> possible maximum picture size: " << MP_UI_GetMaxPictureSize(mode)
              << " Megapixel" << std::endl;
    std::cout << "call MP_UI_SetMaxMemAllocSize(" << modeName(otherDeviceMode(mode)) << ",0.0)"
              << std::endl;
    // Only the chosen device kind keeps a memory limit; the other kind's limit is set to zero.
    MP_UI_SetMaxMemAllocSize(otherDeviceMode(mode), 0.0);
    std::cout << "call g_OpenCLManager.init(" << modeName(mode) << ")" << std::endl;
    return manager->init(mode) == 0 ? 0 : -1;
}

}  // namespace

QString probeProgramPath() { return Program::programFolderPath() + QStringLiteral("/gpuprobe"); }

void initEngine()
{
    // The textures folder is taken from the current folder, not the program folder; the byte array
    // keeps the path alive for the call.
    const QByteArray textures = (QDir::currentPath() + QStringLiteral("/textures/")).toLocal8Bit();
    MP_Init(textures.constData(), QThread::idealThreadCount());
    std::cout << "Setting IdealThreadCount: " << MP_GetThreadCount() << std::endl;
    std::cout << kUnderscores << std::endl
              << "Checking availability of calculation methods" << std::endl;
    MP_UI_SetCalcMode(MP_CALCMODE_CPU);
    MP_UI_SetMaxMemAllocSize(MP_CALCMODE_CPU, 1073741824.0);
    std::cout << "CPU -> possible maximum picture size: "
              << MP_UI_GetMaxPictureSize(MP_CALCMODE_CPU) << " Megapixel" << std::endl;
}

int startOpenCL(int mode, const QString& probeProgram)
{
    const int status = initDevice(mode, probeProgram);
    std::cout << "siErrorFlag: " << status << std::endl;
    if (status != 0) {
        std::cout << "OpenCL init failed" << std::endl;
        // On failure both OpenCL kinds lose their memory limit and the engine is forced to the
        // CPU; on success no mode is forced.
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, 0.0);
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU, 0.0);
        std::cout << "call MP_UI_SetCalcForceMode(MP_CALCMODE_CPU)" << std::endl;
        MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
    } else {
        std::cout << "OpenCL init successful" << std::endl;
        std::cout << "call MP_UI_SetCalcForceMode(MP_CALCMODE_NONE)" << std::endl;
        MP_UI_SetCalcForceMode(MP_CALCMODE_NONE);
    }
    std::cout << kUnderscores << std::endl << "OpenCL initialisation finished" << std::endl;
    return status;
}

void registerFreeImageMessages()
{
    // The lambda captures nothing, so it converts to the plain function pointer FreeImage expects.
    FreeImage_SetOutputMessage([](FREE_IMAGE_FORMAT format, const char* message) {
        freeImageMessageHandler(int(format), message);
    });
    (void)routeTiffMessages();
}

void prepareKernelDecisions()
{
    OpenCLManager* manager = getOpenCLManager();
    // The speed comparison and its write happen only when the stored settings could not be read;
    // the pack size is computed either way.
    if (!manager->readKernelSettings()) {
        manager->compareKernelSpeeds();
        manager->writeKernelSettings();
    }
    manager->calcPixelPerKernelPack();
}

void connectEngineProgress()
{
    installProgressSink();
    MP_SetProgressFractionHook(MP_GetProgressSink());
}
