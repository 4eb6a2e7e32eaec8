/*
 * Opens a plug-in library with `dlopen`; `RTLD_NOW` makes unresolved symbols fail at load. It
 * keeps the `PluginMain` entry or an error text, and copies out the property list that an optional
 * export returns.
 */
#include "PluginLibrary.h"

#include <dlfcn.h>

CPluginLibrary::~CPluginLibrary() {
  if (m_library != nullptr) {
    dlclose(m_library);
  }
}

bool CPluginLibrary::load(const std::string& path) {
  m_library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (m_library == nullptr) {
    m_error = dlerror();
    return false;
  }
  m_entry = reinterpret_cast<PluginMainProc>(dlsym(m_library, "PluginMain"));
  // The library stays open when the entry is missing, and the destructor closes it.
  if (m_entry == nullptr) {
    m_error = "PluginMain is not exported";
    return false;
  }
  return true;
}

std::vector<uint8_t> CPluginLibrary::propertyList() const {
  using PropertyListProc = const uint8_t* (*)(uint32_t*);
  auto proc = reinterpret_cast<PropertyListProc>(dlsym(m_library, "PluginPropertyList"));
  if (proc == nullptr) {
    return {};
  }
  uint32_t size = 0;
  const uint8_t* bytes = proc(&size);
  // The bytes are copied into the vector; a null pointer yields an empty list.
  return bytes != nullptr ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>{};
}
