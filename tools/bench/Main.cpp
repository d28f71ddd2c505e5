// kelvarn-bench: Google Benchmark's own command line (--benchmark_filter, --benchmark_format and the rest).

#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
