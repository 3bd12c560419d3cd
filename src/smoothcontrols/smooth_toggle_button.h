// Smooth controls: the toggle button, drawn through the button face renderer
// inside its glow bevel, with its drop-down menu or control.
#pragma once

#include <memory>

#include "platform/vcl/menus.h"
#include "smoothcontrols/smooth_common.h"

namespace quenvar {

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

}  // namespace quenvar
