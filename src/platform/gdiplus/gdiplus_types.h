// GDI+ layer: the value types and enumerations of the flat interface, with the
// published numeric values, so that layouts and callers can pass them as numbers.
#pragma once

#include <cstdint>
#include <string>

namespace quenvar {

using ARGB = std::uint32_t;   // alpha in bits 24-31, then red, green, blue
using REAL = float;
using WideString = std::u16string;  // GDI+ text is UTF-16

// Success is zero, so a bare test of a status is true on failure. The enumeration is unscoped, as
// are the others below: short names such as Ok and Aborted land directly in the namespace, and a
// second enumerator of the same name there would not compile.
enum GpStatus {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  ObjectBusy = 4,
  InsufficientBuffer = 5,
  NotImplemented = 6,
  Win32Error = 7,
  WrongState = 8,
  Aborted = 9,
  FileNotFound = 10,
  ValueOverflow = 11,
  AccessDenied = 12,
  UnknownImageFormat = 13,
  FontFamilyNotFound = 14,
  FontStyleNotFound = 15,
  NotTrueTypeFont = 16,
  UnsupportedGdiplusVersion = 17,
  GdiplusNotInitialized = 18,
  PropertyNotFound = 19,
  PropertyNotSupported = 20,
};

enum SmoothingMode {
  SmoothingModeInvalid = -1,
  SmoothingModeDefault = 0,
  SmoothingModeHighSpeed = 1,
  SmoothingModeHighQuality = 2,
  SmoothingModeNone = 3,
  SmoothingModeAntiAlias = 4,
  SmoothingModeAntiAlias8x8 = 5,
};

enum TextRenderingHint {
  TextRenderingHintSystemDefault = 0,
  TextRenderingHintSingleBitPerPixelGridFit = 1,
  TextRenderingHintSingleBitPerPixel = 2,
  TextRenderingHintAntiAliasGridFit = 3,
  TextRenderingHintAntiAlias = 4,
  TextRenderingHintClearTypeGridFit = 5,
};

enum PixelOffsetMode {
  PixelOffsetModeInvalid = -1,
  PixelOffsetModeDefault = 0,
  PixelOffsetModeHighSpeed = 1,
  PixelOffsetModeHighQuality = 2,
  PixelOffsetModeNone = 3,
  PixelOffsetModeHalf = 4,
};

enum DashStyle {
  DashStyleSolid = 0,
  DashStyleDash = 1,
  DashStyleDot = 2,
  DashStyleDashDot = 3,
  DashStyleDashDotDot = 4,
  DashStyleCustom = 5,
};

enum LineJoin {
  LineJoinMiter = 0,
  LineJoinBevel = 1,
  LineJoinRound = 2,
  LineJoinMiterClipped = 3,
};

enum WrapMode {
  WrapModeTile = 0,
  WrapModeTileFlipX = 1,
  WrapModeTileFlipY = 2,
  WrapModeTileFlipXY = 3,
  WrapModeClamp = 4,
};

enum LinearGradientMode {
  LinearGradientModeHorizontal = 0,
  LinearGradientModeVertical = 1,
  LinearGradientModeForwardDiagonal = 2,
  LinearGradientModeBackwardDiagonal = 3,
};

// The styles are bits to be combined: bold is 1 and italic 2, so bold italic is 3, while bold
// underlined is 5 and has no name here. Test for one style with a mask, not with equality.
enum FontStyle {
  FontStyleRegular = 0,
  FontStyleBold = 1,
  FontStyleItalic = 2,
  FontStyleBoldItalic = 3,
  FontStyleUnderline = 4,
  FontStyleStrikeout = 8,
};

enum Unit {
  UnitWorld = 0,
  UnitDisplay = 1,
  UnitPixel = 2,
  UnitPoint = 3,
  UnitInch = 4,
  UnitDocument = 5,
  UnitMillimeter = 6,
};

enum CombineMode {
  CombineModeReplace = 0,
  CombineModeIntersect = 1,
  CombineModeUnion = 2,
  CombineModeXor = 3,
  CombineModeExclude = 4,
  CombineModeComplement = 5,
};

enum FillMode {
  FillModeAlternate = 0,
  FillModeWinding = 1,
};

enum ColorAdjustType {
  ColorAdjustTypeDefault = 0,
  ColorAdjustTypeBitmap = 1,
  ColorAdjustTypeBrush = 2,
  ColorAdjustTypePen = 3,
  ColorAdjustTypeText = 4,
};

enum MatrixOrder {
  MatrixOrderPrepend = 0,
  MatrixOrderAppend = 1,
};

// One enumeration serves both axes. LayoutText leaves Near at the origin, moves Center by half the
// free space and Far by all of it: a box 40 wide in a layout 100 wide starts 0, 30 or 60 from the
// left. With no width the free space is negative, so Center straddles the origin.
enum StringAlignment {
  StringAlignmentNear = 0,
  StringAlignmentCenter = 1,
  StringAlignmentFar = 2,
};

// Applied by Trim to a line that is too wide, or to the last line shown when more text follows it.
// None then returns the line uncut.
enum StringTrimming {
  StringTrimmingNone = 0,
  StringTrimmingCharacter = 1,
  StringTrimmingWord = 2,
  StringTrimmingEllipsisCharacter = 3,
  // Falls back to the cut by characters when no blank precedes the cut, so one long word still
  // shows its beginning.
  StringTrimmingEllipsisWord = 4,
  // The line is split at its last slash or backslash, and the part before it is shortened first.
  // Only when nothing of that part is left does the tail lose characters, from its front.
  StringTrimmingEllipsisPath = 5,
};

// Show and Hide both take the prefixes out of the text; Show also records the first marked
// character for underlining. "&File" becomes "File" with index 0 underlined, and "&&" becomes a
// single "&" without a mark.
enum HotkeyPrefix {
  HotkeyPrefixNone = 0,
  HotkeyPrefixShow = 1,
  HotkeyPrefixHide = 2,
};

enum StringFormatFlags {
  StringFormatFlagsDirectionRightToLeft = 0x0001,
  StringFormatFlagsDirectionVertical = 0x0002,
  StringFormatFlagsNoFitBlackBox = 0x0004,
  StringFormatFlagsDisplayFormatControl = 0x0020,
  StringFormatFlagsNoFontFallback = 0x0400,
  StringFormatFlagsMeasureTrailingSpaces = 0x0800,
  // LayoutText then breaks at line feeds only; a line wider than the layout still goes through
  // trimming.
  StringFormatFlagsNoWrap = 0x1000,
  // Rounds the number of lines down instead of up: a height of 50 with a spacing of 20 shows 2
  // lines rather than 3. At least one line is kept if there is any.
  StringFormatFlagsLineLimit = 0x2000,
  StringFormatFlagsNoClip = 0x4000,
};

// The hatch styles in their published order.
enum HatchStyle {
  // The values follow from position, starting at 0, so inserting or moving a name renumbers all
  // those after it.
  HatchStyleHorizontal, HatchStyleVertical, HatchStyleForwardDiagonal, HatchStyleBackwardDiagonal,
  HatchStyleCross, HatchStyleDiagonalCross, HatchStyle05Percent, HatchStyle10Percent,
  HatchStyle20Percent, HatchStyle25Percent, HatchStyle30Percent, HatchStyle40Percent,
  HatchStyle50Percent, HatchStyle60Percent, HatchStyle70Percent, HatchStyle75Percent,
  HatchStyle80Percent, HatchStyle90Percent, HatchStyleLightDownwardDiagonal,
  HatchStyleLightUpwardDiagonal, HatchStyleDarkDownwardDiagonal, HatchStyleDarkUpwardDiagonal,
  HatchStyleWideDownwardDiagonal, HatchStyleWideUpwardDiagonal, HatchStyleLightVertical,
  HatchStyleLightHorizontal, HatchStyleNarrowVertical, HatchStyleNarrowHorizontal,
  HatchStyleDarkVertical, HatchStyleDarkHorizontal, HatchStyleDashedDownwardDiagonal,
  HatchStyleDashedUpwardDiagonal, HatchStyleDashedHorizontal, HatchStyleDashedVertical,
  HatchStyleSmallConfetti, HatchStyleLargeConfetti, HatchStyleZigZag, HatchStyleWave,
  HatchStyleDiagonalBrick, HatchStyleHorizontalBrick, HatchStyleWeave, HatchStylePlaid,
  HatchStyleDivot, HatchStyleDottedGrid, HatchStyleDottedDiamond, HatchStyleShingle,
  HatchStyleTrellis, HatchStyleSphere, HatchStyleSmallGrid, HatchStyleSmallCheckerBoard,
  HatchStyleLargeCheckerBoard, HatchStyleOutlinedDiamond, HatchStyleSolidDiamond,
  // Not a style but the number of them, 53; the last real style is 52.
  HatchStyleTotal,
};

// The gradient kinds of the fills and captions of the smooth controls.
enum TGradientType {
  // These numbers do not match LinearGradientMode: gtVertical is 2, which is the forward diagonal
  // there. Convert by name, never by a cast.
  gtSolid = 0,
  gtRadial = 1,
  gtVertical = 2,
  gtHorizontal = 3,
  gtForwardDiagonal = 4,
  gtBackwardDiagonal = 5,
  gtAngle = 6,
  gtHatch = 7,
  gtPath = 8,
  gtTexture = 9,
  gtNone = 10,
};

// Pixel formats: bits 0-7 index, bits 8-15 bits per pixel, bits 16-23 flags.
using PixelFormat = std::int32_t;
// The flags are masks that the formats below combine. PixelFormat32bppARGB, 0x0026200A, reads as
// canonical, alpha and GDI flags (0x26), 32 bits per pixel (0x20) and index 10 (0x0A).
constexpr PixelFormat PixelFormatIndexed = 0x00010000;
constexpr PixelFormat PixelFormatGDI = 0x00020000;
constexpr PixelFormat PixelFormatAlpha = 0x00040000;
constexpr PixelFormat PixelFormatPAlpha = 0x00080000;
constexpr PixelFormat PixelFormatExtended = 0x00100000;
constexpr PixelFormat PixelFormatCanonical = 0x00200000;
constexpr PixelFormat PixelFormatUndefined = 0;
constexpr PixelFormat PixelFormat1bppIndexed = 0x00030101;
constexpr PixelFormat PixelFormat4bppIndexed = 0x00030402;
constexpr PixelFormat PixelFormat8bppIndexed = 0x00030803;
constexpr PixelFormat PixelFormat16bppGrayScale = 0x00101004;
constexpr PixelFormat PixelFormat16bppRGB555 = 0x00021005;
constexpr PixelFormat PixelFormat16bppRGB565 = 0x00021006;
constexpr PixelFormat PixelFormat16bppARGB1555 = 0x00061007;
// DecodeImage may report this for a file although the pixels it stores are 32-bit ARGB. Take the
// size of a decoded row from the width times 4, not from the format's bit count.
constexpr PixelFormat PixelFormat24bppRGB = 0x00021808;
constexpr PixelFormat PixelFormat32bppRGB = 0x00022009;
constexpr PixelFormat PixelFormat32bppARGB = 0x0026200A;
constexpr PixelFormat PixelFormat32bppPARGB = 0x000E200B;
constexpr PixelFormat PixelFormat48bppRGB = 0x0010300C;
constexpr PixelFormat PixelFormat64bppARGB = 0x0034400D;
constexpr PixelFormat PixelFormat64bppPARGB = 0x001A400E;

struct GUID {
  std::uint32_t Data1 = 0;
  std::uint16_t Data2 = 0, Data3 = 0;
  std::uint8_t Data4[8] = {};
  friend bool operator==(const GUID&, const GUID&) = default;
};

// The published raw-format GUIDs: b96b3cXX-0728-11d3-9d7b-0000f81ef32e.
constexpr GUID ImageFormatGuid(std::uint32_t data1) {
  // Only the first field tells the formats apart; the remaining ones are shared.
  return GUID{data1, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
}
// RawFormatOf gives this for an unknown signature, and Qt is then left to detect the format
// itself. A default-constructed GUID does not equal it.
constexpr GUID ImageFormatUndefined = ImageFormatGuid(0xb96b3ca9);
constexpr GUID ImageFormatMemoryBMP = ImageFormatGuid(0xb96b3caa);
constexpr GUID ImageFormatBMP = ImageFormatGuid(0xb96b3cab);
constexpr GUID ImageFormatEMF = ImageFormatGuid(0xb96b3cac);
constexpr GUID ImageFormatWMF = ImageFormatGuid(0xb96b3cad);
constexpr GUID ImageFormatJPEG = ImageFormatGuid(0xb96b3cae);
constexpr GUID ImageFormatPNG = ImageFormatGuid(0xb96b3caf);
constexpr GUID ImageFormatGIF = ImageFormatGuid(0xb96b3cb0);
constexpr GUID ImageFormatTIFF = ImageFormatGuid(0xb96b3cb1);
// A JPEG file whose bytes 6 to 9 read "Exif" gets this value instead of ImageFormatJPEG, so code
// that handles JPEG data has to test for both.
constexpr GUID ImageFormatEXIF = ImageFormatGuid(0xb96b3cb2);
constexpr GUID ImageFormatIcon = ImageFormatGuid(0xb96b3cb5);

struct TGPPointF {
  REAL X = 0, Y = 0;
  friend bool operator==(const TGPPointF&, const TGPPointF&) = default;
};

// Equality is exact on floats, so rectangles reached by different arithmetic can differ in the
// last bit. As a text layout, a zero Width or Height means no limit in that direction.
struct TGPRectF {
  REAL X = 0, Y = 0, Width = 0, Height = 0;
  friend bool operator==(const TGPRectF&, const TGPRectF&) = default;
};

// The class library's integer rectangle (right and bottom exclusive).
struct TRect {
  // Width is Right minus Left: 10 to 30 covers the columns 10 to 29, which makes 20.
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  friend bool operator==(const TRect&, const TRect&) = default;
};

// The bytes of one image file, handed to the image constructors as GDI+ is
// handed a COM stream on a memory block.
struct IStream {
  // Holds raw bytes, zeros included, so its length is data.size() and not the distance to the
  // first zero.
  std::string data;
};

// Start-up input of the library (its fields as published).
struct GdiplusStartupInput {
  std::uint32_t GdiplusVersion = 1;
  void* DebugEventCallback = nullptr;
  bool SuppressBackgroundThread = false;
  bool SuppressExternalCodecs = false;
};

struct GdiplusStartupOutput {
  void* NotificationHook = nullptr;
  void* NotificationUnhook = nullptr;
};

}  // namespace quenvar
