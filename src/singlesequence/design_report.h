// Single-sequence window core: the lines of the printed design report (always
// in English), built from the texts the window holds; no controls.
#pragma once
#include <functional>
#include <string>

namespace quenvar::singlesequence {

// The report's print job title.
inline constexpr const char* kDesignReportTitle = "Primer";
// Shown instead of a print when both lists are empty (English only).
inline constexpr const char* kNoDataToPrint = "There are  no data to print; please run the application";

// The condition boxes' texts, as a search read them or as they stand.
struct DesignReportConditions {
  std::string sense_length;       // EditLengthS
  std::string tm;                 // TMUser
  std::string tm_range;           // TMvar
  std::string antisense_length;   // EditLengthAS
  std::string antisense_tm;       // TMUserAs
  std::string antisense_tm_range; // TMVarAs
  std::string gc;                 // EditGCS
  std::string gc_range;           // EdRangeGC
  std::string min_amplified;      // EditLengthMin
  std::string max_amplified;      // EditLengthMax
  std::string repeat;             // EditRepeat
  std::string dinucleotide;       // EditDINT
  std::string given_primer;       // EditEnterPrimer; its line only when not empty
  bool operator==(const DesignReportConditions&) const = default;
};

// A list's rows read one at a time, so a long list is never copied whole.
struct DesignReportRows {
  int count = 0;
  std::function<std::string(int)> row;
};

using DesignReportSink = std::function<void(std::string)>;

// The report: title, file, sequence length, conditions, then the primer block
// by which lists have rows (pairs side by side, sense only, antisense only).
// Pairs are read row by row from the sense list; the lists are parallel.
void DesignReport(const std::string& file, long long sequence_length, const DesignReportConditions& conditions,
                  const DesignReportRows& sense, const DesignReportRows& antisense, const DesignReportSink& out);

}  // namespace quenvar::singlesequence
