// The single-sequence window's conditions on the Qt widgetset: key by key in
// the real boxes (every half-typed text fires its rule, and none may show an
// error box), the up-down arrows over a hidden box, and the overlays and the
// two buttons as the desktop shows them; typed numbers as the up-downs and the
// search read them.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "platform/qt/qt_user.h"
#include "singlesequence/primers_form23.h"
#include "support/typed_conditions_qt.h"

namespace quenvar {
namespace {

using qtws::QtUser;
using testing::ClickThroughMessage;
using testing::ExpectTypedNumbersStepTheUpDowns;
using testing::LongestBaseRun;
using testing::TypeOver;

class SingleWindowConditionsQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FormatSettings().DecimalSeparator = '.';
    Form23 = nullptr;
    app_ = std::make_unique<TApplication>(&QtUser::Desktop());
    app_->Title = "Quenvar";
    app_->Adopt(std::make_unique<TForm>(app_.get()));
    form = new TForm23(app_.get());
    Form23 = form;
    app_->Adopt(std::unique_ptr<TCustomForm>(form));
    form->Show();
    QtUser::ProcessEvents();
  }
  void TearDown() override {
    app_.reset();
    Form23 = nullptr;
  }

  std::unique_ptr<TApplication> app_;
  TForm23* form = nullptr;
};

TEST_F(SingleWindowConditionsQtTest, KeystrokesArrowsOverlaysAndResets) {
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
}

// A number typed into a box with an up-down is the up-down's position, which
// the arrows step from, and the search uses the repeat limit typed. Typing
// "15" over the repeat box gives 15: its "1=0" overlay waits until the user
// leaves the box, and no key reaches another box. The overlay clicked puts the
// user back in the box, where a "2" typed is the limit.
TEST_F(SingleWindowConditionsQtTest, TypedNumbersReachTheUpDownsAndTheSearch) {
  ClickThroughMessage(form, form->ButtonExample);
  ExpectTypedNumbersStepTheUpDowns({{form->UpDown8, form->EditLengthS},
                                    {form->UpDown9, form->EditLengthAS},
                                    {form->UpDown5, form->EditGCS},
                                    {form->UpDown1, form->EdRangeGC},
                                    {form->UpDown3, form->TMvar},
                                    {form->UpDown4, form->TMVarAs},
                                    {form->UpDown2, form->EditRepeat},
                                    {form->UpDown10, form->EditDINT},
                                    {form->UpDown6, form->EditLengthMin},
                                    {form->UpDown7, form->EditLengthMax}});

  ClickThroughMessage(form, form->ButtonExample);
  TypeOver(form->EditRepeat, "99");
  QtUser::Click(form->SmoothButton1);
  QtUser::ProcessEvents();
  EXPECT_EQ(form->UpDown2->Position(), 99);
  EXPECT_GE(LongestBaseRun(form->ListBoxSense), 3);

  std::map<std::string, std::string> before;
  for (int i = 0; i < form->ComponentCount(); ++i) {
    if (auto* box = dynamic_cast<TEdit*>(form->Components(i)); box && box != form->EditRepeat) {
      before[box->Name()] = box->Text();
    }
  }
  TypeOver(form->EditRepeat, "15");
  EXPECT_EQ(form->EditRepeat->Text(), "15");
  EXPECT_EQ(QtUser::ShownText(form->EditRepeat), "15");
  EXPECT_EQ(form->UpDown2->Position(), 15);
  EXPECT_FALSE(form->Edit1->Visible());
  EXPECT_EQ(form->ActiveControl(), form->EditRepeat);
  for (const auto& [name, text] : before) {
    EXPECT_EQ(dynamic_cast<TEdit*>(form->FindComponent(name))->Text(), text) << name;
  }

  // "1" typed, then another box clicked: the overlay shows the limit the search reads.
  TypeOver(form->EditRepeat, "1");
  EXPECT_FALSE(form->Edit1->Visible());
  QtUser::Click(form->EditLengthMin);
  QtUser::ProcessEvents();
  EXPECT_TRUE(QtUser::WidgetVisible(form->Edit1));
  EXPECT_FALSE(QtUser::WidgetVisible(form->EditRepeat));
  QtUser::Click(form->SmoothButton1);
  QtUser::ProcessEvents();
  EXPECT_GT(form->ListBoxSense->Items()->Count(), 0);
  EXPECT_EQ(LongestBaseRun(form->ListBoxSense), 1);

  QtUser::Click(form->Edit1);
  QtUser::ProcessEvents();
  EXPECT_TRUE(QtUser::HasFocus(form->EditRepeat));
  EXPECT_FALSE(QtUser::WidgetVisible(form->Edit1));
  QtUser::TypeKeys("2");
  QtUser::ProcessEvents();
  EXPECT_EQ(QtUser::ShownText(form->EditRepeat), "2");
  EXPECT_EQ(form->EditRepeat->Text(), "2");
  EXPECT_EQ(QtUser::ShownText(form->Edit1), "1=0");
  QtUser::Click(form->SmoothButton1);
  QtUser::ProcessEvents();
  EXPECT_EQ(LongestBaseRun(form->ListBoxSense), 2);
}

}  // namespace
}  // namespace quenvar
