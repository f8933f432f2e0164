#pragma once

#include <cstddef>

/// Heap allocations made by the whole benchmark program so far (the program replaces operator new to
/// count them), so a benchmark can report how many one frame makes.
[[nodiscard]] std::size_t AllocationCount();
