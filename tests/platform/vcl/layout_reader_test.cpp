// Tests of the layout reader: values of every kind, and errors that name the
// layout and the line.
#include <gtest/gtest.h>

#include "support/headless_fixture.h"
#include "tests/platform/vcl/test_form.h"

namespace quenvar::testing {
namespace {

class LayoutReaderTest : public HeadlessTest {
 protected:
  // Reading happens inside the form's constructor, so a bad layout throws before Adopt is reached
  // and nothing is adopted. A form that reads well belongs to app, and the returned pointer must
  // not be deleted. Click is the one handler registered, so a layout naming another handler fails.
  TTestForm* Read(const std::string& text) {
    auto* form = new TTestForm(app.get(), {{"Click", [](TObject*) {}}}, text);
    app->Adopt(std::unique_ptr<TCustomForm>(form));
    return form;
  }
};

TEST_F(LayoutReaderTest, ReadsEveryKindOfValue) {
  // The caption mixes three ways to build a string: '' inside quotes is one quote, #241 is the
  // code point U+00F1, which comes out in UTF-8 as C3 B1, and + carries the text onto the next
  // line.
  auto* form = Read(R"(object Form1: TTestForm
  Caption = 'It''s '#241'o' +
    ' more'
  Color = $00FFFFFF
  object Panel1: TPanel
    Font.Style = [fsBold, fsUnderline]
    object Memo1: TMemo
      Lines.Strings = (
        'first'
        'second')
    end
  end
  object Image1: TImage
    Picture.Data = {
      0A0b
      fF}
    OnClick = Click
  end
  object MainMenu1: TMainMenu
    object Help1: TMenuItem
      Caption = 'Help'
      object Line1: TMenuItem
        Caption = '1-Open'
        ShortCut = 'Ctrl+C'
      end
    end
  end
end
)");
  EXPECT_EQ(form->Caption(), "It's \xC3\xB1o more");
  EXPECT_EQ(form->Color(), 0xFFFFFFu);
  auto* memo = form->Get<TMemo>("Memo1");
  EXPECT_EQ(memo->Parent(), form->Get<TPanel>("Panel1"));
  EXPECT_EQ(memo->Font().Style(), fsBold | fsUnderline);  // from its parent
  EXPECT_EQ(memo->Text(), "first\r\nsecond");
  // Digits come in either case and over two lines: 0A0b then fF makes the three bytes 0A, 0B, FF.
  EXPECT_EQ(form->Get<TImage>("Image1")->Picture.data, "\x0A\x0B\xFF");
  EXPECT_TRUE(form->Get<TImage>("Image1")->OnClick);
  auto* help = dynamic_cast<TMenuItem*>(form->FindComponent("Help1"));
  ASSERT_NE(help, nullptr);
  // Line1 sits inside Help1 in the layout and so becomes its item; the count must hold before
  // Items(0) is used.
  ASSERT_EQ(help->Count(), 1);
  EXPECT_EQ(help->Items(0)->ShortCut(), "Ctrl+C");
  // Components keep the layout's order, nested ones included.
  std::vector<std::string> names;
  for (int i = 0; i < form->ComponentCount(); ++i) names.push_back(form->Components(i)->Name());
  // A parent comes before its children, and these before its next sibling: Memo1 directly follows
  // Panel1, ahead of Image1.
  EXPECT_EQ(names, (std::vector<std::string>{"Panel1", "Memo1", "Image1", "MainMenu1", "Help1", "Line1"}));
}

// Components that are no controls (menus, menu items, dialogs) take their own
// stored properties too.
TEST_F(LayoutReaderTest, MenusAndDialogsTakeTheirStoredProperties) {
  // Left has no expectation of its own: a property the class does not know throws inside Read, so
  // returning at all shows that menu and dialog both took it.
  auto* form = Read(R"(object F: TTestForm
  object MainMenu1: TMainMenu
    Left = 8
    object File1: TMenuItem
      Caption = '&File'
    end
  end
  object OpenDialog1: TOpenDialog
    DefaultExt = 'txt'
    Filter = 'Text|*.txt'
    Left = 40
  end
end
)");
  EXPECT_EQ(dynamic_cast<TMenuItem*>(form->FindComponent("File1"))->Caption(), "&File");
  auto* dialog = dynamic_cast<TOpenDialog*>(form->FindComponent("OpenDialog1"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->Filter, "Text|*.txt");
  EXPECT_EQ(dialog->DefaultExt, "txt");
}

// Binary data is read digit pair by digit pair, and a pair may be split by a
// line break, a blank or a note.
TEST_F(LayoutReaderTest, BinaryDigitPairsRunOnAcrossBlanksAndLines) {
  // The expected bytes come from C literals, which end at the first zero byte, so a row with the
  // digit pair 00 would need a string built with a length. In the last row the 1 before the note
  // joins the 0 after it to make the byte 10.
  const struct {
    const char* digits;
    std::string bytes;
  } rows[] = {
      {"0A0B\n      FF", "\x0A\x0B\xFF"},
      {"0A0\n      BFF", "\x0A\x0B\xFF"},
      {"0 A0B F\n      F", "\x0A\x0B\xFF"},
      {"0A\n      0\n      B", "\x0A\x0B"},
      {"", ""},
      // A note among the digits may hold a brace; more digits follow it.
      {"0A1 // }\n      01112131415161718191A1B1C1D1E1F202122232425262728292A2B2C2D2E2F3031323334353637", "\x0A\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F\x20\x21\x22\x23\x24\x25\x26\x27\x28\x29\x2A\x2B\x2C\x2D\x2E\x2F\x30\x31\x32\x33\x34\x35\x36\x37"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.digits);
    // The closing brace follows the digits directly, so a row with a note must go on to a new
    // line, or the note would swallow the brace.
    auto* form = Read(std::string("object F: TTestForm\n  object I: TImage\n    Picture.Data = {\n      ") +
                      row.digits + "}\n  end\nend\n");
    EXPECT_EQ(form->Get<TImage>("I")->Picture.data, row.bytes);
  }
}

TEST_F(LayoutReaderTest, ErrorsNameTheLayoutAndTheLine) {
  const struct {
    const char* name;
    const char* text;
    const char* message;
  } cases[] = {
      {"unknown class", "object F: TTestForm\n  object X: TFoo\n  end\nend\n",
       "test.layout(2): unknown class TFoo"},
      {"unknown property", "object F: TTestForm\n  object E: TEdit\n    Colour = clRed\n  end\nend\n",
       "test.layout(3): unknown property Colour of TEdit"},
      {"unknown menu property", "object F: TTestForm\n  object M: TMainMenu\n    Colour = clRed\n  end\nend\n",
       "test.layout(3): unknown property Colour of TMainMenu"},
      {"unknown dialog property", "object F: TTestForm\n  object D: TOpenDialog\n    Colour = clRed\n  end\nend\n",
       "test.layout(3): unknown property Colour of TOpenDialog"},
      {"unknown handler", "object F: TTestForm\n  object E: TEdit\n    OnChange = Edit9Change\n  end\nend\n",
       "test.layout(3): unknown handler Edit9Change"},
      {"unknown event", "object F: TTestForm\n  object L: TLabel\n    OnChange = Click\n  end\nend\n",
       "test.layout(3): unknown event OnChange of TLabel"},
      {"bad value", "object F: TTestForm\n  Left = 'x'\nend\n",
       "test.layout(2): bad value for Left: an integer is expected"},
      {"unterminated string", "object F: TTestForm\n  Caption = 'abc\nend\n", "test.layout(2): unterminated string"},
      {"wrong window", "object F: TForm99\nend\n", "test.layout(1): the layout is for TForm99, not TTestForm"},
      {"missing end", "object F: TTestForm\n  Left = 1\n", "test.layout(3): 'end' expected"},
      {"unknown reference", "object F: TTestForm\n  object U: TUpDown\n    Associate = Nothing\n  end\nend\n",
       "test.layout(3): unknown component Nothing"},
      {"odd binary data", "object F: TTestForm\n  object I: TImage\n    Picture.Data = {\n      0A0\n      }\n  end\nend\n",
       "test.layout(5): odd number of hex digits in binary data"},
      {"bad binary digit", "object F: TTestForm\n  object I: TImage\n    Picture.Data = {\n      0A0G}\n  end\nend\n",
       "test.layout(4): hex digit expected in binary data"},
      {"unterminated binary data", "object F: TTestForm\n  object I: TImage\n    Picture.Data = {\n      0A0B\n",
       "test.layout(5): unterminated binary data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      Read(c.text);
      ADD_FAILURE() << "no error";
    } catch (const ELayoutError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

TEST_F(LayoutReaderTest, BadNumbersAndDeepNestingAreLayoutErrors) {
  std::string deep_objects = "object F: TTestForm\n";
  for (int i = 0; i < 33; ++i) deep_objects += "object P" + std::to_string(i) + ": TPanel\n";
  for (int i = 0; i < 33; ++i) deep_objects += "end\n";
  deep_objects += "end\n";
  // A reader that recursed once per bracket without a limit could exhaust the stack here; the
  // limit turns this into an ordinary layout error.
  const std::string deep_list = "object F: TTestForm\n  Tag = " + std::string(100000, '(') + "\nend\n";
  // Two limits apply to integers: 99999999999 fits 64 bits and fails only as a value for Tag,
  // while twenty nines already fail as a number, as does $1 followed by 16 zeros, which is 2 to
  // the 64th. Character codes stop at 1114111 (U+10FFFF) and leave out the surrogates, 55296 to
  // 57343 (D800 to DFFF).
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"Tag = 99999999999999999999", "test.layout(2): number out of range: 99999999999999999999"},
      {"Tag = -99999999999999999999", "test.layout(2): number out of range: -99999999999999999999"},
      {"Tag = 99999999999",
       "test.layout(2): bad value for Tag: an integer from -2147483648 to 2147483647 is expected"},
      {"Tag = -", "test.layout(2): malformed number: -"},
      {"Tag = 1.2.3", "test.layout(2): malformed number: 1.2.3"},
      {"Tag = 1e", "test.layout(2): malformed number: 1e"},
      {"Tag = 1e+", "test.layout(2): malformed number: 1e+"},
      {"Tag = 1e99999", "test.layout(2): number out of range: 1e99999"},
      {"Tag = -1e99999", "test.layout(2): number out of range: -1e99999"},
      {"Tag = 1e-99999", "test.layout(2): number out of range: 1e-99999"},
      {"Tag = $", "test.layout(2): hex digits expected after $"},
      {"Tag = $10000000000000000", "test.layout(2): number out of range: 10000000000000000"},
      {"Caption = #", "test.layout(2): a character code expected after #"},
      {"Caption = 'a'#", "test.layout(2): a character code expected after #"},
      {"Caption = #99999999999999999999999", "test.layout(2): number out of range: 99999999999999999999999"},
      {"Caption = #1114112", "test.layout(2): character code out of range: #1114112"},
      {"Caption = #55296", "test.layout(2): character code out of range: #55296"},
      {"Caption = 'a' + #57343", "test.layout(2): character code out of range: #57343"},
  };
  std::vector<std::pair<std::string, std::string>> rows;
  for (const auto& c : cases) rows.push_back({"object F: TTestForm\n  " + c.text + "\nend\n", c.message});
  rows.push_back({deep_objects, "test.layout(34): nested deeper than 32 levels"});
  rows.push_back({deep_list, "test.layout(2): nested deeper than 32 levels"});
  for (const auto& [text, message] : rows) {
    // Cut short because one of the texts is over 100000 characters long.
    SCOPED_TRACE(text.substr(0, 60));
    try {
      Read(text);
      ADD_FAILURE() << "no error";
    } catch (const ELayoutError& e) {
      EXPECT_EQ(e.Message(), message);
    } catch (...) {
      // An exception of another type, such as one from a standard number conversion, is reported
      // for its row instead of ending the loop.
      ADD_FAILURE() << "not a layout error";
    }
  }
  // Within the limits every such value reads.
  auto* form = Read("object F: TTestForm\n  Tag = -2147483648\n  Caption = #1114111#55295\nend\n");
  EXPECT_EQ(form->Tag, -2147483648LL);
  // Codes written side by side join without a +. U+10FFFF gives F4 8F BF BF, and U+D7FF, the last
  // code before the surrogates, gives ED 9F BF.
  EXPECT_EQ(form->Caption(), "\xF4\x8F\xBF\xBF\xED\x9F\xBF");
}

}  // namespace
}  // namespace quenvar::testing
