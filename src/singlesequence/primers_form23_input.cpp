// Single-sequence window: the sequence entry (paste, open, the example), the
// type check and removal of foreign characters, the ruler display, Save as VXL
// and the clipboard commands.
#include "singlesequence/primers_form23.h"

namespace quenvar {

void TForm23::RegisterInputHandlers() {
  const struct {
    const char* name;
    void (TForm23::*handler)(TObject*);
  } handlers[] = {
      {"ButtonABRIRClick", &TForm23::ButtonABRIRClick},
      {"ButtonSALVARClick", &TForm23::ButtonSALVARClick},
      {"Paste3Click", &TForm23::Paste3Click},
      {"Cut3Click", &TForm23::Cut3Click},
      {"MenuItem15Click", &TForm23::MenuItem15Click},
      {"Copy3Click", &TForm23::Copy3Click},
      {"MenuItem16Click", &TForm23::MenuItem16Click},
      {"ButtonExampleClick", &TForm23::ButtonExampleClick},
      {"TipoSecuenciaClick", &TForm23::TipoSecuenciaClick},
      {"RemoveForNucClick", &TForm23::RemoveForNucClick},
      {"FuncionQuitaEspaciosNumerosPuntosClick", &TForm23::FuncionQuitaEspaciosNumerosPuntosClick},
      {"BtnEscribirClick", &TForm23::BtnEscribirClick},
      {"RichEdit2Change", &TForm23::RichEdit2Change},
  };
  for (const auto& h : handlers) {
    RegisterHandler(h.name, [this, handler = h.handler](TObject* sender) { (this->*handler)(sender); });
  }
}

// Built with the sequence input: until then the layout's events run nothing.
void TForm23::ButtonABRIRClick(TObject*) {}
void TForm23::ButtonSALVARClick(TObject*) {}
void TForm23::Paste3Click(TObject*) {}
void TForm23::Cut3Click(TObject*) {}
void TForm23::MenuItem15Click(TObject*) {}
void TForm23::Copy3Click(TObject*) {}
void TForm23::MenuItem16Click(TObject*) {}
void TForm23::ButtonExampleClick(TObject*) {}
void TForm23::TipoSecuenciaClick(TObject*) {}
void TForm23::RemoveForNucClick(TObject*) {}
void TForm23::FuncionQuitaEspaciosNumerosPuntosClick(TObject*) {}
void TForm23::BtnEscribirClick(TObject*) {}
void TForm23::RichEdit2Change(TObject*) {}

}  // namespace quenvar
