// The plug-ins' property lists as the host reads them, against literal bytes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PluginLibrary.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Appends the text's bytes with no terminator.
void add(Bytes& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
}

// Each int is truncated to one byte, so values must lie between 0 and 255.
void add(Bytes& out, std::initializer_list<int> bytes) {
  for (int b : bytes) {
    out.push_back(static_cast<uint8_t>(b));
  }
}

// Vendor "8BIM" and the key are stored reversed; then id 0 and the length.
void property(Bytes& out, const std::string& reversedKey, int length) {
  // The length is stored in the low byte of four, so a property length must stay below 256.
  add(out, "MIB8" + reversedKey);
  add(out, {0, 0, 0, 0, length, 0, 0, 0});
}

const std::string kEnable =
    "in (PSHOP_ImageMode,GrayScaleMode,Gray16Mode,Gray32Mode,RGBMode,RGB48Mode,RGB96Mode)";

// The count byte must equal the number of properties that follow. The name's 24 bytes are a length
// byte, 19 characters and four zeros.
void commonHead(Bytes& out, int count, const std::string& kind) {
  add(out, {1, 0, 0, 0, 0, 0, count, 0, 0, 0});
  property(out, "dnik", 4);
  add(out, kind);
  property(out, "eman", 24);
  add(out, {19});
  add(out, "Mireval standard...");
  add(out, {0, 0, 0, 0});
}

// The code property's 12 bytes are ten characters and two zeros. The 88 enable bytes are the
// 84-character condition plus four zeros.
void versionEntryModeEnable(Bytes& out, const std::string& reversedCodeKey) {
  property(out, "srev", 4);
  add(out, {0, 0, 4, 0});
  property(out, reversedCodeKey, 12);
  add(out, "PluginMain");
  add(out, {0, 0});
  property(out, "edom", 4);
  add(out, {0x50, 0, 0, 0});
  property(out, "lbne", 88);
  add(out, kEnable);
  add(out, {0, 0, 0, 0});
}

// A load failure is reported but not fatal, so the comparison then fails against the blob it
// returns.
Bytes blobOf(const char* path) {
  CPluginLibrary library;
  EXPECT_TRUE(library.load(path)) << library.error();
  return library.propertyList();
}

TEST(PropertyListTest, FilterPluginMatchesItsLayout) {
  Bytes expected;
  // Ten properties are listed below.
  commonHead(expected, 10, "MFB8");
  property(expected, "gtac", 12);
  // The category's 12 bytes are a length byte, eight characters and three zeros.
  add(expected, {8});
  add(expected, "Varnholt");
  add(expected, {0, 0, 0});
  versionEntryModeEnable(expected, "4668");
  property(expected, "23sm", 8);
  add(expected, {0x80, 0x84, 0x1E, 0, 0x80, 0x84, 0x1E, 0});
  property(expected, "yllf", 4);
  add(expected, {0x80, 0, 0, 0});
  property(expected, "icif", 28);
  // 28 bytes, seven groups of four.
  add(expected, {4, 4, 6, 0, 4, 4, 6, 0, 4, 4, 6, 0, 4, 4, 14, 0, 4, 4, 14, 0, 4, 4, 14, 0, 4, 4, 14, 0});
  EXPECT_EQ(blobOf(MP_TEST_FILTER_PLUGIN), expected);
}

TEST(PropertyListTest, ExportPluginMatchesItsLayout) {
  Bytes expected;
  // Six properties, with no category or the filter-only entries.
  commonHead(expected, 6, "MEB8");
  versionEntryModeEnable(expected, "4668");
  EXPECT_EQ(blobOf(MP_TEST_EXPORT_PLUGIN), expected);
}

}  // namespace
