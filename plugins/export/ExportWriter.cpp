/*
 * Sorts the host image into an exchange type from its depth and mode, then writes it to the open
 * exchange file as a four-line text header followed by converted samples. writeExchangeImage
 * creates a converter for the type in the job's slot, takes the chunk size from it, writes the
 * header and then walks the rows in chunks. Each chunk is requested from the host through
 * advanceState, converted and appended, with an abort check after each chunk and a progress call
 * after each row. The converter is freed before writeExchangeImage returns, so the slot is empty
 * between calls.
 */
#include "export/ExportWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "common/PluginMessages.h"
#include "common/PluginPaths.h"

namespace ExportPlugin {

namespace {

// The line buffer holds 33 bytes but a line may carry at most 30 characters, so the newline
// written at index length always lands inside the buffer.
constexpr unsigned kHeaderLineBytes = 33;
constexpr unsigned kHeaderLineMaxChars = 30;

// snprintf reports the full length even when it truncates, so a text longer than 30 characters is
// rejected rather than cut; otherwise the terminator becomes a newline and length plus one bytes
// go out with no NUL, e.g. "65535" writes 6 bytes.
HostResult writeHeaderLine(SExportJob& job, const char* text) {
  char line[kHeaderLineBytes] = {};
  const int length = std::snprintf(line, sizeof line, "%s", text);
  if (length < 0 || static_cast<unsigned>(length) > kHeaderLineMaxChars) {
    return kErrParam;
  }
  line[length] = '\n';
  return writeExchangeBytes(job, line, static_cast<uint32_t>(length) + 1);
}

// A 32-bit value formats to at most 11 characters, so the text overload never rejects it.
HostResult writeHeaderLine(SExportJob& job, int32_t value) {
  char text[kHeaderLineBytes] = {};
  std::snprintf(text, sizeof text, "%i", static_cast<int>(value));
  return writeHeaderLine(job, text);
}

// The four lines go out in the fixed order magic, width, height, fourth value; the first failure
// skips the rest and is returned.
HostResult writeHeaderLines(SExportJob& job, const char* magic, const char* fourth) {
  HostResult result = writeHeaderLine(job, magic);
  if (result == kErrNone) {
    result = writeHeaderLine(job, job.record->imageSize32.h);
  }
  if (result == kErrNone) {
    result = writeHeaderLine(job, job.record->imageSize32.v);
  }
  if (result == kErrNone) {
    result = writeHeaderLine(job, fourth);
  }
  return result;
}

// Requests one row of one chunk: columns from chunkIndex*chunk to the next chunk start, clamped to
// the image width, over all planes (hiPlane stays 0 when planes is 0 or less). With width 2500 and
// chunk 1000, chunk 2 covers columns 2000 to 2500. Without advanceState a host version alert is
// shown and kErrParam returned.
HostResult requestHostChunk(ExportRecord& record, uint32_t row, uint32_t chunkIndex, uint32_t chunk) {
  const uint32_t width = static_cast<uint32_t>(record.imageSize32.h);
  record.theRect32.top = static_cast<int32_t>(row);
  record.theRect32.left = static_cast<int32_t>(chunkIndex * chunk);
  record.theRect32.bottom = static_cast<int32_t>(row + 1);
  record.theRect32.right = static_cast<int32_t>(std::min((chunkIndex + 1) * chunk, width));
  record.loPlane = 0;
  record.hiPlane = static_cast<int16_t>(std::max(record.planes - 1, 0));
  if (record.advanceState == nullptr) {
    showHostVersionAlert();
    return kErrParam;
  }
  return record.advanceState();
}

HostResult convertAndWriteChunk(SExportJob& job) {
  const ExportRecord& record = *job.record;
  const HostRect32& rect = record.theRect32;
  // The pixel count comes from the rectangle as it stands after advanceState; a negative or empty
  // span gives 0.
  const uint32_t pixels =
      (rect.left < 0 || rect.right < 0 || rect.left >= rect.right) ? 0 : static_cast<uint32_t>(rect.right - rect.left);
  IConvertBuffer& converter = **job.converter;
  const void* output = nullptr;
  uint32_t outputBytes = 0;
  // A negative rowBytes is passed on as 0 source bytes instead of wrapping to a huge unsigned
  // count.
  const uint32_t sourceBytes = record.rowBytes > 0 ? static_cast<uint32_t>(record.rowBytes) : 0;
  // Input, conversion and output run in this order on one chunk; any refusal becomes kErrParam and
  // nothing of that chunk is written.
  if (!converter.setInput(record.data, sourceBytes, pixels) || !converter.convert(pixels) ||
      !converter.getOutput(&output, &outputBytes, pixels)) {
    return kErrParam;
  }
  return writeExchangeBytes(job, output, outputBytes);
}

HostResult checkHostAbort(const ExportRecord& record) {
  return (record.abortProc != nullptr && record.abortProc() != 0) ? kErrUserCanceled : kErrNone;
}

HostResult writeRows(SExportJob& job, uint32_t chunk) {
  ExportRecord& record = *job.record;
  const uint32_t width = static_cast<uint32_t>(record.imageSize32.h);
  const uint32_t height = static_cast<uint32_t>(record.imageSize32.v);
  // Rounding up keeps a partial last chunk: width 2500 with chunk 1000 gives 3 chunks per row.
  const uint32_t chunksPerRow = width / chunk + (width % chunk != 0 ? 1 : 0);
  HostResult result = kErrNone;
  for (uint32_t row = 0; row < height && result == kErrNone; ++row) {
    for (uint32_t c = 0; c < chunksPerRow && result == kErrNone; ++c) {
      result = requestHostChunk(record, row, c, chunk);
      if (result == kErrNone) {
        result = convertAndWriteChunk(job);
      }
      if (result == kErrNone) {
        result = checkHostAbort(record);
      }
    }
    // Progress is reported once per row with the zero-based row index, also for the row on which a
    // failure ended the inner loop, so the last report is height minus one of height.
    if (record.progressProc != nullptr) {
      record.progressProc(static_cast<int32_t>(row), static_cast<int32_t>(height));
    }
  }
  return result;
}

}  // namespace

bool isRgbExchangeMode(const ExportRecord& record) {
  const int16_t mode = record.imageMode;
  return (mode == kHostRGBMode || mode == kHostRGB48Mode || mode == kHostRGB96Mode) && record.planes >= 3;
}

bool isGreyExchangeMode(const ExportRecord& record) {
  const int16_t mode = record.imageMode;
  return (mode == kHostGrayScaleMode || mode == kHostGray16Mode || mode == kHostGray32Mode) && record.planes >= 1;
}

int exchangeImageType(const ExportRecord& record) {
  // Depth picks 1, 2 or 3 for 8, 16 or 32 bits; RGB keeps that index and grey adds 3, so a 16-bit
  // grey image is type 5 and any other depth or mode is type 0.
  const int depthIndex = record.depth == 8 ? 1 : record.depth == 16 ? 2 : record.depth == 32 ? 3 : 0;
  if (depthIndex == 0) {
    return 0;
  }
  if (isRgbExchangeMode(record)) {
    return depthIndex;
  }
  return isGreyExchangeMode(record) ? 3 + depthIndex : 0;
}

uint32_t exchangeChannelLayout(int type) {
  return type >= 1 && type <= 3 ? kLayoutRgb : type >= 4 && type <= 6 ? kLayoutGrey : kLayoutNone;
}

int exchangeSampleKind(int type) {
  // Each group of three shares sample kinds by position: type 5 gives (5-1)%3+1 = 2, the 16-bit
  // kind.
  return type >= 1 && type <= 6 ? (type - 1) % 3 + 1 : 0;
}

int exchangeHeaderKind(int type) {
  const int kind = exchangeSampleKind(type);
  return kind == 0 ? kHeaderKindNone : kind == 3 ? kHeaderKindPfm : kHeaderKindPpm;
}

IConvertBuffer* createConvertBuffer(const ExportRecord& record) {
  // The converter class follows the sample kind alone, so RGB and grey of one depth share a class;
  // type 0 yields no converter.
  switch (exchangeSampleKind(exchangeImageType(record))) {
    case 1:
      return new CConvertBuffer<uint16_t, uint8_t>();
    case 2:
      return new CConvertBuffer<uint16_t, uint16_t>();
    case 3:
      return new CConvertBuffer<float, float>();
    default:
      return nullptr;
  }
}

void freeConvertBuffer(IConvertBuffer*& slot) {
  delete slot;
  slot = nullptr;
}

HostResult writeExchangeHeader(SExportJob& job) {
  switch (exchangeHeaderKind(exchangeImageType(*job.record))) {
    case kHeaderKindPpm:
      // By the PPM rules a maximum value of 65535 means two-byte samples, and it is declared for
      // 8-bit sources as well as 16-bit ones.
      return writeHeaderLines(job, kPpmMagic, "65535");
    case kHeaderKindPfm:
      return writeHeaderLines(job, kPfmMagic, "-1.0000");
    default:
      return kErrParam;
  }
}

HostResult writeExchangeBytes(SExportJob& job, const void* bytes, uint32_t count) {
  return writePluginFile(*job.file, bytes, count) ? kErrNone : kErrWrite;
}

HostResult writeExchangeImage(SExportJob& job) {
  pluginCheck(job.record != nullptr && job.file != nullptr && job.converter != nullptr);
  ExportRecord& record = *job.record;
  // The slot may still hold a converter from an earlier call; freeing it first means only the new
  // one exists.
  freeConvertBuffer(*job.converter);
  *job.converter = createConvertBuffer(record);
  if (*job.converter == nullptr) {
    return kErrParam;
  }
  // kErrParam stays the result when the image is empty, init refuses the layout or the chunk size
  // is 0, and in those cases nothing is written.
  HostResult result = kErrParam;
  const int type = exchangeImageType(record);
  const bool hasPixels = record.imageSize32.h > 0 && record.imageSize32.v > 0;
  if (hasPixels && (*job.converter)->init(exchangeChannelLayout(type), static_cast<uint32_t>(record.planes))) {
    const uint32_t chunk = (*job.converter)->chunkPixels();
    if (chunk != 0) {
      result = writeExchangeHeader(job);
      if (result == kErrNone) {
        result = writeRows(job, chunk);
      }
    }
  }
  // Freed on every path after creation, so no failure leaves a converter in the slot.
  freeConvertBuffer(*job.converter);
  return result;
}

}  // namespace ExportPlugin
