// Tests of the multi-sequence searches: the length-polymorphism primer search on
// worked cases, the example set and against the literal reference.
#include "multisequence/length_polymorphism_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "multisequence/primer_filters.h"
#include "random_sequences.h"
#include "toolkit/example_template.h"
#include "toolkit/search_text.h"
#include "reference_search.h"

namespace quenvar {
namespace {

using Lines = std::vector<std::string>;

// Every window passes: no GC or Tm limit, repeat texts longer than any window.
SearchConditions Permissive(int length) {
  SearchConditions c;
  c.length = length;
  c.gc = 50;
  c.gc_range = 100;
  c.tm_target = 50;
  c.tm_range = 1000;
  c.formula = TmFormula::kBasic;
  c.mono_limit = 100;
  c.dint_limit = 100;
  return c;
}

std::string Records(const std::vector<std::pair<std::string, std::string>>& records) {
  std::string text;
  for (const auto& [name, sequence] : records) text += (text.empty() ? "" : "\n") + name + ">" + sequence + "<";
  return text;
}

std::string ReverseComplement(std::string s) {
  std::string out;
  for (auto it = s.rbegin(); it != s.rend(); ++it) out += std::string("TGCA")[std::string("ACGT").find(*it)];
  return out;
}

void ExpectSameRows(const LengthPolymorphismResult& got, const LengthPolymorphismResult& want) {
  ASSERT_EQ(got.status, want.status);
  ASSERT_EQ(got.sequences, want.sequences);
  ASSERT_EQ(got.sense, want.sense);
  ASSERT_EQ(got.antisense, want.antisense);
  ASSERT_EQ(got.pairs.first, want.pairs.first);
  ASSERT_EQ(got.pairs.second, want.pairs.second);
}

TEST(FindLengthPolymorphismPrimers, WorkedCaseThreeBasesInsertedBetweenThePrimers) {
  std::mt19937_64 rng(42);
  const std::string a = testing::RandomBases(rng, 330);
  const std::string b = a.substr(0, 200) + "TTT" + a.substr(200);
  const std::string text = Records({{"A", a}, {"B", b}});
  const LengthPolymorphismResult r = FindLengthPolymorphismPrimers(text, {"A", "B"}, Permissive(20));
  ExpectSameRows(r, reference::LengthPolymorphism(text, {"A", "B"}, Permissive(20)));
  const std::string sense = a.substr(100, 20);
  const std::string antisense = ReverseComplement(a.substr(300, 20));
  std::size_t found = 0;
  for (std::size_t k = 0; k < r.sense.Size(); ++k) {
    if (r.sense[k] == sense && r.antisense[k] == antisense && r.sequences[k].rfind("A>=", 0) == 0) {
      EXPECT_EQ(r.sequences[k], "A>=220-B>=223");
      ++found;
    }
  }
  EXPECT_EQ(found, 1u);
  // The reverse pair (B, A) is searched once too.
  EXPECT_NE(std::find(r.sequences.begin(), r.sequences.end(), "B>=223-A>=220"), r.sequences.end());
}

// The example set: Seq1 (1054 bases), Del (the G at 530 deleted), Ins (a T
// inserted after 537); file list Seq1, Ins, Del; conditions as the loader sets them.
const std::string kSeq1 = kExampleTemplate;

TEST(FindLengthPolymorphismPrimers, InsertionDeletionExample) {
  ASSERT_EQ(kSeq1.size(), 1054u);
  ASSERT_EQ(kSeq1.substr(528, 2), "GG");
  const std::string del = kSeq1.substr(0, 529) + kSeq1.substr(530);
  const std::string ins = kSeq1.substr(0, 537) + "T" + kSeq1.substr(537);
  const std::string text = Records({{"Seq1", kSeq1}, {"Del", del}, {"Ins", ins}});
  const Lines files = {"Seq1", "Ins", "Del"};
  SearchConditions c;
  c.length = 20;
  c.gc = 60;
  c.gc_range = 0;
  c.tm_target = 64;  // Basic for 20 bases at 60 %
  c.tm_range = 2;
  c.formula = TmFormula::kBasic;
  c.mono_limit = 2;
  c.dint_limit = 2;
  const LengthPolymorphismResult r = FindLengthPolymorphismPrimers(text, files, c);
  ExpectSameRows(r, reference::LengthPolymorphism(text, files, c));
  ASSERT_EQ(r.status, SearchStatus::kOk);
  EXPECT_EQ(r.sense.Size(), 7560u);
  EXPECT_EQ(r.sense[0], "TCCACTGCCATGTACGGTGC");
  EXPECT_EQ(r.antisense[0], "GGCCTAGCGGAGTGATATGC");
  EXPECT_EQ(r.sequences[0], "Seq1>=490-Ins>=491");  // Ins before Del: file-list order
  EXPECT_NE(std::find(r.sequences.begin(), r.sequences.end(), "Seq1>=230-Del>=229"), r.sequences.end());
  // Every row spans the change between its two sequences, by the size of that change.
  const std::map<std::string, int> index = {{"Seq1", 0}, {"Del", -1}, {"Ins", 1}};
  std::set<std::string> first_names;
  for (const std::string& row : testing::RowsOf(r.sequences)) {
    SCOPED_TRACE(row);
    const std::size_t gt = row.find(">=");
    const std::size_t dash = row.find('-');
    const std::string a = row.substr(0, gt);
    const std::string b = row.substr(dash + 1, row.find(">=", dash) - dash - 1);
    const int la = std::stoi(row.substr(gt + 2, dash - gt - 2));
    const int lb = std::stoi(row.substr(row.find(">=", dash) + 2));
    const int change = index.at(b) - index.at(a);
    EXPECT_TRUE(lb - la == change || (a != "Seq1" && b != "Seq1" && std::abs(lb - la) == 1)) << lb - la;
    first_names.insert(a);
  }
  EXPECT_EQ(first_names, (std::set<std::string>{"Seq1", "Ins", "Del"}));
}

TEST(FindLengthPolymorphismPrimers, RowsNeedBothPrimersInOrderAtAnotherDistance) {
  std::mt19937_64 rng(3);
  const std::string s = testing::RandomBases(rng, 20);
  const std::string t = testing::RandomBases(rng, 20);
  const std::string gap = testing::RandomBases(rng, 30);
  const std::string filler = testing::RandomBases(rng, 7);
  const SearchConditions c = Permissive(20);
  struct Row {
    const char* name;
    std::string b;
    bool row;
  } rows[] = {
      {"same distance", filler + s + gap + t, false},
      {"downstream window upstream in B", t + gap + s + filler, false},
      {"B lacks the downstream window", s + gap + gap, false},
      {"other distance", s + gap + "A" + t, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The window ending on A's last base is never examined: t needs a base after it.
    const std::string text = Records({{"A", s + gap + t + "C"}, {"B", row.b}});
    const LengthPolymorphismResult r = FindLengthPolymorphismPrimers(text, {"A", "B"}, c);
    ExpectSameRows(r, reference::LengthPolymorphism(text, {"A", "B"}, c));
    bool has = false;
    for (std::size_t k = 0; k < r.sense.Size(); ++k) has = has || (r.sense[k] == s && r.antisense[k] == ReverseComplement(t));
    EXPECT_EQ(has, row.row);
  }
}

TEST(FindLengthPolymorphismPrimers, RefusalsAndNothingFound) {
  SearchConditions c = Permissive(20);
  c.length = 0;
  EXPECT_EQ(FindLengthPolymorphismPrimers("A>ACGT<\nB>ACGT<", {"A", "B"}, c).status, SearchStatus::kNoLength);
  c.length = -3;
  EXPECT_EQ(FindLengthPolymorphismPrimers("A>ACGT<\nB>ACGT<", {"A", "B"}, c).status, SearchStatus::kNoLength);
  c = Permissive(20);
  // Shorter than the primer, and identical sequences: no row, no read past the end.
  LengthPolymorphismResult r = FindLengthPolymorphismPrimers("A>ACGT<\nB>ACG<", {"A", "B"}, c);
  EXPECT_EQ(r.status, SearchStatus::kNoLengthPolymorphism);
  EXPECT_EQ(r.pairs.first, (Lines{"A", "B"}));
  std::mt19937_64 rng(5);
  const std::string same = testing::RandomBases(rng, 300);
  EXPECT_EQ(FindLengthPolymorphismPrimers(Records({{"A", same}, {"B", same}}), {"A", "B"}, c).status,
            SearchStatus::kNoLengthPolymorphism);
}

TEST(FindLengthPolymorphismPrimers, EachOrderedPairOnceWithDuplicateNames) {
  std::mt19937_64 rng(11);
  const std::string a = testing::RandomBases(rng, 120);
  const std::string b = a.substr(0, 60) + "G" + a.substr(60);
  const std::string text = Records({{"A", a}, {"B", b}});
  const Lines files = {"A", "B", "A"};
  const LengthPolymorphismResult once = FindLengthPolymorphismPrimers(text, {"A", "B"}, Permissive(12));
  const LengthPolymorphismResult twice = FindLengthPolymorphismPrimers(text, files, Permissive(12));
  ExpectSameRows(twice, reference::LengthPolymorphism(text, files, Permissive(12)));
  EXPECT_EQ(twice.sequences, once.sequences);
  EXPECT_EQ(twice.pairs.first.size(), 4u);
}

TEST(FindLengthPolymorphismPrimers, NonAsciiCharactersAreOneCharacterEach) {
  // A pasted template keeps ñ and Æ after cleaning; the windows take them as search
  // text, one byte each. Three bases inserted in B between the two primers.
  const std::string sense = "GGCC\u00F1A";     // GGCCñA
  const std::string down = "CG\u00C6TAC";      // CGÆTAC
  const std::string gap = "TTAGC\u00F1CATG";   // 10 characters, 11 bytes in UTF-8
  const std::string a = ToSearchText(sense + gap + down + "C");
  const std::string b = ToSearchText(sense + gap + "AAA" + down + "C");
  ASSERT_EQ(a.size(), 23u);
  const std::string text = "A>" + a + "<\nB>" + b + "<";
  const LengthPolymorphismResult r = FindLengthPolymorphismPrimers(text, {"A", "B"}, Permissive(6));
  ExpectSameRows(r, reference::LengthPolymorphism(text, {"A", "B"}, Permissive(6)));
  std::size_t found = 0;
  for (std::size_t k = 0; k < r.sense.Size(); ++k) {
    // Every primer is 6 whole characters, whatever its bytes in UTF-8.
    EXPECT_EQ(r.sense[k].size(), 6u);
    EXPECT_EQ(r.antisense[k].size(), 6u);
    EXPECT_EQ(ToSearchText(FromSearchText(r.sense[k])), r.sense[k]);
    if (FromSearchText(r.sense[k]) != sense || r.sequences[k].rfind("A>=", 0) != 0) continue;
    if (FromSearchText(r.antisense[k]) != "GTATCG") continue;  // Æ complements to T
    EXPECT_EQ(r.sequences[k], "A>=22-B>=25");
    ++found;
  }
  EXPECT_EQ(found, 1u);
}

// The InsertionDeletion example's first block, with a budget of `bytes`.
LengthPolymorphismResult BudgetedSearch(std::uint64_t bytes, const std::string& text, const Lines& files) {
  return FindLengthPolymorphismPrimers(text, files, Permissive(8), {}, RowBudget(bytes));
}

std::uint64_t CostOfRows(const LengthPolymorphismResult& r, std::size_t rows) {
  std::uint64_t cost = 0;
  for (std::size_t k = 0; k < rows; ++k) {
    cost += RowBudget::BlockRowCost(r.sense[k].size()) + RowBudget::BlockRowCost(r.antisense[k].size()) +
            RowBudget::BlockRowCost(r.sequences[k].size());
  }
  return cost;
}

TEST(FindLengthPolymorphismPrimers, RowsStopAtTheBudgetAsAPrefixInStep) {
  std::mt19937_64 rng(21);
  const std::string a = testing::RandomBases(rng, 90);
  const std::string text = Records({{"A", a}, {"B", a.substr(0, 40) + "GG" + a.substr(40)}, {"C", a.substr(0, 60) + a.substr(61)}});
  const Lines files = {"A", "B", "C"};
  const LengthPolymorphismResult all = BudgetedSearch(UINT64_MAX, text, files);
  ExpectSameRows(all, reference::LengthPolymorphism(text, files, Permissive(8)));
  ASSERT_GT(all.sense.Size(), 100u);
  EXPECT_FALSE(all.budget_spent);
  const std::uint64_t whole = CostOfRows(all, all.sense.Size());
  struct Row {
    const char* name;
    std::uint64_t bytes;
    std::size_t rows;
    bool spent;
  } rows[] = {
      {"nothing fits", 0, 0, true},
      {"one row and a part", CostOfRows(all, 1) + 10, 1, true},
      {"a quarter", CostOfRows(all, all.sense.Size() / 4), all.sense.Size() / 4, true},
      {"all but the last row", whole - 1, all.sense.Size() - 1, true},
      {"exactly all", whole, all.sense.Size(), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const LengthPolymorphismResult r = BudgetedSearch(row.bytes, text, files);
    EXPECT_EQ(r.budget_spent, row.spent);
    EXPECT_EQ(r.status, SearchStatus::kOk);
    ASSERT_EQ(r.sense.Size(), row.rows);
    ASSERT_EQ(r.antisense.Size(), row.rows);
    ASSERT_EQ(r.sequences.Size(), row.rows);
    EXPECT_TRUE(std::equal(r.sense.begin(), r.sense.end(), all.sense.begin()));
    EXPECT_TRUE(std::equal(r.antisense.begin(), r.antisense.end(), all.antisense.begin()));
    EXPECT_TRUE(std::equal(r.sequences.begin(), r.sequences.end(), all.sequences.begin()));
    EXPECT_EQ(r.pairs.first, all.pairs.first);
  }
}

TEST(FindLengthPolymorphismPrimers, ABudgetStopsASearchTooLargeForMemory) {
  // Every window of 8 kb on each side of an insertion pairs with every window on
  // the other side, in both directions: over a hundred million rows, tens of gigabytes.
  std::mt19937_64 rng(8);
  const std::string left = testing::RandomBases(rng, 8000);
  const std::string right = testing::RandomBases(rng, 8000);
  const std::string text = Records({{"A", left + right}, {"B", left + "T" + right}});
  SearchConditions c = Permissive(24);
  const LengthPolymorphismResult small = FindLengthPolymorphismPrimers(text, {"A", "B"}, c, {}, RowBudget(1 << 16));
  const LengthPolymorphismResult large = FindLengthPolymorphismPrimers(text, {"A", "B"}, c, {}, RowBudget(1 << 20));
  EXPECT_TRUE(small.budget_spent);
  EXPECT_TRUE(large.budget_spent);
  ASSERT_GT(small.sense.Size(), 0u);
  ASSERT_LT(small.sense.Size(), large.sense.Size());
  EXPECT_TRUE(std::equal(small.sequences.begin(), small.sequences.end(), large.sequences.begin()));
  EXPECT_EQ(large.sense.Size(), large.sequences.Size());
  EXPECT_EQ(large.antisense.Size(), large.sequences.Size());
}

// The shares of the bar a search reports, in order.
std::vector<double> ProgressShares(const std::string& text, const Lines& files, const SearchConditions& c,
                                   RowWorkAfter row_work_after) {
  std::vector<double> shares;
  FindLengthPolymorphismPrimers(
      text, files, c, [&](int done, int total) { shares.push_back(static_cast<double>(done) / total); },
      RowBudget::ForThisMachine(), row_work_after);
  return shares;
}

TEST(FindLengthPolymorphismPrimers, ProgressLeavesTheCallersShareOfTheRows) {
  // Rows are nearly all the work: every window before an insertion pairs with
  // every window after it. The caller's work per row, as much as the search's
  // own (12 units) or three times it, is the share the bar keeps for it.
  std::mt19937_64 rng(22);
  const std::string left = testing::RandomBases(rng, 200);
  const std::string right = testing::RandomBases(rng, 1800);
  const std::string two = Records({{"A", left + right}, {"B", left + "T" + right}});
  const std::string three = Records({{"A", left + right}, {"B", left + "T" + right}, {"C", left + right.substr(1)}});
  const std::string unrelated = Records({{"A", left}, {"B", right}});
  const struct {
    const char* name;
    const std::string& text;
    Lines files;
    RowWorkAfter after;
    double low, high;  // where the search leaves the bar
  } cases[] = {
      {"no work after", two, {"A", "B"}, 0, 1, 1},
      {"as much after", two, {"A", "B"}, 12, 0.45, 0.7},
      {"three times as much after", two, {"A", "B"}, 36, 0.2, 0.45},
      {"three sequences, as much after", three, {"A", "B", "C"}, 12, 0.45, 0.7},
      {"no rows", unrelated, {"A", "B"}, 12, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> shares = ProgressShares(c.text, c.files, Permissive(12), c.after);
    ASSERT_GE(shares.size(), 2u);
    EXPECT_LE(shares.size(), 101u);
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    EXPECT_EQ(shares.front(), 0);
    // Only the search's end reaches the end of the bar.
    EXPECT_LT(shares[shares.size() - 2], 1);
    EXPECT_GE(shares.back(), c.low);
    EXPECT_LE(shares.back(), c.high);
  }
}

struct RandomCase {
  std::string text;
  Lines files;
  SearchConditions conditions;
};

// Related sequences (indels, substitutions), repeats, palindromes, short ones and
// names that are parts of other names.
RandomCase MakeCase(std::mt19937_64& rng, int round) {
  RandomCase rc;
  SearchConditions& c = rc.conditions;
  // Some rounds take windows too long to pack into 64 bits.
  const bool long_windows = round % 11 == 10;
  c.length = long_windows ? std::uniform_int_distribution<int>(30, 40)(rng) : std::uniform_int_distribution<int>(1, 10)(rng);
  c.formula = static_cast<TmFormula>(round % 3);
  const int g0 = std::uniform_int_distribution<int>(0, c.length)(rng);
  c.gc = static_cast<int>(GcProportion(g0, c.length));
  c.gc_range = std::uniform_int_distribution<int>(0, 10)(rng);
  c.tm_target = SearchTm(c.formula, g0, c.length) + std::uniform_int_distribution<int>(-1, 1)(rng);
  c.tm_range = static_cast<float>(std::uniform_int_distribution<int>(0, 10)(rng));
  if (round % 3 == 0 || long_windows) {
    c.gc_range = 100;
    c.tm_range = 1000;
  }
  c.mono_limit = std::uniform_int_distribution<int>(0, 3)(rng);
  c.dint_limit = std::uniform_int_distribution<int>(0, 3)(rng);  // 0 is the box reading "00"
  if (round % 4 == 0 || long_windows) c.mono_limit = c.dint_limit = 50;

  std::string base = testing::RandomBases(rng, std::uniform_int_distribution<std::size_t>(0, long_windows ? 160 : 80)(rng),
                                          round % 5 == 1 ? "AC" : "ACGT");
  // Characters that are no base: N, lower case, and search text above 127 (ñ, Æ).
  if (round % 6 == 5) {
    std::bernoulli_distribution hit(0.05);
    std::uniform_int_distribution<std::size_t> pick(0, 3);
    for (char& ch : base) {
      if (hit(rng)) ch = "Na\xF1\xC6"[pick(rng)];
    }
  }
  const int count = std::uniform_int_distribution<int>(2, 4)(rng);
  const char* names[] = {"Seq1", "Seq10", "Del", "Ins", "X"};
  for (int k = 0; k < count; ++k) {
    std::string s = base;
    const std::size_t at = std::uniform_int_distribution<std::size_t>(0, s.size())(rng);
    switch (std::uniform_int_distribution<int>(0, 6)(rng)) {
      case 0: s.insert(at, testing::RandomBases(rng, std::uniform_int_distribution<std::size_t>(1, 4)(rng))); break;
      case 1: s.erase(at, 3); break;
      case 2: s = testing::Substituted(rng, s, 0.05); break;
      case 3: s = testing::Palindrome(s.substr(0, s.size() / 2)); break;
      case 4: s = testing::RandomBases(rng, static_cast<std::size_t>(c.length) + (round % 3) - 1); break;
      case 5: s = s.substr(0, at) + s.substr(0, at) + s.substr(at); break;  // a duplicated stretch
      default: break;
    }
    rc.text += (k ? "\n" : "") + std::string(names[k]) + ">" + s + "<";
    rc.files.push_back(names[k]);
  }
  if (round % 7 == 0) rc.files.push_back("Missing");
  if (round % 9 == 0) rc.files.push_back(rc.files.front());
  std::shuffle(rc.files.begin(), rc.files.end(), rng);
  return rc;
}

TEST(FindLengthPolymorphismPrimers, EqualsTheLiteralSearchOnRandomCases) {
  std::mt19937_64 rng(777);
  int with_rows = 0;
  int long_with_rows = 0;
  int odd_with_rows = 0;
  for (int round = 0; round < 1200; ++round) {
    const RandomCase rc = MakeCase(rng, round);
    SCOPED_TRACE("round " + std::to_string(round) + ": " + rc.text);
    const LengthPolymorphismResult want = reference::LengthPolymorphism(rc.text, rc.files, rc.conditions);
    ExpectSameRows(FindLengthPolymorphismPrimers(rc.text, rc.files, rc.conditions), want);
    with_rows += !want.sense.Empty();
    long_with_rows += round % 11 == 10 && !want.sense.Empty();
    odd_with_rows += round % 6 == 5 && !want.sense.Empty();
  }
  EXPECT_GT(with_rows, 150);
  // Windows grouped by their text rather than packed bases.
  EXPECT_GT(long_with_rows, 10);
  EXPECT_GT(odd_with_rows, 20);
}

}  // namespace
}  // namespace quenvar
