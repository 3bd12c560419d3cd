// Integration tests of the Qt widgetset (offscreen): a window read from a layout,
// shown as real widgets, driven with synthetic key and mouse events.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/qt/qt_user.h"
#include "command_output.h"
#include "support/mapped_files.h"
#include "platform/qt/qt_widgetset.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/layout_reader.h"

namespace quenvar {
namespace {

using qtws::QtUser;

ws::Widgetset& Desktop() { return qtws::QtUser::Desktop(); }

constexpr const char* kLayout = R"(object PeerForm: TPeerForm
  Left = 10
  Top = 10
  Caption = 'Peers'
  ClientWidth = 420
  ClientHeight = 320
  Font.Name = 'Tahoma'
  Font.Height = -11
  Menu = MainMenu1
  object Edit1: TEdit
    Left = 8
    Top = 8
    Width = 121
    Height = 21
    OnChange = Edit1Change
  end
  object Button1: TButton
    Left = 8
    Top = 36
    Width = 75
    Height = 25
    Caption = '&Go'
    OnClick = Button1Click
  end
  object List1: TListBox
    Left = 8
    Top = 68
    Width = 200
    Height = 120
    Items.Strings = ('alpha' 'beta' 'gamma')
    OnClick = List1Click
  end
  object Rich1: TRichEdit
    Left = 216
    Top = 8
    Width = 196
    Height = 120
    WordWrap = False
    ScrollBars = ssBoth
    PopupMenu = Popup1
  end
  object Label1: TLabel
    Left = 8
    Top = 196
    Width = 60
    Height = 13
    Caption = 'Length && GC'
  end
  object Radio1: TRadioButton
    Left = 8
    Top = 216
    Width = 80
    Height = 17
    Caption = 'Sense'
    Checked = True
  end
  object Radio2: TRadioButton
    Left = 96
    Top = 216
    Width = 80
    Height = 17
    Caption = 'Antisense'
    OnClick = Radio2Click
  end
  object Edit2: TEdit
    Left = 216
    Top = 140
    Width = 40
    Height = 21
    Text = '20'
  end
  object UpDown1: TUpDown
    Left = 256
    Top = 140
    Width = 17
    Height = 21
    Associate = Edit2
    Min = 15
    Max = 21
    Position = 20
  end
  object Hidden1: TListBox
    Left = 216
    Top = 170
    Width = 100
    Height = 60
    Visible = False
  end
  object Bar1: TProgressBar
    Left = 216
    Top = 240
    Width = 196
    Height = 16
    Max = 1000
    Style = pbstMarquee
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      object Open1: TMenuItem
        Caption = '&Open...'
        ShortCut = 'Ctrl+O'
        OnClick = Open1Click
      end
    end
    object Edit3: TMenuItem
      Caption = '&Edit'
    end
  end
  object Popup1: TPopupMenu
    object Copy1: TMenuItem
      Caption = 'Copy'
      OnClick = Copy1Click
    end
    object N1: TMenuItem
      Caption = '-'
    end
    object SelectAll1: TMenuItem
      Caption = 'Select all'
    end
  end
end
)";

class TPeerForm : public TForm {
 public:
  explicit TPeerForm(TComponent* owner) : TForm(owner) {
    RegisterHandler("Edit1Change", [this](TObject*) { ++edit_changes; });
    RegisterHandler("Button1Click", [this](TObject*) {
      ++button_clicks;
      if (button_throws) throw EConvertError("'x' is not a valid integer value");
    });
    RegisterHandler("List1Click", [this](TObject*) {
      ++list_clicks;
      clicked_index = List1->ItemIndex();
    });
    RegisterHandler("Radio2Click", [this](TObject*) { ++radio_clicks; });
    RegisterHandler("Open1Click", [this](TObject*) { ++menu_opens; });
    RegisterHandler("Copy1Click", [this](TObject*) { ++popup_copies; });
    ReadLayout("PeerForm");
    Bind(Edit1, "Edit1");
    Bind(Button1, "Button1");
    Bind(List1, "List1");
    Bind(Rich1, "Rich1");
    Bind(Label1, "Label1");
    Bind(Radio1, "Radio1");
    Bind(Radio2, "Radio2");
    Bind(Edit2, "Edit2");
    Bind(UpDown1, "UpDown1");
    Bind(Hidden1, "Hidden1");
    Bind(File1, "File1");
    Bind(Bar1, "Bar1");
  }
  const char* ClassName() const override { return "TPeerForm"; }

  TEdit* Edit1 = nullptr;
  TButton* Button1 = nullptr;
  TListBox* List1 = nullptr;
  TRichEdit* Rich1 = nullptr;
  TLabel* Label1 = nullptr;
  TRadioButton* Radio1 = nullptr;
  TRadioButton* Radio2 = nullptr;
  TEdit* Edit2 = nullptr;
  TUpDown* UpDown1 = nullptr;
  TListBox* Hidden1 = nullptr;
  TMenuItem* File1 = nullptr;
  TProgressBar* Bar1 = nullptr;
  int menu_opens = 0, popup_copies = 0;
  int edit_changes = 0, button_clicks = 0, list_clicks = 0, radio_clicks = 0;
  int clicked_index = -2;
  bool button_throws = false;
};

class QtWidgetsetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterLayout("PeerForm", kLayout);
    app_ = std::make_unique<TApplication>(&Desktop());
    app_->Title = "Quenvar";
    app_->CreateForm(form_);
    form_->Show();
    QtUser::ProcessEvents();
  }
  void TearDown() override {
    app_.reset();
    qtws::SetPrintToPdf(Desktop(), "");
  }

  std::unique_ptr<TApplication> app_;
  TPeerForm* form_ = nullptr;
};

TEST_F(QtWidgetsetTest, ShowsEachControlAsItsWidgetWhereTheLayoutPutsIt) {
  struct Row {
    const char* name;
    const char* widget;
    ws::Rect bounds;
    std::string text;
  };
  const Row rows[] = {
      {"Edit1", "QLineEdit", {8, 8, 121, 21}, ""},
      {"Button1", "QPushButton", {8, 36, 75, 25}, "&Go"},
      {"List1", "QListView", {8, 68, 200, 120}, ""},
      {"Rich1", "quenvar::qtws::LineEditor", {216, 8, 196, 120}, ""},
      {"Label1", "QLabel", {8, 196, 60, 13}, "Length & GC"},
      {"Radio2", "QRadioButton", {96, 216, 80, 17}, "Antisense"},
      {"Edit2", "QLineEdit", {216, 140, 40, 21}, "20"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto* control = dynamic_cast<TControl*>(form_->FindComponent(row.name));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(QtUser::WidgetClass(control), row.widget);
    EXPECT_EQ(QtUser::Geometry(control), row.bounds);
    EXPECT_TRUE(QtUser::WidgetVisible(control));
    if (!std::string(row.widget).starts_with("QList")) {
      EXPECT_EQ(QtUser::ShownText(control), row.text);
    }
  }
  EXPECT_EQ(QtUser::ShownText(form_), "Peers");
  EXPECT_EQ(QtUser::ListRows(form_->List1), 3);
  // A hidden list never gets a peer.
  EXPECT_FALSE(form_->Hidden1->HandleAllocated());
}

// The searches move their bar in proportion to their work: a bar of the marquee
// style shows that position too, where the desktop's busy bar would draw it full.
TEST_F(QtWidgetsetTest, AMarqueeBarShowsHowFarItWasMoved) {
  TProgressBar* bar = form_->Bar1;
  const int width = bar->Width(), middle = bar->Height() / 2;
  bar->SetPosition(0);
  QtUser::ProcessEvents();
  const ws::Color empty = QtUser::Grab(bar)->Pixel(width / 2, middle);
  for (const int position : {250, 750}) {
    SCOPED_TRACE(position);
    bar->SetPosition(position);
    QtUser::ProcessEvents();
    const auto shown = QtUser::Grab(bar);
    const int filled = width * position / 1000;
    EXPECT_NE(shown->Pixel(filled - 10, middle), empty);
    EXPECT_EQ(shown->Pixel(filled + 10, middle), empty);
  }
}

TEST_F(QtWidgetsetTest, TypingRunsOnChangeOnceAndCodeWritesDoNotEcho) {
  QtUser::Type(form_->Edit1, "A");
  QtUser::ProcessEvents();
  EXPECT_EQ(form_->edit_changes, 1);
  EXPECT_EQ(form_->Edit1->Text(), "A");
  EXPECT_EQ(form_->Edit1->SelStart(), 1);  // the caret after the typed letter

  QtUser::Type(form_->Edit1, "TG");
  EXPECT_EQ(form_->edit_changes, 3);
  EXPECT_EQ(form_->Edit1->Text(), "ATG");

  // A write by code shows in the widget and runs OnChange once, with no echo.
  form_->Edit1->SetText("GATTACA");
  QtUser::ProcessEvents();
  EXPECT_EQ(QtUser::ShownText(form_->Edit1), "GATTACA");
  EXPECT_EQ(form_->edit_changes, 4);
  form_->Edit1->SetSelStart(2);
  form_->Edit1->SetSelLength(3);
  EXPECT_EQ(QtUser::ShownSelection(form_->Edit1), std::make_pair(2, 3));
  EXPECT_EQ(form_->Edit1->SelText(), "TTA");
  QtUser::ProcessEvents();
  EXPECT_EQ(form_->edit_changes, 4);
}

TEST_F(QtWidgetsetTest, CutCopyAndPasteGoThroughTheDesktopClipboard) {
  form_->Edit1->SetText("ACGTTGCA");
  form_->Edit1->SelectAll();
  form_->Edit1->CopyToClipboard();
  EXPECT_EQ(Desktop().ClipboardText(), "ACGTTGCA");

  // The widget's own Ctrl+V reads what another program put there, and is a user edit.
  Desktop().SetClipboardText("GGCC");
  const int before = form_->edit_changes;
  form_->Edit1->SetSelStart(8);
  QtUser::PressKeys(form_->Edit1, "Ctrl+V");
  EXPECT_EQ(form_->Edit1->Text(), "ACGTTGCAGGCC");
  EXPECT_EQ(form_->edit_changes, before + 1);

  form_->Edit1->SetSelStart(0);
  form_->Edit1->SetSelLength(4);
  QtUser::PressKeys(form_->Edit1, "Ctrl+X");
  EXPECT_EQ(form_->Edit1->Text(), "TGCAGGCC");
  EXPECT_EQ(Clipboard()->AsText(), "ACGT");
}

TEST_F(QtWidgetsetTest, ClicksReachButtonsRadioButtonsAndArrows) {
  QtUser::Click(form_->Button1);
  EXPECT_EQ(form_->button_clicks, 1);
  EXPECT_EQ(form_->ActiveControl(), form_->Button1);

  QtUser::Click(form_->Radio2);
  EXPECT_EQ(form_->radio_clicks, 1);
  EXPECT_TRUE(form_->Radio2->Checked());
  EXPECT_FALSE(form_->Radio1->Checked());
  // A click on the checked button keeps it checked.
  QtUser::Click(form_->Radio2);
  EXPECT_TRUE(form_->Radio2->Checked());
  // Neither that click nor checking by code runs OnClick again.
  form_->Radio1->SetChecked(true);
  EXPECT_EQ(form_->radio_clicks, 1);
  EXPECT_FALSE(form_->Radio2->Checked());

  QtUser::PressArrow(form_->UpDown1, +1);
  EXPECT_EQ(form_->Edit2->Text(), "21");
  QtUser::PressArrow(form_->UpDown1, +1);
  EXPECT_EQ(QtUser::ShownText(form_->Edit2), "21");  // Max holds
  QtUser::PressArrow(form_->UpDown1, -1);
  EXPECT_EQ(QtUser::ShownText(form_->Edit2), "20");
}

TEST_F(QtWidgetsetTest, SelectingARowClicksOnceAndSelectingByCodeDoesNot) {
  QtUser::SelectRow(form_->List1, 1);
  EXPECT_EQ(form_->list_clicks, 1);
  EXPECT_EQ(form_->clicked_index, 1);
  EXPECT_EQ(form_->List1->ItemIndex(), 1);

  form_->List1->SetItemIndex(2);
  QtUser::ProcessEvents();
  EXPECT_EQ(QtUser::ListSelectedRow(form_->List1), 2);
  EXPECT_EQ(form_->list_clicks, 1);

  // Rows added one by one reach the view once the burst is over.
  for (int i = 0; i < 1000; ++i) form_->List1->Items()->Add("row " + std::to_string(i));
  EXPECT_EQ(QtUser::ListSelectedRow(form_->List1), 2);
  QtUser::ProcessEvents();
  EXPECT_EQ(QtUser::ListRows(form_->List1), 1003);
  QtUser::SelectRow(form_->List1, 1002);
  EXPECT_EQ(form_->clicked_index, 1002);
  form_->List1->Clear();
  QtUser::ProcessEvents();
  EXPECT_EQ(QtUser::ListRows(form_->List1), 0);
  EXPECT_EQ(QtUser::ListSelectedRow(form_->List1), -1);
}

TEST_F(QtWidgetsetTest, AMillionRowsFillAndShow) {
  constexpr int kRows = 1'000'000;
  auto* items = form_->List1->Items();
  items->BeginUpdate();
  items->Clear();
  for (int i = 0; i < kRows; ++i) items->Add("primer " + std::to_string(i));
  items->EndUpdate();
  QtUser::ProcessEvents();
  QtUser::PaintWindow(form_);
  EXPECT_EQ(QtUser::ListRows(form_->List1), kRows);
  QtUser::SelectRow(form_->List1, kRows - 1);
  EXPECT_EQ(form_->List1->ItemIndex(), kRows - 1);
  EXPECT_EQ(form_->list_clicks, 1);
}

// A search hands its rows over in one move and keeps the window alive with the
// paints and timers only: the list's deferred refresh runs there, so the rows
// show while the handler is still running.
TEST_F(QtWidgetsetTest, TakenRowsShowWhileAHandlerKeepsTheWindowAlive) {
  constexpr int kRows = 1'000'000;
  std::vector<String> rows(kRows, "ACGTACGTACGTACGTACGTAC;Seq1>;");
  rows.back() = "GGCC;Seq2>;";
  form_->List1->Items()->TakeLines(std::move(rows));
  app_->ProcessMessagesExceptInput();
  EXPECT_EQ(QtUser::ListRows(form_->List1), kRows);
  EXPECT_EQ(QtUser::ListRowText(form_->List1, kRows - 1), "GGCC;Seq2>;");
  EXPECT_EQ(form_->list_clicks, 0);
}

// A row made on demand can be 40,000 characters long; the view gets only what
// its width can show, and shows the same pixels as with the whole row.
TEST_F(QtWidgetsetTest, LongRowsReachTheViewCutToWhatShows) {
  const auto repeat = [](int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += "AC\xC2\xB4T";
    return text;
  };
  const std::string row = repeat(10'000);
  // 48 characters, wider than the list and still short enough to be shown whole.
  const std::string start = repeat(12);
  const auto pixels_of = [](const TControl* control) {
    const auto shown = QtUser::Grab(control);
    std::vector<ws::Color> pixels;
    for (int y = 0; y < shown->Extent().height; ++y) {
      for (int x = 0; x < shown->Extent().width; ++x) pixels.push_back(shown->Pixel(x, y));
    }
    return pixels;
  };
  TStrings* items = form_->List1->Items();
  items->AssignRows(2, [&](int) { return start; });
  QtUser::ProcessEvents();
  ASSERT_EQ(QtUser::ListRowText(form_->List1, 0), start);
  const auto pixels = pixels_of(form_->List1);

  items->AssignRows(2, [&](int) { return row; });
  QtUser::ProcessEvents();
  const std::string shown = QtUser::ListRowText(form_->List1, 0);
  EXPECT_LT(shown.size(), 200u);
  EXPECT_EQ(shown, row.substr(0, shown.size()));
  EXPECT_TRUE(pixels_of(form_->List1) == pixels);
  // A wider extent shows more of the row.
  form_->List1->SetHorizontalExtent(2000);
  QtUser::ProcessEvents();
  EXPECT_GT(QtUser::ListRowText(form_->List1, 0).size(), 300u);
}

// A list that is empty when it is shown (the windows' result lists) measures
// its rows when rows come: they are as high as in a list filled before it was
// shown, in its font, and cut to what the list can show.
TEST_F(QtWidgetsetTest, AListShownEmptyMeasuresAndCutsTheRowsThatComeLater) {
  const auto add_list = [this](int top, int rows) {
    auto owned = std::make_unique<TListBox>(form_);
    TListBox* list = owned.get();
    form_->InsertComponent(std::move(owned));
    list->Font().SetHeight(-30);
    list->Items()->AssignRows(rows, [](int) { return std::string("filled"); });
    list->SetBounds(8, top, 100, 60);
    list->SetParent(form_);
    return list;
  };
  TListBox* filled = add_list(120, 2);
  TListBox* empty = add_list(190, 0);
  QtUser::ProcessEvents();
  std::string row;
  for (int i = 0; i < 10'000; ++i) row += "ACGT";
  empty->Items()->AssignRows(2, [&](int) { return row; });
  QtUser::ProcessEvents();
  EXPECT_GE(QtUser::ListRowHeight(filled), 30);
  EXPECT_EQ(QtUser::ListRowHeight(empty), QtUser::ListRowHeight(filled));
  const std::string shown = QtUser::ListRowText(empty, 0);
  EXPECT_LT(shown.size(), 100u);
  EXPECT_EQ(shown, row.substr(0, shown.size()));
}

// The start's fills go to one worker thread; once a window has painted, large
// fills may spread over every core again.
TEST_F(QtWidgetsetTest, OnceAWindowHasPaintedFillsMaySpreadOverEveryCore) {
  QtUser::PaintWindow(form_);
  QtUser::ProcessEvents();
  EXPECT_EQ(QtUser::PaintWorkers(), QtUser::Cores());
}

// A record's title keeps the line break before its name; a list row that
// quotes it still shows on one line, whole.
TEST_F(QtWidgetsetTest, AListRowWithALineBreakShowsOnOneLine) {
  form_->List1->Items()->Clear();
  form_->List1->Items()->Add("ACGT;A>;ACGT;\r\nB>;");
  QtUser::ProcessEvents();
  EXPECT_EQ(QtUser::ListRowText(form_->List1, 0), "ACGT;A>;ACGT;B>;");
  EXPECT_EQ(form_->List1->Items()->Get(0), "ACGT;A>;ACGT;\r\nB>;");
}

TEST_F(QtWidgetsetTest, RichEditShowsTextSelectionAndColours) {
  form_->Rich1->Lines()->Add("ACGTACGT");
  form_->Rich1->Lines()->Add("TTGGCCAA");
  QtUser::ProcessEvents();
  EXPECT_EQ(QtUser::ShownText(form_->Rich1), "ACGTACGT\nTTGGCCAA");
  // Characters count a line break as one: position 9 is the second line's first T.
  form_->Rich1->SetSelStart(9);
  form_->Rich1->SetSelLength(4);
  EXPECT_EQ(QtUser::ShownSelection(form_->Rich1), std::make_pair(9, 4));
  form_->Rich1->SelAttributes()->SetColor(clRed);
  EXPECT_EQ(QtUser::TextColorAt(form_->Rich1, 9), 0x0000FFu);
  EXPECT_EQ(QtUser::TextColorAt(form_->Rich1, 12), 0x0000FFu);
  EXPECT_EQ(QtUser::TextColorAt(form_->Rich1, 13), 0x000000u);
  EXPECT_EQ(QtUser::TextColorAt(form_->Rich1, 0), 0x000000u);

  // Typing over the selection comes back as the text, with CRLF line breaks.
  QtUser::Type(form_->Rich1, "G");
  EXPECT_EQ(form_->Rich1->Text(), "ACGTACGT\r\nGCCAA");
  EXPECT_EQ(form_->Rich1->SelStart(), 10);
}

TEST_F(QtWidgetsetTest, ARichEditsNewTextDropsTheOldColours) {
  form_->Rich1->SetText("ACGTACGT");
  form_->Rich1->SelectAll();
  form_->Rich1->SelAttributes()->SetColor(clRed);
  form_->Rich1->SetText("TTGGCCAA");
  QtUser::ProcessEvents();
  EXPECT_EQ(QtUser::ShownText(form_->Rich1), "TTGGCCAA");
  for (const int position : {0, 4, 7}) EXPECT_EQ(QtUser::TextColorAt(form_->Rich1, position), 0x000000u);
  form_->Rich1->SetSelStart(2);
  form_->Rich1->SetSelLength(2);
  form_->Rich1->SelAttributes()->SetColor(clRed);
  EXPECT_EQ(QtUser::TextColorAt(form_->Rich1, 2), 0x0000FFu);
  EXPECT_EQ(QtUser::TextColorAt(form_->Rich1, 4), 0x000000u);
}

// A colour over the whole text replaces the earlier ones; what the user typed
// since moved them, and the next colour starts from a plain text.
TEST_F(QtWidgetsetTest, ARichEditsColourOverTheWholeTextReplacesTheOthers) {
  form_->Rich1->SetText("ACGTACGT\r\nTTGGCCAA");
  QtUser::ProcessEvents();
  const auto colour = [&](int start, int length, TColor color) {
    form_->Rich1->SetSelStart(start);
    form_->Rich1->SetSelLength(length);
    form_->Rich1->SelAttributes()->SetColor(color);
  };
  colour(2, 2, clRed);
  colour(9, 3, clGreen);
  colour(0, 17, clBlack);
  colour(5, 2, clRed);
  EXPECT_EQ(form_->Rich1->Formats().size(), 2u);
  const std::pair<int, ws::Color> shown[] = {{2, 0x000000u}, {3, 0x000000u}, {5, 0x0000FFu}, {6, 0x0000FFu},
                                             {7, 0x000000u}, {9, 0x000000u}, {11, 0x000000u}};
  for (const auto& [position, rgb] : shown) EXPECT_EQ(QtUser::TextColorAt(form_->Rich1, position), rgb) << position;

  form_->Rich1->SetSelStart(0);
  QtUser::Type(form_->Rich1, "T");
  colour(0, 1, clGreen);
  EXPECT_EQ(QtUser::TextColorAt(form_->Rich1, 0), 0x008000u);
  for (const int position : {6, 7, 8}) EXPECT_EQ(QtUser::TextColorAt(form_->Rich1, position), 0x000000u) << position;
}

TEST_F(QtWidgetsetTest, MessageBoxesAreAnsweredAndErrorsShown) {
  QtUser::AnswerNextMessage(IDYES);
  EXPECT_EQ(ShowMessageBox("Overwrite the file?", MB_YESNO | MB_ICONQUESTION), IDYES);
  EXPECT_EQ(QtUser::LastMessageCaption(), "Quenvar");
  EXPECT_EQ(QtUser::LastMessageText(), "Overwrite the file?");

  QtUser::AnswerNextMessage(IDNO);
  EXPECT_EQ(ShowMessageBox("Again?", MB_YESNO), IDNO);

  // An exception leaving a click handler reaches the error box, and the program goes on.
  form_->button_throws = true;
  QtUser::AnswerNextMessage(IDOK);
  QtUser::Click(form_->Button1);
  EXPECT_EQ(QtUser::LastMessageText(), "'x' is not a valid integer value");
  EXPECT_EQ(form_->button_clicks, 1);
}

// The real box shows the buttons in the asking window's language, and the
// button the user reads gives the class library's answer.
TEST_F(QtWidgetsetTest, MessageBoxButtonsSpeakTheAskingWindowsLanguage) {
  const struct {
    int flags;
    ws::MessageLanguage language;
    const char* shown;
    const char* clicked;
    int answer;
  } rows[] = {
      {MB_YESNO | MB_ICONQUESTION, ws::MessageLanguage::Spanish, "S\u00ed|No", "S\u00ed", IDYES},
      {MB_YESNO, ws::MessageLanguage::Spanish, "S\u00ed|No", "No", IDNO},
      {MB_YESNO, ws::MessageLanguage::English, "Yes|No", "Yes", IDYES},
      {MB_OK, ws::MessageLanguage::Spanish, "Aceptar", "Aceptar", IDOK},
      {MB_OKCANCEL, ws::MessageLanguage::Spanish, "Aceptar|Cancelar", "Cancelar", IDCANCEL},
      {MB_OKCANCEL, ws::MessageLanguage::English, "OK|Cancel", "OK", IDOK},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.shown + std::string(", clicking ") + row.clicked);
    QtUser::AnswerNextMessage(std::string(row.clicked));
    EXPECT_EQ(Application->MessageBox("Go on?", "Quenvar", row.flags, row.language), row.answer);
    EXPECT_EQ(QtUser::LastMessageButtons(), row.shown);
  }
}

// While busy, a click and keys that reach the event queue are dropped, at a
// keep-alive turn and as the busy state ends; a message box shown meanwhile
// still takes its click. The same input after the busy state is handled.
TEST_F(QtWidgetsetTest, InputQueuedWhileBusyIsDroppedAndAfterItHandled) {
  const auto give_input = [this](const char* keys) {
    QtUser::PostClick(form_->Button1);
    QtUser::PostKeys(form_->Edit1, keys);
  };
  {
    const BusyScope busy;
    give_input("A");
    app_->ProcessMessagesExceptInput();
    give_input("C");
    QtUser::AnswerNextMessage(IDYES);
    EXPECT_EQ(ShowMessageBox("Go on?", MB_YESNO), IDYES);
    give_input("G");
  }
  QtUser::ProcessEvents();
  EXPECT_EQ(form_->button_clicks, 0);
  EXPECT_EQ(form_->edit_changes, 0);
  EXPECT_EQ(QtUser::ShownText(form_->Edit1), "");
  EXPECT_EQ(Screen->Cursor(), crDefault);

  give_input("T");
  QtUser::ProcessEvents();
  EXPECT_EQ(form_->button_clicks, 1);
  EXPECT_EQ(form_->Edit1->Text(), "T");
}

TEST_F(QtWidgetsetTest, MenusRunTheirHandlersAndFollowCaptionChanges) {
  EXPECT_EQ(QtUser::MenuBarCaptions(form_), "&File|&Edit");
  QtUser::ChooseMenu(form_, "&File", "&Open...");
  EXPECT_EQ(form_->menu_opens, 1);
  // The language switches rewrite the captions while the window is shown.
  form_->File1->SetCaption("&Archivo");
  EXPECT_EQ(QtUser::MenuBarCaptions(form_), "&Archivo|&Edit");
  QtUser::ChooseMenu(form_, "&Archivo", "&Open...");
  EXPECT_EQ(form_->menu_opens, 2);
  // The rich edit's popup menu replaces the widget's own.
  EXPECT_EQ(QtUser::ChoosePopupItem(form_->Rich1, "Copy"), "Copy|-|Select all");
  EXPECT_EQ(form_->popup_copies, 1);
  // The client area keeps the layout's size under the menu bar.
  EXPECT_EQ(QtUser::Geometry(form_->Edit1), (ws::Rect{8, 8, 121, 21}));
}

// A menu bar makes its overflow button at once, with an arrow picture that Qt
// reads by asking every image plugin first (start-up time). The arrow is read
// when it is drawn, and is Fusion's own. (ctest runs each test in a process of
// its own, so no other test has loaded a plugin before.)
TEST_F(QtWidgetsetTest, AMenuBarLoadsNoImagePluginAndDrawsFusionsOverflowArrow) {
  EXPECT_EQ(testing::MappedFiles("/imageformats/"), std::set<std::string>{});
  const auto [shown, fusion] = QtUser::MenuOverflowArrows(form_);
  ASSERT_EQ(shown->Extent().width, fusion->Extent().width);
  ASSERT_EQ(shown->Extent().height, fusion->Extent().height);
  int inked = 0;
  for (int y = 0; y < fusion->Extent().height; ++y) {
    for (int x = 0; x < fusion->Extent().width; ++x) {
      SCOPED_TRACE(::testing::Message() << "pixel " << x << "," << y);
      ASSERT_EQ(shown->Pixel(x, y), fusion->Pixel(x, y));
      inked += fusion->Pixel(x, y) != 0xFFFFFFu;
    }
  }
  EXPECT_GT(inked, 0);
}

TEST_F(QtWidgetsetTest, FileDialogsShowTheFiltersAndReturnThePath) {
  TSaveDialog dialog(nullptr);
  dialog.Filter = "Vexalon(*.VXL)|*.VXL|Text|*.txt|All Files|*.*";
  dialog.DefaultExt = "VXL";
  dialog.Title = "Save sequence";
  dialog.OverwritePrompt = true;
  const auto path = (std::filesystem::temp_directory_path() / "quenvar_no_such_file.VXL").string();
  QtUser::AnswerNextFileDialog(path);
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.FileName, path);
  EXPECT_EQ(QtUser::LastFileDialog(),
            "Save sequence\nVexalon(*.VXL) (*.VXL *.vxl)\nText (*.txt)\nAll Files (*)\nVXL");

  TOpenDialog open(nullptr);
  open.Filter = dialog.Filter;
  QtUser::AnswerNextFileDialog("");
  EXPECT_FALSE(open.Execute());
}

TEST_F(QtWidgetsetTest, PrintsTheRichEditToAPdfAsOneJob) {
  const auto pdf = std::filesystem::temp_directory_path() /
                   ("quenvar_print_" + std::to_string(::getpid()) + ".pdf");
  std::filesystem::remove(pdf);
  qtws::SetPrintToPdf(Desktop(), pdf.string());
  form_->Rich1->Font().SetName("Courier New");
  form_->Rich1->Lines()->Add("Sense primer: ACGTTGCAAC");
  for (int i = 0; i < 150; ++i) form_->Rich1->Lines()->Add("line " + std::to_string(i));
  form_->Rich1->Lines()->Add("Antisense primer: GGCATTACGA");
  form_->Rich1->Print("Primer analysis");

  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string text = CommandOutput("pdftotext -layout " + pdf.string() + " -");
  EXPECT_NE(text.find("Sense primer: ACGTTGCAAC"), std::string::npos);
  EXPECT_NE(text.find("line 149"), std::string::npos);
  EXPECT_NE(text.find("Antisense primer: GGCATTACGA"), std::string::npos);
  const std::string info = CommandOutput("pdfinfo " + pdf.string());
  EXPECT_NE(info.find("Primer analysis"), std::string::npos) << info;
  // 152 lines of 11 pixels do not fit one page.
  EXPECT_EQ(info.find("Pages:           1\n"), std::string::npos) << info;
  std::filesystem::remove(pdf);
}

TEST_F(QtWidgetsetTest, PrintsLandscapeWithImagesOnPagesOfTheirOwn) {
  const auto pdf = std::filesystem::temp_directory_path() /
                   ("quenvar_print_image_" + std::to_string(::getpid()) + ".pdf");
  std::filesystem::remove(pdf);
  qtws::SetPrintToPdf(Desktop(), pdf.string());
  ws::PrintJob job;
  job.title = "Sequence map";
  job.landscape = true;
  job.lines = {"Map of sequence 1"};
  job.images.push_back({4, 2, std::vector<std::uint32_t>(8, 0xFFFF0000u)});
  Desktop().Print(job);

  const std::string info = CommandOutput("pdfinfo " + pdf.string());
  EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;
  const auto size = info.find("Page size:");
  ASSERT_NE(size, std::string::npos);
  double w = 0, h = 0;
  std::sscanf(info.c_str() + size, "Page size: %lf x %lf", &w, &h);
  EXPECT_GT(w, h);
  EXPECT_NE(CommandOutput("pdftotext " + pdf.string() + " -").find("Map of sequence 1"), std::string::npos);
  std::filesystem::remove(pdf);
}

TEST_F(QtWidgetsetTest, TheTitleBarCloseHidesAFormAndEndsTheProgramFromTheMainOne) {
  TPeerForm* second = nullptr;
  app_->CreateForm(second);
  second->Show();
  QtUser::ProcessEvents();
  QtUser::CloseWindow(second);
  EXPECT_FALSE(second->Visible());
  EXPECT_FALSE(QtUser::WidgetVisible(second));
  EXPECT_FALSE(app_->Terminated());
  QtUser::CloseWindow(form_);
  EXPECT_TRUE(app_->Terminated());
}

// The canvas keeps the class library's pixel rules on the Qt raster.
TEST(QtPaintDeviceTest, RectangleAndLineLeaveTheirFarEdges) {
  auto image = Desktop().CreateImage(10, 10);
  image->SetBrush(0x00FF00, 0);
  image->SetPen(0x0000FF, 1, 0);
  image->Rectangle(1, 1, 5, 5);
  struct Probe {
    int x, y;
    ws::Color color;
  };
  const Probe probes[] = {{1, 1, 0x0000FF}, {4, 1, 0x0000FF}, {4, 4, 0x0000FF}, {2, 2, 0x00FF00},
                          {3, 3, 0x00FF00}, {5, 1, 0xFFFFFF}, {1, 5, 0xFFFFFF}, {0, 0, 0xFFFFFF}};
  for (const auto& p : probes) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    EXPECT_EQ(image->Pixel(p.x, p.y), p.color);
  }
  image->SetPen(0x000000, 1, 0);
  image->MoveTo(0, 8);
  image->LineTo(6, 8);  // horizontal: 0..5
  image->MoveTo(8, 0);
  image->LineTo(8, 3);  // vertical: 0..2
  image->MoveTo(9, 9);
  image->LineTo(6, 6);  // diagonal backwards: 9,8,7
  EXPECT_EQ(image->Pixel(5, 8), 0u);
  EXPECT_EQ(image->Pixel(6, 8), 0xFFFFFFu);
  EXPECT_EQ(image->Pixel(8, 2), 0u);
  EXPECT_EQ(image->Pixel(8, 3), 0xFFFFFFu);
  EXPECT_EQ(image->Pixel(7, 7), 0u);
  EXPECT_EQ(image->Pixel(6, 6), 0xFFFFFFu);
}

// A PNG or BMP picture is read by Qt's own reader for its format: asked to
// guess, Qt loads every image plugin there is first (start-up time).
TEST(QtPaintDeviceTest, PngAndBmpPicturesLoadNoImagePlugin) {
  // 2 x 1 pixels, red then blue, in both formats.
  const std::string png(
      "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x02\0\0\0\x01\x08\x02\0\0\0\x7b\x40\xe8\xdd\0\0\0\x0dIDAT"
      "\x78\x9c\x63\xf8\xcf\x00\x04\xff\x01\x07\x00\x01\xff\xe2\x23\x9e\x59\0\0\0\0IEND\xae\x42\x60\x82",
      70);
  const std::string bmp(
      "BM\x3e\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x02\0\0\0\x01\0\0\0\x01\0\x18\0\0\0\0\0\x08\0\0\0"
      "\x13\x0b\0\0\x13\x0b\0\0\0\0\0\0\0\0\0\0\0\0\xff\xff\0\0\0\0",
      62);
  auto& desktop = Desktop();
  const auto plugins_before = testing::MappedFiles("/imageformats/");
  for (const std::string* bytes : {&png, &bmp}) {
    SCOPED_TRACE(bytes->substr(1, 3));
    const auto picture = desktop.LoadImage(*bytes);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Extent().width, 2);
    EXPECT_EQ(picture->Pixel(0, 0), 0x0000FFu);
    EXPECT_EQ(picture->Pixel(1, 0), 0xFF0000u);
  }
  EXPECT_EQ(testing::MappedFiles("/imageformats/"), plugins_before);
}

// The font map is built into the program: run from a copy with the checkout out
// of reach too (see CMakeLists.txt), Tahoma is still Wine's.
TEST(QtWidgetsetFacts, FontsMapToTheProjectsFaces) {
  Desktop();
  EXPECT_EQ(QtUser::DrawnFamily("Tahoma"), "Tahoma");
  EXPECT_EQ(QtUser::DrawnFamily("Verdana"), "DejaVu Sans");
  EXPECT_EQ(QtUser::DrawnFamily("Courier New"), "Liberation Mono");
  EXPECT_EQ(QtUser::DrawnFamily("Arial"), "Liberation Sans");
}

}  // namespace
}  // namespace quenvar
