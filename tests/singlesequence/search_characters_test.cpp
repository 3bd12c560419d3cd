// Single-sequence window tests: a pasted template that keeps a non-ASCII
// character after cleaning, through every search of the window. Positions,
// windows and rows count characters: no row holds half a character, and no
// position moves after the "ñ".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "random_cases.h"
#include "reference_search.h"
#include "singlesequence/given_primer_search.h"
#include "singlesequence/pair_search.h"
#include "toolkit/funcioncomplementaria.h"
#include "toolkit/funcionquitaespaciosnumeros.h"
#include "toolkit/search_text.h"

namespace quenvar::singlesequence {
namespace {

// Cleaned: GGCCñACGTACGTTÆCAACGGTAC, 24 characters, 26 bytes in UTF-8. The
// "Æ", a working character, complements to T.
const std::string kPasted = "GGCC \xC3\xB1" "ACGT 10\nACGTT\xC3\x86" "CA ACGGTAC";

std::vector<std::string> Characters(const std::string& utf8) {
  std::vector<std::string> characters;
  for (char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80 && !characters.empty())
      characters.back() += c;
    else
      characters.emplace_back(1, c);
  }
  return characters;
}

class SearchCharacters : public ::testing::Test {
 protected:
  void SetUp() override {
    cleaned_ = FuncionQuitaEspaciosNumeros(kPasted);
    ASSERT_EQ(cleaned_, "GGCC\xC3\xB1" "ACGTACGTT\xC3\x86" "CAACGGTAC");
    characters_ = Characters(cleaned_);
    ASSERT_EQ(characters_.size(), 24u);
    text_ = ToSearchText(cleaned_);
  }

  // The `length` characters of the cleaned template from 1-based `position`.
  std::string Stretch(int position, int length) const {
    std::string stretch;
    for (int i = position; i < position + length && i <= static_cast<int>(characters_.size()); ++i)
      stretch += characters_[static_cast<std::size_t>(i - 1)];
    return stretch;
  }

  // Every sense row, back in UTF-8, is "p-" and the template's characters at
  // p; every antisense row their reverse complement and "-q".
  void ExpectWholeSenseRows(const std::vector<std::string>& rows, int length) const {
    for (const std::string& row : rows) {
      const std::string shown = FromSearchText(row);
      EXPECT_EQ(shown.substr(shown.find('-') + 1), Stretch(std::stoi(shown), length)) << shown;
    }
  }
  void ExpectWholeAntisenseRows(const std::vector<std::string>& rows, int length) const {
    for (const std::string& row : rows) {
      const std::string shown = FromSearchText(row);
      const std::size_t dash = shown.rfind('-');
      const int position = std::stoi(shown.substr(dash + 1));
      EXPECT_EQ(shown.substr(0, dash), ReverseComplement(Stretch(position, length))) << shown;
    }
  }

  static std::vector<std::string> Shown(const std::vector<std::string>& rows) {
    std::vector<std::string> shown;
    for (const std::string& row : rows) shown.push_back(FromSearchText(row));
    return shown;
  }

  std::string cleaned_;
  std::vector<std::string> characters_;
  std::string text_;  // what the window hands the searches
};

TEST_F(SearchCharacters, OneSidedSearches) {
  const SingleSequenceConditions c = test_support::EveryWindowPasses(4, 10, 14);
  const SearchRows sense = SenseOnlySearch(text_, c);
  ASSERT_EQ(sense.sense_rows.size(), 20u);  // 1 .. N - 4, N in characters
  const std::vector<std::string> shown = Shown(sense.sense_rows);
  EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 7),
            (std::vector<std::string>{"1-GGCC", "2-GCC\xC3\xB1", "3-CC\xC3\xB1" "A",
                                      "4-C\xC3\xB1" "AC", "5-\xC3\xB1" "ACG", "6-ACGT",
                                      "7-CGTA"}));
  ExpectWholeSenseRows(sense.sense_rows, 4);

  const SearchRows antisense = AntisenseOnlySearch(text_, c);
  ASSERT_EQ(antisense.antisense_rows.size(), 20u);
  EXPECT_EQ(FromSearchText(antisense.antisense_rows[1]), "\xC3\xB1GGC-2");
  EXPECT_EQ(FromSearchText(antisense.antisense_rows[5]), "ACGT-6");
  ExpectWholeAntisenseRows(antisense.antisense_rows, 4);
  EXPECT_EQ(antisense.antisense_rows,
            reference::AntisenseOnlySearch(text_, c, "100", "100").antisense_rows);
}

TEST_F(SearchCharacters, PairSearch) {
  SingleSequenceConditions c = test_support::EveryWindowPasses(4, 10, 12);
  c.antisense_length = 5;
  const SearchRows rows = PairSearch(text_, c);
  ASSERT_FALSE(rows.sense_rows.empty());
  ASSERT_EQ(rows.sense_rows.size(), rows.antisense_rows.size());
  ExpectWholeSenseRows(rows.sense_rows, 4);
  ExpectWholeAntisenseRows(rows.antisense_rows, 5);
  for (std::size_t i = 0; i < rows.sense_rows.size(); ++i) {
    const std::string antisense = FromSearchText(rows.antisense_rows[i]);
    const int amplified = std::stoi(antisense.substr(antisense.rfind('-') + 1)) -
                          std::stoi(rows.sense_rows[i]) + 5;
    EXPECT_GE(amplified, 10);
    EXPECT_LE(amplified, 12);
  }
  // Antisense windows start at 10: sense 3 pairs with 10, 4 with 10 and 11,
  // the window starting on the "ñ" with 10 to 12.
  EXPECT_EQ(FromSearchText(rows.sense_rows[3]), "5-\xC3\xB1" "ACG");
  EXPECT_EQ(FromSearchText(rows.antisense_rows[3]), "AACGT-10");
  const SearchRows reference = reference::PairSearch(text_, c, "100", "100");
  EXPECT_EQ(rows.sense_rows, reference.sense_rows);
  EXPECT_EQ(rows.antisense_rows, reference.antisense_rows);
}

// A typed primer holding the "ñ" is found as typed at its character position;
// one holding "Æ" by its reverse complement GGTAC, five characters like the
// primer. Partners are as many characters long as the primer.
TEST_F(SearchCharacters, GivenPrimerBothBranches) {
  struct Row {
    std::string typed;
    int min_amplified, max_amplified;
    GivenPrimerBranch branch;
    int site;
    std::string primer;  // as listed
    std::size_t partners;
    std::string first_partner;
    std::string site_row;  // beside every partner
  } rows[] = {
      // Partners at 10 .. 13: amplified 10 .. 13.
      {"c\xC3\xB1" "ac", 10, 17, GivenPrimerBranch::kSense, 4, "C\xC3\xB1" "AC", 4, "ACGT-10",
       "4-C\xC3\xB1" "AC"},
      // Partners at 6 .. 12: amplified 19 down to 13.
      {"gt\xC3\x86" "cc", 8, 19, GivenPrimerBranch::kAntisense, 20, "GT\xC3\x86" "CC", 7, "6-ACGTA",
       "GT\xC3\x86" "CC-20"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.typed);
    const std::string typed = ToSearchText(row.typed);
    const SingleSequenceConditions c =
        test_support::EveryWindowPasses(0, row.min_amplified, row.max_amplified);
    const GivenPrimerRows result = GivenPrimerSearch(text_, typed, c);
    ASSERT_EQ(result.branch, row.branch);
    EXPECT_EQ(result.site, row.site);
    EXPECT_EQ(FromSearchText(result.primer), row.primer);
    const bool sense = row.branch == GivenPrimerBranch::kSense;
    const std::vector<std::string>& partners = sense ? result.antisense_rows : result.sense_rows;
    const std::vector<std::string>& site_rows = sense ? result.sense_rows : result.antisense_rows;
    ASSERT_EQ(partners.size(), row.partners);
    EXPECT_EQ(FromSearchText(partners.front()), row.first_partner);
    EXPECT_EQ(Shown(site_rows), std::vector<std::string>(row.partners, row.site_row));
    const int length = static_cast<int>(Characters(row.primer).size());
    if (sense)
      ExpectWholeAntisenseRows(partners, length);
    else
      ExpectWholeSenseRows(partners, length);
    const GivenPrimerRows reference =
        reference::GivenPrimerSearch(text_, typed, c, "100", "100");
    EXPECT_EQ(result.sense_rows, reference.sense_rows);
    EXPECT_EQ(result.antisense_rows, reference.antisense_rows);
  }
}

}  // namespace
}  // namespace quenvar::singlesequence
