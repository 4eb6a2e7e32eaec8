// The system's write functions, replaced in this test program: each asks the
// live CFailingWrite (if any) about the file behind the descriptor and
// otherwise makes the system call itself. <unistd.h> is left out on purpose:
// its declarations of pwrite may be renamed by the large-file macros.
#include "FailingWrite.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <sys/syscall.h>
#include <sys/types.h>

extern "C" long syscall(long number, ...);

namespace {

std::atomic<const CFailingWrite::FFails*> g_fails{nullptr};
std::atomic<int> g_refused{0};
// Files (by descriptor) the disk has filled up on.
constexpr int kDescriptors = 4096;
std::atomic<bool> g_full[kDescriptors];

constexpr int kCurrentFolder = -100;  // AT_FDCWD

bool refuses(int fd)
{
    const CFailingWrite::FFails* fails = g_fails.load();
    if (!fails || fd < 0 || fd >= kDescriptors) {
        return false;
    }
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[4096];
    const long n = syscall(SYS_readlinkat, kCurrentFolder, link, path, sizeof path);
    if (n <= 0 || !(*fails)(QString::fromLocal8Bit(path, int(n)))) {
        return false;
    }
    ++g_refused;
    errno = ENOSPC;
    return true;
}

// The disk fills up within the first write into a named file: half of it
// is written and counted, as a disk does; every later write fails.
long writeAt(int fd, const void* data, size_t size, long long offset, bool positioned)
{
    size_t allowed = size;
    if (refuses(fd)) {
        if (g_full[fd].exchange(true) || size < 2) {
            return -1;
        }
        allowed = size / 2;
    }
    return positioned ? syscall(SYS_pwrite64, fd, data, allowed, offset) : syscall(SYS_write, fd, data, allowed);
}

}  // namespace

CFailingWrite::CFailingWrite(FFails fails)
{
    g_refused = 0;
    for (std::atomic<bool>& full : g_full) {
        full = false;
    }
    g_fails = new FFails(std::move(fails));
}

CFailingWrite::~CFailingWrite() { delete g_fails.exchange(nullptr); }

int CFailingWrite::refused() const { return g_refused; }

extern "C" ssize_t write(int fd, const void* data, size_t size)
{
    return ssize_t(writeAt(fd, data, size, 0, false));
}

extern "C" ssize_t pwrite(int fd, const void* data, size_t size, off_t offset)
{
    return ssize_t(writeAt(fd, data, size, offset, true));
}

extern "C" ssize_t pwrite64(int fd, const void* data, size_t size, off_t offset)
{
    return ssize_t(writeAt(fd, data, size, offset, true));
}
