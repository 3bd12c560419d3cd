// Single-sequence primer design window (TForm23).
#pragma once

#include "platform/vcl/forms.h"

namespace quenvar {

class TForm23 : public TForm {
 public:
  explicit TForm23(TComponent* owner);
  const char* ClassName() const override { return "TForm23"; }

  TLabel* LabelLanguaje = nullptr;
  TDateTimePicker* DateTimePicker1 = nullptr;

  void FormCreate(TObject* sender);
};

extern TForm23* Form23;

}  // namespace quenvar
