// Main window benchmarks: a window that lists many sequences, as pastes and opens
// leave it (one record a line, named Seq1, Seq2, ...).
#pragma once
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "multisequence/primers2sequences_form33.h"

namespace quenvar::bench {

// The main window, created and shown on the application's widgetset.
inline TForm33* OpenMainWindow(TApplication& app) {
  app.Title = "Quenvar";
  auto* form = new TForm33(&app);
  app.Adopt(std::unique_ptr<TCustomForm>(form));
  form->Show();
  return form;
}

inline void ListSequences(TForm33& form, int count, int bases) {
  std::mt19937_64 rng(7);
  std::string text;
  text.reserve(static_cast<std::size_t>(count) * static_cast<std::size_t>(bases + 16));
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) {
    const std::string name = "Seq" + std::to_string(i);
    if (i > 1) text += "\r\n";
    text += name + ">";
    for (int k = 0; k < bases; ++k) text += "ACGT"[rng() & 3];
    text += "<";
    names.push_back(name);
  }
  form.REsecuence->SetText(text);
  form.ListFiles->Items()->AssignRows(count, [names](int i) { return names[static_cast<std::size_t>(i)]; });
}

// The message of the "Species" set, which the benchmarks load.
inline constexpr char kSpeciesMessage[] =
    "These are 3 orthologous sequences of the gene CLRP isolated from Rattus norvegicus, Chinese Hamster Ovary "
    "cells and Human. The primer conditions are already fixed. Just click the button of the function: Find "
    "unique/identical primers";

}  // namespace quenvar::bench
