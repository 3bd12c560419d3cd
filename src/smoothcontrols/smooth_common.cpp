// Smooth controls: registration, the layout property bag, the caption text,
// the buttons' badge settings, and the helpers the four controls share.
#include "smoothcontrols/smooth_common.h"

#include <cmath>

#include "smoothcontrols/smooth_controls.h"
#include "smoothcontrols/smooth_detail.h"

namespace quenvar {

namespace {

// Properties of the full drawing that layouts may name.
bool IsDrawingProperty(const std::string& name) {
  // Entries are prefixes: "Collaps" covers both "Collapse" and "Collapsed", while "Fill." needs
  // the dot and so a nested name.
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
    // rfind with position 0 can match at the start only, so it is a prefix test without a search.
    if (name.rfind(p, 0) == 0) return true;
  }
  return false;
}

template <class T>
void AddClass(const char* name) {
  // The lambda captures nothing: the class is fixed by T, and the registered name is what a layout
  // gives.
  RegisterComponentClass(name, [](TComponent* owner) { return std::make_unique<T>(owner); });
}

}  // namespace

void RegisterSmoothControls() {
  // The static's initialiser runs once, so repeated calls register nothing twice.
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
  // False tells the caller that the property is unknown; nothing is stored then.
  if (!IsDrawingProperty(name)) return false;
  // A name given twice keeps its last value.
  values_[name] = v;
  return true;
}

const LayoutValue* SmoothPropertyBag::Find(const std::string& name) const {
  const auto it = values_.find(name);
  // The pointer leads into the map. A later Accept of the same name changes the value behind it,
  // and other names leave it valid.
  return it == values_.end() ? nullptr : &it->second;
}

void TSmoothCaption::SetText(const String& text) {
  if (text_ == text) return;
  text_ = text;
  owner_->Invalidate();
}

// ---------------------------------------------------------------- status, focus

TSmoothButtonStatusBase::TSmoothButtonStatusBase(TControl* owner) : owner_(owner) {
  // The lambda holds this, so the object must stay at its address while the appearance can notify.
  appearance_.OnChange = [this](TObject*) { owner_->Invalidate(); };
}

void TSmoothButtonStatusBase::SetVisible(bool v) { Set(visible_, v); }
void TSmoothButtonStatusBase::SetCaption(const String& v) { Set(caption_, v); }
void TSmoothButtonStatusBase::SetOffsetLeft(int v) { Set(offset_left_, v); }
void TSmoothButtonStatusBase::SetOffsetTop(int v) { Set(offset_top_, v); }

void TSmoothButtonStatusBase::SetAppearance(const TGDIPStatus* v) {
  // Null and the own appearance copy nothing, yet the owner is repainted in each case.
  if (v && v != &appearance_) appearance_.Assign(v);
  owner_->Invalidate();
}

void TSmoothButtonStatusBase::AssignFrom(const TSmoothButtonStatusBase& other) {
  // Copies through the appearance and the setters, so the owner is invalidated for each value that
  // differs. OnChange is not called.
  appearance_.Assign(&other.appearance_);
  SetOffsetTop(other.offset_top_);
  SetOffsetLeft(other.offset_left_);
  SetVisible(other.visible_);
  SetCaption(other.caption_);
}

bool TSmoothButtonStatusBase::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  // Unknown names return false here; the owning button passes that on and does not put them in its
  // bag.
  if (name == "Visible") SetVisible(AsBool(v));
  else if (name == "Caption") SetCaption(AsString(v));
  else if (name == "OffsetLeft") SetOffsetLeft(AsInt(v));
  else if (name == "OffsetTop") SetOffsetTop(AsInt(v));
  else if (name.rfind("Appearance.", 0) == 0) return appearance_.SetLayoutProperty(name.substr(11), v);
  else return false;
  return true;
}

void TSmoothToggleButtonStatus::Assign(const TObject* source) {
  // The cast gives null for a null source or another class, and the call then does nothing. A push
  // button's status is not accepted, although both share a base.
  if (const auto* other = dynamic_cast<const TSmoothToggleButtonStatus*>(source)) AssignFrom(*other);
}

void TSmoothButtonStatus::Assign(const TObject* source) {
  if (const auto* other = dynamic_cast<const TSmoothButtonStatus*>(source)) AssignFrom(*other);
}

void DrawFocusOutline(TGPGraphics* graphics, const TGPRectF& rect, int radius) {
  const auto path = NewRoundedRectPath(rect, radius, rtBoth);
  // Stays in force after the return: what the caller draws next is not antialiased unless it sets
  // the mode again.
  graphics->SetSmoothingMode(SmoothingModeDefault);
  TGPPen pen(MakeColor(255, 0, 0, 0), 1.0f);
  pen.SetDashStyle(DashStyleDot);
  graphics->DrawPath(&pen, path.get());
}

bool IsAccel(char32_t ch, const String& caption) {
  // Folds ASCII letters only; other characters must match exactly.
  const auto upper = [](char32_t c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
  // Writing i + 1 < size keeps an empty caption from wrapping and ignores a "&" at the very end.
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;  // "&&" is an ampersand shown, not a prefix
      continue;
    }
    // The first single "&" decides, even when it does not match. "Save && &Exit" passes the pair
    // and compares with E. The unsigned cast keeps bytes above 127 from turning negative.
    return upper(static_cast<unsigned char>(caption[i + 1])) == upper(ch);
  }
  return false;
}

namespace smooth_detail {

bool Inside(const TControl& control, int x, int y) {
  // The right and bottom edges are outside: a width of 100 takes x from 0 to 99.
  return x >= 0 && y >= 0 && x < control.Width() && y < control.Height();
}

bool IsReturnOrSpace(const std::string& keys) { return keys == "Return" || keys == "Enter" || keys == "Space"; }

bool ClaimsKey(const TWinControl& button, const std::string& keys) {
  static const char* const kDialogKeys[] = {"Tab", "Shift+Tab", "Backtab", "Shift+Backtab", "Left", "Right",
                                            "Up",  "Down",      "Esc",     "Escape"};
  // Without TabStop the button claims no key, Return and Space included.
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
  // The prefix alone makes the result true; whether the picture took the rest is told through
  // handled. The caller's chain stops here either way.
  handled = picture.SetLayoutProperty(name.substr(p.size()), v);
  return true;
}

void DrawBadge(TGPGraphics* g, TSmoothButtonStatusBase& status, int width) {
  // Must come first: the position below uses the Width it measures. With width 100, a badge of 20
  // and OffsetLeft -3 the badge starts at 100 - 20 - 6 = 74.
  status.Appearance().MeasureStatus(g, status.Caption());
  status.Appearance().DrawStatus(g, width - status.Appearance().Width + 2 * status.OffsetLeft(), status.OffsetTop(),
                                 0, 0, true, status.Caption());
}

int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

TSmoothLabelLocation LocationOf(const LayoutValue& v) {
  // In the order of the enum, since the index is cast to it.
  static const char* const kLocations[] = {"plTopLeft",      "plTopCenter",   "plTopRight",
                                           "plCenterLeft",   "plCenterCenter", "plCenterRight",
                                           "plBottomLeft",   "plBottomCenter", "plBottomRight",
                                           "plCustom"};
  for (int i = 0; i <= plCustom; ++i) {
    // Only an identifier matches; a quoted string with the same letters ends in the throw.
    if (v.kind == LayoutValue::Kind::Ident && v.text == kLocations[i]) return static_cast<TSmoothLabelLocation>(i);
  }
  throw LayoutValueError{"a caption location is expected"};
}

void DrawCaptionText(TGPGraphics* g, const WideString& text, const TGPFont& font, const TGPStringFormat& format,
                     const TGPRectF& layout, REAL fx, REAL fy, REAL tw, REAL th, TGradientType kind,
                     THatchStyle hatch, const TGDIPPicture& picture, ARGB start, ARGB end) {
  // The length -1 stands for the whole text. Each brush lives just long enough for this call.
  auto draw = [&](const TGPBrush* brush) { g->DrawString(text, -1, &font, layout, &format, brush); };
  auto linear = [&](TGPPointF p1, TGPPointF p2, ARGB c1, ARGB c2) {
    TGPLinearGradientBrush brush(p1, p2, c1, c2);
    // Text beyond the measured box repeats the gradient.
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
      linear({fx, fy}, {fx, fy + th}, start, end);
      break;
    case gtHorizontal:
      linear({fx, fy}, {fx + tw, fy}, start, end);
      break;
    case gtForwardDiagonal:
      linear({fx, fy}, {fx + tw, fy + th}, start, end);
      break;
    case gtBackwardDiagonal:
      // Runs from bottom left to top right with the colours swapped, so the start colour is at the
      // top right.
      linear({fx, fy + th}, {fx + tw, fy}, end, start);
      break;
    case gtHatch: {
      TGPHatchBrush brush(hatch, start, end);
      draw(&brush);
      break;
    }
    case gtTexture: {
      const auto image = picture.NewImage();
      // With no image there is no brush, and the caption is left out.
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

}  // namespace smooth_detail

}  // namespace quenvar
