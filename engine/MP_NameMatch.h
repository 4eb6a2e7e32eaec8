// Matching of kernel names against the engine's name tables.
//
// A given name matches every table name that begins with it (the comparison
// runs over the length of the given name only). Tables are always scanned
// whole; where a table yields one value, the last matching entry decides.
// A complete kernel name matches exactly its own entry, since no kernel name
// is the beginning of another.
#pragma once

#include <cstddef>
#include <cstring>

inline bool MP_KernelNameMatches(const char* given, size_t givenLength, const char* entry)
{
    return std::strncmp(entry, given, givenLength) == 0;
}

// The last entry of the table (entries with a `name` member) that the given
// name matches, or null. A null name matches nothing.
template <typename Entry, size_t N>
const Entry* MP_FindLastKernelMatch(const char* given, const Entry (&table)[N])
{
    if (!given)
        return nullptr;
    const size_t length = std::strlen(given);
    const Entry* last = nullptr;
    for (const Entry& e : table) {
        if (MP_KernelNameMatches(given, length, e.name))
            last = &e;
    }
    return last;
}
