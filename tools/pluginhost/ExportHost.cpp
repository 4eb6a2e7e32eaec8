/*
 * Drives an export plug-in's entry point over an in-memory image. The constructor fills the
 * ExportRecord from the image and options, and runExport then calls prepare, start and finish. The
 * record's callbacks are static and take no host argument, so call and callWithoutData set
 * g_activeHost for the length of one entry call. While it is set, deliver copies each requested
 * rectangle into m_chunk, and every request, progress report and abort question is logged for the
 * checks.
 */
#include "ExportHost.h"

#include <algorithm>
#include <cstring>

#include "HostHandles.h"

namespace {

// Set only while call or callWithoutData runs the entry point. Callbacks made at any other time
// find no host.
CExportHost* g_activeHost = nullptr;

}  // namespace

CExportHost::CExportHost(PluginMainProc entry, const SHostImage& image, const SExportOptions& options)
    : m_entry(entry), m_image(image), m_options(options) {
  m_record.abortProc = abortProc;
  m_record.progressProc = progressProc;
  m_record.maxData = options.maxData;
  m_record.imageMode = image.mode;
  m_record.depth = image.depth;
  m_record.planes = image.planes;
  // The name is stored length-first: byte 0 holds the length, capped at 255, and the characters
  // follow. "Untitled-1" becomes 10 followed by its ten characters.
  const size_t nameLength = std::min<size_t>(options.documentName.size(), 255);
  m_record.filename[0] = static_cast<uint8_t>(nameLength);
  std::memcpy(m_record.filename + 1, options.documentName.data(), nameLength);
  m_record.advanceState = options.hasAdvanceState ? advanceState : nullptr;
  m_record.handleProcs = testHandleProcs();
  m_record.HostSupports32BitCoordinates = options.supports32BitCoordinates ? 1 : 0;
  m_record.imageSize32 = HostPoint32{image.height, image.width};
}

CExportHost::~CExportHost() {
  disposeTestHandle(reinterpret_cast<HostHandle>(m_data));
}

int16_t CExportHost::call(int16_t selector) {
  // The result starts at a nonzero value, so a plug-in that never writes it does not appear to
  // succeed.
  int16_t result = 0x7777;
  g_activeHost = this;
  m_entry(selector, &m_record, &m_data, &result);
  g_activeHost = nullptr;
  return result;
}

int16_t CExportHost::callWithoutData(int16_t selector) {
  int16_t result = 0x7777;
  g_activeHost = this;
  m_entry(selector, &m_record, nullptr, &result);
  g_activeHost = nullptr;
  return result;
}

// g_activeHost is not set here, so any callback made during About finds no host.
int16_t CExportHost::callAbout(bool withPlatformData) {
  PlatformData platform{1};
  AboutRecord about{withPlatformData ? &platform : nullptr, nullptr};
  int16_t result = 0x7777;
  m_entry(kExportSelectorAbout, &about, &m_data, &result);
  return result;
}

int16_t CExportHost::runExport() {
  int16_t result = call(kExportSelectorPrepare);
  if (result != 0) {
    return result;
  }
  result = call(kExportSelectorStart);
  // Finish runs even when start fails, and start's error takes precedence over finish's.
  const int16_t finish = call(kExportSelectorFinish);
  return result != 0 ? result : finish;
}

int CExportHost::handleLocks() const {
  return m_data != 0 ? reinterpret_cast<HostHandle>(m_data)->locks : 0;
}

HostResult CExportHost::advanceState() {
  return g_activeHost != nullptr ? g_activeHost->deliver() : static_cast<HostResult>(kErrParam);
}

// Packs the requested planes of the requested rectangle.
HostResult CExportHost::deliver() {
  const HostRect32 rect = m_record.theRect32;
  requests.push_back(SHostRequest{rect, m_record.loPlane, m_record.hiPlane});
  // Every request is logged before this test, including refused ones. For example, right 7502 on a
  // 7501-wide image counts as a bad request.
  const bool inside = rect.top >= 0 && rect.left >= 0 && rect.top < rect.bottom && rect.left < rect.right &&
                      rect.bottom <= m_image.height && rect.right <= m_image.width;
  const bool planesInside = m_record.loPlane >= 0 && m_record.loPlane <= m_record.hiPlane &&
                            m_record.hiPlane < m_image.planes;
  if (!inside || !planesInside) {
    ++badRequests;
    return kErrParam;
  }
  const uint32_t sampleBytes = m_image.sampleBytes();
  const int planes = m_record.hiPlane - m_record.loPlane + 1;
  // The size is computed in 64 bits. For example, 10000 pixels × 3 planes × 2 bytes gives 60000.
  const uint64_t rowBytes = uint64_t{sampleBytes} * planes * static_cast<uint32_t>(rect.right - rect.left);
  // Each delivery refills m_chunk, so the data pointer from the previous request no longer holds
  // its pixels.
  m_chunk.assign(rowBytes * static_cast<uint32_t>(rect.bottom - rect.top), 0);
  uint8_t* out = m_chunk.data();
  for (int32_t y = rect.top; y < rect.bottom; ++y) {
    for (int32_t x = rect.left; x < rect.right; ++x) {
      for (int c = m_record.loPlane; c <= m_record.hiPlane; ++c) {
        std::memcpy(out, m_image.at(x, y, c), sampleBytes);
        out += sampleBytes;
      }
    }
  }
  m_record.data = m_chunk.data();
  // With withoutRowBytes the pixels are still delivered, but their row length is reported as 0.
  m_record.rowBytes = m_options.withoutRowBytes ? 0 : static_cast<int32_t>(rowBytes);
  return kErrNone;
}

void CExportHost::progressProc(int32_t done, int32_t total) {
  if (g_activeHost != nullptr) {
    g_activeHost->progress.emplace_back(done, total);
  }
}

uint8_t CExportHost::abortProc() {
  if (g_activeHost == nullptr) {
    return 0;
  }
  ++g_activeHost->abortQuestions;
  const int limit = g_activeHost->m_options.abortAfterChunks;
  // A limit of -1 never aborts. With a limit of 1 the first question already answers yes.
  return limit >= 0 && g_activeHost->abortQuestions >= limit ? 1 : 0;
}
