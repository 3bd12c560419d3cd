// Multi-sequence comparison window: creation, packing, the language switch,
// Close and the single-sequence window. The other concerns' handlers live in
// the files beside this one and register themselves before the layout is read.
//
// Sections: creation - language - close and the single-sequence window.
#include "multisequence/primers2sequences_form33.h"

#include <string>

#include "forms/window_layouts.h"
#include "singlesequence/primers_form23.h"
#include "toolkit/screen_fit.h"

namespace quenvar {

// Starts null, and the constructor below does not assign it, so the existence of a TForm33 object
// does not by itself mean that this pointer is set.
TForm33* Form33 = nullptr;

namespace {

// Spells out the trailing spaces of some captions as a number, because a run of blanks at the end
// of a literal is easily miscounted or trimmed. The count must not be negative: the cast would
// turn -1 into the largest size_t and the string constructor would throw. The calls below pass 3
// to 16.
std::string Blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

}  // namespace

// ---------------------------------------------------------------- creation

TForm33::TForm33(TComponent* owner) : TForm(owner) {
  AppWindow = true;
  // Both registrations have to precede ReadLayout, which asks for the layout by its class name and
  // builds controls of the smooth classes from it.
  RegisterSmoothControls();
  RegisterWindowLayouts();
  // Every concern registers its handlers before the layout names them.
  RegisterFrameHandlers();
  RegisterSearchHandlers();
  RegisterConditionHandlers();
  RegisterInputHandlers();
  RegisterExampleHandlers();
  RegisterHandOverHandlers();
  RegisterPrintHandlers();
  RegisterExportHandlers();
  RegisterMapHandlers();
  ReadLayout("TForm33");
  // The control fields are null up to this point. It has to follow ReadLayout, which creates the
  // controls that the names refer to.
  BindControls();
  // Comes last because FormCreate, registered above as a handler, dereferences controls such as
  // ButtonCERRAR and Cabecera, and these are null until BindControls has run.
  DoCreate();
}

// Pairs each handler name with a member function and registers them in one loop. The names are
// plain strings that must match those used in the layout; the compiler cannot check them, so
// renaming a method means keeping or changing both sides together.
void TForm33::RegisterFrameHandlers() {
  const struct {
    const char* name;
    void (TForm33::*handler)(TObject*);
  } handlers[] = {
      {"FormCreate", &TForm33::FormCreate},
      {"BitEnglishClick", &TForm33::BitEnglishClick},
      {"BitEspanolClick", &TForm33::BitEspanolClick},
      {"ButtonCERRARClick", &TForm33::ButtonCERRARClick},
      {"BitBtn2Click", &TForm33::BitBtn2Click},
      {"REsecuenceMouseLeave", &TForm33::REsecuenceMouseLeave},
      {"REPasteChange", &TForm33::REPasteChange},
  };
  for (const auto& h : handlers) {
    // The member pointer is copied into the lambda because h refers to the local table, which is
    // gone when this method returns. The window itself is captured as a bare this, so a registered
    // handler must not be called after the window is destroyed.
    RegisterHandler(h.name, [this, handler = h.handler](TObject* sender) { (this->*handler)(sender); });
  }
}

// Ties each control field to the layout's control of the same name. A new control needs a field in
// the header and a line here: without the line the field stays null, and the first handler that
// uses it fails far from the cause. A name and a field that do not belong together still compile.
void TForm33::BindControls() {

  Bind(Cabecera, "Cabecera");
  Bind(BitEnglish, "BitEnglish");
  Bind(BitEspanol, "BitEspanol");
  Bind(Label20, "Label20");
  Bind(BtnPRIMERS, "BtnPRIMERS");
  Bind(BtnFindLP, "BtnFindLP");
  Bind(BtnReset, "BtnReset");
  Bind(BtnPRINT, "BtnPRINT");
  Bind(ButtonCERRAR, "ButtonCERRAR");
  // Until this line has run, MessagesInSpanish finds a null label and answers false, so a message
  // raised earlier during creation counts as English.
  Bind(LabelLanguaje, "LabelLanguaje");
  Bind(Edit4, "Edit4");

  Bind(ButtonABRIR, "ButtonABRIR");
  Bind(LabelOpen, "LabelOpen");
  Bind(LabelFile, "LabelFile");
  Bind(Label27, "Label27");
  Bind(ListFiles, "ListFiles");
  Bind(REsecuence, "REsecuence");

  Bind(SmoothPanel1, "SmoothPanel1");
  Bind(Label1, "Label1");
  Bind(EditLengthS, "EditLengthS");
  Bind(UpDown3, "UpDown3");
  Bind(Label3, "Label3");
  Bind(Label9, "Label9");
  Bind(EditGCS, "EditGCS");
  Bind(UpDown5, "UpDown5");
  Bind(Label8, "Label8");
  Bind(EdRangeGC, "EdRangeGC");
  Bind(UpDown1, "UpDown1");
  Bind(Label10, "Label10");
  Bind(ComboTM, "ComboTM");
  Bind(TMUser, "TMUser");
  Bind(Label21, "Label21");
  Bind(TMvar, "TMvar");
  Bind(UpDown4, "UpDown4");
  Bind(Label7, "Label7");
  Bind(Label30, "Label30");
  Bind(EditRepeat, "EditRepeat");
  Bind(UpDown2, "UpDown2");
  Bind(Label25, "Label25");
  Bind(Label31, "Label31");
  Bind(EditRepeatDint, "EditRepeatDint");
  Bind(UpDown10, "UpDown10");
  Bind(ButtonTM, "ButtonTM");
  Bind(SmoothButton3, "SmoothButton3");
  Bind(ProgressBar1, "ProgressBar1");

  Bind(ScrollBox1, "ScrollBox1");
  Bind(Image4, "Image4");
  Bind(SmoothLabelLength, "SmoothLabelLength");
  Bind(LabelAllPrimers, "LabelAllPrimers");

  Bind(Label13, "Label13");
  Bind(Label14, "Label14");
  Bind(Label16, "Label16");
  Bind(LBDifferent, "LBDifferent");
  Bind(Label17, "Label17");
  Bind(LBDifferentAS, "LBDifferentAS");
  Bind(Label18, "Label18");
  Bind(Bevel1, "Bevel1");
  Bind(Label11, "Label11");
  Bind(Label26, "Label26");
  Bind(LBSame, "LBSame");
  Bind(Label19, "Label19");
  Bind(LBSameAS, "LBSameAS");
  Bind(Label22, "Label22");
  Bind(LBSameAllS, "LBSameAllS");
  Bind(Label32, "Label32");
  Bind(LBSameAllAS, "LBSameAllAS");
  Bind(Label2, "Label2");

  Bind(PanelDelIn, "PanelDelIn");
  Bind(Label15, "Label15");
  Bind(Label4, "Label4");
  Bind(Label6, "Label6");
  Bind(Label12, "Label12");
  Bind(ListBoxSense, "ListBoxSense");
  Bind(ListBoxAntiSense, "ListBoxAntiSense");
  Bind(LBSEQ, "LBSEQ");

  Bind(Panel20, "Panel20");
  Bind(SmoothLabel2, "SmoothLabel2");
  Bind(Button6, "Button6");
  Bind(Button2, "Button2");
  Bind(Button3, "Button3");
  Bind(Button5, "Button5");
  Bind(Bevel2, "Bevel2");
  Bind(BitBtn2, "BitBtn2");
  Bind(BitBtn7, "BitBtn7");
  Bind(Excel1, "Excel1");
  Bind(ImageZev, "ImageZev");
  Bind(BitOPENDATABASE, "BitOPENDATABASE");
  Bind(BitBtn1, "BitBtn1");

  Bind(Panel2, "Panel2");
  Bind(Label23, "Label23");
  Bind(Image2, "Image2");
  Bind(Label24, "Label24");
  Bind(RadioButton1, "RadioButton1");
  Bind(RadioButton2, "RadioButton2");
  Bind(RadioButton5, "RadioButton5");
  Bind(RadioButton3, "RadioButton3");
  Bind(RadioButton4, "RadioButton4");

  Bind(Panel4, "Panel4");
  Bind(ButtonSec1En2, "ButtonSec1En2");
  Bind(FuncionSimDif, "FuncionSimDif");
  Bind(BtnClearList, "BtnClearList");
  Bind(BtnClearList2, "BtnClearList2");
  Bind(TipoSec, "TipoSec");
  Bind(RemoveForNucA, "RemoveForNucA");
  Bind(DibujaSecuencia, "DibujaSecuencia");
  Bind(ListSize, "ListSize");
  Bind(Deseleccionar, "Deseleccionar");
  Bind(FuncionDelIn, "FuncionDelIn");
  Bind(BtnBestPrimers, "BtnBestPrimers");
  Bind(Button1, "Button1");
  Bind(BtnRevisarLongitudSequences, "BtnRevisarLongitudSequences");
  Bind(LBSecA, "LBSecA");
  Bind(LBBestS, "LBBestS");
  Bind(LBBestAS, "LBBestAS");
  Bind(ListBox1, "ListBox1");
  Bind(ListBox2, "ListBox2");
  Bind(ListBox15, "ListBox15");
  Bind(ListBoxUnique, "ListBoxUnique");
  Bind(LBSecB, "LBSecB");
  Bind(LBSecAAS, "LBSecAAS");
  Bind(LBSecBAS, "LBSecBAS");
  Bind(REPaste, "REPaste");
  Bind(EditTemporal, "EditTemporal");
  Bind(RPrint, "RPrint");
  Bind(LabelTipeA, "LabelTipeA");
  Bind(Label5, "Label5");
  Bind(LabelUniqueAll, "LabelUniqueAll");

  Bind(Button4, "Button4");
  Bind(Button7, "Button7");

  Bind(OpenDialog1, "OpenDialog1");
  Bind(PrintDialog1, "PrintDialog1");
  Bind(MainMenu1, "MainMenu1");
  Bind(This1, "This1");
  Bind(MainMenuEs, "MainMenuEs");
  Bind(Ayuda1, "Ayuda1");
  Bind(PopMenuEn, "PopMenuEn");
  Bind(Cut1, "Cut1");
  Bind(Copy3, "Copy3");
  Bind(Paste3, "Paste3");
  Bind(SelectAll1, "SelectAll1");
  Bind(PopMenuEs, "PopMenuEs");
  Bind(Cortar1, "Cortar1");
  Bind(Copiar1, "Copiar1");
  Bind(Pegar1, "Pegar1");
  Bind(Seleccionartodo1, "Seleccionartodo1");
}

void TForm33::FormCreate(TObject*) {
  const int width = Screen->Width();
  const int height = Screen->Height();
  // Scaling goes first because the packing below reads Width() of the controls; widths taken
  // before it would leave gaps or overlaps.
  ScreenFit(*this, width, height);
  // Packing against the screen's edges, with the widths as scaled: the three
  // right-hand commands close up with 1-pixel gaps, the header spans the
  // screen and the example column runs down its right side.
  ButtonCERRAR->SetLeft(width - ButtonCERRAR->Width() - 10);
  // The row is packed from right to left, each button reading the Left just given to its
  // right-hand neighbour, so these lines cannot be reordered. With a 1920-pixel screen and three
  // buttons 100 wide, Close starts at 1810, Print at 1810 - 100 - 1 = 1709 and Clear all at 1709 -
  // 100 - 1 = 1608.
  BtnPRINT->SetLeft(ButtonCERRAR->Left() - BtnPRINT->Width() - 1);
  BtnReset->SetLeft(BtnPRINT->Left() - BtnReset->Width() - 1);
  Cabecera->SetWidth(width);
  // Keeps the same 10-pixel margin from the right edge as the Close button.
  Panel20->SetLeft(width - Panel20->Width() - 10);
  Panel20->SetHeight(height);
  // Goes through the button's click handler, so the starting captions, menus and language label
  // come from SwitchLanguage and not from whatever the layout holds.
  BitEnglish->Click();
}

// ---------------------------------------------------------------- language

void TForm33::BitEnglishClick(TObject*) { SwitchLanguage(false); }

void TForm33::BitEspanolClick(TObject*) { SwitchLanguage(true); }

// Sets every text it handles from scratch for the requested language, so it can be called
// repeatedly and in either direction. No separate flag is kept: the caption of LabelLanguaje is
// the record of the current language.
void TForm33::SwitchLanguage(bool spanish) {
  for (int i = 0; i < ComponentCount(); ++i) {
    // The static_cast below is unchecked, so this class test is what makes it valid. The size is
    // 10 in both languages, whatever the button had before.
    if (IsClass(Components(i), "TSmoothToggleButton")) {
      static_cast<TSmoothToggleButton*>(Components(i))->Appearance.Font().SetSize(10);
    }
  }
  // The Spanish texts of these three titles are longer, for Label26 43 characters against 34, and
  // get the smaller size.
  for (TLabel* title : {Label16, Label26, Label11}) title->Font().SetSize(spanish ? 12 : 14);
  // More than a display text: MessagesInSpanish compares it with exactly "Es", and BitBtn2Click
  // copies it to the single-sequence window. Changing either code here means changing its readers
  // too.
  LabelLanguaje->SetCaption(spanish ? "Es" : "En");
  SetCaption(spanish ? "Cebadores diferenciales" : "Quenvar. Multi-sequence");
  TPopupMenu* popup = spanish ? PopMenuEs : PopMenuEn;
  SetMenu(spanish ? MainMenuEs : MainMenu1);
  SetPopupMenu(popup);
  // The sequence box gets the same popup as the form, so its right-click menu follows the language
  // as well.
  REsecuence->SetPopupMenu(popup);
  // The repeat captions have a label per language, with gaps under the boxes.
  Label7->SetVisible(!spanish);
  // Label7 pairs with Label30 and Label25 with Label31, and one of each pair is visible at a time.
  // The two Spanish labels get no caption in this method.
  Label25->SetVisible(!spanish);
  Label30->SetVisible(spanish);
  Label31->SetVisible(spanish);

  // The texts are std::string and not const char* because some entries are built with Blanks, and
  // a pointer into such a temporary would dangle before the loop reads it. A control without an
  // entry, such as RadioButton4, keeps its caption through a switch.
  const struct {
    TControl* control;
    std::string english, spanish;
  } captions[] = {
      {LabelOpen, "Open or paste at least two sequences of nucleotides",
       "Abrir o pegar al menos dos secuencias de nucleótidos"},
      {ButtonCERRAR, "Close", "Cerrar"},
      {ButtonABRIR, "Open", "Abrir"},
      {BtnPRINT, "Print", "Imprimir"},
      {BtnReset, "Clear all", "Borrar todo"},
      {BtnPRIMERS, "Find unique/identical Primers", "Encontrar cebadores únicos/idénticos"},
      {BtnFindLP, "Find primers that detect length polymorhism", "Cebadores que detectan polimorfismo en longitud"},
      {SmoothButton3, "Default values", "Predeterminados"},
      {LabelUniqueAll, "Unique Primers in sequences", "Cebadores Unicos en secuencias"},
      {LabelFile, "Files", "Archivo"},
      {Label1, "Primer Length:", "Longitud cebador:"},
      {Label4, "Sense", "Sentido"},
      {Label6, "AntiSense", "AntiSentido"},
      {Label11, "Identical primers in pairs of sequences", "Cebadores idénticos en pares de secuencias"},
      {Label12, "Length between selected sense and antisense primers in pairs of sequences",
       "Longitud del amplicón entre los cebadores sentido y antisentido en cada par de secuencias comparadas" +
           Blanks(3)},
      {Label13, "Sense", "Sentido"},
      {Label14, "Antisense", "AntiSentido"},
      {Label15, "Pairs of identical primers in the sequences that detect length polymorphism" + Blanks(8),
       "Pares de cebadores idénticos en las secuencias que detectan polimorfismo de longitud"},
      {Label16, "Unique primers in sequences", "Cebadores únicos en secuencias"},
      {Label23, "Print selection", "Selección impresora"},
      {Label24, "Cancel", "Cancelar"},
      {Label26, "Identical primers in all sequences", "Cebadores idénticos en todas las secuencias"},
      {BitBtn2, "Primers in single DNA template", "Cebadores en un único DNA"},
      {BitBtn7, "Primer analysis", "Análisis de cebadores"},
      {RadioButton1, "Identical primers in pairs" + Blanks(3), "Cebadores idénticos en pares" + Blanks(3)},
      {RadioButton2, "Unique primers" + Blanks(4), "Cebadores únicos" + Blanks(3)},
      {RadioButton3, "All", "Todos"},
      {RadioButton5, "Identical primers in all" + Blanks(4), "Cebadores idénticos en todas" + Blanks(4)},
  };
  for (const auto& c : captions) c.control->SetCaption(spanish ? c.spanish : c.english);
  // Label7 and Label25 are hidden in Spanish; their captions stay.
  if (!spanish) {
    Label7->SetCaption("Allow primers with repeats of              nts (i.e:2=AA,3=AAA");
    Label25->SetCaption("with repeats of               dinucleotides (i.e:2=TATA,3=TATATA)");
  }

  // These controls hold their text in a caption object of their own, set through SetText, so they
  // cannot share the table above. The entries point into the controls and are used only within
  // this call.
  const struct {
    TSmoothCaption* caption;
    std::string english, spanish;
  } smooth_captions[] = {
      {&Cabecera->Caption, "Quenvar ", "Quenvar"},
      {&LabelAllPrimers->Caption,
       "All primers are shown 5'->3'. Click the lists to see the primer position in the graph or to select that "
       "primer for primer analysis" +
           Blanks(13),
       "Los cebadores se muestran 5'->3'. Click las listas para ver la posición del primer en la gráfica o para "
       "seleccionarlo en el análisis de oligonucleótidos" +
           Blanks(16)},
      {&SmoothLabel2->Caption, "Example Sequences", "Secuencias Ejemplo"},
      {&SmoothPanel1->Caption, "Primer conditions", "Condiciones de cebador"},
  };
  for (const auto& c : smooth_captions) c.caption->SetText(spanish ? c.spanish : c.english);
  // A menu item is not a TControl, so it fits neither table and is set by itself.
  This1->SetCaption(spanish ? "Ayuda" : "Help");
}

// ---------------------------------------------------------------- close and the single-sequence window

void TForm33::ButtonCERRARClick(TObject*) { Close(); }

void TForm33::BitBtn2Click(TObject*) {
  // Without a single-sequence window the click does nothing.
  if (!Form23) return;
  Form23->Show();
  Form23->SetWindowState(wsMaximized);
  // The label is written before the click, so that the language button's handler runs with this
  // window's code, "En" or "Es", already in place.
  Form23->LabelLanguaje->SetCaption(LabelLanguaje->Caption());
  Form23->ButtonIDIOMA->Click();
}

// Empty, but RegisterFrameHandlers takes its address, so removing it means removing its table
// entry and any use of the name in the layout.
void TForm33::REsecuenceMouseLeave(TObject*) {}

// Empty and registered in the same way: a change to REPaste's text starts no work here.
void TForm33::REPasteChange(TObject*) {}

}  // namespace quenvar
