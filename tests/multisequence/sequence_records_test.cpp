// Tests of the multi-sequence searches: records by walk and by key, pair lists.
#include "multisequence/sequence_records.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace quenvar {
namespace {

// A title runs from just after the previous "<" up to and including its ">", so the line break
// between two records belongs to the later one. Joining title, sequence and "<" in turn therefore
// gives the text back, CRLF included.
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

// The second argument fixes how many records come back, whatever the text holds. Callers may index
// up to that count: here records 2 and 3 exist but are empty, and an empty text walked for 2 still
// has an element 1.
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

// A name counts only at the start of the text, after "<" or after a line break, with blanks
// allowed before it. In "B>CCA>GG<\nA>TT<" the first "A>" follows sequence letters, so the search
// goes on to "TT". A name that is not found gives an empty sequence, not an error.
TEST(SequenceOfName, FindsTheFirstWholeTitleAndDropsStrayMarks) {
  // "Seq1>" also occurs inside "MySeq1>", so a plain substring search would return "AAAA".
  const std::string text = "MySeq1>AAAA<\nSeq1>CC>GG<\nSeq10>TT<";
  const struct {
    const char* name;
    std::string text;
    std::string key;
    std::string sequence;
  } cases[] = {
      {"not the tail of a longer name", text, "Seq1", "CCGG"},
      {"a longer name", text, "Seq10", "TT"},
      {"stray > dropped", "X>CC>GG<", "X", "CCGG"},
      {"missing", text, "Missing", ""},
      {"no closing <", "Z>ACG", "Z", "ACG"},
      {"A never finds DNA>", "DNA>CCC<\nA>GG<", "A", "GG"},
      {"only a tail", "DNA>CCC<", "A", ""},
      {"after < on the same line", "B>CC<A>TT<", "A", "TT"},
      {"after CRLF", "B>CC<\r\nA>TT<", "A", "TT"},
      {"not inside a sequence", "B>CCA>GG<\nA>TT<", "A", "TT"},
      {"blanks typed before a name", "Seq1>ACGT< Seq2>GGGG<", "Seq2", "GGGG"},
      {"a tab and blanks after a line break", "Seq1>ACGT<\r\n\t Seq2>GG<", "Seq2", "GG"},
      {"at the start of the text", "  Seq1>ACGT<", "Seq1", "ACGT"},
      {"a name listed with blanks", "Seq1>ACGT<", " Seq1", "ACGT"},
      {"a blank after other text", "B>CC x A>TT<", "A", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SequenceOfName(c.text, c.key), c.sequence);
  }
}

// The folder is taken off first, at either kind of slash, and only then is the name cut at a dot.
// In the other order "/home/u/a.b/plain" would give "a".
TEST(FileRecordName, TheFilesOwnNameUpToItsFirstDot) {
  const struct {
    const char* path;
    const char* name;
  } cases[] = {
      {"/home/u/folder/clone.seq.VXL", "clone"},
      {"C:\\folder\\clone.seq.VXL", "clone"},
      {"/home/u/a.b/plain", "plain"},
      {"/home/u/.hidden.txt", ""},
      {"relative.txt", "relative"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FileRecordName(c.path), c.name);
  }
}

// An empty name becomes "Seq" plus the count of listed names plus one, so four names give "Seq5"
// although "Seq4" is free. If that is taken too, it gets a suffix like any other name: with only
// "Seq2" listed, the result is "Seq2_2".
TEST(ListedRecordName, CleanNamedAndUnique) {
  const std::vector<std::string> listed = {"Seq1", "clone", "clone_2", "Seq3"};
  const struct {
    const char* name;
    std::string wanted;
    std::vector<std::string> listed;
    std::string expected;
  } cases[] = {
      {"new name kept", "Ins", listed, "Ins"},
      {"marks removed", "<a>b>", listed, "ab"},
      {"empty named as a paste", "", listed, "Seq5"},
      {"only marks named as a paste", "><", {}, "Seq1"},
      {"taken twice gets _3", "clone", listed, "clone_3"},
      {"a paste name already taken", "Seq3", listed, "Seq3_2"},
      {"a paste name whose number is taken", "", {"Seq2", "Seq1", "Seq3"}, "Seq4"},
      {"the paste name itself taken", "", {"Seq2"}, "Seq2_2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ListedRecordName(c.wanted, c.listed), c.expected);
  }
}

// Four entries make twelve ordered pairs. The two that join the first and last "Seq1" drop out
// because their texts are equal, which leaves ten. Repeated pairs such as Ins with Seq1 stay, one
// for each entry, and the two lists match index by index.
TEST(BuildPairLists, EveryOrderedPairOfDifferentTexts) {
  const PairLists lists = BuildPairLists({"Seq1", "Ins", "Del", "Seq1"});
  const std::vector<std::string> first = {"Seq1", "Seq1", "Ins", "Ins", "Ins", "Del", "Del", "Del", "Seq1", "Seq1"};
  const std::vector<std::string> second = {"Ins", "Del", "Seq1", "Del", "Seq1", "Seq1", "Ins", "Seq1", "Ins", "Del"};
  EXPECT_EQ(lists.first, first);
  EXPECT_EQ(lists.second, second);
}

// Many records of one name, as a large FASTA file may hold: each gets the next
// free number, and the names listed before are respected.
TEST(RecordNamer, NamesInARowStayUnique) {
  // Three names are listed at the start, and each name handed out counts as listed from then on.
  RecordNamer namer({"seq", "seq_3", "Seq7"});
  std::vector<std::string> got;
  // The third "seq" passes over "seq_3", which is taken, so the numbers run 2, 4, 5. The first
  // empty name comes with six listed and wants "Seq7", already there, hence "Seq7_2". The last
  // comes with nine listed and gets "Seq10".
  for (const char* wanted : {"seq", "seq", "seq", "", "x", "x", ""}) got.push_back(namer.Name(wanted));
  EXPECT_EQ(got, (std::vector<std::string>{"seq_2", "seq_4", "seq_5", "Seq7_2", "x", "x_2", "Seq10"}));
}

}  // namespace
}  // namespace quenvar
