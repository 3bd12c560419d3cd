// Multi-sequence comparison window: creation.
#include "multisequence/primers2sequences_form33.h"

#include "forms/window_layouts.h"
#include "smoothcontrols/smooth_controls.h"
#include "toolkit/screen_fit.h"

namespace quenvar {

TForm33* Form33 = nullptr;

TForm33::TForm33(TComponent* owner) : TForm(owner) {
  AppWindow = true;
  RegisterSmoothControls();
  RegisterWindowLayouts();
  RegisterHandler("FormCreate", [this](TObject* s) { FormCreate(s); });
  ReadLayout("TForm33");
  Bind(LabelLanguaje, "LabelLanguaje");
  DoCreate();
}

void TForm33::FormCreate(TObject*) { ScreenFit(*this, Screen->Width(), Screen->Height()); }

}  // namespace quenvar
