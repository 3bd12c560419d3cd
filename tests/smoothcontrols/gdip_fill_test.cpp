// Tests of the fill's properties, notifications, Assign and layout names, and
// of the RGB/HSV conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "platform/vcl/layout_value.h"
#include "smoothcontrols/gdip_fill.h"

namespace quenvar::testing {
namespace {

// Checks the two colour conversions and the fill by calling them directly and comparing what comes
// back. The conversion tests feed RGBtoHSV and ToRgb with worked colours, the edges of the hue
// circle and random colours that must survive both directions. Each fill test builds its own
// TGDIPFill and changes it through setters, Assign or SetLayoutProperty; where notification
// matters, it counts OnChange calls in a lambda. No state passes between tests, so they may run in
// any order.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Rgb {
  // No conversion tested here yields -1, so a channel that HSVtoRGB left unwritten fails its
  // comparison.
  double r = -1, g = -1, b = -1;
};

// An EColorError from HSVtoRGB passes straight through to the caller, which the test of a grey
// with a hue relies on.
Rgb ToRgb(double h, double s, double v) {
  Rgb c;
  HSVtoRGB(h, s, v, c.r, c.g, c.b);
  return c;
}

TEST(HsvTest, WorkedValues) {
  double h, s, v;
  RGBtoHSV(1, 1, 1, h, s, v);
  // NaN never equals itself, so the missing hue of a grey needs isnan, not EXPECT_EQ.
  EXPECT_TRUE(std::isnan(h));
  EXPECT_EQ(s, 0);
  EXPECT_EQ(v, 1);
  RGBtoHSV(0, 0, 1, h, s, v);
  EXPECT_EQ(h, 240);
  // With black the largest channel is 0, so saturation cannot come from dividing by it and has to
  // be 0.
  RGBtoHSV(0, 0, 0, h, s, v);
  EXPECT_TRUE(std::isnan(h));
  EXPECT_EQ(s, 0);
  RGBtoHSV(255, 0, 128, h, s, v);  // red is largest, g < b: the hue wraps past 0
  // Here 60 * (0 - 128) / 255 is about -30.12, and adding 360 gives about 329.88.
  EXPECT_NEAR(h, 360 - 60 * 128.0 / 255, 1e-12);
  RGBtoHSV(255, 255, 0, h, s, v);  // red and green tie: the red branch wins
  EXPECT_EQ(h, 60);

  const Rgb grey = ToRgb(kNaN, 0, 0.5);
  EXPECT_EQ(grey.r, 0.5);
  EXPECT_EQ(grey.g, 0.5);
  EXPECT_EQ(grey.b, 0.5);
  // A try block instead of EXPECT_THROW, because the message is checked as well as the type.
  try {
    ToRgb(10, 0, 0.5);
    FAIL() << "no EColorError";
  } catch (const EColorError& e) {
    EXPECT_EQ(e.Message(), "HSVtoRGB: S = 0 and H has a value");
  }
}

// Saturation 1 and value 255 put the largest channel at 255 and the smallest at 0, so only the hue
// decides the rest. Hue 30 is halfway through its sector: 255 * 30 / 60 = 127.5. Hue -60 becomes
// 300 and 420 becomes 60.
TEST(HsvTest, SixSectorsAndTheEdgeOfTheCircle) {
  struct Row {
    double h;
    Rgb expected;
  } rows[] = {
      {0, {255, 0, 0}},   {60, {255, 255, 0}}, {120, {0, 255, 0}},  {180, {0, 255, 255}},
      {240, {0, 0, 255}}, {300, {255, 0, 255}}, {360, {255, 0, 0}}, {30, {255, 127.5, 0}},
      // Outside 0-360 the hue is taken round the circle, never left unset.
      {-60, {255, 0, 255}}, {420, {255, 255, 0}}, {720, {255, 0, 0}},
      {std::nextafter(360.0, 0.0), {255, 0, 0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.h);
    const Rgb c = ToRgb(row.h, 1, 255);
    EXPECT_NEAR(c.r, row.expected.r, 1e-9);
    EXPECT_NEAR(c.g, row.expected.g, 1e-9);
    EXPECT_NEAR(c.b, row.expected.b, 1e-9);
  }
  // A hue with no place on the circle gives grey at the value, even though the saturation is 0.5.
  for (double h : {kNaN, std::numeric_limits<double>::infinity()}) {
    const Rgb c = ToRgb(h, 0.5, 200);
    EXPECT_EQ(c.r, 200);
    EXPECT_EQ(c.g, 200);
    EXPECT_EQ(c.b, 200);
  }
}

TEST(HsvTest, RoundTripOverRandomColours) {
  // The fixed seed repeats the same colours on each run with a given standard library, so a
  // failure can be reproduced.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int i = 0; i < 5000; ++i) {
    const double r = byte(rng), g = byte(rng), b = byte(rng);
    double h, s, v;
    RGBtoHSV(r, g, b, h, s, v);
    // Equal channels give a NaN hue with saturation 0, the one pairing HSVtoRGB accepts for a
    // grey, so random greys need no special case.
    const Rgb c = ToRgb(h, s, v);
    ASSERT_NEAR(c.r, r, 1e-9) << r << "," << g << "," << b;
    ASSERT_NEAR(c.g, g, 1e-9) << r << "," << g << "," << b;
    ASSERT_NEAR(c.b, b, 1e-9) << r << "," << g << "," << b;
  }
}

// Other tests build on these values: a setter given its creation value must stay silent, and
// Assign must find every value changed.
TEST(GDIPFillTest, CreationValues) {
  TGDIPFill f;
  EXPECT_EQ(f.Color(), 0xC0C0C0u);
  EXPECT_EQ(f.ColorTo(), 0x808080u);
  EXPECT_EQ(f.ColorMirror(), clNone);
  EXPECT_EQ(f.ColorMirrorTo(), clNone);
  EXPECT_EQ(f.GradientType(), gtVertical);
  EXPECT_EQ(f.GradientMirrorType(), gtSolid);
  EXPECT_EQ(f.HatchStyle(), HatchStyleHorizontal);
  EXPECT_EQ(f.HatchStyleMirror(), HatchStyleHorizontal);
  EXPECT_TRUE(f.BackGroundPicture().Empty());
  EXPECT_EQ(f.BackGroundPicturePosition(), ppTopLeft);
  EXPECT_TRUE(f.Picture().Empty());
  EXPECT_EQ(f.PicturePosition(), ppTopLeft);
  EXPECT_EQ(f.PictureSize(), psOriginal);
  EXPECT_EQ(f.PictureWidth(), 50);
  EXPECT_EQ(f.PictureHeight(), 50);
  // An opacity is a byte, so the sum reaches 1020 only if all four are 255.
  EXPECT_EQ(f.Opacity() + f.OpacityTo() + f.OpacityMirror() + f.OpacityMirrorTo(), 4 * 255);
  EXPECT_EQ(f.BorderColor(), clNone);
  EXPECT_EQ(f.BorderOpacity(), 255);
  EXPECT_EQ(f.BorderWidth(), 1);
  EXPECT_EQ(f.Rounding(), 0);
  EXPECT_EQ(f.RoundingType(), rtBoth);
  EXPECT_EQ(f.ShadowColor(), 0x808080u);
  EXPECT_EQ(f.ShadowOffset(), 0);
  EXPECT_EQ(f.Angle(), 0);
  EXPECT_EQ(f.BackGroundPictureLeft() + f.BackGroundPictureTop() + f.PictureLeft() + f.PictureTop(), 0);
}

TEST(GDIPFillTest, SettersNotifyOnlyOnChangeAndNotWhileUpdating) {
  TGDIPFill f;
  int changes = 0;
  TObject* sender = nullptr;
  f.OnChange = [&](TObject* s) {
    ++changes;
    sender = s;
  };
  // These three repeat the creation values, so none may notify.
  f.SetColor(0xC0C0C0);
  f.SetRounding(0);
  f.SetOpacity(255);
  EXPECT_EQ(changes, 0);
  f.SetColor(clWhite);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(sender, &f);
  // 0x1FF cut to a byte is 0xFF, the 255 already held. The comparison must follow the cut, or this
  // would count as a change.
  f.SetOpacity(0x1FF);  // a Byte keeps the low byte: unchanged
  EXPECT_EQ(changes, 1);
  f.SetOpacity(0x180);
  EXPECT_EQ(f.Opacity(), 0x80);
  EXPECT_EQ(changes, 2);

  f.BeginUpdate();
  f.BeginUpdate();
  f.SetAngle(45);
  // Updates nest: one of two levels is still open here, so the shadow offset below is set silently
  // too.
  f.EndUpdate();
  f.SetShadowOffset(3);
  f.EndUpdate();
  EXPECT_EQ(changes, 2);  // EndUpdate sends nothing for what happened in between
  f.EndUpdate();          // below zero stays at zero
  // The silent call above already stored 45, so 90 is a change. Its notification shows that the
  // surplus EndUpdate did not upset the count.
  f.SetAngle(90);
  EXPECT_EQ(changes, 3);
}

TEST(GDIPFillTest, AssignCopiesEveryPropertyButOnChange) {
  TGDIPFill a, b;
  // Every value differs from its creation value, so each one copied must notify. The numbers are
  // distinct, so two swapped properties would show up.
  a.SetColor(1);
  a.SetColorTo(2);
  a.SetColorMirror(3);
  a.SetColorMirrorTo(4);
  a.SetGradientType(gtAngle);
  a.SetGradientMirrorType(gtRadial);
  a.SetHatchStyle(HatchStyle05Percent);
  a.SetHatchStyleMirror(HatchStyle10Percent);
  a.SetBackGroundPicturePosition(ppTiled);
  a.SetBackGroundPictureLeft(5);
  a.SetBackGroundPictureTop(6);
  a.SetPicturePosition(ppCustom);
  a.SetPictureLeft(9);
  a.SetPictureTop(10);
  a.SetPictureSize(psCustom);
  a.SetPictureWidth(11);
  a.SetPictureHeight(12);
  a.SetOpacity(13);
  a.SetOpacityTo(14);
  a.SetOpacityMirror(15);
  a.SetOpacityMirrorTo(16);
  a.SetBorderColor(17);
  a.SetBorderWidth(18);
  a.SetRounding(19);
  a.SetRoundingType(rtLeft);
  a.SetShadowColor(20);
  a.SetShadowOffset(21);
  a.SetAngle(22);
  a.SetBorderOpacity(23);
  bool a_notified = false;
  // Attached after the setters, so only a notification caused by Assign could set the flag.
  a.OnChange = [&](TObject*) { a_notified = true; };
  int changes = 0;
  b.OnChange = [&](TObject*) { ++changes; };
  b.Assign(&a);
  EXPECT_FALSE(a_notified);
  EXPECT_TRUE(b.OnChange);
  // 29 changed values, one notification each, and one from each picture setter.
  EXPECT_EQ(changes, 29 + 2);
  EXPECT_EQ(b.Color(), 1u);
  EXPECT_EQ(b.ColorTo(), 2u);
  EXPECT_EQ(b.ColorMirror(), 3u);
  EXPECT_EQ(b.ColorMirrorTo(), 4u);
  EXPECT_EQ(b.GradientType(), gtAngle);
  EXPECT_EQ(b.GradientMirrorType(), gtRadial);
  EXPECT_EQ(b.HatchStyle(), HatchStyle05Percent);
  EXPECT_EQ(b.HatchStyleMirror(), HatchStyle10Percent);
  EXPECT_EQ(b.BackGroundPicturePosition(), ppTiled);
  EXPECT_EQ(b.BackGroundPictureLeft(), 5);
  EXPECT_EQ(b.BackGroundPictureTop(), 6);
  EXPECT_EQ(b.PicturePosition(), ppCustom);
  EXPECT_EQ(b.PictureLeft(), 9);
  EXPECT_EQ(b.PictureTop(), 10);
  EXPECT_EQ(b.PictureSize(), psCustom);
  EXPECT_EQ(b.PictureWidth(), 11);
  EXPECT_EQ(b.PictureHeight(), 12);
  EXPECT_EQ(b.Opacity(), 13);
  EXPECT_EQ(b.OpacityTo(), 14);
  EXPECT_EQ(b.OpacityMirror(), 15);
  EXPECT_EQ(b.OpacityMirrorTo(), 16);
  EXPECT_EQ(b.BorderColor(), 17u);
  EXPECT_EQ(b.BorderWidth(), 18);
  EXPECT_EQ(b.Rounding(), 19);
  EXPECT_EQ(b.RoundingType(), rtLeft);
  EXPECT_EQ(b.ShadowColor(), 20u);
  EXPECT_EQ(b.ShadowOffset(), 21);
  EXPECT_EQ(b.Angle(), 22);
  EXPECT_EQ(b.BorderOpacity(), 23);

  changes = 0;
  // The 29 setters find equal values and stay silent, while the picture setters notify without
  // comparing.
  b.Assign(&a);  // nothing differs: only the two picture setters notify
  EXPECT_EQ(changes, 2);
}

TEST(GDIPFillTest, AssignFromAnotherClassRaisesBeforeCopying) {
  TGDIPFill f;
  TGDIPPicture not_a_fill;
  EXPECT_THROW(f.Assign(&not_a_fill), EInvalidCast);
  // Null raises here, whereas TGDIPPicture::Assign takes null as a request to empty itself.
  EXPECT_THROW(f.Assign(nullptr), EInvalidCast);
  EXPECT_EQ(f.Color(), 0xC0C0C0u);
}

LayoutValue Ident(const char* text) {
  LayoutValue v;
  v.kind = LayoutValue::Kind::Ident;
  v.text = text;
  return v;
}

// The kind is left unset, so this relies on a new LayoutValue being an integer.
LayoutValue Int(long long n) {
  LayoutValue v;
  v.integer = n;
  return v;
}

TEST(GDIPFillTest, LayoutNames) {
  TGDIPFill f;
  // Colour properties take either a colour name or a plain number, as the next line shows.
  EXPECT_TRUE(f.SetLayoutProperty("Color", Ident("clWhite")));
  EXPECT_TRUE(f.SetLayoutProperty("ColorTo", Int(0x00F5D8B0)));
  EXPECT_TRUE(f.SetLayoutProperty("GradientType", Ident("gtHorizontal")));
  EXPECT_TRUE(f.SetLayoutProperty("GradientMirrorType", Ident("gtNone")));
  EXPECT_TRUE(f.SetLayoutProperty("HatchStyleMirror", Ident("HatchStyleSolidDiamond")));
  EXPECT_TRUE(f.SetLayoutProperty("PicturePosition", Ident("ppCustom")));
  EXPECT_TRUE(f.SetLayoutProperty("RoundingType", Ident("rtRight")));
  EXPECT_TRUE(f.SetLayoutProperty("PictureSize", Ident("psCustom")));
  EXPECT_TRUE(f.SetLayoutProperty("ShadowOffset", Int(5)));
  EXPECT_TRUE(f.SetLayoutProperty("BorderColor", Ident("clNone")));
  EXPECT_EQ(f.Color(), clWhite);
  EXPECT_EQ(f.ColorTo(), 0x00F5D8B0u);
  EXPECT_EQ(f.GradientType(), gtHorizontal);
  EXPECT_EQ(f.GradientMirrorType(), gtNone);
  EXPECT_EQ(f.HatchStyleMirror(), HatchStyleSolidDiamond);
  EXPECT_EQ(f.PicturePosition(), ppCustom);
  EXPECT_EQ(f.RoundingType(), rtRight);
  EXPECT_EQ(f.PictureSize(), psCustom);
  EXPECT_EQ(f.ShadowOffset(), 5);
  // An unknown property returns false, while a known one with an unusable value throws, so a
  // caller can tell the two apart.
  EXPECT_FALSE(f.SetLayoutProperty("Colour", Int(1)));
  EXPECT_THROW(f.SetLayoutProperty("GradientType", Ident("gtDiagonal")), LayoutValueError);
  // An enumeration property accepts only names; a number is refused.
  EXPECT_THROW(f.SetLayoutProperty("GradientType", Int(2)), LayoutValueError);
}

}  // namespace
}  // namespace quenvar::testing
