// Tests of the primer numbers, their box texts, the checks and one whole run.
#include <gtest/gtest.h>

#include "analysis/complementarity_listing.h"
#include "analysis/primer_analysis.h"
#include "platform/vcl/sysutils.h"

namespace quenvar {
namespace {

// The user's decimal separator for one scope; '.' again afterwards.
class DecimalSeparator {
 public:
  // The old separator is not saved. When an inner scope ends, the rest of an outer scope runs with
  // '.', whatever the outer one had set.
  explicit DecimalSeparator(char separator) { FormatSettings().DecimalSeparator = separator; }
  // Runs on a failed ASSERT's early return as well, so a comma cannot leak into later tests that
  // expect a point.
  ~DecimalSeparator() { FormatSettings().DecimalSeparator = '.'; }
};

std::string Repeat(const std::string& unit, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += unit;
  return out;
}

// The rows are braced lists, so the ten texts go in by position. Two swapped texts still compile
// and show up only as a mismatch.
struct PanelRow {
  const char* name;
  std::string primer;
  PrimerResultTexts expected;  // a, g, c, t, length, gc, weight, basic, simple, salt
};

// Compares field by field with EXPECT, so a failure names the wrong box and the remaining fields
// are still checked.
void ExpectPanel(const PrimerResultTexts& actual, const PrimerResultTexts& expected) {
  EXPECT_EQ(actual.count_a, expected.count_a);
  EXPECT_EQ(actual.count_g, expected.count_g);
  EXPECT_EQ(actual.count_c, expected.count_c);
  EXPECT_EQ(actual.count_t, expected.count_t);
  EXPECT_EQ(actual.length, expected.length);
  EXPECT_EQ(actual.gc_content, expected.gc_content);
  EXPECT_EQ(actual.molecular_weight, expected.molecular_weight);
  EXPECT_EQ(actual.tm_basic, expected.tm_basic);
  EXPECT_EQ(actual.tm_simple, expected.tm_simple);
  EXPECT_EQ(actual.tm_salt, expected.tm_salt);
}

// Takes the same path as a run: scan, count, compute, format. The separator matters only while the
// numbers become text, so it is set just before the return expression and goes back to '.' once
// the result is built. An invalid primer records a failure but is still computed.
PrimerResultTexts TextsOf(const std::string& primer, char separator) {
  const PrimerScan scan = ScanPrimer(primer);
  EXPECT_TRUE(scan.valid);
  const DecimalSeparator user_format(separator);
  return PrimerResultsAsText(ComputePrimerNumbers(scan.counts));
}

// The basic Tm is 2 per A or T and 4 per G or C: AGCT x5 gives 2 x 10 + 4 x 10 = 60. The simple Tm
// texts fit 64.9 + 41 x (GC - 16.4) / length: for AGCT x5 that is 64.9 - 13.12 = 51.78, and for a
// single A it is 64.9 - 672.4 = -607.5, shown as "-607." after the cut.
TEST(PrimerNumbers, WorkedValuesAsTheBoxesShowThem) {
  const PanelRow rows[] = {
      {"AGCT x5", Repeat("AGCT", 5),
       {"5", "5", "5", "5", "20", "50", "6258", "60", "51.78", "58.40"}},
      {"GC x10", Repeat("GC", 10),
       {"0", "10", "10", "0", "20", "100", "6262.9", "80", "72.28", "78.90"}},
      {"AT x10", Repeat("AT", 10),
       {"10", "0", "0", "10", "20", "0", "6253.1", "40", "31.28", "37.90"}},
      {"ACGT", "ACGT", {"1", "1", "1", "1", "4", "50", "1314.8", "12", "-82.7", "-105."}},
      {"A", "A", {"1", "0", "0", "0", "1", "0", "392.21", "2", "-607.", "-741."}},
      {"lower case counts like upper", "acgt",
       {"1", "1", "1", "1", "4", "50", "1314.8", "12", "-82.7", "-105."}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ExpectPanel(TextsOf(row.primer, '.'), row.expected);
  }
}

TEST(PrimerNumbers, CommaSeparator) {
  ExpectPanel(TextsOf(Repeat("AGCT", 5), ','),
              {"5", "5", "5", "5", "20", "50", "6258", "60", "51,78", "58,40"});
  EXPECT_EQ(TextsOf(Repeat("GC", 10), ',').molecular_weight, "6262,9");
  // The cut counts the separator as a character, so -607,5 loses its decimal and keeps a bare
  // comma at the end.
  EXPECT_EQ(TextsOf("A", ',').tm_simple, "-607,");
}

TEST(PrimerNumbers, FullTmTextsBeforeTheCut) {
  // The counts go in by position as A, G, C, T; {1, 0, 0, 0} below is the primer "A".
  const PrimerNumbers agct = ComputePrimerNumbers({5, 5, 5, 5});
  // FloatToStr gives the whole text, before CutTmText shortens it. The point expected here is the
  // one DecimalSeparator leaves behind.
  EXPECT_EQ(FloatToStr(agct.tm_simple), "51.78");
  EXPECT_EQ(FloatToStr(agct.tm_salt), "58.40291");
  EXPECT_EQ(FloatToStr(agct.molecular_weight), "6258");
  const PrimerNumbers a = ComputePrimerNumbers({1, 0, 0, 0});
  EXPECT_EQ(FloatToStr(a.tm_simple), "-607.5");
  EXPECT_EQ(FloatToStr(a.tm_salt), "-741.09709");
  const PrimerNumbers acgt = ComputePrimerNumbers({1, 1, 1, 1});
  EXPECT_EQ(FloatToStr(acgt.tm_salt), "-105.59709");
}

// The percentage goes through single precision and an extended product, so it
// truncates below the exact integer in exactly two cases up to 100 bases.
TEST(PrimerNumbers, GcPercentTruncatesTheExtendedProduct) {
  for (int n = 1; n <= 100; ++n) {
    for (int gc = 0; gc <= n; ++gc) {
      // Splits the G+C count over both bases, with the odd one going to C: 53 becomes 26 G and 27
      // C. The percentage must depend on their sum alone.
      const int g = gc / 2;
      const int c = gc - g;
      // Integer division gives the exact floor to compare with: 100 * 2 / 3 is 66.
      const int expected_exact = 100 * gc / n;
      const bool below = (n == 100 && (gc == 53 || gc == 59));
      const int actual = ComputePrimerNumbers({n - gc, g, c, 0}).gc_percent;
      // ASSERT stops at the first wrong pair, since one arithmetic slip could otherwise print
      // thousands of failures.
      ASSERT_EQ(actual, below ? expected_exact - 1 : expected_exact) << gc << " of " << n;
    }
  }
  // Takes one of the two low cases through to the box text, this time with all 53 as G.
  EXPECT_EQ(TextsOf(Repeat("G", 53) + Repeat("A", 47), '.').gc_content, "52");
}

// Keeps the first five characters, sign and separator included, and leaves shorter texts alone. So
// -105.59709 becomes "-105.", where rounding would have moved it towards -106.
TEST(CutTmText, CutsNotRounds) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {{"58.40291", "58.40"}, {"51.78", "51.78"}, {"-82.7", "-82.7"},
               {"-105.59709", "-105."}, {"100.53", "100.5"}, {"60", "60"}, {"", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CutTmText(c.text), c.expected);
  }
}

// Blanks are taken out before the check, but a tab is not a blank and makes the primer bad. A box
// of blanks ends as an empty text that is not valid. The cleaned text comes back for bad primers
// too, in the case it was typed, because the window writes it into the box.
TEST(ScanPrimer, Table) {
  const struct {
    const char* name;
    std::string box;
    std::string text;
    bool valid;
  } cases[] = {
      {"valid", "ACGT", "ACGT", true},
      {"lower case kept", "acgT", "acgT", true},
      {"blanks removed", " AC GT ", "ACGT", true},
      {"only blanks", " ", "", false},
      {"tab stays and is bad", "AC\tGT", "AC\tGT", false},
      {"digit is bad", "AC1GT", "AC1GT", false},
      {"N is bad", "ACGTN", "ACGTN", false},
      {"U is bad", "ACGU", "ACGU", false},
      {"non-ASCII is bad", "AC\xC3\x91", "AC\xC3\x91", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PrimerScan scan = ScanPrimer(c.box);
    EXPECT_EQ(scan.text, c.text);
    EXPECT_EQ(scan.valid, c.valid);
  }
}

TEST(AnalysisMessages, BothLanguagesAndNoneForOtherFlags) {
  const struct {
    AnalysisMessage message;
    const char* english;
    const char* spanish;
  } cases[] = {
      {AnalysisMessage::kWriteOneOligonucleotide, "Write one oligonucleotide sequence",
       "Escriba una secuencia de oligonucle\xC3\xB3tidos"},
      {AnalysisMessage::kBadSense, "In the sense box there is are character that are not A,G,C,T.",
       "En la casilla del cebador sentido hay caracteres que no son A,G,C,T"},
      {AnalysisMessage::kBadAntisense,
       "In the antisense box there are characters that are not A,G,C,T.",
       "En la casilla del cebador antisentido hay caracteres que no son A,G,C,T"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.english);
    EXPECT_EQ(MessageText(c.message, "En"), c.english);
    EXPECT_EQ(MessageText(c.message, "Es"), c.spanish);
    // The flag must match exactly, case included. Any other flag gives no value rather than an
    // empty text, which lets the window show no message at all.
    EXPECT_EQ(MessageText(c.message, "es"), std::nullopt);
    EXPECT_EQ(MessageText(c.message, ""), std::nullopt);
  }
}

// One row per situation a run can meet; the lists are compared by presence,
// their lines are the listing tests' business.
TEST(AnalysePrimerPair, Runs) {
  using M = AnalysisMessage;
  using B = CommandButtons;
  // The expected outcome follows a few rules. A self listing and a panel need a valid primer,
  // while the pair listing needs just two texts that are not empty after cleaning, so ACGTN
  // against ACGT still has one. The Analysis button is released whenever there is a message. An
  // antisense box with anything in it, even blanks, swaps the buttons. The list columns stand in
  // the order sense, between, antisense.
  const struct {
    const char* name;
    std::string sense_box;
    std::string antisense_box;
    std::string sense_text;
    std::string antisense_text;
    std::vector<M> messages;
    bool release;
    B buttons;
    bool sense_panel, antisense_panel, list1, list3, list2;
  } rows[] = {
      {"both empty", "", "", "", "", {M::kWriteOneOligonucleotide}, true,
       B::kShowAnalysisHideReset, false, false, false, false, false},
      {"sense only, lower case", "acgt", "", "acgt", "", {}, false, B::kUnchanged, true, false,
       true, false, false},
      {"sense with a blank", "AC GT", "", "ACGT", "", {}, false, B::kUnchanged, true, false, true,
       false, false},
      {"a single blank", " ", "", "", "", {M::kBadSense}, true, B::kUnchanged, false, false, false,
       false, false},
      {"pair", "ACGT", "GAATTC", "ACGT", "GAATTC", {}, false, B::kHideAnalysisShowReset, true, true,
       true, true, true},
      {"antisense only", "", "ACGT", "", "ACGT", {}, false, B::kHideAnalysisShowReset, false, true,
       false, false, true},
      {"bad sense blanks both panels, keeps the pair listing", "ACGTN", "ACGT", "ACGTN", "ACGT",
       {M::kBadSense}, true, B::kHideAnalysisShowReset, false, false, false, true, false},
      {"bad antisense", "ACGT", "ACGU", "ACGT", "ACGU", {M::kBadAntisense}, true,
       B::kHideAnalysisShowReset, true, false, true, true, false},
      {"both bad, each reported once, sense first", "AC GTN", "A CGU", "ACGTN", "ACGU",
       {M::kBadSense, M::kBadAntisense}, true, B::kHideAnalysisShowReset, false, false, false, true,
       false},
      {"antisense of blanks only", "ACGT", "  ", "ACGT", "", {M::kBadAntisense}, true,
       B::kHideAnalysisShowReset, true, false, true, false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const PrimerPairAnalysis run = AnalysePrimerPair(row.sense_box, row.antisense_box);
    // Emptiness is judged on the boxes as typed. A single blank is therefore not "both empty" and
    // is reported as a bad sense primer.
    EXPECT_EQ(run.both_empty, row.sense_box.empty() && row.antisense_box.empty());
    EXPECT_EQ(run.sense_text, row.sense_text);
    EXPECT_EQ(run.antisense_text, row.antisense_text);
    EXPECT_EQ(run.messages, row.messages);
    EXPECT_EQ(run.release_analysis_button, row.release);
    EXPECT_EQ(run.buttons, row.buttons);
    EXPECT_EQ(run.sense_results.has_value(), row.sense_panel);
    EXPECT_EQ(run.antisense_results.has_value(), row.antisense_panel);
    EXPECT_EQ(!run.sense_self_lines.Empty(), row.list1);
    EXPECT_EQ(!run.between_lines.Empty(), row.list3);
    EXPECT_EQ(!run.antisense_self_lines.Empty(), row.list2);
  }
}

// Blank removal must not double the lists: a run on "AC GT" gives what a run
// on "ACGT" gives, each listing once and reordered once.
TEST(AnalysePrimerPair, BlankRemovalGivesTheCleanRun) {
  // Must be set before the two runs, because they build their texts inside AnalysePrimerPair.
  // TextsOf puts '.' back further down, which no longer matters once both runs are done.
  const DecimalSeparator user_format(',');
  const PrimerPairAnalysis with_blanks = AnalysePrimerPair("AC GT", " GAA TTC");
  const PrimerPairAnalysis clean = AnalysePrimerPair("ACGT", "GAATTC");
  EXPECT_EQ(with_blanks.sense_self_lines.Lines(), clean.sense_self_lines.Lines());
  EXPECT_EQ(with_blanks.between_lines.Lines(), clean.between_lines.Lines());
  EXPECT_EQ(with_blanks.antisense_self_lines.Lines(), clean.antisense_self_lines.Lines());
  // Compared with the listing functions called directly, so a run that built a listing twice would
  // fail even if both runs did it.
  EXPECT_EQ(clean.sense_self_lines.Lines(), SenseSelfLines("ACGT").Lines());
  EXPECT_EQ(clean.between_lines.Lines(), BetweenPrimersLines("ACGT", "GAATTC").Lines());
  EXPECT_EQ(clean.antisense_self_lines.Lines(), AntisenseSelfLines("GAATTC").Lines());
  // ASSERT, because the next line dereferences the optional.
  ASSERT_TRUE(clean.antisense_results.has_value());
  ExpectPanel(*clean.antisense_results, TextsOf("GAATTC", ','));
  ExpectPanel(*with_blanks.sense_results, TextsOf("ACGT", ','));
}

}  // namespace
}  // namespace quenvar
