// The filter's exchange folder, its file names and the pass that writes the
// host image into the exchange image.

#include <cstdio>
#include <string>

#include "common/ExchangeNames.h"
#include "common/PluginMessages.h"
#include "filter/FilterPlugin.h"
#include "platform/PlatformFiles.h"

namespace FilterPlugin {

// Folder word passed to preparePluginTempFolder for both exchange paths.
const char* const kFilterFolderWord = "mirevalfilter";

namespace {

// A line must stay under 32 characters so the newline replacing the terminator fits the 33-byte
// buffer.
constexpr unsigned kHeaderLineBytes = 33;

// Every routine that goes through here needs current globals with a filter record; the check stops
// the call when there are none.
SFilterGlobals& globals() {
  SFilterGlobals* current = currentGlobals();
  pluginCheck(current != nullptr && current->filterRecord != nullptr);
  return *current;
}

// Depths 8 and 16 get a PPM name, 32 a PFM name and any other depth no header kind.
int headerKindForDepth(int16_t depth) {
  return depth == 8 || depth == 16 ? kHeaderKindPpm : depth == 32 ? kHeaderKindPfm : kHeaderKindNone;
}

HostResult makePath(char* field, bool (*makeName)(std::string&)) {
  std::string folder;
  std::string name;
  // The field is emptied first, so a failed folder or name step leaves no earlier path in it.
  copyPluginPath(field, kPluginPathChars, {});
  if (!preparePluginTempFolder(kFilterFolderWord, folder, true) || !makeName(name)) {
    return kErrParam;
  }
  return copyPluginPath(field, kPluginPathChars, joinPluginPath(folder, name)) ? kErrNone : kErrParam;
}

HostResult writeHeaderLine(int& file, const char* format, const char* text, int value) {
  char line[kHeaderLineBytes] = {};
  // A non-null text is formatted with the string format, otherwise the integer value is;
  // snprintf's full length is checked, so a line of 31 or more characters is refused instead of
  // cut. Width 4000 writes 4000 and a newline, 5 bytes.
  const int length = text != nullptr ? std::snprintf(line, sizeof line, format, text)
                                     : std::snprintf(line, sizeof line, format, value);
  if (length < 0 || length >= static_cast<int>(kHeaderLineBytes) - 1) {
    return kErrParam;
  }
  line[length] = '\n';
  return writePluginFile(file, line, static_cast<uint64_t>(length) + 1) ? kErrNone : kErrWrite;
}

// Lines go out as magic, width, height and fourth value, stopping at the first failure; the fourth
// is always written as an integer.
HostResult writeHeader(int& file, const SExchangeHeader& header) {
  HostResult code = writeHeaderLine(file, "%s", header.magic.c_str(), 0);
  if (code == kErrNone) {
    code = writeHeaderLine(file, "%i", nullptr, header.width);
  }
  if (code == kErrNone) {
    code = writeHeaderLine(file, "%i", nullptr, header.height);
  }
  if (code == kErrNone) {
    code = writeHeaderLine(file, "%i", nullptr, header.fourth);
  }
  return code;
}

HostResult checkAbort(const FilterRecord& record) {
  return record.abortProc != nullptr && record.abortProc() != 0 ? kErrUserCanceled : kErrNone;
}

HostResult fetchChunk(FilterRecord& record, const HostRect32& rect, int16_t planes) {
  // advanceState is checked before the request is set, so a host without it leaves the record
  // unchanged and gets a version alert.
  if (record.advanceState == nullptr) {
    showHostVersionAlert();
    return kErrParam;
  }
  setChunkRequest(record, rect, planes);
  return record.advanceState();
}

HostResult exportChunk(SFilterGlobals& g, const HostRect32& rect, int16_t planes) {
  FilterRecord& record = *g.filterRecord;
  HostResult code = fetchChunk(record, rect, planes);
  if (code != kErrNone) {
    return code;
  }
  // The pixel count comes from the requested rectangle, not from anything the host reports back.
  const uint32_t pixels = static_cast<uint32_t>(rect.right - rect.left);
  const uint32_t sourceBytes = record.inRowBytes > 0 ? static_cast<uint32_t>(record.inRowBytes) : 0;
  const void* output = nullptr;
  uint32_t outputBytes = 0;
  if (!g.converter->setInput(record.inData, sourceBytes, pixels) || !g.converter->convert(pixels) ||
      !g.converter->getOutput(&output, &outputBytes, pixels)) {
    return kErrParam;
  }
  if (!writePluginFile(g.exportFile, output, outputBytes)) {
    return kErrWrite;
  }
  // Abort is checked only after a chunk has been written.
  return checkAbort(record);
}

HostResult exportRows(SFilterGlobals& g) {
  FilterRecord& record = *g.filterRecord;
  const uint32_t chunk = g.converter->chunkPixels();
  const uint32_t planes = g.converter->inputPlanes();
  if (chunk == 0) {
    return kErrParam;
  }
  // The converter's input planes must equal either the image planes or the output layer planes of
  // the record.
  if (planes != static_cast<uint32_t>(record.planes) && planes != static_cast<uint32_t>(record.outLayerPlanes)) {
    return kErrParam;
  }
  const HostPoint32 size = filterImageSize(record);
  const uint32_t columns = static_cast<uint32_t>(size.h);
  const uint32_t rows = static_cast<uint32_t>(size.v);
  SExchangeHeader header;
  // The header describes the converter's output type, the exchange image, at the filter image
  // size.
  g.converter->outputHeader(header, size.h, size.v);
  HostResult code = writeHeader(g.exportFile, header);
  // Rounding up keeps a partial last chunk: 2500 columns with 1000-pixel chunks gives 3 per row;
  // the loops stop at the first failure, a failed header included.
  const uint32_t chunksPerRow = columns / chunk + (columns % chunk != 0 ? 1 : 0);
  for (uint32_t row = 0; row < rows && code == kErrNone; ++row) {
    for (uint32_t c = 0; c < chunksPerRow && code == kErrNone; ++c) {
      code = exportChunk(g, chunkRect(row, c, chunk, columns), static_cast<int16_t>(planes));
    }
  }
  return code;
}

}  // namespace

std::string documentName() {
  // Every exchange name starts from the fixed word Unknown after sanitising, so both file names
  // differ only by suffix and depth.
  return sanitizeExchangeFileName("Unknown");
}

bool makeExportFileName(std::string& name) {
  name = exchangeFileName(documentName(), headerKindForDepth(globals().filterRecord->depth));
  return !name.empty();
}

bool makeProcessedFileName(std::string& name) {
  const std::string base = documentName();
  const int headerKind = headerKindForDepth(globals().filterRecord->depth);
  // An empty base yields an empty name, which counts as failure; otherwise the base gets
  // _Processed before exchangeFileName applies the header kind.
  name = base.empty() ? std::string() : exchangeFileName(base + "_Processed", headerKind);
  return !name.empty();
}

HostResult makeExportPath() {
  return makePath(globals().exportPath, makeExportFileName);
}

// Nothing may stand at the processed image's place before the program runs,
// so an image left from an earlier run can never be read back.
HostResult makeProcessedPath() {
  SFilterGlobals& g = globals();
  HostResult code = makePath(g.processedPath, makeProcessedFileName);
  // If removal does not take, the path is cleared and kErrParam returned rather than keeping a
  // name that points at old data.
  if (code == kErrNone && platformPathKind(g.processedPath) != kPathMissing) {
    platformRemoveEntry(g.processedPath);
    if (platformPathKind(g.processedPath) != kPathMissing) {
      copyPluginPath(g.processedPath, kPluginPathChars, {});
      code = kErrParam;
    }
  }
  return code;
}

HostResult createExportFile() {
  SFilterGlobals& g = globals();
  // Any file still open is closed first; a failed close, or an empty export path as after a failed
  // makeExportPath, is reported as kErrOpen.
  if (!closePluginFile(g.exportFile)) {
    return kErrOpen;
  }
  if (g.exportPath[0] == '\0') {
    return kErrOpen;
  }
  return openPluginFile(g.exportFile, g.exportPath, true, true) ? kErrNone : kErrOpen;
}

bool createExportConverter() {
  SFilterGlobals& g = globals();
  // The previous converter is deleted first so each globals holds at most one; the exchange type
  // comes from the filter record.
  deleteConverter();
  g.converter = createConverter(filterExchangeType(*g.filterRecord), kHostToFile);
  return g.converter != nullptr;
}

bool createImportConverter() {
  SFilterGlobals& g = globals();
  deleteConverter();
  g.converter = createConverter(filterExchangeType(*g.filterRecord), kFileToHost);
  return g.converter != nullptr;
}

void deleteConverter() {
  // Uses currentGlobals rather than globals(), so it can run when no globals are current and then
  // does nothing.
  SFilterGlobals* g = currentGlobals();
  if (g != nullptr) {
    delete g->converter;
    g->converter = nullptr;
  }
}

HostResult writeExchangeImage() {
  // Creates and initialises a host-to-file converter, writes header and rows into g.exportFile and
  // deletes the converter on every path, so createExportFile must come first and g.converter is
  // null afterwards.
  SFilterGlobals& g = globals();
  HostResult code = kErrParam;
  if (createExportConverter() && g.converter->init()) {
    code = exportRows(g);
  }
  deleteConverter();
  return code;
}

HostResult closeExportFile() {
  // A failed close is reported as kErrParam, unlike createExportFile's kErrOpen.
  return closePluginFile(globals().exportFile) ? kErrNone : kErrParam;
}

}  // namespace FilterPlugin
