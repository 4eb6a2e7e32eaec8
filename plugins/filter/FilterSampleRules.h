/*
 * Each rule turns one sample into a float with map, and store writes the value back. Direction 0
 * writes big-endian file samples, and direction 1 reads them. Examples: 8-bit 255 times 257 gives
 * 65535. Host 16-bit 32768 times kHostToFile16 gives 65535, and file 65535 times kFileToHost16
 * gives 32768. The file-to-8-bit rule keeps the high byte, so 0xABCD becomes 0xAB. The map step
 * truncates its scaled value to a whole number.
 */
#pragma once
// The sample rules of the filter converters: map one sample, store it in the
// target's byte order, and finish the average of mapped samples. All float
// arithmetic is single precision; truncation cuts toward zero.

#include <cstdint>

#include "common/ExchangeFormat.h"

namespace FilterPlugin {

constexpr float kHostToFile16 = 65535.0f / 32768.0f;   // 1.999969482421875
constexpr float kFileToHost16 = 32768.0f / 65535.0f;   // 0.50000762939453125

inline float clampFloat(float x, float low, float high) {
  return x < low ? low : (x > high ? high : x);
}

template <typename Out, typename In, int Direction>
struct SSampleRule;

template <>
struct SSampleRule<uint16_t, uint8_t, 0> {
  static float map(const uint8_t& v) { return static_cast<float>(v * 257u); }
  static void store(uint16_t* target, float mapped) { storeBigEndian16(target, static_cast<uint16_t>(mapped)); }
  // The added 0.5 makes the later truncation round to nearest, within 0 to 65535.
  static float finish(float x) { return clampFloat(x + 0.5f, 0.0f, 65535.0f); }
};

template <>
struct SSampleRule<uint16_t, uint16_t, 0> {
  static float map(const uint16_t& v) {
    // The scaled value is truncated before it is returned. Example: 16384 gives 32767.5, which
    // becomes 32767.
    return static_cast<float>(static_cast<uint16_t>(clampFloat(static_cast<float>(v) * kHostToFile16, 0.0f, 65535.0f)));
  }
  static void store(uint16_t* target, float mapped) { storeBigEndian16(target, static_cast<uint16_t>(mapped)); }
  static float finish(float x) { return clampFloat(x + 0.5f, 0.0f, 65535.0f); }
};

template <>
struct SSampleRule<float, float, 0> {
  static float map(const float& v) { return v; }
  static void store(float* target, float mapped) { *target = mapped; }
  // Float averages are clamped to 0..1 and not rounded.
  static float finish(float x) { return clampFloat(x, 0.0f, 1.0f); }
};

template <>
struct SSampleRule<uint8_t, uint16_t, 1> {
  static float map(const uint16_t& w) { return static_cast<float>(loadBigEndian16(&w) >> 8); }
  static void store(uint8_t* target, float mapped) { *target = static_cast<uint8_t>(mapped); }
  static float finish(float x) { return clampFloat(x + 0.5f, 0.0f, 255.0f); }
};

template <>
struct SSampleRule<uint16_t, uint16_t, 1> {
  static float map(const uint16_t& w) {
    const float scaled = static_cast<float>(loadBigEndian16(&w)) * kFileToHost16;
    // Clamped to 32768, the top of the host's 16-bit range.
    return static_cast<float>(static_cast<uint16_t>(clampFloat(scaled, 0.0f, 32768.0f)));
  }
  static void store(uint16_t* target, float mapped) { *target = static_cast<uint16_t>(mapped); }
  static float finish(float x) { return clampFloat(x + 0.5f, 0.0f, 65535.0f); }
};

template <>
struct SSampleRule<float, float, 1> {
  static float map(const float& v) { return v; }
  static void store(float* target, float mapped) { *target = mapped; }
  static float finish(float x) { return clampFloat(x, 0.0f, 1.0f); }
};

}  // namespace FilterPlugin
