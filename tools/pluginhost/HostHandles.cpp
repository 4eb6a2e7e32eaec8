/*
 * Provides handle services backed by `HostHandleRecord`. A global counter rises with each new
 * handle and falls with each disposal. Lock and unlock move the record's lock count, and one
 * static table hands these four routines to plug-ins.
 */
#include "HostHandles.h"

#include <cstddef>

namespace {

int g_liveHandles = 0;

void* lockHandle(HostHandle handle, uint8_t) {
  if (handle == nullptr) {
    return nullptr;
  }
  ++handle->locks;
  return handle->block.data();
}

void unlockHandle(HostHandle handle) {
  if (handle != nullptr) {
    --handle->locks;
  }
}

}  // namespace

HostHandle newTestHandle(int32_t size) {
  if (size < 0) {
    return nullptr;
  }
  auto* handle = new HostHandleRecord;
  // A negative size yields null; otherwise the block is filled with 0xCD rather than zeros.
  handle->block.assign(static_cast<size_t>(size), 0xCD);
  ++g_liveHandles;
  return handle;
}

void disposeTestHandle(HostHandle handle) {
  if (handle != nullptr) {
    --g_liveHandles;
    delete handle;
  }
}

int liveTestHandles() {
  return g_liveHandles;
}

HandleProcs* testHandleProcs() {
  static HandleProcs procs{newTestHandle, disposeTestHandle, lockHandle, unlockHandle};
  return &procs;
}
