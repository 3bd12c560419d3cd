// Desktop benchmark of the main window: an example set loaded while 10,000
// sequences are listed, until the window has repainted. The load runs no search:
// "Clear all" over the shown records and lists, the set's records and names, the
// conditions and the message (answered at once). Runs offscreen unless
// QT_QPA_PLATFORM says otherwise (qt_bench_main.cpp).
#include <benchmark/benchmark.h>


#include "bench/multisequence/listed_sequences.h"
#include "multisequence/primers2sequences_form33.h"
#include "platform/qt/qt_user.h"

namespace quenvar {
namespace {

void BM_DesktopExampleLoadOver10000Sequences(benchmark::State& state) {
  TApplication app(&qtws::QtUser::Desktop());
  TForm33* form = bench::OpenMainWindow(app);
  for (auto _ : state) {
    state.PauseTiming();
    bench::ListSequences(*form, 10000, 1000);
    qtws::QtUser::ProcessEvents();
    qtws::QtUser::RepaintWindow(form);
    qtws::QtUser::AnswerNextMessage(IDOK);
    state.ResumeTiming();
    qtws::QtUser::Click(form->Button6);  // Species
    qtws::QtUser::ProcessEvents();
    qtws::QtUser::RepaintWindow(form);
  }
  if (qtws::QtUser::LastMessageText() != bench::kSpeciesMessage) state.SkipWithError("no example message");
  form->Hide();
}
BENCHMARK(BM_DesktopExampleLoadOver10000Sequences)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace quenvar
