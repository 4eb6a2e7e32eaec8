// Starting the program with the job file, waiting for it to end, and reading
// the processed image back into the host document.

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "common/IniFile.h"
#include "common/PluginMessages.h"
#include "common/ProgramLaunch.h"
#include "filter/FilterPlugin.h"
#include "platform/PlatformProcess.h"

namespace FilterPlugin {

namespace {

// Poll interval passed to platformWaitForProcess while the program runs.
constexpr int kWaitTickMilliseconds = 100;
// Room for 32 token characters plus the ending zero.
constexpr unsigned kTokenBytes = 33;

// Stops any call made outside a host call, or before the record has its FilterRecord.
SFilterGlobals& globals() {
  SFilterGlobals* current = currentGlobals();
  pluginCheck(current != nullptr && current->filterRecord != nullptr);
  return *current;
}

// Reads one header token ended by LF or a blank; false when none ends within
// the 33 attempts.
bool readToken(int& file, char (&token)[kTokenBytes]) {
  // A failed read uses up an attempt instead of ending the token. Bytes after the 32nd are dropped
  // but still counted, so a 40-character token with no end reaches the limit and fails.
  std::memset(token, 0, sizeof token);
  unsigned stored = 0;
  for (unsigned attempt = 0; attempt < kTokenBytes; ++attempt) {
    char byte = 0;
    if (!readPluginFile(file, &byte, 1)) {
      continue;
    }
    if (byte == '\n' || byte == ' ') {
      return true;
    }
    if (stored < kTokenBytes - 1) {
      token[stored++] = byte;
    }
  }
  return false;
}

// strtoll yields 0 for text with no leading digits, and the value is clamped to the int32 range.
// Example: "70000000000" gives INT32_MAX.
int32_t leadingInteger(const char* text) {
  errno = 0;
  const long long value = std::strtoll(text, nullptr, 10);
  if (value > INT32_MAX) {
    return INT32_MAX;
  }
  return value < INT32_MIN ? INT32_MIN : static_cast<int32_t>(value);
}

// Needs pixels times the input bytes per pixel; zero bytes, or more than the buffer holds, is a
// read error.
HostResult readChunk(SFilterGlobals& g, uint32_t pixels) {
  IConvertBuffer& converter = *g.converter;
  const uint64_t n = uint64_t{pixels} * converter.inputBytesPerPixel();
  if (n == 0 || n > converter.inputBufferBytes()) {
    return kErrRead;
  }
  return readPluginFile(g.resultFile, converter.inputBuffer(), n) ? kErrNone : kErrRead;
}

HostResult storeChunk(SFilterGlobals& g, const HostRect32& rect, uint32_t pixels, int16_t planes) {
  FilterRecord& record = *g.filterRecord;
  IConvertBuffer& converter = *g.converter;
  const uint64_t m = uint64_t{pixels} * converter.outputBytesPerPixel();
  if (m == 0 || m > converter.outputBufferBytes()) {
    return kErrParam;
  }
  // A host without advanceState cannot supply output memory; the user is alerted and the import
  // stops.
  if (record.advanceState == nullptr) {
    showHostVersionAlert();
    return kErrParam;
  }
  setChunkRequest(record, rect, planes);
  // advanceState makes the host fill outData for the rectangle just set.
  const HostResult code = record.advanceState();
  if (code != kErrNone) {
    return code;
  }
  // The row is copied only when the host's output row is at least m bytes long; otherwise it is
  // left unchanged.
  if (record.outData != nullptr && record.outRowBytes >= 0 && static_cast<uint64_t>(record.outRowBytes) >= m) {
    std::memcpy(record.outData, converter.outputBuffer(), m);
  }
  return kErrNone;
}

HostResult importChunk(SFilterGlobals& g, const HostRect32& rect, int16_t planes) {
  const bool oneRow = rect.bottom - rect.top == 1;
  // Any rectangle that is not exactly one row gives zero pixels, which readChunk then refuses.
  const uint32_t pixels = oneRow && rect.right > rect.left ? static_cast<uint32_t>(rect.right - rect.left) : 0;
  HostResult code = readChunk(g, pixels);
  if (code != kErrNone) {
    return code;
  }
  if (!g.converter->convert(pixels)) {
    return kErrParam;
  }
  code = storeChunk(g, rect, pixels, planes);
  if (code != kErrNone) {
    return code;
  }
  const FilterRecord& record = *g.filterRecord;
  // Cancellation is checked after each stored chunk, so a cancel takes effect at the next chunk
  // boundary.
  return record.abortProc != nullptr && record.abortProc() != 0 ? kErrUserCanceled : kErrNone;
}

HostResult importRows(SFilterGlobals& g) {
  FilterRecord& record = *g.filterRecord;
  const uint32_t chunk = g.converter->chunkPixels();
  const uint32_t planes = g.converter->outputPlanes();
  if (chunk == 0) {
    return kErrParam;
  }
  // The converter's plane count must match either the document's planes or its input layer planes.
  if (planes != static_cast<uint32_t>(record.planes) && planes != static_cast<uint32_t>(record.inLayerPlanes)) {
    return kErrParam;
  }
  const HostPoint32 size = filterImageSize(record);
  const uint32_t columns = static_cast<uint32_t>(size.h);
  const uint32_t rows = static_cast<uint32_t>(size.v);
  // Rounds up, so the last chunk can be short. Example: 600 columns in chunks of 256 gives 2 + 1 =
  // 3.
  const uint32_t chunksPerRow = columns / chunk + (columns % chunk != 0 ? 1 : 0);
  SExchangeHeader found;
  HostResult code = readExchangeHeader(found);
  if (code != kErrNone) {
    return code;
  }
  SExchangeHeader expected;
  g.converter->inputHeader(expected, size.h, size.v);
  // The whole header must equal what the converter expects for this image size, or nothing is
  // imported.
  if (!(found == expected)) {
    return kErrRead;
  }
  // Rows and chunks are imported in file order, and the loops stop at the first error.
  for (uint32_t row = 0; row < rows && code == kErrNone; ++row) {
    for (uint32_t c = 0; c < chunksPerRow && code == kErrNone; ++c) {
      code = importChunk(g, chunkRect(row, c, chunk, columns), static_cast<int16_t>(planes));
    }
  }
  return code;
}

}  // namespace

HostResult launchAndWait(const PlatformData* hostWindow, const char* jobPath) {
  if (hostWindow == nullptr || jobPath == nullptr) {
    return kErrCannotLaunch;
  }
  auto reader = std::make_unique<CIniFile>();
  int processId = -1;
  const HostResult code = startMainProgram(*reader, jobPath, processId);
  // The job reader is freed before the wait, which may be long.
  reader.reset();
  if (code != kErrNone) {
    return code;
  }
  // A program killed by a signal counts as not run; an end that cannot be
  // learnt is a failed wait.
  switch (platformWaitForProcess(processId, kWaitTickMilliseconds)) {
    case EProcessEnd::Exited:
      return kErrNone;
    case EProcessEnd::Abnormal:
      return kErrCannotLaunch;
    case EProcessEnd::Unknown:
      break;
  }
  return kErrParam;
}

HostResult openProcessedFile() {
  SFilterGlobals& g = globals();
  // Any earlier result handle is closed first; a failed close ends the open.
  if (!closePluginFile(g.resultFile)) {
    return kErrOpen;
  }
  if (g.processedPath[0] == '\0') {
    return kErrOpen;
  }
  return openPluginFile(g.resultFile, g.processedPath, false, false) ? kErrNone : kErrOpen;
}

HostResult readExchangeHeader(SExchangeHeader& header) {
  SFilterGlobals& g = globals();
  // Reset first, so a failed read leaves a default header.
  header = SExchangeHeader{};
  char tokens[4][kTokenBytes];
  for (auto& token : tokens) {
    if (!readToken(g.resultFile, token)) {
      return kErrParam;
    }
  }
  header.magic = tokens[0];
  // Negative widths and heights become 0.
  header.width = std::max(leadingInteger(tokens[1]), 0);
  header.height = std::max(leadingInteger(tokens[2]), 0);
  header.fourth = leadingInteger(tokens[3]);
  return kErrNone;
}

HostResult readProcessedImage() {
  SFilterGlobals& g = globals();
  HostResult code = kErrParam;
  if (createImportConverter() && g.converter->init()) {
    code = importRows(g);
  }
  // The converter is deleted whether or not the import succeeded.
  deleteConverter();
  return code;
}

HostResult closeProcessedFile() {
  return closePluginFile(globals().resultFile) ? kErrNone : kErrParam;
}

}  // namespace FilterPlugin
