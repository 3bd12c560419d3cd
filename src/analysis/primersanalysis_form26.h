// Primer-pair analysis window (TForm26).
#pragma once

#include "platform/vcl/forms.h"

namespace quenvar {

class TForm26 : public TForm {
 public:
  explicit TForm26(TComponent* owner);
  const char* ClassName() const override { return "TForm26"; }

  TLabel* LabelLanguaje = nullptr;

  void FormCreate(TObject* sender);
};

extern TForm26* Form26;

}  // namespace quenvar
