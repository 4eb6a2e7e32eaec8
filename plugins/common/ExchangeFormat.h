#pragma once
// The exchange image: a header of four lines ("P6" or "PF", width, height,
// "65535" or the float scale), then the rows top first, RGB per pixel,
// 16-bit samples most significant byte first or floats least significant
// byte first.

#include <cstdint>
#include <cstring>
#include <string>

enum EHeaderKind : int { kHeaderKindNone = 0, kHeaderKindPpm = 1, kHeaderKindPfm = 2 };

constexpr const char* kPpmMagic = "P6";
constexpr const char* kPfmMagic = "PF";
constexpr int32_t kPpmMaxValue = 65535;
constexpr int32_t kPfmScale = -1;

// The four header tokens of an exchange image as they are built and compared.
struct SExchangeHeader {
  std::string magic;
  int32_t width = 0;
  int32_t height = 0;
  int32_t fourth = 0;
};

inline bool operator==(const SExchangeHeader& a, const SExchangeHeader& b) {
  return a.magic == b.magic && a.width == b.width && a.height == b.height && a.fourth == b.fourth;
}

inline void storeBigEndian16(void* target, uint16_t value) {
  unsigned char* bytes = static_cast<unsigned char*>(target);
  bytes[0] = static_cast<unsigned char>(value >> 8);
  bytes[1] = static_cast<unsigned char>(value & 0xFF);
}

inline uint16_t loadBigEndian16(const void* source) {
  const unsigned char* bytes = static_cast<const unsigned char*>(source);
  return static_cast<uint16_t>((bytes[0] << 8) | bytes[1]);
}

// Floats travel in little-endian order, which is the machine's order here.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "exchange floats are little-endian");
