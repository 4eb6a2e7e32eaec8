/*
 * Runs one host call of the filter plug-in from start to end. dispatchSelector clears the per-call
 * state and answers About calls with onAbout. For other selectors, lockGlobals finds or creates
 * the plug-in's record in the handle the host keeps in *data, and runSelector then runs the
 * prepare, start or finish step. recordResult keeps the first failure in the host's result word,
 * so the chain in onStart can stop without losing the first error. Any exception goes through
 * abandonCall, which closes files and drops the converter. The handles are unlocked and the state
 * is cleared on every path out.
 */
#include "filter/FilterPlugin.h"

#include <cstdlib>
#include <cstring>

#include "platform/PlatformAlert.h"

namespace FilterPlugin {

namespace {

// State for one call only: dispatchSelector resets it at entry and exit, so currentGlobals returns
// null between calls.
struct SModuleState {
  SFilterGlobals* globals = nullptr;
  SPBasicSuite* basicSuite = nullptr;
  bool locked = false;
  bool systemMemory = false;
};

SModuleState g_state;

// All four procs must be present; a host that gives only some of them is treated as giving none,
// and plain memory is used.
bool hasHandleProcs(const FilterRecord& record) {
  const HandleProcs* procs = record.handleProcs;
  return procs != nullptr && procs->newProc != nullptr && procs->lockProc != nullptr &&
         procs->unlockProc != nullptr && procs->disposeProc != nullptr;
}

// The -1 handles mean no file is open, so the first close does nothing. The memset also clears
// host memory that newProc may not zero.
void initGlobals(SFilterGlobals& globals) {
  std::memset(&globals, 0, sizeof globals);
  globals.pluginKind = kPluginKindFilter;
  globals.exportFile = -1;
  globals.resultFile = -1;
  globals.converter = nullptr;
}

// Without usable handle services the record lives in plain memory whose
// address is the handle.
SFilterGlobals* obtainRecord(FilterRecord& record, intptr_t* data) {
  const bool useHost = hasHandleProcs(record);
  // Remembered so unlockHandles never passes a calloc pointer to the host's unlockProc.
  g_state.systemMemory = !useHost;
  // A nonzero *data means an earlier selector already made the record; it is reused without being
  // set up again, so paths and files carry over from prepare to start to finish.
  if (*data != 0) {
    void* locked = useHost ? record.handleProcs->lockProc(reinterpret_cast<HostHandle>(*data), 1)
                           : reinterpret_cast<void*>(*data);
    return static_cast<SFilterGlobals*>(locked);
  }
  HostHandle handle = useHost ? record.handleProcs->newProc(sizeof(SFilterGlobals))
                              : static_cast<HostHandle>(std::calloc(1, sizeof(SFilterGlobals)));
  if (handle == nullptr) {
    return nullptr;
  }
  auto* globals = static_cast<SFilterGlobals*>(useHost ? record.handleProcs->lockProc(handle, 1) : handle);
  // If the lock fails, the new handle is disposed and *data stays 0, so the next call tries again
  // from scratch.
  if (globals == nullptr) {
    if (useHost) {
      record.handleProcs->disposeProc(handle);
    }
    return nullptr;
  }
  initGlobals(*globals);
  *data = reinterpret_cast<intptr_t>(handle);
  return globals;
}

// Continue and finish share one step; return codes are dropped here because each step has already
// written its failure through recordResult.
void runSelector(int16_t selector) {
  switch (selector) {
    case kFilterSelectorPrepare:
      onPrepare();
      break;
    case kFilterSelectorStart:
      onStart();
      break;
    case kFilterSelectorContinue:
    case kFilterSelectorFinish:
      onFinish();
      break;
    default:
      break;
  }
}

// Cleans up only when lockGlobals got as far as publishing the record. It then writes the
// exception's code over any error recorded earlier.
void abandonCall(int16_t* result, HostResult code) {
  if (SFilterGlobals* globals = g_state.globals) {
    closePluginFile(globals->resultFile);
    closePluginFile(globals->exportFile);
    deleteConverter();
    clearRequest();
  }
  *result = code;
}

void unlockHandles(const FilterRecord& record, intptr_t* data) {
  // Only a host handle that this call locked is unlocked; calloc memory is never handed to the
  // host.
  const bool useHost = hasHandleProcs(record) && !g_state.systemMemory;
  if (g_state.locked && *data != 0 && useHost) {
    record.handleProcs->unlockProc(reinterpret_cast<HostHandle>(*data));
  }
  // The parameters handle is unlocked after each filter call whenever it exists and the host gives
  // handle procs.
  if (record.parameters != nullptr && hasHandleProcs(record)) {
    record.handleProcs->unlockProc(record.parameters);
  }
}

}  // namespace

SFilterGlobals* currentGlobals() {
  return g_state.globals;
}

// Zeroes the host's result word so that the first-error rule in recordResult starts fresh for this
// call.
HostResult lockGlobals(FilterRecord& record, intptr_t* data, int16_t* result) {
  SFilterGlobals* globals = obtainRecord(record, data);
  if (globals == nullptr) {
    return kErrMemory;
  }
  globals->result = result;
  globals->filterRecord = &record;
  *result = 0;
  g_state.globals = globals;
  g_state.locked = true;
  return kErrNone;
}

void dispatchSelector(int16_t selector, void* record, intptr_t* data, int16_t* result) {
  if (record == nullptr || data == nullptr || result == nullptr) {
    return;
  }
  // Clears whatever an earlier call left, so g_state never points at another call's record.
  g_state = SModuleState{};
  try {
    if (selector == kFilterSelectorAbout) {
      const auto& about = *static_cast<AboutRecord*>(record);
      g_state.basicSuite = about.sSPBasic;
      *result = onAbout(about);
    } else {
      auto& filter = *static_cast<FilterRecord*>(record);
      g_state.basicSuite = filter.sSPBasic;
      *result = lockGlobals(filter, data, result);
      if (*result == kErrNone) {
        runSelector(selector);
      }
    }
  } catch (EError code) {
    // An EError carries its own host code; any other exception is reported as a memory failure.
    abandonCall(result, code);
  } catch (...) {
    abandonCall(result, kErrMemory);
  }
  // An About record is not a FilterRecord and has no handles, so it skips the unlock.
  if (selector != kFilterSelectorAbout) {
    unlockHandles(*static_cast<FilterRecord*>(record), data);
  }
  g_state = SModuleState{};
}

// Returns true on success, so steps can be chained with &&. On failure it stores the code only
// when the result is still zero. Example: makeExportPath fails with kErrParam and clearRequest
// later fails too; the host still sees kErrParam.
bool recordResult(HostResult code) {
  if (code == kErrNone) {
    return true;
  }
  SFilterGlobals* globals = g_state.globals;
  if (globals != nullptr && *globals->result == 0) {
    *globals->result = code;
  }
  return false;
}

// Mode and depth are checked separately; the depth alone picks 1 to 3. Example: any RGB mode at
// depth 16 with 3 planes gives 2, and a gray mode at depth 32 gives 3 + 3 = 6. A depth other than
// 8, 16 or 32 gives 0.
int filterExchangeType(const FilterRecord& record) {
  const int16_t mode = record.imageMode;
  const bool rgb = (mode == kHostRGBMode || mode == kHostRGB48Mode || mode == kHostRGB96Mode) && record.planes >= 3;
  const bool grey =
      (mode == kHostGrayScaleMode || mode == kHostGray16Mode || mode == kHostGray32Mode) && record.planes >= 1;
  const int depthIndex = record.depth == 8 ? 1 : record.depth == 16 ? 2 : record.depth == 32 ? 3 : 0;
  if (depthIndex == 0) {
    return 0;
  }
  return rgb ? depthIndex : grey ? 3 + depthIndex : 0;
}

// The 32-bit size replaces the 16-bit one only when the plug-in has switched to 32-bit
// coordinates.
HostPoint32 filterImageSize(const FilterRecord& record) {
  HostPoint32 size{record.imageSize.v, record.imageSize.h};
  const BigDocumentStruct* big = record.bigDocumentData;
  if (big != nullptr && big->PluginUsing32BitCoordinates) {
    size = big->imageSize32;
  }
  size.v = size.v < 0 ? 0 : size.v;
  size.h = size.h < 0 ? 0 : size.h;
  return size;
}

// The rectangle is one row tall, and its right edge is cut at the image width. Example: with chunk
// 256, columns 600 and index 2, left is 512 and right is 600. The product is formed in 64 bits so
// a large index does not wrap.
HostRect32 chunkRect(uint32_t row, uint32_t chunkIndex, uint32_t chunk, uint32_t columns) {
  const uint64_t left = uint64_t{chunkIndex} * chunk;
  const uint64_t right = left + chunk < columns ? left + chunk : columns;
  return HostRect32{static_cast<int32_t>(row), static_cast<int32_t>(left), static_cast<int32_t>(row + 1),
                    static_cast<int32_t>(right)};
}

// A rate of one asks the host for full-resolution data, with no sampling.
void setChunkRequest(FilterRecord& record, const HostRect32& rect, int16_t planes) {
  record.inputRate = kHostFixedOne;
  record.maskRate = kHostFixedOne;
  BigDocumentStruct* big = record.bigDocumentData;
  if (big != nullptr && big->PluginUsing32BitCoordinates) {
    big->inRect32 = rect;
    big->outRect32 = rect;
  } else {
    // Without 32-bit coordinates, each edge is cut to 16 bits.
    const HostRect small{static_cast<int16_t>(rect.top), static_cast<int16_t>(rect.left),
                         static_cast<int16_t>(rect.bottom), static_cast<int16_t>(rect.right)};
    record.inRect = small;
    record.outRect = small;
  }
  // Zero or one plane both ask for plane 0 only.
  const int16_t high = planes > 1 ? static_cast<int16_t>(planes - 1) : 0;
  record.inLoPlane = 0;
  record.inHiPlane = high;
  record.outLoPlane = 0;
  record.outHiPlane = high;
}

// Fails without bigDocumentData or with an unsupported image type. On success it switches the host
// to 32-bit coordinates, which the later rectangle code relies on.
HostResult onPrepare() {
  FilterRecord& record = *g_state.globals->filterRecord;
  HostResult code = kErrNone;
  if (record.bigDocumentData == nullptr) {
    code = kErrParam;
  } else if (filterExchangeType(record) == 0) {
    code = kErrUnsupportedMode;
  } else {
    record.bufferSpace = 0;
    record.bigDocumentData->PluginUsing32BitCoordinates = 1;
  }
  recordResult(code);
  return code;
}

// The export file is closed even when writing failed, because closed is computed either way. The
// program is launched only when the image, the job file and the close all succeeded. The request
// is cleared on every path, and the first recorded error is returned.
HostResult onStart() {
  bool ready = recordResult(makeExportPath()) && recordResult(makeProcessedPath()) &&
               recordResult(createExportFile());
  if (ready) {
    bool written = recordResult(writeExchangeImage());
    written = written && recordResult(writeJobFile());
    const bool closed = recordResult(closeExportFile());
    ready = written && closed;
  }
  if (ready && recordResult(launchAndWait(g_state.globals->filterRecord->platformData, g_state.globals->jobPath))) {
    // A run that leaves no processed image is reported to the host.
    if (recordResult(openProcessedFile())) {
      // The processed file is closed even when reading it failed.
      recordResult(readProcessedImage());
      recordResult(closeProcessedFile());
    }
  }
  recordResult(clearRequest());
  return *g_state.globals->result;
}

HostResult onFinish() {
  const HostResult code = clearRequest();
  recordResult(code);
  return code;
}

// An About call with no platformData is refused before any text is shown.
HostResult onAbout(const AboutRecord& about) {
  if (about.platformData == nullptr) {
    return kErrParam;
  }
  platformShowMessage("About...", aboutText());
  return kErrNone;
}

// Zeroed rectangles tell the host that no more pixel data is wanted; only the rectangle set that
// matches the current coordinate mode is cleared.
HostResult clearRequest() {
  SFilterGlobals* globals = g_state.globals;
  if (globals == nullptr || globals->filterRecord == nullptr) {
    return kErrParam;
  }
  FilterRecord& record = *globals->filterRecord;
  BigDocumentStruct* big = record.bigDocumentData;
  if (big != nullptr && big->PluginUsing32BitCoordinates) {
    big->inRect32 = big->outRect32 = big->maskRect32 = HostRect32{0, 0, 0, 0};
  } else {
    record.inRect = record.outRect = record.maskRect = HostRect{0, 0, 0, 0};
  }
  return kErrNone;
}

const char* aboutText() {
  return "Mireval standard\n\nRuns the current document through Mireval and takes the result back.\n"
         "Close Mireval after saving to return to the document.";
}

}  // namespace FilterPlugin
