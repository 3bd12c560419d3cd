// Class-library layer: controls, their peers and their scaling.
#include "platform/vcl/controls.h"

#include <algorithm>

#include "platform/vcl/forms.h"
#include "platform/vcl/menus.h"

namespace quenvar {

namespace {
// Borrowed pointer, never freed here. While it is null, CreateHandle makes no peers and Container
// returns null, so controls just hold their properties.
ws::Widgetset* g_widgetset = nullptr;

// An empty set gives 0 and a repeated name changes nothing, since the flags are or-ed together. A
// value of another kind or an unknown name throws LayoutValueError.
TAnchors LayoutAnchors(const LayoutValue& v) {
  if (v.kind != LayoutValue::Kind::Set) throw LayoutValueError{"a set of anchors is expected"};
  TAnchors anchors = 0;
  for (const auto& name : v.names) {
    if (name == "akLeft") anchors |= akLeft;
    else if (name == "akTop") anchors |= akTop;
    else if (name == "akRight") anchors |= akRight;
    else if (name == "akBottom") anchors |= akBottom;
    else throw LayoutValueError{"unknown anchor " + name};
  }
  return anchors;
}
}  // namespace

ws::Widgetset* CurrentWidgetset() { return g_widgetset; }
void SetCurrentWidgetset(ws::Widgetset* widgetset) { g_widgetset = widgetset; }

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so C3 A9 counts as one
// character.
int Utf8Length(const std::string& text) {
  int n = 0;
  for (char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

// Turns a character index into a byte offset, stopping at the lead byte of that character. In
// "aéb" (61 C3 A9 62) index 2 gives offset 3. A negative index gives 0 and one past the end gives
// the size, so the result is a valid position for substr.
std::size_t Utf8Offset(const std::string& text, int chars) {
  if (chars <= 0) return 0;
  int n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (n == chars) return i;
      ++n;
    }
  }
  return text.size();
}

TControl::TControl(TComponent* owner) : TComponent(owner) {
  // A change made to the font directly ends the link to the parent's font. ParentFontChanged takes
  // this handler off while it copies, so that inheriting does not count as such a change.
  font_.on_change = [this] {
    parent_font_ = false;
    FontChanged();
  };
}

TControl::~TControl() {
  if (parent_) {
    auto& siblings = parent_->controls_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

void TControl::SetParent(TWinControl* parent) {
  if (parent_ == parent) return;
  if (parent_) {
    auto& siblings = parent_->controls_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  // The toolkit's widget lives in the old container: a new one is made.
  if (peer_) DestroyHandle();
  // The old parent is told after this control has left its list, so whatever it works out from its
  // children no longer includes it.
  if (parent_) parent_->ControlBoundsChanged();
  parent_ = parent;
  if (!parent_) return;
  parent_->controls_.push_back(this);
  parent_->ControlBoundsChanged();
  // The inherited font is taken before the peer is made, so that InitPeer already hands over the
  // right one.
  if (parent_font_) ParentFontChanged();
  if (parent_->HandleAllocated()) CreateHandle();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  const ws::Rect r{left, top, width, height};
  if (r == bounds_) return;
  bounds_ = r;
  if (peer_) peer_->SetBounds(PeerBounds());
  if (parent_) parent_->ControlBoundsChanged();
}

void TControl::SetAnchors(TAnchors anchors) {
  if (anchors == anchors_) return;
  anchors_ = anchors;
  if (parent_) parent_->ControlBoundsChanged();
}

ws::Rect TControl::PeerBounds() const { return bounds_; }

// Peers are made late: CreateHandle refuses a hidden control, so one that starts hidden gets its
// peer on first being shown. Hiding it again keeps the peer and just switches it off.
void TControl::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  if (!visible) RemoveFocus();
  if (peer_) {
    peer_->SetVisible(visible);
  } else if (visible && parent_ && parent_->HandleAllocated()) {
    CreateHandle();
  }
  if (parent_) parent_->ControlBoundsChanged();
}

// Needs this control and each ancestor to be visible, and the topmost one to be a form. A control
// outside a form is never showing.
bool TControl::Showing() const {
  if (!visible_) return false;
  if (!parent_) {
    const auto* form = dynamic_cast<const TCustomForm*>(this);
    return form && form->Visible();
  }
  return parent_->Showing();
}

void TControl::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!enabled) RemoveFocus();
  if (peer_) peer_->SetEnabled(enabled);
}

// Before the peer goes, so that the toolkit finds no focus to hand on: it
// would give it to the next box in the window, which then takes the rest of
// what the user is typing. The class library leaves the window itself focused.
void TControl::RemoveFocus() {
  if (!parent_) return;
  auto* form = ParentForm();
  if (!form) return;
  // Walks up from the focused control, so hiding or disabling a panel also clears the focus of an
  // edit box inside it.
  for (const TControl* c = form->ActiveControl(); c; c = c->parent_) {
    if (c != this) continue;
    form->SetActiveControl(nullptr);
    return;
  }
}

void TControl::SetCaption(const String& caption) {
  if (caption_ == caption) return;
  caption_ = caption;
  if (auto* p = PeerAs<ws::CaptionPeer>()) p->SetCaption(caption);
  Invalidate();
}

void TControl::SetColor(TColor color) {
  if (color_ == color) return;
  color_ = color;
  if (peer_) peer_->SetColor(ColorToRGB(color));
}

// Turning this on copies the parent's font at once; turning it off leaves the font as it stands.
void TControl::SetParentFont(bool value) {
  parent_font_ = value;
  if (value) ParentFontChanged();
}

// There is no early return for an unchanged cursor: InitPeer calls this with the cursor already
// held, to pass it to a new peer.
void TControl::SetCursor(TCursor cursor) {
  cursor_ = cursor;
  if (!peer_) return;
  peer_->SetCursor(cursor == crHandPoint   ? ws::Cursor::Hand
                   : cursor == crHourGlass ? ws::Cursor::Wait
                   : cursor == crIBeam     ? ws::Cursor::IBeam
                                           : ws::Cursor::Default);
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
  popup_menu_ = menu;
  if (menu) {
    menu->Listen(this, [this, menu] {
      // The control may have been given another menu since it began listening, so a change in the
      // old one must not replace the current menu on the peer.
      if (popup_menu_ == menu && peer_) peer_->SetPopupMenu(menu->Desc());
    });
  }
  if (peer_) peer_->SetPopupMenu(menu ? menu->Desc() : nullptr);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::ChangeScale(int m, int d) {
  // The right and bottom edges are scaled, as the class library does.
  const int x = MulDiv(bounds_.left, m, d);
  const int y = MulDiv(bounds_.top, m, d);
  // With MulDiv rounding to nearest, left 2 and width 2 scaled by 4/3 give left 3, right edge 5
  // and so width 2. Scaling the width alone would give 3 and overlap a neighbour that starts at 4,
  // which moves to 5.
  const int w = MulDiv(bounds_.left + bounds_.width, m, d) - x;
  const int h = MulDiv(bounds_.top + bounds_.height, m, d) - y;
  SetBounds(x, y, w, h);
  // An inherited font is left alone, because it arrives scaled from the parent. Changing its
  // height here would also fire on_change and cut the link.
  if (!parent_font_) {
    font_.SetHeight(MulDiv(font_.Height(), m, d));
  }
}

// Null when the topmost ancestor is not a form, as for a control not yet placed in a window;
// callers must test for it.
TCustomForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c->parent_) c = c->parent_;
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

// Safe to call again, since an existing peer is kept. The parent needs its peer first, so handles
// are made from the window downwards.
void TControl::CreateHandle() {
  if (peer_ || !visible_ || !parent_ || !parent_->HandleAllocated()) return;
  auto* widgetset = CurrentWidgetset();
  if (!widgetset) return;
  ws::PeerRequest request{PeerKindOf(), Name(), ClassName(), &listener_, parent_->Container()};
  peer_ = widgetset->CreateControl(request);
  if (peer_) InitPeer();
}

// The children's peers go first because their widgets live in this one's container. The properties
// stay in the controls, so a later CreateHandle can restore them.
void TControl::DestroyHandle() {
  if (auto* container = dynamic_cast<TWinControl*>(this)) {
    for (auto* child : container->controls_) child->DestroyHandle();
  }
  peer_.reset();
}

std::pair<int, int> TControl::ClientToScreen(int x, int y) const {
  int ox = 0, oy = 0;
  if (peer_ && peer_->ClientOrigin(ox, oy)) return {ox + x, oy + y};
  // Without an origin from the peer, the positions up the parent chain are added: point (1, 2) in
  // a control at (10, 20) on a form at (100, 50) gives (111, 72). Any gap between a parent's edge
  // and its client area is not counted.
  for (const TControl* c = this; c; c = c->parent_) {
    x += c->Left();
    y += c->Top();
  }
  return {x, y};
}

// Replays the held state onto a new peer. A property that setters pass to the peer must be passed
// here too, or it is lost when the control changes parent. Showing comes last, once bounds, font
// and colour are in place.
void TControl::InitPeer() {
  peer_->SetBounds(PeerBounds());
  peer_->SetUserFocus(UserFocusOf());
  peer_->SetFont(font_.Desc());
  peer_->SetColor(ColorToRGB(color_));
  peer_->SetEnabled(enabled_);
  SetCursor(cursor_);
  if (auto* p = PeerAs<ws::CaptionPeer>()) p->SetCaption(caption_);
  if (popup_menu_) peer_->SetPopupMenu(popup_menu_->Desc());
  peer_->SetVisible(visible_);
}

// The nearest menu wins; a menu without a matching item lets the search go on to the ancestors'
// menus.
TMenuItem* TControl::FindPopupShortCut(const std::string& keys) const {
  for (const TControl* c = this; c; c = c->parent_) {
    if (!c->popup_menu_) continue;
    if (auto* item = c->popup_menu_->FindShortCut(keys)) return item;
  }
  return nullptr;
}

// Offers the character depth first, each control before its children, and stops at the first that
// takes it.
bool TControl::BroadcastDialogChar(TControl* control, char32_t ch) {
  if (!control) return false;
  if (control->DialogChar(ch)) return true;
  auto* container = dynamic_cast<TWinControl*>(control);
  if (!container) return false;
  for (int i = 0; i < container->ControlCount(); ++i) {
    if (BroadcastDialogChar(container->Controls(i), ch)) return true;
  }
  return false;
}

// The order decides who gets a key: popup menu items first, then the control's own key handling,
// then accelerators across the window. True means the key has been used.
bool TControl::PeerEvents::UserShortCut(const std::string& keys) {
  TMenuItem* item = c_->FindPopupShortCut(keys);
  if (!item) {
    bool taken = false;
    DeliverEventFrom(c_, [&] { taken = c_->UserKeyDown(keys); });
    // Five bytes means "Alt+" and a single one-byte character: "Alt+S" goes on as 'S', while
    // "Alt+F4" has six and stops here.
    if (taken || keys.size() != 5 || keys.rfind("Alt+", 0) != 0) return taken;
    // Alt with a character: the window's controls are offered it as an accelerator.
    TControl* window = c_;
    while (window->Parent()) window = window->Parent();
    DeliverEventFrom(c_, [&] { taken = BroadcastDialogChar(window, static_cast<unsigned char>(keys[4])); });
    return taken;
  }
  // A disabled item still takes its key: the widget does nothing with it.
  DeliverEventFrom(c_, [item] {
    if (item->EnabledInMenu()) item->Click();
  });
  return true;
}

void TControl::Invalidate() {
  if (peer_) peer_->Invalidate();
}

void TControl::ParentFontChanged() {
  if (!parent_font_ || !parent_) return;
  // With the handler in place, Assign could clear parent_font_ and the control would stop
  // following its parent after one change. FontChanged is therefore called by hand below.
  auto saved = std::move(font_.on_change);
  font_.Assign(parent_->Font());
  font_.on_change = std::move(saved);
  FontChanged();
}

void TControl::FontChanged() {
  if (peer_) peer_->SetFont(font_.Desc());
  Invalidate();
}

// False means the name is unknown here, which differs from a known name with an unsuitable value:
// LayoutAnchors, for one, throws for that.
bool TControl::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  if (name == "Left") SetLeft(AsInt(v));
  else if (name == "Top") SetTop(AsInt(v));
  else if (name == "Width") SetWidth(AsInt(v));
  else if (name == "Height") SetHeight(AsInt(v));
  else if (name == "ClientWidth") SetWidth(AsInt(v));
  else if (name == "ClientHeight") SetHeight(AsInt(v));
  else if (name == "Visible") SetVisible(AsBool(v));
  else if (name == "Enabled") SetEnabled(AsBool(v));
  else if (name == "Caption") SetCaption(AsString(v));
  else if (name == "Color") SetColor(LayoutColor(v));
  else if (name == "ParentFont") SetParentFont(AsBool(v));
  else if (name == "Hint") hint_ = AsString(v);
  else if (name == "Anchors") SetAnchors(LayoutAnchors(v));
  else if (name == "Tag") Tag = AsInt(v);
  else if (name == "Cursor") {
    SetCursor(v.IsIdent("crHandPoint") ? crHandPoint : v.IsIdent("crHourGlass") ? crHourGlass : crDefault);
  } else if (name.rfind("Font.", 0) == 0) {
    // Drops the five characters of "Font.", so "Font.Height" reaches the font as "Height".
    if (!font_.SetLayoutProperty(name.substr(5), v)) return false;
  } else if (name == "ShowHint" || name == "ParentShowHint" || name == "ParentColor" ||
             name == "ParentBackground" || name == "Align" ||
             name == "DoubleBuffered" || name == "ParentDoubleBuffered" || name == "ExplicitLeft" ||
             name == "ExplicitTop" || name == "ExplicitWidth" || name == "ExplicitHeight" ||
             name == "Transparent" || name == "AutoSize" || name == "DragCursor" || name == "Constraints") {
    // Accepted and kept by the layout only; nothing in the windows reads them.
  } else {
    return false;
  }
  return true;
}

bool TControl::SetLayoutEvent(const std::string& name, TNotifyEvent handler) {
  if (name == "OnClick") OnClick = std::move(handler);
  else if (name == "OnMouseEnter") OnMouseEnter = std::move(handler);
  else if (name == "OnMouseLeave") OnMouseLeave = std::move(handler);
  else return false;
  return true;
}

TWinControl::~TWinControl() {
  // Children are not freed with their parent. Clearing their link keeps their destructors from
  // reaching into this control's list after it is gone.
  for (auto* child : controls_) child->parent_ = nullptr;
}

// Focus is recorded in the form as its active control, so without a form this does nothing and
// Focused is false.
void TWinControl::SetFocus() {
  if (auto* form = ParentForm()) form->SetActiveControl(this);
}

bool TWinControl::Focused() const {
  const auto* form = ParentForm();
  return form && form->ActiveControl() == this;
}

bool TWinControl::CanFocus() const { return Showing() && Enabled(); }

void TWinControl::SetTabStop(bool value) {
  if (tab_stop_ == value) return;
  tab_stop_ = value;
  if (peer_) peer_->SetUserFocus(UserFocusOf());
}

void TWinControl::ChangeScale(int m, int d) {
  // Children that inherit their font skip it here and receive the scaled one when the parent's own
  // font changes in the next step.
  for (auto* child : controls_) child->ChangeScale(m, d);
  TControl::ChangeScale(m, d);
}

void TWinControl::CreateHandle() {
  TControl::CreateHandle();
  if (!peer_) return;
  // This must follow the control's own peer, since each child checks that its parent has one.
  // Hidden children are passed over until they are shown.
  for (auto* child : controls_) child->CreateHandle();
}

void* TWinControl::Container() const {
  auto* widgetset = CurrentWidgetset();
  return widgetset && peer_ ? widgetset->ContainerOf(peer_.get()) : nullptr;
}

void TWinControl::UserFocused() {
  if (auto* form = ParentForm()) form->SetActiveControl(this, /*from_user=*/true);
}

void TWinControl::FontChanged() {
  TControl::FontChanged();
  // A child with its own font ignores the call, so the change goes no further down that branch.
  for (auto* child : controls_) child->ParentFontChanged();
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

// Names not handled here fall through to TControl, whose answer decides whether the property is
// known.
bool TWinControl::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  if (name == "TabOrder") TabOrder = AsInt(v);
  else if (name == "TabStop") SetTabStop(AsBool(v));
  else return TControl::SetLayoutProperty(name, v);
  return true;
}

bool TWinControl::SetLayoutEvent(const std::string& name, TNotifyEvent handler) {
  if (name == "OnEnter") OnEnter = std::move(handler);
  else if (name == "OnExit") OnExit = std::move(handler);
  else return TControl::SetLayoutEvent(name, std::move(handler));
  return true;
}

}  // namespace quenvar
