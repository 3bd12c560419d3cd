// Desktop benchmarks: the entry of the window benchmarks, offscreen unless
// QT_QPA_PLATFORM says otherwise; the desktop is made before any benchmark runs.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/qt/qt_user.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  quenvar::qtws::QtUser::Desktop();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
