#pragma once
// Two-way converters of the filter plug-in: host samples to exchange samples
// (direction 0) and exchange samples back to host samples (direction 1), one
// chunk of at most 1000 pixels of a row at a time, buffers inside the object.

#include <cstdint>

#include "common/ExchangeFormat.h"
#include "common/PluginCheck.h"

namespace FilterPlugin {

constexpr uint32_t kConvertSamples = 3000;
constexpr uint32_t kMaxChunkPixels = 1000;

enum EConvertDirection : int { kHostToFile = 0, kFileToHost = 1 };

// Planes of an exchange type: 3 for types 1..3, 1 for 4..6, 0 above 6;
// type 0 (unsupported) fails the argument check.
uint32_t exchangeTypePlanes(int type);
// The header of an exchange type for an image of the given size.
SExchangeHeader exchangeTypeHeader(int type, int32_t columns, int32_t rows);

class IConvertBuffer {
public:
  virtual ~IConvertBuffer() = default;
  virtual bool init() = 0;
  virtual void reset() = 0;
  virtual uint32_t chunkPixels() const = 0;
  virtual uint32_t inputPlanes() const = 0;
  virtual uint32_t outputPlanes() const = 0;
  virtual bool setInput(const void* source, uint32_t sourceBytes, uint32_t pixels) = 0;
  virtual bool convert(uint32_t pixels) = 0;
  virtual bool getOutput(const void** buffer, uint32_t* bytes, uint32_t pixels) = 0;
  virtual void inputHeader(SExchangeHeader& header, int32_t columns, int32_t rows) const = 0;
  virtual void outputHeader(SExchangeHeader& header, int32_t columns, int32_t rows) const = 0;
  virtual const void* inputBuffer() const = 0;
  virtual void* inputBuffer() = 0;
  virtual uint32_t inputBufferBytes() const = 0;
  virtual uint32_t inputBytesPerPixel() const = 0;
  virtual const void* outputBuffer() const = 0;
  virtual void* outputBuffer() = 0;
  virtual uint32_t outputBufferBytes() const = 0;
  virtual uint32_t outputBytesPerPixel() const = 0;
};

template <typename Out, typename In, int Direction>
class CConvertBuffer final : public IConvertBuffer {
public:
  CConvertBuffer(int inputType, int outputType);
  ~CConvertBuffer() override { reset(); }

  bool init() override;
  void reset() override;
  uint32_t chunkPixels() const override;
  uint32_t inputPlanes() const override;
  uint32_t outputPlanes() const override;
  bool setInput(const void* source, uint32_t sourceBytes, uint32_t pixels) override;
  bool convert(uint32_t pixels) override;
  bool getOutput(const void** buffer, uint32_t* bytes, uint32_t pixels) override;
  void inputHeader(SExchangeHeader& header, int32_t columns, int32_t rows) const override;
  void outputHeader(SExchangeHeader& header, int32_t columns, int32_t rows) const override;
  const void* inputBuffer() const override { return m_input; }
  void* inputBuffer() override { return m_input; }
  uint32_t inputBufferBytes() const override { return m_inputBufferBytes; }
  uint32_t inputBytesPerPixel() const override { return m_inputBytesPerPixel; }
  const void* outputBuffer() const override { return m_output; }
  void* outputBuffer() override { return m_output; }
  uint32_t outputBufferBytes() const override { return m_outputBufferBytes; }
  uint32_t outputBytesPerPixel() const override { return m_outputBytesPerPixel; }

private:
  bool initialised() const;
  void checkCall(uint32_t pixels) const;
  void convertPerChannel(uint32_t pixels);
  void convertReplicating(uint32_t pixels);
  void convertAveraging(uint32_t pixels);

  uint32_t m_inputPlanes = 0;
  uint32_t m_outputPlanes = 0;
  uint32_t m_chunkPixels = 0;
  uint32_t m_inputBytesPerPixel = 0;
  uint32_t m_outputBytesPerPixel = 0;
  uint32_t m_inputBufferBytes = 0;
  uint32_t m_outputBufferBytes = 0;
  uint32_t m_inputSamples = 0;
  uint32_t m_outputSamples = 0;
  float m_inverseInputPlanes = 0.0f;
  int32_t m_inputType;
  int32_t m_outputType;
  In m_input[kConvertSamples];
  Out m_output[kConvertSamples];
};

extern template class CConvertBuffer<uint16_t, uint8_t, kHostToFile>;
extern template class CConvertBuffer<uint16_t, uint16_t, kHostToFile>;
extern template class CConvertBuffer<float, float, kHostToFile>;
extern template class CConvertBuffer<uint8_t, uint16_t, kFileToHost>;
extern template class CConvertBuffer<uint16_t, uint16_t, kFileToHost>;
extern template class CConvertBuffer<float, float, kFileToHost>;

// The converter for a host exchange type (1..6) and direction; none for type 0.
IConvertBuffer* createConverter(int hostType, int direction);

}  // namespace FilterPlugin
