// GDI+ layer: the raster device. Sections: set-up and pixels; state (transform,
// half-pixel offset, clip); brushes; fills and strokes; images; text; device contexts.
//
// GDI+ puts pixel centres on integer coordinates (a filled integer rectangle has
// soft edges when antialiased, a 1-pixel line on an integer row is crisp); the
// painter puts them at +0.5. Shapes are therefore drawn shifted by half a pixel,
// unless the state asks for the half offset. Images and text are placed without
// the shift, as GDI+ places them on whole pixels.
#include "platform/gdiplus/raster_device.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/gdiplus/gdiplus_internal.h"
#include "platform/gdiplus/gdiplus_qt.h"

namespace quenvar::gdip {

namespace {

constexpr int kDotsPerMeter96 = 3780;  // 96 pixels per inch

QColor ToQColor(ARGB c) { return QColor::fromRgba(c); }

QString ToQString(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

QTransform ToQTransform(const Matrix& m) { return QTransform(m.m11, m.m12, m.m21, m.m22, m.dx, m.dy); }

// How far shapes move to match GDI+'s pixel centres on the painter: antialiased,
// the painter samples pixel centres at +0.5; aliased, it fills the pixels whose
// top-left corner is inside, which already is GDI+'s rule.
double PixelShift(const GraphicsState& s) {
  if (s.Antialiased()) return s.HalfPixelOffset() ? 0.0 : 0.5;
  return s.HalfPixelOffset() ? -0.5 : 0.0;
}

// World to device, moved by shift.
QTransform ShapeTransform(const GraphicsState& s, double shift) {
  QTransform t = ToQTransform(s.world);
  if (shift != 0) t *= QTransform::fromTranslate(shift, shift);
  return t;
}

QPainterPath ToQPath(const GpPath& path) {
  QPainterPath out;
  out.setFillRule(path.fill_mode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
  const auto& pts = path.points;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const int kind = path.types[i] & 0x07;
    if (kind == PathPointTypeStart) {
      out.moveTo(pts[i].X, pts[i].Y);
    } else if (kind == PathPointTypeBezier && i + 2 < pts.size()) {
      out.cubicTo(pts[i].X, pts[i].Y, pts[i + 1].X, pts[i + 1].Y, pts[i + 2].X, pts[i + 2].Y);
      i += 2;
    } else {
      out.lineTo(pts[i].X, pts[i].Y);
    }
    if (path.types[i] & PathPointTypeCloseSubpath) out.closeSubpath();
  }
  return out;
}

QPainterPath RectPath(const TGPRectF& r) {
  QPainterPath out;
  out.addRect(QRectF(r.X, r.Y, r.Width, r.Height));
  return out;
}

// The clip in device space, or an empty optional-like flag when there is none.
bool ClipPath(const GraphicsState& s, QPainterPath& out) {
  if (s.clip.empty()) return false;
  QPainterPath everything;
  everything.addRect(QRectF(-1e6, -1e6, 2e6, 2e6));
  QPainterPath current = everything;
  for (const ClipStep& step : s.clip) {
    QPainterPath p = step.infinite ? everything : ToQPath(step.path);
    if (!step.infinite) {
      // Clips are taken aliased, whole pixels as GDI+'s regions.
      GraphicsState aliased = s;
      aliased.smoothing = SmoothingModeNone;
      aliased.world = step.matrix;
      p = ShapeTransform(aliased, PixelShift(aliased)).map(p);
    }
    p.setFillRule(Qt::WindingFill);
    switch (step.mode) {
      case CombineModeReplace: current = p; break;
      case CombineModeIntersect: current = current.intersected(p); break;
      case CombineModeUnion: current = current.united(p); break;
      case CombineModeXor: current = current.united(p).subtracted(current.intersected(p)); break;
      case CombineModeExclude: current = current.subtracted(p); break;
      case CombineModeComplement: current = p.subtracted(current); break;
    }
  }
  out = current;
  return true;
}

// Gamma 2.2 both ways for 8-bit channels: every gradient with gamma makes
// 48 stops a colour pair, too many for pow on each.
struct GammaTables {
  double linear[256];  // (v / 255)^2.2
  double upper[256];   // ((v + 0.5) / 255)^2.2: the top of the values that round to v
  GammaTables() {
    for (int v = 0; v < 256; ++v) {
      linear[v] = std::pow(v / 255.0, 2.2);
      upper[v] = std::pow((v + 0.5) / 255.0, 2.2);
    }
  }
  // Round(lin^(1/2.2) * 255), by the rounding boundaries.
  int Encode(double lin) const { return static_cast<int>(std::lower_bound(upper, upper + 255, lin) - upper); }
};

const GammaTables& Gamma() {
  static const GammaTables tables;
  return tables;
}

// Colour stops of a gradient, with GDI+'s gamma (2.2) spread over sub-steps.
QGradientStops Stops(const std::vector<ARGB>& colors, const std::vector<REAL>& positions, bool gamma) {
  QGradientStops stops;
  for (std::size_t i = 0; i < colors.size(); ++i) {
    if (i == 0 || !gamma) {
      stops.append({positions[i], ToQColor(colors[i])});
      continue;
    }
    const ARGB a = colors[i - 1], b = colors[i];
    const double p0 = positions[i - 1], p1 = positions[i];
    constexpr int kSub = 16;
    const GammaTables& gt = Gamma();
    for (int k = 1; k <= kSub; ++k) {
      const double t = static_cast<double>(k) / kSub;
      auto ch = [&](int shift) {
        const double lin = (1 - t) * gt.linear[(a >> shift) & 0xFF] + t * gt.linear[(b >> shift) & 0xFF];
        return gt.Encode(lin);
      };
      const int alpha = static_cast<int>(std::lround(((a >> 24) * (1 - t) + (b >> 24) * t)));
      stops.append({p0 + (p1 - p0) * t, QColor(ch(16), ch(8), ch(0), alpha)});
    }
  }
  return stops;
}

QImage FromImageData(const ImageData& d) {
  QImage image(reinterpret_cast<const uchar*>(d.pixels.data()), d.width, d.height, d.width * 4,
               QImage::Format_ARGB32);
  return image.copy();  // detached from the data, which other objects share
}

// A tile made of the image and its mirror images for the flipping wrap modes.
QImage WrapTile(const QImage& image, WrapMode wrap) {
  const bool fx = wrap == WrapModeTileFlipX || wrap == WrapModeTileFlipXY;
  const bool fy = wrap == WrapModeTileFlipY || wrap == WrapModeTileFlipXY;
  if (!fx && !fy) return image;
  QImage tile(image.width() * (fx ? 2 : 1), image.height() * (fy ? 2 : 1), QImage::Format_ARGB32_Premultiplied);
  tile.fill(Qt::transparent);
  QPainter p(&tile);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(0, 0, image);
  if (fx) p.drawImage(image.width(), 0, image.mirrored(true, false));
  if (fy) p.drawImage(0, image.height(), image.mirrored(false, true));
  if (fx && fy) p.drawImage(image.width(), image.height(), image.mirrored(true, true));
  return tile;
}

// One font's metrics and the advances of the texts measured in it. Layout
// measures the same runs many times over (the HTML block: every run in two
// passes, each measuring it more than once), and shaping a text is what costs.
struct FontEntry {
  FontEntry(const QFont& font, const QPaintDevice* device) : metrics(font, device) {}
  QFontMetricsF metrics;
  std::unordered_map<std::u16string, REAL> advances;
};

// key names the font as drawn (family, size, style, rendering); make builds it.
template <class MakeFont>
std::shared_ptr<FontEntry> FontEntryFor(const std::string& key, const QPaintDevice* device, MakeFont make) {
  // Per thread, bounded: dropped whole when full (entries in use stay alive).
  constexpr std::size_t kFonts = 64;
  thread_local std::unordered_map<std::string, std::shared_ptr<FontEntry>> entries;
  auto found = entries.find(key);
  if (found != entries.end()) return found->second;
  if (entries.size() >= kFonts) entries.clear();
  return entries.emplace(key, std::make_shared<FontEntry>(make(), device)).first->second;
}

class QtMetrics final : public FontMetrics {
 public:
  QtMetrics(std::shared_ptr<FontEntry> entry, REAL em) : entry_(std::move(entry)), em_(em) {}
  REAL EmPixels() const override { return em_; }
  REAL Ascent() const override { return static_cast<REAL>(entry_->metrics.ascent()); }
  REAL Descent() const override { return static_cast<REAL>(entry_->metrics.descent()); }
  REAL LineSpacing() const override { return static_cast<REAL>(entry_->metrics.lineSpacing()); }
  REAL Advance(std::u16string_view text) const override {
    constexpr std::size_t kTexts = 4096, kLongest = 256;
    if (text.size() > kLongest) return static_cast<REAL>(entry_->metrics.horizontalAdvance(ToQString(text)));
    auto& advances = entry_->advances;
    const std::u16string key(text);
    auto found = advances.find(key);
    if (found != advances.end()) return found->second;
    if (advances.size() >= kTexts) advances.clear();
    const REAL advance = static_cast<REAL>(entry_->metrics.horizontalAdvance(ToQString(text)));
    advances.emplace(key, advance);
    return advance;
  }

 private:
  std::shared_ptr<FontEntry> entry_;
  REAL em_;
};

// Stand-in measurements when no GUI application can exist for fonts.
class PlainMetrics final : public FontMetrics {
 public:
  explicit PlainMetrics(REAL em) : em_(em) {}
  REAL EmPixels() const override { return em_; }
  REAL Ascent() const override { return em_ * 0.9f; }
  REAL Descent() const override { return em_ * 0.2f; }
  REAL LineSpacing() const override { return em_ * 1.2f; }
  REAL Advance(std::u16string_view text) const override { return em_ * 0.5f * static_cast<REAL>(text.size()); }

 private:
  REAL em_;
};

QFont ToQFont(const GpFont& font, TextRenderingHint hint) {
  QFont q(QString::fromStdString(font.family));
  const double em = font.em_size * UnitToPixels(font.unit);
  q.setPointSizeF(std::max(0.1, em * 72.0 / 96.0));  // on a 96 pixels-per-inch device
  q.setBold(font.style & FontStyleBold);
  q.setItalic(font.style & FontStyleItalic);
  q.setUnderline(font.style & FontStyleUnderline);
  q.setStrikeOut(font.style & FontStyleStrikeout);
  q.setKerning(false);
  const bool grid = hint == TextRenderingHintSingleBitPerPixelGridFit || hint == TextRenderingHintAntiAliasGridFit ||
                    hint == TextRenderingHintClearTypeGridFit || hint == TextRenderingHintSystemDefault;
  q.setHintingPreference(grid ? QFont::PreferVerticalHinting : QFont::PreferNoHinting);
  if (hint == TextRenderingHintSingleBitPerPixel || hint == TextRenderingHintSingleBitPerPixelGridFit) {
    q.setStyleStrategy(QFont::NoAntialias);
  }
  return q;
}

}  // namespace

// Set-up and pixels ----------------------------------------------------------------

struct RasterDevice::Impl {
  QImage image;
  QRect clip_box;  // null: the whole image

  // A painter with the state's antialiasing and clip; transform left to the caller.
  bool Begin(QPainter& p, const GraphicsState& s) {
    if (image.isNull() || !p.begin(&image)) return false;
    p.setRenderHint(QPainter::Antialiasing, s.Antialiased());
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    QPainterPath clip;
    if (ClipPath(s, clip)) {
      // Regions clip whole pixels, as GDI+'s do.
      p.setRenderHint(QPainter::Antialiasing, false);
      p.setClipPath(clip);
      p.setRenderHint(QPainter::Antialiasing, s.Antialiased());
    }
    if (!clip_box.isNull()) p.setClipRect(clip_box, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    return true;
  }

  // Fills a shape given in world coordinates with any brush.
  // Fills a shape in world coordinates moved by shift (PixelShift for shapes).
  void Fill(const GraphicsState& s, const GpBrush& brush, const QPainterPath& world_shape, double shift);
  void FillPathGradient(QPainter& p, const GraphicsState& s, const GpPathGradient& g, const QPainterPath& world_shape,
                        double shift);
  // A brush for a painter whose transform is the world's moved by shift.
  QBrush MakeBrush(const GraphicsState& s, const GpBrush& brush, double shift);
  void Stroke(const GraphicsState& s, const GpPen& pen, const QPainterPath& world_shape);
};

RasterDevice::RasterDevice(int width, int height, ARGB background) : impl_(std::make_unique<Impl>()) {
  impl_->image = QImage(std::max(0, width), std::max(0, height), QImage::Format_ARGB32_Premultiplied);
  impl_->image.setDotsPerMeterX(kDotsPerMeter96);
  impl_->image.setDotsPerMeterY(kDotsPerMeter96);
  Clear(background);
}

RasterDevice::RasterDevice(std::uint32_t* bits, int width, int height, int bytes_per_line)
    : impl_(std::make_unique<Impl>()) {
  if (bits && width > 0 && height > 0) {
    impl_->image = QImage(reinterpret_cast<uchar*>(bits), width, height, bytes_per_line,
                          QImage::Format_ARGB32_Premultiplied);
    impl_->image.setDotsPerMeterX(kDotsPerMeter96);
    impl_->image.setDotsPerMeterY(kDotsPerMeter96);
  }
}

RasterDevice::~RasterDevice() = default;

void RasterDevice::ClipToBox(int x, int y, int width, int height) {
  impl_->clip_box = QRect(x, y, width, height).intersected(impl_->image.rect());
}

int RasterDevice::Width() const { return impl_->image.width(); }
int RasterDevice::Height() const { return impl_->image.height(); }

void RasterDevice::Clear(ARGB color) {
  if (!impl_->image.isNull()) impl_->image.fill(Premultiply(color));
}

ARGB RasterDevice::Pixel(int x, int y) const {
  if (!impl_->image.valid(x, y)) return 0;
  return qUnpremultiply(reinterpret_cast<const QRgb*>(impl_->image.constScanLine(y))[x]);
}

std::vector<ARGB> RasterDevice::Pixels() const {
  std::vector<ARGB> out;
  const int w = Width(), h = Height();
  out.reserve(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(impl_->image.constScanLine(y));
    for (int x = 0; x < w; ++x) out.push_back(qUnpremultiply(row[x]));
  }
  return out;
}

const std::uint32_t* RasterDevice::Bits() const {
  return reinterpret_cast<const std::uint32_t*>(impl_->image.constBits());
}

int RasterDevice::BytesPerLine() const { return static_cast<int>(impl_->image.bytesPerLine()); }

bool RasterDevice::SavePng(const std::string& path) const {
  return impl_->image.save(QString::fromStdString(path), "PNG");
}

// Brushes ------------------------------------------------------------------------------

QBrush RasterDevice::Impl::MakeBrush(const GraphicsState& s, const GpBrush& brush, double shift) {
  switch (brush.type) {
    case BrushType::SolidColor:
      return QBrush(ToQColor(static_cast<const GpSolidFill&>(brush).color));
    case BrushType::HatchFill: {
      const auto& h = static_cast<const GpHatch&>(brush);
      QImage tile(8, 8, QImage::Format_ARGB32_Premultiplied);
      const std::uint8_t* bits = HatchPattern(h.style);
      for (int y = 0; y < 8; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(tile.scanLine(y));
        for (int x = 0; x < 8; ++x) row[x] = Premultiply((bits[y] & (0x80 >> x)) ? h.fore : h.back);
      }
      QBrush b(tile);
      // The pattern sits on the device's pixel grid, whatever the transform.
      b.setTransform(ShapeTransform(s, shift).inverted());
      return b;
    }
    case BrushType::TextureFill: {
      const auto& t = static_cast<const GpTexture&>(brush);
      if (!t.image) return QBrush();
      QBrush b(WrapTile(FromImageData(*t.image), t.wrap));
      // Texture pixels sit on whole device pixels: the half-pixel shift is undone.
      QTransform bt = ToQTransform(t.transform);
      if (shift != 0) {
        const QTransform w = ToQTransform(s.world);
        bt = bt * w * QTransform::fromTranslate(-shift, -shift) * w.inverted();
      }
      b.setTransform(bt);
      return b;
    }
    case BrushType::LinearGradient: {
      const auto& l = static_cast<const GpLineGradient&>(brush);
      QLinearGradient g(0, 0, 1, 0);
      if (l.preset_colors.empty()) {
        g.setStops(Stops({l.color1, l.color2}, {0, 1}, l.gamma));
      } else {
        g.setStops(Stops(l.preset_colors, l.preset_positions, l.gamma));
      }
      g.setSpread(l.wrap == WrapModeTileFlipX || l.wrap == WrapModeTileFlipXY ? QGradient::ReflectSpread
                                                                              : QGradient::RepeatSpread);
      g.setInterpolationMode(QGradient::ComponentInterpolation);
      QBrush b(g);
      b.setTransform(ToQTransform(l.transform));
      return b;
    }
    case BrushType::PathGradient:
      break;  // shaded in software, see FillPathGradient
  }
  return QBrush();
}

// Fills and strokes ----------------------------------------------------------------------

void RasterDevice::Impl::FillPathGradient(QPainter& p, const GraphicsState& s, const GpPathGradient& g,
                                          const QPainterPath& world_shape, double shift) {
  const QTransform to_device = ShapeTransform(s, shift);
  const QPainterPath device_shape = to_device.map(world_shape);
  const QPainterPath brush_path = to_device.map(ToQPath(g.path));
  QRect box = brush_path.boundingRect().toAlignedRect();
  const bool clamp = g.wrap == WrapModeClamp;
  if (clamp) box = box.intersected(device_shape.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1));
  // Clamped, only what can show is shaded; tiled, the whole path is one tile,
  // unless it is too large to hold, when the visible part stands for it.
  if (clamp || static_cast<double>(box.width()) * box.height() > (1 << 24)) {
    box = box.intersected(QRect(0, 0, image.width(), image.height()).adjusted(-1, -1, 1, 1));
  }
  // Clamped, rows outside the clip box are not shaded: every row is shaded on
  // its own, the same whichever rows the box holds. (A tile keeps its rows.)
  if (clamp && !clip_box.isNull()) {
    box.setTop(std::max(box.top(), clip_box.top()));
    box.setBottom(std::min(box.bottom(), clip_box.bottom()));
  }
  if (box.isEmpty() || device_shape.isEmpty()) return;
  const QImage shade = ShadePathGradient(g, to_device, box);
  QBrush b(shade);
  b.setTransform(QTransform::fromTranslate(box.left(), box.top()));
  p.setTransform(QTransform());
  // Clamped, nothing shows outside the gradient's own path (the shadows fill
  // that very path, which needs no clip).
  if (clamp && !(device_shape == brush_path)) p.setClipPath(brush_path, Qt::IntersectClip);
  p.fillPath(device_shape, b);
}

void RasterDevice::Impl::Fill(const GraphicsState& s, const GpBrush& brush, const QPainterPath& world_shape,
                              double shift) {
  QPainter p;
  if (!Begin(p, s)) return;
  if (brush.type == BrushType::PathGradient) {
    FillPathGradient(p, s, static_cast<const GpPathGradient&>(brush), world_shape, shift);
    return;
  }
  p.setTransform(ShapeTransform(s, shift));
  if (brush.type == BrushType::TextureFill) {
    const auto& t = static_cast<const GpTexture&>(brush);
    if (t.wrap == WrapModeClamp && t.image) {
      // Clamped, the image shows once, at the brush's origin.
      QPainterPath once;
      once.addRect(QRectF(0, 0, t.image->width, t.image->height));
      p.fillPath(world_shape.intersected(ToQTransform(t.transform).map(once)), MakeBrush(s, brush, shift));
      return;
    }
  }
  p.fillPath(world_shape, MakeBrush(s, brush, shift));
}

void RasterDevice::Impl::Stroke(const GraphicsState& s, const GpPen& pen, const QPainterPath& world_shape) {
  QPainter p;
  if (!Begin(p, s)) return;
  p.setTransform(ShapeTransform(s, PixelShift(s)));
  const double width = pen.width * UnitToPixels(pen.unit);
  // Narrower than a pixel: the thinnest line GDI+ draws, one pixel wide.
  QPen q(QBrush(ToQColor(pen.color)), width < 1.0 ? 0.0 : width, Qt::SolidLine, Qt::FlatCap);
  switch (pen.join) {
    case LineJoinMiter: q.setJoinStyle(Qt::SvgMiterJoin); break;  // bevelled beyond the limit
    case LineJoinBevel: q.setJoinStyle(Qt::BevelJoin); break;
    case LineJoinRound: q.setJoinStyle(Qt::RoundJoin); break;
    case LineJoinMiterClipped: q.setJoinStyle(Qt::MiterJoin); break;  // cut at the limit
  }
  q.setMiterLimit(pen.miter_limit);
  // Dash lengths in pen widths, as GDI+ has them.
  switch (pen.dash) {
    case DashStyleDash: q.setDashPattern({3, 1}); break;
    case DashStyleDot: q.setDashPattern({1, 1}); break;
    case DashStyleDashDot: q.setDashPattern({3, 1, 1, 1}); break;
    case DashStyleDashDotDot: q.setDashPattern({3, 1, 1, 1, 1, 1}); break;
    default: break;
  }
  p.strokePath(world_shape, q);
}

void RasterDevice::FillPath(const GraphicsState& state, const GpBrush& brush, const GpPath& path) {
  impl_->Fill(state, brush, ToQPath(path), PixelShift(state));
}

void RasterDevice::FillRectangle(const GraphicsState& state, const GpBrush& brush, const TGPRectF& rect) {
  impl_->Fill(state, brush, RectPath(rect), PixelShift(state));
}

void RasterDevice::DrawPath(const GraphicsState& state, const GpPen& pen, const GpPath& path) {
  impl_->Stroke(state, pen, ToQPath(path));
}

void RasterDevice::DrawRectangle(const GraphicsState& state, const GpPen& pen, const TGPRectF& rect) {
  impl_->Stroke(state, pen, RectPath(rect));
}

void RasterDevice::DrawLine(const GraphicsState& state, const GpPen& pen, TGPPointF from, TGPPointF to) {
  QPainterPath line;
  line.moveTo(from.X, from.Y);
  line.lineTo(to.X, to.Y);
  impl_->Stroke(state, pen, line);
}

// Images -------------------------------------------------------------------------------

void RasterDevice::DrawImage(const GraphicsState& state, const GpImage& image, const TGPRectF& dest,
                             const TGPRectF& src, const GpImageAttributes* attributes) {
  if (!image.data) return;
  QImage q = FromImageData(*image.data);
  if (attributes && attributes->color_key) {
    // Pixels whose red, green and blue all lie within the key range vanish.
    const ARGB lo = attributes->key_low, hi = attributes->key_high;
    for (int y = 0; y < q.height(); ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(q.scanLine(y));
      for (int x = 0; x < q.width(); ++x) {
        const ARGB c = row[x];
        bool inside = true;
        for (const int shift : {16, 8, 0}) {
          const unsigned v = (c >> shift) & 0xFF;
          inside = inside && v >= ((lo >> shift) & 0xFF) && v <= ((hi >> shift) & 0xFF);
        }
        if (inside) row[x] = 0;
      }
    }
  }
  QPainter p;
  if (!impl_->Begin(p, state)) return;
  p.setTransform(ToQTransform(state.world));
  const QRectF target(dest.X, dest.Y, dest.Width, dest.Height);
  const QRectF source(src.X, src.Y, src.Width, src.Height);
  // Unscaled on whole pixels: copied exactly; scaled: bilinear, as GDI+'s default.
  const bool exact = std::abs(target.width() - source.width()) < 1e-6 &&
                     std::abs(target.height() - source.height()) < 1e-6 && state.world.IsIdentity();
  p.setRenderHint(QPainter::SmoothPixmapTransform, !exact);
  p.drawImage(target, q, source);
}

// Text -----------------------------------------------------------------------------------

std::unique_ptr<FontMetrics> RasterDevice::Metrics(const GraphicsState& state, const GpFont& font) {
  const REAL em = font.em_size * UnitToPixels(font.unit);
  if (!EnsureGui()) return std::make_unique<PlainMetrics>(em);
  std::string key = font.family;
  for (const int n : {static_cast<int>(std::lround(em * 1024)), static_cast<int>(font.style),
                      static_cast<int>(state.text_hint), impl_->image.logicalDpiX()}) {
    key += '|';
    key += std::to_string(n);
  }
  auto entry = FontEntryFor(key, &impl_->image, [&] { return ToQFont(font, state.text_hint); });
  return std::make_unique<QtMetrics>(std::move(entry), em);
}

void RasterDevice::DrawString(const GraphicsState& state, const TextRequest& request, const TextLayout& layout,
                              const GpBrush& brush) {
  if (layout.lines.empty() || !EnsureGui()) return;
  const QFont font = ToQFont(*request.font, state.text_hint);
  GraphicsState s = state;
  if (layout.clip) {
    // Text stays inside its layout rectangle.
    ClipStep step;
    step.mode = s.clip.empty() ? CombineModeReplace : CombineModeIntersect;
    step.infinite = false;
    step.matrix = s.world;
    AddRectangleFigure(step.path, request.layout.X, request.layout.Y, request.layout.Width, request.layout.Height);
    s.clip.push_back(std::move(step));
  }
  const bool smooth_text = state.text_hint != TextRenderingHintSingleBitPerPixel &&
                           state.text_hint != TextRenderingHintSingleBitPerPixelGridFit;
  if (brush.type == BrushType::PathGradient) {
    // No pen can carry a path gradient: the glyphs become a path and are filled.
    QPainterPath glyphs;
    for (const auto& line : layout.lines) {
      glyphs.addText(QPointF(line.x, line.y + layout.ascent), font, ToQString(line.text));
    }
    impl_->Fill(s, brush, glyphs, 0);
    return;
  }
  QPainter p;
  if (!impl_->Begin(p, s)) return;
  p.setTransform(ToQTransform(state.world));
  p.setRenderHint(QPainter::TextAntialiasing, smooth_text);
  p.setFont(font);
  p.setPen(QPen(impl_->MakeBrush(state, brush, 0), 0));
  const QFontMetricsF metrics(font, &impl_->image);
  for (const auto& line : layout.lines) {
    const QString text = ToQString(line.text);
    const QPointF baseline(line.x, line.y + layout.ascent);
    p.drawText(baseline, text);
    if (line.underline >= 0 && line.underline < text.size()) {
      // The hot-key character, underlined as the font underlines.
      const double x0 = line.x + metrics.horizontalAdvance(text.left(line.underline));
      const double x1 = line.x + metrics.horizontalAdvance(text.left(line.underline + 1));
      const double thickness = std::max(1.0, metrics.lineWidth());
      const double y = baseline.y() + std::max(1.0, metrics.underlinePos());
      p.fillRect(QRectF(x0, std::round(y), x1 - x0, thickness), p.pen().brush());
    }
  }
}

// Device contexts -----------------------------------------------------------------------

namespace {

// The pixels of a raster device seen as a class-library paint device, to be drawn
// onto another with Draw; only the reading side is real.
class PixelsView final : public ws::PaintDevice {
 public:
  explicit PixelsView(const RasterDevice& device) : pixels_(device.Pixels()), w_(device.Width()), h_(device.Height()) {}
  ws::Size Extent() const override { return {w_, h_}; }
  void SetPen(ws::Color, int, int) override {}
  void SetBrush(ws::Color, int) override {}
  void SetFont(const ws::FontDesc&) override {}
  void Rectangle(int, int, int, int) override {}
  void FillRect(int, int, int, int) override {}
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}
  void TextOut(int, int, const std::string&) override {}
  int TextWidth(const std::string&) override { return 0; }
  int TextHeight(const std::string&) override { return 0; }
  ws::Color Pixel(int x, int y) const override {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0xFFFFFF;
    const ARGB c = pixels_[static_cast<std::size_t>(y) * w_ + x];
    return (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF);
  }
  void SetPixel(int, int, ws::Color) override {}
  void Draw(int, int, int, int, const ws::PaintDevice&) override {}
  // With their alpha: where the graphics drew nothing on a target that could
  // not hand its pixels back, they are transparent.
  std::vector<std::uint32_t> Pixels() const override { return pixels_; }

 private:
  std::vector<ARGB> pixels_;
  int w_, h_;
};

}  // namespace

std::unique_ptr<RasterDevice> MakeDeviceForPaintDevice(ws::PaintDevice& target) {
  const ws::Size size = target.Extent();
  // A target that cannot hand its pixels back (a widget being painted) is drawn
  // through a transparent image: what the graphics leaves alone keeps showing
  // what lies under it, as on a device context.
  auto device = std::make_unique<RasterDevice>(size.width, size.height, 0x00000000);
  const ws::Rect clip = target.ClipBox();
  if (clip.left > 0 || clip.top > 0 || clip.width < size.width || clip.height < size.height) {
    device->ClipToBox(clip.left, clip.top, clip.width, clip.height);
  }
  ReloadFromPaintDevice(*device, target);
  return device;
}

void ReloadFromPaintDevice(RasterDevice& device, ws::PaintDevice& target) {
  const auto pixels = target.Pixels();
  const int w = device.Width(), h = device.Height();
  if (pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) return;
  auto* bits = const_cast<std::uint32_t*>(device.Bits());
  const int stride = device.BytesPerLine() / 4;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) bits[y * stride + x] = pixels[static_cast<std::size_t>(y) * w + x] | 0xFF000000u;
  }
}

void FlushToPaintDevice(const RasterDevice& device, ws::PaintDevice& target) {
  if (device.Width() <= 0 || device.Height() <= 0) return;
  if (target.DrawBits(0, 0, device.Width(), device.Height(), device.Bits(), device.BytesPerLine())) return;
  const PixelsView view(device);
  target.Draw(0, 0, device.Width(), device.Height(), view);
}

}  // namespace quenvar::gdip
