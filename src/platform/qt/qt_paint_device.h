// Qt widgetset: TCanvas and custom-drawn controls drawn with QPainter, either on
// an image of our own (CreateImage, LoadImage) or on a widget during its paint.
#pragma once

#include <QImage>
#include <QPainter>

#include "platform/widgetset/widgetset.h"

namespace quenvar::qtws {

// The drawing rules shared by both targets; subclasses say where the painter is.
class QtPaintDevice : public ws::PaintDevice {
 public:
  void SetPen(ws::Color color, int width, int style) override;
  void SetBrush(ws::Color color, int style) override;
  void SetFont(const ws::FontDesc& font) override { font_ = font; }
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void FillRect(int x1, int y1, int x2, int y2) override;
  void MoveTo(int x, int y) override { pen_x_ = x; pen_y_ = y; }
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, const std::string& text) override;
  int TextWidth(const std::string& text) override;
  int TextHeight(const std::string& text) override;
  void Draw(int x, int y, int width, int height, const ws::PaintDevice& source) override;
  bool DrawBits(int x, int y, int width, int height, const std::uint32_t* bits, int bytes_per_line) override;

 protected:
  // A painter ready on the target, or null when there is none to paint on.
  virtual QPainter* Painter() = 0;
  virtual void Done() {}

 private:
  void Fill(QPainter& p, int x1, int y1, int x2, int y2, ws::Color color);
  ws::Color pen_color_ = 0, brush_color_ = 0xFFFFFF;
  int pen_width_ = 1;
  bool pen_clear_ = false, brush_clear_ = false;
  int pen_x_ = 0, pen_y_ = 0;
  ws::FontDesc font_;
};

class QtImageDevice final : public QtPaintDevice {
 public:
  QtImageDevice(int width, int height);
  explicit QtImageDevice(QImage image);
  ~QtImageDevice() override;

  ws::Size Extent() const override { return {image_.width(), image_.height()}; }
  ws::Color Pixel(int x, int y) const override;
  void SetPixel(int x, int y, ws::Color color) override;
  std::vector<std::uint32_t> Pixels() const override;
  const QImage& Image() const;

 protected:
  QPainter* Painter() override;
  void Done() override;

 private:
  QImage image_;
  QPainter* painter_ = nullptr;
};

// Wraps the painter of a widget's paint event.
class QtWidgetDevice final : public QtPaintDevice {
 public:
  QtWidgetDevice(QPainter& painter, int width, int height) : painter_(painter), width_(width), height_(height) {}
  QtWidgetDevice(QPainter& painter, int width, int height, const ws::Rect& exposed)
      : painter_(painter), width_(width), height_(height), exposed_(exposed), clipped_(true) {}
  ws::Size Extent() const override { return {width_, height_}; }
  ws::Rect ClipBox() const override { return clipped_ ? exposed_ : ws::Rect{0, 0, width_, height_}; }
  ws::Color Pixel(int, int) const override { return 0xFFFFFFFF; }
  void SetPixel(int x, int y, ws::Color color) override;
  std::vector<std::uint32_t> Pixels() const override { return {}; }

 protected:
  QPainter* Painter() override { return &painter_; }

 private:
  QPainter& painter_;
  int width_, height_;
  ws::Rect exposed_;
  bool clipped_ = false;
};

// An image device from the pixels of any device (0xAARRGGBB rows).
QImage ToQImage(const ws::PaintDevice& device);

}  // namespace quenvar::qtws
