// Single-sequence window core: the printed design report's lines.
#include "singlesequence/design_report.h"

namespace quenvar::singlesequence {

// Writes the report from top to bottom, handing one finished line at a time to out and storing
// none of them. The conditions go in as the texts they already are, so no number is parsed or
// checked here. The two row counts then choose one of three primer blocks; with both lists empty,
// only the closing blank line follows the conditions.
void DesignReport(const std::string& file, long long sequence_length, const DesignReportConditions& c,
                  const DesignReportRows& sense, const DesignReportRows& antisense, const DesignReportSink& out) {
  const std::string indent = "     ";
  out(indent + "Quenvar-PRIMER DESIGN");
  out(" ");
  out(indent + file);
  out(" ");
  out(indent + "Sequence lenght= " + std::to_string(sequence_length));
  out(indent + "Sense primer lenght= " + c.sense_length);
  out(indent + "TM sense primer= " + c.tm + " \u00b1 " + c.tm_range);
  out(indent + "AntiSense Primer Lenght= " + c.antisense_length);
  out(indent + "TM AntiSense primer= " + c.antisense_tm + " \u00b1 " + c.antisense_tm_range);
  out(indent + "Proportion of GC= " + c.gc + "%" + " \u00b1 " + c.gc_range);
  out(indent + "Amplified Segment= " + c.min_amplified + "(MIN)-" + c.max_amplified + "(MAX)");
  out(indent + "No Nucleotide Repeats >=" + c.repeat);
  out(indent + "Allowed dinucleotide repeats  =" + c.dinucleotide);
  if (!c.given_primer.empty()) out(indent + "Search using the primer: " + c.given_primer);
  out(" ");

  if (sense.count > 0 && antisense.count > 0) {
    out(indent + "PRIMERS ");
    out(indent + "SENSE. 5'->3'                        ANTISENSE; reverse and complementary (3'->5')");
    out(" ");
    // sense.count alone bounds this loop, so antisense.row must answer for each index below it.
    // Row 0 of one list prints beside row 0 of the other.
    for (int i = 0; i < sense.count; ++i) out(indent + sense.row(i) + "       " + antisense.row(i));
  } else if (sense.count > 0) {
    out(indent + "PRIMERS ");
    out(indent + "SENSE");
    out(" ");
    for (int i = 0; i < sense.count; ++i) out(indent + sense.row(i));
  } else if (antisense.count > 0) {
    out(indent + "PRIMERS ");
    out(indent + "ANTISENSE; reverse and complementary");
    out(" ");
    for (int i = 0; i < antisense.count; ++i) out(indent + antisense.row(i));
  }
  out(" ");
}

}  // namespace quenvar::singlesequence
