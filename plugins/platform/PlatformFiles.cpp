/*
 * Wraps the POSIX file and folder calls used by the plug-ins. Final symbolic links are never
 * followed: lstat, O_NOFOLLOW and fstatat with AT_SYMLINK_NOFOLLOW are used throughout. Folders
 * are created or narrowed to mode 0700, and files are opened only when they are regular. The read
 * and write loops retry after interrupts and partial transfers until the exact count has moved.
 */
#include "platform/PlatformFiles.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

EPathKind platformPathKind(const std::string& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0) {
    return kPathMissing;
  }
  if (S_ISDIR(info.st_mode)) {
    return kPathFolder;
  }
  return S_ISREG(info.st_mode) ? kPathFile : kPathOther;
}

bool platformCreatePrivateFolder(const std::string& path) {
  // mkdir fails on an existing path, so this is false then; the second check confirms the owner
  // and the final mode after the umask.
  return ::mkdir(path.c_str(), 0700) == 0 && platformMakeFolderPrivate(path);
}

bool platformMakeFolderPrivate(const std::string& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
    return false;
  }
  // chmod is called only when group or other bits are set.
  if ((info.st_mode & 0077) != 0 && ::chmod(path.c_str(), 0700) != 0) {
    return false;
  }
  return true;
}

std::vector<std::string> platformListRegularFiles(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) {
    return names;
  }
  const int dirHandle = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    struct stat info;
    // Links and special files are left out because the check does not follow links.
    if (::fstatat(dirHandle, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)) {
      names.emplace_back(entry->d_name);
    }
  }
  ::closedir(dir);
  return names;
}

bool platformRemoveEntry(const std::string& path) {
  return ::unlink(path.c_str()) == 0;
}

int platformOpenFile(const std::string& path, bool create, bool write) {
  // O_NONBLOCK stops the open from hanging on a FIFO. It is cleared again once the handle is known
  // to be a regular file.
  int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (write ? O_WRONLY : O_RDONLY);
  if (create) {
    flags |= O_CREAT | O_TRUNC;
  }
  const int handle = ::open(path.c_str(), flags, 0600);
  if (handle < 0) {
    return -1;
  }
  struct stat info;
  if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode) ||
      ::fcntl(handle, F_SETFL, 0) != 0) {
    ::close(handle);
    return -1;
  }
  return handle;
}

bool platformCloseFile(int handle) {
  return ::close(handle) == 0;
}

bool platformWriteFile(int handle, const void* bytes, uint64_t count) {
  const char* next = static_cast<const char*>(bytes);
  while (count > 0) {
    // A partial write moves the pointer on, and EINTR retries; a return of zero counts as failure,
    // so the loop cannot spin.
    const ssize_t done = ::write(handle, next, count);
    if (done < 0 && errno == EINTR) {
      continue;
    }
    if (done <= 0) {
      return false;
    }
    next += done;
    count -= static_cast<uint64_t>(done);
  }
  return true;
}

bool platformReadFile(int handle, void* bytes, uint64_t count) {
  char* next = static_cast<char*>(bytes);
  while (count > 0) {
    const ssize_t done = ::read(handle, next, count);
    if (done < 0 && errno == EINTR) {
      continue;
    }
    // End of file returns zero, so a file shorter than count fails instead of returning partial
    // data.
    if (done <= 0) {
      return false;
    }
    next += done;
    count -= static_cast<uint64_t>(done);
  }
  return true;
}

int64_t platformFileLength(int handle) {
  struct stat info;
  // A failed fstat and an empty file both give length 0.
  if (::fstat(handle, &info) != 0 || info.st_size <= 0) {
    return 0;
  }
  return static_cast<int64_t>(info.st_size);
}
