// Tests of the toggle and push buttons: the toggle button's behaviour as one
// table of user actions, the push button's timed accelerator press, and their
// painting (recorded operations and pixel probes).
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "platform/gdiplus/raster_device.h"
#include "platform/gdiplus/recording_device.h"
#include "smoothcontrols/smooth_controls.h"
#include "support/headless_fixture.h"
#include "tests/platform/vcl/test_form.h"

namespace quenvar::testing {
namespace {

using ws::MouseButton;

// Two toggle buttons, a push button and an edit on one form, whose click handlers write to a
// shared log. Run turns an action name into user input and appends the state that results, so a
// whole scenario can be compared as one string.
class ToggleBehaviourTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // The form text below names the smooth button classes, so they are registered before the form
    // is built.
    RegisterSmoothControls();
    // The returned handler reads Down and reset_in_handler at the moment of the click. A row can
    // therefore switch the reset on long after the form was built.
    auto click = [this](const char* name) {
      return [this, name](TObject* sender) {
        auto* b = static_cast<TSmoothToggleButton*>(sender);
        log += std::string(name) + (b->Down() ? "1" : "0");
        if (reset_in_handler) b->SetDown(false);
      };
    };
    // The push handler looks its button up through form when it is clicked, because form is not
    // yet assigned while this list is being built.
    form = new TTestForm(app.get(), {{"AClick", click("A")}, {"BClick", click("B")}, {"PushClick", [this](TObject*) {
                                       auto* p = form->Get<TSmoothButton>("Push");
                                       log += p->Pressed() ? "P1" : "P0";
                                     }}},
                         R"(object F: TTestForm
  object A: TSmoothToggleButton
    Left = 10
    Top = 10
    Width = 120
    Height = 40
    Caption = '&Analysis'
    OnClick = AClick
  end
  object B: TSmoothToggleButton
    Left = 140
    Top = 10
    Width = 120
    Height = 40
    Caption = 'Clear all'
    OnClick = BClick
  end
  object Push: TSmoothButton
    Left = 10
    Top = 60
    Caption = '&Find'
    OnClick = PushClick
  end
  object Edit1: TEdit
    Left = 320
    Top = 10
  end
end
)");
    // The application owns the form from here on; form, a and b are plain pointers that must not
    // be deleted by the test.
    app->Adopt(std::unique_ptr<TCustomForm>(form));
    form->Show();
    a = form->Get<TSmoothToggleButton>("A");
    b = form->Get<TSmoothToggleButton>("B");
  }

  // A key as the toolkit reports it while the control has the focus.
  static void Key(TControl* control, const std::string& keys) {
    // This goes straight to the control's listener, past the window's own key handling, and drops
    // the answer whether the key was taken.
    User::PeerOf(control).listener->UserShortCut(keys);
  }

  // The point (5, 5) lies inside a button and x = 500 lies well outside its width of 120, which is
  // what separates a click from an abandoned press.
  void Run(const std::string& action) {
    if (action == "press") User::Press(a, 5, 5);
    else if (action == "release") User::Release(a, 5, 5);
    else if (action == "release-out") User::Release(a, 500, 5);
    else if (action == "rpress") User::Press(a, 5, 5, MouseButton::Right);
    else if (action == "rrelease") User::Release(a, 5, 5, MouseButton::Right);
    else if (action == "click") User::Click(a);
    else if (action == "clickB") User::Click(b);
    else if (action == "return") Key(a, "Return");
    else if (action == "space") Key(a, "Space");
    else if (action == "alt") User::PressKeys(form->Get<TEdit>("Edit1"), "Alt+A");
    else if (action == "codeA") a->SetDown(true);
    else if (action == "codeB") b->SetDown(true);
    else FAIL() << action;
    // The state is written after the action, behind any text its handler wrote. "A1|10" therefore
    // reads: A was clicked while down, and afterwards A is down and B is up.
    log += "|" + std::string(a->Down() ? "1" : "0") + (b->Down() ? "1" : "0");
  }

  TTestForm* form = nullptr;
  TSmoothToggleButton *a = nullptr, *b = nullptr;
  bool reset_in_handler = false;
  std::string log;
};

// After each action the log shows "|" and the Down of A and B; a click shows
// the button and its Down while the handler runs.
TEST_F(ToggleBehaviourTest, UserActionsTable) {
  // The rows fill these members by position, so the order auto_toggle, reset, tab_stop, enabled,
  // group must stay as it is.
  struct Row {
    const char* name;
    bool auto_toggle = true, reset = false, tab_stop = false, enabled = true;
    int group = 0;
    std::vector<std::string> actions;
    const char* expected;
  };
  // In the accelerator row, "codeB" gives |01. "alt" then inverts A and clicks it, and B stays
  // down despite the group: A1|11. Setting B down again changes nothing (|11), and the last "alt"
  // releases A: A0|01.
  const Row rows[] = {
      {"latches: down while its handler runs", true, false, false, true, 0, {"press", "release"}, "|10A1|10"},
      {"a second click releases a latched button, before its handler", true, false, false, true, 0,
       {"click", "click"}, "A1|10A0|00"},
      {"a handler resetting Down leaves it up after every click", true, true, false, true, 0,
       {"click", "click"}, "A1|00A1|00"},
      {"without AutoToggle: down only while pressed", false, false, false, true, 0,
       {"press", "release", "press"}, "|10A1|00|10"},
      {"a right press toggles too, but clicks nothing", true, false, false, true, 0,
       {"rpress", "rrelease", "rpress", "rrelease"}, "|10|10|00|00"},
      {"right press without AutoToggle", false, false, false, true, 0, {"rpress", "rrelease"}, "|10|00"},
      {"disabled: stays up but still clicks", true, false, false, false, 0, {"press", "release"}, "|00A0|00"},
      {"a release outside clicks nothing and stays latched", true, false, false, true, 0,
       {"press", "release-out"}, "|10|10"},
      {"a group keeps one button down", true, false, false, true, 1, {"click", "clickB", "click"},
       "A1|10B1|01A1|10"},
      {"a button released in its group changes no other", true, false, false, true, 1,
       {"click", "click", "clickB"}, "A1|10A0|00B1|01"},
      {"without a group both stay down", true, false, false, true, 0, {"click", "clickB"}, "A1|10B1|11"},
      {"Down by code releases the group, silently", true, false, false, true, 1, {"codeA", "codeB"}, "|10|01"},
      {"the accelerator inverts Down and clicks, without the group", true, false, false, true, 1,
       {"codeB", "alt", "codeB", "alt"}, "|01A1|11|11A0|01"},
      {"Return and Space click a tab stop without changing Down", true, false, true, true, 0,
       {"return", "space"}, "A0|00A0|00"},
      {"Return and Space do nothing without TabStop", true, false, false, true, 0, {"return", "space"}, "|00|00"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The buttons are shared by all rows, so each row sets every property it depends on, for both
    // of them.
    for (auto* button : {a, b}) {
      button->SetDown(false);
      button->SetAutoToggle(row.auto_toggle);
      button->SetEnabled(row.enabled);
      button->SetGroupIndex(row.group);
      button->SetTabStop(row.tab_stop);
    }
    // A fresh phase: SetDown(false) on an up button does not touch it.
    a->SetDown(true);
    a->SetDown(false);
    reset_in_handler = row.reset;
    // This drops the previous row's text, so the expected string starts with the first action.
    log.clear();
    for (const auto& action : row.actions) Run(action);
    EXPECT_EQ(log, row.expected);
  }
}

TEST_F(ToggleBehaviourTest, PushButtonAcceleratorPressesFor150MillisecondsAroundItsClick) {
  auto* push = form->Get<TSmoothButton>("Push");
  std::vector<std::string> steps;
  // The replacement notes the button's state and the requested time instead of waiting, which
  // keeps the test fast and shows that the button is down during the wait.
  SetSmoothSleep([&](int ms) { steps.push_back(std::string(push->Pressed() ? "pressed " : "up ") + std::to_string(ms)); });
  User::PressKeys(form->Get<TEdit>("Edit1"), "Alt+F");
  EXPECT_EQ(log, "");  // only a tab stop takes its accelerator
  EXPECT_TRUE(steps.empty());
  // The same keys did nothing a moment ago; TabStop is the only thing changed between the two
  // attempts.
  push->SetTabStop(true);
  User::PressKeys(form->Get<TEdit>("Edit1"), "Alt+F");
  EXPECT_EQ(log, "P1");  // drawn pressed while its handler runs
  EXPECT_EQ(steps, std::vector<std::string>{"pressed 150"});
  EXPECT_FALSE(push->Pressed());
  // The replacement refers to push and steps, which end with this test, so it must be taken out
  // before they go.
  SetSmoothSleep(nullptr);
}

TEST_F(ToggleBehaviourTest, PushButtonPressIsMomentaryAndOnlyTheLeftButtonClicks) {
  auto* push = form->Get<TSmoothButton>("Push");
  User::Press(push, 5, 5, MouseButton::Right);
  EXPECT_TRUE(push->Pressed());
  EXPECT_EQ(form->ActiveControl(), push);  // the press takes the focus
  User::Release(push, 5, 5, MouseButton::Right);
  EXPECT_FALSE(push->Pressed());
  EXPECT_EQ(log, "");
  User::Press(push, 5, 5);
  User::Release(push, 5, 5);
  EXPECT_EQ(log, "P1");  // the click comes before the release
  EXPECT_FALSE(push->Pressed());
  User::Press(push, 5, 5);
  User::Release(push, 500, 5);
  // The log was not cleared, so an unchanged "P1" shows that the release outside added no second
  // click.
  EXPECT_EQ(log, "P1");
}

// A button with TabStop keeps the dialog keys (Tab, the arrows, Return,
// Escape) and Space; without it, the window's navigation gets every key.
TEST_F(ToggleBehaviourTest, TabStopButtonsClaimTheDialogKeys) {
  auto* push = form->Get<TSmoothButton>("Push");
  const char* claimed[] = {"Tab", "Shift+Tab", "Backtab", "Left", "Right", "Up", "Down", "Esc", "Return", "Space"};
  const char* left_alone[] = {"Ctrl+C", "A", "F1", "Ctrl+Tab"};
  // The casts give both buttons one common type, which the braced list needs.
  for (TWinControl* button : {static_cast<TWinControl*>(a), static_cast<TWinControl*>(push)}) {
    SCOPED_TRACE(button->Name());
    for (bool tab_stop : {false, true}) {
      button->SetTabStop(tab_stop);
      for (const char* keys : claimed) {
        // A result of true means that the button took the key for itself, so the answer has to
        // follow tab_stop exactly.
        EXPECT_EQ(User::PeerOf(button).listener->UserShortCut(keys), tab_stop) << keys << " tab stop " << tab_stop;
      }
      // These keys are refused with and without TabStop, so the button does not swallow shortcuts
      // that belong to others.
      for (const char* keys : left_alone) {
        EXPECT_FALSE(User::PeerOf(button).listener->UserShortCut(keys)) << keys;
      }
    }
  }
}

// One toggle button with a menu and an edit that can each serve as its drop-down. The button's
// place and the edit's size matter: the expected window positions further down are worked out from
// them.
class ToggleDropDownTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    RegisterSmoothControls();
    form = new TTestForm(app.get(), {{"AClick", [this](TObject*) { log += "C"; }}}, R"(object F: TTestForm
  object A: TSmoothToggleButton
    Left = 10
    Top = 20
    Width = 120
    Height = 40
    Caption = 'Open'
    OnClick = AClick
  end
  object Edit1: TEdit
    Left = 320
    Top = 10
    Width = 100
    Height = 21
  end
  object Edit2: TEdit
    Left = 320
    Top = 50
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
    a = form->Get<TSmoothToggleButton>("A");
    menu = form->Get<TPopupMenu>("Menu1");
    edit = form->Get<TEdit>("Edit1");
    // The number is the count of popups already recorded. "D0" therefore proves that OnDropDown
    // ran before the menu came up; "D1" would mean the reverse order.
    a->OnDropDown = [this](TObject* sender) {
      EXPECT_EQ(sender, a);
      log += "D" + std::to_string(ws.Popups().size());
    };
  }

  TTestForm* form = nullptr;
  TSmoothToggleButton* a = nullptr;
  TPopupMenu* menu = nullptr;
  TEdit* edit = nullptr;
  std::string log;
};

// The log shows OnDropDown ("D" and the popups recorded before it) and the click.
TEST_F(ToggleDropDownTest, PressPopsTheMenuUpUnderTheButtonOnlyWhenItIsTheOnlyDropDown) {
  // with_menu and with_control say which drop-downs are attached. The menu may come up only when
  // the control is absent, the button is enabled and the left mouse button was used.
  struct Row {
    const char* name;
    bool with_menu, with_control, enabled;
    MouseButton button;
    const char* expected_log;
    int popups;
  };
  const Row rows[] = {
      {"menu: OnDropDown, then the menu", true, false, true, MouseButton::Left, "D0C", 1},
      {"a right press shows nothing", true, false, true, MouseButton::Right, "", 0},
      {"a disabled button still clicks but drops nothing down", true, false, false, MouseButton::Left, "C", 0},
      {"menu and control: nothing", true, true, true, MouseButton::Left, "C", 0},
      {"neither: nothing", false, false, true, MouseButton::Left, "C", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Popups recorded for an earlier row would change both the number behind "D" and the count
    // checked below.
    ws.ClearRecords();
    a->SetDropDownMenu(row.with_menu ? menu : nullptr);
    a->SetDropDownControl(row.with_control ? edit : nullptr);
    a->SetEnabled(row.enabled);
    log.clear();
    User::Press(a, 5, 5, row.button);
    User::Release(a, 5, 5, row.button);
    // A left click leaves the button latched. Without this reset the next row would start from a
    // button that is down.
    a->SetDown(false);
    EXPECT_EQ(log, row.expected_log);
    // The assertion ends the test on a wrong count, because the first entry is read below without
    // another check.
    ASSERT_EQ(ws.Popups().size(), std::size_t(row.popups));
    if (row.popups == 0) continue;
    const auto& popup = ws.Popups()[0];
    // The button's bottom-left corner.
    EXPECT_EQ(popup.anchor, "A");
    // The position is relative to the anchor, so y = 40 is simply the button's height, wherever
    // the button stands on the form.
    EXPECT_EQ(popup.x, 0);
    EXPECT_EQ(popup.y, 40);
    ASSERT_EQ(popup.items.size(), 2u);
    EXPECT_EQ(popup.items[0].caption, "Recent");
    EXPECT_EQ(popup.items[1].caption, "Browse");
  }
}

// The links between the button, its menu and its control must be dropped whichever side is freed
// first. The first part frees the control and the menu while the button lives, the last part frees
// the button first.
TEST_F(ToggleDropDownTest, AFreedMenuOrControlIsForgotten) {
  a->SetDropDownControl(edit);
  EXPECT_FALSE(edit->Visible());  // shown only by the drop-down
  // RemoveComponent hands the ownership back, and reset destroys the edit at once, while the
  // button still refers to it.
  form->RemoveComponent(edit).reset();
  EXPECT_EQ(a->DropDownControl(), nullptr);
  a->SetDropDownMenu(menu);
  // With the control gone the menu is the only drop-down again.
  User::Press(a, 5, 5);
  EXPECT_EQ(ws.Popups().size(), 1u);
  form->RemoveComponent(menu).reset();
  EXPECT_EQ(a->DropDownMenu(), nullptr);
  User::Release(a, 5, 5);
  User::Press(a, 5, 5);
  // The count stays at the one popup from before, so a press after the menu was freed shows
  // nothing.
  EXPECT_EQ(ws.Popups().size(), 1u);
  // The button going first unlinks itself: freeing the menu later must not reach it.
  auto other = std::make_unique<TPopupMenu>(nullptr);
  // This menu has no owner and belongs to the test, so it can outlive the form's button.
  a->SetDropDownMenu(other.get());
  form->RemoveComponent(a).reset();
  // A link left behind in the menu would now lead to the destroyed button.
  other.reset();
}

// The window goes below the button, left-aligned, unless the screen is too
// short (then above) or too narrow (then right-aligned).
TEST_F(ToggleDropDownTest, TheControlsWindowIsPlacedWhereItFitsAndHidesAgain) {
  // The button covers x 10 to 130 and y 20 to 60 on the screen. Below it the window needs 10 + 102
  // = 112 across and 60 + 23 = 83 down. On a screen 100 wide it is right-aligned with the button,
  // 130 - 102 = 28; on one 70 high it goes above, 20 - 23 = -3, even though that leaves the
  // screen.
  struct Row {
    int screen_width, screen_height;
    ws::Rect expected;
  };
  // The button's bottom-left corner is (10, 60) on the screen; the window is 102 x 23.
  const Row rows[] = {
      {1280, 1024, {10, 60, 102, 23}},
      {100, 1024, {28, 60, 102, 23}},
      {1280, 70, {10, -3, 102, 23}},
      {100, 70, {28, -3, 102, 23}},
  };
  a->SetDropDownControl(edit);
  // The same window serves every row, so the loop also shows that it is placed anew each time it
  // opens.
  auto* window = a->DropDownWindow();
  for (const auto& row : rows) {
    // Both sizes are packed into one number for the failure message: 1280 x 1024 is shown as
    // 12801024.
    SCOPED_TRACE(row.screen_width * 10000 + row.screen_height);
    ws.SetScreenSize(row.screen_width, row.screen_height);
    log.clear();
    User::Press(a, 5, 5);
    EXPECT_EQ(log, "D0");
    EXPECT_TRUE(a->DropDownShown());
    EXPECT_EQ(User::PeerOf(window).state.bounds, row.expected);
    EXPECT_TRUE(edit->Visible());
    EXPECT_EQ(edit->Parent(), window);
    // The focus moves into the control, so the user can type at once.
    EXPECT_EQ(form->ActiveControl(), edit);
    // A second press only hides it.
    User::Release(a, 5, 5);
    User::Press(a, 5, 5);
    User::Release(a, 5, 5);
    EXPECT_FALSE(a->DropDownShown());
    EXPECT_FALSE(window->Visible());
    // The second press adds no "D", so OnDropDown runs only when the window opens; the two "C"
    // come from the two releases. The two presses also bring the button back up for the next row.
    EXPECT_EQ(log, "D0CC");
  }
  // A drop-down control uses its own window and must never go through the popup menu path.
  EXPECT_TRUE(ws.Popups().empty());
}

TEST_F(ToggleDropDownTest, CancelModeLossOfFocusAndDeactivationHideTheWindow) {
  a->SetDropDownControl(edit);
  a->SetTabStop(true);
  auto* window = a->DropDownWindow();
  // A failed assertion in here leaves only the lambda, so the test itself carries on with the
  // lines after the call.
  auto show = [&] {
    User::Press(a, 5, 5);
    User::Release(a, 5, 5);
    ASSERT_TRUE(a->DropDownShown());
  };
  show();
  // The button itself stays alive and usable: each way of hiding the window below is followed by
  // another show.
  a->CancelMode();
  EXPECT_FALSE(window->Visible());
  a->CancelMode();  // nothing shown: nothing happens
  EXPECT_FALSE(window->Visible());

  show();
  User::Focus(a);
  EXPECT_TRUE(window->Visible());  // the button taking the focus keeps it
  User::Focus(form->Get<TEdit>("Edit2"));
  EXPECT_FALSE(window->Visible());

  show();
  // The button learns of this closing only through the listener. If it still believed the window
  // was open, the next press would be spent on hiding it.
  User::PeerOf(window).listener->UserCloseRequested();  // the toolkit closed it
  EXPECT_FALSE(window->Visible());
  EXPECT_FALSE(a->DropDownShown());
  // The next press opens it again.
  show();
}

// ---------------------------------------------------------------- painting

using Lines = std::vector<std::string>;

// The device must stay declared before the graphics, since members are built in this order and the
// graphics is constructed on the device.
struct Recorded {
  gdip::RecordingDevice device;
  TGPGraphics graphics{device};
};

// Painting goes directly through PaintButton onto a fresh recording, so no form or window is
// needed and successive logs do not mix. The lines are returned by value because the recorder ends
// with this call.
template <class Button>
Lines PaintLog(Button& button) {
  Recorded r;
  button.PaintButton(&r.graphics);
  return r.device.Log();
}

int Count(const Lines& log, const std::string& start) {
  int n = 0;
  // rfind with position 0 can match only at the start of the line, so this counts lines that begin
  // with the text, not lines that merely contain it.
  for (const auto& line : log) n += line.rfind(start, 0) == 0;
  return n;
}

// The result points into the log that was passed in. With a temporary log it may only be compared
// with nullptr in the same expression, as the tests do.
const std::string* Find(const Lines& log, const std::string& part) {
  for (const auto& line : log) {
    if (line.find(part) != std::string::npos) return &line;
  }
  return nullptr;
}

TEST(ToggleButtonPaintTest, BevelWidthChoosesGlowPlainFillOrNothing) {
  TSmoothToggleButton button(nullptr);
  button.SetBounds(0, 0, 100, 40);
  button.SetBorderInnerColor(clNone);
  // Widths 4 and 6 paint the glow and inset the face by half the width; width 3 paints a plain
  // fill and insets it by the full width, which is why 3 and 6 end up with the same face. The
  // recorded band is one pixel narrower than the face: 92 gives 91, 94 gives 93, 98 gives 97.
  struct Row {
    int bevel;
    int glow_strips, plain_fills;
    const char* band;  // the face's middle band: where the face went
  } rows[] = {
      // 99 x 39 inside; the border takes 1 px: 98 x 38 at (1, 1).
      {6, 4, 0, "FillRectangle Solid(#FF989898) (4, 15, 91, 10)"},   // inset 3: 92 x 32 at (4, 4)
      {4, 4, 0, "FillRectangle Solid(#FF989898) (3, 15, 93, 10)"},   // inset 2
      {3, 0, 1, "FillRectangle Solid(#FF989898) (4, 15, 91, 10)"},   // inset 3 on each side
      {0, 0, 0, "FillRectangle Solid(#FF989898) (1, 14, 97, 12)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.bevel);
    button.SetBevelWidth(row.bevel);
    const Lines log = PaintLog(button);
    EXPECT_EQ(Count(log, "FillRectangle PathGradient"), row.glow_strips);
    EXPECT_EQ(Count(log, "FillPath Solid(#FFFFFFFF)"), row.plain_fills);
    EXPECT_NE(Find(log, row.band), nullptr) << ::testing::PrintToString(log);
  }
}

TEST(ToggleButtonPaintTest, GlowStripsAreDarkWithABrightCentre) {
  TSmoothToggleButton button(nullptr);
  button.SetBounds(0, 0, 100, 40);
  button.SetBevelWidth(10);
  // A TColor has blue first while the recorded colours have red first. So 204 x 0.6 = 122 is 7A
  // and 255 x 0.6 = 153 is 99, and the dark colour appears as #FF007A99.
  button.SetBevelColor(0xFFCC00);  // R 0, G 204, B 255; dark: each channel x 0.6
  const Lines log = PaintLog(button);
  ASSERT_GE(log.size(), 4u);
  // The fixed indexes also pin the order: the dark shape goes down first and the gradient is laid
  // over it.
  EXPECT_EQ(log[2], "FillPath Solid(#FF007A99) [arc(0, 0, 14, 14, 180, 90) arc(85, 0, 14, 14, 270, 90) "
                    "line(99, 10, 0, 10) line(0, 10, 0, 7) close]");
  // The centre is the middle of the ellipse: 2 + 99 / 2 = 51.5 across and 10 / 2 = 5 down. It
  // carries the undimmed bevel colour.
  EXPECT_NE(log[3].find("FillRectangle PathGradient([ellipse(2, 0, 99, 10)] centre (51.5, 5) #FF00CCFF surround "
                        "#FF007A99"),
            std::string::npos)
      << log[3];
  EXPECT_NE(log[3].find(") (2, 0, 95, 10)"), std::string::npos) << log[3];
}

TEST(ToggleButtonPaintTest, BadgeAndFocusOutlineOnlyWhenAsked) {
  TSmoothToggleButton button(nullptr);
  button.SetBounds(0, 0, 100, 40);
  Lines log = PaintLog(button);
  EXPECT_EQ(Find(log, "DashStyle"), nullptr);
  EXPECT_EQ(Find(log, "dot"), nullptr);
  // A caption alone is not enough to paint the badge; it also has to be made visible.
  button.Status.SetCaption("0");
  EXPECT_EQ(Find(PaintLog(button), "DrawString \"0\""), nullptr);  // invisible
  button.Status.SetVisible(true);
  button.Status.SetOffsetLeft(2);
  log = PaintLog(button);
  // Measured 17 x 17 at x = 100 - 17 + 2 x OffsetLeft.
  EXPECT_NE(Find(log, "DrawString \"0\" Tahoma 8pt (91.056, 2.1"), nullptr) << ::testing::PrintToString(log);
  // The badge's room: the bevel starts at (5, 5).
  EXPECT_NE(Find(log, "FillPath Solid(#FF999999) [arc(5, 5, 14, 14, 180, 90)"), nullptr)
      << ::testing::PrintToString(log);
}

TEST(PushButtonPaintTest, FaceTakesTheWholeClientAreaWithTheBadgeSpacingsAsInsets) {
  TSmoothButton button(nullptr);
  button.SetBounds(0, 0, 100, 30);
  Lines log = PaintLog(button);
  // No badge: insets 0; the default bevel ring.
  EXPECT_NE(Find(log, "FillRectangle Solid(#FF585858) (0, 10, 99, 10)"), nullptr) << ::testing::PrintToString(log);
  EXPECT_NE(Find(log, "FillPath Solid(#A0FFFFFF) [arc(0, 1, 14, 14"), nullptr);
  button.Status.SetCaption("3");
  button.Status.SetVisible(true);
  log = PaintLog(button);
  // Showing the badge insets the face by 5 on the left and the right, so its width falls from 99
  // to 89. The bevel arc moves by the same 5 in both directions, from (0, 1) to (5, 6).
  EXPECT_NE(Find(log, "FillRectangle Solid(#FF585858) (5, 10, 89, 10)"), nullptr) << ::testing::PrintToString(log);
  EXPECT_NE(Find(log, "FillPath Solid(#A0FFFFFF) [arc(5, 6, 14, 14"), nullptr);
}

// Pixel probes on the raster device: the glow strip, the pressed face, the focus dots.
struct Rendered {
  // The light grey background is far from the black of the focus dots and from the pure blue
  // bevel, so a pixel left unpainted cannot pass for either.
  explicit Rendered(int w, int h) : device(w, h, 0xFFF0F0F0) {}
  gdip::RasterDevice device;
};

class FocusedToggle : public TSmoothToggleButton {
 public:
  using TSmoothToggleButton::TSmoothToggleButton;
  // This lets a test give the button its focus state without a form or a window.
  void Enter() { DoEnter(); }
};

int BlackDotsOnTopRow(const gdip::RasterDevice& device) {
  int n = 0;
  // The mask removes the alpha byte before the comparison. The 80 columns from 20 to 99 keep clear
  // of the rounded corners.
  for (int x = 20; x < 100; ++x) n += (device.Pixel(x, 0) & 0xFFFFFF) < 0x202020;
  return n;
}

TEST(ToggleButtonPixelTest, BevelStripDownColoursAndFocusDots) {
  FocusedToggle button(nullptr);
  button.SetBounds(0, 0, 120, 40);
  button.SetBevelWidth(10);
  button.SetBevelColorDown(0xFF0000);  // pure blue
  // Each call paints on a new device, so the pictures of the up and the down state exist side by
  // side and can be compared.
  auto render = [&] {
    auto r = std::make_unique<Rendered>(120, 40);
    TGPGraphics g(r->device);
    button.PaintButton(&g);
    return r;
  };
  auto up = render();
  // The top strip's middle is lit (white bevel), its ends dark (white x 0.6 = #999999).
  const ARGB mid = up->device.Pixel(60, 5);
  EXPECT_GT(GetRed(mid), 0xE0);
  const ARGB end = up->device.Pixel(1, 5);
  EXPECT_LT(GetRed(end), 0xB0);
  // Down: the bevel takes BevelColorDown and the face darkens (grey x 0.8).
  button.SetDown(true);
  auto down = render();
  const ARGB lit = down->device.Pixel(60, 5);
  EXPECT_GT(GetBlue(lit), 0xE0);
  EXPECT_LT(GetRed(lit), 0x20);
  // The row y = 12 lies below the 10-pixel bevel strip, so this compares the face itself.
  EXPECT_LT(GetGreen(down->device.Pixel(60, 12)), GetGreen(up->device.Pixel(60, 12)));

  // The focus outline: dots along the top edge, only for a tab stop.
  button.Enter();
  // The button has the focus but is no tab stop yet, so no outline may appear.
  EXPECT_EQ(BlackDotsOnTopRow(render()->device), 0);
  button.SetTabStop(true);
  // A dotted line fills about half of the 80 columns, some 40 pixels. The limits reject both a
  // solid line and a nearly empty one, yet leave room for differences in smoothing.
  const int dots = BlackDotsOnTopRow(render()->device);
  EXPECT_GT(dots, 25);
  EXPECT_LT(dots, 55);
}

}  // namespace
}  // namespace quenvar::testing

namespace quenvar::testing {
namespace {

TEST(SmoothButtonPropertiesTest, StylePresetsAndVersion) {
  TSmoothToggleButton toggle(nullptr);
  // For the toggle a preset sets the three face colours and copies each one to the matching bevel
  // colour.
  toggle.SetStylePreset(0);
  EXPECT_EQ(toggle.Color(), TColor(0xE3B28D));
  EXPECT_EQ(toggle.ColorDown(), TColor(0xAAD9FF));
  EXPECT_EQ(toggle.ColorDisabled(), TColor(0xF2F2F2));
  EXPECT_EQ(toggle.BevelColor(), TColor(0xE3B28D));
  EXPECT_EQ(toggle.BevelColorDown(), TColor(0xAAD9FF));
  EXPECT_EQ(toggle.BevelColorDisabled(), TColor(0xF2F2F2));
  // 8 and indexes past 9 keep the colours but still copy them to the bevel.
  toggle.SetBevelColor(clWhite);
  toggle.SetStylePreset(8);
  EXPECT_EQ(toggle.Color(), TColor(0xE3B28D));
  EXPECT_EQ(toggle.BevelColor(), TColor(0xE3B28D));
  // The setter is accepted but has no effect: the property keeps reporting its fixed text.
  toggle.SetVersion("9");
  EXPECT_EQ(toggle.Version(), "1.1.0.1");

  TSmoothButton push(nullptr);
  push.SetStylePreset(9);
  EXPECT_EQ(push.Color(), TColor(0xE7DCD5));
  push.SetStylePreset(12);
  // An index without a preset leaves the colour from preset 9 in place.
  EXPECT_EQ(push.Color(), TColor(0xE7DCD5));
  // Unlike the toggle's, this bevel does not take over the preset colour E7DCD5: it reads white.
  EXPECT_EQ(push.BevelColor(), TColor(0xFFFFFF));
  EXPECT_EQ(push.Version(), "1.6.0.1");
}

// Each property set on b differs from the default, so the checks can tell a copied value from an
// untouched one. The spacing, the enabled state and the arrow colour must still hold a's own
// defaults: 5, true and 0.
TEST(SmoothButtonPropertiesTest, ToggleAssignLeavesSpacingsEnabledAndArrowColour) {
  TSmoothToggleButton a(nullptr), b(nullptr);
  b.SetColor(0x112233);
  b.SetBevelWidth(10);
  b.SetCaption("Print");
  b.SetGroupIndex(2);
  b.SetHorizontalSpacing(9);
  b.SetEnabled(false);
  b.SetDropDownArrowColor(clRed);
  b.Status.SetCaption("0");
  b.Appearance.SetLayout(blPictureRight);
  a.Assign(&b);
  EXPECT_EQ(a.Color(), TColor(0x112233));
  EXPECT_EQ(a.BevelWidth(), 10);
  EXPECT_EQ(a.Caption(), "Print");
  EXPECT_EQ(a.GroupIndex(), 2);
  EXPECT_EQ(a.Status.Caption(), "0");
  EXPECT_EQ(a.Appearance.Layout(), blPictureRight);
  EXPECT_EQ(a.HorizontalSpacing(), 5);
  EXPECT_TRUE(a.Enabled());
  EXPECT_EQ(a.DropDownArrowColor(), TColor(0));
}

// Records the canvas pixels a paint sets; the GDI+ part goes to its own copy.
class PixelLog final : public ws::PaintDevice {
 public:
  // The extent equals the bounds of the button under test, and Pixels must return a buffer of the
  // same 100 x 40 size.
  ws::Size Extent() const override { return {100, 40}; }
  void SetPen(ws::Color, int, int) override {}
  void SetBrush(ws::Color, int) override {}
  void SetFont(const ws::FontDesc&) override {}
  void Rectangle(int, int, int, int) override {}
  void FillRect(int, int, int, int) override {}
  void MoveTo(int x, int y) override { at_x = x, at_y = y; }
  // The end row is not kept, so a span describes a horizontal stroke. The current point does not
  // move on either, so each stroke needs its own MoveTo.
  void LineTo(int x, int) override { lines.push_back({at_x, at_y, x}); }
  void TextOut(int, int, const std::string&) override {}
  int TextWidth(const std::string&) override { return 0; }
  int TextHeight(const std::string&) override { return 0; }
  ws::Color Pixel(int, int) const override { return 0; }
  // A pixel has no end point, so x2 is stored as 0 and the expected spans must say 0 too.
  void SetPixel(int x, int y, ws::Color) override { pixels.push_back({x, y, 0}); }
  void Draw(int, int, int, int, const ws::PaintDevice&) override {}
  std::vector<std::uint32_t> Pixels() const override { return std::vector<std::uint32_t>(100 * 40); }
  struct Span {
    int x, y, x2;
    // The comparison lets EXPECT_EQ check a whole span at once.
    friend bool operator==(const Span&, const Span&) = default;
  };
  int at_x = 0, at_y = 0;
  std::vector<Span> lines, pixels;
};

class PaintedToggle : public TSmoothToggleButton {
 public:
  using TSmoothToggleButton::Paint;
  using TSmoothToggleButton::TSmoothToggleButton;
};

// The arrow is two strokes and a pixel, each a row lower and a step further in. Since a GDI line
// leaves out its end point, 47 to 52 covers five pixels, 48 to 51 three, and the tip at 49 one.
TEST(ToggleButtonPaintTest, DropDownArrowCentredOrTenPixelsFromTheRight) {
  PaintedToggle button(nullptr);
  button.SetBounds(0, 0, 100, 40);
  button.SetDropDownButton(true);
  // Face after border and bevel 6: (4, 4, 92, 32); centred: ax = 4 + 87 div 2, ay = 4 + 27 div 2 + 1.
  PixelLog centred;
  button.Paint(centred);
  ASSERT_EQ(centred.lines.size(), 2u);
  // Worked out, 87 div 2 = 43 gives ax = 47, and 27 div 2 = 13 gives ay = 4 + 13 + 1 = 18.
  EXPECT_EQ(centred.lines[0], (PixelLog::Span{47, 18, 52}));
  EXPECT_EQ(centred.lines[1], (PixelLog::Span{48, 19, 51}));
  EXPECT_EQ(centred.pixels.front(), (PixelLog::Span{49, 20, 0}));
  // With a caption the centre is needed for the text, so the arrow moves to the right but keeps
  // its height.
  button.SetCaption("Open");
  PixelLog right;
  button.Paint(right);
  ASSERT_EQ(right.lines.size(), 2u);
  // The face ends at 4 + 92 = 96, and ten pixels back from there is 86.
  EXPECT_EQ(right.lines[0], (PixelLog::Span{86, 18, 91}));
}

}  // namespace
}  // namespace quenvar::testing
