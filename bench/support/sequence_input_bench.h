// Benchmark support: what the two windows' sequence-entry benchmarks share -
// texts as databases give them, and the widgetset they run on: the headless
// one, or the desktop's when QUENVAR_INPUT_BENCH_QT is defined, where settling
// runs the posted events and repaints the window.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "platform/vcl/forms.h"
#ifdef QUENVAR_INPUT_BENCH_QT
#include "platform/qt/qt_user.h"
#else
#include "platform/headless/headless_widgetset.h"
#endif

namespace quenvar::bench {

inline std::string RandomBases(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, 'A');
  for (char& c : s) c = "ACGT"[rng() & 3];
  return s;
}

// Numbered lines of 60 lower-case bases in blocks of 10; `foreign_every` puts
// an N in every so many bases (0: none).
inline std::string DatabaseText(std::size_t n, std::size_t foreign_every) {
  std::string bases = RandomBases(n, 1);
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

#ifdef QUENVAR_INPUT_BENCH_QT
inline ws::Widgetset& Widgetset() { return qtws::QtUser::Desktop(); }
inline void ExpectOpenFile(const std::string& path) { qtws::QtUser::AnswerNextFileDialog(path); }
inline void Settle(TCustomForm* form) {
  qtws::QtUser::ProcessEvents();
  qtws::QtUser::RepaintWindow(form);
}
#else
inline headless::HeadlessWidgetset& Headless() {
  static headless::HeadlessWidgetset ws;
  return ws;
}
inline ws::Widgetset& Widgetset() { return Headless(); }
inline void ExpectOpenFile(const std::string& path) { Headless().ExpectOpenFile(path); }
inline void Settle(TCustomForm*) {}

// The answers to a paste through both questions, with the removal's count.
inline void ExpectQuestionsAndRemoval(std::size_t removed) {
  Headless().ClearRecords();
  Headless().ExpectMessage(
      "The text contains characters that are not nucleotides. \xC2\xBFIs this a nucleotide sequence?", IDYES);
  Headless().ExpectMessage("Do you want to delete other characters than A,G,C,T?", IDYES);
  Headless().ExpectMessage("The sequence had " + std::to_string(removed) +
                           " characters different of A, T ,G or C and were removed");
}
#endif

// Times `act` on the form `prepare` readies outside the timing, the window
// settled after each step; returns the form of the last step.
template <class Form>
Form* TimeSteps(benchmark::State& state, const std::function<Form*()>& prepare,
                const std::function<void(Form*)>& act) {
  Form* form = nullptr;
  for (auto _ : state) {
    state.PauseTiming();
    form = prepare();
    state.ResumeTiming();
    act(form);
    Settle(form);
  }
  return form;
}

// The benchmarks' main: the desktop widgetset (offscreen unless QT_QPA_PLATFORM
// says otherwise) started first; `scratch` removed at the end.
inline int RunSequenceInputBenchmarks(int argc, char** argv, const std::filesystem::path& scratch) {
#ifdef QUENVAR_INPUT_BENCH_QT
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  qtws::QtUser::Desktop();
#endif
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::filesystem::remove(scratch);
  return 0;
}

}  // namespace quenvar::bench
