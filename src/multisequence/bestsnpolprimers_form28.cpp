// Best-SNP report window: creation (it has no creation handler).
#include "multisequence/bestsnpolprimers_form28.h"

#include "forms/window_layouts.h"
#include "smoothcontrols/smooth_controls.h"

namespace quenvar {

TForm28* Form28 = nullptr;

TForm28::TForm28(TComponent* owner) : TForm(owner) {
  RegisterSmoothControls();
  RegisterWindowLayouts();
  ReadLayout("TForm28");
  Bind(LabelLanguaje, "LabelLanguaje");
  DoCreate();
}

}  // namespace quenvar
