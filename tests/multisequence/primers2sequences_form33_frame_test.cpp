// Tests of the main window's frame on the headless widgetset: the controls its
// layout gives, their places and start states, the menus, the screen fit and
// packing, the language switch, Close and the single-sequence window.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "multisequence/primers2sequences_form33.h"
#include "singlesequence/primers_form23.h"
#include "support/headless_fixture.h"

namespace quenvar {
namespace {

using headless::HeadlessUser;

// Builds runs of spaces for expected captions, so a length such as Blanks(22) can be read in the
// table instead of counted inside a literal. The argument must not be negative: the cast would
// turn it into a huge size and the string constructor would throw.
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// What a control shows as its text: a caption, a smooth caption or a box's text.
std::string ShownText(TComponent* c) {
  // The order of the casts matters. The final TControl branch answers with Caption(), so the types
  // whose shown text lives elsewhere, in a smooth Caption object or in a box's Text(), have to be
  // tried before it.
  if (auto* label = dynamic_cast<TSmoothLabel*>(c)) return label->Caption.Text();
  if (auto* panel = dynamic_cast<TSmoothPanel*>(c)) return panel->Caption.Text();
  if (auto* edit = dynamic_cast<TEdit*>(c)) return edit->Text();
  if (auto* combo = dynamic_cast<TComboBox*>(c)) return combo->Text();
  // Menu items are looked up by name like controls, for example This1 in kCaptions, so they need a
  // branch here for the caption tables to cover them.
  if (auto* item = dynamic_cast<TMenuItem*>(c)) return item->Caption();
  if (auto* control = dynamic_cast<TControl*>(c)) return control->Caption();
  // A null pointer also ends here, because dynamic_cast of null gives null in each branch. A name
  // that Find could not resolve therefore yields an empty text and a failed comparison instead of
  // a crash.
  return "";
}

// Fixture for the frame tests. A test calls Open to get a shown main window and then reads its
// public controls directly or by name through Find. The globals Form33 and Form23 are shared state
// between the tests and the windows' own code.
class MainWindowFrameTest : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // The size has to be set before a window is created, because creation fits the window to the
    // screen. 1280x1024 is a size for which the fit applies no scaling, so design sizes such as
    // Panel20's width of 133 can be checked as they stand.
    ws.SetScreenSize(1280, 1024);
  }

  void TearDown() override {
    HeadlessTest::TearDown();
    // The windows were handed to app, so the globals are only reset here and not deleted. Left
    // set, they would carry this test's pointers into the next one.
    Form33 = nullptr;
    Form23 = nullptr;
  }

  // Creates and shows a new main window and makes it the global one. It may be called more than
  // once in a test: an earlier window stays with app, while Form33 and Find then refer to the
  // newest.
  TForm33* Open() {
    Form33 = new TForm33(app.get());
    // Adopt receives the window in a unique_ptr, so ownership passes to app. The raw pointer in
    // Form33 remains for use but must not be deleted by a test.
    app->Adopt(std::unique_ptr<TCustomForm>(Form33));
    Form33->Show();
    return Form33;
  }

  // Looks a component up in the current Form33, so Open must have run. The check is an EXPECT
  // because GoogleTest's ASSERT macros cannot be used in a function that returns a value, so a
  // missing name is reported and null is still returned to the caller.
  TComponent* Find(const char* name) {
    TComponent* c = Form33->FindComponent(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
};

// Every control the window's concerns name, with its class, the control it
// sits on, the text it shows after creation (English) and whether the user
// sees it. A null text is not checked (an invented flag caption, a list).
struct ControlRow {
  const char* name;
  // Compared with ClassName() as text, so a control of a derived class does not satisfy the row.
  const char* class_name;
  const char* parent;
  // Null and empty differ: null skips the comparison, as for BitEnglish, while an empty string
  // demands an empty text, as for REsecuence.
  const char* text;
  // Checked against Showing(), not the control's own Visible() flag. The rows on the hidden panels
  // PanelDelIn, Panel2 and Panel4 are therefore all false.
  bool shown;
};

// Rows are found by name, so their order is free and the headings only group them by use. The
// parent column is separate from that grouping: SmoothButton3 stands among the primer conditions
// but sits on Form33, not on SmoothPanel1. A control that gets no row here is not noticed by the
// layout test.
const ControlRow kControls[] = {
    // Header and command row.
    {"Cabecera", "TSmoothLabel", "Form33", "Quenvar ", true},
    {"BitEnglish", "TBitBtn", "Form33", nullptr, true},
    {"BitEspanol", "TBitBtn", "Form33", nullptr, true},
    {"BtnPRIMERS", "TSmoothToggleButton", "Form33", "Find unique/identical Primers", true},
    {"BtnFindLP", "TSmoothToggleButton", "Form33", "Find primers that detect length polymorhism", true},
    {"BtnReset", "TSmoothToggleButton", "Form33", "Clear all", true},
    {"BtnPRINT", "TSmoothToggleButton", "Form33", "Print", true},
    {"ButtonCERRAR", "TSmoothToggleButton", "Form33", "Close", true},
    {"LabelLanguaje", "TLabel", "Form33", "En", false},
    {"Label20", "TLabel", "Form33", "29102020", true},
    {"SmoothLabelLength", "TSmoothLabel", "Form33", nullptr, false},
    {"Edit4", "TEdit", "Form33", "Marzo_2015", false},
    // Sequence input.
    {"ButtonABRIR", "TSmoothToggleButton", "Form33", "Open", true},
    {"LabelFile", "TLabel", "Form33", "Files", true},
    {"ListFiles", "TListBox", "Form33", nullptr, true},
    {"LabelOpen", "TLabel", "Form33", "Open or paste at least two sequences of nucleotides", true},
    {"REsecuence", "TRichEdit", "Form33", "", true},
    {"Label27", "TLabel", "Form33", "with          dinucleotide repeats", true},
    // Primer conditions.
    {"SmoothButton3", "TSmoothButton", "Form33", "Default values", true},
    {"SmoothPanel1", "TSmoothPanel", "Form33", "Primer conditions", true},
    {"EditLengthS", "TEdit", "SmoothPanel1", "0", true},
    {"EditGCS", "TEdit", "SmoothPanel1", "0", true},
    {"EdRangeGC", "TEdit", "SmoothPanel1", "0", true},
    {"TMUser", "TEdit", "SmoothPanel1", "0", true},
    {"TMvar", "TEdit", "SmoothPanel1", "0", true},
    {"EditRepeat", "TEdit", "SmoothPanel1", "1", true},
    {"EditRepeatDint", "TEdit", "SmoothPanel1", "1", true},
    {"UpDown3", "TUpDown", "SmoothPanel1", nullptr, true},
    {"UpDown5", "TUpDown", "SmoothPanel1", nullptr, true},
    {"UpDown1", "TUpDown", "SmoothPanel1", nullptr, true},
    {"UpDown4", "TUpDown", "SmoothPanel1", nullptr, true},
    {"UpDown2", "TUpDown", "SmoothPanel1", nullptr, true},
    {"UpDown10", "TUpDown", "SmoothPanel1", nullptr, true},
    {"ComboTM", "TComboBox", "SmoothPanel1", "Simple", true},
    {"ButtonTM", "TButton", "SmoothPanel1", nullptr, false},
    {"Label1", "TLabel", "SmoothPanel1", "Primer Length:", true},
    {"Label9", "TLabel", "SmoothPanel1", "% GC", true},
    {"Label8", "TLabel", "SmoothPanel1", "±", true},
    {"Label21", "TLabel", "SmoothPanel1", "±", true},
    {"Label10", "TLabel", "SmoothPanel1", "Tm", true},
    {"Label3", "TLabel", "SmoothPanel1", "nt", true},
    {"Label7", "TLabel", "SmoothPanel1", "Allow primers with repeats of              nts (i.e:2=AA,3=AAA", true},
    {"Label25", "TLabel", "SmoothPanel1", "with repeats of               dinucleotides (i.e:2=TATA,3=TATATA)",
     true},
    {"Label30", "TLabel", "SmoothPanel1",
     "Permitir cebadores con                   nucleótidos repetidos (2=AA, 3=AAA)", false},
    {"Label31", "TLabel", "SmoothPanel1", "con           repeticiones de dinucleótidos", false},
    {"ProgressBar1", "TProgressBar", "Form33", nullptr, false},
    // Sequence map.
    {"ScrollBox1", "TScrollBox", "Form33", nullptr, true},
    {"Image4", "TImage", "ScrollBox1", nullptr, true},
    // Result lists.
    {"Label16", "TLabel", "Form33", "Unique primers in sequences", true},
    {"Label11", "TLabel", "Form33", "Identical primers in pairs of sequences", true},
    {"Label26", "TLabel", "Form33", "Identical primers in all sequences", false},
    {"Label13", "TLabel", "Form33", "Sense", true},
    {"Label14", "TLabel", "Form33", "Antisense", true},
    {"LBDifferent", "TListBox", "Form33", nullptr, true},
    {"LBDifferentAS", "TListBox", "Form33", nullptr, true},
    {"LBSame", "TListBox", "Form33", nullptr, true},
    {"LBSameAS", "TListBox", "Form33", nullptr, true},
    {"LBSameAllS", "TListBox", "Form33", nullptr, false},
    {"LBSameAllAS", "TListBox", "Form33", nullptr, false},
    {"Label17", "TLabel", "Form33", "0", false},
    {"Label18", "TLabel", "Form33", "0", false},
    {"Label19", "TLabel", "Form33", "0", false},
    {"Label22", "TLabel", "Form33", "0", false},
    {"Label32", "TLabel", "Form33", "0", false},
    {"Label2", "TLabel", "Form33", "0", false},
    {"Bevel1", "TBevel", "Form33", nullptr, true},
    {"LabelAllPrimers", "TSmoothLabel", "Form33", nullptr, false},
    // Length-polymorphism panel.
    {"PanelDelIn", "TPanel", "Form33", nullptr, false},
    {"Label15", "TLabel", "PanelDelIn", nullptr, false},
    {"Label4", "TLabel", "PanelDelIn", "Sense", false},
    {"Label6", "TLabel", "PanelDelIn", "AntiSense", false},
    {"Label12", "TLabel", "PanelDelIn", nullptr, false},
    {"ListBoxSense", "TListBox", "PanelDelIn", nullptr, false},
    {"ListBoxAntiSense", "TListBox", "PanelDelIn", nullptr, false},
    {"LBSEQ", "TListBox", "PanelDelIn", nullptr, false},
    // Right-hand column.
    {"Panel20", "TPanel", "Form33", nullptr, true},
    {"SmoothLabel2", "TSmoothLabel", "Panel20", "Example Sequences", true},
    {"Button6", "TButton", "Panel20", "Species ", true},
    {"Button2", "TButton", "Panel20", "SNP Alleles", true},
    {"Button3", "TButton", "Panel20", "InsertionDeletion", true},
    {"Button5", "TButton", "Panel20", "Triplet expansion", true},
    {"BitBtn2", "TBitBtn", "Panel20", "Primers in single DNA template", true},
    {"BitBtn7", "TBitBtn", "Panel20", "Primer analysis", true},
    {"Excel1", "TButton", "Panel20", "Excel", true},
    {"ImageZev", "TImage", "Panel20", nullptr, true},
    {"Bevel2", "TBevel", "Panel20", nullptr, true},
    {"BitOPENDATABASE", "TBitBtn", "Panel20", "Primers database", false},
    {"BitBtn1", "TBitBtn", "Panel20", "Two sequences", false},
    // Print selection panel.
    {"Panel2", "TPanel", "Form33", nullptr, false},
    {"Label23", "TLabel", "Panel2", "Print selection", false},
    {"Image2", "TImage", "Panel2", nullptr, false},
    {"Label24", "TLabel", "Panel2", "Cancel", false},
    {"RadioButton1", "TRadioButton", "Panel2", "Identical primers in pairs   ", false},
    {"RadioButton2", "TRadioButton", "Panel2", "Unique primers    ", false},
    {"RadioButton5", "TRadioButton", "Panel2", "Identical primers in all    ", false},
    {"RadioButton3", "TRadioButton", "Panel2", "All", false},
    {"RadioButton4", "TRadioButton", "Panel2", nullptr, false},
    // Hidden store panel.
    {"Panel4", "TPanel", "Form33", nullptr, false},
    {"ButtonSec1En2", "TButton", "Panel4", nullptr, false},
    {"FuncionSimDif", "TButton", "Panel4", nullptr, false},
    {"BtnClearList", "TButton", "Panel4", nullptr, false},
    {"BtnClearList2", "TButton", "Panel4", nullptr, false},
    {"TipoSec", "TButton", "Panel4", nullptr, false},
    {"RemoveForNucA", "TButton", "Panel4", nullptr, false},
    {"DibujaSecuencia", "TButton", "Panel4", nullptr, false},
    {"ListSize", "TButton", "Panel4", nullptr, false},
    {"Deseleccionar", "TButton", "Panel4", nullptr, false},
    {"FuncionDelIn", "TButton", "Panel4", "FuncionLengthPolymorphism", false},
    {"BtnBestPrimers", "TButton", "Panel4", nullptr, false},
    {"Button1", "TButton", "Panel4", "Divergent ", false},
    {"BtnRevisarLongitudSequences", "TButton", "Panel4", nullptr, false},
    {"LBSecA", "TListBox", "Panel4", nullptr, false},
    {"LBBestS", "TListBox", "Panel4", nullptr, false},
    {"LBBestAS", "TListBox", "Panel4", nullptr, false},
    {"ListBox1", "TListBox", "Panel4", nullptr, false},
    {"ListBox2", "TListBox", "Panel4", nullptr, false},
    {"ListBox15", "TListBox", "Panel4", nullptr, false},
    {"REPaste", "TRichEdit", "Panel4", "", false},
    {"EditTemporal", "TEdit", "Panel4", nullptr, false},
    {"RPrint", "TRichEdit", "Panel4", nullptr, false},
    {"ListBoxUnique", "TListBox", "Panel4", nullptr, false},
    {"LabelTipeA", "TLabel", "Panel4", "", false},
    {"Label5", "TLabel", "Panel4", "", false},
    {"LabelUniqueAll", "TLabel", "Panel4", "Unique Primers in sequences", false},
    {"LBSecB", "TListBox", "Panel4", nullptr, false},
    {"LBSecAAS", "TListBox", "Panel4", nullptr, false},
    {"LBSecBAS", "TListBox", "Panel4", nullptr, false},
    // Hidden buttons outside the panels.
    {"Button4", "TButton", "Form33", nullptr, false},
    {"Button7", "TButton", "Form33", "prueba", false},
};

TEST_F(MainWindowFrameTest, TheLayoutGivesEveryControlItsClassPlaceTextAndVisibility) {
  auto* form = Open();
  for (const auto& row : kControls) {
    SCOPED_TRACE(row.name);
    // The result is null both for an unknown name and for a component that is not a control. The
    // ASSERT below then ends the whole test, since the remaining checks dereference the pointer.
    auto* control = dynamic_cast<TControl*>(Find(row.name));
    ASSERT_NE(control, nullptr);
    // ClassName() and the row both give C strings, so the characters must be compared. EXPECT_EQ
    // would compare the two addresses.
    EXPECT_STREQ(control->ClassName(), row.class_name);
    ASSERT_NE(control->Parent(), nullptr);
    EXPECT_EQ(control->Parent()->Name(), row.parent);
    if (row.text) {
      EXPECT_EQ(ShownText(control), row.text);
    }
    EXPECT_EQ(control->Showing(), row.shown);
  }
  EXPECT_EQ(form->Caption(), "Quenvar. Multi-sequence");
  EXPECT_EQ(form->Color(), clWhite);
  EXPECT_EQ(form->Font().Name(), "Tahoma");
  EXPECT_EQ(form->Font().Height(), 13);
  EXPECT_EQ(form->WindowState(), wsMaximized);
  EXPECT_TRUE(form->AppWindow);
}

// Pins the values from the form's design that other code or tests build on: sizes, fonts, scroll
// ranges, spin limits and dialog settings. It runs on the unscaled screen from SetUp, so the
// numbers are the design's own.
TEST_F(MainWindowFrameTest, DesignStatesThatTheHandlersRelyOn) {
  auto* f = Open();
  EXPECT_EQ(f->Cabecera->Left(), 0);
  EXPECT_EQ(f->Cabecera->Height(), 51);
  EXPECT_EQ(f->BitEnglish->Width(), 34);
  EXPECT_EQ(f->BitEspanol->Height(), 23);
  // The two flag buttons form a column, sharing a left edge with the English one above the Spanish
  // one.
  EXPECT_EQ(f->BitEnglish->Left(), f->BitEspanol->Left());
  EXPECT_LT(f->BitEnglish->Top(), f->BitEspanol->Top());
  EXPECT_EQ(f->Panel20->Width(), 133);
  EXPECT_EQ(f->LabelFile->Font().Name(), "Verdana");
  EXPECT_EQ(f->LabelFile->Font().Height(), 21);
  EXPECT_EQ(f->REsecuence->Font().Name(), "Courier New");
  EXPECT_EQ(f->REsecuence->Font().Height(), 15);
  EXPECT_FALSE(f->REsecuence->WordWrap());
  EXPECT_EQ(f->RPrint->Font().Height(), 15);
  EXPECT_FALSE(f->RPrint->WordWrap());
  EXPECT_EQ(f->RPrint->Lines()->Count(), 1);
  // The list covers LBSameAllS and LBSameAllAS too, although they start hidden. The name is added
  // to each message because there is no trace for the loop.
  for (TListBox* list : {f->LBDifferent, f->LBDifferentAS, f->LBSame, f->LBSameAS, f->LBSameAllS, f->LBSameAllAS}) {
    EXPECT_EQ(list->Font().Name(), "Courier New") << list->Name();
    EXPECT_EQ(list->Font().Height(), 13) << list->Name();
  }
  // The horizontal range equals the map image's width of 5000, but the vertical range of 250 is
  // smaller than the image's height of 1000. The two ranges are thus separate settings, and
  // resizing the image alone would not keep them in step.
  EXPECT_EQ(f->ScrollBox1->HorzRange(), 5000);
  EXPECT_EQ(f->ScrollBox1->VertRange(), 250);
  EXPECT_EQ(f->Image4->Width(), 5000);
  EXPECT_EQ(f->Image4->Height(), 1000);
  // The input tests count on this maximum: they remove enough characters to take the bar past 5000
  // steps and check where it stands afterwards.
  EXPECT_EQ(f->ProgressBar1->Max(), 5000);
  EXPECT_EQ(f->ProgressBar1->Style, pbstMarquee);
  EXPECT_EQ(f->ComboTM->Items()->Lines(), (std::vector<std::string>{"Basic", "Simple", "Salt 50mM", "Help"}));
  // No item is selected even though the box shows "Simple", which is also the item at index 1.
  // Code that needs the chosen method at the start has to go by the text, because the index says
  // nothing is chosen.
  EXPECT_EQ(f->ComboTM->ItemIndex(), -1);
  // Pairs each spin control with the box it drives. Of the seven condition boxes only TMUser has
  // no spin control in this table. The two repeat boxes run from 1 and start at 1, the others run
  // from 0 and start at 0, which agrees with the texts in kControls.
  const struct {
    TUpDown* updown;
    TEdit* box;
    int min, max, position;
  } updowns[] = {{f->UpDown3, f->EditLengthS, 0, 100, 0}, {f->UpDown5, f->EditGCS, 0, 100, 0},
                 {f->UpDown1, f->EdRangeGC, 0, 100, 0},   {f->UpDown4, f->TMvar, 0, 100, 0},
                 {f->UpDown2, f->EditRepeat, 1, 100, 1},  {f->UpDown10, f->EditRepeatDint, 1, 100, 1}};
  for (const auto& u : updowns) {
    SCOPED_TRACE(u.updown->Name());
    // Compares pointers, so the spin control must be tied to that very box and not merely to one
    // with the same content.
    EXPECT_EQ(u.updown->Associate(), u.box);
    EXPECT_EQ(u.updown->Min(), u.min);
    EXPECT_EQ(u.updown->Max(), u.max);
    EXPECT_EQ(u.updown->Position(), u.position);
  }
  // The filter is a flat list of description and pattern pairs divided by bars, here three pairs.
  // Losing one bar would shift each later description into the place of a pattern.
  EXPECT_EQ(f->OpenDialog1->Filter, "Vexalon(*.VXL)|*.VXL|Text|*.txt|All Files|*.*");
  EXPECT_EQ(f->OpenDialog1->DefaultExt, "VXL");
  EXPECT_EQ(f->OpenDialog1->Title, "Open Archive");
  EXPECT_TRUE(f->PrintDialog1->AllowPageNums);
}

// The window-wide reset walks the edits in component order: the length and
// %GC come first, so that no later box recomputes the suggested Tm.
TEST_F(MainWindowFrameTest, TheEditsComeInThePinnedOrder) {
  auto* f = Open();
  std::vector<std::string> edits;
  // Walks the components by index, the same order the reset depends on, so a change in the order
  // of creation shows up here.
  for (int i = 0; i < f->ComponentCount(); ++i) {
    // The exact class name is compared, so rich edits and other text controls with their own class
    // names are left out of the count.
    if (std::strcmp(f->Components(i)->ClassName(), "TEdit") == 0) edits.push_back(f->Components(i)->Name());
  }
  const std::vector<std::string> conditions = {"EditLengthS", "EditGCS", "EdRangeGC", "TMUser",
                                               "TMvar",       "EditRepeat", "EditRepeatDint"};
  // Must be an ASSERT: the next line forms begin() + 7, which is undefined for a shorter vector.
  ASSERT_GE(edits.size(), conditions.size());
  EXPECT_EQ(std::vector<std::string>(edits.begin(), edits.begin() + 7), conditions);
  // Nine is the seven condition boxes plus Edit4 and EditTemporal. A new TEdit on the window
  // changes this number, and its place relative to the first seven then needs thought.
  EXPECT_EQ(edits.size(), 9u);
}

TEST_F(MainWindowFrameTest, MenusHoldTheHelpLinesAndTheClipboardCommands) {
  auto* f = Open();
  // Collects the captions of one menu level in order. Comparing the whole vector checks the number
  // of lines, their order and their text in a single step, and submenus would not be descended
  // into.
  auto captions = [](TMenuItem* item) {
    std::vector<std::string> out;
    for (int i = 0; i < item->Count(); ++i) out.push_back(item->Items(i)->Caption());
    return out;
  };
  // An ASSERT, because the next line reads the item at index 0.
  ASSERT_EQ(f->MainMenu1->Items()->Count(), 1);
  EXPECT_EQ(f->MainMenu1->Items()->Items(0), f->This1);
  EXPECT_EQ(f->This1->Caption(), "Help");
  EXPECT_EQ(captions(f->This1),
            (std::vector<std::string>{
                "1-Open or paste two or several sequences. Use example sequences to familiarize the application",
                "2-Enter primer conditions: length, %GC, and Tm. ",
                "    (Alternativley, click the DEFAULT button to display preselected values)",
                "    Proportion GC= (Count GC/ Primer length) * 100", "    Select Tm:",
                "          Basic: Count ATx2 + Count GCx4",
                "          Simple: 64.9°C+41°Cx(GC-16.4)/Primer length",
                "          Salt 50 mM: 81.5°C+16.6°Cx(log10[0.05])+0.41°Cx(%GC)-675/Primer length" + Blanks(22),
                "3-Press one of the FIND PRIMERS applications", "-", "After the primers are displayed:",
                "Select one primer in one of the lists to Primer analisys of chemical properties and "
                "self-alignment"}));
  ASSERT_EQ(f->MainMenuEs->Items()->Count(), 1);
  EXPECT_EQ(f->Ayuda1->Caption(), "Ayuda");
  // The Spanish help has eight entries against twelve in the English one, so the two menus cannot
  // be matched line by line and each is pinned in full. The entry "-" is the usual caption of a
  // separator.
  EXPECT_EQ(captions(f->Ayuda1),
            (std::vector<std::string>{
                "1-Abrir dos o más secuencias. Puede cargar las secuencias ejemplo para familiarizarse con la "
                "aplicación",
                "2-Introducir condiciones de los primers: longitud, %GC, y Tm. Alternativamente, click el botón "
                "Predeterminados para valores establecidos",
                "    Proportion GC= (Count GC/ Primer length) * 100", "    Tm= Count AT*2 + Count GC*4",
                "3-Click Encontrar primers", "-", "Una vez que se muestren los cebadores:",
                "Seleccione un cebador de cualquier lista para el análisis de nucleótidos o para añadir a la base "
                "de datos"}));
  // The English help lines are plain text: none has a click handler, so choosing one runs nothing.
  for (int i = 0; i < f->This1->Count(); ++i) EXPECT_FALSE(f->This1->Items(i)->OnClick);
  // Each pop-up menu has its own four items. Captions are compared exactly, including the trailing
  // blank of "Cut ", and the two select-all items are expected to have no shortcut.
  const struct {
    TMenuItem* item;
    const char* caption;
    const char* shortcut;
  } clipboard[] = {{f->Cut1, "Cut ", "Ctrl+X"},           {f->Copy3, "Copy", "Ctrl+C"},
                   {f->Paste3, "Paste", "Ctrl+V"},        {f->SelectAll1, "Select All", ""},
                   {f->Cortar1, "Cortar", "Ctrl+X"},      {f->Copiar1, "Copiar", "Ctrl+C"},
                   {f->Pegar1, "Pegar", "Ctrl+V"},        {f->Seleccionartodo1, "Seleccionar todo", ""}};
  for (const auto& c : clipboard) {
    EXPECT_EQ(c.item->Caption(), c.caption);
    EXPECT_EQ(c.item->ShortCut(), c.shortcut) << c.caption;
  }
  EXPECT_EQ(f->PopMenuEn->Items()->Count(), 4);
  EXPECT_EQ(f->PopMenuEs->Items()->Count(), 4);
  // A new window starts in English, so the English main menu and pop-up are attached before any
  // language button is clicked. The sequence text has its own pop-up setting, checked separately
  // from the window's.
  EXPECT_EQ(f->Menu(), f->MainMenu1);
  EXPECT_EQ(f->PopupMenu(), f->PopMenuEn);
  EXPECT_EQ(f->REsecuence->PopupMenu(), f->PopMenuEn);
}


// The screen fit's worked scales, then the packing against the screen's edges.
TEST_F(MainWindowFrameTest, CreationFitsTheScreenAndPacksTheRightHandControls) {
  // Gives the expected scaling for each screen. Both dimensions matter: 1152x864 enlarges to 112
  // percent while 1152x768 shrinks to 89. The two smallest screens are scaled twice, the second
  // percentage applying to the result of the first.
  const struct {
    int width, height;
    int first, second;  // percent of each scaling, 0 for none
  } screens[] = {{1280, 1024, 0, 0}, {1920, 1080, 0, 0}, {1152, 864, 112, 0}, {1024, 768, 80, 0},
                 {1152, 768, 89, 0}, {800, 600, 62, 70}, {640, 480, 50, 55}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    ws.SetScreenSize(screen.width, screen.height);
    // Each screen gets a new window, because the fit under test happens at creation. Changing the
    // screen size afterwards would not exercise it.
    auto* f = Open();
    // 1434 is the unscaled width. MulDiv rounds to the nearest integer after each step: on
    // 800x600, 1434 at 62 percent gives 889, and 889 at 70 percent gives 622.
    int width = 1434;
    if (screen.first) width = MulDiv(width, screen.first, 100);
    if (screen.second) width = MulDiv(width, screen.second, 100);
    EXPECT_EQ(f->Width(), width);
    // The commands are packed leftwards from the screen's right edge: ten pixels of margin, then
    // Close, Print and Clear all with one pixel between neighbours. Each position depends on the
    // one to its right, so Close has to be placed first.
    EXPECT_EQ(f->ButtonCERRAR->Left(), screen.width - f->ButtonCERRAR->Width() - 10);
    EXPECT_EQ(f->BtnPRINT->Left(), f->ButtonCERRAR->Left() - f->BtnPRINT->Width() - 1);
    EXPECT_EQ(f->BtnReset->Left(), f->BtnPRINT->Left() - f->BtnReset->Width() - 1);
    EXPECT_EQ(f->Cabecera->Width(), screen.width);
    // The column is placed against the screen, not the window's width. On 1280x1024, where it is
    // 133 wide, its left edge is 1280 - 133 - 10 = 1137.
    EXPECT_EQ(f->Panel20->Left(), screen.width - f->Panel20->Width() - 10);
    EXPECT_EQ(f->Panel20->Height(), screen.height);
    // The packed commands stay clear of the search buttons, except where the
    // fit enlarges the window beyond a narrower screen.
    if (screen.first <= 100) {
      EXPECT_LT(f->BtnFindLP->Left() + f->BtnFindLP->Width(), f->BtnReset->Left());
    }
    EXPECT_EQ(f->LabelLanguaje->Caption(), "En");
  }
}

TEST_F(MainWindowFrameTest, SmallScreensGiveTheStandardButtonsSmallFonts) {
  // Replaces the size from SetUp and must come before Open. This is the strongest reduction in the
  // fit table, 50 percent followed by 55.
  ws.SetScreenSize(640, 480);
  auto* f = Open();
  // The expected sizes differ between the two standard buttons, 5 and 4, so neither can stand in
  // for the other. Nothing is clicked first, so both are the result of creation alone.
  EXPECT_EQ(f->Button6->Font().Size(), 5);
  EXPECT_EQ(f->BitBtn2->Font().Size(), 4);
  EXPECT_EQ(f->BtnPRIMERS->Appearance.Font().Size(), 10);  // smooth buttons keep theirs
}

// Captions of the language switch: control, English, Spanish.
struct CaptionRow {
  const char* name;
  // These are std::string and not C strings because many captions are joined at start-up with the
  // result of Blanks.
  std::string english, spanish;
};

// Texts must match to the last blank: the header is "Quenvar " in English but "Quenvar" in
// Spanish, and RadioButton2 ends in four blanks in one language and three in the other. Some
// captions, such as Label12's, are null in kControls, so this table is where their English text is
// checked.
const CaptionRow kCaptions[] = {
    {"Cabecera", "Quenvar ", "Quenvar"},
    {"LabelOpen", "Open or paste at least two sequences of nucleotides",
     "Abrir o pegar al menos dos secuencias de nucleótidos"},
    {"ButtonCERRAR", "Close", "Cerrar"},
    {"ButtonABRIR", "Open", "Abrir"},
    {"BtnPRINT", "Print", "Imprimir"},
    {"BtnReset", "Clear all", "Borrar todo"},
    {"BtnPRIMERS", "Find unique/identical Primers", "Encontrar cebadores únicos/idénticos"},
    {"BtnFindLP", "Find primers that detect length polymorhism", "Cebadores que detectan polimorfismo en longitud"},
    {"LabelAllPrimers",
     "All primers are shown 5'->3'. Click the lists to see the primer position in the graph or to select that "
     "primer for primer analysis" + Blanks(13),
     "Los cebadores se muestran 5'->3'. Click las listas para ver la posición del primer en la gráfica o para "
     "seleccionarlo en el análisis de oligonucleótidos" + Blanks(16)},
    {"SmoothButton3", "Default values", "Predeterminados"},
    {"SmoothLabel2", "Example Sequences", "Secuencias Ejemplo"},
    {"SmoothPanel1", "Primer conditions", "Condiciones de cebador"},
    {"LabelUniqueAll", "Unique Primers in sequences", "Cebadores Unicos en secuencias"},
    {"LabelFile", "Files", "Archivo"},
    {"Label1", "Primer Length:", "Longitud cebador:"},
    {"Label4", "Sense", "Sentido"},
    {"Label6", "AntiSense", "AntiSentido"},
    {"Label11", "Identical primers in pairs of sequences", "Cebadores idénticos en pares de secuencias"},
    {"Label12", "Length between selected sense and antisense primers in pairs of sequences",
     "Longitud del amplicón entre los cebadores sentido y antisentido en cada par de secuencias comparadas" +
         Blanks(3)},
    {"Label13", "Sense", "Sentido"},
    {"Label14", "Antisense", "AntiSentido"},
    {"Label15", "Pairs of identical primers in the sequences that detect length polymorphism" + Blanks(8),
     "Pares de cebadores idénticos en las secuencias que detectan polimorfismo de longitud"},
    {"Label16", "Unique primers in sequences", "Cebadores únicos en secuencias"},
    {"Label23", "Print selection", "Selección impresora"},
    {"Label24", "Cancel", "Cancelar"},
    {"Label26", "Identical primers in all sequences", "Cebadores idénticos en todas las secuencias"},
    {"BitBtn2", "Primers in single DNA template", "Cebadores en un único DNA"},
    {"BitBtn7", "Primer analysis", "Análisis de cebadores"},
    {"RadioButton1", "Identical primers in pairs" + Blanks(3), "Cebadores idénticos en pares" + Blanks(3)},
    {"RadioButton2", "Unique primers" + Blanks(4), "Cebadores únicos" + Blanks(3)},
    {"RadioButton3", "All", "Todos"},
    {"RadioButton5", "Identical primers in all" + Blanks(4), "Cebadores idénticos en todas" + Blanks(4)},
    {"This1", "Help", "Ayuda"},
    // Hidden in Spanish, where the Spanish labels show instead; captions kept.
    {"Label7", "Allow primers with repeats of" + Blanks(14) + "nts (i.e:2=AA,3=AAA",
     "Allow primers with repeats of" + Blanks(14) + "nts (i.e:2=AA,3=AAA"},
    {"Label25", "with repeats of" + Blanks(15) + "dinucleotides (i.e:2=TATA,3=TATATA)",
     "with repeats of" + Blanks(15) + "dinucleotides (i.e:2=TATA,3=TATATA)"},
    {"Label30", "Permitir cebadores con" + Blanks(19) + "nucleótidos repetidos (2=AA, 3=AAA)",
     "Permitir cebadores con" + Blanks(19) + "nucleótidos repetidos (2=AA, 3=AAA)"},
    {"Label31", "con" + Blanks(11) + "repeticiones de dinucleótidos", "con" + Blanks(11) + "repeticiones de dinucleótidos"},
};

// Spanish and back: every caption of the table, the window caption, the menus
// on the window and on the sequence text, the repeat labels, the title fonts.
TEST_F(MainWindowFrameTest, TheLanguageButtonsSwitchEveryCaptionAndBack) {
  auto* f = Open();
  // The print button's font is set to another size beforehand. Without this, finding 10 after the
  // click would not show that the language switch sets it, as it could simply have been 10 all
  // along.
  f->BtnPRINT->Appearance.Font().SetSize(8);
  const struct {
    const char* language;
    TBitBtn* button;
  } steps[] = {{"Es", f->BitEspanol}, {"En", f->BitEnglish}, {"Es", f->BitEspanol}, {"En", f->BitEnglish}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.language);
    const bool spanish = std::string(step.language) == "Es";
    HeadlessUser::Click(step.button);
    for (const auto& row : kCaptions) {
      // A menu item such as This1 and ordinary controls go through the same lookup. ShownText
      // picks the right property for each.
      EXPECT_EQ(ShownText(Find(row.name)), spanish ? row.spanish : row.english) << row.name;
    }
    EXPECT_EQ(f->LabelLanguaje->Caption(), step.language);
    EXPECT_EQ(f->Caption(), spanish ? "Cebadores diferenciales" : "Quenvar. Multi-sequence");
    EXPECT_EQ(f->Menu(), spanish ? f->MainMenuEs : f->MainMenu1);
    EXPECT_EQ(f->PopupMenu(), spanish ? f->PopMenuEs : f->PopMenuEn);
    EXPECT_EQ(f->REsecuence->PopupMenu(), spanish ? f->PopMenuEs : f->PopMenuEn);
    // The repeat hints are separate labels per language, so the switch exchanges their visibility
    // and leaves their captions alone. Exactly one of each pair may show, or the texts would
    // overlap the same boxes.
    EXPECT_EQ(f->Label7->Visible(), !spanish);
    EXPECT_EQ(f->Label25->Visible(), !spanish);
    EXPECT_EQ(f->Label30->Visible(), spanish);
    EXPECT_EQ(f->Label31->Visible(), spanish);
    // The Spanish titles are longer and are expected at size 12 instead of 14. Going back to
    // English must restore 14.
    for (TLabel* title : {f->Label16, f->Label26, f->Label11}) {
      EXPECT_EQ(title->Font().Size(), spanish ? 12 : 14) << title->Name();
    }
    for (TSmoothToggleButton* b : {f->BtnPRIMERS, f->BtnFindLP, f->BtnReset, f->BtnPRINT, f->ButtonCERRAR,
                                   f->ButtonABRIR}) {
      EXPECT_EQ(b->Appearance.Font().Size(), 10) << b->Name();
    }
    // Disturbs the size again so that the next step has to set it anew.
    f->BtnPRINT->Appearance.Font().SetSize(8);
  }
}

// The switch leaves the window's data alone.
TEST_F(MainWindowFrameTest, TheLanguageSwitchKeepsSequencesConditionsAndLists) {
  auto* f = Open();
  // The data is put straight into the controls and the paste and search are bypassed, so the test
  // depends on the language switch alone.
  f->REsecuence->SetText("Seq1>ACGT<");
  f->ListFiles->Items()->Add("Seq1");
  f->LBSame->Items()->Add("ACGTACGT");
  f->EditLengthS->SetText("22");
  // The panel starts hidden, so showing it first is what makes the final visibility check
  // meaningful.
  f->PanelDelIn->Show();
  HeadlessUser::Click(f->BitEspanol);
  HeadlessUser::Click(f->BitEnglish);
  EXPECT_EQ(f->REsecuence->Text(), "Seq1>ACGT<");
  EXPECT_EQ(f->ListFiles->Items()->Lines(), std::vector<std::string>{"Seq1"});
  EXPECT_EQ(f->LBSame->Items()->Lines(), std::vector<std::string>{"ACGTACGT"});
  EXPECT_EQ(f->EditLengthS->Text(), "22");
  EXPECT_TRUE(f->PanelDelIn->Visible());
}

TEST_F(MainWindowFrameTest, CloseEndsTheProgram) {
  auto* f = Open();
  // The first window adopted is the application's main form, and that is why closing it must end
  // the program and not just hide a window.
  EXPECT_EQ(app->MainForm(), f);
  HeadlessUser::Click(f->ButtonCERRAR);
  EXPECT_TRUE(app->Terminated());
}

// The single-sequence window opens maximised with the main window's flag; the
// main window keeps its own language.
TEST_F(MainWindowFrameTest, TheSingleSequenceButtonShowsThatWindowInThisLanguage) {
  for (const char* language : {"Es", "En"}) {
    SCOPED_TRACE(language);
    auto* f = Open();
    // The main window's button shows the window held in the global Form23, which it does not
    // create here, so the test has to supply it.
    Form23 = new TForm23(app.get());
    app->Adopt(std::unique_ptr<TCustomForm>(Form23));
    // Set to normal on purpose: finding the window maximised later then proves that the button did
    // it. The hidden state is asserted for the same reason.
    Form23->SetWindowState(wsNormal);
    ASSERT_FALSE(Form23->Visible());
    // In the English pass this click changes nothing visible, since the window already starts in
    // English, but it takes the same path as the Spanish one.
    HeadlessUser::Click(std::string(language) == "Es" ? f->BitEspanol : f->BitEnglish);
    HeadlessUser::Click(f->BitBtn2);
    EXPECT_TRUE(Form23->Visible());
    EXPECT_EQ(Form23->WindowState(), wsMaximized);
    EXPECT_EQ(Form23->LabelLanguaje->Caption(), language);
    // The flag is applied there, not only copied.
    const bool spanish = std::string(language) == "Es";
    EXPECT_EQ(Form23->Caption(), spanish ? "Cebadores (PCR)" : "Primers (PCR)");
    EXPECT_EQ(Form23->ButtonCERRAR->Caption(), spanish ? "Cerrar" : "Close");
    EXPECT_EQ(Form23->Menu(), spanish ? Form23->MainMenuEs : Form23->MainMenuEn);
    EXPECT_TRUE(f->Visible());
    // Writes a marker into the second window's flag and reads the main window's flag. They must be
    // separate labels, with the language copied one way when the button is clicked.
    Form23->LabelLanguaje->SetCaption("xx");
    EXPECT_EQ(f->LabelLanguaje->Caption(), language);
  }
}

}  // namespace
}  // namespace quenvar
