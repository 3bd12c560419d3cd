// GDI+ layer: the recording device. Writes every operation and its parameters as
// one line of stable text (numbers in at most three decimals, colours as #AARRGGBB),
// so that tests compare geometry and order exactly. Text is measured with fixed
// metrics: every character advances em/2; ascent 0.9 em, descent 0.2 em, lines
// 1.2 em apart.
#pragma once

#include <string>
#include <vector>

#include "platform/gdiplus/gdiplus_device.h"

namespace quenvar::gdip {

class RecordingDevice final : public Device {
 public:
  const std::vector<std::string>& Log() const { return log_; }
  std::string Text() const;  // the lines joined with '\n'
  void Clear() { log_.clear(); }

  void StateChanged(const GraphicsState& state, StateItem item) override;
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
  void MeasuredString(const GraphicsState& state, const TextRequest& request, const TextLayout& layout) override;

 private:
  std::vector<std::string> log_;
};

// The texts the log is made of, for expectations built in tests.
std::string FormatNumber(double value);                  // "12", "12.5", "-0.333"
std::string FormatColor(ARGB color);                     // "#FFC0C0C0"
std::string FormatRect(const TGPRectF& rect);            // "(0, 0, 100, 30)"
std::string FormatPoint(TGPPointF point);                // "(1, 2)"
std::string DescribeBrush(const GpBrush& brush);
std::string DescribePen(const GpPen& pen);
std::string DescribePath(const GpPath& path);
std::string DescribeFont(const GpFont& font);
std::string DescribeFormat(const GpStringFormat* format);

}  // namespace quenvar::gdip
