#pragma once
// An in-memory host document: rows top first, the planes of a pixel side by
// side, samples in the machine's order (8-bit, 16-bit 0..32768 or float).

#include <cstdint>
#include <vector>

#include "common/HostInterface.h"

struct SHostImage {
  int32_t width = 0;
  int32_t height = 0;
  int16_t mode = kHostRGBMode;
  int16_t depth = 8;
  int16_t planes = 3;
  std::vector<uint8_t> bytes;

  uint32_t sampleBytes() const { return depth == 32 ? 4u : depth == 16 ? 2u : 1u; }
  uint64_t pixelBytes() const { return uint64_t{sampleBytes()} * static_cast<uint32_t>(planes); }
  uint64_t rowBytes() const { return pixelBytes() * static_cast<uint32_t>(width); }
  uint8_t* at(int32_t x, int32_t y, int plane);
  const uint8_t* at(int32_t x, int32_t y, int plane) const;
  double sample(int32_t x, int32_t y, int plane) const;
  void setSample(int32_t x, int32_t y, int plane, double value);
};

// A zero-filled document.
SHostImage makeHostImage(int16_t mode, int16_t depth, int16_t planes, int32_t width, int32_t height);
// A document filled with a deterministic pattern inside the host's range.
SHostImage makePatternImage(int16_t mode, int16_t depth, int16_t planes, int32_t width, int32_t height);
