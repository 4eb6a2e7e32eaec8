#pragma once
// A plug-in library loaded with dlopen: its entry and its property list.

#include <cstdint>
#include <string>
#include <vector>

#include "common/HostInterface.h"

class CPluginLibrary {
public:
  CPluginLibrary() = default;
  ~CPluginLibrary();
  CPluginLibrary(const CPluginLibrary&) = delete;
  CPluginLibrary& operator=(const CPluginLibrary&) = delete;

  bool load(const std::string& path);
  const std::string& error() const { return m_error; }
  PluginMainProc entry() const { return m_entry; }
  std::vector<uint8_t> propertyList() const;

private:
  void* m_library = nullptr;
  PluginMainProc m_entry = nullptr;
  std::string m_error;
};
