// The single-sequence window on the Qt widgetset: in both languages the window
// shows its controls, its menu bar and the pop-up menus of the language. With
// QUENVAR_SHOT_DIR set, the grabbed window is also written there as
// single-window-<language>.ppm, for a person to look at.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/qt/qt_user.h"
#include "singlesequence/primers_form23.h"

namespace quenvar {
namespace {

using qtws::QtUser;

// Distinct colours of a grabbed image.
int Colours(const ws::PaintDevice& image) {
  std::map<ws::Color, int> colours;
  for (const std::uint32_t pixel : image.Pixels()) ++colours[pixel];
  return static_cast<int>(colours.size());
}

TEST(SingleWindowQtTest, BothLanguagesShowTheControlsAndTheirMenus) {
  Form23 = nullptr;
  auto app = std::make_unique<TApplication>(&QtUser::Desktop());
  app->Title = "Quenvar";
  // A main window first, as at start-up: this one is never the main window.
  app->Adopt(std::make_unique<TForm>(app.get()));
  auto* form = new TForm23(app.get());
  Form23 = form;
  app->Adopt(std::unique_ptr<TCustomForm>(form));
  form->Show();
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

}  // namespace
}  // namespace quenvar
