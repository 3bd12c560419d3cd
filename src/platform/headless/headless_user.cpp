// Headless widgetset: the user driver.
#include "platform/headless/headless_user.h"

#include <algorithm>

namespace quenvar::headless {

// Plays the user against the headless widgetset: an action finds the control's peer, updates the
// peer's state where needed and reports to its listener what the user did. PeerOf throws for a
// null control, one without a headless peer or one not showing, so a test fails loudly when it
// acts on something out of sight. Most actions go through Reach, which makes that check first and
// then drops input while the application is busy. Focus and selection live in the peers and the
// clipboard in the widgetset, so one action builds on the ones before it.
HeadlessPeer& HeadlessUser::PeerOf(const TControl* control) {
  auto* peer = control ? dynamic_cast<HeadlessPeer*>(control->Peer()) : nullptr;
  if (!peer || !control->Showing()) {
    throw Exception("The user cannot reach " + (control ? control->Name() : std::string("(null)")) +
                    ": it is not shown");
  }
  return *peer;
}

namespace {

bool IsTextBox(const HeadlessPeer& peer) {
  const auto kind = peer.state.kind;
  return kind == ws::PeerKind::Edit || kind == ws::PeerKind::Memo || kind == ws::PeerKind::RichEdit;
}

// The box's own editing: the selection (in characters) is replaced, the caret
// follows the new text, and both are reported as the user's.
void ReplaceSelection(HeadlessPeer& peer, const std::string& text) {
  // Positions count characters while substr needs bytes, hence the Utf8Offset calls. With
  // "abcdef", start 2, length 3 and text "X", the box gets "abXf" and the caret lands at 3.
  auto& st = peer.state;
  const std::string shown = peer.ShownText();
  st.sel_start = std::min(st.sel_start, Utf8Length(shown));
  const auto b = Utf8Offset(shown, st.sel_start);
  const auto e = Utf8Offset(shown, st.sel_start + st.sel_length);
  const std::string typed = shown.substr(0, b) + text + shown.substr(e);
  peer.SetShownText(typed);  // the handlers may write the box again
  st.sel_start += Utf8Length(text);
  st.sel_length = 0;
  peer.listener->UserSelectionChanged(st.sel_start, 0);
  peer.listener->UserTextChanged(typed);
}

// Characters are turned into byte offsets first: in "añb" with start 1 and length 1, the bytes 1
// to 3 are cut, which is the whole "ñ".
std::string SelectedText(const HeadlessPeer& peer) {
  const auto& st = peer.state;
  const std::string shown = peer.ShownText();
  const auto b = Utf8Offset(shown, st.sel_start);
  return shown.substr(b, Utf8Offset(shown, st.sel_start + st.sel_length) - b);
}

// Throws when another widgetset, or none, is current.
HeadlessWidgetset& Desktop() {
  auto* ws = dynamic_cast<HeadlessWidgetset*>(CurrentWidgetset());
  if (!ws) throw Exception("The headless user needs the headless widgetset");
  return *ws;
}

// The peer the user acts on; null when the application is busy, which drops
// the input as the desktop does.
HeadlessPeer* Reach(const TControl* control) {
  // An unreachable control throws even while the application is busy; only then is the input
  // dropped.
  auto& peer = HeadlessUser::PeerOf(control);
  return peer.Desktop().DropsInput() ? nullptr : &peer;
}

// The peer takes the focus before the listener hears of it, so a handler already finds it focused.
void FocusPeer(HeadlessPeer& peer, const TWinControl* control) {
  if (peer.state.user_focus == ws::UserFocus::None) {
    throw Exception("The user cannot move the focus onto " + control->Name());
  }
  peer.SetFocus();
  peer.listener->UserFocused();
}

}  // namespace

void HeadlessUser::Focus(TWinControl* control) {
  if (auto* peer = Reach(control)) FocusPeer(*peer, control);
}

// Goes to whichever peer has the focus, not to a named control; without a focused text box the
// keys are lost silently.
void HeadlessUser::TypeKeys(const std::string& text) {
  auto& desktop = Desktop();
  if (desktop.DropsInput()) return;
  HeadlessPeer* peer = desktop.FocusedPeer();
  if (!peer || !IsTextBox(*peer)) return;
  ReplaceSelection(*peer, text);
}

void HeadlessUser::PressKeys(TWinControl* control, const std::string& keys) {
  auto* reached = Reach(control);
  if (!reached) return;
  auto& peer = *reached;
  FocusPeer(peer, control);
  // The application's shortcuts come first: a key they take never reaches the box's own editing.
  if (peer.listener->UserShortCut(keys) || !IsTextBox(peer)) return;
  auto& desktop = Desktop();
  if (keys == "Ctrl+C" || keys == "Ctrl+X") {
    if (peer.state.sel_length == 0) return;
    // Copied before the cut, because ReplaceSelection resets the selection length to 0.
    desktop.SetClipboardText(SelectedText(peer));
    if (keys == "Ctrl+X") ReplaceSelection(peer, "");
  } else if (keys == "Ctrl+V") {
    ReplaceSelection(peer, desktop.ClipboardText());
  }
}

// Replaces the whole text, unlike TypeKeys, which inserts at the caret.
void HeadlessUser::Type(TEdit* edit, const std::string& text) {
  auto* reached = Reach(edit);
  if (!reached) return;
  auto& peer = *reached;
  FocusPeer(peer, edit);
  peer.SetShownText(text);
  peer.listener->UserTextChanged(text);
}

void HeadlessUser::Click(TControl* control) {
  auto* reached = Reach(control);
  if (!reached) return;
  auto& peer = *reached;
  // Only controls that take focus on a click get it; the others are still clicked, without the
  // exception FocusPeer would throw.
  if (peer.state.user_focus == ws::UserFocus::Click) {
    peer.SetFocus();
    peer.listener->UserFocused();
  }
  if (peer.state.kind == ws::PeerKind::CustomPaint) {
    // Custom-drawn controls see the press and the release themselves.
    peer.listener->UserMouseDown(1, 1, ws::MouseButton::Left);
    peer.listener->UserMouseUp(1, 1, ws::MouseButton::Left);
    return;
  }
  peer.listener->UserClicked();
}

// Press and Release are separate so that a drag can be played with Move in between; neither moves
// the focus.
void HeadlessUser::Press(TControl* control, int x, int y, ws::MouseButton button) {
  if (auto* peer = Reach(control)) peer->listener->UserMouseDown(x, y, button);
}

void HeadlessUser::Release(TControl* control, int x, int y, ws::MouseButton button) {
  if (auto* peer = Reach(control)) peer->listener->UserMouseUp(x, y, button);
}

// Uses PeerOf, not Reach, so pointer moves arrive even while the application is busy.
void HeadlessUser::Move(TControl* control, int x, int y) { PeerOf(control).listener->UserMouseMove(x, y); }

void HeadlessUser::Hover(TControl* control) { PeerOf(control).listener->UserMouseEnter(); }

void HeadlessUser::SelectRow(TListBox* list, int index) {
  auto* reached = Reach(list);
  if (!reached) return;
  auto& peer = *reached;
  peer.listener->UserFocused();
  // Stored before the report, so a handler reading the peer finds the new row.
  peer.state.item_index = index;
  peer.listener->UserItemSelected(index);
}

// Unlike SelectRow, this leaves the peer's item_index alone and only reports the choice.
void HeadlessUser::SelectItem(TComboBox* combo, int index) {
  auto* reached = Reach(combo);
  if (!reached) return;
  reached->listener->UserFocused();
  reached->listener->UserItemSelected(index);
}

void HeadlessUser::Check(TRadioButton* radio) {
  if (auto* peer = Reach(radio)) peer->listener->UserToggled(true);
}

void HeadlessUser::PressArrow(TUpDown* updown, int direction) {
  if (auto* peer = Reach(updown)) peer->listener->UserPositionChanged(direction);
}

// A menu item is not looked up through PeerOf; under another widgetset the busy check is skipped
// and the click still runs.
void HeadlessUser::ChooseMenu(TMenuItem* item) {
  auto* desktop = dynamic_cast<HeadlessWidgetset*>(CurrentWidgetset());
  if (desktop && desktop->DropsInput()) return;
  DeliverEventFrom(item, [item] { item->Click(); });
}

// Needs a peer but does not test Showing, and form must not be null. It only reports the request;
// the listener decides what follows.
void HeadlessUser::CloseWindow(TCustomForm* form) {
  auto* peer = dynamic_cast<HeadlessPeer*>(form->Peer());
  if (!peer) throw Exception("The window " + form->Name() + " is not shown");
  if (peer->Desktop().DropsInput()) return;
  peer->listener->UserCloseRequested();
}

}  // namespace quenvar::headless
