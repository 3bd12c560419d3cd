// Peak memory of opening a sequence file in a search window, in a fresh
// process: run once per case, the process's high-water mark (VmHWM) read
// after the open and set against the file's size. Headless windows: the
// figure is the class library's and the window's, not a display's.
//
//   open_memory_bench make vxl|txt|breaks MEGABYTES PATH   writes a test file
//   open_memory_bench single|main PATH                      opens it and reports
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "multisequence/primers2sequences_form33.h"
#include "platform/headless/headless_widgetset.h"
#include "platform/vcl/forms.h"
#include "singlesequence/primers_form23.h"
#include "singlesequence/sequence_display.h"
#include "toolkit/sequence_file.h"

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

template <class Form>
int Open(Form*& global, const std::string& path, const char* window) {
  headless::HeadlessWidgetset ws;
  long long before = 0;
  double seconds = 0;
  {
    TApplication app(&ws);
    app.Title = "Quenvar";
    Form* form = new Form(&app);
    global = form;
    app.Adopt(std::unique_ptr<TCustomForm>(form));
    form->Show();
    before = PeakRssBytes();
    ws.ExpectOpenFile(path);
    const auto start = std::chrono::steady_clock::now();
    form->ButtonABRIR->Click();
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    global = nullptr;
  }
  const long long peak = PeakRssBytes();
  const auto size = static_cast<long long>(std::filesystem::file_size(path));
  std::printf("%s window, %s: file %.1f MB, peak RSS %.1f MB (%.1f MB before the open), %.2fx the file, "
              "%.2fx counting only the open; %.2f s\n",
              window, std::filesystem::path(path).filename().c_str(), size / 1048576.0, peak / 1048576.0,
              before / 1048576.0, static_cast<double>(peak) / static_cast<double>(size),
              static_cast<double>(peak - before) / static_cast<double>(size), seconds);
  for (const auto& m : ws.Messages()) std::printf("  message: %s\n", m.text.c_str());
  return 0;
}

}  // namespace
}  // namespace quenvar

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "make" && argc == 5) return quenvar::Make(argv[2], std::strtoull(argv[3], nullptr, 10), argv[4]);
  if (mode == "single" && argc == 3) return quenvar::Open(quenvar::Form23, argv[2], "single-sequence");
  if (mode == "main" && argc == 3) return quenvar::Open(quenvar::Form33, argv[2], "main");
  std::fprintf(stderr, "usage: %s make vxl|txt|breaks MEGABYTES PATH | single PATH | main PATH\n", argv[0]);
  return 2;
}
