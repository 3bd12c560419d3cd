// The main of the desktop window benchmarks: offscreen unless QT_QPA_PLATFORM
// says otherwise (under Xvfb: QT_QPA_PLATFORM=xcb with DISPLAY set), the
// desktop widgetset started before the first benchmark.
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
