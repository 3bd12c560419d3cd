// Primer-pair analysis window: creation, screen fit, language, the resets, the
// clipboard menu, the analysis run, the conversions and the three prints. The
// numbers, listings and report lines come from the analysis core.
//
// Sections: creation - language - resets and clipboard - analysis -
// conversions - print.
#include "analysis/primersanalysis_form26.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "analysis/analysis_report.h"
#include "analysis/complementarity_listing.h"
#include "analysis/primer_conversion.h"
#include "forms/window_layouts.h"
#include "multisequence/primers2sequences_form33.h"
#include "singlesequence/primers_form23.h"
#include "toolkit/screen_fit.h"

namespace quenvar {

// Drives the primer-pair window: it connects the layout to the handlers, then passes edits, button
// clicks and conversions to one analysis run. BtnAnalysisClick gets the complete outcome from
// AnalysePrimerPair and shows it step by step, with lists that fetch their lines on demand.
// Writing cleaned text back to a primer box would start a nested run, so writing_back_ holds the
// change handlers off meanwhile. Printing is a chain: BtnPRINTClick asks once and prints the first
// document, then clicks Button2, which clicks Button3, with RPrint as the shared page.
TForm26* Form26 = nullptr;

namespace {

// A missing label counts as not Spanish.
bool FlagIsSpanish(const TLabel* language_label) {
  return language_label && language_label->Caption() == "Es";
}

// The list shows the listing's lines as it asks for them (a long primer pair
// makes gigabytes of lines), and the work list shares them.
void ShowListing(TListBox* list, TListBox* work, ListingLines listing) {
  // Must be read before the listing is moved away on the next line.
  const int count = listing.Count();
  // The row callback owns a share of the listing, so the lines stay available after this function
  // returns and the caller's run is gone.
  auto lines = std::make_shared<const ListingLines>(std::move(listing));
  list->Items()->AssignRows(count, [lines](int i) { return lines->Line(i); });
  work->Items()->Assign(*list->Items());
}

const char* const kSpanishHelpText =
    "Esta hoja muestra dos lista de auto-complementariedad de cebadores y otra lista de los pares "
    "de las alineaciones de los pares de cebadores sentido-antisentido. Los cebadores están "
    "escritos en direcciones opuestas y constituyen un par de líneas. En cada par, la segunda "
    "línea se mueve de forma consecutiva a la izquierda. Para cada posición, un guión en la "
    "segunda línea indica que no hay complementariedad de bases, mientras que el nucleótido "
    "indica la complementariedad.";

}  // namespace

// ---------------------------------------------------------------- creation

TForm26::TForm26(TComponent* owner) : TForm(owner) {
  AppWindow = true;
  RegisterSmoothControls();
  RegisterWindowLayouts();
  // Pairs the handler names with the members that carry them out. The compiler cannot check the
  // strings, so a renamed handler needs its string kept in step with the layout.
  const struct {
    const char* name;
    void (TForm26::*handler)(TObject*);
  } handlers[] = {
      {"FormCreate", &TForm26::FormCreate},
      {"BtnPANTALLAClick", &TForm26::BtnPANTALLAClick},
      {"ButtonIDIOMAClick", &TForm26::ButtonIDIOMAClick},
      {"BtnResetClick", &TForm26::BtnResetClick},
      {"BtnReset2Click", &TForm26::BtnReset2Click},
      {"ButtonCERRARClick", &TForm26::ButtonCERRARClick},
      {"Paste3Click", &TForm26::Paste3Click},
      {"Cut1Click", &TForm26::Cut1Click},
      {"Copy3Click", &TForm26::Copy3Click},
      {"Edit1Change", &TForm26::Edit1Change},
      {"Edit12Change", &TForm26::Edit12Change},
      {"BtnAnalysisClick", &TForm26::BtnAnalysisClick},
      {"ReversaPrimersClick", &TForm26::ReversaPrimersClick},
      {"ConvertASClick", &TForm26::ConvertASClick},
      {"ConvertSClick", &TForm26::ConvertSClick},
      {"BtnPRINTClick", &TForm26::BtnPRINTClick},
      {"Button2Click", &TForm26::Button2Click},
      {"Button3Click", &TForm26::Button3Click},
  };
  for (const auto& h : handlers) {
    // The member pointer is copied into the callback, since the table is a local that ends with
    // the constructor. The callback also holds this, so it must not be called after the window is
    // destroyed.
    RegisterHandler(h.name, [this, handler = h.handler](TObject* sender) { (this->*handler)(sender); });
  }
  // Read after the handlers are registered and before the members are bound to its components.
  ReadLayout("TForm26");

  // The handlers use the bound members without a null check, so a component renamed in the layout
  // must be renamed here as well.
  Bind(Cabecera, "Cabecera");
  Bind(Memo2, "Memo2");
  Bind(BtnAnalysis, "BtnAnalysis");
  // The button's click is a long step: what the user does meanwhile is
  // dropped. The live runs of the boxes are not, so no keystroke typed
  // after one is lost.
  BtnAnalysis->OnClick = [this](TObject* sender) {
    // Lasts until the lambda returns and so covers the whole run. The change and paste handlers
    // call BtnAnalysisClick directly and open no such scope.
    const BusyScope busy;
    BtnAnalysisClick(sender);
  };
  Bind(BtnReset, "BtnReset");
  Bind(BtnPRINT, "BtnPRINT");
  Bind(ButtonCERRAR, "ButtonCERRAR");
  Bind(LabelLanguaje, "LabelLanguaje");

  Bind(Panel4, "Panel4");
  Bind(SmoothLabel1, "SmoothLabel1");
  Bind(Edit1, "Edit1");
  Bind(Edit22, "Edit22");
  Bind(Edit2, "Edit2");
  Bind(Edit3, "Edit3");
  Bind(Edit4, "Edit4");
  Bind(Edit9, "Edit9");
  Bind(Edit24, "Edit24");
  Bind(Edit10, "Edit10");
  Bind(Edit5, "Edit5");
  Bind(Edit6, "Edit6");
  Bind(Edit7, "Edit7");
  Bind(Edit8, "Edit8");
  Bind(ConvertAS, "ConvertAS");
  Bind(Label12, "Label12");
  Bind(Label13, "Label13");
  Bind(Label17, "Label17");
  Bind(Label20, "Label20");
  Bind(Label29, "Label29");
  Bind(Label30, "Label30");
  Bind(Label38, "Label38");
  Bind(Label40, "Label40");
  Bind(Label41, "Label41");
  Bind(Label42, "Label42");

  Bind(Panel3, "Panel3");
  Bind(SmoothLabel2, "SmoothLabel2");
  Bind(Edit12, "Edit12");
  Bind(Edit23, "Edit23");
  Bind(Edit11, "Edit11");
  Bind(Edit13, "Edit13");
  Bind(Edit14, "Edit14");
  Bind(Edit25, "Edit25");
  Bind(Edit15, "Edit15");
  Bind(Edit16, "Edit16");
  Bind(Edit17, "Edit17");
  Bind(Edit18, "Edit18");
  Bind(Edit19, "Edit19");
  Bind(Edit20, "Edit20");
  Bind(ConvertS, "ConvertS");
  Bind(Label14, "Label14");
  Bind(Label16, "Label16");
  Bind(Label18, "Label18");
  Bind(Label10, "Label10");
  Bind(Label6, "Label6");
  Bind(Label7, "Label7");
  Bind(Label8, "Label8");
  Bind(Label9, "Label9");
  Bind(Label21, "Label21");
  Bind(Label11, "Label11");

  Bind(SmoothLabel3, "SmoothLabel3");
  Bind(SmoothLabel5, "SmoothLabel5");
  Bind(SmoothLabel4, "SmoothLabel4");
  Bind(ScrollBox1, "ScrollBox1");
  Bind(ScrollBox3, "ScrollBox3");
  Bind(ScrollBox2, "ScrollBox2");
  Bind(ListBox1, "ListBox1");
  Bind(ListBox3, "ListBox3");
  Bind(ListBox2, "ListBox2");

  Bind(BtnPANTALLA, "BtnPANTALLA");
  Bind(ButtonIDIOMA, "ButtonIDIOMA");
  Bind(BtnReset2, "BtnReset2");
  Bind(ReversaPrimers, "ReversaPrimers");
  Bind(Button2, "Button2");
  Bind(Button3, "Button3");
  Bind(RPrint, "RPrint");
  Bind(ListBoxA, "ListBoxA");
  Bind(ListBoxB, "ListBoxB");
  Bind(ListBoxC, "ListBoxC");
  Bind(Image8, "Image8");

  Bind(PrintDialog1, "PrintDialog1");
  Bind(PopupMenu1, "PopupMenu1");
  Bind(Cut1, "Cut1");
  Bind(Copy3, "Copy3");
  Bind(Paste3, "Paste3");
  Bind(MainMenuEn, "MainMenuEn");
  Bind(MainMenuEs, "MainMenuEs");
  // Comes last because FormCreate clicks two buttons whose handlers use the members bound above.
  DoCreate();
}

// Only the window that Form26 points to moves the pointer. It is cleared first, so it stays null
// when no other window of this type is found.
TForm26::~TForm26() {
  if (Form26 != this) return;
  Form26 = nullptr;
  if (!Application) return;
  // Runs from the highest index down, so the last such window in the list takes over. This window
  // may still be listed, hence the comparison with this.
  for (int i = Application->ComponentCount() - 1; i >= 0; --i) {
    if (auto* other = dynamic_cast<TForm26*>(Application->Components(i)); other && other != this) {
      Form26 = other;
      return;
    }
  }
}

// Goes through the buttons' clicks, so opening the window and pressing the buttons share the same
// code.
void TForm26::FormCreate(TObject*) {
  BtnPANTALLA->Click();
  ButtonIDIOMA->Click();
}

void TForm26::BtnPANTALLAClick(TObject*) {
  const int width = Screen->Width();
  // The fit comes first because the placements below read the sizes and positions it leaves.
  ScreenFit(*this, width, Screen->Height());
  // The three right-hand buttons close up against the screen's right edge.
  ButtonCERRAR->SetLeft(width - ButtonCERRAR->Width() - 10);
  // Each button is placed from the one on its right, so the order matters. With a width of 1920
  // and buttons 80 wide, ButtonCERRAR goes to 1830, BtnPRINT to 1749 and BtnReset to 1668.
  BtnPRINT->SetLeft(ButtonCERRAR->Left() - BtnPRINT->Width() - 1);
  BtnReset->SetLeft(BtnPRINT->Left() - BtnReset->Width() - 1);
  Cabecera->SetWidth(width);
  // Lines the button up with the heading of the sense listing, after the fit has placed that
  // heading.
  BtnAnalysis->SetLeft(SmoothLabel3->Left());
}

// ---------------------------------------------------------------- language

void TForm26::ButtonIDIOMAClick(TObject*) {
  // Only the other windows' flags count; there is no way back to English.
  const bool spanish = (Form23 && FlagIsSpanish(Form23->LabelLanguaje)) ||
                       (Form33 && FlagIsSpanish(Form33->LabelLanguaje));
  // Returning here leaves the captions and the flag as they stand.
  if (!spanish) return;
  // This caption is also the language flag that the messages and the conversion question read, so
  // it must stay exactly "Es".
  LabelLanguaje->SetCaption("Es");
  SetCaption("Análisis de oligo");
  Cabecera->Caption.SetText("Análisis de oligos");
  Label12->SetCaption("Posición en la secuencia");
  Label14->SetCaption("Posición en la secuencia");
  Label13->SetCaption("pb");
  Label16->SetCaption("pb");
  Label17->SetCaption("Fosfato incluido");
  Label18->SetCaption("Fosfato incluido");
  BtnAnalysis->SetCaption("Análisis");
  SmoothLabel3->Caption.SetText("Autocomplementaridad del cebador sentido");
  SmoothLabel5->Caption.SetText("Complementaridad entre los dos cebadores");
  SmoothLabel4->Caption.SetText("Autocomplementaridad del cebador antisentido");
  ConvertAS->SetCaption("Convertir antisentido");
  ConvertS->SetCaption("Convertir sentido");
  SmoothLabel1->Caption.SetText("Sentido");
  SmoothLabel2->Caption.SetText("Antisentido");
  Label29->SetCaption("Longitud");
  Label6->SetCaption("Longitud");
  Label30->SetCaption("Contenido GC");
  Label7->SetCaption("Contenido GC");
  Label38->SetCaption("Peso molecular");
  Label8->SetCaption("Peso molecular");
  Label40->SetCaption("Temperatura de fundido");
  Label9->SetCaption("Temperatura de fundido");
  Label20->SetCaption("base");
  Label10->SetCaption("base");
  Label42->SetCaption("sal (50 mM Na)");
  Label11->SetCaption("sal (50 mM Na)");
  ButtonCERRAR->SetCaption("Cerrar");
  BtnPRINT->SetCaption("Imprimir");
  BtnReset->SetCaption("Borrar todo");
  // Needs a first entry in the Spanish menu.
  MainMenuEs->Items()->Items(0)->SetCaption("Ayuda");
  SetMenu(MainMenuEs);
  Memo2->SetText(kSpanishHelpText);
}

// ---------------------------------------------------------------- resets and clipboard

void TForm26::BtnResetClick(TObject*) {
  // Exact class names: the rich edit and the memo are not edits here.
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* component = Components(i);
    // Emptying Edit1 or Edit12 starts no analysis, because their change handlers return on empty
    // text.
    if (IsClass(component, "TEdit")) static_cast<TEdit*>(component)->SetText("");
    else if (IsClass(component, "TListBox")) static_cast<TListBox*>(component)->Clear();
  }
  // Brings back the button that a run with an antisense primer hides.
  BtnAnalysis->SetVisible(true);
}

// Clears the output of the previous run and keeps its input. BtnAnalysisClick clicks this button
// before filling the panels, so a panel without new results stays empty.
void TForm26::BtnReset2Click(TObject*) {
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* component = Components(i);
    if (IsClass(component, "TEdit")) {
      const String& name = component->Name();
      // The two primers and their two positions are what the user typed. A new input box must be
      // added here, or the next run would erase it.
      if (name == "Edit1" || name == "Edit12" || name == "Edit22" || name == "Edit23") continue;
      static_cast<TEdit*>(component)->SetText("");
    } else if (IsClass(component, "TListBox")) {
      static_cast<TListBox*>(component)->Clear();
    }
  }
}

void TForm26::ButtonCERRARClick(TObject*) { Close(); }

// The run follows whichever box has the focus, or neither. With both primer boxes empty it shows
// the message asking for a sequence.
void TForm26::Paste3Click(TObject*) {
  if (Edit1->Focused()) Edit1->PasteFromClipboard();
  if (Edit12->Focused()) Edit12->PasteFromClipboard();
  BtnAnalysisClick(BtnAnalysis);
}

// Calls no analysis itself. Text left after the cut is analysed through the change handler, while
// a box cut empty leaves the earlier results on view.
void TForm26::Cut1Click(TObject*) {
  if (Edit1->Focused()) Edit1->CutToClipboard();
  else if (Edit12->Focused()) Edit12->CutToClipboard();
}

void TForm26::Copy3Click(TObject*) {
  if (Edit1->Focused()) Edit1->CopyToClipboard();
  else if (Edit12->Focused()) Edit12->CopyToClipboard();
}

// ---------------------------------------------------------------- analysis

void TForm26::Edit1Change(TObject*) {
  // An empty box is ignored so that resets and conversions can clear it without raising the
  // message for empty input.
  if (writing_back_ || Edit1->Text().empty()) return;
  BtnAnalysisClick(BtnAnalysis);
  // A run with a sense primer alone leaves the buttons unchanged, so the reset button has to be
  // shown here.
  BtnReset->SetVisible(true);
}

void TForm26::Edit12Change(TObject*) {
  // Convert relies on this return when it empties the target box before refilling it.
  if (writing_back_ || Edit12->Text().empty()) return;
  BtnAnalysisClick(BtnAnalysis);
  BtnReset->SetVisible(true);
}

// The order is a contract with write_panel and PanelOf: A, G, C, T, length, GC, weight, basic Tm,
// simple Tm, salt Tm. A swap would compile and show values in the wrong boxes.
TForm26::ResultBoxes TForm26::SenseResultBoxes() const {
  return {Edit5, Edit6, Edit7, Edit8, Edit2, Edit3, Edit4, Edit9, Edit24, Edit10};
}

// Same order as the sense panel, although the box numbers do not follow it: Edit25 holds the basic
// Tm and Edit15 the simple one.
TForm26::ResultBoxes TForm26::AntisenseResultBoxes() const {
  return {Edit17, Edit18, Edit19, Edit20, Edit11, Edit13, Edit14, Edit25, Edit15, Edit16};
}

// Writes only when blank removal changed something: "ac gt" is replaced by "acgt", while "acgt" is
// left alone and raises no change.
void TForm26::WriteBackPrimer(TEdit* box, const String& text) {
  if (box->Text() == text) return;
  // The run that is going on carries on with the cleaned text; a nested run
  // would add its listings to the lists a second time. Of the change
  // handler only its last step is left to do.
  writing_back_ = true;
  box->SetText(text);
  writing_back_ = false;
  if (!text.empty()) BtnReset->SetVisible(true);
}

// With a flag other than "En" or "Es" there is no text and the run goes on without a box.
void TForm26::ShowAnalysisMessage(AnalysisMessage message) {
  const auto text = MessageText(message, LabelLanguaje->Caption());
  if (text && Application) Application->MessageBox(*text, kMessageCaption, MB_OK, ButtonLanguage(*this));
}

// The outcome is computed in full before anything is shown, so the boxes are read once, at the
// start. What follows only applies it.
void TForm26::BtnAnalysisClick(TObject*) {
  PrimerPairAnalysis run = AnalysePrimerPair(Edit1->Text(), Edit12->Text());
  if (run.both_empty) {
    ShowAnalysisMessage(AnalysisMessage::kWriteOneOligonucleotide);
    BtnAnalysis->SetDown(false);
    BtnAnalysis->SetVisible(true);
    BtnReset->SetVisible(false);
    // Nothing was analysed: the lists stay empty rather than bring back an
    // earlier run's listings.
    for (TListBox* list : {ListBox1, ListBox3, ListBox2, ListBoxA, ListBoxB, ListBoxC}) list->Clear();
    // Leaves before BtnReset2 is clicked, so the result boxes keep their texts while the lists are
    // emptied.
    return;
  }

  const auto reports = [&run](AnalysisMessage message) {
    return std::find(run.messages.begin(), run.messages.end(), message) != run.messages.end();
  };
  const auto write_panel = [](const ResultBoxes& boxes, const PrimerResultTexts& texts) {
    // Must list the texts in the order of ResultBoxes, since the loop below matches them by index.
    const String* values[] = {&texts.count_a, &texts.count_g,    &texts.count_c,
                              &texts.count_t, &texts.length,     &texts.gc_content,
                              &texts.molecular_weight, &texts.tm_basic, &texts.tm_simple,
                              &texts.tm_salt};
    for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i]->SetText(*values[i]);
  };

  // The run's listings come reordered; the work lists keep what the
  // reordering leaves in them, the same lines. Each primer is finished, panel
  // and listing, before the next is checked, so a message box shows the
  // window as far as the run has got.
  BtnReset2->Click();
  // The clearing above spares the primer boxes, so the cleaned text can be compared with what was
  // typed.
  WriteBackPrimer(Edit1, run.sense_text);
  if (reports(AnalysisMessage::kBadSense)) {
    ShowAnalysisMessage(AnalysisMessage::kBadSense);
    BtnAnalysis->SetDown(false);
  }
  // Without results the panel stays as the clearing left it, empty.
  if (run.sense_results) write_panel(SenseResultBoxes(), *run.sense_results);
  // Hands the listing over, so run must not be asked for it again. An empty listing empties both
  // lists.
  ShowListing(ListBox1, ListBoxA, std::move(run.sense_self_lines));

  // Not entered when the antisense box is empty, so the analysis button stays available for a
  // sense primer alone.
  if (run.buttons == CommandButtons::kHideAnalysisShowReset) {
    BtnAnalysis->SetVisible(false);
    BtnReset->SetVisible(true);
  }
  WriteBackPrimer(Edit12, run.antisense_text);
  if (reports(AnalysisMessage::kBadAntisense)) {
    ShowAnalysisMessage(AnalysisMessage::kBadAntisense);
    BtnAnalysis->SetDown(false);
  }
  if (run.antisense_results) write_panel(AntisenseResultBoxes(), *run.antisense_results);
  ShowListing(ListBox2, ListBoxC, std::move(run.antisense_self_lines));

  // ListBoxB belongs to the listing between the primers and ListBoxC to the antisense one;
  // ReversaPrimersClick and the empty-input branch use the same lists.
  ShowListing(ListBox3, ListBoxB, std::move(run.between_lines));
}

void TForm26::ReversaPrimersClick(TObject*) {
  const std::pair<TListBox*, TListBox*> pairs[] = {
      {ListBox1, ListBoxA}, {ListBox3, ListBoxB}, {ListBox2, ListBoxC}};
  for (const auto& [list, work] : pairs) {
    TStrings* items = list->Items();
    // Walks from the last item to the second, as ReorderListing does. The items P0, Q0, " ", P1,
    // Q1, " " add Q1, P1, Q0 to the work list; P0 and the blank lines are left out. An empty list
    // adds nothing.
    for (int i = items->Count() - 1; i >= 1; --i) {
      if (items->Get(i) != " ") work->Items()->Add(items->Get(i));
    }
    // Copied back after the walk, which still reads from these items.
    items->Assign(*work->Items());
  }
}

// ---------------------------------------------------------------- conversions

void TForm26::Convert(bool to_antisense) {
  TEdit* source = to_antisense ? Edit1 : Edit12;
  TEdit* target = to_antisense ? Edit12 : Edit1;
  TEdit* source_position = to_antisense ? Edit22 : Edit23;
  TEdit* target_position = to_antisense ? Edit23 : Edit22;
  const ConversionDirection direction =
      to_antisense ? ConversionDirection::kToAntisense : ConversionDirection::kToSense;

  // An empty target loses nothing, so the conversion goes ahead without a question.
  if (ConversionAsks(target->Text())) {
    const String question = ConversionQuestion(direction, LabelLanguaje->Caption());
    // Without an Application the question cannot be answered, which counts as a refusal. Nothing
    // has been changed up to this point.
    if (!Application || Application->MessageBox(question, kMessageCaption, MB_YESNO, ButtonLanguage(*this)) != IDYES) {
      return;
    }
  }
  target_position->SetText(source_position->Text());
  // Emptying starts no run, because the change handler ignores empty text.
  target->SetText("");
  // A new primer in the target box runs the analysis at once, with the
  // source primer still in place.
  target->SetText(ConvertPrimer(source->Text(), source_position->Text()).target_primer);
  // The target's change handler does nothing when the conversion gives no text, so this call makes
  // sure a run takes place in that case too.
  BtnAnalysisClick(BtnAnalysis);
  // The source panel is emptied last, since the run above still needed its primer. Clearing it
  // starts no new run, so the lists keep the listings of the pair.
  for (const char* name : to_antisense ? kSensePanelBoxes : kAntisensePanelBoxes) {
    // The cast is unchecked, so each name in the two arrays must belong to an edit box of this
    // window.
    static_cast<TEdit*>(FindComponent(name))->SetText("");
  }
}

void TForm26::ConvertASClick(TObject*) { Convert(true); }

void TForm26::ConvertSClick(TObject*) { Convert(false); }

// ---------------------------------------------------------------- print

namespace {

// The initialiser follows the field order of PrintedPanel, where length comes before the base
// counts. Those fields are all strings, so a reordering there would shift values without a compile
// error. results[8], the simple Tm, is left out.
PrintedPanel PanelOf(TEdit* primer, TEdit* position, const std::array<TEdit*, 10>& results) {
  // results: A, G, C, T, length, GC, weight, basic, simple, salt.
  return {primer->Text(),     position->Text(),   results[4]->Text(), results[5]->Text(),
          results[6]->Text(), results[7]->Text(), results[9]->Text(), results[0]->Text(),
          results[1]->Text(), results[2]->Text(), results[3]->Text()};
}

// A list's items read one at a time, so that a listing is printed whole
// without being held as text beside the document.
PrintedItems ItemsOf(TListBox* list) {
  // The callback keeps a plain pointer to the items and the count is taken now, so the list must
  // stay unchanged until the document is built.
  TStrings* items = list->Items();
  return {items->Count(), [items](int i) { return items->Get(i); }};
}

// Appends to what the rich edit already holds, so a caller that needs a fresh page clears it
// first. The update bracket spans the whole document.
void AddDocument(TRichEdit* rich, const std::function<void(const DocumentSink&)>& document) {
  TStrings* text = rich->Lines();
  text->BeginUpdate();
  document([text](std::string line) { text->Add(line); });
  text->EndUpdate();
}

}  // namespace

void TForm26::BtnPRINTClick(TObject*) {
  // The dialog appears once for the three documents; the two that follow print without asking.
  const bool confirmed = PrintDialog1->Execute();
  BtnPRINT->SetDown(false);
  // Set after the dialog has closed, so portrait replaces an orientation chosen there.
  Printer()->SetOrientation(poPortrait);
  RPrint->Clear();
  // Cancelling ends the chain here, with the button released and RPrint empty.
  if (!confirmed) return;
  // Plain 10-point text; documents 2 and 3 keep this font.
  RPrint->Font().SetSize(10);
  // Masks out just these four styles and leaves other style bits as they are.
  RPrint->Font().SetStyle(RPrint->Font().Style() & ~(fsItalic | fsBold | fsUnderline | fsStrikeOut));
  AddDocument(RPrint, [this](const DocumentSink& out) {
    SenseDocument(PanelOf(Edit1, Edit22, SenseResultBoxes()), ItemsOf(ListBox1), out);
  });
  RPrint->Print(kAnalysisPrintTitle);
  RPrint->Clear();
  // Starts the second document after the first has been printed and cleared.
  Button2->Click();
}

void TForm26::Button2Click(TObject*) {
  // Makes the page empty whatever it held before, so the document does not depend on BtnPRINTClick
  // having cleared it.
  RPrint->Clear();
  AddDocument(RPrint, [this](const DocumentSink& out) {
    AntisenseDocument(PanelOf(Edit12, Edit23, AntisenseResultBoxes()), ItemsOf(ListBox2), out);
  });
  RPrint->Print(kAnalysisPrintTitle);
  RPrint->Clear();
  // Continues with the last document; RPrint must be empty by now, because Button3Click does not
  // clear it before adding.
  Button3->Click();
}

void TForm26::Button3Click(TObject*) {
  AddDocument(RPrint, [this](const DocumentSink& out) { BetweenPrimersDocument(ItemsOf(ListBox3), out); });
  RPrint->Print(kAnalysisPrintTitle);
  // Leaves the page empty once the chain has ended.
  RPrint->Clear();
}

}  // namespace quenvar
