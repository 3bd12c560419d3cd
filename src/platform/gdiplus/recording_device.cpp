// GDI+ layer: the recording device, one line of stable text per operation.
#include "platform/gdiplus/recording_device.h"

#include <cmath>
#include <cstdio>

#include "platform/gdiplus/gdiplus_internal.h"

namespace quenvar::gdip {

namespace {

// Every call on the device becomes a string built from the Describe helpers, which nest (a brush
// may hold a path, a path gradient its colours) and end in the number and colour formatters. The
// finished line is appended to log_, the only state that the calls share. Drawing lines leave the
// graphics state out: a change of state arrives through StateChanged and gets a line of its own,
// so a drawing line has to be read together with the state lines before it. Metrics supplies the
// font sizes for text layout, and MeasuredString writes down the bounds that came of it.
const char* const kHatchNames[] = {
    "Horizontal", "Vertical", "ForwardDiagonal", "BackwardDiagonal", "Cross", "DiagonalCross", "05Percent",
    "10Percent", "20Percent", "25Percent", "30Percent", "40Percent", "50Percent", "60Percent", "70Percent",
    "75Percent", "80Percent", "90Percent", "LightDownwardDiagonal", "LightUpwardDiagonal", "DarkDownwardDiagonal",
    "DarkUpwardDiagonal", "WideDownwardDiagonal", "WideUpwardDiagonal", "LightVertical", "LightHorizontal",
    "NarrowVertical", "NarrowHorizontal", "DarkVertical", "DarkHorizontal", "DashedDownwardDiagonal",
    "DashedUpwardDiagonal", "DashedHorizontal", "DashedVertical", "SmallConfetti", "LargeConfetti", "ZigZag", "Wave",
    "DiagonalBrick", "HorizontalBrick", "Weave", "Plaid", "Divot", "DottedGrid", "DottedDiamond", "Shingle",
    "Trellis", "Sphere", "SmallGrid", "SmallCheckerBoard", "LargeCheckerBoard", "OutlinedDiamond", "SolidDiamond"};

// The enum value is the index, so the names must stay in the order of WrapMode. A value outside
// the table reads as "?" in the log.
const char* WrapName(WrapMode w) {
  static const char* const kNames[] = {"Tile", "TileFlipX", "TileFlipY", "TileFlipXY", "Clamp"};
  return w >= WrapModeTile && w <= WrapModeClamp ? kNames[w] : "?";
}

const char* ModeName(LinearGradientMode m) {
  static const char* const kNames[] = {"Horizontal", "Vertical", "ForwardDiagonal", "BackwardDiagonal"};
  return m >= 0 && m <= 3 ? kNames[m] : "?";
}

// Entry i of one list belongs to entry i of the other, so positions must be at least as long as
// colors. Black to white gives [#FF000000@0, #FFFFFFFF@1].
std::string Blend(const std::vector<ARGB>& colors, const std::vector<REAL>& positions) {
  std::string out = "[";
  for (std::size_t i = 0; i < colors.size(); ++i) {
    if (i) out += ", ";
    out += FormatColor(colors[i]) + "@" + FormatNumber(positions[i]);
  }
  return out + "]";
}

// Keeps a text with line breaks on one log line and its end recognisable: a quote or backslash
// gets a backslash before it, and a line feed becomes the two characters \n. Going byte by byte
// cannot split a character, because the bytes of a multi-byte UTF-8 sequence are never ASCII.
std::string Quote(const WideString& text) {
  std::string out = "\"";
  for (const char c : Utf16ToUtf8(text)) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

// The linear part comes first and the offset last, so a plain shift by (5, 7) reads [1, 0, 0, 1,
// 5, 7].
std::string DescribeMatrix(const Matrix& m) {
  return "[" + FormatNumber(m.m11) + ", " + FormatNumber(m.m12) + ", " + FormatNumber(m.m21) + ", " +
         FormatNumber(m.m22) + ", " + FormatNumber(m.dx) + ", " + FormatNumber(m.dy) + "]";
}

// Fixed metrics, so that expectations do not depend on the installed fonts.
class FixedMetrics final : public FontMetrics {
 public:
  explicit FixedMetrics(REAL em) : em_(em) {}
  REAL EmPixels() const override { return em_; }
  REAL Ascent() const override { return em_ * 0.9f; }
  REAL Descent() const override { return em_ * 0.2f; }
  REAL LineSpacing() const override { return em_ * 1.2f; }
  // Counts UTF-16 units, not characters on screen: at an em of 16 three letters advance 24, and a
  // surrogate pair counts as two units and advances 16.
  REAL Advance(std::u16string_view text) const override { return em_ * 0.5f * static_cast<REAL>(text.size()); }

 private:
  REAL em_;
};

}  // namespace

std::string FormatNumber(double value) {
  // Has to come first, because the conversion to an integer further down is undefined for nan and
  // the infinities.
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
  // Thousandths as an integer: every path built formats its arguments, so
  // this stays clear of printf.
  const double thousandths = std::round(value * 1000.0);
  // Below this limit the thousandths are whole numbers that a double holds exactly and a long long
  // can take. Larger values go through snprintf, and the buffer has room for the 309 digits before
  // the point that a double can reach.
  if (std::abs(thousandths) >= 9e15) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.3f", thousandths / 1000.0);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    // The three decimals put a point into the text, so the stripping of zeros stops there at the
    // latest and never eats zeros of the whole part. The bare point is then dropped.
    if (s.back() == '.') s.pop_back();
    return s;
  }
  long long n = static_cast<long long>(thousandths);
  std::string s;
  // The sign is written apart because n / 1000 is 0 for -0.333 and would lose it. A value such as
  // -0.0004 has already been rounded to zero here and comes out as "0", without a sign.
  if (n < 0) {
    s += '-';
    n = -n;
  }
  s += std::to_string(n / 1000);
  int frac = static_cast<int>(n % 1000);
  if (frac != 0) {
    // Leading zeros of the fraction must stay and trailing ones must go: 12.05 has frac 50, digits
    // "050", and gives "12.05". Since frac is not 0, the loop meets a digit other than 0 before
    // len runs out.
    char digits[4] = {char('0' + frac / 100), char('0' + frac / 10 % 10), char('0' + frac % 10), 0};
    int len = 3;
    while (digits[len - 1] == '0') --len;
    s += '.';
    s.append(digits, len);
  }
  return s;
}

std::string FormatColor(ARGB color) {
  char buf[16];
  // Padded to eight digits, so a colour with alpha 0 keeps its leading zeros: #00FF0000.
  std::snprintf(buf, sizeof buf, "#%08X", static_cast<unsigned>(color));
  return buf;
}

std::string FormatRect(const TGPRectF& r) { return FormatArgs({r.X, r.Y, r.Width, r.Height}); }

std::string FormatPoint(TGPPointF p) { return FormatArgs({p.X, p.Y}); }

// The type tag alone decides the cast, so it must match the object's real class. A tag without a
// case falls through to "?".
std::string DescribeBrush(const GpBrush& brush) {
  switch (brush.type) {
    case BrushType::SolidColor:
      return "Solid(" + FormatColor(static_cast<const GpSolidFill&>(brush).color) + ")";
    case BrushType::HatchFill: {
      const auto& h = static_cast<const GpHatch&>(brush);
      const char* name = h.style >= 0 && h.style < HatchStyleTotal ? kHatchNames[h.style] : "?";
      return std::string("Hatch(") + name + " " + FormatColor(h.fore) + " on " + FormatColor(h.back) + ")";
    }
    case BrushType::TextureFill: {
      const auto& t = static_cast<const GpTexture&>(brush);
      // A texture without an image is written as 0x0.
      const int w = t.image ? t.image->width : 0, h = t.image ? t.image->height : 0;
      return "Texture(" + std::to_string(w) + "x" + std::to_string(h) + " " + WrapName(t.wrap) + ")";
    }
    case BrushType::LinearGradient: {
      const auto& l = static_cast<const GpLineGradient&>(brush);
      std::string out = "Linear(";
      // Only the values the brush was created from are written, so equal gradients built in
      // different ways give different lines.
      switch (l.origin) {
        case GpLineGradient::Origin::Points:
          out += FormatPoint(l.point1) + "-" + FormatPoint(l.point2);
          break;
        case GpLineGradient::Origin::RectMode:
          out += FormatRect(l.rect) + " " + ModeName(l.mode);
          break;
        case GpLineGradient::Origin::RectAngle:
          out += FormatRect(l.rect) + " angle " + FormatNumber(l.angle) + (l.angle_scalable ? " scalable" : "");
          break;
      }
      out += " " + FormatColor(l.color1) + "-" + FormatColor(l.color2);
      if (l.gamma) out += " gamma";
      if (!l.preset_colors.empty()) out += " blend " + Blend(l.preset_colors, l.preset_positions);
      // Tile, which the wrapper constructors start with, is left out here. A path gradient in the
      // case below writes its wrap mode whatever it is.
      if (l.wrap != WrapModeTile) out += std::string(" ") + WrapName(l.wrap);
      return out + ")";
    }
    case BrushType::PathGradient: {
      const auto& g = static_cast<const GpPathGradient&>(brush);
      std::string out = "PathGradient(" + DescribePath(g.path) + " centre " + FormatPoint(g.center) + " " +
                        FormatColor(g.center_color);
      // Surround colours: one when they are all alike, else the list.
      bool alike = true;
      // An empty list leaves alike true without calling front(), and the test below then sends it
      // to the list form, which gives "[]".
      for (const ARGB c : g.surround_colors) alike = alike && c == g.surround_colors.front();
      out += " surround ";
      if (alike && !g.surround_colors.empty()) {
        out += FormatColor(g.surround_colors.front());
      } else {
        out += "[";
        for (std::size_t i = 0; i < g.surround_colors.size(); ++i) {
          out += (i ? ", " : "") + FormatColor(g.surround_colors[i]);
        }
        out += "]";
      }
      if (!g.preset_colors.empty()) out += " blend " + Blend(g.preset_colors, g.preset_positions);
      out += std::string(" ") + WrapName(g.wrap);
      return out + ")";
    }
  }
  return "?";
}

// Only colour, width, dash and join reach the log. The first entry of both tables is empty, so a
// solid mitered pen reads Pen(#FF000000 1), and values outside the tables add nothing.
std::string DescribePen(const GpPen& pen) {
  static const char* const kDash[] = {"", " dash", " dot", " dashdot", " dashdotdot", " custom"};
  static const char* const kJoin[] = {"", " bevel", " round", " miterclipped"};
  std::string out = "Pen(" + FormatColor(pen.color) + " " + FormatNumber(pen.width);
  if (pen.dash > 0 && pen.dash <= 5) out += kDash[pen.dash];
  if (pen.join > 0 && pen.join <= 3) out += kJoin[pen.join];
  return out + ")";
}

// The operations are stored as text in path.ops and are joined in the order they were added. Of
// the fill modes only winding is named; its absence means another mode.
std::string DescribePath(const GpPath& path) {
  std::string out = "[";
  for (std::size_t i = 0; i < path.ops.size(); ++i) out += (i ? " " : "") + path.ops[i];
  out += "]";
  if (path.fill_mode == FillModeWinding) out += " winding";
  return out;
}

// The unit follows the size without a blank and the styles follow in fixed order, as in "Arial
// 12pt bold italic".
std::string DescribeFont(const GpFont& font) {
  static const char* const kUnits[] = {"world", "display", "px", "pt", "in", "doc", "mm"};
  std::string out = font.family + " " + FormatNumber(font.em_size);
  out += font.unit >= 0 && font.unit <= 6 ? kUnits[font.unit] : "?";
  if (font.style & FontStyleBold) out += " bold";
  if (font.style & FontStyleItalic) out += " italic";
  if (font.style & FontStyleUnderline) out += " underline";
  if (font.style & FontStyleStrikeout) out += " strikeout";
  return out;
}

// A null format is a case of its own, so passing none differs in the log from passing one with
// default values.
std::string DescribeFormat(const GpStringFormat* format) {
  if (!format) return "no format";
  static const char* const kAlign[] = {"near", "center", "far"};
  static const char* const kTrim[] = {"none", "char", "word", "ellipsis", "ellipsis-word", "ellipsis-path"};
  static const char* const kPrefix[] = {"none", "show", "hide"};
  char flags[16];
  std::snprintf(flags, sizeof flags, "%#x", static_cast<unsigned>(format->flags));
  return std::string("format(flags ") + (format->flags ? flags : "0") + ", align " + kAlign[format->alignment] +
         "/" + kAlign[format->line_alignment] + ", trim " + kTrim[format->trimming] + ", prefix " +
         kPrefix[format->hotkey_prefix] + ")";
}

// The separator goes before each line but the first, so the text has no '\n' at its end and an
// empty log gives an empty string.
std::string RecordingDevice::Text() const {
  std::string out;
  for (const auto& line : log_) {
    if (!out.empty()) out += '\n';
    out += line;
  }
  return out;
}

// Reads the value from state, so it must be called after the change was made. The modes and the
// hint are logged as their enum numbers.
void RecordingDevice::StateChanged(const GraphicsState& state, StateItem item) {
  switch (item) {
    case StateItem::Smoothing:
      log_.push_back("SetSmoothingMode " + std::to_string(state.smoothing));
      break;
    case StateItem::TextHint:
      log_.push_back("SetTextRenderingHint " + std::to_string(state.text_hint));
      break;
    case StateItem::PixelOffset:
      log_.push_back("SetPixelOffsetMode " + std::to_string(state.pixel_offset));
      break;
    case StateItem::Transform:
      log_.push_back("SetTransform " + DescribeMatrix(state.world));
      break;
    case StateItem::Clip: {
      if (state.clip.empty()) {
        log_.push_back("ResetClip");
        break;
      }
      static const char* const kModes[] = {"Replace", "Intersect", "Union", "Xor", "Exclude", "Complement"};
      // Only the newest step is written, not the whole list; an empty list stands for a reset
      // clip.
      const ClipStep& step = state.clip.back();
      std::string line = std::string("SetClip ") + kModes[step.mode] + " " +
                         (step.infinite ? std::string("infinite") : DescribePath(step.path));
      // The matrix kept with the step is mentioned only when it changes something, so clips set
      // without a transform have short lines.
      if (!step.matrix.IsIdentity()) line += " transform " + DescribeMatrix(step.matrix);
      log_.push_back(line);
      break;
    }
  }
}

// The state parameter goes unused here and in the drawing calls below.
void RecordingDevice::FillPath(const GraphicsState&, const GpBrush& brush, const GpPath& path) {
  log_.push_back("FillPath " + DescribeBrush(brush) + " " + DescribePath(path));
}

void RecordingDevice::FillRectangle(const GraphicsState&, const GpBrush& brush, const TGPRectF& rect) {
  log_.push_back("FillRectangle " + DescribeBrush(brush) + " " + FormatRect(rect));
}

void RecordingDevice::DrawPath(const GraphicsState&, const GpPen& pen, const GpPath& path) {
  log_.push_back("DrawPath " + DescribePen(pen) + " " + DescribePath(path));
}

void RecordingDevice::DrawRectangle(const GraphicsState&, const GpPen& pen, const TGPRectF& rect) {
  log_.push_back("DrawRectangle " + DescribePen(pen) + " " + FormatRect(rect));
}

void RecordingDevice::DrawLine(const GraphicsState&, const GpPen& pen, TGPPointF from, TGPPointF to) {
  log_.push_back("DrawLine " + DescribePen(pen) + " " + FormatPoint(from) + "-" + FormatPoint(to));
}

// The source rectangle is written before the destination, the reverse of the parameter order. An
// image without data counts as 0x0, and a colour key is added only when the attributes carry one.
void RecordingDevice::DrawImage(const GraphicsState&, const GpImage& image, const TGPRectF& dest, const TGPRectF& src,
                                const GpImageAttributes* attributes) {
  const int w = image.data ? image.data->width : 0, h = image.data ? image.data->height : 0;
  std::string line = "DrawImage " + std::to_string(w) + "x" + std::to_string(h) + " " + FormatRect(src) + " -> " +
                     FormatRect(dest);
  if (attributes && attributes->color_key) {
    line += " key " + FormatColor(attributes->key_low) + "-" + FormatColor(attributes->key_high);
  }
  log_.push_back(line);
}

// The em size is turned into pixels first, so fonts given in different units are measured on one
// scale.
std::unique_ptr<FontMetrics> RecordingDevice::Metrics(const GraphicsState&, const GpFont& font) {
  return std::make_unique<FixedMetrics>(font.em_size * UnitToPixels(font.unit));
}

// Logs the request, not the layout computed from it, so a change in line breaking does not alter
// this line. request.font must not be null.
void RecordingDevice::DrawString(const GraphicsState&, const TextRequest& request, const TextLayout&,
                                 const GpBrush& brush) {
  log_.push_back("DrawString " + Quote(request.text) + " " + DescribeFont(*request.font) + " " +
                 FormatRect(request.layout) + " " + DescribeFormat(request.format) + " " + DescribeBrush(brush));
}

// Unlike DrawString it also logs the result, the bounds of the layout after "->".
void RecordingDevice::MeasuredString(const GraphicsState&, const TextRequest& request, const TextLayout& layout) {
  log_.push_back("MeasureString " + Quote(request.text) + " " + DescribeFont(*request.font) + " " +
                 FormatRect(request.layout) + " " + DescribeFormat(request.format) + " -> " +
                 FormatRect(layout.bounds));
}

}  // namespace quenvar::gdip
