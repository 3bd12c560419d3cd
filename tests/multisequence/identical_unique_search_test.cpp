// Tests of the multi-sequence searches: the identical/unique primer search and the
// best-SNP pairs, on worked cases and against the literal reference.
#include "multisequence/identical_unique_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "multisequence/primer_filters.h"
#include "random_sequences.h"
#include "reference_search.h"

namespace quenvar {
namespace {

using Lines = std::vector<std::string>;

// X holds 11 G or C of 22; "T" + X's first 21 bases hold 10.
const std::string kX = "ACGTACGTACGTACGTACGTAC";
// Has 11 G of 22, the same share as kX, so it can pass the same GC condition while sharing no
// 22-base window with the records built from kX.
const std::string kUnique = "AAAAAAAAAAAGGGGGGGGGGG";

// Separates the windows that may supply a primer from those that only count as occurrences. Seq1
// is X plus one base, so X is its examined window. Seq3 is exactly one primer long, and its single
// window is still examined although it ends on the last base.
TEST(FindIdenticalUniquePrimers, DefaultConditionsWorkedCase) {
  // Seq2's only examined window has 10 G or C, but Seq2 still contains X in the
  // window ending on its last base, which is not examined but counts for "contains".
  const std::string text = "Seq1>" + kX + "A<\nSeq2>T" + kX + "<\nSeq3>" + kUnique + "<";
  const IdenticalUniqueResult r = FindIdenticalUniquePrimers(text, 3, testing::DefaultConditions());
  EXPECT_EQ(r.status, SearchStatus::kOk);
  // X from Seq1 and kUnique from Seq3. Seq2's window "T" + 21 bases of X fails on GC and adds
  // nothing.
  EXPECT_EQ(r.candidate_count, 2u);
  // A title runs from just after the previous "<" up to its ">", so the line break between two
  // records stays at the front of the second title.
  EXPECT_EQ(testing::RowsOf(r.same), (Lines{kX + ";Seq1>;" + kX + ";\nSeq2>;"}));
  EXPECT_EQ(testing::RowsOf(r.different), (Lines{kUnique + ";\nSeq3>;"}));
}

// Lines are not merged by primer: X is accepted once in Seq1 and once in Seq2, and each acceptance
// writes a line. Both lines list the occurrences in record order, which makes them identical.
TEST(FindIdenticalUniquePrimers, PrimerAcceptedInTwoSequencesGivesTwoLines) {
  const std::string text = "Seq1>" + kX + "<\nSeq2>" + kX + "C<";
  const IdenticalUniqueResult r = FindIdenticalUniquePrimers(text, 2, testing::DefaultConditions());
  const std::string line = kX + ";Seq1>;" + kX + ";\nSeq2>;";
  EXPECT_EQ(testing::RowsOf(r.same), (Lines{line, line}));
  EXPECT_TRUE(r.different.Empty());
}

TEST(FindIdenticalUniquePrimers, RefusalsAndEmptyResults) {
  SearchConditions c = testing::DefaultConditions();
  for (int length : {0, -3}) {
    c.length = length;
    EXPECT_EQ(FindIdenticalUniquePrimers("A>" + kX + "<", 1, c).status, SearchStatus::kNoLength);
  }
  c = testing::DefaultConditions();
  // Shorter than the primer, or empty: no window, no read past the end.
  IdenticalUniqueResult r = FindIdenticalUniquePrimers("A>" + kX.substr(1) + "<\nB><", 2, c);
  EXPECT_EQ(r.status, SearchStatus::kNoPrimers);
  // The title reported is that of the last record, with its leading line break, and the message
  // below inserts it unchanged.
  EXPECT_EQ(r.last_title, "\nB>");
  EXPECT_EQ(SearchMessage(r.status, false, r.last_title),
            "No primers were found in the Sequence \nB>. Change the primer conditions");
  c.length = 1000000000;  // no table of that size is built
  EXPECT_EQ(FindIdenticalUniquePrimers("A>" + kX + "<", 1, c).status, SearchStatus::kNoPrimers);
}

TEST(FindIdenticalUniquePrimers, ReportsProgressInBoundedSteps) {
  std::mt19937_64 rng(7);
  const std::string text = "A>" + testing::RandomBases(rng, 50000) + "<\nB>" + testing::RandomBases(rng, 50000) + "<";
  int calls = 0;
  // Starting at -1 lets a first report of 0 pass. It also makes the final comparison with total
  // (0) fail if the callback is not called at all.
  int last = -1;
  int total = 0;
  FindIdenticalUniquePrimers(text, 2, testing::DefaultConditions(), [&](int done, int of) {
    ++calls;
    EXPECT_GE(done, last);
    last = done;
    total = of;
  });
  // The two records hold 100,000 bases, so one report per window would go far over this cap. 101
  // leaves room for one call at each whole percent from 0 to 100.
  EXPECT_LE(calls, 101);
  EXPECT_EQ(last, total);
}

// Seeded random sets of records and conditions: lengths around the primer length,
// related copies, repeats, palindromes, stray characters, odd record layouts.
struct RandomCase {
  std::string text;
  // Passed to the search apart from the text, so it can disagree with the number of records in it.
  std::size_t file_count = 0;
  SearchConditions conditions;
};

// Builds one case from the shared generator and the round number. The round picks the special
// variants through different moduli, so they meet in many combinations. Adding, removing or
// reordering a draw changes every later case, and with them the counts that the random test checks
// at its end.
RandomCase MakeCase(std::mt19937_64& rng, int round) {
  RandomCase rc;
  SearchConditions& c = rc.conditions;
  const bool long_primer = round % 17 == 0;  // beyond 32 bases: the text path
  c.length = long_primer ? std::uniform_int_distribution<int>(33, 40)(rng) : std::uniform_int_distribution<int>(1, 12)(rng);
  c.formula = static_cast<TmFormula>(round % 3);
  // GC and Tm targets both come from one G or C count that is possible at this length, so they
  // agree with each other and real windows can meet them.
  const int g0 = std::uniform_int_distribution<int>(0, c.length)(rng);
  c.gc = static_cast<int>(GcProportion(g0, c.length));
  c.gc_range = std::uniform_int_distribution<int>(0, 10)(rng);
  c.tm_target = SearchTm(c.formula, g0, c.length) + std::uniform_int_distribution<int>(-1, 1)(rng);
  c.tm_range = static_cast<float>(std::uniform_int_distribution<int>(0, 10)(rng));
  // 50 with a range of 60 spans -10 to 110, which covers every percentage, so GC excludes nothing
  // here. The mono and dint limits drawn below still apply.
  if (round % 5 == 0) {  // permissive
    c.gc = 50;
    c.gc_range = 60;
    c.tm_range = 1000;
  }
  c.mono_limit = std::uniform_int_distribution<int>(0, 3)(rng);
  c.dint_limit = std::uniform_int_distribution<int>(0, 3)(rng);

  const int records = std::uniform_int_distribution<int>(1, 4)(rng);
  const std::string base = testing::RandomBases(rng, std::uniform_int_distribution<std::size_t>(0, 90)(rng),
                                                round % 4 == 1 ? "AT" : "ACGT");
  const char* separators[] = {"\n", "\r\n", ""};
  std::vector<std::string> sequences;
  for (int k = 0; k < records; ++k) {
    std::string s;
    switch (std::uniform_int_distribution<int>(0, 6)(rng)) {
      // Gives length - 1, length and length + 1 bases for k = 0, 1 and 2, then length - 1 again
      // for k = 3. The length is at least 1, so the unsigned sum does not wrap below zero.
      case 0: s = testing::RandomBases(rng, static_cast<std::size_t>(c.length) + (k % 3) - 1); break;
      case 1: s = testing::Substituted(rng, base, 0.05); break;
      case 2: s = base; break;
      case 3: s = testing::Palindrome(testing::RandomBases(rng, 20)) + base.substr(0, base.size() / 2); break;
      // A run of ten A, then AT four times and GC three times, gives both the mono and the dint
      // limits something to reject.
      case 4: s = std::string(10, 'A') + "ATATATATGCGCGC" + base; break;
      case 5: s = testing::RandomBases(rng, 40, "ACGTacgtN"); break;
      default: s = testing::RandomBases(rng, std::uniform_int_distribution<std::size_t>(0, 60)(rng)); break;
    }
    if (k > 0) rc.text += separators[std::uniform_int_distribution<int>(0, 2)(rng)];
    rc.text += "Seq" + std::to_string(k + 1) + ">" + s + "<";
    // Keeps only sequences with at least one full window, so that s.size() - l below cannot wrap
    // around.
    if (s.size() >= static_cast<std::size_t>(c.length)) sequences.push_back(s);
  }
  if (round % 2 == 1 && !sequences.empty()) {  // a Tm bound on a window's own value
    const std::string& s = sequences[std::uniform_int_distribution<std::size_t>(0, sequences.size() - 1)(rng)];
    const std::size_t l = static_cast<std::size_t>(c.length);
    const std::size_t at = std::uniform_int_distribution<std::size_t>(0, s.size() - l)(rng);
    // c refers to rc.conditions, so a bound set here is part of the returned case.
    testing::BoundOnReferenceTm(rng, std::string_view(s).substr(at, l), c);
  }
  // Every eleventh round claims one file more than the text has records, and both searches must
  // treat the mismatch alike.
  rc.file_count = static_cast<std::size_t>(records + (round % 11 == 0 ? 1 : 0));
  if (round % 13 == 0) rc.text.pop_back();  // a last record without "<"
  return rc;
}

// Status is compared before the lists, and the first mismatch ends the test. The trace then gives
// the round and its text, which is enough to replay the case.
TEST(FindIdenticalUniquePrimers, EqualsTheLiteralSearchOnRandomCases) {
  std::mt19937_64 rng(1234567);
  int with_lines = 0;
  int on_a_bound = 0;
  for (int round = 0; round < 1500; ++round) {
    const RandomCase rc = MakeCase(rng, round);
    SCOPED_TRACE("round " + std::to_string(round) + ": " + rc.text);
    const IdenticalUniqueResult want = reference::IdenticalUnique(rc.text, rc.file_count, rc.conditions);
    const IdenticalUniqueResult got = FindIdenticalUniquePrimers(rc.text, rc.file_count, rc.conditions);
    ASSERT_EQ(got.status, want.status);
    ASSERT_EQ(got.candidate_count, want.candidate_count);
    ASSERT_EQ(got.last_title, want.last_title);
    ASSERT_EQ(got.same, want.same);
    ASSERT_EQ(got.different, want.different);
    with_lines += !got.same.Empty() && !got.different.Empty();
    // Only odd rounds can have a Tm bound placed on a window, so at most 750 of the 1500 rounds
    // count towards the 500 required below.
    on_a_bound += round % 2 == 1 && got.candidate_count > 0;
  }
  EXPECT_GT(with_lines, 100);  // the cases exercise both lists
  EXPECT_GT(on_a_bound, 500);  // and windows on a Tm bound
}

// With 70 records, a search that kept one bit per record in a single 64-bit word would lose the
// last six. Short primers and wide GC and Tm ranges make many windows shared between records.
TEST(FindIdenticalUniquePrimers, MoreThanSixtyFourRecordsEqualTheLiteralSearch) {
  std::mt19937_64 rng(64);
  const std::string base = testing::RandomBases(rng, 30);
  std::string text;
  for (int k = 0; k < 70; ++k) {
    const std::string s = k % 3 == 0 ? testing::RandomBases(rng, 12) : testing::Substituted(rng, base, 0.1);
    text += "S" + std::to_string(k) + ">" + s + "<\n";
  }
  SearchConditions c = testing::DefaultConditions();
  c.length = 5;
  c.gc_range = 100;
  c.tm_range = 1000;
  const IdenticalUniqueResult want = reference::IdenticalUnique(text, 70, c);
  const IdenticalUniqueResult got = FindIdenticalUniquePrimers(text, 70, c);
  EXPECT_EQ(got.same, want.same);
  EXPECT_EQ(got.different, want.different);
  EXPECT_GT(want.same.Size(), 100u);
}

template <typename Rows>
bool IsPrefix(const Rows& part, const Rows& whole) {
  // The lengths are compared first because this form of std::equal reads as many rows from whole
  // as part has, and would run past the end of a shorter list. Equal lists and an empty part both
  // count as prefixes.
  return std::distance(part.begin(), part.end()) <= std::distance(whole.begin(), whole.end()) &&
         std::equal(part.begin(), part.end(), whole.begin());
}

// A spent budget stops the lines where it ran out: each list keeps the lines found
// so far, in order.
TEST(FindIdenticalUniquePrimers, RowBudgetKeepsTheLinesFoundSoFar) {
  std::mt19937_64 rng(31);
  const std::string base = testing::RandomBases(rng, 200);
  std::string text;
  for (int k = 0; k < 4; ++k) text += "S" + std::to_string(k) + ">" + testing::Substituted(rng, base, 0.05) + "<\n";
  SearchConditions c = testing::DefaultConditions();
  c.length = 8;
  c.gc_range = 60;
  c.tm_range = 1000;
  const IdenticalUniqueResult full = FindIdenticalUniquePrimers(text, 4, c, {}, RowBudget(std::uint64_t{1} << 30));
  EXPECT_FALSE(full.budget_spent);
  // Both lists need a fair number of lines, or the cuts below would prove little.
  ASSERT_GT(full.same.Size(), 30u);
  ASSERT_GT(full.different.Size(), 30u);
  // The budgets run from nothing, through the price of one 40-character row, to 200 such rows, and
  // each must still fall short of the full result.
  for (const std::uint64_t bytes : {std::uint64_t{0}, RowBudget::BlockRowCost(40), 20 * RowBudget::BlockRowCost(40),
                                    200 * RowBudget::BlockRowCost(40)}) {
    SCOPED_TRACE(bytes);
    const IdenticalUniqueResult cut = FindIdenticalUniquePrimers(text, 4, c, {}, RowBudget(bytes));
    EXPECT_TRUE(cut.budget_spent);
    // Running out of budget is reported by its own flag and not as a failure, even when the budget
    // is zero.
    EXPECT_EQ(cut.status, SearchStatus::kOk);
    // The sizes are added because a budget may run out while one of the two lists is already
    // complete.
    EXPECT_LT(cut.same.Size() + cut.different.Size(), full.same.Size() + full.different.Size());
    EXPECT_TRUE(IsPrefix(cut.same, full.same));
    EXPECT_TRUE(IsPrefix(cut.different, full.different));
  }
}

// 64 copies of 5 kb ask for 320,000 lines of 64 occurrences each (about half a
// gigabyte); a small budget stops after a few hundred lines.
TEST(FindIdenticalUniquePrimers, HugeRequestStopsAtItsBudget) {
  std::mt19937_64 rng(37);
  const std::string copy = testing::RandomBases(rng, 5000);
  std::string text;
  for (int k = 0; k < 64; ++k) text += "S" + std::to_string(k) + ">" + copy + "<";
  SearchConditions c = testing::DefaultConditions();
  c.length = 20;
  c.gc_range = 60;
  c.tm_range = 1000;
  const IdenticalUniqueResult r = FindIdenticalUniquePrimers(text, 64, c, {}, RowBudget(1 << 20));
  EXPECT_TRUE(r.budget_spent);
  // A line repeats the 20-base primer with a title for each of 64 records, about 1,650 characters.
  // 1 MiB therefore holds at most some 630 lines, well inside these loose limits.
  EXPECT_GT(r.same.Size(), 100u);
  EXPECT_LT(r.same.Size(), 2000u);
  // Every window occurs in all 64 copies, so none is unique to one record.
  EXPECT_TRUE(r.different.Empty());
}

TEST(BestSnpPairs, RowBudgetKeepsWholePairsFoundSoFar) {
  Lines lines;
  for (int i = 0; i < 3000; ++i) lines.push_back("ACGT" + std::string(1, "ACGT"[i % 4]) + ";S>;");
  // About 4.5 million pairs in full; the budget holds a few thousand lines.
  const BestSnpPairsResult cut = BestSnpPairs(testing::BlockOf(lines), 5, RowBudget(1 << 18));
  EXPECT_TRUE(cut.budget_spent);
  EXPECT_GT(cut.pairs.Size(), 100u);
  EXPECT_LT(cut.pairs.Size(), 20000u);
  // Each pair takes two consecutive rows, so an odd count would mean that the budget had split a
  // pair.
  EXPECT_EQ(cut.pairs.Size() % 2, 0u);
  const RowBlock few = testing::BlockOf(Lines(lines.begin(), lines.begin() + 100));
  EXPECT_TRUE(IsPrefix(testing::RowsOf(BestSnpPairs(few, 5, RowBudget(1 << 12)).pairs),
                       reference::BestSnpPairs(testing::RowsOf(few), 5)));
  // 100 lines make at most 4,950 pairs, or 9,900 short rows, far below 1 GiB.
  EXPECT_FALSE(BestSnpPairs(few, 5, RowBudget(1 << 30)).budget_spent);
}

TEST(BestSnpPairs, PairsLinesThatDifferOnlyInTheLastBase) {
  // With length 5 the first four bases must agree. The three ACGT lines pair as (1,2), (1,4) and
  // (2,4) in input order. TTTTT has no partner, and ACGAA already differs in its fourth base.
  const Lines lines = {"ACGTA;A>;", "ACGTC;\nB>;", "TTTTT;A>;", "ACGTG;A>;", "ACGAA;A>;"};
  EXPECT_EQ(testing::RowsOf(BestSnpPairs(testing::BlockOf(lines), 5).pairs),
            (Lines{"ACGTA;A>;", "ACGTC;\nB>;", "ACGTA;A>;", "ACGTG;A>;", "ACGTC;\nB>;", "ACGTG;A>;"}));
  EXPECT_TRUE(BestSnpPairs(RowBlock(), 5).pairs.Empty());
}

// The length and the number of bases per line are drawn independently, so the compared part can
// reach into ";S>;" or past the end of the line: ";S>;" alone has 4 characters against a length of
// 5. Using only A and C makes shared beginnings common.
TEST(BestSnpPairs, EqualsTheNestedLoop) {
  std::mt19937_64 rng(99);
  for (int round = 0; round < 200; ++round) {
    const int length = std::uniform_int_distribution<int>(0, 5)(rng);
    Lines lines;
    const int count = std::uniform_int_distribution<int>(0, 40)(rng);
    for (int i = 0; i < count; ++i) {
      lines.push_back(testing::RandomBases(rng, std::uniform_int_distribution<std::size_t>(0, 5)(rng), "AC") + ";S>;");
    }
    SCOPED_TRACE(round);
    EXPECT_EQ(testing::RowsOf(BestSnpPairs(testing::BlockOf(lines), length).pairs),
              reference::BestSnpPairs(lines, length));
  }
}

}  // namespace
}  // namespace quenvar
