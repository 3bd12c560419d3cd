// Single-sequence primer design window: creation, packing, the language
// switch, Close and the logo's cursor. The other concerns' handlers live in
// the files beside this one and register themselves before the layout is read.
//
// Sections: creation - language - close and cursor.
#include "singlesequence/primers_form23.h"

#include "forms/window_layouts.h"
#include "toolkit/screen_fit.h"

namespace quenvar {

// Builds the primer window, places its top buttons and side panel, and switches its texts between
// English and Spanish. The constructor registers handlers, reads the layout and binds the control
// pointers, in that order, since the later steps and the handlers work through those pointers. The
// current language is kept in the caption of LabelLanguaje. The flag buttons write it and click
// ButtonIDIOMA, whose handler reads it and calls SwitchLanguage; FormShow takes the same path
// without changing the flag.
TForm23* Form23 = nullptr;

// ---------------------------------------------------------------- creation

TForm23::TForm23(TComponent* owner) : TForm(owner) {
  AppWindow = true;
  RegisterSmoothControls();
  RegisterWindowLayouts();
  // Every concern registers its handlers before the layout names them.
  RegisterFrameHandlers();
  RegisterConditionHandlers();
  RegisterInputHandlers();
  RegisterSearchHandlers();
  RegisterResultHandlers();
  RegisterOutputHandlers();
  RegisterPrintHandlers();
  // The registrations above must be complete by now, because the layout refers to handlers by
  // their registered names.
  ReadLayout("TForm23");
  // Binding needs the controls that the layout has just made, and it must come before DoCreate
  // because FormCreate uses pointers such as Registro and ButtonCERRAR.
  BindControls();
  DoCreate();
}

// Pairs each handler name with a member function. The names are plain strings that the compiler
// cannot check, so renaming a method here does not rename it in the layout.
void TForm23::RegisterFrameHandlers() {
  const struct {
    const char* name;
    void (TForm23::*handler)(TObject*);
  } handlers[] = {
      {"FormCreate", &TForm23::FormCreate},
      {"FormShow", &TForm23::FormShow},
      {"ButtonIDIOMAClick", &TForm23::ButtonIDIOMAClick},
      {"BitEnglishClick", &TForm23::BitEnglishClick},
      {"BitEspanolClick", &TForm23::BitEspanolClick},
      {"ButtonCERRARClick", &TForm23::ButtonCERRARClick},
      {"ImageZevMouseEnter", &TForm23::ImageZevMouseEnter},
      {"RegistroClick", &TForm23::RegistroClick},
  };
  for (const auto& h : handlers) {
    // The member pointer is copied into the closure because the table is local and is gone when
    // this method returns. The closure also holds this, so it must not be called after the window
    // is destroyed.
    RegisterHandler(h.name, [this, handler = h.handler](TObject* sender) { (this->*handler)(sender); });
  }
}

// Ties each member pointer to the control of the same name. The string must match the layout's
// name, and a control added to the class needs its own line here before any handler can use its
// pointer.
void TForm23::BindControls() {
  Bind(Cabecera, "Cabecera");
  Bind(BitEnglish, "BitEnglish");
  Bind(BitEspanol, "BitEspanol");
  Bind(BtnPRIMERS, "BtnPRIMERS");
  Bind(SmoothButton1, "SmoothButton1");
  Bind(SmoothButton2, "SmoothButton2");
  Bind(DateTimePicker1, "DateTimePicker1");
  // FormCreate packs this button and the next two from the right edge, using their widths after
  // scaling.
  Bind(BtnReset, "BtnReset");
  Bind(ButtonPRINT, "ButtonPRINT");
  Bind(ButtonCERRAR, "ButtonCERRAR");
  Bind(ButtonIDIOMA, "ButtonIDIOMA");

  Bind(ButtonABRIR, "ButtonABRIR");
  Bind(ButtonSALVAR, "ButtonSALVAR");
  Bind(SmoothLabelLength, "SmoothLabelLength");
  Bind(LabelOpen, "LabelOpen");
  Bind(EditFile, "EditFile");
  Bind(RichEdit2, "RichEdit2");

  Bind(SmoothPanel1, "SmoothPanel1");
  Bind(Label2, "Label2");
  Bind(EditLengthS, "EditLengthS");
  Bind(UpDown8, "UpDown8");
  Bind(Label7, "Label7");
  Bind(EditLengthAS, "EditLengthAS");
  Bind(UpDown9, "UpDown9");
  Bind(Label3, "Label3");
  Bind(EditGCS, "EditGCS");
  Bind(UpDown5, "UpDown5");
  Bind(Label5, "Label5");
  Bind(EdRangeGC, "EdRangeGC");
  Bind(UpDown1, "UpDown1");
  Bind(Label6, "Label6");
  Bind(TMUser, "TMUser");
  Bind(Label8, "Label8");
  Bind(TMvar, "TMvar");
  Bind(UpDown3, "UpDown3");
  Bind(TMUserAs, "TMUserAs");
  Bind(Label9, "Label9");
  Bind(TMVarAs, "TMVarAs");
  Bind(UpDown4, "UpDown4");
  Bind(ComboTM, "ComboTM");
  Bind(Label28, "Label28");
  Bind(Label10, "Label10");
  Bind(EditRepeat, "EditRepeat");
  Bind(Edit1, "Edit1");
  Bind(UpDown2, "UpDown2");
  Bind(Label25, "Label25");
  Bind(EditDINT, "EditDINT");
  Bind(Edit2, "Edit2");
  Bind(UpDown10, "UpDown10");
  Bind(Label4, "Label4");
  Bind(Label12, "Label12");
  Bind(EditLengthMin, "EditLengthMin");
  Bind(UpDown6, "UpDown6");
  Bind(Label13, "Label13");
  Bind(EditLengthMax, "EditLengthMax");
  Bind(UpDown7, "UpDown7");
  Bind(LabelEnterPrimer, "LabelEnterPrimer");
  Bind(EditEnterPrimer, "EditEnterPrimer");
  Bind(ButtonTM, "ButtonTM");
  Bind(ButtonTMAS, "ButtonTMAS");
  Bind(SmoothButton3, "SmoothButton3");
  Bind(ProgressBar1, "ProgressBar1");

  Bind(SmoothLabel3, "SmoothLabel3");
  Bind(Label32, "Label32");
  Bind(Label33, "Label33");
  Bind(ListBoxSense, "ListBoxSense");
  Bind(ListBoxAntiSense, "ListBoxAntiSense");
  Bind(Label26, "Label26");
  Bind(Label27, "Label27");
  Bind(ButtonFindS, "ButtonFindS");
  Bind(ButtonFindAS, "ButtonFindAS");
  Bind(PanelFind, "PanelFind");
  Bind(EditFind, "EditFind");
  Bind(Image3, "Image3");
  Bind(Image2, "Image2");

  Bind(Panel5, "Panel5");
  Bind(Image4, "Image4");
  Bind(Panel2, "Panel2");
  // SwitchLanguage takes the address of this control's Caption member, so the pointer must be
  // bound before the first language switch.
  Bind(SmoothLabel4, "SmoothLabel4");
  Bind(Label22, "Label22");
  Bind(Edit27, "Edit27");
  Bind(Label15, "Label15");
  Bind(Label17, "Label17");
  Bind(Label18, "Label18");
  Bind(Label19, "Label19");
  Bind(Label20, "Label20");
  Bind(Label14, "Label14");
  Bind(Edit19, "Edit19");
  Bind(Edit24, "Edit24");
  Bind(Edit25, "Edit25");
  Bind(Edit26, "Edit26");
  Bind(Label16, "Label16");
  Bind(Edit28, "Edit28");
  Bind(Edit29, "Edit29");
  Bind(Edit30, "Edit30");
  Bind(Edit31, "Edit31");
  Bind(Label21, "Label21");
  Bind(EditTMAmplicon, "EditTMAmplicon");

  Bind(Panel20, "Panel20");
  Bind(ButtonExample, "ButtonExample");
  Bind(BitBtn8, "BitBtn8");
  Bind(BitBtn7, "BitBtn7");
  Bind(Excel1, "Excel1");
  Bind(BtnOrvel, "BtnOrvel");
  Bind(ImageZev, "ImageZev");
  Bind(BitOPENDATABASE, "BitOPENDATABASE");
  Bind(BitBtn1, "BitBtn1");

  Bind(FuncionPrimerSense, "FuncionPrimerSense");
  Bind(FuncionPrimerAS, "FuncionPrimerAS");

  Bind(Panel4, "Panel4");
  Bind(Label1, "Label1");
  // Its caption is the window's language flag, "En" or "Es", and not just a displayed text.
  // Changing it alone does not translate anything until ButtonIDIOMA is clicked.
  Bind(LabelLanguaje, "LabelLanguaje");
  Bind(RichEdit1, "RichEdit1");
  Bind(ListBoxSave, "ListBoxSave");
  Bind(ListBox1, "ListBox1");
  Bind(RPrint, "RPrint");
  Bind(Edit20, "Edit20");
  Bind(Edit21, "Edit21");
  Bind(Edit32, "Edit32");
  Bind(Edit33, "Edit33");
  Bind(EditTemporal, "EditTemporal");
  Bind(Panel1, "Panel1");
  Bind(RadioSense, "RadioSense");
  Bind(RadioASense, "RadioASense");
  Bind(RadioSenseAS, "RadioSenseAS");
  Bind(TipoSecuencia, "TipoSecuencia");
  Bind(RemoveForNuc, "RemoveForNuc");
  Bind(FuncionQuitaEspaciosNumerosPuntos, "FuncionQuitaEspaciosNumerosPuntos");
  Bind(BtnEscribir, "BtnEscribir");
  Bind(BtnClearList, "BtnClearList");
  // Clicked from code in FormCreate, so this binding is needed even if the user never presses the
  // control.
  Bind(Registro, "Registro");
  Bind(ButtonSEGMENT, "ButtonSEGMENT");
  Bind(BtnTagSequence, "BtnTagSequence");
  Bind(FuncionPrimer, "FuncionPrimer");
  Bind(FuncionPrimerPrimer, "FuncionPrimerPrimer");

  Bind(OpenDialog1, "OpenDialog1");
  Bind(SaveDialog1, "SaveDialog1");
  Bind(PrintDialog1, "PrintDialog1");
  Bind(FontDialog1, "FontDialog1");
  // The main menus and the pop-up menus come in English and Spanish pairs. SwitchLanguage attaches
  // one of each pair and leaves the other bound for the next switch.
  Bind(MainMenuEn, "MainMenuEn");
  Bind(Help1, "Help1");
  Bind(MainMenuEs, "MainMenuEs");
  Bind(Ayuda1, "Ayuda1");
  Bind(PopupMenu1En, "PopupMenu1En");
  Bind(Cut3, "Cut3");
  Bind(Copy3, "Copy3");
  Bind(Paste3, "Paste3");
  Bind(PopupMenu1Es, "PopupMenu1Es");
  Bind(MenuItem15, "MenuItem15");
  Bind(MenuItem16, "MenuItem16");
  Bind(MenuItem17, "MenuItem17");
}

void TForm23::FormCreate(TObject*) {
  // The file-type keys come first, before the window is scaled. Nothing they
  // do may stop the window from being made: a failure is shown and creation
  // goes on.
  try {
    Registro->Click();
  } catch (const Exception& e) {
    Application->ShowException(e);
  }
  // The screen size is read once, so scaling and the packing below work from the same numbers.
  const int width = Screen->Width();
  const int height = Screen->Height();
  // Scaling must come before the packing, which reads each control's Width; positions computed
  // from unscaled widths would leave gaps or overlaps.
  ScreenFit(*this, width, height);
  // Packing against the screen's edges, with the widths as scaled.
  ButtonCERRAR->SetLeft(width - ButtonCERRAR->Width() - 10);
  // Packing runs from right to left, as each button is placed from the Left of the one before it.
  // On a screen 1920 wide with three buttons of 100, ButtonCERRAR lands at 1810, ButtonPRINT at
  // 1709 and BtnReset at 1608.
  ButtonPRINT->SetLeft(ButtonCERRAR->Left() - ButtonPRINT->Width() - 1);
  BtnReset->SetLeft(ButtonPRINT->Left() - BtnReset->Width() - 1);
  // Uses the same 10-pixel right margin as ButtonCERRAR, so their right edges line up.
  Panel20->SetLeft(width - Panel20->Width() - 10);
  Panel20->SetHeight(height);
  Cabecera->SetWidth(width);
  // Set directly: a round trip through the locale's date text could fail.
  DateTimePicker1->SetDate(Today());
}

// Goes through the language button so that the texts match the flag whenever the window is shown,
// whatever captions the layout gave.
void TForm23::FormShow(TObject*) { ButtonIDIOMA->Click(); }

// ---------------------------------------------------------------- language

void TForm23::BitEnglishClick(TObject*) {
  // The flag is set before the click because the click's handler reads it; in the other order the
  // previous language would be applied again.
  LabelLanguaje->SetCaption("En");
  ButtonIDIOMA->Click();
}

void TForm23::BitEspanolClick(TObject*) {
  LabelLanguaje->SetCaption("Es");
  ButtonIDIOMA->Click();
}

// A flag other than "En" or "Es" changes nothing.
void TForm23::ButtonIDIOMAClick(TObject*) {
  // SwitchLanguage does not touch the flag, so at most one of these two tests succeeds in a single
  // click.
  if (LabelLanguaje->Caption() == "Es") SwitchLanguage(true);
  if (LabelLanguaje->Caption() == "En") SwitchLanguage(false);
}

// Sets each text outright from the argument and does not look at the previous language, so
// repeating a call with the same value gives the same captions.
void TForm23::SwitchLanguage(bool spanish) {
  // Only Spanish sets the toggle buttons' fonts, so they stay at 10 points
  // after a switch back; the walk starts at the second component.
  if (spanish) {
    for (int i = 1; i < ComponentCount(); ++i) {
      if (IsClass(Components(i), "TSmoothToggleButton")) {
        // The cast is unchecked, so it relies on the class test just above; components of other
        // classes must not reach it.
        static_cast<TSmoothToggleButton*>(Components(i))->Appearance.Font().SetSize(10);
      }
    }
  }
  SetCaption(spanish ? "Cebadores (PCR)" : "Primers (PCR)");
  Cabecera->Caption.SetText(spanish ? "Quenvar" : "Quenvar ");
  // Both menus were bound at creation, so switching only changes which one is attached and builds
  // nothing.
  SetMenu(spanish ? MainMenuEs : MainMenuEn);
  // The result lists keep the English pop-up menu in both languages.
  RichEdit2->SetPopupMenu(spanish ? PopupMenu1Es : PopupMenu1En);

  // The table is filled from the bound pointers on each call, so this method cannot run before
  // BindControls. A control whose caption should follow the language needs a row here with both
  // texts; one that is not listed keeps its current caption.
  const struct {
    TControl* control;
    const char* english;
    const char* spanish;
  } captions[] = {
      {ButtonCERRAR, "Close", "Cerrar"},
      {ButtonABRIR, "Open", "Abrir"},
      {ButtonPRINT, "Print", "Imprimir"},
      {ButtonSALVAR, "Save", "Salvar"},
      {BtnReset, "Clear all", "Borrar todo"},
      {BitBtn8, "Primers in different sequences", "Cebadores en diferentes secuencias"},
      {BitBtn7, "Primer analysis", "Análisis de oligonucleótidos"},
      {BtnPRIMERS, "Find pairs of primers", "Encontrar pares de primers"},
      {SmoothButton1, "Only Sense", "Solo Sentido"},
      {SmoothButton2, "Only AntiSense", "Solo AntiSentido"},
      {Label2, "Length Sense", "Longitud Sentido"},
      {Label7, "Length AntiSense", "Longitud AntiSentido"},
      {Label10, "Nucleotide repeat", "Repetición de nt"},
      {Label14, "Amount ", "Cantidad "},
      {Label22, "Length ", "Longitud"},
      {LabelEnterPrimer, "Find pairs using the primer:", "Encontrar pares usando el cebador:"},
      {Label32, "Sense 5'-3'", "Sentido 5'-3'"},
      {Label33, "Antisense 3'-5'", "Antisentido 3'-5'"},
      {Label4, "DNA length between primers", "Longitud ADN entre cebadores"},
      {SmoothButton3, "Default values", "Predeterminados"},
      {Label25, "Dinucleotide repeats:", "Repetición de dinucleotidos:"},
      {Label28, "Allow primers with:", "Permitir cebadores con:"},
      {LabelOpen, "Open or paste one sequence of nucleotides", "Abra o pegue una secuencia de nucleótidos"},
  };
  for (const auto& c : captions) c.control->SetCaption(spanish ? c.spanish : c.english);

  // These captions are TSmoothCaption objects set with SetText, so they cannot share the table
  // above, which goes through TControl and SetCaption. The addresses point into the controls and
  // are used only during this call.
  const struct {
    TSmoothCaption* caption;
    const char* english;
    const char* spanish;
  } smooth_captions[] = {
      {&SmoothLabel4->Caption, "Amplicon properties", "Propiedades Amplicon"},
      {&SmoothLabel3->Caption, "Click on lists to select primers and display the PCR product properties",
       "Clic en una de las listas para seleccionar cebadores y mostrar el producto de PCR"},
      {&SmoothPanel1->Caption, "Primer conditions", "Condiciones"},
  };
  for (const auto& c : smooth_captions) c.caption->SetText(spanish ? c.spanish : c.english);
}

// ---------------------------------------------------------------- close and cursor

// This window is not the main window: closing hides it.
void TForm23::ButtonCERRARClick(TObject*) { Close(); }

// The cursor is set on the image itself, so it needs no reset when the mouse leaves, and setting
// it again on each entry changes nothing.
void TForm23::ImageZevMouseEnter(TObject*) { ImageZev->SetCursor(crHandPoint); }

}  // namespace quenvar
