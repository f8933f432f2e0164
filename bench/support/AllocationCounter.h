#pragma once

#include <cstddef>

/// Heap allocations made by the whole benchmark program so far, all threads. The program replaces
/// `malloc` (and its kin `calloc`, `realloc`, `aligned_alloc`, `posix_memalign`, `memalign`) over glibc's
/// own, so allocations inside SDL and other C libraries count; `operator new` is replaced as well and
/// counted on its own (its memory also comes from `malloc`, so it counts there too).
struct AllocationCount {
    std::size_t mallocs = 0;
    std::size_t news = 0;

    /// The counts now.
    [[nodiscard]] static AllocationCount Now();
    [[nodiscard]] AllocationCount operator-(const AllocationCount& earlier) const {
        return {mallocs - earlier.mallocs, news - earlier.news};
    }
};

namespace benchmark {
class State;
}

/// Sets the counters "malloc_per_frame" and "new_per_frame": what the benchmark's iterations allocated
/// since `before`, per iteration.
void ReportAllocationsPerFrame(benchmark::State& state, const AllocationCount& before);
