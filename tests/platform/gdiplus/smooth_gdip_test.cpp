// The GDI+ object layer over the recording device: statuses kept in the wrappers,
// parameter checks, the graphics state, path geometry, fonts and the text routines
// of the panel caption renderer. Expectations are exact.
#include "platform/gdiplus/smooth_gdip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/gdiplus/recording_device.h"

namespace quenvar {
namespace {

using gdip::RecordingDevice;

// The device is declared before the graphics because members are built in declaration order and
// the graphics is bound to the device; destruction runs the other way round. A test that makes its
// own Recorded starts with an empty log, so it can compare the whole text.
struct Recorded {
  RecordingDevice device;
  TGPGraphics graphics{device};
};

// Dereferences the handle unchecked, so it is for paths whose native object was created. The
// reference lasts no longer than the wrapper it came from.
const gdip::GpPath& Native(const TGPGraphicsPath& path) { return *path.NativeHandle(); }

// Status recording -------------------------------------------------------------------

TEST(SmoothGdipStatus, FillRectangleSkipsEmptySizesAndPassesNegativeOnes) {
  Recorded r;
  TGPSolidBrush brush(MakeColor(255, 1, 2, 3));
  // A zero width, a zero height or a missing brush counts as nothing to do: the result is Ok and
  // no status is kept. That nothing was drawn is shown only by the log at the end.
  EXPECT_EQ(r.graphics.FillRectangle(&brush, 0, 0, 0, 10), Ok);
  EXPECT_EQ(r.graphics.FillRectangle(&brush, 0, 0, 10, 0), Ok);
  EXPECT_EQ(r.graphics.FillRectangle(nullptr, 0, 0, 10, 10), Ok);
  EXPECT_EQ(r.graphics.GetLastStatus(), Ok);
  // A negative width reaches the flat call, which refuses it and draws nothing.
  EXPECT_EQ(r.graphics.FillRectangle(&brush, 0, 0, -5, 10), InvalidParameter);
  EXPECT_EQ(r.graphics.GetLastStatus(), InvalidParameter);
  EXPECT_EQ(r.graphics.FillRectangle(&brush, MakeRect(1, 2, 3, 4)), Ok);
  // Ok leaves the failure that was kept.
  EXPECT_EQ(r.graphics.GetLastStatus(), InvalidParameter);
  // The comparison covers the whole log, so this single line also proves that the four calls
  // before the last one drew nothing.
  EXPECT_EQ(r.device.Text(), "FillRectangle Solid(#FF010203) (1, 2, 3, 4)");
}

TEST(SmoothGdipStatus, ConstructorsKeepTheCreatingStatusAndFailedObjectsDrawNothing) {
  Recorded r;
  // A rectangle of width 0 spans no area for a gradient, so creation is refused and the wrapper is
  // left with a null handle and the status that explains it.
  TGPLinearGradientBrush flat(MakeRect(0, 0, 0, 10), 0xFF000000, 0xFFFFFFFF, LinearGradientModeVertical);
  EXPECT_EQ(flat.GetLastStatus(), InvalidParameter);
  EXPECT_EQ(flat.NativeHandle(), nullptr);
  EXPECT_EQ(r.graphics.FillRectangle(&flat, 0, 0, 10, 10), Ok);  // no native brush: nothing called
  // The two points coincide, which leaves the gradient line without a direction.
  TGPLinearGradientBrush same_points(MakePoint(3, 3), MakePoint(3, 3), 0xFF000000, 0xFFFFFFFF);
  EXPECT_EQ(same_points.GetLastStatus(), InvalidParameter);
  TGPPen negative(0xFF000000, -1);
  EXPECT_EQ(negative.GetLastStatus(), InvalidParameter);
  // An absent pen or path passes no handle; the graphics keeps the refusal.
  TGPGraphicsPath path;
  path.AddRectangle(MakeRect(0, 0, 5, 5));
  EXPECT_EQ(r.graphics.DrawPath(&negative, &path), InvalidParameter);
  EXPECT_EQ(r.graphics.DrawPath(nullptr, &path), InvalidParameter);
  EXPECT_EQ(r.graphics.FillPath(&flat, nullptr), InvalidParameter);
  TGPSolidBrush ok(0xFF112233);
  EXPECT_EQ(ok.GetLastStatus(), Ok);
  EXPECT_EQ(r.device.Text(), "");
}

TEST(SmoothGdipStatus, InterpolationColorsOfALinearBrushNeedAPositiveCount) {
  Recorded r;
  TGPLinearGradientBrush brush(MakeRect(0, 0, 10, 10), 0xFF000000, 0xFFFFFFFF, LinearGradientModeHorizontal);
  const ARGB colors[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
  const REAL positions[] = {0, 0.5f, 1};
  // The arrays are good for three entries, so the count of 0 alone causes the refusal. The fill
  // that follows shows the brush still has its plain two colours and no blend.
  EXPECT_EQ(brush.SetInterpolationColors(colors, positions, 0), InvalidParameter);
  EXPECT_EQ(brush.GetLastStatus(), InvalidParameter);
  r.graphics.FillRectangle(&brush, 0, 0, 10, 10);
  EXPECT_EQ(r.device.Log().back(),
            "FillRectangle Linear((0, 0, 10, 10) Horizontal #FF000000-#FFFFFFFF) (0, 0, 10, 10)");
  // Positions must run from 0 to 1.
  const REAL bad[] = {0.1f, 0.5f, 1};
  // The first position is 0.1 instead of 0. The next call passes the same colours and count with
  // good positions, which pins the refusal on the positions.
  EXPECT_EQ(brush.SetInterpolationColors(colors, bad, 3), InvalidParameter);
  EXPECT_EQ(brush.SetInterpolationColors(colors, positions, 3), Ok);
  EXPECT_EQ(brush.SetGammaCorrection(true), Ok);
  r.graphics.FillRectangle(&brush, 0, 0, 10, 10);
  // The blend is added to the description beside the two original end colours, and the gamma flag
  // appears with it; neither setter replaces what the constructor was given.
  EXPECT_EQ(r.device.Log().back(),
            "FillRectangle Linear((0, 0, 10, 10) Horizontal #FF000000-#FFFFFFFF gamma blend "
            "[#FFFF0000@0, #FF00FF00@0.5, #FF0000FF@1]) (0, 0, 10, 10)");
}

TEST(SmoothGdipStatus, SurroundColorsAreCheckedAgainstThePathsPoints) {
  TGPGraphicsPath ellipse;
  ellipse.AddEllipse(0, 0, 40, 20);
  TGPPathGradientBrush brush(&ellipse);
  ASSERT_EQ(brush.GetLastStatus(), Ok);
  // An ellipse is a start point and four Bezier pieces of three points each: 1 + 4 * 3 = 13. The
  // count of 14 below is therefore the smallest one that is too large.
  EXPECT_EQ(brush.GetPointCount(), 13);
  const ARGB one[] = {0xFF102030};
  // The count is passed by reference, so it has to be a variable, and the test checks that a
  // refusal leaves it as it was.
  int count = 14;
  EXPECT_EQ(brush.SetSurroundColors(one, count), InvalidParameter);  // more than the points
  EXPECT_EQ(count, 14);
  count = 1;
  EXPECT_EQ(brush.SetSurroundColors(nullptr, count), InvalidParameter);
  // A second brush is needed because the first has already been refused twice, while the checks
  // below expect a last status of Ok.
  TGPPathGradientBrush fresh(&ellipse);
  EXPECT_EQ(fresh.SetSurroundColors(one, count), Ok);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(fresh.GetLastStatus(), Ok);
  // A path gradient needs a path with points.
  TGPGraphicsPath empty;
  TGPPathGradientBrush none(&empty);
  EXPECT_EQ(none.GetLastStatus(), InvalidParameter);
  // The colour and the count of 1 were accepted by the brush above; here the call fails because
  // this brush was never created.
  EXPECT_EQ(none.SetSurroundColors(one, count), InvalidParameter);
  EXPECT_EQ(none.SetInterpolationColors(one, nullptr, 0), InvalidParameter);
}

TEST(SmoothGdipStatus, AnAllocationWithoutMemoryStartsTheLibraryAndRetriesOnce) {
  // The counter runs on for the whole process and other tests may have raised it, so only the
  // difference from this value means anything.
  const int before = gdip::testing::StartupCount();
  // Exactly one allocation fails: the pen's first attempt. The library is then started and the
  // second attempt succeeds, so the pen ends with Ok and the failure never shows in its status.
  gdip::testing::FailNextAllocations(1);
  auto pen = std::make_unique<TGPPen>(0xFF000000, 2);
  EXPECT_EQ(gdip::testing::StartupCount(), before + 1);
  EXPECT_EQ(pen->GetLastStatus(), Ok);
  auto brush = std::make_unique<TGPSolidBrush>(0xFF000000);  // memory again: no start-up
  EXPECT_EQ(gdip::testing::StartupCount(), before + 1);
}

// Graphics state ---------------------------------------------------------------------

TEST(SmoothGdipState, SmoothingTextHintClipAndTransformAreRecordedInOrder) {
  Recorded r;
  EXPECT_EQ(r.graphics.GetSmoothingMode(), SmoothingModeDefault);
  EXPECT_EQ(r.graphics.SetSmoothingMode(SmoothingModeAntiAlias), Ok);
  EXPECT_EQ(r.graphics.GetSmoothingMode(), SmoothingModeAntiAlias);
  // The value 9 is outside the enumeration. The refused call leaves no line in the log, which goes
  // straight from smoothing mode 4 to the text hint.
  EXPECT_EQ(r.graphics.SetSmoothingMode(static_cast<SmoothingMode>(9)), InvalidParameter);
  EXPECT_EQ(r.graphics.SetTextRenderingHint(TextRenderingHintClearTypeGridFit), Ok);
  TGPGraphicsPath path;
  path.AddEllipse(0, 0, 10, 10);
  TGPRegion region(&path);
  // The order matters for the log: this clip is set under a translation and is recorded with its
  // transform, while the one set after ResetTransform is recorded without any.
  EXPECT_EQ(r.graphics.TranslateTransform(5, 6), Ok);
  EXPECT_EQ(r.graphics.SetClip(&region, CombineModeReplace), Ok);
  EXPECT_EQ(r.graphics.ResetTransform(), Ok);
  EXPECT_EQ(r.graphics.SetClip(MakeRect(0, 0, 4, 4), CombineModeIntersect), Ok);
  EXPECT_EQ(r.graphics.ResetClip(), Ok);
  // A scale of 0 on one axis would make the transform impossible to invert. It is refused before
  // reaching the device, so the log ends with ResetClip.
  EXPECT_EQ(r.graphics.ScaleTransform(0, 1), InvalidParameter);
  EXPECT_EQ(r.device.Text(),
            "SetSmoothingMode 4\n"
            "SetTextRenderingHint 5\n"
            "SetTransform [1, 0, 0, 1, 5, 6]\n"
            "SetClip Replace [ellipse(0, 0, 10, 10)] transform [1, 0, 0, 1, 5, 6]\n"
            "SetTransform [1, 0, 0, 1, 0, 0]\n"
            "SetClip Intersect [rect(0, 0, 4, 4)]\n"
            "ResetClip");
}

TEST(SmoothGdipState, TransformsComposeInTheOrderAsked) {
  Recorded r;
  r.graphics.TranslateTransform(10, 0);
  r.graphics.ScaleTransform(2, 2);  // prepended: points are scaled, then moved
  // The elements are the 2x2 part followed by the shift. A point (1, 0) goes to (2, 0) and then to
  // (12, 0); the shift of 10 is not doubled.
  EXPECT_EQ(r.device.Log().back(), "SetTransform [2, 0, 0, 2, 10, 0]");
  // Appending adds the shift after the scaling: 10 + 1 and 0 + 1. Prepending would have scaled it
  // too and given 12 and 2.
  r.graphics.TranslateTransform(1, 1, MatrixOrderAppend);
  EXPECT_EQ(r.device.Log().back(), "SetTransform [2, 0, 0, 2, 11, 1]");
  TGPMatrix matrix;
  matrix.Rotate(90);
  // SetTransform replaces the current matrix instead of combining with it, so nothing of the
  // earlier scale and shifts is left in the result.
  EXPECT_EQ(r.graphics.SetTransform(&matrix), Ok);
  EXPECT_EQ(r.device.Log().back(), "SetTransform [0, 1, -1, 0, 0, 0]");
  // The determinant is 0 * 0 - 0 * 0 = 0, so the matrix has no inverse; its shift of (1, 1) does
  // not change that.
  TGPMatrix singular(0, 0, 0, 0, 1, 1);
  EXPECT_EQ(r.graphics.SetTransform(&singular), InvalidParameter);
}

TEST(SmoothGdipState, AGraphicsWithoutADeviceFailsEveryCallAndReportsInvalidSmoothing) {
  TGPGraphics graphics(static_cast<gdip::HDC>(nullptr));
  EXPECT_NE(graphics.GetLastStatus(), Ok);
  EXPECT_EQ(graphics.GetSmoothingMode(), SmoothingModeInvalid);
  TGPSolidBrush brush(0xFF000000);
  EXPECT_EQ(graphics.FillRectangle(&brush, 0, 0, 5, 5), Ok);  // guarded: no native graphics
  TGPGraphicsPath path;
  path.AddRectangle(MakeRect(0, 0, 5, 5));
  // Brush and path are both good here, so the refusal comes from the missing graphics. Unlike
  // FillRectangle, FillPath does not turn this case into Ok.
  EXPECT_EQ(graphics.FillPath(&brush, &path), InvalidParameter);
}

// Paths ------------------------------------------------------------------------------

TEST(SmoothGdipPath, ArcsStartAndEndAtTheirAnglesAndJoinTheFigure) {
  TGPGraphicsPath path;
  // Angles run clockwise from the positive x axis, with y pointing down. 180 degrees is the
  // leftmost point (0, 10), and a sweep of 90 ends at the top, (10, 0).
  EXPECT_EQ(path.AddArc(0, 0, 20, 20, 180, 90), Ok);  // top-left corner of a rounded rectangle
  // This arc runs from (90, 0) to (100, 10). It does not start where the first one ended, so a
  // line from (10, 0) to (90, 0) joins them; it adds one point, at index 4.
  EXPECT_EQ(path.AddArc(80, 0, 20, 20, 270, 90), Ok);
  EXPECT_EQ(path.CloseFigure(), Ok);
  const auto& p = Native(path);
  // Start, one Bezier piece (3 points), the joining line, the second piece.
  ASSERT_EQ(p.points.size(), 8u);
  EXPECT_NEAR(p.points[0].X, 0, 1e-4);
  EXPECT_NEAR(p.points[0].Y, 10, 1e-4);
  EXPECT_NEAR(p.points[3].X, 10, 1e-4);
  EXPECT_NEAR(p.points[3].Y, 0, 1e-4);
  EXPECT_EQ(p.types[4], gdip::PathPointTypeLine);
  EXPECT_NEAR(p.points[4].X, 90, 1e-4);
  EXPECT_NEAR(p.points[7].X, 100, 1e-4);
  EXPECT_NEAR(p.points[7].Y, 10, 1e-4);
  // The close mark is a bit added to the type of the last point, so it is masked out instead of
  // comparing the whole value.
  EXPECT_EQ(p.types[7] & gdip::PathPointTypeCloseSubpath, gdip::PathPointTypeCloseSubpath);
  EXPECT_EQ(gdip::DescribePath(p), "[arc(0, 0, 20, 20, 180, 90) arc(80, 0, 20, 20, 270, 90) close]");
}

TEST(SmoothGdipPath, ArcAnglesAreTrueAnglesOnAnEllipse) {
  // The point at 45 degrees lies on the diagonal ray from the centre, not at the
  // parameter 45 degrees.
  TGPGraphicsPath path;
  path.AddArc(0, 0, 40, 20, 45, 45);
  const auto& p = Native(path);
  // The centre is (20, 10) and the radii are 20 and 10. A point (t, t) from the centre lies on the
  // ellipse when t*t/400 + t*t/100 = 1, so t is about 8.944 and the arc starts near (28.944,
  // 18.944). The parameter 45 degrees would give about (34.142, 17.071).
  const double t = 1 / std::sqrt(1.0 / 400 + 1.0 / 100);
  EXPECT_NEAR(p.points.front().X, 20 + t, 1e-3);
  EXPECT_NEAR(p.points.front().Y, 10 + t, 1e-3);
  EXPECT_NEAR(p.points.back().X, 20, 1e-3);
  EXPECT_NEAR(p.points.back().Y, 20, 1e-3);
  // Sweeps beyond a turn stop at the full ellipse; negative sweeps run backwards.
  TGPGraphicsPath full, back;
  // 720 degrees is cut to 360, which gives the 13 points of a full ellipse instead of 25.
  full.AddArc(0, 0, 10, 10, 0, 720);
  EXPECT_EQ(full.GetPointCount(), 13);
  // The arc starts at (10, 5) and goes backwards to the top, (5, 0); a sweep of +90 would end at
  // (5, 10).
  back.AddArc(0, 0, 10, 10, 0, -90);
  EXPECT_NEAR(Native(back).points.back().X, 5, 1e-4);
  EXPECT_NEAR(Native(back).points.back().Y, 0, 1e-4);
}

TEST(SmoothGdipPath, ZeroOrNegativeSizesAddNothingAndSayWhy) {
  struct Row {
    const char* name;
    REAL w, h;
  } rows[] = {{"zero width", 0, 10}, {"zero height", 10, 0}, {"negative", -4, 10}, {"nan", NAN, 10}};
  // The NaN row matters because every ordered comparison with NaN is false: a check written as
  // "size <= 0" would let it through.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row gets a new path, so the point count and the kept status can only come from its own
    // three calls.
    TGPGraphicsPath path;
    EXPECT_EQ(path.AddArc(0, 0, row.w, row.h, 0, 90), InvalidParameter);
    EXPECT_EQ(path.AddEllipse(0, 0, row.w, row.h), InvalidParameter);
    EXPECT_EQ(path.AddRectangle(MakeRect(0, 0, row.w, row.h)), InvalidParameter);
    EXPECT_EQ(path.GetPointCount(), 0);
    EXPECT_EQ(path.GetLastStatus(), InvalidParameter);
  }
  // With arcs of no extent, the straight edges still make the rectangle.
  TGPGraphicsPath square;
  square.AddArc(0, 0, 0, 0, 180, 90);
  square.AddLine(0, 0, 10, 0);
  square.AddLine(10, 0, 10, 10);
  square.AddLine(10, 10, 0, 10);
  square.CloseFigure();
  // The refused arc adds no point. The first line adds two, and the other two lines start at the
  // current point and add only their ends: 2 + 1 + 1 = 4. Closing sets a mark and adds no point.
  EXPECT_EQ(square.GetPointCount(), 4);
}

TEST(SmoothGdipPath, RectanglesAndEllipsesAreClosedFiguresOfTheirOwn) {
  TGPGraphicsPath path;
  path.AddLine(0, 0, 5, 0);
  path.AddRectangle(MakeRect(10, 10, 4, 4));
  path.AddLine(20, 20, 30, 20);  // starts a new figure after the rectangle
  const auto& p = Native(path);
  // Two points for the line, four for the rectangle at indexes 2 to 5, and two for the last line
  // at 6 and 7.
  ASSERT_EQ(p.points.size(), 8u);
  EXPECT_EQ(p.types[2], gdip::PathPointTypeStart);
  EXPECT_EQ(p.types[5] & gdip::PathPointTypeCloseSubpath, gdip::PathPointTypeCloseSubpath);
  EXPECT_EQ(p.types[6], gdip::PathPointTypeStart);
  TGPGraphicsPath ellipse;
  ellipse.AddEllipse(0, 0, 40, 20);
  EXPECT_EQ(ellipse.GetPointCount(), 13);
  TGPRectF bounds;
  // With no matrix and no pen, the bounds are those of the bare path, without a transform or a
  // line width.
  gdip::GdipGetPathWorldBounds(ellipse.NativeHandle(), &bounds, nullptr, nullptr);
  EXPECT_NEAR(bounds.X, 0, 1e-3);
  EXPECT_NEAR(bounds.Width, 40, 1e-2);
  EXPECT_NEAR(bounds.Height, 20, 1e-2);
}

// Colours ------------------------------------------------------------------------------

TEST(SmoothGdipColor, ColoursPackAndUnpackAsGdiPlusHasThem) {
  EXPECT_EQ(MakeColor(0x80, 0x11, 0x22, 0x33), 0x80112233u);
  // The class library keeps red in the lowest byte and blue in the third, the reverse of ARGB, so
  // the two are swapped and an alpha of 255 is added.
  EXPECT_EQ(ColorToOpaqueARGB(0x0000FF), 0xFFFF0000u);  // the class library's red
  EXPECT_EQ(MakeColor(128, clBtnFace), MakeColor(128, 0xF0, 0xF0, 0xF0));  // system colour resolved
  EXPECT_EQ(GetRed(0x80112233), 0x11);
  EXPECT_EQ(GetGreen(0x80112233), 0x22);
  EXPECT_EQ(GetBlue(0x80112233), 0x33);
  EXPECT_EQ(MakePoint(1, 2), (TGPPointF{1, 2}));
  EXPECT_EQ(MakeRect(1, 2, 3, 4), (TGPRectF{1, 2, 3, 4}));
  // The size is in bits per pixel, not bytes.
  EXPECT_EQ(GetPixelFormatSize(PixelFormat24bppRGB), 24);
  EXPECT_EQ(GetPixelFormatSize(PixelFormat32bppARGB), 32);
  EXPECT_TRUE(IsIndexedPixelFormat(PixelFormat8bppIndexed));
  EXPECT_FALSE(IsIndexedPixelFormat(PixelFormat24bppRGB));
  EXPECT_TRUE(IsAlphaPixelFormat(PixelFormat32bppARGB));
  // This format also has 32 bits, but its fourth byte is not alpha; the pixel size alone does not
  // decide.
  EXPECT_FALSE(IsAlphaPixelFormat(PixelFormat32bppRGB));
}

// Fonts and text routines ------------------------------------------------------------------

TFont Font(const String& name, int size, int style = 0) {
  TFont f;
  f.SetName(name);
  f.SetSize(size);
  f.SetStyle(style);
  return f;
}

TEST(SmoothGdipFont, AnUnknownFamilyFallsBackToArialAndStylesMap) {
  TGPFontFamily missing(u"No Such Family Quenvar");
  EXPECT_EQ(missing.GetLastStatus(), FontFamilyNotFound);
  TGPFontFamily tahoma(u"Tahoma");  // a stand-in from the font map counts as present
  EXPECT_EQ(tahoma.GetLastStatus(), Ok);
  // The function returns a raw pointer that the caller owns, hence the unique_ptr.
  std::unique_ptr<TGPFont> font(
      NewGPFontFromVCLFont(Font("No Such Family Quenvar", 10, fsBold | fsItalic | fsUnderline | fsStrikeOut)));
  ASSERT_EQ(font->GetLastStatus(), Ok);
  EXPECT_EQ(font->NativeHandle()->family, "Arial");
  // Bold 1, italic 2 and underline 4 make 7; strike-out would have added 8.
  EXPECT_EQ(font->GetStyle(), 7);  // strike-out is not carried
  EXPECT_FLOAT_EQ(font->GetSize(), 10);
  EXPECT_EQ(font->NativeHandle()->unit, UnitPoint);
  std::unique_ptr<TGPFont> kept(NewGPFontFromVCLFont(Font("Verdana", 8)));
  EXPECT_EQ(kept->NativeHandle()->family, "Verdana");
  TGPFont bad(&tahoma, 0);
  EXPECT_EQ(bad.GetLastStatus(), InvalidParameter);
}

TEST(SmoothGdipText, DrawStringCutsTheLengthToTheText) {
  Recorded r;
  std::unique_ptr<TGPFont> font(NewGPFontFromVCLFont(Font("Tahoma", 8)));
  TGPSolidBrush brush(0xFF000000);
  EXPECT_EQ(r.graphics.DrawString(u"abc", 100, font.get(), MakePoint(1, 2), &brush), Ok);
  EXPECT_EQ(r.graphics.DrawString(u"abcdef", 2, font.get(), MakePoint(1, 2), &brush), Ok);
  // Only -1 stands for "up to the terminator"; other negative lengths are refused. The next call
  // uses -1, so its refusal is due to the missing font.
  EXPECT_EQ(r.graphics.DrawString(u"abc", -2, font.get(), MakePoint(1, 2), &brush), InvalidParameter);
  EXPECT_EQ(r.graphics.DrawString(u"abc", -1, nullptr, MakePoint(1, 2), &brush), InvalidParameter);
  EXPECT_EQ(r.device.Text(),
            "DrawString \"abc\" Tahoma 8pt (1, 2, 0, 0) no format Solid(#FF000000)\n"
            "DrawString \"ab\" Tahoma 8pt (1, 2, 0, 0) no format Solid(#FF000000)");
}

TEST(SmoothGdipText, MeasureTextHeightRoundsTheMeasuredHeight) {
  Recorded r;
  // Fixed metrics: 8 pt is 10.667 px, lines 1.2 em: 12.8 px.
  EXPECT_EQ(MeasureTextHeight(&r.graphics, u"Primer", Font("Tahoma", 8)), 13);
  // The width follows from the fixed metrics too: six letters of half an em, 32, plus a padding of
  // a sixth of an em on each side, 2 * 1.778, give 35.556.
  EXPECT_EQ(r.device.Text(),
            "MeasureString \"Primer\" Tahoma 8pt (0, 0, 10000, 10000) no format -> (0, 0, 35.556, 12.8)");
}

TEST(SmoothGdipText, DrawTextRunWithCalcRectOnlyMeasures) {
  Recorded r;
  // 14 pt: em 18.667 px, padding 3.111 a side, margin 2 + 4 = 6.
  TRect rect{10, 20, 15, 40};
  const int height = DrawTextRun(&r.graphics, u"abc", 3, Font("Tahoma", 14), DT_CALCRECT, clYellow, rect);
  // 34.222 - 6 rounded; the height is the measured box, held to the layout's 20 pixels.
  EXPECT_EQ(rect, (TRect{10, 20, 10 + 28, 20 + 20}));
  EXPECT_EQ(height, 20);
  // There is no FillRectangle or DrawString, although a background colour was passed: DT_CALCRECT
  // stops after measuring.
  EXPECT_EQ(r.device.Text(),
            "SetTextRenderingHint 5\n"
            "MeasureString \"abc\" Tahoma 14pt (10, 20, 1005, 20) no format -> (10, 20, 34.222, 20)");
}

TEST(SmoothGdipText, DrawTextRunMeasuresATrailingBlankAsALetterAndPaintsItsBackground) {
  Recorded r;
  TRect rect{0, 0, 100, 30};
  // DT_CALCRECT is not set, but a background other than clNone needs the size of the text, so the
  // run is measured before it is painted.
  const int height = DrawTextRun(&r.graphics, u"ab ", 3, Font("Tahoma", 8, fsBold), 0, clRed, rect);
  EXPECT_EQ(height, 13);
  EXPECT_EQ(rect, (TRect{0, 0, 18, 13}));  // 19.556 - 2 and 12.8, rounded
  // Trailing blanks do not count in a measured width, so the last blank is measured as "i"; the
  // text drawn is still "ab ". The fill uses unrounded sizes, starts 1 pixel in and is 1 narrower,
  // 19.556 - 1, and it comes before the text so as not to cover it.
  EXPECT_EQ(r.device.Text(),
            "SetTextRenderingHint 5\n"
            "MeasureString \"abi\" Tahoma 8pt bold (0, 0, 1100, 30) no format -> (0, 0, 19.556, 12.8)\n"
            "FillRectangle Solid(#FFFF0000) (1, 0, 18.556, 12.8)\n"
            "SetTextRenderingHint 5\n"
            "DrawString \"ab \" Tahoma 8pt bold (0, 0, 0, 0) no format Solid(#FF000000)");
  // A blank alone too: a run of one blank between two tagged words takes room.
  Recorded blank;
  // The box starts out empty, so a right edge above 0 can only come from the measurement.
  TRect box{0, 0, 0, 0};
  DrawTextRun(&blank.graphics, u" ", 1, Font("Tahoma", 8), DT_CALCRECT, clNone, box);
  EXPECT_NE(blank.device.Text().find("MeasureString \"i\""), std::string::npos) << blank.device.Text();
  EXPECT_GT(box.Right, 0);
}

TEST(SmoothGdipText, DrawTextRunWithoutMeasuringKeepsTheCallersRectangle) {
  Recorded r;
  TRect rect{5, 5, 50, 25};
  // With no background and no DT_CALCRECT nothing is measured: the result is the caller's own
  // height, 25 - 5 = 20. The length of 99 is cut to the three letters.
  EXPECT_EQ(DrawTextRun(&r.graphics, u"abc", 99, Font("Arial", 8), 0, clNone, rect), 20);
  EXPECT_EQ(rect, (TRect{5, 5, 50, 25}));
  EXPECT_EQ(r.device.Text(),
            "SetTextRenderingHint 5\n"
            "DrawString \"abc\" Arial 8pt (5, 5, 0, 0) no format Solid(#FF000000)");
}

}  // namespace
}  // namespace quenvar
