// kernel.ini life cycle, the speed check, a machine without the OpenCL
// library, and the probe program.
#include "opencl/OpenCLManager.h"

#include "MP_Classify.h"
#include "MP_State.h"
#include "opencl_test_support.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace test_opencl_settings {

namespace {

// Points HOME at a temporary folder for the life of the fixture.
class KernelIni : public ::testing::Test {
protected:
    // Points HOME at the temporary folder before any settings access, so kernelSettingsPath()
    // resolves inside it. The old value is saved first so TearDown can put it back. The CPU flags
    // are reset so each test starts from all zeros.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_home = qgetenv("HOME");
        qputenv("HOME", m_dir.path().toUtf8());
        MP_ResetKernelCPUFlags();
    }
    // Restores the saved HOME and clears the CPU flags again, so later tests see neither this
    // folder nor flags left by this test.
    void TearDown() override
    {
        qputenv("HOME", m_home);
        MP_ResetKernelCPUFlags();
    }
    QString iniPath() const { return m_dir.path() + "/Mireval standard/kernel.ini"; }
    int storedCounter() const
    {
        // The default of -1 tells a missing file or key apart from a stored counter of 0.
        return QSettings(iniPath(), QSettings::IniFormat).value("forceCPU_MP_loaded", -1).toInt();
    }

    QTemporaryDir m_dir;
    QByteArray m_home;
    // Constructed after m_dir and m_home in member order, and used only for reading and writing
    // kernel.ini.
    OpenCLManager m_manager;  // no library needed for the settings file
};

}  // namespace

TEST_F(KernelIni, PathIsInThePerUserProgramFolder)
{
    EXPECT_EQ(OpenCLManager::kernelSettingsPath(), iniPath());
}

// readKernelSettings returns false when this start must run the speed check, and true when it
// loaded the stored flags.
TEST_F(KernelIni, StartCounterChecksAgainEveryTwentiethStart)
{
    // First start: no file, check, write counter 0.
    EXPECT_FALSE(m_manager.readKernelSettings());
    m_manager.writeKernelSettings();
    EXPECT_EQ(storedCounter(), 0);
    // The next 19 starts load the flags and count 1..19.
    for (int start = 1; start <= 19; ++start) {
        // Each loading start writes the incremented counter to the file and also exposes it
        // through startCounter(): for example, stored 4 becomes 5 on the next start.
        EXPECT_TRUE(m_manager.readKernelSettings()) << start;
        EXPECT_EQ(storedCounter(), start);
        EXPECT_EQ(OpenCLManager::startCounter(), start);
    }
    // The start after the one that wrote 19 checks again and writes 0.
    EXPECT_FALSE(m_manager.readKernelSettings());
    EXPECT_EQ(storedCounter(), 19);  // reading alone leaves the file
    m_manager.writeKernelSettings();
    EXPECT_EQ(storedCounter(), 0);
}

// A counter of 25 lies outside the 0..19 range that a normal sequence writes, and it still ends in
// a check and a fresh 0.
TEST_F(KernelIni, HandEditedCounterMakesTheStartCheck)
{
    QDir().mkpath(m_dir.path() + "/Mireval standard");
    {
        QSettings s(iniPath(), QSettings::IniFormat);
        s.setValue("forceCPU_MP_loaded", 25);
    }
    EXPECT_FALSE(m_manager.readKernelSettings());
    m_manager.writeKernelSettings();
    EXPECT_EQ(storedCounter(), 0);
}

TEST_F(KernelIni, FlagsRoundTripButTheMergeFlagsAreNotReadBack)
{
    MP_SetKernelCPUFlag(MP_CPUFLAG_DENOISEMEDIAN, 1);
    MP_SetKernelCPUFlag(MP_CPUFLAG_HDLUMSHARPEN, 1);
    MP_SetKernelCPUFlag(MP_CPUFLAG_HDRLINEAR, 1);
    // No file exists yet, so this read reports a check start and does not touch the flags set just
    // above.
    EXPECT_FALSE(m_manager.readKernelSettings());
    m_manager.writeKernelSettings();

    QSettings s(iniPath(), QSettings::IniFormat);
    // Every flag key plus the counter makes 15 entries; DeNoiseMedian and HDRlinear are stored as
    // 1 and Sharpen as 0.
    EXPECT_EQ(s.allKeys().size(), 15);
    EXPECT_EQ(s.value("forceCPU_MP_calcPixelDeNoiseMedian").toInt(), 1);
    EXPECT_EQ(s.value("forceCPU_MP_calcPixelSharpen").toInt(), 0);
    EXPECT_EQ(s.value("forceCPU_MP_calcPixelHDRlinear").toInt(), 1);

    // Clearing the flags first means the values checked below can only have come from the file.
    // HDRLINEAR was written as 1 yet reads back as 0.
    MP_ResetKernelCPUFlags();
    EXPECT_TRUE(m_manager.readKernelSettings());
    EXPECT_EQ(MP_GetKernelCPUFlag(MP_CPUFLAG_DENOISEMEDIAN), 1);
    EXPECT_EQ(MP_GetKernelCPUFlag(MP_CPUFLAG_HDLUMSHARPEN), 1);
    EXPECT_EQ(MP_GetKernelCPUFlag(MP_CPUFLAG_SHARPEN), 0);
    EXPECT_EQ(MP_GetKernelCPUFlag(MP_CPUFLAG_HDRLINEAR), 0);
}

// The file holds a single flag and no counter key. The read still succeeds, the counter reads as
// 1, and a flag set in memory but absent from the file drops to 0.
TEST_F(KernelIni, MissingKeysReadAsZero)
{
    QDir().mkpath(m_dir.path() + "/Mireval standard");
    {
        QSettings s(iniPath(), QSettings::IniFormat);
        s.setValue("forceCPU_MP_calcPixelSharpen", 1);
    }
    MP_SetKernelCPUFlag(MP_CPUFLAG_DENOISEMEDIAN, 1);
    EXPECT_TRUE(m_manager.readKernelSettings());
    EXPECT_EQ(OpenCLManager::startCounter(), 1);
    EXPECT_EQ(MP_GetKernelCPUFlag(MP_CPUFLAG_SHARPEN), 1);
    EXPECT_EQ(MP_GetKernelCPUFlag(MP_CPUFLAG_DENOISEMEDIAN), 0);
}

TEST_F(KernelIni, StartUpSequenceWithTheDevice)
{
    MP_TestLeakCheckBeforeTheDevice();
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, 1e9);
    MP_UI_SetCalcForceMode(MP_CALCMODE_NONE);
    MP_SetMaxPixelPerKernelPack(100);
    // The calls run in start-up order: read (which must ask for a check), speed comparison, write,
    // then pack sizing. The pack size of 100 set just before is replaced by 8192.
    ASSERT_FALSE(m->readKernelSettings());
    m->compareKernelSpeeds();
    m->writeKernelSettings();
    m->calcPixelPerKernelPack();

    EXPECT_EQ(MP_GetMaxPixelPerKernelPack(), 8192);
    EXPECT_EQ(MP_UI_GetCalcForceMode(), MP_CALCMODE_NONE);
    EXPECT_EQ(MP_GetTimingLog(), 1);
    // The speed check leaves these two flags with the same value.
    EXPECT_EQ(MP_GetKernelCPUFlag(MP_CPUFLAG_HDLUMSHARPEN),
              MP_GetKernelCPUFlag(MP_CPUFLAG_DENOISELUMHD));
    QSettings s(iniPath(), QSettings::IniFormat);
    EXPECT_EQ(s.value("forceCPU_MP_loaded").toInt(), 0);
    EXPECT_EQ(s.value("forceCPU_MP_calcPixelHDRsatlig").toInt(), 0);
    for (int flag = 0; flag < MP_CPUFLAG_COUNT; ++flag) {
        const int v = MP_GetKernelCPUFlag(flag);
        EXPECT_TRUE(v == 0 || v == 1) << flag;
    }
    // Cleared so that the run below is not sent to the CPU by flags the speed check chose.
    MP_ResetKernelCPUFlags();

    // The check leaves a 700 x 700 image on the device; a larger image with
    // upload on runs on the device all the same.
    const auto src = MP_TestNoise(720, 4, 21);
    std::vector<uint16_t> out(src.size()), expected(src.size());
    MP_Params p = MP_TestParams();
    p.p[0][0] = 0.5f;
    p.p[1][0] = 0.65f;
    MP_TestReExposeCPU(src.data(), expected.data(), src.size(), &p);
    // Zeroed so the check after the run shows that no CPU fallback took place.
    g_testCPURuns = 0;
    ASSERT_EQ(m->executeKernel("MP_calcPixelReExposePicture", 720, 4,
                               const_cast<uint16_t*>(src.data()), out.data(), 6, 6, &p, -1, 0, 0),
              MP_SUCCESS);
    EXPECT_EQ(g_testCPURuns, 0);
    int diff = 0;
    for (size_t i = 0; i < out.size(); ++i)
        diff = std::max(diff, std::abs(int(out[i]) - int(expected[i])));
    // The device result may differ from the CPU reference by at most 2 per sample.
    EXPECT_LE(diff, 2);
}

TEST(OpenCLLibrary, MachineWithoutOpenCLRunsOnTheCPU)
{
    OpenCLSettingsScope scope;
    OpenCLManager manager;
    // The library name cannot be found, so the load fails and the manager reports no library.
    EXPECT_FALSE(manager.loadLibrary("libNoSuchOpenCLRuntime"));
    EXPECT_FALSE(manager.isLibraryLoaded());
    MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU, 123.0);
    // Without a library the memory query returns -1 and resets the stored size to 0.
    // Initialisation fails for both device modes.
    EXPECT_EQ(manager.setMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU), -1);
    EXPECT_EQ(MP_UI_GetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU), 0.0);
    EXPECT_EQ(manager.init(MP_CALCMODE_OPENCL_GPU), -1);
    EXPECT_EQ(manager.init(MP_CALCMODE_OPENCL_CPU), -1);

    // Even a forced device mode ends on the CPU.
    MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, 0.0);
    MP_UI_SetCalcForceMode(MP_CALCMODE_OPENCL_GPU);
    // The installed runner counts its calls in g_testCPURuns, which lets the test see the
    // fallback.
    manager.setCPUKernelRunner(&MP_TestCPURunner);
    const int w = 6, h = 9;
    const auto src = MP_TestNoise(w, h, 22);
    std::vector<uint16_t> out(src.size()), expected(src.size());
    MP_TestShiftCPU(w, h, src.data(), expected.data());
    MP_Params p = MP_TestParams();
    g_testCPURuns = 0;
    EXPECT_EQ(
        manager.executeKernel("MP_calcPixelTestShift", w, h, const_cast<uint16_t*>(src.data()),
                              out.data(), 6, 6, &p, -1, 0, 0),
        MP_SUCCESS);
    // Exactly one CPU run happens, and the calculation mode switches to CPU even though the GPU
    // was forced.
    EXPECT_EQ(g_testCPURuns, 1);
    EXPECT_EQ(MP_UI_GetCalcMode(), MP_CALCMODE_CPU);
    EXPECT_EQ(out, expected);
}

#ifdef MP_FAKE_OPENCL_PATH
TEST(OpenCLLibrary, MissingEntryPointStopsTheLoad)
{
    OpenCLManager manager;
    std::ostringstream log;
    // std::cout is redirected so the loader's log can be inspected. The old buffer is restored
    // before any assertion, so failure messages print normally.
    std::streambuf* old = std::cout.rdbuf(log.rdbuf());
    const bool loaded = manager.loadLibrary(MP_FAKE_OPENCL_PATH);
    std::cout.rdbuf(old);
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(manager.isLibraryLoaded());
    const std::string text = log.str();
    size_t successes = 0;
    for (size_t at = text.find("SUCCESS checkFuncPtr: "); at != std::string::npos;
         at = text.find("SUCCESS checkFuncPtr: ", at + 1))
        ++successes;
    // 20 entry points pass before clFlush fails. clFinish never appears in the log, which shows
    // that the load stops at the first missing entry point.
    EXPECT_EQ(successes, 20u) << text;
    EXPECT_NE(text.find("ERROR checkFuncPtr: clFlush"), std::string::npos) << text;
    EXPECT_EQ(text.find("clFinish"), std::string::npos) << text;
    EXPECT_EQ(text.find("OpenCL.dll loaded"), 0u);
}
#endif

#ifdef MP_GPUPROBE_PATH
TEST(GpuProbe, ExitCodes)
{
    // QProcess::execute returns the probe's exit code. It is non-zero for an unknown runtime
    // library and for an unknown argument.
    auto run = [](const QStringList& args) { return QProcess::execute(MP_GPUPROBE_PATH, args); };
    EXPECT_NE(run({"cpu", "libNoSuchOpenCLRuntime.so"}), 0);
    EXPECT_NE(run({"bogus"}), 0);
    std::string why;
    // The positive cases need a working OpenCL runtime; without one the test is skipped with the
    // reason given.
    if (!MP_TestOpenCL(&why))
        GTEST_SKIP() << why;
    EXPECT_EQ(run({"cpu"}), 0);  // PoCL's CPU device answers
    EXPECT_EQ(run({"any"}), 0);
}
#endif

}  // namespace test_opencl_settings
