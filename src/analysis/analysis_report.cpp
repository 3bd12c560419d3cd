// Analysis core: printed documents. A line " " is an empty line on paper; the
// listings are indented by eight blanks and lose their " " items.
#include "analysis/analysis_report.h"

namespace quenvar {
namespace {

const std::string kIndent(8, ' ');

void AddPanelLines(const PrintedPanel& panel, std::vector<std::string>& lines) {
  lines.push_back(kIndent + "SEQUENCE 5'- " + panel.primer + "-3'");
  lines.push_back(kIndent + "Position in sequence:" + panel.position);
  lines.push_back(kIndent + "LENGTH= " + panel.length);
  lines.push_back(kIndent + "GC CONTENT= " + panel.gc_content);
  lines.push_back(kIndent + "MOLECULAR WEIGHT= " + panel.molecular_weight);
  lines.push_back(kIndent + "MELTING TEMPERATURE (BASIC)= " + panel.tm_basic);
  lines.push_back(kIndent + "MELTING TEMPERATURE (SALT)= " + panel.tm_salt);
  lines.push_back(kIndent + "A= " + panel.count_a);
  lines.push_back(kIndent + "G= " + panel.count_g);
  lines.push_back(kIndent + "C= " + panel.count_c);
  lines.push_back(kIndent + "T= " + panel.count_t);
  lines.push_back(kIndent + "SELF COMPLEMENTARITY= ");
  lines.push_back(" ");
}

void AddListItems(const std::vector<std::string>& items, std::vector<std::string>& lines) {
  for (const std::string& item : items) {
    if (item != " ") lines.push_back(kIndent + item);
  }
}

}  // namespace

std::vector<std::string> SenseDocumentLines(const PrintedPanel& sense,
                                            const std::vector<std::string>& sense_self_items) {
  std::vector<std::string> lines;
  lines.reserve(sense_self_items.size() + 20);
  lines.push_back(kIndent + "Quenvar Primer analysis ");
  lines.push_back(" ");
  lines.push_back(kIndent + "PRIMER SENSE");
  lines.push_back(std::string(31, '_') + " ");
  lines.push_back(" ");
  AddPanelLines(sense, lines);
  AddListItems(sense_self_items, lines);
  lines.push_back(" ");
  return lines;
}

std::vector<std::string> AntisenseDocumentLines(
    const PrintedPanel& antisense, const std::vector<std::string>& antisense_self_items) {
  std::vector<std::string> lines;
  lines.reserve(antisense_self_items.size() + 20);
  lines.push_back(kIndent + "PRIMER ANTISENSE");
  lines.push_back(std::string(15, '_') + " ");
  lines.push_back(" ");
  AddPanelLines(antisense, lines);
  AddListItems(antisense_self_items, lines);
  lines.push_back(" ");
  return lines;
}

std::vector<std::string> BetweenPrimersDocumentLines(
    const std::vector<std::string>& between_items) {
  std::vector<std::string> lines;
  lines.reserve(between_items.size() + 3);
  lines.push_back(kIndent + "COMPLEMENTARITY BETWEEN SENSE AND ANTISENSE PRIMERS");
  lines.push_back(std::string(51, '_') + " ");
  lines.push_back(" ");
  AddListItems(between_items, lines);
  return lines;
}

}  // namespace quenvar
