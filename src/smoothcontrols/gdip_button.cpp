// Smooth controls: the button face and status badge renderers, with the arc
// and ring paths of the face.
#include "smoothcontrols/gdip_button.h"

#include <algorithm>
#include <cmath>

namespace quenvar {

namespace {

// The class library's Round: halves to even.
int Round(double v) { return static_cast<int>(std::nearbyint(v)); }

// A caption's font: the family by name, GDI+'s style bits, the size in points.
struct CaptionFont {
  // The style mask is assembled by hand in GDI+'s numbering: 1 is bold, 2 italic, 4 underline, so
  // bold with underline gives 5. Other font styles are not carried over.
  explicit CaptionFont(const TFont& font)
      : family(ToWideString(font.Name())),
        gp_font(&family, static_cast<REAL>(font.Size()),
                ((font.Style() & fsBold) ? 1 : 0) | ((font.Style() & fsItalic) ? 2 : 0) |
                    ((font.Style() & fsUnderline) ? 4 : 0),
                UnitPoint),
        format(0, 0),
        brush(MakeColor(255, font.Color())) {}
  // Has to stay declared before gp_font: members are built in declaration order, and gp_font is
  // constructed from the address of this family.
  TGPFontFamily family;
  TGPFont gp_font;
  TGPStringFormat format;
  TGPSolidBrush brush;
};

ARGB Opaque(TColor color) { return ColorToOpaqueARGB(color); }

// The circular arc along R's bottom edge, left to right when forward.
void AddBottomArc(TGPGraphicsPath& path, const TRect& r, int rise, bool forward) {
  // The arc is found from its chord w and its height rise. With w = 80 and rise = 10, half is 40,
  // rho = (1600 + 100) / 20 = 85, the circle's box is 170 wide and theta is about 28 degrees.
  const int w = r.Right - r.Left;
  const REAL left_y = static_cast<REAL>(r.Bottom - rise);
  // Also keeps rise, a divisor below, from being zero.
  if (rise <= 0) {
    // A face under 6 pixels high has no rise: the arc is its chord.
    if (forward) path.AddLine(static_cast<REAL>(r.Left), left_y, static_cast<REAL>(r.Right), left_y);
    else path.AddLine(static_cast<REAL>(r.Right), left_y, static_cast<REAL>(r.Left), left_y);
    return;
  }
  const double half = w / 2.0;
  const double rho = (half * half + double(rise) * rise) / (2.0 * rise);
  const int side = 2 * Round(rho);
  // atan2 keeps the arc right when it is a half circle or more.
  const double theta = std::atan2(half, rho - rise) * 180.0 / M_PI;
  const REAL x = static_cast<REAL>(r.Left + w / 2 - side / 2);
  // The circle's lowest point lies on r.Bottom, and the ends of the arc lie rise above it.
  const REAL y = static_cast<REAL>(r.Bottom - side);
  // GDI+ angles run clockwise with 90 at the bottom, so 90 + theta is the left end and a negative
  // sweep moves to the right. The direction has to match the figure's, since a path joins each new
  // piece to the last point with a straight line.
  if (forward) path.AddArc(x, y, REAL(side), REAL(side), REAL(90 + theta), REAL(-2 * theta));
  else path.AddArc(x, y, REAL(side), REAL(side), REAL(90 - theta), REAL(2 * theta));
}

}  // namespace

// Adds the same amount to each channel and clamps it to 0..255, so a large amount can change the
// hue: 200, 100, 20 shifted by 100 becomes 255, 200, 120. The red channel is in the low byte, as
// TColor stores it.
TColor ShiftColorBrightness(TColor color, int amount) {
  const TColor rgb = ColorToRGB(color);
  auto shift = [amount](int c) { return std::clamp(c + amount, 0, 255); };
  const int r = shift(rgb & 0xFF), g = shift((rgb >> 8) & 0xFF), b = shift((rgb >> 16) & 0xFF);
  return static_cast<TColor>(r | g << 8 | b << 16);
}

// Scales only the HSV value, so hue and saturation stay. The channels are packed without a clamp,
// unlike in ShiftColorBrightness, so factor must keep them within 0..255.
TColor ScaleColorValue(TColor color, double factor) {
  const TColor rgb = ColorToRGB(color);
  double h, s, v, r, g, b;
  RGBtoHSV(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF, h, s, v);
  HSVtoRGB(h, s, v * factor, r, g, b);
  return static_cast<TColor>(Round(r) | Round(g) << 8 | Round(b) << 16);
}

// For example, 200, 100, 50 becomes 160, 80, 40.
TColor DarkenedFaceColor(TColor color) { return ScaleColorValue(color, 0.8); }

// The figure runs clockwise from the top left corner, so the bottom arc is added from right to
// left. The straight sides stop rise above r.Bottom, where that arc begins and ends.
std::unique_ptr<TGPGraphicsPath> NewArcBottomPath(const TRect& r, int radius, int rise) {
  auto path = std::make_unique<TGPGraphicsPath>(FillModeAlternate);
  const REAL d = 2.0f * radius, rd = REAL(radius);
  const REAL left = REAL(r.Left), top = REAL(r.Top), right = REAL(r.Right);
  path->AddArc(left, top, d, d, 180, 90);
  path->AddLine(left + rd, top, right - rd, top);
  path->AddArc(right - d, top, d, d, 270, 90);
  path->AddLine(right, top + rd, right, REAL(r.Bottom - rise));
  AddBottomArc(*path, r, rise, false);
  path->AddLine(left, REAL(r.Bottom - rise), left, top + rd);
  path->CloseFigure();
  return path;
}

// The shape below r: its upper edge is the very arc that closes NewArcBottomPath for the same r
// and rise, so the two meet without a gap. It reaches one height of r further down, to r.Bottom +
// h.
std::unique_ptr<TGPGraphicsPath> NewArcTopPath(const TRect& r, int radius, int rise) {
  auto path = std::make_unique<TGPGraphicsPath>(FillModeAlternate);
  const int h = r.Bottom - r.Top;
  const REAL d = 2.0f * radius, rd = REAL(radius);
  const REAL left = REAL(r.Left), right = REAL(r.Right), bottom = REAL(r.Bottom + h);
  AddBottomArc(*path, r, rise, true);
  path->AddLine(right, REAL(r.Bottom - rise), right, bottom - rd);
  path->AddArc(right - d, bottom - d, d, d, 0, 90);
  path->AddArc(left, bottom - d, d, d, 90, 90);
  path->AddLine(left, bottom - rd, left, REAL(r.Bottom - rise));
  path->CloseFigure();
  return path;
}

// Two outlines in one path, the inner one 2 pixels in on each side. Alternate filling leaves the
// area inside both empty, so a fill paints only the ring between them.
std::unique_ptr<TGPGraphicsPath> NewDoubleRoundedPath(const TRect& r, int radius, TFillRoundingType kind) {
  auto path = std::make_unique<TGPGraphicsPath>(FillModeAlternate);
  const REAL d = 2.0f * radius, rd = REAL(radius);
  AddRoundedOutline(kind, path.get(), REAL(r.Left), REAL(r.Top), REAL(r.Right - r.Left), REAL(r.Bottom - r.Top), d,
                    rd);
  path->CloseFigure();
  path->StartFigure();
  AddRoundedOutline(kind, path.get(), REAL(r.Left + 2), REAL(r.Top + 2), REAL(r.Right - r.Left - 4),
                    REAL(r.Bottom - r.Top - 4), d, rd);
  path->CloseFigure();
  return path;
}

// ---------------------------------------------------------------- TGDIPButton

TGDIPButton::TGDIPButton() { font_.on_change = [this] { Changed(); }; }

void TGDIPButton::Changed() {
  if (OnChange) OnChange(this);
}

// A null source or one of another class is ignored, without a notification.
void TGDIPButton::Assign(const TObject* source) {
  const auto* other = dynamic_cast<const TGDIPButton*>(source);
  if (!other) return;
  // One notification for the whole copy.
  const auto keep = std::move(font_.on_change);
  // Detached so that the font's copy does not notify by itself. The object's own handler is put
  // back afterwards, and the single Changed() comes after layout and spacing are set, so a
  // listener sees the complete copy.
  font_.on_change = nullptr;
  font_.Assign(other->font_);
  font_.on_change = keep;
  layout_ = other->layout_;
  spacing_ = other->spacing_;
  Changed();
}

// Setting the current value again raises no OnChange.
void TGDIPButton::SetLayout(TGDIPButtonLayout v) {
  if (layout_ == v) return;
  layout_ = v;
  Changed();
}

void TGDIPButton::SetSpacing(int v) {
  if (spacing_ == v) return;
  spacing_ = v;
  Changed();
}

// Returns false for a name it does not know, but throws when the name is Layout and the value is
// not one of the four identifiers.
bool TGDIPButton::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  // The index found here is cast to TGDIPButtonLayout, so the names must keep the order of that
  // enumeration.
  static const char* const kLayouts[] = {"blPictureLeft", "blPictureRight", "blPictureBottom", "blPictureTop"};
  if (name.rfind("Font.", 0) == 0) return font_.SetLayoutProperty(name.substr(5), v);
  if (name == "Spacing") {
    SetSpacing(AsInt(v));
    return true;
  }
  if (name != "Layout") return false;
  for (int i = 0; i < 4; ++i) {
    if (v.kind == LayoutValue::Kind::Ident && v.text == kLayouts[i]) {
      SetLayout(static_cast<TGDIPButtonLayout>(i));
      return true;
    }
  }
  throw LayoutValueError{"a button layout is expected"};
}

void TGDIPButton::DrawButtonFace(const TGDIPButton& appearance, TGPGraphics* g, const String& caption,
                                 TGDIPPicture* picture, int L, int T, int W, int H, int hi, int vi, TColor color,
                                 TColor color_down, bool down, bool shadow, bool bevel, TColor bevel_color) {
  if (!g) return;
  // The pressed colour is used only while down, and clNone there means a darkened version of the
  // normal colour. The shades made by S all derive from this choice.
  const TColor face = !down ? color : color_down == clNone ? DarkenedFaceColor(color) : color_down;
  const auto S = [face](int n) { return Opaque(ShiftColorBrightness(face, n)); };

  if (shadow) {
    const auto path = NewRoundedRectPath(MakeRect(REAL(L + hi + 2), REAL(T + vi + 2), REAL(W - 4 - 2 * hi),
                                                  REAL(H - 2 - 2 * vi)),
                                         8, rtBoth);
    TGPPathGradientBrush brush(path.get());
    brush.SetWrapMode(WrapModeClamp);
    // In a path gradient position 0 is the outline and 1 the centre, so the shadow fades from
    // transparent to its full alpha of 180 within the outer tenth.
    const ARGB colors[3] = {0, MakeColor(180, 0, 0, 0), MakeColor(180, 0, 0, 0)};
    const REAL positions[3] = {0, 0.1f, 1};
    brush.SetInterpolationColors(colors, positions, 3);
    g->FillPath(&brush, path.get());
    // Everything below uses the reduced size, which leaves the shadow visible at the right and
    // bottom. With W = 100, H = 40 and no insets, the shadow ends at 98 and 40, the face at 93 and
    // 36.
    H -= 4;
    W -= 6;
  }

  // b is the rise of the arc between the two halves and m the height of the middle line. H = 36
  // gives b = 6 and m = 18, so the band covers rows 12 to 24.
  const int b = H / 6, m = H / 2;
  {
    // Painted first, beneath both halves, so that edge pixels they cover only partly along the
    // shared arc blend with this shade.
    TGPSolidBrush band(S(-40));
    g->FillRectangle(&band, REAL(L + hi), REAL(T + m - b), REAL(W - 1 - 2 * hi), REAL(2 * b));
  }
  const TRect upper{L + hi, T + vi, L + W - 1 - hi, T + m};
  {
    const auto path = NewArcTopPath(upper, 8, b);
    // The brush rectangle is slightly larger than the filled shape because a linear gradient
    // repeats outside its rectangle, which would put the opposite end's colour on an edge row.
    TGPLinearGradientBrush brush(MakeRect(REAL(L + hi - 1), REAL(T + m - b - 1), REAL(W - 2 * hi + 1), REAL(m + b + 2)),
                                 S(-40), S(220), LinearGradientModeVertical);
    brush.SetGammaCorrection(true);
    const ARGB colors[3] = {S(-40), S(100), S(220)};
    const REAL positions[3] = {0, 0.9f, 1};
    // These three colours replace the two given to the constructor.
    brush.SetInterpolationColors(colors, positions, 3);
    g->FillPath(&brush, path.get());
  }
  {
    const auto path = NewArcBottomPath(upper, 8, b);
    TGPLinearGradientBrush brush(MakeRect(REAL(L + hi - 1), REAL(T + vi - 1), REAL(W - 2 * hi + 1), REAL(m + 3)),
                                 S(220), Opaque(face), LinearGradientModeVertical);
    brush.SetGammaCorrection(true);
    const ARGB colors[3] = {S(220), S(100), Opaque(face)};
    const REAL positions[3] = {0, 0.2f, 1};
    brush.SetInterpolationColors(colors, positions, 3);
    g->FillPath(&brush, path.get());
  }
  if (bevel) {
    const auto ring = NewDoubleRoundedPath(TRect{L + hi, T + vi + 1, L + W - 1 - hi, T + H - 1 - vi}, 7, rtBoth);
    // The alpha of 160 lets the gradients show through the ring.
    TGPSolidBrush brush(MakeColor(160, bevel_color));
    g->FillPath(&brush, ring.get());
  }

  const bool has_picture = picture && !picture->Empty();
  if (has_picture) picture->LoadImageData();
  const int pw = has_picture ? picture->Width() : 0, ph = has_picture ? picture->Height() : 0;
  const int spacing = appearance.Spacing();
  const TGDIPButtonLayout layout = appearance.Layout();
  TGPPointF p;
  TGPRectF box;
  REAL caption_width = 0;
  if (!caption.empty()) {
    TGPRectF c = MakeRect(REAL(L + hi), REAL(T + vi), REAL(W - 2 * hi), REAL(H - vi));
    if (down) {
      c.X += 1;
      c.Y += 1;
    }
    if (has_picture) {
      // The picture's share is taken off before measuring, so the caption is centred in what
      // remains and the switch below then makes room on the picture's side.
      if (layout == blPictureLeft || layout == blPictureRight) c.Width -= REAL(pw + spacing);
      else c.Height -= REAL(ph + spacing);
    }
    CaptionFont font(appearance.Font());
    const WideString text = ToWideString(caption);
    g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    g->MeasureString(text, -1, &font.gp_font, c, &font.format, box);
    p = MakePoint(c.X + (c.Width - box.Width) / 2, c.Y + (c.Height - box.Height) / 2);
    caption_width = box.Width;
    if (has_picture) {
      switch (layout) {
        // Caption and picture end up centred as a group. With L = 0, W = 94, no insets, a 16 pixel
        // picture, spacing 4 and a 40 pixel caption, p.X goes from 17 to 37 and the picture is
        // drawn at 17, leaving 17 free on both sides.
        case blPictureLeft: p.X = std::max(p.X, REAL(spacing)) + REAL(pw + spacing); break;
        case blPictureRight:
          if (REAL(spacing) > p.X) {
            p.X = REAL(spacing);
            // Only the picture's position uses this width. With W = 94, pw = 16 and spacing 4 it
            // is 70, which puts the picture at 78, ending at 94.
            caption_width = REAL(W - pw - 2 * spacing);
          }
          break;
        case blPictureBottom: break;
        case blPictureTop: p.Y += REAL(ph + spacing); break;
      }
    }
    font.format.SetHotkeyPrefix(HotkeyPrefixShow);
    g->DrawString(text, -1, &font.gp_font, MakeRect(p.X, p.Y, box.Width, box.Height), &font.format, &font.brush);
  }

  if (!has_picture) return;
  // The centred position holds on both axes without a caption. With one, the layout replaces one
  // axis and the other stays centred, including the pressed offset of 2.
  const int x0 = (W - pw) / 2 + (down ? 2 : 0);
  const int y0 = (H + vi - ph) / 2 + (down ? 2 : 0);
  double x = L + x0, y = T + y0;
  if (!caption.empty()) {
    switch (layout) {
      case blPictureLeft: x = p.X - pw - spacing; break;
      case blPictureRight: x = p.X + caption_width + spacing; break;
      case blPictureBottom: y = p.Y + box.Height + spacing; break;
      case blPictureTop: y = p.Y - ph - spacing; break;
    }
  }
  const int px = Round(x), py = Round(y);
  DrawImageKeyed(*picture, g, TRect{px, py, px + pw, py + ph});
}

// ---------------------------------------------------------------- TGDIPStatus

TGDIPStatus::TGDIPStatus() : fill_(std::make_unique<TGDIPFill>()) {
  // Both handlers capture this, so changes made directly to the owned fill or font also reach
  // OnChange.
  fill_->OnChange = [this](TObject*) { Changed(); };
  font_.on_change = [this] { Changed(); };
}

void TGDIPStatus::Changed() {
  if (OnChange) OnChange(this);
}

void TGDIPStatus::Assign(const TObject* source) {
  const auto* other = dynamic_cast<const TGDIPStatus*>(source);
  if (!other) return;
  fill_->Assign(other->fill_.get());
  font_.Assign(other->font_);
  Changed();
}

void TGDIPStatus::SetFill(const TGDIPFill& fill) {
  // Copies into the owned fill instead of replacing it, which keeps its OnChange handler attached.
  fill_->Assign(&fill);
  Changed();
}

void TGDIPStatus::SetFont(const TFont& font) {
  font_.Assign(font);
  Changed();
}

void TGDIPStatus::SetSpacing(int v) {
  if (spacing_ == v) return;
  spacing_ = v;
  Changed();
}

bool TGDIPStatus::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  if (name.rfind("Fill.", 0) == 0) return fill_->SetLayoutProperty(name.substr(5), v);
  if (name.rfind("Font.", 0) == 0) return font_.SetLayoutProperty(name.substr(5), v);
  if (name != "Spacing") return false;
  SetSpacing(AsInt(v));
  return true;
}

// Stores the size in Width and Height, which DrawStatus reads when use_measured_size is set, so
// this has to run first, and again after the caption, font or spacing changes. A null graphics
// leaves the old size.
void TGDIPStatus::MeasureStatus(TGPGraphics* graphics, const String& caption) {
  if (!graphics) return;
  CaptionFont font(font_);
  TGPRectF box;
  graphics->MeasureString(ToWideString(caption), -1, &font.gp_font, MakeRect(0, 0, 10000, 10000), &font.format, box);
  Height = Round(box.Height + 4);
  // Never narrower than high before the spacing is added, so a one-character caption still gets a
  // round badge. A text box of 8 by 15 with spacing 2 gives Height 19 and Width 19 + 4 = 23.
  Width = std::max(Height, Round(box.Width + 4)) + 2 * spacing_;
}

void TGDIPStatus::DrawStatus(TGPGraphics* graphics, int x, int y, int width, int height, bool use_measured_size,
                             const String& caption) {
  if (!graphics) return;
  const int w = use_measured_size ? Width : width;
  const int h = use_measured_size ? Height : height;
  CaptionFont font(font_);
  const WideString text = ToWideString(caption);
  TGPRectF box;
  graphics->MeasureString(text, -1, &font.gp_font, MakeRect(0, 0, 10000, 10000), &font.format, box);
  fill_->BeginUpdate();
  // Half the border width, taken off twice: a border of 2 makes a 40 pixel badge 38 wide. Without
  // a border colour nothing is taken off.
  const REAL b = fill_->BorderColor() != clNone ? REAL(fill_->BorderWidth()) / 2 : 0;
  const TGPRectF badge = MakeRect(REAL(x), REAL(y), w - 2 * b, h - 2 * b);
  // Half the height makes the ends semicircles. This overwrites whatever rounding the fill had,
  // and the gloss below reads the new value back.
  fill_->SetRounding(Round(badge.Height / 2));
  fill_->PaintFill(graphics, badge);
  fill_->EndUpdate();
  graphics->DrawString(text, -1, &font.gp_font,
                       MakePoint(x + spacing_ + (w - 2 * spacing_ - box.Width) / 2, y + (h - box.Height) / 2),
                       &font.format, &font.brush);
  // A white sheen over the upper half, fading from opacity 170 to 30. It is painted last, so it
  // also lies over the caption, and only its top corners are rounded, with the badge's own radius.
  TGDIPFill gloss;
  gloss.SetColor(0xFFFFFF);
  gloss.SetColorTo(0xFFFFFF);
  gloss.SetGradientType(gtVertical);
  gloss.SetOpacity(170);
  gloss.SetOpacityTo(30);
  gloss.SetRoundingType(rtTop);
  gloss.SetRounding(fill_->Rounding());
  gloss.PaintFill(graphics, MakeRect(REAL(x), REAL(y), w - 2 * b, (h - 2 * b) / 2));
}

}  // namespace quenvar
