// Smooth controls: the fill's painter, the rounded-rectangle path and the
// placement of a fill's pictures.
#include "smoothcontrols/gdip_fill.h"

#include <cmath>

namespace quenvar {

namespace {

// The class library's Round: halves to even.
int Round(REAL v) { return static_cast<int>(std::nearbyint(v)); }

// A corner of the outline, clockwise from the top-left.
struct Corner {
  REAL x, y;              // the corner point
  REAL arc_x, arc_y;      // the d x d square of its arc
  REAL start;             // the arc's start angle
  REAL start_x, start_y;  // where the outline reaches the corner
};

// Corners are numbered clockwise from the top-left: 0 top-left, 1 top-right, 2 bottom-right, 3
// bottom-left. The table in AddRoundedOutline must keep this order, or the wrong corners are
// rounded.
bool Rounds(TFillRoundingType kind, int corner) {
  switch (kind) {
    case rtNone: return false;
    case rtTop: return corner == 0 || corner == 1;
    case rtBottom: return corner == 2 || corner == 3;
    case rtBoth: return true;
    case rtLeft: return corner == 0 || corner == 3;
    case rtRight: return corner == 1 || corner == 2;
  }
  return false;
}

// The halves of a split fill round only the corners on their own side.
TFillRoundingType HalfKind(TFillRoundingType kind, bool lower) {
  switch (kind) {
    case rtTop: return lower ? rtNone : rtTop;
    case rtBottom: return lower ? rtBottom : rtNone;
    case rtBoth: return lower ? rtBottom : rtTop;
    default: return kind;
  }
}

ARGB Argb(int opacity, TColor color) { return MakeColor(static_cast<std::uint8_t>(opacity), color); }

}  // namespace

// ---------------------------------------------------------------- paths

void AddRoundedOutline(TFillRoundingType kind, TGPGraphicsPath* path, REAL x, REAL y, REAL width, REAL height,
                       REAL diameter, REAL radius) {
  if (kind < rtNone || kind > rtRight || !path) return;
  // Arcs of no extent would leave the outline to the layer's view of an
  // empty arc; sharp corners give the same rectangle.
  const bool round = radius > 0 && diameter > 0;
  const REAL d = diameter, r = round ? radius : 0;
  const REAL right = x + width, bottom = y + height;
  // A start point is where a clockwise walk first touches the corner, which for a rounded corner
  // is where its arc begins. A 100 x 40 rectangle at (0, 0) with radius 5 has them at (0, 5), (95,
  // 0), (100, 35) and (5, 40).
  const Corner corners[4] = {
      {x, y, x, y, 180, x, round && Rounds(kind, 0) ? y + r : y},
      {right, y, right - d, y, 270, round && Rounds(kind, 1) ? right - r : right, y},
      {right, bottom, right - d, bottom - d, 0, right, round && Rounds(kind, 2) ? bottom - r : bottom},
      {x, bottom, x, bottom - d, 90, round && Rounds(kind, 3) ? x + r : x, bottom},
  };
  for (int i = 0; i < 4; ++i) {
    const Corner& c = corners[i];
    if (round && Rounds(kind, i)) {
      // No line to the next corner is added here, because the path itself joins the end of an arc
      // to the start of what is added next.
      path->AddArc(c.arc_x, c.arc_y, d, d, c.start, 90);
      continue;
    }
    // The modulo leads the bottom-left corner back to the top-left one. Stopping at the next
    // corner's start point leaves room for the arc of a rounded neighbour.
    const Corner& next = corners[(i + 1) % 4];
    path->AddLine(c.x, c.y, next.start_x, next.start_y);
  }
}

std::unique_ptr<TGPGraphicsPath> NewRoundedRectPath(const TGPRectF& rect, int radius, TFillRoundingType kind) {
  auto path = std::make_unique<TGPGraphicsPath>(FillModeAlternate);
  AddRoundedOutline(kind, path.get(), rect.X, rect.Y, rect.Width, rect.Height, 2.0f * radius,
                    static_cast<REAL>(radius));
  // A rounded last corner ends its arc short of the first corner's start. Closing supplies the
  // missing left edge, which a pen would otherwise leave open.
  path->CloseFigure();
  return path;
}

// ---------------------------------------------------------------- one half

void PaintFillRecord(const FillRecord& r) {
  TGPGraphics* g = r.graphics;
  if (!g) return;
  const auto fill = [&](const TGPBrush& brush) {
    if (r.fill_path) g->FillPath(&brush, r.path);
    else g->FillRectangle(&brush, r.rect);
  };
  // A linear gradient repeats outside its rectangle, so an edge row could pick up the colour of
  // the opposite end. One extra unit on each side keeps that out of the filled area: 100 x 20 at
  // (0, 0) becomes 102 x 22 at (-1, -1).
  const TGPRectF grown = MakeRect(r.rect.X - 1, r.rect.Y - 1, r.rect.Width + 2, r.rect.Height + 2);
  switch (r.kind) {
    case gtSolid: {
      fill(TGPSolidBrush(Argb(r.opacity, r.color)));
      return;
    }
    case gtVertical:
    case gtHorizontal:
    case gtForwardDiagonal:
    case gtBackwardDiagonal: {
      // Indexed by the distance from gtVertical, so this order must follow the enumeration, whose
      // four values must stay consecutive.
      static constexpr LinearGradientMode kModes[] = {LinearGradientModeVertical, LinearGradientModeHorizontal,
                                                      LinearGradientModeForwardDiagonal,
                                                      LinearGradientModeBackwardDiagonal};
      const ARGB c1 = Argb(r.opacity, r.color);
      TGPLinearGradientBrush brush(grown, c1, Argb(r.opacity_to, r.color_to), kModes[r.kind - gtVertical]);
      brush.SetGammaCorrection(true);
      fill(brush);
      // The row where the two halves meet takes the lower half's start colour.
      if (r.mirror) {
        const TGPSolidBrush seam(c1);
        g->FillRectangle(&seam, r.rect.X, r.rect.Y, r.rect.Width, 1);
      }
      return;
    }
    case gtAngle: {
      TGPLinearGradientBrush brush(grown, Argb(r.opacity, r.color), Argb(r.opacity_to, r.color_to),
                                   static_cast<REAL>(r.angle), true);
      brush.SetGammaCorrection(true);
      fill(brush);
      return;
    }
    case gtHatch: {
      fill(TGPHatchBrush(r.hatch, Argb(r.opacity, r.color), Argb(r.opacity_to, r.color_to)));
      return;
    }
    case gtTexture: {
      if (!r.texture) return;
      if (r.fill_path) FillPathWithPicture(*r.texture, g, r.path);
      else FillRectWithPicture(*r.texture, g, r.rect);
      return;
    }
    case gtRadial:  // painted by FillRadialHalf
    case gtPath:
    case gtNone:
      return;
  }
}

void TGDIPFill::FillGradientHalf(TGPGraphics* graphics, const TGPRectF& rect, bool mirror) {
  FillRecord r;
  r.graphics = graphics;
  r.rect = rect;
  r.kind = mirror ? gradient_mirror_type_ : gradient_type_;
  r.color = mirror ? color_mirror_ : color_;
  r.color_to = mirror ? color_mirror_to_ : color_to_;
  r.opacity = mirror ? opacity_mirror_ : opacity_;
  r.opacity_to = mirror ? opacity_mirror_to_ : opacity_to_;
  r.hatch = mirror ? hatch_style_mirror_ : hatch_style_;
  r.angle = angle_;
  // Only a tiled picture becomes a texture brush. For other positions the texture case paints
  // nothing and PaintFill places the picture later; PlaceFillPicture in turn skips ppTiled, so a
  // picture is not drawn both ways.
  r.texture = back_ground_picture_position_ == ppTiled ? back_ground_picture_.get() : nullptr;
  r.mirror = mirror;
  // The order matters: a missing start colour paints nothing whatever the end colour is. Only
  // after that does a missing end colour turn the kind, hatch and texture included, into a solid
  // fill.
  if (r.color == clNone) r.kind = gtNone;
  else if (r.color_to == clNone) r.kind = gtSolid;

  std::unique_ptr<TGPGraphicsPath> path;
  if (rounding_ != 0) {
    // Only ColorMirror decides the split, so a hatched or textured fill with
    // a ColorMirror rounds like an upper half all over.
    const TFillRoundingType kind = color_mirror_ == clNone ? rounding_type_ : HalfKind(rounding_type_, mirror);
    path = NewRoundedRectPath(rect, rounding_, kind);
    r.path = path.get();
    r.fill_path = true;
  }
  // Antialiasing is switched on just for a path, and the former mode is put back so that later
  // drawing on the same graphics is not affected.
  const SmoothingMode before = graphics->GetSmoothingMode();
  if (path) graphics->SetSmoothingMode(SmoothingModeAntiAlias);
  PaintFillRecord(r);
  if (path) graphics->SetSmoothingMode(before);
}

// Paints the whole shape in one colour, then a glow over it. An upper half glows in its end colour
// from the middle of the top edge, a lower half in its start colour from the middle of the bottom
// edge. The first layer is needed because the glow brush paints nothing outside its ellipse.
void TGDIPFill::FillRadialHalf(TGPGraphics* graphics, const TGPRectF& rect, TColor color, TColor color_to,
                               int opacity, int opacity_to, bool upper, int rounding,
                               TFillRoundingType rounding_kind) {
  const ARGB start = Argb(opacity, color), end = Argb(opacity_to, color_to);
  std::unique_ptr<TGPRegion> region;
  {
    const auto shape = NewRoundedRectPath(rect, rounding, rounding_kind);
    const TGPSolidBrush base(upper ? start : end);
    graphics->FillPath(&base, shape.get());
    region = std::make_unique<TGPRegion>(shape.get());
    // The glow is filled as a plain rectangle, so this clip is what keeps it inside the rounded
    // corners. It replaces the clip the graphics had, and ResetClip at the end leaves none.
    graphics->SetClip(region.get(), CombineModeReplace);
  }
  const REAL x = rect.X, y = rect.Y, w = rect.Width, h = rect.Height;
  TGPGraphicsPath ellipse(FillModeAlternate);
  // The ellipse is one and a half times as high as the half and hangs over its outer edge. With y
  // = 0 and h = 40 an upper half gets the span -20 to 40, a lower half 0 to 60.
  ellipse.AddEllipse(x, upper ? y - h / 2 : y, w, 1.5f * h);
  TGPPathGradientBrush glow(&ellipse);
  glow.SetCenterPoint(MakePoint(x + w / 2, upper ? y : y + h));
  glow.SetCenterColor(upper ? end : start);
  const ARGB surround = upper ? start : end;
  int count = 1;
  glow.SetSurroundColors(&surround, count);
  graphics->FillRectangle(&glow, rect);
  graphics->ResetClip();
}

// ---------------------------------------------------------------- the fill

TGPRectF TGDIPFill::PaintFill(TGPGraphics* graphics, const TGPRectF& rect) {
  const REAL x = rect.X, y = rect.Y;
  REAL w = rect.Width, h = rect.Height;
  if (!graphics) return rect;
  const bool border = border_width_ > 0 && border_color_ != clNone;
  // A rectangle exactly one unit wide or high gets at most a border line, with no shadow or fill,
  // yet its pictures are still placed below.
  if (h == 1 || w == 1) {
    if (border) {
      const TGPPen pen(Argb(border_opacity_, border_color_), static_cast<REAL>(border_width_));
      graphics->DrawLine(&pen, x, y, x + w, y + h);
    }
  } else {
    // The shadow fills all of rect, and the fill is then drawn smaller over it, so that a strip on
    // the right and at the bottom stays visible. An offset of 4 turns 100 x 40 into 96 x 36, which
    // is also the size returned.
    if (shadow_offset_ > 0 && shadow_color_ != clNone) {
      const auto path = NewRoundedRectPath(rect, rounding_, rounding_type_);
      TGPPathGradientBrush shadow(path.get());
      shadow.SetWrapMode(WrapModeClamp);
      // Positions run from the outline (0) to the centre (1): transparent at the very edge, the
      // full shadow colour from a tenth of the way inwards.
      const ARGB colors[3] = {0, Argb(180, shadow_color_), Argb(180, shadow_color_)};
      const REAL positions[3] = {0, 0.1f, 1};
      shadow.SetInterpolationColors(colors, positions, 3);
      graphics->FillPath(&shadow, path.get());
      w -= static_cast<REAL>(shadow_offset_);
      h -= static_cast<REAL>(shadow_offset_);
    }
    const TGPRectF area = MakeRect(x, y, w, h);
    if (w > 0 && h > 0) {
      if (gradient_type_ == gtHatch || gradient_type_ == gtTexture || color_mirror_ == clNone) {
        if (gradient_type_ != gtRadial) {
          FillGradientHalf(graphics, area, false);
        } else if (color_ != clNone) {
          FillRadialHalf(graphics, area, color_, color_to_ == clNone ? color_ : color_to_, opacity_, opacity_to_,
                         true, rounding_, rounding_type_);
        }
      } else {
        // The halves overlap by two rows; h / 2 is not rounded.
        const REAL h2 = h / 2;
        const TGPRectF upper = MakeRect(x, y, w, h - h2 + 1);
        // With y = 0 and h = 40 the upper half covers 0 to 21 and the lower 19 to 40. The lower
        // one is drawn last, so it lies on top in the shared rows.
        const TGPRectF lower = MakeRect(x, y + h2 - 1, w, h - h2 + 1);
        if (gradient_type_ != gtRadial) {
          FillGradientHalf(graphics, upper, false);
        } else if (color_ != clNone) {
          FillRadialHalf(graphics, upper, color_, color_to_ == clNone ? color_ : color_to_, opacity_, opacity_to_,
                         true, rounding_, rtTop);
        }
        if (gradient_mirror_type_ == gtRadial) {
          FillRadialHalf(graphics, lower, color_mirror_, color_mirror_to_ == clNone ? color_mirror_ : color_mirror_to_,
                         opacity_mirror_, opacity_mirror_to_, false, rounding_, rtBottom);
        } else {
          FillGradientHalf(graphics, lower, true);
        }
      }
      if (border) {
        // Stroked after both halves, so that neither paints over it, and along one outline of the
        // whole area, so that no line crosses the middle.
        const auto path = NewRoundedRectPath(area, rounding_, rounding_type_);
        const TGPPen pen(Argb(border_opacity_, border_color_), static_cast<REAL>(border_width_));
        graphics->DrawPath(&pen, path.get());
      }
    }
  }

  const int left = Round(x), top = Round(y);
  // The size is rounded by itself, not the far edge: x = 0.5 and w = 10.5 give left 0 and right
  // 10, although x + w is 11.
  const TRect r{left, top, left + Round(w), top + Round(h)};
  if (!back_ground_picture_->Empty()) {
    // Loading comes first because Width and Height only report the stored size. Bytes that do not
    // decode empty the picture, which PlaceFillPicture then skips.
    back_ground_picture_->LoadImageData();
    if (gradient_type_ == gtTexture) {
      PlaceFillPicture(graphics, *back_ground_picture_, back_ground_picture_position_, r, back_ground_picture_left_,
                       back_ground_picture_top_, back_ground_picture_->Width(), back_ground_picture_->Height());
    }
  }
  int width = 0, height = 0;
  if (!picture_->Empty()) {
    picture_->LoadImageData();
    width = picture_size_ == psOriginal ? picture_->Width() : picture_width_;
    height = picture_size_ == psOriginal ? picture_->Height() : picture_height_;
  }
  PlaceFillPicture(graphics, *picture_, picture_position_, r, picture_left_, picture_top_, width, height);
  return MakeRect(x, y, w, h);
}

// ---------------------------------------------------------------- pictures

void PlaceFillPicture(TGPGraphics* graphics, TGDIPPicture& picture, TFillPicturePosition position, const TRect& r,
                      int custom_left, int custom_top, int width, int height) {
  if (picture.Empty()) return;
  const int l = r.Left, t = r.Top, rt = r.Right, b = r.Bottom;
  // Half the spare room, cut towards zero. A picture larger than r gives a negative value and
  // hangs over on both sides: a width of 133 in 100 gives -16.
  const int dx = (rt - l - width) / 2, dy = (b - t - height) / 2;
  TRect d;
  switch (position) {
    case ppTopLeft: d = {l, t, l + width, t + height}; break;
    case ppTopCenter: d = {l + dx, t, l + dx + width, t + height}; break;
    case ppTopRight: d = {rt - width, t, rt, t + height}; break;
    case ppBottomLeft: d = {l, b - height, l + width, b}; break;
    case ppBottomCenter: d = {l + dx, b - height, l + dx + width, b}; break;
    case ppBottomRight: d = {rt - width, b - height, rt, b}; break;
    case ppTiled: return;
    case ppStretched: d = r; break;
    case ppCenterLeft: d = {l, t + dy, l + width, t + dy + height}; break;
    case ppCenterCenter: d = {l + dx, t + dy, l + dx + width, t + dy + height}; break;
    case ppCenterRight: d = {rt - width, t + dy, rt, t + dy + height}; break;
    case ppCustom: d = {custom_left, custom_top, custom_left + width, custom_top + height}; break;
    default: return;
  }
  DrawImageKeyed(picture, graphics, d);
}

}  // namespace quenvar
