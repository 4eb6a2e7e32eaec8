// The filter plug-in's two-way converters: exhaustive round trips and the
// averaging finish of grey hosts.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "filter/FilterConverter.h"

namespace {

using namespace FilterPlugin;

std::unique_ptr<IConvertBuffer> ready(int hostType, int direction) {
  std::unique_ptr<IConvertBuffer> converter(createConverter(hostType, direction));
  // EXPECT rather than ASSERT lets this helper return a value.
  EXPECT_TRUE(converter != nullptr && converter->init());
  return converter;
}

// Converts raw input samples chunk by chunk and returns the output bytes.
template <typename In>
std::vector<uint8_t> run(IConvertBuffer& converter, const std::vector<In>& samples) {
  std::vector<uint8_t> out;
  const uint32_t planes = converter.inputPlanes();
  // Pixels are counted as samples divided by input planes; integer division means leftover samples
  // that fill no whole pixel are not sent. Each chunk's output bytes are appended in order.
  const uint32_t pixels = static_cast<uint32_t>(samples.size()) / planes;
  const uint32_t chunk = converter.chunkPixels();
  for (uint32_t first = 0; first < pixels; first += chunk) {
    const uint32_t n = std::min(chunk, pixels - first);
    const void* output = nullptr;
    uint32_t bytes = 0;
    EXPECT_TRUE(converter.setInput(samples.data() + first * planes, n * planes * sizeof(In), n));
    EXPECT_TRUE(converter.convert(n));
    EXPECT_TRUE(converter.getOutput(&output, &bytes, n));
    out.insert(out.end(), static_cast<const uint8_t*>(output), static_cast<const uint8_t*>(output) + bytes);
  }
  return out;
}

// The bytes are copied without swapping, so each word still holds big-endian data, the form the
// file-to-host converter reads.
std::vector<uint16_t> fileSamples(const std::vector<uint8_t>& bigEndian) {
  std::vector<uint16_t> samples(bigEndian.size() / 2);
  std::memcpy(samples.data(), bigEndian.data(), bigEndian.size());   // kept in file order
  return samples;
}

// Builds words whose bytes in memory are big-endian, so chosen values can be fed to file-to-host
// converters.
std::vector<uint16_t> bigEndian(std::initializer_list<uint32_t> values) {
  std::vector<uint16_t> samples;
  for (uint32_t v : values) {
    uint16_t s;
    storeBigEndian16(&s, static_cast<uint16_t>(v));
    samples.push_back(s);
  }
  return samples;
}

template <typename Out>
std::vector<Out> asSamples(const std::vector<uint8_t>& bytes) {
  std::vector<Out> samples(bytes.size() / sizeof(Out));
  std::memcpy(samples.data(), bytes.data(), bytes.size());
  return samples;
}

TEST(FilterConverterTest, Every8BitValueSurvivesTheRoundTrip) {
  // Each of the 256 values fills all three channels of one pixel.
  std::vector<uint8_t> host(256 * 3);
  for (uint32_t i = 0; i < host.size(); ++i) {
    host[i] = static_cast<uint8_t>(i / 3);
  }
  const std::vector<uint8_t> file = run(*ready(1, kHostToFile), host);
  for (uint32_t i = 0; i < host.size(); ++i) {
    // Type 1 writes each 8-bit sample as both bytes of its 16-bit word, which is v × 257, and
    // reading it back gives v exactly.
    ASSERT_EQ(file[2 * i], host[i]);
    ASSERT_EQ(file[2 * i + 1], host[i]);
  }
  EXPECT_EQ(run(*ready(1, kFileToHost), fileSamples(file)), host);
}

TEST(FilterConverterTest, Every16BitValueGoesOutByTheExportRuleAndComesBackTruncated) {
  // Host values 0 to 32768 go out as v × 65535 / 32768, truncated. They come back no larger than
  // the original, either at out × 32768 / 65535 truncated or one above it.
  std::vector<uint16_t> host(32769 * 3);
  for (uint32_t i = 0; i < host.size(); ++i) {
    host[i] = static_cast<uint16_t>(i / 3);
  }
  const std::vector<uint8_t> file = run(*ready(2, kHostToFile), host);
  const std::vector<uint16_t> back = asSamples<uint16_t>(run(*ready(2, kFileToHost), fileSamples(file)));
  for (uint32_t i = 0; i < host.size(); ++i) {
    const uint32_t out = static_cast<uint32_t>(file[2 * i] << 8 | file[2 * i + 1]);
    ASSERT_EQ(out, host[i] * 65535u / 32768u) << host[i];
    const uint32_t exact = out * 32768u / 65535u;
    ASSERT_LE(back[i], host[i]);
    ASSERT_TRUE(back[i] == exact || back[i] == exact + 1) << out;
  }
  // 32768 survives exactly. 16384 goes out as 32767 and returns as 16383, and 1 goes out as 1 and
  // returns as 0.
  EXPECT_EQ(back[3 * 0], 0);
  EXPECT_EQ(back[3 * 32768], 32768);
  EXPECT_EQ(back[3 * 16384], 16383);
  EXPECT_EQ(back[3 * 1], 0);
}

// All 65536 file words are read as type 2. Results equal exact truncation except for 63 odd words
// between 65409 and 65533, which come back one higher; 65409 gives 32705 where truncation gives
// 32704.
TEST(FilterConverterTest, EveryFileValueComesBackInSinglePrecision) {
  std::vector<uint16_t> values;
  for (uint32_t w = 0; w < 65536; ++w) {
    values.push_back(static_cast<uint16_t>(w));
  }
  std::vector<uint16_t> file;
  for (uint32_t w = 0; w < 65536; ++w) {
    const std::vector<uint16_t> one = bigEndian({w, w, w});
    file.insert(file.end(), one.begin(), one.end());
  }
  const std::vector<uint16_t> back = asSamples<uint16_t>(run(*ready(2, kFileToHost), file));
  int aboveExact = 0;
  for (uint32_t w = 0; w < 65536; ++w) {
    const uint32_t exact = w * 32768u / 65535u;
    if (back[3 * w] != exact) {
      ASSERT_EQ(back[3 * w], exact + 1) << w;
      ASSERT_TRUE(w >= 65409 && w <= 65533 && w % 2 == 1) << w;
      ++aboveExact;
    }
  }
  EXPECT_EQ(aboveExact, 63);
  EXPECT_EQ(back[3 * 65409], 32705);
  // End points and halves are exact: 65535 gives 32768, 32768 gives 16384, and 1 gives 0.
  const uint32_t listed[][2] = {{65535, 32768}, {65534, 32767}, {32768, 16384}, {2, 1}, {1, 0}};
  for (const auto& [w, v] : listed) {
    EXPECT_EQ(back[3 * w], v) << w;
  }
}

TEST(FilterConverterTest, GreyHostsTakeTheRoundedMeanOfTheThreeChannels) {
  // On type 5, three channels of 65535 give 32768, and 2, 2 and 4 give 1. On type 4, channels 0,
  // 256 and 256 round up to 1, while 0, 0 and 256 round down to 0. Grey float type 6 turns three
  // 2.0 channels into 1.0, while RGB float type 3 passes them unchanged.
  EXPECT_EQ(asSamples<uint16_t>(run(*ready(5, kFileToHost), bigEndian({65535, 65535, 65535, 2, 2, 4}))),
            (std::vector<uint16_t>{32768, 1}));
  EXPECT_EQ(run(*ready(4, kFileToHost), bigEndian({0, 256, 256, 0, 0, 256})), (std::vector<uint8_t>{1, 0}));
  const std::vector<float> twos = {2.0f, 2.0f, 2.0f};
  EXPECT_EQ(asSamples<float>(run(*ready(6, kFileToHost), twos)), std::vector<float>{1.0f});
  EXPECT_EQ(asSamples<float>(run(*ready(3, kFileToHost), twos)), twos);
}

TEST(FilterConverterTest, GreyHostsAreWrittenAsThreeEqualChannels) {
  const std::vector<uint16_t> grey = {32768, 16384};
  // Each grey sample is written three times, high byte first. 32768 becomes 0xFFFF, and 16384
  // becomes 32767 (0x7FFF) by the ×65535/32768 rule.
  const std::vector<uint8_t> file = run(*ready(5, kHostToFile), grey);
  EXPECT_EQ(file, (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x7F, 0xFF, 0x7F, 0xFF}));
}

TEST(FilterConverterTest, SizesAndHeadersFollowTheTypes) {
  // Every type and direction uses chunks of 1000 pixels. The host side has 3 planes for types 1–3
  // and 1 plane for types 4–6. Float types 3 and 6 get a PF header with scale −1; the others get
  // P6 with maximum 65535.
  for (int type = 1; type <= 6; ++type) {
    for (int direction : {kHostToFile, kFileToHost}) {
      std::unique_ptr<IConvertBuffer> converter = ready(type, direction);
      EXPECT_EQ(converter->chunkPixels(), 1000u);
      const uint32_t hostPlanes = type <= 3 ? 3 : 1;
      EXPECT_EQ(direction == kHostToFile ? converter->inputPlanes() : converter->outputPlanes(), hostPlanes);
      SExchangeHeader file;
      (direction == kHostToFile ? converter->outputHeader(file, 640, 480) : converter->inputHeader(file, 640, 480));
      const bool isFloat = type == 3 || type == 6;
      EXPECT_EQ(file, (SExchangeHeader{isFloat ? "PF" : "P6", 640, 480, isFloat ? -1 : 65535}));
    }
  }
  // Outside a converter, type 1 gets maximum 255. Type 7 gives an empty header and 0 planes, type
  // 0 throws, and createConverter returns null for type 0.
  EXPECT_EQ(exchangeTypeHeader(1, 2, 3), (SExchangeHeader{"P6", 2, 3, 255}));
  EXPECT_EQ(exchangeTypeHeader(7, 2, 3), (SExchangeHeader{"", 2, 3, 0}));
  EXPECT_EQ(exchangeTypePlanes(7), 0u);
  EXPECT_THROW(exchangeTypePlanes(0), EError);
  EXPECT_EQ(createConverter(0, kHostToFile), nullptr);
}

TEST(FilterConverterTest, ChunkLimitsAndUseBeforeInitThrow) {
  // Before init, setInput throws even for a valid count. After init, 1000 pixels are the limit,
  // too few bytes for the pixels return false, and a null byte-count pointer throws. reset returns
  // the converter to a state in which convert throws.
  std::unique_ptr<IConvertBuffer> converter(createConverter(1, kHostToFile));
  std::vector<uint8_t> source(3 * 1001);
  EXPECT_THROW(converter->setInput(source.data(), source.size(), 1), EError);
  ASSERT_TRUE(converter->init());
  EXPECT_TRUE(converter->setInput(source.data(), source.size(), 1000));
  EXPECT_THROW(converter->setInput(source.data(), source.size(), 1001), EError);
  EXPECT_FALSE(converter->setInput(source.data(), 5, 2));
  const void* out = nullptr;
  EXPECT_THROW(converter->getOutput(&out, nullptr, 1), EError);
  converter->reset();
  EXPECT_THROW(converter->convert(1), EError);
}

}  // namespace
