// Analysis core: printed documents, line by line. A line " " is an empty line
// on paper; the listings are indented by eight blanks and lose their " " items.
#include "analysis/analysis_report.h"

namespace quenvar {
namespace {

// Printed documents are built as text and handed to the caller's sink one line at a time, in print
// order, with nothing kept between calls. The sense and antisense documents share a panel layout
// followed by that primer's listing, while the third holds a listing alone.
const std::string kIndent(8, ' ');

void PanelLines(const PrintedPanel& panel, const DocumentSink& out) {
  out(kIndent + "SEQUENCE 5'- " + panel.primer + "-3'");
  out(kIndent + "Position in sequence:" + panel.position);
  out(kIndent + "LENGTH= " + panel.length);
  out(kIndent + "GC CONTENT= " + panel.gc_content);
  out(kIndent + "MOLECULAR WEIGHT= " + panel.molecular_weight);
  out(kIndent + "MELTING TEMPERATURE (BASIC)= " + panel.tm_basic);
  out(kIndent + "MELTING TEMPERATURE (SALT)= " + panel.tm_salt);
  out(kIndent + "A= " + panel.count_a);
  out(kIndent + "G= " + panel.count_g);
  out(kIndent + "C= " + panel.count_c);
  out(kIndent + "T= " + panel.count_t);
  // This heading carries no value because both callers print the self items straight after the
  // panel.
  out(kIndent + "SELF COMPLEMENTARITY= ");
  out(" ");
}

void ListedLines(const PrintedItems& items, const DocumentSink& out) {
  for (int i = 0; i < items.count; ++i) {
    std::string item = items.item(i);
    // Only a single blank is dropped; an empty item would still print as a bare indent.
    if (item != " ") out(kIndent + item);
  }
}

}  // namespace

void SenseDocument(const PrintedPanel& sense, const PrintedItems& sense_self_items,
                   const DocumentSink& out) {
  out(kIndent + "Quenvar Primer analysis ");
  out(" ");
  out(kIndent + "PRIMER SENSE");
  out(std::string(31, '_') + " ");
  out(" ");
  PanelLines(sense, out);
  ListedLines(sense_self_items, out);
  out(" ");
}

void AntisenseDocument(const PrintedPanel& antisense, const PrintedItems& antisense_self_items,
                       const DocumentSink& out) {
  out(kIndent + "PRIMER ANTISENSE");
  out(std::string(15, '_') + " ");
  out(" ");
  PanelLines(antisense, out);
  ListedLines(antisense_self_items, out);
  out(" ");
}

void BetweenPrimersDocument(const PrintedItems& between_items, const DocumentSink& out) {
  out(kIndent + "COMPLEMENTARITY BETWEEN SENSE AND ANTISENSE PRIMERS");
  // The 51 underscores equal the heading's length without its indent, so the rule spans columns 1
  // to 51 and the heading 9 to 59.
  out(std::string(51, '_') + " ");
  out(" ");
  // With a count of zero, the document ends at the blank line above.
  ListedLines(between_items, out);
}

}  // namespace quenvar
