// Single-sequence window: the checks of the three search buttons and the
// searches on screen (pair, sense only, antisense only, from a given primer).
#include "singlesequence/primers_form23.h"

namespace quenvar {

void TForm23::RegisterSearchHandlers() {
  const struct {
    const char* name;
    void (TForm23::*handler)(TObject*);
  } handlers[] = {
      {"BtnPRIMERSClick", &TForm23::BtnPRIMERSClick},
      {"SmoothButton1Click", &TForm23::SmoothButton1Click},
      {"SmoothButton2Click", &TForm23::SmoothButton2Click},
      {"FuncionPrimerClick", &TForm23::FuncionPrimerClick},
      {"FuncionPrimerSenseClick", &TForm23::FuncionPrimerSenseClick},
      {"FuncionPrimerASClick", &TForm23::FuncionPrimerASClick},
      {"FuncionPrimerPrimerClick", &TForm23::FuncionPrimerPrimerClick},
  };
  for (const auto& h : handlers) {
    RegisterHandler(h.name, [this, handler = h.handler](TObject* sender) { (this->*handler)(sender); });
  }
}

// Built with the searches: until then the layout's events run nothing.
void TForm23::BtnPRIMERSClick(TObject*) {}
void TForm23::SmoothButton1Click(TObject*) {}
void TForm23::SmoothButton2Click(TObject*) {}
void TForm23::FuncionPrimerClick(TObject*) {}
void TForm23::FuncionPrimerSenseClick(TObject*) {}
void TForm23::FuncionPrimerASClick(TObject*) {}
void TForm23::FuncionPrimerPrimerClick(TObject*) {}

}  // namespace quenvar
