// Tests of the single-sequence window's frame on the headless widgetset: the
// controls its layout gives, their places and start states, the menus, the
// screen fit and packing, the language switch, Close and the logo's cursor.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <initializer_list>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "singlesequence/primers_form23.h"
#include "support/headless_fixture.h"

namespace quenvar {
namespace {

using headless::HeadlessUser;
using Lines = std::vector<std::string>;

// The cast keeps the sign conversion explicit, so n must not be negative: minus one would become
// the largest size_t, a length the string constructor rejects with an exception.
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// What a control shows as its text: a caption, a smooth caption or a box's text.
std::string ShownText(TComponent* c) {
  // Order matters here. The two smooth classes keep their caption in an object read through
  // Text(), and edits and combo boxes answer with Text() too, so these casts come before the
  // general TControl one, which would catch an edit first and read its Caption(). A null pointer
  // fails each cast and ends as the empty string, so a missing control shows up as a failed
  // comparison instead of a crash.
  if (auto* label = dynamic_cast<TSmoothLabel*>(c)) return label->Caption.Text();
  if (auto* panel = dynamic_cast<TSmoothPanel*>(c)) return panel->Caption.Text();
  if (auto* edit = dynamic_cast<TEdit*>(c)) return edit->Text();
  if (auto* combo = dynamic_cast<TComboBox*>(c)) return combo->Text();
  if (auto* item = dynamic_cast<TMenuItem*>(c)) return item->Caption();
  // Fallback for plain labels, buttons and also the smooth and toggle buttons, whose caption is
  // read directly from the control.
  if (auto* control = dynamic_cast<TControl*>(c)) return control->Caption();
  return "";
}

// Reads one level of the menu, in menu order. Separators are items as well and come back as "-",
// so they count in the comparisons.
Lines Captions(TMenuItem* item) {
  Lines out;
  for (int i = 0; i < item->Count(); ++i) out.push_back(item->Items(i)->Caption());
  return out;
}

// Each test builds its window through Create or Open, which set the global Form23, and looks up
// controls by name through Find, which reads that global. The application object owns the windows,
// so the raw pointers held by a test are good only until TearDown.
class SingleWindowFrameTest : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // Must come before any window is created, because creation fits the window to the screen. At
    // 1280x1024 the fit applies no scaling, so the tests that keep this size can compare against
    // plain design measures.
    ws.SetScreenSize(1280, 1024);
    // A main window first, so that closing this window only hides it.
    app->Adopt(std::make_unique<TForm>(app.get()));
  }

  void TearDown() override {
    // The global is cleared after the base teardown, so it still points at the window while that
    // runs, and the next test cannot pick up a pointer left by this one.
    HeadlessTest::TearDown();
    Form23 = nullptr;
  }

  // Created as the application creates it; shown only when asked.
  TForm23* Create() {
    // The raw pointer is kept in the global and ownership goes to the application on the next
    // line, so nothing here may delete the window. A second call moves Form23 on to the newer
    // window, and Find then searches only that one.
    Form23 = new TForm23(app.get());
    app->Adopt(std::unique_ptr<TCustomForm>(Form23));
    return Form23;
  }

  // Showing is more than display: the first show runs the language switch from the flag, so the
  // captions after Open are the switched ones and not the stored ones that Create leaves.
  TForm23* Open() {
    auto* f = Create();
    f->Show();
    return f;
  }

  // Needs Create or Open first, since it goes through Form23 without checking it. The expectation
  // is not fatal: after a miss the test goes on with a null result, so a caller that dereferences
  // it has to check first.
  TComponent* Find(const char* name) {
    TComponent* c = Form23->FindComponent(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
};

// Every control the window's Parts name, with its class, the control it sits
// on, the text it shows once shown in English (null: not checked) and whether
// the user sees it.
struct ControlRow {
  const char* name;
  // Compared with ClassName(), so it is the exact class; a base class name would not match.
  const char* class_name;
  const char* parent;
  // Null skips the check, while "" demands an empty text. The two must not be swapped when rows
  // are added.
  const char* text;
  // Compared with Showing(), not Visible(). Controls on Panel2, Panel4, Panel5 and PanelFind are
  // all false here, as are those panels themselves.
  bool shown;
};

// The texts are those after the first show in English. The header, for instance, is "Quenvar "
// with a trailing blank here, although its stored caption is "Quenvars". Comparisons are exact, so
// blanks at the end of a text count.
const ControlRow kControls[] = {
    // Header and command row.
    {"Cabecera", "TSmoothLabel", "Form23", "Quenvar ", true},
    {"BitEnglish", "TBitBtn", "Form23", nullptr, true},
    {"BitEspanol", "TBitBtn", "Form23", nullptr, true},
    {"BtnPRIMERS", "TSmoothToggleButton", "Form23", "Find pairs of primers", true},
    {"SmoothButton1", "TSmoothButton", "Form23", "Only Sense", true},
    {"SmoothButton2", "TSmoothButton", "Form23", "Only AntiSense", true},
    {"DateTimePicker1", "TDateTimePicker", "Form23", nullptr, true},
    {"BtnReset", "TSmoothToggleButton", "Form23", "Clear all", true},
    {"ButtonPRINT", "TSmoothToggleButton", "Form23", "Print", true},
    {"ButtonCERRAR", "TSmoothToggleButton", "Form23", "Close", true},
    {"ButtonIDIOMA", "TButton", "Form23", nullptr, false},
    // Sequence input and display.
    {"ButtonABRIR", "TSmoothToggleButton", "Form23", "Open", true},
    {"ButtonSALVAR", "TSmoothToggleButton", "Form23", "Save", true},
    {"SmoothLabelLength", "TSmoothLabel", "Form23", "Sequence length= ", false},
    {"LabelOpen", "TLabel", "Form23", "Open or paste one sequence of nucleotides", true},
    {"EditFile", "TEdit", "Form23", "", false},
    {"RichEdit2", "TRichEdit", "Form23", "", true},
    // Primer conditions.
    {"SmoothPanel1", "TSmoothPanel", "Form23", "Primer conditions", true},
    {"Label2", "TLabel", "SmoothPanel1", "Length Sense", true},
    {"EditLengthS", "TEdit", "SmoothPanel1", "0", true},
    {"UpDown8", "TUpDown", "SmoothPanel1", nullptr, true},
    {"Label7", "TLabel", "SmoothPanel1", "Length AntiSense", true},
    {"EditLengthAS", "TEdit", "SmoothPanel1", "0", true},
    {"UpDown9", "TUpDown", "SmoothPanel1", nullptr, true},
    {"Label3", "TLabel", "SmoothPanel1", "% GC", true},
    {"EditGCS", "TEdit", "SmoothPanel1", "0", true},
    {"UpDown5", "TUpDown", "SmoothPanel1", nullptr, true},
    {"Label5", "TLabel", "SmoothPanel1", "±", true},
    {"EdRangeGC", "TEdit", "SmoothPanel1", "0", true},
    {"UpDown1", "TUpDown", "SmoothPanel1", nullptr, true},
    {"Label6", "TLabel", "SmoothPanel1", "Tm (ºC)", true},
    {"TMUser", "TEdit", "SmoothPanel1", "0", true},
    {"Label8", "TLabel", "SmoothPanel1", "±", true},
    {"TMvar", "TEdit", "SmoothPanel1", "0", true},
    {"UpDown3", "TUpDown", "SmoothPanel1", nullptr, true},
    {"TMUserAs", "TEdit", "SmoothPanel1", "0", true},
    {"Label9", "TLabel", "SmoothPanel1", "±", true},
    {"TMVarAs", "TEdit", "SmoothPanel1", "0", true},
    {"UpDown4", "TUpDown", "SmoothPanel1", nullptr, true},
    {"ComboTM", "TComboBox", "SmoothPanel1", "Simple", true},
    {"Label28", "TLabel", "SmoothPanel1", "Allow primers with:", true},
    {"Label10", "TLabel", "SmoothPanel1", "Nucleotide repeat", true},
    {"EditRepeat", "TEdit", "SmoothPanel1", "0", true},
    {"Edit1", "TEdit", "SmoothPanel1", "1=0", false},
    {"UpDown2", "TUpDown", "SmoothPanel1", nullptr, true},
    {"Label25", "TLabel", "SmoothPanel1", "Dinucleotide repeats:", true},
    {"EditDINT", "TEdit", "SmoothPanel1", "0", true},
    {"Edit2", "TEdit", "SmoothPanel1", "1=0", false},
    {"UpDown10", "TUpDown", "SmoothPanel1", nullptr, true},
    {"Label4", "TLabel", "SmoothPanel1", "DNA length between primers", true},
    {"Label12", "TLabel", "SmoothPanel1", "Min", true},
    {"EditLengthMin", "TEdit", "SmoothPanel1", "0", true},
    {"UpDown6", "TUpDown", "SmoothPanel1", nullptr, true},
    {"Label13", "TLabel", "SmoothPanel1", "Max", true},
    {"EditLengthMax", "TEdit", "SmoothPanel1", "0", true},
    {"UpDown7", "TUpDown", "SmoothPanel1", nullptr, true},
    {"LabelEnterPrimer", "TLabel", "SmoothPanel1", "Find pairs using the primer:", true},
    {"EditEnterPrimer", "TEdit", "SmoothPanel1", "", true},
    {"ButtonTM", "TButton", "SmoothPanel1", nullptr, false},
    {"ButtonTMAS", "TButton", "SmoothPanel1", nullptr, false},
    {"SmoothButton3", "TSmoothButton", "Form23", "Default values", true},
    {"ProgressBar1", "TProgressBar", "Form23", nullptr, false},
    // Result lists and the find panel.
    {"SmoothLabel3", "TSmoothLabel", "Form23",
     "Click on lists to select primers and display the PCR product properties", false},
    {"Label32", "TLabel", "Form23", "Sense 5'-3'", true},
    {"Label33", "TLabel", "Form23", "Antisense 3'-5'", true},
    {"ListBoxSense", "TListBox", "Form23", nullptr, true},
    {"ListBoxAntiSense", "TListBox", "Form23", nullptr, true},
    {"Label26", "TLabel", "Form23", "0", true},
    {"Label27", "TLabel", "Form23", "0", true},
    {"ButtonFindS", "TSmoothButton", "Form23", "Find", true},
    {"ButtonFindAS", "TSmoothButton", "Form23", "Find", true},
    {"PanelFind", "TSmoothPanel", "Form23", "Find primer", false},
    {"EditFind", "TEdit", "PanelFind", "", false},
    {"Image3", "TImage", "PanelFind", nullptr, false},
    {"Image2", "TImage", "PanelFind", nullptr, false},
    // The map and the amplicon properties.
    {"Panel5", "TPanel", "Form23", nullptr, false},
    {"Image4", "TImage", "Panel5", nullptr, false},
    {"Panel2", "TPanel", "Form23", nullptr, false},
    {"SmoothLabel4", "TSmoothLabel", "Panel2", "Amplicon properties", false},
    {"Label22", "TLabel", "Panel2", "Length ", false},
    {"Edit27", "TEdit", "Panel2", nullptr, false},
    {"Label15", "TLabel", "Panel2", "nt", false},
    {"Label17", "TLabel", "Panel2", "A", false},
    {"Label18", "TLabel", "Panel2", "G", false},
    {"Label19", "TLabel", "Panel2", "C", false},
    {"Label20", "TLabel", "Panel2", "T", false},
    {"Label14", "TLabel", "Panel2", "Amount ", false},
    {"Edit19", "TEdit", "Panel2", nullptr, false},
    {"Edit24", "TEdit", "Panel2", nullptr, false},
    {"Edit25", "TEdit", "Panel2", nullptr, false},
    {"Edit26", "TEdit", "Panel2", nullptr, false},
    {"Label16", "TLabel", "Panel2", "%", false},
    {"Edit28", "TEdit", "Panel2", nullptr, false},
    {"Edit29", "TEdit", "Panel2", nullptr, false},
    {"Edit30", "TEdit", "Panel2", nullptr, false},
    {"Edit31", "TEdit", "Panel2", nullptr, false},
    {"Label21", "TLabel", "Panel2", "Tm", false},
    {"EditTMAmplicon", "TEdit", "Panel2", nullptr, false},
    // Right-hand column.
    {"Panel20", "TPanel", "Form23", nullptr, true},
    {"ButtonExample", "TButton", "Panel20", "Example Sequence", true},
    {"BitBtn8", "TBitBtn", "Panel20", "Primers in different sequences", true},
    {"BitBtn7", "TBitBtn", "Panel20", "Primer analysis", true},
    {"Excel1", "TButton", "Panel20", "Excel", true},
    {"BtnOrvel", "TBitBtn", "Panel20", nullptr, true},
    {"ImageZev", "TImage", "Panel20", nullptr, true},
    {"BitOPENDATABASE", "TBitBtn", "Panel20", nullptr, false},
    {"BitBtn1", "TBitBtn", "Panel20", nullptr, false},
    // Hidden procedure buttons and stores.
    {"FuncionPrimerSense", "TButton", "Form23", nullptr, false},
    {"FuncionPrimerAS", "TButton", "Form23", nullptr, false},
    {"Panel4", "TPanel", "Form23", nullptr, false},
    {"Label1", "TLabel", "Panel4", "", false},
    {"LabelLanguaje", "TLabel", "Panel4", "En", false},
    {"RichEdit1", "TRichEdit", "Panel4", "", false},
    {"ListBoxSave", "TListBox", "Panel4", nullptr, false},
    {"ListBox1", "TListBox", "Panel4", nullptr, false},
    {"RPrint", "TRichEdit", "Panel4", nullptr, false},
    {"Edit20", "TEdit", "Panel4", "", false},
    {"Edit21", "TEdit", "Panel4", "", false},
    {"Edit32", "TEdit", "Panel4", "", false},
    {"Edit33", "TEdit", "Panel4", "", false},
    {"EditTemporal", "TEdit", "Panel4", "", false},
    {"Panel1", "TPanel", "Panel4", nullptr, false},
    {"RadioSense", "TRadioButton", "Panel1", nullptr, false},
    {"RadioASense", "TRadioButton", "Panel1", nullptr, false},
    {"RadioSenseAS", "TRadioButton", "Panel1", nullptr, false},
    {"TipoSecuencia", "TButton", "Panel4", nullptr, false},
    {"RemoveForNuc", "TButton", "Panel4", nullptr, false},
    {"FuncionQuitaEspaciosNumerosPuntos", "TButton", "Panel4", nullptr, false},
    {"BtnEscribir", "TButton", "Panel4", nullptr, false},
    {"BtnClearList", "TButton", "Panel4", nullptr, false},
    {"Registro", "TButton", "Panel4", nullptr, false},
    {"ButtonSEGMENT", "TButton", "Panel4", "Segment Properties", false},
    {"BtnTagSequence", "TButton", "Panel4", "Tag Segment in the Sequence", false},
    {"FuncionPrimer", "TButton", "Panel4", nullptr, false},
    {"FuncionPrimerPrimer", "TButton", "Panel4", nullptr, false},
};

// One window serves the whole table. Wrong texts, parents or visibility are gathered over all
// rows, while a missing control or one without a parent ends the test, because the lines after
// those checks dereference the pointer.
TEST_F(SingleWindowFrameTest, TheLayoutGivesEveryControlItsClassPlaceTextAndVisibility) {
  auto* form = Open();
  for (const auto& row : kControls) {
    // Adds the row's name to each failure inside the loop, which would otherwise give only the
    // line.
    SCOPED_TRACE(row.name);
    auto* control = dynamic_cast<TControl*>(Find(row.name));
    ASSERT_NE(control, nullptr);
    EXPECT_STREQ(control->ClassName(), row.class_name);
    ASSERT_NE(control->Parent(), nullptr);
    EXPECT_EQ(control->Parent()->Name(), row.parent);
    if (row.text) {
      EXPECT_EQ(ShownText(control), row.text);
    }
    EXPECT_EQ(control->Showing(), row.shown);
  }
  EXPECT_EQ(form->Color(), clWhite);
  EXPECT_EQ(form->Font().Name(), "Verdana");
  EXPECT_EQ(form->Font().Height(), 13);
  EXPECT_EQ(form->WindowState(), wsMaximized);
  EXPECT_TRUE(form->AppWindow);
}

// Design values the other concerns rely on.
TEST_F(SingleWindowFrameTest, DesignStatesThatTheHandlersRelyOn) {
  // The sizes below are absolute pixels and hold only because the fixture's screen size leaves the
  // window unscaled.
  auto* f = Open();
  EXPECT_EQ(f->BitEnglish->Width(), 34);
  EXPECT_EQ(f->BitEnglish->Height(), 23);
  EXPECT_EQ(f->BitEspanol->Width(), 34);
  EXPECT_EQ(f->BitEspanol->Height(), 23);
  // A fixed-pitch font without word wrap keeps characters in straight columns and a long line in
  // one piece.
  EXPECT_EQ(f->RichEdit2->Font().Name(), "Courier New");
  EXPECT_EQ(f->RichEdit2->Font().Height(), 15);
  EXPECT_FALSE(f->RichEdit2->WordWrap());
  EXPECT_EQ(f->RPrint->Font().Name(), "Courier New");
  EXPECT_FALSE(f->RPrint->WordWrap());
  // Lines{""} is one empty line, not an empty list, so the print store starts with a single blank
  // line.
  EXPECT_EQ(f->RPrint->Lines()->Lines(), Lines{""});
  EXPECT_EQ(f->FontDialog1->Font.Name(), "Courier New");
  EXPECT_EQ(f->FontDialog1->Font.Height(), 13);
  EXPECT_EQ(f->ProgressBar1->Max(), 1000);
  EXPECT_EQ(f->ProgressBar1->Position(), 20);
  EXPECT_EQ(f->Image4->Width(), 701);
  EXPECT_EQ(f->Image4->Height(), 136);
  EXPECT_TRUE(f->Image4->Stretch);
  // The extra parentheses are needed because the macro would otherwise split its arguments at the
  // commas inside the braces. The comparison is by position: nine blanks put "Colony" at index 9
  // and "Origin" at 14, and a last blank makes sixteen lines.
  EXPECT_EQ(f->ListBoxSave->Items()->Lines(),
            (Lines{"", "", "", "", "", "", "", "", "", "Colony", "Name", "Memo", "Vector", "Species", "Origin", ""}));
  // Height 16 is the start value in English. The Spanish switch replaces it with 10 points, so
  // this has to be checked before any language button is clicked.
  for (TSmoothToggleButton* b : {f->ButtonABRIR, f->ButtonSALVAR, f->BtnReset, f->ButtonPRINT, f->ButtonCERRAR,
                                 f->BtnPRIMERS}) {
    EXPECT_EQ(b->Appearance.Font().Height(), 16) << b->Name();
  }
  EXPECT_EQ(f->ComboTM->Items()->Lines(), (Lines{"Basic", "Simple", "Salt 50mM", "Help"}));
  // Pairs each up-down with the box it drives. The numbers in the names give no hint of the
  // pairing: UpDown8 drives EditLengthS and UpDown1 the tolerance EdRangeGC. The two boxes for the
  // distance between primers go up to 1000, the others to 100.
  const struct {
    TUpDown* updown;
    TEdit* box;
    int max;
  } updowns[] = {{f->UpDown8, f->EditLengthS, 100},     {f->UpDown9, f->EditLengthAS, 100},
                 {f->UpDown5, f->EditGCS, 100},         {f->UpDown1, f->EdRangeGC, 100},
                 {f->UpDown3, f->TMvar, 100},           {f->UpDown4, f->TMVarAs, 100},
                 {f->UpDown2, f->EditRepeat, 100},      {f->UpDown10, f->EditDINT, 100},
                 {f->UpDown6, f->EditLengthMin, 1000},  {f->UpDown7, f->EditLengthMax, 1000}};
  for (const auto& u : updowns) {
    SCOPED_TRACE(u.updown->Name());
    // Compares pointers, so the up-down must be tied to this very box and not merely to one with
    // the same content.
    EXPECT_EQ(u.updown->Associate(), u.box);
    EXPECT_EQ(u.updown->Min(), 0);
    EXPECT_EQ(u.updown->Max(), u.max);
    // Agrees with the "0" that the control table expects as the start text of these boxes.
    EXPECT_EQ(u.updown->Position(), 0);
  }
  // The overlays lie exactly over the boxes whose "1" they show as "1=0".
  for (const auto& [overlay, box] : {std::pair{f->Edit1, f->EditRepeat}, std::pair{f->Edit2, f->EditDINT}}) {
    EXPECT_EQ(overlay->Left(), box->Left());
    EXPECT_EQ(overlay->Top(), box->Top());
    EXPECT_EQ(overlay->Width(), box->Width());
  }
  // A filter alternates description and pattern, so this one offers three choices with *.VXL
  // first, and the save filter offers one. The strings are compared as stored: the save filter has
  // no blank before its parenthesis, and its default extension carries a dot that the open
  // dialog's does not.
  EXPECT_EQ(f->OpenDialog1->Filter, "Vexalon (*.VXL)|*.VXL|Text|*.txt|All Files|*.*");
  EXPECT_EQ(f->OpenDialog1->DefaultExt, "VXL");
  EXPECT_EQ(f->SaveDialog1->Filter, "Vexalon(*.VXL)|*.VXL");
  EXPECT_EQ(f->SaveDialog1->DefaultExt, ".VXL");
  // The start name is a single blank, not an empty string.
  EXPECT_EQ(f->SaveDialog1->FileName, " ");
  EXPECT_TRUE(f->SaveDialog1->OverwritePrompt);
  // Both lists answer a click with the one handler; the hidden ones are stores.
  EXPECT_TRUE(f->ListBoxSense->OnClick);
  EXPECT_TRUE(f->ListBoxAntiSense->OnClick);
}

// Whatever the user can ever see lies inside its parent and clear of its
// siblings at the design size. The overlays lie over their boxes, and the
// command row over the header band, on purpose.
TEST_F(SingleWindowFrameTest, NoControlTheUserCanSeeOverlapsAnother) {
  // The window is created but not shown, because the check needs only positions and sizes.
  // Controls that start hidden, such as those on Panel2, Panel5 and PanelFind, are therefore
  // included too.
  auto* f = Create();
  // Names left out of the check, both as the control itself and as its direct parent. This reaches
  // one level only: the radio buttons on Panel1, which sits on Panel4, are still compared with
  // each other.
  const std::set<std::string> never_shown = {"Panel4",      "ButtonIDIOMA", "FuncionPrimerSense",
                                             "FuncionPrimerAS", "ButtonTM", "ButtonTMAS"};
  // Both orders are listed because the double loop meets each pair as (a, b) and as (b, a).
  const std::set<std::pair<std::string, std::string>> overlays = {{"Edit1", "EditRepeat"}, {"EditRepeat", "Edit1"},
                                                                   {"Edit2", "EditDINT"},   {"EditDINT", "Edit2"}};
  std::vector<TControl*> seen;
  for (int i = 0; i < f->ComponentCount(); ++i) {
    auto* c = dynamic_cast<TControl*>(f->Components(i));
    // The cast gives null for components that are not controls, such as menus and dialogs, and the
    // parent is tested before its name is read, so the order of these conditions matters.
    if (c && !never_shown.count(c->Name()) && c->Parent() && !never_shown.count(c->Parent()->Name())) {
      seen.push_back(c);
    }
  }
  for (TControl* a : seen) {
    SCOPED_TRACE(a->Name());
    const TControl* parent = a->Parent();
    EXPECT_GE(a->Left(), 0);
    EXPECT_GE(a->Top(), 0);
    EXPECT_LE(a->Left() + a->Width(), parent->Width());
    // The packing gives the right-hand column the screen's height below the header.
    if (a != f->Panel20) {
      EXPECT_LE(a->Top() + a->Height(), parent->Height());
    }
    for (TControl* b : seen) {
      // Positions are relative to the parent, so only siblings can be compared; the same numbers
      // on two panels say nothing about an overlap.
      if (a == b || a->Parent() != b->Parent() || overlays.count({a->Name(), b->Name()})) continue;
      if (a == f->Cabecera || b == f->Cabecera) continue;
      // One free direction is enough, and touching edges count as apart: a control at left 0 with
      // width 34 and a neighbour at left 34 pass, since 0 + 34 <= 34. With the neighbour at left
      // 33, one of the vertical conditions would have to hold.
      const bool apart = a->Left() + a->Width() <= b->Left() || b->Left() + b->Width() <= a->Left() ||
                         a->Top() + a->Height() <= b->Top() || b->Top() + b->Height() <= a->Top();
      EXPECT_TRUE(apart) << a->Name() << " overlaps " << b->Name();
    }
  }
}

// The window-wide walks start at the second component, so the first is the
// header; the reset writes "0" to the edits in component order, the lengths
// and the %GC tolerance before the %GC.
TEST_F(SingleWindowFrameTest, ComponentOrderForTheWindowWideWalks) {
  auto* f = Open();
  // A walk that starts at index 1 skips exactly this control, so adding a component ahead of the
  // header would shift what such walks touch.
  EXPECT_EQ(f->Components(0), f->Cabecera);
  Lines edits;
  for (int i = 0; i < f->ComponentCount(); ++i) {
    // Compares the class name instead of casting, so a class derived from TEdit would not be
    // collected.
    if (std::strcmp(f->Components(i)->ClassName(), "TEdit") == 0) edits.push_back(f->Components(i)->Name());
  }
  // This is component order, which differs from the order of the rows in kControls: there EditGCS
  // comes before EdRangeGC.
  const Lines conditions = {"EditLengthS", "EditLengthAS", "EdRangeGC", "EditGCS"};
  ASSERT_GE(edits.size(), conditions.size());
  EXPECT_EQ(Lines(edits.begin() + 1, edits.begin() + 5), conditions);
  EXPECT_EQ(edits.front(), "EditFile");
}

// The captions are compared character for character, leading and trailing blanks included, so a
// change to a stored help text needs the same change here.
TEST_F(SingleWindowFrameTest, MenusHoldTheHelpLinesAndTheClipboardCommands) {
  auto* f = Open();
  ASSERT_EQ(f->MainMenuEn->Items()->Count(), 1);
  EXPECT_EQ(f->MainMenuEn->Items()->Items(0), f->Help1);
  EXPECT_EQ(f->Help1->Caption(), "Help");
  EXPECT_EQ(Captions(f->Help1),
            (Lines{"1-Open one sequence", "2-Enter the primer condigions: ",
                   "(Alternativley, click the Default button for preselected values)", "     Primer length",
                   "     %GC in primer", "     Primer Tm:", "          Basic: Count ATx2 + Count GCx4",
                   "          Simple: 64.9°C+41°Cx(GC-16.4)/Primer length",
                   "          Salt 50 mM: 81.5°C+16.6°Cx(log10[0.05])+0.41°Cx(%GC)-675/Primer length" + Blanks(22),
                   "3-Enter the length of the amplicon segment between primers", "4-Press FIND PRIMERS", "-",
                   "After the primers are displayed:",
                   "1-Select one pair of primers by clicking one of the lists with the mouse ",
                   "2-See in the graph the region of the amplified segment using these primers",
                   "3-See the analysis of the segment between primers", "-",
                   "Button PRIMERS IN 2 SEQUENCES: Find unic and different primers in two or more sequences",
                   "Button OLIGONUCLEOTIDE ANALYSIS: Calculate the length, molecular weigth and Tm of primers"}));
  ASSERT_EQ(f->MainMenuEs->Items()->Count(), 1);
  EXPECT_EQ(f->Ayuda1->Caption(), "Ayuda");
  EXPECT_EQ(Captions(f->Ayuda1),
            (Lines{"1-Abrir una secuencia",
                   "2-Introducir condiciones de los primers: longitud, %GC, y Tm. Alternativamente, click el botón "
                   "Predeterminados para valores establecidos",
                   "3-Introducir la longitud del amplicon entre los primers", "4-Click Encontrar primers", "-",
                   "Una vez que se muestren los primers sentido y antisentido:",
                   "1-Seleccione un par de primers haciendo click con el ratón en una de las listas de primers",
                   "2-Observe en la gráfica el segmento dentro de la secuencia (rectángulo) entre los primers",
                   "3-Observe el análisis de la composición del segmento entre los primers", "-",
                   "Botón Primers en 2 secuencias: Aplicación para encontrar primers únicos y diferentes en dos "
                   "secuencias",
                   "Botón base de datos: Aplicación para almacenar y guardadr información de primers seleccionados",
                   "Botón Anlisis de oligonucleótidos: Aplicación para calcular la longitud, peso molecular y TM de "
                   "los primers"}));
  for (TMenuItem* help : {f->Help1, f->Ayuda1}) {
    // Help lines are text only: choosing one must not run anything, so no handler may be set.
    for (int i = 0; i < help->Count(); ++i) EXPECT_FALSE(help->Items(i)->OnClick) << help->Items(i)->Caption();
  }
  // The first three items are the English commands and the last three the Spanish ones. Both sets
  // carry the same shortcuts, and each item needs a handler of its own setting.
  const struct {
    TMenuItem* item;
    const char* caption;
    const char* shortcut;
  } clipboard[] = {{f->Cut3, "Cut", "Ctrl+X"},          {f->Copy3, "Copy", "Ctrl+C"},
                   {f->Paste3, "Paste", "Ctrl+V"},      {f->MenuItem15, "Cortar", "Ctrl+X"},
                   {f->MenuItem16, "Copiar", "Ctrl+C"}, {f->MenuItem17, "Pegar", "Ctrl+V"}};
  for (const auto& c : clipboard) {
    EXPECT_EQ(c.item->Caption(), c.caption);
    EXPECT_EQ(c.item->ShortCut(), c.shortcut) << c.caption;
    EXPECT_TRUE(c.item->OnClick) << c.caption;
  }
  EXPECT_EQ(f->PopupMenu1En->Items()->Count(), 3);
  EXPECT_EQ(f->PopupMenu1Es->Items()->Count(), 3);
  // The window opens with the flag at "En", so the first show leaves the English menu in place.
  EXPECT_EQ(f->Menu(), f->MainMenuEn);
  // The element type is spelled out because the list mixes TRichEdit and TListBox pointers, from
  // which the compiler could not deduce a common type.
  for (TControl* c : std::initializer_list<TControl*>{f->RichEdit2, f->ListBoxSense, f->ListBoxAntiSense}) {
    EXPECT_EQ(c->PopupMenu(), f->PopupMenu1En) << c->Name();
  }
}

// Creation keeps the stored captions; the first show applies the flag.
TEST_F(SingleWindowFrameTest, CreationKeepsTheStoredCaptionsUntilTheWindowIsShown) {
  auto* f = Create();
  EXPECT_FALSE(f->Visible());
  EXPECT_EQ(f->Caption(), "Single DNA template application");
  EXPECT_EQ(f->Cabecera->Caption.Text(), "Quenvars");
  EXPECT_EQ(f->Label32->Caption(), "S: Sense 5'-3'");
  EXPECT_EQ(f->Label33->Caption(), "AS: Antisense 3'-5'");
  EXPECT_EQ(f->BitBtn7->Caption(), "Oligonucleotide analysis");
  EXPECT_EQ(f->DateTimePicker1->Date(), Today());
  // Setting the flag before the first show proves that the show reads it: with the default "En", a
  // show that always applied English would pass as well.
  f->LabelLanguaje->SetCaption("Es");
  f->Show();
  EXPECT_EQ(f->Caption(), "Cebadores (PCR)");
  EXPECT_EQ(f->Cabecera->Caption.Text(), "Quenvar");
  EXPECT_EQ(f->Menu(), f->MainMenuEs);
}

// The screen fit's worked scales, then the packing against the screen's edges.
TEST_F(SingleWindowFrameTest, CreationFitsTheScreenAndPacksTheRightHandControls) {
  // Each row gives the percentages by which the window's width should be scaled at that screen
  // size. The rows with two zeros expect the design width of 1362 unchanged.
  const struct {
    int width, height;
    int first, second;  // percent of each scaling, 0 for none
  } screens[] = {{1280, 810, 0, 0},  {1280, 1024, 0, 0}, {1920, 1080, 0, 0}, {1152, 864, 112, 0},
                 {1024, 768, 80, 0}, {1152, 768, 89, 0}, {1366, 768, 94, 0}, {800, 600, 62, 70},
                 {640, 480, 50, 55}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    // Set ahead of Open, since the window reads the screen while it is created. Each pass opens a
    // further window, and f refers to the one just made.
    ws.SetScreenSize(screen.width, screen.height);
    auto* f = Open();
    int width = 1362;
    if (screen.first) width = MulDiv(width, screen.first, 100);
    // The second scaling works on the rounded result of the first. For 800x600, 62% of 1362 is
    // 844.44, which MulDiv rounds to 844, and 70% of that is 590.8, which gives 591. For 640x480
    // the steps are 681 and then 375.
    if (screen.second) width = MulDiv(width, screen.second, 100);
    EXPECT_EQ(f->Width(), width);
    // The command buttons are packed from the right, each placed from the one before. On a screen
    // 1280 wide, Close ends at 1270, Print ends one pixel left of Close, and Clear all one pixel
    // left of Print.
    EXPECT_EQ(f->ButtonCERRAR->Left(), screen.width - f->ButtonCERRAR->Width() - 10);
    EXPECT_EQ(f->ButtonPRINT->Left(), f->ButtonCERRAR->Left() - f->ButtonPRINT->Width() - 1);
    EXPECT_EQ(f->BtnReset->Left(), f->ButtonPRINT->Left() - f->BtnReset->Width() - 1);
    EXPECT_EQ(f->Panel20->Left(), screen.width - f->Panel20->Width() - 10);
    // The column starts right under the header yet is as tall as the whole screen, which is why
    // the overlap test exempts it from the bottom check.
    EXPECT_EQ(f->Panel20->Top(), f->Cabecera->Height());
    EXPECT_EQ(f->Panel20->Height(), screen.height);
    EXPECT_EQ(f->Cabecera->Width(), screen.width);
    // The packed commands and the column stay clear of the window's other
    // controls, except where the fit enlarges the window beyond the screen.
    if (screen.first <= 100) {
      EXPECT_LT(f->DateTimePicker1->Left() + f->DateTimePicker1->Width(), f->BtnReset->Left());
      EXPECT_LT(f->SmoothPanel1->Left() + f->SmoothPanel1->Width(), f->Panel20->Left());
      EXPECT_LT(f->Panel5->Left() + f->Panel5->Width(), f->Panel20->Left());
    }
    EXPECT_EQ(f->DateTimePicker1->Date(), Today());
  }
}

TEST_F(SingleWindowFrameTest, SmallScreensGiveTheStandardButtonsSmallFonts) {
  // Small enough for both scaling steps of the fit, 62% and then 70%.
  ws.SetScreenSize(800, 600);
  auto* f = Open();
  EXPECT_EQ(f->ButtonExample->Font().Size(), 6);
  EXPECT_EQ(f->BitBtn7->Font().Size(), 6);
  EXPECT_EQ(f->ButtonIDIOMA->Font().Size(), 6);
}

// Captions of the language switch: control, English, Spanish.
struct CaptionRow {
  // Looked up with Find, so menu items can be listed beside controls; ShownText reads the caption
  // of either.
  const char* name;
  const char* english;
  const char* spanish;
};

// Some English captions end in a blank that the Spanish ones lack, such as "Length " against
// "Longitud", and the exact comparison keeps them apart. Rows with the same text twice make sure
// the switch does not touch those captions.
const CaptionRow kCaptions[] = {
    {"Cabecera", "Quenvar ", "Quenvar"},
    {"ButtonCERRAR", "Close", "Cerrar"},
    {"ButtonABRIR", "Open", "Abrir"},
    {"ButtonPRINT", "Print", "Imprimir"},
    {"ButtonSALVAR", "Save", "Salvar"},
    {"BtnReset", "Clear all", "Borrar todo"},
    {"BitBtn8", "Primers in different sequences", "Cebadores en diferentes secuencias"},
    {"BitBtn7", "Primer analysis", "Análisis de oligonucleótidos"},
    {"BtnPRIMERS", "Find pairs of primers", "Encontrar pares de primers"},
    {"SmoothButton1", "Only Sense", "Solo Sentido"},
    {"SmoothButton2", "Only AntiSense", "Solo AntiSentido"},
    {"SmoothLabel4", "Amplicon properties", "Propiedades Amplicon"},
    {"Label2", "Length Sense", "Longitud Sentido"},
    {"Label7", "Length AntiSense", "Longitud AntiSentido"},
    {"Label10", "Nucleotide repeat", "Repetición de nt"},
    {"Label14", "Amount ", "Cantidad "},
    {"Label22", "Length ", "Longitud"},
    {"LabelEnterPrimer", "Find pairs using the primer:", "Encontrar pares usando el cebador:"},
    {"Label32", "Sense 5'-3'", "Sentido 5'-3'"},
    {"Label33", "Antisense 3'-5'", "Antisentido 3'-5'"},
    {"SmoothLabel3", "Click on lists to select primers and display the PCR product properties",
     "Clic en una de las listas para seleccionar cebadores y mostrar el producto de PCR"},
    {"SmoothPanel1", "Primer conditions", "Condiciones"},
    {"Label4", "DNA length between primers", "Longitud ADN entre cebadores"},
    {"SmoothButton3", "Default values", "Predeterminados"},
    {"Label25", "Dinucleotide repeats:", "Repetición de dinucleotidos:"},
    {"Label28", "Allow primers with:", "Permitir cebadores con:"},
    {"LabelOpen", "Open or paste one sequence of nucleotides", "Abra o pegue una secuencia de nucleótidos"},
    // Not in the switch: they keep their stored captions.
    {"Label3", "% GC", "% GC"},
    {"Label6", "Tm (ºC)", "Tm (ºC)"},
    {"Label12", "Min", "Min"},
    {"Label13", "Max", "Max"},
    {"ButtonFindS", "Find", "Find"},
    {"ButtonFindAS", "Find", "Find"},
    {"Excel1", "Excel", "Excel"},
    {"ButtonExample", "Example Sequence", "Example Sequence"},
    {"Help1", "Help", "Help"},
    {"Ayuda1", "Ayuda", "Ayuda"},
};

// Spanish and back, by the flag buttons: every caption of the table, the window
// caption, the main menu, the sequence's pop-up menu and the toggle fonts,
// which only the Spanish switch sets and which stay at 10 points afterwards.
TEST_F(SingleWindowFrameTest, TheLanguageButtonsSwitchEveryCaptionAndBack) {
  auto* f = Open();
  EXPECT_EQ(f->ButtonCERRAR->Appearance.Font().Height(), 16);
  const struct {
    const char* language;
    TBitBtn* button;
  } steps[] = {{"Es", f->BitEspanol}, {"En", f->BitEnglish}, {"Es", f->BitEspanol}, {"En", f->BitEnglish}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.language);
    const bool spanish = std::string(step.language) == "Es";
    // One click must do both parts of the work, storing the flag and applying it; the checks below
    // cover the two.
    HeadlessUser::Click(step.button);
    for (const auto& row : kCaptions) {
      EXPECT_EQ(ShownText(Find(row.name)), spanish ? row.spanish : row.english) << row.name;
    }
    EXPECT_EQ(f->LabelLanguaje->Caption(), step.language);
    EXPECT_EQ(f->Caption(), spanish ? "Cebadores (PCR)" : "Primers (PCR)");
    EXPECT_EQ(f->Menu(), spanish ? f->MainMenuEs : f->MainMenuEn);
    // Only the sequence box changes its pop-up menu with the language; the two lists keep the
    // English one in either.
    EXPECT_EQ(f->RichEdit2->PopupMenu(), spanish ? f->PopupMenu1Es : f->PopupMenu1En);
    EXPECT_EQ(f->ListBoxSense->PopupMenu(), f->PopupMenu1En);
    EXPECT_EQ(f->ListBoxAntiSense->PopupMenu(), f->PopupMenu1En);
    for (TSmoothToggleButton* b : {f->BtnPRIMERS, f->BtnReset, f->ButtonPRINT, f->ButtonCERRAR, f->ButtonABRIR,
                                   f->ButtonSALVAR}) {
      EXPECT_EQ(b->Appearance.Font().Size(), 10) << b->Name();
    }
  }
}

// The switch reads the flag; anything but "En" or "Es" leaves every caption.
TEST_F(SingleWindowFrameTest, AnUnknownFlagChangesNothing) {
  auto* f = Open();
  // Starting from Spanish makes "nothing changed" visible, because a switch that fell back to
  // English would show up at once.
  HeadlessUser::Click(f->BitEspanol);
  // The lower-case flag also shows that the comparison is case-sensitive.
  f->LabelLanguaje->SetCaption("es");
  // This button is never visible to the user, so the test calls its Click directly instead of
  // going through HeadlessUser.
  f->ButtonIDIOMA->Click();
  EXPECT_EQ(f->Caption(), "Cebadores (PCR)");
  EXPECT_EQ(f->ButtonCERRAR->Caption(), "Cerrar");
  EXPECT_EQ(f->Menu(), f->MainMenuEs);
  // A valid flag through the same button shows that its handler does run, so the unchanged
  // captions above came from the flag and not from a dead button.
  f->LabelLanguaje->SetCaption("En");
  f->ButtonIDIOMA->Click();
  EXPECT_EQ(f->ButtonCERRAR->Caption(), "Close");
}

// The switch leaves the window's data alone.
TEST_F(SingleWindowFrameTest, TheLanguageSwitchKeepsSequenceConditionsAndLists) {
  // Every value set here differs from its start state (empty boxes, a length of "0", a hidden
  // Panel2), so a switch that reset any of them would be noticed after the round trip.
  auto* f = Open();
  f->RichEdit2->SetText("ACGT");
  f->RichEdit1->SetText("ACGT");
  f->EditLengthS->SetText("22");
  f->ListBoxSense->Items()->Add("1-ACGT");
  f->Panel2->Show();
  HeadlessUser::Click(f->BitEspanol);
  HeadlessUser::Click(f->BitEnglish);
  EXPECT_EQ(f->RichEdit2->Text(), "ACGT");
  EXPECT_EQ(f->RichEdit1->Text(), "ACGT");
  EXPECT_EQ(f->EditLengthS->Text(), "22");
  EXPECT_EQ(f->ListBoxSense->Items()->Lines(), Lines{"1-ACGT"});
  EXPECT_TRUE(f->Panel2->Visible());
}

// Not the main window: Close hides it, the program goes on, and a later show
// finds it as it was.
TEST_F(SingleWindowFrameTest, CloseHidesTheWindow) {
  auto* f = Open();
  // Any value but the start value "0" will do; it tells a window that was merely hidden from one
  // that was built again or reset.
  f->EditLengthS->SetText("18");
  HeadlessUser::Click(f->ButtonCERRAR);
  EXPECT_FALSE(f->Visible());
  // Holds because SetUp adopted another form first, which makes that one the main window.
  EXPECT_FALSE(app->Terminated());
  f->Show();
  EXPECT_EQ(f->EditLengthS->Text(), "18");
}

TEST_F(SingleWindowFrameTest, TheMakersLogoShowsTheHandCursor) {
  auto* f = Open();
  // Puts the cursor back to the default first, so that the hand can only come from the hover and
  // not from a design value.
  f->ImageZev->SetCursor(crDefault);
  HeadlessUser::Hover(f->ImageZev);
  EXPECT_EQ(f->ImageZev->Cursor(), crHandPoint);
}

}  // namespace
}  // namespace quenvar
