// Smooth controls: TGDIPPicture's byte store, loading, assignment,
// notifications and drawing through the GDI+ layer.
#include "smoothcontrols/gdip_picture.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "smoothcontrols/image_file_size.h"

namespace quenvar {

namespace {

// The whole content from the start, as the class library's memory stream
// copies another stream; a stream that cannot seek gives what is left.
std::string WholeStream(std::istream& stream) {
  // The flags are cleared before the seek because a stream already in a failed state would refuse
  // it, and again after a seek that failed, so that the rest can still be read.
  stream.clear();
  if (!stream.seekg(0, std::ios::beg)) stream.clear();
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

bool ReadWholeFile(const String& file_name, std::string& bytes) {
  std::ifstream in(file_name, std::ios::binary);
  if (!in) return false;
  std::ostringstream out;
  // An empty file still counts as read: inserting nothing only sets the fail state of out, which
  // is not looked at. LoadFromFile therefore tests for empty bytes itself.
  out << in.rdbuf();
  if (in.bad()) return false;
  bytes = std::move(out).str();
  return true;
}

}  // namespace

void TGDIPPicture::SendChange() {
  if (OnChange) OnChange(this);
}

void TGDIPPicture::SendClear() {
  if (OnClear) OnClear(this);
}

void TGDIPPicture::Clear() {
  bytes_.clear();
  empty_ = true;
  sized_by_decoding_ = false;
  width_ = height_ = 0;
}

// True means that bytes were taken over, not that they decode. LoadFromStream therefore sends
// OnChange also when the bytes turned out to be no image and the picture is now empty.
bool TGDIPPicture::TakeBytes(std::istream* stream) {
  if (!stream) return false;
  std::string bytes = WholeStream(*stream);
  if (bytes.empty()) return false;
  bytes_ = std::move(bytes);
  empty_ = false;
  // Has to be reset before LoadImageData, which would otherwise return at once and keep the size
  // of the previous image.
  sized_by_decoding_ = false;
  LoadImageData();
  return true;
}

void TGDIPPicture::LoadFromStream(std::istream* stream) {
  if (TakeBytes(stream)) SendChange();
}

void TGDIPPicture::ReadData(std::istream* stream) { TakeBytes(stream); }

void TGDIPPicture::ReadData(const std::string& bytes) {
  if (bytes.empty()) return;
  bytes_ = bytes;
  empty_ = false;
  sized_by_decoding_ = false;
  LoadImageData();
}

void TGDIPPicture::SaveToStream(std::ostream* stream) const {
  if (stream) stream->write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
}

void TGDIPPicture::LoadFromFile(const String& file_name) {
  // Remembered first, because a failure clears the picture, and OnChange is then sent only if
  // there was an image to lose.
  const bool had_image = !empty_;
  std::string bytes;
  if (!ReadWholeFile(file_name, bytes) || bytes.empty()) {
    Clear();
    if (had_image) SendChange();
    return;
  }
  bytes_ = std::move(bytes);
  empty_ = false;
  sized_by_decoding_ = false;
  // The bytes are decoded once, so that a file that is no image leaves the
  // picture empty rather than sized by a header that nothing can draw.
  LoadImageData();
  if (empty_) {
    if (had_image) SendChange();
    return;
  }
  // OnChange comes last so that its handlers see the size read from the header. That size holds
  // until the next LoadImageData or DrawImageKeyed, since ReadImageFileSize marks it as not
  // decoded.
  SendClear();
  ReadImageFileSize(*this, file_name);
  SendChange();
}

void TGDIPPicture::Assign(const TObject* source) {
  if (!source) {
    Clear();
    SendChange();
    SendClear();
    return;
  }
  const auto* picture = dynamic_cast<const TGDIPPicture*>(source);
  if (!picture) {
    Clear();
    return;
  }
  if (picture == this) return;
  if (picture->bytes_.empty()) {
    Clear();
    return;
  }
  // The bytes are copied, so the two pictures stay independent; Transparent and the handlers are
  // not taken over. OnChange follows even if the copy does not decode.
  bytes_ = picture->bytes_;
  empty_ = false;
  sized_by_decoding_ = false;
  LoadImageData();
  SendChange();
}

void TGDIPPicture::Assign(const TPicture& source) {
  if (source.data.empty()) {
    Clear();
    return;
  }
  bytes_ = source.data;
  empty_ = false;
  sized_by_decoding_ = false;
  LoadImageData();
  SendChange();
}

std::unique_ptr<TGPImage> TGDIPPicture::NewImage() const {
  // Null stands for an empty picture only. Bytes that do not decode still give an image, whose
  // GetLastStatus tells of the failure.
  if (empty_ || bytes_.empty()) return nullptr;
  IStream stream{bytes_};
  return std::make_unique<TGPImage>(&stream);
}

void TGDIPPicture::LoadImageData() {
  // The same bytes decode to the same size: a paint asks for it every time.
  if (empty_ || bytes_.empty() || sized_by_decoding_) return;
  const auto image = NewImage();
  // The size is asked for before the status, so that a failure in either call is seen by the test
  // below.
  const unsigned width = image->GetWidth(), height = image->GetHeight();
  if (image->GetLastStatus() != Ok || width == 0 || height == 0) {
    Clear();
    return;
  }
  width_ = static_cast<int>(width);
  height_ = static_cast<int>(height);
  sized_by_decoding_ = true;
}

namespace {

bool IsBmp(TGPImage* image) { return ImageFormatOf(image) == 2; }

// Draws at the image's own size at (left, top) with the colour of its
// bottom-left pixel transparent.
void DrawKeyedBitmap(TGPGraphics& graphics, TGPImage& image, const std::string& bytes, int left, int top) {
  const int width = static_cast<int>(image.GetWidth()), height = static_cast<int>(image.GetHeight());
  IStream stream{bytes};
  // The bytes are decoded a second time as a bitmap, because reading a pixel takes one. Rows count
  // from the top, so the bottom-left pixel is at (0, height - 1). Using its colour as both ends of
  // the key range makes that exact colour alone transparent.
  TGPBitmap bitmap(&stream);
  ARGB key = 0;
  bitmap.GetPixel(0, height - 1, key);
  TGPImageAttributes attributes;
  attributes.SetColorKey(key, key, ColorAdjustTypeDefault);
  graphics.DrawImage(&image, MakeRect(left, top, width, height), 0, 0, width, height, UnitPixel, &attributes);
}

}  // namespace

void TGDIPPicture::Draw(TCanvas& canvas, const TRect& rect) {
  const auto image = NewImage();
  if (!image) return;
  TGPGraphics graphics(canvas.Device());
  // Unlike DrawImageKeyed, this does not ask for Transparent: a BMP is keyed here either way.
  if (IsBmp(image.get())) {
    DrawKeyedBitmap(graphics, *image, bytes_, rect.Left, rect.Top);
    return;
  }
  graphics.DrawImage(image.get(), rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
}

void DrawImageKeyed(TGDIPPicture& picture, TGPGraphics* graphics, const TRect& rect) {
  const auto image = picture.NewImage();
  if (!image || !graphics) return;
  if (image->GetLastStatus() == Ok) {
    picture.width_ = static_cast<int>(image->GetWidth());
    picture.height_ = static_cast<int>(image->GetHeight());
  }
  if (picture.Transparent && IsBmp(image.get())) {
    DrawKeyedBitmap(*graphics, *image, picture.Data(), rect.Left, rect.Top);
    return;
  }
  graphics->DrawImage(image.get(), rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
}

void FillPathWithPicture(const TGDIPPicture& picture, TGPGraphics* graphics, const TGPGraphicsPath* path) {
  const auto image = picture.NewImage();
  if (!image || !graphics) return;
  // Declared after the image, the brush is destroyed before the image it was made from.
  TGPTextureBrush brush(image.get(), WrapModeTile);
  graphics->FillPath(&brush, path);
}

void FillRectWithPicture(const TGDIPPicture& picture, TGPGraphics* graphics, const TGPRectF& rect) {
  const auto image = picture.NewImage();
  if (!image || !graphics) return;
  TGPTextureBrush brush(image.get(), WrapModeTile);
  graphics->FillRectangle(&brush, rect);
}

void ReadImageFileSize(TGDIPPicture& picture, const String& file_name) {
  if (picture.Empty() || picture.Data().empty()) return;
  std::string bytes;
  if (!ReadWholeFile(file_name, bytes)) return;
  const ImageFileSize size = ReadImageSizeByExtension(file_name, bytes);
  picture.width_ = size.width;
  picture.height_ = size.height;
  picture.sized_by_decoding_ = false;
}

bool TGDIPPicture::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  if (name != "Data") return false;
  if (v.kind != LayoutValue::Kind::Binary) throw LayoutValueError{"binary data is expected"};
  // An empty block leaves the picture as it was and still counts as handled. OnChange is not sent.
  ReadData(v.text);
  return true;
}

}  // namespace quenvar
