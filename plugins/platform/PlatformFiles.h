#pragma once
// Low-level file and folder access of the plug-ins: integer file handles
// (-1 for none), a private exchange folder, plain-file listing and removal.

#include <cstdint>
#include <string>
#include <vector>

enum EPathKind { kPathMissing, kPathFile, kPathFolder, kPathOther };

// What lies at the path, without following a final symbolic link.
EPathKind platformPathKind(const std::string& path);

// Creates one folder level readable and writable by the user only.
bool platformCreatePrivateFolder(const std::string& path);

// True when the path is a real folder (not a link) owned by the user; its
// permissions are narrowed to the user when they were wider.
bool platformMakeFolderPrivate(const std::string& path);

// Names of the regular files directly inside the folder.
std::vector<std::string> platformListRegularFiles(const std::string& folder);

// Removes a regular file or link inside the folder; false when it fails.
bool platformRemoveEntry(const std::string& path);

// Opens a file without following a final link; only regular files are
// opened. create: created when missing, truncated when present (mode 0600).
int platformOpenFile(const std::string& path, bool create, bool write);
bool platformCloseFile(int handle);
// Moves exactly count bytes; false on a short transfer or an error.
bool platformWriteFile(int handle, const void* bytes, uint64_t count);
bool platformReadFile(int handle, void* bytes, uint64_t count);
int64_t platformFileLength(int handle);
