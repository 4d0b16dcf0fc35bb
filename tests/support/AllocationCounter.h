// Counts heap allocations made by this test program while a counter is alive, to check that per-frame
// drawing allocates nothing, and keeps the largest block asked for, to check what a reader sets aside.
#pragma once

#include <cstddef>

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    // Allocations made since construction.
    std::size_t count() const;
    // The largest block asked for since construction, in bytes (counters that are alive together share it).
    std::size_t largest() const;

private:
    std::size_t start;
};
