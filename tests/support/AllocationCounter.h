// Counts heap allocations made by this test program while a counter is alive, to check that per-frame
// drawing allocates nothing.
#pragma once

#include <cstddef>

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    // Allocations made since construction.
    std::size_t count() const;

private:
    std::size_t start;
};
