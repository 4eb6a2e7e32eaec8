/*
 * Starts a program by its path with an explicit argument vector and the host's environment, in one
 * of two ways. It is either detached through a double fork or started as a child through
 * posix_spawn, and that child can later be polled or waited for. On the detached path, the
 * grandchild reports an execve failure through a close-on-exec pipe, so an empty read means the
 * image was executed. A child from platformStartProcess is reaped by platformProcessEnded or
 * platformWaitForProcess, which share reapChild's non-blocking waitpid.
 */
#include "platform/PlatformProcess.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The pointers borrow from program and arguments, so the array is valid only while those strings
// live unchanged; the trailing null ends it for execve and posix_spawn.
std::vector<char*> argumentArray(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  return argv;
}

// Retries waitpid when a signal interrupts it; any other error returns false.
bool waitForExit(pid_t child, int& status) {
  for (;;) {
    const pid_t done = ::waitpid(child, &status, 0);
    if (done == child) {
      return true;
    }
    if (done < 0 && errno != EINTR) {
      return false;
    }
  }
}

// Runs in the intermediate child after fork: only async-signal-safe calls.
[[noreturn]] void startGrandchild(const char* program, char* const* argv, int reportPipe) {
  const pid_t grandchild = ::fork();
  if (grandchild == 0) {
    ::setsid();
    ::execve(program, argv, environ);
    const int error = errno;
    (void)!::write(reportPipe, &error, sizeof error);
    ::_exit(127);
  }
  ::_exit(grandchild < 0 ? 1 : 0);
}

}  // namespace

bool platformStartDetached(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<char*> argv = argumentArray(program, arguments);
  int reportPipe[2];
  // O_CLOEXEC closes the write end in the grandchild when execve succeeds, which is what lets the
  // parent's read reach end of file.
  if (::pipe2(reportPipe, O_CLOEXEC) != 0) {
    return false;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(reportPipe[0]);
    startGrandchild(program.c_str(), argv.data(), reportPipe[1]);
  }
  ::close(reportPipe[1]);
  int status = 0;
  // The intermediate child exits with 0 only when its second fork succeeded, and it is reaped here
  // so it leaves no zombie.
  bool started = child > 0 && waitForExit(child, status) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  // The pipe closes without data when the program image was executed.
  int error = 0;
  ssize_t got;
  do {
    got = ::read(reportPipe[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  ::close(reportPipe[0]);
  // got == 0 is end of file with no errno from the grandchild; a positive count means execve
  // failed.
  return started && got == 0;
}

bool platformStartProcess(const std::string& program, const std::vector<std::string>& arguments, int& processId) {
  std::vector<char*> argv = argumentArray(program, arguments);
  pid_t child = -1;
  processId = -1;
  if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    return false;
  }
  processId = child;
  return true;
}

namespace {

// Reaps the child without waiting; 0 while it runs, else its id or -1.
pid_t reapChild(int processId, int& status) {
  pid_t done;
  do {
    done = ::waitpid(processId, &status, WNOHANG);
  } while (done < 0 && errno == EINTR);
  return done;
}

}  // namespace

bool platformProcessEnded(int processId) {
  int status = 0;
  // An error (no such child) also counts as ended, so a wait never hangs on it.
  return reapChild(processId, status) != 0;
}

EProcessEnd platformWaitForProcess(int processId, int pollMilliseconds) {
  // Splits the milliseconds into seconds and nanoseconds, e.g. 1500 gives {1, 500000000}.
  const timespec tick{pollMilliseconds / 1000, (pollMilliseconds % 1000) * 1000000L};
  for (;;) {
    timespec rest = tick;
    while (::nanosleep(&rest, &rest) != 0 && errno == EINTR) {
    }
    int status = 0;
    const pid_t done = reapChild(processId, status);
    if (done < 0) {
      return EProcessEnd::Unknown;
    }
    if (done != 0) {
      return WIFEXITED(status) ? EProcessEnd::Exited : EProcessEnd::Abnormal;
    }
  }
}
