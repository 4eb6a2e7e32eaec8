// Run by the watchdog's test with a short limit, never by CTest: a test that
// hangs on purpose, and tests that together take longer than the limit.
#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace probe {

std::mutex g_mutex;
std::condition_variable g_never;

// The waits keep their own frames (no inlining, no tail calls), so the
// stacks name them.
__attribute__((noinline)) void waitForAWakeThatNeverComes()
{
    std::unique_lock<std::mutex> lock(g_mutex);
    g_never.wait(lock, [] { return false; });
    asm volatile("" ::: "memory");
}

__attribute__((noinline)) void joinTheWaitingThread(std::thread& thread)
{
    thread.join();
    asm volatile("" ::: "memory");
}

// A thread that blocks every signal, as some libraries' threads do.
void sleepDeaf()
{
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}

}  // namespace probe

TEST(HangOnPurpose, MainThreadJoinsAThreadThatNeverEnds)
{
    std::thread(probe::sleepDeaf).detach();
    std::thread waiting(probe::waitForAWakeThatNeverComes);
    probe::joinTheWaitingThread(waiting);
}

// Three tests of 1.5 s each: longer in all than the limit the test gives.
TEST(SlowButMoving, One) { std::this_thread::sleep_for(std::chrono::milliseconds(1500)); }
TEST(SlowButMoving, Two) { std::this_thread::sleep_for(std::chrono::milliseconds(1500)); }
TEST(SlowButMoving, Three) { std::this_thread::sleep_for(std::chrono::milliseconds(1500)); }
