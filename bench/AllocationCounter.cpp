/*
 * Replaces the global operator new and delete with versions over malloc and free; each new, array
 * or single, adds one to a shared atomic that AllocationCount reads.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace cse {

namespace {
std::atomic<std::size_t>& Counter() {
    static std::atomic<std::size_t> count{0};
    return count;
}
} // namespace

std::size_t AllocationCount() { return Counter().load(); }

} // namespace cse

void* operator new(std::size_t size) {
    cse::Counter().fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would pass for a failure.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
