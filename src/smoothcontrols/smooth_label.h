// Smooth controls: the label, drawn on the fill engine with its gradient caption.
#pragma once

#include "smoothcontrols/gdip_fill.h"
#include "smoothcontrols/smooth_common.h"

namespace quenvar {

// The label's text and its look; every change repaints the owner directly.
class TSmoothLabelCaption : public TObject, public TSmoothCaption {
 public:
  explicit TSmoothLabelCaption(TControl* owner);
  const char* ClassName() const override { return "TSmoothLabelCaption"; }
  // From another caption only; the font is not copied. Repaints.
  void Assign(const TObject* source);

  TSmoothLabelLocation Location() const { return location_; }
  void SetLocation(TSmoothLabelLocation v) { Set(location_, v); }
  void SetFont(const TFont* v);
  int Left() const { return left_; }
  void SetLeft(int v) { Set(left_, v); }
  int Top() const { return top_; }
  void SetTop(int v) { Set(top_, v); }
  TGDIPPicture& Picture() { return picture_; }
  const TGDIPPicture& Picture() const { return picture_; }
  void SetPicture(const TGDIPPicture* v);
  TColor ColorStart() const { return color_start_; }
  void SetColorStart(TColor v) { Set(color_start_, v); }
  TColor ColorEnd() const { return color_end_; }
  void SetColorEnd(TColor v) { Set(color_end_, v); }
  int OpacityStart() const { return opacity_start_; }
  void SetOpacityStart(int v) { Set(opacity_start_, v & 0xFF); }
  int OpacityEnd() const { return opacity_end_; }
  void SetOpacityEnd(int v) { Set(opacity_end_, v & 0xFF); }
  TGradientType GradientType() const { return gradient_type_; }
  void SetGradientType(TGradientType v) { Set(gradient_type_, v); }
  THatchStyle HatchStyle() const { return hatch_style_; }
  void SetHatchStyle(THatchStyle v) { Set(hatch_style_, v); }
  // Assigned by the owner; the caption never fires it.
  TNotifyEvent OnChange;

  // A property as a layout names it below "Caption."; false when unknown.
  bool SetLayoutProperty(const std::string& name, const LayoutValue& v);

 private:
  template <class T>
  void Set(T& field, const T& v) {
    if (field == v) return;
    field = v;
    owner_->Invalidate();
  }
  TSmoothLabelLocation location_ = plCenterCenter;
  int left_ = 0, top_ = 0;
  TGDIPPicture picture_;
  TColor color_start_ = 0xFFE09F, color_end_ = 0x754F00;
  int opacity_start_ = 255, opacity_end_ = 255;
  TGradientType gradient_type_ = gtVertical;
  THatchStyle hatch_style_ = HatchStyleHorizontal;
};

class TSmoothLabel : public TGraphicControl {
 public:
  explicit TSmoothLabel(TComponent* owner);
  const char* ClassName() const override { return "TSmoothLabel"; }
  // From another TSmoothLabel only; repaints.
  void Assign(const TObject* source);

  TGDIPFill& Fill() { return fill_; }
  void SetFill(const TGDIPFill* v);
  // Hides TControl::Caption: the label's caption is an object with a Text.
  TSmoothLabelCaption Caption{this};
  void SetCaption(const TSmoothLabelCaption* v);
  String Version() const { return "1.1.0.0"; }
  void SetVersion(const String&) {}
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v) { Set(transparent_, v); }
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool v) { Set(word_wrap_, v); }
  // The style interface: a label has no presets.
  void SetStylePreset(int) {}

  // The painting on a GDI+ graphics.
  void PaintLabel(TGPGraphics* graphics);

  bool SetLayoutProperty(const std::string& name, const LayoutValue& v) override;
  // Scales the caption font (as a control's own font) and the caption offsets with the label.
  void ChangeScale(int m, int d) override;

 protected:
  void Paint(ws::PaintDevice& device) override;

 private:
  template <class T>
  void Set(T& field, const T& v) {
    if (field == v) return;
    field = v;
    Invalidate();
  }
  TGDIPFill fill_;
  bool transparent_ = true;
  bool word_wrap_ = false;
  SmoothPropertyBag bag_;
};

}  // namespace quenvar
