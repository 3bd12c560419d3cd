// Smooth controls: the fill's properties, notifications and layout names,
// and the RGB/HSV conversions.
#include "smoothcontrols/gdip_fill.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quenvar {

// ---------------------------------------------------------------- RGB / HSV

void RGBtoHSV(double r, double g, double b, double& h, double& s, double& v) {
  // The value v stays on the scale of the inputs, while s comes out as 0 to 1 and h in degrees, so
  // only v depends on whether the caller passes 0-255 components.
  v = std::max({r, g, b});
  const double delta = v - std::min({r, g, b});
  // Black has v = 0, so the division would be 0/0; it is given saturation 0 and then handled as a
  // grey.
  s = v == 0 ? 0 : delta / v;
  // Equal channels leave delta at 0, which the hue formulas divide by. The NaN set here is also
  // the only hue HSVtoRGB accepts with s = 0, so a grey survives the round trip.
  if (s == 0) {
    h = std::numeric_limits<double>::quiet_NaN();
    return;
  }
  // The largest channel picks the base hue (red 0, green 120, blue 240) and the other two shift it
  // by at most 60 degrees. Exact comparison works because v is a copy of one of the channels.
  if (r == v) h = 60 * (g - b) / delta;
  else if (g == v) h = 120 + 60 * (b - r) / delta;
  else h = 240 + 60 * (r - g) / delta;
  // Only the red branch can go negative: (255, 0, 128) gives 60 * (0 - 128) / 255, about -30.1,
  // which becomes about 329.9.
  if (h < 0) h += 360;
}

void HSVtoRGB(double h, double s, double v, double& r, double& g, double& b) {
  // Set before any check, so the outputs hold the grey v on the early returns and even when the
  // exception is thrown.
  r = g = b = v;
  if (s == 0) {
    if (!std::isnan(h)) throw EColorError("HSVtoRGB: S = 0 and H has a value");
    return;
  }
  // Must come before the sector is computed: a NaN or infinite hue would stay NaN through fmod,
  // and converting that to int is undefined.
  if (!std::isfinite(h)) return;
  // fmod keeps the sign of its first argument, so -390 becomes -30 here and 330 after the next
  // line.
  h = std::fmod(h, 360.0);
  if (h < 0) h += 360;
  const double hp = h / 60;
  // A hue just below 360 can round up to 6 sixths: that is red again.
  const int i = static_cast<int>(hp) % 6;
  // Taken from hp and not from i, so when hp has rounded up to 6 the fraction is 0 and case 0
  // yields t = p, a pure red.
  const double f = hp - std::trunc(hp);
  // p is the smallest channel; across a sector q falls from v to p and t rises from p to v. For h
  // = 90, s = 1, v = 255: hp = 1.5, i = 1, f = 0.5, p = 0, q = 127.5, and the result is (127.5,
  // 255, 0).
  const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: r = v, g = t, b = p; break;
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    default: r = v, g = p, b = q; break;
  }
}

// ---------------------------------------------------------------- TGDIPFill

TGDIPFill::TGDIPFill()
    : back_ground_picture_(std::make_unique<TGDIPPicture>()), picture_(std::make_unique<TGDIPPicture>()) {
  // A picture edited directly through the non-const accessors bypasses the fill's setters, so its
  // own event is forwarded. Capturing this is sound because the fill owns both pictures and cannot
  // be copied.
  back_ground_picture_->OnChange = [this](TObject*) { Changed(); };
  picture_->OnChange = [this](TObject*) { Changed(); };
}

void TGDIPFill::Changed() {
  // A change made while update_count_ is above 0 is dropped, not remembered. Code that brackets
  // changes with BeginUpdate and EndUpdate has to trigger any repaint itself.
  if (OnChange && update_count_ == 0) OnChange(this);
}

void TGDIPFill::SetPicture(TGDIPPicture& own, const TGDIPPicture* v) {
  // Handing the fill its own picture is a no-op, which also keeps a fill assigned to itself from
  // notifying.
  if (v == &own) return;
  own.Assign(v);
  // Notifies without comparing contents, unlike Set, which stays silent when the value is equal.
  Changed();
}

void TGDIPFill::Assign(const TObject* source) {
  // A null source also fails this cast, and the throw comes before any property has been touched.
  const auto* f = dynamic_cast<const TGDIPFill*>(source);
  if (!f) throw EInvalidCast("Invalid class typecast");
  // Each setter that finds a different value notifies by itself, so handlers can see a half-copied
  // fill. A caller wanting a single notification brackets the call with BeginUpdate and EndUpdate
  // and then notifies once. The update count is not copied.
  SetColor(f->Color());
  SetColorTo(f->ColorTo());
  SetColorMirror(f->ColorMirror());
  SetColorMirrorTo(f->ColorMirrorTo());
  SetGradientType(f->GradientType());
  SetGradientMirrorType(f->GradientMirrorType());
  SetHatchStyle(f->HatchStyle());
  SetHatchStyleMirror(f->HatchStyleMirror());
  SetBackGroundPicture(&f->BackGroundPicture());
  SetBackGroundPicturePosition(f->BackGroundPicturePosition());
  SetBackGroundPictureLeft(f->BackGroundPictureLeft());
  SetBackGroundPictureTop(f->BackGroundPictureTop());
  SetPicture(&f->Picture());
  SetPicturePosition(f->PicturePosition());
  SetPictureLeft(f->PictureLeft());
  SetPictureTop(f->PictureTop());
  SetPictureSize(f->PictureSize());
  SetPictureWidth(f->PictureWidth());
  SetPictureHeight(f->PictureHeight());
  SetOpacity(f->Opacity());
  SetOpacityTo(f->OpacityTo());
  SetOpacityMirror(f->OpacityMirror());
  SetOpacityMirrorTo(f->OpacityMirrorTo());
  SetBorderColor(f->BorderColor());
  SetBorderWidth(f->BorderWidth());
  SetRounding(f->Rounding());
  SetRoundingType(f->RoundingType());
  SetShadowColor(f->ShadowColor());
  SetShadowOffset(f->ShadowOffset());
  SetAngle(f->Angle());
  SetBorderOpacity(f->BorderOpacity());
}

namespace {

template <class E, std::size_t N>
E EnumOf(const LayoutValue& v, const char* const (&names)[N], const char* what) {
  // The position in the table becomes the enum value: "rtBottom" is found at index 2 and cast to
  // rtBottom. Each table must therefore keep the order of its enum without gaps.
  if (v.kind == LayoutValue::Kind::Ident) {
    for (std::size_t i = 0; i < N; ++i) {
      if (v.text == names[i]) return static_cast<E>(i);
    }
  }
  // Reached both for a value that is not an identifier and for an unknown name, with the same
  // message, such as "a picture size is expected".
  throw LayoutValueError{std::string("a ") + what + " is expected"};
}

const char* const kGradientTypes[] = {"gtSolid",      "gtRadial",          "gtVertical",
                                      "gtHorizontal", "gtForwardDiagonal", "gtBackwardDiagonal",
                                      "gtAngle",      "gtHatch",           "gtPath",
                                      "gtTexture",    "gtNone"};
const char* const kPicturePositions[] = {"ppTopLeft",    "ppTopCenter",    "ppTopRight",
                                         "ppBottomLeft", "ppBottomCenter", "ppBottomRight",
                                         "ppTiled",      "ppStretched",    "ppCenterLeft",
                                         "ppCenterCenter", "ppCenterRight", "ppCustom"};
const char* const kRoundingTypes[] = {"rtNone", "rtTop", "rtBottom", "rtBoth", "rtLeft", "rtRight"};
const char* const kPictureSizes[] = {"psOriginal", "psCustom"};
// The index is cast straight to the GDI+ HatchStyle, so inserting or moving a name would silently
// shift every style after it.
const char* const kHatchStyles[] = {
    "HatchStyleHorizontal",          "HatchStyleVertical",
    "HatchStyleForwardDiagonal",     "HatchStyleBackwardDiagonal",
    "HatchStyleCross",               "HatchStyleDiagonalCross",
    "HatchStyle05Percent",           "HatchStyle10Percent",
    "HatchStyle20Percent",           "HatchStyle25Percent",
    "HatchStyle30Percent",           "HatchStyle40Percent",
    "HatchStyle50Percent",           "HatchStyle60Percent",
    "HatchStyle70Percent",           "HatchStyle75Percent",
    "HatchStyle80Percent",           "HatchStyle90Percent",
    "HatchStyleLightDownwardDiagonal", "HatchStyleLightUpwardDiagonal",
    "HatchStyleDarkDownwardDiagonal",  "HatchStyleDarkUpwardDiagonal",
    "HatchStyleWideDownwardDiagonal",  "HatchStyleWideUpwardDiagonal",
    "HatchStyleLightVertical",       "HatchStyleLightHorizontal",
    "HatchStyleNarrowVertical",      "HatchStyleNarrowHorizontal",
    "HatchStyleDarkVertical",        "HatchStyleDarkHorizontal",
    "HatchStyleDashedDownwardDiagonal", "HatchStyleDashedUpwardDiagonal",
    "HatchStyleDashedHorizontal",    "HatchStyleDashedVertical",
    "HatchStyleSmallConfetti",       "HatchStyleLargeConfetti",
    "HatchStyleZigZag",              "HatchStyleWave",
    "HatchStyleDiagonalBrick",       "HatchStyleHorizontalBrick",
    "HatchStyleWeave",               "HatchStylePlaid",
    "HatchStyleDivot",               "HatchStyleDottedGrid",
    "HatchStyleDottedDiamond",       "HatchStyleShingle",
    "HatchStyleTrellis",             "HatchStyleSphere",
    "HatchStyleSmallGrid",           "HatchStyleSmallCheckerBoard",
    "HatchStyleLargeCheckerBoard",   "HatchStyleOutlinedDiamond",
    "HatchStyleSolidDiamond"};

bool PictureProperty(TGDIPPicture& picture, const std::string& name, const std::string& prefix,
                     const LayoutValue& v) {
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test. The dot in the prefix matters: "PicturePosition" does not match "Picture." and stays
  // available to its own branch.
  if (name.rfind(prefix, 0) != 0) return false;
  // "Picture.Data" reaches the picture as "Data". If the picture does not know the name, the false
  // lets the caller's chain run on to its final return false.
  return picture.SetLayoutProperty(name.substr(prefix.size()), v);
}

}  // namespace

// The name tables are local to this source file, so this function and the next give other code
// access to the same lookup.
TGradientType GradientTypeOf(const LayoutValue& v) { return EnumOf<TGradientType>(v, kGradientTypes, "gradient type"); }
THatchStyle HatchStyleOf(const LayoutValue& v) { return EnumOf<THatchStyle>(v, kHatchStyles, "hatch style"); }

// Values go through the setters, so loading a layout notifies and masks just like code does: an
// Opacity of 300 is stored as 300 & 255 = 44. The two branches with empty bodies are complete,
// since PictureProperty has already applied the value inside the condition. A bad enum name throws
// before its setter runs and leaves that property as it was.
bool TGDIPFill::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  if (name == "Color") SetColor(LayoutColor(v));
  else if (name == "ColorTo") SetColorTo(LayoutColor(v));
  else if (name == "ColorMirror") SetColorMirror(LayoutColor(v));
  else if (name == "ColorMirrorTo") SetColorMirrorTo(LayoutColor(v));
  else if (name == "GradientType") SetGradientType(EnumOf<TGradientType>(v, kGradientTypes, "gradient type"));
  else if (name == "GradientMirrorType")
    SetGradientMirrorType(EnumOf<TGradientType>(v, kGradientTypes, "gradient type"));
  else if (name == "HatchStyle") SetHatchStyle(EnumOf<THatchStyle>(v, kHatchStyles, "hatch style"));
  else if (name == "HatchStyleMirror") SetHatchStyleMirror(EnumOf<THatchStyle>(v, kHatchStyles, "hatch style"));
  else if (PictureProperty(*back_ground_picture_, name, "BackGroundPicture.", v)) {
  } else if (name == "BackGroundPicturePosition")
    SetBackGroundPicturePosition(EnumOf<TFillPicturePosition>(v, kPicturePositions, "picture position"));
  else if (name == "BackGroundPictureLeft") SetBackGroundPictureLeft(AsInt(v));
  else if (name == "BackGroundPictureTop") SetBackGroundPictureTop(AsInt(v));
  else if (PictureProperty(*picture_, name, "Picture.", v)) {
  } else if (name == "PicturePosition")
    SetPicturePosition(EnumOf<TFillPicturePosition>(v, kPicturePositions, "picture position"));
  else if (name == "PictureLeft") SetPictureLeft(AsInt(v));
  else if (name == "PictureTop") SetPictureTop(AsInt(v));
  else if (name == "PictureSize") SetPictureSize(EnumOf<TFillPictureSize>(v, kPictureSizes, "picture size"));
  else if (name == "PictureWidth") SetPictureWidth(AsInt(v));
  else if (name == "PictureHeight") SetPictureHeight(AsInt(v));
  else if (name == "Opacity") SetOpacity(AsInt(v));
  else if (name == "OpacityTo") SetOpacityTo(AsInt(v));
  else if (name == "OpacityMirror") SetOpacityMirror(AsInt(v));
  else if (name == "OpacityMirrorTo") SetOpacityMirrorTo(AsInt(v));
  else if (name == "BorderColor") SetBorderColor(LayoutColor(v));
  else if (name == "BorderOpacity") SetBorderOpacity(AsInt(v));
  else if (name == "BorderWidth") SetBorderWidth(AsInt(v));
  else if (name == "Rounding") SetRounding(AsInt(v));
  else if (name == "RoundingType") SetRoundingType(EnumOf<TFillRoundingType>(v, kRoundingTypes, "rounding type"));
  else if (name == "ShadowColor") SetShadowColor(LayoutColor(v));
  else if (name == "ShadowOffset") SetShadowOffset(AsInt(v));
  else if (name == "Angle") SetAngle(AsInt(v));
  else return false;
  // True means the name was recognised, not that anything changed; setting an equal value also
  // ends here.
  return true;
}

}  // namespace quenvar
