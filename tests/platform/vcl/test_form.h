// A window made from a layout text, with handlers the test supplies.
#pragma once

#include <map>
#include <string>

#include "platform/vcl/forms.h"
#include "platform/vcl/layout_reader.h"

namespace quenvar::testing {

class TTestForm : public TForm {
 public:
  TTestForm(TComponent* owner, const std::map<std::string, TNotifyEvent>& handlers, const std::string& layout)
      : TForm(owner) {
    // Handlers go in before the layout is read, because a line such as OnClick = Click is looked
    // up by name and an unknown name is an error.
    for (const auto& [name, handler] : handlers) RegisterHandler(name, handler);
    ReadLayoutText(*this, "test.layout", layout);
    DoCreate();
  }
  const char* ClassName() const override { return "TTestForm"; }
  bool MessagesInSpanish() const override { return spanish; }
  bool spanish = false;

  template <class T>
  T* Get(const char* name) {
    // The pointer's type tells Bind which class is wanted; Bind fills it in by name.
    T* control = nullptr;
    Bind(control, name);
    return control;
  }
};

}  // namespace quenvar::testing
