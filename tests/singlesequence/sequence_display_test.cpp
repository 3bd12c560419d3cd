// Tests of the sequence display: ruler and tick lines, the 3070-column blocks,
// and the offsets of bases in the rich edit's text, against a plain walk of it.
#include "singlesequence/sequence_display.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/vcl/controls.h"

namespace quenvar::singlesequence {
namespace {

// A ruler of `length` blanks with "1" in column 1 and each number v = 10, 20,
// ... up to max(n, 10) ending in column v: the ruler's meaning, built without
// its removals.
String ExpectedRuler(std::int64_t n, std::size_t length) {
  String ruler(length, ' ');
  ruler[0] = '1';
  for (std::int64_t v = 10; v == 10 || v <= n; v += 10) {
    const String digits = std::to_string(v);
    ruler.replace(static_cast<std::size_t>(v) - digits.size(), digits.size(), digits);
  }
  return ruler;
}

String ExpectedTicks(std::int64_t n, std::size_t length) {
  String ticks(length, ' ');
  ticks[0] = '|';
  for (std::int64_t c = 10; c <= std::max<std::int64_t>(10, n); c += 10) ticks[static_cast<std::size_t>(c) - 1] = '|';
  return ticks;
}

String RandomBases(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  String s(n, 'A');
  for (char& c : s) c = "ACGT"[rng() % 4];
  return s;
}

// The rich edit's text: lines joined by one line break each.
String Joined(const std::vector<String>& lines) {
  String text;
  for (const String& line : lines) (text += line) += '\n';
  return text;
}

// Character offsets of the bases, found by walking the text and counting the
// characters of every third line.
std::vector<int> WalkedOffsets(const std::vector<String>& lines) {
  std::vector<int> offsets;
  int offset = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int length = Utf8Length(lines[i]);
    if (i % 3 == 2)
      for (int k = 0; k < length; ++k) offsets.push_back(offset + k);
    offset += length + 1;
  }
  return offsets;
}

TEST(SequenceDisplay, RulerTicksAndBlocksAtTheSizesThatMatter) {
  const struct {
    std::int64_t n;
    std::size_t ruler_length;  // with the 139 trailing blanks
    std::size_t ticks_length;  // 9 blanks after the last tick, then 101 more
    std::size_t blocks;
  } cases[] = {
      {9, 157, 120, 1},         // numbers and ticks to 10 even so
      {10, 157, 120, 1},
      {25, 167, 130, 1},
      {95, 236, 200, 1},        // 90 then 7 blanks: the blank before 100 is gone already
      {881, 1026, 990, 1},
      {3070, 3215, 3180, 1},
      {3071, 3215, 3180, 2},
      {10000, 10144, 10110, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    const String ruler = FuncionReglaNumeros(c.n);
    const String ticks = FuncionReglaMarcas(c.n);
    EXPECT_EQ(ruler, ExpectedRuler(c.n, c.ruler_length));
    EXPECT_EQ(ticks, ExpectedTicks(c.n, c.ticks_length));

    const String bases = RandomBases(static_cast<std::size_t>(c.n), 7);
    const std::vector<String> lines = SequenceDisplayLines(bases);
    ASSERT_EQ(lines.size(), 3 * c.blocks);
    String rejoined;
    for (std::size_t b = 0; b < c.blocks; ++b) {
      EXPECT_EQ(lines[3 * b], ruler.substr(std::min(ruler.size(), 3070 * b), 3070));
      EXPECT_EQ(lines[3 * b + 1], ticks.substr(std::min(ticks.size(), 3070 * b), 3070));
      EXPECT_LE(lines[3 * b + 2].size(), 3070u);
      rejoined += lines[3 * b + 2];
    }
    EXPECT_EQ(rejoined, bases);

    const SequenceDisplayLayout layout(lines);
    const std::vector<int> walked = WalkedOffsets(lines);
    ASSERT_EQ(walked.size(), static_cast<std::size_t>(c.n));
    for (std::int64_t k = 1; k <= c.n; ++k) {
      ASSERT_EQ(layout.OffsetOfBase(k), walked[static_cast<std::size_t>(k - 1)]) << "base " << k;
    }
    EXPECT_EQ(layout.OffsetOfBase(0), -1);
    EXPECT_EQ(layout.OffsetOfBase(c.n + 1), -1);
  }
}

TEST(SequenceDisplay, WorkedValues) {
  // n = 25: "1", 7 blanks, "10", 8 blanks, "20", 8 blanks, 139 blanks.
  EXPECT_EQ(FuncionReglaNumeros(25), "1       10        20        " + String(139, ' '));
  EXPECT_EQ(FuncionReglaMarcas(25), "|        |         |         " + String(101, ' '));
  // n = 1054: 100 ends in column 100 and 1000 in column 1000; one block.
  const String ruler = FuncionReglaNumeros(1054);
  EXPECT_EQ(ruler.substr(97, 3), "100");
  EXPECT_EQ(ruler.substr(996, 4), "1000");
  EXPECT_EQ(SequenceDisplayLines(String(1054, 'A')).size(), 3u);
  // 9990..9999 bases lose the blank before 10000, which they never show.
  EXPECT_EQ(FuncionReglaNumeros(9995), ExpectedRuler(9995, 9995 + 139));
  // Seven-digit numbers are left out: the ruler of a megabase ends at 999990.
  const String mega = FuncionReglaNumeros(2'000'000);
  EXPECT_EQ(mega, ExpectedRuler(999'999, 999'994 + 139));

  // 3071 bases: two blocks; the second holds one base under the rulers' rests,
  // blank since no number or tick reaches past 3070.
  const std::vector<String> lines = SequenceDisplayLines(String(3070, 'C') + "G");
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[3], String(145, ' '));
  EXPECT_EQ(lines[4], String(110, ' '));
  EXPECT_EQ(lines[5], "G");
  // Three full lines of 3070 characters, then the two rests.
  const SequenceDisplayLayout layout(lines);
  EXPECT_EQ(layout.OffsetOfBase(1), 3071 + 3071);
  EXPECT_EQ(layout.OffsetOfBase(3071), 3 * 3071 + 146 + 111);
  EXPECT_EQ(Joined(lines)[static_cast<std::size_t>(layout.OffsetOfBase(3071))], 'G');
  // 3080 bases: the second block's ruler and ticks continue the columns, 3080
  // ending in its column 10.
  const std::vector<String> longer = SequenceDisplayLines(String(3080, 'T'));
  EXPECT_EQ(longer[3].substr(0, 10), "      3080");
  EXPECT_EQ(longer[4].substr(0, 10), "         |");

  // No base still shows one block of rulers and an empty sequence line.
  const std::vector<String> empty = SequenceDisplayLines("");
  ASSERT_EQ(empty.size(), 3u);
  EXPECT_EQ(empty[0], FuncionReglaNumeros(0));
  EXPECT_EQ(empty[2], "");
  EXPECT_EQ(SequenceDisplayLayout(empty).OffsetOfBase(1), -1);
}

TEST(SequenceDisplay, SpansCrossingABlockHoldOnlyBases) {
  const String bases = RandomBases(7000, 3);
  const std::vector<String> lines = SequenceDisplayLines(bases);
  const SequenceDisplayLayout layout(lines);
  const std::vector<int> walked = WalkedOffsets(lines);
  const struct {
    const char* name;
    std::int64_t first, count;
    std::vector<TextSpan> spans;
  } cases[] = {
      {"inside a block", 100, 18, {{walked[99], 18}}},
      {"ending on a block's last base", 3053, 18, {{walked[3052], 18}}},
      {"across a block end", 3060, 18, {{walked[3059], 11}, {walked[3070], 7}}},
      {"across two block ends", 3000, 3200, {{walked[2999], 71}, {walked[3070], 3070}, {walked[6140], 59}}},
      {"past the last base", 6990, 20, {{walked[6989], 11}}},
      {"before the first base", -4, 10, {{walked[0], 5}}},
      {"no base", 7001, 5, {}},
      {"no length", 50, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(layout.BaseSpans(c.first, c.count), c.spans);
    const std::int64_t first = std::max<std::int64_t>(1, c.first);
    const std::int64_t last = std::min<std::int64_t>(7000, c.first + c.count - 1);
    EXPECT_EQ(layout.Bases(c.first, c.count),
              last >= first ? bases.substr(first - 1, last - first + 1) : "");
  }
}

TEST(SequenceDisplay, CountsCharactersNotBytes) {
  // A working character kept after cleaning takes one column and one offset.
  const String bases = String(3069, 'A') + "\xC3\x91" "C\xC3\x91";
  const std::vector<String> lines = SequenceDisplayLines(bases);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[2], String(3069, 'A') + "\xC3\x91");
  EXPECT_EQ(lines[5], "C\xC3\x91");
  EXPECT_EQ(lines[3], FuncionReglaNumeros(3072).substr(3070, 3070));
  const SequenceDisplayLayout layout(lines);
  const std::vector<int> walked = WalkedOffsets(lines);
  for (std::int64_t k = 1; k <= 3072; ++k) ASSERT_EQ(layout.OffsetOfBase(k), walked[k - 1]) << k;
  EXPECT_EQ(layout.Bases(3069, 4), "A\xC3\x91" "C\xC3\x91");
}

TEST(SequenceDisplay, EditedLinesMapNoFurtherThanTheyHoldBases) {
  std::vector<String> lines = SequenceDisplayLines(RandomBases(4000, 5));
  lines[2].resize(100);  // the first block's sequence line cut short by typing
  const SequenceDisplayLayout layout(lines);
  EXPECT_EQ(layout.BaseSpans(90, 20).size(), 1u);
  EXPECT_EQ(layout.BaseSpans(90, 20)[0].length, 11);
  EXPECT_EQ(layout.OffsetOfBase(101), -1);
  lines.resize(4);  // a block without its sequence line
  EXPECT_EQ(SequenceDisplayLayout(lines).OffsetOfBase(3071), -1);
}

}  // namespace
}  // namespace quenvar::singlesequence
