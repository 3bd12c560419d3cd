// Tests of the three printed documents' lines.
#include <gtest/gtest.h>

#include "analysis/analysis_report.h"
#include "analysis/primer_analysis.h"

namespace quenvar {
namespace {

const std::string kFive = "5\xC2\xB4";

PrintedPanel PanelOf(const std::string& primer, const std::string& position,
                     const PrimerResultTexts& r) {
  return {primer,       position,  r.length,  r.gc_content, r.molecular_weight, r.tm_basic,
          r.tm_salt,    r.count_a, r.count_g, r.count_c,    r.count_t};
}

TEST(AnalysisReport, SenseDocumentOfAnAnalysedPrimer) {
  const PrimerPairAnalysis run = AnalysePrimerPair("ACGT", "");
  ASSERT_TRUE(run.sense_results.has_value());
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
  EXPECT_EQ(SenseDocumentLines(PanelOf(run.sense_text, "12", *run.sense_results),
                               run.sense_self_lines),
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
  EXPECT_EQ(AntisenseDocumentLines(PrintedPanel{}, {}), expected);
}

TEST(AnalysisReport, BetweenPrimersDocumentSkipsBlankItems) {
  const std::vector<std::string> items = {"   A--- x", " ", "5y"};
  const std::vector<std::string> expected = {
      "        COMPLEMENTARITY BETWEEN SENSE AND ANTISENSE PRIMERS",
      "___________________________________________________ ",
      " ",
      "           A--- x",
      "        5y",
  };
  EXPECT_EQ(BetweenPrimersDocumentLines(items), expected);
  EXPECT_EQ(BetweenPrimersDocumentLines({}).size(), 3u);
}

}  // namespace
}  // namespace quenvar
