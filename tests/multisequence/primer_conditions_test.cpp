// Tests of the multi-sequence searches: formula names, the Tm suggestion and the
// rules of the condition boxes, start checks, condition conversion order and the
// request messages.
#include "multisequence/primer_conditions.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/vcl/sysutils.h"

namespace quenvar {
namespace {

// The names are looked for inside the text, with case counting, and "Basic" is tried first:
// "Simple Basic" is basic, while "basic" matches neither name. Whatever matches neither, even an
// empty text, falls to the salt formula.
TEST(TmFormulaFromText, TestsBasicThenSimpleElseSalt) {
  struct Row {
    const char* text;
    TmFormula formula;
  } rows[] = {{"Basic", TmFormula::kBasic},         {"Simple", TmFormula::kSimple},
              {"Salt 50mM", TmFormula::kSalt},      {"Help", TmFormula::kSalt},
              {"", TmFormula::kSalt},               {"Simple Basic", TmFormula::kBasic},
              {"basic", TmFormula::kSalt}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(TmFormulaFromText(row.text), row.formula);
  }
}

// The suggestion as the window shows it: text in, text out, in both decimal styles.
TEST(SuggestedTmText, WorkedValuesAndTheBoxesThatSuggestNothing) {
  // With L bases and n = L x %GC / 100, the expected values follow from 2L + 2n for basic, 64.9 +
  // 41 (n - 16.4) / L for simple, and 59.92 + 0.41 x %GC - 675 / L for salt. For 22 and 50, n is
  // 11, which gives 44 + 22 = 66, then 54.836, then 49.738.
  struct Row {
    const char* name;
    char separator;
    const char* length;
    const char* gc;
    const char* combo;
    // No value means that nothing is suggested, which is not the same as a suggestion of zero.
    std::optional<std::string> tm;
  } rows[] = {
      {"basic", '.', "22", "50", "Basic", "66"},
      {"simple", '.', "22", "50", "Simple", "54.8363636363636"},
      {"salt", '.', "22", "50", "Salt 50mM", "49.7381820678711"},
      // 0.41 x 47 held in single precision is 19.270000457763671875; held in
      // double it would give 45.4400000762939. Worked out apart from the code,
      // with exact fractions.
      {"salt, single-precision step", '.', "20", "47", "Salt 50mM", "45.4400005340576"},
      {"simple with comma", ',', "22", "50", "Simple", "54,8363636363636"},
      {"salt with comma", ',', "22", "50", "Salt 50mM", "49,7381820678711"},
      {"decimal length with comma", ',', "22,0", "50", "Basic", "66"},
      // n = 10.5 G/C bases, not rounded: 42 + 21.
      {"half a base", '.', "21", "50", "Basic", "63"},
      {"simple, odd length", '.', "21", "50", "Simple", "53.3809523809524"},
      {"basic wins over simple", '.', "22", "50", "Simple Basic", "66"},
      {"length not set", '.', "0", "50", "Basic", std::nullopt},
      {"gc not set", '.', "22", "0", "Basic", std::nullopt},
      {"length emptied while typing", '.', "", "50", "Simple", std::nullopt},
      {"gc emptied while typing", '.', "22", "", "Simple", std::nullopt},
      {"empty length before a bad gc", '.', "", "x", "Simple", std::nullopt},
      {"length converting to zero", '.', "00", "50", "Simple", std::nullopt},
      {"zero length before a bad gc", '.', "0.0", "x", "Salt", std::nullopt},
      {"negative length", '.', "-5", "50", "Salt 50mM", std::nullopt},
      {"help names no formula", '.', "22", "50", "Help", std::nullopt},
      {"typed formula", '.', "22", "50", "basic", std::nullopt},
      {"gc of zero is a value", '.', "22", "00", "Basic", "44"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The separator is a process-wide setting that governs both reading the boxes and writing the
    // result, so each row sets its own.
    FormatSettings().DecimalSeparator = row.separator;
    // The length is judged before the GC box is converted, so an empty or zero length gives no
    // suggestion even when the GC text is "x". For GC the text "0" means not set, while "00" is
    // converted to zero and used: 2 x 22 + 0 = 44.
    EXPECT_EQ(SuggestedTmText(row.length, row.gc, row.combo), row.tm);
  }
  // Puts the point back, so that tests run later in this process do not inherit the comma.
  FormatSettings().DecimalSeparator = '.';
}

TEST(SuggestedTmText, ABoxThatIsNoNumberRaises) {
  FormatSettings().DecimalSeparator = '.';
  // With a length and a GC text that both count as set, a text that does not convert raises an
  // error and does not pass for a missing suggestion.
  EXPECT_THROW(SuggestedTmText("2x", "50", "Basic"), EConvertError);
  EXPECT_THROW(SuggestedTmText("22", "5o", "Basic"), EConvertError);
  EXPECT_THROW(SuggestedTmText("22,5", "50", "Basic"), EConvertError);  // not the user's separator
  // Too large for the single-precision %GC or the double length, and 675 / L too
  // large for a single.
  EXPECT_THROW(SuggestedTmText("22", "1e39", "Basic"), EOverflow);
  EXPECT_THROW(SuggestedTmText("1e400", "50", "Simple"), EOverflow);
  EXPECT_THROW(SuggestedTmText("1e-40", "50", "Salt"), EOverflow);
  // The same tiny length works with the basic formula, which divides by nothing: 2e-40 for 2L plus
  // 1e-40 for 2n is 3E-40.
  EXPECT_EQ(SuggestedTmText("1e-40", "50", "Basic"), "3E-40");
}

TEST(SuggestedTm, SaltFormulaDividesAsFloatingNotAsInteger) {
  // The searches compute 50.42 for the same window (675 div 22 = 30).
  EXPECT_NEAR(static_cast<double>(SuggestedTm(22, 50, TmFormula::kSalt)), 49.7381820678711, 1e-12);
  EXPECT_EQ(SuggestionFormulaFromText("Salt 50mM"), TmFormula::kSalt);
  // A suggestion needs a formula name that is known, so "Help" gives none, whereas
  // TmFormulaFromText turns the same text into the salt formula.
  EXPECT_EQ(SuggestionFormulaFromText("Help"), std::nullopt);
}

// The Tm tolerance is half the number, cut toward zero: 5 gives 2 and -5 gives -2. The repeat
// limit replaces just the text "0" by "1"; "00", negative numbers and an empty box stay as they
// are.
TEST(ConditionBoxRules, ToleranceCommaCutAndRepeatLimits) {
  struct Row {
    const char* text;
    std::optional<std::string> tm_tolerance;
    std::string comma_cut;
    std::string repeat;
  } rows[] = {
      {"5", "2", "5", "5"},
      {"2", "1", "2", "2"},
      {"0", "0", "0", "1"},
      {"-5", "-2", "-5", "-5"},
      {"00", "0", "00", "00"},
      {"", std::nullopt, "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(TmToleranceText(row.text), row.tm_tolerance);
    EXPECT_EQ(CutCommaDecimals(row.text), row.comma_cut);
    EXPECT_EQ(RepeatLimitText(row.text), row.repeat);
  }
  // The tolerance is read as a whole number, so a decimal raises an error, while an empty box
  // gives no value and raises none.
  EXPECT_THROW(TmToleranceText("2.5"), EConvertError);
  EXPECT_THROW(TmToleranceText("a"), EConvertError);

  // At most two characters are kept after the first comma. In "1,2,345" these are "2" and the
  // second comma, so the result is "1,2,". A point is not a comma and leaves the text whole, and
  // an accented letter counts as one character although it takes two bytes in UTF-8.
  const struct {
    const char* text;
    const char* cut;
  } cuts[] = {{"49,7381820678711", "49,73"}, {"66,5", "66,5"},   {"66,", "66,"},
              {"49.7381820678711", "49.7381820678711"},          {"1,2,345", "1,2,"},
              {"0,\u00e9\u00e9x", "0,\u00e9\u00e9"}};
  for (const auto& row : cuts) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(CutCommaDecimals(row.text), row.cut);
  }
}

// The number of files is checked first, so with none or one the boxes do not matter. After that,
// both boxes at "0" have a status of their own, apart from those for one box at "0".
TEST(CheckSearchStart, FileCountThenLengthAndGcTexts) {
  struct Row {
    std::size_t files;
    const char* length;
    const char* gc;
    SearchStatus status;
  } rows[] = {
      {1, "22", "50", SearchStatus::kFewerThanTwoSequences}, {0, "0", "0", SearchStatus::kFewerThanTwoSequences},
      {2, "0", "0", SearchStatus::kNoLengthAndGc},           {2, "0", "50", SearchStatus::kNoLength},
      {2, "22", "0", SearchStatus::kNoGc},                   {3, "22", "50", SearchStatus::kOk},
      // Only the text "0" is "not set"; "00" goes on and is refused by the search.
      {2, "00", "00", SearchStatus::kOk},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.length) + "/" + row.gc);
    EXPECT_EQ(CheckSearchStart(row.files, row.length, row.gc), row.status);
  }
}

// The title goes into the message exactly as given, with its leading line break and its ">".
TEST(SearchMessage, QuotesTheTitleOfTheLastRecord) {
  EXPECT_EQ(SearchMessage(SearchStatus::kNoPrimers, false, "\nSeq2>"),
            "No primers were found in the Sequence \nSeq2>. Change the primer conditions");
  EXPECT_EQ(SearchMessage(SearchStatus::kNoPrimers, true, "Seq1>"),
            "No se han encontrado cebadores en la Secuencia Seq1>. Cambie las condiciones del primer");
  EXPECT_EQ(SearchMessage(SearchStatus::kNoLengthPolymorphism, true, ""),
            "La aplicaci\u00f3n no ha encontrado pares de cebadores que detecten inserciones o delecciones en las "
            "diferentes secuencias. ");
  // The title can be left out for messages that do not quote it.
  EXPECT_EQ(SearchMessage(SearchStatus::kNoLength, false), "Please, enter the length of the primer.");
  EXPECT_EQ(SearchMessage(SearchStatus::kOk, false), "");
}

TEST(SearchMessage, EveryStatusInBothLanguages) {
  struct Row {
    SearchStatus status;
    const char* english;
    const char* spanish;
  } rows[] = {
      {SearchStatus::kFewerThanTwoSequences,
       "Write or paste at least two nucleotide sequences in the text frame. You may also open VXL files",
       "Escriba o pegue al menos dos secuencia de nucleotidos en el marco de texto. Tambi\u00e9n pude abrir un "
       "archivo VXL"},
      {SearchStatus::kNoLengthAndGc, "Please, enter the length of the primer and at least the %GC.",
       "Por favor, introduzca la longitud del primer y la %GC."},
      {SearchStatus::kNoLength, "Please, enter the length of the primer.",
       "Por favor, introduzca la longitud del primer."},
      {SearchStatus::kNoGc, "Please, enter the one %GC value.", "Por favor, introduzca un valor de la %GC."},
      {SearchStatus::kNoPrimers, "No primers were found in the Sequence Seq1>. Change the primer conditions",
       "No se han encontrado cebadores en la Secuencia Seq1>. Cambie las condiciones del primer"},
      {SearchStatus::kNoLengthPolymorphism,
       "The application did not find any pair of primer that detect insertions or deletions in the different "
       "sequences.",
       "La aplicaci\u00f3n no ha encontrado pares de cebadores que detecten inserciones o delecciones en las "
       "diferentes secuencias. "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.english);
    // All rows get the same title, but just the message for no primers contains it; the others
    // must come out without it.
    EXPECT_EQ(SearchMessage(row.status, false, "Seq1>"), row.english);
    EXPECT_EQ(SearchMessage(row.status, true, "Seq1>"), row.spanish);
  }
}

// A converter that records the order of the boxes it reads and raises on
// non-numbers, as the class library's conversions do.
struct Recorder {
  std::vector<std::string> read;
  // The text is noted before it is converted, so a box that raises is still in the record.
  int ToInt(const std::string& text) {
    read.push_back(text);
    std::size_t used = 0;
    const int value = std::stoi(text, &used);
    // stoi stops at the first character that is no digit and would take "5x" as 5. Comparing the
    // characters used, 1, with the length, 2, turns such a text into an error.
    if (used != text.size()) throw std::invalid_argument(text);
    return value;
  }
  long double ToFloat(const std::string& text) {
    read.push_back(text);
    return std::stold(text);
  }
};

// The order is length, %GC, GC range, Tm target, Tm range, formula, then the mononucleotide and
// dinucleotide limits.
ConditionTexts Boxes() {
  return {"22", "50", "2", "66", "2", "Basic", "0", "0"};
}

TEST(ReadConditions, ReadTheBoxesInEachSearchOrder) {
  // Each box holds its own label, so the recorded texts tell which box was read when. The
  // converters below return 1 for any text, so the labels never fail.
  ConditionTexts texts{"L", "GC", "GCr", "TmT", "TmVar", "Basic", "N1", "N2"};
  std::vector<std::string> order;
  const auto to_int = [&](const std::string& t) { order.push_back(t); return 1; };
  const auto to_float = [&](const std::string& t) { order.push_back(t); return 1.0L; };
  ReadIdenticalUniqueConditions(texts, to_int, to_float);
  // The order decides which box is reported when several hold bad text. This search reads the
  // repeat limits last; the length-polymorphism search reads them before the two GC boxes. The
  // formula text goes through neither converter.
  EXPECT_EQ(order, (std::vector<std::string>{"L", "TmVar", "TmT", "GCr", "GC", "N1", "N2"}));
  order.clear();
  ReadLengthPolymorphismConditions(texts, to_int, to_float);
  EXPECT_EQ(order, (std::vector<std::string>{"L", "TmVar", "TmT", "N1", "N2", "GCr", "GC"}));
}

TEST(ReadConditions, RepeatLimitRulesOfEachSearch) {
  Recorder rec;
  const auto to_int = [&](const std::string& t) { return rec.ToInt(t); };
  const auto to_float = [&](const std::string& t) { return rec.ToFloat(t); };
  ConditionTexts texts = Boxes();
  const SearchConditions unique = ReadIdenticalUniqueConditions(texts, to_int, to_float);
  // The search for identical and unique primers keeps a limit of 0 as it is; the
  // length-polymorphism search below raises it to 1 from the same boxes.
  EXPECT_EQ(unique.mono_limit, 0);
  EXPECT_EQ(unique.dint_limit, 0);
  EXPECT_EQ(unique.formula, TmFormula::kBasic);
  EXPECT_EQ(unique.tm_target, 66.0);
  const SearchConditions lp = ReadLengthPolymorphismConditions(texts, to_int, to_float);
  EXPECT_EQ(lp.mono_limit, 1);  // 0 counts as 1
  EXPECT_EQ(lp.dint_limit, 1);  // the text "0" is taken as 1
  texts.mono_limit = "00";
  texts.dint_limit = "00";
  const SearchConditions zeros = ReadLengthPolymorphismConditions(texts, to_int, to_float);
  EXPECT_EQ(zeros.mono_limit, 1);
  EXPECT_EQ(zeros.dint_limit, 0);  // "00" is not "0": the dinucleotides themselves
  texts.gc = "5x";
  // ToInt is the converter that refuses "5x", so the error also shows that %GC is read as a whole
  // number.
  EXPECT_THROW(ReadIdenticalUniqueConditions(texts, to_int, to_float), std::invalid_argument);
}

TEST(ReadConditions, KeepsTheTmToleranceInSinglePrecision) {
  Recorder rec;
  ConditionTexts texts = Boxes();
  texts.tm_range = "0.1";
  const SearchConditions c = ReadIdenticalUniqueConditions(
      texts, [&](const std::string& t) { return rec.ToInt(t); }, [&](const std::string& t) { return rec.ToFloat(t); });
  // 0.1 has no exact binary form, and its single and double values differ. A tolerance held in
  // double precision would not equal 0.1f.
  EXPECT_EQ(c.tm_range, 0.1f);
}

}  // namespace
}  // namespace quenvar
