// Smooth controls: the toggle button and the push button, drawn through the
// button face renderer; the label and the panel, drawn on the fill engine with
// their gradient captions, the panel also with its HTML caption block.
#pragma once

#include <map>

#include "platform/vcl/controls.h"
#include "platform/vcl/menus.h"
#include "smoothcontrols/gdip_button.h"
#include "smoothcontrols/gdip_fill.h"
#include "smoothcontrols/gdip_picture_container.h"
#include "smoothcontrols/html_render.h"

namespace quenvar {

// Makes the four classes creatable from layouts; idempotent.
void RegisterSmoothControls();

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

// The pop-up that hosts a toggle button's DropDownControl.
class TSmoothToggleButtonDropDownWindow : public TCustomControl {
 public:
  explicit TSmoothToggleButtonDropDownWindow(TComponent* owner);
  const char* ClassName() const override { return "TSmoothToggleButtonDropDownWindow"; }
  ws::PeerKind PeerKindOf() const override { return ws::PeerKind::DropDownWindow; }
  TWinControl* Control() const { return control_; }
  void SetControl(TWinControl* control) { control_ = control; }
  bool HideOnDeactivate = true;

 protected:
  // The toolkit closed it: a press elsewhere deactivated it.
  void UserCloseRequested() override;

 private:
  TWinControl* control_ = nullptr;
};

class TSmoothToggleButton : public TCustomControl {
 public:
  explicit TSmoothToggleButton(TComponent* owner);
  const char* ClassName() const override { return "TSmoothToggleButton"; }

  // From another TSmoothToggleButton only; repaints.
  void Assign(const TObject* source);

  void SetCaption(const String& caption) override;
  bool Down() const { return down_; }
  // Repaints and releases the other down buttons of its group; runs no event.
  void SetDown(bool down);
  bool AutoToggle() const { return auto_toggle_; }
  void SetAutoToggle(bool v) { Set(auto_toggle_, v); }
  // The button's own flag: while False it draws disabled and a press leaves
  // it up, but it still takes input and clicks.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v) { Set(enabled_, v); }
  int GroupIndex() const { return group_index_; }
  void SetGroupIndex(int v) { Set(group_index_, v); }

  TColor ColorDisabled() const { return color_disabled_; }
  void SetColorDisabled(TColor v) { Set(color_disabled_, v); }
  TColor ColorDown() const { return color_down_; }
  void SetColorDown(TColor v) { Set(color_down_, v); }
  TColor BorderColor() const { return border_color_; }
  void SetBorderColor(TColor v) { Set(border_color_, v); }
  TColor BorderInnerColor() const { return border_inner_color_; }
  void SetBorderInnerColor(TColor v) { Set(border_inner_color_, v); }
  int BevelWidth() const { return bevel_width_; }
  void SetBevelWidth(int v) { Set(bevel_width_, v); }
  TColor BevelColor() const { return bevel_color_; }
  void SetBevelColor(TColor v) { Set(bevel_color_, v); }
  TColor BevelColorDisabled() const { return bevel_color_disabled_; }
  void SetBevelColorDisabled(TColor v) { Set(bevel_color_disabled_, v); }
  TColor BevelColorDown() const { return bevel_color_down_; }
  void SetBevelColorDown(TColor v) { Set(bevel_color_down_, v); }
  bool DropDownButton() const { return drop_down_button_; }
  void SetDropDownButton(bool v) { Set(drop_down_button_, v); }
  TColor DropDownArrowColor() const { return drop_down_arrow_color_; }
  void SetDropDownArrowColor(TColor v) { Set(drop_down_arrow_color_, v); }
  int VerticalSpacing() const { return vertical_spacing_; }
  void SetVerticalSpacing(int v) { Set(vertical_spacing_, v); }
  int HorizontalSpacing() const { return horizontal_spacing_; }
  void SetHorizontalSpacing(int v) { Set(horizontal_spacing_, v); }
  String Version() const { return "1.1.0.1"; }
  void SetVersion(const String&) {}

  TGDIPPicture& Picture() { return picture_; }
  TGDIPPicture& PictureDown() { return picture_down_; }
  TGDIPPicture& PictureDisabled() { return picture_disabled_; }
  void SetPicture(const TGDIPPicture* v) { CopyPicture(picture_, v); }
  void SetPictureDown(const TGDIPPicture* v) { CopyPicture(picture_down_, v); }
  void SetPictureDisabled(const TGDIPPicture* v) { CopyPicture(picture_disabled_, v); }
  TGDIPButton Appearance;
  TSmoothToggleButtonStatus Status{this};

  // Shown on a press; a freed menu or control is forgotten.
  TPopupMenu* DropDownMenu() const { return drop_down_menu_; }
  void SetDropDownMenu(TPopupMenu* menu);
  TWinControl* DropDownControl() const { return drop_down_control_; }
  // Makes the control invisible until the drop-down shows it.
  void SetDropDownControl(TWinControl* control);
  TNotifyEvent OnDropDown;
  // Pops DropDownMenu up under the button, or shows DropDownControl in the
  // drop-down window (a second call hides it); only one of the two may be set.
  void ShowDropDown();
  void HideDropDown();
  bool DropDownShown() const { return drop_down_shown_ && drop_down_window_->Visible(); }
  TSmoothToggleButtonDropDownWindow* DropDownWindow() const { return drop_down_window_.get(); }
  // The class library's cancel mode: a shown drop-down goes away.
  void CancelMode();

  // The style interface: colours of a preset (index 8 and above 9 keep them).
  void SetStylePreset(int index);
  // Fires OnClick; not through an action.
  virtual void ButtonClicked();

  // The painting on a GDI+ graphics (all but the drop-down arrow).
  void PaintButton(TGPGraphics* graphics);

  bool SetLayoutProperty(const std::string& name, const LayoutValue& v) override;
  // Scales the face and badge fonts with the button, as its own font.
  void ChangeScale(int m, int d) override;

 protected:
  void UserMouseDown(int x, int y, ws::MouseButton button) override;
  void UserMouseUp(int x, int y, ws::MouseButton button) override;
  bool UserKeyDown(const std::string& keys) override;
  bool DialogChar(char32_t ch) override;
  void DoEnter() override;
  void DoExit() override;
  virtual void MouseDown(ws::MouseButton button, int x, int y);
  virtual void MouseUp(ws::MouseButton button, int x, int y);
  void Paint(ws::PaintDevice& device) override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  template <class T>
  void Set(T& field, const T& v) {
    if (field == v) return;
    field = v;
    Invalidate();
  }
  void CopyPicture(TGDIPPicture& own, const TGDIPPicture* v);
  // CM_BUTTONPRESSED to the parent's controls.
  void BroadcastPressed();
  void ButtonPressed(int group_index, TSmoothToggleButton* sender);

  bool down_ = false;
  bool phase_ = true;  // True while the latched state is up
  bool focused_ = false;
  bool auto_toggle_ = true;
  bool enabled_ = true;
  int group_index_ = 0;
  TColor color_disabled_ = 0x808080, color_down_ = clNone;
  TColor border_color_ = 0xC0C0C0, border_inner_color_ = 0xC0C0C0;
  int bevel_width_ = 6;
  TColor bevel_color_ = 0xFFFFFF, bevel_color_disabled_ = 0x808080, bevel_color_down_ = 0xFFFFFF;
  bool drop_down_button_ = false;
  TColor drop_down_arrow_color_ = 0;
  int vertical_spacing_ = 5, horizontal_spacing_ = 5;
  TGDIPPicture picture_, picture_down_, picture_disabled_;
  TPopupMenu* drop_down_menu_ = nullptr;
  TWinControl* drop_down_control_ = nullptr;
  bool drop_down_shown_ = false;
  bool focusing_drop_down_ = false;
  std::unique_ptr<TSmoothToggleButtonDropDownWindow> drop_down_window_;
  SmoothPropertyBag bag_;
};

// Sleeps the GUI thread for an accelerator's pressed look; tests replace it.
using SmoothSleepFunction = std::function<void(int milliseconds)>;
void SetSmoothSleep(SmoothSleepFunction sleep);

class TSmoothButton : public TCustomControl {
 public:
  explicit TSmoothButton(TComponent* owner);
  const char* ClassName() const override { return "TSmoothButton"; }

  bool Bevel() const { return bevel_; }
  void SetBevel(bool v) { Set(bevel_, v); }
  TColor BevelColor() const { return bevel_color_; }
  void SetBevelColor(TColor v) { Set(bevel_color_, v); }
  bool Shadow() const { return shadow_; }
  void SetShadow(bool v) { Set(shadow_, v); }
  int VerticalSpacing() const { return vertical_spacing_; }
  void SetVerticalSpacing(int v) { Set(vertical_spacing_, v); }
  int HorizontalSpacing() const { return horizontal_spacing_; }
  void SetHorizontalSpacing(int v) { Set(horizontal_spacing_, v); }
  String Version() const { return "1.6.0.1"; }
  void SetVersion(const String&) {}
  void SetCaption(const String& caption) override;
  TGDIPPicture& Picture() { return picture_; }
  // Always copies; the picture's own notification repaints.
  void SetPicture(const TGDIPPicture* v) { picture_.Assign(v); }
  TGDIPButton Appearance;
  TSmoothButtonStatus Status{this};
  // True from a press to its release, and during an accelerator.
  bool Pressed() const { return pressed_; }

  // Sets Color only (index 8 and above 9 keep it).
  void SetStylePreset(int index);
  virtual void ButtonClicked();
  void PaintButton(TGPGraphics* graphics);

  bool SetLayoutProperty(const std::string& name, const LayoutValue& v) override;
  // Scales the face and badge fonts with the button, as its own font.
  void ChangeScale(int m, int d) override;

 protected:
  void UserMouseDown(int x, int y, ws::MouseButton button) override;
  void UserMouseUp(int x, int y, ws::MouseButton button) override;
  bool UserKeyDown(const std::string& keys) override;
  bool DialogChar(char32_t ch) override;
  void DoEnter() override;
  void DoExit() override;
  void Paint(ws::PaintDevice& device) override;

 private:
  template <class T>
  void Set(T& field, const T& v) {
    if (field == v) return;
    field = v;
    Invalidate();
  }
  // Painted at once, as the accelerator's press needs.
  void RepaintNow();
  bool pressed_ = false;
  bool focused_ = false;
  bool bevel_ = true, shadow_ = false;
  TColor bevel_color_ = 0xFFFFFF;
  int vertical_spacing_ = 5, horizontal_spacing_ = 5;
  TGDIPPicture picture_;
  SmoothPropertyBag bag_;
};

enum TSmoothLabelLocation {
  plTopLeft, plTopCenter, plTopRight, plCenterLeft, plCenterCenter, plCenterRight,
  plBottomLeft, plBottomCenter, plBottomRight, plCustom
};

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
