// Single-sequence window: the primer conditions (the boxes and their change
// rules, the Tm suggestions, "Default values") and "Clear all".
#include "singlesequence/primers_form23.h"

namespace quenvar {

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
      {"EditEnterPrimerChange", &TForm23::EditEnterPrimerChange},
      {"BtnResetClick", &TForm23::BtnResetClick},
  };
  for (const auto& h : handlers) {
    RegisterHandler(h.name, [this, handler = h.handler](TObject* sender) { (this->*handler)(sender); });
  }
}

// Built with the conditions: until then the layout's events run nothing.
void TForm23::SmoothButton3Click(TObject*) {}
void TForm23::ButtonTMClick(TObject*) {}
void TForm23::ButtonTMASClick(TObject*) {}
void TForm23::EditLengthSChange(TObject*) {}
void TForm23::EditLengthASChange(TObject*) {}
void TForm23::EditGCSChange(TObject*) {}
void TForm23::ComboTMChange(TObject*) {}
void TForm23::TMUserChange(TObject*) {}
void TForm23::TMUserAsChange(TObject*) {}
void TForm23::EditRepeatChange(TObject*) {}
void TForm23::EditDINTChange(TObject*) {}
void TForm23::EditEnterPrimerChange(TObject*) {}
void TForm23::BtnResetClick(TObject*) {}

}  // namespace quenvar
