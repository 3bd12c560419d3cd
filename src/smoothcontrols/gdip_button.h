// Smooth controls: the appearance of a button face (TGDIPButton) and of its
// status badge (TGDIPStatus), the routine that paints a glossy button face and
// the arc and ring paths it is made of. Used by both smooth buttons.
#pragma once

#include <memory>

#include "smoothcontrols/gdip_fill.h"

namespace quenvar {

enum TGDIPButtonLayout { blPictureLeft, blPictureRight, blPictureBottom, blPictureTop };

// amount added to each of red, green and blue of the colour, clamped to 0-255.
TColor ShiftColorBrightness(TColor color, int amount);
// The two pieces of a face meeting along the circular arc through
// (R.Left, R.Bottom - rise), (R.Left + w div 2, R.Bottom), (R.Right, R.Bottom - rise).
// NewArcBottomPath is R above the arc, NewArcTopPath the piece of R's height
// below it. With rise 0 or less the arc is the straight line R.Bottom.
std::unique_ptr<TGPGraphicsPath> NewArcTopPath(const TRect& rect, int radius, int rise);
std::unique_ptr<TGPGraphicsPath> NewArcBottomPath(const TRect& rect, int radius, int rise);
// A 2-pixel ring: the rounded outline of rect and of rect shrunk by 2 on each side.
std::unique_ptr<TGPGraphicsPath> NewDoubleRoundedPath(const TRect& rect, int radius, TFillRoundingType kind);

// The colour with its HSV value times factor, hue and saturation kept,
// channels rounded (halves to even).
TColor ScaleColorValue(TColor color, double factor);
// The face colour of a pressed button without a colour of its own: the HSV
// value times 0.8, hue and saturation kept.
TColor DarkenedFaceColor(TColor color);

class TGDIPButton : public TObject {
 public:
  TGDIPButton();
  TGDIPButton(const TGDIPButton&) = delete;
  TGDIPButton& operator=(const TGDIPButton&) = delete;
  const char* ClassName() const override { return "TGDIPButton"; }

  // From another TGDIPButton only (font, Layout, Spacing; one OnChange).
  void Assign(const TObject* source);

  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font) { font_.Assign(font); }
  TGDIPButtonLayout Layout() const { return layout_; }
  void SetLayout(TGDIPButtonLayout v);
  int Spacing() const { return spacing_; }
  void SetSpacing(int v);

  TNotifyEvent OnChange;

  // A property as a layout names it below "Appearance.".
  bool SetLayoutProperty(const std::string& name, const LayoutValue& v);

  // Paints a whole face; picture may be null, colour_down and bevel_colour clNone.
  static void DrawButtonFace(const TGDIPButton& appearance, TGPGraphics* graphics, const String& caption,
                             TGDIPPicture* picture, int left, int top, int width, int height,
                             int horizontal_inset, int vertical_inset, TColor color, TColor color_down, bool down,
                             bool shadow, bool bevel, TColor bevel_color);

 private:
  void Changed();
  TFont font_;
  TGDIPButtonLayout layout_ = blPictureLeft;
  int spacing_ = 3;
};

class TGDIPStatus : public TObject {
 public:
  TGDIPStatus();
  TGDIPStatus(const TGDIPStatus&) = delete;
  TGDIPStatus& operator=(const TGDIPStatus&) = delete;
  const char* ClassName() const override { return "TGDIPStatus"; }

  // From another TGDIPStatus only: fill and font, not Spacing; one OnChange.
  void Assign(const TObject* source);

  TGDIPFill& Fill() { return *fill_; }
  const TGDIPFill& Fill() const { return *fill_; }
  void SetFill(const TGDIPFill& fill);
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font);
  int Spacing() const { return spacing_; }
  void SetSpacing(int v);

  // The measured size, set by MeasureStatus.
  int Width = 0;
  int Height = 0;

  TNotifyEvent OnChange;

  bool SetLayoutProperty(const std::string& name, const LayoutValue& v);

  void MeasureStatus(TGPGraphics* graphics, const String& caption);
  // Leaves Fill.Rounding at half the badge's height (a pill), without notifying.
  void DrawStatus(TGPGraphics* graphics, int x, int y, int width, int height, bool use_measured_size,
                  const String& caption);

 private:
  void Changed();
  std::unique_ptr<TGDIPFill> fill_;
  TFont font_;
  int spacing_ = 0;
};

}  // namespace quenvar
