// Tests of the single-sequence window's primer conditions on the headless
// widgetset: the boxes at start and their up-downs, the two Tm suggestions and
// their guards, "Help", the comma cut, the overlays, the typed primer,
// "Default values" and "Clear all", in both languages and both decimal
// separators.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "singlesequence/primers_form23.h"
#include "support/headless_fixture.h"

namespace quenvar {
namespace {

using Boxes = std::vector<std::string>;

class SingleWindowConditionsTest : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ws.SetScreenSize(1280, 1024);
    app->Adopt(std::make_unique<TForm>(app.get()));
    Form23 = nullptr;
    form = new TForm23(app.get());
    Form23 = form;
    app->Adopt(std::unique_ptr<TCustomForm>(form));
    form->Show();
  }

  void TearDown() override {
    HeadlessTest::TearDown();
    Form23 = nullptr;
  }

  // The twelve boxes in the order "Default values" writes them.
  Boxes Conditions() const {
    return {form->EditGCS->Text(),       form->EdRangeGC->Text(),     form->EditLengthS->Text(),
            form->EditLengthAS->Text(),  form->EditLengthMin->Text(), form->EditLengthMax->Text(),
            form->EditRepeat->Text(),    form->TMvar->Text(),         form->TMVarAs->Text(),
            form->TMUser->Text(),        form->TMUserAs->Text(),      form->EditDINT->Text()};
  }
  Boxes Targets() const { return {form->TMUser->Text(), form->TMUserAs->Text()}; }

  void SetLanguage(bool spanish) { User::Click(spanish ? form->BitEspanol : form->BitEnglish); }

  TForm23* form = nullptr;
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

// A target as the box shows it: cut to two decimals on a comma system.
struct Shown {
  const char* full_stop;
  const char* comma;
  const char* In(const Setting& s) const { return s.separator == '.' ? full_stop : comma; }
};
const Shown k22Basic{"66", "66"};
const Shown k22Simple{"54.8363636363636", "54,83"};
const Shown k22Salt{"49.7381820678711", "49,73"};
const Shown k18Simple{"48.0444444444445", "48,04"};

TEST_F(SingleWindowConditionsTest, StartsWithTheStoredBoxesAndUpDowns) {
  EXPECT_EQ(Conditions(), Boxes(12, "0"));
  EXPECT_EQ(form->EditEnterPrimer->Text(), "");
  EXPECT_EQ(form->ComboTM->Text(), "Simple");
  EXPECT_EQ(form->ComboTM->Items()->Lines(), (std::vector<std::string>{"Basic", "Simple", "Salt 50mM", "Help"}));
  for (TEdit* overlay : {form->Edit1, form->Edit2}) {
    EXPECT_EQ(overlay->Text(), "1=0");
    EXPECT_FALSE(overlay->Visible());
  }
  const struct {
    TUpDown* updown;
    TEdit* box;
    int max;
  } updowns[] = {{form->UpDown8, form->EditLengthS, 100},    {form->UpDown9, form->EditLengthAS, 100},
                 {form->UpDown5, form->EditGCS, 100},        {form->UpDown1, form->EdRangeGC, 100},
                 {form->UpDown3, form->TMvar, 100},          {form->UpDown4, form->TMVarAs, 100},
                 {form->UpDown2, form->EditRepeat, 100},     {form->UpDown10, form->EditDINT, 100},
                 {form->UpDown6, form->EditLengthMin, 1000}, {form->UpDown7, form->EditLengthMax, 1000}};
  for (const auto& u : updowns) {
    SCOPED_TRACE(u.box->Name());
    EXPECT_EQ(u.updown->Associate(), u.box);
    EXPECT_EQ(u.updown->Min(), 0);
    EXPECT_EQ(u.updown->Max(), u.max);
    // The arrows stop at both ends of the range.
    User::PressArrow(u.updown, -1);
    EXPECT_EQ(u.box->Text(), "0");
    u.box->SetText(std::to_string(u.max));
    User::PressArrow(u.updown, +1);
    EXPECT_EQ(u.box->Text(), std::to_string(u.max));
    User::PressArrow(u.updown, -1);
    EXPECT_EQ(u.box->Text(), std::to_string(u.max - 1));
  }
}

// The worked values as the user meets them: typed lengths and %GC, then each
// formula; the antisense target follows its own length.
TEST_F(SingleWindowConditionsTest, BothTargetsFollowLengthGcAndFormula) {
  for (const Setting& setting : kSettings) {
    SCOPED_TRACE(setting.name);
    FormatSettings().DecimalSeparator = setting.separator;
    SetLanguage(setting.spanish);
    User::Click(form->BtnReset);
    User::SelectItem(form->ComboTM, 1);
    User::Type(form->EditLengthS, "22");
    User::Type(form->EditLengthAS, "18");
    EXPECT_EQ(Targets(), (Boxes{"0", "0"}));  // %GC not set yet
    User::Type(form->EditGCS, "50");
    EXPECT_EQ(Targets(), (Boxes{k22Simple.In(setting), k18Simple.In(setting)}));
    User::Type(form->EditLengthAS, "22");
    EXPECT_EQ(Targets(), (Boxes{k22Simple.In(setting), k22Simple.In(setting)}));
    const struct {
      int item;
      Shown tm;
    } formulas[] = {{0, k22Basic}, {2, k22Salt}, {1, k22Simple}};
    for (const auto& f : formulas) {
      SCOPED_TRACE(f.item);
      User::SelectItem(form->ComboTM, f.item);
      EXPECT_EQ(Targets(), (Boxes{f.tm.In(setting), f.tm.In(setting)}));
    }
    // A new %GC moves both targets: 22 x 40 % = 8.8 G/C bases, not rounded.
    User::Type(form->EditGCS, "40");
    const char* const tm40 = setting.separator == '.' ? "50.7363636363636" : "50,73";
    EXPECT_EQ(Targets(), (Boxes{tm40, tm40}));
  }
}

// Which box blocks which suggestion: the sense length blocks both, the
// antisense length only its own; the %GC always moves whatever can be computed.
TEST_F(SingleWindowConditionsTest, SuggestionGuards) {
  const struct {
    const char* name;
    const char* sense;
    const char* antisense;
    Boxes targets;  // after %GC 50 is typed, from targets "1" and "2"
  } rows[] = {
      {"both lengths", "22", "18", {"54.8363636363636", "48.0444444444445"}},
      {"no antisense length", "22", "0", {"54.8363636363636", "2"}},
      {"no sense length blocks the antisense", "0", "18", {"1", "2"}},
      {"sense length emptied", "", "18", {"1", "48.0444444444445"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    User::Click(form->BtnReset);
    User::Type(form->EditLengthS, row.sense);
    User::Type(form->EditLengthAS, row.antisense);
    User::Type(form->TMUser, "1");
    User::Type(form->TMUserAs, "2");
    User::Type(form->EditGCS, "50");
    EXPECT_EQ(Targets(), row.targets);
  }
  // A length typed later suggests only its own target.
  User::Type(form->TMUser, "1");
  User::Type(form->TMUserAs, "2");
  User::Type(form->EditLengthS, "18");
  EXPECT_EQ(Targets(), (Boxes{"48.0444444444445", "2"}));
}

TEST_F(SingleWindowConditionsTest, GcChangeHalvesTheToleranceIntoBothTmTolerances) {
  const struct {
    const char* gc_range;
    const char* tm_range;
  } rows[] = {{"3", "1"}, {"5", "2"}, {"0", "0"}, {"100", "50"}, {"", "50"}};  // empty: kept
  for (const auto& row : rows) {
    SCOPED_TRACE(row.gc_range);
    User::Type(form->EdRangeGC, row.gc_range);
    User::Type(form->EditGCS, form->EditGCS->Text() == "50" ? "51" : "50");
    EXPECT_EQ(form->TMvar->Text(), row.tm_range);
    EXPECT_EQ(form->TMVarAs->Text(), row.tm_range);
  }
  // The tolerance box alone changes nothing.
  User::Type(form->EdRangeGC, "9");
  EXPECT_EQ(form->TMvar->Text(), "50");
}

TEST_F(SingleWindowConditionsTest, HelpGoesBackToSimpleAndRecomputesBoth) {
  for (const Setting& setting : kSettings) {
    SCOPED_TRACE(setting.name);
    FormatSettings().DecimalSeparator = setting.separator;
    SetLanguage(setting.spanish);
    User::SelectItem(form->ComboTM, 0);
    User::Click(form->SmoothButton3);
    EXPECT_EQ(Targets(), (Boxes{"66", "66"}));
    ws.ExpectMessage(setting.spanish ? "Click el menu de ayuda arriba" : "Click the help menu up in the form");
    User::SelectItem(form->ComboTM, 3);
    EXPECT_EQ(ws.Messages().back().caption, "Quenvar");
    EXPECT_EQ(ws.Messages().back().buttons, ws::MessageButtons::Ok);
    EXPECT_EQ(form->ComboTM->Text(), "Simple");
    EXPECT_EQ(form->ComboTM->ItemIndex(), 1);
    EXPECT_EQ(Targets(), (Boxes{k22Simple.In(setting), k22Simple.In(setting)}));
  }
}

// The cut looks for a comma whatever the user's separator.
TEST_F(SingleWindowConditionsTest, TwoDecimalCutOfBothTargets) {
  const struct {
    const char* typed;
    const char* kept;
  } rows[] = {{"63,4567", "63,45"}, {"63.4567", "63.4567"}, {"63", "63"},     {"63,4", "63,4"},
              {"63,45", "63,45"},   {",123", ",12"},       {"6,3,45", "6,3,"}, {"63,ºC5", "63,ºC"}};
  for (TEdit* box : {form->TMUser, form->TMUserAs}) {
    for (const auto& row : rows) {
      SCOPED_TRACE(box->Name() + " " + row.typed);
      User::Type(box, row.typed);
      EXPECT_EQ(box->Text(), row.kept);
    }
  }
}

TEST_F(SingleWindowConditionsTest, OverlaysShowALimitOfOne) {
  const struct {
    TEdit* box;
    TEdit* overlay;
    TUpDown* updown;
  } rows[] = {{form->EditRepeat, form->Edit1, form->UpDown2}, {form->EditDINT, form->Edit2, form->UpDown10}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.box->Name());
    // The box the user types in stays in view; leaving it brings the overlay.
    User::Type(row.box, "1");
    EXPECT_FALSE(row.overlay->Visible());
    EXPECT_TRUE(row.box->Visible());
    User::Focus(form->EditGCS);
    EXPECT_TRUE(row.overlay->Visible());
    EXPECT_FALSE(row.box->Visible());
    EXPECT_EQ(row.overlay->Text(), "1=0");
    // The up-down still steps the hidden box, which comes back.
    User::PressArrow(row.updown, +1);
    EXPECT_EQ(row.box->Text(), "2");
    EXPECT_FALSE(row.overlay->Visible());
    EXPECT_TRUE(row.box->Visible());
    User::PressArrow(row.updown, -1);
    EXPECT_TRUE(row.overlay->Visible());
    User::PressArrow(row.updown, -1);
    EXPECT_EQ(row.box->Text(), "0");
    EXPECT_FALSE(row.overlay->Visible());
    EXPECT_TRUE(row.box->Visible());
  }
}

// The overlay is no box of its own: clicked or tabbed into, it puts the user
// in the limit's box with its number selected, so a "2" typed there is the
// limit the search reads (the example's 238 pairs; with 1, none).
TEST_F(SingleWindowConditionsTest, TypingAtAnOverlayReachesTheLimitTheSearchReads) {
  const struct {
    const char* name;
    TEdit* box;
    TEdit* overlay;
    TUpDown* updown;
    bool click;
  } rows[] = {
      {"repeat overlay clicked", form->EditRepeat, form->Edit1, form->UpDown2, true},
      {"repeat overlay tabbed into", form->EditRepeat, form->Edit1, form->UpDown2, false},
      {"dinucleotide overlay clicked", form->EditDINT, form->Edit2, form->UpDown10, true},
      {"dinucleotide overlay tabbed into", form->EditDINT, form->Edit2, form->UpDown10, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ws.ExpectMessage(
        "This is a sequence of 1054 nucleotides. Primer conditions are fixed in the example. Click the button: "
        "Find Pairs of Primers to see the results.");
    User::Click(form->ButtonExample);
    User::Focus(form->EditGCS);
    User::PressArrow(row.updown, -1);
    ASSERT_TRUE(row.overlay->Visible());
    if (row.click) {
      User::Click(row.overlay);
    } else {
      User::Focus(row.overlay);
    }
    EXPECT_TRUE(row.box->Focused());
    EXPECT_TRUE(row.box->Visible());
    EXPECT_FALSE(row.overlay->Visible());
    EXPECT_EQ(row.box->SelLength(), 1);
    User::TypeKeys("2");
    EXPECT_EQ(row.box->Text(), "2");
    EXPECT_EQ(row.overlay->Text(), "1=0");
    User::Click(form->BtnPRIMERS);
    EXPECT_EQ(form->ListBoxSense->Count(), 238);
  }
}

TEST_F(SingleWindowConditionsTest, TypedPrimerSetsBothLengths) {
  User::Type(form->EditGCS, "50");
  User::Type(form->EditEnterPrimer, "ACGTACGTAC");
  EXPECT_EQ(form->EditLengthS->Text(), "10");
  EXPECT_EQ(form->EditLengthAS->Text(), "10");
  // 64.9 + 41 x (5 - 16.4) / 10
  EXPECT_EQ(Targets(), (Boxes{"18.16", "18.16"}));
  // Characters, not bytes.
  User::Type(form->EditEnterPrimer, "ACGTñ");
  EXPECT_EQ(form->EditLengthS->Text(), "5");
  User::Type(form->EditEnterPrimer, "");
  EXPECT_EQ(form->EditLengthS->Text(), "0");
  EXPECT_EQ(form->EditLengthAS->Text(), "0");
  EXPECT_TRUE(ws.Messages().empty());
}

// A box emptied or left at a length of 0 or less while typing shows no error
// box and leaves both targets as they were; letters still do.
TEST_F(SingleWindowConditionsTest, NoErrorBoxWhileTyping) {
  const struct {
    const char* name;
    int formula;
    TEdit* TForm23::*box;
    const char* text;
  } rows[] = {
      {"sense length emptied", 1, &TForm23::EditLengthS, ""},
      {"antisense length emptied", 2, &TForm23::EditLengthAS, ""},
      {"gc emptied", 2, &TForm23::EditGCS, ""},
      {"sense length 00", 1, &TForm23::EditLengthS, "00"},
      {"antisense length 0.0, salt", 2, &TForm23::EditLengthAS, "0.0"},
      {"negative sense length", 1, &TForm23::EditLengthS, "-3"},
      {"negative antisense length", 2, &TForm23::EditLengthAS, "-18"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    User::Click(form->SmoothButton3);
    User::SelectItem(form->ComboTM, row.formula);
    User::Type(form->TMUser, "51");
    User::Type(form->TMUserAs, "52");
    User::Type(form->*row.box, row.text);
    EXPECT_EQ(Targets(), (Boxes{"51", "52"}));
  }
  // An emptied %GC tolerance leaves the Tm tolerances when the %GC changes.
  User::Type(form->TMvar, "3");
  User::Type(form->TMVarAs, "4");
  User::Type(form->EdRangeGC, "");
  User::Type(form->EditGCS, "49");
  EXPECT_EQ(form->TMvar->Text(), "3");
  EXPECT_EQ(form->TMVarAs->Text(), "4");
  EXPECT_TRUE(ws.Messages().empty());

  User::SelectItem(form->ComboTM, 1);
  User::Click(form->SmoothButton3);
  ws.ExpectError("'2x' is not a valid floating point value");
  User::Type(form->EditLengthAS, "2x");
  EXPECT_EQ(Targets(), (Boxes{k22Simple.full_stop, k22Simple.full_stop}));
}

TEST_F(SingleWindowConditionsTest, DefaultValuesEndState) {
  const struct {
    const char* name;
    int item;             // -1: the formula text below
    const char* formula;  // the combo's text when item is -1
    Shown tm;
  } rows[] = {
      {"basic", 0, "", k22Basic},
      {"simple", 1, "", k22Simple},
      {"salt", 2, "", k22Salt},
      {"a formula text that names none", -1, "Tm?", k22Basic},
  };
  for (const Setting& setting : kSettings) {
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(setting.name) + ", " + row.name);
      FormatSettings().DecimalSeparator = setting.separator;
      SetLanguage(setting.spanish);
      User::Click(form->BtnReset);
      if (row.item >= 0) {
        User::SelectItem(form->ComboTM, row.item);
      } else {
        form->ComboTM->SetText(row.formula);
      }
      User::Click(form->SmoothButton3);
      EXPECT_EQ(Conditions(), (Boxes{"50", "2", "22", "22", "450", "500", "1", "2", "2", row.tm.In(setting),
                                     row.tm.In(setting), "1"}));
      EXPECT_TRUE(form->Edit1->Visible());
      EXPECT_TRUE(form->Edit2->Visible());
      EXPECT_FALSE(form->EditRepeat->Visible());
      EXPECT_FALSE(form->EditDINT->Visible());
    }
  }
  EXPECT_TRUE(ws.Messages().empty());
}

// Boxes the user left in any state, letters included: "Clear all", "Default
// values" and the example's conditions run to their end.
TEST_F(SingleWindowConditionsTest, ResetsCompleteWhateverTheBoxesHold) {
  const TForm23::ConditionValues example = {"50", "2", "18", "18", "450", "500", "2", "2", "2", "66", "66", "2"};
  const struct {
    const char* name;
    TEdit* TForm23::*box;
    const char* text;
    const char* error;  // the error box typing it beside a length and %GC shows, if any
  } rows[] = {
      {"sense length letters", &TForm23::EditLengthS, "ab", "'ab' is not a valid floating point value"},
      {"antisense length letters", &TForm23::EditLengthAS, "cd", "'cd' is not a valid floating point value"},
      {"gc letters", &TForm23::EditGCS, "5o", "'5o' is not a valid floating point value"},
      {"gc tolerance decimal", &TForm23::EdRangeGC, "2.5", nullptr},
      {"tm tolerance letters", &TForm23::TMvar, "x", nullptr},
      {"target letters", &TForm23::TMUserAs, "high", nullptr},
      {"repeat letters", &TForm23::EditDINT, "many", nullptr},
      {"segment letters", &TForm23::EditLengthMax, "long", nullptr},
  };
  // A limit of 1 hides its box under the overlay: the user types once it shows.
  const auto enter = [](TEdit* box, const char* text) {
    if (!box->Visible()) User::PressArrow(box == Form23->EditDINT ? Form23->UpDown10 : Form23->UpDown2, +1);
    User::Type(box, text);
  };
  for (const Setting& setting : kSettings) {
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(setting.name) + ", " + row.name);
      FormatSettings().DecimalSeparator = setting.separator;
      SetLanguage(setting.spanish);
      User::Click(form->SmoothButton3);
      if (row.error) ws.ExpectError(row.error);
      enter(form->*row.box, row.text);
      User::Click(form->BtnReset);
      EXPECT_EQ(Conditions(), Boxes(12, "0"));

      enter(form->*row.box, row.text);
      User::Click(form->SmoothButton3);
      EXPECT_EQ(Conditions(), (Boxes{"50", "2", "22", "22", "450", "500", "1", "2", "2", k22Simple.In(setting),
                                     k22Simple.In(setting), "1"}));

      if (row.error) ws.ExpectError(row.error);
      enter(form->*row.box, row.text);
      form->WriteConditions(example);
      EXPECT_EQ(Conditions(), (Boxes{"50", "2", "18", "18", "450", "500", "2", "2", "2", k18Simple.In(setting),
                                     k18Simple.In(setting), "2"}));
      EXPECT_TRUE(form->EditRepeat->Visible());
      EXPECT_FALSE(form->Edit1->Visible());
    }
  }
}

TEST_F(SingleWindowConditionsTest, ClearAllResetsTheWindow) {
  SetLanguage(true);
  User::SelectItem(form->ComboTM, 0);
  User::Click(form->SmoothButton3);
  User::Type(form->EditEnterPrimer, "ACGTACGTACGTACGTAC");
  form->RichEdit1->SetText("ACGT");
  form->RichEdit2->SetText("ACGT");
  form->EditFile->SetText("/tmp/seq.VXL");
  form->PanelFind->SetVisible(true);
  form->Label1->SetCaption("Nucleotide");
  form->Label26->SetCaption("42");
  form->Label27->SetCaption("58");
  const std::vector<std::string> header = {"", "Colony", "Name"};
  for (const std::string& line : header) form->ListBoxSave->Items()->Add(line);
  const std::vector<TListBox*> lists = {form->ListBoxSense, form->ListBoxAntiSense, form->ListBox1};
  for (TListBox* list : lists) list->Items()->Add("1-ACGT");
  for (TEdit* edit : {form->EditFind, form->EditTemporal, form->Edit27, form->Edit32, form->Edit33}) {
    edit->SetText("x");
  }
  // The result lists' own emptying runs once, after the boxes are written.
  int clear_list_clicks = 0;
  std::string length_when_cleared;
  TNotifyEvent clear_list = form->BtnClearList->OnClick;
  form->BtnClearList->OnClick = [&](TObject* sender) {
    ++clear_list_clicks;
    length_when_cleared = form->EditLengthS->Text();
    if (clear_list) clear_list(sender);
  };
  const std::vector<std::string> saved_header = form->ListBoxSave->Items()->Lines();

  User::Click(form->BtnReset);

  EXPECT_EQ(form->RichEdit1->Text(), "");
  EXPECT_EQ(form->RichEdit2->Text(), "");
  EXPECT_FALSE(form->PanelFind->Visible());
  EXPECT_EQ(clear_list_clicks, 1);
  EXPECT_EQ(length_when_cleared, "0");
  // Every box but the typed primer, the file name and the overlays reads "0";
  // Edit20 and Edit21 are the result lists' emptying's to leave empty.
  for (int i = 0; i < form->ComponentCount(); ++i) {
    if (!IsClass(form->Components(i), "TEdit")) continue;
    auto* edit = static_cast<TEdit*>(form->Components(i));
    if (edit == form->Edit20 || edit == form->Edit21) continue;
    SCOPED_TRACE(edit->Name());
    const bool emptied = edit == form->EditEnterPrimer || edit == form->EditFile;
    const bool overlay = edit == form->Edit1 || edit == form->Edit2;
    EXPECT_EQ(edit->Text(), emptied ? "" : overlay ? "1=0" : "0");
  }
  EXPECT_FALSE(form->Edit1->Visible());
  EXPECT_FALSE(form->Edit2->Visible());
  EXPECT_TRUE(form->EditRepeat->Visible());
  EXPECT_TRUE(form->EditDINT->Visible());
  for (TListBox* list : lists) EXPECT_EQ(list->Count(), 0) << list->Name();
  EXPECT_EQ(form->ListBoxSave->Items()->Lines(), saved_header);
  // The counts go with the lists; the formula, the verdict and the language stay.
  EXPECT_EQ(form->Label26->Caption(), "0");
  EXPECT_EQ(form->Label27->Caption(), "0");
  EXPECT_EQ(form->ComboTM->Text(), "Basic");
  EXPECT_EQ(form->Label1->Caption(), "Nucleotide");
  EXPECT_EQ(form->LabelLanguaje->Caption(), "Es");
  EXPECT_FALSE(form->BtnReset->Down());
  EXPECT_TRUE(ws.Messages().empty());
}

}  // namespace
}  // namespace quenvar
