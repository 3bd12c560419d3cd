// Desktop benchmark of the analysis window: one character typed into the sense
// box of a shown window that holds a primer pair, until the window has
// repainted. A keystroke runs the whole analysis and refills the three lists,
// so this is what typing costs the user. Runs offscreen unless QT_QPA_PLATFORM
// says otherwise (under Xvfb: QT_QPA_PLATFORM=xcb with DISPLAY set).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "analysis/primersanalysis_form26.h"
#include "bench/analysis/random_primer.h"
#include "platform/qt/qt_user.h"

namespace quenvar {
namespace {

using bench::RandomPrimer;

// Each iteration is one keystroke, alternately a base typed at the end of the
// sense primer and its erasure, followed by the events it posts (the lists'
// refresh) and a repaint of the whole window.
void BM_AnalysisWindowKeystroke(benchmark::State& state) {
  const int length = static_cast<int>(state.range(0));
  TApplication app(&qtws::QtUser::Desktop());
  app.Title = "Quenvar";
  auto* form = new TForm26(&app);
  app.Adopt(std::unique_ptr<TCustomForm>(form));
  form->Show();
  form->Edit12->SetText(RandomPrimer(length, 2));
  form->Edit1->SetText(RandomPrimer(length - 1, 1));
  qtws::QtUser::ProcessEvents();
  qtws::QtUser::RepaintWindow(form);
  bool typed = false;
  const auto keystroke = [&] {
    if (typed) qtws::QtUser::PressKeys(form->Edit1, "Backspace");
    else qtws::QtUser::Type(form->Edit1, "A");
    typed = !typed;
    qtws::QtUser::ProcessEvents();
    qtws::QtUser::RepaintWindow(form);
  };
  for (auto _ : state) keystroke();
  if (typed) keystroke();
  // Back where it started: the sense primer one base short of the antisense one.
  if (form->ListBox3->Count() != 2 * (length - 1) - 1 || form->Edit2->Text() != std::to_string(length - 1)) {
    state.SkipWithError("the window did not analyse the pair");
  }
  form->Hide();
}
BENCHMARK(BM_AnalysisWindowKeystroke)->Arg(100)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The window created, shown and painted for the first time, with its smooth
// buttons drawn through GDI+; the application and window are made and
// destroyed outside the timing.
void BM_AnalysisWindowFirstPaint(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto app = std::make_unique<TApplication>(&qtws::QtUser::Desktop());
    app->Title = "Quenvar";
    state.ResumeTiming();
    auto* form = new TForm26(app.get());
    app->Adopt(std::unique_ptr<TCustomForm>(form));
    form->Show();
    qtws::QtUser::PaintWindow(form);
    state.PauseTiming();
    form->Hide();
    app.reset();
    qtws::QtUser::ProcessEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AnalysisWindowFirstPaint)->Unit(benchmark::kMillisecond);

// One toggle button of the shown window repainted after a press and after its
// release (two repaints per iteration), as the user sees a press.
void BM_ToggleButtonRepaintOnPress(benchmark::State& state) {
  TApplication app(&qtws::QtUser::Desktop());
  app.Title = "Quenvar";
  auto* form = new TForm26(&app);
  app.Adopt(std::unique_ptr<TCustomForm>(form));
  form->Show();
  qtws::QtUser::ProcessEvents();
  qtws::QtUser::RepaintWindow(form);
  auto* button = form->BtnPRINT;
  for (auto _ : state) {
    qtws::QtUser::Press(button, ws::MouseButton::Right);
    qtws::QtUser::RepaintControl(button);
    qtws::QtUser::Release(button, ws::MouseButton::Right);
    qtws::QtUser::RepaintControl(button);
  }
  state.SetItemsProcessed(2 * state.iterations());
  form->Hide();
}
BENCHMARK(BM_ToggleButtonRepaintOnPress)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quenvar
