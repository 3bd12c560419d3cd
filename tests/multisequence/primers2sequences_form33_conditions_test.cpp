// Tests of the main window's primer conditions on the headless widgetset: the
// suggested Tm as the boxes show it, the change rules, "Help", the comma cut,
// "Default values", "Clear all" and the two list-clearing procedures, in both
// languages and both decimal separators.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "multisequence/primers2sequences_form33.h"
#include "support/headless_fixture.h"

namespace quenvar {
namespace {

// The condition boxes: length, %GC, %GC tolerance, Tm, Tm tolerance, formula,
// mononucleotide and dinucleotide limits.
using Boxes = std::vector<std::string>;

class ConditionsTest : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    Form33 = nullptr;
    form = new TForm33(app.get());
    app->Adopt(std::unique_ptr<TCustomForm>(form));
    form->Show();
  }

  void TearDown() override {
    HeadlessTest::TearDown();
    Form33 = nullptr;
  }

  Boxes Conditions() const {
    return {form->EditLengthS->Text(), form->EditGCS->Text(), form->EdRangeGC->Text(),
            form->TMUser->Text(),      form->TMvar->Text(),   form->ComboTM->Text(),
            form->EditRepeat->Text(),  form->EditRepeatDint->Text()};
  }

  void SetLanguage(bool spanish) { User::Click(spanish ? form->BitEspanol : form->BitEnglish); }

  TForm33* form = nullptr;
};

struct Setting {
  const char* name;
  bool spanish;
  char separator;
};
const Setting kSettings[] = {{"English, full stop", false, '.'},
                             {"English, comma", false, ','},
                             {"Spanish, full stop", true, '.'},
                             {"Spanish, comma", true, ','}};

TEST_F(ConditionsTest, StartsWithTheStoredConditions) {
  EXPECT_EQ(Conditions(), (Boxes{"0", "0", "0", "0", "0", "Simple", "1", "1"}));
  EXPECT_EQ(form->ComboTM->ItemIndex(), -1);
  EXPECT_EQ(form->ComboTM->Items()->Lines(), (std::vector<std::string>{"Basic", "Simple", "Salt 50mM", "Help"}));
  const struct {
    TUpDown* updown;
    TEdit* box;
    int min, max;
  } updowns[] = {{form->UpDown3, form->EditLengthS, 0, 100}, {form->UpDown5, form->EditGCS, 0, 100},
                 {form->UpDown1, form->EdRangeGC, 0, 100},   {form->UpDown4, form->TMvar, 0, 100},
                 {form->UpDown2, form->EditRepeat, 1, 100},  {form->UpDown10, form->EditRepeatDint, 1, 100}};
  for (const auto& u : updowns) {
    SCOPED_TRACE(u.box->Name());
    EXPECT_EQ(u.updown->Associate(), u.box);
    EXPECT_EQ(u.updown->Min(), u.min);
    EXPECT_EQ(u.updown->Max(), u.max);
  }
}

// The worked values as the user meets them: typed length and %GC, then each
// formula chosen. A comma system cuts the target to two decimals.
TEST_F(ConditionsTest, SuggestsTheTargetTmForEachFormula) {
  const struct {
    int item;
    const char* full_stop;
    const char* comma;
  } rows[] = {{0, "66", "66"}, {1, "54.8363636363636", "54,83"}, {2, "49.7381820678711", "49,73"}};
  for (const Setting& setting : kSettings) {
    SCOPED_TRACE(setting.name);
    FormatSettings().DecimalSeparator = setting.separator;
    SetLanguage(setting.spanish);
    User::Type(form->EditLengthS, "0");
    User::Type(form->EditGCS, "0");
    User::SelectItem(form->ComboTM, 1);
    User::Type(form->TMUser, "0");
    User::Type(form->EditLengthS, "22");
    EXPECT_EQ(form->TMUser->Text(), "0");  // %GC not set yet
    User::Type(form->EditGCS, "50");
    EXPECT_EQ(form->TMUser->Text(), setting.separator == '.' ? "54.8363636363636" : "54,83");
    for (const auto& row : rows) {
      SCOPED_TRACE(row.item);
      User::SelectItem(form->ComboTM, row.item);
      EXPECT_EQ(form->TMUser->Text(), setting.separator == '.' ? row.full_stop : row.comma);
    }
  }
}

TEST_F(ConditionsTest, ChangeRulesOfTheBoxes) {
  form->SmoothButton3Click(nullptr);
  User::SelectItem(form->ComboTM, 0);
  // The up-down writes the next number, which re-suggests the target.
  User::PressArrow(form->UpDown3, +1);
  EXPECT_EQ(form->EditLengthS->Text(), "23");
  EXPECT_EQ(form->TMUser->Text(), "69");
  User::PressArrow(form->UpDown5, -1);
  EXPECT_EQ(form->EditGCS->Text(), "49");
  EXPECT_EQ(form->TMUser->Text(), "68.54");  // n = 11.27 G/C bases, not rounded
  // The %GC tolerance sets the Tm tolerance to its half, truncated.
  const struct {
    const char* gc_range;
    const char* tm_range;
  } halves[] = {{"5", "2"}, {"2", "1"}, {"0", "0"}, {"7", "3"}};
  for (const auto& row : halves) {
    User::Type(form->EdRangeGC, row.gc_range);
    EXPECT_EQ(form->TMvar->Text(), row.tm_range);
  }
  // A repeat limit typed as 0 becomes 1; its up-down stops at 1.
  User::Type(form->EditRepeat, "0");
  EXPECT_EQ(form->EditRepeat->Text(), "1");
  User::Type(form->EditRepeatDint, "0");
  EXPECT_EQ(form->EditRepeatDint->Text(), "1");
  User::PressArrow(form->UpDown10, -1);
  EXPECT_EQ(form->EditRepeatDint->Text(), "1");
  User::Type(form->EditRepeat, "00");
  EXPECT_EQ(form->EditRepeat->Text(), "00");
  // The comma cut is literal: a comma anywhere, whatever the user's separator.
  const struct {
    const char* typed;
    const char* kept;
  } cuts[] = {{"49,7381820678711", "49,73"}, {"66,5", "66,5"}, {"49.7381", "49.7381"}, {"60", "60"}};
  for (const auto& row : cuts) {
    User::Type(form->TMUser, row.typed);
    EXPECT_EQ(form->TMUser->Text(), row.kept);
  }
}

// Nothing the user leaves half-typed in the length, %GC or tolerance boxes
// raises an error box; the target and its tolerance stay as they were.
TEST_F(ConditionsTest, NoErrorBoxWhileTyping) {
  const struct {
    const char* name;
    int formula;
    TEdit* TForm33::*box;
    const char* text;
    const char* tm;  // the target after it
  } rows[] = {
      {"length emptied", 1, &TForm33::EditLengthS, "", "51"},
      {"gc emptied", 2, &TForm33::EditGCS, "", "51"},
      // Its rule suggests from the length and %GC first, as always.
      {"gc tolerance emptied", 1, &TForm33::EdRangeGC, "", "54.8363636363636"},
      {"length 00", 1, &TForm33::EditLengthS, "00", "51"},
      {"length 0.0, salt", 2, &TForm33::EditLengthS, "0.0", "51"},
      {"negative length", 1, &TForm33::EditLengthS, "-3", "51"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    form->SmoothButton3Click(nullptr);
    User::SelectItem(form->ComboTM, row.formula);
    User::Type(form->TMUser, "51");
    User::Type(form->TMvar, "3");
    User::Type(form->*row.box, row.text);
    EXPECT_EQ(form->TMUser->Text(), row.tm);
    EXPECT_EQ(form->TMvar->Text(), "3");
    EXPECT_TRUE(ws.Messages().empty());
  }
  // Letters are still no number: the error box, and the target unchanged.
  ws.ExpectError("'2x' is not a valid floating point value");
  User::Type(form->EditLengthS, "2x");
  EXPECT_EQ(form->TMUser->Text(), "51");
}

TEST_F(ConditionsTest, HelpShowsTheMessageAndGoesBackToSimple) {
  for (const Setting& setting : kSettings) {
    SCOPED_TRACE(setting.name);
    FormatSettings().DecimalSeparator = setting.separator;
    SetLanguage(setting.spanish);
    form->SmoothButton3Click(nullptr);
    User::SelectItem(form->ComboTM, 0);
    EXPECT_EQ(form->TMUser->Text(), "66");
    ws.ExpectMessage(setting.spanish ? "Click el menu de ayuda arriba" : "Click the help menu up in the form");
    User::SelectItem(form->ComboTM, 3);
    EXPECT_EQ(ws.Messages().back().caption, "Quenvar");
    EXPECT_EQ(ws.Messages().back().buttons, ws::MessageButtons::Ok);
    EXPECT_EQ(form->ComboTM->Text(), "Simple");
    EXPECT_EQ(form->ComboTM->ItemIndex(), 1);
    EXPECT_EQ(form->TMUser->Text(), setting.separator == '.' ? "54.8363636363636" : "54,83");
  }
}

// "Default values" from each formula and each state of the boxes, in both
// languages and separators: the change rules end where the table says.
TEST_F(ConditionsTest, DefaultValuesEndState) {
  const struct {
    const char* name;
    int item;              // -1: the formula text set below
    const char* formula;   // the combo's text when item is -1
    const char* full_stop; // target Tm
    const char* comma;
  } rows[] = {
      {"basic", 0, "", "66", "66"},
      {"simple", 1, "", "54.8363636363636", "54,83"},
      {"salt", 2, "", "49.7381820678711", "49,73"},
      {"a formula text that names none", -1, "Tm?", "66", "66"},
  };
  for (const Setting& setting : kSettings) {
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(setting.name) + ", " + row.name);
      FormatSettings().DecimalSeparator = setting.separator;
      SetLanguage(setting.spanish);
      form->BtnResetClick(nullptr);
      if (row.item >= 0) {
        User::SelectItem(form->ComboTM, row.item);
      } else {
        form->ComboTM->SetText(row.formula);
      }
      User::Click(form->SmoothButton3);
      const std::string formula = form->ComboTM->Text();
      EXPECT_EQ(Conditions(), (Boxes{"22", "50", "2", setting.separator == '.' ? row.full_stop : row.comma, "2",
                                     formula, "1", "1"}));
    }
  }
}

// Boxes the user left in any state, letters included: "Clear all" runs to its
// end, then "Default values" too.
TEST_F(ConditionsTest, ClearAllAndDefaultsCompleteWhateverTheBoxesHold) {
  const struct {
    const char* name;
    TEdit* TForm33::*box;
    const char* text;
    const char* error;   // the error box typing it shows, if any
    bool error_when_clear;  // also with length and %GC at "0"
  } rows[] = {
      {"length letters", &TForm33::EditLengthS, "ab", "'ab' is not a valid floating point value", false},
      {"gc letters", &TForm33::EditGCS, "5o", "'5o' is not a valid floating point value", false},
      {"gc tolerance decimal", &TForm33::EdRangeGC, "2.5", "'2.5' is not a valid integer value", true},
      {"tm tolerance letters", &TForm33::TMvar, "x", nullptr, false},
      {"target letters", &TForm33::TMUser, "high", nullptr, false},
      {"repeat letters", &TForm33::EditRepeat, "many", nullptr, false},
      {"empty length", &TForm33::EditLengthS, "", nullptr, false},
  };
  for (const Setting& setting : kSettings) {
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(setting.name) + ", " + row.name);
      FormatSettings().DecimalSeparator = setting.separator;
      SetLanguage(setting.spanish);
      form->SmoothButton3Click(nullptr);
      if (row.error) ws.ExpectError(row.error);
      User::Type(form->*row.box, row.text);
      User::Click(form->BtnReset);
      EXPECT_EQ(Conditions(), (Boxes{"0", "0", "0", "0", "0", "Basic", "1", "1"}));
      EXPECT_EQ(form->ComboTM->ItemIndex(), 0);
      EXPECT_EQ(form->EditTemporal->Text(), "0");
      EXPECT_EQ(form->Edit4->Text(), "0");
      if (row.error_when_clear) ws.ExpectError(row.error);
      User::Type(form->*row.box, row.text);
      User::Click(form->SmoothButton3);
      EXPECT_EQ(Conditions(), (Boxes{"22", "50", "2", "66", "2", "Basic", "1", "1"}));
    }
  }
}

TEST_F(ConditionsTest, ClearAllEmptiesTheWindow) {
  form->SmoothButton3Click(nullptr);
  form->REsecuence->SetText("Seq1>ACGT<\nSeq2>ACGA<");
  form->REPaste->SetText("ACGT");
  const std::vector<TListBox*> lists = {form->ListFiles, form->LBSame, form->LBDifferent, form->LBSecA,
                                        form->ListBoxSense, form->ListBoxAntiSense, form->LBSEQ, form->ListBox1,
                                        form->ListBoxUnique};
  for (TListBox* list : lists) list->Items()->Add("row");
  std::vector<TLabel*> counts = {form->Label2, form->Label32, form->Label17, form->Label18, form->Label19,
                                 form->Label22};
  for (TLabel* label : counts) {
    label->SetCaption("7");
    label->SetVisible(true);
  }
  form->PanelDelIn->SetVisible(true);
  form->LabelOpen->SetVisible(false);
  form->LabelTipeA->SetCaption("1");
  for (TControl* control : std::vector<TControl*>{form->Label26, form->LBSameAllS, form->LBSameAllAS,
                                                  form->ListBoxUnique, form->LabelUniqueAll,
                                                  form->SmoothLabelLength, form->LabelAllPrimers}) {
    control->SetVisible(true);
  }
  for (auto* button : {form->BtnPRIMERS, form->BtnFindLP, form->BtnPRINT}) button->SetDown(true);

  User::Click(form->BtnReset);

  EXPECT_EQ(form->REsecuence->Text(), "");
  for (TListBox* list : lists) {
    SCOPED_TRACE(list->Name());
    EXPECT_EQ(list->Count(), 0);
  }
  for (TLabel* label : counts) {
    SCOPED_TRACE(label->Name());
    EXPECT_EQ(label->Caption(), "0");
    EXPECT_FALSE(label->Visible());
  }
  EXPECT_FALSE(form->PanelDelIn->Visible());
  EXPECT_TRUE(form->LabelOpen->Visible());
  EXPECT_EQ(form->LabelTipeA->Caption(), "");
  for (TControl* control : std::vector<TControl*>{form->Label26, form->LBSameAllS, form->LBSameAllAS,
                                                  form->ListBoxUnique, form->LabelUniqueAll,
                                                  form->SmoothLabelLength, form->LabelAllPrimers}) {
    SCOPED_TRACE(control->Name());
    EXPECT_FALSE(control->Visible());
  }
  for (auto* button : {form->BtnPRIMERS, form->BtnFindLP, form->BtnPRINT}) EXPECT_FALSE(button->Down());
  EXPECT_EQ(Conditions(), (Boxes{"0", "0", "0", "0", "0", "Basic", "1", "1"}));
  // The formula is "Basic" now, so the defaults suggest 66.
  User::Click(form->SmoothButton3);
  EXPECT_EQ(form->TMUser->Text(), "66");
}

TEST_F(ConditionsTest, ListClearingProcedures) {
  const std::vector<TListBox*> lists = {form->ListFiles, form->LBSame, form->LBDifferent, form->LBSecA,
                                        form->ListBoxSense, form->LBSEQ, form->ListBox15};
  const struct {
    const char* name;
    TButton* TForm33::*button;
    bool keeps_files;
    bool empties_scratch;
    bool zeroes_label32_and_2;
  } rows[] = {{"BtnClearList", &TForm33::BtnClearList, false, false, true},
              {"BtnClearList2", &TForm33::BtnClearList2, true, true, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    for (TListBox* list : lists) list->Items()->Add("row");
    form->REPaste->SetText("ACGT");
    form->REsecuence->SetText("Seq1>ACGT<");
    for (TLabel* label : {form->Label17, form->Label18, form->Label19, form->Label22, form->Label32, form->Label2}) {
      label->SetCaption("5");
    }
    (form->*row.button)->Click();
    for (TListBox* list : lists) {
      SCOPED_TRACE(list->Name());
      EXPECT_EQ(list->Count(), list == form->ListFiles && row.keeps_files ? 1 : 0);
    }
    EXPECT_EQ(form->REPaste->Text(), row.empties_scratch ? "" : "ACGT");
    EXPECT_EQ(form->REsecuence->Text(), "Seq1>ACGT<");
    for (TLabel* label : {form->Label17, form->Label18, form->Label19, form->Label22}) {
      EXPECT_EQ(label->Caption(), "0");
    }
    EXPECT_EQ(form->Label32->Caption(), row.zeroes_label32_and_2 ? "0" : "5");
    EXPECT_EQ(form->Label2->Caption(), row.zeroes_label32_and_2 ? "0" : "5");
    form->ListFiles->Clear();
  }
}

}  // namespace
}  // namespace quenvar
