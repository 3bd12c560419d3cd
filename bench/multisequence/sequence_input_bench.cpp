// Benchmark of the main window's sequence input: a 5 Mb sequence pasted or opened
// until its record stands in the sequence text (cleaning, type check, record shown),
// beside the plain work alone (read, clean, type check, removal). Built twice: on the
// headless widgetset, and on the desktop widgetset (QUENVAR_INPUT_BENCH_QT), where
// each iteration also runs the posted events and repaints the window, so the rich
// edit's layout of the megabase line is counted. The desktop build runs offscreen
// unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "bench/support/sequence_input_bench.h"
#include "multisequence/primers2sequences_form33.h"
#include "toolkit/funcionquitaespaciosnumeros.h"
#include "toolkit/funciontiposecuencia.h"
#include "toolkit/sequence_file.h"

namespace quenvar {
namespace {

using namespace quenvar::bench;  // the shared texts and widgetset

constexpr std::size_t kBases = 5'000'000;

// A VXL file as the single-sequence window saves it: the header, then ruler,
// ticks and sequence for each block of 3070 bases.
std::string VxlPath() {
  static const std::string path = [] {
    const std::string bases = RandomBases(kBases, 2);
    std::string text;
    for (int i = 0; i < 9; ++i) text += "\r\n";
    text += "Colony\r\nName\r\nMemo\r\nVector\r\nSpecies\r\nOrigin\r\n\r\n";
    for (std::size_t p = 0; p < bases.size(); p += 3070) {
      const std::size_t n = std::min<std::size_t>(3070, bases.size() - p);
      std::string ruler = "1       ", ticks = "|        ";
      for (std::size_t v = 10; v <= n; v += 10) {
        const std::string number = std::to_string(p + v);
        ruler += number + std::string(10 - std::min<std::size_t>(number.size(), 9), ' ');
        ticks += "|         ";
      }
      text += ruler.substr(0, n) + "\r\n" + ticks.substr(0, n) + "\r\n" + bases.substr(p, n) + "\r\n";
    }
    const auto file = std::filesystem::temp_directory_path() / "quenvar_input_bench.VXL";
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
  }();
  return path;
}

// A shown main window, emptied before each iteration outside the timing.
class Window {
 public:
  Window() : app_(&Widgetset()) {
    app_.Title = "Quenvar";
    form_ = new TForm33(&app_);
    app_.Adopt(std::unique_ptr<TCustomForm>(form_));
    form_->Show();
    Settle(form_);
  }
  ~Window() { Form33 = nullptr; }
  TForm33* Empty() {
    form_->REsecuence->Clear();
    form_->ListFiles->Clear();
    Settle(form_);
    return form_;
  }

 private:
  TApplication app_;
  TForm33* form_;
};

bool HasOneRecord(TForm33* form) {
  return form->ListFiles->Count() == 1 && form->REsecuence->Text().size() > kBases * 9 / 10;
}

// Times pastes of `text` into the sequence text; `script` queues the dialogs
// each paste brings.
void TimePastes(benchmark::State& state, const std::string& text, const std::function<void()>& script) {
  Window window;
  TForm33* form = TimeSteps<TForm33>(
      state,
      [&] {
        TForm33* f = window.Empty();
        Clipboard()->SetAsText(text);
        f->REsecuence->SetFocus();
        script();
        return f;
      },
      [](TForm33* f) { f->Paste3->Click(); });
  if (!HasOneRecord(form)) state.SkipWithError("the paste added no record");
}

void BM_PasteDatabaseText(benchmark::State& state) { TimePastes(state, DatabaseText(kBases, 0), [] {}); }
BENCHMARK(BM_PasteDatabaseText)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenVxlFile(benchmark::State& state) {
  Window window;
  const std::string path = VxlPath();
  TForm33* form = TimeSteps<TForm33>(
      state,
      [&] {
        TForm33* f = window.Empty();
        ExpectOpenFile(path);
        return f;
      },
      [](TForm33* f) { f->ButtonABRIR->Click(); });
  if (!HasOneRecord(form)) state.SkipWithError("the file added no record");
}
BENCHMARK(BM_OpenVxlFile)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifndef QUENVAR_INPUT_BENCH_QT
// Through both questions and the removal of one base in a hundred; the answers
// are scripted, so the time is the window's work.
void BM_PasteThroughTheQuestions(benchmark::State& state) {
  TimePastes(state, DatabaseText(kBases, 100), [] { ExpectQuestionsAndRemoval(kBases / 100); });
  if (!Headless().Failures().empty()) state.SkipWithError(Headless().Failures().front().c_str());
}
BENCHMARK(BM_PasteThroughTheQuestions)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

// The plain work alone: what no window can avoid.
void BM_WorkAloneOpen(benchmark::State& state) {
  const std::string path = VxlPath();
  for (auto _ : state) {
    const std::string text = FuncionQuitaEspaciosNumeros(UpperCase(ReadSequenceFile(path)));
    benchmark::DoNotOptimize(FuncionTipoSecuencia(text));
  }
}
BENCHMARK(BM_WorkAloneOpen)->Unit(benchmark::kMillisecond);

void BM_WorkAlonePaste(benchmark::State& state) {
  const std::string pasted = DatabaseText(kBases, 100);
  for (auto _ : state) {
    std::string text = FuncionQuitaEspaciosNumeros(UpperCase(pasted));
    benchmark::DoNotOptimize(FuncionTipoSecuencia(text));
    benchmark::DoNotOptimize(RemoveNonBases(text));
  }
}
BENCHMARK(BM_WorkAlonePaste)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenvar

int main(int argc, char** argv) {
  return quenvar::bench::RunSequenceInputBenchmarks(
      argc, argv, std::filesystem::temp_directory_path() / "quenvar_input_bench.VXL");
}
