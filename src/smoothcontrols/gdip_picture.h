// Smooth controls: TGDIPPicture, the picture type of every picture property
// of the smooth controls. It keeps the bytes of one image file and decodes
// them through the GDI+ layer each time it is drawn.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "platform/gdiplus/smooth_gdip.h"
#include "platform/vcl/classes.h"
#include "platform/vcl/graphics.h"

namespace quenvar {

class TGDIPPicture;
// Draws into rect: stretched, or, for a BMP whose picture is Transparent, at
// its own size with the bottom-left pixel's colour keyed out. Refreshes the
// picture's size from the image.
void DrawImageKeyed(TGDIPPicture& picture, TGPGraphics* graphics, const TRect& rect);
// Sets the picture's size from the file's header, by the name's extension;
// nothing for an empty picture.
void ReadImageFileSize(TGDIPPicture& picture, const String& file_name);

class TGDIPPicture : public TObject {
 public:
  TGDIPPicture() = default;
  TGDIPPicture(const TGDIPPicture&) = delete;
  TGDIPPicture& operator=(const TGDIPPicture&) = delete;
  const char* ClassName() const override { return "TGDIPPicture"; }

  bool Empty() const { return empty_; }
  // The stored size; nothing is decoded to answer.
  int Width() const { return width_; }
  int Height() const { return height_; }
  // A picture's size is its image's: these do nothing.
  void SetWidth(int) {}
  void SetHeight(int) {}
  bool Transparent = false;

  // The image file's bytes exactly; empty when the picture is.
  const std::string& Data() const { return bytes_; }

  // The stream's whole content becomes the image, then OnChange. A missing
  // or empty stream changes nothing and sends nothing.
  void LoadFromStream(std::istream* stream);
  // As LoadFromStream without OnChange: a layout being read.
  void ReadData(std::istream* stream);
  // The bytes as they are, for a layout's Data block.
  void ReadData(const std::string& bytes);
  void SaveToStream(std::ostream* stream) const;
  void WriteData(std::ostream* stream) const { SaveToStream(stream); }
  // Never throws: a file that cannot be read, or whose bytes do not decode,
  // leaves the picture empty. The size comes from the file's header.
  void LoadFromFile(const String& file_name);

  // From null (cleared: OnChange then OnClear), another TGDIPPicture (its
  // bytes; OnChange when they are not empty) or anything else (left empty,
  // no notification).
  void Assign(const TObject* source);
  // A class-library picture: its bytes.
  void Assign(const TPicture& source);

  // Decodes the bytes to learn the size. Bytes that do not decode (wrong
  // magic, truncated, a declared size too large to allocate) leave the
  // picture empty, 0 x 0.
  void LoadImageData();
  // A new image of the bytes (the caller frees it), null when empty. Each
  // draw decodes again; nothing decoded is kept.
  std::unique_ptr<TGPImage> NewImage() const;

  // On a class-library canvas: a BMP at its own size at the rectangle's
  // top-left, its bottom-left pixel's colour transparent; other formats
  // stretched into the rectangle.
  void Draw(TCanvas& canvas, const TRect& rect);

  // "Data" as a layout names it.
  bool SetLayoutProperty(const std::string& name, const LayoutValue& v);

  TNotifyEvent OnChange;
  TNotifyEvent OnClear;

 private:
  friend void DrawImageKeyed(TGDIPPicture&, TGPGraphics*, const TRect&);
  friend void ReadImageFileSize(TGDIPPicture&, const String&);
  bool TakeBytes(std::istream* stream);
  // Empty, 0 x 0, no bytes.
  void Clear();
  void SendChange();
  void SendClear();

  std::string bytes_;
  bool empty_ = true;
  bool sized_by_decoding_ = false;  // the size came from decoding these bytes
  int width_ = 0, height_ = 0;
};

// Fill with a texture brush of the image, tiled from the graphics' origin.
void FillPathWithPicture(const TGDIPPicture& picture, TGPGraphics* graphics, const TGPGraphicsPath* path);
void FillRectWithPicture(const TGDIPPicture& picture, TGPGraphics* graphics, const TGPRectF& rect);

}  // namespace quenvar
