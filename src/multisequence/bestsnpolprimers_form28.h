// Best-SNP report window (TForm28): created at start, shown by nothing.
#pragma once

#include "platform/vcl/forms.h"

namespace quenvar {

class TForm28 : public TForm {
 public:
  explicit TForm28(TComponent* owner);
  const char* ClassName() const override { return "TForm28"; }

  TLabel* LabelLanguaje = nullptr;
};

extern TForm28* Form28;

}  // namespace quenvar
