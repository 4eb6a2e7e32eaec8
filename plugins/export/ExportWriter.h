#pragma once
// Classifies the host image into an exchange type and writes it as an
// exchange image, pulling it from the host one row chunk at a time.

#include "common/HostInterface.h"
#include "export/ExportConverter.h"

namespace ExportPlugin {

// What the writer works on: the host's record, the open exchange file and
// the slot for the converter, which it fills and empties within one call.
struct SExportJob {
  ExportRecord* record;
  int* file;
  IConvertBuffer** converter;
};

bool isRgbExchangeMode(const ExportRecord& record);
bool isGreyExchangeMode(const ExportRecord& record);
int exchangeImageType(const ExportRecord& record);     // 0 unsupported, 1..6
uint32_t exchangeChannelLayout(int type);
int exchangeSampleKind(int type);                      // 1 8-bit, 2 16-bit, 3 float
int exchangeHeaderKind(int type);                      // 1 PPM, 2 PFM

// A new converter for the image (caller owns it), or none for type 0.
IConvertBuffer* createConvertBuffer(const ExportRecord& record);
void freeConvertBuffer(IConvertBuffer*& slot);

HostResult writeExchangeHeader(SExportJob& job);
HostResult writeExchangeBytes(SExportJob& job, const void* bytes, uint32_t count);
HostResult writeExchangeImage(SExportJob& job);

}  // namespace ExportPlugin
