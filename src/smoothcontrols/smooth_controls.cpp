// Smooth controls: the two buttons' state, input and painting; the label's
// and the panel's painting, the panel's HTML block and anchors.
#include "smoothcontrols/smooth_controls.h"

#include <algorithm>
#include <chrono>
#include <tuple>
#include <cmath>
#include <cstdint>
#include <thread>
#include <utility>

#include "platform/gdiplus/raster_device.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/layout_reader.h"

namespace quenvar {

namespace {

// Properties of the full drawing that layouts may name.
bool IsDrawingProperty(const std::string& name) {
  // Matched as prefixes, so "Color" also admits "ColorMirror" and "Picture" admits "PictureSize".
  // Entries with a dot admit nested names only.
  static const char* const kPrefixes[] = {"Appearance.", "Status.",  "Fill.",    "Shadow.",
                                          "Picture",     "Bevel",    "Glyph",    "Layout",
                                          "Spacing",     "Margin",   "Rounding", "Border",
                                          "Gradient",    "Color",    "Hover",    "Down",
                                          "Disabled",    "Focus",    "Caption.", "Header.",
                                          "Footer.",     "Shortcut", "Transparent", "Version",
                                          "AutoSize",    "Alignment", "WordWrap", "ShowFocus",
                                          "TabStop",     "Images",   "Elements", "Collaps",
                                          "Expand",      "Sizeable", "Opacity",  "Hint"};
  for (const char* p : kPrefixes) {
    // Position 0 limits rfind to the start of the name.
    if (name.rfind(p, 0) == 0) return true;
  }
  return false;
}

template <class T>
void AddClass(const char* name) {
  // The registry gets a factory for T that hands over ownership in a unique_ptr; the owner
  // argument only goes to the constructor.
  RegisterComponentClass(name, [](TComponent* owner) { return std::make_unique<T>(owner); });
}

// Points a reference of self at value and moves the free notification from the
// component it named to the new one; false when it already named value.
template <class T>
bool Relink(TComponent& self, T*& reference, T* value) {
  if (reference == value) return false;
  // The old component must be detached before the reference changes, as its pointer is lost
  // afterwards. A null value only detaches. Each class that calls this clears the reference in its
  // Notification when the component goes away.
  if (reference) self.RemoveFreeNotification(reference);
  reference = value;
  if (value) self.FreeNotification(value);
  return true;
}

}  // namespace

void RegisterSmoothControls() {
  // A function static is initialised once, even with several threads, so later calls leave the
  // registry alone.
  static const bool done = [] {
    AddClass<TSmoothToggleButton>("TSmoothToggleButton");
    AddClass<TSmoothButton>("TSmoothButton");
    AddClass<TSmoothLabel>("TSmoothLabel");
    AddClass<TSmoothPanel>("TSmoothPanel");
    return true;
  }();
  (void)done;
}

bool SmoothPropertyBag::Accept(const std::string& name, const LayoutValue& v) {
  // Callers pass this result on, so a misspelt name is reported unless it happens to start with a
  // known prefix.
  if (!IsDrawingProperty(name)) return false;
  // Overwrites, so the last of several equal names wins.
  values_[name] = v;
  return true;
}

const LayoutValue* SmoothPropertyBag::Find(const std::string& name) const {
  const auto it = values_.find(name);
  // Null means that no layout gave the property. Otherwise the pointer stays valid while the bag
  // lives, since entries are never erased.
  return it == values_.end() ? nullptr : &it->second;
}

void TSmoothCaption::SetText(const String& text) {
  if (text_ == text) return;
  text_ = text;
  owner_->Invalidate();
}

// ---------------------------------------------------------------- status, focus

TSmoothButtonStatusBase::TSmoothButtonStatusBase(TControl* owner) : owner_(owner) {
  // Bound to this object and its owner: the status must not move, and the owner must outlive it.
  appearance_.OnChange = [this](TObject*) { owner_->Invalidate(); };
}

void TSmoothButtonStatusBase::SetVisible(bool v) { Set(visible_, v); }
void TSmoothButtonStatusBase::SetCaption(const String& v) { Set(caption_, v); }
void TSmoothButtonStatusBase::SetOffsetLeft(int v) { Set(offset_left_, v); }
void TSmoothButtonStatusBase::SetOffsetTop(int v) { Set(offset_top_, v); }

void TSmoothButtonStatusBase::SetAppearance(const TGDIPStatus* v) {
  // Null and self only cause the repaint below.
  if (v && v != &appearance_) appearance_.Assign(v);
  owner_->Invalidate();
}

void TSmoothButtonStatusBase::AssignFrom(const TSmoothButtonStatusBase& other) {
  // The appearance goes first, then each setter compares before it repaints. Assigning an equal
  // status therefore causes no repaint through the setters.
  appearance_.Assign(&other.appearance_);
  SetOffsetTop(other.offset_top_);
  SetOffsetLeft(other.offset_left_);
  SetVisible(other.visible_);
  SetCaption(other.caption_);
}

bool TSmoothButtonStatusBase::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  // The dotted branch returns the appearance's own answer. False for an unknown name goes back
  // through the owning button, which does not try its bag then.
  if (name == "Visible") SetVisible(AsBool(v));
  else if (name == "Caption") SetCaption(AsString(v));
  else if (name == "OffsetLeft") SetOffsetLeft(AsInt(v));
  else if (name == "OffsetTop") SetOffsetTop(AsInt(v));
  else if (name.rfind("Appearance.", 0) == 0) return appearance_.SetLayoutProperty(name.substr(11), v);
  else return false;
  return true;
}

void TSmoothToggleButtonStatus::Assign(const TObject* source) {
  // Null or another class fails the cast and leaves the status as it was.
  if (const auto* other = dynamic_cast<const TSmoothToggleButtonStatus*>(source)) AssignFrom(*other);
}

void TSmoothButtonStatus::Assign(const TObject* source) {
  if (const auto* other = dynamic_cast<const TSmoothButtonStatus*>(source)) AssignFrom(*other);
}

void DrawFocusOutline(TGPGraphics* graphics, const TGPRectF& rect, int radius) {
  const auto path = NewRoundedRectPath(rect, radius, rtBoth);
  // The mode is not put back. A caller that draws on after the outline does so without
  // antialiasing, which is why the order of outline and badge matters in the two PaintButton
  // methods.
  graphics->SetSmoothingMode(SmoothingModeDefault);
  TGPPen pen(MakeColor(255, 0, 0, 0), 1.0f);
  // A dotted pen one pixel wide in opaque black, whatever the button's colour.
  pen.SetDashStyle(DashStyleDot);
  graphics->DrawPath(&pen, path.get());
}

bool IsAccel(char32_t ch, const String& caption) {
  // Only a to z are folded, so an accented letter must be typed in the case the caption uses.
  const auto upper = [](char32_t c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
  // The bound leaves room for the character after "&". Written as size - 1 it would wrap for an
  // empty caption.
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;  // "&&" is an ampersand shown, not a prefix
      continue;
    }
    // Returns at the first single "&", so a second one in the caption has no effect. For "A && &B"
    // the pair is skipped and only b or B matches. The cast to unsigned char keeps a byte such as
    // 0xE9 at 233 instead of a huge char32_t.
    return upper(static_cast<unsigned char>(caption[i + 1])) == upper(ch);
  }
  return false;
}

namespace {

bool Inside(const TControl& control, int x, int y) {
  // Coordinates are the control's own. A width of 135 takes x from 0 to 134, so a release on the
  // pixel just past the edge does not click.
  return x >= 0 && y >= 0 && x < control.Width() && y < control.Height();
}

bool IsReturnOrSpace(const std::string& keys) { return keys == "Return" || keys == "Enter" || keys == "Space"; }

// A focused button with TabStop wants the arrows and all keys: these stay with
// it instead of moving the focus or reaching the window's default buttons.
bool ClaimsKey(const TWinControl& button, const std::string& keys) {
  static const char* const kDialogKeys[] = {"Tab", "Shift+Tab", "Backtab", "Shift+Backtab", "Left", "Right",
                                            "Up",  "Down",      "Esc",     "Escape"};
  // A button outside the tab order lets every key pass on.
  if (!button.TabStop()) return false;
  if (IsReturnOrSpace(keys)) return true;
  for (const char* key : kDialogKeys) {
    if (keys == key) return true;
  }
  return false;
}

bool PictureProperty(TGDIPPicture& picture, const std::string& name, const char* prefix, const LayoutValue& v,
                     bool& handled) {
  const std::string p = prefix;
  if (name.rfind(p, 0) != 0) return false;
  // Once the prefix matches the result is true even if the picture refuses the rest. The refusal
  // reaches the caller in handled, so the name is not tried elsewhere.
  handled = picture.SetLayoutProperty(name.substr(p.size()), v);
  return true;
}

// The badge: measured, at the right edge moved by twice OffsetLeft.
void DrawBadge(TGPGraphics* g, TSmoothButtonStatusBase& status, int width) {
  // Sets the appearance's Width, which the next line reads. For a button 100 wide, a badge of 20
  // and OffsetLeft 4 the badge starts at 100 - 20 + 8 = 88, reaching 8 pixels past the edge.
  status.Appearance().MeasureStatus(g, status.Caption());
  status.Appearance().DrawStatus(g, width - status.Appearance().Width + 2 * status.OffsetLeft(), status.OffsetTop(),
                                 0, 0, true, status.Caption());
}

// One strip of the glow bevel: the dark colour, lit from an ellipse of the
// strip's size shifted along its long axis.
void GlowStrip(TGPGraphics* g, const TGPRectF& r, TFillRoundingType kind, TColor dark, TColor light) {
  {
    // The whole strip is filled first: the lit rectangle below leaves two pixels free at each end
    // of the long axis, and these keep the dark colour.
    const auto path = NewRoundedRectPath(r, 7, kind);
    TGPSolidBrush brush(ColorToOpaqueARGB(dark));
    g->FillPath(&brush, path.get());
  }
  // A strip as wide as it is high counts as upright and is shortened in height.
  const TGPRectF shortened = r.Width > r.Height ? MakeRect(r.X + 2, r.Y, r.Width - 4, r.Height)
                                                : MakeRect(r.X, r.Y + 2, r.Width, r.Height - 4);
  TGPGraphicsPath ellipse;
  // Takes the shortened origin but the full size. A strip 134 wide from x = 0 gives a rectangle
  // from 2 to 132 and an ellipse from 2 to 136, centred at 69.
  ellipse.AddEllipse(shortened.X, shortened.Y, r.Width, r.Height);
  TGPPathGradientBrush brush(&ellipse);
  brush.SetCenterPoint(MakePoint(shortened.X + r.Width / 2, shortened.Y + r.Height / 2));
  brush.SetCenterColor(ColorToOpaqueARGB(light));
  // One surround colour serves the whole edge, so the light fades into the colour already under
  // it.
  const ARGB surround = ColorToOpaqueARGB(dark);
  int count = 1;
  brush.SetSurroundColors(&surround, count);
  g->FillRectangle(&brush, shortened);
}

// The drop-down arrow, with the class library's canvas: two lines and the tip.
void DrawArrow(ws::PaintDevice& device, int ax, int ay, TColor color) {
  const ws::Color c = ColorToRGB(color);
  device.SetPen(c, 1, 0);
  device.MoveTo(ax, ay);
  device.LineTo(ax + 5, ay);
  device.MoveTo(ax + 1, ay + 1);
  device.LineTo(ax + 4, ay + 1);
  device.SetPixel(ax + 2, ay + 2, c);
  // Completes the outline of the arrow: the second row spans ax to ax + 4, the third ax + 1 to ax
  // + 3, and the last is the single tip at ax + 2, three pixels below the first row.
  for (const auto& [x, y] : {std::pair{ax, ay + 1}, {ax + 4, ay + 1}, {ax + 1, ay + 2}, {ax + 3, ay + 2},
                             {ax + 2, ay + 3}}) {
    device.SetPixel(x, y, c);
  }
}

SmoothSleepFunction& SleepFunction() {
  // Built on the first call, so it is ready no matter how early a caller asks for it. All
  // accelerators share it.
  static SmoothSleepFunction sleep = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
  return sleep;
}

}  // namespace

void SetSmoothSleep(SmoothSleepFunction sleep) {
  // Passing an empty function restores the default; the stored one can always be called.
  SleepFunction() = sleep ? std::move(sleep) : [](int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  };
}

// ---------------------------------------------------------------- toggle button

TSmoothToggleButtonDropDownWindow::TSmoothToggleButtonDropDownWindow(TComponent* owner) : TCustomControl(owner) {}

void TSmoothToggleButtonDropDownWindow::UserCloseRequested() {
  // Only hides the window. The control inside keeps it as parent for the next showing.
  if (HideOnDeactivate) SetVisible(false);
}

TSmoothToggleButton::TSmoothToggleButton(TComponent* owner) : TCustomControl(owner) {
  SetBounds(0, 0, 135, 40);
  SetColor(0xC0C0C0);
  drop_down_window_ = std::make_unique<TSmoothToggleButtonDropDownWindow>(this);
  // Hidden before it gets its parent, so the new window does not appear along with the button.
  drop_down_window_->SetVisible(false);
  drop_down_window_->SetColor(0xFFFFFF);
  drop_down_window_->SetParent(this);
  Appearance.OnChange = [this](TObject*) { Invalidate(); };
  // All three pictures repaint the button, even those not used in the current state.
  for (TGDIPPicture* p : {&picture_, &picture_down_, &picture_disabled_}) {
    p->OnChange = [this](TObject*) { Invalidate(); };
  }
}

void TSmoothToggleButton::Assign(const TObject* source) {
  // Null or another class leaves this button unchanged.
  const auto* o = dynamic_cast<const TSmoothToggleButton*>(source);
  if (!o) return;
  SetColor(o->Color());
  color_down_ = o->color_down_;
  color_disabled_ = o->color_disabled_;
  border_color_ = o->border_color_;
  bevel_width_ = o->bevel_width_;
  bevel_color_ = o->bevel_color_;
  bevel_color_down_ = o->bevel_color_down_;
  bevel_color_disabled_ = o->bevel_color_disabled_;
  drop_down_button_ = o->drop_down_button_;
  // Set as a field, so copying a pressed button releases nobody in the group. SetDown would
  // broadcast.
  down_ = o->down_;
  auto_toggle_ = o->auto_toggle_;
  picture_.Assign(&o->picture_);
  picture_down_.Assign(&o->picture_down_);
  picture_disabled_.Assign(&o->picture_disabled_);
  Appearance.Assign(&o->Appearance);
  SetCaption(o->Caption());
  group_index_ = o->group_index_;
  border_inner_color_ = o->border_inner_color_;
  Status.Assign(&o->Status);
  // The plain fields above do not repaint on their own; this one call covers them.
  Invalidate();
}

void TSmoothToggleButton::CopyPicture(TGDIPPicture& own, const TGDIPPicture* v) {
  // Guards the picture against being assigned from itself. Null is handed on to Assign.
  if (v == &own) return;
  own.Assign(v);
  Invalidate();
}

void TSmoothToggleButton::SetCaption(const String& caption) {
  if (caption == Caption()) return;
  TCustomControl::SetCaption(caption);
  Invalidate();
}

void TSmoothToggleButton::SetDown(bool down) {
  if (down_ == down) return;
  down_ = down;
  // phase_ says what the next press does under AutoToggle: true puts the button down, false lets
  // it up. It must follow down_ here, or a button set down from code would need two presses to
  // release.
  phase_ = !down;
  // Group 0 means no group. The parent test is needed because BroadcastPressed uses the pointer
  // unchecked.
  if (group_index_ != 0 && Parent()) BroadcastPressed();
  Invalidate();
}

void TSmoothToggleButton::BroadcastPressed() {
  TWinControl* parent = Parent();
  for (int i = 0; i < parent->ControlCount(); ++i) {
    // Other kinds of control fail the cast and are passed over. The sender is among the controls
    // visited and drops itself in ButtonPressed. Only direct children of the parent are reached,
    // so equal group numbers on two panels do not interact.
    if (auto* button = dynamic_cast<TSmoothToggleButton*>(parent->Controls(i))) button->ButtonPressed(group_index_, this);
  }
}

void TSmoothToggleButton::ButtonPressed(int group_index, TSmoothToggleButton* sender) {
  // Only a button that ends down releases the others of its group.
  if (group_index != group_index_ || sender == this || !sender->down_ || !down_) return;
  // Both fields change together, as in SetDown, so the next press puts this button down again.
  // Nothing is broadcast from here, which ends the chain after one round.
  down_ = false;
  phase_ = true;
  Invalidate();
}

void TSmoothToggleButton::ButtonClicked() {
  if (OnClick) OnClick(this);
}

void TSmoothToggleButton::SetStylePreset(int index) {
  // The columns are the face, down and disabled colours. Row 8 only keeps row 9 at its index.
  static const TColor kPresets[10][3] = {
      {0xE3B28D, 0xAAD9FF, 0xF2F2F2}, {0x927476, 0xAAD9FF, 0x947C7C}, {0x447A63, 0xAAD9FF, 0x947C7C},
      {0xC9D1D5, 0xAAD9FF, 0xFFD1AD}, {0xFDEADA, 0xAAD9FF, 0xFFD1AD}, {0x6E6E6D, 0xAAD9FF, 0xFFD1AD},
      {0xB9D8DC, 0xAAD9FF, 0xFFD1AD}, {0x828F92, 0xAAD9FF, 0xFFD1AD}, {0, 0, 0},
      {0xE7DCD5, 0xAAD9FF, 0xFFD1AD}};
  if (index >= 0 && index <= 9 && index != 8) {
    SetColor(kPresets[index][0]);
    SetColorDown(kPresets[index][1]);
    SetColorDisabled(kPresets[index][2]);
  }
  // Outside the test, so an index without a preset still brings the three bevel colours into line
  // with the current face colours.
  SetBevelColor(Color());
  SetBevelColorDisabled(color_disabled_);
  SetBevelColorDown(color_down_);
}

void TSmoothToggleButton::UserMouseDown(int x, int y, ws::MouseButton button) {
  // A press on a shown drop-down only hides it; the left button opens it.
  const bool was_shown = DropDownShown();
  MouseDown(button, x, y);
  // Other buttons and presses outside end here, after MouseDown has changed the state. For a
  // button with neither menu nor control ShowDropDown returns at once, so a plain toggle button
  // passes through unharmed.
  if (button != ws::MouseButton::Left || !Inside(*this, x, y)) return;
  if (was_shown) HideDropDown();
  else ShowDropDown();
}

void TSmoothToggleButton::SetDropDownMenu(TPopupMenu* menu) {
  // Naming the same menu again changes nothing and repaints nothing.
  if (!Relink(*this, drop_down_menu_, menu)) return;
  Invalidate();
}

void TSmoothToggleButton::SetDropDownControl(TWinControl* control) {
  if (!Relink(*this, drop_down_control_, control)) return;
  // Kept hidden until ShowDropDown moves it into the window. The previous control, if there was
  // one, is left as it is.
  if (control) control->SetVisible(false);
}

void TSmoothToggleButton::Notification(TComponent* component, TOperation operation) {
  // Insertions are of no interest; only a removal can leave a pointer dangling.
  if (operation != opRemove) return;
  if (component == drop_down_menu_) drop_down_menu_ = nullptr;
  if (component == drop_down_control_) {
    drop_down_control_ = nullptr;
    // The window holds its own pointer to the control, so it has to be cleared along with the
    // button's.
    drop_down_window_->SetControl(nullptr);
  }
}

void TSmoothToggleButton::ShowDropDown() {
  // Comparing the two negations ends the call when both are set or both missing: exactly one of
  // menu and control must be given.
  if (!enabled_ || !drop_down_menu_ == !drop_down_control_) return;
  auto* widgetset = CurrentWidgetset();
  if (drop_down_menu_) {
    // The menu path calls the handler before the popup, so it can still fill the menu. The control
    // path calls it once the window is shown.
    if (OnDropDown) OnDropDown(this);
    Invalidate();
    // The handler may have freed the menu.
    if (!drop_down_menu_) return;
    // Under the button's bottom-left corner.
    if (widgetset && peer_) widgetset->PopupMenu(*drop_down_menu_->Desc(), peer_.get(), 0, Height());
    return;
  }
  auto& window = *drop_down_window_;
  // A second call closes the open window, so code calling this method toggles it just as the mouse
  // does.
  if (window.Visible()) {
    HideDropDown();
    return;
  }
  TWinControl* control = drop_down_control_;
  window.SetControl(control);
  control->SetParent(&window);
  const ws::Size work = widgetset ? widgetset->ScreenSize() : ws::Size{};
  // One pixel of border on each side: a control of 200 x 100 needs a window of 202 x 102.
  const int ww = control->Width() + 2, wh = control->Height() + 2;
  const int hs = Status.Visible() ? horizontal_spacing_ : 0, vs = Status.Visible() ? vertical_spacing_ : 0;
  const auto [px, py] = ClientToScreen(0, Height());
  // Tested with 4 pixels to spare. On a screen 1080 high, with the button's bottom at 1000, a
  // window 102 high needs 1106 and does not fit below.
  const bool fits_below = py + wh + 4 <= work.height, fits_right = px + ww + 4 <= work.width;
  int left = px + hs, top = py - vs;
  if (!fits_below) {
    // Above, right-aligned when it does not fit to the right either.
    top = py - Height() - wh + vs;
    if (!fits_right) left = px + Width() - ww - hs;
  } else if (!fits_right) {
    left = px + Width() - ww - hs;
  }
  // Placed before it is shown, so the window does not appear at its old position first.
  window.SetBounds(left, top, ww, wh);
  window.SetVisible(true);
  control->SetVisible(true);
  // Inside the window's 1-px border.
  control->SetBounds(1, 1, ww - 2, wh - 2);
  // Moving the focus into the window makes this button run DoExit, which hides an open drop-down
  // unless this flag is set. It must cover the SetFocus call and no more, or a real loss of focus
  // would leave the window open.
  focusing_drop_down_ = true;
  if (control->CanFocus()) control->SetFocus();
  focusing_drop_down_ = false;
  // Set before OnDropDown, so the handler already finds the drop-down reported as shown.
  drop_down_shown_ = true;
  if (OnDropDown) OnDropDown(this);
  Invalidate();
}

void TSmoothToggleButton::HideDropDown() {
  drop_down_window_->SetVisible(false);
  // Window and flag are cleared together. The control stays in the window and is taken up again by
  // the next ShowDropDown.
  drop_down_shown_ = false;
  Invalidate();
}

void TSmoothToggleButton::CancelMode() {
  // Tests the window itself, so nothing is repainted when no drop-down is open.
  if (drop_down_window_->Visible()) HideDropDown();
}

void TSmoothToggleButton::UserMouseUp(int x, int y, ws::MouseButton button) {
  // The class library clicks before the button's own release: the window's
  // handler runs while the button is down.
  if (button == ws::MouseButton::Left && Inside(*this, x, y)) Click();
  // Comes after the click, and so does the group's broadcast. While the click handler runs, the
  // other buttons of the group may still be down. A release outside skips the click but still
  // settles the state here.
  MouseUp(button, x, y);
}

void TSmoothToggleButton::MouseDown(ws::MouseButton, int, int) {
  // The field is set directly: a press notifies no group.
  if (!enabled_) {
    // A disabled button cannot be held down; phase_ is left alone.
    down_ = false;
    return;
  }
  if (!auto_toggle_) {
    // Without AutoToggle the button is down just from press to release.
    down_ = true;
  } else if (phase_) {
    // First press: phase_ turns false, so MouseUp leaves the button down.
    phase_ = false;
    down_ = true;
  } else {
    // Second press: the button comes up at once, and MouseUp finds phase_ true and keeps it up.
    phase_ = true;
    down_ = false;
  }
  Invalidate();
}

void TSmoothToggleButton::MouseUp(ws::MouseButton, int, int) {
  if (!enabled_) {
    down_ = false;
    return;
  }
  // Under AutoToggle a false phase_ means that the press just put the button down to stay, so
  // down_ survives the release.
  if (!auto_toggle_ || phase_) down_ = false;
  // Told on release, once down_ is final. A button that ended up releases nobody, since
  // ButtonPressed requires the sender to be down.
  if (group_index_ != 0 && Parent()) BroadcastPressed();
  Invalidate();
}

bool TSmoothToggleButton::UserKeyDown(const std::string& keys) {
  // Calls the handler without changing down_, so the keyboard clicks a toggle button but does not
  // toggle it.
  if (TabStop() && IsReturnOrSpace(keys)) ButtonClicked();
  return ClaimsKey(*this, keys);
}

bool TSmoothToggleButton::DialogChar(char32_t ch) {
  // TabStop is not asked for here, unlike in the push button's accelerator. False lets the search
  // for a matching control go on.
  if (!IsAccel(ch, Caption()) || !CanFocus()) return false;
  // Inverted directly: the group hears nothing of it.
  down_ = !down_;
  Invalidate();
  ButtonClicked();
  return true;
}

void TSmoothToggleButton::DoEnter() {
  // The base runs first, so focused_ changes after whatever the base does on entering.
  TCustomControl::DoEnter();
  focused_ = true;
  Invalidate();
}

void TSmoothToggleButton::DoExit() {
  // The focus going into the drop-down keeps it open.
  if (drop_down_window_->Visible() && !focusing_drop_down_) HideDropDown();
  TCustomControl::DoExit();
  focused_ = false;
  Invalidate();
}

void TSmoothToggleButton::PaintButton(TGPGraphics* g) {
  g->SetSmoothingMode(SmoothingModeAntiAlias);
  g->SetTextRenderingHint(TextRenderingHintAntiAlias);
  const bool badge = Status.Shows();
  const int hs = badge ? horizontal_spacing_ : 0, vs = badge ? vertical_spacing_ : 0;
  // With a badge the face shrinks on all four sides. A button of 135 x 40 with spacings of 5 gets
  // x = 5, y = 5, w = 124 and h = 29; without a badge it gets 0, 0, 134 and 39.
  int x = hs, y = vs, w = Width() - 1 - 2 * hs, h = Height() - 1 - 2 * vs;

  TColor face = Color(), down_color = color_down_, bevel = bevel_color_;
  TGDIPPicture* picture = &picture_;
  // Disabled goes before down, so a disabled button shows its disabled colours even when down_ is
  // set. An empty state picture falls back to the normal one.
  if (!enabled_) {
    if (!picture_disabled_.Empty()) picture = &picture_disabled_;
    bevel = bevel_color_disabled_;
    face = color_disabled_;
    down_color = clNone;
  } else if (down_) {
    if (!picture_down_.Empty()) picture = &picture_down_;
    bevel = bevel_color_down_;
  }

  const int bw = bevel_width_;
  // From 4 pixels up the bevel is four lit strips; from 1 to 3 it is one flat shape that the face
  // later covers except for the rim.
  if (bw >= 4) {
    const TColor dark = ScaleColorValue(bevel, 0.6);
    const REAL fx = REAL(x), fy = REAL(y), fw = REAL(w), fh = REAL(h), fb = REAL(bw);
    GlowStrip(g, MakeRect(fx, fy, fw, fb), rtTop, dark, bevel);
    // The upright strips start one pixel early and are two longer, so they overlap the others and
    // leave no gap. With h = 39 and bw = 4 the top ends at 4, the side runs from 3 to 36 and the
    // bottom starts at 35.
    GlowStrip(g, MakeRect(fx, fy + fb - 1, fb, fh - 2 * fb + 2), rtNone, dark, bevel);
    GlowStrip(g, MakeRect(fx, fy + fh - fb, fw, fb), rtBottom, dark, bevel);
    GlowStrip(g, MakeRect(fx + fw - fb, fy + fb - 1, fb, fh - 2 * fb + 2), rtNone, dark, bevel);
  } else if (bw > 0) {
    const auto path = NewRoundedRectPath(MakeRect(REAL(x), REAL(y), REAL(w), REAL(h)), 7, rtBoth);
    TGPSolidBrush brush(ColorToOpaqueARGB(bevel));
    g->FillPath(&brush, path.get());
  }

  if (border_color_ != clNone) {
    // Drawn on the outer rectangle, over the bevel. Left and top then move in by one while right
    // and bottom stay, as x grows by what w loses.
    const auto path = NewRoundedRectPath(MakeRect(REAL(x), REAL(y), REAL(w), REAL(h)), 7, rtBoth);
    TGPPen pen(MakeColor(255, border_color_), 1.0f);
    g->DrawPath(&pen, path.get());
    ++x;
    ++y;
    --w;
    --h;
  }
  if (bw >= 4) {
    // A wide bevel is inset by half its width, so the face covers the inner half of the strips. A
    // narrow one is inset in full. With a border, no badge and bw = 2 a button of 135 x 40 ends
    // with x = 3, y = 3, w = 129 and h = 34.
    x += bw / 2;
    y += bw / 2;
    w -= bw;
    h -= bw;
  } else if (bw > 0) {
    x += bw;
    y += bw;
    w -= 2 * bw;
    h -= 2 * bw;
  }
  // Spacings are 0 because the rectangle is already inset, and the renderer's shadow and bevel are
  // off because the bevel was drawn above. Both colours go along, with down_ to tell them apart.
  TGDIPButton::DrawButtonFace(Appearance, g, Caption(), picture, x, y, w, h, 0, 0, face, down_color, down_, false,
                              false, clNone);
  if (border_inner_color_ != clNone) {
    // One pixel smaller, so the line falls on the last row and column of the face instead of past
    // them.
    const auto path = NewRoundedRectPath(MakeRect(REAL(x), REAL(y), REAL(w - 1), REAL(h - 1)), 7, rtBoth);
    TGPPen pen(MakeColor(255, border_inner_color_), 1.0f);
    g->DrawPath(&pen, path.get());
  }
  // Before the outline, the reverse of the push button's order, so the badge is still drawn
  // antialiased.
  if (badge) DrawBadge(g, Status, Width());
  if (TabStop() && focused_) DrawFocusOutline(g, MakeRect(0, 0, REAL(Width() - 1), REAL(Height() - 1)), 8);
}

void TSmoothToggleButton::Paint(ws::PaintDevice& device) {
  {
    // Scoped so that the graphics object is finished before the arrow is drawn straight on the
    // device.
    TGPGraphics graphics(&device);
    PaintButton(&graphics);
  }
  if (!drop_down_button_) return;
  // The face rectangle of the paint, after the border and the bevel inset.
  const bool badge = Status.Shows();
  // Repeats the insets of PaintButton, which does not hand its rectangle out. A change to the
  // border or bevel steps there must be made here too, or the arrow drifts off the face.
  const int hs = badge ? horizontal_spacing_ : 0, vs = badge ? vertical_spacing_ : 0;
  int x = hs, y = vs, w = Width() - 1 - 2 * hs, h = Height() - 1 - 2 * vs;
  if (border_color_ != clNone) {
    ++x, ++y, --w, --h;
  }
  const int bw = bevel_width_;
  if (bw >= 4) x += bw / 2, y += bw / 2, w -= bw, h -= bw;
  else if (bw > 0) x += bw, y += bw, w -= 2 * bw, h -= 2 * bw;
  // Centres the arrow, 5 pixels wide: x = 3 and w = 129 give 3 + 62 = 65, and y = 3 with h = 34
  // gives 18.
  int ax = x + (w - 5) / 2;
  const int ay = y + (h - 5) / 2 + 1;
  // With a caption or a picture the arrow moves to the right end, for the same face to 3 + 129 -
  // 10 = 122. Only the normal picture counts, not those for down or disabled.
  if (!Caption().empty() || !picture_.Empty()) ax = x + w - 10;
  DrawArrow(device, ax, ay, drop_down_arrow_color_);
}

bool TSmoothToggleButton::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  // Remains true for a property set here. The appearance, the status and the pictures overwrite it
  // with their own answer, so a name with their prefix that they refuse is refused altogether.
  bool handled = true;
  if (name == "Down") SetDown(AsBool(v));
  else if (name == "AutoToggle") SetAutoToggle(AsBool(v));
  else if (name == "Enabled") SetEnabled(AsBool(v));
  else if (name == "GroupIndex") SetGroupIndex(AsInt(v));
  else if (name == "ColorDisabled") SetColorDisabled(LayoutColor(v));
  else if (name == "ColorDown") SetColorDown(LayoutColor(v));
  else if (name == "BorderColor") SetBorderColor(LayoutColor(v));
  else if (name == "BorderInnerColor") SetBorderInnerColor(LayoutColor(v));
  else if (name == "BevelWidth") SetBevelWidth(AsInt(v));
  else if (name == "BevelColor") SetBevelColor(LayoutColor(v));
  else if (name == "BevelColorDisabled") SetBevelColorDisabled(LayoutColor(v));
  else if (name == "BevelColorDown") SetBevelColorDown(LayoutColor(v));
  else if (name == "DropDownButton") SetDropDownButton(AsBool(v));
  else if (name == "DropDownArrowColor") SetDropDownArrowColor(LayoutColor(v));
  else if (name == "VerticalSpacing") SetVerticalSpacing(AsInt(v));
  else if (name == "HorizontalSpacing") SetHorizontalSpacing(AsInt(v));
  else if (name == "Version") {
  } else if (name.rfind("Appearance.", 0) == 0) handled = Appearance.SetLayoutProperty(name.substr(11), v);
  else if (name.rfind("Status.", 0) == 0) handled = Status.SetLayoutProperty(name.substr(7), v);
  else if (PictureProperty(picture_down_, name, "PictureDown.", v, handled) ||
           PictureProperty(picture_disabled_, name, "PictureDisabled.", v, handled) ||
           PictureProperty(picture_, name, "Picture.", v, handled)) {
  } else if (TCustomControl::SetLayoutProperty(name, v)) {
  } else {
    // Reached after the base class has refused the name as well, so the bag never hides a property
    // that really exists.
    return bag_.Accept(name, v);
  }
  return handled;
}

// ---------------------------------------------------------------- push button

TSmoothButton::TSmoothButton(TComponent* owner) : TCustomControl(owner) {
  SetBounds(0, 0, 100, 32);
  SetColor(0x808080);
  // Changes made inside the picture or the appearance repaint the button without passing through
  // its setters.
  picture_.OnChange = [this](TObject*) { Invalidate(); };
  Appearance.OnChange = [this](TObject*) { Invalidate(); };
}

void TSmoothButton::SetCaption(const String& caption) {
  // The base's caption is compared first, so setting the same text causes no repaint.
  if (caption == Caption()) return;
  TCustomControl::SetCaption(caption);
  Invalidate();
}

void TSmoothButton::SetStylePreset(int index) {
  static const TColor kColors[10] = {0xE3B28D, 0x927476, 0x447A63, 0xC9D1D5, 0xFDEADA,
                                     0x6E6E6D, 0xB9D8DC, 0x828F92, 0,        0xE7DCD5};
  // Out of range, or 8, keeps the present colour.
  if (index >= 0 && index <= 9 && index != 8) SetColor(kColors[index]);
}

void TSmoothButton::ButtonClicked() {
  if (OnClick) OnClick(this);
}

void TSmoothButton::UserMouseDown(int, int, ws::MouseButton) {
  // Set for any mouse button, and before SetFocus, so an OnEnter handler already finds the button
  // pressed.
  pressed_ = true;
  // Any button's press focuses the push button (OnEnter runs).
  SetFocus();
  Invalidate();
}

void TSmoothButton::UserMouseUp(int x, int y, ws::MouseButton button) {
  // Click comes before the field is cleared, so code run by it can still see Pressed as true. The
  // clearing below does not depend on where or with which button the release happens.
  if (button == ws::MouseButton::Left && Inside(*this, x, y)) Click();
  pressed_ = false;
  Invalidate();
}

bool TSmoothButton::UserKeyDown(const std::string& keys) {
  // The key acts only for a button in the tab order, the same test by which ClaimsKey then keeps
  // the key.
  if (TabStop() && IsReturnOrSpace(keys)) ButtonClicked();
  return ClaimsKey(*this, keys);
}

void TSmoothButton::RepaintNow() {
  Invalidate();
  // Has the paint request handled now. Called from inside an accelerator, it leaves input waiting
  // so that no second press gets in between. With no Application the repaint waits.
  if (Application) Application->ProcessMessagesExceptInput();
}

bool TSmoothButton::DialogChar(char32_t ch) {
  // All three must hold. IsAccel comes first, so most characters end here without asking for the
  // focus state.
  if (!IsAccel(ch, Caption()) || !CanFocus() || !TabStop()) return false;
  // The order carries the effect: pressed look painted, handler run, pause, normal look painted.
  // Without the repaint in between, the button would go from normal to normal unseen.
  pressed_ = true;
  RepaintNow();
  ButtonClicked();
  // Blocks the calling thread for 150 ms after the handler has returned, so a slow handler adds to
  // the time shown.
  SleepFunction()(150);
  pressed_ = false;
  RepaintNow();
  return true;
}

void TSmoothButton::DoEnter() {
  TCustomControl::DoEnter();
  focused_ = true;
  Invalidate();
}

void TSmoothButton::DoExit() {
  TCustomControl::DoExit();
  focused_ = false;
  Invalidate();
}

void TSmoothButton::PaintButton(TGPGraphics* g) {
  g->SetSmoothingMode(SmoothingModeAntiAlias);
  g->SetTextRenderingHint(TextRenderingHintAntiAlias);
  const bool badge = Status.Shows();
  // Handed to the renderer instead of shrinking the rectangle, unlike in the toggle button.
  const int hs = badge ? horizontal_spacing_ : 0, vs = badge ? vertical_spacing_ : 0;
  TGDIPButton::DrawButtonFace(Appearance, g, Caption(), &picture_, 0, 0, Width(), Height(), hs, vs, Color(), clNone,
                              pressed_, shadow_, bevel_, bevel_color_);
  // Before the badge, which then is not antialiased.
  if (TabStop() && focused_) DrawFocusOutline(g, MakeRect(0, 0, REAL(Width() - 1), REAL(Height() - 1)), 8);
  if (badge) DrawBadge(g, Status, Width());
}

void TSmoothButton::Paint(ws::PaintDevice& device) {
  TGPGraphics graphics(&device);
  PaintButton(&graphics);
}

bool TSmoothButton::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  // Branches that set a property leave it true. The font branch needs both the base and the face's
  // font to accept, so one of them can change although the result is false.
  bool handled = true;
  if (name == "Bevel") SetBevel(AsBool(v));
  else if (name == "BevelColor") SetBevelColor(LayoutColor(v));
  else if (name == "Shadow") SetShadow(AsBool(v));
  else if (name == "VerticalSpacing") SetVerticalSpacing(AsInt(v));
  else if (name == "HorizontalSpacing") SetHorizontalSpacing(AsInt(v));
  else if (name == "Version") {
  } else if (name.rfind("Appearance.", 0) == 0) handled = Appearance.SetLayoutProperty(name.substr(11), v);
  else if (name.rfind("Status.", 0) == 0) handled = Status.SetLayoutProperty(name.substr(7), v);
  else if (PictureProperty(picture_, name, "Picture.", v, handled)) {
  } else if (name.rfind("Font.", 0) == 0) {
    // The windows' layouts give the push buttons' caption font as Font: the
    // face draws it.
    handled = TCustomControl::SetLayoutProperty(name, v) && Appearance.Font().SetLayoutProperty(name.substr(5), v);
  } else if (TCustomControl::SetLayoutProperty(name, v)) {
  } else {
    // The last resort: known prefixes are stored, all else is refused.
    return bag_.Accept(name, v);
  }
  return handled;
}

// ---------------------------------------------------------------- label, panel

namespace {

// The class library's Round: halves to even.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

TSmoothLabelLocation LocationOf(const LayoutValue& v) {
  // Must keep the order of the enum, as the loop's index becomes the value.
  static const char* const kLocations[] = {"plTopLeft",      "plTopCenter",   "plTopRight",
                                           "plCenterLeft",   "plCenterCenter", "plCenterRight",
                                           "plBottomLeft",   "plBottomCenter", "plBottomRight",
                                           "plCustom"};
  for (int i = 0; i <= plCustom; ++i) {
    // The kind is tested too, so the same word given as a string is not accepted.
    if (v.kind == LayoutValue::Kind::Ident && v.text == kLocations[i]) return static_cast<TSmoothLabelLocation>(i);
  }
  // Reached for anything outside the ten names. The property is left unset, since the throw comes
  // before the setter is called.
  throw LayoutValueError{"a caption location is expected"};
}

// A caption's text in the brush of its gradient kind: linear ones run from
// (x, y) over the measured tw x th; kinds with no brush draw nothing (GDI+
// refuses the drawing and records why).
void DrawCaptionText(TGPGraphics* g, const WideString& text, const TGPFont& font, const TGPStringFormat& format,
                     const TGPRectF& layout, REAL fx, REAL fy, REAL tw, REAL th, TGradientType kind,
                     THatchStyle hatch, const TGDIPPicture& picture, ARGB start, ARGB end) {
  // Shared by all kinds; -1 has the whole text drawn.
  auto draw = [&](const TGPBrush* brush) { g->DrawString(text, -1, &font, layout, &format, brush); };
  auto linear = [&](TGPPointF p1, TGPPointF p2, ARGB c1, ARGB c2) {
    TGPLinearGradientBrush brush(p1, p2, c1, c2);
    // The gradient covers the measured box only; tiling gives a colour to any text outside it.
    brush.SetWrapMode(WrapModeTile);
    draw(&brush);
  };
  switch (kind) {
    case gtSolid: {
      TGPSolidBrush brush(start);
      draw(&brush);
      break;
    }
    case gtVertical:
      // Both points share x, so the colour changes from top to bottom only.
      linear({fx, fy}, {fx, fy + th}, start, end);
      break;
    case gtHorizontal:
      linear({fx, fy}, {fx + tw, fy}, start, end);
      break;
    case gtForwardDiagonal:
      linear({fx, fy}, {fx + tw, fy + th}, start, end);
      break;
    case gtBackwardDiagonal:
      // The line climbs from bottom left to top right and the colours are swapped to match: the
      // end colour lies at the bottom left and the start colour at the top right.
      linear({fx, fy + th}, {fx + tw, fy}, end, start);
      break;
    case gtHatch: {
      TGPHatchBrush brush(hatch, start, end);
      draw(&brush);
      break;
    }
    case gtTexture: {
      const auto image = picture.NewImage();
      // An empty picture leaves the caption undrawn; there is no fallback to a plain colour.
      if (!image) break;
      TGPTextureBrush brush(image.get(), WrapModeTile);
      draw(&brush);
      break;
    }
    case gtRadial:
    case gtAngle:
    case gtPath:
    case gtNone:
      draw(nullptr);
      break;
  }
}

}  // namespace

TSmoothLabelCaption::TSmoothLabelCaption(TControl* owner) : TSmoothCaption(owner) {
  // Set before the handler is attached, so the owner, which may still be under construction, is
  // not asked to repaint.
  Font.SetSize(20);
  Font.on_change = [this] { owner_->Invalidate(); };
  picture_.OnChange = [this](TObject*) { owner_->Invalidate(); };
}

void TSmoothLabelCaption::Assign(const TObject* source) {
  // The class must match: a panel's caption is not accepted, although both have the same base.
  const auto* c = dynamic_cast<const TSmoothLabelCaption*>(source);
  if (!c) return;
  SetLocation(c->location_);
  SetLeft(c->left_);
  SetTop(c->top_);
  SetColorStart(c->color_start_);
  SetColorEnd(c->color_end_);
  SetGradientType(c->gradient_type_);
  SetHatchStyle(c->hatch_style_);
  SetOpacityStart(c->opacity_start_);
  SetOpacityEnd(c->opacity_end_);
  picture_.Assign(&c->picture_);
  SetText(c->text_);
  owner_->Invalidate();
}

void TSmoothLabelCaption::SetFont(const TFont* v) {
  // Null and the own font are ignored. A real change repaints through on_change, so nothing more
  // is needed.
  if (v && v != &Font) Font.Assign(*v);
}

void TSmoothLabelCaption::SetPicture(const TGDIPPicture* v) {
  // Differs from SetFont in that null is passed on to Assign.
  if (v != &picture_) picture_.Assign(v);
}

bool TSmoothLabelCaption::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  // An unknown name gives false, and the label returns that as it is, so a misspelt caption
  // property is refused and not kept in the bag.
  if (name == "Text") SetText(AsString(v));
  else if (name == "Location") SetLocation(LocationOf(v));
  else if (name.rfind("Font.", 0) == 0) return Font.SetLayoutProperty(name.substr(5), v);
  else if (name == "Left") SetLeft(AsInt(v));
  else if (name == "Top") SetTop(AsInt(v));
  else if (name.rfind("Picture.", 0) == 0) return picture_.SetLayoutProperty(name.substr(8), v);
  else if (name == "ColorStart") SetColorStart(LayoutColor(v));
  else if (name == "ColorEnd") SetColorEnd(LayoutColor(v));
  else if (name == "OpacityStart") SetOpacityStart(AsInt(v));
  else if (name == "OpacityEnd") SetOpacityEnd(AsInt(v));
  else if (name == "GradientType") SetGradientType(GradientTypeOf(v));
  else if (name == "HatchStyle") SetHatchStyle(HatchStyleOf(v));
  else return false;
  return true;
}

TSmoothLabel::TSmoothLabel(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 280, 50);
  fill_.OnChange = [this](TObject*) { Invalidate(); };
}

void TSmoothLabel::Assign(const TObject* source) {
  // Null or another class changes nothing, and does not repaint either.
  const auto* l = dynamic_cast<const TSmoothLabel*>(source);
  if (!l) return;
  fill_.Assign(&l->fill_);
  Caption.Assign(&l->Caption);
  SetTransparent(l->transparent_);
  SetWordWrap(l->word_wrap_);
  Invalidate();
}

void TSmoothLabel::SetFill(const TGDIPFill* v) {
  // Null and self copy nothing; the repaint follows all the same.
  if (v && v != &fill_) fill_.Assign(v);
  Invalidate();
}

void TSmoothLabel::SetCaption(const TSmoothLabelCaption* v) {
  if (v && v != &Caption) Caption.Assign(v);
  Invalidate();
}

void TSmoothLabel::PaintLabel(TGPGraphics* g) {
  // The rectangle is one pixel smaller than the control, so a size of 1 would leave it empty.
  if (Width() < 2 || Height() < 2) return;
  TGPRectF r = MakeRect(0, 0, REAL(Width() - 1), REAL(Height() - 1));
  // PaintFill hands back the rectangle left for the text. A transparent label skips the fill and
  // keeps the full rectangle.
  if (!transparent_) r = fill_.PaintFill(g, r);
  if (Caption.Text().empty()) return;
  const TFont& font = Caption.Font;
  TGPFontFamily family(ToWideString(font.Name()));
  // Builds the style bits GDI+ expects: 1 bold, 2 italic, 4 underline, so bold and underlined is
  // 5.
  const int style = ((font.Style() & fsBold) ? 1 : 0) | ((font.Style() & fsItalic) ? 2 : 0) |
                    ((font.Style() & fsUnderline) ? 4 : 0);
  TGPFont gp_font(&family, static_cast<REAL>(font.Size()), style, UnitPoint);
  // Flags of 0 let the text wrap at the layout's width; the flag keeps it on one line.
  TGPStringFormat format(word_wrap_ ? 0 : StringFormatFlagsNoWrap, 0);
  const WideString text = ToWideString(Caption.Text());
  TGPRectF box{};
  // Measured with the same font and format as drawn, or the placement below would not fit the
  // text.
  g->MeasureString(text, -1, &gp_font, r, &format, box);
  const REAL tw = box.Width, th = box.Height;
  int x = Caption.Left(), y = Caption.Top();
  if (Caption.Location() != plCustom) {
    // The room left over, each size rounded on its own. It is negative for a text larger than the
    // label, which then starts before the left or top edge when centred or set right or bottom.
    const int dx = RoundEven(r.Width) - RoundEven(tw), dy = RoundEven(r.Height) - RoundEven(th);
    // The first nine locations form a grid of three by three, row by row: plBottomCenter is 7, so
    // column 1 and row 2. plCustom must stay last and out of this. In a transparent label of 280 x
    // 50 a text of 100 x 30 leaves 179 and 19, so the centre is at 89, 9.
    const int column = Caption.Location() % 3, row = Caption.Location() / 3;
    x = column == 0 ? 0 : column == 1 ? dx / 2 : dx;
    y = row == 0 ? 0 : row == 1 ? dy / 2 : dy;
  }
  // Only the low eight bits of the opacity are kept: 255 is opaque, while 256 would become 0.
  const ARGB start = MakeColor(static_cast<std::uint8_t>(Caption.OpacityStart()), Caption.ColorStart());
  const ARGB end = MakeColor(static_cast<std::uint8_t>(Caption.OpacityEnd()), Caption.ColorEnd());
  g->SetTextRenderingHint(TextRenderingHintAntiAlias);
  const REAL fx = REAL(x), fy = REAL(y);
  // The width shrinks by the offset, so a wrapped text breaks at the label's edge and not beyond
  // it.
  const TGPRectF layout = MakeRect(fx, fy, r.Width - fx, r.Height - fy);
  DrawCaptionText(g, text, gp_font, format, layout, fx, fy, tw, th, Caption.GradientType(), Caption.HatchStyle(),
                  Caption.Picture(), start, end);
}

void TSmoothLabel::Paint(ws::PaintDevice& device) {
  TGPGraphics graphics(&device);
  PaintLabel(&graphics);
}

bool TSmoothLabel::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  // Names with these two prefixes are settled by the nested object; neither the base class nor the
  // bag sees them.
  if (name.rfind("Caption.", 0) == 0) return Caption.SetLayoutProperty(name.substr(8), v);
  if (name.rfind("Fill.", 0) == 0) return fill_.SetLayoutProperty(name.substr(5), v);
  if (name == "Transparent") SetTransparent(AsBool(v));
  else if (name == "WordWrap") SetWordWrap(AsBool(v));
  else if (name == "Version") {
  } else return TGraphicControl::SetLayoutProperty(name, v) || bag_.Accept(name, v);
  return true;
}

TSmoothPanelCaption::TSmoothPanelCaption(TControl* owner) : TSmoothCaption(owner) {
  // Names and sizes come before the handlers, so building the caption does not call the owner.
  Font.SetName("Tahoma");
  Font.SetSize(12);
  HTMLFont.SetName("Tahoma");
  Font.on_change = [this] { owner_->Invalidate(); };
  HTMLFont.on_change = [this] { owner_->Invalidate(); };
  picture_.OnChange = [this](TObject*) { owner_->Invalidate(); };
}

void TSmoothPanelCaption::Assign(const TObject* source) {
  const auto* c = dynamic_cast<const TSmoothPanelCaption*>(source);
  if (!c) return;
  // The setters run one by one. HTMLFont and Font keep their own handlers and repaint through
  // them.
  SetText(c->text_);
  SetLocation(c->location_);
  SetLeft(c->left_);
  SetTop(c->top_);
  SetColorStart(c->color_start_);
  SetColorEnd(c->color_end_);
  SetGradientType(c->gradient_type_);
  SetHatchStyle(c->hatch_style_);
  SetOpacityStart(c->opacity_start_);
  SetOpacityEnd(c->opacity_end_);
  picture_.Assign(&c->picture_);
  SetHTMLText(c->html_text_);
  SetHTMLLocation(c->html_location_);
  SetHTMLLeft(c->html_left_);
  SetHTMLTop(c->html_top_);
  SetHTMLURLColor(c->html_url_color_);
  SetHTMLShadowColor(c->html_shadow_color_);
  SetHTMLShadowOffset(c->html_shadow_offset_);
  HTMLFont.Assign(c->HTMLFont);
  Font.Assign(c->Font);
  owner_->Invalidate();
}

void TSmoothPanelCaption::SetHTMLFont(const TFont* v) {
  // The address test keeps the font from being assigned to itself.
  if (v && v != &HTMLFont) HTMLFont.Assign(*v);
}

void TSmoothPanelCaption::SetFont(const TFont* v) {
  if (v && v != &Font) Font.Assign(*v);
}

void TSmoothPanelCaption::SetPicture(const TGDIPPicture* v) {
  if (v != &picture_) picture_.Assign(v);
}

bool TSmoothPanelCaption::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  // Dotted names return the nested object's answer directly; the others fall through to true at
  // the end. "HTMLFont." and "Font." cannot be confused, since both are matched at position 0.
  if (name == "Text") SetText(AsString(v));
  else if (name == "Location") SetLocation(LocationOf(v));
  else if (name == "HatchStyle") SetHatchStyle(HatchStyleOf(v));
  else if (name.rfind("HTMLFont.", 0) == 0) return HTMLFont.SetLayoutProperty(name.substr(9), v);
  else if (name == "HTMLText") SetHTMLText(AsString(v));
  else if (name == "HTMLLocation") SetHTMLLocation(LocationOf(v));
  else if (name == "HTMLLeft") SetHTMLLeft(AsInt(v));
  else if (name == "HTMLTop") SetHTMLTop(AsInt(v));
  else if (name == "HTMLURLColor") SetHTMLURLColor(LayoutColor(v));
  else if (name == "HTMLShadowColor") SetHTMLShadowColor(LayoutColor(v));
  else if (name == "HTMLShadowOffset") SetHTMLShadowOffset(AsInt(v));
  else if (name.rfind("Font.", 0) == 0) return Font.SetLayoutProperty(name.substr(5), v);
  else if (name == "Left") SetLeft(AsInt(v));
  else if (name == "Top") SetTop(AsInt(v));
  else if (name.rfind("Picture.", 0) == 0) return picture_.SetLayoutProperty(name.substr(8), v);
  else if (name == "ColorStart") SetColorStart(LayoutColor(v));
  else if (name == "ColorEnd") SetColorEnd(LayoutColor(v));
  else if (name == "OpacityStart") SetOpacityStart(AsInt(v));
  else if (name == "OpacityEnd") SetOpacityEnd(AsInt(v));
  else if (name == "GradientType") SetGradientType(GradientTypeOf(v));
  else if (name == "LineColor") SetLineColor(LayoutColor(v));
  else return false;
  return true;
}

TSmoothPanel::TSmoothPanel(TComponent* owner) : TCustomControl(owner) {
  SetBounds(0, 0, 256, 128);
  fill_.OnChange = [this](TObject*) { Invalidate(); };
}

void TSmoothPanel::Assign(const TObject* source) {
  // Anything that is not a panel is ignored.
  const auto* p = dynamic_cast<const TSmoothPanel*>(source);
  if (!p) return;
  Caption.Assign(&p->Caption);
  fill_.Assign(&p->fill_);
  Invalidate();
}

void TSmoothPanel::SetCaption(const TSmoothPanelCaption* v) {
  // Null is allowed and means only a repaint.
  if (v && v != &Caption) Caption.Assign(v);
  Invalidate();
}

void TSmoothPanel::SetFill(const TGDIPFill* v) {
  if (v && v != &fill_) fill_.Assign(v);
  Invalidate();
}

void TSmoothPanel::SetStylePreset(int index) {
  // Ahead of the range test, so even an index without a preset turns the fill's gradient vertical.
  fill_.SetGradientType(gtVertical);
  struct Preset {
    // The first three colours go to the caption, the other five to the fill.
    TColor start, end, line, color, color_to, mirror, mirror_to, border;
    bool mirror_vertical;
  };
  static const Preset kPresets[10] = {
      {0, 0, 0, 0xFDEADA, 0xE4AE88, clNone, clNone, 0xDFD2C5, false},
      {0, 0, 0, 0xF7F3F3, 0xE6D8D8, clNone, clNone, 0x927476, false},
      {0, 0, 0, 0xCFF0EA, 0x8CC0B1, clNone, clNone, 0x6B7760, false},
      {0, 0, 0, 0xFFFFFF, 0xC9D1D5, clNone, clNone, 0x808080, false},
      {0xB0721C, 0x9F661A, 0xB0721C, 0xFAF1E9, 0xEDD8C7, 0xEDD8C7, 0xFFF2E7, 0xE3B28D, true},
      {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xCFC6C1, 0xC5BBB4, 0xC5BBB4, 0xECECE5, 0, true},
      {0, 0, 0, clBtnFace, clBtnFace, clNone, clNone, 0, false},
      {0, 0, 0, 0xFFFFFF, 0xD9E9EC, clNone, clNone, 0x828F92, false},
      {},
      {0xB0721C, 0x9F661A, 0xB0721C, 0xF6F1EE, 0xE7DCD5, 0xE7DCD5, 0xF4F4EE, 0x74706F, true},
  };
  // Row 8 is empty and only keeps row 9 at its index; applying it would set every colour to 0.
  if (index < 0 || index > 9 || index == 8) return;
  const Preset& p = kPresets[index];
  Caption.SetColorStart(p.start);
  Caption.SetColorEnd(p.end);
  Caption.SetLineColor(p.line);
  const bool border_first = index == 4 || index == 9;
  if (border_first) fill_.SetBorderColor(p.border);
  fill_.SetColor(p.color);
  fill_.SetColorTo(p.color_to);
  fill_.SetColorMirror(p.mirror);
  fill_.SetColorMirrorTo(p.mirror_to);
  // Rows with no mirror leave the mirror's direction as it was.
  if (p.mirror_vertical) fill_.SetGradientMirrorType(gtVertical);
  if (!border_first) fill_.SetBorderColor(p.border);
}

namespace {

// The panel's placement on a rectangle: the left column and top row take
// its origin, the others the larger of the origin and the free room.
std::pair<int, int> PanelPlace(TSmoothLabelLocation location, const TGPRectF& r, int tw, int th) {
  const int rx = RoundEven(r.X), ry = RoundEven(r.Y), rw = RoundEven(r.Width), rh = RoundEven(r.Height);
  // For a text wider than the rectangle the room is negative, and the origin is taken instead, so
  // the text starts at the left edge and runs out on the right.
  const int mx = std::max(rx, rw - tw);
  const int column = location % 3, row = location / 3;
  // In a rectangle of 256 x 128 at 0, 0 a block of 100 x 20 has 156 to spare: centred at 78, set
  // right at 156. Down the page the centre is (128 - 20) / 2 = 54 and the bottom 108. There is no
  // lower limit for y, so a block too high can start above the rectangle.
  const int x = column == 0 ? rx : column == 1 ? mx / 2 : mx;
  const int y = row == 0 ? ry : row == 1 ? (rh - th) / 2 : rh - th;
  return {x, y};
}

struct GdiFont {
  explicit GdiFont(const TFont& font)
      : family(ToWideString(font.Name())),
        font(&family, static_cast<REAL>(font.Size()),
             ((font.Style() & fsBold) ? 1 : 0) | ((font.Style() & fsItalic) ? 2 : 0) |
                 ((font.Style() & fsUnderline) ? 4 : 0),
             UnitPoint) {}
  // Declared before font because members are built in this order, and font takes the family's
  // address.
  TGPFontFamily family;
  TGPFont font;
};

}  // namespace

void TSmoothPanel::PaintPanel(TGPGraphics* g) {
  if (Width() < 2 || Height() < 2) return;
  const bool no_border = fill_.BorderColor() == clNone || fill_.BorderWidth() == 0;
  // A border line needs its last pixel inside the control: 256 becomes 255. Without a border the
  // fill covers the full size.
  const int shrink = no_border ? 0 : 1;
  TGPRectF r = fill_.PaintFill(g, MakeRect(0, 0, REAL(Width() - shrink), REAL(Height() - shrink)));
  // An offset without a shadow colour takes no room.
  const int shadow = fill_.ShadowColor() == clNone ? 0 : fill_.ShadowOffset();
  // Stays 0 without a caption text, so the HTML block then has the full height.
  int th_int = 0;
  if (!Caption.Text().empty()) {
    GdiFont font(Caption.Font);
    g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    TGPRectF c = r;
    REAL pw = 0;
    if (!fill_.Picture().Empty()) {
      // A picture at its original size gives its own width; any other mode uses the width set in
      // the fill.
      const int w = fill_.PictureSize() == psOriginal ? fill_.Picture().Width() : fill_.PictureWidth();
      const int loc = Caption.Location();
      // Only a caption in a corner of the picture's own row makes way for it; centred and custom
      // captions are not moved.
      const bool top_pair = loc == plTopLeft || loc == plTopRight;
      const bool bottom_pair = loc == plBottomLeft || loc == plBottomRight;
      switch (fill_.PicturePosition()) {
        case ppTopLeft:
          if (top_pair) c.X += w, pw = REAL(w);
          // The origin moves right while c.Width stays as it is, and pw carries the amount to
          // subtract later. With a width of 255 and a picture of 32 the text starts at 32 and is
          // measured in 223.
          break;
        case ppTopRight:
          // On the right side the width itself shrinks, so pw stays 0 and nothing is subtracted
          // twice.
          if (top_pair) c.Width -= w;
          break;
        case ppBottomLeft:
          if (bottom_pair) c.X += w, pw = REAL(w);
          break;
        case ppBottomRight:
          if (bottom_pair) c.Width -= w;
          break;
        default:
          break;
      }
    }
    TGPStringFormat format(0, 0);
    const WideString text = ToWideString(Caption.Text());
    TGPRectF box{};
    g->MeasureString(text, -1, &font.font, MakeRect(c.X, c.Y, c.Width - pw, c.Height), &format, box);
    const REAL tw = box.Width, th = box.Height;
    th_int = RoundEven(th);
    int x = Caption.Left(), y = Caption.Top();
    // Overwrites the Left and Top just read; only plCustom keeps them.
    if (Caption.Location() != plCustom) std::tie(x, y) = PanelPlace(Caption.Location(), c, RoundEven(tw), th_int);
    const ARGB start = MakeColor(static_cast<std::uint8_t>(Caption.OpacityStart()), Caption.ColorStart());
    const ARGB end = MakeColor(static_cast<std::uint8_t>(Caption.OpacityEnd()), Caption.ColorEnd());
    const TGPRectF layout = MakeRect(REAL(x), REAL(y), REAL(RoundEven(c.Width - 2 - pw)), REAL(Height() - 1 - shadow));
    DrawCaptionText(g, text, font.font, format, layout, REAL(x), REAL(y), tw, th, Caption.GradientType(),
                    Caption.HatchStyle(), Caption.Picture(), start, end);
    if (Caption.LineColor() != clNone) {
      const int loc = Caption.Location();
      const bool bottom = loc == plBottomLeft || loc == plBottomCenter || loc == plBottomRight;
      // Two pixels above a caption in the bottom row, so y = 108 puts the line at 106; right below
      // the measured text for all others, custom included.
      const REAL ly = bottom ? REAL(y - 2) : REAL(y) + th;
      TGPPen pen(MakeColor(255, Caption.LineColor()), 1.0f);
      g->DrawLine(&pen, REAL(RoundEven(c.X + 2)), ly, REAL(RoundEven(c.Width - 2)), ly);
    }
  }
  // Gets r and not c, so room made for a picture affects the caption only. The rounded height lets
  // the block start under the caption.
  if (!Caption.HTMLText().empty()) DrawCaptionHTML(g, r, th_int, shadow);
}

THtmlDrawArgs TSmoothPanel::HtmlArgs() const {
  // Painting and hit testing both start from these settings. If they differed in line spacing or
  // pictures, the anchors would be found at other places than they are drawn.
  THtmlDrawArgs args;
  args.shadow_offset = Caption.HTMLShadowOffset();
  args.anchor_color = Caption.HTMLURLColor();
  args.shadow_color = Caption.HTMLShadowColor();
  args.background_color = Color();
  args.pictures = picture_container_;
  args.line_spacing = 2;
  return args;
}

void TSmoothPanel::DrawCaptionHTML(TGPGraphics* g, TGPRectF r, int th, int shadow) {
  const int bw = fill_.BorderWidth();
  const bool custom = Caption.HTMLLocation() == plCustom;
  // What remains between the borders and beside the shadow: 256 wide with a border of 1 and no
  // shadow gives 254.
  const int room = Width() - shadow - 2 * bw;
  THtmlDrawArgs args = HtmlArgs();
  // The text is laid out twice: first to learn its size, then in the block placed by that size.
  args.measure_only = true;
  THtmlDrawResult measured;
  // Either way the width left is room less HTMLLeft: with 10 it runs from 0 to 244 or from 10 to
  // 254. The bottom at 10000 keeps the height from limiting the measurement.
  const TRect measure = custom ? TRect{0, th, room - Caption.HTMLLeft(), 10000} : TRect{Caption.HTMLLeft(), th, room, 10000};
  DrawHtmlText(g, Caption.HTMLFont, Caption.HTMLText(), measure, args, measured);
  int xs = measured.width;
  const int ys = measured.height;
  // Takes the caption's height off, and the block is moved down by the same amount below, so its
  // row refers to the area under the caption. A custom position ignores this and counts from the
  // panel's top.
  r.Height -= th;
  TRect block;
  if (custom) {
    const int x = Caption.HTMLLeft(), y = Caption.HTMLTop();
    // Keeps a wide block inside the border: x = 10, a measured width of 250 and room of 254 give
    // 244, so the block ends at 254.
    if (x + xs > room - x) xs = room - x;
    block = TRect{x, y, x + xs, y + ys};
  } else {
    const auto [x, y] = PanelPlace(Caption.HTMLLocation(), r, xs, ys);
    block = TRect{x, y + th, x + xs, y + th + ys};
  }
  args.measure_only = false;
  THtmlDrawResult drawn;
  DrawHtmlText(g, Caption.HTMLFont, Caption.HTMLText(), block, args, drawn);
  // Remembered for HitTestAnchor, which therefore answers for the layout last painted.
  html_rect_ = block;
}

String TSmoothPanel::HitTestAnchor(int x, int y) {
  const TRect& r = html_rect_;
  // Most mouse moves end here, without laying out the text. Right and bottom are outside.
  if (x < r.Left || x >= r.Right || y < r.Top || y >= r.Bottom) return {};
  // Nothing is drawn in this mode: a one-pixel device measures as the panel paints.
  gdip::RasterDevice device(1, 1);
  TGPGraphics graphics(device);
  THtmlDrawArgs args = HtmlArgs();
  // The point is in the panel's coordinates, like the stored block, so no conversion is needed.
  args.test_x = x;
  args.test_y = y;
  args.anchor_test = true;
  THtmlDrawResult result;
  DrawHtmlText(&graphics, Caption.HTMLFont, Caption.HTMLText(), r, args, result);
  // Empty when the point is inside the block but on no anchor; callers test for that.
  return result.anchor;
}

void TSmoothPanel::SetCursor(TCursor cursor) {
  TControl::SetCursor(cursor);
  // The cursor to return to after an anchor. UserMouseMove calls the base's SetCursor directly so
  // that the hand does not end up here.
  remembered_cursor_ = cursor;
}

void TSmoothPanel::SetImages(TComponent* images) {
  // The same component again is no change and causes no repaint.
  if (!Relink(*this, images_, images)) return;
  Invalidate();
}

void TSmoothPanel::SetPictureContainer(TGDIPPictureContainer* container) {
  if (!Relink(*this, picture_container_, container)) return;
  Invalidate();
}

void TSmoothPanel::Notification(TComponent* component, TOperation operation) {
  if (operation != opRemove) return;
  // Two separate tests, each clearing its own reference, so no pointer to the removed component is
  // kept.
  if (component == images_) images_ = nullptr;
  if (component == picture_container_) picture_container_ = nullptr;
}

void TSmoothPanel::UserMouseMove(int x, int y) {
  // Kept for the next press. The layout runs again for each move inside the block.
  over_anchor_ = !HitTestAnchor(x, y).empty();
  TControl::SetCursor(over_anchor_ ? crHandPoint : remembered_cursor_);
}

void TSmoothPanel::UserMouseDown(int x, int y, ws::MouseButton button) {
  TCustomControl::UserMouseDown(x, y, button);
  // Taken from the last mouse move: a press with no move before it onto an anchor does not fire
  // the event.
  if (!over_anchor_) return;
  // Tested again at the place of the press, since the name was not kept and the text may have
  // changed. Any mouse button counts.
  const String anchor = HitTestAnchor(x, y);
  if (!anchor.empty() && OnAnchorClick) OnAnchorClick(this, anchor);
}

void TSmoothPanel::Paint(ws::PaintDevice& device) {
  TGPGraphics graphics(&device);
  PaintPanel(&graphics);
}

bool TSmoothPanel::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  // The nested answer is final: an unknown name under these prefixes is refused, not stored.
  if (name.rfind("Caption.", 0) == 0) return Caption.SetLayoutProperty(name.substr(8), v);
  if (name.rfind("Fill.", 0) == 0) return fill_.SetLayoutProperty(name.substr(5), v);
  if (name == "Version") return true;
  if (name == "Cursor") {
    const bool taken = TCustomControl::SetLayoutProperty(name, v);
    // Read back after the base has set it, so a cursor from the layout returns after an anchor
    // just like one set in code.
    remembered_cursor_ = TControl::Cursor();
    return taken;
  }
  // The bag is asked only when the base has refused the name.
  return TCustomControl::SetLayoutProperty(name, v) || bag_.Accept(name, v);
}

}  // namespace quenvar
