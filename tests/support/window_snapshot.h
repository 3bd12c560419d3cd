// Test support: what a window shows, as one text that two runs can compare:
// each control's visibility, enabled state and caption, each box's text, each
// radio button's mark and each list's selected row and rows, in layout order.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/vcl/forms.h"

namespace quenvar::testing {

inline std::string WindowSnapshot(TComponent& window) {
  std::ostringstream out;
  for (int i = 0; i < window.ComponentCount(); ++i) {
    auto* control = dynamic_cast<TControl*>(window.Components(i));
    if (!control) continue;
    out << control->Name() << (control->Visible() ? " shown" : " hidden") << (control->Enabled() ? "" : " disabled")
        << " [" << control->Caption() << "]";
    if (auto* memo = dynamic_cast<TCustomMemo*>(control)) {
      out << " text " << memo->Text();
    } else if (auto* box = dynamic_cast<TEdit*>(control)) {
      out << " text " << box->Text();
    }
    if (auto* radio = dynamic_cast<TRadioButton*>(control)) out << (radio->Checked() ? " checked" : "");
    if (auto* list = dynamic_cast<TListBox*>(control)) {
      out << " row " << list->ItemIndex();
      for (const String& row : list->Items()->Lines()) out << " | " << row;
    }
    out << '\n';
  }
  return out.str();
}

// The lines of two snapshots of one window that differ, as "was" and "now"
// pairs, with any text past the longer's end; empty when they are the same.
inline std::string SnapshotDifference(const std::string& was, const std::string& now) {
  const auto lines = [](const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  };
  const auto a = lines(was), b = lines(now);
  std::string out;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::string x = i < a.size() ? a[i] : "", y = i < b.size() ? b[i] : "";
    if (x != y) out += "was: " + x.substr(0, 200) + "\nnow: " + y.substr(0, 200) + "\n";
  }
  return out;
}

}  // namespace quenvar::testing
