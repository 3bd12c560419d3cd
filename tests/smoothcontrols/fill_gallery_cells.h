// Test support: one cell for every kind of fill, as the golden-image test and
// the gallery program both draw them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "smoothcontrols/gdip_fill.h"

namespace quenvar::testing {

struct FillCell {
  std::string name;
  // Sets up the fill (or fills: a cell may paint several, in order).
  std::vector<std::function<void(TGDIPFill&)>> fills;
  bool side_by_side = false;  // each fill in its own column of the cell
};

constexpr int kCellWidth = 120, kCellHeight = 30;

// picture: the bytes of a small image for the texture and picture cells.
inline std::vector<FillCell> FillGalleryCells(const std::string& picture) {
  const auto with_picture = [picture](TGDIPPicture& p) { p.Assign(TPicture{picture}); };
  const auto linear = [](TGradientType kind) {
    return [kind](TGDIPFill& f) {
      f.SetColor(clWhite);
      f.SetColorTo(0xC06000);
      f.SetGradientType(kind);
    };
  };
  std::vector<FillCell> cells = {
      {"default", {[](TGDIPFill&) {}}},
      {"solid, opacity 128", {[](TGDIPFill& f) {
         f.SetColor(clNavy);
         f.SetColorTo(clNone);
         f.SetOpacity(128);
       }}},
      {"vertical", {linear(gtVertical)}},
      {"horizontal", {linear(gtHorizontal)}},
      {"forward diagonal", {linear(gtForwardDiagonal)}},
      {"backward diagonal", {linear(gtBackwardDiagonal)}},
      {"angle 30", {[=](TGDIPFill& f) {
         linear(gtAngle)(f);
         f.SetAngle(30);
       }}},
      {"angle 135, opacity to 0", {[=](TGDIPFill& f) {
         linear(gtAngle)(f);
         f.SetAngle(135);
         f.SetOpacityTo(0);
       }}},
      {"hatch diagonal cross", {[](TGDIPFill& f) {
         f.SetGradientType(gtHatch);
         f.SetHatchStyle(HatchStyleDiagonalCross);
         f.SetColor(clMaroon);
         f.SetColorTo(clCream);
       }}},
      {"hatch 50 percent, rounded", {[](TGDIPFill& f) {
         f.SetGradientType(gtHatch);
         f.SetHatchStyle(HatchStyle50Percent);
         f.SetColor(clTeal);
         f.SetColorTo(clWhite);
         f.SetRounding(6);
       }}},
      {"texture, tiled", {[=](TGDIPFill& f) {
         f.SetGradientType(gtTexture);
         f.SetBackGroundPicturePosition(ppTiled);
         with_picture(f.BackGroundPicture());
       }}},
      {"texture, one picture centred", {[=](TGDIPFill& f) {
         f.SetGradientType(gtTexture);
         f.SetBackGroundPicturePosition(ppCenterCenter);
         with_picture(f.BackGroundPicture());
       }}},
      {"radial", {[](TGDIPFill& f) {
         f.SetGradientType(gtRadial);
         f.SetColor(0x804000);
         f.SetColorTo(0xFFE0C0);
         f.SetRounding(4);
       }}},
      {"mirror halves, rounding 2", {[](TGDIPFill& f) {
         f.SetColor(0xFFF8F0);
         f.SetColorTo(0xF5D8B0);
         f.SetColorMirror(0xE8C088);
         f.SetColorMirrorTo(0xF8E8D0);
         f.SetGradientMirrorType(gtVertical);
         f.SetRounding(2);
         f.SetBorderColor(0x906030);
       }}},
      {"mirror, radial lower", {[](TGDIPFill& f) {
         f.SetColor(0xF0F0F0);
         f.SetColorTo(0xC0C0C0);
         f.SetColorMirror(0x004080);
         f.SetColorMirrorTo(0x40C0FF);
         f.SetGradientMirrorType(gtRadial);
         f.SetRounding(8);
       }}},
      {"radial halves", {[](TGDIPFill& f) {
         f.SetGradientType(gtRadial);
         f.SetColor(0x400000);
         f.SetColorTo(0xFF8080);
         f.SetColorMirror(0x000040);
         f.SetColorMirrorTo(0x8080FF);
         f.SetGradientMirrorType(gtRadial);
       }}},
      {"shadow, border, rounding 8", {[](TGDIPFill& f) {
         f.SetColor(clWhite);
         f.SetColorTo(0xF0D0B0);
         f.SetShadowOffset(5);
         f.SetShadowColor(clBlack);
         f.SetBorderColor(0x804000);
         f.SetBorderWidth(2);
         f.SetRounding(8);
       }}},
      {"picture stretched", {[=](TGDIPFill& f) {
         with_picture(f.Picture());
         f.SetPicturePosition(ppStretched);
       }}},
      {"picture 40 x 20, centre right", {[=](TGDIPFill& f) {
         f.SetColor(clWhite);
         f.SetColorTo(clNone);
         with_picture(f.Picture());
         f.SetPictureSize(psCustom);
         f.SetPictureWidth(40);
         f.SetPictureHeight(20);
         f.SetPicturePosition(ppCenterRight);
       }}},
      {"border, rounding by kind", {}, true},
      {"pictures at the other positions", {}},
  };
  // Six outlines in one cell, one per rounding kind, side by side.
  for (int kind = rtNone; kind <= rtRight; ++kind) {
    cells[cells.size() - 2].fills.push_back([kind](TGDIPFill& f) {
      f.SetColor(clWhite);
      f.SetColorTo(clNone);
      f.SetBorderColor(clBlack);
      f.SetRounding(6);
      f.SetRoundingType(static_cast<TFillRoundingType>(kind));
    });
  }
  // The picture at every position but stretched over one background, with no
  // fill of its own (ppTiled draws nothing).
  cells.back().fills.push_back([](TGDIPFill& f) {
    f.SetColor(clWhite);
    f.SetColorTo(clNone);
  });
  for (int position = ppTopLeft; position <= ppCustom; ++position) {
    if (position == ppStretched) continue;
    cells.back().fills.push_back([=](TGDIPFill& f) {
      f.SetColor(clNone);
      with_picture(f.Picture());
      f.SetPicturePosition(static_cast<TFillPicturePosition>(position));
      f.SetPictureLeft(2);  // graphics coordinates: the cell's painter shifts them
      f.SetPictureTop(2);
    });
  }
  return cells;
}

// Paints a cell with its top-left at (x, y): the fills get (0, 0, width,
// height) as a control's fill does, the graphics moved to the cell.
inline void PaintGalleryCell(TGPGraphics& graphics, const FillCell& cell, REAL x, REAL y) {
  graphics.TranslateTransform(x, y);
  const int n = static_cast<int>(cell.fills.size());
  for (int i = 0; i < n; ++i) {
    TGDIPFill fill;
    cell.fills[i](fill);
    if (cell.side_by_side) {
      const REAL w = static_cast<REAL>(kCellWidth) / n;
      fill.PaintFill(&graphics, MakeRect(i * w + 1, 1, w - 2, kCellHeight - 2));
    } else {
      fill.PaintFill(&graphics, MakeRect(0, 0, kCellWidth, kCellHeight));
    }
  }
  graphics.TranslateTransform(-x, -y);
}

}  // namespace quenvar::testing
