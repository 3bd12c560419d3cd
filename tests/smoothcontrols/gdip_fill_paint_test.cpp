// Tests of the fill's painter on the recording device: what is painted, where,
// with which brush and in which order. Expectations are exact.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdiplus/recording_device.h"
#include "smoothcontrols/gdip_fill.h"

namespace quenvar::testing {
namespace {

using Lines = std::vector<std::string>;

// Members are initialised in declaration order, and graphics is built on device, so device has to
// stay first.
struct Recorded {
  gdip::RecordingDevice device;
  TGPGraphics graphics{device};
};

// Each call records on a new device, so the returned log holds the operations of this one paint.
// The fill belongs to the caller and keeps its settings, which is why later expectations in a test
// build on earlier setters. The rectangle PaintFill returns goes to result when a pointer is
// given.
Lines Paint(TGDIPFill& fill, const TGPRectF& rect, TGPRectF* result = nullptr) {
  Recorded r;
  const TGPRectF painted = fill.PaintFill(&r.graphics, rect);
  if (result) *result = painted;
  return r.device.Log();
}

// Gives a path in the same bracketed notation the device log uses, so outlines can be compared
// without painting.
std::string Ops(const TGPGraphicsPath& path) { return gdip::DescribePath(*path.NativeHandle()); }

// Binary mode keeps the PNG bytes unaltered. A file that can't be opened gives an empty string
// rather than a failure here, so a wrong image directory shows up only later, as missing DrawImage
// or Texture entries.
std::string PngBytes() {
  std::ifstream in(std::string(QUENVAR_TEST_IMAGES) + "/pattern.png", std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The outline of (0, 0, 100, 30) as a path: four explicit sides, the last one returning to the
// start, and then the close.
const char* const kBox = "[line(0, 0, 100, 0) line(100, 0, 100, 30) line(100, 30, 0, 30) line(0, 30, 0, 0) close]";

TEST(FillPaintTest, DefaultFillIsAVerticalGradientOverTheWholeRectangle) {
  TGDIPFill fill;
  TGPRectF result;
  // The brush rectangle is the painted one grown by a pixel on each side: origin 0 - 1, size 100 +
  // 2 by 30 + 2.
  EXPECT_EQ(Paint(fill, MakeRect(0, 0, 100, 30), &result),
            Lines{"FillRectangle Linear((-1, -1, 102, 32) Vertical #FFC0C0C0-#FF808080 gamma) (0, 0, 100, 30)"});
  EXPECT_EQ(result, MakeRect(0, 0, 100, 30));
}

// For height 40 the upper half is 40 / 2 + 1 = 21 high and the lower starts at 40 / 2 - 1 = 19, so
// the two share the rows 19 and 20. The lower is painted second and wins there; its first row is
// then covered with solid ColorMirror.
TEST(FillPaintTest, MirrorHalvesOverlapAndTheLowerRepaintsItsSeamRow) {
  TGDIPFill fill;
  fill.SetColorMirror(0x00FF00);
  // TColor keeps red in the lowest byte, so 0x0000FF is red and appears in the log as the ARGB
  // value #FFFF0000.
  fill.SetColorMirrorTo(0x0000FF);
  fill.SetGradientMirrorType(gtVertical);
  EXPECT_EQ(Paint(fill, MakeRect(5, 0, 100, 40)),
            (Lines{"FillRectangle Linear((4, -1, 102, 23) Vertical #FFC0C0C0-#FF808080 gamma) (5, 0, 100, 21)",
                   "FillRectangle Linear((4, 18, 102, 23) Vertical #FF00FF00-#FFFF0000 gamma) (5, 19, 100, 21)",
                   "FillRectangle Solid(#FF00FF00) (5, 19, 100, 1)"}));
  // An odd height: h / 2 is not rounded.
  EXPECT_EQ(Paint(fill, MakeRect(0, 0, 10, 5))[1],
            "FillRectangle Linear((-1, 0.5, 12, 5.5) Vertical #FF00FF00-#FFFF0000 gamma) (0, 1.5, 10, 3.5)");
  // The default lower kind is solid: no seam row to repaint.
  fill.SetGradientMirrorType(gtSolid);
  // Entry 1 is the lower half. Its placement is the same as for a gradient: y = 20 - 1 and height
  // 20 + 1.
  EXPECT_EQ(Paint(fill, MakeRect(0, 0, 100, 40))[1], "FillRectangle Solid(#FF00FF00) (0, 19, 100, 21)");
  EXPECT_EQ(Paint(fill, MakeRect(0, 0, 100, 40)).size(), 2u);
}

// Without an end colour the start colour is painted solid, for a gradient as for a hatch. Without
// a start colour the half paints nothing, even when the end colour is set.
TEST(FillPaintTest, MissingColoursTurnAHalfSolidOrEmpty) {
  TGDIPFill fill;
  fill.SetColorTo(clNone);
  fill.SetOpacity(128);
  EXPECT_EQ(Paint(fill, MakeRect(0, 0, 100, 30)), Lines{"FillRectangle Solid(#80C0C0C0) (0, 0, 100, 30)"});
  fill.SetGradientType(gtHatch);
  EXPECT_EQ(Paint(fill, MakeRect(0, 0, 100, 30)), Lines{"FillRectangle Solid(#80C0C0C0) (0, 0, 100, 30)"});
  fill.SetColor(clNone);
  fill.SetColorTo(clWhite);
  EXPECT_EQ(Paint(fill, MakeRect(0, 0, 100, 30)), Lines{});
  fill.SetGradientType(gtRadial);
  EXPECT_EQ(Paint(fill, MakeRect(0, 0, 100, 30)), Lines{});
  // With the halves split, only the lower one paints.
  fill.SetColorMirror(clBlue);
  // The lower half starts at 30 / 2 - 1 = 14 and is 15 + 1 = 16 high. It is opaque although
  // Opacity is still 128, because that setting applies to the upper half's start colour.
  EXPECT_EQ(Paint(fill, MakeRect(0, 0, 100, 30)), Lines{"FillRectangle Solid(#FF0000FF) (0, 14, 100, 16)"});
}

TEST(FillPaintTest, EveryLinearKindAngleAndHatch) {
  struct Row {
    TGradientType kind;
    const char* brush;
  } rows[] = {
      {gtVertical, "Linear((-1, -1, 52, 22) Vertical #FF800000-#FFFFFFFF gamma)"},
      {gtHorizontal, "Linear((-1, -1, 52, 22) Horizontal #FF800000-#FFFFFFFF gamma)"},
      {gtForwardDiagonal, "Linear((-1, -1, 52, 22) ForwardDiagonal #FF800000-#FFFFFFFF gamma)"},
      {gtBackwardDiagonal, "Linear((-1, -1, 52, 22) BackwardDiagonal #FF800000-#FFFFFFFF gamma)"},
      {gtAngle, "Linear((-1, -1, 52, 22) angle 30 scalable #FF800000-#FFFFFFFF gamma)"},
      {gtSolid, "Solid(#FF800000)"},
      {gtHatch, "Hatch(DiagonalCross #FF800000 on #FFFFFFFF)"},
  };
  // Angle and hatch style are set for every row, so the expectations also show that the kinds
  // which don't use them ignore them.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.brush);
    TGDIPFill fill;
    fill.SetColor(clMaroon);
    fill.SetColorTo(clWhite);
    fill.SetGradientType(row.kind);
    fill.SetAngle(30);
    fill.SetHatchStyle(HatchStyleDiagonalCross);
    EXPECT_EQ(Paint(fill, MakeRect(0, 0, 50, 20)),
              Lines{std::string("FillRectangle ") + row.brush + " (0, 0, 50, 20)"});
  }
  // A texture belongs in this list because no background picture is assigned; the colours are not
  // used as a substitute.
  for (TGradientType nothing : {gtPath, gtNone, gtTexture}) {
    TGDIPFill fill;
    fill.SetGradientType(nothing);
    EXPECT_EQ(Paint(fill, MakeRect(0, 0, 50, 20)), Lines{}) << nothing;
  }
}

// Each arc is given by its bounding box, whose side is twice the radius: radius 4 makes boxes of
// 8, with the right ones at 40 - 8 = 32 and the lower ones at 20 - 8 = 12. Angles run clockwise
// from the positive x axis, so 180 sweeping 90 is the top-left corner. Sides between two arcs may
// be left out, since the path joins consecutive figures itself. A kind that matches no enumerator
// adds no segments, only the close.
TEST(FillPaintTest, RoundedOutlinesByKind) {
  struct Row {
    TFillRoundingType kind;
    const char* ops;
  } rows[] = {
      {rtBoth, "[arc(0, 0, 8, 8, 180, 90) arc(32, 0, 8, 8, 270, 90) arc(32, 12, 8, 8, 0, 90) "
               "arc(0, 12, 8, 8, 90, 90) close]"},
      {rtTop, "[arc(0, 0, 8, 8, 180, 90) arc(32, 0, 8, 8, 270, 90) line(40, 20, 0, 20) line(0, 20, 0, 4) close]"},
      {rtBottom, "[line(0, 0, 40, 0) line(40, 0, 40, 16) arc(32, 12, 8, 8, 0, 90) arc(0, 12, 8, 8, 90, 90) close]"},
      {rtLeft, "[arc(0, 0, 8, 8, 180, 90) line(40, 0, 40, 20) line(40, 20, 4, 20) arc(0, 12, 8, 8, 90, 90) close]"},
      {rtRight, "[line(0, 0, 36, 0) arc(32, 0, 8, 8, 270, 90) arc(32, 12, 8, 8, 0, 90) line(0, 20, 0, 0) close]"},
      {rtNone, "[line(0, 0, 40, 0) line(40, 0, 40, 20) line(40, 20, 0, 20) line(0, 20, 0, 0) close]"},
      {static_cast<TFillRoundingType>(6), "[close]"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.kind);
    EXPECT_EQ(Ops(*NewRoundedRectPath(MakeRect(0, 0, 40, 20), 4, row.kind)), row.ops);
  }
  // Without a radius every kind is the plain rectangle.
  for (int radius : {0, -3}) {
    EXPECT_EQ(Ops(*NewRoundedRectPath(MakeRect(0, 0, 40, 20), radius, rtBoth)),
              "[line(0, 0, 40, 0) line(40, 0, 40, 20) line(40, 20, 0, 20) line(0, 20, 0, 0) close]");
  }
}

// The halves of a 40 x 20 rectangle are 11 high, the lower starting at 9. Rounding of both ends is
// shared out: the upper half takes the top corners, the lower the bottom ones, and the seam stays
// square. A half with no corners to round still goes through FillPath, and each half sets
// antialiasing and puts the old mode back by itself.
TEST(FillPaintTest, RoundedHalvesRoundTheirOwnSideAntialiased) {
  const char* const upper_top =
      "[arc(0, 0, 6, 6, 180, 90) arc(34, 0, 6, 6, 270, 90) line(40, 11, 0, 11) line(0, 11, 0, 3) close]";
  // The lower half ends at 20, so the sides stop at 20 - 3 = 17 and the arc boxes start at 20 - 6
  // = 14.
  const char* const lower_bottom =
      "[line(0, 9, 40, 9) line(40, 9, 40, 17) arc(34, 14, 6, 6, 0, 90) arc(0, 14, 6, 6, 90, 90) close]";
  const char* const upper_none = "[line(0, 0, 40, 0) line(40, 0, 40, 11) line(40, 11, 0, 11) line(0, 11, 0, 0) close]";
  const char* const lower_none = "[line(0, 9, 40, 9) line(40, 9, 40, 20) line(40, 20, 0, 20) line(0, 20, 0, 9) close]";
  struct Row {
    TFillRoundingType kind;
    const char* upper;
    const char* lower;
  } rows[] = {
      {rtBoth, upper_top, lower_bottom},
      {rtTop, upper_top, lower_none},
      {rtBottom, upper_none, lower_bottom},
      {rtNone, upper_none, lower_none},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.kind);
    TGDIPFill fill;
    // With no end colour the upper half is solid, which leaves the outlines as the only thing that
    // varies between rows.
    fill.SetColorTo(clNone);
    fill.SetColorMirror(clWhite);
    fill.SetRounding(3);
    fill.SetRoundingType(row.kind);
    EXPECT_EQ(Paint(fill, MakeRect(0, 0, 40, 20)),
              (Lines{"SetSmoothingMode 4", std::string("FillPath Solid(#FFC0C0C0) ") + row.upper, "SetSmoothingMode 0",
                     "SetSmoothingMode 4", std::string("FillPath Solid(#FFFFFFFF) ") + row.lower,
                     "SetSmoothingMode 0"}));
  }
  // Left and right corners belong to both halves.
  TGDIPFill fill;
  fill.SetColorMirror(clWhite);
  fill.SetRounding(3);
  fill.SetRoundingType(rtLeft);
  const Lines lines = Paint(fill, MakeRect(0, 0, 40, 20));
  // Entry 0 switches the smoothing mode, so entry 1 is the upper half's fill. The search cuts off
  // the brush text and keeps the outline. The lower-left arc starts at 11 - 6 = 5: this half is
  // rounded at the seam as well.
  EXPECT_EQ(lines[1].substr(lines[1].find(") [") + 2),
            "[arc(0, 0, 6, 6, 180, 90) line(40, 0, 40, 11) line(40, 11, 3, 11) arc(0, 5, 6, 6, 90, 90) close]");
}

// A hatch is not split: one fill covers the full height of 20 and no lower half follows. The
// mirror colour still counts when the outline is chosen, so only the top corners are round.
TEST(FillPaintTest, HatchWithAMirrorColourIsOneHalfRoundedAsTheUpper) {
  TGDIPFill fill;
  fill.SetGradientType(gtHatch);
  fill.SetColorMirror(clWhite);
  fill.SetRounding(3);
  EXPECT_EQ(Paint(fill, MakeRect(0, 0, 40, 20)),
            (Lines{"SetSmoothingMode 4",
                   "FillPath Hatch(Horizontal #FFC0C0C0 on #FF808080) [arc(0, 0, 6, 6, 180, 90) "
                   "arc(34, 0, 6, 6, 270, 90) line(40, 20, 0, 20) line(0, 20, 0, 3) close]",
                   "SetSmoothingMode 0"}));
}

// The order is shadow, face, border. The shadow covers the full 100 x 30, while face and border
// use what is left after the offset, 95 x 25, which is also the rectangle returned. Border opacity
// 200 is the alpha C8 in the pen.
TEST(FillPaintTest, ShadowFillsTheWholeRectangleAndShrinksTheRest) {
  TGDIPFill fill;
  fill.SetShadowOffset(5);
  fill.SetBorderColor(clBlack);
  fill.SetBorderWidth(2);
  fill.SetBorderOpacity(200);
  TGPRectF result;
  EXPECT_EQ(Paint(fill, MakeRect(0, 0, 100, 30), &result),
            (Lines{std::string("FillPath PathGradient(") + kBox +
                       " centre (50, 15) #FFFFFFFF surround #FFFFFFFF blend [#00000000@0, #B4808080@0.1, "
                       "#B4808080@1] Clamp) " + kBox,
                   "FillRectangle Linear((-1, -1, 97, 27) Vertical #FFC0C0C0-#FF808080 gamma) (0, 0, 95, 25)",
                   "DrawPath Pen(#C8000000 2) [line(0, 0, 95, 0) line(95, 0, 95, 25) line(95, 25, 0, 25) "
                   "line(0, 25, 0, 0) close]"}));
  EXPECT_EQ(result, MakeRect(0, 0, 95, 25));
  // No shadow colour, no shadow and nothing taken off.
  fill.SetShadowColor(clNone);
  // The two operations left are the face and the border.
  EXPECT_EQ(Paint(fill, MakeRect(0, 0, 100, 30), &result).size(), 2u);
  EXPECT_EQ(result, MakeRect(0, 0, 100, 30));
}

// A width or height of 1 leaves no room for a face, so neither background nor shadow is painted
// and the rectangle comes back unreduced. The border becomes one line from (x, y) to (x + width, y
// + height), here (102, 4).
TEST(FillPaintTest, ThinRectanglePaintsOnlyTheBorderLine) {
  TGDIPFill fill;
  fill.SetShadowOffset(5);
  TGPRectF result;
  EXPECT_EQ(Paint(fill, MakeRect(2, 3, 100, 1), &result), Lines{});
  EXPECT_EQ(result, MakeRect(2, 3, 100, 1));
  fill.SetBorderColor(clRed);
  EXPECT_EQ(Paint(fill, MakeRect(2, 3, 100, 1)), Lines{"DrawLine Pen(#FFFF0000 1) (2, 3)-(102, 4)"});
  EXPECT_EQ(Paint(fill, MakeRect(2, 3, 1, 50)), Lines{"DrawLine Pen(#FFFF0000 1) (2, 3)-(3, 53)"});
  // A border of width 0 is none.
  fill.SetBorderWidth(0);
  EXPECT_EQ(Paint(fill, MakeRect(2, 3, 100, 1)), Lines{});
}

// An offset of 40 on a side of 30 leaves -10. The shadow is still painted, but face and border are
// both skipped, and the negative size is returned as it is, so callers can receive one.
TEST(FillPaintTest, ShadowLargerThanTheRectanglePaintsNoBackground) {
  TGDIPFill fill;
  fill.SetShadowOffset(40);
  fill.SetBorderColor(clRed);
  TGPRectF result;
  const Lines lines = Paint(fill, MakeRect(0, 0, 30, 30), &result);
  ASSERT_EQ(lines.size(), 1u);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(lines[0].rfind("FillPath PathGradient(", 0), 0u);
  EXPECT_EQ(result, MakeRect(0, 0, -10, -10));
}

// A radial half takes four steps: a solid base, a clip to the outline, the glow, and the clip's
// reset. The upper glow's ellipse starts half the height above the rectangle and is one and a half
// times as high, -15 and 45 for height 30, with its centre on the top edge. The end colour is at
// the centre, the start colour around it.
TEST(FillPaintTest, RadialHalves) {
  TGDIPFill fill;
  fill.SetGradientType(gtRadial);
  fill.SetColor(clWhite);
  fill.SetColorTo(clBlue);
  fill.SetOpacityTo(128);
  EXPECT_EQ(Paint(fill, MakeRect(0, 0, 100, 30)),
            (Lines{std::string("FillPath Solid(#FFFFFFFF) ") + kBox, std::string("SetClip Replace ") + kBox,
                   "FillRectangle PathGradient([ellipse(0, -15, 100, 45)] centre (50, 0) #800000FF surround "
                   "#FFFFFFFF Clamp) (0, 0, 100, 30)",
                   "ResetClip"}));
  // No end colour: a glow of the start colour on itself.
  fill.SetColorTo(clNone);
  // Entry 2 is the glow. The start colour stands in for the end colour but takes the end opacity,
  // hence alpha 80.
  EXPECT_EQ(Paint(fill, MakeRect(0, 0, 100, 30))[2],
            "FillRectangle PathGradient([ellipse(0, -15, 100, 45)] centre (50, 0) #80FFFFFF surround #FFFFFFFF "
            "Clamp) (0, 0, 100, 30)");

  // The lower half glows from the middle of its bottom edge, colours the other way round.
  TGDIPFill split;
  split.SetColorTo(clNone);
  split.SetColorMirror(clRed);
  split.SetColorMirrorTo(clYellow);
  split.SetGradientMirrorType(gtRadial);
  split.SetRounding(2);
  const Lines lines = Paint(split, MakeRect(0, 0, 100, 30));
  // Three entries come from the solid rounded upper half with its two mode switches, and four from
  // the radial lower half, which begins at entry 3.
  ASSERT_EQ(lines.size(), 7u);
  const char* const lower =
      "[line(0, 14, 100, 14) line(100, 14, 100, 28) arc(96, 26, 4, 4, 0, 90) arc(0, 26, 4, 4, 90, 90) close]";
  EXPECT_EQ(lines[3], std::string("FillPath Solid(#FFFFFF00) ") + lower);
  EXPECT_EQ(lines[4], std::string("SetClip Replace ") + lower);
  // The half is 16 high, so the ellipse is 24 high, and it begins at the half's own top, 14.
  // ColorMirror is at the centre and ColorMirrorTo around it, the reverse of the upper half.
  EXPECT_EQ(lines[5],
            "FillRectangle PathGradient([ellipse(0, 14, 100, 24)] centre (50, 30) #FFFF0000 surround #FFFFFF00 "
            "Clamp) (0, 14, 100, 16)");
  EXPECT_EQ(lines[6], "ResetClip");
}

TEST(FillPaintTest, TheRectangleOfEachPicturePosition) {
  TGDIPPicture picture;
  picture.Assign(TPicture{PngBytes()});
  const TRect r{10, 20, 110, 50};  // dx = 47, dy = 13 for 6 x 4
  struct Row {
    TFillPicturePosition position;
    int width, height;
    const char* dest;
  } rows[] = {
      {ppTopLeft, 6, 4, "(10, 20, 6, 4)"},       {ppTopCenter, 6, 4, "(57, 20, 6, 4)"},
      {ppTopRight, 6, 4, "(104, 20, 6, 4)"},     {ppBottomLeft, 6, 4, "(10, 46, 6, 4)"},
      {ppBottomCenter, 6, 4, "(57, 46, 6, 4)"},  {ppBottomRight, 6, 4, "(104, 46, 6, 4)"},
      {ppStretched, 6, 4, "(10, 20, 100, 30)"},  {ppCenterLeft, 6, 4, "(10, 33, 6, 4)"},
      {ppCenterCenter, 6, 4, "(57, 33, 6, 4)"},  {ppCenterRight, 6, 4, "(104, 33, 6, 4)"},
      {ppCustom, 6, 4, "(-3, 7, 6, 4)"},
      // Wider and higher than R: the offsets truncate toward zero (-5 / 2 = -2).
      {ppCenterCenter, 105, 35, "(8, 18, 105, 35)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.position);
    Recorded rec;
    // Every row passes (-3, 7), but only ppCustom uses it, as an absolute position and not as an
    // offset from R. ppStretched ignores the size passed and fills R.
    PlaceFillPicture(&rec.graphics, picture, row.position, r, -3, 7, row.width, row.height);
    EXPECT_EQ(rec.device.Log(), Lines{std::string("DrawImage 6x4 (0, 0, 6, 4) -> ") + row.dest});
  }
  Recorded rec;
  // Neither a tiled position nor an empty picture draws here; one log serves both calls and must
  // stay empty. Tiling is done by the texture brush instead.
  PlaceFillPicture(&rec.graphics, picture, ppTiled, r, 0, 0, 6, 4);
  TGDIPPicture empty;
  PlaceFillPicture(&rec.graphics, empty, ppTopLeft, r, 0, 0, 6, 4);
  EXPECT_EQ(rec.device.Log(), Lines{});
}

TEST(FillPaintTest, PicturesGoInTheShadowReducedRectangleRounded) {
  TGDIPFill fill;
  fill.SetColor(clNone);
  fill.Picture().Assign(TPicture{PngBytes()});
  fill.SetPicturePosition(ppBottomRight);
  // Position and size are rounded separately, halves going to the even number: (0.5, 1.5, 20.5,
  // 10) becomes (0, 2, 20, 10). The picture then sits at 20 - 6 = 14 and 12 - 4 = 8.
  EXPECT_EQ(Paint(fill, MakeRect(0.5, 1.5, 20.5, 10)), Lines{"DrawImage 6x4 (0, 0, 6, 4) -> (14, 8, 6, 4)"});
  fill.SetShadowOffset(5);
  fill.SetShadowColor(clNone);  // no shadow painted: nothing taken off
  EXPECT_EQ(Paint(fill, MakeRect(0, 0, 20, 10)).back(), "DrawImage 6x4 (0, 0, 6, 4) -> (14, 6, 6, 4)");
  fill.SetShadowColor(clGray);
  fill.SetPictureSize(psCustom);
  fill.SetPictureWidth(8);
  fill.SetPictureHeight(2);
  // The shadow takes 5 off each side, leaving 15 x 5, so the 8 x 2 picture lands at (7, 3). It is
  // the last entry because the shadow is painted before it.
  EXPECT_EQ(Paint(fill, MakeRect(0, 0, 20, 10)).back(), "DrawImage 6x4 (0, 0, 6, 4) -> (7, 3, 8, 2)");
  // The picture also shows on a rectangle one pixel high.
  fill.SetShadowColor(clNone);
  // The picture is not cut to the rectangle: 1 - 2 puts its top at -1.
  EXPECT_EQ(Paint(fill, MakeRect(0, 0, 20, 1)).back(), "DrawImage 6x4 (0, 0, 6, 4) -> (12, -1, 8, 2)");
}

TEST(FillPaintTest, BackgroundPictureOnlyWithTexture) {
  TGDIPFill fill;
  fill.BackGroundPicture().Assign(TPicture{PngBytes()});
  fill.SetBackGroundPicturePosition(ppTiled);
  // Another kind: the background picture is not drawn at all.
  EXPECT_EQ(Paint(fill, MakeRect(0, 0, 20, 10)).size(), 1u);
  fill.SetGradientType(gtTexture);
  EXPECT_EQ(Paint(fill, MakeRect(0, 0, 20, 10)), Lines{"FillRectangle Texture(6x4 Tile) (0, 0, 20, 10)"});
  fill.SetRounding(2);
  // Entry 0 is the switch to antialiasing that a rounded outline brings with it.
  EXPECT_EQ(Paint(fill, MakeRect(0, 0, 20, 10))[1],
            "FillPath Texture(6x4 Tile) [arc(0, 0, 4, 4, 180, 90) arc(16, 0, 4, 4, 270, 90) "
            "arc(16, 6, 4, 4, 0, 90) arc(0, 6, 4, 4, 90, 90) close]");
  fill.SetRounding(0);
  // Placed once: the texture half has no picture to tile.
  fill.SetBackGroundPicturePosition(ppCustom);
  fill.SetBackGroundPictureLeft(3);
  fill.SetBackGroundPictureTop(4);
  EXPECT_EQ(Paint(fill, MakeRect(0, 0, 20, 10)), Lines{"DrawImage 6x4 (0, 0, 6, 4) -> (3, 4, 6, 4)"});
  // Background first, then the picture.
  fill.Picture().Assign(TPicture{PngBytes()});
  EXPECT_EQ(Paint(fill, MakeRect(0, 0, 20, 10)),
            (Lines{"DrawImage 6x4 (0, 0, 6, 4) -> (3, 4, 6, 4)", "DrawImage 6x4 (0, 0, 6, 4) -> (0, 0, 6, 4)"}));
}

TEST(FillPaintTest, PaintingChangesNothingAndRestoresTheSmoothingMode) {
  TGDIPFill fill;
  // Rounding makes the painter change the smoothing mode; without it there would be nothing to
  // restore. It is set before OnChange is attached, so the setter itself isn't counted.
  fill.SetRounding(4);
  int changes = 0;
  fill.OnChange = [&](TObject*) { ++changes; };
  Recorded r;
  r.graphics.SetSmoothingMode(SmoothingModeHighSpeed);
  fill.PaintFill(&r.graphics, MakeRect(0, 0, 50, 20));
  EXPECT_EQ(r.graphics.GetSmoothingMode(), SmoothingModeHighSpeed);
  EXPECT_EQ(changes, 0);
  // Without a graphics object nothing is painted and the rectangle comes back unchanged.
  EXPECT_EQ(fill.PaintFill(nullptr, MakeRect(0, 0, 5, 5)), MakeRect(0, 0, 5, 5));
}

}  // namespace
}  // namespace quenvar::testing
