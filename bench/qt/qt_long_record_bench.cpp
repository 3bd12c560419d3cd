// Desktop benchmarks of megabase records in the rich edits, repaint included:
// the main window's sequence box (one record, one line of millions of
// characters) and the single-sequence window's display (lines of 3070 bases
// under their rulers). A paste until shown, a key press and a click in the box
// until repainted, leaving the box, and the share of a core an idle program
// takes with the focus in the box (run it alone, in a fresh process:
// --benchmark_filter=Idle). Runs offscreen unless QT_QPA_PLATFORM says
// otherwise (under Xvfb: QT_QPA_PLATFORM=xcb with DISPLAY set).
// Goals at 5 Mb: paste to shown < 1.5 s, key or click < 50 ms, idle < 2 %.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>

#include "multisequence/primers2sequences_form33.h"
#include "platform/qt/qt_user.h"
#include "singlesequence/primers_form23.h"

namespace quenvar {
namespace {

using qtws::QtUser;

std::string RandomBases(int count) {
  std::mt19937 random(11);
  std::string bases(static_cast<std::size_t>(count), 'A');
  for (auto& base : bases) base = "ACGT"[random() % 4];
  return bases;
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The main window shown, holding one pasted record of `bases` bases.
struct MainWindow {
  explicit MainWindow(int bases) : app(&QtUser::Desktop()), record(RandomBases(bases)) {
    app.Title = "Quenvar";
    Form33 = nullptr;
    form = new TForm33(&app);
    app.Adopt(std::unique_ptr<TCustomForm>(form));
    form->Show();
    QtUser::ProcessEvents();
  }
  ~MainWindow() { form->Hide(); }
  // Ctrl+V in the box, as the user pastes, until the window has repainted.
  void Paste() {
    Clipboard()->SetAsText(record);
    QtUser::Click(form->REsecuence);
    QtUser::PressKeys(form->REsecuence, "Ctrl+V");
    QtUser::ProcessEvents();
    QtUser::RepaintWindow(form);
  }
  bool Holds() const { return form->REsecuence->Text().size() == record.size() + 6; }  // "Seq1>" ... "<"
  TApplication app;
  std::string record;
  TForm33* form = nullptr;
};

void BM_MainWindowPasteRecord(benchmark::State& state) {
  MainWindow window(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    window.Paste();
    state.PauseTiming();
    if (!window.Holds()) state.SkipWithError("the record was not pasted");
    QtUser::Click(window.form->BtnReset);
    QtUser::ProcessEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MainWindowPasteRecord)->Arg(1'000'000)->Arg(5'000'000)->Iterations(3)->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Alternately End and Home (the caret crosses the whole record), or Right and
// Left, each until the box has repainted.
void MainWindowKeys(benchmark::State& state, const char* forth, const char* back) {
  MainWindow window(static_cast<int>(state.range(0)));
  window.Paste();
  bool there = false;
  for (auto _ : state) {
    QtUser::PressKeys(window.form->REsecuence, there ? back : forth);
    there = !there;
    QtUser::ProcessEvents();
    QtUser::RepaintControl(window.form->REsecuence);
  }
}
void BM_MainWindowArrowKey(benchmark::State& state) { MainWindowKeys(state, "Right", "Left"); }
void BM_MainWindowEndHomeKeys(benchmark::State& state) { MainWindowKeys(state, "End", "Home"); }
BENCHMARK(BM_MainWindowArrowKey)->Arg(1'000'000)->Arg(5'000'000)->Iterations(10)->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_MainWindowEndHomeKeys)->Arg(5'000'000)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

// A base typed in the middle of the record, then erased, each until the box
// has repainted: the class library gets the whole text at every key.
void BM_MainWindowTypeInRecord(benchmark::State& state) {
  MainWindow window(static_cast<int>(state.range(0)));
  window.Paste();
  window.form->REsecuence->SetSelStart(static_cast<int>(state.range(0) / 2));
  bool typed = false;
  for (auto _ : state) {
    if (typed) QtUser::PressKeys(window.form->REsecuence, "Backspace");
    else QtUser::Type(window.form->REsecuence, "A");
    typed = !typed;
    QtUser::ProcessEvents();
    QtUser::RepaintControl(window.form->REsecuence);
  }
  if (!window.Holds() && !typed) state.SkipWithError("typing and erasing changed the record");
}
BENCHMARK(BM_MainWindowTypeInRecord)->Arg(5'000'000)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

// A click in the box (the caret moves there), then a click on the sequence
// length box and back: leaving the box and coming back.
void BM_MainWindowClickInBox(benchmark::State& state) {
  MainWindow window(static_cast<int>(state.range(0)));
  window.Paste();
  int x = 40;
  for (auto _ : state) {
    QtUser::ClickAt(window.form->REsecuence, x, 12);
    x = x == 40 ? 120 : 40;
    QtUser::ProcessEvents();
    QtUser::RepaintControl(window.form->REsecuence);
  }
}
BENCHMARK(BM_MainWindowClickInBox)->Arg(5'000'000)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MainWindowLeaveAndReturn(benchmark::State& state) {
  MainWindow window(static_cast<int>(state.range(0)));
  window.Paste();
  for (auto _ : state) {
    QtUser::Click(window.form->EditLengthS);
    QtUser::ProcessEvents();
    QtUser::RepaintWindow(window.form);
    QtUser::Click(window.form->REsecuence);
    QtUser::ProcessEvents();
    QtUser::RepaintWindow(window.form);
  }
}
BENCHMARK(BM_MainWindowLeaveAndReturn)->Arg(5'000'000)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 50 MB record pasted, then its end shown: the time to both, and with
// QUENVAR_SHOT_DIR set, pictures of the box at the record's start and end for a
// person to look at (they must show bases, not a band).
void BM_MainWindowHugeRecordShown(benchmark::State& state) {
  MainWindow window(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    window.Paste();
    QtUser::SaveShot(window.form, "huge_record_start");
    QtUser::PressKeys(window.form->REsecuence, "End");
    QtUser::ProcessEvents();
    QtUser::RepaintWindow(window.form);
    QtUser::SaveShot(window.form, "huge_record_end");
  }
  if (!window.Holds()) state.SkipWithError("the record was not pasted");
}
BENCHMARK(BM_MainWindowHugeRecordShown)->Arg(50'000'000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The program waiting for its user for 10 s, the focus in the box: the share
// of one core it takes, and its longest stall (a 10 ms timer's worst lateness).
void IdleWithFocusIn(benchmark::State& state, TWinControl* box) {
  QtUser::Click(box);
  QtUser::Idle(500);
  // Without the focus (a window that is not active) no caret blinks.
  if (!QtUser::HasFocus(box)) {
    state.SkipWithError("the box has not got the keyboard focus");
    return;
  }
  for (auto _ : state) {
    const double cpu = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    const double stall = QtUser::Idle(10'000);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["core_share_%"] = 100 * (CpuSeconds() - cpu) / wall;
    state.counters["longest_stall_ms"] = stall;
  }
}

void BM_MainWindowIdleWithFocusInBox(benchmark::State& state) {
  MainWindow window(static_cast<int>(state.range(0)));
  window.Paste();
  IdleWithFocusIn(state, window.form->REsecuence);
}
BENCHMARK(BM_MainWindowIdleWithFocusInBox)->Arg(5'000'000)->Iterations(1)->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The single-sequence window showing a sequence in its display.
struct SingleWindow {
  explicit SingleWindow(int bases) : app(&QtUser::Desktop()), bases(RandomBases(bases)) {
    app.Title = "Quenvar";
    app.Adopt(std::make_unique<TForm>(&app));
    Form23 = nullptr;
    form = new TForm23(&app);
    Form23 = form;
    app.Adopt(std::unique_ptr<TCustomForm>(form));
    form->Show();
    QtUser::ProcessEvents();
  }
  ~SingleWindow() { form->Hide(); }
  void Show() {
    form->RichEdit1->SetText(bases);
    form->BtnEscribir->Click();
    QtUser::ProcessEvents();
    QtUser::RepaintWindow(form);
  }
  TApplication app;
  std::string bases;
  TForm23* form = nullptr;
};

void BM_SingleWindowShowSequence(benchmark::State& state) {
  SingleWindow window(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    window.Show();
    state.PauseTiming();
    window.form->RichEdit2->Clear();
    QtUser::ProcessEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SingleWindowShowSequence)->Arg(5'000'000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Ctrl+End and Ctrl+Home in the display, or a click in it, until repainted
// (with QUENVAR_SHOT_DIR set, first a picture of the display's end).
void BM_SingleWindowKeysAndClicks(benchmark::State& state) {
  SingleWindow window(static_cast<int>(state.range(0)));
  window.Show();
  QtUser::PressKeys(window.form->RichEdit2, "Ctrl+End");
  QtUser::ProcessEvents();
  QtUser::SaveShot(window.form, "single_display_end");
  int step = 0;
  for (auto _ : state) {
    switch (step++ % 4) {
      case 0: QtUser::PressKeys(window.form->RichEdit2, "Ctrl+End"); break;
      case 1: QtUser::PressKeys(window.form->RichEdit2, "Ctrl+Home"); break;
      case 2: QtUser::PressKeys(window.form->RichEdit2, "End"); break;
      default: QtUser::ClickAt(window.form->RichEdit2, 60, 30); break;
    }
    QtUser::ProcessEvents();
    QtUser::RepaintControl(window.form->RichEdit2);
  }
}
BENCHMARK(BM_SingleWindowKeysAndClicks)->Arg(5'000'000)->Iterations(12)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SingleWindowIdleWithFocusInDisplay(benchmark::State& state) {
  SingleWindow window(static_cast<int>(state.range(0)));
  window.Show();
  IdleWithFocusIn(state, window.form->RichEdit2);
}
BENCHMARK(BM_SingleWindowIdleWithFocusInDisplay)->Arg(5'000'000)->Iterations(1)->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace quenvar
