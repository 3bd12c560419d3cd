// Primer-pair analysis window: creation.
#include "analysis/primersanalysis_form26.h"

#include "forms/window_layouts.h"
#include "smoothcontrols/smooth_controls.h"
#include "toolkit/screen_fit.h"

namespace quenvar {

TForm26* Form26 = nullptr;

TForm26::TForm26(TComponent* owner) : TForm(owner) {
  AppWindow = true;
  RegisterSmoothControls();
  RegisterWindowLayouts();
  RegisterHandler("FormCreate", [this](TObject* s) { FormCreate(s); });
  ReadLayout("TForm26");
  Bind(LabelLanguaje, "LabelLanguaje");
  DoCreate();
}

void TForm26::FormCreate(TObject*) { ScreenFit(*this, Screen->Width(), Screen->Height()); }

}  // namespace quenvar
