// GDI+ layer: what the flat functions create and the devices draw with. These are
// plain descriptions (a path is its points, a brush its parameters); the flat
// functions own them and hand them to a device by const reference.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdiplus/gdiplus_types.h"

namespace quenvar::gdip {

// A 2 x 3 affine matrix as GDI+ keeps it: x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy.
struct Matrix {
  REAL m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
  TGPPointF Map(TGPPointF p) const { return {m11 * p.X + m21 * p.Y + dx, m12 * p.X + m22 * p.Y + dy}; }
  bool IsIdentity() const { return m11 == 1 && m12 == 0 && m21 == 0 && m22 == 1 && dx == 0 && dy == 0; }
  // This matrix followed by other (points go through this first).
  Matrix Then(const Matrix& other) const;
  bool Invert();  // false (and unchanged) when singular
  friend bool operator==(const Matrix&, const Matrix&) = default;
};

// Point types of a path, as published.
enum PathPointType : std::uint8_t {
  PathPointTypeStart = 0,
  PathPointTypeLine = 1,
  PathPointTypeBezier = 3,
  PathPointTypeCloseSubpath = 0x80,
};

struct GpPath {
  FillMode fill_mode = FillModeAlternate;
  std::vector<TGPPointF> points;      // lines and cubic Bezier control points
  std::vector<std::uint8_t> types;    // PathPointType per point
  bool new_figure = true;             // the next addition starts a figure
  // What was added, in the order and with the arguments given ("arc(0, 0, 16, 16, 180, 90)"),
  // for the recording device.
  std::vector<std::string> ops;
};

// A closed or open polyline of a flattened path, in device space.
struct Polyline {
  std::vector<TGPPointF> points;
  std::vector<int> source;  // for each point, the index of the path point it starts from
  bool closed = false;
};

// Flattens the path's curves to line segments no further than tolerance from them,
// after mapping the points through the matrix.
std::vector<Polyline> Flatten(const GpPath& path, const Matrix& matrix, REAL tolerance = 0.25f);

// Brush types as published.
enum class BrushType { SolidColor = 0, HatchFill = 1, TextureFill = 2, PathGradient = 3, LinearGradient = 4 };

struct GpBrush {
  explicit GpBrush(BrushType t) : type(t) {}
  virtual ~GpBrush() = default;
  BrushType type;
};

struct GpSolidFill final : GpBrush {
  GpSolidFill() : GpBrush(BrushType::SolidColor) {}
  ARGB color = 0;
};

struct GpHatch final : GpBrush {
  GpHatch() : GpBrush(BrushType::HatchFill) {}
  HatchStyle style = HatchStyleHorizontal;
  ARGB fore = 0, back = 0;
};

// Decoded pixels of an image, 0xAARRGGBB (not premultiplied), row after row.
struct ImageData {
  int width = 0, height = 0;
  std::vector<ARGB> pixels;
  PixelFormat format = PixelFormat32bppARGB;
  GUID raw_format = ImageFormatMemoryBMP;
};

struct GpImage {
  virtual ~GpImage() = default;
  std::shared_ptr<const ImageData> data;
  bool is_bitmap = false;
};

struct GpBitmap final : GpImage {
  GpBitmap() { is_bitmap = true; }
};

struct GpTexture final : GpBrush {
  GpTexture() : GpBrush(BrushType::TextureFill) {}
  std::shared_ptr<const ImageData> image;
  WrapMode wrap = WrapModeTile;
  Matrix transform;  // brush space to world space
};

struct GpLineGradient final : GpBrush {
  GpLineGradient() : GpBrush(BrushType::LinearGradient) {}
  // How it was made, for the record: from two points, a rectangle and a mode,
  // or a rectangle and an angle.
  enum class Origin { Points, RectMode, RectAngle } origin = Origin::Points;
  TGPPointF point1, point2;
  TGPRectF rect;
  LinearGradientMode mode = LinearGradientModeHorizontal;
  REAL angle = 0;
  bool angle_scalable = false;
  ARGB color1 = 0, color2 = 0;
  WrapMode wrap = WrapModeTile;
  bool gamma = false;
  std::vector<ARGB> preset_colors;
  std::vector<REAL> preset_positions;
  // Brush space: position t = 0 at u = 0 and t = 1 at u = 1 along the x axis of
  // brush space, which this matrix maps into world space.
  Matrix transform;
};

struct GpPathGradient final : GpBrush {
  GpPathGradient() : GpBrush(BrushType::PathGradient) {}
  GpPath path;
  TGPPointF center;
  ARGB center_color = 0xFFFFFFFF;
  std::vector<ARGB> surround_colors;  // one per path point; the last repeats
  WrapMode wrap = WrapModeClamp;
  std::vector<ARGB> preset_colors;     // positions: 0 the boundary, 1 the centre
  std::vector<REAL> preset_positions;
};

struct GpPen {
  ARGB color = 0xFF000000;
  REAL width = 1;
  Unit unit = UnitWorld;
  DashStyle dash = DashStyleSolid;
  LineJoin join = LineJoinMiter;
  REAL miter_limit = 10;
};

struct GpStringFormat {
  int flags = 0;
  int language = 0;
  StringAlignment alignment = StringAlignmentNear;
  StringAlignment line_alignment = StringAlignmentNear;
  StringTrimming trimming = StringTrimmingCharacter;
  HotkeyPrefix hotkey_prefix = HotkeyPrefixNone;
};

struct GpFontFamily {
  std::string name;  // as asked for; the face drawn may be a metric-compatible stand-in
};

struct GpFont {
  std::string family;
  REAL em_size = 0;
  int style = FontStyleRegular;
  Unit unit = UnitPoint;
};

struct GpRegion {
  bool infinite = true;
  GpPath path;  // world coordinates when not infinite
};

struct GpImageAttributes {
  bool color_key = false;
  ARGB key_low = 0, key_high = 0;
  ColorAdjustType key_type = ColorAdjustTypeDefault;
};

struct GpMatrix {
  Matrix m;
};

struct GpFontCollection {};

// Pixels per point and friends at the 96 pixels per inch of the screen.
REAL UnitToPixels(Unit unit);

}  // namespace quenvar::gdip
