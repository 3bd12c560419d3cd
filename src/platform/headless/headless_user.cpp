// Headless widgetset: the user driver.
#include "platform/headless/headless_user.h"

namespace quenvar::headless {

HeadlessPeer& HeadlessUser::PeerOf(const TControl* control) {
  auto* peer = control ? dynamic_cast<HeadlessPeer*>(control->Peer()) : nullptr;
  if (!peer || !control->Showing()) {
    throw Exception("The user cannot reach " + (control ? control->Name() : std::string("(null)")) +
                    ": it is not shown");
  }
  return *peer;
}

void HeadlessUser::Focus(TWinControl* control) {
  auto& peer = PeerOf(control);
  peer.state.focused = true;
  peer.listener->UserFocused();
}

void HeadlessUser::Type(TEdit* edit, const std::string& text) {
  Focus(edit);
  auto& peer = PeerOf(edit);
  peer.state.text = text;
  peer.listener->UserTextChanged(text);
}

void HeadlessUser::Click(TControl* control) {
  auto& peer = PeerOf(control);
  if (peer.state.kind == ws::PeerKind::CustomPaint) {
    // Custom-drawn buttons see the press and the release themselves.
    if (dynamic_cast<TWinControl*>(control)) peer.listener->UserFocused();
    peer.listener->UserMouseDown(1, 1);
    peer.listener->UserMouseUp(1, 1);
    return;
  }
  if (dynamic_cast<TWinControl*>(control) && peer.state.kind == ws::PeerKind::Button) {
    peer.listener->UserFocused();
  }
  peer.listener->UserClicked();
}

void HeadlessUser::SelectRow(TListBox* list, int index) {
  auto& peer = PeerOf(list);
  peer.listener->UserFocused();
  peer.state.item_index = index;
  peer.listener->UserItemSelected(index);
}

void HeadlessUser::SelectItem(TComboBox* combo, int index) {
  auto& peer = PeerOf(combo);
  peer.listener->UserFocused();
  peer.listener->UserItemSelected(index);
}

void HeadlessUser::Check(TRadioButton* radio) {
  auto& peer = PeerOf(radio);
  peer.listener->UserToggled(true);
}

void HeadlessUser::PressArrow(TUpDown* updown, int direction) {
  PeerOf(updown).listener->UserPositionChanged(direction);
}

void HeadlessUser::ChooseMenu(TMenuItem* item) {
  DeliverEvent([item] { item->Click(); });
}

void HeadlessUser::CloseWindow(TCustomForm* form) {
  auto* peer = dynamic_cast<HeadlessPeer*>(form->Peer());
  if (!peer) throw Exception("The window " + form->Name() + " is not shown");
  peer->listener->UserCloseRequested();
}

}  // namespace quenvar::headless
