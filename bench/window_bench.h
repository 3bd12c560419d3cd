// Benchmark support for window benchmarks built twice: headless, and with
// QUENVAR_BENCH_QT on the Qt widgetset (offscreen unless QT_QPA_PLATFORM says
// otherwise). The widgetset, and the waits that make a timing end with the
// window shown as a user sees it.
#pragma once

#include <chrono>

#include "platform/vcl/forms.h"
#ifdef QUENVAR_BENCH_QT
#include "platform/qt/qt_user.h"
#else
#include "platform/headless/headless_widgetset.h"
#endif

namespace quenvar::bench {

#ifdef QUENVAR_BENCH_QT
inline ws::Widgetset& Widgetset() { return qtws::QtUser::Desktop(); }
// Pending events handled and the window repainted.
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

}  // namespace quenvar::bench
