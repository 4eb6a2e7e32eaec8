#pragma once
// Folders the plug-ins take from the environment.

#include <string>

// The user's home folder from HOME; false when it is unset, empty or not absolute.
bool platformHomeFolder(std::string& folder);

// The folder for temporary files: TMPDIR when it is set to an absolute path, else /tmp.
bool platformTempFolder(std::string& folder);
