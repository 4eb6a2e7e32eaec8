#include "Sandbox.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <ftw.h>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// `nftw` runs with `FTW_DEPTH`, so contents go before their folder, and with `FTW_PHYS`, so the
// program link itself is removed and its target is left untouched.
int removeEntry(const char* path, const struct stat*, int, struct FTW*) {
  return ::remove(path);
}

// `had` tells an unset variable apart from an empty one, so restoring can unset it again.
void saveVariable(const char* name, std::string& value, bool& had) {
  const char* current = std::getenv(name);
  had = current != nullptr;
  value = had ? current : "";
}

void restoreVariable(const char* name, const std::string& value, bool had) {
  if (had) {
    ::setenv(name, value.c_str(), 1);
  } else {
    ::unsetenv(name);
  }
}

}  // namespace

CPluginSandbox::CPluginSandbox() {
  const char* base = std::getenv("TMPDIR");
  // A relative or missing `TMPDIR` falls back to /tmp.
  std::string pattern = std::string(base != nullptr && base[0] == '/' ? base : "/tmp") + "/mpplugin-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (::mkdtemp(buffer.data()) == nullptr) {
    return;
  }
  m_root = buffer.data();
  ::mkdir(home().c_str(), 0700);
  ::mkdir((home() + "/Mireval standard").c_str(), 0700);
  ::mkdir(temp().c_str(), 0700);
  ::mkdir(appFolder().c_str(), 0700);
  // The old values are saved before `setenv` overwrites them.
  saveVariable("HOME", m_oldHome, m_hadHome);
  saveVariable("TMPDIR", m_oldTemp, m_hadTemp);
  ::setenv("HOME", home().c_str(), 1);
  ::setenv("TMPDIR", temp().c_str(), 1);
  ::setenv("MIREVAL_STANDIN_LOG", logPath().c_str(), 1);
  ::unsetenv("MIREVAL_STANDIN_MODE");
}

CPluginSandbox::~CPluginSandbox() {
  if (m_root.empty()) {
    return;
  }
  restoreVariable("HOME", m_oldHome, m_hadHome);
  restoreVariable("TMPDIR", m_oldTemp, m_hadTemp);
  ::unsetenv("MIREVAL_STANDIN_LOG");
  ::unsetenv("MIREVAL_STANDIN_MODE");
  ::nftw(m_root.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

void CPluginSandbox::writeSettings(const std::string& content) const {
  writeWholeFile(settingsPath(), content);
}

// The old link is removed first because `symlink` fails on an existing name. When `realpath`
// fails, the path is linked as given. The settings file is rewritten, replacing any earlier
// content.
void CPluginSandbox::installProgram(const std::string& standInPath) const {
  const std::string program = appFolder() + "/mireval";
  ::unlink(program.c_str());
  char* absolute = ::realpath(standInPath.c_str(), nullptr);
  (void)!::symlink(absolute != nullptr ? absolute : standInPath.c_str(), program.c_str());
  std::free(absolute);
  writeSettings("[General]\nApplicationPath=" + appFolder() + "\nMaxImages=3\n");
}

void CPluginSandbox::setStandInMode(const std::string& mode) const {
  ::setenv("MIREVAL_STANDIN_MODE", mode.c_str(), 1);
}

bool CPluginSandbox::standInRan() const {
  return fileExists(logPath());
}

std::vector<std::string> CPluginSandbox::standInArguments(int timeoutMs) const {
  for (int waited = 0; !standInRan() && waited < timeoutMs; waited += 20) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::vector<std::string> arguments;
  std::ifstream in(logPath());
  std::string line;
  while (std::getline(in, line)) {
    arguments.push_back(line);
  }
  return arguments;
}

bool writeWholeFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  // Reports whether the stream is still good after writing.
  return static_cast<bool>(out);
}

std::vector<uint8_t> readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool fileExists(const std::string& path) {
  struct stat info;
  // `lstat` counts a link as existing even when its target is gone.
  return ::lstat(path.c_str(), &info) == 0;
}

std::vector<std::string> folderEntries(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
        names.emplace_back(entry->d_name);
      }
    }
    ::closedir(dir);
  }
  // Sorted because `readdir` returns entries in no fixed order.
  std::sort(names.begin(), names.end());
  return names;
}

size_t openFileCount() {
  // The count includes the descriptor that `opendir` itself holds while listing.
  return folderEntries("/proc/self/fd").size();
}
