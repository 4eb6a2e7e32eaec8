/*
 * Turns the plug-in property table into the little-endian blob the header describes, using helpers
 * that each turn one value into bytes.
 */
#include "common/PropertyList.h"

const char* const kPluginEnableExpression =
    "in (PSHOP_ImageMode,GrayScaleMode,Gray16Mode,Gray32Mode,RGBMode,RGB48Mode,RGB96Mode)";

namespace {

const char* const kPropertyVendor = "8BIM";

void append(std::vector<uint8_t>& out, const std::vector<uint8_t>& bytes) {
  out.insert(out.end(), bytes.begin(), bytes.end());
}

std::vector<uint8_t> propertyU16(uint16_t value) {
  // Low byte first: 1 becomes {1, 0}.
  return {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>(value >> 8)};
}

}  // namespace

std::vector<uint8_t> propertyFourCC(const char* code) {
  // Characters are stored last to first: "kind" becomes 'd', 'n', 'i', 'k'.
  return {static_cast<uint8_t>(code[3]), static_cast<uint8_t>(code[2]), static_cast<uint8_t>(code[1]),
          static_cast<uint8_t>(code[0])};
}

std::vector<uint8_t> propertyU32(uint32_t value) {
  return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
          static_cast<uint8_t>(value >> 24)};
}

std::vector<uint8_t> propertyPString(const std::string& text) {
  // Text beyond 255 characters is cut because the length must fit one byte.
  const size_t length = text.size() < 255 ? text.size() : 255;
  std::vector<uint8_t> bytes(length + 1, 0);
  bytes[0] = static_cast<uint8_t>(length);
  for (size_t i = 0; i < length; ++i) {
    bytes[i + 1] = static_cast<uint8_t>(text[i]);
  }
  return bytes;
}

std::vector<uint8_t> propertyCString(const std::string& text) {
  std::vector<uint8_t> bytes(text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}

std::vector<uint8_t> buildPropertyList(const std::vector<SPluginProperty>& properties) {
  std::vector<uint8_t> out;
  append(out, propertyU16(1));
  append(out, propertyU32(0));
  append(out, propertyU32(static_cast<uint32_t>(properties.size())));
  for (const SPluginProperty& property : properties) {
    // Rounds up to a multiple of four: 5 bytes give 8, and 8 stay 8.
    size_t padded = (property.data.size() + 3) & ~size_t{3};
    // "Mireval standard..." is 19 characters plus a length byte, 20 bytes, which is already
    // aligned, so it is padded to 24 to keep a zero after it.
    if (property.lengthPrefixed && padded == property.data.size()) {
      padded += 4;
    }
    append(out, propertyFourCC(kPropertyVendor));
    append(out, propertyFourCC(property.key));
    append(out, propertyU32(0));
    append(out, propertyU32(static_cast<uint32_t>(padded)));
    append(out, property.data);
    out.resize(out.size() + (padded - property.data.size()), 0);
  }
  return out;
}
