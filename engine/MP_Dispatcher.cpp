/*
 * Builds the kernel table from the kernel list and runs kernels by name. MP_DispatchKernel hands
 * that table to MP_DispatchKernelInTable, which sets the progress triple, holds the header values
 * and calls every entry whose name matches. The index and name lookups read the same table, and
 * MP_IsKernelBuilt reads the built state from the same list, so both share its order and names.
 */
#include "MP_Dispatcher.h"

#include "MP_Controls.h"
#include "MP_Kernels.h"
#include "MP_NameMatch.h"
#include "MP_Progress.h"

#include <cstring>

namespace {

// The table comes from the kernel list; its order is the list's.
const SKernelTableEntry kKernelTable[] = {
#define MP_KERNEL(name, state, device) {"MP_calcPixel" #name, MP_calcPixel##name},
#include "MP_KernelList.h"
#undef MP_KERNEL
};

constexpr int32_t kKernelCount = int32_t(sizeof(kKernelTable) / sizeof(kKernelTable[0]));

}  // namespace

int32_t MP_DispatchKernelInTable(const SKernelTableEntry* table, int32_t count, const char* name,
                                 int32_t width, int32_t height, uint16_t* source,
                                 uint16_t* destination, int32_t sourceBpp, int32_t destinationBpp,
                                 MP_Params* params, int32_t progressHandle, float progressOffset,
                                 float progressSpan)
{
    // The progress triple is set before any check, so even a call that returns early sets it.
    MP_SetProgressTriple(progressHandle, progressOffset, progressSpan);
    if (!source || !destination)
        return MP_ZEROPOINTER;
    // A null name runs no kernel and reports success; a null pointer has already returned
    // MP_ZEROPOINTER.
    if (!name)
        return MP_SUCCESS;
    // The caller's block is changed in place before any kernel reads it.
    MP_HoldHeaderValues(params);
    const size_t length = std::strlen(name);
    int32_t result = MP_SUCCESS;
    // By the engine's rule a given name can match several entries. Each match runs on the same
    // source and destination in table order, and the last result is returned; with no match the
    // result stays MP_SUCCESS.
    for (int32_t i = 0; i < count; ++i) {
        if (MP_KernelNameMatches(name, length, table[i].name))
            result = table[i].entry(width, height, source, destination, sourceBpp, destinationBpp,
                                    params);
    }
    return result;
}

int32_t MP_DispatchKernel(const char* name, int32_t width, int32_t height, uint16_t* source,
                          uint16_t* destination, int32_t sourceBpp, int32_t destinationBpp,
                          MP_Params* params, int32_t progressHandle, float progressOffset,
                          float progressSpan)
{
    return MP_DispatchKernelInTable(kKernelTable, kKernelCount, name, width, height, source,
                                    destination, sourceBpp, destinationBpp, params, progressHandle,
                                    progressOffset, progressSpan);
}

int32_t MP_GetDispatcherKernelCount() { return kKernelCount; }

const char* MP_GetDispatcherKernelName(int32_t index)
{
    return index >= 0 && index < kKernelCount ? kKernelTable[index].name : nullptr;
}

int32_t MP_FindDispatcherKernel(const char* name)
{
    // The pointer difference gives the table index of the last match, and -1 when no entry
    // matches.
    const SKernelTableEntry* e = MP_FindLastKernelMatch(name, kKernelTable);
    return e ? int32_t(e - kKernelTable) : -1;
}

bool MP_IsDispatcherKernel(const char* name)
{
    const int32_t i = MP_FindDispatcherKernel(name);
    // Only an exact full name counts as a dispatcher kernel, even when a shorter name matches
    // entries.
    return i >= 0 && std::strcmp(kKernelTable[i].name, name) == 0;
}

bool MP_IsKernelBuilt(const char* name)
{
    static const struct {
        const char* name;
        bool built;
    } kStates[] = {
#define MP_KERNEL_BUILT_built true
#define MP_KERNEL_BUILT_notbuilt false
#define MP_KERNEL(name, state, device) {"MP_calcPixel" #name, MP_KERNEL_BUILT_##state},
#include "MP_KernelList.h"
#undef MP_KERNEL
#undef MP_KERNEL_BUILT_built
#undef MP_KERNEL_BUILT_notbuilt
    };
    if (!name)
        return false;
    // Names are compared exactly here rather than by the matching rule, so an unknown or partial
    // name gives false.
    for (const auto& entry : kStates)
        if (std::strcmp(entry.name, name) == 0)
            return entry.built;
    return false;
}
