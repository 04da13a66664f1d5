/*
 * Replaces the global allocation operators for the whole program and counts allocations while at
 * least one AllocationCounter exists. Each form of new ends in one of two helpers, which add to a
 * shared tally before taking memory from the C library; deletes are not counted. The tally covers
 * all threads, so allocations made elsewhere during a measurement show up too.
 */
#include "tests/engine/fx/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// The number of living counters, not a flag, so that counting goes on until the last one is
// destroyed.
std::atomic<int> gCounting{0};
std::atomic<int64_t> gAllocations{0};

void* Allocate(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed) > 0)
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for size 0, which operator new would take for a failure and throw.
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    if (gCounting.load(std::memory_order_relaxed) > 0)
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(alignment);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc may require: 20
    // bytes at alignment 16 become 32.
    return std::aligned_alloc(a, (size + a - 1) / a * a);
}

} // namespace

namespace y5test {

AllocationCounter::AllocationCounter() {
    // The tally is shared, so a new counter also restarts the count of one that is still alive.
    gAllocations = 0;
    ++gCounting;
}
AllocationCounter::~AllocationCounter() {
    --gCounting;
}
int64_t AllocationCounter::Count() const {
    return gAllocations.load();
}

} // namespace y5test

// Every form is replaced, so that memory from malloc is never handed to another allocator's
// delete.
void* operator new(std::size_t size) {
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwarding to the single form counts an array once.
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (void* p = AllocateAligned(size, alignment))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return operator new(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}
void operator delete(void* p) noexcept {
    // free accepts memory from both malloc and aligned_alloc, so every form of delete can end
    // here.
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
