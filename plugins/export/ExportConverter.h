#pragma once
// Converters of the export plug-in: host samples of one chunk of a row in,
// exchange samples (16-bit big-endian or float) out. The buffers live inside
// the object; nothing is allocated per row or per chunk.

#include <cstdint>

#include "common/ExchangeFormat.h"
#include "common/PluginCheck.h"

namespace ExportPlugin {

constexpr uint32_t kConvertSamples = 30000;
constexpr uint32_t kMaxChunkPixels = 10000;

enum EChannelLayout : uint32_t { kLayoutNone = 0, kLayoutRgb = 1, kLayoutGrey = 2 };

class IConvertBuffer {
public:
  virtual ~IConvertBuffer() = default;
  virtual bool init(uint32_t layout, uint32_t planes) = 0;
  virtual void reset() = 0;
  virtual uint32_t chunkPixels() const = 0;
  virtual bool setInput(const void* source, uint32_t sourceBytes, uint32_t pixels) = 0;
  virtual bool convert(uint32_t pixels) = 0;
  virtual bool getOutput(const void** output, uint32_t* outputBytes, uint32_t pixels) = 0;
};

// 8-bit: v x 257.
inline uint16_t exchangeSampleFrom8(uint8_t v) {
  return static_cast<uint16_t>(v * 257u);
}

// 16-bit host range 0..32768: v / 32768 in single precision, clamped to 0..1,
// times 65535, truncated.
inline uint16_t exchangeSampleFrom16(uint16_t v) {
  float unit = static_cast<float>(v) / 32768.0f;
  unit = unit < 0.0f ? 0.0f : (unit > 1.0f ? 1.0f : unit);
  return static_cast<uint16_t>(unit * 65535.0f);
}

// One host sample to one exchange sample in the file's byte order.
inline void convertExchangeSample(uint8_t value, uint16_t* target) {
  storeBigEndian16(target, exchangeSampleFrom8(value));
}
inline void convertExchangeSample(uint16_t value, uint16_t* target) {
  storeBigEndian16(target, exchangeSampleFrom16(value));
}
inline void convertExchangeSample(float value, float* target) {
  *target = value;
}

template <typename Out, typename In>
class CConvertBuffer final : public IConvertBuffer {
public:
  CConvertBuffer() { reset(); }
  ~CConvertBuffer() override { reset(); }

  bool init(uint32_t layout, uint32_t planes) override;
  void reset() override;
  uint32_t chunkPixels() const override;
  bool setInput(const void* source, uint32_t sourceBytes, uint32_t pixels) override;
  bool convert(uint32_t pixels) override;
  bool getOutput(const void** output, uint32_t* outputBytes, uint32_t pixels) override;

private:
  bool ready() const;
  void checkCall(uint32_t pixels) const;
  void convertPixelsRgb(uint32_t pixels);
  void convertPixelsGrey(uint32_t pixels);

  uint32_t m_planes = 0;
  uint32_t m_chunk = 0;
  uint32_t m_inputBytesPerPixel = 0;
  uint32_t m_outputBytesPerPixel = 0;
  uint32_t m_inputCapacity = 0;
  uint32_t m_outputCapacity = 0;
  uint32_t m_layout = 0;
  In m_input[kConvertSamples];
  Out m_output[kConvertSamples];
};

extern template class CConvertBuffer<uint16_t, uint8_t>;
extern template class CConvertBuffer<uint16_t, uint16_t>;
extern template class CConvertBuffer<float, float>;

}  // namespace ExportPlugin
