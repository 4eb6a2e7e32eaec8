// The CPU kernel dispatcher: runs kernel entries by name from a fixed table
// of 271 kernels, after storing the progress triple the kernels report with.
#pragma once

#include "MP_Core.h"

#include <cstdint>

struct SKernelTableEntry {
    const char* name;
    MP_KernelEntry entry;
};

// Stores (handle, offset, span) as the progress triple, returns
// MP_ZEROPOINTER for a null image, then runs every kernel whose name begins
// with the given name, in table order, on the same buffers, and returns the
// last one's result. A name that matches nothing returns MP_SUCCESS and
// leaves the destination untouched.
int32_t MP_DispatchKernel(const char* name, int32_t width, int32_t height, uint16_t* source,
                          uint16_t* destination, int32_t sourceBpp, int32_t destinationBpp,
                          MP_Params* params, int32_t progressHandle, float progressOffset,
                          float progressSpan);

// The same over a given table; MP_DispatchKernel calls it with the kernel
// table. Lets tests run the dispatching rule over entries of their own.
int32_t MP_DispatchKernelInTable(const SKernelTableEntry* table, int32_t count, const char* name,
                                 int32_t width, int32_t height, uint16_t* source,
                                 uint16_t* destination, int32_t sourceBpp, int32_t destinationBpp,
                                 MP_Params* params, int32_t progressHandle, float progressOffset,
                                 float progressSpan);

// The kernel table's names in table order (null outside 0..count-1).
int32_t MP_GetDispatcherKernelCount();
const char* MP_GetDispatcherKernelName(int32_t index);

// Index of the last table name that begins with the given name, or -1.
int32_t MP_FindDispatcherKernel(const char* name);

// True when the name is exactly one of the table's kernel names.
bool MP_IsDispatcherKernel(const char* name);

// True when the name is exactly one of the table's kernel names and the
// kernel list marks that kernel built (not a placeholder).
bool MP_IsKernelBuilt(const char* name);
