// Multi-sequence reports: the lines of the main window's printed reports and of
// the best-SNP report window, built from condition texts and list items.
#pragma once
#include <functional>
#include <string>

namespace quenvar {

// Every report of these windows is printed as one job under this title.
inline constexpr const char* kReportPrintTitle = "Primer";

// The condition boxes' texts a report prints (EditLengthS, EditGCS, EdRangeGC,
// TMUser, TMvar, EditRepeat, EditRepeatDint).
struct ReportConditions {
  std::string length;
  std::string gc;
  std::string gc_range;
  std::string tm;
  std::string tm_range;
  std::string repeat;
  std::string repeat_dint;
};

// A list's items read one at a time, so that a long list is printed without a
// second copy of its rows.
struct ReportItems {
  int count = 0;
  std::function<std::string(int)> item;
};

// Takes a report's lines in order; a line " " is an empty line on paper.
using ReportSink = std::function<void(std::string)>;

// The six condition lines; `repeat_value` ends the mononucleotide repeat line,
// whose words stay English in either form.
void ConditionsBlock(const ReportConditions& conditions, bool spanish, const std::string& repeat_value,
                     const ReportSink& out);

// Which result lists a print-selection report holds.
enum class PrintSelection { kIdenticalInPairs, kUnique, kAll };

struct SelectionLists {
  ReportItems same;           // LBSame
  ReportItems same_as;        // LBSameAS
  ReportItems different;      // LBDifferent
  ReportItems different_as;   // LBDifferentAS
};

// The report of a print-selection radio button: the head (English for the flag
// "En", Spanish for any other; conditions always English, repeat as typed),
// then the chosen blocks.
void PrintSelectionReport(const std::string& flag, const ReportItems& files, const ReportConditions& conditions,
                          PrintSelection selection, const SelectionLists& lists, const ReportSink& out);

struct ReportedPairs {
  ReportItems sense;      // ListBoxSense
  ReportItems antisense;  // ListBoxAntiSense
  ReportItems sequences;  // LBSEQ
};

// The length-polymorphism report: a head for the flag "En" or "Es" (none for
// another flag), then the table, one line per row of the sense list.
// `repeat_value` is the repeat limit plus one.
void LengthPolymorphismReport(const std::string& flag, const ReportItems& files, const ReportConditions& conditions,
                              const std::string& repeat_value, const ReportedPairs& pairs, const ReportSink& out);

// The best-SNP report window's report: a head for the flag "En" or "Es" (none
// for another flag), then the two lists. `repeat_value` ends the repeat line:
// the limit plus one in English, the text as typed in Spanish.
void BestPrimersReport(const std::string& flag, const ReportItems& files, const ReportConditions& conditions,
                       const std::string& repeat_value, const ReportItems& sense, const ReportItems& antisense,
                       const ReportSink& out);

}  // namespace quenvar
