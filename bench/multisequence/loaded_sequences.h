// Benchmark support: a main window loaded with many sequences directly (the
// sequence text, the file list and a result list, as many records as names),
// without going through the input handlers.
#pragma once

#include <memory>
#include <random>
#include <string>

#include "multisequence/primers2sequences_form33.h"

namespace quenvar::bench {

// A new main window, owned by `app` and shown.
inline TForm33* ShownMainWindow(TApplication& app) {
  app.Title = "Quenvar";
  Form33 = nullptr;
  auto* form = new TForm33(&app);
  app.Adopt(std::unique_ptr<TCustomForm>(form));
  form->Show();
  return form;
}

// `count` records "SeqN>...<" of `bases` random bases, one per line.
inline std::string SequenceRecords(int count, int bases) {
  std::mt19937 random(7);
  std::string text;
  text.reserve(static_cast<std::size_t>(count) * (bases + 12));
  for (int i = 1; i <= count; ++i) {
    if (i > 1) text += '\n';
    text += "Seq" + std::to_string(i) + ">";
    for (int b = 0; b < bases; ++b) text += "ACGT"[random() % 4];
    text += '<';
  }
  return text;
}

// Fills the window as after loading the records and a search, with the defaults set.
inline void LoadSequences(TForm33* form, const std::string& records, int count) {
  form->REsecuence->SetText(records);
  auto* names = form->ListFiles->Items();
  auto* rows = form->LBDifferent->Items();
  for (int i = 1; i <= count; ++i) {
    names->Add("Seq" + std::to_string(i));
    rows->Add(records.substr(static_cast<std::size_t>(i) * 7, 22) + ";Seq" + std::to_string(i) + ">;");
  }
  form->SmoothButton3Click(nullptr);
}

}  // namespace quenvar::bench
