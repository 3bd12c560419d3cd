// Tests of focus and menu keys in the class library, driven through the
// headless widgetset: which controls a click focuses, where the focus goes
// when the focused box is hidden or disabled, and pop-up menu shortcuts taking
// a key before the focused box's own handling.
#include <gtest/gtest.h>

#include "support/headless_fixture.h"
#include "tests/platform/vcl/test_form.h"

namespace quenvar::testing {
namespace {

const char* const kLayout = R"(
object Form1: TTestForm
  ClientWidth = 400
  ClientHeight = 300
  object Edit1: TEdit
    Left = 10
    Top = 10
    PopupMenu = PopupMenu1
  end
  object Label1: TLabel
    Left = 10
    Top = 40
    Caption = 'Sense'
  end
  object Image1: TImage
    Left = 10
    Top = 60
    Width = 40
    Height = 40
  end
  object Bevel1: TBevel
    Left = 60
    Top = 60
    Width = 40
    Height = 40
  end
  object Panel1: TPanel
    Left = 120
    Top = 10
    Width = 200
    Height = 100
    PopupMenu = PopupMenu2
    object Edit2: TEdit
      Left = 10
      Top = 10
    end
  end
  object PopupMenu1: TPopupMenu
    object Cut1: TMenuItem
      Caption = 'Cut'
      OnClick = Cut1Click
    end
    object Copy1: TMenuItem
      Caption = 'Copy'
      ShortCut = 'Ctrl+C'
      OnClick = Copy1Click
    end
    object More1: TMenuItem
      Caption = 'More'
      object Paste1: TMenuItem
        Caption = 'Paste'
        ShortCut = 'Ctrl+V'
        OnClick = Paste1Click
      end
    end
    object Bold1: TMenuItem
      Caption = 'Bold'
      ShortCut = 'Ctrl+B'
      Enabled = False
      OnClick = Bold1Click
    end
  end
  object PopupMenu2: TPopupMenu
    object Paste2: TMenuItem
      Caption = 'Paste'
      ShortCut = 'Ctrl+V'
      OnClick = Paste2Click
    end
  end
end
)";

class ControlsTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    auto logger = [this](const char* what) { return [this, what](TObject*) { log += what; }; };
    form = new TTestForm(app.get(),
                         {{"Cut1Click", logger("[cut]")},
                          {"Copy1Click", logger("[copy]")},
                          {"Paste1Click", logger("[paste]")},
                          {"Bold1Click", logger("[bold]")},
                          {"Paste2Click", logger("[panel paste]")}},
                         kLayout);
    app->Adopt(std::unique_ptr<TCustomForm>(form));
    form->Show();
    edit1 = form->Get<TEdit>("Edit1");
  }

  TTestForm* form = nullptr;
  TEdit* edit1 = nullptr;
  std::string log;
};

TEST_F(ControlsTest, AClickOnAGraphicControlOrAPanelLeavesTheFocusWhereItWas) {
  for (const char* name : {"Label1", "Image1", "Bevel1", "Panel1"}) {
    SCOPED_TRACE(name);
    User::Type(edit1, "AC");
    edit1->SetSelStart(2);
    User::Click(form->Get<TControl>(name));
    User::TypeKeys("GT");
    EXPECT_EQ(edit1->Text(), "ACGT");
    EXPECT_EQ(form->ActiveControl(), edit1);
  }
  EXPECT_THROW(User::Focus(form->Get<TPanel>("Panel1")), Exception);
}

// Hiding or disabling the focused box, or the panel it lies on, leaves the
// window itself focused (the box's OnExit runs): the keys typed next reach no
// box, neither the one gone nor another.
TEST_F(ControlsTest, HidingOrDisablingTheFocusedBoxLeavesTheWindowFocused) {
  auto* edit2 = form->Get<TEdit>("Edit2");
  auto* panel = form->Get<TPanel>("Panel1");
  edit2->OnExit = [this](TObject*) { log += "[exit]"; };
  const struct {
    const char* name;
    TControl* control;
    bool hide;  // else disable
  } rows[] = {
      {"the box hidden", edit2, true},
      {"the box disabled", edit2, false},
      {"its panel hidden", panel, true},
      {"its panel disabled", panel, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    log.clear();
    edit1->SetText("");
    User::Type(edit2, "AC");
    edit2->SetSelStart(2);
    if (row.hide) row.control->Hide();
    else row.control->SetEnabled(false);
    User::TypeKeys("GT");
    EXPECT_EQ(form->ActiveControl(), nullptr);
    EXPECT_EQ(log, "[exit]");
    EXPECT_EQ(edit2->Text(), "AC");
    EXPECT_EQ(edit1->Text(), "");
    row.control->Show();
    row.control->SetEnabled(true);
  }
}

// A key that a pop-up menu of the focused box (or of a control around it) has
// as a shortcut runs that item, and the box does nothing with the key itself.
TEST_F(ControlsTest, PopupMenuShortCutsTakeTheKeyBeforeTheBox) {
  struct Row {
    const char* name;
    const char* control;
    const char* keys;
    std::string log, text, clipboard;
  };
  const Row rows[] = {
      {"copy item instead of the box's copy", "Edit1", "Ctrl+C", "[copy]", "ACGT", "clip"},
      {"paste item in a submenu", "Edit1", "Ctrl+V", "[paste]", "ACGT", "clip"},
      {"disabled item takes the key and runs nothing", "Edit1", "Ctrl+B", "", "ACGT", "clip"},
      {"no shortcut for cut: the box cuts", "Edit1", "Ctrl+X", "", "", "ACGT"},
      {"the panel's menu serves the box on it", "Edit2", "Ctrl+V", "[panel paste]", "ACGT", "clip"},
      {"no menu item: the box copies", "Edit2", "Ctrl+C", "", "ACGT", "ACGT"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto* box = form->Get<TEdit>(row.control);
    box->SetText("ACGT");
    box->SelectAll();
    ws.SetClipboardText("clip");
    log.clear();
    User::PressKeys(box, row.keys);
    EXPECT_EQ(log, row.log);
    EXPECT_EQ(box->Text(), row.text);
    EXPECT_EQ(ws.ClipboardText(), row.clipboard);
  }
}

// A memo's layout can take its frame away, as the help texts that read as
// plain text on a window do; by default it keeps it.
TEST_F(ControlsTest, AMemoShowsItsFrameUnlessTheLayoutTakesItAway) {
  auto* memos = new TTestForm(app.get(), {},
                              "object Form2: TTestForm\n  object Framed: TMemo\n  end\n"
                              "  object Plain: TMemo\n    BorderStyle = bsNone\n  end\nend\n");
  app->Adopt(std::unique_ptr<TCustomForm>(memos));
  memos->Show();
  EXPECT_TRUE(ws.FindPeer("Framed")->state.border);
  EXPECT_FALSE(ws.FindPeer("Plain")->state.border);
}

}  // namespace
}  // namespace quenvar::testing
