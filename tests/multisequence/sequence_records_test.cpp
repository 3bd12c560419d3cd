// Tests of the multi-sequence searches: records by walk and by key, pair lists.
#include "multisequence/sequence_records.h"

#include <gtest/gtest.h>

namespace quenvar {
namespace {

TEST(WalkSequenceRecords, TitlesKeepTheLineBreakBeforeTheName) {
  const std::string text = "Seq1>ACGT<\r\nSeq2>GG<Seq3>T<";
  const std::vector<WalkedRecord> r = WalkSequenceRecords(text, 3);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].title, "Seq1>");
  EXPECT_EQ(r[0].sequence, "ACGT");
  EXPECT_EQ(r[1].title, "\r\nSeq2>");
  EXPECT_EQ(r[1].sequence, "GG");
  EXPECT_EQ(r[2].title, "Seq3>");  // appended without a line break
  EXPECT_EQ(r[2].sequence, "T");
}

TEST(WalkSequenceRecords, MoreEntriesThanRecordsWalkEmptyRecords) {
  const std::vector<WalkedRecord> r = WalkSequenceRecords("A>CC<\nB>GG", 4);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[1].title, "\nB>");
  EXPECT_EQ(r[1].sequence, "GG");  // no "<": up to the end
  EXPECT_EQ(r[2].title, "");
  EXPECT_EQ(r[2].sequence, "");
  EXPECT_EQ(r[3].sequence, "");
  EXPECT_TRUE(WalkSequenceRecords("", 2)[1].title.empty());
}

TEST(SequenceOfName, FindsTheFirstKeyAndDropsStrayMarks) {
  const std::string text = "MySeq1>AAAA<\nSeq1>CC>GG<\nSeq10>TT<";
  EXPECT_EQ(SequenceOfName(text, "Seq1"), "AAAA");  // "Seq1>" first occurs inside "MySeq1>"
  EXPECT_EQ(SequenceOfName(text, "Seq10"), "TT");
  EXPECT_EQ(SequenceOfName("X>CC>GG<", "X"), "CCGG");
  EXPECT_EQ(SequenceOfName(text, "Missing"), "");
  EXPECT_EQ(SequenceOfName("Z>ACG", "Z"), "ACG");
}

TEST(BuildPairLists, EveryOrderedPairOfDifferentTexts) {
  const PairLists lists = BuildPairLists({"Seq1", "Ins", "Del", "Seq1"});
  const std::vector<std::string> first = {"Seq1", "Seq1", "Ins", "Ins", "Ins", "Del", "Del", "Del", "Seq1", "Seq1"};
  const std::vector<std::string> second = {"Ins", "Del", "Seq1", "Del", "Seq1", "Seq1", "Ins", "Seq1", "Ins", "Del"};
  EXPECT_EQ(lists.first, first);
  EXPECT_EQ(lists.second, second);
}

}  // namespace
}  // namespace quenvar
