// Tests of the single-sequence window's print on the headless widgetset: the
// report's lines in each form of the primer block, read back from the recorded
// jobs; the map job of a selected pair; the refusals; the conditions a search
// ran with; a report stopped by an error leaks nothing into the next.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "singlesequence/primers_form23.h"
#include "support/headless_fixture.h"

namespace quenvar {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kExampleLoaded =
    "This is a sequence of 1054 nucleotides. Primer conditions are fixed in the example. Click the button: Find "
    "Pairs of Primers to see the results.";
constexpr const char* kNoData = "There are  no data to print; please run the application";

class PrintWindowTest : public testing::HeadlessTest {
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

  // Fixed condition texts, so the header lines are known. Each box's rule
  // rewrites others (the Tm targets, their tolerances): written last, they stay.
  void SetConditions() {
    const std::pair<TEdit*, const char*> boxes[] = {
        {f->EditLengthS, "20"},   {f->EditLengthAS, "21"}, {f->EditGCS, "55"},  {f->EdRangeGC, "5"},
        {f->EditLengthMin, "100"}, {f->EditLengthMax, "900"}, {f->EditRepeat, "3"}, {f->EditDINT, "1"},
        {f->TMUser, "60"},        {f->TMUserAs, "61"},     {f->TMvar, "3"},      {f->TMVarAs, "4"},
    };
    for (const auto& [box, text] : boxes) box->SetText(text);
    for (const auto& [box, text] : boxes) ASSERT_EQ(box->Text(), text) << box->Name();
  }

  void SetRows(Lines sense, Lines antisense) {
    f->BtnClearList->Click();
    f->ListBoxSense->Items()->TakeLines(std::move(sense));
    f->ListBoxAntiSense->Items()->TakeLines(std::move(antisense));
  }

  // A press of the released button.
  void Print() {
    f->ButtonPRINT->SetDown(false);
    User::Click(f->ButtonPRINT);
  }

  static Lines Header(const std::string& file, const std::string& length) {
    return {"     Quenvar-PRIMER DESIGN",
            " ",
            "     " + file,
            " ",
            "     Sequence lenght= " + length,
            "     Sense primer lenght= 20",
            "     TM sense primer= 60 \u00b1 3",
            "     AntiSense Primer Lenght= 21",
            "     TM AntiSense primer= 61 \u00b1 4",
            "     Proportion of GC= 55% \u00b1 5",
            "     Amplified Segment= 100(MIN)-900(MAX)",
            "     No Nucleotide Repeats >=3",
            "     Allowed dinucleotide repeats  =1"};
  }

  static Lines Join(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }

  TForm23* f = nullptr;
};

TEST_F(PrintWindowTest, TheBlockInItsThreeForms) {
  const std::string sequence = "ACGTACGTAC\u00c6GT";  // 13 characters, 14 bytes
  const struct {
    const char* name;
    Lines sense, antisense;
    std::string file, given_primer;
    Lines expected_tail;
  } cases[] = {
      {"pairs side by side",
       {"1-ACGTA", "5-ACGTA"},
       {"TTTAC-90", "GGCAC-95"},
       "/data/seq one.vxl",
       "",
       {"     PRIMERS ",
        "     SENSE. 5'->3'                        ANTISENSE; reverse and complementary (3'->5')", " ",
        "     1-ACGTA       TTTAC-90", "     5-ACGTA       GGCAC-95", " "}},
      {"sense only, no file, a given primer",
       {"3-GTACG"},
       {},
       "",
       "ACGTA",
       {"     Search using the primer: ACGTA", " ", "     PRIMERS ", "     SENSE", " ", "     3-GTACG", " "}},
      {"antisense only",
       {},
       {"CCCGT-12", "AACGT-30", "TTGCA-44"},
       "x.txt",
       "",
       {"     PRIMERS ", "     ANTISENSE; reverse and complementary", " ", "     CCCGT-12", "     AACGT-30",
        "     TTGCA-44", " "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ws.ClearRecords();
    f->EditEnterPrimer->SetText(c.given_primer);
    SetConditions();
    f->RichEdit1->SetText(sequence);
    f->EditFile->SetText(c.file);
    SetRows(c.sense, c.antisense);
    ws.ExpectPrintDialog(true);
    Print();

    ASSERT_EQ(ws.Prints().size(), 1u);  // no pair selected: no map job
    const ws::PrintJob& job = ws.Prints()[0];
    EXPECT_EQ(job.title, "Primer");
    EXPECT_FALSE(job.landscape);
    Lines expected = Header(c.file, "13");
    if (c.given_primer.empty()) expected.push_back(" ");
    EXPECT_EQ(job.lines, Join(expected, c.expected_tail));
    EXPECT_EQ(f->RPrint->Lines()->Count(), 0);
    EXPECT_FALSE(f->ButtonPRINT->Down());
  }
}

TEST_F(PrintWindowTest, TheFontDialogsFontAtTenPointsPlain) {
  f->FontDialog1->Font.SetName("Arial");
  f->FontDialog1->Font.SetHeight(30);
  f->FontDialog1->Font.SetStyle(fsBold | fsItalic | fsUnderline | fsStrikeOut);
  SetRows({"1-AAAA"}, {"TTTT-9"});
  ws.ExpectPrintDialog(true);
  Print();
  ASSERT_EQ(ws.Prints().size(), 1u);
  const ws::FontDesc& font = ws.Prints()[0].font;
  EXPECT_EQ(font.name, "Arial");
  EXPECT_EQ(font.height, 13);  // 10 points at 96 pixels per inch
  EXPECT_FALSE(font.bold || font.italic || font.underline || font.strikeout);
}

TEST_F(PrintWindowTest, NoRowsOrACancelledDialogPrintNothingAndLeaveTheButtonDown) {
  ws.ExpectMessage(kNoData);
  Print();
  ASSERT_EQ(ws.Messages().size(), 1u);
  EXPECT_EQ(ws.Messages()[0].caption, "Quenvar");
  EXPECT_TRUE(f->ButtonPRINT->Down());

  // Spanish changes nothing: the message is English only.
  f->BitEspanol->Click();
  ws.ExpectMessage(kNoData);
  Print();
  EXPECT_TRUE(f->ButtonPRINT->Down());

  SetRows({"1-AAAA"}, {"TTTT-9"});
  f->Edit20->SetText("AAAA");
  f->Edit21->SetText("TTTT");
  ws.ExpectPrintDialog(false);
  Print();
  EXPECT_TRUE(ws.Prints().empty());
  EXPECT_TRUE(f->ButtonPRINT->Down());
}

TEST_F(PrintWindowTest, TheExampleSearchedThenASelectedPairPrintsItsConditionsAndTheMap) {
  ws.ExpectMessage(kExampleLoaded);
  User::Click(f->ButtonExample);
  const Lines searched = {f->EditLengthS->Text(), f->TMUser->Text(), f->TMvar->Text(), f->EditGCS->Text()};
  User::Click(f->BtnPRIMERS);
  ASSERT_EQ(f->ListBoxSense->Count(), 238);
  User::SelectRow(f->ListBoxSense, 0);
  ASSERT_EQ(f->Edit20->Text(), "AGCTGGCTCCATAACTTG");

  // Boxes edited after the search do not reach the report of its rows.
  f->EditLengthS->SetText("25");
  f->EditGCS->SetText("40");
  f->TMvar->SetText("7");
  ws.ExpectPrintDialog(true);
  Print();

  ASSERT_EQ(ws.Prints().size(), 2u);
  const Lines& lines = ws.Prints()[0].lines;
  ASSERT_EQ(lines.size(), 13u + 1 + 3 + 238 + 1);
  EXPECT_EQ(lines[4], "     Sequence lenght= 1054");
  EXPECT_EQ(lines[5], "     Sense primer lenght= " + searched[0]);
  EXPECT_EQ(lines[6], "     TM sense primer= " + searched[1] + " \u00b1 " + searched[2]);
  EXPECT_EQ(lines[9], "     Proportion of GC= " + searched[3] + "% \u00b1 2");
  EXPECT_EQ(lines[17], "     1-AGCTGGCTCCATAACTTG       TAGAGCACAGCTGTGCTT-451");
  EXPECT_EQ(lines.back(), " ");

  // The map: the picture of Image4 as drawn, its size and so its aspect kept.
  const ws::PrintJob& map = ws.Prints()[1];
  EXPECT_TRUE(map.lines.empty());
  EXPECT_FALSE(map.landscape);
  ASSERT_EQ(map.images.size(), 1u);
  TCanvas* canvas = f->Image4->Canvas();
  EXPECT_EQ(map.images[0].width, canvas->Width());
  EXPECT_EQ(map.images[0].height, canvas->Height());
  EXPECT_EQ(map.images[0].pixels, canvas->Device()->Pixels());
  EXPECT_GT(canvas->Width(), 0);
}

TEST_F(PrintWindowTest, AReportStoppedByAnErrorLeaksNothingIntoTheNext) {
  // Lists out of step (never left so by a search): the missing row stops the report.
  SetRows({"1-AAAA", "2-CCCC"}, {"TTTT-9"});
  ws.ExpectPrintDialog(true);
  ws.ExpectError("List index out of bounds (1)");
  Print();
  EXPECT_TRUE(ws.Prints().empty());
  EXPECT_EQ(f->RPrint->Lines()->Count(), 0);

  SetRows({"1-AAAA"}, {"TTTT-9"});
  ws.ExpectPrintDialog(true);
  Print();
  ASSERT_EQ(ws.Prints().size(), 1u);
  EXPECT_EQ(ws.Prints()[0].lines.size(), 13u + 1 + 3 + 1 + 1);
  EXPECT_EQ(ws.Prints()[0].lines[0], "     Quenvar-PRIMER DESIGN");
}

}  // namespace
}  // namespace quenvar
