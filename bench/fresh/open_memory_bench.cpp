// Peak memory of opening a sequence file in a search window, in a fresh
// process: run once per case, the process's high-water mark (VmHWM) read
// after the open and set against the file's size. Headless windows by default:
// the figure is the class library's and the window's, not a display's; with
// "desktop" the real Qt windows (offscreen unless QT_QPA_PLATFORM says
// otherwise), the peers' own copies of the text included. The target: less
// than 4x the file's size, counting only the open.
//
//   open_memory_bench make vxl|txt|breaks MEGABYTES PATH        writes a test file
//   open_memory_bench single|main PATH [desktop]                 opens it and reports
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "multisequence/primers2sequences_form33.h"
#include "platform/headless/headless_widgetset.h"
#include "platform/vcl/forms.h"
#include "singlesequence/primers_form23.h"
#include "singlesequence/sequence_display.h"
#include "toolkit/sequence_file.h"

#ifdef QUENVAR_OPEN_MEMORY_DESKTOP
#include "platform/qt/qt_user.h"
#endif

namespace quenvar {
namespace {

long long PeakRssBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atoll(line.c_str() + 6) * 1024;
  }
  return -1;
}

std::string RandomBases(std::size_t n) {
  std::mt19937 rng(7);
  std::string s(n, 'A');
  for (char& c : s) c = "ACGT"[rng() & 3];
  return s;
}

// vxl: a file as the single-sequence window saves it (about 3 bytes a base);
// txt: plain text of 60 bases a line; breaks: nothing but CRLF line ends.
int Make(const std::string& kind, std::size_t megabytes, const std::string& path) {
  const std::size_t bytes = megabytes << 20;
  if (kind == "vxl") {
    WriteSequenceFile(path, SequenceFileHeaderTemplate(), singlesequence::SequenceDisplayLines(RandomBases(bytes / 3)));
    return 0;
  }
  std::ofstream out(path, std::ios::binary);
  if (kind == "txt") {
    const std::string bases = RandomBases(bytes * 60 / 62);
    for (std::size_t i = 0; i < bases.size(); i += 60) out << bases.substr(i, 60) << "\r\n";
  } else if (kind == "breaks") {
    const std::string block(1 << 20, '\n');
    std::string crlf;
    for (std::size_t i = 0; i < block.size() / 2; ++i) crlf += "\r\n";
    for (std::size_t i = 0; i < megabytes; ++i) out << crlf;
  } else {
    std::fprintf(stderr, "unknown kind %s\n", kind.c_str());
    return 2;
  }
  return out ? 0 : 1;
}

struct Measure {
  long long before = 0, peak = 0;
  double seconds = 0;
  std::vector<std::string> messages;
};

void Report(const char* window, const std::string& path, const Measure& m) {
  const auto size = static_cast<long long>(std::filesystem::file_size(path));
  std::printf("%s window, %s: file %.1f MB, peak RSS %.1f MB (%.1f MB before the open), %.2fx the file, "
              "%.2fx counting only the open; %.2f s\n",
              window, std::filesystem::path(path).filename().c_str(), size / 1048576.0, m.peak / 1048576.0,
              m.before / 1048576.0, static_cast<double>(m.peak) / static_cast<double>(size),
              static_cast<double>(m.peak - m.before) / static_cast<double>(size), m.seconds);
  for (const auto& text : m.messages) std::printf("  message: %s\n", text.c_str());
}

template <class Form>
Form* ShownWindow(Form*& global, TApplication& app) {
  app.Title = "Quenvar";
  Form* form = new Form(&app);
  global = form;
  app.Adopt(std::unique_ptr<TCustomForm>(form));
  form->Show();
  return form;
}

template <class Form>
Measure OpenHeadless(Form*& global, const std::string& path) {
  headless::HeadlessWidgetset ws;
  Measure m;
  {
    TApplication app(&ws);
    Form* form = ShownWindow(global, app);
    m.before = PeakRssBytes();
    ws.ExpectOpenFile(path);
    const auto start = std::chrono::steady_clock::now();
    form->ButtonABRIR->Click();
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    global = nullptr;
  }
  m.peak = PeakRssBytes();
  for (const auto& message : ws.Messages()) m.messages.push_back(message.text);
  return m;
}

#ifdef QUENVAR_OPEN_MEMORY_DESKTOP
// A user's click on Open, the file chosen in Qt's dialog, and the window
// painted with what it then shows. A message the open shows is answered OK.
template <class Form>
Measure OpenOnDesktop(Form*& global, const std::string& path) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  using qtws::QtUser;
  TApplication app(&QtUser::Desktop());
  Form* form = ShownWindow(global, app);
  QtUser::ProcessEvents();
  QtUser::RepaintWindow(form);
  Measure m;
  m.before = PeakRssBytes();
  QtUser::AnswerNextFileDialog(path);
  QtUser::AnswerNextMessage(IDOK);
  const auto start = std::chrono::steady_clock::now();
  QtUser::Click(form->ButtonABRIR);
  QtUser::ProcessEvents();
  QtUser::RepaintWindow(form);
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.peak = PeakRssBytes();
  if (!QtUser::LastMessageText().empty()) m.messages.push_back(QtUser::LastMessageText());
  form->Hide();
  global = nullptr;
  return m;
}
#endif

template <class Form>
int Open(Form*& global, const std::string& path, const char* window, bool desktop) {
  if (!desktop) {
    Report(window, path, OpenHeadless(global, path));
    return 0;
  }
#ifdef QUENVAR_OPEN_MEMORY_DESKTOP
  Report((std::string(window) + " desktop").c_str(), path, OpenOnDesktop(global, path));
  return 0;
#else
  std::fprintf(stderr, "built without the desktop widgetset\n");
  return 2;
#endif
}

}  // namespace
}  // namespace quenvar

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "make" && argc == 5) return quenvar::Make(argv[2], std::strtoull(argv[3], nullptr, 10), argv[4]);
  const bool desktop = argc == 4 && std::string(argv[3]) == "desktop";
  if (argc == 3 || desktop) {
    if (mode == "single") return quenvar::Open(quenvar::Form23, argv[2], "single-sequence", desktop);
    if (mode == "main") return quenvar::Open(quenvar::Form33, argv[2], "main", desktop);
  }
  std::fprintf(stderr, "usage: %s make vxl|txt|breaks MEGABYTES PATH | single|main PATH [desktop]\n", argv[0]);
  return 2;
}
