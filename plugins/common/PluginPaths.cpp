/*
 * Wraps the platform file and folder calls: paths get or lose a trailing '/' as each call needs,
 * are checked against the fixed field size, and file slots use -1 for closed.
 * preparePluginTempFolder combines the temporary folder lookup, the existence test, the privacy
 * step and optional emptying into one exchange folder ready for writing. Argument faults throw
 * through pluginCheck instead of returning false.
 */
#include "common/PluginPaths.h"

#include <cstring>

#include "common/PluginCheck.h"
#include "platform/PlatformFiles.h"
#include "platform/PlatformFolders.h"

bool endsWithSeparator(const std::string& path) {
  return !path.empty() && path.back() == '/';
}

std::string withTrailingSeparator(const std::string& path) {
  // An empty path stays empty instead of becoming "/"; "a" becomes "a/" and "a/" is unchanged.
  return path.empty() || endsWithSeparator(path) ? path : path + '/';
}

std::string withoutTrailingSeparator(const std::string& path) {
  // Only one trailing '/' is removed, so "a//" becomes "a/".
  return endsWithSeparator(path) ? path.substr(0, path.size() - 1) : path;
}

std::string joinPluginPath(const std::string& first, const std::string& second) {
  return withTrailingSeparator(first) + second;
}

bool pluginPathExists(const std::string& path) {
  pluginCheck(!path.empty());
  // The platform call gets the path without its trailing separator.
  return platformPathKind(withoutTrailingSeparator(path)) != kPathMissing;
}

bool createPluginFolder(const std::string& path) {
  pluginCheck(!path.empty());
  return platformCreatePrivateFolder(withoutTrailingSeparator(path));
}

bool pluginTempFolder(std::string& path) {
  path.clear();
  std::string folder;
  if (!platformTempFolder(folder) || folder.empty()) {
    return false;
  }
  folder = withTrailingSeparator(folder);
  // The limit counts the trailing separator, so the folder plus its '/' must stay below 260
  // characters.
  if (folder.size() >= kPluginPathChars) {
    return false;
  }
  path = folder;
  return true;
}

bool preparePluginTempFolder(const char* folderWord, std::string& folder, bool emptyFolder) {
  pluginCheck(folderWord != nullptr && folderWord[0] != '\0');
  folder.clear();
  std::string temp;
  if (!pluginTempFolder(temp)) {
    return false;
  }
  const std::string path = temp + folderWord;
  if (pluginPathExists(path)) {
    // Only a real folder of the user is used; a link or a foreign folder is refused.
    if (!platformMakeFolderPrivate(path)) {
      return false;
    }
    if (emptyFolder) {
      // Only regular files listed by the platform are removed; subfolders stay.
      emptyPluginFolder(path);
    }
  } else if (!createPluginFolder(path)) {
    return false;
  }
  folder = path;
  return true;
}

void emptyPluginFolder(const std::string& folder) {
  for (const std::string& name : listPluginFolderFiles(folder)) {
    platformRemoveEntry(joinPluginPath(folder, name));
  }
}

std::vector<std::string> listPluginFolderFiles(const std::string& folder) {
  if (folder.empty()) {
    return {};
  }
  return platformListRegularFiles(folder);
}

bool copyPluginPath(char* field, unsigned fieldSize, const std::string& path) {
  pluginCheck(field != nullptr && fieldSize > 0);
  std::memset(field, 0, fieldSize);
  // The field is zeroed first, so a refused path leaves it empty and a fitting path keeps a zero
  // after it: 259 characters fit a 260-byte field, 260 do not.
  if (path.size() >= fieldSize) {
    return false;
  }
  std::memcpy(field, path.data(), path.size());
  return true;
}

bool openPluginFile(int& slot, const std::string& path, bool create, bool write) {
  pluginCheck(!path.empty());
  slot = platformOpenFile(path, create, write);
  return slot != -1;
}

bool closePluginFile(int& slot) {
  // A slot already at -1 counts as closed, so closing twice succeeds without a platform call.
  if (slot == -1) {
    return true;
  }
  const bool closed = platformCloseFile(slot);
  // The slot becomes -1 even when the platform close fails.
  slot = -1;
  return closed;
}

bool writePluginFile(int& slot, const void* bytes, uint64_t count) {
  pluginCheck(slot != -1 && bytes != nullptr && count != 0);
  return platformWriteFile(slot, bytes, count);
}

bool readPluginFile(int& slot, void* bytes, uint64_t count) {
  pluginCheck(slot != -1 && bytes != nullptr && count != 0);
  return platformReadFile(slot, bytes, count);
}

int64_t pluginFileLength(int& slot) {
  pluginCheck(slot != -1);
  return platformFileLength(slot);
}
