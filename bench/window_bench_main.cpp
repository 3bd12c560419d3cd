// The main of the window benchmarks built twice (see window_bench.h): with
// QUENVAR_BENCH_QT the desktop widgetset is started first, offscreen unless
// QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/window_bench.h"

int main(int argc, char** argv) {
#ifdef QUENVAR_BENCH_QT
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  quenvar::qtws::QtUser::Desktop();
#endif
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
