#pragma once
// Drives an export plug-in as the host does: prepare, start, finish, with
// the document delivered from an in-memory image one request at a time.

#include <string>
#include <utility>
#include <vector>

#include "HostImage.h"
#include "common/HostInterface.h"

struct SExportOptions {
  bool supports32BitCoordinates = true;
  bool hasAdvanceState = true;
  int abortAfterChunks = -1;          // the abort question answers yes after this many chunks
  int32_t maxData = 1000000;
  bool withoutRowBytes = false;       // the host reports no bytes for the delivered row
  std::string documentName = "Untitled-1";
};

struct SHostRequest {
  HostRect32 rect;
  int16_t loPlane;
  int16_t hiPlane;
};

class CExportHost {
public:
  CExportHost(PluginMainProc entry, const SHostImage& image, const SExportOptions& options = {});
  ~CExportHost();

  int16_t call(int16_t selector);
  int16_t callWithoutData(int16_t selector);
  int16_t callAbout(bool withPlatformData);
  // prepare, then start and finish when prepare succeeded: the first failure.
  int16_t runExport();

  ExportRecord& record() { return m_record; }
  intptr_t data() const { return m_data; }
  // Locks still held on the plug-in's handle.
  int handleLocks() const;

  std::vector<SHostRequest> requests;
  std::vector<std::pair<int32_t, int32_t>> progress;
  int badRequests = 0;
  int abortQuestions = 0;

private:
  static HostResult advanceState();
  static void progressProc(int32_t done, int32_t total);
  static uint8_t abortProc();
  HostResult deliver();

  PluginMainProc m_entry;
  SHostImage m_image;
  SExportOptions m_options;
  ExportRecord m_record{};
  intptr_t m_data = 0;
  std::vector<uint8_t> m_chunk;
};
