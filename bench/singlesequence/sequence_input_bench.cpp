// Benchmark of the single-sequence window's sequence entry: a megabase pasted
// or opened until its ruler display stands in the sequence frame (cleaning,
// type check, display lines, the frame's text), beside the plain work alone.
// Built twice: on the headless widgetset, and on the desktop widgetset
// (QUENVAR_INPUT_BENCH_QT), where each iteration also runs the posted events
// and repaints the window, so the rich edit's layout of the display is
// counted. The desktop build runs offscreen unless QT_QPA_PLATFORM says
// otherwise.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/sequence_input_bench.h"
#ifndef QUENVAR_INPUT_BENCH_QT
#include "platform/headless/headless_user.h"
#endif
#include "singlesequence/primers_form23.h"
#include "singlesequence/sequence_display.h"
#include "toolkit/funcionquitaespaciosnumeros.h"
#include "toolkit/funciontiposecuencia.h"
#include "toolkit/sequence_file.h"

namespace quenvar {
namespace {

using namespace quenvar::bench;  // the shared texts and widgetset

constexpr std::size_t kBases = 1'000'000;

// A VXL file as this window saves it.
std::string VxlPath() {
  static const std::string path = [] {
    const auto file = std::filesystem::temp_directory_path() / "quenvar_single_input_bench.VXL";
    WriteSequenceFile(file.string(), SequenceFileHeaderTemplate(),
                      singlesequence::SequenceDisplayLines(RandomBases(kBases, 2)));
    return file.string();
  }();
  return path;
}

// A shown window, emptied before each iteration outside the timing.
class Window {
 public:
  Window() : app_(&Widgetset()) {
    app_.Title = "Quenvar";
    app_.Adopt(std::make_unique<TForm>(&app_));  // the main window
    form_ = new TForm23(&app_);
    Form23 = form_;
    app_.Adopt(std::unique_ptr<TCustomForm>(form_));
    form_->Show();
    Settle(form_);
  }
  ~Window() { Form23 = nullptr; }
  TForm23* Empty() {
    form_->RichEdit1->Clear();
    form_->RichEdit2->Clear();
    form_->ListBox1->Clear();
    form_->Label1->SetCaption("");
    Settle(form_);
    return form_;
  }

 private:
  TApplication app_;
  TForm23* form_;
};

bool Shows(TForm23* form, std::size_t bases) {
  return form->Label1->Caption() == "Nucleotide" &&
         form->SmoothLabelLength->Caption.Text() == "Sequence length= " + std::to_string(bases);
}

// Times pastes of `text` into the sequence frame, which shows `bases` bases
// after it; `script` queues the dialogs each paste brings.
void TimePastes(benchmark::State& state, const std::string& text, std::size_t bases,
                const std::function<void()>& script) {
  Window window;
  TForm23* form = TimeSteps<TForm23>(
      state,
      [&] {
        TForm23* f = window.Empty();
        Clipboard()->SetAsText(text);
        f->RichEdit2->SetFocus();
        script();
        return f;
      },
      [](TForm23* f) { f->Paste3->Click(); });
  if (!Shows(form, bases)) state.SkipWithError("the paste did not show its bases");
}

void BM_PasteDatabaseText(benchmark::State& state) { TimePastes(state, DatabaseText(kBases, 0), kBases, [] {}); }
BENCHMARK(BM_PasteDatabaseText)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenVxlFile(benchmark::State& state) {
  Window window;
  const std::string path = VxlPath();
  TForm23* form = TimeSteps<TForm23>(
      state,
      [&] {
        TForm23* f = window.Empty();
        ExpectOpenFile(path);
        return f;
      },
      [](TForm23* f) { f->ButtonABRIR->Click(); });
  if (!Shows(form, kBases)) state.SkipWithError("the file did not show its bases");
}
BENCHMARK(BM_OpenVxlFile)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifndef QUENVAR_INPUT_BENCH_QT
// Through both questions and the removal of one base in a hundred; the answers
// are scripted, so the time is the window's work.
void BM_PasteThroughTheQuestions(benchmark::State& state) {
  TimePastes(state, DatabaseText(kBases, 100), kBases - kBases / 100,
             [] { ExpectQuestionsAndRemoval(kBases / 100); });
  if (!Headless().Failures().empty()) state.SkipWithError(Headless().Failures().front().c_str());
}
BENCHMARK(BM_PasteThroughTheQuestions)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

// One key typed into the frame while it shows a display of state.range(0)
// bases, the caret in the middle of the first block's bases: the frame's
// change, the length counted again, the repaint. The sequence grows by a base
// per key, as it does for a user.
void BM_KeystrokeInTheFrame(benchmark::State& state) {
  Window window;
  TForm23* f = window.Empty();
  const auto bases = static_cast<std::size_t>(state.range(0));
  f->RichEdit1->SetText(RandomBases(bases, 3));
  f->BtnEscribir->Click();
  f->RichEdit2->SetFocus();
  const auto& lines = f->RichEdit2->Lines()->Lines();
  f->RichEdit2->SetSelStart(static_cast<int>(lines[0].size() + lines[1].size() + 2 + 1500));
  Settle(f);
  std::size_t typed = 0;
  for (auto _ : state) {
#ifdef QUENVAR_INPUT_BENCH_QT
    qtws::QtUser::TypeKeys("A");
#else
    headless::HeadlessUser::TypeKeys("A");
#endif
    Settle(f);
    ++typed;
  }
  if (!f->FrameEdited() ||
      f->SmoothLabelLength->Caption.Text() != "Sequence length= " + std::to_string(bases + typed)) {
    state.SkipWithError("the keys did not reach the frame");
  }
}
BENCHMARK(BM_KeystrokeInTheFrame)->Arg(1'000'000)->Arg(5'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The plain work alone: what no window can avoid (clean, check, display lines).
void DisplayOf(const std::string& text) {
  const std::string bases = FuncionQuitaEspaciosNumeros(UpperCase(text));
  benchmark::DoNotOptimize(FuncionTipoSecuencia(bases));
  benchmark::DoNotOptimize(singlesequence::SequenceDisplayLines(bases).data());
}

void BM_WorkAlonePaste(benchmark::State& state) {
  const std::string pasted = DatabaseText(kBases, 0);
  for (auto _ : state) DisplayOf(pasted);
}
BENCHMARK(BM_WorkAlonePaste)->Unit(benchmark::kMillisecond);

void BM_WorkAloneOpen(benchmark::State& state) {
  const std::string path = VxlPath();
  for (auto _ : state) DisplayOf(ReadSequenceFile(path));
}
BENCHMARK(BM_WorkAloneOpen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenvar

int main(int argc, char** argv) {
  return quenvar::bench::RunSequenceInputBenchmarks(
      argc, argv, std::filesystem::temp_directory_path() / "quenvar_single_input_bench.VXL");
}
