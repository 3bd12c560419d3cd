// Headless widgetset: drives controls as a user would, through their peers
// and the same delivery point the desktop uses. A control the user cannot see
// cannot be used: the driver then fails loudly.
#pragma once

#include <string>

#include "platform/headless/headless_widgetset.h"
#include "platform/vcl/forms.h"

namespace quenvar::headless {

class HeadlessUser {
 public:
  // Focuses the box and replaces its text, as typing or pasting over a selection does.
  static void Type(TEdit* edit, const std::string& text);
  // Focuses a windowed control (OnEnter runs).
  static void Focus(TWinControl* control);
  // Presses and releases the mouse button on the control.
  static void Click(TControl* control);
  static void SelectRow(TListBox* list, int index);
  static void SelectItem(TComboBox* combo, int index);
  static void Check(TRadioButton* radio);
  static void PressArrow(TUpDown* updown, int direction);
  static void ChooseMenu(TMenuItem* item);
  // Closes the window from its title bar.
  static void CloseWindow(TCustomForm* form);
  static HeadlessPeer& PeerOf(const TControl* control);
};

}  // namespace quenvar::headless
