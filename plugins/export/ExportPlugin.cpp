/*
 * Runs the export plug-in's selector protocol. dispatchSelector keeps per-document globals in a
 * host handle stored in *data, locks it for each call and unlocks it afterwards. prepare checks
 * the host and caps its buffer. start builds the exchange path in an emptied private temporary
 * folder, writes the image there and launches the program on it. setResult keeps the first error
 * of a call, and exceptions are caught once in dispatchSelector, which closes the file, frees the
 * converter and clears the request rectangle.
 */
#include "export/ExportPlugin.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "common/ExchangeNames.h"
#include "common/IniFile.h"
#include "common/ProgramLaunch.h"
#include "export/ExportWriter.h"
#include "platform/PlatformAlert.h"

namespace ExportPlugin {

const char* const kExportFolderWord = "MirevalImport";

namespace {

// 512 KiB; onPrepare can only lower the host's maxData to this value.
constexpr int32_t kMaxDataBytes = 524288;

// Set from the record at the start of every call.
SPBasicSuite* g_basicSuite = nullptr;

// One settings reader serves every export for the library's lifetime.
CIniFile& settingsReader() {
  static CIniFile reader;
  return reader;
}

HostResult openExchangeFile(SExportGlobals& globals) {
  return openPluginFile(globals.exchangeFile, globals.exportPath, true, true) ? kErrNone : kErrOpen;
}

HostResult closeExchangeFile(SExportGlobals& globals) {
  return closePluginFile(globals.exchangeFile) ? kErrNone : kErrParam;
}

bool hasHandleProcs(const ExportRecord& record) {
  // All four handle callbacks must be present, since lockGlobals may allocate, lock and dispose
  // and unlockDataHandle unlocks.
  const HandleProcs* procs = record.handleProcs;
  return procs != nullptr && procs->newProc != nullptr && procs->lockProc != nullptr &&
         procs->unlockProc != nullptr && procs->disposeProc != nullptr;
}

void runSelector(int16_t selector, SExportGlobals& globals) {
  switch (selector) {
    case kExportSelectorStart:
      onStart(globals);
      break;
    case kExportSelectorContinue:
      onContinue(globals);
      break;
    case kExportSelectorFinish:
      onFinish(globals);
      break;
    case kExportSelectorPrepare:
      onPrepare(globals);
      break;
    // Any other selector does nothing and leaves the result at 0.
    default:
      break;
  }
}

void unlockDataHandle(const ExportRecord& record, intptr_t* data) {
  // With no handle stored in *data there is nothing to unlock.
  if (*data != 0 && hasHandleProcs(record)) {
    record.handleProcs->unlockProc(reinterpret_cast<HostHandle>(*data));
  }
}

void abandonCall(SExportGlobals* globals, int16_t* result, HostResult code) {
  if (globals != nullptr) {
    closePluginFile(globals->exchangeFile);
    freeConvertBuffer(globals->convertBuffer);
    clearRequestRect(*globals);
  }
  *result = code;
}

}  // namespace

void initGlobals(SExportGlobals& globals) {
  *globals.result = 0;
  // -1 marks the file closed, so closePluginFile on it does nothing.
  globals.exchangeFile = -1;
  globals.convertBuffer = nullptr;
  std::memset(globals.exportPath, 0, sizeof globals.exportPath);
}

HostResult lockGlobals(SExportGlobals** slot, ExportRecord& record, intptr_t* data, int16_t* result) {
  *slot = nullptr;
  if (!hasHandleProcs(record)) {
    return kErrMemory;
  }
  const HandleProcs& procs = *record.handleProcs;
  const bool existing = *data != 0;
  // A handle already in *data is reused across calls; otherwise a new one of
  // sizeof(SExportGlobals) is made, stored in *data only after locking and initialising succeed,
  // and disposed if locking fails.
  HostHandle handle = existing ? reinterpret_cast<HostHandle>(*data) : procs.newProc(sizeof(SExportGlobals));
  if (handle == nullptr) {
    return kErrMemory;
  }
  auto* globals = static_cast<SExportGlobals*>(procs.lockProc(handle, 1));
  if (globals == nullptr) {
    if (!existing) {
      procs.disposeProc(handle);
    }
    return kErrMemory;
  }
  // The result pointer and record come with each call, so they are refreshed even for existing
  // globals, and initGlobals writes through this pointer.
  globals->result = result;
  *result = 0;
  globals->exportRecord = &record;
  if (!existing) {
    initGlobals(*globals);
    *data = reinterpret_cast<intptr_t>(handle);
  }
  *slot = globals;
  return kErrNone;
}

bool setResult(SExportGlobals& globals, HostResult code) {
  if (code == kErrNone) {
    return true;
  }
  // Only the first error is stored: onStart still tries to close after a failed write, but the
  // close error does not replace the write error.
  if (*globals.result == 0) {
    *globals.result = code;
  }
  return false;
}

void dispatchSelector(int16_t selector, void* parameterBlock, intptr_t* data, int16_t* result) {
  // With a null pointer there is nowhere to report a result, so the call returns without one.
  if (parameterBlock == nullptr || data == nullptr || result == nullptr) {
    return;
  }
  SExportGlobals* globals = nullptr;
  try {
    // The about selector passes an AboutRecord instead of an ExportRecord and needs no globals.
    if (selector == kExportSelectorAbout) {
      const auto& about = *static_cast<AboutRecord*>(parameterBlock);
      g_basicSuite = about.sSPBasic;
      *result = onAbout(about);
      return;
    }
    auto& record = *static_cast<ExportRecord*>(parameterBlock);
    g_basicSuite = record.sSPBasic;
    *result = lockGlobals(&globals, record, data, result);
    if (*result != kErrNone) {
      return;
    }
    runSelector(selector, *globals);
    // The handle stays in *data for the next call; only its lock is released.
    unlockDataHandle(record, data);
  } catch (EError code) {
    // globals is still null when the throw came before locking succeeded; then only the result is
    // set.
    abandonCall(globals, result, code);
    if (globals != nullptr) {
      unlockDataHandle(*globals->exportRecord, data);
    }
  } catch (...) {
    // Any other exception, such as std::bad_alloc, is reported as kErrMemory.
    abandonCall(globals, result, kErrMemory);
    if (globals != nullptr) {
      unlockDataHandle(*globals->exportRecord, data);
    }
  }
  g_basicSuite = nullptr;
}

HostResult checkHost(const ExportRecord& record) {
  // Only a host supporting 32-bit coordinates is accepted, which is why onPrepare can set
  // PluginUsing32BitCoordinates.
  if (record.HostSupports32BitCoordinates != 1) {
    return kErrParam;
  }
  return checkImageMode(record);
}

HostResult checkImageMode(const ExportRecord& record) {
  // exchangeImageType gives 0 for an image mode that has no exchange form.
  return exchangeImageType(record) == 0 ? kErrUnsupportedMode : kErrNone;
}

void onPrepare(SExportGlobals& globals) {
  ExportRecord& record = *globals.exportRecord;
  if (setResult(globals, checkHost(record))) {
    // std::min keeps the host's value when it is already below 512 KiB.
    record.maxData = std::min(record.maxData, kMaxDataBytes);
    record.PluginUsing32BitCoordinates = 1;
  }
}

void onStart(SExportGlobals& globals) {
  // Each step runs only when the one before it succeeded. The close runs even after a failed
  // write, and the program is launched only when both the write and the close succeeded.
  if (setResult(globals, makeExportPath(globals)) && setResult(globals, openExchangeFile(globals))) {
    SExportJob job{globals.exportRecord, &globals.exchangeFile, &globals.convertBuffer};
    const bool written = setResult(globals, writeExchangeImage(job));
    const bool closed = setResult(globals, closeExchangeFile(globals));
    if (written && closed) {
      setResult(globals, launchMainProgram(settingsReader(), globals.exportPath));
    }
  }
  // The rectangle is cleared on every path through start.
  clearRequestRect(globals);
}

void onContinue(SExportGlobals& globals) {
  clearRequestRect(globals);
  // Start writes the whole image itself, so a continue call is answered with kErrParam.
  setResult(globals, kErrParam);
}

void onFinish(SExportGlobals&) {}

HostResult onAbout(const AboutRecord& about) {
  // A missing platformData gives kErrParam and shows no message.
  if (about.platformData == nullptr) {
    return kErrParam;
  }
  platformShowMessage("About...", aboutText());
  return kErrNone;
}

void clearRequestRect(SExportGlobals& globals) {
  if (globals.exportRecord != nullptr) {
    globals.exportRecord->theRect32 = HostRect32{0, 0, 0, 0};
  }
}

bool makeExchangeFileName(const ExportRecord& record, std::string& name) {
  // The document name is length-prefixed: byte 0 holds the length and the characters follow.
  const std::string document(reinterpret_cast<const char*>(record.filename + 1), record.filename[0]);
  name = exchangeFileName(exchangeBaseName(document), exchangeHeaderKind(exchangeImageType(record)));
  return !name.empty();
}

HostResult makeExportPath(SExportGlobals& globals) {
  std::memset(globals.exportPath, 0, sizeof globals.exportPath);
  std::string folder;
  std::string name;
  // The exchange folder is emptied before each export, so earlier exchange files in it are
  // removed.
  if (!preparePluginTempFolder(kExportFolderWord, folder, true) ||
      !makeExchangeFileName(*globals.exportRecord, name)) {
    return kErrParam;
  }
  // A joined path of 260 or more characters leaves exportPath empty and gives kErrParam.
  return copyPluginPath(globals.exportPath, sizeof globals.exportPath, joinPluginPath(folder, name)) ? kErrNone
                                                                                                       : kErrParam;
}

const char* aboutText() {
  return "Mireval standard\n\nHands the current document to Mireval for noise reduction.\n"
         "Mireval is started with the exported image.";
}

}  // namespace ExportPlugin
