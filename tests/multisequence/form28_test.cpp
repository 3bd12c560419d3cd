// Tests of the best-SNP report window on the headless widgetset: its layout,
// Close, the language switch following the main window's flag and its print,
// which reads the main window's files and conditions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "multisequence/bestsnpolprimers_form28.h"
#include "multisequence/primers2sequences_form33.h"
#include "support/headless_fixture.h"

namespace quenvar {
namespace {

using Lines = std::vector<std::string>;

// Indent that the report puts before file names, condition lines, primers and the headings of the
// two primer lists.
const std::string k5(5, ' ');

// Creates both windows for each test, because the report window takes its language, file list and
// conditions from the controls of the main one.
class Form28Test : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    // The base set-up comes first: app, used on the next lines, is not a member of this class but
    // comes from the base.
    HeadlessTest::SetUp();
    app->CreateForm(Form33);
    app->CreateForm(Form28);
    main = Form33;
    f = Form28;
  }
  void TearDown() override {
    HeadlessTest::TearDown();
    // Form33 and Form28 are globals that outlive the fixture, so they are cleared to keep a later
    // test from reaching this test's windows through them.
    Form33 = nullptr;
    Form28 = nullptr;
  }

  // Fills in what the report reads from the main window. The repeat limit is passed as text, so a
  // test can also give one that is no number.
  void MainWindowHolds(const std::string& flag, const std::string& repeat) {
    // Cleared first because the print test calls this once per language; otherwise the second
    // report would list four files instead of two.
    main->ListFiles->Clear();
    main->ListFiles->Items()->Add("CLRP human");
    main->ListFiles->Items()->Add("CLRP mouse");
    main->EditLengthS->SetText("22");
    main->EditGCS->SetText("50");
    main->EdRangeGC->SetText("10");
    main->EditRepeat->SetText(repeat);
    main->EditRepeatDint->SetText("2");
    main->TMUser->SetText("62");
    main->TMvar->SetText("4");
    main->LabelLanguaje->SetCaption(flag);
  }

  // Shorthands for the two globals, set in SetUp.
  TForm33* main = nullptr;
  TForm28* f = nullptr;
};

TEST_F(Form28Test, TheLayoutHoldsTheDesignTextsAndNothingShowsTheWindow) {
  EXPECT_FALSE(f->Visible());
  EXPECT_EQ(f->ClientWidth(), 613);
  EXPECT_EQ(f->ClientHeight(), 460);
  EXPECT_EQ(f->Caption(), "Best primers for SNP analysis");
  EXPECT_EQ(f->Font().Name(), "Tahoma");
  // Base-class pointers let labels and buttons share one table. The trailing spaces are part of
  // the captions and are compared too.
  const struct {
    TControl* control;
    const char* caption;
  } captions[] = {
      {f->Label1, "Best primers to avoid mispriming             "},
      {f->Label4, "Sense (5'->3')                    "},
      {f->Label6, "AntiSense (3'->5')                  "},
      {f->Label2, "Reverse and complementary          "},
      {f->BtnPRINT, "Print"},
      {f->ButtonCERRAR, "Close"},
      {f->Excel1, "Excel"},
      {f->LabelLanguaje, "En"},
      {f->ButtonIDIOMA, "Idioma"},
  };
  for (const auto& c : captions) EXPECT_EQ(c.control->Caption(), c.caption) << c.control->Name();
  EXPECT_EQ(f->Memo1->Lines()->Lines(),
            (Lines{"It is generally accepted that among the differential primers that are found in the ",
                   "comparison of sequences of nucleotides, the best ones to be used in the PCR are ",
                   "those that have the distinctive nucleotide at the extreme 3'; if Quenvar finds ",
                   "primers that are different in the sequences, the application will automatically will ",
                   "display this kind of  primers. Those are:"}));
  EXPECT_FALSE(f->Memo1->Enabled());
  // The casts give the braced list a single element type; without them the differing control
  // classes would stop the loop from compiling.
  for (TControl* hidden : {static_cast<TControl*>(f->LabelLanguaje), static_cast<TControl*>(f->ButtonIDIOMA),
                           static_cast<TControl*>(f->RPrint)}) {
    EXPECT_FALSE(hidden->Visible()) << hidden->Name();
  }
  // One empty line, not an empty list: the print has to remove it before it composes the report.
  EXPECT_EQ(f->RPrint->Lines()->Lines(), Lines{""});
  EXPECT_EQ(f->RPrint->Font().Name(), "Courier New");
  EXPECT_EQ(f->ListBoxS->Count() + f->ListBoxAS->Count(), 0);

  // The main window's work leaves it alone.
  main->BitEspanol->Click();
  // Turning the main window to Spanish neither opens this window nor translates it; its texts
  // change when its own ButtonIDIOMA is clicked.
  EXPECT_FALSE(f->Visible());
  EXPECT_EQ(f->Label1->Caption(), "Best primers to avoid mispriming             ");
}

// The window is shown and both lists filled first, since a window that starts hidden with empty
// lists would pass without Close doing anything.
TEST_F(Form28Test, CloseHidesTheWindowAndEmptiesBothLists) {
  f->Show();
  f->ListBoxS->Items()->Add("ACGTACGT");
  f->ListBoxAS->Items()->Add("TTGCAACG");
  User::Click(f->ButtonCERRAR);
  EXPECT_FALSE(f->Visible());
  EXPECT_EQ(f->ListBoxS->Count() + f->ListBoxAS->Count(), 0);
}

// Spanish runs first, so every text has to leave its English design value, and the English row
// then has to bring all of them back. The switch has its own English texts: the window's caption
// becomes "Primers", not the design's "Best primers for SNP analysis".
TEST_F(Form28Test, TheLanguageSwitchFollowsTheMainWindowsFlag) {
  const struct {
    const char* flag;
    Lines texts;  // ButtonCERRAR, BtnPRINT, window, Label1, Label4, Label6, Memo1, Label2
  } rows[] = {
      {"Es",
       {"Cerrar", "Imprimir", "Cebadores", "Mejores cebadores para evitar uniones del primer err\u00f3neas",
        "Sentido (5'->3')         ", "Antisentido (3'->5')              ",
        "Generalmente se acepta que los mejores cebadores que reconocen los polimorfismos de base \u00fanica son "
        "aquellos que tienen el nucle\u00f3tido diferencial en el extremo 3'. Estos son:",
        "Secuencias reversas y complementarias"}},
      {"En",
       {"Close", "Print", "Primers", "Best primers for SNP analysis", "Sense (5'->3')           ",
        "Antisense (3'->5')              ",
        "It is generally accepted that among the different primers, the best ones to recognize the SNP are those "
        "that have the differential nucleotide at the extreme 3'. These are:",
        "Sequences reverse and complementary"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.flag);
    main->LabelLanguaje->SetCaption(row.flag);
    // The button is invisible in the layout, so its Click is called directly instead of through
    // User::Click.
    f->ButtonIDIOMA->Click();
    EXPECT_EQ((Lines{f->ButtonCERRAR->Caption(), f->BtnPRINT->Caption(), f->Caption(), f->Label1->Caption(),
                     f->Label4->Caption(), f->Label6->Caption(), f->Memo1->Text(), f->Label2->Caption()}),
              row.texts);
    // This window's own flag label stays "En" even after the Spanish switch, which shows that the
    // flag read is the main window's.
    EXPECT_EQ(f->LabelLanguaje->Caption(), "En");
  }
  // Another flag changes nothing.
  main->LabelLanguaje->SetCaption("Fr");
  f->ButtonIDIOMA->Click();
  EXPECT_EQ(f->ButtonCERRAR->Caption(), "Close");
  EXPECT_EQ(f->Caption(), "Primers");
}

// A report is a heading part in the flag's language, with files and conditions, followed by a part
// common to every flag. An unknown flag such as "Fr" gets the common part alone.
TEST_F(Form28Test, PrintsTheListsWithTheMainWindowsFilesAndConditions) {
  f->Show();
  f->ListBoxS->Items()->Add("ACGTACGTAC");
  f->ListBoxAS->Items()->Add("GTACGTACGT");
  f->ListBoxAS->Items()->Add("TTTTACGTAC");
  // One sense primer against two antisense ones, so lists printed in the wrong order would show.
  const Lines common = {" ", "All primers are displayed 5'->3' ", " ", k5 + "PRIMERS SENSE", " ",
                        k5 + "ACGTACGTAC", " ", k5 + "PRIMERS ANTISENSE; reverse and complementary", " ",
                        k5 + "GTACGTACGT", k5 + "TTTTACGTAC"};
  const Lines files = {k5 + "CLRP human", k5 + "CLRP mouse", " "};
  Lines english = {"Application: Find similar/different primers. BEST PRIMERS", " ", "Files compared"};
  english.insert(english.end(), files.begin(), files.end());
  // The languages treat the repeat limit differently: for a limit of 1, English prints the number
  // plus one, ">=2", while Spanish prints the text as typed, ">=1". Only the English part ends
  // with the "All  " line.
  for (const std::string& line :
       {std::string("Conditions"), k5 + "Sense Primer Lenght= 22", k5 + "Proportion of GC= 50% \u00b1 10",
        k5 + "TM= 62 \u00b1 4", k5 + "No Nucleotide Repeats >=2", k5 + "Dinucleotide repeats allowed =2",
        std::string(" "), std::string("All  ")}) {
    english.push_back(line);
  }
  Lines spanish = {
      "Aplicaci\u00f3n: Encontrar cebadores que detectan polimorfismo de nucle\u00f3tido \u00fanico. Mejores Primers",
      " ", "Archivos comparados"};
  spanish.insert(spanish.end(), files.begin(), files.end());
  for (const std::string& line :
       {std::string("Condiciones del cebador y amplic\u00f3n:"), k5 + "Longitud cebador= 22",
        k5 + "Proporci\u00f3n of GC= 50% \u00b1 10", k5 + "TM= 62 \u00b1 4",
        k5 + "No repeticiones de nucleotidos >=1", k5 + "Repeticiones de dinucleotidos permitidas =2",
        std::string(" ")}) {
    spanish.push_back(line);
  }
  english.insert(english.end(), common.begin(), common.end());
  spanish.insert(spanish.end(), common.begin(), common.end());

  const struct {
    const char* flag;
    Lines lines;
  } rows[] = {{"En", english}, {"Es", spanish}, {"Fr", common}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.flag);
    MainWindowHolds(row.flag, "1");
    f->BtnPRINT->SetDown(false);
    // The dialog's answer is set before the click, because the dialog comes up while the click is
    // being handled.
    ws.ExpectPrintDialog(true);
    User::Click(f->BtnPRINT);
    // Stops the test here if nothing was printed, as back() on an empty list is undefined.
    ASSERT_FALSE(ws.Prints().empty());
    const ws::PrintJob& job = ws.Prints().back();
    EXPECT_EQ(job.title, "Primer");
    EXPECT_FALSE(job.landscape);
    EXPECT_EQ(job.font.name, "Courier New");
    // At 96 dots per inch, 10 points are 10 * 96 / 72 = 13.3 pixels, cut to 13.
    EXPECT_EQ(job.font.height, 13);  // 10 points
    EXPECT_FALSE(job.font.bold || job.font.italic || job.font.underline || job.font.strikeout);
    // Emptied before composing: the design's empty line does not lead the report.
    EXPECT_EQ(job.lines, row.lines);
    EXPECT_EQ(f->RPrint->Lines()->Count(), 0);
    EXPECT_FALSE(f->BtnPRINT->Down());
  }
  EXPECT_EQ(ws.Prints().size(), 3u);
}

// English has to convert the limit to a number to add one, so "two" raises an error and no job is
// printed. Spanish copies the text and prints it.
TEST_F(Form28Test, ARepeatLimitThatIsNoNumberFailsOnlyTheEnglishReport) {
  f->Show();
  MainWindowHolds("En", "two");
  ws.ExpectPrintDialog(true);
  ws.ExpectError("'two' is not a valid integer value");
  User::Click(f->BtnPRINT);
  EXPECT_TRUE(ws.Prints().empty());

  MainWindowHolds("Es", "two");
  ws.ExpectPrintDialog(true);
  User::Click(f->BtnPRINT);
  // Exactly one job: the Spanish one, with nothing left from the failed English attempt.
  ASSERT_EQ(ws.Prints().size(), 1u);
  // Index 10 follows the title, a blank, the files heading, two files, a blank, the conditions
  // heading, length, GC and TM, which take 0 to 9.
  EXPECT_EQ(ws.Prints()[0].lines[10], k5 + "No repeticiones de nucleotidos >=two");

  // A cancelled dialog empties the text and prints nothing.
  f->RPrint->Lines()->Add("left over");
  ws.ExpectPrintDialog(false);
  User::Click(f->BtnPRINT);
  // Still the single Spanish job from before the cancelled dialog.
  EXPECT_EQ(ws.Prints().size(), 1u);
  EXPECT_EQ(f->RPrint->Lines()->Count(), 0);
}

}  // namespace
}  // namespace quenvar
