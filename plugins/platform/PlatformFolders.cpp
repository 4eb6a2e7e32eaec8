/*
 * Reads folder paths from environment variables and accepts a value only when it starts with '/';
 * the temporary folder falls back to /tmp, so that call always returns true.
 */
#include "platform/PlatformFolders.h"

#include <cstdlib>

namespace {

bool absoluteFromEnvironment(const char* name, std::string& folder) {
  const char* value = std::getenv(name);
  // An unset, empty or relative value fails here and leaves folder as the caller cleared it.
  if (value == nullptr || value[0] != '/') {
    return false;
  }
  folder = value;
  return true;
}

}  // namespace

bool platformHomeFolder(std::string& folder) {
  folder.clear();
  return absoluteFromEnvironment("HOME", folder);
}

bool platformTempFolder(std::string& folder) {
  folder.clear();
  if (absoluteFromEnvironment("TMPDIR", folder)) {
    return true;
  }
  folder = "/tmp";
  return true;
}
