#pragma once
#include <cstddef>
#include <vector>

namespace ekyc_sdk::test {

// Counts heap blocks larger than a threshold requested on any thread while counting is on:
// malloc, calloc, realloc and the aligned allocators (so also C++ new, Qt's containers and
// images). A program linked with large_allocations.cpp replaces those functions by counting
// ones that forward to the C library's; under AddressSanitizer its allocation hook is used.
class LargeAllocations {
public:
    static void start(std::size_t thresholdBytes = 64 * 1024);
    static std::size_t stop(); // how many were counted since start()
    // The sizes of the first few counted blocks, to say what they were.
    static std::vector<std::size_t> firstSizes();
};

} // namespace ekyc_sdk::test
