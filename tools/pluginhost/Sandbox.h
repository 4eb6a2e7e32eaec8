#pragma once
// A throw-away home and temporary folder for one plug-in run: HOME and TMPDIR
// point into it while it lives, the program's settings file and a stand-in
// program can be placed in it, and the stand-in's record of its command line
// can be read back.

#include <cstdint>
#include <string>
#include <vector>

class CPluginSandbox {
public:
  CPluginSandbox();
  ~CPluginSandbox();
  CPluginSandbox(const CPluginSandbox&) = delete;
  CPluginSandbox& operator=(const CPluginSandbox&) = delete;

  bool valid() const { return !m_root.empty(); }
  const std::string& root() const { return m_root; }
  std::string home() const { return m_root + "/home"; }
  std::string temp() const { return m_root + "/tmp"; }
  std::string appFolder() const { return m_root + "/app"; }
  std::string settingsPath() const { return home() + "/Mireval standard/plugin.ini"; }
  std::string logPath() const { return m_root + "/standin.log"; }

  void writeSettings(const std::string& content) const;
  // Links the stand-in as the program into the app folder and names that
  // folder in the settings file.
  void installProgram(const std::string& standInPath) const;
  // How the stand-in answers a filter job: invert (default), none, badheader, copy.
  void setStandInMode(const std::string& mode) const;
  // The stand-in's arguments; waits up to timeoutMs for it to write them.
  std::vector<std::string> standInArguments(int timeoutMs) const;
  bool standInRan() const;

private:
  std::string m_root;
  std::string m_oldHome;
  std::string m_oldTemp;
  bool m_hadHome = false;
  bool m_hadTemp = false;
};

bool writeWholeFile(const std::string& path, const std::string& content);
std::vector<uint8_t> readWholeFile(const std::string& path);
bool fileExists(const std::string& path);
std::vector<std::string> folderEntries(const std::string& folder);
// Files the process holds open.
size_t openFileCount();
