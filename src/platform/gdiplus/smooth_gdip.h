// GDI+ layer: the object layer the smooth controls draw with. One class per kind of
// GDI+ object, each owning one native object and keeping the last failing status
// (lastResult); nothing here throws. Plus the colour, point and rectangle helpers
// and the text routines of the panel caption renderer.
#pragma once

#include <cstdint>
#include <new>

#include "platform/gdiplus/gdiplus_flat.h"
#include "platform/vcl/graphics.h"

namespace quenvar {

// Instances live in memory from GdipAlloc; when it has none, the library is started
// and the allocation tried once more.
class TGdiplusBase {
 public:
  static void* operator new(std::size_t size);
  static void operator delete(void* ptr) noexcept;
  static void* operator new[](std::size_t) = delete;

 protected:
  TGdiplusBase() = default;
  TGdiplusBase(const TGdiplusBase&) = delete;
  TGdiplusBase& operator=(const TGdiplusBase&) = delete;
  // Keeps a failing status and returns it.
  GpStatus SetStatus(GpStatus status) {
    if (status != Ok) lastResult = status;
    return status;
  }

 public:
  GpStatus GetLastStatus() const { return lastResult; }

 protected:
  GpStatus lastResult = Ok;
};

class TGPRegion;
class TGPPen;
class TGPBrush;
class TGPGraphicsPath;
class TGPFont;
class TGPFontFamily;
class TGPStringFormat;
class TGPImage;
class TGPImageAttributes;
class TGPMatrix;

class TGPGraphics : public TGdiplusBase {
 public:
  explicit TGPGraphics(gdip::HDC hdc);
  // Draws on a device of the layer (raster or recording) directly.
  explicit TGPGraphics(gdip::Device& device);
  ~TGPGraphics();
  gdip::GpGraphics* NativeHandle() const { return native_; }

  SmoothingMode GetSmoothingMode();
  GpStatus SetSmoothingMode(SmoothingMode mode);
  TextRenderingHint GetTextRenderingHint();
  GpStatus SetTextRenderingHint(TextRenderingHint hint);
  GpStatus SetPixelOffsetMode(PixelOffsetMode mode);
  gdip::HDC GetHDC();
  void ReleaseHDC(gdip::HDC hdc);

  GpStatus SetTransform(const TGPMatrix* matrix);
  GpStatus ResetTransform();
  GpStatus TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
  GpStatus ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
  GpStatus RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);

  GpStatus DrawPath(const TGPPen* pen, const TGPGraphicsPath* path);
  GpStatus FillPath(const TGPBrush* brush, const TGPGraphicsPath* path);
  // Width or height 0, no brush or no graphics: Ok without drawing.
  GpStatus FillRectangle(const TGPBrush* brush, REAL x, REAL y, REAL width, REAL height);
  GpStatus FillRectangle(const TGPBrush* brush, const TGPRectF& rect);
  GpStatus DrawRectangle(const TGPPen* pen, const TGPRectF& rect);
  GpStatus DrawRectangle(const TGPPen* pen, REAL x, REAL y, REAL width, REAL height);
  GpStatus DrawLine(const TGPPen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
  GpStatus DrawLine(const TGPPen* pen, int x1, int y1, int x2, int y2);
  GpStatus DrawImage(const TGPImage* image, int x, int y, int width, int height);
  GpStatus DrawImage(const TGPImage* image, const TGPRectF& dest_rect, REAL src_x, REAL src_y, REAL src_width,
                     REAL src_height, Unit src_unit, const TGPImageAttributes* image_attributes = nullptr,
                     void* callback = nullptr, void* callback_data = nullptr);

  // length in UTF-16 units, -1 for the whole text; more than the text holds is cut to it.
  GpStatus DrawString(const WideString& text, int length, const TGPFont* font, const TGPRectF& layout_rect,
                      const TGPStringFormat* string_format, const TGPBrush* brush);
  GpStatus DrawString(const WideString& text, int length, const TGPFont* font, const TGPPointF& origin,
                      const TGPStringFormat* string_format, const TGPBrush* brush);
  GpStatus DrawString(const WideString& text, int length, const TGPFont* font, const TGPPointF& origin,
                      const TGPBrush* brush);
  GpStatus MeasureString(const WideString& text, int length, const TGPFont* font, const TGPRectF& layout_rect,
                         const TGPStringFormat* string_format, TGPRectF& bounding_box,
                         int* codepoints_fitted = nullptr, int* lines_filled = nullptr);
  GpStatus MeasureString(const WideString& text, int length, const TGPFont* font, const TGPRectF& layout_rect,
                         TGPRectF& bounding_box);

  GpStatus SetClip(const TGPRegion* region, CombineMode combine_mode = CombineModeReplace);
  GpStatus SetClip(const TGPRectF& rect, CombineMode combine_mode = CombineModeReplace);
  GpStatus ResetClip();

 private:
  gdip::GpGraphics* native_ = nullptr;
};

class TGPGraphicsPath : public TGdiplusBase {
 public:
  explicit TGPGraphicsPath(FillMode fill_mode = FillModeAlternate);
  ~TGPGraphicsPath();
  gdip::GpPath* NativeHandle() const { return native_; }

  GpStatus AddLine(REAL x1, REAL y1, REAL x2, REAL y2);
  GpStatus AddArc(const TGPRectF& rect, REAL start_angle, REAL sweep_angle);
  GpStatus AddArc(REAL x, REAL y, REAL width, REAL height, REAL start_angle, REAL sweep_angle);
  GpStatus AddBezier(REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4);
  GpStatus AddRectangle(const TGPRectF& rect);
  GpStatus AddEllipse(REAL x, REAL y, REAL width, REAL height);
  GpStatus AddEllipse(const TGPRectF& rect);
  GpStatus CloseFigure();
  GpStatus StartFigure();
  int GetPointCount();

 private:
  gdip::GpPath* native_ = nullptr;
};

class TGPPen : public TGdiplusBase {
 public:
  explicit TGPPen(ARGB color, REAL width = 1.0f);
  ~TGPPen();
  gdip::GpPen* NativeHandle() const { return native_; }
  GpStatus SetDashStyle(DashStyle style);
  DashStyle GetDashStyle();
  GpStatus SetLineJoin(LineJoin join);
  GpStatus SetMiterLimit(REAL limit);
  GpStatus SetWidth(REAL width);
  GpStatus SetColor(ARGB color);

 private:
  gdip::GpPen* native_ = nullptr;
};

class TGPBrush : public TGdiplusBase {
 public:
  virtual ~TGPBrush();
  gdip::GpBrush* NativeHandle() const { return native_; }

 protected:
  TGPBrush() = default;
  gdip::GpBrush* native_ = nullptr;
};

class TGPSolidBrush : public TGPBrush {
 public:
  explicit TGPSolidBrush(ARGB color);
};

class TGPHatchBrush : public TGPBrush {
 public:
  TGPHatchBrush(HatchStyle hatch_style, ARGB fore_color, ARGB back_color = 0xFF000000);
};

class TGPTextureBrush : public TGPBrush {
 public:
  TGPTextureBrush(const TGPImage* image, WrapMode wrap_mode = WrapModeTile);
};

class TGPLinearGradientBrush : public TGPBrush {
 public:
  TGPLinearGradientBrush(const TGPPointF& point1, const TGPPointF& point2, ARGB color1, ARGB color2);
  TGPLinearGradientBrush(const TGPRectF& rect, ARGB color1, ARGB color2, LinearGradientMode mode);
  TGPLinearGradientBrush(const TGPRectF& rect, ARGB color1, ARGB color2, REAL angle, bool is_angle_scalable = false);
  GpStatus SetGammaCorrection(bool use_gamma_correction);
  // count 0 or less: InvalidParameter without a call.
  GpStatus SetInterpolationColors(const ARGB* preset_colors, const REAL* blend_positions, int count);
  GpStatus SetWrapMode(WrapMode wrap_mode);

 private:
  gdip::GpLineGradient* Line() const;
};

class TGPPathGradientBrush : public TGPBrush {
 public:
  explicit TGPPathGradientBrush(const TGPGraphicsPath* path);
  GpStatus SetCenterColor(ARGB color);
  GpStatus SetCenterPoint(const TGPPointF& point);
  GpStatus SetWrapMode(WrapMode wrap_mode);
  int GetPointCount();
  // No colours, or count above the point count or a path without points:
  // InvalidParameter without a call. On success count is what GDI+ took.
  GpStatus SetSurroundColors(const ARGB* colors, int& count);
  GpStatus SetInterpolationColors(const ARGB* preset_colors, const REAL* blend_positions, int count);

 private:
  gdip::GpPathGradient* Gradient() const;
};

class TGPStringFormat : public TGdiplusBase {
 public:
  explicit TGPStringFormat(int format_flags = 0, int language = 0);
  ~TGPStringFormat();
  gdip::GpStringFormat* NativeHandle() const { return native_; }
  GpStatus SetHotkeyPrefix(HotkeyPrefix prefix);
  GpStatus SetAlignment(StringAlignment align);
  GpStatus SetLineAlignment(StringAlignment align);
  GpStatus SetTrimming(StringTrimming trimming);
  GpStatus SetFormatFlags(int flags);

 private:
  gdip::GpStringFormat* native_ = nullptr;
};

class TGPRegion : public TGdiplusBase {
 public:
  explicit TGPRegion(const TGPGraphicsPath* path);
  explicit TGPRegion(const TGPRectF& rect);
  ~TGPRegion();
  gdip::GpRegion* NativeHandle() const { return native_; }

 private:
  gdip::GpRegion* native_ = nullptr;
};

class TGPMatrix : public TGdiplusBase {
 public:
  TGPMatrix();
  TGPMatrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);
  ~TGPMatrix();
  gdip::GpMatrix* NativeHandle() const { return native_; }
  GpStatus Translate(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
  GpStatus Scale(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
  GpStatus Rotate(REAL angle, MatrixOrder order = MatrixOrderPrepend);

 private:
  gdip::GpMatrix* native_ = nullptr;
};

class TGPFontFamily : public TGdiplusBase {
 public:
  // collection: callers pass none (the installed fonts through the font map).
  explicit TGPFontFamily(const WideString& name, gdip::GpFontCollection* collection = nullptr);
  ~TGPFontFamily();
  gdip::GpFontFamily* NativeHandle() const { return native_; }

 private:
  gdip::GpFontFamily* native_ = nullptr;
};

class TGPFont : public TGdiplusBase {
 public:
  TGPFont(const TGPFontFamily* family, REAL em_size, int style = FontStyleRegular, Unit unit = UnitPoint);
  ~TGPFont();
  gdip::GpFont* NativeHandle() const { return native_; }
  REAL GetSize();
  int GetStyle();

 private:
  gdip::GpFont* native_ = nullptr;
};

class TGPImage : public TGdiplusBase {
 public:
  explicit TGPImage(IStream* stream, bool use_embedded_color_management = false);
  virtual ~TGPImage();
  gdip::GpImage* NativeHandle() const { return native_; }
  unsigned GetWidth();
  unsigned GetHeight();
  PixelFormat GetPixelFormat();
  GpStatus GetRawFormat(GUID& format);

 protected:
  TGPImage() = default;
  gdip::GpImage* native_ = nullptr;
};

class TGPBitmap : public TGPImage {
 public:
  explicit TGPBitmap(IStream* stream, bool use_embedded_color_management = false);
  // From 0xAARRGGBB rows (PixelFormat32bppARGB), stride bytes apart.
  TGPBitmap(int width, int height, int stride, const std::uint8_t* scan0);
  GpStatus GetPixel(int x, int y, ARGB& color);
};

class TGPImageAttributes : public TGdiplusBase {
 public:
  TGPImageAttributes();
  ~TGPImageAttributes();
  gdip::GpImageAttributes* NativeHandle() const { return native_; }
  GpStatus SetColorKey(ARGB color_low, ARGB color_high, ColorAdjustType type = ColorAdjustTypeDefault);

 private:
  gdip::GpImageAttributes* native_ = nullptr;
};

// Colours, points and rectangles.
constexpr ARGB MakeColor(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return (ARGB(a) << 24) | (ARGB(r) << 16) | (ARGB(g) << 8) | ARGB(b);
}
ARGB MakeColor(std::uint8_t alpha, TColor color);  // system colours resolved first
ARGB ColorToOpaqueARGB(TColor color);
constexpr std::uint8_t GetAlpha(ARGB color) { return static_cast<std::uint8_t>(color >> 24); }
constexpr std::uint8_t GetRed(ARGB color) { return static_cast<std::uint8_t>(color >> 16); }
constexpr std::uint8_t GetGreen(ARGB color) { return static_cast<std::uint8_t>(color >> 8); }
constexpr std::uint8_t GetBlue(ARGB color) { return static_cast<std::uint8_t>(color); }
constexpr TGPPointF MakePoint(REAL x, REAL y) { return {x, y}; }
constexpr TGPRectF MakeRect(REAL x, REAL y, REAL width, REAL height) { return {x, y, width, height}; }

constexpr int GetPixelFormatSize(PixelFormat format) { return (format >> 8) & 0xFF; }
constexpr bool IsIndexedPixelFormat(PixelFormat format) { return (format & PixelFormatIndexed) != 0; }
constexpr bool IsAlphaPixelFormat(PixelFormat format) { return (format & PixelFormatAlpha) != 0; }
// MemoryBMP 1, BMP 2, EMF 3, WMF 4, JPEG 5, PNG 6, GIF 7, TIFF 8, EXIF 9, Icon 10, other 0.
int ImageFormatOf(TGPImage* image);

// UTF-8 to UTF-16 for the text routines.
WideString ToWideString(const String& text);

// A font for a class-library font; a family the fonts do not have falls back to "Arial".
TGPFont* NewGPFontFromVCLFont(const TFont& font);
// Height in pixels of a text in a class-library font, rounded (halves to even).
int MeasureTextHeight(TGPGraphics* graphics, const WideString& text, const TFont& font);

constexpr int DT_CALCRECT = 0x400;
// Measures (DT_CALCRECT, or a background colour given) and/or draws one run of text
// for the panel caption renderer; rect is widened to the run. Returns its height.
// length is cut to the text's length.
int DrawTextRun(TGPGraphics* graphics, const WideString& text, int length, const TFont& font, int flags,
                TColor background_color, TRect& rect);

}  // namespace quenvar
