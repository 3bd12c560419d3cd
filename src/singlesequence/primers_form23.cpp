// Single-sequence primer design window: creation.
#include "singlesequence/primers_form23.h"

#include "forms/window_layouts.h"
#include "smoothcontrols/smooth_controls.h"
#include "toolkit/screen_fit.h"

namespace quenvar {

TForm23* Form23 = nullptr;

TForm23::TForm23(TComponent* owner) : TForm(owner) {
  AppWindow = true;
  RegisterSmoothControls();
  RegisterWindowLayouts();
  RegisterHandler("FormCreate", [this](TObject* s) { FormCreate(s); });
  ReadLayout("TForm23");
  Bind(LabelLanguaje, "LabelLanguaje");
  Bind(DateTimePicker1, "DateTimePicker1");
  DoCreate();
}

void TForm23::FormCreate(TObject*) {
  ScreenFit(*this, Screen->Width(), Screen->Height());
  DateTimePicker1->SetDate(Today());
}

}  // namespace quenvar
