#pragma once
// The plug-in property list that tells the host a plug-in's kind, menu entry,
// entry point and supported images, built as a byte blob from a table:
// a 16-bit 1, a 32-bit version 0 and the 32-bit count of properties, then per
// property the vendor code and the key (four-character codes in reversed byte
// order), a 32-bit id 0, the 32-bit data length and the data, padded with zero
// bytes to a multiple of four. Numbers are little-endian.

#include <cstdint>
#include <string>
#include <vector>

struct SPluginProperty {
  const char* key;                  // four characters
  std::vector<uint8_t> data;        // unpadded
  bool lengthPrefixed = false;      // data is a length byte and characters
};

std::vector<uint8_t> propertyFourCC(const char* code);
std::vector<uint8_t> propertyU32(uint32_t value);
// A length byte followed by the characters.
std::vector<uint8_t> propertyPString(const std::string& text);
// The characters followed by a zero byte.
std::vector<uint8_t> propertyCString(const std::string& text);

// Length-prefixed strings are padded with at least one zero byte.
std::vector<uint8_t> buildPropertyList(const std::vector<SPluginProperty>& properties);

// The host's enabling expression shared by both plug-ins.
extern const char* const kPluginEnableExpression;
