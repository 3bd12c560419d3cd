// GDI+ layer: the device interface under the flat functions. The front end checks
// parameters, keeps statuses and the graphics state, lays out text; a device only
// draws what it is handed, with the state of the moment.
//   Devices: RasterDevice (QPainter on an image), RecordingDevice (stable text log).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdiplus/gdiplus_objects.h"

namespace quenvar::gdip {

// One step of the clip: the region's outline in device space, combined with
// what came before.
struct ClipStep {
  CombineMode mode = CombineModeReplace;
  bool infinite = false;
  GpPath path;    // world coordinates at the time of SetClip
  Matrix matrix;  // the world transform at that time
};

struct GraphicsState {
  SmoothingMode smoothing = SmoothingModeDefault;
  TextRenderingHint text_hint = TextRenderingHintSystemDefault;
  PixelOffsetMode pixel_offset = PixelOffsetModeDefault;
  Matrix world;                 // world to device
  std::vector<ClipStep> clip;   // empty: no clip
  bool Antialiased() const { return smoothing == SmoothingModeAntiAlias || smoothing == SmoothingModeAntiAlias8x8 ||
                                    smoothing == SmoothingModeHighQuality; }
  // GDI+ puts pixel centres on integer coordinates unless asked for the half offset.
  bool HalfPixelOffset() const {
    return pixel_offset == PixelOffsetModeHalf || pixel_offset == PixelOffsetModeHighQuality;
  }
};

// What changed in the state, for devices that log it.
enum class StateItem { Smoothing, TextHint, PixelOffset, Transform, Clip };

// Font measurements in device pixels for one font on one device.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  virtual REAL EmPixels() const = 0;
  virtual REAL Ascent() const = 0;
  virtual REAL Descent() const = 0;
  virtual REAL LineSpacing() const = 0;
  virtual REAL Advance(std::u16string_view text) const = 0;
};

struct TextRequest {
  WideString text;  // already cut to the length asked for
  const GpFont* font = nullptr;
  TGPRectF layout;  // width or height 0: unbounded in that direction
  const GpStringFormat* format = nullptr;  // null: the default format
};

struct TextLine {
  WideString text;       // as drawn (prefix characters removed, ellipsis added)
  REAL x = 0, y = 0;     // top-left of the line's glyphs, world units
  REAL width = 0;        // advance of text
  int underline = -1;    // index in text of the hot-key character, or -1
};

struct TextLayout {
  std::vector<TextLine> lines;
  TGPRectF bounds;        // the measured box, padding included
  int codepoints_fitted = 0;
  int lines_filled = 0;
  REAL ascent = 0;        // of the font, to place the baseline
  REAL line_spacing = 0;
  bool clip = false;      // draw clipped to the layout rectangle
};

// Lays out a request with the given measurements: hot-key prefixes, wrapping,
// trimming with or without ellipsis, alignment; padding of 1/6 em at each end
// of a line, as GDI+ measures by default.
TextLayout LayoutText(const FontMetrics& metrics, const TextRequest& request);

class Device {
 public:
  virtual ~Device() = default;

  virtual void StateChanged(const GraphicsState& /*state*/, StateItem /*item*/) {}

  virtual void FillPath(const GraphicsState& state, const GpBrush& brush, const GpPath& path) = 0;
  virtual void FillRectangle(const GraphicsState& state, const GpBrush& brush, const TGPRectF& rect) = 0;
  virtual void DrawPath(const GraphicsState& state, const GpPen& pen, const GpPath& path) = 0;
  virtual void DrawRectangle(const GraphicsState& state, const GpPen& pen, const TGPRectF& rect) = 0;
  virtual void DrawLine(const GraphicsState& state, const GpPen& pen, TGPPointF from, TGPPointF to) = 0;
  // src in image pixels; attributes may be null.
  virtual void DrawImage(const GraphicsState& state, const GpImage& image, const TGPRectF& dest, const TGPRectF& src,
                         const GpImageAttributes* attributes) = 0;

  // Measurements of a font as this device draws it (world units).
  virtual std::unique_ptr<FontMetrics> Metrics(const GraphicsState& state, const GpFont& font) = 0;
  virtual void DrawString(const GraphicsState& state, const TextRequest& request, const TextLayout& layout,
                          const GpBrush& brush) = 0;
  virtual void MeasuredString(const GraphicsState& /*state*/, const TextRequest& /*request*/,
                              const TextLayout& /*layout*/) {}
};

}  // namespace quenvar::gdip
