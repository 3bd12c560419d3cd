// Class-library layer: a picture kept as its drawing operations (the class
// library's metafile). Painting replays only the operations that reach the
// band being shown, so a picture far taller than any bitmap costs only its list.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/graphics.h"

namespace quenvar {

class TMetafile {
 public:
  TMetafile();
  ~TMetafile();
  TMetafile(const TMetafile&) = delete;
  TMetafile& operator=(const TMetafile&) = delete;

  // A canvas whose drawing is recorded here; measuring text needs a widgetset.
  TCanvas* Canvas() { return &canvas_; }
  // Forgets every operation; the canvas keeps its pen, brush and font.
  void Clear();
  std::size_t OperationCount() const { return ops_.size(); }

  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetSize(int width, int height);

  // Replays, shifted by (dx, dy), the operations that can touch `band` (picture
  // coordinates); the pen, brush and font reach the device only when a replayed
  // operation needs them.
  void Play(ws::PaintDevice& device, const ws::Rect& band, int dx = 0, int dy = 0) const;

  struct Op {
    enum Kind : unsigned char { kPen, kBrush, kFont, kRectangle, kFillRect, kLine, kText, kPixel };
    Kind kind;
    int a = 0, b = 0, c = 0, d = 0;  // a box or two points; colour, width, style; a font's index
    std::string text;
  };

 private:
  class Recorder;
  friend class Recorder;
  std::vector<Op> ops_;
  std::vector<ws::FontDesc> fonts_;
  int width_ = 0, height_ = 0;
  TCanvas canvas_;
  Recorder* recorder_ = nullptr;  // owned by canvas_
};

}  // namespace quenvar
