#pragma once
// The part of the image-editor host's plug-in interface that our plug-ins use:
// the parameter records, the callbacks, the handle services, the selectors and
// the result codes. Only the members our plug-ins read or write are declared;
// the test host in tools/pluginhost fills the same records.

#include <cstdint>

typedef int16_t HostResult;
typedef int32_t HostFixed;                     // 16.16 fixed point
constexpr HostFixed kHostFixedOne = 0x10000;

struct HostPoint   { int16_t v, h; };
struct HostPoint32 { int32_t v, h; };
struct HostRect    { int16_t top, left, bottom, right; };
struct HostRect32  { int32_t top, left, bottom, right; };

struct HostHandleRecord;
typedef HostHandleRecord* HostHandle;
struct SPBasicSuite;                           // opaque: only stored by the plug-ins

typedef HostResult (*AdvanceStateProc)();
typedef void (*ProgressProc)(int32_t done, int32_t total);
typedef uint8_t (*TestAbortProc)();

typedef HostHandle (*NewHandleProc)(int32_t size);
typedef void (*DisposeHandleProc)(HostHandle handle);
typedef void* (*LockHandleProc)(HostHandle handle, uint8_t moveHigh);
typedef void (*UnlockHandleProc)(HostHandle handle);

struct HandleProcs {
  NewHandleProc newProc;
  DisposeHandleProc disposeProc;
  LockHandleProc lockProc;
  UnlockHandleProc unlockProc;
};

// First member: the host's main window.
struct PlatformData {
  intptr_t hwnd;
};

// Image modes of the host.
enum EHostImageMode : int16_t {
  kHostGrayScaleMode = 1,
  kHostRGBMode = 3,
  kHostCMYKMode = 4,
  kHostLabMode = 9,
  kHostGray16Mode = 10,
  kHostRGB48Mode = 11,
  kHostRGB96Mode = 16,
  kHostGray32Mode = 17,
};

struct AboutRecord {
  PlatformData* platformData;
  SPBasicSuite* sSPBasic;
};

struct ExportRecord {
  TestAbortProc abortProc;
  ProgressProc progressProc;
  int32_t maxData;
  int16_t imageMode;
  int16_t depth;
  int16_t planes;
  int16_t loPlane;
  int16_t hiPlane;
  void* data;
  int32_t rowBytes;
  uint8_t filename[256];                       // length byte, then up to 255 characters
  AdvanceStateProc advanceState;
  HandleProcs* handleProcs;
  SPBasicSuite* sSPBasic;
  uint8_t HostSupports32BitCoordinates;
  uint8_t PluginUsing32BitCoordinates;
  HostPoint32 imageSize32;                     // h: width, v: height
  HostRect32 theRect32;
};

struct BigDocumentStruct {
  uint8_t PluginUsing32BitCoordinates;
  HostPoint32 imageSize32;
  HostRect32 inRect32;
  HostRect32 outRect32;
  HostRect32 maskRect32;
};

struct FilterRecord {
  HostHandle parameters;
  HostPoint imageSize;
  int16_t planes;
  HostRect inRect;
  HostRect outRect;
  HostRect maskRect;
  int16_t inLoPlane, inHiPlane;
  int16_t outLoPlane, outHiPlane;
  void* inData;
  int32_t inRowBytes;
  void* outData;
  int32_t outRowBytes;
  int32_t bufferSpace;
  HostFixed inputRate;
  HostFixed maskRate;
  TestAbortProc abortProc;
  ProgressProc progressProc;
  AdvanceStateProc advanceState;
  HandleProcs* handleProcs;
  PlatformData* platformData;
  SPBasicSuite* sSPBasic;
  int16_t imageMode;
  int16_t depth;
  int16_t inLayerPlanes;
  int16_t outLayerPlanes;
  BigDocumentStruct* bigDocumentData;
};

// Selectors of the export module.
enum EExportSelector : int16_t {
  kExportSelectorAbout = 0,
  kExportSelectorStart = 1,
  kExportSelectorContinue = 2,
  kExportSelectorFinish = 3,
  kExportSelectorPrepare = 4,
};

// Selectors of the filter module.
enum EFilterSelector : int16_t {
  kFilterSelectorAbout = 0,
  kFilterSelectorParameters = 1,
  kFilterSelectorPrepare = 2,
  kFilterSelectorStart = 3,
  kFilterSelectorContinue = 4,
  kFilterSelectorFinish = 5,
};

// Result codes; thrown as exceptions by the internal argument checks.
enum EError : int32_t {
  kErrNone = 0,
  kErrRead = -19,
  kErrWrite = -20,
  kErrOpen = -23,
  kErrParam = -50,
  kErrMemory = -108,
  kErrUserCanceled = -128,
  kErrArgumentCheck = -1715,
  kErrUnsupportedMode = -30201,
  kErrCannotLaunch = -30901,
};

// The single entry of every plug-in library.
typedef void (*PluginMainProc)(int16_t selector, void* parameterBlock, intptr_t* data, int16_t* result);
