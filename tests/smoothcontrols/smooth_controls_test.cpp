// Tests of the smooth controls' surface: clicks, latching, captions.
#include <gtest/gtest.h>

#include "smoothcontrols/smooth_controls.h"
#include "support/headless_fixture.h"
#include "tests/platform/vcl/test_form.h"

namespace quenvar::testing {
namespace {

class SmoothControlsTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    RegisterSmoothControls();
    form = new TTestForm(app.get(),
                         {{"ToggleClick", [this](TObject*) { ToggleClick(); }},
                          {"ToggleEnter", [this](TObject*) { log += "[enter]"; }},
                          {"PushClick", [this](TObject*) { log += "[push]"; }},
                          {"PushEnter", [this](TObject*) { log += "[push enter]"; }}},
                         R"(object F: TTestForm
  object Panel: TSmoothPanel
    Left = 0
    Top = 0
    Width = 300
    Height = 200
    Caption.Text = 'Primer conditions'
    Fill.Color = clWhite
    object Toggle: TSmoothToggleButton
      Left = 10
      Top = 10
      Width = 133
      Height = 40
      Caption = 'Analysis'
      Appearance.Font.Size = 12
      Appearance.Font.Name = 'Tahoma'
      Status.Visible = False
      OnClick = ToggleClick
      OnEnter = ToggleEnter
    end
    object Push: TSmoothButton
      Left = 10
      Top = 60
      Caption = 'Default values'
      OnClick = PushClick
      OnEnter = PushEnter
    end
  end
  object Edit1: TEdit
    Left = 320
    Top = 10
  end
  object Title: TSmoothLabel
    Caption.Text = 'Sense'
    Caption.Font.Height = -23
  end
end
)");
    app->Adopt(std::unique_ptr<TCustomForm>(form));
    form->Show();
    toggle = form->Get<TSmoothToggleButton>("Toggle");
  }

  void ToggleClick() {
    log += toggle->Down() ? "[click down]" : "[click up]";
    if (release_in_handler) toggle->SetDown(false);
  }

  TTestForm* form = nullptr;
  TSmoothToggleButton* toggle = nullptr;
  bool release_in_handler = false;
  std::string log;
};

TEST_F(SmoothControlsTest, ToggleRunsItsHandlerWhileDownAndLatches) {
  User::Click(toggle);
  EXPECT_EQ(log, "[click down]");  // a press does not focus it: no OnEnter
  EXPECT_TRUE(toggle->Down());  // the handler left it latched
  log.clear();
  User::Click(toggle);  // the next press releases it, before the handler
  EXPECT_EQ(log, "[click up]");
  EXPECT_FALSE(toggle->Down());
  log.clear();
  release_in_handler = true;
  User::Click(toggle);
  EXPECT_EQ(log, "[click down]");
  EXPECT_FALSE(toggle->Down());
}

TEST_F(SmoothControlsTest, CodeChangesRunNoEvents) {
  toggle->SetDown(true);
  toggle->SetCaption("Analisis");
  toggle->Appearance.Font().SetSize(10);
  form->Get<TSmoothLabel>("Title")->Caption.SetText("Sentido");
  form->Get<TSmoothPanel>("Panel")->Caption.SetText("Condiciones de cebador");
  EXPECT_EQ(log, "");
  EXPECT_EQ(toggle->Caption(), "Analisis");
  EXPECT_EQ(toggle->Appearance.Font().Size(), 10);
  EXPECT_EQ(form->Get<TSmoothLabel>("Title")->Caption.Text(), "Sentido");
  toggle->Click();
  EXPECT_EQ(log, "[click down]");
}

TEST_F(SmoothControlsTest, PushButtonIsMomentaryAndPanelHoldsControls) {
  auto* push = form->Get<TSmoothButton>("Push");
  User::Click(push);
  User::Click(push);
  EXPECT_EQ(log, "[push enter][push][push]");  // its press takes the focus
  EXPECT_EQ(push->Parent(), form->Get<TSmoothPanel>("Panel"));
  EXPECT_STREQ(toggle->ClassName(), "TSmoothToggleButton");
}

// Neither the toggle button (not a tab stop by default) nor the label takes the
// focus on a click: typing goes on into the box. The push button's press does.
TEST_F(SmoothControlsTest, OnlyThePushButtonTakesTheFocusOnAClick) {
  auto* edit = form->Get<TEdit>("Edit1");
  auto* push = form->Get<TSmoothButton>("Push");
  EXPECT_FALSE(toggle->TabStop());
  EXPECT_FALSE(push->TabStop());
  User::Focus(edit);
  User::Click(form->Get<TSmoothLabel>("Title"));
  User::TypeKeys("AC");
  User::Click(toggle);
  User::TypeKeys("GT");
  EXPECT_EQ(edit->Text(), "ACGT");
  EXPECT_EQ(form->ActiveControl(), edit);

  User::Click(push);
  EXPECT_EQ(form->ActiveControl(), push);
  User::TypeKeys("A");
  EXPECT_EQ(edit->Text(), "ACGT");
  EXPECT_EQ(log, "[click down][push enter][push]");

  // Tab reaches the toggle button only as a tab stop; its OnEnter then runs.
  EXPECT_THROW(User::Focus(toggle), Exception);
  toggle->SetTabStop(true);
  log.clear();
  User::Focus(toggle);
  EXPECT_EQ(log, "[enter]");
}

// A window fitted to a small screen scales the fonts the smooth controls draw
// their captions with, as it scales a control's own font (MulDiv of the height,
// halves away from zero), and the captions' Left/Top offsets alike; the
// buttons inside the panel are reached through it.
TEST_F(SmoothControlsTest, ScalingTheWindowScalesTheCaptionFontsAndOffsets) {
  auto* label = form->Get<TSmoothLabel>("Title");
  auto* panel = form->Get<TSmoothPanel>("Panel");
  auto* push = form->Get<TSmoothButton>("Push");
  const struct {
    int m, d, height, scaled;
  } cases[] = {{80, 100, 13, 10}, {80, 100, 29, 23}, {89, 100, 16, 14},
               {112, 100, 13, 15}, {70, 100, 15, 11}, {55, 100, 11, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.m << "/" << c.d << " of " << c.height);
    TFont* fonts[] = {&label->Caption.Font,         &panel->Caption.Font,
                      &panel->Caption.HTMLFont,     &toggle->Appearance.Font(),
                      &toggle->Status.Appearance().Font(), &push->Appearance.Font(),
                      &push->Status.Appearance().Font()};
    for (TFont* font : fonts) font->SetHeight(c.height);
    label->Caption.SetLeft(c.height);
    panel->Caption.SetTop(c.height);
    panel->Caption.SetHTMLLeft(c.height);
    form->ScaleBy(c.m, c.d);
    for (const TFont* font : fonts) EXPECT_EQ(font->Height(), c.scaled);
    EXPECT_EQ(label->Caption.Left(), c.scaled);
    EXPECT_EQ(panel->Caption.Top(), c.scaled);
    EXPECT_EQ(panel->Caption.HTMLLeft(), c.scaled);
  }
}

}  // namespace
}  // namespace quenvar::testing
