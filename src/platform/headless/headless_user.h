// Headless widgetset: drives controls as a user would, through their peers
// and the same delivery point the desktop uses. A control the user cannot see
// cannot be used: the driver then fails loudly. While the application is busy
// (a search runs), clicks, keys, choices and closing are dropped, as on the
// desktop; the pointer's moves and hovering still arrive.
#pragma once

#include <string>

#include "platform/headless/headless_widgetset.h"
#include "platform/vcl/forms.h"

namespace quenvar::headless {

class HeadlessUser {
 public:
  // Focuses the box and replaces its text, as typing or pasting over a selection does.
  static void Type(TEdit* edit, const std::string& text);
  // Moves the focus onto a windowed control as the Tab key does (OnEnter runs);
  // fails for a control the user cannot focus.
  static void Focus(TWinControl* control);
  // Presses and releases the mouse button on the control; a control that the
  // toolkit focuses on a press is focused first, any other leaves the focus.
  static void Click(TControl* control);
  // Key presses into whatever has the keyboard focus: a focused box takes the
  // characters at its caret; anywhere else they go nowhere.
  static void TypeKeys(const std::string& text);
  // A key combination ("Ctrl+V", "Return", "Alt+P") in the control, focused
  // first: a pop-up menu shortcut runs its item; else the control may use the
  // key; Alt with a character goes round the window as an accelerator;
  // otherwise a box cuts, copies or pastes by itself.
  static void PressKeys(TWinControl* control, const std::string& keys);
  // One half of a click on a custom-drawn control, at (x, y) in its client
  // area (outside it for a release away from the control).
  static void Press(TControl* control, int x, int y, ws::MouseButton button = ws::MouseButton::Left);
  static void Release(TControl* control, int x, int y, ws::MouseButton button = ws::MouseButton::Left);
  // The pointer moves to (x, y) of a custom-drawn control.
  static void Move(TControl* control, int x, int y);
  // Moves the mouse pointer onto the control (OnMouseEnter runs).
  static void Hover(TControl* control);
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
