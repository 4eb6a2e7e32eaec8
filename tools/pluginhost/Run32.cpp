// Starts a 32-bit test program on any x86-64 machine: directly where the
// kernel can run 32-bit programs, otherwise through the user-mode emulator
// (qemu-i386). Says which way it took, then hands on the program's exit code.
//
// Usage: run32 <program> [arguments...]
// MIREVAL_RUN32=direct or =emulator forces one way (the tests use the latter
// to exercise the emulator on machines that could run the program directly).

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kEmulator = "qemu-i386";

// Starts argv[0] with execv (no PATH search, no shell fallback on ENOEXEC),
// or with execvp when searchPath is set. Returns the child's exit status, or
// -errno when the program could not be started at all.
int spawnAndWait(const std::vector<char*>& argv, bool searchPath) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    return -errno;
  }
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    const int err = errno;
    close(pipeFds[0]);
    close(pipeFds[1]);
    return -err;
  }
  if (pid == 0) {
    close(pipeFds[0]);
    if (searchPath) {
      execvp(argv[0], argv.data());
    } else {
      execv(argv[0], argv.data());
    }
    const int err = errno;
    (void)!write(pipeFds[1], &err, sizeof err);
    _exit(127);
  }
  close(pipeFds[1]);
  int execError = 0;
  const ssize_t got = read(pipeFds[0], &execError, sizeof execError);
  close(pipeFds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (got == static_cast<ssize_t>(sizeof execError)) {
    return -execError;
  }
  if (WIFEXITED(status)) {
    return WEXITSTATUS(status);
  }
  std::fprintf(stderr, "run32: the program ended abnormally (signal %d)\n",
               WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  return 1;
}

int runThroughEmulator(char** args, int count) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(kEmulator));
  for (int i = 0; i < count; ++i) {
    argv.push_back(args[i]);
  }
  argv.push_back(nullptr);
  std::printf("run32: starting through %s\n", kEmulator);
  const int result = spawnAndWait(argv, true);
  if (result < 0) {
    std::printf("run32: FAILED: cannot run the 32-bit program: %s could not be started (%s); "
                "install Debian's qemu-user package or enable 32-bit execution\n",
                kEmulator, std::strerror(-result));
    return 1;
  }
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <program> [arguments...]\n", argv[0]);
    return 2;
  }
  const char* forced = std::getenv("MIREVAL_RUN32");
  const std::string mode = forced ? forced : "";
  if (mode == "emulator") {
    return runThroughEmulator(argv + 1, argc - 1);
  }
  std::vector<char*> direct(argv + 1, argv + argc);
  direct.push_back(nullptr);
  std::printf("run32: starting directly\n");
  const int result = spawnAndWait(direct, false);
  if (result >= 0) {
    return result;
  }
  if (result == -ENOEXEC && mode != "direct") {
    std::printf("run32: this kernel cannot run 32-bit programs (%s)\n", std::strerror(ENOEXEC));
    return runThroughEmulator(argv + 1, argc - 1);
  }
  std::printf("run32: FAILED: cannot start %s: %s\n", argv[1], std::strerror(-result));
  return 1;
}
