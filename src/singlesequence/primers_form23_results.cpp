// Single-sequence window: the result display (a click on a list, the map, the
// amplicon properties, the tagging), the emptying of the results and the find
// panel.
#include "singlesequence/primers_form23.h"

namespace quenvar {

void TForm23::RegisterResultHandlers() {
  const struct {
    const char* name;
    void (TForm23::*handler)(TObject*);
  } handlers[] = {
      {"ListBoxSenseClick", &TForm23::ListBoxSenseClick},
      {"ButtonSEGMENTClick", &TForm23::ButtonSEGMENTClick},
      {"BtnTagSequenceClick", &TForm23::BtnTagSequenceClick},
      {"BtnClearListClick", &TForm23::BtnClearListClick},
      {"ButtonFindSClick", &TForm23::ButtonFindSClick},
      {"ButtonFindASClick", &TForm23::ButtonFindASClick},
      {"Image3Click", &TForm23::Image3Click},
      {"Image2Click", &TForm23::Image2Click},
  };
  for (const auto& h : handlers) {
    RegisterHandler(h.name, [this, handler = h.handler](TObject* sender) { (this->*handler)(sender); });
  }
}

// Built with the result display: until then the layout's events run nothing.
void TForm23::ListBoxSenseClick(TObject*) {}
void TForm23::ButtonSEGMENTClick(TObject*) {}
void TForm23::BtnTagSequenceClick(TObject*) {}
void TForm23::BtnClearListClick(TObject*) {}
void TForm23::ButtonFindSClick(TObject*) {}
void TForm23::ButtonFindASClick(TObject*) {}
void TForm23::Image3Click(TObject*) {}
void TForm23::Image2Click(TObject*) {}

}  // namespace quenvar
