// Headless widgetset: software raster.
#include "platform/headless/raster_image.h"

#include <algorithm>
#include <cstdlib>

namespace quenvar::headless {

// Keeps an image as one row-major array of colours that tests can read back. Rectangles, lines and
// text backgrounds go through Fill, which clips to the image, while Draw goes through SetPixel,
// which ignores points outside. Pen, brush and font stay in force until set again, and a negative
// size gives an empty image.
RasterImage::RasterImage(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0xFFFFFF) {}

void RasterImage::SetPen(ws::Color color, int width, int style) {
  pen_color_ = color;
  pen_width_ = std::max(1, width);
  // Style 5 leaves out outlines and lines; the other styles all draw solid.
  pen_clear_ = style == 5;
}

void RasterImage::SetBrush(ws::Color color, int style) {
  brush_color_ = color;
  brush_clear_ = style == 1;
}

// The right and bottom edges are excluded. In an image 10 wide, x from -3 to 4 fills columns 0 to
// 3; reversed edges fill nothing.
void RasterImage::Fill(int x1, int y1, int x2, int y2, ws::Color color) {
  x1 = std::clamp(x1, 0, width_);
  x2 = std::clamp(x2, 0, width_);
  y1 = std::clamp(y1, 0, height_);
  y2 = std::clamp(y2, 0, height_);
  for (int y = y1; y < y2; ++y) {
    std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + x1, std::max(0, x2 - x1), color);
  }
}

void RasterImage::FillRect(int x1, int y1, int x2, int y2) { Fill(x1, y1, x2, y2, brush_color_); }

void RasterImage::Rectangle(int x1, int y1, int x2, int y2) {
  if (!brush_clear_) Fill(x1, y1, x2, y2, brush_color_);
  if (pen_clear_) return;
  const int w = pen_width_;
  // The outline lies inside the box: from 0 to 10 with a pen of 1, it covers rows 0 and 9.
  Fill(x1, y1, x2, y1 + w, pen_color_);
  Fill(x1, y2 - w, x2, y2, pen_color_);
  Fill(x1, y1, x1 + w, y2, pen_color_);
  Fill(x2 - w, y1, x2, y2, pen_color_);
}

void RasterImage::LineTo(int x, int y) {
  // Bresenham, the end point excluded as the class library's LineTo does.
  if (!pen_clear_) {
    int x0 = pen_x_, y0 = pen_y_;
    const int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
    const int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
    // err weighs steps in x against steps in y. From (0, 0) to (3, 1) it starts at 3 - 1 = 2, and
    // (0, 0), (1, 0) and (2, 1) are painted.
    int err = dx + dy;
    while (!(x0 == x && y0 == y)) {
      Fill(x0, y0, x0 + pen_width_, y0 + pen_width_, pen_color_);
      const int e2 = 2 * err;
      if (e2 >= dy) { err += dy; x0 += sx; }
      if (e2 <= dx) { err += dx; y0 += sy; }
    }
  }
  // The pen moves even when it draws nothing, so the next line starts in the right place.
  pen_x_ = x;
  pen_y_ = y;
}

void RasterImage::TextOut(int x, int y, const std::string& text) {
  texts_.push_back({x, y, text, font_});
  if (!brush_clear_) Fill(x, y, x + TextWidth(text), y + TextHeight(text), brush_color_);
}

int RasterImage::TextWidth(const std::string& text) {
  int chars = 0;
  for (char c : text) {
    // Skips UTF-8 continuation bytes, so a two-byte letter counts as one character.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;
  }
  // At height 12 a character is 12 * 6 / 10 = 7 wide; the minimum of 1 serves tiny fonts.
  return chars * std::max(1, font_.height * 6 / 10);
}

int RasterImage::TextHeight(const std::string&) { return font_.height + font_.height / 5; }

ws::Color RasterImage::Pixel(int x, int y) const {
  // Outside the image the answer has its top byte set, unlike a 0x00BBGGRR colour.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0xFFFFFFFF;
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void RasterImage::SetPixel(int x, int y, ws::Color color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
}

void RasterImage::Draw(int x, int y, int width, int height, const ws::PaintDevice& source) {
  const auto extent = source.Extent();
  if (extent.width <= 0 || extent.height <= 0) return;
  for (int j = 0; j < height; ++j) {
    for (int i = 0; i < width; ++i) {
      // Takes the nearest source pixel by integer division: 4 columns drawn 2 wide read columns 0
      // and 2.
      SetPixel(x + i, y + j, source.Pixel(i * extent.width / width, j * extent.height / height));
    }
  }
}

std::vector<std::uint32_t> RasterImage::Pixels() const {
  std::vector<std::uint32_t> out(pixels_.size());
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    const auto c = pixels_[i];
    // Swaps red and blue and makes the pixel opaque: 0x00FF0000 becomes 0xFF0000FF.
    out[i] = 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
  }
  return out;
}

}  // namespace quenvar::headless
