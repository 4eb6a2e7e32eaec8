#include "failing_allocation.h"

#include <atomic>
#include <new>

namespace {

std::atomic<size_t> g_least{0};
std::atomic<size_t> g_most{0};
std::atomic<int> g_refused{0};

}  // namespace

CFailingArrayAllocation::CFailingArrayAllocation(size_t least, size_t most)
{
    g_refused = 0;
    g_most = 0;
    g_least = least;
    g_most = most;
}

CFailingArrayAllocation::~CFailingArrayAllocation() { g_most = 0; }

int CFailingArrayAllocation::refused() const { return g_refused; }

// The replaceable nothrow array form; it hands every other request to the
// throwing form, so that delete[] matches whichever allocator is in place
// (also the sanitizers').
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept
{
    // Between scopes (most 0) nothing is refused.
    if (g_most.load() != 0 && bytes <= g_most.load() && bytes >= g_least.load()) {
        ++g_refused;
        return nullptr;
    }
    // No request above 1 TiB is served here; the allocators' nothrow forms
    // answer it with null, while the address sanitizer's throwing form ends
    // the process instead of throwing.
    if (bytes > (std::size_t(1) << 40))
        return nullptr;
    try {
        return ::operator new[](bytes);
    } catch (...) {
        return nullptr;
    }
}
