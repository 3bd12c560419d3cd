// Main window: the primer conditions (the boxes and their change rules, the Tm
// suggestion, "Default values") and the commands that empty the window ("Clear
// all" and the two list-clearing procedures). What the rules compute lives in
// multisequence/primer_conditions.h.
#include <initializer_list>

#include "multisequence/primer_conditions.h"
#include "multisequence/primers2sequences_form33.h"

namespace quenvar {

namespace {

const char* const kMessageCaption = "Quenvar";

}  // namespace

class TForm33::TmSuggestionHold {
 public:
  explicit TmSuggestionHold(TForm33& form) : form_(form), was_(form.holding_tm_suggestion_) {
    form_.holding_tm_suggestion_ = true;
  }
  ~TmSuggestionHold() { form_.holding_tm_suggestion_ = was_; }
  TmSuggestionHold(const TmSuggestionHold&) = delete;
  TmSuggestionHold& operator=(const TmSuggestionHold&) = delete;

 private:
  TForm33& form_;
  bool was_;
};

void TForm33::RegisterConditionHandlers() {
  const struct {
    const char* name;
    void (TForm33::*handler)(TObject*);
  } handlers[] = {
      {"SmoothButton3Click", &TForm33::SmoothButton3Click},
      {"ButtonTMClick", &TForm33::ButtonTMClick},
      {"EditLengthSChange", &TForm33::EditLengthSChange},
      {"EditGCSChange", &TForm33::EditGCSChange},
      {"EdRangeGCChange", &TForm33::EdRangeGCChange},
      {"ComboTMChange", &TForm33::ComboTMChange},
      {"TMUserChange", &TForm33::TMUserChange},
      {"EditRepeatChange", &TForm33::EditRepeatChange},
      {"EditRepeatDintChange", &TForm33::EditRepeatDintChange},
      {"BtnResetClick", &TForm33::BtnResetClick},
      {"BtnClearListClick", &TForm33::BtnClearListClick},
      {"BtnClearList2Click", &TForm33::BtnClearList2Click},
  };
  for (const auto& h : handlers) {
    RegisterHandler(h.name, [this, handler = h.handler](TObject* sender) { (this->*handler)(sender); });
  }
}

// ---------------------------------------------------------------- the boxes

void TForm33::ButtonTMClick(TObject*) {
  const auto tm = SuggestedTmText(EditLengthS->Text(), EditGCS->Text(), ComboTM->Text());
  if (tm) TMUser->SetText(*tm);
}

void TForm33::SuggestTmFromChange() {
  if (!holding_tm_suggestion_) ButtonTM->Click();
}

void TForm33::EditLengthSChange(TObject*) { SuggestTmFromChange(); }

void TForm33::EditGCSChange(TObject*) { SuggestTmFromChange(); }

void TForm33::EdRangeGCChange(TObject*) {
  SuggestTmFromChange();
  if (const auto tolerance = TmToleranceText(EdRangeGC->Text())) TMvar->SetText(*tolerance);
}

void TForm33::ComboTMChange(TObject*) {
  if (ComboTM->Text().find("Help") == String::npos) {
    ButtonTM->Click();
    return;
  }
  Application->MessageBox(
      LabelLanguaje->Caption() == "Es" ? "Click el menu de ayuda arriba" : "Click the help menu up in the form",
      kMessageCaption, MB_OK, ButtonLanguage(*this));
  // Back to "Simple", and the target follows it, so that formula and target agree.
  ComboTM->SetItemIndex(1);
  ButtonTM->Click();
}

void TForm33::TMUserChange(TObject*) { TMUser->SetText(CutCommaDecimals(TMUser->Text())); }

void TForm33::EditRepeatChange(TObject*) { EditRepeat->SetText(RepeatLimitText(EditRepeat->Text())); }

void TForm33::EditRepeatDintChange(TObject*) { EditRepeatDint->SetText(RepeatLimitText(EditRepeatDint->Text())); }

// ---------------------------------------------------------------- defaults and resets

void TForm33::SmoothButton3Click(TObject*) {
  {
    // The change rules would suggest from boxes not yet filled (and stop at a
    // half-typed one); the one suggestion that counts is the click below.
    TmSuggestionHold hold(*this);
    EditGCS->SetText("50");
    EdRangeGC->SetText("2");
    EditLengthS->SetText("22");
    TMvar->SetText("2");
    TMUser->SetText("66");
  }
  ButtonTM->Click();
  EditRepeatDint->SetText("1");
  EditRepeat->SetText("1");
}

void TForm33::BtnResetClick(TObject*) {
  BtnPRIMERS->SetDown(false);
  BtnFindLP->SetDown(false);
  BtnPRINT->SetDown(false);
  ComboTM->SetItemIndex(0);
  REsecuence->Clear();

  LabelOpen->SetVisible(true);
  PanelDelIn->SetVisible(false);
  for (TLabel* count : {Label2, Label32, Label17, Label18, Label19, Label22}) {
    count->SetCaption("0");
    count->SetVisible(false);
  }
  LabelTipeA->SetCaption("");
  for (TControl* control : std::initializer_list<TControl*>{Label26, LBSameAllS, LBSameAllAS, ListBoxUnique,
                                                            LabelUniqueAll, SmoothLabelLength, LabelAllPrimers}) {
    control->SetVisible(false);
  }

  {
    // With the suggestion held, each box's rule sees only its own "0", so the
    // walk ends alike in any component order and no half-typed box stops it.
    TmSuggestionHold hold(*this);
    for (int i = 0; i < ComponentCount(); ++i) {
      if (IsClass(Components(i), "TEdit")) static_cast<TEdit*>(Components(i))->SetText("0");
    }
  }

  BtnClearList->Click();
  DibujaSecuencia->Click();
  ListSize->Click();
}

void TForm33::BtnClearListClick(TObject*) {
  for (int i = 0; i < ComponentCount(); ++i) {
    if (IsClass(Components(i), "TListBox")) static_cast<TListBox*>(Components(i))->Clear();
  }
  for (TLabel* count : {Label17, Label18, Label19, Label22, Label32, Label2}) count->SetCaption("0");
}

void TForm33::BtnClearList2Click(TObject*) {
  REPaste->Clear();
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* component = Components(i);
    if (IsClass(component, "TListBox") && component->Name() != "ListFiles") static_cast<TListBox*>(component)->Clear();
  }
  for (TLabel* count : {Label17, Label18, Label19, Label22}) count->SetCaption("0");
}

}  // namespace quenvar
