// Tests of the main window's printed reports on the headless widgetset: the
// print-selection panel, each radio button's report in both languages, the
// length-polymorphism report, the conditions a search ran with, a cancelled
// dialog and a repeat limit that is not a number. Read back from the captured print.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "multisequence/primers2sequences_form33.h"
#include "support/headless_fixture.h"

namespace quenvar {
namespace {

using Lines = std::vector<std::string>;

// Indents and column gaps of the reports. Lines are compared character by character, so the blanks
// at the end of a title count too.
const std::string k5(5, ' ');
const std::string k8(8, ' ');
const std::string k10(10, ' ');

// Drives Form33 on the headless widgetset, where a print is kept as a job whose title, font and
// lines can be read back.
class MainWindowPrintTest : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    // The base fixture has to come first, because it provides the application that creates the
    // form.
    HeadlessTest::SetUp();
    app->CreateForm(Form33);
    f = Form33;
    f->Show();
  }
  void TearDown() override {
    // The global pointer is cleared after the base has taken the application down, so no later
    // test finds the old form through it.
    HeadlessTest::TearDown();
    Form33 = nullptr;
  }

  // The records and names as the sequence input leaves them.
  void Load(const Lines& names, const Lines& sequences) {
    f->ListFiles->Clear();
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
      f->ListFiles->Items()->Add(names[i]);
      // Two records give "CLRP human>ACGT<\r\nCLRP mouse>ACGA<": the line break stands between
      // records and not after the last. There must be a sequence for each name, since both are
      // read at the same index.
      text += (i ? "\r\n" : "") + names[i] + ">" + sequences[i] + "<";
    }
    f->REsecuence->SetText(text);
  }

  // The targets last, so that a box's change rules cannot overwrite them.
  void SetConditions(const std::string& length, const std::string& gc, const std::string& gc_range,
                     const std::string& mono, const std::string& dint, const std::string& tm,
                     const std::string& tm_range) {
    f->EditLengthS->SetText(length);
    f->EditGCS->SetText(gc);
    f->EdRangeGC->SetText(gc_range);
    f->ComboTM->SetText("Basic");
    f->EditRepeat->SetText(mono);
    f->EditRepeatDint->SetText(dint);
    f->TMUser->SetText(tm);
    f->TMvar->SetText(tm_range);
  }

  static void Fill(TListBox* list, const Lines& rows) {
    list->Clear();
    for (const auto& row : rows) list->Items()->Add(row);
  }

  // Print, then a radio button: one job, whose lines are returned.
  Lines PrintWith(TRadioButton* radio) {
    // The job count is taken before anything is clicked, so that LastJobLines can tell that
    // exactly one job was added.
    const std::size_t before = ws.Prints().size();
    User::Click(f->BtnPRINT);
    EXPECT_TRUE(f->Panel2->Visible());
    // The panel opens with RadioButton4 checked, whatever was chosen the time before. The report
    // buttons thus start unchecked, and the same report can be chosen twice in a row.
    EXPECT_TRUE(f->RadioButton4->Checked());
    EXPECT_FALSE(f->RadioButton5->Visible());
    EXPECT_TRUE(f->BtnPRINT->Down());
    EXPECT_EQ(ws.Prints().size(), before);  // nothing printed until a choice
    // The dialog's answer is set up just before the radio button, as that click is what prints.
    ws.ExpectPrintDialog(true);
    User::Click(radio);
    EXPECT_FALSE(f->Panel2->Visible());
    return LastJobLines(before);
  }

  // Checks what all the reports share, the job's title, orientation and font, and that the form is
  // left ready for the next print: the report text emptied and the print button up.
  Lines LastJobLines(std::size_t before) {
    EXPECT_EQ(ws.Prints().size(), before + 1);
    // An ASSERT cannot be used in a function that returns a value, so this return keeps back()
    // from being called on an empty list and from reading an older job.
    if (ws.Prints().size() != before + 1) return {};
    const ws::PrintJob& job = ws.Prints().back();
    EXPECT_EQ(job.title, "Primer");
    EXPECT_FALSE(job.landscape);
    EXPECT_EQ(job.font.name, "Courier New");
    EXPECT_EQ(job.font.height, 15);
    EXPECT_FALSE(job.font.bold || job.font.italic);
    EXPECT_EQ(f->RPrint->Lines()->Count(), 0);
    EXPECT_FALSE(f->BtnPRINT->Down());
    return job.lines;
  }

  TForm33* f = nullptr;
};

// The head of the radio-button reports; conditions always in English, the
// repeat limit as typed.
Lines Head(bool english, const Lines& files, const std::string& repeat) {
  Lines head = {"Quenvar", " ",
                english ? "Application: Find similar/different primers"
                        : "Aplicaci\u00f3n: Encontrar cebadores que detectan polimorfismo de nucle\u00f3tido \u00fanico",
                " ", english ? "Files compared" : "Archivos comparados"};
  for (const auto& file : files) head.push_back(k5 + file);
  // Apart from the repeat limit the condition values are fixed, so a test that uses this head must
  // first set length 22, GC 50 and 10, Tm 62 and 4, and dinucleotides 2. "Conditions" stands at
  // index 6 plus the number of files.
  const Lines rest = {" ",
                      "Conditions",
                      k5 + "Sense Primer Lenght= 22",
                      k5 + "Proportion of GC= 50% \u00b1 10",
                      k5 + "TM= 62 \u00b1 4",
                      k5 + "No Nucleotide Repeats >=" + repeat,
                      k5 + "Dinucleotide repeats allowed =2",
                      " ",
                      "All primers are displayed 5'->3' ",
                      " "};
  head.insert(head.end(), rest.begin(), rest.end());
  return head;
}

Lines Concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Runs the three reports in English and then in Spanish with the same rows. The antisense lists
// stay empty, so their titles are followed by no rows.
TEST_F(MainWindowPrintTest, EachRadioButtonPrintsTheHeadAndItsBlocksInEitherLanguage) {
  Load({"CLRP human", "CLRP mouse"}, {"ACGT", "ACGA"});
  SetConditions("22", "50", "10", "1", "2", "62", "4");
  // Whole items, the occurrence text included.
  Fill(f->LBSame, {"ACGT;Seq1>;ACGT;\r\nSeq2>;"});
  // The second item holds a line break but stays one element of the job's lines, because items are
  // printed whole and not split.
  Fill(f->LBDifferent, {"AACG;Seq1>;", "CGTA;\r\nSeq2>;"});
  const Lines same = {"Identical sense primers in pairs of sequences" + k10, "ACGT;Seq1>;ACGT;\r\nSeq2>;", " ",
                      "Identical antisense primers in pairs of sequences" + k10};
  const Lines unique = {"Sense primers that are unique in the sequences" + k10, "AACG;Seq1>;", "CGTA;\r\nSeq2>;", " ",
                        "Antisense primers that are unique in the sequences" + k10};
  // The report of all lists words its titles without "the" before "sequences", and it closes each
  // half with a blank line, which the single reports do not.
  const Lines all_unique = {"Sense primers that are unique in sequences" + k10, "AACG;Seq1>;", "CGTA;\r\nSeq2>;", " ",
                            "Antisense primers that are unique in sequences" + k10, " "};
  const struct {
    const char* name;
    TRadioButton* radio;
    Lines blocks;
  } rows[] = {
      {"identical in pairs", f->RadioButton1, same},
      {"unique", f->RadioButton2, unique},
      {"all", f->RadioButton3, Concat({all_unique, same, {" "}})},
  };
  for (const bool spanish : {false, true}) {
    (spanish ? f->BitEspanol : f->BitEnglish)->Click();
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(row.name) + (spanish ? " (es)" : " (en)"));
      // The same blocks are expected in both rounds: the language changes the head, while the list
      // titles stay English.
      EXPECT_EQ(PrintWith(row.radio), Concat({Head(!spanish, {"CLRP human", "CLRP mouse"}, "1"), row.blocks}));
    }
  }
  // Any flag other than "En" takes the Spanish head.
  f->LabelLanguaje->SetCaption("Fr");
  EXPECT_EQ(PrintWith(f->RadioButton2), Concat({Head(false, {"CLRP human", "CLRP mouse"}, "1"), unique}));
}

// With no files and no rows each title is still printed, with a blank line between them. The
// second round shows that the first left no text behind that would be printed again.
TEST_F(MainWindowPrintTest, EmptyListsPrintTitlesAndTheSameChoiceTwicePrintsTwice) {
  Load({}, {});
  SetConditions("22", "50", "10", "1", "2", "62", "4");
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(PrintWith(f->RadioButton1),
              Concat({Head(true, {}, "1"),
                      {"Identical sense primers in pairs of sequences" + k10, " ",
                       "Identical antisense primers in pairs of sequences" + k10}}));
  }
  EXPECT_EQ(ws.Prints().size(), 2u);
}

TEST_F(MainWindowPrintTest, CancelImageAndCancelledDialogPrintNothing) {
  // Marks the report text, so that a cancel which clears or rebuilds it would be noticed.
  f->RPrint->Lines()->Add("left over");
  // The picture and the word "Cancel" beside it both close the panel.
  for (TControl* cancel : std::initializer_list<TControl*>{f->Image2, f->Label24}) {
    SCOPED_TRACE(cancel->Name());
    User::Click(f->BtnPRINT);
    ASSERT_TRUE(f->Panel2->Visible());
    User::Click(cancel);
    EXPECT_FALSE(f->Panel2->Visible());
    // The empty first line was there before the marker was added. A cancel from the panel leaves
    // the text alone, unlike a cancelled dialog, which empties it.
    EXPECT_EQ(f->RPrint->Lines()->Lines(), (Lines{"", "left over"}));  // untouched
    EXPECT_TRUE(ws.Prints().empty());
  }

  // A cancelled dialog empties the text and releases the button.
  User::Click(f->BtnPRINT);
  // The false stands for a user who cancels the dialog. By then the report has been chosen, so the
  // panel must close although nothing is printed.
  ws.ExpectPrintDialog(false);
  User::Click(f->RadioButton3);
  EXPECT_TRUE(ws.Prints().empty());
  EXPECT_EQ(f->RPrint->Lines()->Count(), 0);
  EXPECT_FALSE(f->BtnPRINT->Down());
  EXPECT_FALSE(f->Panel2->Visible());
}

// The cancel spot of the panel shows a picture of its own size (a BMP, read from its header).
TEST_F(MainWindowPrintTest, TheCancelImageShowsAPictureOfItsSize) {
  const std::string& bmp = f->Image2->Picture.data;
  // The height field takes bytes 22 to 25, so a shorter picture would be read past its end.
  ASSERT_GT(bmp.size(), 26u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  auto le32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    // BMP numbers are stored lowest byte first, so the loop starts at the fourth byte: 2C 01 00 00
    // becomes 0x12C, or 300. The cast to unsigned char stops a byte of 0x80 or more from being
    // extended with sign bits.
    for (std::size_t i = 4; i-- > 0;) v = v << 8 | static_cast<unsigned char>(bmp[at + i]);
    return v;
  };
  // In a BMP header the width is at byte 18 and the height at byte 22.
  EXPECT_EQ(le32(18), static_cast<std::uint32_t>(f->Image2->Width()));
  EXPECT_EQ(le32(22), static_cast<std::uint32_t>(f->Image2->Height()));
}

// Seq2 holds one more base between the primers of each pair.
class LengthPolymorphismPrintTest : public MainWindowPrintTest {
 protected:
  // The conditions let every window of four bases through: GC of 50 plus or minus 50 covers 0 to
  // 100, and the basic Tm of four bases lies between 8 and 16, which is 12 plus or minus 4. The
  // rows thus depend on the sequences alone.
  void SetUp() override {
    MainWindowPrintTest::SetUp();
    Load({"Seq1", "Seq2"}, {"CATGCTAGTC", "CATGCTTAGTC"});
    SetConditions("4", "50", "50", "3", "3", "12", "4");
    User::Click(f->BtnFindLP);
    ASSERT_TRUE(f->PanelDelIn->Visible());
    ASSERT_EQ(f->ListBoxSense->Count(), 6);
  }

  Lines Print() {
    const std::size_t before = ws.Prints().size();
    // The panel is opened by hand to show that a length-polymorphism print closes it and does not
    // wait for a choice.
    f->Panel2->Show();
    ws.ExpectPrintDialog(true);
    User::Click(f->BtnPRINT);
    EXPECT_FALSE(f->Panel2->Visible());
    return LastJobLines(before);
  }

  // ACTA is the reverse complement of TAGT, which covers bases 6 to 9 of Seq1 and 7 to 10 of Seq2.
  // CATG starts at base 1, so the lengths are 9 and 10; ATGC and TGCT start one and two bases
  // later and give 8 and 9, then 7 and 8. Three primer pairs, each listed with either sequence
  // first, make the six rows.
  const Lines table_ = {
      k10 + "Sense Primers in pairs                   Antisense primers in pairs                  Length between "
            "primers in sequence pairs",
      k10 + "CATG" + k8 + "ACTA" + k8 + "Seq1>=9-Seq2>=10",  k10 + "ATGC" + k8 + "ACTA" + k8 + "Seq1>=8-Seq2>=9",
      k10 + "TGCT" + k8 + "ACTA" + k8 + "Seq1>=7-Seq2>=8",  k10 + "CATG" + k8 + "ACTA" + k8 + "Seq2>=10-Seq1>=9",
      k10 + "ATGC" + k8 + "ACTA" + k8 + "Seq2>=9-Seq1>=8",  k10 + "TGCT" + k8 + "ACTA" + k8 + "Seq2>=8-Seq1>=7"};
};

TEST_F(LengthPolymorphismPrintTest, PrintsTheTableAtOnceWithTheHeadOfTheFlag) {
  // The title row is put together from two literals with long runs of blanks; its length guards
  // against a blank lost in editing.
  ASSERT_EQ(table_[0].size(), 135u);
  // This report prints the repeat limit plus one: 3 was typed and ">=4" is expected. The
  // dinucleotide limit is printed as typed.
  const Lines english = {"Quenvar", " ", "Application: Find primers that detect length polymorphism", " ",
                         "Files compared", k5 + "Seq1", k5 + "Seq2", " ", "Conditions",
                         k5 + "Sense Primer Lenght= 4", k5 + "Proportion of GC= 50% \u00b1 50",
                         k5 + "TM= 12 \u00b1 4", k5 + "No Nucleotide Repeats >=4",
                         k5 + "Dinucleotide repeats allowed =3", " ", "All primers are displayed 5'->3' "};
  // Spanish conditions, but the repeat line keeps its English words.
  const Lines spanish = {"Quenvar", " ",
                         "Aplicaci\u00f3n: Encontrar cebadores que detectan polimorfismo de longitud", " ",
                         "Archivos comparados", k5 + "Seq1", k5 + "Seq2", " ",
                         "Condiciones del cebador y amplic\u00f3n:", k5 + "Longitud cebador= 4",
                         k5 + "Proporci\u00f3n of GC= 50% \u00b1 50", k5 + "TM= 12 \u00b1 4",
                         k5 + "No Nucleotide Repeats >=4", k5 + "Repeticiones de dinucleotidos permitidas =3", " ",
                         "Todos los primers se muestran en sentido 5'->3' "};
  // The table follows the head directly, without the blank line that ends the head of the
  // radio-button reports.
  EXPECT_EQ(Print(), Concat({english, table_}));
  f->LabelLanguaje->SetCaption("Es");
  EXPECT_EQ(Print(), Concat({spanish, table_}));
  // Neither flag: no head at all.
  f->LabelLanguaje->SetCaption("Fr");
  EXPECT_EQ(Print(), table_);
}

TEST_F(LengthPolymorphismPrintTest, ReportsPrintTheConditionsTheRowsWereSearchedWith) {
  // Changes every condition after the search. None of these values may show up in the report,
  // because the rows were not found with them.
  SetConditions("30", "40", "5", "1", "1", "70", "2");
  const Lines lines = Print();
  ASSERT_GT(lines.size(), 13u);
  // Five head lines, two file names and a blank come before "Conditions", which puts it at index
  // 8. The slice takes it and the five condition lines.
  EXPECT_EQ(Lines(lines.begin() + 8, lines.begin() + 14),
            (Lines{"Conditions", k5 + "Sense Primer Lenght= 4", k5 + "Proportion of GC= 50% \u00b1 50",
                   k5 + "TM= 12 \u00b1 4", k5 + "No Nucleotide Repeats >=4", k5 + "Dinucleotide repeats allowed =3"}));

  // The next search keeps its own; in the normal mode the limit prints as typed.
  SetConditions("4", "50", "0", "1", "1", "12", "0");
  Load({"Seq1", "Seq2"}, {"AACGTT", "ACGTAA"});
  User::Click(f->BtnPRIMERS);
  // ACGT is the one run of four bases that both records hold. The count makes sure that the search
  // has really run and replaced the conditions kept from the first one.
  ASSERT_EQ(f->LBSame->Count(), 2);
  SetConditions("30", "40", "5", "7", "7", "70", "2");
  const Lines unique = PrintWith(f->RadioButton1);
  ASSERT_GT(unique.size(), 13u);
  EXPECT_EQ(Lines(unique.begin() + 8, unique.begin() + 14),
            (Lines{"Conditions", k5 + "Sense Primer Lenght= 4", k5 + "Proportion of GC= 50% \u00b1 0",
                   k5 + "TM= 12 \u00b1 0", k5 + "No Nucleotide Repeats >=1", k5 + "Dinucleotide repeats allowed =1"}));

  // Once the rows are cleared, no search stands behind the report: the boxes print.
  User::Click(f->BtnReset);
  SetConditions("30", "40", "5", "7", "7", "70", "2");
  const Lines cleared = PrintWith(f->RadioButton1);
  ASSERT_GT(cleared.size(), 11u);
  // The reset empties the file list too, so "Conditions" moves up from index 8 to 6.
  EXPECT_EQ(Lines(cleared.begin() + 6, cleared.begin() + 12),
            (Lines{"Conditions", k5 + "Sense Primer Lenght= 30", k5 + "Proportion of GC= 40% \u00b1 5",
                   k5 + "TM= 70 \u00b1 2", k5 + "No Nucleotide Repeats >=7", k5 + "Dinucleotide repeats allowed =7"}));
}

TEST_F(MainWindowPrintTest, ARepeatLimitThatIsNoNumberFailsTheLengthPolymorphismReport) {
  // No search ran: the boxes as they stand.
  f->PanelDelIn->Show();
  // The length-polymorphism report adds one to the limit and so has to convert the text to a
  // number, which fails here. Showing PanelDelIn is enough to select that report.
  f->EditRepeat->SetText("two");
  ws.ExpectPrintDialog(true);
  ws.ExpectError("'two' is not a valid integer value");
  User::Click(f->BtnPRINT);
  EXPECT_TRUE(ws.Prints().empty());
  // The error ends the report before the step that releases the button, so it stays down.
  EXPECT_TRUE(f->BtnPRINT->Down());

  // The print-selection reports print the text unchanged.
  f->PanelDelIn->Hide();
  // Released by hand, so that the next click starts from the same state as in the other tests.
  f->BtnPRINT->SetDown(false);
  const Lines lines = PrintWith(f->RadioButton2);
  ASSERT_GT(lines.size(), 10u);
  // No files are listed, so "Conditions" is at index 6, and the repeat limit, its fourth line, is
  // at index 10.
  EXPECT_EQ(lines[10], k5 + "No Nucleotide Repeats >=two");
}

}  // namespace
}  // namespace quenvar
