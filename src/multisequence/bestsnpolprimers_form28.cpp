// Best-SNP report window: creation (it has no creation handler), Close, the
// language switch and the print. It reads the main window through Form33.
#include "multisequence/bestsnpolprimers_form28.h"

#include <string>

#include "forms/window_layouts.h"
#include "multisequence/primers2sequences_form33.h"
#include "multisequence/printed_reports.h"

namespace quenvar {

TForm28* Form28 = nullptr;

namespace {

ReportItems ItemsOf(TListBox* list) {
  TStrings* items = list->Items();
  return {items->Count(), [items](int i) { return items->Get(i); }};
}

std::string MainWindowFlag() { return Form33 ? Form33->LabelLanguaje->Caption() : std::string(); }

}  // namespace

TForm28::TForm28(TComponent* owner) : TForm(owner) {
  RegisterSmoothControls();
  RegisterWindowLayouts();
  const struct {
    const char* name;
    void (TForm28::*handler)(TObject*);
  } handlers[] = {
      {"ButtonCERRARClick", &TForm28::ButtonCERRARClick},
      {"BtnPRINTClick", &TForm28::BtnPRINTClick},
      {"ButtonIDIOMAClick", &TForm28::ButtonIDIOMAClick},
      {"Excel1Click", &TForm28::Excel1Click},
  };
  for (const auto& h : handlers) {
    RegisterHandler(h.name, [this, handler = h.handler](TObject* sender) { (this->*handler)(sender); });
  }
  ReadLayout("TForm28");
  Bind(Label1, "Label1");
  Bind(Memo1, "Memo1");
  Bind(Label4, "Label4");
  Bind(Label6, "Label6");
  Bind(ListBoxS, "ListBoxS");
  Bind(ListBoxAS, "ListBoxAS");
  Bind(Label2, "Label2");
  Bind(Excel1, "Excel1");
  Bind(BtnPRINT, "BtnPRINT");
  Bind(ButtonCERRAR, "ButtonCERRAR");
  Bind(LabelLanguaje, "LabelLanguaje");
  Bind(ButtonIDIOMA, "ButtonIDIOMA");
  Bind(RPrint, "RPrint");
  Bind(PrintDialog1, "PrintDialog1");
  DoCreate();
}

void TForm28::ButtonCERRARClick(TObject*) {
  Close();
  ListBoxS->Clear();
  ListBoxAS->Clear();
}

// Two separate tests: a main-window flag that is neither leaves every caption.
void TForm28::ButtonIDIOMAClick(TObject*) {
  const std::string flag = MainWindowFlag();
  for (const bool spanish : {true, false}) {
    if (flag != (spanish ? "Es" : "En")) continue;
    ButtonCERRAR->SetCaption(spanish ? "Cerrar" : "Close");
    BtnPRINT->SetCaption(spanish ? "Imprimir" : "Print");
    SetCaption(spanish ? "Cebadores" : "Primers");
    Label1->SetCaption(spanish ? "Mejores cebadores para evitar uniones del primer erróneas"
                               : "Best primers for SNP analysis");
    Label4->SetCaption(spanish ? "Sentido (5'->3')         " : "Sense (5'->3')           ");
    Label6->SetCaption(spanish ? "Antisentido (3'->5')              " : "Antisense (3'->5')              ");
    Memo1->SetText(spanish ? "Generalmente se acepta que los mejores cebadores que reconocen los polimorfismos de "
                             "base única son aquellos que tienen el nucleótido diferencial en el extremo 3'. Estos "
                             "son:"
                           : "It is generally accepted that among the different primers, the best ones to recognize "
                             "the SNP are those that have the differential nucleotide at the extreme 3'. These are:");
    Label2->SetCaption(spanish ? "Secuencias reversas y complementarias" : "Sequences reverse and complementary");
  }
}

// The report of the two lists with the main window's files and conditions; the
// English repeat line prints the limit plus one, the Spanish one the text typed.
void TForm28::BtnPRINTClick(TObject*) {
  if (!PrintDialog1->Execute()) {
    RPrint->Clear();
    return;
  }
  BtnPRINT->SetDown(false);
  Printer()->SetOrientation(poPortrait);
  RPrint->Font().SetSize(10);
  RPrint->Font().SetStyle(RPrint->Font().Style() & ~(fsItalic | fsBold | fsUnderline | fsStrikeOut));
  // Emptied first, so that no earlier text (nor the design's empty line) leads the report.
  RPrint->Clear();

  const std::string flag = MainWindowFlag();
  const ReportConditions conditions = Form33 ? Form33->ReportedConditions() : ReportConditions{};
  const std::string repeat =
      flag == "En" ? IntToStr(static_cast<long long>(StrToInt(conditions.repeat)) + 1) : conditions.repeat;
  const ReportItems files = Form33 ? ItemsOf(Form33->ListFiles) : ReportItems{};
  TStrings* text = RPrint->Lines();
  text->BeginUpdate();
  BestPrimersReport(flag, files, conditions, repeat, ItemsOf(ListBoxS), ItemsOf(ListBoxAS),
                    [text](std::string line) { text->Add(line); });
  text->EndUpdate();
  RPrint->Print(kReportPrintTitle);
  RPrint->Clear();
}

void TForm28::Excel1Click(TObject*) {}

}  // namespace quenvar
