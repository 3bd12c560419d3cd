// Tests of the three printed documents' lines.
#include <gtest/gtest.h>

#include "analysis/analysis_report.h"
#include "analysis/primer_analysis.h"

namespace quenvar {
namespace {

// Checks the printed documents of a primer analysis, with their indentation and blank lines. A
// document function writes its lines to a sink, Collect gathers them in a vector, and whole
// vectors are compared, so a line out of order fails as well. PanelOf and ItemsOf shape plain
// values into the input the documents take.
const std::string kFive = "5\xC2\xB4";
using Lines = std::vector<std::string>;

// The lambda holds a reference to `items`, so the vector must outlive the result.
PrintedItems ItemsOf(const Lines& items) {
  return {static_cast<int>(items.size()), [&items](int i) { return items[static_cast<std::size_t>(i)]; }};
}

// A document's lines as the sink receives them.
template <class Document>
Lines Collect(Document document) {
  Lines lines;
  document([&lines](std::string line) { lines.push_back(std::move(line)); });
  return lines;
}

// The fields are filled by position, and the counts run A, G, C, T: a change in the order of
// PrintedPanel has to be followed here.
PrintedPanel PanelOf(const std::string& primer, const std::string& position,
                     const PrimerResultTexts& r) {
  return {primer,       position,  r.length,  r.gc_content, r.molecular_weight, r.tm_basic,
          r.tm_salt,    r.count_a, r.count_g, r.count_c,    r.count_t};
}

TEST(AnalysisReport, SenseDocumentOfAnAnalysedPrimer) {
  const PrimerPairAnalysis run = AnalysePrimerPair("ACGT", "");
  // An ASSERT, since the optional is dereferenced below and the test must stop if it is empty.
  ASSERT_TRUE(run.sense_results.has_value());
  // For ACGT, two of four bases are G or C, hence 50 %, and the basic temperature is 2 x 2 + 2 x 4
  // = 12. The self lines gain eight blanks in print: the first goes from 6 to 14.
  const std::vector<std::string> expected = {
      "        Quenvar Primer analysis ",
      " ",
      "        PRIMER SENSE",
      "_______________________________ ",
      " ",
      "        SEQUENCE 5'- ACGT-3'",
      "        Position in sequence:12",
      "        LENGTH= 4",
      "        GC CONTENT= 50",
      "        MOLECULAR WEIGHT= 1314.8",
      "        MELTING TEMPERATURE (BASIC)= 12",
      "        MELTING TEMPERATURE (SALT)= -105.",
      "        A= 1",
      "        G= 1",
      "        C= 1",
      "        T= 1",
      "        SELF COMPLEMENTARITY= ",
      " ",
      "              ---- " + kFive,
      "        " + kFive + " ACGT",
      "             ---- " + kFive,
      "        " + kFive + " ACGT",
      "            ---- " + kFive,
      "        " + kFive + " ACGT",
      "           TGCA " + kFive,
      " ",
  };
  // Lines are fetched from `run` when the document asks for them, so `run` has to live until
  // Collect returns.
  const PrintedItems items = {run.sense_self_lines.Count(),
                              [&run](int i) { return run.sense_self_lines.Line(i); }};
  EXPECT_EQ(Collect([&](const DocumentSink& out) {
              SenseDocument(PanelOf(run.sense_text, "12", *run.sense_results), items, out);
            }),
            expected);
}

TEST(AnalysisReport, AntisenseDocumentWithEmptyBoxesPrintsTheFixedLines) {
  const std::vector<std::string> expected = {
      "        PRIMER ANTISENSE",
      "_______________ ",
      " ",
      "        SEQUENCE 5'- -3'",
      "        Position in sequence:",
      "        LENGTH= ",
      "        GC CONTENT= ",
      "        MOLECULAR WEIGHT= ",
      "        MELTING TEMPERATURE (BASIC)= ",
      "        MELTING TEMPERATURE (SALT)= ",
      "        A= ",
      "        G= ",
      "        C= ",
      "        T= ",
      "        SELF COMPLEMENTARITY= ",
      " ",
      " ",
  };
  // With no items, the blank line after the heading and the closing one follow each other.
  EXPECT_EQ(Collect([](const DocumentSink& out) { AntisenseDocument(PrintedPanel{}, {}, out); }),
            expected);
}

TEST(AnalysisReport, BetweenPrimersDocumentSkipsBlankItems) {
  // The single blank is dropped, while leading blanks inside an item stay: three and the eight of
  // the margin make eleven.
  const std::vector<std::string> items = {"   A--- x", " ", "5y"};
  const std::vector<std::string> expected = {
      "        COMPLEMENTARITY BETWEEN SENSE AND ANTISENSE PRIMERS",
      "___________________________________________________ ",
      " ",
      "           A--- x",
      "        5y",
  };
  EXPECT_EQ(Collect([&](const DocumentSink& out) { BetweenPrimersDocument(ItemsOf(items), out); }),
            expected);
  // The heading, its rule and a blank line remain when there are no items.
  EXPECT_EQ(Collect([](const DocumentSink& out) { BetweenPrimersDocument({}, out); }).size(), 3u);
}

}  // namespace
}  // namespace quenvar
