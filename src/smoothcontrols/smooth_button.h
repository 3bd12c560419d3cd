// Smooth controls: the push button, drawn through the button face renderer.
#pragma once

#include <functional>

#include "smoothcontrols/smooth_common.h"

namespace quenvar {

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

}  // namespace quenvar
