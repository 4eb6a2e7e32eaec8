/*
 * Runs a filter plug-in's entry point with selector calls and serves its image requests from an
 * in-memory document. During each `call` the host is published in `g_activeHost`, so the static
 * `advanceState` and `abortProc` callbacks can reach it. Each `advanceState` request first writes
 * the previous output chunk back into `m_image`. It then packs the requested input planes into
 * `m_input` and copies the current samples of the output rectangle into `m_output`, where the
 * plug-in writes. That pending chunk is written back on the next request or when the call returns.
 * Every non-empty request is recorded, and rejected ones also raise `badRequests`.
 */
#include "FilterHost.h"

#include <cstdlib>
#include <cstring>

#include "HostHandles.h"

namespace {

// Set only while `call` runs; `callAbout` leaves it null. Callbacks that arrive with no active
// host report `kErrParam` or answer no to the abort question.
CFilterHost* g_activeHost = nullptr;

// A rectangle with zero or negative extent on either axis, such as top 5 and bottom 5, counts as
// empty, and `deliver` then hands no buffer for it.
bool emptyRect(const HostRect32& r) {
  return r.top >= r.bottom || r.left >= r.right;
}

HostRect32 widen(const HostRect& r) {
  return HostRect32{r.top, r.left, r.bottom, r.right};
}

// Copies the planes lo..hi of the rectangle side by side into the buffer.
bool packRect(const SHostImage& image, const HostRect32& rect, int16_t lo, int16_t hi, std::vector<uint8_t>& buffer,
              uint64_t& rowBytes) {
  // Rejects rectangles that reach outside the image and plane ranges that are reversed or outside
  // the image's planes.
  const bool inside = rect.top >= 0 && rect.left >= 0 && rect.bottom <= image.height && rect.right <= image.width &&
                      lo >= 0 && lo <= hi && hi < image.planes;
  if (!inside) {
    return false;
  }
  const uint32_t sampleBytes = image.sampleBytes();
  // For example, 16-bit samples, planes 0..2 and a width of 10 give 2 * 3 * 10 = 60 bytes per row,
  // computed in 64 bits.
  rowBytes = uint64_t{sampleBytes} * static_cast<uint32_t>(hi - lo + 1) * static_cast<uint32_t>(rect.right - rect.left);
  buffer.assign(rowBytes * static_cast<uint32_t>(rect.bottom - rect.top), 0);
  uint8_t* target = buffer.data();
  // Samples are packed row, then column, then plane; `commitOutput` reads them back in exactly
  // this order, so the two loops must stay alike.
  for (int32_t y = rect.top; y < rect.bottom; ++y) {
    for (int32_t x = rect.left; x < rect.right; ++x) {
      for (int c = lo; c <= hi; ++c) {
        std::memcpy(target, image.at(x, y, c), sampleBytes);
        target += sampleBytes;
      }
    }
  }
  return true;
}

}  // namespace

// The default layer plane count is 3 for the RGB modes and 1 for the others. `imageSize` holds
// 16-bit sizes, while the full 32-bit size goes to `m_big`. Options that are switched off give the
// plug-in null pointers in place of callbacks and structures.
CFilterHost::CFilterHost(PluginMainProc entry, const SHostImage& image, const SFilterOptions& options)
    : m_entry(entry), m_image(image), m_options(options) {
  const bool rgb = image.mode == kHostRGBMode || image.mode == kHostRGB48Mode || image.mode == kHostRGB96Mode;
  const int16_t colourPlanes = rgb ? 3 : 1;
  // The parameter block comes from the test handle services, so it counts among the live test
  // handles until the destructor disposes of it.
  m_parameters = newTestHandle(16);
  m_record.parameters = m_parameters;
  m_record.imageSize = HostPoint{static_cast<int16_t>(image.height), static_cast<int16_t>(image.width)};
  m_record.planes = image.planes;
  m_record.abortProc = abortProc;
  m_record.advanceState = options.hasAdvanceState ? advanceState : nullptr;
  m_record.handleProcs = options.hostHandles ? testHandleProcs() : nullptr;
  m_record.platformData = options.platformData ? &m_platform : nullptr;
  m_record.imageMode = image.mode;
  m_record.depth = image.depth;
  m_record.inLayerPlanes = options.layerPlanes >= 0 ? options.layerPlanes : colourPlanes;
  m_record.outLayerPlanes = m_record.inLayerPlanes;
  m_record.bufferSpace = 12345;
  m_big.imageSize32 = HostPoint32{image.height, image.width};
  m_record.bigDocumentData = options.bigDocument ? &m_big : nullptr;
}

// `m_data` is released as a test handle when the handle services were offered and with `free`
// otherwise, so the plug-in must have allocated it the same way.
CFilterHost::~CFilterHost() {
  if (m_options.hostHandles) {
    disposeTestHandle(reinterpret_cast<HostHandle>(m_data));
  } else {
    std::free(reinterpret_cast<void*>(m_data));
  }
  disposeTestHandle(m_parameters);
}

// `result` is returned as 0x7777 unchanged if the plug-in never writes it.
int16_t CFilterHost::call(int16_t selector) {
  int16_t result = 0x7777;
  g_activeHost = this;
  if (m_parameters != nullptr) {
    // The lock count is raised on every call and never lowered here; `parameterLocks` reports the
    // running total.
    ++m_parameters->locks;   // the host hands the parameters locked
  }
  m_entry(selector, &m_record, &m_data, &result);
  // Writes back the last output chunk, which no later `advanceState` request would commit.
  commitOutput();
  g_activeHost = nullptr;
  return result;
}

// Unlike `call`, this publishes no active host and commits no output.
int16_t CFilterHost::callAbout(bool withPlatformData) {
  AboutRecord about{withPlatformData ? &m_platform : nullptr, nullptr};
  int16_t result = 0x7777;
  m_entry(kFilterSelectorAbout, &about, &m_data, &result);
  return result;
}

// A nonzero result from parameters or prepare stops the run before start. Finish runs even when
// start fails, and start's error wins: start -128 with finish 0 returns -128.
int16_t CFilterHost::runFilter() {
  int16_t result = call(kFilterSelectorParameters);
  if (result == 0) {
    result = call(kFilterSelectorPrepare);
  }
  if (result != 0) {
    return result;
  }
  result = call(kFilterSelectorStart);
  const int16_t finish = call(kFilterSelectorFinish);
  return result != 0 ? result : finish;
}

// Reports 0 when the plug-in has stored no data, or when its data is not a test handle.
int CFilterHost::handleLocks() const {
  return m_data != 0 && m_options.hostHandles ? reinterpret_cast<HostHandle>(m_data)->locks : 0;
}

int CFilterHost::parameterLocks() const {
  return m_parameters->locks;
}

HostResult CFilterHost::advanceState() {
  return g_activeHost != nullptr ? g_activeHost->deliver() : static_cast<HostResult>(kErrParam);
}

// Counts every question and answers 1 once the count reaches `abortAfterChunks`. With a limit of
// 2, the first question gets 0 and the second gets 1; a negative limit never aborts.
uint8_t CFilterHost::abortProc() {
  if (g_activeHost == nullptr) {
    return 0;
  }
  ++g_activeHost->abortQuestions;
  const int limit = g_activeHost->m_options.abortAfterChunks;
  return limit >= 0 && g_activeHost->abortQuestions >= limit ? 1 : 0;
}

// The 32-bit rectangles are used only if the big-document structure was offered and the plug-in
// set its flag; otherwise the 16-bit ones are widened.
bool CFilterHost::requestRects(HostRect32& in, HostRect32& out) const {
  if (m_record.bigDocumentData != nullptr && m_big.PluginUsing32BitCoordinates) {
    in = m_big.inRect32;
    out = m_big.outRect32;
  } else {
    in = widen(m_record.inRect);
    out = widen(m_record.outRect);
  }
  return true;
}

HostResult CFilterHost::deliver() {
  // Committing first means the new input already contains the output of the previous chunk.
  commitOutput();
  HostRect32 in{};
  HostRect32 out{};
  requestRects(in, out);
  // Cleared so that an empty or rejected request leaves the plug-in with null buffers, not stale
  // ones.
  m_record.inData = nullptr;
  m_record.outData = nullptr;
  if (!emptyRect(in)) {
    // The request is recorded before it is checked, so rejected requests appear in the lists too.
    inputRequests.push_back(SHostRequest{in, m_record.inLoPlane, m_record.inHiPlane});
    if (!packInput(in, m_record.inLoPlane, m_record.inHiPlane)) {
      ++badRequests;
      return kErrParam;
    }
  }
  if (!emptyRect(out)) {
    outputRequests.push_back(SHostRequest{out, m_record.outLoPlane, m_record.outHiPlane});
    if (!prepareOutput(out, m_record.outLoPlane, m_record.outHiPlane)) {
      ++badRequests;
      return kErrParam;
    }
  }
  return kErrNone;
}

bool CFilterHost::packInput(const HostRect32& rect, int16_t lo, int16_t hi) {
  uint64_t rowBytes = 0;
  if (!packRect(m_image, rect, lo, hi, m_input, rowBytes)) {
    return false;
  }
  m_record.inData = m_input.data();
  // With `withoutRowBytes`, the input stride is reported as 0.
  m_record.inRowBytes = m_options.withoutRowBytes ? 0 : static_cast<int32_t>(rowBytes);
  return true;
}

// The output buffer starts with the document's current samples.
bool CFilterHost::prepareOutput(const HostRect32& rect, int16_t lo, int16_t hi) {
  uint64_t rowBytes = 0;
  if (!packRect(m_image, rect, lo, hi, m_output, rowBytes)) {
    return false;
  }
  m_record.outData = m_output.data();
  m_record.outRowBytes = static_cast<int32_t>(rowBytes);
  // Remembers the rectangle and planes, so `commitOutput` writes the buffer back to the same
  // place.
  m_pending = SHostRequest{rect, lo, hi};
  m_hasPending = true;
  return true;
}

void CFilterHost::commitOutput() {
  if (!m_hasPending) {
    return;
  }
  // Cleared before copying, so each prepared chunk reaches the document at most once.
  m_hasPending = false;
  const HostRect32& rect = m_pending.rect;
  const uint32_t sampleBytes = m_image.sampleBytes();
  const uint8_t* source = m_output.data();
  for (int32_t y = rect.top; y < rect.bottom; ++y) {
    for (int32_t x = rect.left; x < rect.right; ++x) {
      for (int c = m_pending.loPlane; c <= m_pending.hiPlane; ++c) {
        std::memcpy(m_image.at(x, y, c), source, sampleBytes);
        source += sampleBytes;
      }
    }
  }
}
