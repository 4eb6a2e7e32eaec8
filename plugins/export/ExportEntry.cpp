// The library's exports: the entry the host calls and the property list.

#include <cstdint>
#include <vector>

#include "common/PropertyList.h"
#include "export/ExportPlugin.h"

namespace {

#if defined(__x86_64__)
// The code key names the entry point for the build's processor.
const char* const kCodeKey = "8664";
#else
const char* const kCodeKey = "wx86";
#endif

const std::vector<uint8_t>& exportPropertyList() {
  // Built on first use and kept for the library's lifetime, so the pointer handed to the host
  // stays valid.
  static const std::vector<uint8_t> blob = buildPropertyList({
      {"kind", propertyFourCC("8BEM")},
      {"name", propertyPString("Mireval standard..."), true},
      {"vers", propertyU32(4u << 16)},
      {kCodeKey, propertyCString("PluginMain")},
      {"mode", {0x50, 0, 0, 0}},
      {"enbl", propertyCString(kPluginEnableExpression)},
  });
  return blob;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void PluginMain(int16_t selector, void* parameterBlock,
                                                                 intptr_t* data, int16_t* result) {
  // dispatchSelector tests the pointers and catches its own exceptions.
  ExportPlugin::dispatchSelector(selector, parameterBlock, data, result);
}

extern "C" __attribute__((visibility("default"))) const uint8_t* PluginPropertyList(uint32_t* size) {
  // Exceptions from building the blob stop here instead of crossing the C boundary, and the host
  // then gets null and size 0.
  try {
    const std::vector<uint8_t>& blob = exportPropertyList();
    if (size != nullptr) {
      *size = static_cast<uint32_t>(blob.size());
    }
    return blob.data();
  } catch (...) {
    if (size != nullptr) {
      *size = 0;
    }
    return nullptr;
  }
}
