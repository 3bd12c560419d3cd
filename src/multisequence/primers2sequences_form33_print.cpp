// Multi-sequence comparison window (TForm33): printed reports. The Print button
// opens the print-selection panel, or in the length-polymorphism mode prints the
// table of pairs at once; the report lines come from printed_reports.h.
//
// Sections: registration; the searched conditions; the print-selection panel;
// the print itself.
#include <string>

#include "multisequence/primers2sequences_form33.h"

namespace quenvar {

namespace {

ReportItems ItemsOf(TListBox* list) {
  TStrings* items = list->Items();
  return {items->Count(), [items](int i) { return items->Get(i); }};
}

}  // namespace

void TForm33::RegisterPrintHandlers() {
  const struct {
    const char* name;
    void (TForm33::*handler)(TObject*);
  } handlers[] = {
      {"BtnPRINTClick", &TForm33::BtnPRINTClick},
      {"RadioButton1Click", &TForm33::RadioButton1Click},
      {"RadioButton2Click", &TForm33::RadioButton2Click},
      {"RadioButton3Click", &TForm33::RadioButton3Click},
      {"Image2Click", &TForm33::Image2Click},
  };
  for (const auto& h : handlers) {
    RegisterHandler(h.name, [this, handler = h.handler](TObject* sender) { (this->*handler)(sender); });
  }
}

// ---------------------------------------------------------------- the searched conditions

void TForm33::KeepSearchedConditions() {
  searched_conditions_ = ReportConditions{EditLengthS->Text(), EditGCS->Text(),    EdRangeGC->Text(),
                                          TMUser->Text(),      TMvar->Text(),      EditRepeat->Text(),
                                          EditRepeatDint->Text()};
}

ReportConditions TForm33::ReportedConditions() const {
  // With no rows listed (cleared, or nothing found) no search stands behind a
  // report, and the boxes are what the user sees.
  bool rows_listed = false;
  for (const TListBox* list : {LBSame, LBSameAS, LBDifferent, LBDifferentAS, ListBoxSense, ListBoxAntiSense, LBSEQ}) {
    rows_listed = rows_listed || list->Count() > 0;
  }
  if (searched_conditions_ && rows_listed) return *searched_conditions_;
  return {EditLengthS->Text(), EditGCS->Text(), EdRangeGC->Text(),     TMUser->Text(),
          TMvar->Text(),       EditRepeat->Text(), EditRepeatDint->Text()};
}

// ---------------------------------------------------------------- the print-selection panel

void TForm33::BtnPRINTClick(TObject*) {
  if (!PanelDelIn->Visible()) {
    Panel2->Show();
    // The hidden button takes the selection, so that a click on any visible one,
    // even the one chosen last time, runs its handler.
    RadioButton4->SetChecked(true);
    RadioButton5->SetVisible(LBSameAllAS->Visible());
    return;
  }
  Panel2->Hide();
  PrintedReport([this](const ReportSink& out) {
    const ReportConditions conditions = ReportedConditions();
    LengthPolymorphismReport(LabelLanguaje->Caption(), ItemsOf(ListFiles), conditions,
                             IntToStr(static_cast<long long>(StrToInt(conditions.repeat)) + 1),
                             {ItemsOf(ListBoxSense), ItemsOf(ListBoxAntiSense), ItemsOf(LBSEQ)}, out);
  });
}

void TForm33::RadioButton1Click(TObject*) { PrintChosenLists(PrintSelection::kIdenticalInPairs); }

void TForm33::RadioButton2Click(TObject*) { PrintChosenLists(PrintSelection::kUnique); }

void TForm33::RadioButton3Click(TObject*) { PrintChosenLists(PrintSelection::kAll); }

void TForm33::Image2Click(TObject*) { Panel2->Hide(); }

void TForm33::PrintChosenLists(PrintSelection selection) {
  Panel2->Hide();
  PrintedReport([this, selection](const ReportSink& out) {
    PrintSelectionReport(LabelLanguaje->Caption(), ItemsOf(ListFiles), ReportedConditions(), selection,
                         {ItemsOf(LBSame), ItemsOf(LBSameAS), ItemsOf(LBDifferent), ItemsOf(LBDifferentAS)}, out);
  });
}

// ---------------------------------------------------------------- the print

// A cancelled dialog prints nothing but still empties the text and releases the
// button. A report that fails while composed leaves the button down; the next
// print empties what it had added.
void TForm33::PrintedReport(const std::function<void(const ReportSink&)>& compose) {
  if (!PrintDialog1->Execute()) {
    RPrint->Clear();
    BtnPRINT->SetDown(false);
    return;
  }
  Printer()->SetOrientation(poPortrait);
  RPrint->Clear();
  TStrings* text = RPrint->Lines();
  text->BeginUpdate();
  try {
    compose([text](std::string line) { text->Add(line); });
  } catch (...) {
    text->EndUpdate();
    throw;
  }
  text->EndUpdate();
  BtnPRINT->SetDown(false);
  RPrint->Print(kReportPrintTitle);
  RPrint->Clear();
  BtnPRINT->SetDown(false);
}

}  // namespace quenvar
