// The test programs' watchdog. A test program that stops moving is ended
// with the stack of each of its threads on standard error, so that a hang
// names its place instead of running into CTest's time limit without a word.
// Moving means a test starting or ending: the limit runs from the program's
// start and again from each test's start and end. It lies below CTest's
// limit; MIREVAL_TEST_WATCHDOG_SECONDS overrides it (0 turns the watchdog
// off, for a session in a debugger).
//
// Each thread listed in /proc/self/task is sent a real-time signal no one
// else handles; its handler only takes the thread's return addresses. The
// watchdog's own thread names and prints them, one thread after the other,
// and then aborts the program.
#include <gtest/gtest.h>

#include <cxxabi.h>
#include <dirent.h>
#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#ifndef MP_TEST_WATCHDOG_SECONDS
#define MP_TEST_WATCHDOG_SECONDS 540
#endif

namespace {

using Clock = std::chrono::steady_clock;

// ---- the deadline -------------------------------------------------------------

class CDeadline {
public:
    explicit CDeadline(double seconds)
        : m_Limit(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)))
    {
        moved("(before the first test)");
    }

    void moved(const std::string& where)
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        m_sWhere = where;
        m_Deadline = Clock::now() + m_Limit;
    }

    // Returns once the program went the whole limit without moving.
    void waitForAStop()
    {
        for (;;) {
            const Clock::time_point deadline = this->deadline();
            if (Clock::now() >= deadline)
                return;
            std::this_thread::sleep_until(deadline);
        }
    }

    std::string where()
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        return m_sWhere;
    }
    double seconds() const { return std::chrono::duration<double>(m_Limit).count(); }

private:
    Clock::time_point deadline()
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Deadline;
    }

    const Clock::duration m_Limit;
    std::mutex m_Mutex;
    Clock::time_point m_Deadline;
    std::string m_sWhere;
};

// ---- one thread's stack ---------------------------------------------------------

constexpr int kMaxFrames = 64;

// The thread asked for its stack: its id until its handler or the watchdog
// (giving up on it) takes the request, then 0.
std::atomic<pid_t> g_wanted{0};
void* g_frames[kMaxFrames];
std::atomic<int> g_frameCount{-1};

pid_t threadId() { return pid_t(syscall(SYS_gettid)); }

void onStackRequest(int)
{
    const int savedErrno = errno;
    pid_t me = threadId();
    if (g_wanted.compare_exchange_strong(me, 0))
        g_frameCount.store(backtrace(g_frames, kMaxFrames));
    errno = savedErrno;
}

// A real-time signal nobody handles yet, with the stack handler installed.
int installStackSignal()
{
    for (int sig = SIGRTMAX; sig >= SIGRTMIN; --sig) {
        struct sigaction old{};
        if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler != SIG_DFL || (old.sa_flags & SA_SIGINFO))
            continue;
        struct sigaction action{};
        action.sa_handler = onStackRequest;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        if (sigaction(sig, &action, nullptr) == 0)
            return sig;
    }
    return 0;
}

enum class EAnswer { Frames, None, Stuck };

// The thread's return addresses. None: it did not take the request (it
// blocks the signal, or is stopped); Stuck: its handler took the request but
// did not finish (the unwinder waits for a lock the thread holds), and a
// late answer could still overwrite the frames.
EAnswer stackOf(pid_t thread, int sig, std::vector<void*>& frames)
{
    g_frameCount.store(-1);
    g_wanted.store(thread);
    if (syscall(SYS_tgkill, getpid(), thread, sig) != 0) {
        g_wanted.store(0);
        return EAnswer::None;
    }
    const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(2);
    while (g_frameCount.load() < 0) {
        pid_t unanswered = thread;
        if (Clock::now() > giveUp && g_wanted.compare_exchange_strong(unanswered, 0))
            return EAnswer::None;
        if (Clock::now() > giveUp + std::chrono::seconds(5))
            return EAnswer::Stuck;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    frames.assign(g_frames, g_frames + g_frameCount.load());
    return EAnswer::Frames;
}

// ---- names of the program's own functions ---------------------------------------

// The functions of the program file from its symbol table: the dynamic
// linker knows only the exported names, and a test program exports none.
class CProgramSymbols {
public:
    CProgramSymbols()
    {
        const int fd = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
        struct stat info{};
        if (fd < 0 || fstat(fd, &info) != 0 || size_t(info.st_size) < sizeof(Elf64_Ehdr)) {
            if (fd >= 0)
                close(fd);
            return;
        }
        void* data = mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        close(fd);
        if (data == MAP_FAILED)
            return;
        readSymbolTable(static_cast<const char*>(data), size_t(info.st_size));
        std::sort(m_Functions.begin(), m_Functions.end(),
                  [](const SFunction& a, const SFunction& b) { return a.start < b.start; });
    }

    // The name of the function holding address, or null.
    const char* find(uintptr_t address) const
    {
        auto it = std::upper_bound(m_Functions.begin(), m_Functions.end(), address,
                                   [](uintptr_t a, const SFunction& f) { return a < f.start; });
        if (it == m_Functions.begin() || address >= std::prev(it)->end)
            return nullptr;
        return std::prev(it)->name;
    }

private:
    struct SFunction {
        uintptr_t start, end;
        const char* name;
    };

    static uintptr_t loadBias()
    {
        uintptr_t bias = 0;
        dl_iterate_phdr([](dl_phdr_info* info, size_t, void* out) {
            *static_cast<uintptr_t*>(out) = info->dlpi_addr;
            return 1;  // the first object is the program
        }, &bias);
        return bias;
    }

    void readSymbolTable(const char* data, size_t size)
    {
        const uintptr_t bias = loadBias();
        const auto* header = reinterpret_cast<const Elf64_Ehdr*>(data);
        if (std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 || header->e_ident[EI_CLASS] != ELFCLASS64 ||
            header->e_shoff + uint64_t(header->e_shnum) * sizeof(Elf64_Shdr) > size)
            return;
        const auto* sections = reinterpret_cast<const Elf64_Shdr*>(data + header->e_shoff);
        for (int i = 0; i < header->e_shnum; ++i) {
            const Elf64_Shdr& table = sections[i];
            if (table.sh_type != SHT_SYMTAB || table.sh_link >= header->e_shnum)
                continue;
            const Elf64_Shdr& strings = sections[table.sh_link];
            if (table.sh_offset + table.sh_size > size || strings.sh_offset + strings.sh_size > size)
                continue;
            const auto* symbols = reinterpret_cast<const Elf64_Sym*>(data + table.sh_offset);
            for (size_t s = 0; s < table.sh_size / sizeof(Elf64_Sym); ++s) {
                const Elf64_Sym& symbol = symbols[s];
                if (ELF64_ST_TYPE(symbol.st_info) == STT_FUNC && symbol.st_value != 0 &&
                    symbol.st_name < strings.sh_size)
                    m_Functions.push_back({bias + symbol.st_value,
                                           bias + symbol.st_value + std::max<uint64_t>(symbol.st_size, 1),
                                           data + strings.sh_offset + symbol.st_name});
            }
        }
    }

    std::vector<SFunction> m_Functions;
};

std::string demangled(const char* name)
{
    int status = -1;
    std::unique_ptr<char, decltype(&std::free)> text(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(name);
}

// "function (library)" of one return address.
std::string frameText(void* address, const CProgramSymbols& program)
{
    Dl_info info{};
    const bool known = dladdr(address, &info) != 0;
    const char* name = program.find(uintptr_t(address));
    if (!name && known)
        name = info.dli_sname;
    std::string text = name ? demangled(name) : std::string("?");
    if (known && info.dli_fname) {
        const char* slash = std::strrchr(info.dli_fname, '/');
        text += std::string(" (") + (slash ? slash + 1 : info.dli_fname) + ")";
    }
    return text;
}

// ---- the report -----------------------------------------------------------------

void say(const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(STDERR_FILENO, text.data() + done, text.size() - done);
        if (n <= 0 && errno != EINTR)
            return;
        done += n > 0 ? size_t(n) : 0;
    }
}

std::vector<pid_t> threadsOfTheProgram()
{
    std::vector<pid_t> threads;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(tasks))
            if (const int id = std::atoi(entry->d_name); id > 0)
                threads.push_back(pid_t(id));
        closedir(tasks);
    }
    std::sort(threads.begin(), threads.end());
    return threads;
}

std::string threadName(pid_t thread)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%d/comm", int(thread));
    char name[64] = {};
    if (FILE* file = std::fopen(path, "r")) {
        if (std::fgets(name, sizeof name, file))
            name[std::strcspn(name, "\n")] = '\0';
        std::fclose(file);
    }
    return name;
}

// False when the thread's handler got stuck: asking further threads could
// then mix their stacks up.
bool reportThread(pid_t thread, int sig, const CProgramSymbols& program)
{
    say("--- thread " + std::to_string(thread) + " \"" + threadName(thread) + "\"" +
        (thread == getpid() ? " (main thread)" : "") + "\n");
    std::vector<void*> frames;
    const EAnswer answer = sig ? stackOf(thread, sig, frames) : EAnswer::None;
    if (answer != EAnswer::Frames)
        say(answer == EAnswer::None ? "    (did not answer)\n" : "    (stuck while taking its stack)\n");
    // The stack from the interrupted function on: the handler's frames
    // (and a sanitizer's, around backtrace()) go.
    size_t first = 0;
    for (size_t i = 0; i < std::min<size_t>(frames.size(), 4); ++i)
        if (frameText(frames[i], program).find("onStackRequest") != std::string::npos)
            first = i + 1;
    for (size_t i = first; i < frames.size(); ++i) {
        char address[32];
        std::snprintf(address, sizeof address, "%p", frames[i]);
        say("    #" + std::to_string(i - first) + " " + address + " " + frameText(frames[i], program) + "\n");
    }
    return answer != EAnswer::Stuck;
}

[[noreturn]] void reportAndAbort(CDeadline& deadline)
{
    char limit[32];
    std::snprintf(limit, sizeof limit, "%g", deadline.seconds());
    say(std::string("\n=== test watchdog: no test started or ended for ") + limit +
        " s; the program was at: " + deadline.where() + " ===\n");
    const int sig = installStackSignal();
    const CProgramSymbols program;
    const pid_t self = threadId();
    for (const pid_t thread : threadsOfTheProgram())
        if (thread != self && !reportThread(thread, sig, program))
            break;
    say("=== test watchdog: the program is ended ===\n");
    std::abort();
}

// ---- start ----------------------------------------------------------------------

class CWatchdogListener : public ::testing::EmptyTestEventListener {
public:
    explicit CWatchdogListener(CDeadline& deadline) : m_Deadline(deadline) {}
    void OnTestStart(const ::testing::TestInfo& test) override { m_Deadline.moved(nameOf(test)); }
    void OnTestEnd(const ::testing::TestInfo& test) override { m_Deadline.moved("after " + nameOf(test)); }

private:
    static std::string nameOf(const ::testing::TestInfo& test)
    {
        return std::string(test.test_suite_name()) + "." + test.name();
    }
    CDeadline& m_Deadline;
};

double limitSeconds()
{
    const char* text = std::getenv("MIREVAL_TEST_WATCHDOG_SECONDS");
    char* end = nullptr;
    const double seconds = text ? std::strtod(text, &end) : 0.0;
    return text && end != text && seconds >= 0.0 ? seconds : double(MP_TEST_WATCHDOG_SECONDS);
}

bool start()
{
    const double seconds = limitSeconds();
    if (seconds <= 0.0)
        return false;
    // Loads the unwinder now: the first backtrace() loads a library, which a
    // signal handler must not.
    void* frame[1];
    backtrace(frame, 1);
    // Lives to the end of the process: the thread may still wait while the
    // program's statics are destroyed.
    auto* deadline = new CDeadline(seconds);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CWatchdogListener(*deadline));
    std::thread([deadline] {
        deadline->waitForAStop();
        reportAndAbort(*deadline);
    }).detach();
    return true;
}

const bool g_started = start();

}  // namespace
