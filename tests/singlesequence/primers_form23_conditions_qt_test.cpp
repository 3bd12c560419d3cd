// The single-sequence window's conditions on the Qt widgetset: key by key in
// the real boxes (every half-typed text fires its rule, and none may show an
// error box), the up-down arrows over a hidden box, and the overlays and the
// two buttons as the desktop shows them.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "platform/qt/qt_user.h"
#include "singlesequence/primers_form23.h"

namespace quenvar {
namespace {

using qtws::QtUser;

TEST(SingleWindowConditionsQtTest, KeystrokesArrowsOverlaysAndResets) {
  FormatSettings().DecimalSeparator = '.';
  Form23 = nullptr;
  auto app = std::make_unique<TApplication>(&QtUser::Desktop());
  app->Title = "Quenvar";
  app->Adopt(std::make_unique<TForm>(app.get()));
  auto* form = new TForm23(app.get());
  Form23 = form;
  app->Adopt(std::unique_ptr<TCustomForm>(form));
  form->Show();
  QtUser::ProcessEvents();

  QtUser::Click(form->SmoothButton3);
  EXPECT_EQ(QtUser::ShownText(form->TMUser), "54.8363636363636");
  EXPECT_EQ(QtUser::ShownText(form->TMUserAs), "54.8363636363636");
  for (TEdit* overlay : {form->Edit1, form->Edit2}) {
    EXPECT_TRUE(QtUser::WidgetVisible(overlay)) << overlay->Name();
    EXPECT_EQ(QtUser::ShownText(overlay), "1=0");
  }
  EXPECT_FALSE(QtUser::WidgetVisible(form->EditRepeat));

  // "22" to "2", to "", to "1", to "18": an error box would be answered and
  // remembered here.
  QtUser::AnswerNextMessage(IDOK);
  QtUser::PressKeys(form->EditLengthS, "End");
  QtUser::PressKeys(form->EditLengthS, "Backspace");
  QtUser::PressKeys(form->EditLengthS, "Backspace");
  EXPECT_EQ(form->EditLengthS->Text(), "");
  QtUser::Type(form->EditLengthS, "18");
  QtUser::ProcessEvents();
  EXPECT_EQ(QtUser::LastMessageText(), "");
  EXPECT_EQ(QtUser::ShownText(form->TMUser), "48.0444444444445");
  EXPECT_EQ(QtUser::ShownText(form->TMUserAs), "54.8363636363636");

  // The arrow steps the hidden box, which comes back in place of the overlay.
  QtUser::PressArrow(form->UpDown2, +1);
  EXPECT_EQ(QtUser::ShownText(form->EditRepeat), "2");
  EXPECT_TRUE(QtUser::WidgetVisible(form->EditRepeat));
  EXPECT_FALSE(QtUser::WidgetVisible(form->Edit1));

  QtUser::Click(form->BtnReset);
  EXPECT_FALSE(form->BtnReset->Down());
  for (TEdit* box : {form->EditLengthS, form->EditGCS, form->TMUser, form->TMUserAs, form->EditRepeat,
                     form->EditDINT, form->EditLengthMax}) {
    EXPECT_EQ(QtUser::ShownText(box), "0") << box->Name();
    EXPECT_TRUE(QtUser::WidgetVisible(box)) << box->Name();
  }
  EXPECT_FALSE(QtUser::WidgetVisible(form->Edit1));
  EXPECT_FALSE(QtUser::WidgetVisible(form->Edit2));
  app.reset();
  Form23 = nullptr;
}

}  // namespace
}  // namespace quenvar
