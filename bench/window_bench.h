// Benchmark support for window benchmarks built twice: on the headless
// widgetset, and with QUENVAR_BENCH_QT on the Qt widgetset, offscreen unless
// QT_QPA_PLATFORM says otherwise (QT_QPA_PLATFORM=xcb with DISPLAY set for a
// real display), where each step also runs the posted events and repaints.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "platform/vcl/forms.h"
#ifdef QUENVAR_BENCH_QT
#include "platform/qt/qt_user.h"
#else
#include "platform/headless/headless_widgetset.h"
#endif

namespace quenvar::bench {

#ifdef QUENVAR_BENCH_QT
inline ws::Widgetset& Widgetset() { return qtws::QtUser::Desktop(); }
inline void Settle(const TControl* form) {
  qtws::QtUser::ProcessEvents();
  qtws::QtUser::RepaintWindow(form);
}
// A long text is laid out a piece at a time while the loop is idle; a user's
// click comes after that, so the timing starts after it too.
inline void LetTheTextSettle(const TControl* form) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < until) qtws::QtUser::ProcessEvents();
  Settle(form);
}
#else
inline ws::Widgetset& Widgetset() {
  static headless::HeadlessWidgetset headless;
  return headless;
}
inline void Settle(const TControl*) {}
inline void LetTheTextSettle(const TControl*) {}
#endif

// The benchmarks' main; the Qt build starts the desktop widgetset first.
inline int RunWindowBenchmarks(int argc, char** argv) {
#ifdef QUENVAR_BENCH_QT
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  qtws::QtUser::Desktop();
#endif
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace quenvar::bench
