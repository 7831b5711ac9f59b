// The one benchmark executable; each bench/<topic>_bench.cpp adds its benchmarks.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
