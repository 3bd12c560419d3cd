// Integration tests of the rich edit's long-line editor (Qt offscreen): keys,
// typing and clicks reach the class library's Text, SelStart and SelLength as
// its rules count them, and a megabase line shows its end legibly.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/qt/qt_user.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/layout_reader.h"

namespace quenvar {
namespace {

using qtws::QtUser;

constexpr const char* kLayout = R"(object EditorForm: TEditorForm
  Left = 10
  Top = 10
  Caption = 'Editor'
  ClientWidth = 420
  ClientHeight = 200
  Font.Name = 'Tahoma'
  Font.Height = -11
  object Rich1: TRichEdit
    Left = 8
    Top = 8
    Width = 300
    Height = 120
    Font.Name = 'Courier New'
    Font.Height = -15
    ScrollBars = ssBoth
    WordWrap = False
  end
  object Edit1: TEdit
    Left = 8
    Top = 140
    Width = 121
    Height = 21
  end
end
)";

class TEditorForm : public TForm {
 public:
  explicit TEditorForm(TComponent* owner) : TForm(owner) {
    ReadLayout("EditorForm");
    Bind(Rich1, "Rich1");
    Bind(Edit1, "Edit1");
  }
  const char* ClassName() const override { return "TEditorForm"; }
  TRichEdit* Rich1 = nullptr;
  TEdit* Edit1 = nullptr;
};

// The widget's text: line breaks as one '\n'.
std::string Lf(std::string text) {
  for (auto at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
  return text;
}

class QtLineEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterLayout("EditorForm", kLayout);
    app_ = std::make_unique<TApplication>(&QtUser::Desktop());
    app_->CreateForm(form_);
    form_->Show();
    QtUser::ProcessEvents();
  }
  void ExpectSelection(int start, int length) {
    EXPECT_EQ(form_->Rich1->SelStart(), start);
    EXPECT_EQ(form_->Rich1->SelLength(), length);
    EXPECT_EQ(QtUser::ShownSelection(form_->Rich1), std::make_pair(start, length));
  }

  std::unique_ptr<TApplication> app_;
  TEditorForm* form_ = nullptr;
};

TEST_F(QtLineEditorTest, KeysAndTypingReachTheClassLibrarysTextAndSelection) {
  // Lines of 4, 2 and 6 characters; a line break counts one.
  const String text = "ACGT\r\nTT\r\nGGGGGG";
  struct Row {
    const char* name;
    int start, length;
    std::vector<std::string> keys;
    std::string typed;
    String text;
    int sel_start, sel_length;
  };
  const Row rows[] = {
      {"End of the line", 1, 0, {"End"}, "", text, 4, 0},
      {"Down keeps the column over a short line", 3, 0, {"Down", "Down"}, "", text, 11, 0},
      {"Up keeps the column too", 12, 0, {"Up", "Up"}, "", text, 4, 0},
      {"Shift+Right takes the line break", 3, 0, {"Shift+Right", "Shift+Right"}, "", text, 3, 2},
      {"Right ends a selection at its end", 1, 2, {"Right"}, "", text, 3, 0},
      {"Shift+Home on the last line", 10, 0, {"Shift+Home"}, "", text, 8, 2},
      {"Ctrl+End", 0, 0, {"Ctrl+End"}, "", text, 14, 0},
      {"Ctrl+A", 3, 0, {"Ctrl+A"}, "", text, 0, 14},
      {"Backspace joins two lines", 5, 0, {"Backspace"}, "", "ACGTTT\r\nGGGGGG", 4, 0},
      {"Delete at a line's end", 4, 0, {"Delete"}, "", "ACGTTT\r\nGGGGGG", 4, 0},
      {"Return breaks a line", 2, 0, {"Return"}, "", "AC\r\nGT\r\nTT\r\nGGGGGG", 3, 0},
      {"Typing inserts", 2, 0, {}, "AA", "ACAAGT\r\nTT\r\nGGGGGG", 4, 0},
      {"Typing replaces the selection", 1, 5, {}, "T", "ATT\r\nGGGGGG", 2, 0},
      {"Ctrl+Z takes back the typing", 2, 0, {"Ctrl+Z"}, "AA", text, 2, 0},
      {"Ctrl+Shift+Z gives it again", 2, 0, {"Ctrl+Z", "Ctrl+Shift+Z"}, "AA", "ACAAGT\r\nTT\r\nGGGGGG", 4, 0},
      {"Ctrl+X cuts", 0, 6, {"Ctrl+X"}, "", "T\r\nGGGGGG", 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    form_->Rich1->SetText(text);
    form_->Rich1->SetSelStart(row.start);
    form_->Rich1->SetSelLength(row.length);
    QtUser::Type(form_->Rich1, row.typed);
    for (const auto& keys : row.keys) QtUser::PressKeys(form_->Rich1, keys);
    EXPECT_EQ(form_->Rich1->Text(), row.text);
    EXPECT_EQ(QtUser::ShownText(form_->Rich1), Lf(row.text));
    ExpectSelection(row.sel_start, row.sel_length);
  }
}

// The editor shows a memo's text from the memo's own bytes: CR LF, a lone CR
// and a lone LF are each one line break to the keys, to a copy and to typing.
TEST_F(QtLineEditorTest, EveryKindOfLineBreakIsOneCharacter) {
  form_->Rich1->SetText("AC\rGT\nTT\r\nG");
  EXPECT_EQ(QtUser::ShownText(form_->Rich1), "AC\nGT\nTT\nG");
  form_->Rich1->SetSelStart(1);
  QtUser::PressKeys(form_->Rich1, "Down");
  QtUser::PressKeys(form_->Rich1, "Down");
  ExpectSelection(7, 0);
  QtUser::PressKeys(form_->Rich1, "Ctrl+End");
  ExpectSelection(10, 0);
  form_->Rich1->SetSelStart(4);
  form_->Rich1->SetSelLength(5);
  QtUser::PressKeys(form_->Rich1, "Ctrl+C");
  EXPECT_EQ(QtUser::Desktop().ClipboardText(), "T\nTT\n");
  QtUser::Type(form_->Rich1, "A");
  EXPECT_EQ(form_->Rich1->Text(), "AC\r\nGAG");
  EXPECT_EQ(QtUser::ShownText(form_->Rich1), "AC\nGAG");
  ExpectSelection(5, 0);
}

// A character outside the basic plane is one character to the class library
// and two units to Qt.
TEST_F(QtLineEditorTest, SelectionsCountCharactersOutsideTheBasicPlaneAsOne) {
  form_->Rich1->SetText("A\xF0\x9F\x98\x80" "CG\r\nT");
  form_->Rich1->SetSelStart(1);
  form_->Rich1->SetSelLength(1);
  EXPECT_EQ(form_->Rich1->SelText(), "\xF0\x9F\x98\x80");
  ExpectSelection(1, 1);
  QtUser::PressKeys(form_->Rich1, "Shift+Right");
  ExpectSelection(1, 2);
  QtUser::Type(form_->Rich1, "T");
  EXPECT_EQ(form_->Rich1->Text(), "ATG\r\nT");
  ExpectSelection(2, 0);
  form_->Rich1->SetText("\xF0\x9F\x98\x80\xF0\x9F\x98\x80" "A");
  form_->Rich1->SetSelStart(2);
  form_->Rich1->SelAttributes()->SetColor(clRed);  // no selection: nothing changes
  form_->Rich1->SetSelStart(1);
  form_->Rich1->SetSelLength(2);
  form_->Rich1->SelAttributes()->SetColor(clRed);
  EXPECT_EQ(QtUser::TextColorAt(form_->Rich1, 0), 0x000000u);
  EXPECT_EQ(QtUser::TextColorAt(form_->Rich1, 1), 0x0000FFu);
  EXPECT_EQ(QtUser::TextColorAt(form_->Rich1, 2), 0x0000FFu);
}

TEST_F(QtLineEditorTest, AClickPutsTheCaretOnTheLineUnderThePointer) {
  form_->Rich1->SetText("ACGT\r\nTTTT\r\nGG");
  // Courier New at 15 pixels: lines are about 17 pixels high.
  QtUser::ClickAt(form_->Rich1, 3, 27);
  ExpectSelection(5, 0);
  QtUser::ClickAt(form_->Rich1, 250, 100);  // below the last line, right of its end
  ExpectSelection(12, 0);
  EXPECT_TRUE(QtUser::HasFocus(form_->Rich1));
}

// The line and column a click finds follow the font the box has now, also
// after lines and characters were measured in the old one.
TEST_F(QtLineEditorTest, AClickAfterAFontChangeFindsTheLineAndColumnInTheNewFont) {
  form_->Rich1->SetText(String(30, 'A') + "\r\n" + String(30, 'B'));
  // Courier New at 15 pixels: 9 pixels a character, so 10 characters reach x = 92,
  // and lines about 17 pixels high.
  QtUser::ClickAt(form_->Rich1, 92, 8);
  ExpectSelection(10, 0);
  QtUser::ClickAt(form_->Rich1, 92, 27);
  ExpectSelection(41, 0);
  form_->Rich1->Font().SetHeight(-30);
  QtUser::ProcessEvents();
  // Twice as wide and high: the same points lie after 5, both on the first line.
  QtUser::ClickAt(form_->Rich1, 92, 8);
  ExpectSelection(5, 0);
  QtUser::ClickAt(form_->Rich1, 92, 27);
  ExpectSelection(5, 0);
}

struct Ink {
  int black = 0, red = 0, other = 0;
  int last_black_x = -1, first_red_x = 1 << 30, last_ink_x = -1;
};

// The ink of the box's client area: near-black, red and any other non-white pixels.
Ink InkOf(const ws::PaintDevice& image, int left, int top, int right, int bottom) {
  Ink ink;
  const auto size = image.Extent();
  const auto pixels = image.Pixels();
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const std::uint32_t p = pixels[static_cast<std::size_t>(y * size.width + x)];
      const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (r > 200 && g > 200 && b > 200) continue;
      ink.last_ink_x = std::max(ink.last_ink_x, x);
      if (r < 110 && g < 110 && b < 110) {
        ++ink.black;
        ink.last_black_x = std::max(ink.last_black_x, x);
      } else if (r > 150 && g < 110 && b < 110) {
        ++ink.red;
        ink.first_red_x = std::min(ink.first_red_x, x);
      } else {
        ++ink.other;
      }
    }
  }
  return ink;
}

// The end of a megabase line, scrolled into view: black bases, then the red
// stretch that ends the line, then nothing; glyphs, not a solid band.
TEST_F(QtLineEditorTest, AMegabaseLineShowsItsEndInItsOwnColours) {
  constexpr int kLength = 1'000'000;
  form_->Rich1->SetText(String(kLength, 'A') + "CCCCGGGG");
  form_->Rich1->SetSelStart(kLength);
  form_->Rich1->SetSelLength(8);
  form_->Rich1->SelAttributes()->SetColor(clRed);
  form_->Rich1->SetSelStart(kLength + 8);
  form_->Edit1->SetFocus();  // no caret in the picture
  QtUser::ProcessEvents();
  EXPECT_GT(QtUser::ScrollPosition(form_->Rich1).first, 0);
  const auto image = QtUser::Grab(form_->Rich1);
  // Inside the frame, above the horizontal scroll bar: the first line.
  const Ink ink = InkOf(*image, 4, 4, 280, 20);
  EXPECT_GT(ink.black, 50);
  EXPECT_GT(ink.red, 50);
  EXPECT_LT(ink.last_black_x, ink.first_red_x);
  EXPECT_LT(ink.last_ink_x, ink.first_red_x + 8 * 10);
  // A line of glyphs leaves most of its band blank.
  EXPECT_LT(ink.black + ink.red + ink.other, (280 - 4) * 16 / 2);
  QtUser::SaveShot(form_->Rich1, "megabase_line_end");
}

// Typing into the middle of a long line keeps it one line, and the text the
// class library gets is the line with the typed character in place.
TEST_F(QtLineEditorTest, TypingInALongLineKeepsItOneLine) {
  constexpr int kLength = 300'000;
  String text(kLength, 'A');
  form_->Rich1->SetText(text + "\r\nCC");
  form_->Rich1->SetSelStart(kLength / 2);
  QtUser::Type(form_->Rich1, "G");
  QtUser::PressKeys(form_->Rich1, "End");
  QtUser::PressKeys(form_->Rich1, "Shift+Left");
  text.insert(kLength / 2, "G");
  EXPECT_EQ(form_->Rich1->Text(), text + "\r\nCC");
  EXPECT_EQ(form_->Rich1->Lines()->Count(), 2);
  ExpectSelection(kLength, 1);
  QtUser::PressKeys(form_->Rich1, "Down");
  ExpectSelection(kLength + 4, 0);
}

}  // namespace
}  // namespace quenvar
