// The smooth controls on the Qt widgetset (offscreen): which of them a click
// focuses, and what then runs.
#include <gtest/gtest.h>

#include "platform/qt/qt_user.h"
#include "platform/vcl/stdctrls.h"
#include "smoothcontrols/smooth_controls.h"
#include "tests/platform/vcl/test_form.h"

namespace quenvar::testing {
namespace {

using qtws::QtUser;

class SmoothControlsQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSmoothControls();
    app = std::make_unique<TApplication>(&QtUser::Desktop());
    auto logger = [this](const char* what) { return [this, what](TObject*) { log += what; }; };
    form = new TTestForm(app.get(),
                         {{"ToggleClick", logger("[click]")},
                          {"ToggleEnter", logger("[enter]")},
                          {"PushClick", logger("[push]")},
                          {"PushEnter", logger("[push enter]")}},
                         R"(object F: TTestForm
  ClientWidth = 400
  ClientHeight = 200
  object Toggle: TSmoothToggleButton
    Left = 10
    Top = 10
    Caption = 'Analysis'
    OnClick = ToggleClick
    OnEnter = ToggleEnter
  end
  object Push: TSmoothButton
    Left = 10
    Top = 60
    Caption = 'Find'
    OnClick = PushClick
    OnEnter = PushEnter
  end
  object Title: TSmoothLabel
    Left = 10
    Top = 100
    Caption.Text = 'Sense'
  end
  object Edit1: TEdit
    Left = 200
    Top = 10
  end
  object Back: TPanel
    Left = 200
    Top = 100
    Width = 180
    Height = 80
    Color = clLime
    Caption = ''
    BevelOuter = bvNone
    object Over: TSmoothLabel
      Left = 0
      Top = 0
      Width = 120
      Height = 50
      Caption.Text = 'Sense'
      Caption.Font.Height = -16
      Caption.Location = plTopLeft
    end
  end
  object Menu1: TPopupMenu
    object Recent1: TMenuItem
      Caption = 'Recent'
    end
    object Browse1: TMenuItem
      Caption = 'Browse'
    end
  end
end
)");
    app->Adopt(std::unique_ptr<TCustomForm>(form));
    form->Show();
    QtUser::ProcessEvents();
    edit = form->Get<TEdit>("Edit1");
  }
  void TearDown() override { app.reset(); }

  std::unique_ptr<TApplication> app;
  TTestForm* form = nullptr;
  TEdit* edit = nullptr;
  std::string log;
};

// One click on the toggle button runs its handler once: the press does not
// focus it, so its focus entry does not run as well. Nor does the label take
// the focus: typing goes on into the box.
TEST_F(SmoothControlsQtTest, AClickOnTheToggleButtonOrTheLabelLeavesTheFocusInTheBox) {
  QtUser::Type(edit, "AC");
  QtUser::Click(form->Get<TSmoothToggleButton>("Toggle"));
  QtUser::Click(form->Get<TSmoothLabel>("Title"));
  QtUser::TypeKeys("GT");
  EXPECT_EQ(log, "[click]");
  EXPECT_EQ(edit->Text(), "ACGT");
  EXPECT_TRUE(QtUser::HasFocus(edit));
  EXPECT_EQ(form->ActiveControl(), edit);
}

// A transparent label draws its text only: the panel under it shows around the
// text as beside the label.
TEST_F(SmoothControlsQtTest, ATransparentLabelLetsItsParentShowThrough) {
  const auto image = QtUser::Grab(form->Get<TPanel>("Back"));
  const ws::Color panel = image->Pixel(170, 70);
  EXPECT_EQ(image->Pixel(110, 45), panel);
  EXPECT_EQ(image->Pixel(2, 48), panel);
  int text = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 60; ++x) text += image->Pixel(x, y) != panel;
  }
  EXPECT_GT(text, 20);
}

TEST_F(SmoothControlsQtTest, ThePushButtonsPressTakesTheFocus) {
  auto* push = form->Get<TSmoothButton>("Push");
  QtUser::Type(edit, "AC");
  QtUser::Click(push);
  QtUser::Click(push);
  EXPECT_EQ(log, "[push enter][push][push]");
  EXPECT_TRUE(QtUser::HasFocus(push));
  EXPECT_EQ(form->ActiveControl(), push);
}

// Tab reaches the toggle button once it is a tab stop, and its OnEnter runs.
TEST_F(SmoothControlsQtTest, TabReachesTheToggleButtonOnlyAsATabStop) {
  auto* toggle = form->Get<TSmoothToggleButton>("Toggle");
  QtUser::PressKeys(edit, "Tab");
  EXPECT_FALSE(QtUser::HasFocus(toggle));
  toggle->SetTabStop(true);
  QtUser::PressKeys(edit, "Tab");
  EXPECT_TRUE(QtUser::HasFocus(toggle));
  EXPECT_EQ(log, "[enter]");
  EXPECT_EQ(form->ActiveControl(), toggle);
}

// The Qt widgetset hands the custom-drawn peer every mouse button and the keys:
// a right press latches without a click, Return clicks a focused tab stop, and
// Alt with the caption's marked letter reaches the button from another control.
TEST_F(SmoothControlsQtTest, MouseButtonsKeysAndTheAcceleratorReachTheButtons) {
  auto* toggle = form->Get<TSmoothToggleButton>("Toggle");
  QtUser::Press(toggle, ws::MouseButton::Right);
  QtUser::Release(toggle, ws::MouseButton::Right);
  EXPECT_TRUE(toggle->Down());
  EXPECT_EQ(log, "");
  QtUser::Press(toggle);
  QtUser::Release(toggle, ws::MouseButton::Left, 1000);  // outside: no click
  EXPECT_EQ(log, "");
  EXPECT_FALSE(toggle->Down());

  toggle->SetTabStop(true);
  QtUser::PressKeys(edit, "Tab");
  QtUser::PressKeys(toggle, "Return");
  EXPECT_EQ(log, "[enter][click]");

  log.clear();
  toggle->SetCaption("&Analysis");
  QtUser::PressKeys(edit, "Alt+A");
  EXPECT_EQ(log, "[click]");
  EXPECT_TRUE(toggle->Down());
}

// A focused tab stop keeps Tab (the focus stays), and a press pops its
// drop-down menu up at the button's bottom-left corner.
TEST_F(SmoothControlsQtTest, ATabStopKeepsTabAndAPressDropsTheMenuDown) {
  auto* toggle = form->Get<TSmoothToggleButton>("Toggle");
  toggle->SetTabStop(true);
  QtUser::PressKeys(edit, "Tab");
  ASSERT_TRUE(QtUser::HasFocus(toggle));
  QtUser::PressKeys(toggle, "Tab");
  EXPECT_TRUE(QtUser::HasFocus(toggle));
  EXPECT_EQ(form->ActiveControl(), toggle);

  toggle->SetDropDownMenu(form->Get<TPopupMenu>("Menu1"));
  toggle->OnDropDown = [this](TObject*) { log += "[drop]"; };
  log.clear();
  QtUser::Press(toggle);
  int x = -1, y = -1;
  EXPECT_EQ(QtUser::TakeOpenPopup(toggle, x, y), "Recent|Browse");
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, toggle->Height());
  EXPECT_EQ(log, "[drop]");
}

// The drop-down control shows in a pop-up window under the button's
// bottom-left corner, and leaves the screen with it.
TEST_F(SmoothControlsQtTest, TheDropDownControlShowsInAWindowUnderTheButton) {
  auto* toggle = form->Get<TSmoothToggleButton>("Toggle");
  toggle->SetDropDownControl(edit);
  QtUser::Press(toggle);
  QtUser::ProcessEvents();
  auto* window = toggle->DropDownWindow();
  ASSERT_TRUE(QtUser::WidgetVisible(window));
  EXPECT_TRUE(QtUser::WidgetVisible(edit));
  const auto [x, y] = toggle->ClientToScreen(0, toggle->Height());
  const ws::Rect r = QtUser::Geometry(window);
  EXPECT_EQ(r.left, x);
  EXPECT_EQ(r.top, y);
  EXPECT_EQ(r.width, edit->Width() + 2);
  toggle->HideDropDown();
  QtUser::ProcessEvents();
  EXPECT_FALSE(QtUser::WidgetVisible(window));
}

// Through real mouse events: the hand over an anchor of the HTML block and
// the cursor back beside it, and a click on the anchor reports its value.
TEST_F(SmoothControlsQtTest, TheHtmlBlocksAnchorShowsTheHandAndReportsAClick) {
  auto* panel = new TSmoothPanel(form);
  panel->SetParent(form);
  panel->SetBounds(150, 60, 240, 120);
  panel->SetStylePreset(4);
  panel->Caption.SetText("Notes");
  panel->Caption.SetHTMLText(
      "<B>Tm</B> <FONT color=\"clRed\">by salt</FONT><BR>Read <A href=\"help\">the help</A> first"
      "<UL><LI>one<LI>two</UL>");
  std::vector<String> clicks;
  panel->OnAnchorClick = [&](TObject*, const String& anchor) { clicks.push_back(anchor); };
  panel->Repaint();
  QtUser::ProcessEvents();
  int ax = -1, ay = -1;
  for (int y = 0; y < panel->Height() && ax < 0; ++y)
    for (int x = 0; x < panel->Width() && ax < 0; ++x)
      if (panel->HitTestAnchor(x, y) == "help") ax = x + 3, ay = y + 3;
  ASSERT_GE(ax, 0) << "the block was not painted or has no anchor";
  QtUser::SaveShot(panel, "panel-html");
  // What the screen shows: the anchor in its colour, the fill's own colour at a corner.
  const auto shown = QtUser::Grab(panel);
  int blue = 0;
  for (int y = 0; y < panel->Height(); ++y)
    for (int x = 0; x < panel->Width(); ++x) {
      const ws::Color c = shown->Pixel(x, y);  // 0xBBGGRR
      if ((c >> 16 & 0xFF) > 150 && (c & 0xFF) < 80 && (c >> 8 & 0xFF) < 80) ++blue;
    }
  EXPECT_GT(blue, 20);
  EXPECT_NE(shown->Pixel(panel->Width() / 2, panel->Height() - 3) & 0xFFFFFF, 0xFFFFFFu);
  QtUser::MoveTo(panel, ax, ay);
  EXPECT_TRUE(QtUser::ShowsHandCursor(panel));
  QtUser::ClickAt(panel, ax, ay);
  EXPECT_EQ(clicks, std::vector<String>{"help"});
  QtUser::MoveTo(panel, 2, 2);
  EXPECT_FALSE(QtUser::ShowsHandCursor(panel));
  QtUser::ClickAt(panel, 2, 2);
  EXPECT_EQ(clicks.size(), 1u);
}

}  // namespace
}  // namespace quenvar::testing
