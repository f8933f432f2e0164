#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

/// Runs a benchmark five times and reports only the minimum, median and maximum (and mean and spread)
/// of the runs: one run says little about a figure that a busy machine moves. Use as
/// `BENCHMARK(BM_X)->Apply(WithSpread)`.
inline void WithSpread(benchmark::internal::Benchmark* bench) {
    bench->Repetitions(5)
        ->ComputeStatistics(
            "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics(
            "max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
        ->ReportAggregatesOnly(true);
}
