// Analysis core: the numbers of one primer (counts, length, GC, weight, three
// Tm) as the analysis window's boxes show them, the checks and messages of a
// run, and one whole run on a primer pair. Values in, values out; no controls.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "analysis/complementarity_listing.h"

namespace quenvar {

// Base counts of a primer (32-bit, as the window counts them).
struct BaseCounts {
  int a = 0;
  int g = 0;
  int c = 0;
  int t = 0;
  int Length() const { return a + g + c + t; }
};

// Messages of a run, shown in a box captioned "Quenvar" with an OK button.
enum class AnalysisMessage {
  kWriteOneOligonucleotide,  // both primer boxes empty
  kBadSense,                 // a character other than A, C, G, T in the sense box
  kBadAntisense,             // the same in the antisense box
};

struct BilingualText {
  const char* english;
  const char* spanish;
};

inline constexpr const char* kMessageCaption = "Quenvar";

const BilingualText& MessageTexts(AnalysisMessage message);

// The text for the window's LanguageFlag: English for "En", Spanish for "Es",
// nothing (no box is shown) for any other flag.
std::optional<std::string> MessageText(AnalysisMessage message, const std::string& language_flag);

// Removes every blank (character 32) and nothing else: tabs, line breaks and
// digits stay, to be reported as bad characters.
std::string RemoveBlanks(const std::string& text);

// A primer box after blank removal and the scan: `text` is what the box is to
// hold (letters as typed), `valid` says the scan met only A, C, G, T in either
// case and at least one of them; `counts` holds the bases before the first bad
// character.
struct PrimerScan {
  std::string text;
  bool valid = false;
  BaseCounts counts;
};
PrimerScan ScanPrimer(const std::string& box_text);

// The numbers, in the precision the window computes them. Needs Length() >= 1.
struct PrimerNumbers {
  BaseCounts counts;
  int length = 0;
  int gc_percent = 0;              // truncated; 53 G+C of 100 gives 52
  long double molecular_weight = 0;
  int tm_basic = 0;
  long double tm_simple = 0;
  long double tm_salt = 0;
};
PrimerNumbers ComputePrimerNumbers(const BaseCounts& counts);

// The texts of one panel's result boxes, in the order the window writes them.
struct PrimerResultTexts {
  std::string count_a;           // Edit5 / Edit17
  std::string count_g;           // Edit6 / Edit18
  std::string count_c;           // Edit7 / Edit19
  std::string count_t;           // Edit8 / Edit20
  std::string length;            // Edit2 / Edit11
  std::string gc_content;        // Edit3 / Edit13
  std::string molecular_weight;  // Edit4 / Edit14
  std::string tm_basic;          // Edit9 / Edit25, cut to 5 characters
  std::string tm_simple;         // Edit24 / Edit15, cut
  std::string tm_salt;           // Edit10 / Edit16, cut
};
// Float texts are the class library's general format with the user's decimal
// separator (FormatSettings).
PrimerResultTexts PrimerResultsAsText(const PrimerNumbers& numbers);

// The Tm boxes keep the first 5 characters of the float text: a cut, not a
// rounding ("-105.59709" shows "-105.").
std::string CutTmText(const std::string& text);

// Which command buttons a run shows and hides.
enum class CommandButtons {
  kUnchanged,
  kShowAnalysisHideReset,  // both primer boxes were empty
  kHideAnalysisShowReset,  // an antisense primer is present
};

// Everything one run of the analysis decides. The handler writes `sense_text`
// and `antisense_text` back without starting another run, shows `messages` in
// order, clears the output boxes unless `both_empty` (then the result boxes
// keep their texts), fills the panels that have results, and sets the three
// lists to the listings given (already reordered, made line by line as the
// lists ask; empty listings leave the lists empty).
struct PrimerPairAnalysis {
  bool both_empty = false;
  std::string sense_text;
  std::string antisense_text;
  std::vector<AnalysisMessage> messages;
  bool release_analysis_button = false;
  CommandButtons buttons = CommandButtons::kUnchanged;
  std::optional<PrimerResultTexts> sense_results;      // nullopt: the panel stays empty
  std::optional<PrimerResultTexts> antisense_results;
  ListingLines sense_self_lines;                       // ListBox1
  ListingLines between_lines;                          // ListBox3
  ListingLines antisense_self_lines;                   // ListBox2
};

// One run on the texts of Edit1 (sense) and Edit12 (antisense). A bad sense
// primer leaves both panels empty; the listing between the primers is built
// whenever both boxes hold text after blank removal, bad characters or not.
PrimerPairAnalysis AnalysePrimerPair(const std::string& sense_box,
                                     const std::string& antisense_box);

}  // namespace quenvar
