// The main of the window benchmarks built twice (see window_bench.h).
#include "bench/window_bench.h"

int main(int argc, char** argv) { return quenvar::bench::RunWindowBenchmarks(argc, argv); }
