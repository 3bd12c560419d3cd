// Class-library layer: colours, fonts and the canvas over a widgetset image.
#include "platform/vcl/graphics.h"

#include <map>

#include "platform/vcl/controls.h"

namespace quenvar {

// Turns colours, font settings and drawing calls into what the widgetset takes. Colours stay
// symbolic in fonts, pens and brushes and are resolved here as they are handed over. The font's
// setters end in Changed, which runs on_change, while a canvas works on a device that Device makes
// on first use. Its drawing and measuring calls go through Prepare, which hands the device the
// current pen, brush and font, and calls that paint then run on_change. SetSize drops the device,
// so it has to come before drawing.
TColor ColorToRGB(TColor color) {
  // Without the top bit the low 24 bits are the colour, so clNone (0x1FFFFFFF) comes out white and
  // clDefault (0x20000000) black.
  if (!(color & 0x80000000u)) return color & 0xFFFFFF;
  // The low byte is the system index: clHighlight, 0x8000000D, picks 0x0D and gives 0xD77800,
  // which is blue D7, green 78, red 00.
  switch (color & 0xFF) {
    case 0x05: return 0xFFFFFF;   // window
    case 0x08: return 0x000000;   // window text
    case 0x0D: return 0xD77800;   // highlight
    case 0x0E: return 0xFFFFFF;   // highlight text
    case 0x0F: return 0xF0F0F0;   // button face
    case 0x10: return 0xA0A0A0;   // button shadow
    case 0x12: return 0x000000;   // button text
    case 0x14: return 0xFFFFFF;   // button highlight
    case 0x1A: return 0xCC6600;   // hot light
    default: return 0xF0F0F0;
  }
}

TColor LayoutColor(const LayoutValue& v) {
  static const std::map<std::string, TColor> kNames = {
      {"clBlack", clBlack},     {"clMaroon", clMaroon},   {"clGreen", clGreen},
      {"clOlive", clOlive},     {"clNavy", clNavy},       {"clPurple", clPurple},
      {"clTeal", clTeal},       {"clGray", clGray},       {"clSilver", clSilver},
      {"clRed", clRed},         {"clLime", clLime},       {"clYellow", clYellow},
      {"clBlue", clBlue},       {"clFuchsia", clFuchsia}, {"clAqua", clAqua},
      {"clWhite", clWhite},     {"clMoneyGreen", clMoneyGreen}, {"clSkyBlue", clSkyBlue},
      {"clCream", clCream},     {"clMedGray", clMedGray}, {"clBtnFace", clBtnFace},
      {"clWindow", clWindow},   {"clWindowText", clWindowText}, {"clHighlight", clHighlight},
      {"clHotLight", clHotLight}, {"clNone", clNone},     {"clDefault", clDefault}};
  // Cut to 32 bits with no range check, so $8000000F still means the button face.
  if (v.kind == LayoutValue::Kind::Integer) return static_cast<TColor>(v.integer);
  if (v.kind == LayoutValue::Kind::Ident) {
    const auto it = kNames.find(v.text);
    if (it != kNames.end()) return it->second;
  }
  throw LayoutValueError{"a colour is expected"};
}

void TFont::SetName(const String& name) {
  if (name_ == name) return;
  name_ = name;
  Changed();
}

void TFont::SetHeight(int height) {
  // The sign is dropped before the comparison, so -11 on a font of height 11 changes nothing and
  // notifies nobody.
  if (height < 0) height = -height;
  if (height_ == height) return;
  height_ = height;
  Changed();
}

// Only the height is stored, so points are approximate: 11 pixels are 8.25 points.
int TFont::Size() const { return MulDiv(height_, 72, 96); }

void TFont::SetSize(int size) { SetHeight(MulDiv(size, 96, 72)); }

void TFont::SetStyle(int style) {
  if (style_ == style) return;
  style_ = style;
  Changed();
}

void TFont::SetColor(TColor color) {
  if (color_ == color) return;
  color_ = color;
  Changed();
}

// Copies the fields directly so that on_change runs once, even when nothing differs; the target
// keeps its own on_change.
void TFont::Assign(const TFont& other) {
  name_ = other.name_;
  height_ = other.height_;
  style_ = other.style_;
  color_ = other.color_;
  Changed();
}

void TFont::Changed() {
  // An empty std::function throws when called, and a font without a listener is normal.
  if (on_change) on_change();
}

ws::FontDesc TFont::Desc() const {
  ws::FontDesc desc;
  desc.name = name_;
  desc.height = height_;
  desc.bold = style_ & fsBold;
  desc.italic = style_ & fsItalic;
  desc.underline = style_ & fsUnderline;
  desc.strikeout = style_ & fsStrikeOut;
  desc.color = ColorToRGB(color_);
  return desc;
}

bool TFont::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  if (name == "Name") {
    SetName(AsString(v));
  } else if (name == "Height") {
    SetHeight(AsInt(v));
  } else if (name == "Size") {
    SetSize(AsInt(v));
  } else if (name == "Color") {
    SetColor(LayoutColor(v));
  } else if (name == "Style") {
    if (v.kind != LayoutValue::Kind::Set) throw LayoutValueError{"a set of font styles is expected"};
    // Starting from zero makes the set replace the old style: [] clears it and [fsBold,
    // fsUnderline] gives 5. An unknown name throws before SetStyle, leaving the style as it was.
    int style = 0;
    for (const auto& s : v.names) {
      if (s == "fsBold") style |= fsBold;
      else if (s == "fsItalic") style |= fsItalic;
      else if (s == "fsUnderline") style |= fsUnderline;
      else if (s == "fsStrikeOut") style |= fsStrikeOut;
      else throw LayoutValueError{"unknown font style " + s};
    }
    SetStyle(style);
  } else if (name == "Charset" || name == "Pitch" || name == "Quality") {
    // Kept for the layout's sake; the desktop picks the character set itself.
  } else {
    return false;
  }
  return true;
}

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

void TCanvas::SetSize(int width, int height) {
  width_ = width;
  height_ = height;
  // The old image has the old size; the next Device call makes a new one, and what was drawn is
  // lost.
  device_.reset();
}

int TCanvas::Width() const { return width_; }
int TCanvas::Height() const { return height_; }

ws::PaintDevice* TCanvas::Device() {
  if (!device_) {
    auto* widgetset = CurrentWidgetset();
    if (!widgetset) throw EInvalidOperation("Canvas does not allow drawing");
    device_ = widgetset->CreateImage(width_, height_);
  }
  return device_.get();
}

// The canvas owns the device from here on. Width and Height keep their values, and a later SetSize
// drops this device too.
void TCanvas::UseDevice(std::unique_ptr<ws::PaintDevice> device) { device_ = std::move(device); }

void TCanvas::Prepare() {
  // Pen and Brush are plain public fields that change without notice, so their state is passed on
  // before each use. Device also makes sure device_ is set, which the callers rely on when they
  // use it directly.
  auto* d = Device();
  d->SetPen(ColorToRGB(Pen.Color), Pen.Width, Pen.Style);
  d->SetBrush(ColorToRGB(Brush.Color), Brush.Style);
  d->SetFont(Font.Desc());
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  Prepare();
  device_->Rectangle(x1, y1, x2, y2);
  if (on_change) on_change();
}

void TCanvas::FillRect(int x1, int y1, int x2, int y2) {
  Prepare();
  device_->FillRect(x1, y1, x2, y2);
  if (on_change) on_change();
}

void TCanvas::MoveTo(int x, int y) {
  Prepare();
  // Nothing is painted, so on_change stays quiet.
  device_->MoveTo(x, y);
}

void TCanvas::LineTo(int x, int y) {
  Prepare();
  device_->LineTo(x, y);
  if (on_change) on_change();
}

void TCanvas::TextOut(int x, int y, const String& text) {
  Prepare();
  device_->TextOut(x, y, text);
  if (on_change) on_change();
}

int TCanvas::TextWidth(const String& text) {
  // The width depends on the font the device holds, so measuring needs Prepare too and may create
  // the image.
  Prepare();
  return device_->TextWidth(text);
}

int TCanvas::TextHeight(const String& text) {
  Prepare();
  return device_->TextHeight(text);
}

TColor TCanvas::Pixel(int x, int y) { return Device()->Pixel(x, y); }

void TCanvas::SetPixel(int x, int y, TColor color) {
  Device()->SetPixel(x, y, ColorToRGB(color));
  if (on_change) on_change();
}

}  // namespace quenvar
