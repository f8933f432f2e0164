/*
 * Counts heap allocations by standing in for the C allocation functions and operator new, and
 * passing the work to glibc. Each C entry point adds to one counter on its way; operator new adds
 * to a second and then calls malloc, so it shows in both. Releases aren't counted, so the totals
 * only grow, and a caller measures a stretch by subtracting two snapshots.
 */
#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

// glibc's allocator under its own names; the replacements below count and hand on.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* memory);
}

namespace {
// Constant-initialised, so allocations made before main, during other static construction, are
// counted correctly.
std::atomic<std::size_t> g_mallocs{0};
std::atomic<std::size_t> g_news{0};

void CountMalloc() {
    // Relaxed order is enough: only the total matters, and no other data is published through it.
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

AllocationCount AllocationCount::Now() {
    return {g_mallocs.load(std::memory_order_relaxed), g_news.load(std::memory_order_relaxed)};
}

void ReportAllocationsPerFrame(benchmark::State& state, const AllocationCount& before) {
    const AllocationCount made = AllocationCount::Now() - before;
    const auto perFrame = [&state](std::size_t count) {
        return static_cast<double>(count) / static_cast<double>(state.iterations());
    };
    state.counters["malloc_per_frame"] = perFrame(made.mallocs);
    state.counters["new_per_frame"] = perFrame(made.news);
}

extern "C" {

void* malloc(std::size_t size) {
    CountMalloc();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    CountMalloc();
    return __libc_calloc(count, size);
}

void* realloc(void* memory, std::size_t size) {
    CountMalloc();
    return __libc_realloc(memory, size);
}

void* memalign(std::size_t alignment, std::size_t size) {
    CountMalloc();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    // Counted once, inside memalign.
    return memalign(alignment, size);
}

int posix_memalign(void** memory, std::size_t alignment, std::size_t size) {
    // A power of two shares no bit with itself minus one: 16 & 15 is 0, but 24 & 23 is 16 and is
    // refused. Errors are returned, and *memory stays untouched.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) {
        return EINVAL;
    }
    void* block = memalign(alignment, size);
    if (!block) {
        return ENOMEM;
    }
    *memory = block;
    return 0;
}

void free(void* memory) {
    __libc_free(memory);
}

} // extern "C"

void* operator new(std::size_t size) {
    g_news.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so zero becomes one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
