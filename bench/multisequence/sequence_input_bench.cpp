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
#include <random>
#include <string>

#include "multisequence/primers2sequences_form33.h"
#include "toolkit/funcionquitaespaciosnumeros.h"
#include "toolkit/funciontiposecuencia.h"
#include "toolkit/sequence_file.h"
#ifdef QUENVAR_INPUT_BENCH_QT
#include "platform/qt/qt_user.h"
#else
#include "platform/headless/headless_widgetset.h"
#endif

namespace quenvar {
namespace {

constexpr std::size_t kBases = 5'000'000;

std::string RandomBases(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, 'A');
  for (char& c : s) c = "ACGT"[rng() & 3];
  return s;
}

// As sequences come from databases: numbered lines of 60 lower-case bases in
// blocks of 10; `foreign_every` puts an N in every so many bases (0: none).
std::string DatabaseText(std::size_t foreign_every) {
  std::string bases = RandomBases(kBases, 1);
  if (foreign_every) {
    for (std::size_t i = foreign_every / 2; i < bases.size(); i += foreign_every) bases[i] = 'n';
  }
  std::string text;
  text.reserve(bases.size() * 13 / 10);
  for (std::size_t i = 0; i < bases.size(); i += 60) {
    text += std::to_string(i + 1);
    for (std::size_t b = i; b < std::min(i + 60, bases.size()); b += 10) {
      text += ' ';
      for (std::size_t k = b; k < std::min(b + 10, bases.size()); ++k) text += static_cast<char>(bases[k] | 0x20);
    }
    text += "\r\n";
  }
  return text;
}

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

#ifdef QUENVAR_INPUT_BENCH_QT
ws::Widgetset& Widgetset() { return qtws::QtUser::Desktop(); }
void ExpectOpenFile(const std::string& path) { qtws::QtUser::AnswerNextFileDialog(path); }
void Settle(TForm33* form) {
  qtws::QtUser::ProcessEvents();
  qtws::QtUser::RepaintWindow(form);
}
#else
headless::HeadlessWidgetset& Headless() {
  static headless::HeadlessWidgetset ws;
  return ws;
}
ws::Widgetset& Widgetset() { return Headless(); }
void ExpectOpenFile(const std::string& path) { Headless().ExpectOpenFile(path); }
void Settle(TForm33*) {}
#endif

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
  TForm33* form = nullptr;
  for (auto _ : state) {
    state.PauseTiming();
    form = window.Empty();
    Clipboard()->SetAsText(text);
    form->REsecuence->SetFocus();
    script();
    state.ResumeTiming();
    form->Paste3->Click();
    Settle(form);
  }
  if (!HasOneRecord(form)) state.SkipWithError("the paste added no record");
}

void BM_PasteDatabaseText(benchmark::State& state) { TimePastes(state, DatabaseText(0), [] {}); }
BENCHMARK(BM_PasteDatabaseText)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenVxlFile(benchmark::State& state) {
  Window window;
  const std::string path = VxlPath();
  TForm33* form = nullptr;
  for (auto _ : state) {
    state.PauseTiming();
    form = window.Empty();
    ExpectOpenFile(path);
    state.ResumeTiming();
    form->ButtonABRIR->Click();
    Settle(form);
  }
  if (!HasOneRecord(form)) state.SkipWithError("the file added no record");
}
BENCHMARK(BM_OpenVxlFile)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifndef QUENVAR_INPUT_BENCH_QT
// Through both questions and the removal of one base in a hundred; the answers
// are scripted, so the time is the window's work.
void BM_PasteThroughTheQuestions(benchmark::State& state) {
  TimePastes(state, DatabaseText(100), [] {
    Headless().ClearRecords();
    Headless().ExpectMessage(
        "The text contains characters that are not nucleotides. \xC2\xBFIs this a nucleotide sequence?", IDYES);
    Headless().ExpectMessage("Do you want to delete other characters than A,G,C,T?", IDYES);
    Headless().ExpectMessage("The sequence had 50000 characters different of A, T ,G or C and were removed");
  });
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
  const std::string pasted = DatabaseText(100);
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
#ifdef QUENVAR_INPUT_BENCH_QT
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  quenvar::qtws::QtUser::Desktop();
#endif
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::filesystem::remove(std::filesystem::temp_directory_path() / "quenvar_input_bench.VXL");
  return 0;
}
