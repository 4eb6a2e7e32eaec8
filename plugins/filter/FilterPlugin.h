#pragma once
// The filter plug-in: writes the host's document as an exchange image and a
// job file, starts the program, waits for it to end and reads the processed
// image back into the document.

#include <cstdint>
#include <string>

#include "common/HostInterface.h"
#include "common/PluginPaths.h"
#include "filter/FilterConverter.h"

namespace FilterPlugin {

constexpr int32_t kPluginKindFilter = 1;

// Lives in a handle that the host keeps for the plug-in between calls.
struct SFilterGlobals {
  int16_t* result;
  FilterRecord* filterRecord;
  int32_t pluginKind;
  int exportFile;
  int resultFile;
  IConvertBuffer* converter;
  char exportPath[kPluginPathChars];
  char processedPath[kPluginPathChars];
  char jobPath[kPluginPathChars];
};

extern const char* const kFilterFolderWord;

// The record of the current call; none outside a call.
SFilterGlobals* currentGlobals();

void dispatchSelector(int16_t selector, void* record, intptr_t* data, int16_t* result);
HostResult lockGlobals(FilterRecord& record, intptr_t* data, int16_t* result);
bool recordResult(HostResult code);
HostResult onPrepare();
HostResult onStart();
HostResult onFinish();
HostResult onAbout(const AboutRecord& about);
HostResult clearRequest();

// Exchange type of the host image (0 unsupported, 1..6).
int filterExchangeType(const FilterRecord& record);
// Image size in columns (h) and rows (v); negative sizes count as 0.
HostPoint32 filterImageSize(const FilterRecord& record);
// Points the host's input and output at one chunk of a row.
void setChunkRequest(FilterRecord& record, const HostRect32& rect, int16_t planes);
HostRect32 chunkRect(uint32_t row, uint32_t chunkIndex, uint32_t chunk, uint32_t columns);

// Exchange folder, names and export pass.
std::string documentName();
bool makeExportFileName(std::string& name);
bool makeProcessedFileName(std::string& name);
HostResult makeExportPath();
HostResult makeProcessedPath();
HostResult createExportFile();
HostResult writeExchangeImage();
HostResult closeExportFile();
bool createExportConverter();
bool createImportConverter();
void deleteConverter();

// Job file.
HostResult writeJobFile();

// Launch, wait and read-back.
HostResult launchAndWait(const PlatformData* hostWindow, const char* jobPath);
HostResult openProcessedFile();
HostResult readProcessedImage();
HostResult readExchangeHeader(SExchangeHeader& header);
HostResult closeProcessedFile();

const char* aboutText();

}  // namespace FilterPlugin
