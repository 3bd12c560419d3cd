// The stored layouts of the four windows, embedded at build time.
#include "forms/window_layouts.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/vcl/layout_reader.h"

namespace quenvar::forms {
const std::vector<std::pair<std::string_view, std::string_view>>& EmbeddedLayouts();
}  // namespace quenvar::forms

namespace quenvar {

void RegisterWindowLayouts() {
  static const bool done = [] {
    for (const auto& [file, text] : forms::EmbeddedLayouts()) {
      std::string name(file);
      name = name.substr(0, name.rfind('.'));  // "TForm26.layout" is the layout of TForm26
      RegisterLayout(name, std::string(text));
    }
    return true;
  }();
  (void)done;
}

}  // namespace quenvar
