/*
 * Addresses samples in a packed document with rows, then pixels, then planes. It reads and writes
 * them by depth and builds zero-filled or pseudo-random documents.
 */
#include "HostImage.h"

#include <cstring>

// Callers keep `x`, `y` and `plane` inside the image. For example, 16-bit samples with 3 planes
// and a width of 4 give 6 bytes per pixel and 24 per row, so (1, 2, plane 2) lies at 48 + 6 + 4 =
// 58.
uint8_t* SHostImage::at(int32_t x, int32_t y, int plane) {
  return bytes.data() + static_cast<uint64_t>(y) * rowBytes() + static_cast<uint64_t>(x) * pixelBytes() +
         static_cast<uint64_t>(plane) * sampleBytes();
}

const uint8_t* SHostImage::at(int32_t x, int32_t y, int plane) const {
  return const_cast<SHostImage*>(this)->at(x, y, plane);
}

double SHostImage::sample(int32_t x, int32_t y, int plane) const {
  const uint8_t* p = at(x, y, plane);
  // Any depth other than 8 or 16 is read as a 4-byte float.
  if (depth == 8) {
    return *p;
  }
  if (depth == 16) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
  }
  float f;
  std::memcpy(&f, p, 4);
  return f;
}

void SHostImage::setSample(int32_t x, int32_t y, int plane, double value) {
  uint8_t* p = at(x, y, plane);
  // Integer depths truncate the value through a plain cast.
  if (depth == 8) {
    *p = static_cast<uint8_t>(value);
  } else if (depth == 16) {
    const uint16_t v = static_cast<uint16_t>(value);
    std::memcpy(p, &v, 2);
  } else {
    const float f = static_cast<float>(value);
    std::memcpy(p, &f, 4);
  }
}

SHostImage makeHostImage(int16_t mode, int16_t depth, int16_t planes, int32_t width, int32_t height) {
  SHostImage image;
  image.mode = mode;
  image.depth = depth;
  image.planes = planes;
  image.width = width;
  image.height = height;
  image.bytes.assign(image.rowBytes() * static_cast<uint64_t>(height), 0);
  return image;
}

SHostImage makePatternImage(int16_t mode, int16_t depth, int16_t planes, int32_t width, int32_t height) {
  SHostImage image = makeHostImage(mode, depth, planes, width, height);
  // A fixed seed with a linear congruential step yields the same image on every run.
  uint32_t state = 12345u;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      for (int c = 0; c < planes; ++c) {
        state = state * 1103515245u + 12345u;
        const uint32_t r = state >> 8;
        // The 8-bit values span 0..255, the 16-bit values 0..32768, and the float values 0..1 in
        // steps of 1/1024.
        const double value = depth == 8 ? r % 256 : depth == 16 ? r % 32769 : (r % 1025) / 1024.0;
        image.setSample(x, y, c, value);
      }
    }
  }
  return image;
}
