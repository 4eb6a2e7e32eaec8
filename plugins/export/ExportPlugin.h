#pragma once
// The export plug-in: writes the host's document as an exchange image into
// its exchange folder and starts the program with it, without waiting.

#include <cstdint>
#include <string>

#include "common/HostInterface.h"
#include "common/PluginPaths.h"
#include "export/ExportConverter.h"

namespace ExportPlugin {

// Lives in a handle that the host keeps for the plug-in between calls.
struct SExportGlobals {
  int16_t* result;
  ExportRecord* exportRecord;
  int exchangeFile;
  IConvertBuffer* convertBuffer;
  char exportPath[kPluginPathChars];
};

extern const char* const kExportFolderWord;

void dispatchSelector(int16_t selector, void* parameterBlock, intptr_t* data, int16_t* result);
void initGlobals(SExportGlobals& globals);
HostResult lockGlobals(SExportGlobals** slot, ExportRecord& record, intptr_t* data, int16_t* result);
bool setResult(SExportGlobals& globals, HostResult code);

void onPrepare(SExportGlobals& globals);
void onStart(SExportGlobals& globals);
void onContinue(SExportGlobals& globals);
void onFinish(SExportGlobals& globals);
HostResult onAbout(const AboutRecord& about);

HostResult checkHost(const ExportRecord& record);
HostResult checkImageMode(const ExportRecord& record);
void clearRequestRect(SExportGlobals& globals);
HostResult makeExportPath(SExportGlobals& globals);
bool makeExchangeFileName(const ExportRecord& record, std::string& name);

// The about text shown by the about selector.
const char* aboutText();

}  // namespace ExportPlugin
