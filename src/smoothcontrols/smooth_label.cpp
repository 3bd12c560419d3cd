// Smooth controls: the label's caption and painting.
#include "smoothcontrols/smooth_label.h"

#include <cstdint>

#include "smoothcontrols/smooth_detail.h"

namespace quenvar {

using smooth_detail::DrawCaptionText;
using smooth_detail::LocationOf;
using smooth_detail::RoundEven;

// Holds the look of a label's text and paints it over an optional fill. Layout values and other
// labels come in through the setters, which ask the owning control to repaint when something
// changes. Painting then goes from Paint to PaintLabel, which fills the background unless the
// label is transparent, measures the text, turns the location into a position and hands both to
// DrawCaptionText. The measured size also spans linear gradients, so measuring has to come before
// drawing.
TSmoothLabelCaption::TSmoothLabelCaption(TControl* owner) : TSmoothCaption(owner) {
  // The size is set before on_change is attached: the label builds this caption as a member, so no
  // repaint is requested while the label is still under construction.
  Font.SetSize(20);
  Font.on_change = [this] { owner_->Invalidate(); };
  picture_.OnChange = [this](TObject*) { owner_->Invalidate(); };
}

void TSmoothLabelCaption::Assign(const TObject* source) {
  const auto* c = dynamic_cast<const TSmoothLabelCaption*>(source);
  // A null source or one of another type fails the cast and leaves the caption as it was.
  if (!c) return;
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
  SetText(c->text_);
  owner_->Invalidate();
}

void TSmoothLabelCaption::SetFont(const TFont* v) {
  if (v && v != &Font) Font.Assign(*v);
}

void TSmoothLabelCaption::SetPicture(const TGDIPPicture* v) {
  if (v != &picture_) picture_.Assign(v);
}

// Prefixes are cut by their length, so "Font.Size" reaches the font as "Size"; the nested object's
// answer is returned unchanged.
bool TSmoothLabelCaption::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  if (name == "Text") SetText(AsString(v));
  else if (name == "Location") SetLocation(LocationOf(v));
  else if (name.rfind("Font.", 0) == 0) return Font.SetLayoutProperty(name.substr(5), v);
  else if (name == "Left") SetLeft(AsInt(v));
  else if (name == "Top") SetTop(AsInt(v));
  else if (name.rfind("Picture.", 0) == 0) return picture_.SetLayoutProperty(name.substr(8), v);
  else if (name == "ColorStart") SetColorStart(LayoutColor(v));
  else if (name == "ColorEnd") SetColorEnd(LayoutColor(v));
  else if (name == "OpacityStart") SetOpacityStart(AsInt(v));
  else if (name == "OpacityEnd") SetOpacityEnd(AsInt(v));
  else if (name == "GradientType") SetGradientType(GradientTypeOf(v));
  else if (name == "HatchStyle") SetHatchStyle(HatchStyleOf(v));
  else return false;
  return true;
}

TSmoothLabel::TSmoothLabel(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 280, 50);
  fill_.OnChange = [this](TObject*) { Invalidate(); };
}

void TSmoothLabel::Assign(const TObject* source) {
  const auto* l = dynamic_cast<const TSmoothLabel*>(source);
  if (!l) return;
  fill_.Assign(&l->fill_);
  Caption.Assign(&l->Caption);
  SetTransparent(l->transparent_);
  SetWordWrap(l->word_wrap_);
  Invalidate();
}

void TSmoothLabel::SetFill(const TGDIPFill* v) {
  if (v && v != &fill_) fill_.Assign(v);
  Invalidate();
}

void TSmoothLabel::SetCaption(const TSmoothLabelCaption* v) {
  if (v && v != &Caption) Caption.Assign(v);
  Invalidate();
}

void TSmoothLabel::PaintLabel(TGPGraphics* g) {
  // The drawing area is one less than the size each way, so below 2 nothing would be left to draw
  // in.
  if (Width() < 2 || Height() < 2) return;
  TGPRectF r = MakeRect(0, 0, REAL(Width() - 1), REAL(Height() - 1));
  if (!transparent_) r = fill_.PaintFill(g, r);
  if (Caption.Text().empty()) return;
  const TFont& font = Caption.Font;
  TGPFontFamily family(ToWideString(font.Name()));
  // GDI+ style bits: bold 1, italic 2, underline 4, so bold with underline gives 5.
  const int style = ((font.Style() & fsBold) ? 1 : 0) | ((font.Style() & fsItalic) ? 2 : 0) |
                    ((font.Style() & fsUnderline) ? 4 : 0);
  TGPFont gp_font(&family, static_cast<REAL>(font.Size()), style, UnitPoint);
  TGPStringFormat format(word_wrap_ ? 0 : StringFormatFlagsNoWrap, 0);
  const WideString text = ToWideString(Caption.Text());
  TGPRectF box{};
  g->MeasureString(text, -1, &gp_font, r, &format, box);
  const REAL tw = box.Width, th = box.Height;
  int x = Caption.Left(), y = Caption.Top();
  if (Caption.Location() != plCustom) {
    // With r at 279 x 49 and text of 100 x 30, dx is 179 and dy is 19; location 4 is column 1, row
    // 1, and integer halving gives x 89, y 9.
    const int dx = RoundEven(r.Width) - RoundEven(tw), dy = RoundEven(r.Height) - RoundEven(th);
    const int column = Caption.Location() % 3, row = Caption.Location() / 3;
    x = column == 0 ? 0 : column == 1 ? dx / 2 : dx;
    y = row == 0 ? 0 : row == 1 ? dy / 2 : dy;
  }
  // The setters mask both opacities to 0..255, so the cast loses nothing.
  const ARGB start = MakeColor(static_cast<std::uint8_t>(Caption.OpacityStart()), Caption.ColorStart());
  const ARGB end = MakeColor(static_cast<std::uint8_t>(Caption.OpacityEnd()), Caption.ColorEnd());
  g->SetTextRenderingHint(TextRenderingHintAntiAlias);
  const REAL fx = REAL(x), fy = REAL(y);
  const TGPRectF layout = MakeRect(fx, fy, r.Width - fx, r.Height - fy);
  DrawCaptionText(g, text, gp_font, format, layout, fx, fy, tw, th, Caption.GradientType(), Caption.HatchStyle(),
                  Caption.Picture(), start, end);
}

void TSmoothLabel::Paint(ws::PaintDevice& device) {
  TGPGraphics graphics(&device);
  PaintLabel(&graphics);
}

// A name under "Caption." or "Fill." does not fall through to the base class or the bag, even when
// its object rejects it. "Version" is accepted and dropped.
bool TSmoothLabel::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  if (name.rfind("Caption.", 0) == 0) return Caption.SetLayoutProperty(name.substr(8), v);
  if (name.rfind("Fill.", 0) == 0) return fill_.SetLayoutProperty(name.substr(5), v);
  if (name == "Transparent") SetTransparent(AsBool(v));
  else if (name == "WordWrap") SetWordWrap(AsBool(v));
  else if (name == "Version") {
  } else return TGraphicControl::SetLayoutProperty(name, v) || bag_.Accept(name, v);
  return true;
}

}  // namespace quenvar
