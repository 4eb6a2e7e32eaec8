// The library's exports: the entry the host calls and the property list.

#include <cstdint>
#include <vector>

#include "common/PropertyList.h"
#include "filter/FilterPlugin.h"

namespace {

std::vector<uint8_t> filterCaseInfo() {
  // Seven filter cases: flat image, editable transparency, protected
  // transparency without selection; then the cases with a selection and the
  // floating selection. Input and output handling 4 (white matte) throughout.
  std::vector<uint8_t> bytes;
  for (int filterCase = 0; filterCase < 7; ++filterCase) {
    const uint8_t flags = filterCase < 3 ? 0x06 : 0x0E;
    bytes.insert(bytes.end(), {4, 4, flags, 0});
  }
  return bytes;
}

std::vector<uint8_t> twoValues(uint32_t first, uint32_t second) {
  std::vector<uint8_t> bytes = propertyU32(first);
  const std::vector<uint8_t> more = propertyU32(second);
  bytes.insert(bytes.end(), more.begin(), more.end());
  return bytes;
}

const std::vector<uint8_t>& filterPropertyList() {
  static const std::vector<uint8_t> blob = buildPropertyList({
      {"kind", propertyFourCC("8BFM")},
      {"name", propertyPString("Mireval standard..."), true},
      {"catg", propertyPString("Varnholt"), true},
      {"vers", propertyU32(4u << 16)},
      {"8664", propertyCString("PluginMain")},
      {"mode", {0x50, 0, 0, 0}},
      {"enbl", propertyCString(kPluginEnableExpression)},
      {"ms32", twoValues(2000000, 2000000)},
      {"flly", {0x80, 0, 0, 0}},
      {"fici", filterCaseInfo()},
  });
  return blob;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void PluginMain(int16_t selector, void* record, intptr_t* data,
                                                                 int16_t* result) {
  FilterPlugin::dispatchSelector(selector, record, data, result);
}

extern "C" __attribute__((visibility("default"))) const uint8_t* PluginPropertyList(uint32_t* size) {
  try {
    const std::vector<uint8_t>& blob = filterPropertyList();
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
