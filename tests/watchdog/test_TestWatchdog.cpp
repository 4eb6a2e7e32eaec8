// The watchdog every test program links, tried on a program that hangs on
// purpose: with a short limit from the environment it prints each thread's
// stack, naming where each waits, and ends the program; a program whose tests
// keep starting is left alone however long it runs in all.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>

namespace {

struct SRun {
    int status = -1;  // exit code, or 128 + the signal that ended it
    std::string output;
    double seconds = 0.0;
};

// The probe program with the tests of filter and the watchdog's limit; a
// probe the watchdog does not end is killed after two minutes.
SRun runProbe(const std::string& filter, const std::string& limit)
{
    const std::string command = "ulimit -c 0; MIREVAL_TEST_WATCHDOG_SECONDS=" + limit +
                                " exec timeout -s KILL 120 '" MP_WATCHDOG_PROBE "' --gtest_filter=" + filter +
                                " 2>&1";
    SRun run;
    const auto start = std::chrono::steady_clock::now();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    while (const size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.status = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    return run;
}

// The lines of one thread's stack, from its heading to the next thread's.
std::string stackOfMainThread(const std::string& output)
{
    const size_t heading = output.find("(main thread)");
    if (heading == std::string::npos)
        return {};
    return output.substr(heading, output.find("--- thread", heading) - heading);
}

}  // namespace

TEST(TestWatchdog, AHangingProgramIsEndedWithTheStackOfEachThread)
{
    const SRun run = runProbe("HangOnPurpose.*", "1");
    EXPECT_EQ(run.status, 128 + SIGABRT) << run.output;
    EXPECT_LT(run.seconds, 60.0);
    EXPECT_NE(run.output.find("=== test watchdog: no test started or ended for 1 s; the program was at: "
                              "HangOnPurpose.MainThreadJoinsAThreadThatNeverEnds ==="),
              std::string::npos)
        << run.output;
    EXPECT_NE(stackOfMainThread(run.output).find("probe::joinTheWaitingThread("), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("probe::waitForAWakeThatNeverComes()"), std::string::npos) << run.output;
    // The thread that blocks every signal is named, and holds nothing up.
    EXPECT_NE(run.output.find("(did not answer)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("=== test watchdog: the program is ended ==="), std::string::npos) << run.output;
}

TEST(TestWatchdog, TestsThatKeepStartingAreLeftAlone)
{
    // Three tests of 1.5 s each against a limit of 4 s.
    const SRun run = runProbe("SlowButMoving.*", "4");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("test watchdog"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[  PASSED  ] 3 tests"), std::string::npos) << run.output;
}
