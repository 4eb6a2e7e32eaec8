/*
 * Implements the filter's two-way sample converters and the exchange-type tables they rely on. A
 * converter is built for one input and one output exchange type, holds both sample arrays inside
 * itself and must pass init before any sizing or conversion call, which pluginCheck enforces. Each
 * chunk then goes setInput, convert, getOutput: samples are copied in, mapped through the sample
 * rule of the converter's types and direction, and handed back as a pointer into the object.
 * createConverter pairs every host type with an RGB exchange type, 16-bit for 8- and 16-bit hosts
 * and float for float hosts.
 */
#include "filter/FilterConverter.h"

#include <algorithm>
#include <cstring>

#include "filter/FilterSampleRules.h"

namespace FilterPlugin {

uint32_t exchangeTypePlanes(int type) {
  pluginCheck(type != 0);
  if (type >= 1 && type <= 3) {
    return 3;
  }
  return type >= 4 && type <= 6 ? 1 : 0;
}

SExchangeHeader exchangeTypeHeader(int type, int32_t columns, int32_t rows) {
  SExchangeHeader header;
  header.width = columns;
  header.height = rows;
  // Types outside 1..6 keep the header's default magic and fourth value; inside, the position in
  // the group picks the format: type 5 is the 16-bit position, so PPM with kPpmMaxValue.
  if (type >= 1 && type <= 6) {
    const int kind = (type - 1) % 3;
    header.magic = kind == 2 ? kPfmMagic : kPpmMagic;
    header.fourth = kind == 0 ? 255 : kind == 1 ? kPpmMaxValue : kPfmScale;
  }
  return header;
}

template <typename Out, typename In, int Direction>
CConvertBuffer<Out, In, Direction>::CConvertBuffer(int inputType, int outputType)
    : m_inputType(inputType), m_outputType(outputType) {
  // Resetting leaves every size zero, so any checked call before init fails its initialised check.
  reset();
}

template <typename Out, typename In, int Direction>
bool CConvertBuffer<Out, In, Direction>::init() {
  // Reset first so a refused init leaves the object uninitialised rather than still sized for an
  // earlier call.
  reset();
  const uint32_t inputPlanes = exchangeTypePlanes(m_inputType);
  const uint32_t outputPlanes = exchangeTypePlanes(m_outputType);
  if (inputPlanes == 0 || outputPlanes == 0) {
    return false;
  }
  // Exchange types have one or three planes, so the chunk is 1000 either way: 3000/3 = 1000, and
  // 3000/1 = 3000 capped at 1000. Since chunk times the larger plane count never exceeds 3000,
  // both arrays always hold a full chunk.
  const uint32_t chunk = std::min(kConvertSamples / std::max(inputPlanes, outputPlanes), kMaxChunkPixels);
  if (chunk == 0) {
    return false;
  }
  m_inputPlanes = inputPlanes;
  m_outputPlanes = outputPlanes;
  // Averaging multiplies by this reciprocal, 1/3 for RGB input.
  m_inverseInputPlanes = 1.0f / static_cast<float>(inputPlanes);
  m_chunkPixels = chunk;
  m_inputBytesPerPixel = inputPlanes * static_cast<uint32_t>(sizeof(In));
  m_outputBytesPerPixel = outputPlanes * static_cast<uint32_t>(sizeof(Out));
  m_inputSamples = inputPlanes * chunk;
  m_outputSamples = outputPlanes * chunk;
  // Byte sizes of a full chunk: 16-bit RGB input gives 1000 × 6 = 6000 bytes, the whole input
  // array.
  m_inputBufferBytes = chunk * m_inputBytesPerPixel;
  m_outputBufferBytes = chunk * m_outputBytesPerPixel;
  return true;
}

template <typename Out, typename In, int Direction>
void CConvertBuffer<Out, In, Direction>::reset() {
  m_inputPlanes = m_outputPlanes = m_chunkPixels = 0;
  m_inputBytesPerPixel = m_outputBytesPerPixel = m_inputBufferBytes = m_outputBufferBytes = 0;
  m_inputSamples = m_outputSamples = 0;
  m_inverseInputPlanes = 0.0f;
  std::memset(m_input, 0, sizeof m_input);
  std::memset(m_output, 0, sizeof m_output);
}

template <typename Out, typename In, int Direction>
bool CConvertBuffer<Out, In, Direction>::initialised() const {
  // Every size must be nonzero, and reset zeroes all of them, so this tells whether init last
  // succeeded.
  return m_inputPlanes != 0 && m_outputPlanes != 0 && m_chunkPixels != 0 && m_inputBytesPerPixel != 0 &&
         m_outputBytesPerPixel != 0 && m_inputBufferBytes != 0 && m_outputBufferBytes != 0 &&
         m_inputSamples != 0 && m_outputSamples != 0 && m_inverseInputPlanes > 0.0f;
}

template <typename Out, typename In, int Direction>
void CConvertBuffer<Out, In, Direction>::checkCall(uint32_t pixels) const {
  pluginCheck(initialised());
  // Each per-chunk call takes 1 to chunkPixels pixels; refusing zero keeps the pixels-1 bounds in
  // the conversion routines from wrapping.
  pluginCheck(pixels >= 1 && pixels <= m_chunkPixels);
}

template <typename Out, typename In, int Direction>
uint32_t CConvertBuffer<Out, In, Direction>::chunkPixels() const {
  pluginCheck(initialised());
  return m_chunkPixels;
}

template <typename Out, typename In, int Direction>
uint32_t CConvertBuffer<Out, In, Direction>::inputPlanes() const {
  pluginCheck(initialised());
  return m_inputPlanes;
}

template <typename Out, typename In, int Direction>
uint32_t CConvertBuffer<Out, In, Direction>::outputPlanes() const {
  pluginCheck(initialised());
  return m_outputPlanes;
}

template <typename Out, typename In, int Direction>
bool CConvertBuffer<Out, In, Direction>::setInput(const void* source, uint32_t sourceBytes, uint32_t pixels) {
  pluginCheck(source != nullptr && sourceBytes != 0);
  checkCall(pixels);
  // Copies exactly pixels times input bytes per pixel from the start of source as packed samples;
  // a shorter source is refused, e.g. 1000 8-bit RGB pixels need 3000 bytes.
  const uint64_t n = uint64_t{pixels} * m_inputBytesPerPixel;
  if (n > m_inputBufferBytes || sourceBytes < n) {
    return false;
  }
  std::memcpy(m_input, source, n);
  return true;
}

// Sample indices grow with the pixel, so the last pixel bounds them all.
template <typename Out, typename In, int Direction>
void CConvertBuffer<Out, In, Direction>::convertPerChannel(uint32_t pixels) {
  using Rule = SSampleRule<Out, In, Direction>;
  pluginCheck(m_inputPlanes == m_outputPlanes);
  const uint32_t planes = m_inputPlanes;
  pluginCheck(uint64_t{pixels} * planes <= m_inputSamples && uint64_t{pixels} * planes <= m_outputSamples);
  const uint32_t samples = pixels * planes;
  // Each sample is mapped on its own, so plane order passes through unchanged.
  for (uint32_t s = 0; s < samples; ++s) {
    Rule::store(m_output + s, Rule::map(m_input[s]));
  }
}

template <typename Out, typename In, int Direction>
void CConvertBuffer<Out, In, Direction>::convertReplicating(uint32_t pixels) {
  using Rule = SSampleRule<Out, In, Direction>;
  const uint32_t inPlanes = m_inputPlanes;
  const uint32_t outPlanes = m_outputPlanes;
  // Only the first plane of each input pixel is read, so the input bound uses the last pixel's
  // start index.
  pluginCheck(uint64_t{pixels - 1} * inPlanes < m_inputSamples && uint64_t{pixels} * outPlanes <= m_outputSamples);
  for (uint32_t p = 0; p < pixels; ++p) {
    // Grey input has one plane, so this one value feeds every output plane: grey to RGB copies it
    // into all three.
    const float v = Rule::map(m_input[p * inPlanes]);
    for (uint32_t c = 0; c < outPlanes; ++c) {
      Rule::store(m_output + p * outPlanes + c, v);
    }
  }
}

template <typename Out, typename In, int Direction>
void CConvertBuffer<Out, In, Direction>::convertAveraging(uint32_t pixels) {
  using Rule = SSampleRule<Out, In, Direction>;
  const uint32_t inPlanes = m_inputPlanes;
  const uint32_t outPlanes = m_outputPlanes;
  // Only the first plane of each output pixel is written, hence the bound on the last pixel's
  // start index on the output side.
  pluginCheck(uint64_t{pixels} * inPlanes <= m_inputSamples && uint64_t{pixels - 1} * outPlanes < m_outputSamples);
  for (uint32_t p = 0; p < pixels; ++p) {
    float sum = 0.0f;
    for (uint32_t c = 0; c < inPlanes; ++c) {
      sum += Rule::map(m_input[p * inPlanes + c]);
    }
    // The mean of the mapped planes passes through finish before store: RGB to grey averages (r +
    // g + b) / 3 in float.
    Rule::store(m_output + p * outPlanes, Rule::finish(sum * m_inverseInputPlanes));
  }
}

template <typename Out, typename In, int Direction>
bool CConvertBuffer<Out, In, Direction>::convert(uint32_t pixels) {
  checkCall(pixels);
  // The type pair picks the routine: RGB to RGB per channel, RGB to grey by averaging, grey input
  // by replicating into any output; input types outside 1..6 are refused.
  const bool rgbIn = m_inputType >= 1 && m_inputType <= 3;
  const bool greyIn = m_inputType >= 4 && m_inputType <= 6;
  if (rgbIn && m_outputType >= 1 && m_outputType <= 3) {
    convertPerChannel(pixels);
  } else if (rgbIn && m_outputType >= 4 && m_outputType <= 6) {
    convertAveraging(pixels);
  } else if (greyIn) {
    convertReplicating(pixels);
  } else {
    return false;
  }
  return true;
}

template <typename Out, typename In, int Direction>
bool CConvertBuffer<Out, In, Direction>::getOutput(const void** buffer, uint32_t* bytes, uint32_t pixels) {
  pluginCheck(buffer != nullptr && bytes != nullptr);
  checkCall(pixels);
  // The pointer goes into the object's own output array, so it stays valid only while the object
  // lives and holds the next chunk after the next convert.
  const uint64_t n = uint64_t{pixels} * m_outputBytesPerPixel;
  if (n > m_outputBufferBytes) {
    return false;
  }
  *buffer = m_output;
  *bytes = static_cast<uint32_t>(n);
  return true;
}

template <typename Out, typename In, int Direction>
void CConvertBuffer<Out, In, Direction>::inputHeader(SExchangeHeader& header, int32_t columns, int32_t rows) const {
  // Both headers come from the stored type and the given size alone, with no initialised check, so
  // they work before init too.
  header = exchangeTypeHeader(m_inputType, columns, rows);
}

template <typename Out, typename In, int Direction>
void CConvertBuffer<Out, In, Direction>::outputHeader(SExchangeHeader& header, int32_t columns, int32_t rows) const {
  header = exchangeTypeHeader(m_outputType, columns, rows);
}

// These six instantiations match the extern declarations, so every class createConverter builds is
// compiled here once.
template class CConvertBuffer<uint16_t, uint8_t, kHostToFile>;
template class CConvertBuffer<uint16_t, uint16_t, kHostToFile>;
template class CConvertBuffer<float, float, kHostToFile>;
template class CConvertBuffer<uint8_t, uint16_t, kFileToHost>;
template class CConvertBuffer<uint16_t, uint16_t, kFileToHost>;
template class CConvertBuffer<float, float, kFileToHost>;

IConvertBuffer* createConverter(int hostType, int direction) {
  if (hostType < 1 || hostType > 6) {
    return nullptr;
  }
  // Host types 1..3 and 4..6 share a depth position, and the exchange side is always an RGB type:
  // 2 for 8- and 16-bit hosts, 3 for float.
  const int depthKind = (hostType - 1) % 3;          // 0: 8-bit, 1: 16-bit, 2: float
  const int fileType = depthKind == 2 ? 3 : 2;
  // Host-to-file puts the host type on the input side; any other direction is treated as
  // file-to-host with the types swapped. An 8-bit grey host (type 4) exporting gets a
  // uint8_t-input, uint16_t-output converter to type 2, which replicates.
  if (direction == kHostToFile) {
    if (depthKind == 0) {
      return new CConvertBuffer<uint16_t, uint8_t, kHostToFile>(hostType, fileType);
    }
    if (depthKind == 1) {
      return new CConvertBuffer<uint16_t, uint16_t, kHostToFile>(hostType, fileType);
    }
    return new CConvertBuffer<float, float, kHostToFile>(hostType, fileType);
  }
  if (depthKind == 0) {
    return new CConvertBuffer<uint8_t, uint16_t, kFileToHost>(fileType, hostType);
  }
  if (depthKind == 1) {
    return new CConvertBuffer<uint16_t, uint16_t, kFileToHost>(fileType, hostType);
  }
  return new CConvertBuffer<float, float, kFileToHost>(fileType, hostType);
}

}  // namespace FilterPlugin
