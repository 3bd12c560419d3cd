// Multi-sequence comparison window: the main window (TForm33).
#pragma once

#include "platform/vcl/forms.h"

namespace quenvar {

class TForm33 : public TForm {
 public:
  explicit TForm33(TComponent* owner);
  const char* ClassName() const override { return "TForm33"; }

  TLabel* LabelLanguaje = nullptr;

  void FormCreate(TObject* sender);
};

extern TForm33* Form33;

}  // namespace quenvar
