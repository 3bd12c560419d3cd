// Qt widgetset: drawing with QPainter. Shapes follow the class library's rules
// exactly (Rectangle leaves the right and bottom edges, LineTo the end point),
// so edges are filled as pixel spans rather than stroked with Qt's pens.
#include "platform/qt/qt_paint_device.h"

#include <QFontMetrics>
#include <QPolygon>

#include <cstdlib>

#include "platform/qt/qt_internal.h"

namespace quenvar::qtws {

// Style 5 switches the outline off for Rectangle and LineTo. Other styles draw solid, as the spans
// know no dashes.
void QtPaintDevice::SetPen(ws::Color color, int width, int style) {
  pen_color_ = color;
  // A width of 0 or less counts as 1, since a span of zero thickness would be dropped by Fill.
  pen_width_ = std::max(1, width);
  pen_clear_ = style == 5;
}

void QtPaintDevice::SetBrush(ws::Color color, int style) {
  brush_color_ = color;
  brush_clear_ = style == 1;
}

// Fills the half-open span x1 <= x < x2, y1 <= y < y2, so Fill(2, 3, 5, 4) covers the pixels 2, 3
// and 4 of row 3. An empty or reversed span paints nothing.
void QtPaintDevice::Fill(QPainter& p, int x1, int y1, int x2, int y2, ws::Color color) {
  if (x2 <= x1 || y2 <= y1) return;
  p.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), ToQColor(color));
}

void QtPaintDevice::FillRect(int x1, int y1, int x2, int y2) {
  auto* p = Painter();
  if (!p) return;
  Fill(*p, x1, y1, x2, y2, brush_color_);
  // Once Painter() has returned a painter, Done() has to follow on the way out. An image device
  // would otherwise keep the old painter active, and Qt allows one at a time on an image.
  Done();
}

void QtPaintDevice::Rectangle(int x1, int y1, int x2, int y2) {
  auto* p = Painter();
  if (!p) return;
  // The brush goes first, so that the edges lie on top of it. The edges stay inside the rectangle:
  // with a pen of 1, Rectangle(0, 0, 10, 5) draws rows 0 and 4 and columns 0 and 9.
  if (!brush_clear_) Fill(*p, x1, y1, x2, y2, brush_color_);
  if (!pen_clear_) {
    const int w = pen_width_;
    Fill(*p, x1, y1, x2, y1 + w, pen_color_);
    Fill(*p, x1, y2 - w, x2, y2, pen_color_);
    Fill(*p, x1, y1, x1 + w, y2, pen_color_);
    Fill(*p, x2 - w, y1, x2, y2, pen_color_);
  }
  Done();
}

void QtPaintDevice::LineTo(int x, int y) {
  const int x0 = pen_x_, y0 = pen_y_;
  // The pen position moves before the early exits, so a clear pen or a missing painter still
  // advances it for the next LineTo.
  pen_x_ = x;
  pen_y_ = y;
  if (pen_clear_ || (x0 == x && y0 == y)) return;
  auto* p = Painter();
  if (!p) return;
  const int w = pen_width_;
  // Each point of the line is a w x w square, as in the class library.
  if (y0 == y) {
    // With w = 1, going from 2 to 5 fills 2, 3, 4, and going from 5 to 2 fills 5, 4, 3. The start
    // is drawn and the end left out in both directions.
    if (x > x0) Fill(*p, x0, y, x - 1 + w, y + w, pen_color_);
    else Fill(*p, x + 1, y, x0 + w, y + w, pen_color_);
  } else if (x0 == x) {
    if (y > y0) Fill(*p, x, y0, x + w, y - 1 + w, pen_color_);
    else Fill(*p, x, y + 1, x + w, y0 + w, pen_color_);
  } else {
    // Bresenham, the end point left out as the class library's LineTo does.
    QPolygon points;
    int cx = x0, cy = y0;
    const int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
    const int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
    // dy is kept negative, so err is the balance of both axes. From (0, 0) to (4, 2) err starts at
    // 2 and the loop collects (0, 0), (1, 1), (2, 1), (3, 2).
    int err = dx + dy;
    while (!(cx == x && cy == y)) {
      points << QPoint(cx, cy);
      // Taken once before both tests, because the first one changes err; a diagonal step passes
      // both.
      const int e2 = 2 * err;
      if (e2 >= dy) { err += dy; cx += sx; }
      if (e2 <= dx) { err += dx; cy += sy; }
    }
    if (w == 1) {
      // A widget's painter lives on through later calls, so its hint and pen are put back
      // afterwards. Without antialiasing each point stays one whole pixel.
      p->save();
      p->setRenderHint(QPainter::Antialiasing, false);
      p->setPen(QPen(ToQColor(pen_color_), 0));
      p->drawPoints(points);
      p->restore();
    } else {
      for (const auto& pt : points) Fill(*p, pt.x(), pt.y(), pt.x() + w, pt.y() + w, pen_color_);
    }
  }
  Done();
}

void QtPaintDevice::TextOut(int x, int y, const std::string& text) {
  auto* p = Painter();
  if (!p) return;
  const QFont font = ToQFont(font_);
  const QFontMetrics metrics(font);
  const QString q = ToQ(text);
  // y is the top of the text. The background spans the advance width and the full line height, and
  // is left out under a clear brush.
  if (!brush_clear_) Fill(*p, x, y, x + metrics.horizontalAdvance(q), y + metrics.height(), brush_color_);
  p->save();
  p->setFont(font);
  p->setPen(ToQColor(font_.color));
  // Qt places text by its baseline, hence the ascent added to the top. The colour comes from the
  // font, not from the pen.
  p->drawText(QPoint(x, y + metrics.ascent()), q);
  p->restore();
  Done();
}

// Measuring needs no painter, so it works on a device with nothing to paint on.
int QtPaintDevice::TextWidth(const std::string& text) {
  return QFontMetrics(ToQFont(font_)).horizontalAdvance(ToQ(text));
}

int QtPaintDevice::TextHeight(const std::string&) { return QFontMetrics(ToQFont(font_)).height(); }

void QtPaintDevice::Draw(int x, int y, int width, int height, const ws::PaintDevice& source) {
  auto* p = Painter();
  if (!p) return;
  const QRect target(x, y, width, height);
  // An image device lends its image directly; other devices are first turned into one from their
  // pixels. Either is stretched to the target rectangle.
  if (const auto* image = dynamic_cast<const QtImageDevice*>(&source)) {
    p->drawImage(target, image->Image());
  } else {
    p->drawImage(target, ToQImage(source));
  }
  Done();
}

bool QtPaintDevice::DrawBits(int x, int y, int width, int height, const std::uint32_t* bits, int bytes_per_line) {
  auto* p = Painter();
  if (!p) return false;
  // The image borrows the caller's rows without copying them, so the bits must stay valid until
  // the drawing is done. Colours must already be multiplied by their alpha.
  const QImage view(reinterpret_cast<const uchar*>(bits), width, height, bytes_per_line,
                    QImage::Format_ARGB32_Premultiplied);
  p->drawImage(QPoint(x, y), view);
  Done();
  return true;
}

QtImageDevice::QtImageDevice(int width, int height)
    : image_(std::max(0, width), std::max(0, height), QImage::Format_RGB32) {
  image_.fill(Qt::white);
}

// The fixed 32-bit format drops any alpha and lets Pixels read the rows as whole QRgb values.
QtImageDevice::QtImageDevice(QImage image) : image_(std::move(image).convertToFormat(QImage::Format_RGB32)) {}

// The painter has to end before image_ is destroyed; the body runs before the members go.
QtImageDevice::~QtImageDevice() { Done(); }

QPainter* QtImageDevice::Painter() {
  // A width or height of 0 gives a null image, and every drawing call then returns without effect.
  if (image_.isNull()) return nullptr;
  painter_ = new QPainter(&image_);
  return painter_;
}

void QtImageDevice::Done() {
  delete painter_;
  painter_ = nullptr;
}

const QImage& QtImageDevice::Image() const { return image_; }

ws::Color QtImageDevice::Pixel(int x, int y) const {
  if (!image_.valid(x, y)) return 0xFFFFFFFF;
  const QRgb c = image_.pixel(x, y);
  // Red sits in the low byte here, unlike in Qt: 0xFF112233 becomes 0x332211. Points outside the
  // image give 0xFFFFFFFF.
  return static_cast<ws::Color>(qRed(c) | qGreen(c) << 8 | qBlue(c) << 16);
}

void QtImageDevice::SetPixel(int x, int y, ws::Color color) {
  if (image_.valid(x, y)) image_.setPixel(x, y, ToQColor(color).rgb());
}

std::vector<std::uint32_t> QtImageDevice::Pixels() const {
  std::vector<std::uint32_t> out;
  out.reserve(static_cast<std::size_t>(image_.width()) * static_cast<std::size_t>(image_.height()));
  for (int y = 0; y < image_.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    // The top byte of an RGB32 pixel carries no meaning, so it is set to opaque for readers that
    // expect alpha.
    for (int x = 0; x < image_.width(); ++x) out.push_back(0xFF000000u | row[x]);
  }
  return out;
}

void QtWidgetDevice::SetPixel(int x, int y, ws::Color color) {
  painter_.fillRect(QRect(x, y, 1, 1), ToQColor(color));
}

QImage ToQImage(const ws::PaintDevice& device) {
  if (const auto* image = dynamic_cast<const QtImageDevice*>(&device)) return image->Image();
  const auto size = device.Extent();
  const auto pixels = device.Pixels();
  // With its alpha: a GDI+ drawing on a widget leaves untouched pixels transparent.
  QImage out(size.width, size.height, QImage::Format_ARGB32);
  // A device that cannot read its pixels back, such as QtWidgetDevice with its empty list, yields
  // a white image of the right size.
  if (pixels.size() != static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height)) {
    out.fill(Qt::white);
    return out;
  }
  for (int y = 0; y < size.height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < size.width; ++x) row[x] = pixels[static_cast<std::size_t>(y) * size.width + x];
  }
  return out;
}

}  // namespace quenvar::qtws
