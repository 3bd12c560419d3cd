// GDI+ layer: the raster device, QPainter on an ARGB32 premultiplied image,
// antialiased where the state asks for it. Path gradients are shaded in software
// (the painter has none), linear gradients follow GDI+'s modes, angles and gamma.
//   Implemented: [X] solid [X] hatch (8 x 8) [X] texture [X] linear [X] path gradient
//                [X] pens (width, dash, join) [X] clip [X] transform [X] text [X] images
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdiplus/gdiplus_device.h"

namespace quenvar::gdip {

class RasterDevice final : public Device {
 public:
  // An image of its own, filled with background (0xAARRGGBB).
  RasterDevice(int width, int height, ARGB background = 0);
  // Draws on pixels the caller owns: premultiplied 0xAARRGGBB, bytes_per_line apart.
  RasterDevice(std::uint32_t* bits, int width, int height, int bytes_per_line);
  ~RasterDevice() override;
  RasterDevice(const RasterDevice&) = delete;
  RasterDevice& operator=(const RasterDevice&) = delete;

  int Width() const;
  int Height() const;
  // Leaves out whatever would be drawn outside this box, as a device context's
  // clip box (a paint's exposed rectangle) does; the pixels inside are drawn as
  // without it.
  void ClipToBox(int x, int y, int width, int height);
  void Clear(ARGB color);
  ARGB Pixel(int x, int y) const;    // not premultiplied; 0 outside
  std::vector<ARGB> Pixels() const;  // not premultiplied, row after row
  // The premultiplied pixels as drawn.
  const std::uint32_t* Bits() const;
  int BytesPerLine() const;
  bool SavePng(const std::string& path) const;

  void FillPath(const GraphicsState& state, const GpBrush& brush, const GpPath& path) override;
  void FillRectangle(const GraphicsState& state, const GpBrush& brush, const TGPRectF& rect) override;
  void DrawPath(const GraphicsState& state, const GpPen& pen, const GpPath& path) override;
  void DrawRectangle(const GraphicsState& state, const GpPen& pen, const TGPRectF& rect) override;
  void DrawLine(const GraphicsState& state, const GpPen& pen, TGPPointF from, TGPPointF to) override;
  void DrawImage(const GraphicsState& state, const GpImage& image, const TGPRectF& dest, const TGPRectF& src,
                 const GpImageAttributes* attributes) override;
  std::unique_ptr<FontMetrics> Metrics(const GraphicsState& state, const GpFont& font) override;
  void DrawString(const GraphicsState& state, const TextRequest& request, const TextLayout& layout,
                  const GpBrush& brush) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The 8 x 8 pattern of a hatch style: bit 7 of byte y is pixel (0, y); set bits
// take the foreground colour. Styles outside the table give an empty pattern.
const std::uint8_t* HatchPattern(HatchStyle style);

}  // namespace quenvar::gdip
