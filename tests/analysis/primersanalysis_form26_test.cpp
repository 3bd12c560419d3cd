// Tests of the analysis window on the headless widgetset: typed primers and
// their boxes, messages, listings, the resets, the clipboard menu, the
// conversions, the language switch, the screen fit and the three prints.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analysis/primersanalysis_form26.h"
#include "multisequence/primers2sequences_form33.h"
#include "singlesequence/primers_form23.h"
#include "support/headless_fixture.h"
#include "support/window_snapshot.h"

namespace quenvar {
namespace {

using Lines = std::vector<std::string>;

// The three English texts are compared character by character with what the window shows, so their
// wording, odd grammar included, has to match the analysis code.
const char* const kWriteOne = "Write one oligonucleotide sequence";
const char* const kBadSense = "In the sense box there is are character that are not A,G,C,T.";
const char* const kBadAntisense = "In the antisense box there are characters that are not A,G,C,T.";

// The unnamed namespace gives this file its own copy, so it does not clash at link time with a
// helper of the same name in another test file.
std::string Repeat(const std::string& unit, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += unit;
  return out;
}

// Texts of a panel's boxes: A, G, C, T, length, GC, weight, basic, simple, salt.
using PanelTexts = std::vector<std::string>;
// Must have as many entries as Sense and Antisense return. With another size no panel would equal
// it, and the checks for a filled panel would pass on an empty one.
const PanelTexts kEmptyPanel(10, "");

// Gives each test an application on the headless widgetset with a plain main window, plus helpers
// to open analysis windows and read their panels and lists. The application owns the windows; the
// tests hold plain pointers to them.
class AnalysisWindowTest : public testing::HeadlessTest {
 protected:
  // The base class goes first, since Own needs the application it provides.
  void SetUp() override {
    HeadlessTest::SetUp();
    // With neither of the other windows present, a new analysis window comes up in English. A test
    // that wants Spanish creates them itself.
    Form23 = nullptr;
    Form33 = nullptr;
    // A main window first, so that closing the analysis window only hides it.
    Own(new TForm(app.get()));
  }

  // The globals are cleared, not deleted: the windows belong to the application through Adopt, and
  // a leftover pointer would reach into the next test.
  void TearDown() override {
    HeadlessTest::TearDown();
    Form23 = nullptr;
    Form33 = nullptr;
    Form26 = nullptr;
  }

  // Hands the window to the application and returns the pointer in its own type, so callers need
  // no cast. The pointer is good for as long as the application keeps the window.
  template <class T>
  T* Own(T* form) {
    app->Adopt(std::unique_ptr<TCustomForm>(form));
    return form;
  }

  // Opens an analysis window as the other windows do: created, kept in Form26, shown.
  TForm26* Open() {
    // A later Open in the same test moves Form26 to the new window. The earlier ones stay with the
    // application, which is why a table can open one window per row.
    Form26 = Own(new TForm26(app.get()));
    Form26->Show();
    return Form26;
  }

  // Returns the boxes in the order of PanelTexts, which is not the order of their numbers: Edit24,
  // the simple Tm, comes between Edit9 and Edit10. Index 4 is the length, which several tests read
  // on its own.
  static PanelTexts Sense(const TForm26* f) {
    return {f->Edit5->Text(), f->Edit6->Text(), f->Edit7->Text(), f->Edit8->Text(),
            f->Edit2->Text(), f->Edit3->Text(), f->Edit4->Text(), f->Edit9->Text(),
            f->Edit24->Text(), f->Edit10->Text()};
  }
  // The same order as Sense, so one expected row serves both panels.
  static PanelTexts Antisense(const TForm26* f) {
    return {f->Edit17->Text(), f->Edit18->Text(), f->Edit19->Text(), f->Edit20->Text(),
            f->Edit11->Text(), f->Edit13->Text(), f->Edit14->Text(), f->Edit25->Text(),
            f->Edit15->Text(), f->Edit16->Text()};
  }
  // Builds all the lines at once. That suits short primers; the test of the long pair reads single
  // lines with Get instead.
  static Lines Items(TListBox* list) { return list->Items()->Lines(); }

  // A row of a table came with the dialogs it scripted, in their texts, and
  // no other; checked before the next row clears the records.
  void ExpectScriptedDialogs() {
    // The records are printed into the failure text, because ClearRecords wipes them when the next
    // row starts.
    EXPECT_TRUE(ws.Failures().empty()) << ::testing::PrintToString(ws.Failures());
    EXPECT_TRUE(ws.Leftovers().empty()) << ::testing::PrintToString(ws.Leftovers());
  }
};

// ---------------------------------------------------------------- numbers

TEST_F(AnalysisWindowTest, TypedPrimersShowTheWorkedValuesInEitherPanel) {
  // The typed text and the box are separate columns because a run writes the primer back without
  // its blanks: "AC GT " must leave "ACGT".
  const struct {
    const char* name;
    std::string typed;
    std::string box;  // what the primer box holds afterwards
    PanelTexts expected;
  } rows[] = {
      {"AGCT x5", Repeat("AGCT", 5), Repeat("AGCT", 5),
       {"5", "5", "5", "5", "20", "50", "6258", "60", "51.78", "58.40"}},
      {"GC x10", Repeat("GC", 10), Repeat("GC", 10),
       {"0", "10", "10", "0", "20", "100", "6262.9", "80", "72.28", "78.90"}},
      {"AT x10", Repeat("AT", 10), Repeat("AT", 10),
       {"10", "0", "0", "10", "20", "0", "6253.1", "40", "31.28", "37.90"}},
      {"ACGT", "ACGT", "ACGT", {"1", "1", "1", "1", "4", "50", "1314.8", "12", "-82.7", "-105."}},
      {"A", "A", "A", {"1", "0", "0", "0", "1", "0", "392.21", "2", "-607.", "-741."}},
      {"lower case is kept in the box", "acgt", "acgt",
       {"1", "1", "1", "1", "4", "50", "1314.8", "12", "-82.7", "-105."}},
      {"blanks are removed from the box", "AC GT ", "ACGT",
       {"1", "1", "1", "1", "4", "50", "1314.8", "12", "-82.7", "-105."}},
      {"53 G+C of 100 shows 52", Repeat("G", 53) + Repeat("A", 47), Repeat("G", 53) + Repeat("A", 47),
       {"47", "53", "0", "0", "100", "52", "32248", "306", "79.90", "92.43"}},
      // 16.4 and 64.9 are doubles: the simple Tm is 5.8600000000000115, not 5.86.
      {"10-mer with 2 G+C", "ATTAGCATTA", "ATTAGCATTA",
       {"4", "1", "1", "4", "10", "20", "3167.03", "24", "5.860", "5.102"}},
  };
  for (const auto& row : rows) {
    // Each row runs once per panel, in a new window, so the nine rows make 18 windows and no
    // result can be left over from another primer.
    for (const bool sense : {true, false}) {
      SCOPED_TRACE(std::string(row.name) + (sense ? ", sense" : ", antisense"));
      TForm26* form = Open();
      TEdit* box = sense ? form->Edit1 : form->Edit12;
      User::Type(box, row.typed);
      EXPECT_EQ(box->Text(), row.box);
      // For the 10-mer the unrounded value matters: at 15 digits it reads 5.86000000000001, and
      // the cut to five characters leaves "5.860". An exact 5.86 would show as "5.86".
      EXPECT_EQ(sense ? Sense(form) : Antisense(form), row.expected);
      // The panel of the primer that was not typed must stay untouched.
      EXPECT_EQ(sense ? Antisense(form) : Sense(form), kEmptyPanel);
      EXPECT_TRUE(form->BtnReset->Visible());
      EXPECT_EQ(form->BtnAnalysis->Visible(), sense);  // an antisense primer hides it
      EXPECT_TRUE(ws.Messages().empty());
    }
  }
}

TEST_F(AnalysisWindowTest, CommaDecimalSeparator) {
  // Set before typing, because the texts are formatted during the run that a change in a box
  // starts.
  FormatSettings().DecimalSeparator = ',';
  TForm26* form = Open();
  User::Type(form->Edit1, Repeat("AGCT", 5));
  User::Type(form->Edit12, Repeat("GC", 10));
  EXPECT_EQ(Sense(form), (PanelTexts{"5", "5", "5", "5", "20", "50", "6258", "60", "51,78", "58,40"}));
  EXPECT_EQ(Antisense(form),
            (PanelTexts{"0", "10", "10", "0", "20", "100", "6262,9", "80", "72,28", "78,90"}));
}

// ---------------------------------------------------------------- messages

TEST_F(AnalysisWindowTest, BadCharactersAreReportedOnceAndEmptyTheirPanels) {
  // The columns follow the order of typing: a valid antisense primer, then the sense primer, then
  // the antisense primer to be tested. An empty column is skipped, so it starts no run. The last
  // five columns say which panels and lists must have content afterwards.
  const struct {
    const char* name;
    std::string flag;
    std::string antisense_first;  // typed before, valid
    std::string sense;            // typed second (empty: not typed)
    std::string antisense;        // typed last (empty: not typed)
    std::vector<std::string> messages;
    std::string sense_box;
    bool sense_panel, antisense_panel, list1, list3, list2;
  } rows[] = {
      {"bad sense empties both panels, keeps the pair listing", "En", "ACGT", "ACGTN", "",
       {kBadSense}, "ACGTN", false, false, false, true, false},
      {"bad sense with blanks, one message", "En", "", "AC GTN", "", {kBadSense}, "ACGTN", false,
       false, false, false, false},
      {"bad antisense after a valid sense", "En", "", "ACGT", "ACGU", {kBadAntisense}, "ACGT", true,
       false, true, true, false},
      {"a single blank empties the box", "En", "", " ", "", {kBadSense}, "", false, false, false,
       false, false},
      {"a digit is bad, in Spanish", "Es", "", "AC1", "",
       {"En la casilla del cebador sentido hay caracteres que no son A,G,C,T"}, "AC1", false, false,
       false, false, false},
      {"another flag shows nothing", "Fr", "", "ACGTN", "", {}, "ACGTN", false, false, false, false,
       false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The message records would otherwise add up over the rows and spoil the count below.
    ws.ClearRecords();
    TForm26* form = Open();
    // Set after Open, which chooses the flag itself, and before typing, since the run reads it for
    // its messages.
    form->LabelLanguaje->SetCaption(row.flag);
    if (!row.antisense_first.empty()) User::Type(form->Edit12, row.antisense_first);
    // Scripted after the valid antisense primer is in, which must raise no message, and before the
    // input that does.
    for (const auto& m : row.messages) ws.ExpectMessage(m);
    if (!row.sense.empty()) User::Type(form->Edit1, row.sense);
    if (!row.antisense.empty()) User::Type(form->Edit12, row.antisense);
    // The count catches a second report. For "AC GTN" the run writes "ACGTN" back into the box,
    // and that change must not start another run with the same message.
    ASSERT_EQ(ws.Messages().size(), row.messages.size());
    for (const auto& m : ws.Messages()) EXPECT_EQ(m.caption, "Quenvar");
    EXPECT_EQ(form->Edit1->Text(), row.sense_box);
    EXPECT_EQ(Sense(form) != kEmptyPanel, row.sense_panel);
    EXPECT_EQ(Antisense(form) != kEmptyPanel, row.antisense_panel);
    EXPECT_EQ(form->ListBox1->Count() > 0, row.list1);
    // With ACGTN against ACGT the pair listing is there although the sense primer is bad; the two
    // self listings are not.
    EXPECT_EQ(form->ListBox3->Count() > 0, row.list3);
    EXPECT_EQ(form->ListBox2->Count() > 0, row.list2);
    // After a message the button has to be up again, ready for the next press.
    if (!row.messages.empty()) {
      EXPECT_FALSE(form->BtnAnalysis->Down());
    }
    ExpectScriptedDialogs();
  }
}

// Hands everything to the headless widgetset and, as each message box comes
// up, lets the test look at the window behind it.
class MessageSpyWidgetset final : public ws::Widgetset {
 public:
  // Keeps a reference and does not own the widgetset, so the inner one must outlive the spy.
  explicit MessageSpyWidgetset(headless::HeadlessWidgetset& inner) : inner_(inner) {}
  std::function<void(const std::string&)> at_message;

  // CreateForm and the other overrides pass their arguments straight through, so the test's User
  // actions and the records in ws work as without the spy. MessageBox alone adds a step.
  std::unique_ptr<ws::FormPeer> CreateForm(const std::string& name, ws::PeerListener* listener,
                                           bool app_window) override {
    return inner_.CreateForm(name, listener, app_window);
  }
  std::unique_ptr<ws::ControlPeer> CreateControl(const ws::PeerRequest& request) override {
    return inner_.CreateControl(request);
  }
  void* ContainerOf(ws::ControlPeer* peer) override { return inner_.ContainerOf(peer); }
  std::unique_ptr<ws::PaintDevice> CreateImage(int width, int height) override {
    return inner_.CreateImage(width, height);
  }
  std::unique_ptr<ws::PaintDevice> LoadImage(const std::string& bytes) override {
    return inner_.LoadImage(bytes);
  }
  void SetBusy(bool busy) override { inner_.SetBusy(busy); }
  int MessageBox(const ws::MessageRequest& request) override {
    // The hook runs before the inner call, while the analysis is halted at the message. An empty
    // hook is skipped, which also covers messages before the test sets one.
    if (at_message) at_message(request.text);
    return inner_.MessageBox(request);
  }
  bool FileDialog(ws::FileDialogRequest& request) override { return inner_.FileDialog(request); }
  bool PrintDialog(ws::PrintDialogRequest& request) override { return inner_.PrintDialog(request); }
  bool FontDialog(ws::FontDialogRequest& request) override { return inner_.FontDialog(request); }
  void Print(const ws::PrintJob& job) override { inner_.Print(job); }
  std::string ClipboardText() override { return inner_.ClipboardText(); }
  void SetClipboardText(const std::string& text) override { inner_.SetClipboardText(text); }
  ws::Size ScreenSize() override { return inner_.ScreenSize(); }
  bool OpenUrl(const std::string& url) override { return inner_.OpenUrl(url); }
  void Post(std::function<void()> task) override { inner_.Post(std::move(task)); }
  void Run() override { inner_.Run(); }
  void Quit() override { inner_.Quit(); }
  void ProcessMessages() override { inner_.ProcessMessages(); }
  void ProcessMessagesExceptInput() override { inner_.ProcessMessagesExceptInput(); }

 private:
  headless::HeadlessWidgetset& inner_;
};

// A run finishes the sense primer (panel, listing) before it takes up the
// antisense primer, so each message box shows the window as far as the run
// has got: the antisense box not yet cleaned at the sense message, the sense
// results and the hidden Analysis button at the antisense message.
TEST_F(AnalysisWindowTest, MessagesComeUpBetweenTheTwoPrimers) {
  MessageSpyWidgetset spy(ws);
  // The old application goes first. Assigning the new one directly would construct it while the
  // old one still existed.
  app.reset();
  app = std::make_unique<TApplication>(&spy);
  app->Title = "Quenvar";
  // The main window from SetUp went with the old application, so the new one needs its own.
  Own(new TForm(app.get()));
  // What the window looked like at one message, copied then, because the run changes the same
  // controls as it goes on.
  struct Seen {
    std::string message, antisense_box;
    bool sense_panel, analysis_visible, reset_visible;
    int list1;
  };
  std::vector<Seen> seen;
  TForm26* form = Open();
  // Captures the window by reference and reads its boxes, so it is set once the window is open.
  spy.at_message = [&](const std::string& text) {
    seen.push_back({text, form->Edit12->Text(), Sense(form) != kEmptyPanel,
                    form->BtnAnalysis->Visible(), form->BtnReset->Visible(),
                    form->ListBox1->Count()});
  };

  // This first run just leaves a bad primer in the sense box. Its record is cleared so that the
  // next two entries are those of the run under test.
  ws.ExpectMessage(kBadSense);
  form->Edit1->SetText("ACGTN");
  seen.clear();
  ws.ExpectMessage(kBadSense);
  ws.ExpectMessage(kBadAntisense);
  // One change in the antisense box runs the analysis over both boxes, so the bad sense primer is
  // reported again, ahead of the antisense one.
  form->Edit12->SetText("AC GU");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].message, kBadSense);
  // The blank is still there: the antisense box is cleaned after the sense message has been
  // answered.
  EXPECT_EQ(seen[0].antisense_box, "AC GU");
  // The buttons change in the antisense half of the run, so at the first message the Analysis
  // button is still shown.
  EXPECT_TRUE(seen[0].analysis_visible);
  EXPECT_EQ(seen[1].message, kBadAntisense);
  EXPECT_EQ(seen[1].antisense_box, "ACGU");
  EXPECT_FALSE(seen[1].analysis_visible);
  EXPECT_TRUE(seen[1].reset_visible);

  // Empties both boxes and shows the Analysis button again, so the second case starts with a valid
  // sense primer and raises no message until the antisense one is set.
  User::Click(form->BtnReset);
  form->Edit1->SetText("ACGT");
  seen.clear();
  ws.ExpectMessage(kBadAntisense);
  form->Edit12->SetText("ACGU");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].sense_panel);
  // Four bases give 2 x 4 - 1 = 7 lines, already in the visible list at this point.
  EXPECT_EQ(seen[0].list1, 7);
  EXPECT_FALSE(seen[0].analysis_visible);
  // The hook refers to locals of this test, so it is dropped before they go out of scope.
  spy.at_message = nullptr;
}

// Emptying the boxes by hand runs nothing; the next run finds both empty,
// says so and leaves the lists empty instead of bringing back old lines.
TEST_F(AnalysisWindowTest, RunOnTwoEmptyBoxes) {
  TForm26* form = Open();
  User::Type(form->Edit1, "ACGT");
  ASSERT_EQ(form->ListBox1->Count(), 7);
  User::Type(form->Edit1, "");
  // The old lines stay on show, which is what gives the next run something to clear.
  EXPECT_EQ(form->ListBox1->Count(), 7);
  // Made visible so that the last checks prove the run itself hid it.
  form->BtnReset->SetVisible(true);
  // A click does not focus the button, so its focus entry adds no second run.
  ws.ExpectMessage(kWriteOne);
  User::Click(form->BtnAnalysis);
  EXPECT_EQ(ws.Messages().size(), 1u);
  // The work lists count too. Lines left in them would return to the visible lists at the next
  // reordering.
  for (TListBox* list : {form->ListBox1, form->ListBox2, form->ListBox3, form->ListBoxA,
                         form->ListBoxB, form->ListBoxC}) {
    EXPECT_EQ(list->Count(), 0) << list->Name();
  }
  EXPECT_EQ(Sense(form)[4], "4");  // the result boxes keep their texts
  EXPECT_TRUE(form->BtnAnalysis->Visible());
  EXPECT_FALSE(form->BtnReset->Visible());
  EXPECT_FALSE(form->BtnAnalysis->Down());
}

// Clicks on the reset button and a conversion, and typing into a primer box,
// that arrive while the analysis runs are dropped: the window ends as after
// the one analysis. (The run hides the Analysis button itself.)
TEST_F(AnalysisWindowTest, InputGivenDuringTheAnalysisIsDropped) {
  TForm26* form = Open();
  User::Type(form->Edit1, "ACGTTGCAAGGCTTAC");
  User::Type(form->Edit12, "GTAAGCCTTGCAACGT");
  // Arms the hook for one run. It is off while the primers are being typed and during the run
  // without input.
  bool act = false;
  ws.on_pending_input = [&] {
    // Clears the flag as it reads it, so the hook acts once even if it is called again while its
    // own clicks are handled.
    if (!std::exchange(act, false)) return;
    User::Click(form->BtnReset);
    User::Click(form->ConvertAS);
    User::Type(form->Edit1, "ACGT");
  };
  // Both runs go through the same steps on the same window, so any difference between the two
  // snapshots comes from the input given in between.
  const auto run = [&](bool with_input) {
    // A run with an antisense primer hides the button, so it has to be shown and raised again
    // before the next click.
    form->BtnAnalysis->SetVisible(true);
    form->BtnAnalysis->SetDown(false);
    act = with_input;
    User::Click(form->BtnAnalysis);
    // Without this check the test would pass if the hook were not called at all and nothing had
    // been tried.
    EXPECT_FALSE(act) << "no input was given during the analysis";
    // The pressed state is appended on its own, so a button left down shows up as a difference as
    // well.
    return testing::WindowSnapshot(*form) + (form->BtnAnalysis->Down() ? "down" : "");
  };
  const std::string alone = run(false);
  EXPECT_EQ(testing::SnapshotDifference(alone, run(true)), "");
  // Two clicks and one typed text.
  EXPECT_EQ(ws.DroppedInputs(), 3);
  // The busy cursor has to be taken back when the run ends.
  EXPECT_FALSE(ws.BusyCursor());
}

// The focus entry runs the analysis on its own: the focus moved there by code,
// or by the Tab key once the button is a tab stop (it is not by default).
TEST_F(AnalysisWindowTest, FocusEntryOfTheAnalysisButtonRunsTheAnalysisOnce) {
  TForm26* form = Open();
  EXPECT_FALSE(form->BtnAnalysis->TabStop());
  // User::Focus acts like the Tab key and refuses a control that is not a tab stop, while SetFocus
  // in code still works.
  EXPECT_THROW(User::Focus(form->BtnAnalysis), Exception);
  // Both boxes are empty, so every run shows this one message and counting messages counts runs.
  ws.ExpectMessage(kWriteOne);
  form->BtnAnalysis->SetFocus();
  EXPECT_EQ(ws.Messages().size(), 1u);

  // The focus has to leave the button first; otherwise there is no entry to react to.
  User::Focus(form->Edit1);
  form->BtnAnalysis->SetTabStop(true);
  ws.ExpectMessage(kWriteOne);
  User::Focus(form->BtnAnalysis);
  // One message for each entry. A total of three would mean that one entry ran the analysis twice.
  EXPECT_EQ(ws.Messages().size(), 2u);
}

// ---------------------------------------------------------------- listings

TEST_F(AnalysisWindowTest, ListingsAfterTheirReordering) {
  // The second primer is written backwards and moves one place left per pair of lines. The blanks
  // in front are 3 plus the shift, so shift 3 has six and shift 0 has three, level with the bases
  // after "5´ ". At shift 0 ACGT lies over TGCA and all four bases pair.
  const Lines acgt_self = {"      ---- 5´", "5´ ACGT", "     ---- 5´", "5´ ACGT",
                           "    ---- 5´",   "5´ ACGT", "   TGCA 5´"};
  const Lines gaattc_self = {"        ------ 5´ ", "5´ GAATTC", "       ------ 5´ ", "5´ GAATTC",
                             "      ------ 5´ ",   "5´ GAATTC", "     ------ 5´ ",   "5´ GAATTC",
                             "    -T-A-- 5´ ",     "5´ GAATTC", "   CTTAAG 5´ "};
  // With unequal primers the sense one sets the number of lines and the width: ACGT gives 7 lines
  // with four marks, though ACGTAA has six bases. At shift 3 the first base of the reversed
  // primer, A, lies under the T and pairs, which gives "A---".
  const Lines acgt_with_acgtaa = {"      A--- 5´ ANTISENSE PRIMER", "5´ ACGT",
                                  "     -A-- 5´ ANTISENSE PRIMER",  "5´ ACGT",
                                  "    ---- 5´ ANTISENSE PRIMER",   "5´ ACGT",
                                  "   ---- 5´ ANTISENSE PRIMER"};
  // A worked line: at shift 2 the reversed primer AATGCA puts AATG under GTAA. The second and
  // third places pair, and the two bases hanging over get dashes, so the marks are "-AT---".
  const Lines acgtaa_self = {"        ------ 5´ ", "5´ ACGTAA", "       ------ 5´ ", "5´ ACGTAA",
                             "      A-T--- 5´ ",   "5´ ACGTAA", "     -AT--- 5´ ",   "5´ ACGTAA",
                             "    ------ 5´ ",     "5´ ACGTAA", "   ------ 5´ "};
  // The lists stand in the order sense, between, antisense. Their line ends differ: a sense line
  // ends right after "5´", an antisense line has one more blank, and a pair line carries its
  // label.
  const struct {
    const char* name;
    std::string sense, antisense;
    Lines list1, list3, list2;
  } rows[] = {
      {"ACGT alone", "ACGT", "", acgt_self, {}, {}},
      {"A alone", "A", "", {"   - 5´"}, {}, {}},
      {"lower case shows as typed", "acgt", "",
       {"      ---- 5´", "5´ acgt", "     ---- 5´", "5´ acgt", "    ---- 5´", "5´ acgt", "   TGCA 5´"},
       {}, {}},
      {"GAATTC as antisense only", "", "GAATTC", {}, {}, gaattc_self},
      {"a pair", "ACGT", "ACGTAA", acgt_self, acgt_with_acgtaa,
acgtaa_self},
      // Blank removal writes the boxes back: still one listing each, reordered once.
      {"a pair typed with blanks", "AC GT", " ACG TAA", acgt_self, acgt_with_acgtaa,
acgtaa_self},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TForm26* form = Open();
    if (!row.sense.empty()) User::Type(form->Edit1, row.sense);
    if (!row.antisense.empty()) User::Type(form->Edit12, row.antisense);
    // Whole lists are compared, so a listing that was added twice or reordered twice fails here.
    EXPECT_EQ(Items(form->ListBox1), row.list1);
    EXPECT_EQ(Items(form->ListBox3), row.list3);
    EXPECT_EQ(Items(form->ListBox2), row.list2);
    // The work lists hold what the reordering left in them.
    EXPECT_EQ(Items(form->ListBoxA), row.list1);
    EXPECT_EQ(Items(form->ListBoxB), row.list3);
    EXPECT_EQ(Items(form->ListBoxC), row.list2);
  }
}

// The hidden reordering button, clicked on its own, reorders the lists as
// they stand into work lists that still hold the run's lines.
TEST_F(AnalysisWindowTest, ReorderingButtonAppendsToTheWorkLists) {
  TForm26* form = Open();
  User::Type(form->Edit1, "ACGT");
  const Lines once = Items(form->ListBox1);
  ASSERT_EQ(once.size(), 7u);
  // Runs the reordering without a new analysis, so nothing empties the work lists beforehand.
  form->ReversaPrimers->Click();
  Lines twice = once;
  for (std::size_t i = once.size() - 1; i >= 1; --i) twice.push_back(once[i]);
  EXPECT_EQ(Items(form->ListBox1), twice);
  EXPECT_EQ(Items(form->ListBoxA), twice);
  // Lists that were empty before the click must gain no lines.
  EXPECT_EQ(form->ListBox3->Count(), 0);
  EXPECT_EQ(form->ListBox2->Count(), 0);
}

// On Linux ru_maxrss is in kilobytes. It is the highest use since the process started and does not
// go down, so a difference of two readings shows just the growth beyond the earlier peak.
long PeakMemoryKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The listings of a 20 kb pair add up to gigabytes of lines; the lists make
// each line when it is read, so the pair costs memory linear in its length.
// (The keystroke's time is measured in the benchmarks.)
TEST_F(AnalysisWindowTest, ListingsOfALongPairAreMadeAsTheyAreRead) {
  constexpr int kLength = 20000;
  TForm26* form = Open();
  const long before = PeakMemoryKb();
  // Set one base short, so that typing the full primer is a real change and runs the analysis on
  // the complete pair.
  form->Edit1->SetText(std::string(kLength - 1, 'A'));
  form->Edit12->SetText(std::string(kLength, 'T'));
  // The last base, typed.
  User::Type(form->Edit1, std::string(kLength, 'A'));
  // The limit is 100 MB. One list of 39,999 stored lines with at least 20,000 bytes each would
  // already need about 800 MB.
  EXPECT_LT(PeakMemoryKb() - before, 100 * 1024);

  for (TListBox* list : {form->ListBox1, form->ListBox3, form->ListBox2, form->ListBoxA,
                         form->ListBoxB, form->ListBoxC}) {
    EXPECT_EQ(list->Count(), 2 * kLength - 1) << list->Name();
  }
  // Sense A x L against antisense T x L: the partner line of shift s pairs
  // L - s bases. A against A never pairs.
  const auto between = [](int shift) {
    // The shift sets both ends of the line: it adds blanks in front and the same number of dashes
    // behind. At shift 0 there are 3 blanks, 20,000 T and no dash.
    return std::string(3 + shift, ' ') + std::string(kLength - shift, 'T') +
           std::string(shift, '-') + " 5´ ANTISENSE PRIMER";
  };
  const std::string sense_line = "5´ " + std::string(kLength, 'A');
  // Lines of 40,000 characters: compared without printing them.
  for (TListBox* list : {form->ListBox3, form->ListBoxB}) {
    SCOPED_TRACE(list->Name());
    // The largest shift comes first. Partner lines have even indexes, and index i holds shift L -
    // 1 - i / 2: index 20,000 gives 19,999 - 10,000 = 9,999, which is L / 2 - 1, and index 39,998
    // gives shift 0.
    EXPECT_TRUE(list->Items()->Get(0) == between(kLength - 1));
    EXPECT_TRUE(list->Items()->Get(1) == sense_line);
    EXPECT_TRUE(list->Items()->Get(kLength) == between(kLength / 2 - 1));
    EXPECT_TRUE(list->Items()->Get(2 * kLength - 2) == between(0));
  }
  // Poly-A against itself has no pair even at shift 0, so the last line is all dashes.
  EXPECT_TRUE(form->ListBox1->Items()->Get(2 * kLength - 2) == "   " + std::string(kLength, '-') + " 5´");
  EXPECT_TRUE(form->ListBox2->Items()->Get(2 * kLength - 2) == "   " + std::string(kLength, '-') + " 5´ ");
}

// ---------------------------------------------------------------- resets, clipboard, close

TEST_F(AnalysisWindowTest, ClearAllEmptiesEveryBoxAndListButTheRunKeepsPositions) {
  TForm26* form = Open();
  // The positions are filled in before the primers, so both runs have the chance to clear them and
  // must not.
  form->Edit22->SetText("12");
  form->Edit23->SetText("140");
  User::Type(form->Edit1, "ACGT");
  User::Type(form->Edit12, "GAATTC");
  EXPECT_EQ(form->Edit22->Text(), "12");
  EXPECT_EQ(form->Edit23->Text(), "140");
  EXPECT_FALSE(form->BtnAnalysis->Visible());

  User::Click(form->BtnReset);
  // Goes through the window's components instead of a list of names, so a box or list added later
  // is checked without a change here.
  for (int i = 0; i < form->ComponentCount(); ++i) {
    if (auto* edit = dynamic_cast<TEdit*>(form->Components(i));
        edit && !dynamic_cast<TCustomMemo*>(edit)) {
      EXPECT_EQ(edit->Text(), "") << edit->Name();
    }
    if (auto* list = dynamic_cast<TListBox*>(form->Components(i))) {
      EXPECT_EQ(list->Count(), 0) << list->Name();
    }
  }
  EXPECT_NE(form->Memo2->Text(), "");
  EXPECT_TRUE(form->BtnAnalysis->Visible());
  EXPECT_TRUE(form->BtnReset->Down());  // "Clear all" stays pressed
  // The reset empties the primer boxes from code, and that must not start a run that complains
  // about two empty boxes.
  EXPECT_TRUE(ws.Messages().empty());
}

TEST_F(AnalysisWindowTest, ClipboardMenuActsOnTheFocusedPrimerBox) {
  TForm26* form = Open();
  ws.SetClipboardText("ACGT");
  // The menu items look at which primer box has the focus, so the focus is placed before each
  // choice.
  User::Focus(form->Edit1);
  User::ChooseMenu(form->Paste3);
  EXPECT_EQ(form->Edit1->Text(), "ACGT");
  // The length box proves that the paste also ran the analysis.
  EXPECT_EQ(Sense(form)[4], "4");

  User::Type(form->Edit12, "GAATTC");
  // Copy and cut take the selection, so the whole primer is selected first.
  form->Edit12->SelectAll();
  User::ChooseMenu(form->Copy3);
  EXPECT_EQ(ws.ClipboardText(), "GAATTC");

  User::Focus(form->Edit1);
  form->Edit1->SelectAll();
  User::ChooseMenu(form->Cut1);
  EXPECT_EQ(ws.ClipboardText(), "ACGT");
  EXPECT_EQ(form->Edit1->Text(), "");
  // The box without the focus keeps its primer.
  EXPECT_EQ(form->Edit12->Text(), "GAATTC");

  // Neither primer box focused: nothing is pasted, the analysis runs all the same.
  User::Type(form->Edit12, "");
  // A position box has the focus now, so the paste has no target, although the clipboard still
  // holds ACGT.
  User::Focus(form->Edit22);
  ws.ExpectMessage(kWriteOne);
  User::ChooseMenu(form->Paste3);
  EXPECT_EQ(form->Edit22->Text(), "");
  EXPECT_EQ(form->Edit1->Text(), "");
}

// The menu's keys in the sense box run its items: Ctrl+V runs the analysis even
// when it pastes nothing; Ctrl+X, which the menu lacks, is the box's own cut.
TEST_F(AnalysisWindowTest, MenuKeysInTheSenseBoxRunTheMenusItems) {
  TForm26* form = Open();
  ws.SetClipboardText("");
  // Scripted although nothing will be pasted, because the run starts all the same and finds both
  // boxes empty.
  ws.ExpectMessage(kWriteOne);
  User::PressKeys(form->Edit1, "Ctrl+V");
  EXPECT_EQ(ws.Messages().size(), 1u);

  ws.SetClipboardText("ACGT");
  User::PressKeys(form->Edit1, "Ctrl+V");
  EXPECT_EQ(form->Edit1->Text(), "ACGT");
  EXPECT_EQ(Sense(form)[4], "4");
  form->Edit1->SelectAll();
  // Emptied so that the next check can pass only if Ctrl+C wrote to the clipboard.
  ws.SetClipboardText("");
  User::PressKeys(form->Edit1, "Ctrl+C");
  EXPECT_EQ(ws.ClipboardText(), "ACGT");
  User::PressKeys(form->Edit1, "Ctrl+X");
  EXPECT_EQ(form->Edit1->Text(), "");
  EXPECT_EQ(ws.ClipboardText(), "ACGT");
}

TEST_F(AnalysisWindowTest, CloseHidesTheWindow) {
  TForm26* form = Open();
  User::Click(form->ButtonCERRAR);
  EXPECT_FALSE(form->Visible());
  // Closing hides the window and does not end the program, because the window from SetUp is the
  // main one.
  EXPECT_FALSE(app->Terminated());
  // The window still exists, so the global must go on pointing to it.
  EXPECT_EQ(Form26, form);
}

// ---------------------------------------------------------------- conversions

TEST_F(AnalysisWindowTest, Conversions) {
  // The panel for CAACGT, the reverse complement of ACGTTG. Three of six bases are G or C, so the
  // basic Tm is 2 x 3 + 4 x 3 = 18. The simple Tm is 64.9 + 41 x (3 - 16.4) / 6 = -26.67, cut to
  // "-26.6".
  const PanelTexts caacgt = {"2", "1", "2", "1", "6", "50", "1917.19", "18", "-26.6", "-37.2"};
  // A null question means that no box may come up, whereas an empty string expects a box with no
  // text. The last four columns are the two primers and their positions afterwards; the source's
  // position moves along with its primer.
  const struct {
    const char* name;
    bool to_antisense;
    std::string sense, antisense, flag;
    const char* question;  // null: no question
    int answer;
    std::string sense_after, antisense_after, position_after_sense, position_after_antisense;
  } rows[] = {
      {"to antisense, nothing to overwrite", true, "ACGTTG", "", "En", nullptr, 0, "", "CAACGT", "",
       "15"},
      {"lower case converts to upper case", true, "acgttg", "", "En", nullptr, 0, "", "CAACGT", "",
       "15"},
      {"to antisense, answered No", true, "ACGTTG", "GGGG", "En",
       "This will delete the actual antisense primer", IDNO, "ACGTTG", "GGGG", "15", "40"},
      {"to antisense, answered Yes in Spanish", true, "ACGTTG", "GGGG", "Es",
       "Borra la información del primer antisense", IDYES, "", "CAACGT", "", "15"},
      {"to sense, answered Yes", false, "GGGG", "CAACGT", "En", "This will delete the actual sense primer",
       IDYES, "ACGTTG", "", "40", ""},
      {"to sense with another flag asks an empty question", false, "GGGG", "CAACGT", "xx", "", IDYES,
       "ACGTTG", "", "40", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ws.ClearRecords();
    TForm26* form = Open();
    form->LabelLanguaje->SetCaption(row.flag);
    // Two different positions, so the checks can tell whether the source's moved over or the
    // target's old one stayed.
    form->Edit22->SetText("15");
    form->Edit23->SetText("40");
    if (!row.sense.empty()) User::Type(form->Edit1, row.sense);
    if (!row.antisense.empty()) User::Type(form->Edit12, row.antisense);
    // Kept from before the click, to show below that the conversion did not leave a list built
    // from the emptied sense box.
    const Lines list1_before = Items(form->ListBox1);
    // Tests the pointer, not the text, so the row with the empty question still scripts its box
    // and its answer.
    if (row.question) ws.ExpectMessage(row.question, row.answer);
    User::Click(row.to_antisense ? form->ConvertAS : form->ConvertS);

    EXPECT_EQ(form->Edit1->Text(), row.sense_after);
    EXPECT_EQ(form->Edit12->Text(), row.antisense_after);
    EXPECT_EQ(form->Edit22->Text(), row.position_after_sense);
    EXPECT_EQ(form->Edit23->Text(), row.position_after_antisense);
    ExpectScriptedDialogs();
    // After No the boxes and positions are as before, which is checked above, and the panel checks
    // below do not apply.
    if (row.question && row.answer == IDNO) continue;
    ASSERT_EQ(ws.Messages().size(), row.question ? 1u : 0u);
    if (row.question) {
      EXPECT_EQ(ws.Messages()[0].buttons, ws::MessageButtons::YesNo);
    }
    // The target panel shows the new primer's results, the source panel is empty.
    if (row.to_antisense) {
      EXPECT_EQ(Antisense(form), caacgt);
      EXPECT_EQ(Sense(form), kEmptyPanel);
      // The lists were built while both primers were present.
      EXPECT_EQ(Items(form->ListBox1), list1_before);
      // The pair listing shows the source primer as it was typed, so in the lower-case row this
      // line reads "5´ acgttg".
      EXPECT_EQ(form->ListBox3->Items()->Get(1), "5´ " + row.sense);
    } else {
      EXPECT_EQ(Antisense(form), kEmptyPanel);
      // Index 4 is the length. ACGTTG has six bases, where the overwritten GGGG had four.
      EXPECT_EQ(Sense(form)[4], "6");
    }
  }
}

// ---------------------------------------------------------------- language

TEST_F(AnalysisWindowTest, SpanishWhenTheMainOrTheSingleSequenceWindowIsSpanish) {
  Form33 = Own(new TForm33(app.get()));
  Form23 = Own(new TForm23(app.get()));
  const struct {
    const char* name;
    const char* main_flag;
    const char* single_flag;
    bool spanish;
  } rows[] = {
      {"both English", "En", "En", false},
      {"main window Spanish", "Es", "En", true},
      {"single-sequence window Spanish", "En", "Es", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Both flags are set before Open, because the new window picks its language from them as it
    // comes up.
    Form33->LabelLanguaje->SetCaption(row.main_flag);
    Form23->LabelLanguaje->SetCaption(row.single_flag);
    TForm26* form = Open();
    EXPECT_EQ(form->LabelLanguaje->Caption(), row.spanish ? "Es" : "En");
    // The menu changes as a whole: the window holds one main menu per language and switches
    // between them.
    EXPECT_EQ(form->Menu(), row.spanish ? form->MainMenuEs : form->MainMenuEn);
    if (!row.spanish) {
      EXPECT_EQ(form->Caption(), "Oligo analysis");
      continue;
    }
    // Pairs each control's text with the expected one, so a failure prints the Spanish text that
    // was wanted. Most labels come twice, once for each panel.
    const struct {
      std::string actual, expected;
    } captions[] = {
        {form->Caption(), "Análisis de oligo"},
        {form->Cabecera->Caption.Text(), "Análisis de oligos"},
        {form->Label12->Caption(), "Posición en la secuencia"},
        {form->Label14->Caption(), "Posición en la secuencia"},
        {form->Label13->Caption(), "pb"},
        {form->Label16->Caption(), "pb"},
        {form->Label17->Caption(), "Fosfato incluido"},
        {form->Label18->Caption(), "Fosfato incluido"},
        {form->BtnAnalysis->Caption(), "Análisis"},
        {form->SmoothLabel3->Caption.Text(), "Autocomplementaridad del cebador sentido"},
        {form->SmoothLabel5->Caption.Text(), "Complementaridad entre los dos cebadores"},
        {form->SmoothLabel4->Caption.Text(), "Autocomplementaridad del cebador antisentido"},
        {form->ConvertAS->Caption(), "Convertir antisentido"},
        {form->ConvertS->Caption(), "Convertir sentido"},
        {form->SmoothLabel1->Caption.Text(), "Sentido"},
        {form->SmoothLabel2->Caption.Text(), "Antisentido"},
        {form->Label29->Caption(), "Longitud"},
        {form->Label6->Caption(), "Longitud"},
        {form->Label30->Caption(), "Contenido GC"},
        {form->Label7->Caption(), "Contenido GC"},
        {form->Label38->Caption(), "Peso molecular"},
        {form->Label8->Caption(), "Peso molecular"},
        {form->Label40->Caption(), "Temperatura de fundido"},
        {form->Label9->Caption(), "Temperatura de fundido"},
        {form->Label20->Caption(), "base"},
        {form->Label10->Caption(), "base"},
        {form->Label41->Caption(), "Simple"},
        {form->Label21->Caption(), "Simple"},
        {form->Label42->Caption(), "sal (50 mM Na)"},
        {form->Label11->Caption(), "sal (50 mM Na)"},
        {form->ButtonCERRAR->Caption(), "Cerrar"},
        {form->BtnPRINT->Caption(), "Imprimir"},
        {form->BtnReset->Caption(), "Borrar todo"},
        {form->MainMenuEs->Items()->Items(0)->Caption(), "Ayuda"},
        {form->Memo2->Text(),
         "Esta hoja muestra dos lista de auto-complementariedad de cebadores y otra lista de los "
         "pares de las alineaciones de los pares de cebadores sentido-antisentido. Los cebadores "
         "están escritos en direcciones opuestas y constituyen un par de líneas. En cada par, la "
         "segunda línea se mueve de forma consecutiva a la izquierda. Para cada posición, un "
         "guión en la segunda línea indica que no hay complementariedad de bases, mientras que "
         "el nucleótido indica la complementariedad."},
    };
    for (const auto& c : captions) EXPECT_EQ(c.actual, c.expected) << c.expected;
  }
}

TEST_F(AnalysisWindowTest, AnEnglishWindowTurnsSpanishOnlyWhenItsLanguageButtonIsClicked) {
  Form33 = Own(new TForm33(app.get()));
  TForm26* form = Open();
  Form33->LabelLanguaje->SetCaption("Es");
  // Changing the other window's flag does not reach a window that is already open.
  EXPECT_EQ(form->BtnReset->Caption(), "Clear all");
  // The click reads the flag again and now finds Spanish.
  form->ButtonIDIOMA->Click();
  EXPECT_EQ(form->BtnReset->Caption(), "Borrar todo");
  // There is no way back.
  Form33->LabelLanguaje->SetCaption("En");
  form->ButtonIDIOMA->Click();
  EXPECT_EQ(form->BtnReset->Caption(), "Borrar todo");
  // The messages follow the window's own flag.
  form->LabelLanguaje->SetCaption("En");
  // The captions are Spanish by now but the flag says English, so an English message shows that
  // the messages go by the flag alone.
  ws.ExpectMessage(kBadSense);
  User::Type(form->Edit1, "X");
}

// ---------------------------------------------------------------- layout and screen fit

TEST_F(AnalysisWindowTest, LayoutAtDesignSizeAndMenus) {
  TForm26* form = Open();
  EXPECT_EQ(form->WindowState(), wsMaximized);
  EXPECT_TRUE(form->AppWindow);
  // The design width. The form keeps it here although its state is maximized, so the bounds below
  // can be compared as designed.
  EXPECT_EQ(form->Width(), 1242);
  EXPECT_EQ(form->Font().Name(), "Verdana");
  EXPECT_EQ(form->Menu(), form->MainMenuEn);
  // Left, top, width and height of the controls, relative to their parents. ListBox1 is 1000 by
  // 1500 inside a scroll box of 500 by 177, so it is the box that scrolls, not the list.
  const struct {
    TControl* control;
    int left, top, width, height;
  } bounds[] = {
      {form->Memo2, 1, 43, 993, 64},         {form->Panel4, 0, 95, 465, 307},
      {form->Panel3, 0, 435, 464, 307},      {form->SmoothLabel3, 490, 104, 511, 220},
      {form->SmoothLabel5, 490, 316, 511, 220}, {form->SmoothLabel4, 490, 528, 511, 220},
      {form->ScrollBox1, 490, 130, 500, 177}, {form->ScrollBox3, 490, 342, 500, 177},
      {form->ScrollBox2, 490, 552, 500, 177}, {form->ListBox1, 0, 0, 1000, 1500},
      {form->Image8, 1007, 711, 77, 61},
  };
  for (const auto& b : bounds) {
    SCOPED_TRACE(b.control->Name());
    EXPECT_EQ(b.control->Left(), b.left);
    EXPECT_EQ(b.control->Top(), b.top);
    EXPECT_EQ(b.control->Width(), b.width);
    EXPECT_EQ(b.control->Height(), b.height);
  }
  // The casts give the braced list a single element type; without them the loop would not compile.
  for (TControl* hidden : {static_cast<TControl*>(form->BtnPANTALLA), static_cast<TControl*>(form->RPrint),
                           static_cast<TControl*>(form->ListBoxA), static_cast<TControl*>(form->LabelLanguaje)}) {
    EXPECT_FALSE(hidden->Visible()) << hidden->Name();
  }
  EXPECT_EQ(form->Edit1->PopupMenu(), form->PopupMenu1);
  // The blank at the end belongs to the caption.
  EXPECT_EQ(form->Cut1->Caption(), "Cut ");
  EXPECT_EQ(form->Copy3->ShortCut(), "Ctrl+C");
  EXPECT_EQ(form->Paste3->ShortCut(), "Ctrl+V");
  EXPECT_EQ(form->ListBox3->Font().Style(), fsBold);
  EXPECT_EQ(form->ListBox1->Font().Style(), 0);
  // The scroll range matches the width of the list inside.
  EXPECT_EQ(form->ScrollBox1->HorzRange(), 1000);
  TMenuItem* help = form->MainMenuEn->Items()->Items(0);
  // The seven entries include the separator line at index 2.
  ASSERT_EQ(help->Count(), 7);
  EXPECT_EQ(help->Caption(), "Help");
  EXPECT_EQ(help->Items(0)->Caption(),
            "1-Write or paste the sequence of nucleotides. Primers can also be selected in the other "
            "Tolvex applications ");
  EXPECT_EQ(help->Items(2)->Caption(), "-");
  EXPECT_EQ(help->Items(6)->Caption(),
            std::string(10, ' ') +
                "Salt 50 mM: 81.5°C+16.6°Cx(log10[0.05])+0.41°Cx(%GC)-675/Primer length" +
                std::string(22, ' '));
  TMenuItem* ayuda = form->MainMenuEs->Items()->Items(0);
  ASSERT_EQ(ayuda->Count(), 7);
  // Still "Help" in the Spanish menu while the window is English; it becomes "Ayuda" when the
  // window turns Spanish.
  EXPECT_EQ(ayuda->Caption(), "Help");
  EXPECT_EQ(ayuda->Items(4)->Caption(), std::string(10, ' ') + "Basica: Número ATx2 + Número GCx4");
}

// The logo is a picture of the control's size (a PNG, read from its header).
TEST_F(AnalysisWindowTest, TheLogoIsAPictureOfItsControlsSize) {
  TForm26* form = Open();
  const std::string& png = form->Image8->Picture.data;
  // The header fields read below end at byte 23, so a shorter string must stop the test here.
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // Reads four bytes, highest first, as PNG stores its numbers. The cast to unsigned char matters:
  // a byte of 0x80 or more in a signed char would spread its sign bit over the result.
  auto be32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(png[at + i]);
    return v;
  };
  // In a PNG the width is at byte 16, after the 8-byte signature and the length and type of the
  // first chunk. The height follows at byte 20.
  EXPECT_EQ(be32(16), 77u);
  EXPECT_EQ(be32(20), 61u);
}

TEST_F(AnalysisWindowTest, ScreenFitAndPacking) {
  const struct {
    int width, height;
    int form_width;
    int convert_font_size;
  } rows[] = {
      {1280, 1024, 1242, 10},  // the window's 13-pixel Verdana
      {800, 600, MulDiv(MulDiv(1242, 62, 100), 70, 100), 6},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.width);
    // Has to be set before Open, since the window fits itself to the screen as it opens.
    ws.SetScreenSize(row.width, row.height);
    TForm26* form = Open();
    EXPECT_EQ(form->Width(), row.form_width);
    EXPECT_EQ(form->ConvertAS->Font().Size(), row.convert_font_size);
    EXPECT_EQ(form->ConvertS->Font().Size(), row.convert_font_size);
    // The buttons are packed from the right edge: Close 10 pixels inside it, then Print and Clear
    // all, each one pixel further left than its own width requires.
    EXPECT_EQ(form->ButtonCERRAR->Left(), row.width - form->ButtonCERRAR->Width() - 10);
    EXPECT_EQ(form->BtnPRINT->Left(), form->ButtonCERRAR->Left() - form->BtnPRINT->Width() - 1);
    EXPECT_EQ(form->BtnReset->Left(), form->BtnPRINT->Left() - form->BtnReset->Width() - 1);
    EXPECT_EQ(form->Cabecera->Width(), row.width);
    EXPECT_EQ(form->BtnAnalysis->Left(), form->SmoothLabel3->Left());
  }
  // At 1280 pixels the window keeps its design layout; only the packing moves.
  TForm26* wide = static_cast<TForm26*>(app->Components(1));
  // The packing in numbers: the buttons are 133 wide here, so 1280 - 133 - 10 = 1137, 1137 - 133 -
  // 1 = 1003 and 1003 - 133 - 1 = 869.
  EXPECT_EQ(wide->ButtonCERRAR->Left(), 1137);
  EXPECT_EQ(wide->BtnPRINT->Left(), 1003);
  EXPECT_EQ(wide->BtnReset->Left(), 869);
  EXPECT_EQ(wide->BtnAnalysis->Left(), 490);
  EXPECT_EQ(wide->Panel3->Top(), 435);
}

// ---------------------------------------------------------------- print

TEST_F(AnalysisWindowTest, PrintsThreeDocumentsInEnglish) {
  Form33 = Own(new TForm33(app.get()));
  // The window is made Spanish on purpose: the printed pages must be English all the same.
  Form33->LabelLanguaje->SetCaption("Es");
  TForm26* form = Open();
  ASSERT_EQ(form->LabelLanguaje->Caption(), "Es");
  form->Edit22->SetText("7");
  form->Edit23->SetText("9");
  // Primers of one base give listings of a single line, which keeps the expected pages short
  // enough to write out in full.
  User::Type(form->Edit1, "A");
  User::Type(form->Edit12, "T");
  // One accepted dialog covers all three documents.
  ws.ExpectPrintDialog(true);
  User::Click(form->BtnPRINT);

  const std::string b8(8, ' ');
  // The boxes' texts are printed as shown, the cut "-741." included; the simple Tm is not printed.
  // Around the listing there are 19 fixed lines, 18 above it and a blank one below.
  const Lines sense = {b8 + "Quenvar Primer analysis ", " ", b8 + "PRIMER SENSE",
                       std::string(31, '_') + " ", " ", b8 + "SEQUENCE 5'- A-3'",
                       b8 + "Position in sequence:7", b8 + "LENGTH= 1", b8 + "GC CONTENT= 0",
                       b8 + "MOLECULAR WEIGHT= 392.21", b8 + "MELTING TEMPERATURE (BASIC)= 2",
                       b8 + "MELTING TEMPERATURE (SALT)= -741.", b8 + "A= 1", b8 + "G= 0",
                       b8 + "C= 0", b8 + "T= 0", b8 + "SELF COMPLEMENTARITY= ", " ",
                       b8 + "   - 5´", " "};
  // Has no title line of its own, so 17 fixed lines surround the listing. The listing line keeps
  // the extra blank at its end.
  const Lines antisense = {b8 + "PRIMER ANTISENSE", std::string(15, '_') + " ", " ",
                           b8 + "SEQUENCE 5'- T-3'", b8 + "Position in sequence:9", b8 + "LENGTH= 1",
                           b8 + "GC CONTENT= 0", b8 + "MOLECULAR WEIGHT= 383.2",
                           b8 + "MELTING TEMPERATURE (BASIC)= 2",
                           b8 + "MELTING TEMPERATURE (SALT)= -741.", b8 + "A= 0", b8 + "G= 0",
                           b8 + "C= 0", b8 + "T= 1", b8 + "SELF COMPLEMENTARITY= ", " ",
                           b8 + "   - 5´ ", " "};
  // Three heading lines and then the listing. T under A pairs, so the base is shown instead of a
  // dash.
  const Lines between = {b8 + "COMPLEMENTARITY BETWEEN SENSE AND ANTISENSE PRIMERS",
                         std::string(51, '_') + " ", " ", b8 + "   T 5´ ANTISENSE PRIMER"};
  ASSERT_EQ(ws.Prints().size(), 3u);
  // The documents come out in this order: sense, antisense, between.
  const Lines* expected[] = {&sense, &antisense, &between};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const ws::PrintJob& job = ws.Prints()[static_cast<std::size_t>(i)];
    EXPECT_EQ(job.title, "Print");
    EXPECT_FALSE(job.landscape);
    EXPECT_EQ(job.font.name, "Courier New");
    EXPECT_EQ(job.font.height, 13);  // 10 points
    EXPECT_FALSE(job.font.bold || job.font.italic || job.font.underline || job.font.strikeout);
    EXPECT_EQ(job.lines, *expected[i]);
  }
  // The hidden memo the pages are built in must end empty, or its lines would turn up in the next
  // print.
  EXPECT_EQ(form->RPrint->Lines()->Count(), 0);
  EXPECT_FALSE(form->BtnPRINT->Down());
}

TEST_F(AnalysisWindowTest, PrintWithASenseOnlyOrACancelledDialog) {
  TForm26* form = Open();
  User::Type(form->Edit1, "ACGT");
  ws.ExpectPrintDialog(false);
  User::Click(form->BtnPRINT);
  // After a cancelled dialog nothing may be printed, the button must come up and the hidden memo
  // must hold no text.
  EXPECT_TRUE(ws.Prints().empty());
  EXPECT_FALSE(form->BtnPRINT->Down());
  EXPECT_EQ(form->RPrint->Lines()->Count(), 0);

  // The same window prints normally right after the cancelled attempt.
  ws.ExpectPrintDialog(true);
  User::Click(form->BtnPRINT);
  // Three documents even without an antisense primer; the second and third then have just their
  // fixed lines.
  ASSERT_EQ(ws.Prints().size(), 3u);
  EXPECT_EQ(ws.Prints()[0].lines.size(), 19u + 7u);  // the ACGT listing, no blank lines
  // The empty box leaves nothing between the dashes.
  EXPECT_EQ(ws.Prints()[1].lines[3], "        SEQUENCE 5'- -3'");
  EXPECT_EQ(ws.Prints()[1].lines[5], "        LENGTH= ");
  // The 17 fixed lines of the antisense page, with no listing between them.
  EXPECT_EQ(ws.Prints()[1].lines.size(), 17u);
  // Only the heading lines, because a pair listing needs both primers.
  EXPECT_EQ(ws.Prints()[2].lines.size(), 3u);
}

}  // namespace
}  // namespace quenvar
