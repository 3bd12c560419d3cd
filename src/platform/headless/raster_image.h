// Headless widgetset: a plain software raster for TCanvas without a display.
// Text is not rasterised; it is recorded, and measured with a fixed advance.
#pragma once

#include <string>
#include <vector>

#include "platform/widgetset/widgetset.h"

namespace quenvar::headless {

// Gives canvas code a paint device that needs no display: shapes end up in a pixel array, and each
// text output is kept as a record with its position and the font then in force. Tests read the
// results through Pixel, Pixels and Texts.
struct TextRecord {
  int x, y;
  std::string text;
  ws::FontDesc font;
};

class RasterImage final : public ws::PaintDevice {
 public:
  RasterImage(int width, int height);

  ws::Size Extent() const override { return {width_, height_}; }
  void SetPen(ws::Color color, int width, int style) override;
  void SetBrush(ws::Color color, int style) override;
  void SetFont(const ws::FontDesc& font) override { font_ = font; }
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void FillRect(int x1, int y1, int x2, int y2) override;
  // Sets only where the next LineTo starts; nothing is drawn.
  void MoveTo(int x, int y) override { pen_x_ = x; pen_y_ = y; }
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, const std::string& text) override;
  int TextWidth(const std::string& text) override;
  int TextHeight(const std::string& text) override;
  ws::Color Pixel(int x, int y) const override;
  void SetPixel(int x, int y, ws::Color color) override;
  void Draw(int x, int y, int width, int height, const ws::PaintDevice& source) override;
  std::vector<std::uint32_t> Pixels() const override;

  // Grows with each TextOut, in drawing order, also for text placed outside the image.
  const std::vector<TextRecord>& Texts() const { return texts_; }

 private:
  void Fill(int x1, int y1, int x2, int y2, ws::Color color);
  // Must stay declared before pixels_: members are initialised in this order, and the array's size
  // is computed from these two.
  int width_, height_;
  std::vector<ws::Color> pixels_;  // 0x00BBGGRR
  ws::Color pen_color_ = 0, brush_color_ = 0xFFFFFF;
  int pen_width_ = 1;
  bool pen_clear_ = false, brush_clear_ = false;
  int pen_x_ = 0, pen_y_ = 0;
  ws::FontDesc font_;
  std::vector<TextRecord> texts_;
};

}  // namespace quenvar::headless
