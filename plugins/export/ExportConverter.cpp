/*
 * Converts host pixels one chunk at a time into three-channel exchange samples held in fixed
 * arrays. init fixes the layout, the plane count and the largest chunk; then each chunk goes
 * through setInput, convert and getOutput with the same pixel count. Input keeps the host's
 * interleaved planes, of which only the first three (RGB) or the first (grey) are read. Output
 * always has three samples per pixel, with grey copied into all three. Each call after init checks
 * readiness and the pixel count through pluginCheck, which throws on misuse.
 */
#include "export/ExportConverter.h"

#include <algorithm>
#include <cstring>

namespace ExportPlugin {

template <typename Out, typename In>
bool CConvertBuffer<Out, In>::init(uint32_t layout, uint32_t planes) {
  pluginCheck(layout != 0 && planes != 0);
  reset();
  m_layout = layout;
  m_planes = planes;
  // Both the planes-wide input and the three-sample output must fit kConvertSamples: 4 planes give
  // 30000/4 = 7500 pixels, while 1 or 3 planes are capped at 10000. Only more than 30000 planes
  // give 0, and init then leaves the object not ready.
  const uint32_t chunk = std::min(kConvertSamples / std::max(planes, 3u), kMaxChunkPixels);
  if (chunk == 0) {
    m_layout = 0;
    m_planes = 0;
    return false;
  }
  m_chunk = chunk;
  m_inputBytesPerPixel = planes * static_cast<uint32_t>(sizeof(In));
  m_outputBytesPerPixel = 3 * static_cast<uint32_t>(sizeof(Out));
  // Capacities are the byte sizes of the whole arrays.
  m_inputCapacity = kConvertSamples * static_cast<uint32_t>(sizeof(In));
  m_outputCapacity = kConvertSamples * static_cast<uint32_t>(sizeof(Out));
  return true;
}

template <typename Out, typename In>
void CConvertBuffer<Out, In>::reset() {
  m_planes = m_chunk = m_inputBytesPerPixel = m_outputBytesPerPixel = 0;
  m_inputCapacity = m_outputCapacity = m_layout = 0;
  std::memset(m_input, 0, sizeof m_input);
  std::memset(m_output, 0, sizeof m_output);
}

template <typename Out, typename In>
bool CConvertBuffer<Out, In>::ready() const {
  return m_planes != 0 && m_chunk != 0 && m_inputBytesPerPixel != 0 && m_outputBytesPerPixel != 0 &&
         m_inputCapacity != 0 && m_outputCapacity != 0 && m_layout != 0;
}

template <typename Out, typename In>
void CConvertBuffer<Out, In>::checkCall(uint32_t pixels) const {
  pluginCheck(ready());
  pluginCheck(pixels >= 1 && pixels <= m_chunk);
}

template <typename Out, typename In>
uint32_t CConvertBuffer<Out, In>::chunkPixels() const {
  pluginCheck(ready());
  return m_chunk;
}

template <typename Out, typename In>
bool CConvertBuffer<Out, In>::setInput(const void* source, uint32_t sourceBytes, uint32_t pixels) {
  pluginCheck(source != nullptr && sourceBytes != 0);
  checkCall(pixels);
  const uint64_t n = uint64_t{pixels} * m_inputBytesPerPixel;
  // Both the host's buffer and the internal array must hold pixels × planes × sizeof(In) bytes, or
  // nothing is copied.
  if (n > m_inputCapacity || n > sourceBytes) {
    return false;
  }
  std::memcpy(m_input, source, n);
  return true;
}

// The indices grow with the pixel, so testing the last pixel covers all.
template <typename Out, typename In>
void CConvertBuffer<Out, In>::convertPixelsRgb(uint32_t pixels) {
  const uint32_t last = pixels - 1;
  // Example: with 4 planes and 7500 pixels, last is 7499, 7499 × 4 = 29996 ≤ 29997 and 7499 × 3 =
  // 22497 ≤ 29997.
  pluginCheck(uint64_t{last} * m_planes <= kConvertSamples - 3 && uint64_t{last} * 3 <= kConvertSamples - 3);
  const uint32_t planes = m_planes;
  for (uint32_t p = 0; p < pixels; ++p) {
    const In* in = m_input + p * planes;
    Out* out = m_output + 3 * p;
    convertExchangeSample(in[0], out);
    convertExchangeSample(in[1], out + 1);
    convertExchangeSample(in[2], out + 2);
  }
}

template <typename Out, typename In>
void CConvertBuffer<Out, In>::convertPixelsGrey(uint32_t pixels) {
  const uint32_t last = pixels - 1;
  // Grey reads one sample per pixel, so its input bound is kConvertSamples - 1.
  pluginCheck(uint64_t{last} * m_planes <= kConvertSamples - 1 && uint64_t{last} * 3 <= kConvertSamples - 3);
  const uint32_t planes = m_planes;
  for (uint32_t p = 0; p < pixels; ++p) {
    Out* out = m_output + 3 * p;
    convertExchangeSample(m_input[p * planes], out);
    out[1] = out[0];
    out[2] = out[0];
  }
}

template <typename Out, typename In>
bool CConvertBuffer<Out, In>::convert(uint32_t pixels) {
  checkCall(pixels);
  if (m_layout == kLayoutRgb) {
    convertPixelsRgb(pixels);
    return true;
  }
  if (m_layout == kLayoutGrey) {
    convertPixelsGrey(pixels);
    return true;
  }
  // Any other non-zero layout passes init but converts nothing here.
  return false;
}

template <typename Out, typename In>
bool CConvertBuffer<Out, In>::getOutput(const void** output, uint32_t* outputBytes, uint32_t pixels) {
  pluginCheck(output != nullptr && outputBytes != nullptr);
  checkCall(pixels);
  // Output bytes are pixels × 3 × sizeof(Out), so 10000 16-bit pixels give 60000 bytes; the
  // pointer refers to the internal array.
  const uint64_t n = uint64_t{pixels} * m_outputBytesPerPixel;
  if (n > m_outputCapacity) {
    return false;
  }
  *output = m_output;
  *outputBytes = static_cast<uint32_t>(n);
  return true;
}

// Three pairings exist: 8-bit and 16-bit host samples to 16-bit exchange samples, and float passed
// through unchanged.
template class CConvertBuffer<uint16_t, uint8_t>;
template class CConvertBuffer<uint16_t, uint16_t>;
template class CConvertBuffer<float, float>;

}  // namespace ExportPlugin
