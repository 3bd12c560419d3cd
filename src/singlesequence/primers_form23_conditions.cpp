// Single-sequence window: the primer conditions (the boxes and their change
// rules, the Tm suggestions, "Default values") and "Clear all". The suggestion,
// the comma cut and the tolerance rule are the main window's
// (multisequence/primer_conditions.h): both windows compute them alike.
//
// Sections: the boxes - defaults and reset.
#include "multisequence/primer_conditions.h"
#include "singlesequence/primers_form23.h"

namespace quenvar {

namespace {

const char* const kMessageCaption = "Quenvar";

}  // namespace

// Held while "Default values", the example or "Clear all" write many boxes:
// each rule would otherwise read boxes not yet written (and stop at one the
// user left half-typed), and the writer suggests both targets at the end.
class TForm23::ConditionRuleHold {
 public:
  explicit ConditionRuleHold(TForm23& form) : form_(form), was_(form.holding_condition_rules_) {
    form_.holding_condition_rules_ = true;
  }
  ~ConditionRuleHold() { form_.holding_condition_rules_ = was_; }
  ConditionRuleHold(const ConditionRuleHold&) = delete;
  ConditionRuleHold& operator=(const ConditionRuleHold&) = delete;

 private:
  TForm23& form_;
  bool was_;
};

void TForm23::RegisterConditionHandlers() {
  const struct {
    const char* name;
    void (TForm23::*handler)(TObject*);
  } handlers[] = {
      {"SmoothButton3Click", &TForm23::SmoothButton3Click},
      {"ButtonTMClick", &TForm23::ButtonTMClick},
      {"ButtonTMASClick", &TForm23::ButtonTMASClick},
      {"EditLengthSChange", &TForm23::EditLengthSChange},
      {"EditLengthASChange", &TForm23::EditLengthASChange},
      {"EditGCSChange", &TForm23::EditGCSChange},
      {"ComboTMChange", &TForm23::ComboTMChange},
      {"TMUserChange", &TForm23::TMUserChange},
      {"TMUserAsChange", &TForm23::TMUserAsChange},
      {"EditRepeatChange", &TForm23::EditRepeatChange},
      {"EditDINTChange", &TForm23::EditDINTChange},
      {"Edit1Enter", &TForm23::Edit1Enter},
      {"Edit2Enter", &TForm23::Edit2Enter},
      {"EditEnterPrimerChange", &TForm23::EditEnterPrimerChange},
      {"BtnResetClick", &TForm23::BtnResetClick},
  };
  for (const auto& h : handlers) {
    RegisterHandler(h.name, [this, handler = h.handler](TObject* sender) { (this->*handler)(sender); });
  }
}

// ---------------------------------------------------------------- the boxes

// A box reading "0" or empty, or a length of 0 or less, suggests nothing and
// raises nothing; letters in the length or %GC box raise the conversion error.
void TForm23::ButtonTMClick(TObject*) {
  if (const auto tm = SuggestedTmText(EditLengthS->Text(), EditGCS->Text(), ComboTM->Text())) TMUser->SetText(*tm);
}

// A sense length of "0" blocks the antisense suggestion too.
void TForm23::ButtonTMASClick(TObject*) {
  if (EditLengthS->Text() == "0" || EditLengthAS->Text() == "0" || EditGCS->Text() == "0") return;
  if (const auto tm = SuggestedTmText(EditLengthAS->Text(), EditGCS->Text(), ComboTM->Text())) {
    TMUserAs->SetText(*tm);
  }
}

void TForm23::SuggestBothTm() {
  ButtonTM->Click();
  ButtonTMAS->Click();
}

void TForm23::EditLengthSChange(TObject*) {
  if (!holding_condition_rules_) ButtonTM->Click();
}

void TForm23::EditLengthASChange(TObject*) {
  if (!holding_condition_rules_) ButtonTMAS->Click();
}

// Both targets follow the %GC, so that neither is left computed for another one.
void TForm23::EditGCSChange(TObject*) {
  if (holding_condition_rules_) return;
  SuggestBothTm();
  if (const auto tolerance = TmToleranceText(EdRangeGC->Text())) {
    TMvar->SetText(*tolerance);
    TMVarAs->SetText(*tolerance);
  }
}

void TForm23::ComboTMChange(TObject*) {
  if (ComboTM->Text().find("Help") != String::npos) {
    Application->MessageBox(
        LabelLanguaje->Caption() == "Es" ? "Click el menu de ayuda arriba" : "Click the help menu up in the form",
        kMessageCaption, MB_OK, ButtonLanguage(*this));
    // Back to "Simple", and both targets follow it, so that formula and targets agree.
    ComboTM->SetItemIndex(1);
  }
  SuggestBothTm();
}

void TForm23::TMUserChange(TObject*) { TMUser->SetText(CutCommaDecimals(TMUser->Text())); }

void TForm23::TMUserAsChange(TObject*) { TMUserAs->SetText(CutCommaDecimals(TMUserAs->Text())); }

// A limit of 1 shows as "1=0" in the overlay lying over the box, but not while
// the user is in the box: what is typed there ("1", then "5") stays in view
// and reaches the limit. Leaving the box (it is also the box's OnExit) brings
// the overlay back; the up-down still writes the hidden box.
void TForm23::EditRepeatChange(TObject*) { ShowLimitOverlay(EditRepeat, Edit1); }

void TForm23::EditDINTChange(TObject*) { ShowLimitOverlay(EditDINT, Edit2); }

void TForm23::ShowLimitOverlay(TEdit* limit, TEdit* overlay) {
  const bool one = limit->Text() == "1" && !limit->Focused();
  overlay->SetVisible(one);
  limit->SetVisible(!one);
}

// The overlay only shows the limit: clicked or tabbed into, it hands the
// focus to the box it covers, its number selected, so that typing replaces
// the limit the searches read.
void TForm23::Edit1Enter(TObject*) { EnterLimitBox(EditRepeat, Edit1); }

void TForm23::Edit2Enter(TObject*) { EnterLimitBox(EditDINT, Edit2); }

void TForm23::EnterLimitBox(TEdit* limit, TEdit* overlay) {
  limit->Show();
  limit->SetFocus();
  limit->SelectAll();
  overlay->Hide();
}

void TForm23::EditEnterPrimerChange(TObject*) {
  EditLengthS->SetText(IntToStr(Utf8Length(EditEnterPrimer->Text())));
  EditLengthAS->SetText(EditLengthS->Text());
}

// ---------------------------------------------------------------- defaults and reset

const TForm23::ConditionValues TForm23::kDefaultConditions = {
    "50", "2", "22", "22", "450", "500", "1", "2", "2", "66", "66", "1"};

void TForm23::WriteConditions(const ConditionValues& values) {
  {
    ConditionRuleHold hold(*this);
    EditGCS->SetText(values.gc);
    EdRangeGC->SetText(values.gc_range);
    EditLengthS->SetText(values.sense_length);
    EditLengthAS->SetText(values.antisense_length);
    EditLengthMin->SetText(values.min_amplified);
    EditLengthMax->SetText(values.max_amplified);
    EditRepeat->SetText(values.repeat);
    TMvar->SetText(values.tm_range);
    TMVarAs->SetText(values.antisense_tm_range);
    TMUser->SetText(values.tm);
    TMUserAs->SetText(values.antisense_tm);
    EditDINT->SetText(values.dinucleotide);
  }
  SuggestBothTm();
}

void TForm23::SmoothButton3Click(TObject*) { WriteConditions(kDefaultConditions); }

void TForm23::BtnResetClick(TObject*) {
  WriteFrame([this] { RichEdit2->Clear(); });
  RichEdit1->Clear();
  {
    // Each box's rule sees only its own "0", so the walk ends alike in any
    // component order and no half-typed box stops it.
    ConditionRuleHold hold(*this);
    for (int i = 1; i < ComponentCount(); ++i) {
      TComponent* component = Components(i);
      if (IsClass(component, "TEdit")) {
        static_cast<TEdit*>(component)->SetText("0");
      } else if (IsClass(component, "TListBox") && component != ListBoxSave) {
        static_cast<TListBox*>(component)->Clear();
      }
    }
    EditEnterPrimer->SetText("");
    EditFile->SetText("");
  }
  // The results go with the sequence: no count, map or amplicon panel stays.
  ClearSequenceResults();
  Edit1->SetText("1=0");
  Edit2->SetText("1=0");
  BtnReset->SetDown(false);
}

}  // namespace quenvar
