// Tests of the class-library semantics the windows rely on, driven through
// the headless widgetset as a user would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <new>
#include <stdexcept>

#include "platform/headless/raster_image.h"
#include "support/full_file_system.h"
#include "support/headless_fixture.h"
#include "tests/platform/vcl/test_form.h"

namespace quenvar::testing {
namespace {

// Builds a form from layout text and ties the handler names in it to lambdas that append bracketed
// marks to one log string, so a single comparison checks which events ran, in what order and how
// they nested. Tests change controls either by direct calls or through User, which stands for the
// person at the screen, and then compare the log, the controls and the records kept by the
// widgetset. A box or dialog answer must be queued on the widgetset before the action that raises
// it. Tests on the plain HeadlessTest fixture build their own controls, dialogs or registry
// objects and use no form.
const char* const kLayout = R"(
object Form1: TTestForm
  Caption = 'Test'
  ClientWidth = 400
  ClientHeight = 300
  Font.Name = 'Verdana'
  Font.Height = -13
  object Edit1: TEdit
    Left = 10
    Top = 10
    Width = 100
    Height = 21
    OnChange = Edit1Change
  end
  object Edit2: TEdit
    Left = 10
    Top = 40
    Width = 100
    Height = 21
    Text = '4'  // UpDown1 writes its position here while the layout is read
    OnChange = Edit2Change
  end
  object ListBox1: TListBox
    Left = 10
    Top = 70
    Width = 100
    Height = 80
    Items.Strings = (
      'one'
      'two')
    OnClick = ListBox1Click
  end
  object ComboTM: TComboBox
    Left = 120
    Top = 10
    Width = 100
    Height = 21
    Items.Strings = (
      'Basic'
      'Simple')
    OnChange = ComboTMChange
  end
  object RadioButton1: TRadioButton
    Left = 120
    Top = 40
    Caption = 'One'
    OnClick = RadioButton1Click
  end
  object RadioButton2: TRadioButton
    Left = 120
    Top = 60
    Caption = 'Two'
  end
  object Panel1: TPanel
    Left = 200
    Top = 100
    Width = 150
    Height = 100
    object Bad: TButton
      Left = 10
      Top = 10
      Caption = 'Bad'
      OnClick = BadClick
    end
    object Alien: TButton
      Left = 10
      Top = 40
      Caption = 'Alien'
      OnClick = AlienClick
    end
  end
  object Hidden: TButton
    Caption = 'Hidden'
    Visible = False
    OnClick = HiddenClick
  end
  object UpDown1: TUpDown
    Left = 110
    Top = 40
    Min = 1
    Max = 9
    Position = 5
    Associate = Edit2
  end
end
)";

// The application owns the form from Adopt on, and the control pointers are borrowed from the
// form, so none of them may be deleted here or used after the form is gone. SetUp does not show
// the form; a test that acts as the user shows it first.
class ComponentModelTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // The keys must match the event names in the layout. The lambdas capture this and read the
    // control pointers only when they run, because those members are still null while the form is
    // being read. A handler that ran during reading would use a null pointer, which is one reason
    // the first test checks that the log is still empty.
    std::map<std::string, TNotifyEvent> handlers = {
        {"Edit1Change", [this](TObject*) { Edit1Change(); }},
        {"Edit2Change", [this](TObject* sender) { log += "[Edit2:" + static_cast<TEdit*>(sender)->Text() + "]"; }},
        {"ListBox1Click", [this](TObject*) { log += "[list:" + std::to_string(list->ItemIndex()) + "]"; }},
        {"ComboTMChange", [this](TObject*) { log += "[combo:" + combo->Text() + "]"; }},
        {"RadioButton1Click", [this](TObject*) { log += "[radio]"; }},
        {"BadClick", [](TObject*) { StrToInt("abc"); }},
        {"AlienClick", [this](TObject*) { alien(); }},
        {"HiddenClick", [this](TObject*) { log += "[hidden]"; }},
    };
    form = new TTestForm(app.get(), handlers, kLayout);
    app->Adopt(std::unique_ptr<TCustomForm>(form));
    edit1 = form->Get<TEdit>("Edit1");
    edit2 = form->Get<TEdit>("Edit2");
    list = form->Get<TListBox>("ListBox1");
    combo = form->Get<TComboBox>("ComboTM");
  }

  // Cleans its own box the way the windows do: the write-back runs this
  // handler again, nested, before the outer run goes on.
  void Edit1Change() {
    // The opening mark is logged before the writes and the closing bracket after them, so whatever
    // the writes trigger lands between the two. For "A GT" the outer run logs "[Edit1:A GT", and
    // the write-back of "AGT" runs this method again before the outer bracket closes.
    log += "[Edit1:" + edit1->Text();
    const String cleaned = StringReplace(edit1->Text(), " ", "", rfReplaceAll);
    if (cleaned != edit1->Text()) edit1->SetText(cleaned);
    // The text is read again here, after a possible write-back. With "A GT" the nested run has
    // already put "3" into the second box, so the outer run writes the same "3", which triggers
    // nothing. That is why "[Edit2:3]" appears once in the log, not twice.
    edit2->SetText(IntToStr(static_cast<int>(edit1->Text().size())));
    log += "]";
  }

  TTestForm* form = nullptr;
  TEdit *edit1 = nullptr, *edit2 = nullptr;
  TListBox* list = nullptr;
  TComboBox* combo = nullptr;
  std::string log;
  // Called through this member when the Alien button is clicked, so a test can swap in another
  // exception after the form has been built.
  std::function<void()> alien = [] { throw std::runtime_error("not ours"); };
};

TEST_F(ComponentModelTest, TextWritesRunChangeHandlersAtOnceNested) {
  // The up-down wrote its box while the layout was read, and no handler ran.
  EXPECT_EQ(edit2->Text(), "5");
  EXPECT_EQ(log, "");
  const struct {
    const char* name;
    const char* text;
    const char* log;
  } steps[] = {
      {"a new text runs the handler, which writes another box", "AC", "[Edit1:AC[Edit2:2]]"},
      {"the same text runs nothing", "AC", ""},
      {"a write-back from inside the handler nests", "A GT", "[Edit1:A GT[Edit1:AGT[Edit2:3]]]"},
  };
  // The rows build on each other and must keep their order: the second is "the same text" only
  // because the first left "AC" in the box. The log is cleared for each row, but the boxes are
  // not.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    log.clear();
    edit1->SetText(s.text);
    EXPECT_EQ(log, s.log);
  }
  EXPECT_EQ(edit1->Text(), "AGT");
}

TEST_F(ComponentModelTest, UserEventsRunHandlersCodeSelectionsDoNot) {
  form->Show();
  // All three writes change state, as the combo text shows, yet the log stays empty. Text written
  // by code is different: SetText does run the change handler, as the test above shows.
  list->SetItemIndex(1);
  form->Get<TRadioButton>("RadioButton1")->SetChecked(true);
  combo->SetItemIndex(1);
  EXPECT_EQ(combo->Text(), "Simple");
  EXPECT_EQ(log, "");

  User::SelectRow(list, 0);
  // RadioButton1 is already checked by code at this point, so the user picks RadioButton2 first,
  // which makes the pick of RadioButton1 a real change. RadioButton2 has no handler in the layout,
  // so the two picks leave one "[radio]" in the log.
  User::Check(form->Get<TRadioButton>("RadioButton2"));
  User::Check(form->Get<TRadioButton>("RadioButton1"));
  User::SelectItem(combo, 0);
  User::Type(edit2, "7");
  EXPECT_EQ(log, "[list:0][radio][combo:Basic][Edit2:7]");
  EXPECT_TRUE(list->Selected(0));
  EXPECT_FALSE(form->Get<TRadioButton>("RadioButton2")->Checked());
  EXPECT_TRUE(edit2->Focused());
}

TEST_F(ComponentModelTest, TakenRowsReachTheListsViewAndDropASelectionBeyondThem) {
  form->Show();
  list->SetItemIndex(1);
  const auto* peer = ws.FindPeer("ListBox1");
  ASSERT_NE(peer, nullptr);
  // The two rows are replaced by one, so the selected index 1 no longer exists and becomes -1 in
  // both the control and its peer. The peer reads its rows through state.source, which must
  // therefore show the new row as well.
  list->Items()->TakeLines({"AC;Seq1>;"});
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_EQ(peer->state.item_index, -1);
  ASSERT_EQ(peer->state.source->Count(), 1);
  EXPECT_EQ(peer->state.source->Item(0), "AC;Seq1>;");
  User::SelectRow(list, 0);
  EXPECT_EQ(log, "[list:0]");
}

TEST_F(ComponentModelTest, HiddenButtonsAreClickedByCodeNotByTheUser) {
  form->Show();
  auto* hidden = form->Get<TButton>("Hidden");
  // Click called by code runs the handler although the layout makes the button invisible. The
  // user's click on the same button throws instead, since there is nothing on screen to hit.
  hidden->Click();
  EXPECT_EQ(log, "[hidden]");
  EXPECT_EQ(hidden->Peer(), nullptr);  // hidden controls get no peer
  EXPECT_THROW(User::Click(hidden), Exception);
}

TEST_F(ComponentModelTest, ExceptionsInHandlersShowTheErrorBoxAndTheProgramGoesOn) {
  form->Show();
  ws.ExpectError("'abc' is not a valid integer value");
  User::Click(form->Get<TButton>("Bad"));
  // The "not ours" of the runtime_error does not reach the user. The expected text is taken from
  // ErrorBoxText rather than spelled out; the next test pins the wording itself.
  ws.ExpectError(ErrorBoxText(Exception(""), false));
  User::Click(form->Get<TButton>("Alien"));
  ASSERT_EQ(ws.Messages().size(), 2u);
  EXPECT_EQ(ws.Messages()[0].caption, "Quenvar");
  EXPECT_TRUE(ws.Messages()[0].is_error);
  // Two typed letters reach the change handler of the first box, which writes their count into the
  // second, so events are still delivered after both errors.
  User::Type(edit1, "GC");  // still running
  EXPECT_EQ(edit2->Text(), "2");
}

// An error box never shows an empty text: an exception without a message
// gets the box's own text, in the language of the window whose event failed.
TEST_F(ComponentModelTest, AnExceptionWithoutAMessageShowsAClearTextInTheWindowsLanguage) {
  const std::string memory =
      "Not enough memory for this operation. Close other programs or narrow the conditions, and try again.";
  const std::string memoria =
      "No hay memoria suficiente para esta operaci\u00f3n. Cierre otros programas o restrinja las condiciones y "
      "vuelva a intentarlo.";
  const std::string unexpected = "The operation could not be completed because of an unexpected error.";
  const std::string inesperado = "La operaci\u00f3n no pudo terminar por un error inesperado.";
  // The table covers the kinds of thing a handler can throw: a bad_alloc has a text of its own,
  // while another standard exception or a thrown int gets the general one. A message that is
  // present is shown as it is, so the last row stays English in a Spanish window.
  const struct {
    const char* name;
    std::function<void()> thrower;
    bool spanish;
    std::string text;
  } cases[] = {
      {"out of memory", [] { throw std::bad_alloc(); }, false, memory},
      {"out of memory, Spanish window", [] { throw std::bad_alloc(); }, true, memoria},
      {"outside the Exception family", [] { throw std::runtime_error("not ours"); }, false, unexpected},
      {"outside the Exception family, Spanish window", [] { throw 42; }, true, inesperado},
      {"an Exception without a message", [] { throw EConvertError(""); }, false, unexpected},
      {"an Exception keeps its message", [] { throw EConvertError("'x' is not a valid integer value"); }, true,
       "'x' is not a valid integer value"},
  };
  form->Show();
  // The language and the exception are both set before the click, because they are read while the
  // event runs and fails. Clearing the records keeps the message count at one for each row.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form->spanish = c.spanish;
    alien = c.thrower;
    ws.ClearRecords();
    ws.ExpectError(c.text);
    User::Click(form->Get<TButton>("Alien"));
    ASSERT_EQ(ws.Messages().size(), 1u);
    EXPECT_TRUE(ws.Messages()[0].is_error);
  }
}

TEST_F(ComponentModelTest, UpDownWritesItsBox) {
  form->Show();
  auto* updown = form->Get<TUpDown>("UpDown1");
  User::PressArrow(updown, +1);
  EXPECT_EQ(edit2->Text(), "6");
  // Typing 9 moves the position to the maximum from the layout, so the next press up has no room
  // and the position stays at 9. SetPosition then shows the box following a write by code as well.
  User::Type(edit2, "9");
  User::PressArrow(updown, +1);  // clamps at the maximum
  EXPECT_EQ(updown->Position(), 9);
  updown->SetPosition(3);
  EXPECT_EQ(edit2->Text(), "3");
}

// A number typed into the box is the up-down's position, held within Min..Max
// (1..9 here); a text that is no number leaves the last one. The arrows step
// from there.
TEST_F(ComponentModelTest, UpDownPositionIsTheNumberTypedIntoItsBox) {
  form->Show();
  auto* updown = form->Get<TUpDown>("UpDown1");
  const struct {
    const char* name;
    const char* typed;
    int position;
    int direction;  // then an arrow, when not 0
    const char* box_after;
  } rows[] = {
      {"a number in range", "7", 7, 0, "7"},
      {"above the maximum", "12", 9, 0, "12"},
      {"below the minimum", "0", 1, 0, "0"},
      {"not a number", "abc", 1, 0, "abc"},
      {"empty", "", 1, 0, ""},
      {"up from a typed number", "3", 3, +1, "4"},
      {"down from a typed number", "8", 8, -1, "7"},
      {"down from above the maximum", "40", 9, -1, "8"},
      {"up from below the minimum", "-5", 1, +1, "2"},
  };
  // Order matters for the rows that are no number: they expect 1 because the "0" row before them
  // left the position at the minimum. Typing never rewrites the box, so "12" stays visible while
  // the position is 9. Only an arrow writes the box: from "40" the position is held at 9, and a
  // press down gives 8 in both.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    User::Type(edit2, row.typed);
    EXPECT_EQ(updown->Position(), row.position);
    if (row.direction != 0) {
      User::PressArrow(updown, row.direction);
      EXPECT_EQ(updown->Position(), row.position + row.direction);
    }
    EXPECT_EQ(edit2->Text(), row.box_after);
  }
}

TEST_F(ComponentModelTest, UpDownSaturatesAtTheIntegerLimits) {
  form->Show();
  auto* updown = form->Get<TUpDown>("UpDown1");
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  // The range is opened to the whole of int, so the steps below meet the limits of the type and
  // not the 1 to 9 of the layout.
  updown->SetMin(kMin);
  updown->SetMax(kMax);
  const struct {
    const char* name;
    const char* text;
    int increment;
    bool wrap;
    int direction;
    int position;
  } rows[] = {
      {"up from the largest", "2147483647", 1, false, +1, kMax},
      {"down from the smallest", "-2147483648", 1, false, -1, kMin},
      {"a step larger than the room left", "2147483646", kMax, false, +1, kMax},
      {"a step as large as the integers", "-1", kMin, false, +1, kMin},
      {"down by the smallest step", "0", kMin, false, -1, kMax},
      {"wrapping from the largest", "2147483647", 1, true, +1, kMin},
      {"wrapping from the smallest", "-2147483648", 1, true, -1, kMax},
  };
  // The sum must not overflow in int. From -1, a press up with an increment of -2147483648 would
  // reach -2147483649, one below the smallest int, and stops at the smallest. From 0, a press down
  // with that same increment would reach 2147483648, one above the largest, and stops at the
  // largest. With Wrap set, a step past one end lands on the other.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    updown->Increment = row.increment;
    updown->Wrap = row.wrap;
    // The starting point is written by code, not typed, and the arrow still steps from it, so the
    // position follows the box either way.
    edit2->SetText(row.text);
    User::PressArrow(updown, row.direction);
    EXPECT_EQ(updown->Position(), row.position);
    EXPECT_EQ(edit2->Text(), IntToStr(row.position));
  }
}

TEST_F(ComponentModelTest, ScaleByUsesMulDivOnEdgesAndFonts) {
  form->ScaleBy(62, 100);
  // Left 10 -> 6; right edge 110 -> 68; font 13 -> 8; the child follows its parent's font.
  EXPECT_EQ(edit1->Left(), 6);
  EXPECT_EQ(edit1->Width(), 62);
  // The size comes from the scaled edges and is not scaled itself: top 10 becomes 6, bottom 31
  // becomes 19, and the height is 13.
  EXPECT_EQ(edit1->Height(), MulDiv(31, 62, 100) - MulDiv(10, 62, 100));
  EXPECT_EQ(form->Font().Height(), 8);
  EXPECT_EQ(edit1->Font().Height(), 8);
  // The client width of 400 from the layout becomes 248, since 400 * 62 / 100 is exact.
  EXPECT_EQ(form->Width(), 248);
}

TEST_F(ComponentModelTest, ClosingTheMainFormEndsTheLoopOthersHide) {
  form->Show();
  ASSERT_EQ(app->MainForm(), form);
  auto* other = new TTestForm(app.get(), {}, "object Form2: TTestForm\nend\n");
  app->Adopt(std::unique_ptr<TCustomForm>(other));
  other->Show();
  // The second form is closed first, because after the main form closes Terminated() is true and
  // could no longer show that closing another form leaves it false.
  User::CloseWindow(other);
  EXPECT_FALSE(other->Visible());
  EXPECT_FALSE(app->Terminated());
  User::CloseWindow(form);
  EXPECT_TRUE(app->Terminated());
}

TEST_F(ComponentModelTest, ClipboardCommandsActOnTheSelection) {
  edit1->SetText("ACGT");
  // Selection offsets start at 0, so start 1 and length 2 in "ACGT" cover "CG". Cutting leaves
  // "AT", and pasting at offset 1 puts "CG" back between the two letters. The form is not shown in
  // this test, so the commands work without that.
  edit1->SetSelStart(1);
  edit1->SetSelLength(2);
  edit1->CopyToClipboard();
  EXPECT_EQ(ws.ClipboardText(), "CG");
  edit1->CutToClipboard();
  EXPECT_EQ(edit1->Text(), "AT");
  edit1->SetSelStart(1);
  edit1->PasteFromClipboard();
  EXPECT_EQ(edit1->Text(), "ACGT");
}

TEST_F(HeadlessTest, MemoAndRichEditShareLinesAndText) {
  TRichEdit rich(nullptr);
  int changes = 0;
  rich.OnChange = [&](TObject*) { ++changes; };
  rich.Lines()->Add("Seq1>ACGT<");
  rich.Lines()->Add("Seq2>TTTT<");
  EXPECT_EQ(rich.Text(), "Seq1>ACGT<\r\nSeq2>TTTT<");
  // Each added line reports one change. The SetText below also reports just one, although it
  // brings two lines, which takes the count to 3.
  EXPECT_EQ(changes, 2);
  // Selections count a line break as one character, before any peer exists.
  rich.SetSelStart(11);
  // The first line has 10 characters and its break counts as one, so offset 11 is the start of
  // "Seq2". In the string that Text() returns the same place is index 12, because the break there
  // is CR LF.
  rich.SetSelLength(4);
  EXPECT_EQ(rich.SelText(), "Seq2");
  rich.SetText("A\r\nB");
  EXPECT_EQ(rich.Lines()->Count(), 2);
  EXPECT_EQ(changes, 3);
  rich.SetSelStart(0);
  rich.SetSelLength(1);
  rich.SelAttributes()->SetColor(clRed);
  rich.SelAttributes()->SetStyle(fsUnderline);
  // Each attribute call adds a record for the selected "A", and a record carries what was set
  // before it: the second one holds the underline and also the red from the first call.
  ASSERT_EQ(rich.Formats().size(), 2u);
  EXPECT_TRUE(rich.Formats()[1].underline);
  EXPECT_EQ(rich.Formats()[1].color, clRed);
  rich.Print("Print");
  ASSERT_EQ(ws.Prints().size(), 1u);
  EXPECT_EQ(ws.Prints()[0].title, "Print");
  EXPECT_EQ(ws.Prints()[0].lines, (std::vector<std::string>{"A", "B"}));

  // A memo of one empty line holds the empty text, but Clear leaves no line.
  rich.Lines()->Clear();
  rich.Lines()->Add("");
  ASSERT_EQ(rich.Lines()->Count(), 1);
  // The count is taken after the setup lines, so only Clear itself is measured. It removes the
  // line but must not report a change, because the text is the same before and after.
  const int before = changes;
  rich.Clear();
  EXPECT_EQ(rich.Lines()->Count(), 0);
  EXPECT_EQ(changes, before);
  // If Clear had left its line behind, this line would become the second and the text would start
  // with a break.
  rich.Lines()->Add("C");
  EXPECT_EQ(rich.Text(), "C");
}

// A memo counts its characters once per text; every kind of change counts again.
TEST_F(ComponentModelTest, MemoSelectionsFollowEveryChangeOfItsText) {
  auto* other = new TTestForm(app.get(), {}, "object Form2: TTestForm\n  object Memo1: TMemo\n  end\nend\n");
  app->Adopt(std::unique_ptr<TCustomForm>(other));
  other->Show();
  auto* memo = other->Get<TMemo>("Memo1");
  memo->SetText("A\r\nB\rC\n\xC3\xB1");  // CR LF, a lone CR and a lone LF: one character each
  memo->SelectAll();
  // Four letters and three breaks make 7. The last letter is two bytes in UTF-8 but counts as one
  // character, so neither bytes nor stored break characters may be used as the count.
  EXPECT_EQ(memo->SelLength(), 7);
  memo->Lines()->Add("XY");
  // The added line brings one break and two letters, so the length goes from 7 to 10, and a start
  // of 100 is held at that end. A count kept from before the Add would hold it at 7.
  memo->SetSelStart(100);
  EXPECT_EQ(memo->SelStart(), 10);
  User::Type(memo, "ACGT");
  memo->SetSelStart(1);
  // After typing, the text is "ACGT". From offset 1 only three characters are left, so the length
  // of 100 is cut to 3.
  memo->SetSelLength(100);
  EXPECT_EQ(memo->SelLength(), 3);
  memo->SetText("AC");
  memo->SelectAll();
  EXPECT_EQ(memo->SelText(), "AC");
}

// The peer is handed the memo's text as the memo holds it, CR LF and lone CR
// breaks included; the user sees, copies and edits it with one "\n" a break.
TEST_F(ComponentModelTest, TheUserEditsAMemoAsItShowsWithOneCharacterABreak) {
  auto* other = new TTestForm(app.get(), {}, "object Form2: TTestForm\n  object Memo1: TMemo\n  end\nend\n");
  app->Adopt(std::unique_ptr<TCustomForm>(other));
  other->Show();
  auto* memo = other->Get<TMemo>("Memo1");
  memo->SetText("AC\r\nGT\rTT");
  // TypeKeys below names no control and sends its keys to whatever has the focus, so the memo must
  // be focused first.
  User::Focus(memo);
  // "AC" and one break come before offset 3, so the selection is "GT", although CR LF takes two
  // characters in the stored text.
  memo->SetSelStart(3);
  memo->SetSelLength(2);
  User::PressKeys(memo, "Ctrl+C");
  EXPECT_EQ(ws.ClipboardText(), "GT");
  User::TypeKeys("X");
  // The typed "X" replaces the selection, and the edited text comes back with CR LF at both
  // breaks, so the lone CR is not kept once the user has edited. The caret is at 4: two letters,
  // one break and the "X".
  EXPECT_EQ(memo->Text(), "AC\r\nX\r\nTT");
  EXPECT_EQ(memo->SelStart(), 4);
}

TEST_F(HeadlessTest, CanvasRectangleLeavesRightAndBottomEdgesUnpainted) {
  TImage image(nullptr);
  image.SetBounds(0, 0, 20, 20);
  auto* canvas = image.Canvas();
  canvas->Brush.Color = clRed;
  canvas->Pen.Color = clBlack;
  // The right and bottom coordinates are exclusive: the frame runs from pixel 2 to pixel 9, the
  // brush fills the inside, and column 10 and row 10 keep the white of the untouched image.
  canvas->Rectangle(2, 2, 10, 10);
  EXPECT_EQ(canvas->Pixel(2, 2), clBlack);
  EXPECT_EQ(canvas->Pixel(9, 9), clBlack);
  EXPECT_EQ(canvas->Pixel(5, 5), clRed);
  EXPECT_EQ(canvas->Pixel(10, 5), clWhite);
  EXPECT_EQ(canvas->Pixel(5, 10), clWhite);
  canvas->Font.SetHeight(10);
  EXPECT_GT(canvas->TextWidth("ACGT"), canvas->TextWidth("A"));
}

TEST_F(HeadlessTest, DialogsAreAnsweredFromTheScript) {
  TOpenDialog open(nullptr);
  open.Filter = "Vexalon(*.VXL)|*.VXL|Text|*.txt|All Files|*.*";
  // Each Execute uses up one queued answer. The first returns true and puts the queued path into
  // FileName; the second answer makes Execute return false, as a dialog the user gives up does.
  ws.ExpectOpenFile("/tmp/a.vxl");
  ASSERT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName, "/tmp/a.vxl");
  ws.ExpectOpenFile("");
  EXPECT_FALSE(open.Execute());
  TPrintDialog print(nullptr);
  ws.ExpectPrintDialog(false);
  EXPECT_FALSE(print.Execute());
  ws.ExpectMessage("Do you want to analyze the selected primer?", IDYES);
  EXPECT_EQ(ShowMessageBox("Do you want to analyze the selected primer?", MB_YESNO), IDYES);
  EXPECT_EQ(ws.Messages().back().buttons, ws::MessageButtons::YesNo);
}

// A box's buttons are captioned as Windows captions them in the language of
// the window that asks; the error box takes the language of the window whose
// event failed, and the application's own box, of no window, stays English.
TEST_F(ComponentModelTest, MessageButtonsSpeakTheAskingWindowsLanguage) {
  using Captions = std::vector<std::string>;
  // The icon flags are mixed into some rows to show that they have no effect on the captions.
  // "&No" is the same in both languages.
  const struct {
    int flags;
    bool spanish;
    Captions captions;
  } rows[] = {
      {MB_OK, false, {"OK"}},
      {MB_OK | MB_ICONINFORMATION, true, {"Aceptar"}},
      {MB_OKCANCEL, false, {"OK", "Cancel"}},
      {MB_OKCANCEL, true, {"Aceptar", "Cancelar"}},
      {MB_YESNO, false, {"&Yes", "&No"}},
      {MB_YESNO | MB_ICONQUESTION, true, {"&S\u00ed", "&No"}},
      {MB_YESNOCANCEL, false, {"&Yes", "&No", "Cancel"}},
      {MB_YESNOCANCEL, true, {"&S\u00ed", "&No", "Cancelar"}},
  };
  form->Show();
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << "flags " << row.flags << (row.spanish ? ", Spanish" : ", English"));
    form->spanish = row.spanish;
    ws.ExpectMessage("Go on?");
    app->MessageBox("Go on?", "Quenvar", row.flags, ButtonLanguage(*form));
    EXPECT_EQ(ws.Messages().back().button_captions, row.captions);
  }
  // An error box is not asked for by code that could pass a language, so it has to take it from
  // the form at the time of the failure. That is why the flag is set before the click.
  for (const bool spanish : {false, true}) {
    form->spanish = spanish;
    alien = [] { throw EConvertError("'x' is not a valid integer value"); };
    ws.ExpectError("'x' is not a valid integer value");
    User::Click(form->Get<TButton>("Alien"));
    EXPECT_EQ(ws.Messages().back().button_captions, spanish ? Captions{"Aceptar"} : Captions{"OK"});
  }
  // The loop above leaves the form Spanish, so the English captions here show that a box without a
  // window does not pick up the language of the form on screen.
  ws.ExpectMessage("Go on?");
  ShowMessageBox("Go on?", MB_YESNO);
  EXPECT_EQ(ws.Messages().back().button_captions, (Captions{"&Yes", "&No"}));
}

// Starting a table row afresh must not hide what went wrong in the rows before:
// a wrong message and an answer never asked for outlive ClearRecords.
TEST(HeadlessWidgetsetRecords, ClearingKeepsWhatWentWrong) {
  // The widgetset and the application are local to this test, which causes failures on purpose, so
  // the records of the shared fixture are not involved.
  headless::HeadlessWidgetset ws;
  TApplication app(&ws);
  ws.ExpectMessage("right");
  ShowMessageBox("wrong", MB_OK);
  ws.ExpectError("never shown");
  // The wrong message is recorded when it is shown, and it uses up the expectation "right", which
  // is therefore not reported a second time as missing. The error box that was never shown becomes
  // a failure only here, when the expectations still waiting are dropped.
  ws.ClearRecords();
  EXPECT_TRUE(ws.Messages().empty());
  EXPECT_TRUE(ws.Leftovers().empty());
  EXPECT_EQ(ws.Failures(), (std::vector<std::string>{"message \"wrong\" where \"right\" was expected",
                                                     "expected but not shown: error box \"never shown\""}));
}

TEST_F(HeadlessTest, RegistryKeysLiveInTheStore) {
  TRegistry reg;
  reg.RootKey = HKEY_CLASSES_ROOT;
  EXPECT_FALSE(reg.KeyExists(".VXL"));
  ASSERT_TRUE(reg.OpenKey(".VXL", true));
  reg.WriteString("", "Quenvar.Document");
  reg.CloseKey();
  EXPECT_TRUE(reg.KeyExists(".VXL"));
  // Opening without the create flag succeeds now because the key was made above. The last check
  // shows that the same flag makes a missing key fail instead of creating it.
  ASSERT_TRUE(reg.OpenKey(".VXL", false));
  EXPECT_EQ(reg.ReadString(""), "Quenvar.Document");
  EXPECT_FALSE(reg.OpenKey("\\Missing", false));
}

// A value the store's file cannot take is reported as the class library
// reports a failed write, and the store keeps what the file holds.
TEST_F(HeadlessTest, AValueTheFileCannotTakeIsNotKept) {
  // A regular file stands where the store's folder would have to be, so no file can be created
  // below it, whatever rights the user has. The process id keeps test runs that share a temporary
  // folder from using the same name.
  const std::string blocker = ::testing::TempDir() + "/quenvar-registry-blocked-" + std::to_string(getpid());
  { std::ofstream(blocker) << "a file, not a folder"; }
  auto& store = RegistryStore::Instance();
  store.SetFile(blocker + "/registry.ini");
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("Settings", true));
  // The exception is caught by hand because its message is checked too; ADD_FAILURE covers the
  // case where the write throws nothing.
  try {
    reg.WriteString("Language", "Es");
    ADD_FAILURE() << "the write was taken";
  } catch (const ERegistryException& e) {
    EXPECT_EQ(e.Message(), "Failed to set data for 'Language'");
  }
  EXPECT_FALSE(reg.ValueExists("Language"));
  // The store is one object for the whole process, so its file is reset here before the test ends,
  // or later tests would go on writing to this path.
  store.SetFile("");
  std::filesystem::remove(blocker);
}

// On a full disk a new value is refused and the settings stored before stay.
TEST_F(HeadlessTest, AFullDiskKeepsTheStoredSettings) {
  FullFileSystem disk;
  if (!disk.Available()) GTEST_SKIP() << disk.WhyNot();
  auto& store = RegistryStore::Instance();
  const std::string file = disk.Folder() + "/registry.ini";
  // The room is set in two steps: 64 KB lets the first value be stored, and none is left before
  // the large value is written, so only the second write fails.
  disk.Leave(64 * 1024);
  store.SetFile(file);
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("Settings", true));
  reg.WriteString("Language", "Es");
  disk.Leave(0);
  // Written before "Language" in the file, so a cut file would lose it.
  EXPECT_THROW(reg.WriteString("Big", std::string(8192, 'x')), ERegistryException);
  // The file is named again so that the check concerns what the disk holds and not what the store
  // still has in memory.
  store.SetFile(file);
  EXPECT_EQ(reg.ReadString("Language"), "Es");
  store.SetFile("");
}

}  // namespace
}  // namespace quenvar::testing
