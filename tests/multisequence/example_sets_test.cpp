// Tests of the example sets: the records each set holds, the differences between
// them, and that the search each set's message announces finds what it says, with
// the conditions the loader leaves in the boxes.
#include "multisequence/example_sets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "multisequence/primer_search.h"
#include "platform/vcl/sysutils.h"
#include "reference_search.h"
#include "toolkit/example_template.h"

namespace quenvar {
namespace {

using Lines = std::vector<std::string>;

std::string SequenceText(const ExampleSet& set) {
  std::string text;
  for (const ExampleRecord& r : set.records) {
    if (!text.empty()) text += "\r\n";
    text += r.name + ">" + r.sequence + "<";
  }
  return text;
}

const std::string& Sequence(const ExampleSet& set, const std::string& name) {
  for (const ExampleRecord& r : set.records) {
    if (r.name == name) return r.sequence;
  }
  throw std::out_of_range(name);
}

int ToInt(const std::string& t) { return StrToInt(t); }
long double ToFloat(const std::string& t) { return StrToFloat(t); }

// The boxes as each loader leaves them: length, %GC, +-%GC, Tm, +-Tm, formula,
// mononucleotide and dinucleotide limits.
const ConditionTexts kSnpBoxes = {"18", "60", "10", "57.6", "5", "Basic", "2", "1"};
const ConditionTexts kSpeciesBoxes = {"18", "50", "2", "54", "2", "Basic", "2", "1"};
const ConditionTexts kInsertionDeletionBoxes = {"20", "60", "0", "64", "2", "Basic", "2", "2"};
const ConditionTexts kTripletBoxes = {"18", "50", "2", "54", "2", "Basic", "2", "1"};

IdenticalUniqueResult IdenticalUnique(const ExampleSet& set, const ConditionTexts& boxes) {
  return FindIdenticalUniquePrimers(SequenceText(set), set.file_names.size(),
                                    ReadIdenticalUniqueConditions(boxes, ToInt, ToFloat));
}

LengthPolymorphismResult LengthPolymorphism(const ExampleSet& set, const ConditionTexts& boxes) {
  return FindLengthPolymorphismPrimers(SequenceText(set), set.file_names,
                                       ReadLengthPolymorphismConditions(boxes, ToInt, ToFloat));
}

// The record names a PrimerOccurrenceItem lists, without line breaks and ">".
std::set<std::string> NamesOfLine(const std::string& line, std::size_t length) {
  std::set<std::string> names;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t title = at + length + 1;
    const std::size_t gt = line.find('>', title);
    std::string name = line.substr(title, gt - title);
    name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == '\r' || c == '\n'; }),
               name.end());
    names.insert(name);
    at = gt + 2;
  }
  return names;
}

TEST(ExampleSets, RecordsNamesAndLengths) {
  struct Row {
    ExampleSetId id;
    std::vector<std::pair<std::string, std::size_t>> records;
    Lines file_names;
  };
  const Row rows[] = {
      {ExampleSetId::kSnpAlleles, {{"CLRPA", 2642}, {"CLRPB", 2642}}, {"CLRPA", "CLRPB"}},
      {ExampleSetId::kSpecies,
       {{"Rat_CLRP", 2261}, {"CHO_CLRP", 2306}, {"Human_CLRP", 2642}},
       {"Rat_CLRP", "CHO_CLRP", "Human_CLRP"}},
      {ExampleSetId::kInsertionDeletion, {{"Seq1", 1054}, {"Del", 1053}, {"Ins", 1055}}, {"Seq1", "Ins", "Del"}},
      {ExampleSetId::kTripletExpansion,
       {{"Huntingtin1288", 1288}, {"Huntingtin1351", 1351}},
       {"Huntingtin1288", "Huntingtin1351"}},
      {ExampleSetId::kDivergent,
       {{"Seq1", 637}, {"Seq2", 630}, {"Seq3", 579}, {"Seq4", 646}, {"Seq5", 747}, {"Seq6", 723}},
       {"Seq1", "Seq2", "Seq3", "Seq4", "Seq5", "Seq6"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.id));
    const ExampleSet& set = GetExampleSet(row.id);
    ASSERT_EQ(set.records.size(), row.records.size());
    for (std::size_t i = 0; i < row.records.size(); ++i) {
      const std::string& s = set.records[i].sequence;
      SCOPED_TRACE(set.records[i].name);
      EXPECT_EQ(set.records[i].name, row.records[i].first);
      EXPECT_EQ(s.size(), row.records[i].second);
      EXPECT_EQ(s.find_first_not_of("ACGT"), std::string::npos);
      if (row.id == ExampleSetId::kInsertionDeletion) continue;  // the given template
      // Generated sequences look like the DNA the filters were made for: GC near half, few runs of three.
      const double gc = static_cast<double>(std::count(s.begin(), s.end(), 'G') + std::count(s.begin(), s.end(), 'C')) /
                        static_cast<double>(s.size());
      EXPECT_GT(gc, 0.45);
      EXPECT_LT(gc, 0.60);
      std::size_t runs = 0;
      for (std::size_t k = 2; k < s.size(); ++k) runs += s[k] == s[k - 1] && s[k] == s[k - 2];
      EXPECT_LT(runs, s.size() / 20);
    }
    EXPECT_EQ(set.file_names, row.file_names);
  }
}

TEST(ExampleSets, DifferencesBetweenRecords) {
  const ExampleSet& snp = GetExampleSet(ExampleSetId::kSnpAlleles);
  const std::string& a = Sequence(snp, "CLRPA");
  const std::string& b = Sequence(snp, "CLRPB");
  std::vector<std::size_t> differ;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) differ.push_back(i + 1);
  }
  EXPECT_EQ(differ, (std::vector<std::size_t>{1592, 1605}));

  EXPECT_EQ(Sequence(GetExampleSet(ExampleSetId::kSpecies), "Human_CLRP"), a);

  const ExampleSet& indel = GetExampleSet(ExampleSetId::kInsertionDeletion);
  const std::string seq1 = Sequence(indel, "Seq1");
  EXPECT_EQ(seq1, kExampleTemplate);
  EXPECT_EQ(seq1.substr(528, 2), "GG");
  EXPECT_EQ(Sequence(indel, "Del"), seq1.substr(0, 529) + seq1.substr(530));
  EXPECT_EQ(Sequence(indel, "Ins"), seq1.substr(0, 537) + "T" + seq1.substr(537));

  const ExampleSet& triplet = GetExampleSet(ExampleSetId::kTripletExpansion);
  const std::string& normal = Sequence(triplet, "Huntingtin1288");
  std::string cag;
  for (int i = 0; i < 21; ++i) cag += "CAG";
  EXPECT_EQ(Sequence(triplet, "Huntingtin1351"), normal.substr(0, 261) + cag + normal.substr(261));
  EXPECT_EQ(normal.substr(0, 3), "ATG");  // the start of a coding sequence
}

TEST(ExampleSets, ParseFastaJoinsLinesAndDropsBlanks) {
  const std::vector<ExampleRecord> r = ParseFasta("skipped\n>A\r\nAC GT\r\nGG\n>B\n\n>C\nT");
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].name, "A");
  EXPECT_EQ(r[0].sequence, "ACGTGG");
  EXPECT_EQ(r[1].sequence, "");
  EXPECT_EQ(r[2].sequence, "T");
}

// "Compared to CLRPA, the sequence CLRPB has 2 SNPs": the unique primers are the
// windows over the two SNPs, and each SNP is covered by a unique primer of each
// allele; the rest of the gene gives identical primers.
TEST(ExampleSets, SnpAllelesGiveUniquePrimersAroundBothSnps) {
  const ExampleSet& set = GetExampleSet(ExampleSetId::kSnpAlleles);
  const IdenticalUniqueResult r = IdenticalUnique(set, kSnpBoxes);
  ASSERT_EQ(r.status, SearchStatus::kOk);
  EXPECT_FALSE(r.same.Empty());
  ASSERT_FALSE(r.different.Empty());
  std::set<std::pair<std::string, std::size_t>> covered;  // allele, SNP
  for (const std::string& line : testing::RowsOf(r.different)) {
    SCOPED_TRACE(line);
    const std::string primer = line.substr(0, 18);
    const std::set<std::string> names = NamesOfLine(line, 18);
    ASSERT_EQ(names.size(), 1u);
    const std::string& allele = *names.begin();
    const std::size_t at = Sequence(set, allele).find(primer) + 1;
    bool over_snp = false;
    for (const std::size_t snp : {1592u, 1605u}) {
      if (at <= snp && snp < at + 18) {
        covered.insert({allele, snp});
        over_snp = true;
      }
    }
    EXPECT_TRUE(over_snp) << at;
  }
  EXPECT_EQ(covered.size(), 4u);
}

// Three orthologues: primers identical in pairs and in all three species, and
// primers unique to each.
TEST(ExampleSets, SpeciesGiveIdenticalAndUniquePrimers) {
  const ExampleSet& set = GetExampleSet(ExampleSetId::kSpecies);
  const IdenticalUniqueResult r = IdenticalUnique(set, kSpeciesBoxes);
  ASSERT_EQ(r.status, SearchStatus::kOk);
  std::map<std::set<std::string>, int> same;
  for (const std::string& line : testing::RowsOf(r.same)) ++same[NamesOfLine(line, 18)];
  std::map<std::string, int> unique;
  for (const std::string& line : testing::RowsOf(r.different)) ++unique[*NamesOfLine(line, 18).begin()];
  EXPECT_GT((same[{"Rat_CLRP", "CHO_CLRP"}]), 0);
  EXPECT_GT((same[{"Rat_CLRP", "Human_CLRP"}]), 0);
  EXPECT_GT((same[{"CHO_CLRP", "Human_CLRP"}]), 0);
  EXPECT_GT((same[{"Rat_CLRP", "CHO_CLRP", "Human_CLRP"}]), 0);
  for (const char* name : {"Rat_CLRP", "CHO_CLRP", "Human_CLRP"}) EXPECT_GT(unique[name], 0) << name;
}

// Every row of a length-polymorphism search: the pair of names and the two
// segment lengths.
struct SegmentRow {
  std::string a, b;
  int la, lb;
};
std::vector<SegmentRow> Segments(const LengthPolymorphismResult& r) {
  std::vector<SegmentRow> rows;
  for (const std::string& row : testing::RowsOf(r.sequences)) {
    const std::size_t gt = row.find(">=");
    const std::size_t dash = row.find('-');
    const std::size_t gt2 = row.find(">=", dash);
    rows.push_back({row.substr(0, gt), row.substr(dash + 1, gt2 - dash - 1),
                    std::stoi(row.substr(gt + 2, dash - gt - 2)), std::stoi(row.substr(gt2 + 2))});
  }
  return rows;
}

// Pairs that detect the insertion and the deletion: every ordered pair of the three
// sequences gives rows, each differing by the bases gained or lost between the primers.
TEST(ExampleSets, InsertionDeletionGivesPairsAcrossTheIndels) {
  const ExampleSet& set = GetExampleSet(ExampleSetId::kInsertionDeletion);
  const LengthPolymorphismResult r = LengthPolymorphism(set, kInsertionDeletionBoxes);
  ASSERT_EQ(r.status, SearchStatus::kOk);
  const std::map<std::string, int> offset = {{"Seq1", 0}, {"Del", -1}, {"Ins", 1}};
  std::set<std::pair<std::string, std::string>> pairs;
  for (const SegmentRow& row : Segments(r)) {
    const int change = row.lb - row.la;
    const int both = offset.at(row.b) - offset.at(row.a);
    // Between Del and Ins a pair may enclose only one of the two changes.
    EXPECT_TRUE(change == both || (std::abs(both) == 2 && std::abs(change) == 1))
        << row.a << " " << row.b << " " << change;
    pairs.insert({row.a, row.b});
  }
  EXPECT_EQ(pairs.size(), 6u);
}

// The expansion: rows in both directions, each 63 bases longer in Huntingtin1351.
TEST(ExampleSets, TripletExpansionGivesPairsAcrossTheRepeat) {
  const ExampleSet& set = GetExampleSet(ExampleSetId::kTripletExpansion);
  const LengthPolymorphismResult r = LengthPolymorphism(set, kTripletBoxes);
  ASSERT_EQ(r.status, SearchStatus::kOk);
  std::set<std::string> first_names;
  for (const SegmentRow& row : Segments(r)) {
    const int expected = row.a == "Huntingtin1288" ? 63 : -63;
    EXPECT_EQ(row.lb - row.la, expected) << row.a;
    first_names.insert(row.a);
  }
  EXPECT_EQ(first_names.size(), 2u);
}

// The hidden set's sequences share nothing: with the default conditions no primer
// is identical in two of them.
TEST(ExampleSets, DivergentSequencesShareNoPrimer) {
  const ExampleSet& set = GetExampleSet(ExampleSetId::kDivergent);
  const IdenticalUniqueResult r =
      IdenticalUnique(set, {"22", "50", "2", "66", "2", "Basic", "1", "1"});
  ASSERT_EQ(r.status, SearchStatus::kOk);
  EXPECT_TRUE(r.same.Empty());
  std::set<std::string> names;
  for (const std::string& line : testing::RowsOf(r.different)) names.insert(*NamesOfLine(line, 22).begin());
  EXPECT_EQ(names.size(), 6u);
}

}  // namespace
}  // namespace quenvar
