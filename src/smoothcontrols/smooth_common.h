// Smooth controls: what the four controls share, the layout property bag,
// the caption text, the buttons' badge settings, focus outline and accelerators.
#pragma once

#include <map>

#include "platform/vcl/controls.h"
#include "smoothcontrols/gdip_button.h"

namespace quenvar {

// Layout properties of the full drawing (fills, pictures, bevels, ...),
// kept by name until that drawing reads them.
class SmoothPropertyBag {
 public:
  bool Accept(const std::string& name, const LayoutValue& v);
  const LayoutValue* Find(const std::string& name) const;

 private:
  std::map<std::string, LayoutValue> values_;
};

// A text with its own font, as the label and panel captions are: the
// language routines set either through this.
class TSmoothCaption {
 public:
  explicit TSmoothCaption(TControl* owner) : owner_(owner) {}
  const String& Text() const { return text_; }
  // Repaints the owner only when the text differs.
  void SetText(const String& text);
  TFont Font;

 protected:
  TControl* owner_;
  String text_;
};

// The badge settings of a smooth button (TSmoothToggleButtonStatus,
// TSmoothButtonStatus): every change repaints the owner directly.
class TSmoothButtonStatusBase : public TObject {
 public:
  explicit TSmoothButtonStatusBase(TControl* owner);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  const String& Caption() const { return caption_; }
  void SetCaption(const String& v);
  int OffsetLeft() const { return offset_left_; }
  void SetOffsetLeft(int v);
  int OffsetTop() const { return offset_top_; }
  void SetOffsetTop(int v);
  TGDIPStatus& Appearance() { return appearance_; }
  void SetAppearance(const TGDIPStatus* v);
  // Assigned by the owner; the status object itself never fires it.
  TNotifyEvent OnChange;
  // Drawn only while visible with a caption.
  bool Shows() const { return visible_ && !caption_.empty(); }
  bool SetLayoutProperty(const std::string& name, const LayoutValue& v);

 protected:
  void AssignFrom(const TSmoothButtonStatusBase& other);

 private:
  template <class T>
  void Set(T& field, const T& v) {
    if (field == v) return;
    field = v;
    owner_->Invalidate();
  }
  TControl* owner_;
  bool visible_ = false;
  String caption_;
  int offset_left_ = 0, offset_top_ = 0;
  TGDIPStatus appearance_;
};

class TSmoothToggleButtonStatus : public TSmoothButtonStatusBase {
 public:
  using TSmoothButtonStatusBase::TSmoothButtonStatusBase;
  const char* ClassName() const override { return "TSmoothToggleButtonStatus"; }
  // From another TSmoothToggleButtonStatus only.
  void Assign(const TObject* source);
};

class TSmoothButtonStatus : public TSmoothButtonStatusBase {
 public:
  using TSmoothButtonStatusBase::TSmoothButtonStatusBase;
  const char* ClassName() const override { return "TSmoothButtonStatus"; }
  void Assign(const TObject* source);
};

// The dotted focus outline of both buttons: leaves the smoothing mode at Default.
void DrawFocusOutline(TGPGraphics* graphics, const TGPRectF& rect, int radius);
// The class library's accelerator test: ch is the character after a single "&".
bool IsAccel(char32_t ch, const String& caption);

enum TSmoothLabelLocation {
  plTopLeft, plTopCenter, plTopRight, plCenterLeft, plCenterCenter, plCenterRight,
  plBottomLeft, plBottomCenter, plBottomRight, plCustom
};

}  // namespace quenvar
