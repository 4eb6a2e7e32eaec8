#pragma once
// Path, folder and file routines shared by both plug-ins. Paths use '/'.
// Fixed path fields of the global records hold kPluginPathChars characters
// including the terminating zero; a longer path is refused, never cut.

#include <cstdint>
#include <string>
#include <vector>

constexpr unsigned kPluginPathChars = 260;

bool endsWithSeparator(const std::string& path);
std::string withTrailingSeparator(const std::string& path);
std::string withoutTrailingSeparator(const std::string& path);
std::string joinPluginPath(const std::string& first, const std::string& second);
bool pluginPathExists(const std::string& path);
bool createPluginFolder(const std::string& path);

// The temporary folder with a trailing separator; false when it is too long.
bool pluginTempFolder(std::string& path);
// The exchange folder below the temporary folder, private to the user;
// with emptyFolder its regular files are removed.
bool preparePluginTempFolder(const char* folderWord, std::string& folder, bool emptyFolder);
void emptyPluginFolder(const std::string& folder);
std::vector<std::string> listPluginFolderFiles(const std::string& folder);

// Copies a path into a fixed field; false (field emptied) when it does not fit.
bool copyPluginPath(char* field, unsigned fieldSize, const std::string& path);

bool openPluginFile(int& slot, const std::string& path, bool create, bool write);
bool closePluginFile(int& slot);
bool writePluginFile(int& slot, const void* bytes, uint64_t count);
bool readPluginFile(int& slot, void* bytes, uint64_t count);
int64_t pluginFileLength(int& slot);
