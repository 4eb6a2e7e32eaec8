// The export plug-in's converters and exchange-type classification.

#include <gtest/gtest.h>

#include <vector>

#include "export/ExportConverter.h"
#include "export/ExportWriter.h"

namespace {

using namespace ExportPlugin;

// Runs every value of the input type through a converter, a chunk at a time.
template <typename In>
std::vector<uint16_t> convertAll(IConvertBuffer& converter, uint32_t count) {
  std::vector<uint16_t> result;
  // The source is one chunk long and refilled on each pass, so the converter never gets more
  // pixels than chunkPixels allows. The last pass may be shorter.
  const uint32_t chunk = converter.chunkPixels();
  std::vector<In> source(chunk);
  for (uint32_t first = 0; first < count; first += chunk) {
    const uint32_t pixels = std::min(chunk, count - first);
    for (uint32_t i = 0; i < pixels; ++i) {
      // Each pixel's value is its overall index, so result[v] is the converted form of v.
      source[i] = static_cast<In>(first + i);
    }
    const void* output = nullptr;
    uint32_t bytes = 0;
    EXPECT_TRUE(converter.setInput(source.data(), pixels * sizeof(In), pixels));
    EXPECT_TRUE(converter.convert(pixels));
    EXPECT_TRUE(converter.getOutput(&output, &bytes, pixels));
    // Each output pixel takes 6 bytes: three 16-bit samples stored high byte first, as the
    // decoding below reads them.
    EXPECT_EQ(bytes, pixels * 6);
    const auto* out = static_cast<const uint8_t*>(output);
    for (uint32_t i = 0; i < pixels; ++i) {
      const uint16_t sample = static_cast<uint16_t>(out[6 * i] << 8 | out[6 * i + 1]);
      EXPECT_EQ(out[6 * i + 2], out[6 * i]);   // grey: the same sample three times
      EXPECT_EQ(out[6 * i + 4], out[6 * i]);
      result.push_back(sample);
    }
  }
  return result;
}

TEST(ExportConverterTest, Every8BitValueBecomesTimes257) {
  CConvertBuffer<uint16_t, uint8_t> converter;
  ASSERT_TRUE(converter.init(kLayoutGrey, 1));
  const std::vector<uint16_t> out = convertAll<uint8_t>(converter, 256);
  for (uint32_t v = 0; v < 256; ++v) {
    // Multiplying by 257 spreads 0–255 over the full 16-bit range: 255 becomes 65535 and 128
    // becomes 32896.
    ASSERT_EQ(out[v], v * 257) << v;
  }
}

TEST(ExportConverterTest, Every16BitValueIsScaledAndTruncated) {
  CConvertBuffer<uint16_t, uint16_t> converter;
  ASSERT_TRUE(converter.init(kLayoutGrey, 1));
  const std::vector<uint16_t> out = convertAll<uint16_t>(converter, 65536);
  for (uint32_t v = 0; v < 65536; ++v) {
    // Inputs are clamped at 32768, then scaled by 65535/32768 and truncated. So 2 × 65535 / 32768
    // = 3.99997 becomes 3, and every input from 32768 up gives 65535.
    ASSERT_EQ(out[v], std::min(v, 32768u) * 65535u / 32768u) << v;
  }
  EXPECT_EQ(out[1], 1);
  EXPECT_EQ(out[2], 3);
  EXPECT_EQ(out[16384], 32767);
  EXPECT_EQ(out[32767], 65533);
}

TEST(ExportConverterTest, ChunkFollowsThePlaneCount) {
  // The chunks match 30000 / planes, capped at 10000: four planes give 7500, five give 6000, six
  // give 5000. With 30001 planes the chunk would be 0, so init fails and chunkPixels then throws.
  const std::pair<uint32_t, uint32_t> cases[] = {{1, 10000}, {2, 10000}, {3, 10000}, {4, 7500}, {5, 6000}, {6, 5000}};
  for (const auto& [planes, chunk] : cases) {
    CConvertBuffer<uint16_t, uint8_t> converter;
    ASSERT_TRUE(converter.init(kLayoutRgb, planes));
    EXPECT_EQ(converter.chunkPixels(), chunk) << planes;
  }
  CConvertBuffer<uint16_t, uint8_t> tooMany;
  EXPECT_FALSE(tooMany.init(kLayoutRgb, 30001));
  EXPECT_THROW(tooMany.chunkPixels(), EError);
}

TEST(ExportConverterTest, ContractViolationsThrowAndRefusalsReturnFalse) {
  CConvertBuffer<float, float> converter;
  float source[4 * 7500] = {};
  EXPECT_THROW(converter.setInput(source, sizeof source, 1), EError);   // not ready
  ASSERT_TRUE(converter.init(kLayoutRgb, 4));
  EXPECT_TRUE(converter.setInput(source, sizeof source, 7500));
  // More pixels than one chunk of 7500, a null source and a zero pixel count are caller errors,
  // and each throws EError.
  EXPECT_THROW(converter.setInput(source, sizeof source, 7501), EError);
  EXPECT_THROW(converter.setInput(nullptr, sizeof source, 1), EError);
  EXPECT_THROW(converter.convert(0), EError);
  EXPECT_FALSE(converter.setInput(source, 4 * 4 * 2 - 1, 2));   // the host gave fewer bytes
  // The thrown value is the error code itself, here kErrArgumentCheck for a count above the chunk.
  try {
    converter.convert(7501);
    FAIL();
  } catch (EError code) {
    EXPECT_EQ(code, kErrArgumentCheck);
  }
}

TEST(ExportConverterTest, RgbWithTransparencyWritesTheFirstThreePlanes) {
  CConvertBuffer<uint16_t, uint8_t> converter;
  ASSERT_TRUE(converter.init(kLayoutRgb, 4));
  // These are two RGBA pixels. The fourth plane (99, 98) is skipped, and each 8-bit sample is
  // written as both high and low byte, the same ×257 rule.
  const uint8_t source[8] = {1, 2, 3, 99, 4, 5, 6, 98};
  ASSERT_TRUE(converter.setInput(source, sizeof source, 2));
  ASSERT_TRUE(converter.convert(2));
  const void* output = nullptr;
  uint32_t bytes = 0;
  ASSERT_TRUE(converter.getOutput(&output, &bytes, 2));
  const auto* out = static_cast<const uint8_t*>(output);
  EXPECT_EQ(std::vector<uint8_t>(out, out + bytes), (std::vector<uint8_t>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}));
}

TEST(ExportConverterTest, ExchangeTypeTakesModeFamilyAndDepthApart) {
  struct Case {
    int16_t mode, planes, depth;
    int type;
  };
  // The mode picks only the family (RGB or grey), and depth picks the width, so RGB96 at depth 16
  // is type 2. Extra planes are accepted, as with RGB on 4 planes or grey on 2. Fewer planes,
  // other modes or other depths give 0.
  const Case cases[] = {
      {kHostRGBMode, 3, 8, 1},        {kHostRGB96Mode, 3, 16, 2},    {kHostRGB48Mode, 4, 32, 3},
      {kHostGrayScaleMode, 1, 8, 4},  {kHostGray16Mode, 2, 16, 5},   {kHostGray32Mode, 1, 32, 6},
      {kHostRGBMode, 2, 8, 0},        {kHostGrayScaleMode, 0, 8, 0}, {kHostCMYKMode, 4, 8, 0},
      {kHostLabMode, 3, 16, 0},       {kHostRGBMode, 3, 1, 0},       {kHostRGBMode, 3, 24, 0},
  };
  for (const Case& c : cases) {
    ExportRecord record{};
    record.imageMode = c.mode;
    record.planes = c.planes;
    record.depth = c.depth;
    EXPECT_EQ(exchangeImageType(record), c.type) << c.mode << " " << c.planes << " " << c.depth;
  }
  // Type 3, RGB at 32 bits, gets a PFM header; type 5 gets PPM; type 0 has none.
  EXPECT_EQ(exchangeHeaderKind(3), kHeaderKindPfm);
  EXPECT_EQ(exchangeHeaderKind(5), kHeaderKindPpm);
  EXPECT_EQ(exchangeHeaderKind(0), kHeaderKindNone);
  EXPECT_EQ(exchangeChannelLayout(4), kLayoutGrey);
}

}  // namespace
