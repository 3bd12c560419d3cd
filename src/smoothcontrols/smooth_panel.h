// Smooth controls: the panel, drawn on the fill engine with its gradient
// caption, separator line and HTML caption block with anchors.
#pragma once

#include <functional>

#include "smoothcontrols/gdip_fill.h"
#include "smoothcontrols/gdip_picture_container.h"
#include "smoothcontrols/html_render.h"
#include "smoothcontrols/smooth_common.h"

namespace quenvar {

// The panel's caption: text, separator line and the HTML block's settings;
// every change repaints the owner directly.
class TSmoothPanelCaption : public TObject, public TSmoothCaption {
 public:
  explicit TSmoothPanelCaption(TControl* owner);
  const char* ClassName() const override { return "TSmoothPanelCaption"; }
  // From another caption only; LineColor is not copied. Repaints.
  void Assign(const TObject* source);

  TSmoothLabelLocation Location() const { return location_; }
  void SetLocation(TSmoothLabelLocation v) { Set(location_, v); }
  THatchStyle HatchStyle() const { return hatch_style_; }
  void SetHatchStyle(THatchStyle v) { Set(hatch_style_, v); }
  TFont HTMLFont;
  void SetHTMLFont(const TFont* v);
  const String& HTMLText() const { return html_text_; }
  void SetHTMLText(const String& v) { Set(html_text_, v); }
  TSmoothLabelLocation HTMLLocation() const { return html_location_; }
  void SetHTMLLocation(TSmoothLabelLocation v) { Set(html_location_, v); }
  int HTMLLeft() const { return html_left_; }
  void SetHTMLLeft(int v) { Set(html_left_, v); }
  int HTMLTop() const { return html_top_; }
  void SetHTMLTop(int v) { Set(html_top_, v); }
  TColor HTMLURLColor() const { return html_url_color_; }
  void SetHTMLURLColor(TColor v) { Set(html_url_color_, v); }
  TColor HTMLShadowColor() const { return html_shadow_color_; }
  void SetHTMLShadowColor(TColor v) { Set(html_shadow_color_, v); }
  int HTMLShadowOffset() const { return html_shadow_offset_; }
  void SetHTMLShadowOffset(int v) { Set(html_shadow_offset_, v); }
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
  TColor LineColor() const { return line_color_; }
  void SetLineColor(TColor v) { Set(line_color_, v); }
  TNotifyEvent OnChange;

  bool SetLayoutProperty(const std::string& name, const LayoutValue& v);

 private:
  template <class T>
  void Set(T& field, const T& v) {
    if (field == v) return;
    field = v;
    owner_->Invalidate();
  }
  TSmoothLabelLocation location_ = plTopLeft;
  THatchStyle hatch_style_ = HatchStyleHorizontal;
  String html_text_;
  TSmoothLabelLocation html_location_ = plCenterCenter;
  int html_left_ = 0, html_top_ = 0;
  TColor html_url_color_ = 0xFF0000, html_shadow_color_ = 0x808080;
  int html_shadow_offset_ = 5;
  int left_ = 0, top_ = 0;
  TGDIPPicture picture_;
  TColor color_start_ = 0xFFFFFF, color_end_ = 0xC0C0C0;
  int opacity_start_ = 255, opacity_end_ = 255;
  TGradientType gradient_type_ = gtVertical;
  TColor line_color_ = 0xB0721C;
};

class TSmoothPanel : public TCustomControl {
 public:
  explicit TSmoothPanel(TComponent* owner);
  const char* ClassName() const override { return "TSmoothPanel"; }
  // From another TSmoothPanel only: the caption, then the fill; repaints.
  void Assign(const TObject* source);

  TSmoothPanelCaption Caption{this};
  void SetCaption(const TSmoothPanelCaption* v);
  TGDIPFill& Fill() { return fill_; }
  void SetFill(const TGDIPFill* v);
  String Version() const { return "1.0.1.0"; }
  void SetVersion(const String&) {}
  // The colours of a preset (Fill.GradientType always becomes gtVertical).
  void SetStylePreset(int index);

  // Also remembered: the cursor to come back to after an anchor.
  void SetCursor(TCursor cursor);
  // Pictures for the HTML block's images: an image list (its "IDX:" images
  // draw nothing here) and named pictures. Forgotten when freed.
  TComponent* Images() const { return images_; }
  void SetImages(TComponent* images);
  TGDIPPictureContainer* PictureContainer() const { return picture_container_; }
  void SetPictureContainer(TGDIPPictureContainer* container);
  std::function<void(TObject* sender, const String& anchor)> OnAnchorClick;

  // The painting on a GDI+ graphics.
  void PaintPanel(TGPGraphics* graphics);
  // Integer rectangle of the last drawn HTML block; empty until one is drawn.
  const TRect& HTMLRect() const { return html_rect_; }
  // The value of the HTML anchor under a client point, or empty.
  String HitTestAnchor(int x, int y);

  bool SetLayoutProperty(const std::string& name, const LayoutValue& v) override;
  // Scales the caption fonts (as a control's own font) and the caption offsets with the panel.
  void ChangeScale(int m, int d) override;

 protected:
  void Paint(ws::PaintDevice& device) override;
  void Notification(TComponent* component, TOperation operation) override;
  void UserMouseMove(int x, int y) override;
  void UserMouseDown(int x, int y, ws::MouseButton button) override;

 private:
  // The HTML block of the caption, below the caption text (th high) in r.
  void DrawCaptionHTML(TGPGraphics* graphics, TGPRectF r, int th, int shadow);
  THtmlDrawArgs HtmlArgs() const;
  TGDIPFill fill_;
  TRect html_rect_{};
  TCursor remembered_cursor_ = crDefault;
  bool over_anchor_ = false;
  TComponent* images_ = nullptr;
  TGDIPPictureContainer* picture_container_ = nullptr;
  SmoothPropertyBag bag_;
};

}  // namespace quenvar
