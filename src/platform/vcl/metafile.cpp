// Class-library layer: the metafile picture, recorded through a paint device of
// its own and replayed band by band.
#include "platform/vcl/metafile.h"

#include <algorithm>
#include <climits>

#include "platform/vcl/controls.h"

namespace quenvar {

// Records what the canvas draws. State changes are kept only when they change
// something, so a drawing that sets the same pen before every shape stays short.
class TMetafile::Recorder final : public ws::PaintDevice {
 public:
  explicit Recorder(TMetafile& owner) : owner_(owner) {}

  // Clear() empties the font table, so font_known_ must fall with it: SetFont would otherwise read
  // the last entry of an empty table.
  void Forget() { pen_known_ = brush_known_ = font_known_ = false; }

  ws::Size Extent() const override { return {owner_.width_, owner_.height_}; }
  void SetPen(ws::Color color, int width, int style) override {
    // Compared with the pen last recorded, not with what a device holds; after Forget() the first
    // pen is recorded whatever its values.
    if (pen_known_ && color == pen_color_ && width == pen_width_ && style == pen_style_) return;
    pen_color_ = color, pen_width_ = width, pen_style_ = style;
    pen_known_ = true;
    Add(Op::kPen, static_cast<int>(color), width, style);
  }
  void SetBrush(ws::Color color, int style) override {
    if (brush_known_ && color == brush_color_ && style == brush_style_) return;
    brush_color_ = color, brush_style_ = style;
    brush_known_ = true;
    Add(Op::kBrush, static_cast<int>(color), style);
  }
  // The operation carries only an index into the font table: the first font gets 0, the next
  // different one 1. The newest entry is the current font, which Measure() relies on as well.
  void SetFont(const ws::FontDesc& font) override {
    if (font_known_ && font == owner_.fonts_.back()) return;
    owner_.fonts_.push_back(font);
    font_known_ = true;
    Add(Op::kFont, static_cast<int>(owner_.fonts_.size() - 1));
  }
  void Rectangle(int x1, int y1, int x2, int y2) override { Add(Op::kRectangle, x1, y1, x2, y2); }
  void FillRect(int x1, int y1, int x2, int y2) override { Add(Op::kFillRect, x1, y1, x2, y2); }
  // Nothing is recorded for a move. LineTo stores both ends of its line, so Play can skip one line
  // without losing the start of the next.
  void MoveTo(int x, int y) override { x_ = x, y_ = y; }
  void LineTo(int x, int y) override {
    Add(Op::kLine, x_, y_, x, y);
    x_ = x, y_ = y;
  }
  void TextOut(int x, int y, const std::string& text) override { Add(Op::kText, x, y, 0, 0, text); }
  int TextWidth(const std::string& text) override { return Measure().TextWidth(text); }
  int TextHeight(const std::string& text) override { return Measure().TextHeight(text); }
  ws::Color Pixel(int, int) const override { return 0xFFFFFF; }  // nothing is rasterised here
  void SetPixel(int x, int y, ws::Color color) override { Add(Op::kPixel, x, y, static_cast<int>(color)); }
  void Draw(int, int, int, int, const ws::PaintDevice&) override {}
  std::vector<std::uint32_t> Pixels() const override { return {}; }

 private:
  void Add(Op::Kind kind, int a = 0, int b = 0, int c = 0, int d = 0, std::string text = {}) {
    owner_.ops_.push_back(Op{kind, a, b, c, d, std::move(text)});
  }
  // The 1 by 1 image is made at the first measurement and kept, so drawing shapes needs no
  // widgetset. The font is set before every measurement because another may have been recorded
  // since the last one.
  ws::PaintDevice& Measure() {
    if (!measure_) {
      auto* widgetset = CurrentWidgetset();
      if (!widgetset) throw EInvalidOperation("Canvas does not allow drawing");
      measure_ = widgetset->CreateImage(1, 1);
    }
    measure_->SetFont(owner_.fonts_.empty() ? ws::FontDesc{} : owner_.fonts_.back());
    return *measure_;
  }

  TMetafile& owner_;
  ws::Color pen_color_ = 0, brush_color_ = 0;
  int pen_width_ = 0, pen_style_ = 0, brush_style_ = 0;
  bool pen_known_ = false, brush_known_ = false, font_known_ = false;
  int x_ = 0, y_ = 0;
  std::unique_ptr<ws::PaintDevice> measure_;
};

// The canvas takes ownership of the recorder; the plain pointer is kept so that Clear() can reach
// it, and is valid as long as canvas_ keeps that device.
TMetafile::TMetafile() {
  auto recorder = std::make_unique<Recorder>(*this);
  recorder_ = recorder.get();
  canvas_.UseDevice(std::move(recorder));
}

TMetafile::~TMetafile() = default;

void TMetafile::Clear() {
  ops_.clear();
  fonts_.clear();
  recorder_->Forget();
}

// Changes only the size reported to the canvas; operations already recorded are neither scaled nor
// cut.
void TMetafile::SetSize(int width, int height) {
  width_ = width;
  height_ = height;
}

namespace {

// Far edges are exclusive. A band with top 100 and height 50 covers rows 100 to 149, so a box
// starting at 150 or ending at 100 does not meet it. The sums are made in 64 bits so that left
// plus width cannot overflow.
bool Meets(const ws::Rect& band, long long x1, long long y1, long long x2, long long y2) {
  return x1 < static_cast<long long>(band.left) + band.width && x2 > band.left &&
         y1 < static_cast<long long>(band.top) + band.height && y2 > band.top;
}

}  // namespace

// Pen, brush and font operations are only remembered as the list is walked; a drawing operation
// that meets the band first sends those still due. The band is compared in picture coordinates,
// and dx and dy are added only to what goes to the device.
void TMetafile::Play(ws::PaintDevice& device, const ws::Rect& band, int dx, int dy) const {
  // The state as recorded so far, and whether the device has it yet.
  const Op* pen = nullptr;
  const Op* brush = nullptr;
  const ws::FontDesc* font = nullptr;
  bool pen_due = false, brush_due = false, font_due = false;
  int pen_width = 1;
  for (const Op& op : ops_) {
    bool meets = false;
    switch (op.kind) {
      // A width of 0 still counts as 1 here, because the value is used as the margin around lines.
      case Op::kPen: pen = &op, pen_due = true, pen_width = std::max(1, op.b); continue;
      case Op::kBrush: brush = &op, brush_due = true; continue;
      case Op::kFont: font = &fonts_[static_cast<std::size_t>(op.a)], font_due = true; continue;
      case Op::kRectangle:
      case Op::kFillRect: meets = Meets(band, op.a, op.b, op.c, op.d); break;
      case Op::kLine:
        // The box is widened by the pen on both sides, and by one more at the far edges because
        // Meets excludes them. A level line at y = 10 with width 1 is tested as rows 9 to 11.
        meets = Meets(band, std::min(op.a, op.c) - pen_width, std::min(op.b, op.d) - pen_width,
                      std::max(op.a, op.c) + pen_width + 1LL, std::max(op.b, op.d) + pen_width + 1LL);
        break;
      case Op::kText: {
        // The text is not measured again: it is taken to run on to the right without end, and from
        // one font height above y to three below. With the height 13 used when no font was
        // recorded, text at y = 100 is tested from 87 up to 139.
        const long long h = font ? font->height : 13;
        meets = Meets(band, op.a, op.b - h, LLONG_MAX / 2, op.b + 3 * h);
        break;
      }
      case Op::kPixel: meets = Meets(band, op.a, op.b, op.a + 1LL, op.b + 1LL); break;
    }
    if (!meets) continue;
    // State is sent late and once. For a red pen, a blue pen and then a rectangle in the band, the
    // device sees only the blue pen; a second rectangle sends no pen again.
    if (pen_due && pen) device.SetPen(static_cast<ws::Color>(pen->a), pen->b, pen->c), pen_due = false;
    if (brush_due && brush) device.SetBrush(static_cast<ws::Color>(brush->a), brush->b), brush_due = false;
    if (font_due && font) device.SetFont(*font), font_due = false;
    switch (op.kind) {
      case Op::kRectangle: device.Rectangle(op.a + dx, op.b + dy, op.c + dx, op.d + dy); break;
      case Op::kFillRect: device.FillRect(op.a + dx, op.b + dy, op.c + dx, op.d + dy); break;
      case Op::kLine:
        device.MoveTo(op.a + dx, op.b + dy);
        device.LineTo(op.c + dx, op.d + dy);
        break;
      case Op::kText: device.TextOut(op.a + dx, op.b + dy, op.text); break;
      case Op::kPixel: device.SetPixel(op.a + dx, op.b + dy, static_cast<ws::Color>(op.c)); break;
      default: break;
    }
  }
}

}  // namespace quenvar
