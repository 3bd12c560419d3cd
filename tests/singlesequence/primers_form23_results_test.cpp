// Tests of the single-sequence window's result display on the headless
// widgetset: a click on either list (primer boxes, map, amplicon panel, the
// tagging of the displayed sequence), the emptying of the results, the find
// panel in both languages and the copy of a listed primer. The lists hold the
// rows the pair search gives for the window's example, or rows made here.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "example_template.h"
#include "platform/headless/raster_image.h"
#include "singlesequence/pair_search.h"
#include "singlesequence/primers_form23.h"
#include "singlesequence/sequence_display.h"
#include "support/headless_fixture.h"
#include "toolkit/funcioncomplementaria.h"
#include "toolkit/search_text.h"

namespace quenvar {
namespace {

using Lines = std::vector<std::string>;

std::string RandomBases(unsigned seed, std::size_t n) {
  std::mt19937 rng(seed);
  std::string s(n, 'A');
  for (char& c : s) c = "ACGT"[rng() & 3];
  return s;
}

// The rows of a pair of sites, as the pair search lists them.
std::string SenseRow(const std::string& sequence, int position, int length) {
  return std::to_string(position) + "-" + sequence.substr(static_cast<std::size_t>(position - 1), length);
}
std::string AntisenseRow(const std::string& sequence, int position, int length) {
  return ReverseComplement(sequence.substr(static_cast<std::size_t>(position - 1), length)) + "-" +
         std::to_string(position);
}

// What the displayed text shows at one character.
struct Shown {
  TColor color;
  int style;
  bool operator==(const Shown&) const = default;
};
void PrintTo(const Shown& s, std::ostream* os) { *os << "{color " << s.color << ", style " << s.style << "}"; }

const Shown kPlain{clBlack, 0};
const Shown kSegment{clBlack, fsUnderline};
const Shown kSenseSite{clGreen, fsUnderline};
const Shown kAntisenseSite{clRed, fsUnderline};

class ResultDisplayWindowTest : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ws.SetScreenSize(1280, 1024);
    app->Adopt(std::make_unique<TForm>(app.get()));
    Form23 = new TForm23(app.get());
    app->Adopt(std::unique_ptr<TCustomForm>(Form23));
    f = Form23;
    f->Show();
  }

  void TearDown() override {
    HeadlessTest::TearDown();
    Form23 = nullptr;
  }

  // The sequence as a paste leaves it: the clean copy and the ruler display.
  void ShowSequence(const std::string& sequence) {
    f->RichEdit1->SetText(sequence);
    display_ = singlesequence::SequenceDisplayLines(sequence);
    std::string text;
    for (const std::string& line : display_) text += (text.empty() ? "" : "\r\n") + line;
    f->RichEdit2->SetText(text);
  }

  void SetRows(Lines sense, Lines antisense) {
    f->BtnClearList->Click();
    f->ListBoxSense->Items()->TakeLines(std::move(sense));
    f->ListBoxAntiSense->Items()->TakeLines(std::move(antisense));
  }

  // The example's pair search, its rows as the engine gives them.
  void LoadExampleResults() {
    ShowSequence(kExampleTemplate);
    f->EditLengthS->SetText("18");
    f->EditLengthAS->SetText("18");
    auto rows = singlesequence::PairSearch(ToSearchText(kExampleTemplate),
                                           singlesequence::test_support::ExampleConditions());
    Lines sense, antisense;
    for (const auto& r : rows.sense_rows) sense.push_back(FromSearchText(r));
    for (const auto& r : rows.antisense_rows) antisense.push_back(FromSearchText(r));
    SetRows(std::move(sense), std::move(antisense));
    f->RadioSenseAS->SetChecked(true);
  }

  // Offset of base k (1-based) in the displayed text, a line break counting one.
  int BaseOffset(int k) const {
    const std::size_t line = static_cast<std::size_t>((k - 1) / 3070 * 3 + 2);
    int offset = 0;
    for (std::size_t i = 0; i < line; ++i) offset += static_cast<int>(display_[i].size()) + 1;
    return offset + (k - 1) % 3070;
  }

  Shown At(int offset) {
    f->RichEdit2->SetSelStart(offset);
    return {f->RichEdit2->SelAttributes()->Color(), f->RichEdit2->SelAttributes()->Style()};
  }
  Shown AtBase(int k) { return At(BaseOffset(k)); }

  // Every base from first to last shows `expected`.
  void ExpectBases(int first, int last, Shown expected) {
    for (int k = first; k <= last; ++k) {
      ASSERT_EQ(AtBase(k), expected) << "base " << k;
    }
  }

  std::vector<std::string> Amplicon() const {
    return {f->Edit27->Text(), f->Edit19->Text(), f->Edit24->Text(), f->Edit25->Text(), f->Edit26->Text(),
            f->Edit28->Text(), f->Edit29->Text(), f->Edit30->Text(), f->Edit31->Text(), f->EditTMAmplicon->Text()};
  }
  std::vector<std::string> PairEdits() const {
    return {f->Edit20->Text(), f->Edit32->Text(), f->Edit21->Text(), f->Edit33->Text()};
  }
  TColor MapPixel(int x, int y) { return f->Image4->Canvas()->Pixel(x, y); }

  void Spanish(bool spanish) { (spanish ? f->BitEspanol : f->BitEnglish)->Click(); }

  TForm23* f = nullptr;
  Lines display_;
};

TEST_F(ResultDisplayWindowTest, ClickingTheExamplesFirstPairShowsEverything) {
  LoadExampleResults();
  ASSERT_EQ(f->ListBoxSense->Count(), 238);
  ASSERT_EQ(f->ListBoxSense->Items()->Get(0), "1-AGCTGGCTCCATAACTTG");
  // Length boxes edited after the search change neither the segment nor the tagging.
  f->EditLengthS->SetText("5");
  f->EditLengthAS->SetText("30");

  User::SelectRow(f->ListBoxSense, 0);
  EXPECT_EQ(f->ListBoxAntiSense->ItemIndex(), 0);
  EXPECT_EQ(PairEdits(), (Lines{"AGCTGGCTCCATAACTTG", "1", "TAGAGCACAGCTGTGCTT", "451"}));
  EXPECT_TRUE(f->Panel5->Visible());
  EXPECT_TRUE(f->Panel2->Visible());
  EXPECT_EQ(Amplicon(),
            (Lines{"468", "81", "123", "156", "108", "17.30", "26.28", "33.33", "23.07", "82.9199981689453"}));

  // The map: the bar, the segment from column 25 to Trunc(451 x 425/1054) + 25 = 206, the texts.
  EXPECT_EQ(MapPixel(300, 45), clBlack);
  EXPECT_EQ(MapPixel(300, 47), clWhite);
  EXPECT_EQ(MapPixel(25, 47), clRed);
  EXPECT_EQ(MapPixel(205, 47), clRed);
  EXPECT_EQ(MapPixel(206, 47), clWhite);
  const auto& texts = dynamic_cast<headless::RasterImage&>(*f->Image4->Canvas()->Device()).Texts();
  ASSERT_GE(texts.size(), 6u);
  Lines drawn;
  for (auto t = texts.end() - 6; t != texts.end(); ++t) drawn.push_back(t->text);
  EXPECT_EQ(drawn, (Lines{"AGCTGGCTCCATAACTTG", "Sense (1)", "0", "1054", "Antisense (451)", "TAGAGCACAGCTGTGCTT"}));

  // The caret goes before the sense site, within its line: here the line's start.
  EXPECT_EQ(f->RichEdit2->SelStart(), BaseOffset(1));
  EXPECT_EQ(At(0), kPlain);                // the ruler
  EXPECT_EQ(At(BaseOffset(1) - 2), kPlain);  // the tick line
  ExpectBases(1, 18, kSenseSite);
  ExpectBases(19, 450, kSegment);
  ExpectBases(451, 468, kAntisenseSite);
  ExpectBases(469, 1054, kPlain);
}

TEST_F(ResultDisplayWindowTest, EitherListChoosesThePairWithItsOwnRow) {
  LoadExampleResults();
  const struct {
    const char* name;
    TListBox* list;
    int row;
  } clicks[] = {
      {"sense row 5", f->ListBoxSense, 5},
      // The sense list keeps its row 5 selected; the antisense click still wins.
      {"antisense row 17", f->ListBoxAntiSense, 17},
      {"antisense row 237", f->ListBoxAntiSense, 237},
      {"sense row 100", f->ListBoxSense, 100},
  };
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.name);
    User::SelectRow(c.list, c.row);
    EXPECT_EQ(f->ListBoxSense->ItemIndex(), c.row);
    EXPECT_EQ(f->ListBoxAntiSense->ItemIndex(), c.row);
    const std::string sense = f->ListBoxSense->Items()->Get(c.row);
    const std::string antisense = f->ListBoxAntiSense->Items()->Get(c.row);
    const std::size_t s = sense.find('-'), a = antisense.find('-');
    EXPECT_EQ(PairEdits(), (Lines{sense.substr(s + 1), sense.substr(0, s), antisense.substr(0, a),
                                  antisense.substr(a + 1)}));
    const int sense_at = std::stoi(sense.substr(0, s));
    const int antisense_at = std::stoi(antisense.substr(a + 1));
    EXPECT_EQ(f->Edit27->Text(), std::to_string(antisense_at - sense_at + 18));
    EXPECT_EQ(AtBase(sense_at), kSenseSite);
    EXPECT_EQ(AtBase(antisense_at + 17), kAntisenseSite);
    EXPECT_EQ(AtBase(antisense_at + 18), kPlain);
    // Nothing of an earlier pair stays tagged outside this one.
    if (sense_at > 1) {
      EXPECT_EQ(AtBase(sense_at - 1), kPlain);
    }
    EXPECT_EQ(MapPixel(25 + (sense_at + antisense_at) / 2 * 425 / 1054, 47), clRed);
  }
}

TEST_F(ResultDisplayWindowTest, ASegmentWithinOneMapColumnStillUpdatesEverything) {
  // On 1000 bases, positions 100 and 101 both fall in column 42.
  const std::string sequence = RandomBases(7, 1000);
  ShowSequence(sequence);
  SetRows({SenseRow(sequence, 100, 18)}, {AntisenseRow(sequence, 101, 18)});
  User::SelectRow(f->ListBoxSense, 0);
  // One column, outlined by the 2-pixel pen a pixel to either side.
  EXPECT_EQ(MapPixel(65, 47), clWhite);
  EXPECT_EQ(MapPixel(66, 47), clRed);
  EXPECT_EQ(MapPixel(67, 47), clRed);
  EXPECT_EQ(MapPixel(68, 47), clRed);
  EXPECT_EQ(MapPixel(69, 47), clWhite);
  EXPECT_TRUE(f->Panel2->Visible());
  EXPECT_EQ(f->Edit27->Text(), "19");
  EXPECT_EQ(AtBase(100), kSenseSite);
  EXPECT_EQ(AtBase(101), kAntisenseSite);  // the sites overlap: the antisense site is coloured last
  EXPECT_EQ(AtBase(118), kAntisenseSite);
  EXPECT_EQ(AtBase(119), kPlain);
}

TEST_F(ResultDisplayWindowTest, TaggingFollowsTrueSequencePositions) {
  // 3,300 bases in two display blocks; the primer at 3060 recurs at 40.
  std::string sequence = RandomBases(11, 3300);
  sequence.replace(39, 18, sequence.substr(3059, 18));
  ShowSequence(sequence);
  SetRows({SenseRow(sequence, 3060, 18), SenseRow(sequence, 3100, 18), "10-AAAAAAAAAAAAAAAAAA"},
          {AntisenseRow(sequence, 3200, 20), AntisenseRow(sequence, 3060, 18), AntisenseRow(sequence, 600, 18)});

  SCOPED_TRACE("a segment across the end of the first block");
  User::SelectRow(f->ListBoxSense, 0);
  ExpectBases(3060, 3070, kSenseSite);
  ExpectBases(3071, 3077, kSenseSite);
  ExpectBases(3078, 3199, kSegment);
  ExpectBases(3200, 3219, kAntisenseSite);
  EXPECT_EQ(AtBase(3220), kPlain);
  // The recurring primer's other occurrence and the second block's ruler and ticks stay plain.
  ExpectBases(40, 57, kPlain);
  const int second_ruler = BaseOffset(3060) + (3070 - 3059) + 1;
  for (int offset = second_ruler; offset < BaseOffset(3071); ++offset) ASSERT_EQ(At(offset), kPlain) << offset;
  EXPECT_EQ(f->Edit27->Text(), "160");

  // A sense site after its antisense site: both sites tagged, no segment,
  // and nothing left of the earlier pair.
  User::SelectRow(f->ListBoxAntiSense, 1);
  EXPECT_EQ(f->Edit27->Text(), "0");
  EXPECT_EQ(AtBase(3059), kPlain);
  ExpectBases(3060, 3077, kAntisenseSite);
  ExpectBases(3078, 3099, kPlain);
  ExpectBases(3100, 3117, kSenseSite);
  ExpectBases(3118, 3219, kPlain);

  // A primer the sequence does not hold at its position is not tagged.
  User::SelectRow(f->ListBoxSense, 2);
  EXPECT_EQ(f->Edit20->Text(), "AAAAAAAAAAAAAAAAAA");
  ExpectBases(10, 27, kPlain);
  ExpectBases(28, 599, kPlain);
  ExpectBases(600, 617, kAntisenseSite);
  EXPECT_TRUE(f->Panel2->Visible());
}

TEST_F(ResultDisplayWindowTest, OneFilledListShowsItsPrimerAndDrawsNothing) {
  const std::string sequence = RandomBases(3, 600);
  ShowSequence(sequence);
  SetRows({SenseRow(sequence, 12, 20), SenseRow(sequence, 40, 20)}, {});
  const auto before = f->Image4->Canvas()->Pixel(25, 47);
  User::SelectRow(f->ListBoxSense, 1);
  EXPECT_EQ(PairEdits(), (Lines{sequence.substr(39, 20), "40", "", ""}));
  EXPECT_EQ(f->ListBoxAntiSense->ItemIndex(), -1);
  EXPECT_FALSE(f->Panel5->Visible());
  EXPECT_FALSE(f->Panel2->Visible());
  EXPECT_EQ(f->Image4->Canvas()->Pixel(25, 47), before);
  EXPECT_EQ(AtBase(40), kPlain);
}

TEST_F(ResultDisplayWindowTest, ARowWithoutAPositionReachesTheErrorBox) {
  ShowSequence("ACGTACGTACGTACGTACGTACGTACGT");
  SetRows({"x-ACGT"}, {"ACGT-9"});
  ws.ExpectError("'x' is not a valid integer value");
  User::SelectRow(f->ListBoxSense, 0);
  EXPECT_EQ(f->Edit20->Text(), "ACGT");  // written before the position was read
  EXPECT_FALSE(f->Panel2->Visible());
}

TEST_F(ResultDisplayWindowTest, ClearListEmptiesTheResultsAndKeepsTheMap) {
  LoadExampleResults();
  User::SelectRow(f->ListBoxSense, 3);
  f->SmoothLabel3->Show();
  f->ListBox1->Items()->Add("display line");
  f->ListBoxSave->Items()->Add("header line");
  f->BtnClearList->Click();
  EXPECT_EQ(f->ListBoxSense->Count() + f->ListBoxAntiSense->Count() + f->ListBox1->Count(), 0);
  EXPECT_GT(f->ListBoxSave->Count(), 0);
  EXPECT_EQ(f->Edit20->Text(), "");
  EXPECT_EQ(f->Edit21->Text(), "");
  EXPECT_NE(f->Edit32->Text(), "");
  EXPECT_FALSE(f->SmoothLabel3->Visible());
  EXPECT_TRUE(f->Panel5->Visible());
  EXPECT_TRUE(f->Panel2->Visible());
}

TEST_F(ResultDisplayWindowTest, FindPanelInBothLanguages) {
  ShowSequence("ACGT");
  const struct {
    const char* name;
    bool sense;    // which list's "Find" opens the panel
    const char* typed;
    int selected;  // the row selected after the search; -1: the "not in the list" message
  } cases[] = {
      {"in several rows: the last", true, "ACGT", 2},
      {"typed in lower case", true, "ggacgt", 2},
      {"only the position digits", false, "40", 0},
      {"only in the last row", false, "CCCGTA", 2},
      {"the dash and the position", false, "T-12", 1},
      {"in no row", true, "GGGG", -1},
      {"in the other list only", false, "TTACGT", -1},
  };
  for (const bool spanish : {false, true}) {
    Spanish(spanish);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (spanish ? " (es)" : " (en)"));
      SetRows({"12-ACGTAC", "3-TTACGT", "120-GGACGT"}, {"GTACGT-40", "ACGTTT-12", "CCCGTA-77"});
      f->ListBoxSense->SetItemIndex(1);
      f->Edit20->SetText("TTACGT");
      TListBox* list = c.sense ? f->ListBoxSense : f->ListBoxAntiSense;
      TListBox* other = c.sense ? f->ListBoxAntiSense : f->ListBoxSense;
      const int other_row = other->ItemIndex();
      User::Click(c.sense ? f->ButtonFindS : f->ButtonFindAS);
      ASSERT_TRUE(f->PanelFind->Visible());
      EXPECT_TRUE((c.sense ? f->RadioSense : f->RadioASense)->Checked());
      User::Type(f->EditFind, c.typed);
      const int before = list->ItemIndex();
      if (c.selected < 0) {
        ws.ExpectMessage(spanish ? "Ese primer no est\xC3\xA1 en la lista" : "That primer is not in the list");
      }
      User::Click(f->Image3);
      EXPECT_EQ(list->ItemIndex(), c.selected < 0 ? before : c.selected);
      EXPECT_EQ(f->PanelFind->Visible(), c.selected < 0);
      // A selection by the find panel is no click: nothing else changes.
      EXPECT_EQ(other->ItemIndex(), other_row);
      EXPECT_EQ(f->Edit20->Text(), "TTACGT");
      EXPECT_TRUE(ws.Leftovers().empty());
      if (f->PanelFind->Visible()) User::Click(f->Image2);
      EXPECT_FALSE(f->PanelFind->Visible());
    }
  }
}

TEST_F(ResultDisplayWindowTest, FindPanelRefusalsInBothLanguages) {
  ShowSequence("ACGT");
  for (const bool spanish : {false, true}) {
    SCOPED_TRACE(spanish ? "es" : "en");
    Spanish(spanish);
    const char* run_first =
        spanish ? "Por favor corra la aplicaci\xC3\xB3n para encontrar primers" : "Please run the application to find primers";
    // Empty lists: the panel stays closed; only the sense button releases "Find pairs of primers".
    SetRows({}, {"GTACGT-40"});
    f->BtnPRIMERS->SetDown(true);
    ws.ExpectMessage(run_first);
    User::Click(f->ButtonFindS);
    EXPECT_FALSE(f->PanelFind->Visible());
    EXPECT_FALSE(f->BtnPRIMERS->Down());
    SetRows({"12-ACGTAC"}, {});
    f->BtnPRIMERS->SetDown(true);
    ws.ExpectMessage(run_first);
    User::Click(f->ButtonFindAS);
    EXPECT_FALSE(f->PanelFind->Visible());
    EXPECT_TRUE(f->BtnPRIMERS->Down());
    // An empty search text.
    User::Click(f->ButtonFindS);
    User::Type(f->EditFind, "");
    ws.ExpectMessage(spanish ? "Por favor introduzca la secuencia de nucleotidos del cebador que busca"
                             : "Please enter the nucleotide sequence of the primer you search");
    User::Click(f->Image3);
    EXPECT_TRUE(f->PanelFind->Visible());
    EXPECT_EQ(f->ListBoxSense->ItemIndex(), -1);
    User::Click(f->Image2);
    EXPECT_TRUE(ws.Leftovers().empty());
  }
}

TEST_F(ResultDisplayWindowTest, CopyFromAListTakesTheSelectedRowsPrimer) {
  SetRows({"12-ACGTACGTACGTACGTACGT", "3-TTACGT"}, {"GTACGTAAACCC-40"});
  // A length box edited since the search cuts nothing.
  f->EditLengthS->SetText("4");
  f->EditLengthAS->SetText("4");
  ws.SetClipboardText("before");
  f->CopyListedPrimer(f->ListBoxSense);  // no row selected: nothing copied, no error
  EXPECT_EQ(ws.ClipboardText(), "before");
  f->ListBoxSense->SetItemIndex(0);
  f->CopyListedPrimer(f->ListBoxSense);
  EXPECT_EQ(ws.ClipboardText(), "ACGTACGTACGTACGTACGT");
  f->ListBoxAntiSense->SetItemIndex(0);
  f->CopyListedPrimer(f->ListBoxAntiSense);
  EXPECT_EQ(ws.ClipboardText(), "GTACGTAAACCC");
}

}  // namespace
}  // namespace quenvar
