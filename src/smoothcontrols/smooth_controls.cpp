// Smooth controls: state and click behaviour; a plain face for now.
#include "smoothcontrols/smooth_controls.h"

#include "platform/vcl/layout_reader.h"

namespace quenvar {

namespace {

// Properties of the full drawing that layouts may name.
bool IsDrawingProperty(const std::string& name) {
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
    if (name.rfind(p, 0) == 0) return true;
  }
  return false;
}

// Where a label's caption sits: the named Caption.Location of its layout
// (column and row 0, 1 or 2 for left/top, centre, right/bottom), or, for
// plCustom, the origin Caption.Left, Caption.Top; centred when the layout names
// none.
struct CaptionPlace {
  int column = 1;
  int row = 1;
  bool custom = false;
  int left = 0, top = 0;
};

int BagInt(const SmoothPropertyBag& bag, const char* name) {
  const LayoutValue* v = bag.Find(name);
  return v ? AsInt(*v) : 0;
}

CaptionPlace PlaceOf(const SmoothPropertyBag& bag) {
  static const char* const kNames[3][3] = {{"plTopLeft", "plTopCenter", "plTopRight"},
                                           {"plCenterLeft", "plCenterCenter", "plCenterRight"},
                                           {"plBottomLeft", "plBottomCenter", "plBottomRight"}};
  const LayoutValue* location = bag.Find("Caption.Location");
  if (!location || location->kind != LayoutValue::Kind::Ident) return {};
  if (location->text == "plCustom") {
    CaptionPlace place;
    place.custom = true;
    place.left = BagInt(bag, "Caption.Left");
    place.top = BagInt(bag, "Caption.Top");
    return place;
  }
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      if (location->text == kNames[row][column]) return {column, row};
    }
  }
  return {};
}

void PaintFace(ws::PaintDevice& device, const TControl& control, const String& caption, ws::Color fill,
               const ws::FontDesc& font, bool frame, CaptionPlace place = {}) {
  const auto size = device.Extent();
  device.SetBrush(fill, 0);
  device.SetPen(0x808080, 1, frame ? 0 : 5);
  device.Rectangle(0, 0, size.width, size.height);
  device.SetFont(font);
  device.SetBrush(fill, 1);
  const int dx = size.width - device.TextWidth(caption);
  const int dy = size.height - device.TextHeight(caption);
  if (place.custom) device.TextOut(place.left, place.top, caption);
  else device.TextOut(place.column * dx / 2, place.row * dy / 2, caption);
  (void)control;
}

template <class T>
void AddClass(const char* name) {
  RegisterComponentClass(name, [](TComponent* owner) { return std::make_unique<T>(owner); });
}

}  // namespace

void RegisterSmoothControls() {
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
  if (!IsDrawingProperty(name)) return false;
  values_[name] = v;
  return true;
}

const LayoutValue* SmoothPropertyBag::Find(const std::string& name) const {
  const auto it = values_.find(name);
  return it == values_.end() ? nullptr : &it->second;
}

void TSmoothCaption::SetText(const String& text) {
  if (text_ == text) return;
  text_ = text;
  owner_->Invalidate();
}

// ---------------------------------------------------------------- toggle button

TSmoothToggleButton::TSmoothToggleButton(TComponent* owner) : TCustomControl(owner) {
  SetBounds(0, 0, 135, 40);
  Appearance.Font.on_change = [this] { Invalidate(); };
}

void TSmoothToggleButton::SetCaption(const String& caption) { TCustomControl::SetCaption(caption); }

void TSmoothToggleButton::SetDown(bool down) {
  if (down_ == down) return;
  down_ = down;
  Invalidate();
}

void TSmoothToggleButton::UserMouseDown(int, int) {
  if (!Enabled()) return;
  pressed_ = true;
  was_down_ = down_;
  SetDown(true);
}

void TSmoothToggleButton::UserMouseUp(int x, int y) {
  if (!pressed_) return;
  pressed_ = false;
  const bool inside = x >= 0 && y >= 0 && x < Width() && y < Height();
  if (!inside) {
    SetDown(was_down_);
    return;
  }
  // The class library fires OnClick before the button's own release, so the
  // handler runs with Down still true; a press on a latched button releases it.
  Click();
  if (was_down_ || !AutoToggle) SetDown(false);
}

void TSmoothToggleButton::Paint(ws::PaintDevice& device) {
  auto font = Appearance.Font.Desc();
  PaintFace(device, *this, Caption(), down_ ? 0xC8A070 : 0xF0E0D0, font, true);
}

bool TSmoothToggleButton::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  if (name == "Down") {
    SetDown(AsBool(v));
  } else if (name == "AutoToggle") {
    AutoToggle = AsBool(v);
  } else if (name.rfind("Appearance.Font.", 0) == 0) {
    if (!Appearance.Font.SetLayoutProperty(name.substr(16), v)) return false;
  } else if (TCustomControl::SetLayoutProperty(name, v)) {
  } else {
    return bag_.Accept(name, v);
  }
  return true;
}

// ---------------------------------------------------------------- push button

TSmoothButton::TSmoothButton(TComponent* owner) : TCustomControl(owner) {
  SetBounds(0, 0, 100, 32);
}

void TSmoothButton::UserMouseDown(int, int) {
  if (!Enabled()) return;
  pressed_ = true;
  // Unlike the toggle button, a press focuses the push button (OnEnter runs).
  SetFocus();
  Invalidate();
}

void TSmoothButton::UserMouseUp(int x, int y) {
  if (!pressed_) return;
  pressed_ = false;
  Invalidate();
  if (x >= 0 && y >= 0 && x < Width() && y < Height()) Click();
}

void TSmoothButton::Paint(ws::PaintDevice& device) {
  PaintFace(device, *this, Caption(), pressed_ ? 0xC8A070 : 0xF0E0D0, Font().Desc(), true);
}

bool TSmoothButton::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  return TCustomControl::SetLayoutProperty(name, v) || bag_.Accept(name, v);
}

// ---------------------------------------------------------------- label, panel

TSmoothLabel::TSmoothLabel(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 200, 40);
  Caption.Font.on_change = [this] { Invalidate(); };
}

void TSmoothLabel::Paint(ws::PaintDevice& device) {
  PaintFace(device, *this, Caption.Text(), ColorToRGB(Color()), Caption.Font.Desc(), false,
            PlaceOf(bag_));
}

bool TSmoothLabel::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  if (name == "Caption.Text") Caption.SetText(AsString(v));
  else if (name.rfind("Caption.Font.", 0) == 0) return Caption.Font.SetLayoutProperty(name.substr(13), v);
  else return TGraphicControl::SetLayoutProperty(name, v) || bag_.Accept(name, v);
  return true;
}

TSmoothPanel::TSmoothPanel(TComponent* owner) : TCustomControl(owner) {
  SetBounds(0, 0, 250, 200);
  Caption.Font.on_change = [this] { Invalidate(); };
}

void TSmoothPanel::Paint(ws::PaintDevice& device) {
  const auto size = device.Extent();
  device.SetBrush(ColorToRGB(Color()), 0);
  device.SetPen(0x808080, 1, 0);
  device.Rectangle(0, 0, size.width, size.height);
  device.SetFont(Caption.Font.Desc());
  device.SetBrush(0, 1);
  device.TextOut(6, 4, Caption.Text());
}

bool TSmoothPanel::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  if (name == "Caption.Text") Caption.SetText(AsString(v));
  else if (name.rfind("Caption.Font.", 0) == 0) return Caption.Font.SetLayoutProperty(name.substr(13), v);
  else return TCustomControl::SetLayoutProperty(name, v) || bag_.Accept(name, v);
  return true;
}

}  // namespace quenvar
