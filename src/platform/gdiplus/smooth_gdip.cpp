// GDI+ layer: the wrapper objects over the flat functions, the colour helpers and
// the text routines of the panel caption renderer.
#include "platform/gdiplus/smooth_gdip.h"

#include <cmath>
#include <new>

#include "platform/gdiplus/gdiplus_internal.h"

namespace quenvar {

using namespace gdip;

namespace {

// The library's own start-up, as the unit's initialization does it; also run when
// an allocation finds no memory, before the one retry.
std::uintptr_t StartLibrary() {
  GdiplusStartupInput input;
  // GDI+ asks for an output structure when its background thread is suppressed, which is why one
  // is passed although nothing here reads it.
  input.SuppressBackgroundThread = true;
  GdiplusStartupOutput output;
  std::uintptr_t token = 0;
  GdiplusStartup(&token, &input, &output);
  return token;
}

// Banker's rounding, as the class library's Round.
int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// An empty text gives a pointer to its terminator, not null. The pointer holds only while text
// lives unchanged, so it is taken within the call that uses it. Calls with length -1 rely on the
// terminator.
const char16_t* Chars(const WideString& text) { return text.c_str(); }

}  // namespace

// Memory comes from the library's own allocator. After a failed attempt the library is started and
// the request repeated once; a second failure throws, so a new expression never yields null.
void* TGdiplusBase::operator new(std::size_t size) {
  void* p = GdipAlloc(size);
  if (!p) {
    StartLibrary();
    p = GdipAlloc(size);
  }
  if (!p) throw std::bad_alloc();
  return p;
}

// Must stay the counterpart of operator new: a block from GdipAlloc has to go back through
// GdipFree. The language also calls it when a constructor throws after the allocation.
void TGdiplusBase::operator delete(void* ptr) noexcept { GdipFree(ptr); }

// Graphics -------------------------------------------------------------------

TGPGraphics::TGPGraphics(HDC hdc) { lastResult = GdipCreateFromHDC(hdc, &native_); }

// A constructor has no return value, so its status is left in lastResult, as in the other
// wrappers. A failed creation does not throw; NewGPFontFromVCLFont shows how a caller asks for the
// status afterwards.
TGPGraphics::TGPGraphics(Device& device) { lastResult = GdipCreateFromDevice(&device, &native_); }

// The wrapper owns the native object, which ends with it.
TGPGraphics::~TGPGraphics() { GdipDeleteGraphics(native_); }

// A failure is visible in the result itself, as SmoothingModeInvalid.
SmoothingMode TGPGraphics::GetSmoothingMode() {
  SmoothingMode mode = SmoothingModeInvalid;
  if (SetStatus(GdipGetSmoothingMode(native_, &mode)) != Ok) return SmoothingModeInvalid;
  return mode;
}

GpStatus TGPGraphics::SetSmoothingMode(SmoothingMode mode) { return SetStatus(GdipSetSmoothingMode(native_, mode)); }

// Unlike the smoothing mode there is no invalid value to return: the hint starts as SystemDefault,
// so only the status tells a failure from a graphics that really uses that hint.
TextRenderingHint TGPGraphics::GetTextRenderingHint() {
  TextRenderingHint hint = TextRenderingHintSystemDefault;
  SetStatus(GdipGetTextRenderingHint(native_, &hint));
  return hint;
}

GpStatus TGPGraphics::SetTextRenderingHint(TextRenderingHint hint) {
  return SetStatus(GdipSetTextRenderingHint(native_, hint));
}

GpStatus TGPGraphics::SetPixelOffsetMode(PixelOffsetMode mode) {
  return SetStatus(GdipSetPixelOffsetMode(native_, mode));
}

// The result stays null if the call does not provide a context. Each context obtained has to be
// given back with ReleaseHDC before drawing goes on through this object, since GDI+ counts the
// graphics as busy in between.
HDC TGPGraphics::GetHDC() {
  HDC hdc = nullptr;
  SetStatus(GdipGetDC(native_, &hdc));
  return hdc;
}

void TGPGraphics::ReleaseHDC(HDC hdc) { SetStatus(GdipReleaseDC(native_, hdc)); }

// A null wrapper is handed on as a null handle, so the flat function decides on the status. The
// drawing methods below treat a missing pen, path, image, font or format the same way.
GpStatus TGPGraphics::SetTransform(const TGPMatrix* matrix) {
  return SetStatus(GdipSetWorldTransform(native_, matrix ? matrix->NativeHandle() : nullptr));
}

GpStatus TGPGraphics::ResetTransform() { return SetStatus(GdipResetWorldTransform(native_)); }

// The order matters as soon as a transform is set. As in GDI+, with a scale of 2 in place a
// prepended shift by 10 moves the output by 20 pixels, an appended one by 10.
GpStatus TGPGraphics::TranslateTransform(REAL dx, REAL dy, MatrixOrder order) {
  return SetStatus(GdipTranslateWorldTransform(native_, dx, dy, order));
}

GpStatus TGPGraphics::ScaleTransform(REAL sx, REAL sy, MatrixOrder order) {
  return SetStatus(GdipScaleWorldTransform(native_, sx, sy, order));
}

// The angle is in degrees and, with y pointing down, turns clockwise. The rotation is about the
// origin, so turning about another point needs a translation before and after.
GpStatus TGPGraphics::RotateTransform(REAL angle, MatrixOrder order) {
  return SetStatus(GdipRotateWorldTransform(native_, angle, order));
}

GpStatus TGPGraphics::DrawPath(const TGPPen* pen, const TGPGraphicsPath* path) {
  return SetStatus(GdipDrawPath(native_, pen ? pen->NativeHandle() : nullptr, path ? path->NativeHandle() : nullptr));
}

GpStatus TGPGraphics::FillPath(const TGPBrush* brush, const TGPGraphicsPath* path) {
  return SetStatus(
      GdipFillPath(native_, brush ? brush->NativeHandle() : nullptr, path ? path->NativeHandle() : nullptr));
}

// An empty rectangle, a missing brush or one whose creation failed, and a missing graphics count
// as nothing to do: the result is Ok and lastResult keeps its earlier value. Only a size of
// exactly 0 is caught; negative sizes go on to the flat call.
GpStatus TGPGraphics::FillRectangle(const TGPBrush* brush, REAL x, REAL y, REAL width, REAL height) {
  if (width == 0 || height == 0 || !brush || !brush->NativeHandle() || !native_) return Ok;
  return SetStatus(GdipFillRectangle(native_, brush->NativeHandle(), x, y, width, height));
}

// Goes through the overload above, so the same early return applies.
GpStatus TGPGraphics::FillRectangle(const TGPBrush* brush, const TGPRectF& rect) {
  return FillRectangle(brush, rect.X, rect.Y, rect.Width, rect.Height);
}

GpStatus TGPGraphics::DrawRectangle(const TGPPen* pen, const TGPRectF& rect) {
  return DrawRectangle(pen, rect.X, rect.Y, rect.Width, rect.Height);
}

// Has no early return as FillRectangle has: a zero size or a null pen reaches the flat call and
// its status is recorded.
GpStatus TGPGraphics::DrawRectangle(const TGPPen* pen, REAL x, REAL y, REAL width, REAL height) {
  return SetStatus(GdipDrawRectangle(native_, pen ? pen->NativeHandle() : nullptr, x, y, width, height));
}

GpStatus TGPGraphics::DrawLine(const TGPPen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
  return SetStatus(GdipDrawLine(native_, pen ? pen->NativeHandle() : nullptr, x1, y1, x2, y2));
}

// Four int arguments pick this overload and four REAL ones the other. A mixture of both is
// ambiguous and does not compile, so callers have to cast.
GpStatus TGPGraphics::DrawLine(const TGPPen* pen, int x1, int y1, int x2, int y2) {
  return SetStatus(GdipDrawLineI(native_, pen ? pen->NativeHandle() : nullptr, x1, y1, x2, y2));
}

// Scales the whole image into the rectangle. Coordinates become REAL, which holds whole numbers
// exactly up to 16777216.
GpStatus TGPGraphics::DrawImage(const TGPImage* image, int x, int y, int width, int height) {
  return SetStatus(GdipDrawImageRect(native_, image ? image->NativeHandle() : nullptr, static_cast<REAL>(x),
                                     static_cast<REAL>(y), static_cast<REAL>(width), static_cast<REAL>(height)));
}

// Takes a part of the image, measured in src_unit, and scales it to dest_rect. The attributes are
// optional and carry such things as the colour key.
GpStatus TGPGraphics::DrawImage(const TGPImage* image, const TGPRectF& dest_rect, REAL src_x, REAL src_y,
                                REAL src_width, REAL src_height, Unit src_unit,
                                const TGPImageAttributes* image_attributes, void* callback, void* callback_data) {
  return SetStatus(GdipDrawImageRectRect(native_, image ? image->NativeHandle() : nullptr, dest_rect.X, dest_rect.Y,
                                         dest_rect.Width, dest_rect.Height, src_x, src_y, src_width, src_height,
                                         src_unit, image_attributes ? image_attributes->NativeHandle() : nullptr,
                                         callback, callback_data));
}

GpStatus TGPGraphics::DrawString(const WideString& text, int length, const TGPFont* font,
                                 const TGPRectF& layout_rect, const TGPStringFormat* string_format,
                                 const TGPBrush* brush) {
  // A length beyond the text is cut to it by the flat call, which reads no further.
  return SetStatus(GdipDrawString(native_, Chars(text), length, font ? font->NativeHandle() : nullptr, &layout_rect,
                                  string_format ? string_format->NativeHandle() : nullptr,
                                  brush ? brush->NativeHandle() : nullptr));
}

// A point becomes a rectangle of width and height 0, which GDI+ takes as unbounded: the text is
// neither wrapped nor cut, and alignment is relative to the point.
GpStatus TGPGraphics::DrawString(const WideString& text, int length, const TGPFont* font, const TGPPointF& origin,
                                 const TGPStringFormat* string_format, const TGPBrush* brush) {
  return DrawString(text, length, font, TGPRectF{origin.X, origin.Y, 0, 0}, string_format, brush);
}

// The null format stands for the library's default one.
GpStatus TGPGraphics::DrawString(const WideString& text, int length, const TGPFont* font, const TGPPointF& origin,
                                 const TGPBrush* brush) {
  return DrawString(text, length, font, TGPRectF{origin.X, origin.Y, 0, 0}, nullptr, brush);
}

// The result comes back in bounding_box. The two counters are pointers because they are optional;
// the shorter overload below passes null for both.
GpStatus TGPGraphics::MeasureString(const WideString& text, int length, const TGPFont* font,
                                    const TGPRectF& layout_rect, const TGPStringFormat* string_format,
                                    TGPRectF& bounding_box, int* codepoints_fitted, int* lines_filled) {
  return SetStatus(GdipMeasureString(native_, Chars(text), length, font ? font->NativeHandle() : nullptr,
                                     &layout_rect, string_format ? string_format->NativeHandle() : nullptr,
                                     &bounding_box, codepoints_fitted, lines_filled));
}

GpStatus TGPGraphics::MeasureString(const WideString& text, int length, const TGPFont* font,
                                    const TGPRectF& layout_rect, TGPRectF& bounding_box) {
  return SetStatus(GdipMeasureString(native_, Chars(text), length, font ? font->NativeHandle() : nullptr,
                                     &layout_rect, nullptr, &bounding_box, nullptr, nullptr));
}

// combine_mode says how the new area joins the clip already set: Replace drops the old one,
// Intersect keeps what both share.
GpStatus TGPGraphics::SetClip(const TGPRegion* region, CombineMode combine_mode) {
  return SetStatus(GdipSetClipRegion(native_, region ? region->NativeHandle() : nullptr, combine_mode));
}

GpStatus TGPGraphics::SetClip(const TGPRectF& rect, CombineMode combine_mode) {
  return SetStatus(GdipSetClipRect(native_, rect.X, rect.Y, rect.Width, rect.Height, combine_mode));
}

GpStatus TGPGraphics::ResetClip() { return SetStatus(GdipResetClip(native_)); }

// Paths ----------------------------------------------------------------------

TGPGraphicsPath::TGPGraphicsPath(FillMode fill_mode) { lastResult = GdipCreatePath(fill_mode, &native_); }

// Frees the native path.
TGPGraphicsPath::~TGPGraphicsPath() { GdipDeletePath(native_); }

// As in GDI+, if the current figure is open, its last point is joined to (x1, y1) by a line, so
// successive calls build one connected outline.
GpStatus TGPGraphicsPath::AddLine(REAL x1, REAL y1, REAL x2, REAL y2) {
  return SetStatus(GdipAddPathLine(native_, x1, y1, x2, y2));
}

GpStatus TGPGraphicsPath::AddArc(const TGPRectF& rect, REAL start_angle, REAL sweep_angle) {
  return AddArc(rect.X, rect.Y, rect.Width, rect.Height, start_angle, sweep_angle);
}

// The rectangle bounds the full ellipse and the angles are degrees, clockwise from the x axis. In
// the rectangle (0, 0, 10, 10) a start of 180 and a sweep of 90 runs from (0, 5) to (5, 0), a
// rounded top left corner. Arcs added one after another are joined by straight lines.
GpStatus TGPGraphicsPath::AddArc(REAL x, REAL y, REAL width, REAL height, REAL start_angle, REAL sweep_angle) {
  return SetStatus(GdipAddPathArc(native_, x, y, width, height, start_angle, sweep_angle));
}

// The first and last points are the ends of the curve; the two between them are control points
// that it usually does not touch.
GpStatus TGPGraphicsPath::AddBezier(REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4) {
  return SetStatus(GdipAddPathBezier(native_, x1, y1, x2, y2, x3, y3, x4, y4));
}

GpStatus TGPGraphicsPath::AddRectangle(const TGPRectF& rect) {
  return SetStatus(GdipAddPathRectangle(native_, rect.X, rect.Y, rect.Width, rect.Height));
}

GpStatus TGPGraphicsPath::AddEllipse(REAL x, REAL y, REAL width, REAL height) {
  return SetStatus(GdipAddPathEllipse(native_, x, y, width, height));
}

GpStatus TGPGraphicsPath::AddEllipse(const TGPRectF& rect) {
  return AddEllipse(rect.X, rect.Y, rect.Width, rect.Height);
}

// Draws the line back to the start of the figure. Without it a stroked outline stays open and has
// two line ends where a join is expected.
GpStatus TGPGraphicsPath::CloseFigure() { return SetStatus(GdipClosePathFigure(native_)); }

// Begins a new figure and leaves the current one open, so that the next segment is not connected
// to the last point.
GpStatus TGPGraphicsPath::StartFigure() { return SetStatus(GdipStartPathFigure(native_)); }

// Both an empty path and a failed call can give 0; the status tells them apart.
int TGPGraphicsPath::GetPointCount() {
  int count = 0;
  SetStatus(GdipGetPointCount(native_, &count));
  return count;
}

// Pens -----------------------------------------------------------------------

TGPPen::TGPPen(ARGB color, REAL width) { lastResult = GdipCreatePen1(color, width, UnitWorld, &native_); }

TGPPen::~TGPPen() { GdipDeletePen(native_); }

GpStatus TGPPen::SetDashStyle(DashStyle style) { return SetStatus(GdipSetPenDashStyle(native_, style)); }

// Falls back to solid when the style cannot be read.
DashStyle TGPPen::GetDashStyle() {
  DashStyle style = DashStyleSolid;
  SetStatus(GdipGetPenDashStyle(native_, &style));
  return style;
}

GpStatus TGPPen::SetLineJoin(LineJoin join) { return SetStatus(GdipSetPenLineJoin(native_, join)); }
// Matters for mitered joins only: it bounds how far a sharp corner may stick out, in relation to
// the pen width.
GpStatus TGPPen::SetMiterLimit(REAL limit) { return SetStatus(GdipSetPenMiterLimit(native_, limit)); }
GpStatus TGPPen::SetWidth(REAL width) { return SetStatus(GdipSetPenWidth(native_, width)); }
GpStatus TGPPen::SetColor(ARGB color) { return SetStatus(GdipSetPenColor(native_, color)); }

// Brushes ----------------------------------------------------------------------

TGPBrush::~TGPBrush() { GdipDeleteBrush(native_); }

// The flat function wants a pointer to the concrete brush type, and the address of native_, a base
// pointer, would not convert. Hence the local variable, which starts as null so that native_ is
// null too if the call sets nothing. The other brushes follow this pattern, and the base
// destructor frees them all.
TGPSolidBrush::TGPSolidBrush(ARGB color) {
  GpSolidFill* brush = nullptr;
  lastResult = GdipCreateSolidFill(color, &brush);
  native_ = brush;
}

TGPHatchBrush::TGPHatchBrush(HatchStyle hatch_style, ARGB fore_color, ARGB back_color) {
  GpHatch* brush = nullptr;
  lastResult = GdipCreateHatchBrush(hatch_style, fore_color, back_color, &brush);
  native_ = brush;
}

// The image's native handle is passed, or null for a missing image, and the outcome is left in
// lastResult.
TGPTextureBrush::TGPTextureBrush(const TGPImage* image, WrapMode wrap_mode) {
  GpTexture* brush = nullptr;
  lastResult = GdipCreateTexture(image ? image->NativeHandle() : nullptr, wrap_mode, &brush);
  native_ = brush;
}

// The colours run from point1 to point2. Tile is fixed here and in the other two constructors;
// another mode needs SetWrapMode afterwards.
TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPPointF& point1, const TGPPointF& point2, ARGB color1,
                                               ARGB color2) {
  GpLineGradient* brush = nullptr;
  lastResult = GdipCreateLineBrush(&point1, &point2, color1, color2, WrapModeTile, &brush);
  native_ = brush;
}

// The direction is one of the four modes, and the rectangle sets the length of the run.
TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRectF& rect, ARGB color1, ARGB color2,
                                               LinearGradientMode mode) {
  GpLineGradient* brush = nullptr;
  lastResult = GdipCreateLineBrushFromRect(&rect, color1, color2, mode, WrapModeTile, &brush);
  native_ = brush;
}

// The angle is in degrees. With is_angle_scalable set, GDI+ fits it to the proportions of the
// rectangle, so it is exact only for a square.
TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRectF& rect, ARGB color1, ARGB color2, REAL angle,
                                               bool is_angle_scalable) {
  GpLineGradient* brush = nullptr;
  lastResult = GdipCreateLineBrushFromRectWithAngle(&rect, color1, color2, angle, is_angle_scalable, WrapModeTile,
                                                    &brush);
  native_ = brush;
}

// The cast holds because the constructors above store nothing but a GpLineGradient in native_. A
// null stays null.
GpLineGradient* TGPLinearGradientBrush::Line() const { return static_cast<GpLineGradient*>(native_); }

GpStatus TGPLinearGradientBrush::SetGammaCorrection(bool use_gamma_correction) {
  return SetStatus(GdipSetLineGammaCorrection(Line(), use_gamma_correction));
}

// Replaces the two colours by a list. Both arrays must hold count entries, and GDI+ expects the
// positions to rise from 0 to 1, such as 0, 0.5, 1 for three colours. A count below 1 is refused
// before the arrays are touched.
GpStatus TGPLinearGradientBrush::SetInterpolationColors(const ARGB* preset_colors, const REAL* blend_positions,
                                                        int count) {
  if (count <= 0) return SetStatus(InvalidParameter);
  return SetStatus(GdipSetLinePresetBlend(Line(), preset_colors, blend_positions, count));
}

GpStatus TGPLinearGradientBrush::SetWrapMode(WrapMode wrap_mode) {
  return SetStatus(GdipSetLineWrapMode(Line(), wrap_mode));
}

// The path gives the outline from which the colours run towards the centre point. The centre and
// the surround colours are set by separate calls afterwards.
TGPPathGradientBrush::TGPPathGradientBrush(const TGPGraphicsPath* path) {
  GpPathGradient* brush = nullptr;
  lastResult = GdipCreatePathGradientFromPath(path ? path->NativeHandle() : nullptr, &brush);
  native_ = brush;
}

// Valid for the same reason as Line(): the constructor stores only a GpPathGradient.
GpPathGradient* TGPPathGradientBrush::Gradient() const { return static_cast<GpPathGradient*>(native_); }

GpStatus TGPPathGradientBrush::SetCenterColor(ARGB color) {
  return SetStatus(GdipSetPathGradientCenterColor(Gradient(), color));
}

GpStatus TGPPathGradientBrush::SetCenterPoint(const TGPPointF& point) {
  return SetStatus(GdipSetPathGradientCenterPoint(Gradient(), &point));
}

GpStatus TGPPathGradientBrush::SetWrapMode(WrapMode wrap_mode) {
  return SetStatus(GdipSetPathGradientWrapMode(Gradient(), wrap_mode));
}

// Gives 0 on failure, which SetSurroundColors below relies on to refuse a brush that was not
// created.
int TGPPathGradientBrush::GetPointCount() {
  int count = 0;
  SetStatus(GdipGetPathGradientPointCount(Gradient(), &count));
  return count;
}

// count goes in as the number of colours supplied and comes back as the number the library
// reports. More colours than the path has points are refused: with 4 points a count of 5 gives
// InvalidParameter.
GpStatus TGPPathGradientBrush::SetSurroundColors(const ARGB* colors, int& count) {
  const int points = GetPointCount();
  if (!colors || count > points || points <= 0) return SetStatus(InvalidParameter);
  // The library works on a copy, so the caller's count changes only after success.
  int taken = count;
  const GpStatus status = SetStatus(GdipSetPathGradientSurroundColorsWithCount(Gradient(), colors, &taken));
  if (lastResult == Ok) count = taken;
  return status;
}

// Checks the colour array as well as the count here; the positions are passed on as they are.
GpStatus TGPPathGradientBrush::SetInterpolationColors(const ARGB* preset_colors, const REAL* blend_positions,
                                                      int count) {
  if (count < 1 || !preset_colors) return SetStatus(InvalidParameter);
  return SetStatus(GdipSetPathGradientPresetBlend(Gradient(), preset_colors, blend_positions, count));
}

// String formats, regions, matrices -------------------------------------------

TGPStringFormat::TGPStringFormat(int format_flags, int language) {
  lastResult = GdipCreateStringFormat(format_flags, language, &native_);
}

TGPStringFormat::~TGPStringFormat() { GdipDeleteStringFormat(native_); }

// Decides what happens to an ampersand in the text: it is drawn as it is, turned into an underline
// below the next letter, or just removed.
GpStatus TGPStringFormat::SetHotkeyPrefix(HotkeyPrefix prefix) {
  return SetStatus(GdipSetStringFormatHotkeyPrefix(native_, prefix));
}

// Works along the line of text, while SetLineAlignment places the lines across it. For ordinary
// horizontal text these are left to right and top to bottom.
GpStatus TGPStringFormat::SetAlignment(StringAlignment align) {
  return SetStatus(GdipSetStringFormatAlign(native_, align));
}

GpStatus TGPStringFormat::SetLineAlignment(StringAlignment align) {
  return SetStatus(GdipSetStringFormatLineAlign(native_, align));
}

// Takes effect only where the text does not fit its layout rectangle, so not for text drawn at a
// point.
GpStatus TGPStringFormat::SetTrimming(StringTrimming trimming) {
  return SetStatus(GdipSetStringFormatTrimming(native_, trimming));
}

// Replaces the whole set. To add one flag, the caller has to pass the flags already set along with
// it.
GpStatus TGPStringFormat::SetFormatFlags(int flags) { return SetStatus(GdipSetStringFormatFlags(native_, flags)); }

TGPRegion::TGPRegion(const TGPGraphicsPath* path) {
  lastResult = GdipCreateRegionPath(path ? path->NativeHandle() : nullptr, &native_);
}

TGPRegion::TGPRegion(const TGPRectF& rect) { lastResult = GdipCreateRegionRect(&rect, &native_); }

TGPRegion::~TGPRegion() { GdipDeleteRegion(native_); }

// Starts as the identity, which changes nothing until one of the methods below is called.
TGPMatrix::TGPMatrix() { lastResult = GdipCreateMatrix(&native_); }

// A point maps to (m11 * x + m21 * y + dx, m12 * x + m22 * y + dy). With 2, 0, 0, 3, 10, 20 the
// point (1, 1) goes to (12, 23).
TGPMatrix::TGPMatrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy) {
  lastResult = GdipCreateMatrix2(m11, m12, m21, m22, dx, dy, &native_);
}

TGPMatrix::~TGPMatrix() { GdipDeleteMatrix(native_); }

// Changes this matrix only; a graphics takes it up through SetTransform. The order has the same
// meaning as for the graphics transforms.
GpStatus TGPMatrix::Translate(REAL dx, REAL dy, MatrixOrder order) {
  return SetStatus(GdipTranslateMatrix(native_, dx, dy, order));
}

GpStatus TGPMatrix::Scale(REAL sx, REAL sy, MatrixOrder order) {
  return SetStatus(GdipScaleMatrix(native_, sx, sy, order));
}

GpStatus TGPMatrix::Rotate(REAL angle, MatrixOrder order) { return SetStatus(GdipRotateMatrix(native_, angle, order)); }

// Fonts ------------------------------------------------------------------------

TGPFontFamily::TGPFontFamily(const WideString& name, GpFontCollection* collection) {
  // An unknown name is reported in lastResult, not replaced here; NewGPFontFromVCLFont does the
  // replacing. In GDI+ a null collection means the installed fonts.
  lastResult = GdipCreateFontFamilyFromName(Chars(name), collection, &native_);
}

TGPFontFamily::~TGPFontFamily() { GdipDeleteFontFamily(native_); }

// em_size is counted in unit, so 12 with UnitPoint and 12 with UnitPixel are different sizes. The
// family wrapper may be deleted once the font exists, as NewGPFontFromVCLFont does.
TGPFont::TGPFont(const TGPFontFamily* family, REAL em_size, int style, Unit unit) {
  lastResult = GdipCreateFont(family ? family->NativeHandle() : nullptr, em_size, style, unit, &native_);
}

TGPFont::~TGPFont() { GdipDeleteFont(native_); }

// The size is in the unit the font was created with, and 0 if it cannot be read.
REAL TGPFont::GetSize() {
  REAL size = 0;
  SetStatus(GdipGetFontSize(native_, &size));
  return size;
}

int TGPFont::GetStyle() {
  int style = 0;
  SetStatus(GdipGetFontStyle(native_, &style));
  return style;
}

// Images -----------------------------------------------------------------------

TGPImage::TGPImage(IStream* stream, bool use_embedded_color_management) {
  // The two functions differ in whether colour profiles embedded in the image are applied. A
  // stream that cannot be read as an image shows only in lastResult.
  lastResult = use_embedded_color_management ? GdipLoadImageFromStreamICM(stream, &native_)
                                             : GdipLoadImageFromStream(stream, &native_);
}

TGPImage::~TGPImage() { GdipDisposeImage(native_); }

// A real image has no zero width, so 0 stands for failure here, as it does in GetHeight and
// GetPixelFormat.
unsigned TGPImage::GetWidth() {
  unsigned width = 0;
  if (SetStatus(GdipGetImageWidth(native_, &width)) != Ok) return 0;
  return width;
}

unsigned TGPImage::GetHeight() {
  unsigned height = 0;
  if (SetStatus(GdipGetImageHeight(native_, &height)) != Ok) return 0;
  return height;
}

PixelFormat TGPImage::GetPixelFormat() {
  PixelFormat format = 0;
  if (SetStatus(GdipGetImagePixelFormat(native_, &format)) != Ok) return 0;
  return format;
}

GpStatus TGPImage::GetRawFormat(GUID& format) { return SetStatus(GdipGetImageRawFormat(native_, &format)); }

// Uses the bitmap functions, so the object is a GpBitmap from the start and GetPixel can work on
// it; the local pointer is needed as for the brushes.
TGPBitmap::TGPBitmap(IStream* stream, bool use_embedded_color_management) {
  GpBitmap* bitmap = nullptr;
  lastResult = use_embedded_color_management ? GdipCreateBitmapFromStreamICM(stream, &bitmap)
                                             : GdipCreateBitmapFromStream(stream, &bitmap);
  native_ = bitmap;
}

// scan0 points to the first row and stride is the distance between rows in bytes. The format has
// four bytes a pixel, so a row of 10 pixels takes 40 bytes.
TGPBitmap::TGPBitmap(int width, int height, int stride, const std::uint8_t* scan0) {
  GpBitmap* bitmap = nullptr;
  lastResult = GdipCreateBitmapFromScan0(width, height, stride, PixelFormat32bppARGB, scan0, &bitmap);
  native_ = bitmap;
}

GpStatus TGPBitmap::GetPixel(int x, int y, ARGB& color) {
  // native_ is a pointer to the image base type, so is_bitmap has to be checked before the cast.
  // Any other image gives a null handle.
  auto* bitmap = native_ && native_->is_bitmap ? static_cast<GpBitmap*>(native_) : nullptr;
  return SetStatus(GdipBitmapGetPixel(bitmap, x, y, &color));
}

TGPImageAttributes::TGPImageAttributes() { lastResult = GdipCreateImageAttributes(&native_); }

TGPImageAttributes::~TGPImageAttributes() { GdipDisposeImageAttributes(native_); }

// Colours from color_low to color_high are left transparent when an image is drawn with these
// attributes; each colour component is compared with its own range. The true switches the key on,
// and type limits it to one kind of drawing.
GpStatus TGPImageAttributes::SetColorKey(ARGB color_low, ARGB color_high, ColorAdjustType type) {
  return SetStatus(GdipSetImageAttributesColorKeys(native_, type, true, color_low, color_high));
}

// Free functions -------------------------------------------------------------------

ARGB MakeColor(std::uint8_t alpha, TColor color) {
  // System colours have to be resolved before the bytes are taken apart. A TColor has red in its
  // lowest byte, the reverse of ARGB: 0x004080FF is red FF, green 80, blue 40, and with alpha 255
  // gives 0xFFFF8040.
  const TColor rgb = ColorToRGB(color);
  return MakeColor(alpha, static_cast<std::uint8_t>(rgb), static_cast<std::uint8_t>(rgb >> 8),
                   static_cast<std::uint8_t>(rgb >> 16));
}

ARGB ColorToOpaqueARGB(TColor color) { return MakeColor(255, color); }

// Returns the place in the table counted from 1, so a memory bitmap gives 1, JPEG 5 and PNG 6. The
// order of the table is therefore part of the result. A null image, a failed call or an unlisted
// format gives 0. The flat function is called directly, so the image's own status stays as it was.
int ImageFormatOf(TGPImage* image) {
  if (!image) return 0;
  GUID format;
  if (GdipGetImageRawFormat(image->NativeHandle(), &format) != Ok) return 0;
  static const GUID kFormats[] = {ImageFormatMemoryBMP, ImageFormatBMP,  ImageFormatEMF,  ImageFormatWMF,
                                  ImageFormatJPEG,      ImageFormatPNG,  ImageFormatGIF,  ImageFormatTIFF,
                                  ImageFormatEXIF,      ImageFormatIcon};
  for (int i = 0; i < 10; ++i) {
    if (kFormats[i] == format) return i + 1;
  }
  return 0;
}

WideString ToWideString(const String& text) { return Utf8ToUtf16(text); }

// The caller owns the returned font and must delete it. It is never null, but it may hold a failed
// status if the font could not be created.
TGPFont* NewGPFontFromVCLFont(const TFont& font) {
  auto* family = new TGPFontFamily(ToWideString(font.Name()));
  const GpStatus status = family->GetLastStatus();
  // Only a missing family or style leads to the substitute. After any other failure the family
  // stays as it is.
  if (status == FontFamilyNotFound || status == FontStyleNotFound) {
    delete family;
    family = new TGPFontFamily(u"Arial");
  }
  // Each style is a bit of its own and is added at most once, so the sum equals the combined
  // flags.
  int style = FontStyleRegular;
  if (font.Style() & fsBold) style += FontStyleBold;
  if (font.Style() & fsItalic) style += FontStyleItalic;
  if (font.Style() & fsUnderline) style += FontStyleUnderline;
  auto* result = new TGPFont(family, static_cast<REAL>(font.Size()), style, UnitPoint);
  // Must come after the font was created from it.
  delete family;
  return result;
}

// Uses the text hint that is set on the graphics, unlike DrawTextRun, which sets its own. The
// large layout box leaves ordinary text to break only at its own line feeds. A height of 18.5 is
// rounded to 18 and one of 19.5 to 20, and without a graphics the result is 0.
int MeasureTextHeight(TGPGraphics* graphics, const WideString& text, const TFont& font) {
  if (!graphics) return 0;
  TGPFont* gp_font = NewGPFontFromVCLFont(font);
  TGPRectF box;
  graphics->MeasureString(text, -1, gp_font, TGPRectF{0, 0, 10000, 10000}, box);
  delete gp_font;
  return RoundHalfEven(box.Height);
}

// Works in three ways. With DT_CALCRECT it only measures and sets rect to the size of the text;
// with a background colour it measures, fills and draws; with neither it draws at the corner of
// rect and leaves rect alone. The result is the height of rect at the end, which is the caller's
// own if nothing was measured.
int DrawTextRun(TGPGraphics* graphics, const WideString& text, int length, const TFont& font, int flags,
                TColor background_color, TRect& rect) {
  if (!graphics) return rect.Bottom - rect.Top;
  // A negative length means the whole text, and a longer one is cut to it.
  const int run_length = length < 0 ? static_cast<int>(text.size())
                                    : std::min(length, static_cast<int>(text.size()));
  TGPFont* gp_font = NewGPFontFromVCLFont(font);
  const bool calc = (flags & DT_CALCRECT) != 0;
  WideString drawn = text;
  if (calc || background_color != clNone) {
    // GDI+ adds some space around a measured text, which is taken off the width again. It grows
    // with the font: 2 up to size 8, and at size 12 another 4 / 1.5 = 2.67, rounded to 3, so 5 in
    // all.
    int margin = 2;
    if (font.Size() > 8) margin += RoundHalfEven((font.Size() - 8) / 1.5);
    // Has to be set before measuring, since the widths depend on the hint. It stays set on the
    // graphics after the return.
    graphics->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    // A trailing blank, or a blank alone, is not measured by GDI+; a letter of
    // about its width stands in.
    WideString measured = text;
    if (!measured.empty() && measured.back() == u' ') measured.back() = u'i';
    TGPRectF box;
    // The extra 1000 in width keeps the text from wrapping at the old right edge, which is about
    // to be replaced.
    graphics->MeasureString(measured, run_length,
                            gp_font,
                            TGPRectF{static_cast<REAL>(rect.Left), static_cast<REAL>(rect.Top),
                                     static_cast<REAL>(rect.Right - rect.Left + 1000),
                                     static_cast<REAL>(rect.Bottom - rect.Top)},
                            box);
    // Left and Top stay and only the far edges move. A measured width of 50 at size 12 puts Right
    // at Left + 45.
    rect.Right = rect.Left + RoundHalfEven(box.Width - margin);
    rect.Bottom = rect.Top + RoundHalfEven(box.Height);
    // Measuring paints nothing, even with a background colour.
    if (background_color != clNone && !calc) {
      // Filled before the text is drawn, which it would otherwise cover. The alpha of 255 makes it
      // replace what was there.
      TGPSolidBrush brush(MakeColor(255, background_color));
      // Starts one pixel right of rect and uses the unrounded size, so the filled area is not
      // exactly rect.
      graphics->FillRectangle(&brush, static_cast<REAL>(rect.Left + 1), static_cast<REAL>(rect.Top),
                              box.Width - margin + 1, box.Height);
    }
  }
  if (!calc) {
    // Needed again because the measuring block is skipped when there is no background colour.
    graphics->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    TGPSolidBrush brush(MakeColor(255, font.Color()));
    // The drawn text keeps its trailing blank; only the measurement stood in for it.
    graphics->DrawString(drawn, run_length, gp_font,
                         TGPPointF{static_cast<REAL>(rect.Left), static_cast<REAL>(rect.Top)}, &brush);
  }
  // The font was made for this call alone, and both the measuring and the drawing are done with it
  // by now.
  delete gp_font;
  return rect.Bottom - rect.Top;
}

}  // namespace quenvar
