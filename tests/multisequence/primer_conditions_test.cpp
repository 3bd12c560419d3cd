// Tests of the multi-sequence searches: formula names, start checks, condition
// conversion order and the request messages.
#include "multisequence/primer_conditions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace quenvar {
namespace {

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

TEST(SearchMessage, QuotesTheTitleOfTheLastRecord) {
  EXPECT_EQ(SearchMessage(SearchStatus::kNoPrimers, false, "\nSeq2>"),
            "No primers were found in the Sequence \nSeq2>. Change the primer conditions");
  EXPECT_EQ(SearchMessage(SearchStatus::kNoPrimers, true, "Seq1>"),
            "No se han encontrado cebadores en la Secuencia Seq1>. Cambie las condiciones del primer");
  EXPECT_EQ(SearchMessage(SearchStatus::kNoLengthPolymorphism, true, ""),
            "La aplicaci\u00f3n no ha encontrado pares de cebadores que detecten inserciones o delecciones en las "
            "diferentes secuencias. ");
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
    EXPECT_EQ(SearchMessage(row.status, false, "Seq1>"), row.english);
    EXPECT_EQ(SearchMessage(row.status, true, "Seq1>"), row.spanish);
  }
}

// A converter that records the order of the boxes it reads and raises on
// non-numbers, as the class library's conversions do.
struct Recorder {
  std::vector<std::string> read;
  int ToInt(const std::string& text) {
    read.push_back(text);
    std::size_t used = 0;
    const int value = std::stoi(text, &used);
    if (used != text.size()) throw std::invalid_argument(text);
    return value;
  }
  long double ToFloat(const std::string& text) {
    read.push_back(text);
    return std::stold(text);
  }
};

ConditionTexts Boxes() {
  return {"22", "50", "2", "66", "2", "Basic", "0", "0"};
}

TEST(ReadConditions, ReadTheBoxesInEachSearchOrder) {
  ConditionTexts texts{"L", "GC", "GCr", "TmT", "TmVar", "Basic", "N1", "N2"};
  std::vector<std::string> order;
  const auto to_int = [&](const std::string& t) { order.push_back(t); return 1; };
  const auto to_float = [&](const std::string& t) { order.push_back(t); return 1.0L; };
  ReadIdenticalUniqueConditions(texts, to_int, to_float);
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
  EXPECT_THROW(ReadIdenticalUniqueConditions(texts, to_int, to_float), std::invalid_argument);
}

TEST(ReadConditions, KeepsTheTmToleranceInSinglePrecision) {
  Recorder rec;
  ConditionTexts texts = Boxes();
  texts.tm_range = "0.1";
  const SearchConditions c = ReadIdenticalUniqueConditions(
      texts, [&](const std::string& t) { return rec.ToInt(t); }, [&](const std::string& t) { return rec.ToFloat(t); });
  EXPECT_EQ(c.tm_range, 0.1f);
}

}  // namespace
}  // namespace quenvar
