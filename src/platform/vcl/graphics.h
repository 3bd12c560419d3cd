// Class-library layer: colours, fonts, pictures and the canvas.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/vcl/classes.h"
#include "platform/vcl/layout_value.h"

namespace quenvar {

using TColor = std::uint32_t;  // 0x00BBGGRR, or a system colour 0x80000000 | index

constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000,
                 clOlive = 0x008080, clNavy = 0x800000, clPurple = 0x800080,
                 clTeal = 0x808000, clGray = 0x808080, clSilver = 0xC0C0C0,
                 clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00,
                 clWhite = 0xFFFFFF, clMoneyGreen = 0xC0DCC0, clSkyBlue = 0xF0CAA6,
                 clCream = 0xF0FBFF, clMedGray = 0xA4A0A0;
constexpr TColor clBtnFace = 0x8000000F, clWindow = 0x80000005, clWindowText = 0x80000008,
                 clHighlight = 0x8000000D, clHotLight = 0x8000001A, clNone = 0x1FFFFFFF,
                 clDefault = 0x20000000;

// A system colour resolved to RGB the way a classic light theme shows it.
TColor ColorToRGB(TColor color);
// Reads clName, a number or $00BBGGRR; throws LayoutValueError otherwise.
TColor LayoutColor(const LayoutValue& v);

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

class TFont {
 public:
  const String& Name() const { return name_; }
  void SetName(const String& name);
  int Height() const { return height_; }  // character height in pixels, positive
  void SetHeight(int height);
  int Size() const;  // points at 96 pixels per inch
  void SetSize(int size);
  int Style() const { return style_; }  // TFontStyle bits
  void SetStyle(int style);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  void Assign(const TFont& other);

  ws::FontDesc Desc() const;
  // Applies Name, Height, Size, Style, Color, Charset, Pitch; false if unknown.
  bool SetLayoutProperty(const std::string& name, const LayoutValue& v);

  std::function<void()> on_change;

 private:
  void Changed();
  String name_ = "Tahoma";
  int height_ = 11;
  int style_ = 0;
  TColor color_ = clWindowText;
};

enum TPenStyle { psSolid = 0, psClear = 5 };
enum TBrushStyle { bsSolid = 0, bsClear = 1 };

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
  TPenStyle Style = psSolid;
};

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
};

// Draws on an offscreen image of the widgetset; the right and bottom edges of
// Rectangle are not painted, as in the class library.
class TCanvas {
 public:
  TCanvas();
  ~TCanvas();
  TPen Pen;
  TBrush Brush;
  TFont Font;

  void SetSize(int width, int height);
  int Width() const;
  int Height() const;
  void Rectangle(int x1, int y1, int x2, int y2);
  void FillRect(int x1, int y1, int x2, int y2);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void TextOut(int x, int y, const String& text);
  int TextWidth(const String& text);
  int TextHeight(const String& text);
  TColor Pixel(int x, int y);
  void SetPixel(int x, int y, TColor color);

  ws::PaintDevice* Device();  // created on first use
  // Draws on `device` from now on instead of a widgetset image (a metafile's recorder).
  void UseDevice(std::unique_ptr<ws::PaintDevice> device);
  std::function<void()> on_change;

 private:
  void Prepare();
  std::unique_ptr<ws::PaintDevice> device_;
  int width_ = 0, height_ = 0;
};

// The bytes of one image file as a layout stores them (PNG or BMP).
struct TPicture {
  std::string data;
};

}  // namespace quenvar
