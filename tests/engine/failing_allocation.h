// Makes the engine's nothrow array allocations of one size fail while a
// scope lives, so that a test can take away exactly one working buffer (a
// column-wrap table, a blur's working memory) and look at what a kernel
// leaves behind. The test program replaces the nothrow form of operator
// new[]; every other allocation is untouched.
#pragma once

#include <cstddef>

class CFailingArrayAllocation {
public:
    // Every nothrow new[] of `least` to `most` bytes returns null.
    CFailingArrayAllocation(size_t least, size_t most);
    ~CFailingArrayAllocation();
    CFailingArrayAllocation(const CFailingArrayAllocation&) = delete;
    CFailingArrayAllocation& operator=(const CFailingArrayAllocation&) = delete;
    // How many allocations were refused so far.
    int refused() const;
};
