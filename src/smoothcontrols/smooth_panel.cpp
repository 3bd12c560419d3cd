// Smooth controls: the panel's caption, presets, painting, HTML block and anchors.
#include "smoothcontrols/smooth_panel.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>

#include "platform/gdiplus/raster_device.h"
#include "smoothcontrols/smooth_detail.h"

namespace quenvar {

using smooth_detail::DrawCaptionText;
using smooth_detail::LocationOf;
using smooth_detail::Relink;
using smooth_detail::RoundEven;

// Paints a panel in three layers, the fill, a gradient caption and an HTML block, and finds the
// HTML anchor under the mouse. PaintPanel passes the caption's height to DrawCaptionHTML, which
// places the block and records its rectangle. HitTestAnchor repeats the HTML layout inside that
// rectangle, so it relies on an earlier paint. Mouse moves use it to choose the cursor and to set
// the flag that a mouse press checks first. Changes to the caption's fonts and picture, and to the
// fill, come back as repaint requests.
TSmoothPanelCaption::TSmoothPanelCaption(TControl* owner) : TSmoothCaption(owner) {
  Font.SetName("Tahoma");
  Font.SetSize(12);
  HTMLFont.SetName("Tahoma");
  Font.on_change = [this] { owner_->Invalidate(); };
  HTMLFont.on_change = [this] { owner_->Invalidate(); };
  picture_.OnChange = [this](TObject*) { owner_->Invalidate(); };
}

// Both fonts are copied as well, unlike in the label's caption; a null source or one of another
// type changes nothing.
void TSmoothPanelCaption::Assign(const TObject* source) {
  const auto* c = dynamic_cast<const TSmoothPanelCaption*>(source);
  if (!c) return;
  SetText(c->text_);
  SetLocation(c->location_);
  SetLeft(c->left_);
  SetTop(c->top_);
  SetColorStart(c->color_start_);
  SetColorEnd(c->color_end_);
  SetGradientType(c->gradient_type_);
  SetHatchStyle(c->hatch_style_);
  SetOpacityStart(c->opacity_start_);
  SetOpacityEnd(c->opacity_end_);
  picture_.Assign(&c->picture_);
  SetHTMLText(c->html_text_);
  SetHTMLLocation(c->html_location_);
  SetHTMLLeft(c->html_left_);
  SetHTMLTop(c->html_top_);
  SetHTMLURLColor(c->html_url_color_);
  SetHTMLShadowColor(c->html_shadow_color_);
  SetHTMLShadowOffset(c->html_shadow_offset_);
  HTMLFont.Assign(c->HTMLFont);
  Font.Assign(c->Font);
  owner_->Invalidate();
}

void TSmoothPanelCaption::SetHTMLFont(const TFont* v) {
  if (v && v != &HTMLFont) HTMLFont.Assign(*v);
}

void TSmoothPanelCaption::SetFont(const TFont* v) {
  if (v && v != &Font) Font.Assign(*v);
}

void TSmoothPanelCaption::SetPicture(const TGDIPPicture* v) {
  if (v != &picture_) picture_.Assign(v);
}

// The prefix tests match only at the start of the name, so "HTMLFont.Size" cannot be taken by the
// "Font." branch; it reaches HTMLFont as "Size". False tells the caller that the name is unknown.
bool TSmoothPanelCaption::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  if (name == "Text") SetText(AsString(v));
  else if (name == "Location") SetLocation(LocationOf(v));
  else if (name == "HatchStyle") SetHatchStyle(HatchStyleOf(v));
  else if (name.rfind("HTMLFont.", 0) == 0) return HTMLFont.SetLayoutProperty(name.substr(9), v);
  else if (name == "HTMLText") SetHTMLText(AsString(v));
  else if (name == "HTMLLocation") SetHTMLLocation(LocationOf(v));
  else if (name == "HTMLLeft") SetHTMLLeft(AsInt(v));
  else if (name == "HTMLTop") SetHTMLTop(AsInt(v));
  else if (name == "HTMLURLColor") SetHTMLURLColor(LayoutColor(v));
  else if (name == "HTMLShadowColor") SetHTMLShadowColor(LayoutColor(v));
  else if (name == "HTMLShadowOffset") SetHTMLShadowOffset(AsInt(v));
  else if (name.rfind("Font.", 0) == 0) return Font.SetLayoutProperty(name.substr(5), v);
  else if (name == "Left") SetLeft(AsInt(v));
  else if (name == "Top") SetTop(AsInt(v));
  else if (name.rfind("Picture.", 0) == 0) return picture_.SetLayoutProperty(name.substr(8), v);
  else if (name == "ColorStart") SetColorStart(LayoutColor(v));
  else if (name == "ColorEnd") SetColorEnd(LayoutColor(v));
  else if (name == "OpacityStart") SetOpacityStart(AsInt(v));
  else if (name == "OpacityEnd") SetOpacityEnd(AsInt(v));
  else if (name == "GradientType") SetGradientType(GradientTypeOf(v));
  else if (name == "LineColor") SetLineColor(LayoutColor(v));
  else return false;
  return true;
}

TSmoothPanel::TSmoothPanel(TComponent* owner) : TCustomControl(owner) {
  SetBounds(0, 0, 256, 128);
  fill_.OnChange = [this](TObject*) { Invalidate(); };
}

void TSmoothPanel::Assign(const TObject* source) {
  const auto* p = dynamic_cast<const TSmoothPanel*>(source);
  if (!p) return;
  Caption.Assign(&p->Caption);
  fill_.Assign(&p->fill_);
  Invalidate();
}

void TSmoothPanel::SetCaption(const TSmoothPanelCaption* v) {
  if (v && v != &Caption) Caption.Assign(v);
  Invalidate();
}

void TSmoothPanel::SetFill(const TGDIPFill* v) {
  if (v && v != &fill_) fill_.Assign(v);
  Invalidate();
}

// Overwrites the caption and fill colours from a table row. The gradient type is set before the
// index is checked, so an index outside 0..9, or 8, still makes the fill vertical but changes no
// colour. The empty row 8 keeps row 9 at its own index.
void TSmoothPanel::SetStylePreset(int index) {
  fill_.SetGradientType(gtVertical);
  struct Preset {
    TColor start, end, line, color, color_to, mirror, mirror_to, border;
    bool mirror_vertical;
  };
  static const Preset kPresets[10] = {
      {0, 0, 0, 0xFDEADA, 0xE4AE88, clNone, clNone, 0xDFD2C5, false},
      {0, 0, 0, 0xF7F3F3, 0xE6D8D8, clNone, clNone, 0x927476, false},
      {0, 0, 0, 0xCFF0EA, 0x8CC0B1, clNone, clNone, 0x6B7760, false},
      {0, 0, 0, 0xFFFFFF, 0xC9D1D5, clNone, clNone, 0x808080, false},
      {0xB0721C, 0x9F661A, 0xB0721C, 0xFAF1E9, 0xEDD8C7, 0xEDD8C7, 0xFFF2E7, 0xE3B28D, true},
      {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xCFC6C1, 0xC5BBB4, 0xC5BBB4, 0xECECE5, 0, true},
      {0, 0, 0, clBtnFace, clBtnFace, clNone, clNone, 0, false},
      {0, 0, 0, 0xFFFFFF, 0xD9E9EC, clNone, clNone, 0x828F92, false},
      {},
      {0xB0721C, 0x9F661A, 0xB0721C, 0xF6F1EE, 0xE7DCD5, 0xE7DCD5, 0xF4F4EE, 0x74706F, true},
  };
  if (index < 0 || index > 9 || index == 8) return;
  const Preset& p = kPresets[index];
  Caption.SetColorStart(p.start);
  Caption.SetColorEnd(p.end);
  Caption.SetLineColor(p.line);
  const bool border_first = index == 4 || index == 9;
  if (border_first) fill_.SetBorderColor(p.border);
  fill_.SetColor(p.color);
  fill_.SetColorTo(p.color_to);
  fill_.SetColorMirror(p.mirror);
  fill_.SetColorMirrorTo(p.mirror_to);
  // Rows without the flag leave the mirror direction at whatever an earlier preset or caller set.
  if (p.mirror_vertical) fill_.SetGradientMirrorType(gtVertical);
  if (!border_first) fill_.SetBorderColor(p.border);
}

namespace {

// The panel's placement on a rectangle: the left column and top row take
// its origin, the others the larger of the origin and the free room.
std::pair<int, int> PanelPlace(TSmoothLabelLocation location, const TGPRectF& r, int tw, int th) {
  // With r at (0, 0) sized 255 x 127 and text of 101 x 21, mx is 154, so x is 0, 77 or 154 and y
  // is 0, 53 or 106. Text 300 wide would leave -45, and the maximum with rx keeps it starting at
  // the origin instead.
  const int rx = RoundEven(r.X), ry = RoundEven(r.Y), rw = RoundEven(r.Width), rh = RoundEven(r.Height);
  const int mx = std::max(rx, rw - tw);
  const int column = location % 3, row = location / 3;
  const int x = column == 0 ? rx : column == 1 ? mx / 2 : mx;
  const int y = row == 0 ? ry : row == 1 ? (rh - th) / 2 : rh - th;
  return {x, y};
}

struct GdiFont {
  explicit GdiFont(const TFont& font)
      : family(ToWideString(font.Name())),
        font(&family, static_cast<REAL>(font.Size()),
             ((font.Style() & fsBold) ? 1 : 0) | ((font.Style() & fsItalic) ? 2 : 0) |
                 ((font.Style() & fsUnderline) ? 4 : 0),
             UnitPoint) {}
  // Must stay declared before font: members are built in declaration order, and font's initializer
  // takes the address of family.
  TGPFontFamily family;
  TGPFont font;
};

}  // namespace

// The caption comes before the HTML because its measured height decides how far down the HTML
// block starts.
void TSmoothPanel::PaintPanel(TGPGraphics* g) {
  if (Width() < 2 || Height() < 2) return;
  // A border needs its right and bottom lines inside the panel, so a 256 x 128 panel is filled as
  // 255 x 127; without a border the full size is used.
  const bool no_border = fill_.BorderColor() == clNone || fill_.BorderWidth() == 0;
  const int shrink = no_border ? 0 : 1;
  TGPRectF r = fill_.PaintFill(g, MakeRect(0, 0, REAL(Width() - shrink), REAL(Height() - shrink)));
  const int shadow = fill_.ShadowColor() == clNone ? 0 : fill_.ShadowOffset();
  // Stays 0 when there is no caption text, and the HTML block then gets the whole height.
  int th_int = 0;
  if (!Caption.Text().empty()) {
    GdiFont font(Caption.Font);
    g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    TGPRectF c = r;
    REAL pw = 0;
    // A corner picture moves the caption only when the caption sits in a corner of the same row;
    // centred captions keep the full area. A 32 wide picture at the top left shifts c.X by 32 and
    // sets pw to 32, since c.Width itself is not reduced; at the right, c.Width shrinks instead
    // and pw stays 0.
    if (!fill_.Picture().Empty()) {
      const int w = fill_.PictureSize() == psOriginal ? fill_.Picture().Width() : fill_.PictureWidth();
      const int loc = Caption.Location();
      const bool top_pair = loc == plTopLeft || loc == plTopRight;
      const bool bottom_pair = loc == plBottomLeft || loc == plBottomRight;
      switch (fill_.PicturePosition()) {
        case ppTopLeft:
          if (top_pair) c.X += w, pw = REAL(w);
          break;
        case ppTopRight:
          if (top_pair) c.Width -= w;
          break;
        case ppBottomLeft:
          if (bottom_pair) c.X += w, pw = REAL(w);
          break;
        case ppBottomRight:
          if (bottom_pair) c.Width -= w;
          break;
        default:
          break;
      }
    }
    TGPStringFormat format(0, 0);
    const WideString text = ToWideString(Caption.Text());
    TGPRectF box{};
    g->MeasureString(text, -1, &font.font, MakeRect(c.X, c.Y, c.Width - pw, c.Height), &format, box);
    const REAL tw = box.Width, th = box.Height;
    th_int = RoundEven(th);
    int x = Caption.Left(), y = Caption.Top();
    // A custom location keeps Left and Top as they are, with no allowance for the picture.
    if (Caption.Location() != plCustom) std::tie(x, y) = PanelPlace(Caption.Location(), c, RoundEven(tw), th_int);
    const ARGB start = MakeColor(static_cast<std::uint8_t>(Caption.OpacityStart()), Caption.ColorStart());
    const ARGB end = MakeColor(static_cast<std::uint8_t>(Caption.OpacityEnd()), Caption.ColorEnd());
    const TGPRectF layout = MakeRect(REAL(x), REAL(y), REAL(RoundEven(c.Width - 2 - pw)), REAL(Height() - 1 - shadow));
    DrawCaptionText(g, text, font.font, format, layout, REAL(x), REAL(y), tw, th, Caption.GradientType(),
                    Caption.HatchStyle(), Caption.Picture(), start, end);
    if (Caption.LineColor() != clNone) {
      const int loc = Caption.Location();
      const bool bottom = loc == plBottomLeft || loc == plBottomCenter || loc == plBottomRight;
      const REAL ly = bottom ? REAL(y - 2) : REAL(y) + th;
      TGPPen pen(MakeColor(255, Caption.LineColor()), 1.0f);
      // The second x is an end coordinate, not a length: with c.X 32 and c.Width 255 the line runs
      // from 34 to 253.
      g->DrawLine(&pen, REAL(RoundEven(c.X + 2)), ly, REAL(RoundEven(c.Width - 2)), ly);
    }
  }
  if (!Caption.HTMLText().empty()) DrawCaptionHTML(g, r, th_int, shadow);
}

// Shared by drawing and hit testing, so both lay the text out with the same settings; a difference
// would put anchors somewhere other than where they were drawn.
THtmlDrawArgs TSmoothPanel::HtmlArgs() const {
  THtmlDrawArgs args;
  args.shadow_offset = Caption.HTMLShadowOffset();
  args.anchor_color = Caption.HTMLURLColor();
  args.shadow_color = Caption.HTMLShadowColor();
  args.background_color = Color();
  args.pictures = picture_container_;
  args.line_spacing = 2;
  return args;
}

void TSmoothPanel::DrawCaptionHTML(TGPGraphics* g, TGPRectF r, int th, int shadow) {
  const int bw = fill_.BorderWidth();
  const bool custom = Caption.HTMLLocation() == plCustom;
  const int room = Width() - shadow - 2 * bw;
  THtmlDrawArgs args = HtmlArgs();
  args.measure_only = true;
  THtmlDrawResult measured;
  // Both forms give the same wrapping width: with room 254 and HTMLLeft 20, either 0..234 or
  // 20..254. The bottom of 10000 keeps the panel's height from limiting the measured height.
  const TRect measure = custom ? TRect{0, th, room - Caption.HTMLLeft(), 10000} : TRect{Caption.HTMLLeft(), th, room, 10000};
  DrawHtmlText(g, Caption.HTMLFont, Caption.HTMLText(), measure, args, measured);
  int xs = measured.width;
  const int ys = measured.height;
  // The block is placed in the height left under the caption, and th is added back to y below.
  // With height 127, th 20 and ys 27, the middle row gives (107 - 27) / 2 = 40, so the block
  // starts at 60.
  r.Height -= th;
  TRect block;
  if (custom) {
    const int x = Caption.HTMLLeft(), y = Caption.HTMLTop();
    if (x + xs > room - x) xs = room - x;
    block = TRect{x, y, x + xs, y + ys};
  } else {
    const auto [x, y] = PanelPlace(Caption.HTMLLocation(), r, xs, ys);
    block = TRect{x, y + th, x + xs, y + th + ys};
  }
  args.measure_only = false;
  THtmlDrawResult drawn;
  DrawHtmlText(g, Caption.HTMLFont, Caption.HTMLText(), block, args, drawn);
  // Kept for HitTestAnchor, which therefore answers for the last painted block, not for later
  // changes.
  html_rect_ = block;
}

String TSmoothPanel::HitTestAnchor(int x, int y) {
  const TRect& r = html_rect_;
  // Right and bottom edges are exclusive. The empty result means no anchor to both mouse handlers.
  if (x < r.Left || x >= r.Right || y < r.Top || y >= r.Bottom) return {};
  // Nothing is drawn in this mode: a one-pixel device measures as the panel paints.
  gdip::RasterDevice device(1, 1);
  TGPGraphics graphics(device);
  THtmlDrawArgs args = HtmlArgs();
  args.test_x = x;
  args.test_y = y;
  args.anchor_test = true;
  THtmlDrawResult result;
  DrawHtmlText(&graphics, Caption.HTMLFont, Caption.HTMLText(), r, args, result);
  return result.anchor;
}

// Remembers the caller's cursor so that UserMouseMove can restore it. The hand cursor is set
// through TControl::SetCursor directly, because going through here would make it the remembered
// one.
void TSmoothPanel::SetCursor(TCursor cursor) {
  TControl::SetCursor(cursor);
  remembered_cursor_ = cursor;
}

void TSmoothPanel::SetImages(TComponent* images) {
  if (!Relink(*this, images_, images)) return;
  Invalidate();
}

void TSmoothPanel::SetPictureContainer(TGDIPPictureContainer* container) {
  if (!Relink(*this, picture_container_, container)) return;
  Invalidate();
}

// Clears the pointers of a component being removed, since HtmlArgs would otherwise pass on a
// dangling container. They are set to null directly, without Relink, which would call back with
// the departing component.
void TSmoothPanel::Notification(TComponent* component, TOperation operation) {
  if (operation != opRemove) return;
  if (component == images_) images_ = nullptr;
  if (component == picture_container_) picture_container_ = nullptr;
}

void TSmoothPanel::UserMouseMove(int x, int y) {
  over_anchor_ = !HitTestAnchor(x, y).empty();
  TControl::SetCursor(over_anchor_ ? crHandPoint : remembered_cursor_);
}

void TSmoothPanel::UserMouseDown(int x, int y, ws::MouseButton button) {
  TCustomControl::UserMouseDown(x, y, button);
  // The flag comes from the last mouse move, so a press with no move over an anchor before it
  // fires nothing. The anchor is looked up again because the move keeps only the flag, not the
  // text.
  if (!over_anchor_) return;
  const String anchor = HitTestAnchor(x, y);
  if (!anchor.empty() && OnAnchorClick) OnAnchorClick(this, anchor);
}

void TSmoothPanel::Paint(ws::PaintDevice& device) {
  TGPGraphics graphics(&device);
  PaintPanel(&graphics);
}

bool TSmoothPanel::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  if (name.rfind("Caption.", 0) == 0) return Caption.SetLayoutProperty(name.substr(8), v);
  if (name.rfind("Fill.", 0) == 0) return fill_.SetLayoutProperty(name.substr(5), v);
  if (name == "Version") return true;
  if (name == "Cursor") {
    // The cursor is read back after the base class has handled the value; otherwise the first
    // mouse move off an anchor would restore an outdated one.
    const bool taken = TCustomControl::SetLayoutProperty(name, v);
    remembered_cursor_ = TControl::Cursor();
    return taken;
  }
  return TCustomControl::SetLayoutProperty(name, v) || bag_.Accept(name, v);
}

}  // namespace quenvar
