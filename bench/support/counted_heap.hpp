#pragma once
// Heap accounting for a benchmark program: the global allocation operators replaced by ones
// that count the bytes live and their peak, but only inside peak_heap_of (the timed runs are
// not slowed by the counting). Include it in the one source file of a benchmark program: it
// defines the operators.
//
// The replaced operators pair malloc with free themselves; GCC cannot see that once they are
// inlined.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>
#include <malloc.h>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace zuv::bench::heap {

inline std::atomic<bool> counting{false};
inline std::atomic<std::size_t> live_bytes{0};
inline std::atomic<std::size_t> peak_bytes{0};

inline void count_allocation(void* p) {
    if (p == nullptr || !counting.load(std::memory_order_relaxed))
        return;
    const std::size_t now = live_bytes.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    std::size_t peak = peak_bytes.load();
    while (now > peak && !peak_bytes.compare_exchange_weak(peak, now)) {
    }
}

inline void count_release(void* p) {
    if (p != nullptr && counting.load(std::memory_order_relaxed))
        live_bytes.fetch_sub(malloc_usable_size(p));
}

} // namespace zuv::bench::heap

void* operator new(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr)
        throw std::bad_alloc();
    zuv::bench::heap::count_allocation(p);
    return p;
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    zuv::bench::heap::count_release(p);
    std::free(p);
}
void operator delete[](void* p) noexcept {
    operator delete(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace zuv::bench {

// The heap the call holds at its peak, above what was live before it (what it allocates and
// frees again is counted; what was allocated before is not released inside it).
template <class F>
std::size_t peak_heap_of(F&& f) {
    heap::live_bytes.store(0);
    heap::peak_bytes.store(0);
    heap::counting.store(true);
    ::benchmark::DoNotOptimize(f());
    heap::counting.store(false);
    return heap::peak_bytes.load();
}

} // namespace zuv::bench
