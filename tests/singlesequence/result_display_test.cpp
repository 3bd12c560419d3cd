// Tests of the result display's values: rows taken apart, the amplicon panel,
// the pair map (geometry and drawing) and the tagging of the displayed sequence.
#include "singlesequence/result_display.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/headless/raster_image.h"
#include "platform/vcl/controls.h"
#include "support/headless_fixture.h"
#include "toolkit/example_template.h"
#include "toolkit/funcioncomplementaria.h"

namespace quenvar::singlesequence {
namespace {

TEST(ParsePrimerItems, TakeRowsApartAtTheirFirstDash) {
  const struct {
    const char* row;
    bool sense;
    const char* primer;
    const char* position;
  } cases[] = {
      {"12-ACGTACGTACGTACGTAC", true, "ACGTACGTACGTACGTAC", "12"},
      {"1-AGCTGGCTCCATAACTTG", true, "AGCTGGCTCCATAACTTG", "1"},
      {"TAGAGCACAGCTGTGCTT-451", false, "TAGAGCACAGCTGTGCTT", "451"},
      {"7-AC-GT", true, "AC-GT", "7"},
      {"AC-GT-9", false, "AC", "GT-9"},
      {"ACGT", true, "ACGT", ""},
      {"451", false, "", "451"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    const ListedPrimer p = c.sense ? ParseSensePrimerItem(c.row) : ParseAntisensePrimerItem(c.row);
    EXPECT_EQ(p.primer, c.primer);
    EXPECT_EQ(p.position_text, c.position);
  }
  EXPECT_EQ(ParseSensePrimerItem("1054-ACG").Position(), 1054);
  EXPECT_EQ(ParseAntisensePrimerItem("ACG-0").Position(), 0);
  EXPECT_THROW(ParseSensePrimerItem("ACGT").Position(), EConvertError);
  EXPECT_THROW(ParseAntisensePrimerItem("ACG-9x").Position(), EConvertError);
}

class SegmentPropertiesTest : public ::testing::Test {
 protected:
  void SetUp() override { FormatSettings().DecimalSeparator = '.'; }
  void TearDown() override { FormatSettings().DecimalSeparator = '.'; }
};

TEST_F(SegmentPropertiesTest, PanelValuesAsTheEditsShowThem) {
  const String example = kExampleTemplate;
  const struct {
    const char* name;
    String sequence;
    SelectedPair pair;
    std::vector<String> expected;  // Edit27, amounts A G C T, percentages A G C T, Tm
  } cases[] = {
      // The example's first pair: 468 bases from position 1.
      {"first pair of the example", example, {"AGCTGGCTCCATAACTTG", 1, "TAGAGCACAGCTGTGCTT", 451},
       {"468", "81", "123", "156", "108", "17.30", "26.28", "33.33", "23.07", "82.9199981689453"}},
      {"one base of three", "AGC", {"AG", 1, "GCT", 1},
       {"3", "1", "1", "1", "0", "33.33", "33.33", "33.33", "0", "-137.746673583984"}},
      {"all A", "TTAAAATT", {"AA", 3, "TTTT", 3},
       {"4", "4", "0", "0", "0", "100", "0", "0", "0", "-108.830001831055"}},
      // Cut at the end of the sequence; lower case and other characters not counted.
      {"cut at the end", "GGacNGC", {"G", 2, "GCGC", 6},
       {"3", "0", "2", "1", "0", "0", "66.66", "33.33", "0", "-124.080001831055"}},
      // Every step held in single precision; rounded to single once at the end it shows 53.6427726745605.
      {"101 bases with one G", String(50, 'A') + "G" + String(50, 'A'), {"A", 1, "T", 101},
       {"101", "100", "1", "0", "0", "99.00", "0.990", "0", "0", "53.6427688598633"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AmpliconProperties p = SegmentProperties(c.sequence, c.pair);
    EXPECT_EQ((std::vector<String>{p.length, p.amount_a, p.amount_g, p.amount_c, p.amount_t, p.percent_a,
                                   p.percent_g, p.percent_c, p.percent_t, p.tm}),
              c.expected);
  }
}

TEST_F(SegmentPropertiesTest, MeasuredWithTheRowsPrimersAndTheUsersSeparator) {
  // The antisense primer's own length sets the segment, whatever a length box holds.
  const SelectedPair pair{"AG", 1, "GCTAA", 1};
  EXPECT_EQ(SegmentLength(pair), 5);
  EXPECT_EQ(SegmentProperties("AGCTTA", pair).length, "5");
  // Positions count characters: a working character before the segment.
  EXPECT_EQ(SegmentProperties("\xC3\x91" "AGC", {"AG", 2, "GCT", 2}).amount_c, "1");
  FormatSettings().DecimalSeparator = ',';
  const AmpliconProperties p = SegmentProperties("AGC", {"AG", 1, "GCT", 1});
  EXPECT_EQ(p.percent_a, "33,33");
  EXPECT_EQ(p.tm, "-137,746673583984");
}

TEST_F(SegmentPropertiesTest, ASegmentWithoutBasesShowsZerosAndNoTm) {
  for (const SelectedPair& pair : {SelectedPair{"AC", 20, "GT", 21}, SelectedPair{"AC", 5, "GT", 1}}) {
    const AmpliconProperties p = SegmentProperties("ACGTACGT", pair);
    EXPECT_EQ(p.length, "0");
    EXPECT_EQ(p.amount_a, "0");
    EXPECT_EQ(p.percent_g, "0");
    EXPECT_EQ(p.tm, "");
  }
}

TEST(PairMap, ColumnsScaledInSinglePrecision) {
  const struct {
    const char* name;
    std::int64_t length;
    std::int64_t a, b;
    int xs, xa;
    MapRect segment;
  } cases[] = {
      {"the example's first pair", 1054, 1, 451, 0, 181, {25, 45, 206, 50}},
      {"425 bases: column k + 25", 425, 17, 400, 17, 400, {42, 45, 425, 50}},
      // 100 x 0.425f and 101 x 0.425f both truncate to 42: one pixel of red.
      {"two positions in one column", 1000, 100, 101, 42, 42, {67, 45, 68, 50}},
      {"a megabase", 1'000'000, 500'000, 500'468, 212, 212, {237, 45, 238, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PairMapGeometry map = PairMap(c.length, {"S", c.a, "AS", c.b});
    EXPECT_EQ(map.sense_column, c.xs);
    EXPECT_EQ(map.antisense_column, c.xa);
    EXPECT_EQ(map.bar, (MapRect{25, 45, 450, 50}));
    EXPECT_EQ(map.segment, c.segment);
  }
  const PairMapGeometry map = PairMap(1054, {"AGCTGGCTCCATAACTTG", 1, "TAGAGCACAGCTGTGCTT", 451});
  EXPECT_EQ(map.texts, (std::vector<MapText>{{50, 2, "AGCTGGCTCCATAACTTG"},
                                             {50, 15, "Sense (1)"},
                                             {4, 35, "0"},
                                             {455, 35, "1054"},
                                             {300, 50, "Antisense (451)"},
                                             {300, 70, "TAGAGCACAGCTGTGCTT"}}));
  EXPECT_EQ(PairMap(0, {"S", 1, "AS", 2}).segment, MapRect{});
}

using DrawPairMapTest = testing::HeadlessTest;

TEST_F(DrawPairMapTest, ClearsAndDrawsBarSegmentAndTexts) {
  TCanvas canvas;
  canvas.SetSize(701, 136);
  auto& raster = dynamic_cast<headless::RasterImage&>(*canvas.Device());
  canvas.Brush.Color = clBlue;
  canvas.FillRect(0, 0, 701, 136);

  DrawPairMap(canvas, PairMap(1054, {"AGCTGGCTCCATAACTTG", 1, "TAGAGCACAGCTGTGCTT", 451}));
  EXPECT_EQ(canvas.Pixel(600, 120), clWhite);  // cleared
  EXPECT_EQ(canvas.Pixel(300, 45), clBlack);   // bar edges, drawn 1 pixel wide the first time
  EXPECT_EQ(canvas.Pixel(300, 46), clWhite);
  EXPECT_EQ(canvas.Pixel(449, 47), clBlack);
  EXPECT_EQ(canvas.Pixel(450, 47), clWhite);
  EXPECT_EQ(canvas.Pixel(25, 47), clRed);      // segment 25 .. 205
  EXPECT_EQ(canvas.Pixel(205, 47), clRed);
  EXPECT_EQ(canvas.Pixel(206, 47), clWhite);
  EXPECT_EQ(canvas.Pen.Width, 2);
  ASSERT_EQ(raster.Texts().size(), 6u);
  EXPECT_EQ(raster.Texts()[4].text, "Antisense (451)");
  EXPECT_EQ(raster.Texts()[4].x, 300);
  EXPECT_EQ(raster.Texts()[4].y, 50);

  // The next pair: the old segment is gone, the bar keeps the 2-pixel pen,
  // and a segment within one column (67 to 68) is outlined by that pen too,
  // which reaches a pixel to either side.
  DrawPairMap(canvas, PairMap(1000, {"S", 100, "AS", 101}));
  EXPECT_EQ(canvas.Pixel(150, 47), clWhite);
  EXPECT_EQ(canvas.Pixel(300, 46), clBlack);
  for (const int x : {66, 67, 68}) {
    EXPECT_EQ(canvas.Pixel(x, 45), clRed) << x;
    EXPECT_EQ(canvas.Pixel(x, 49), clRed) << x;
  }
  EXPECT_EQ(canvas.Pixel(65, 47), clWhite);
  EXPECT_EQ(canvas.Pixel(69, 47), clWhite);
}

String RandomBases(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  String s(n, 'A');
  for (char& c : s) c = "ACGT"[rng() % 4];
  return s;
}

// Whether every offset of the spans lies on a sequence line (every third line).
bool OnlyOnSequenceLines(const std::vector<String>& lines, const std::vector<TagStep>& steps) {
  std::vector<int> line_of;
  for (std::size_t i = 0; i < lines.size(); ++i) line_of.insert(line_of.end(), lines[i].size() + 1, static_cast<int>(i));
  for (const TagStep& s : steps) {
    for (int k = s.span.start; k < s.span.start + s.span.length; ++k) {
      if (line_of[static_cast<std::size_t>(k)] % 3 != 2) return false;
    }
  }
  return true;
}

TEST(TagPair, TagsTrueSequencePositionsOnBasesOnly) {
  String bases = RandomBases(7000, 11);
  // The sense primer of the pair occurs earlier too; the selected row's site is tagged.
  const String sense = bases.substr(3059, 18);
  bases.replace(199, 18, sense);
  const String antisense = ReverseComplement(bases.substr(3499, 18));
  const std::vector<String> lines = SequenceDisplayLines(bases);
  const SequenceDisplayLayout layout(lines);
  const int s1 = layout.OffsetOfBase(3060), s2 = layout.OffsetOfBase(3071);
  const int as = layout.OffsetOfBase(3500);

  const PairTagging tagging = TagPair(layout, {sense, 3060, antisense, 3500});
  EXPECT_EQ(tagging.steps, (std::vector<TagStep>{{{s1, 11}, clBlack, fsUnderline},
                                                 {{s2, 447}, clBlack, fsUnderline},
                                                 {{s1, 11}, clGreen, fsUnderline},
                                                 {{s2, 7}, clGreen, fsUnderline},
                                                 {{as, 18}, clRed, fsUnderline}}));
  EXPECT_TRUE(OnlyOnSequenceLines(lines, tagging.steps));
  EXPECT_EQ(tagging.caret, s1 - 10);

  // The caret stays on the site's line near a block's start.
  const String early = bases.substr(3071, 18);
  EXPECT_EQ(TagPair(layout, {early, 3072, antisense, 3500}).caret, layout.OffsetOfBase(3071));
}

TEST(TagPair, ASiteWhoseBasesDoNotSpellItsPrimerIsNotTagged) {
  const String bases = RandomBases(2000, 12);
  const std::vector<String> lines = SequenceDisplayLines(bases);
  const SequenceDisplayLayout layout(lines);
  const String sense = bases.substr(99, 20);
  const String antisense = ReverseComplement(bases.substr(599, 20));
  const int s = layout.OffsetOfBase(100), as = layout.OffsetOfBase(600);

  String wrong = sense;
  wrong[5] = wrong[5] == 'A' ? 'C' : 'A';
  const PairTagging no_sense = TagPair(layout, {wrong, 100, antisense, 600});
  EXPECT_EQ(no_sense.steps, (std::vector<TagStep>{{{as, 20}, clRed, fsUnderline}}));
  EXPECT_EQ(no_sense.caret, 0);

  const PairTagging no_antisense = TagPair(layout, {sense, 100, bases.substr(599, 20), 600});
  EXPECT_EQ(no_antisense.steps, (std::vector<TagStep>{{{s, 20}, clGreen, fsUnderline}}));

  // Lower-case display text still spells the primer, as the rich edit's search does.
  std::vector<String> lower = lines;
  for (char& c : lower[2]) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(TagPair(SequenceDisplayLayout(lower), {sense, 100, antisense, 600}).steps.size(), 3u);
  // A site beyond the display is not tagged.
  EXPECT_TRUE(TagPair(layout, {sense, 1990, antisense, 2500}).steps.empty());
}

}  // namespace
}  // namespace quenvar::singlesequence
