// Replaces the global allocation functions of this test program with counting ones. The whole family is
// replaced, so that no block is taken by one allocator and given back to another.
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Runs for the whole process and is never reset; counters subtract their own starting value.
std::atomic<std::size_t> allocations{0};
std::atomic<std::size_t> largestBlock{0};

// Returns null on failure, leaving it to the caller to throw or pass the null on. The request is
// counted before memory is taken, so failed ones count too.
void* tryAllocate(std::size_t size, std::size_t alignment = 0) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    std::size_t largest = largestBlock.load(std::memory_order_relaxed);
    // A failed exchange reloads `largest`, so the loop ends once another thread has stored a
    // bigger value. With size 100 and 60 stored, a thread that slips in 120 makes 100 > 120 false,
    // and 120 stays.
    while (size > largest && !largestBlock.compare_exchange_weak(largest, size, std::memory_order_relaxed)) {
    }
    // malloc(0) may return null, which would look like a failure. The record above has already
    // seen the true size, 0.
    if (size == 0) size = 1;
    // The default alignment 0 lands here as well. Beyond it, 100 bytes at alignment 64 are rounded
    // up to 128.
    if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
    // aligned_alloc wants a size that is a multiple of the alignment.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

void* allocate(std::size_t size, std::size_t alignment = 0) {
    if (void* p = tryAllocate(size, alignment)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
// The nothrow forms skip allocate, so failure reaches the caller as null instead of an exception.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return tryAllocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return tryAllocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return allocate(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocate(size, static_cast<std::size_t>(a)); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return tryAllocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return tryAllocate(size, static_cast<std::size_t>(a));
}

// Every form can use free, because both malloc and aligned_alloc blocks are released by it.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

// The count is relative to this object, but the largest block is shared: constructing another
// counter restarts it for both.
AllocationCounter::AllocationCounter() : start(allocations.load()) { largestBlock.store(0); }
AllocationCounter::~AllocationCounter() = default;
std::size_t AllocationCounter::count() const { return allocations.load() - start; }
std::size_t AllocationCounter::largest() const { return largestBlock.load(); }
