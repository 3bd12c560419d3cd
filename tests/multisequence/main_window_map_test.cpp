// Tests of the main window's sequence map and list clicks: the map's geometry
// from the worked values, the records index against the key lookup, and on the
// headless widgetset the drawing, the ticks of each result list and the
// length-polymorphism rows with their segments, rendered band by band.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "multisequence/primers2sequences_form33.h"
#include "multisequence/sequence_map.h"
#include "multisequence/sequence_records.h"
#include "platform/headless/raster_image.h"
#include "support/headless_fixture.h"

namespace quenvar {
namespace {

using Lines = std::vector<std::string>;

constexpr ws::Color kWhite = 0xFFFFFF, kBlack = 0x000000, kGreen = 0x008000;

// ---------------------------------------------------------------- geometry

TEST(SequenceMapGeometryTest, WorkedValues) {
  const struct {
    const char* name;
    std::optional<MapBox> got, expected;
  } cases[] = {
      {"longest bar", MapBar(0, 1054, 1054.0f), MapBox{25, 15, 275, 20}},
      {"half bar, second row", MapBar(1, 527, 1054.0f), MapBox{25, 35, 150, 40}},
      {"empty sequence", MapBar(0, 0, 1054.0f), std::nullopt},
      {"every sequence empty", MapBar(0, 0, 0.0f), std::nullopt},
      {"tick at 1", MapTick(0, 1, 1054.0f), MapBox{25, 15, 28, 20}},
      {"tick at the end", MapTick(0, 1054, 1054.0f), MapBox{275, 15, 278, 20}},
      {"no occurrence", MapTick(0, 0, 1054.0f), std::nullopt},
      {"no scale", MapTick(0, 5, 0.0f), std::nullopt},
      // 250 x 9,000,000 overflows 32 bits: positions are 64-bit.
      {"past 8.5 Mb", MapTick(2, 9'000'000, 10'000'000.0f), MapBox{250, 55, 253, 60}},
      {"bar past 8.5 Mb", MapBar(0, 9'000'000, 10'000'000.0f), MapBox{25, 15, 250, 20}},
      {"segment 101..311", MapSegment(0, 101, 311, 1054.0f), MapBox{48, 15, 101, 20}},
      {"segment without downstream", MapSegment(0, 101, 0, 1054.0f), std::nullopt},
      {"segment without sense", MapSegment(0, 0, 311, 1054.0f), std::nullopt},
      {"segment reversed", MapSegment(0, 311, 101, 1054.0f), std::nullopt},
      {"segment of one place", MapSegment(0, 101, 101, 1054.0f), MapBox{48, 15, 51, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.got.has_value(), c.expected.has_value());
    if (c.got) {
      EXPECT_EQ(*c.got, *c.expected);
    }
  }
  EXPECT_EQ(MapCaption("Seq1", 1054), "Seq1>Sequence length: 1054 nt");
  EXPECT_EQ(MapCaption("Big", 12'345'678'901LL), "Big>Sequence length: 12345678901 nt");
}

TEST(SequenceMapGeometryTest, FirstPositionAndRowNames) {
  EXPECT_EQ(FirstPosition("ACGTACGT", "ACG"), 1);
  EXPECT_EQ(FirstPosition("ACGTACGT", "TAC"), 4);
  EXPECT_EQ(FirstPosition("ACGTACGT", "GGG"), 0);
  EXPECT_EQ(FirstPosition("ACGTACGT", ""), 0);
  EXPECT_EQ(FirstPosition("ACG", "ACGT"), 0);

  const struct {
    const char* row;
    const char* a;
    const char* b;
  } rows[] = {
      {"Seq1>=230-Del>=229", "Seq1", "Del"},
      // A "-" in the first name does not cut the second.
      {"my-seq>=230-Seq2>=229", "my-seq", "Seq2"},
      {"A>=5-my-seq>=4", "A", "my-seq"},
      {"Seq1>=230", "Seq1", ""},
      {"", "", ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    const PairNames names = LengthPolymorphismRowNames(r.row);
    EXPECT_EQ(names.a, r.a);
    EXPECT_EQ(names.b, r.b);
  }
}

// The index finds exactly what the key lookup finds, for every listed name, on
// texts with stray ">", missing "<", names inside other names, line breaks and
// blanks typed before a name.
TEST(SequenceMapIndexTest, FindsWhatTheKeyLookupFinds) {
  std::mt19937 random(11);
  const std::string alphabet = "ACGT>>\r\n< \t";
  const Lines pool = {"Seq1", "Seq10", "eq1", "A", "DNA", "", "Seq1>", "x\ny", "S<1", "Seq2", " Seq2", "a b", "b"};
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(round);
    std::string text;
    const int records = static_cast<int>(random() % 6);
    for (int r = 0; r < records; ++r) {
      if (random() % 3 == 0) text += "\r\n";
      if (random() % 4 == 0) text += random() % 2 ? " " : "\t ";
      text += pool[random() % pool.size()] + ">";
      const int length = static_cast<int>(random() % 12);
      for (int i = 0; i < length; ++i) text += alphabet[random() % (random() % 4 ? 4 : alphabet.size())];
      if (random() % 5) text += "<";
    }
    Lines names;
    for (int n = static_cast<int>(random() % 5); n > 0; --n) names.push_back(pool[random() % pool.size()]);
    const MapSequences sequences(text, names);
    ASSERT_EQ(sequences.size(), names.size());
    std::size_t longest = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
      SCOPED_TRACE(text + " | " + names[i]);
      EXPECT_EQ(std::string(sequences[i]), SequenceOfName(text, names[i]));
      longest = std::max(longest, sequences[i].size());
    }
    EXPECT_EQ(sequences.Scale(), static_cast<float>(longest));
  }
}

// ---------------------------------------------------------------- the window

class MapWindowTest : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    app->CreateForm(Form33);
    f = Form33;
    f->Show();
  }
  void TearDown() override {
    HeadlessTest::TearDown();
    Form33 = nullptr;
  }

  void Load(const Lines& names, const Lines& sequences) {
    f->ListFiles->Clear();
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
      f->ListFiles->Items()->Add(names[i]);
      text += (i ? "\r\n" : "") + names[i] + ">" + sequences[i] + "<";
    }
    f->REsecuence->SetText(text);
  }

  // The map's rows [first, first + count) as a 320-pixel-wide band.
  headless::RasterImage Rows(int first, int count) const {
    headless::RasterImage band(320, 20 * count);
    f->Image4->Metafile()->Play(band, {0, 20 * first, 320, 20 * count}, 0, -20 * first);
    return band;
  }

  // The x span [from, to) painted `color` on line `y` of a band; {0, 0} for none.
  static std::pair<int, int> Span(const headless::RasterImage& band, int y, ws::Color color) {
    int from = -1, to = -1;
    for (int x = 0; x < band.Extent().width; ++x) {
      if (band.Pixel(x, y) != color) continue;
      if (from < 0) from = x;
      to = x + 1;
    }
    return from < 0 ? std::pair{0, 0} : std::pair{from, to};
  }

  // The green span in each row of the map.
  std::vector<std::pair<int, int>> GreenByRow() const {
    std::vector<std::pair<int, int>> spans;
    const int rows = f->ListFiles->Count();
    const headless::RasterImage band = Rows(0, rows);
    for (int r = 0; r < rows; ++r) spans.push_back(Span(band, 20 * r + 17, kGreen));
    return spans;
  }

  TForm33* f = nullptr;
};

TEST_F(MapWindowTest, DrawsEachRowFromTheWorkedValues) {
  Load({"Seq1", "Seq2"}, {std::string(1054, 'A'), std::string(527, 'C')});
  f->DibujaSecuencia->Click();
  EXPECT_EQ(f->Image4->Height(), 40);
  EXPECT_EQ(f->ScrollBox1->VertRange(), 60);
  const headless::RasterImage band = Rows(0, 2);
  // The bars' outlines: black top edge, white inside, right edge not painted.
  EXPECT_EQ(Span(band, 15, kBlack), (std::pair{25, 275}));
  EXPECT_EQ(band.Pixel(100, 17), kWhite);
  EXPECT_EQ(band.Pixel(274, 17), kBlack);
  EXPECT_EQ(band.Pixel(275, 17), kWhite);
  EXPECT_EQ(Span(band, 35, kBlack), (std::pair{25, 150}));
  ASSERT_EQ(band.Texts().size(), 2u);
  EXPECT_EQ(band.Texts()[0].text, "Seq1>Sequence length: 1054 nt");
  EXPECT_EQ(std::pair(band.Texts()[0].x, band.Texts()[0].y), (std::pair{25, 0}));
  EXPECT_EQ(band.Texts()[1].text, "Seq2>Sequence length: 527 nt");
  EXPECT_EQ(std::pair(band.Texts()[1].x, band.Texts()[1].y), (std::pair{25, 20}));
}

// Blanks typed before a name do not hide its record from the map.
TEST_F(MapWindowTest, BlanksTypedBeforeANameAreNotPartOfIt) {
  for (const char* name : {"Seq1", "Seq2", "Seq3"}) f->ListFiles->Items()->Add(name);
  f->REsecuence->SetText("Seq1>ACGT< Seq2>GGGG<\r\n\t  Seq3>CC<");
  f->DibujaSecuencia->Click();
  const headless::RasterImage band = Rows(0, 3);
  ASSERT_EQ(band.Texts().size(), 3u);
  EXPECT_EQ(band.Texts()[1].text, "Seq2>Sequence length: 4 nt");
  EXPECT_EQ(band.Texts()[2].text, "Seq3>Sequence length: 2 nt");
}

// Every row is drawn, however many: the picture keeps operations, and a band
// replays only the rows it shows.
TEST_F(MapWindowTest, ABandOfAManyRowMapShowsItsOwnRows) {
  Lines names, sequences;
  for (int i = 1; i <= 10'000; ++i) {
    names.push_back("Seq" + std::to_string(i));
    sequences.push_back(std::string(static_cast<std::size_t>(i % 100 + 1), 'G'));
  }
  Load(names, sequences);
  f->DibujaSecuencia->Click();
  EXPECT_EQ(f->Image4->Height(), 200'000);
  EXPECT_EQ(f->ScrollBox1->VertRange(), 200'020);
  const headless::RasterImage band = Rows(9'998, 2);
  // A caption of the row above may reach down into the band, so it is replayed too.
  Lines captions;
  for (const auto& text : band.Texts()) {
    if (text.y >= 0) captions.push_back(text.text + " @" + std::to_string(text.y));
  }
  EXPECT_LE(band.Texts().size(), 3u);
  EXPECT_EQ(captions, (Lines{"Seq9999>Sequence length: 100 nt @0", "Seq10000>Sequence length: 1 nt @20"}));
  EXPECT_EQ(Span(band, 15, kBlack), (std::pair{25, 275}));
  EXPECT_EQ(Span(band, 35, kBlack), (std::pair{25, 27}));
}

// Nothing divides by zero: empty sequences and an entry naming no record show
// their captions with length 0 and no bar; no sequence at all leaves a white,
// empty picture.
TEST_F(MapWindowTest, EmptyAndMissingSequencesShowLengthZeroWithoutBar) {
  Load({"Empty", "Also"}, {"", ""});
  f->ListFiles->Items()->Add("Ghost");
  f->DibujaSecuencia->Click();
  headless::RasterImage band = Rows(0, 3);
  EXPECT_EQ(Span(band, 15, kBlack), (std::pair{0, 0}));
  ASSERT_EQ(band.Texts().size(), 3u);
  EXPECT_EQ(band.Texts()[2].text, "Ghost>Sequence length: 0 nt");

  Load({}, {});
  f->DibujaSecuencia->Click();
  EXPECT_EQ(f->Image4->Height(), 0);
  EXPECT_EQ(f->ScrollBox1->VertRange(), 20);
  band = Rows(0, 3);
  EXPECT_TRUE(band.Texts().empty());
  EXPECT_EQ(Span(band, 17, kWhite), (std::pair{0, 320}));
}

// Every result list ticks the first occurrence in every sequence, the antisense
// lists where the reverse complement stands; the other lists lose their row.
TEST_F(MapWindowTest, EachListTicksTheFirstOccurrenceOfItsPrimer) {
  std::string seq1(1054, 'A'), seq2(527, 'A');
  seq1.replace(0, 4, "CGTT");
  seq1.replace(599, 4, "CGTT");  // a second occurrence gets no tick of its own
  seq2.replace(299, 4, "CGTT");
  Load({"Seq1", "Seq2", "Seq3"}, {seq1, seq2, std::string(100, 'A')});
  const std::vector<std::pair<int, int>> ticks = {{25, 28}, {96, 99}, {0, 0}};
  const struct {
    TListBox* TForm33::*list;
    const char* row;
  } lists[] = {
      {&TForm33::LBDifferent, "CGTT;Seq1>;"},
      {&TForm33::LBSame, "CGTT;Seq1>;CGTT;\r\nSeq2>;"},
      {&TForm33::LBSameAllS, "CGTT"},
      {&TForm33::LBDifferentAS, "AACG;Seq1>;"},
      {&TForm33::LBSameAS, "AACG"},
      {&TForm33::LBSameAllAS, "AACG"},
  };
  for (const auto& l : lists) {
    TListBox* list = f->*l.list;
    SCOPED_TRACE(list->Name());
    for (const auto& other : lists) {
      TListBox* o = f->*other.list;
      o->Items()->Clear();
      o->Items()->Add("AAAA");
      o->Items()->Add(other.row);
      o->SetItemIndex(0);
    }
    list->SetItemIndex(-1);
    // The lists of identical primers in all sequences are hidden: only code clicks them.
    if (list->Showing()) {
      User::SelectRow(list, 1);
    } else {
      list->SetItemIndex(1);
      list->Click();
    }
    EXPECT_EQ(GreenByRow(), ticks);
    for (const auto& other : lists) EXPECT_EQ((f->*other.list)->ItemIndex(), other.list == l.list ? 1 : -1);
  }
}

// The row is the primer, whatever the length box holds at the click: a longer,
// shorter, empty or non-numeric length ticks the same places and raises nothing.
TEST_F(MapWindowTest, TheRowDecidesThePrimer) {
  std::string seq1(200, 'A');
  seq1.replace(49, 6, "CGTTAC");
  Load({"Seq1", "Seq2"}, {seq1, std::string(100, 'C') + "CGTTGG"});
  f->LBSame->Items()->Add("CGTTGG;Seq2>;");
  f->LBDifferent->Items()->Add("CGTT;Seq1>;CGTT;\r\nSeq2>;");
  const TNotifyEvent rule = std::exchange(f->EditLengthS->OnChange, nullptr);
  for (const char* length : {"4", "6", "25", "0", "", "x"}) {
    SCOPED_TRACE(length);
    f->EditLengthS->SetText(length);
    User::SelectRow(f->LBSame, 0);
    EXPECT_EQ(GreenByRow(), (std::vector<std::pair<int, int>>{{0, 0}, {151, 154}}));
    User::SelectRow(f->LBDifferent, 0);
    EXPECT_EQ(GreenByRow(), (std::vector<std::pair<int, int>>{{87, 90}, {151, 154}}));
  }
  f->EditLengthS->OnChange = rule;
}

// A search's row clicked after the length box has changed still ticks where
// the searched primer stands.
TEST_F(MapWindowTest, ARowFoundAtOneLengthTicksAfterTheBoxChanges) {
  Load({"Seq1", "Seq2"}, {"CGTTACGGTACCATGGTA", "CGTTACGGTACCATGGTA"});
  f->ComboTM->SetText("Basic");
  for (auto [box, text] : {std::pair{f->EditLengthS, "18"}, {f->EditGCS, "50"}, {f->EdRangeGC, "0"},
                           {f->TMUser, "54"}, {f->TMvar, "0"}}) {
    box->SetText(text);
  }
  User::Click(f->BtnPRIMERS);
  ASSERT_EQ(f->LBSame->Count(), 2);
  for (const char* length : {"25", ""}) {
    SCOPED_TRACE(length);
    f->EditLengthS->SetText(length);
    User::SelectRow(f->LBSame, 1);
    // Position 1 of 18 bases: x = Trunc(250 / 18) = 13.
    EXPECT_EQ(GreenByRow(), (std::vector<std::pair<int, int>>{{38, 41}, {38, 41}}));
  }
}

TEST_F(MapWindowTest, DeseleccionarClearsTheSixLists) {
  TListBox* const lists[] = {f->LBDifferent, f->LBSame, f->LBDifferentAS, f->LBSameAS, f->LBSameAllS, f->LBSameAllAS};
  for (TListBox* list : lists) {
    list->Items()->Add("ACGT");
    list->SetItemIndex(0);
  }
  f->ListBoxSense->Items()->Add("ACGT");
  f->ListBoxSense->SetItemIndex(0);
  f->Deseleccionar->Click();
  for (TListBox* list : lists) EXPECT_EQ(list->ItemIndex(), -1) << list->Name();
  EXPECT_EQ(f->ListBoxSense->ItemIndex(), 0);
}

// ---------------------------------------------------------------- length polymorphism

class PairMapTest : public MapWindowTest {
 protected:
  // Seq1 of 1054 bases, the longest; Del lacks its base 201, so the sense primer
  // stands at 101 in both and the downstream window at 311 and 310. Seq10 and
  // Other hold both primers but are not named by the row; Short lacks the
  // downstream window.
  void SetUp() override {
    MapWindowTest::SetUp();
    f->PanelDelIn->Show();
    std::mt19937 random(5);
    std::string seq1;
    for (int i = 0; i < 1054; ++i) seq1 += "ACGT"[random() % 4];
    std::string del = seq1;
    del.erase(200, 1);
    sense = seq1.substr(100, 20);
    downstream = seq1.substr(310, 20);
    Load({"Seq1", "Del", "Seq10", "Other", "Short"}, {seq1, del, seq1, seq1, seq1.substr(0, 300)});
    ASSERT_EQ(FirstPosition(seq1, sense), 101);
    ASSERT_EQ(FirstPosition(seq1, downstream), 311);
    ASSERT_EQ(FirstPosition(del, downstream), 310);
    f->EditLengthS->SetText("20");
    const std::string antisense = ReverseComplementOf(downstream);
    f->ListBoxSense->Items()->TakeLines({"AAAAAAAAAAAAAAAAAAAA", sense, sense});
    f->ListBoxAntiSense->Items()->TakeLines({"AAAAAAAAAAAAAAAAAAAA", antisense, antisense});
    f->LBSEQ->Items()->TakeLines({"Seq10>=1-Other>=2", "Seq1>=230-Del>=229", "Short>=230-Seq1>=229"});
  }

  static std::string ReverseComplementOf(const std::string& stretch) {
    std::string out(stretch.rbegin(), stretch.rend());
    for (char& c : out) c = c == 'A' ? 'T' : c == 'C' ? 'G' : c == 'G' ? 'C' : 'A';
    return out;
  }

  std::string sense, downstream;
};

// The worked value: Seq1's row gets the segment from x = 48 to x = 101, Del's
// from its own positions; rows not named by the pair get nothing, Seq10 included.
TEST_F(PairMapTest, ARowSelectsAllThreeListsAndDrawsTheSegmentOnItsTwoSequences) {
  const std::vector<std::pair<int, int>> segments = {{48, 101}, {48, 101}, {0, 0}, {0, 0}, {0, 0}};
  for (TListBox* TForm33::*clicked : {&TForm33::LBSEQ, &TForm33::ListBoxSense, &TForm33::ListBoxAntiSense}) {
    SCOPED_TRACE((f->*clicked)->Name());
    for (TListBox* list : {f->ListBoxSense, f->ListBoxAntiSense, f->LBSEQ}) list->SetItemIndex(0);
    User::SelectRow(f->*clicked, 1);
    EXPECT_EQ(f->ListBoxSense->ItemIndex(), 1);
    EXPECT_EQ(f->ListBoxAntiSense->ItemIndex(), 1);
    EXPECT_EQ(f->LBSEQ->ItemIndex(), 1);
    EXPECT_EQ(GreenByRow(), segments);
  }
  // A row naming a sequence without the downstream window draws nothing there
  // (no reversed rectangle), and still draws on its partner.
  User::SelectRow(f->LBSEQ, 2);
  EXPECT_EQ(GreenByRow(), (std::vector<std::pair<int, int>>{{48, 101}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}));
  // The rows are the primers: a length box that no longer says 20, or says
  // nothing, draws the same segments.
  for (const char* length : {"25", "12", ""}) {
    SCOPED_TRACE(length);
    f->EditLengthS->SetText(length);
    User::SelectRow(f->ListBoxSense, 1);
    EXPECT_EQ(GreenByRow(), segments);
  }
  f->EditLengthS->SetText("20");
  // The first row's primers occur nowhere: the map is drawn again without segments.
  User::SelectRow(f->ListBoxAntiSense, 0);
  EXPECT_EQ(f->LBSEQ->ItemIndex(), 0);
  EXPECT_EQ(GreenByRow(), (std::vector<std::pair<int, int>>(5, {0, 0})));
}

}  // namespace
}  // namespace quenvar
