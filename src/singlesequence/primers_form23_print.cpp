// Single-sequence window (TForm23): the printed design report and, for a
// selected pair, the map as a second job. The report's lines come from
// design_report.h; this file reads the controls and drives the printer.
#include <string>

#include "singlesequence/primers_form23.h"
#include "toolkit/search_text.h"

namespace quenvar {

void TForm23::RegisterPrintHandlers() {
  RegisterHandler("ButtonPRINTClick", [this](TObject* sender) { ButtonPRINTClick(sender); });
}

namespace {

singlesequence::DesignReportRows RowsOf(TListBox* list) {
  TStrings* items = list->Items();
  return {items->Count(), [items](int i) { return items->Get(i); }};
}

}  // namespace

// ---------------------------------------------------------------- the searched conditions

void TForm23::KeepSearchedConditions() {
  searched_conditions_ = singlesequence::DesignReportConditions{
      EditLengthS->Text(),   TMUser->Text(),        TMvar->Text(),      EditLengthAS->Text(), TMUserAs->Text(),
      TMVarAs->Text(),       EditGCS->Text(),       EdRangeGC->Text(),  EditLengthMin->Text(),
      EditLengthMax->Text(), EditRepeat->Text(),    EditDINT->Text(),   EditEnterPrimer->Text()};
}

singlesequence::DesignReportConditions TForm23::ReportedConditions() const {
  // Rows put in the lists by no search have only the boxes behind them.
  const bool rows_listed = ListBoxSense->Count() > 0 || ListBoxAntiSense->Count() > 0;
  if (searched_conditions_ && rows_listed) return *searched_conditions_;
  return {EditLengthS->Text(),   TMUser->Text(),     TMvar->Text(),     EditLengthAS->Text(), TMUserAs->Text(),
          TMVarAs->Text(),       EditGCS->Text(),    EdRangeGC->Text(), EditLengthMin->Text(),
          EditLengthMax->Text(), EditRepeat->Text(), EditDINT->Text(),  EditEnterPrimer->Text()};
}

// ---------------------------------------------------------------- the print

// The button stays down after the no-data message and a cancelled dialog, as
// the window always had it; it is released once the dialog is confirmed.
void TForm23::ButtonPRINTClick(TObject*) {
  if (ListBoxSense->Count() == 0 && ListBoxAntiSense->Count() == 0) {
    Application->MessageBox(singlesequence::kNoDataToPrint, "Quenvar", MB_OK, ButtonLanguage(*this));
    return;
  }
  if (!PrintDialog1->Execute()) return;
  ButtonPRINT->SetDown(false);
  Printer()->SetOrientation(poPortrait);
  RPrint->Font().Assign(FontDialog1->Font);
  RPrint->Font().SetSize(10);
  RPrint->Font().SetStyle(RPrint->Font().Style() & ~(fsItalic | fsBold | fsUnderline | fsStrikeOut));

  // Emptied first: a report stopped by an error must not leak into the next.
  RPrint->Clear();
  TStrings* text = RPrint->Lines();
  text->BeginUpdate();
  try {
    singlesequence::DesignReport(EditFile->Text(), static_cast<long long>(ToSearchText(RichEdit1->Text()).size()),
                                 ReportedConditions(), RowsOf(ListBoxSense), RowsOf(ListBoxAntiSense),
                                 [text](std::string line) { text->Add(std::move(line)); });
  } catch (...) {
    text->EndUpdate();
    RPrint->Clear();
    throw;
  }
  text->EndUpdate();
  ButtonPRINT->SetDown(false);
  RPrint->Print(singlesequence::kDesignReportTitle);
  RPrint->Clear();

  if (Edit20->Text().empty() || Edit21->Text().empty()) return;
  Printer()->PrintPicture("Primer map", *Image4->Canvas());
}

}  // namespace quenvar
