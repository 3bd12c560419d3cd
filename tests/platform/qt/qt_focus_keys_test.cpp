// Integration tests of the Qt widgetset (offscreen): where the keyboard focus
// goes on a click and when the focused box is hidden or disabled, pop-up menu
// shortcuts in a box, and the wheel over lists in scroll boxes.
#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/qt/qt_user.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/layout_reader.h"

namespace quenvar {
namespace {

using qtws::QtUser;

constexpr const char* kLayout = R"(object FocusForm: TFocusForm
  Left = 10
  Top = 10
  ClientWidth = 460
  ClientHeight = 300
  Menu = MainMenu1
  object Edit1: TEdit
    Left = 8
    Top = 8
    Width = 121
    Height = 21
    PopupMenu = Popup1
  end
  object Edit2: TEdit
    Left = 8
    Top = 36
    Width = 121
    Height = 21
  end
  object Label1: TLabel
    Left = 140
    Top = 8
    Width = 60
    Height = 13
    Caption = 'Sense'
  end
  object Title1: TPaintedTitle
    Left = 140
    Top = 30
    Width = 100
    Height = 24
  end
  object Image1: TImage
    Left = 250
    Top = 8
    Width = 40
    Height = 40
  end
  object Bevel1: TBevel
    Left = 300
    Top = 8
    Width = 40
    Height = 40
  end
  object Panel1: TPanel
    Left = 350
    Top = 8
    Width = 100
    Height = 40
  end
  object ScrollBox1: TScrollBox
    Left = 8
    Top = 70
    Width = 200
    Height = 100
    HorzScrollBar.Range = 400
    VertScrollBar.Range = 600
    object List1: TListBox
      Left = 0
      Top = 0
      Width = 400
      Height = 600
      Items.Strings = ('one' 'two' 'three')
    end
  end
  object ScrollBox2: TScrollBox
    Left = 220
    Top = 70
    Width = 200
    Height = 100
    VertScrollBar.Range = 400
    object List2: TListBox
      Left = 0
      Top = 0
      Width = 150
      Height = 80
    end
  end
  object MainMenu1: TMainMenu
    object Format1: TMenuItem
      Caption = 'Format'
      object MainBold1: TMenuItem
        Caption = 'Bold'
        ShortCut = 'Ctrl+B'
        OnClick = MainBoldClick
      end
    end
  end
  object Popup1: TPopupMenu
    object Copy1: TMenuItem
      Caption = 'Copy'
      ShortCut = 'Ctrl+C'
      OnClick = CopyClick
    end
    object Paste1: TMenuItem
      Caption = 'Paste'
      ShortCut = 'Ctrl+V'
      OnClick = PasteClick
    end
    object Bold1: TMenuItem
      Caption = 'Bold'
      ShortCut = 'Ctrl+B'
      OnClick = BoldClick
    end
  end
end
)";

// A graphic control that paints itself, as the smooth label does.
class TPaintedTitle : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
  const char* ClassName() const override { return "TPaintedTitle"; }

 protected:
  void Paint(ws::PaintDevice& device) override {
    device.SetBrush(0xFFFFFF, 0);
    device.FillRect(0, 0, Width(), Height());
  }
};

class TFocusForm : public TForm {
 public:
  explicit TFocusForm(TComponent* owner) : TForm(owner) {
    auto logger = [this](const char* what) { return [this, what](TObject*) { log += what; }; };
    RegisterHandler("CopyClick", logger("[copy]"));
    RegisterHandler("PasteClick", logger("[paste]"));
    RegisterHandler("BoldClick", logger("[bold]"));
    RegisterHandler("MainBoldClick", logger("[main bold]"));
    ReadLayout("FocusForm");
  }
  const char* ClassName() const override { return "TFocusForm"; }

  template <class T>
  T* Get(const char* name) {
    T* control = nullptr;
    Bind(control, name);
    return control;
  }
  std::string log;
};

class QtFocusKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterComponentClass("TPaintedTitle", [](TComponent* owner) { return std::make_unique<TPaintedTitle>(owner); });
    RegisterLayout("FocusForm", kLayout);
    app_ = std::make_unique<TApplication>(&QtUser::Desktop());
    app_->CreateForm(form_);
    form_->Show();
    QtUser::ProcessEvents();
    edit1_ = form_->Get<TEdit>("Edit1");
  }
  void TearDown() override { app_.reset(); }

  std::unique_ptr<TApplication> app_;
  TFocusForm* form_ = nullptr;
  TEdit* edit1_ = nullptr;
};

TEST_F(QtFocusKeysTest, AClickOnAGraphicControlOrAPanelLeavesTheFocusInTheBox) {
  for (const char* name : {"Label1", "Title1", "Image1", "Bevel1", "Panel1"}) {
    SCOPED_TRACE(name);
    QtUser::Type(edit1_, "AC");
    QtUser::Click(form_->Get<TControl>(name));
    QtUser::TypeKeys("GT");
    EXPECT_TRUE(QtUser::HasFocus(edit1_));
    EXPECT_EQ(edit1_->Text(), "ACGT");
    EXPECT_EQ(form_->ActiveControl(), edit1_);
    edit1_->SetText("");
  }
}

// The pop-up menu's items run for their keys instead of the box's own copy and
// paste, and before the window's menu bar; keys without an item stay the box's.
TEST_F(QtFocusKeysTest, PopupMenuShortCutsRunTheirItemsInsteadOfTheBoxesOwnHandling) {
  struct Row {
    const char* name;
    const char* box;
    const char* keys;
    std::string log, text, clipboard;
  };
  const Row rows[] = {
      {"paste item", "Edit1", "Ctrl+V", "[paste]", "ACGT", "clip"},
      {"copy item", "Edit1", "Ctrl+C", "[copy]", "ACGT", "clip"},
      {"the pop-up before the menu bar", "Edit1", "Ctrl+B", "[bold]", "ACGT", "clip"},
      {"no item: the box cuts", "Edit1", "Ctrl+X", "", "", "ACGT"},
      {"a box without the menu pastes itself", "Edit2", "Ctrl+V", "", "clip", "clip"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto* box = form_->Get<TEdit>(row.box);
    box->SetText("ACGT");
    box->SelectAll();
    QtUser::Desktop().SetClipboardText("clip");
    form_->log.clear();
    QtUser::PressKeys(box, row.keys);
    QtUser::ProcessEvents();
    EXPECT_EQ(form_->log, row.log);
    EXPECT_EQ(box->Text(), row.text);
    EXPECT_EQ(QtUser::ShownText(box), row.text);
    EXPECT_EQ(QtUser::Desktop().ClipboardText(), row.clipboard);
  }
  // Outside the box, the menu bar has the key.
  form_->log.clear();
  QtUser::PressKeys(form_->Get<TEdit>("Edit2"), "Ctrl+B");
  EXPECT_EQ(form_->log, "[main bold]");
}

// Hiding or disabling the box being typed into leaves the window focused, as
// the class library does; the toolkit would hand the focus to the next box,
// which would take the rest of the typing.
TEST_F(QtFocusKeysTest, HidingOrDisablingTheFocusedBoxLeavesTheKeysToNoBox) {
  auto* edit2 = form_->Get<TEdit>("Edit2");
  auto* list1 = form_->Get<TListBox>("List1");
  for (const bool hide : {true, false}) {
    SCOPED_TRACE(hide ? "hidden" : "disabled");
    edit1_->SetText("");
    edit2->SetText("");
    QtUser::Click(edit2);
    QtUser::TypeKeys("AC");
    if (hide) edit2->Hide();
    else edit2->SetEnabled(false);
    QtUser::ProcessEvents();
    QtUser::TypeKeys("GT");
    EXPECT_EQ(form_->ActiveControl(), nullptr);
    for (const TWinControl* control : std::initializer_list<const TWinControl*>{edit1_, edit2, list1}) {
      EXPECT_FALSE(QtUser::HasFocus(control)) << control->Name();
    }
    EXPECT_EQ(edit1_->Text(), "");
    EXPECT_EQ(edit2->Text(), "AC");
    edit2->Show();
    edit2->SetEnabled(true);
  }
}

// A list with nothing to scroll passes the wheel to the scroll box around it; a
// list that can scroll takes it itself.
TEST_F(QtFocusKeysTest, TheWheelOverAListScrollsTheScrollBoxWhenTheListCannot) {
  auto* box1 = form_->Get<TScrollBox>("ScrollBox1");
  QtUser::Wheel(form_->Get<TListBox>("List1"), 1);
  const int down = QtUser::ScrollPosition(box1).second;
  EXPECT_GT(down, 0);
  QtUser::Wheel(form_->Get<TListBox>("List1"), -1);
  EXPECT_LT(QtUser::ScrollPosition(box1).second, down);

  auto* list2 = form_->Get<TListBox>("List2");
  for (int i = 0; i < 100; ++i) list2->Items()->Add("row " + std::to_string(i));
  QtUser::ProcessEvents();
  auto* box2 = form_->Get<TScrollBox>("ScrollBox2");
  QtUser::Wheel(list2, 1);
  EXPECT_GT(QtUser::ScrollPosition(list2).second, 0);
  EXPECT_EQ(QtUser::ScrollPosition(box2).second, 0);
}

}  // namespace
}  // namespace quenvar
