#pragma once
// Drives a filter plug-in as the host does: parameters, prepare, start,
// finish. The document is an in-memory image; the plug-in's output chunks
// are written into it when the next chunk is requested and when a call ends.

#include <vector>

#include "ExportHost.h"
#include "HostImage.h"
#include "common/HostInterface.h"

struct SFilterOptions {
  bool bigDocument = true;
  bool hasAdvanceState = true;
  bool platformData = true;
  bool hostHandles = true;
  int abortAfterChunks = -1;          // the abort question answers yes after this many chunks
  int16_t layerPlanes = -1;           // -1: the colour planes of the mode
  bool withoutRowBytes = false;       // the host reports no bytes for the delivered input
};

class CFilterHost {
public:
  CFilterHost(PluginMainProc entry, const SHostImage& image, const SFilterOptions& options = {});
  ~CFilterHost();

  int16_t call(int16_t selector);
  int16_t callAbout(bool withPlatformData);
  // parameters, prepare, then start and finish when prepare succeeded.
  int16_t runFilter();

  const SHostImage& image() const { return m_image; }
  FilterRecord& record() { return m_record; }
  BigDocumentStruct& bigDocument() { return m_big; }
  int handleLocks() const;
  int parameterLocks() const;

  std::vector<SHostRequest> inputRequests;
  std::vector<SHostRequest> outputRequests;
  int badRequests = 0;
  int abortQuestions = 0;

private:
  static HostResult advanceState();
  static uint8_t abortProc();
  HostResult deliver();
  bool requestRects(HostRect32& in, HostRect32& out) const;
  bool packInput(const HostRect32& rect, int16_t lo, int16_t hi);
  bool prepareOutput(const HostRect32& rect, int16_t lo, int16_t hi);
  void commitOutput();

  PluginMainProc m_entry;
  SHostImage m_image;
  SFilterOptions m_options;
  FilterRecord m_record{};
  BigDocumentStruct m_big{};
  PlatformData m_platform{1};
  intptr_t m_data = 0;
  HostHandle m_parameters = nullptr;
  std::vector<uint8_t> m_input;
  std::vector<uint8_t> m_output;
  SHostRequest m_pending{};
  bool m_hasPending = false;
};
