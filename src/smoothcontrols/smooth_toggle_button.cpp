// Smooth controls: the toggle button's state, group, drop-down, input and painting.
#include "smoothcontrols/smooth_toggle_button.h"

#include <utility>

#include "platform/vcl/forms.h"
#include "smoothcontrols/smooth_detail.h"

namespace quenvar {

using smooth_detail::ClaimsKey;
using smooth_detail::DrawBadge;
using smooth_detail::Inside;
using smooth_detail::IsReturnOrSpace;
using smooth_detail::PictureProperty;
using smooth_detail::Relink;

namespace {

// One strip of the glow bevel: the dark colour, lit from an ellipse of the
// strip's size shifted along its long axis.
void GlowStrip(TGPGraphics* g, const TGPRectF& r, TFillRoundingType kind, TColor dark, TColor light) {
  {
    // A path gradient brush paints nothing outside its path, so this dark base is what stays
    // visible at the strip's corners and its two ends.
    const auto path = NewRoundedRectPath(r, 7, kind);
    TGPSolidBrush brush(ColorToOpaqueARGB(dark));
    g->FillPath(&brush, path.get());
  }
  // Two pixels come off each end of the long side, so a 134 by 6 strip is lit from x + 2 over 130
  // pixels. A square strip takes the vertical branch.
  const TGPRectF shortened = r.Width > r.Height ? MakeRect(r.X + 2, r.Y, r.Width - 4, r.Height)
                                                : MakeRect(r.X, r.Y + 2, r.Width, r.Height - 4);
  TGPGraphicsPath ellipse;
  // The ellipse keeps the full strip size but starts at the shortened origin, which moves the
  // brightest point two pixels along the strip.
  ellipse.AddEllipse(shortened.X, shortened.Y, r.Width, r.Height);
  TGPPathGradientBrush brush(&ellipse);
  brush.SetCenterPoint(MakePoint(shortened.X + r.Width / 2, shortened.Y + r.Height / 2));
  brush.SetCenterColor(ColorToOpaqueARGB(light));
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
  // These pixels widen the rows below the first. Where LineTo leaves out its end pixel, as in GDI,
  // the rows become 5, 5, 3 and 1 pixels wide.
  for (const auto& [x, y] : {std::pair{ax, ay + 1}, {ax + 4, ay + 1}, {ax + 1, ay + 2}, {ax + 3, ay + 2},
                             {ax + 2, ay + 3}}) {
    device.SetPixel(x, y, c);
  }
}

}  // namespace

TSmoothToggleButtonDropDownWindow::TSmoothToggleButtonDropDownWindow(TComponent* owner) : TCustomControl(owner) {}

// Hides only the window and leaves the button's drop_down_shown_ set, which is why DropDownShown()
// also asks whether the window is visible.
void TSmoothToggleButtonDropDownWindow::UserCloseRequested() {
  if (HideOnDeactivate) SetVisible(false);
}

TSmoothToggleButton::TSmoothToggleButton(TComponent* owner) : TCustomControl(owner) {
  SetBounds(0, 0, 135, 40);
  SetColor(0xC0C0C0);
  drop_down_window_ = std::make_unique<TSmoothToggleButtonDropDownWindow>(this);
  drop_down_window_->SetVisible(false);
  drop_down_window_->SetColor(0xFFFFFF);
  drop_down_window_->SetParent(this);
  Appearance.OnChange = [this](TObject*) { Invalidate(); };
  // Changes made inside a picture, not just its replacement through a setter, must repaint the
  // button, so each one reports back here.
  for (TGDIPPicture* p : {&picture_, &picture_down_, &picture_disabled_}) {
    p->OnChange = [this](TObject*) { Invalidate(); };
  }
}

// A null source or one of another class fails the cast and changes nothing. down_ is written
// straight to the field, so no group hears of it, and the drop-down menu and control stay this
// button's own.
void TSmoothToggleButton::Assign(const TObject* source) {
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
  Invalidate();
}

void TSmoothToggleButton::CopyPicture(TGDIPPicture& own, const TGDIPPicture* v) {
  // Assigning a picture to itself is a no-op, so its content is never copied over itself.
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
  // phase_ must follow down_, or the next press would go the wrong way: after SetDown(true) it is
  // false, so an auto-toggle press takes the button up.
  phase_ = !down;
  if (group_index_ != 0 && Parent()) BroadcastPressed();
  Invalidate();
}

// Reaches only direct children of the same parent, so equal group indexes under different parents
// are independent. Callers check Parent() first, as it is dereferenced here. The sender is visited
// too and ignores itself.
void TSmoothToggleButton::BroadcastPressed() {
  TWinControl* parent = Parent();
  for (int i = 0; i < parent->ControlCount(); ++i) {
    if (auto* button = dynamic_cast<TSmoothToggleButton*>(parent->Controls(i))) button->ButtonPressed(group_index_, this);
  }
}

void TSmoothToggleButton::ButtonPressed(int group_index, TSmoothToggleButton* sender) {
  // Only a button that ends down releases the others of its group.
  if (group_index != group_index_ || sender == this || !sender->down_ || !down_) return;
  // Written directly rather than through SetDown, which would start another broadcast from each
  // released button. phase_ goes back to true so that the next press latches this one down again.
  down_ = false;
  phase_ = true;
  Invalidate();
}

void TSmoothToggleButton::ButtonClicked() {
  if (OnClick) OnClick(this);
}

void TSmoothToggleButton::SetStylePreset(int index) {
  // Each row holds the face, down and disabled colours. Row 8 is only a placeholder that keeps the
  // index equal to the row number; the test below skips it.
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
  // Runs for every index, so even a preset that keeps the colours makes the three bevels match the
  // current face, disabled and down colours.
  SetBevelColor(Color());
  SetBevelColorDisabled(color_disabled_);
  SetBevelColorDown(color_down_);
}

void TSmoothToggleButton::UserMouseDown(int x, int y, ws::MouseButton button) {
  // A press on a shown drop-down only hides it; the left button opens it.
  const bool was_shown = DropDownShown();
  // The state changes for any mouse button and before the drop-down opens. was_shown is read
  // earlier because MouseDown is virtual, and an override that closes the drop-down would
  // otherwise see it opened again.
  MouseDown(button, x, y);
  if (button != ws::MouseButton::Left || !Inside(*this, x, y)) return;
  if (was_shown) HideDropDown();
  else ShowDropDown();
}

void TSmoothToggleButton::SetDropDownMenu(TPopupMenu* menu) {
  if (!Relink(*this, drop_down_menu_, menu)) return;
  Invalidate();
}

void TSmoothToggleButton::SetDropDownControl(TWinControl* control) {
  if (!Relink(*this, drop_down_control_, control)) return;
  if (control) control->SetVisible(false);
}

void TSmoothToggleButton::Notification(TComponent* component, TOperation operation) {
  // Neither the menu nor the control is owned here, so both pointers must be dropped when their
  // component goes away. The window holds a second pointer to the control, which is cleared with
  // it.
  if (operation != opRemove) return;
  if (component == drop_down_menu_) drop_down_menu_ = nullptr;
  if (component == drop_down_control_) {
    drop_down_control_ = nullptr;
    drop_down_window_->SetControl(nullptr);
  }
}

void TSmoothToggleButton::ShowDropDown() {
  // The two negations are equal when both or neither of menu and control are set, so exactly one
  // must be present to go on.
  if (!enabled_ || !drop_down_menu_ == !drop_down_control_) return;
  auto* widgetset = CurrentWidgetset();
  if (drop_down_menu_) {
    // For a menu the event comes before the pop-up, so a handler can still fill it; for a control
    // it comes after the window is shown.
    if (OnDropDown) OnDropDown(this);
    Invalidate();
    // The handler may have freed the menu.
    if (!drop_down_menu_) return;
    // Under the button's bottom-left corner.
    if (widgetset && peer_) widgetset->PopupMenu(*drop_down_menu_->Desc(), peer_.get(), 0, Height());
    return;
  }
  auto& window = *drop_down_window_;
  if (window.Visible()) {
    HideDropDown();
    return;
  }
  TWinControl* control = drop_down_control_;
  window.SetControl(control);
  control->SetParent(&window);
  // Without a widgetset the screen counts as 0 by 0, so nothing fits and the window goes above the
  // button, right-aligned.
  const ws::Size work = widgetset ? widgetset->ScreenSize() : ws::Size{};
  // Two extra pixels leave room for a 1-px border on each side: a 200 by 150 control gets a 202 by
  // 152 window.
  const int ww = control->Width() + 2, wh = control->Height() + 2;
  const int hs = Status.Visible() ? horizontal_spacing_ : 0, vs = Status.Visible() ? vertical_spacing_ : 0;
  const auto [px, py] = ClientToScreen(0, Height());
  // Four pixels of margin are kept to the screen edge. With a 135-wide button at px 1800, no
  // spacing and a 1920-wide screen, 1800 + 202 + 4 is too much, so left becomes 1800 + 135 - 202 =
  // 1733.
  const bool fits_below = py + wh + 4 <= work.height, fits_right = px + ww + 4 <= work.width;
  int left = px + hs, top = py - vs;
  if (!fits_below) {
    // Above, right-aligned when it does not fit to the right either.
    top = py - Height() - wh + vs;
    if (!fits_right) left = px + Width() - ww - hs;
  } else if (!fits_right) {
    left = px + Width() - ww - hs;
  }
  window.SetBounds(left, top, ww, wh);
  window.SetVisible(true);
  control->SetVisible(true);
  // Inside the window's 1-px border.
  control->SetBounds(1, 1, ww - 2, wh - 2);
  // SetFocus takes the focus from this button and so can run DoExit, which would hide the window
  // just opened; the flag holds it off for the length of the call.
  focusing_drop_down_ = true;
  if (control->CanFocus()) control->SetFocus();
  focusing_drop_down_ = false;
  drop_down_shown_ = true;
  if (OnDropDown) OnDropDown(this);
  Invalidate();
}

void TSmoothToggleButton::HideDropDown() {
  drop_down_window_->SetVisible(false);
  drop_down_shown_ = false;
  Invalidate();
}

void TSmoothToggleButton::CancelMode() {
  if (drop_down_window_->Visible()) HideDropDown();
}

void TSmoothToggleButton::UserMouseUp(int x, int y, ws::MouseButton button) {
  // The class library clicks before the button's own release: the window's
  // handler runs while the button is down.
  if (button == ws::MouseButton::Left && Inside(*this, x, y)) Click();
  MouseUp(button, x, y);
}

void TSmoothToggleButton::MouseDown(ws::MouseButton, int, int) {
  // The field is set directly: a press notifies no group.
  if (!enabled_) {
    down_ = false;
    return;
  }
  // Without auto-toggle the button is down only while held. With it, phase_ true means this press
  // latches: the first press gives down_ true and phase_ false, the second reverses both.
  if (!auto_toggle_) {
    down_ = true;
  } else if (phase_) {
    phase_ = false;
    down_ = true;
  } else {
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
  // A latched button has phase_ false here and stays down; after the second press phase_ is true
  // and it stays up.
  if (!auto_toggle_ || phase_) down_ = false;
  // The group is told only now, when down_ is final. A button that ended up changes nothing, since
  // ButtonPressed ignores a sender that is not down.
  if (group_index_ != 0 && Parent()) BroadcastPressed();
  Invalidate();
}

bool TSmoothToggleButton::UserKeyDown(const std::string& keys) {
  // The keyboard fires OnClick without touching down_ or phase_, so it does not toggle the button.
  if (TabStop() && IsReturnOrSpace(keys)) ButtonClicked();
  return ClaimsKey(*this, keys);
}

bool TSmoothToggleButton::DialogChar(char32_t ch) {
  if (!IsAccel(ch, Caption()) || !CanFocus()) return false;
  // Inverted directly: the group hears nothing of it.
  down_ = !down_;
  Invalidate();
  ButtonClicked();
  return true;
}

void TSmoothToggleButton::DoEnter() {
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
  // A shown badge insets the bevel and face on all four sides. At 135 by 40 with spacing 5 the
  // rectangle becomes 5, 5, 124, 29.
  const int hs = badge ? horizontal_spacing_ : 0, vs = badge ? vertical_spacing_ : 0;
  int x = hs, y = vs, w = Width() - 1 - 2 * hs, h = Height() - 1 - 2 * vs;

  TColor face = Color(), down_color = color_down_, bevel = bevel_color_;
  TGDIPPicture* picture = &picture_;
  // Disabled wins over down. An empty state picture falls back to the normal one.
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
  if (bw >= 4) {
    const TColor dark = ScaleColorValue(bevel, 0.6);
    const REAL fx = REAL(x), fy = REAL(y), fw = REAL(w), fh = REAL(h), fb = REAL(bw);
    GlowStrip(g, MakeRect(fx, fy, fw, fb), rtTop, dark, bevel);
    // The side strips overlap the top and bottom ones by a pixel to leave no gap: with height 39
    // and bevel 6 they run from 5 to 34, while the bottom strip starts at 33.
    GlowStrip(g, MakeRect(fx, fy + fb - 1, fb, fh - 2 * fb + 2), rtNone, dark, bevel);
    GlowStrip(g, MakeRect(fx, fy + fh - fb, fw, fb), rtBottom, dark, bevel);
    GlowStrip(g, MakeRect(fx + fw - fb, fy + fb - 1, fb, fh - 2 * fb + 2), rtNone, dark, bevel);
  } else if (bw > 0) {
    const auto path = NewRoundedRectPath(MakeRect(REAL(x), REAL(y), REAL(w), REAL(h)), 7, rtBoth);
    TGPSolidBrush brush(ColorToOpaqueARGB(bevel));
    g->FillPath(&brush, path.get());
  }

  if (border_color_ != clNone) {
    const auto path = NewRoundedRectPath(MakeRect(REAL(x), REAL(y), REAL(w), REAL(h)), 7, rtBoth);
    TGPPen pen(MakeColor(255, border_color_), 1.0f);
    g->DrawPath(&pen, path.get());
    ++x;
    ++y;
    --w;
    --h;
  }
  // The face covers the inner half of a glow bevel but none of a flat one. Without a badge, the
  // default 135 by 40 button with border and bevel 6 ends with a face of 4, 4, 127, 32.
  if (bw >= 4) {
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
  TGDIPButton::DrawButtonFace(Appearance, g, Caption(), picture, x, y, w, h, 0, 0, face, down_color, down_, false,
                              false, clNone);
  if (border_inner_color_ != clNone) {
    const auto path = NewRoundedRectPath(MakeRect(REAL(x), REAL(y), REAL(w - 1), REAL(h - 1)), 7, rtBoth);
    TGPPen pen(MakeColor(255, border_inner_color_), 1.0f);
    g->DrawPath(&pen, path.get());
  }
  if (badge) DrawBadge(g, Status, Width());
  // The outline follows the whole control, not the inset face, and is drawn last so that nothing
  // covers it.
  if (TabStop() && focused_) DrawFocusOutline(g, MakeRect(0, 0, REAL(Width() - 1), REAL(Height() - 1)), 8);
}

void TSmoothToggleButton::Paint(ws::PaintDevice& device) {
  {
    // The inner scope ends the GDI+ graphics before the arrow is drawn directly on the same
    // device, on top of the face.
    TGPGraphics graphics(&device);
    PaintButton(&graphics);
  }
  if (!drop_down_button_) return;
  // The face rectangle of the paint, after the border and the bevel inset.
  const bool badge = Status.Shows();
  // These steps repeat the insets of PaintButton and must change together with them, or the arrow
  // drifts off the face.
  const int hs = badge ? horizontal_spacing_ : 0, vs = badge ? vertical_spacing_ : 0;
  int x = hs, y = vs, w = Width() - 1 - 2 * hs, h = Height() - 1 - 2 * vs;
  if (border_color_ != clNone) {
    ++x, ++y, --w, --h;
  }
  const int bw = bevel_width_;
  if (bw >= 4) x += bw / 2, y += bw / 2, w -= bw, h -= bw;
  else if (bw > 0) x += bw, y += bw, w -= 2 * bw, h -= 2 * bw;
  // Centres the 5-pixel arrow when it stands alone. With the face 4, 4, 127, 32 it starts at 65,
  // 18; a caption or picture moves it to 4 + 127 - 10 = 121, near the right edge.
  int ax = x + (w - 5) / 2;
  const int ay = y + (h - 5) / 2 + 1;
  if (!Caption().empty() || !picture_.Empty()) ax = x + w - 10;
  DrawArrow(device, ax, ay, drop_down_arrow_color_);
}

bool TSmoothToggleButton::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  bool handled = true;
  // Names go through the setters, so Down releases the group's other buttons only if GroupIndex
  // and the parent are already set. The button's own names are tested before the base class, so
  // Enabled sets its own flag.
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
    // Reached only by names that neither the button, its sub-objects nor the base class took; the
    // bag decides the result.
    return bag_.Accept(name, v);
  }
  return handled;
}

}  // namespace quenvar
