/*
 * Replaces the global operator new and delete with malloc and free, adding each request to two
 * process-wide totals. These only grow, since delete subtracts nothing, so usage is the difference
 * of two reads.
 */
#include "bench/AllocCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<size_t> gCount{0};
std::atomic<size_t> gBytes{0};
}  // namespace

size_t AllocCounter::count() { return gCount.load(std::memory_order_relaxed); }
size_t AllocCounter::bytes() { return gBytes.load(std::memory_order_relaxed); }

void* operator new(std::size_t n) {
    gCount.fetch_add(1, std::memory_order_relaxed);
    gBytes.fetch_add(n, std::memory_order_relaxed);
    // malloc(0) may return null, which would pass for exhaustion here.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
