#pragma once
// The host's handle services: blocks with a lock count, so that a test can
// see every lock matched by an unlock.

#include <cstdint>
#include <vector>

#include "common/HostInterface.h"

struct HostHandleRecord {
  std::vector<uint8_t> block;
  int locks = 0;
};

HandleProcs* testHandleProcs();
// Handles made and not yet disposed.
int liveTestHandles();
HostHandle newTestHandle(int32_t size);
void disposeTestHandle(HostHandle handle);
