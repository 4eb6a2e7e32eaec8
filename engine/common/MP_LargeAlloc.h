// Memory for large planes: aligned to 2 MiB and asked for huge pages, so
// that first touching a fresh plane costs few page faults. Free with
// std::free.
#pragma once

#include <cstddef>

// `bytes` of memory, or null when there is none; blocks under 8 MiB come
// from plain malloc.
void* MP_AllocLarge(size_t bytes);
