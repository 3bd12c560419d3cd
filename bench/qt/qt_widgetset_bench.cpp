// Desktop benchmarks (offscreen): a million list rows filled and shown, one
// character typed into an edit, and the program's start to its first paint.
// The headless fill is the reference: what the class library alone costs.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/headless/headless_widgetset.h"
#include "platform/qt/qt_user.h"
#include "platform/qt/qt_widgetset.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/layout_reader.h"

// Times a list fill with and without the desktop widgetset, single keystrokes, and the start of
// separate programs. The in-process benchmarks share one form, built from a text layout and held
// with its application in one struct, so the two fills differ in the widgetset passed in. The
// start benchmarks instead spawn a child process and watch its error output; main registers them,
// after settling the platform.
extern char** environ;

namespace quenvar {
namespace {

ws::Widgetset& Desktop() { return qtws::QtUser::Desktop(); }

// The names must match those the form's constructor uses: Edit1Change for the handler, Edit1 and
// List1 for the bound fields.
constexpr const char* kLayout = R"(object BenchForm: TBenchForm
  Left = 0
  Top = 0
  Caption = 'Bench'
  ClientWidth = 640
  ClientHeight = 480
  Font.Name = 'Tahoma'
  Font.Height = -11
  object Edit1: TEdit
    Left = 8
    Top = 8
    Width = 121
    Height = 21
    OnChange = Edit1Change
  end
  object List1: TListBox
    Left = 8
    Top = 40
    Width = 400
    Height = 400
  end
end
)";

class TBenchForm : public TForm {
 public:
  explicit TBenchForm(TComponent* owner) : TForm(owner) {
    RegisterHandler("Edit1Change", [](TObject*) {});
    // The handler is registered before this because the layout names it for OnChange; the fields
    // are bound after it because they point to controls the layout creates.
    ReadLayout("BenchForm");
    Bind(Edit1, "Edit1");
    Bind(List1, "List1");
  }
  const char* ClassName() const override { return "TBenchForm"; }
  TEdit* Edit1 = nullptr;
  TListBox* List1 = nullptr;
};

const TStringList& MillionRows() {
  // Built once, at the first call, and shared by both fills, which fetch it before their timing
  // loops so that making the strings is not measured.
  static const TStringList rows = [] {
    TStringList list;
    list.BeginUpdate();
    for (int i = 0; i < 1'000'000; ++i) list.Add(std::to_string(i) + "  ACGTTGCAACGGTACCAT  Tm 58.2  GC 50.0");
    list.EndUpdate();
    return list;
  }();
  return rows;
}

struct Window {
  explicit Window(ws::Widgetset& widgetset) : app(&widgetset) {
    RegisterLayout("BenchForm", kLayout);
    app.CreateForm(form);
    form->Show();
  }
  TApplication app;
  TBenchForm* form = nullptr;
};

void BM_FillAndShowMillionRows(benchmark::State& state) {
  const auto& rows = MillionRows();
  Window window(Desktop());
  qtws::QtUser::ProcessEvents();
  for (auto _ : state) {
    window.form->List1->Items()->Assign(rows);
    qtws::QtUser::ProcessEvents();
    qtws::QtUser::PaintWindow(window.form);
    state.PauseTiming();
    // The count must be read before the clear, which is untimed and leaves the next pass an empty
    // list.
    state.counters["rows"] = qtws::QtUser::ListRows(window.form->List1);
    window.form->List1->Items()->Clear();
    qtws::QtUser::ProcessEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FillAndShowMillionRows)->Unit(benchmark::kMillisecond);

// Reference: the same fill on the headless widgetset, the class library's share.
void BM_FillMillionRowsHeadless(benchmark::State& state) {
  const auto& rows = MillionRows();
  headless::HeadlessWidgetset headless;
  Window window(headless);
  for (auto _ : state) {
    window.form->List1->Items()->Assign(rows);
    state.PauseTiming();
    window.form->List1->Items()->Clear();
    state.ResumeTiming();
  }
  // Makes the desktop widgetset current again for later benchmarks, as the headless one is a local
  // of this function.
  SetCurrentWidgetset(&Desktop());
}
BENCHMARK(BM_FillMillionRowsHeadless)->Unit(benchmark::kMillisecond);

void BM_TypeOneCharacter(benchmark::State& state) {
  Window window(Desktop());
  qtws::QtUser::ProcessEvents();
  // Emptying the box is timed too, once in 30 keystrokes: the 30th character triggers it, so the
  // text never grows past 30.
  int typed = 0;
  for (auto _ : state) {
    qtws::QtUser::Type(window.form->Edit1, "A");
    // Keep the box short, as a primer is.
    if (++typed % 30 == 0) window.form->Edit1->SetText("");
  }
}
BENCHMARK(BM_TypeOneCharacter)->Unit(benchmark::kMicrosecond);

// Starts a program offscreen and waits for its report of the first paint; the
// time is from the spawn to that report, loading the libraries included.
void StartToFirstPaint(benchmark::State& state, const char* program) {
  std::vector<std::string> env_strings;
  for (char** e = environ; *e; ++e) {
    // The 16 characters compared include the equals sign, so a longer name such as
    // QT_QPA_PLATFORM_THEME is kept.
    if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0) env_strings.emplace_back(*e);
  }
  env_strings.emplace_back("QT_QPA_PLATFORM=offscreen");
  env_strings.emplace_back("QUENVAR_QUIT_AFTER_FIRST_PAINT=1");
  env_strings.emplace_back("QUENVAR_REPORT_FIRST_PAINT=1");
  std::vector<char*> env;
  // These pointers reach into env_strings, so nothing may be added to it from here on.
  for (auto& s : env_strings) env.push_back(s.data());
  env.push_back(nullptr);
  std::string argv0 = program;
  char* argv[] = {argv0.data(), nullptr};

  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0) {
      state.SkipWithError("pipe failed");
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    // The read loop ends when no write end is left open; with this copy open it would still wait
    // after the child had exited.
    close(fds[1]);
    if (spawned != 0) {
      close(fds[0]);
      state.SkipWithError("cannot start the program");
      return;
    }
    std::string output;
    char buffer[512];
    double seconds = -1;
    while (true) {
      const ssize_t n = read(fds[0], buffer, sizeof buffer);
      if (n <= 0) break;
      output.append(buffer, static_cast<std::size_t>(n));
      // Searching all the output so far finds a message split over two reads. Reading goes on to
      // the end of the output, but the negative seconds lets the time be taken just once.
      if (seconds < 0 && output.find("first paint") != std::string::npos) {
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      }
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (seconds < 0) {
      state.SkipWithError(("no first paint reported: " + output).c_str());
      return;
    }
    state.SetIterationTime(seconds);
  }
}

}  // namespace
}  // namespace quenvar

int main(int argc, char** argv) {
  // The 0 keeps a platform the user has already set. This must precede the first Desktop call, as
  // Qt reads the variable when its application is created.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  quenvar::Desktop();
#ifdef QUENVAR_PROGRAM
  benchmark::RegisterBenchmark("BM_StartToFirstPaint/quenvar", quenvar::StartToFirstPaint, QUENVAR_PROGRAM)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
#endif
#ifdef QUENVAR_GALLERY
  benchmark::RegisterBenchmark("BM_StartToFirstPaint/peer_gallery", quenvar::StartToFirstPaint, QUENVAR_GALLERY)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
#endif
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
