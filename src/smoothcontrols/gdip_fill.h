// Smooth controls: TGDIPFill, how a rectangular area is painted (shadow, one
// or two gradient halves, rounding, border, pictures) and its painter, with
// the rounded-rectangle path and the RGB/HSV conversions the controls share.
#pragma once

#include <memory>
#include <string>

#include "platform/vcl/classes.h"
#include "platform/vcl/graphics.h"
#include "smoothcontrols/gdip_picture.h"

namespace quenvar {

// TGradientType and HatchStyle come with the GDI+ layer.
using THatchStyle = HatchStyle;

enum TFillPicturePosition {
  ppTopLeft, ppTopCenter, ppTopRight, ppBottomLeft, ppBottomCenter, ppBottomRight,
  ppTiled, ppStretched, ppCenterLeft, ppCenterCenter, ppCenterRight, ppCustom
};

enum TFillRoundingType { rtNone, rtTop, rtBottom, rtBoth, rtLeft, rtRight };

enum TFillPictureSize { psOriginal, psCustom };

class EColorError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const override { return "EColorError"; }
};

// The class library's failed "as" cast.
class EInvalidCast : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const override { return "EInvalidCast"; }
};

// Components on one common scale (the controls use 0-255); v comes out on it.
// A grey has no hue: h is NaN and s is 0.
void RGBtoHSV(double r, double g, double b, double& h, double& s, double& v);
// Always sets r, g and b. With s = 0 the hue must be NaN (a grey of v);
// a hue that is a number then raises EColorError. A hue outside 0-360 is
// taken round the circle; a NaN or infinite hue with s > 0 gives the grey v.
void HSVtoRGB(double h, double s, double v, double& r, double& g, double& b);

// A new closed path (the caller frees it) round rect with corners of the
// given radius; which corners are rounded goes by kind.
std::unique_ptr<TGPGraphicsPath> NewRoundedRectPath(const TGPRectF& rect, int radius, TFillRoundingType kind);
// One figure, clockwise from the top-left corner: a rounded corner is a 90
// degree arc in the d x d square at that corner, a sharp corner a point.
// Any other kind adds nothing; a radius of 0 or less rounds no corner.
void AddRoundedOutline(TFillRoundingType kind, TGPGraphicsPath* path, REAL x, REAL y, REAL width, REAL height,
                       REAL diameter, REAL radius);

// What PaintFillRecord paints: one half of a fill, into the path when
// fill_path is set, else into rect.
struct FillRecord {
  TGPGraphics* graphics = nullptr;
  TGPGraphicsPath* path = nullptr;
  bool fill_path = false;
  TGPRectF rect;
  TGradientType kind = gtSolid;
  TColor color = 0, color_to = 0;
  int opacity = 255, opacity_to = 255;
  THatchStyle hatch = HatchStyleHorizontal;
  int angle = 0;
  const TGDIPPicture* texture = nullptr;
  bool mirror = false;
};
void PaintFillRecord(const FillRecord& r);

// Draws the picture once into the rectangle its position gives within r
// (integer division truncating toward zero); ppTiled draws nothing and
// ppCustom is in the graphics' coordinates, not r's.
void PlaceFillPicture(TGPGraphics* graphics, TGDIPPicture& picture, TFillPicturePosition position, const TRect& r,
                      int custom_left, int custom_top, int width, int height);

// A gradient type or hatch style as a layout names it; LayoutValueError when
// the value is not one.
TGradientType GradientTypeOf(const LayoutValue& v);
THatchStyle HatchStyleOf(const LayoutValue& v);

class TGDIPFill : public TObject {
 public:
  TGDIPFill();
  TGDIPFill(const TGDIPFill&) = delete;
  TGDIPFill& operator=(const TGDIPFill&) = delete;
  const char* ClassName() const override { return "TGDIPFill"; }

  // Copies every property through its setter (each change notifies);
  // OnChange stays. Any source other than a TGDIPFill raises EInvalidCast.
  void Assign(const TObject* source);

  TColor Color() const { return color_; }
  void SetColor(TColor v) { Set(color_, v); }
  TColor ColorTo() const { return color_to_; }
  void SetColorTo(TColor v) { Set(color_to_, v); }
  TColor ColorMirror() const { return color_mirror_; }
  void SetColorMirror(TColor v) { Set(color_mirror_, v); }
  TColor ColorMirrorTo() const { return color_mirror_to_; }
  void SetColorMirrorTo(TColor v) { Set(color_mirror_to_, v); }
  TGradientType GradientType() const { return gradient_type_; }
  void SetGradientType(TGradientType v) { Set(gradient_type_, v); }
  TGradientType GradientMirrorType() const { return gradient_mirror_type_; }
  void SetGradientMirrorType(TGradientType v) { Set(gradient_mirror_type_, v); }
  THatchStyle HatchStyle() const { return hatch_style_; }
  void SetHatchStyle(THatchStyle v) { Set(hatch_style_, v); }
  THatchStyle HatchStyleMirror() const { return hatch_style_mirror_; }
  void SetHatchStyleMirror(THatchStyle v) { Set(hatch_style_mirror_, v); }

  TGDIPPicture& BackGroundPicture() { return *back_ground_picture_; }
  const TGDIPPicture& BackGroundPicture() const { return *back_ground_picture_; }
  void SetBackGroundPicture(const TGDIPPicture* v) { SetPicture(*back_ground_picture_, v); }
  TFillPicturePosition BackGroundPicturePosition() const { return back_ground_picture_position_; }
  void SetBackGroundPicturePosition(TFillPicturePosition v) { Set(back_ground_picture_position_, v); }
  int BackGroundPictureLeft() const { return back_ground_picture_left_; }
  void SetBackGroundPictureLeft(int v) { Set(back_ground_picture_left_, v); }
  int BackGroundPictureTop() const { return back_ground_picture_top_; }
  void SetBackGroundPictureTop(int v) { Set(back_ground_picture_top_, v); }

  TGDIPPicture& Picture() { return *picture_; }
  const TGDIPPicture& Picture() const { return *picture_; }
  void SetPicture(const TGDIPPicture* v) { SetPicture(*picture_, v); }
  TFillPicturePosition PicturePosition() const { return picture_position_; }
  void SetPicturePosition(TFillPicturePosition v) { Set(picture_position_, v); }
  int PictureLeft() const { return picture_left_; }
  void SetPictureLeft(int v) { Set(picture_left_, v); }
  int PictureTop() const { return picture_top_; }
  void SetPictureTop(int v) { Set(picture_top_, v); }
  TFillPictureSize PictureSize() const { return picture_size_; }
  void SetPictureSize(TFillPictureSize v) { Set(picture_size_, v); }
  int PictureWidth() const { return picture_width_; }
  void SetPictureWidth(int v) { Set(picture_width_, v); }
  int PictureHeight() const { return picture_height_; }
  void SetPictureHeight(int v) { Set(picture_height_, v); }

  int Opacity() const { return opacity_; }
  void SetOpacity(int v) { SetByte(opacity_, v); }
  int OpacityTo() const { return opacity_to_; }
  void SetOpacityTo(int v) { SetByte(opacity_to_, v); }
  int OpacityMirror() const { return opacity_mirror_; }
  void SetOpacityMirror(int v) { SetByte(opacity_mirror_, v); }
  int OpacityMirrorTo() const { return opacity_mirror_to_; }
  void SetOpacityMirrorTo(int v) { SetByte(opacity_mirror_to_, v); }

  TColor BorderColor() const { return border_color_; }
  void SetBorderColor(TColor v) { Set(border_color_, v); }
  int BorderOpacity() const { return border_opacity_; }
  void SetBorderOpacity(int v) { SetByte(border_opacity_, v); }
  int BorderWidth() const { return border_width_; }
  void SetBorderWidth(int v) { Set(border_width_, v); }
  int Rounding() const { return rounding_; }
  void SetRounding(int v) { Set(rounding_, v); }
  TFillRoundingType RoundingType() const { return rounding_type_; }
  void SetRoundingType(TFillRoundingType v) { Set(rounding_type_, v); }
  TColor ShadowColor() const { return shadow_color_; }
  void SetShadowColor(TColor v) { Set(shadow_color_, v); }
  int ShadowOffset() const { return shadow_offset_; }
  void SetShadowOffset(int v) { Set(shadow_offset_, v); }
  int Angle() const { return angle_; }
  void SetAngle(int v) { Set(angle_, v); }

  TNotifyEvent OnChange;

  // Between these, changes send nothing; EndUpdate sends nothing either.
  void BeginUpdate() { ++update_count_; }
  void EndUpdate() {
    if (update_count_ > 0) --update_count_;
  }

  // Paints into rect and returns rect less the shadow: width and height
  // reduced by ShadowOffset when a shadow was painted.
  TGPRectF PaintFill(TGPGraphics* graphics, const TGPRectF& rect);
  void FillGradientHalf(TGPGraphics* graphics, const TGPRectF& rect, bool mirror);
  void FillRadialHalf(TGPGraphics* graphics, const TGPRectF& rect, TColor color, TColor color_to, int opacity,
                      int opacity_to, bool upper, int rounding, TFillRoundingType rounding_kind);

  // A property as a layout names it below "Fill." ("ColorTo",
  // "GradientType", "Picture.Data", ...); false when it is not one.
  bool SetLayoutProperty(const std::string& name, const LayoutValue& v);

 private:
  void Changed();
  template <class T>
  void Set(T& field, T v) {
    if (field == v) return;
    field = v;
    Changed();
  }
  // Opacities are bytes: a wider value keeps its low byte, as a Byte would.
  void SetByte(int& field, int v) { Set(field, v & 0xFF); }
  void SetPicture(TGDIPPicture& own, const TGDIPPicture* v);

  TColor color_ = 0xC0C0C0, color_to_ = 0x808080;
  TColor color_mirror_ = clNone, color_mirror_to_ = clNone;
  TGradientType gradient_type_ = gtVertical, gradient_mirror_type_ = gtSolid;
  THatchStyle hatch_style_ = HatchStyleHorizontal, hatch_style_mirror_ = HatchStyleHorizontal;
  std::unique_ptr<TGDIPPicture> back_ground_picture_, picture_;
  TFillPicturePosition back_ground_picture_position_ = ppTopLeft;
  int back_ground_picture_left_ = 0, back_ground_picture_top_ = 0;
  TFillPicturePosition picture_position_ = ppTopLeft;
  int picture_left_ = 0, picture_top_ = 0;
  TFillPictureSize picture_size_ = psOriginal;
  int picture_width_ = 50, picture_height_ = 50;
  int opacity_ = 255, opacity_to_ = 255, opacity_mirror_ = 255, opacity_mirror_to_ = 255;
  TColor border_color_ = clNone;
  int border_opacity_ = 255, border_width_ = 1;
  int rounding_ = 0;
  TFillRoundingType rounding_type_ = rtBoth;
  TColor shadow_color_ = 0x808080;
  int shadow_offset_ = 0, angle_ = 0;
  int update_count_ = 0;
};

}  // namespace quenvar
