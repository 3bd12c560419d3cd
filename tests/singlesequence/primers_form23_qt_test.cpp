// The single-sequence window on the Qt widgetset: in both languages the window
// shows its controls, its menu bar and the pop-up menus of the language. With
// QUENVAR_SHOT_DIR set, the grabbed window is also written there as
// single-window-<language>.ppm, for a person to look at.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "example_template.h"
#include "platform/qt/qt_user.h"
#include "singlesequence/pair_search.h"
#include "singlesequence/primers_form23.h"
#include "singlesequence/sequence_display.h"

namespace quenvar {
namespace {

using qtws::QtUser;

// Distinct colours of a grabbed image.
int Colours(const ws::PaintDevice& image) {
  std::map<ws::Color, int> colours;
  for (const std::uint32_t pixel : image.Pixels()) ++colours[pixel];
  return static_cast<int>(colours.size());
}


// The window created and shown in a new application on the desktop.
TForm23* ShowWindow(std::unique_ptr<TApplication>& app) {
  Form23 = nullptr;
  app = std::make_unique<TApplication>(&QtUser::Desktop());
  app->Title = "Quenvar";
  // A main window first, as at start-up: this one is never the main window.
  app->Adopt(std::make_unique<TForm>(app.get()));
  auto* form = new TForm23(app.get());
  Form23 = form;
  app->Adopt(std::unique_ptr<TCustomForm>(form));
  form->Show();
  return form;
}

TEST(SingleWindowQtTest, BothLanguagesShowTheControlsAndTheirMenus) {
  std::unique_ptr<TApplication> app;
  TForm23* form = ShowWindow(app);
  QtUser::ProcessEvents();
  const struct {
    const char* language;
    TBitBtn* button;
    const char* title;
    const char* menu;
    const char* sequence_popup;
  } languages[] = {{"en", form->BitEnglish, "Primers (PCR)", "Help", "Cut|Copy|Paste"},
                   {"es", form->BitEspanol, "Cebadores (PCR)", "Ayuda", "Cortar|Copiar|Pegar"}};
  for (const auto& l : languages) {
    SCOPED_TRACE(l.language);
    QtUser::Click(l.button);
    QtUser::RepaintWindow(form);
    EXPECT_EQ(QtUser::ShownText(form), l.title);
    EXPECT_EQ(QtUser::MenuBarCaptions(form), l.menu);
    EXPECT_EQ(QtUser::ChoosePopupItem(form->RichEdit2, ""), l.sequence_popup);
    // The result lists keep the English menu in both languages.
    EXPECT_EQ(QtUser::ChoosePopupItem(form->ListBoxSense, ""), "Cut|Copy|Paste");
    for (TControl* c : std::initializer_list<TControl*>{form->Cabecera, form->SmoothPanel1, form->BtnPRIMERS,
                                                        form->ButtonABRIR, form->Panel20, form->LabelOpen}) {
      EXPECT_TRUE(QtUser::WidgetVisible(c)) << c->Name();
      EXPECT_GE(Colours(*QtUser::Grab(c)), 3) << c->Name();
    }
    QtUser::SaveShot(form, std::string("single-window-") + l.language);
  }
  // The maker's logo takes the hand cursor when the pointer enters it.
  form->ImageZev->SetCursor(crDefault);
  QtUser::Hover(form->ImageZev);
  EXPECT_EQ(form->ImageZev->Cursor(), crHandPoint);

  // What the other concerns show later: the file name, the length, the
  // progress bar, the hint, the find panel, the map and the amplicon panel.
  form->EditFile->SetText("/home/user/sequence.VXL");
  for (TControl* c : std::initializer_list<TControl*>{form->EditFile, form->SmoothLabelLength, form->ProgressBar1,
                                                      form->SmoothLabel3, form->PanelFind, form->Panel5, form->Panel2}) {
    c->Show();
  }
  QtUser::RepaintWindow(form);
  for (TControl* c : std::initializer_list<TControl*>{form->SmoothLabel3, form->PanelFind, form->Panel2}) {
    EXPECT_GE(Colours(*QtUser::Grab(c)), 3) << c->Name();
  }
  QtUser::SaveShot(form, "single-window-all");
  app.reset();
  Form23 = nullptr;
}

// The searches on the desktop: a refusal in a real message box, then the
// example's pairs in the lists while the window shows its bar and the busy
// cursor, and a one-sided search after it. With QUENVAR_SHOT_DIR set, the
// window after the pair search is written there as single-window-pairs.ppm.
TEST(SingleWindowSearchQtTest, TheExampleSearchedOnTheDesktop) {
  std::unique_ptr<TApplication> app;
  TForm23* form = ShowWindow(app);

  // The example as a checked paste leaves it, with its conditions.
  form->RichEdit1->SetText(kExampleTemplate);
  form->RichEdit2->Lines()->TakeLines(singlesequence::SequenceDisplayLines(kExampleTemplate));
  form->Label1->SetCaption("Nucleotide");
  form->ComboTM->SetText("Simple");
  const std::pair<TEdit*, const char*> boxes[] = {
      {form->EditLengthS, "18"},   {form->EditLengthAS, "18"},   {form->EditGCS, "0"},
      {form->EdRangeGC, "2"},      {form->EditRepeat, "2"},      {form->EditDINT, "2"},
      {form->EditLengthMin, "450"}, {form->EditLengthMax, "500"}, {form->TMvar, "2"},
      {form->TMVarAs, "2"},        {form->TMUser, "48.0444444444444"}, {form->TMUserAs, "48.0444444444444"},
  };
  for (const auto& [box, text] : boxes) box->SetText(text);
  QtUser::ProcessEvents();

  QtUser::AnswerNextMessage(IDOK);
  QtUser::Click(form->BtnPRIMERS);
  QtUser::ProcessEvents();
  EXPECT_EQ(QtUser::LastMessageCaption(), "Quenvar");
  EXPECT_EQ(QtUser::LastMessageText(), "Enter a value of %GC");
  EXPECT_FALSE(form->BtnPRIMERS->Down());

  // While the search runs the bar is on screen and the cursor busy.
  form->EditGCS->SetText("50");
  form->TMUser->SetText("48.0444444444444");
  form->TMUserAs->SetText("48.0444444444444");
  bool bar_shown = false;
  bool busy = false;
  form->SearchRowBudget = [&] {
    bar_shown = QtUser::WidgetVisible(form->ProgressBar1);
    busy = Screen->Cursor() == crHourGlass;
    return RowBudget::ForThisMachine();
  };
  QtUser::Click(form->BtnPRIMERS);
  QtUser::ProcessEvents();
  QtUser::RepaintWindow(form);
  EXPECT_TRUE(bar_shown);
  EXPECT_TRUE(busy);
  EXPECT_EQ(Screen->Cursor(), crDefault);
  EXPECT_FALSE(QtUser::WidgetVisible(form->ProgressBar1));
  EXPECT_TRUE(form->BtnPRIMERS->Down());
  ASSERT_EQ(QtUser::ListRows(form->ListBoxSense), 238);
  ASSERT_EQ(QtUser::ListRows(form->ListBoxAntiSense), 238);
  EXPECT_EQ(QtUser::ListRowText(form->ListBoxSense, 0), "1-AGCTGGCTCCATAACTTG");
  EXPECT_EQ(QtUser::ListRowText(form->ListBoxAntiSense, 0), "TAGAGCACAGCTGTGCTT-451");
  EXPECT_EQ(QtUser::ShownText(form->Label26), "238");
  EXPECT_EQ(QtUser::ShownText(form->Label27), "238");
  EXPECT_TRUE(QtUser::WidgetVisible(form->SmoothLabel3));
  QtUser::SaveShot(form, "single-window-pairs");

  QtUser::Click(form->SmoothButton2);
  QtUser::ProcessEvents();
  const auto antisense =
      singlesequence::AntisenseOnlySearch(kExampleTemplate, singlesequence::test_support::ExampleConditions());
  EXPECT_EQ(QtUser::ListRows(form->ListBoxAntiSense), static_cast<int>(antisense.antisense_rows.size()));
  EXPECT_EQ(QtUser::ListRows(form->ListBoxSense), 0);
  EXPECT_FALSE(QtUser::WidgetVisible(form->SmoothLabel3));
  app.reset();
  Form23 = nullptr;
}

}  // namespace
}  // namespace quenvar
