// Smooth controls: image header readers. Every read is bounds-checked; a
// header cut short reads as 0 x 0.
#include "smoothcontrols/image_file_size.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "platform/vcl/sysutils.h"

namespace quenvar {

namespace {

// Reads an image's pixel size from its leading bytes, for five formats. A reader first compares
// the signature, then walks a ByteReader to the size fields. A read past the end gives zeros and
// clears a flag that is not set again, so a reader may do several reads and test once. Checked
// turns a failed walk into 0 x 0; the TIFF reader tests the flag itself before it accepts a value.
// ReadImageSizeByExtension picks the reader by file name, and that reader's signature test still
// decides.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes, std::size_t pos = 0) : bytes_(bytes), pos_(pos) {}

  bool Ok() const { return ok_; }
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  std::size_t Position() const { return pos_; }
  void Seek(std::size_t pos) {
    // A position equal to the size is allowed. One beyond it is still stored, so Byte and Skip
    // must cope with pos_ > size.
    if (pos > bytes_.size()) ok_ = false;
    pos_ = pos;
  }
  void Skip(std::size_t count) {
    // Compares with the bytes left instead of adding to pos_, which could overflow; min keeps the
    // subtraction from wrapping after a Seek past the end.
    if (count > bytes_.size() - std::min(pos_, bytes_.size())) {
      ok_ = false;
      pos_ = bytes_.size();
      return;
    }
    pos_ += count;
  }
  std::uint8_t Byte() {
    if (pos_ >= bytes_.size()) {
      ok_ = false;
      return 0;
    }
    return static_cast<std::uint8_t>(bytes_[pos_++]);
  }
  std::uint16_t BigEndianWord() {
    // The high byte needs its own statement: the operands of | have no fixed order. 01 02 gives
    // 258.
    const unsigned hi = Byte();
    return static_cast<std::uint16_t>(hi << 8 | Byte());
  }
  std::uint32_t BigEndianLong() {
    const std::uint32_t hi = BigEndianWord();
    return hi << 16 | BigEndianWord();
  }
  std::uint16_t Word() {
    // Low byte first: 2C 01 gives 300.
    const unsigned lo = Byte();
    return static_cast<std::uint16_t>(lo | Byte() << 8);
  }
  std::uint32_t Long() {
    const std::uint32_t lo = Word();
    // The cast comes before the shift, as a promoted int of 0x8000 or more would overflow.
    return lo | static_cast<std::uint32_t>(Word()) << 16;
  }

 private:
  std::string_view bytes_;
  std::size_t pos_;
  bool ok_ = true;
};

bool StartsWith(std::string_view bytes, std::string_view signature) {
  // substr shortens itself to the input, so a short file merely compares unequal.
  return bytes.substr(0, signature.size()) == signature;
}

int ClampToInt(std::uint32_t v) { return v > INT_MAX ? INT_MAX : static_cast<int>(v); }

// A signed 32-bit field taken as its magnitude (a top-down bitmap's height).
int Magnitude(std::uint32_t v) {
  const auto s = static_cast<std::int32_t>(v);
  // This value has no positive counterpart in 32 bits, so std::abs could not return it. 0xFFFFFF38
  // is -200 and gives 200.
  if (s == INT32_MIN) return INT_MAX;
  return std::abs(s);
}

ImageFileSize Checked(const ByteReader& r, ImageFileSize size) { return r.Ok() ? size : ImageFileSize{}; }

}  // namespace

ImageFileSize ReadJpegSize(std::string_view bytes) {
  if (!StartsWith(bytes, "\xFF\xD8")) return {};
  ByteReader r(bytes, 2);
  // Each pass starts at a marker's 0xFF; extra 0xFF bytes before the code are padding.
  while (r.Byte() == 0xFF && r.Ok()) {
    std::uint8_t code = r.Byte();
    while (code == 0xFF && r.Ok()) code = r.Byte();
    if (!r.Ok()) break;
    // Baseline, extended and progressive frames; the frame stores height before width.
    if (code == 0xC0 || code == 0xC1 || code == 0xC2) {
      r.Skip(3);  // segment length and sample precision
      const int height = r.BigEndianWord();
      const int width = r.BigEndianWord();
      return Checked(r, {width, height});
    }
    if (code == 0x01 || (code >= 0xD0 && code <= 0xD7)) continue;  // no segment
    const unsigned length = r.BigEndianWord();
    // The length counts its own two bytes: 16 skips 14 more. Below 2 the subtraction would wrap.
    if (length < 2) break;
    r.Skip(length - 2);
  }
  return {};
}

ImageFileSize ReadPngSize(std::string_view bytes) {
  if (!StartsWith(bytes, "\x89PNG\r\n\x1A\n")) return {};
  ByteReader r(bytes, 16);  // IHDR's width and height follow its length and type
  const std::uint32_t width = r.BigEndianLong();
  const std::uint32_t height = r.BigEndianLong();
  return Checked(r, {ClampToInt(width), ClampToInt(height)});
}

ImageFileSize ReadBmpSize(std::string_view bytes) {
  if (!StartsWith(bytes, "BM")) return {};
  ByteReader r(bytes, 14);  // after file size, reserved and data offset
  const std::uint32_t header_size = r.Long();
  // The core header has 16-bit fields; every other header size is read as 32-bit signed ones.
  if (header_size == 12) {
    const int width = r.Word();
    const int height = r.Word();
    return Checked(r, {width, height});
  }
  const int width = Magnitude(r.Long());
  const int height = Magnitude(r.Long());
  return Checked(r, {width, height});
}

ImageFileSize ReadTiffSize(std::string_view bytes) {
  // The explicit length keeps the zero byte in the signature.
  if (!StartsWith(bytes, std::string_view("II*\0", 4))) return {};
  ByteReader r(bytes, 4);
  // The header's offset leads to the first directory: a count, then 12-byte entries.
  r.Seek(r.Long());
  const int count = r.Word();
  // -1 marks a tag not yet found, so a stored 0 still counts as found.
  int width = -1, height = -1;
  for (int i = 0; i < count && r.Ok() && (width < 0 || height < 0); ++i) {
    const std::uint16_t tag = r.Word();
    const std::uint16_t type = r.Word();
    r.Long();  // value count
    const std::uint32_t field = r.Long();
    // A SHORT value sits in the field's first two bytes.
    const int value = type == 3 ? static_cast<int>(field & 0xFFFF) : Magnitude(field);
    // Keeps a value from a cut entry out of the result.
    if (!r.Ok()) break;
    if (tag == 256) width = value;
    else if (tag == 257) height = value;
  }
  if (width < 0 || height < 0) return {};
  return {width, height};
}

ImageFileSize ReadGifSize(std::string_view bytes) {
  if (!StartsWith(bytes, "GIF")) return {};
  ByteReader r(bytes, 10);  // signature, version, logical screen size
  const std::uint8_t flags = r.Byte();
  r.Skip(2);  // background colour index, aspect
  // Bit 7 announces a colour table of 2^(n+1) three-byte entries: n = 7 skips 768 bytes.
  if (flags & 0x80) r.Skip(3u << ((flags & 7) + 1));
  // Extension blocks are stepped over whole, so a ',' inside one (a frame
  // delay of 44) is not taken for the image separator.
  while (r.Ok() && !r.AtEnd()) {
    const std::uint8_t b = r.Byte();
    if (b == 0x2C) {
      r.Skip(4);  // left, top
      const int width = r.Word();
      const int height = r.Word();
      return Checked(r, {width, height});
    }
    if (b != 0x21) continue;
    r.Byte();  // label
    // Sub-blocks run until a zero size; a failed read also gives zero and ends the loop.
    for (std::uint8_t size = r.Byte(); size != 0 && r.Ok(); size = r.Byte()) r.Skip(size);
  }
  return {};
}

ImageFileSize ReadImageSizeByExtension(const std::string& file_name, std::string_view bytes) {
  // Searching for the slash too keeps a folder's dot out: "pics.v2/photo" finds the slash and
  // gives 0 x 0.
  const auto dot = file_name.find_last_of("./");
  if (dot == std::string::npos || file_name[dot] != '.') return {};
  const String ext = UpperCase(file_name.substr(dot));
  if (ext == ".JPG" || ext == ".JPEG") return ReadJpegSize(bytes);
  if (ext == ".PNG") return ReadPngSize(bytes);
  if (ext == ".BMP") return ReadBmpSize(bytes);
  if (ext == ".TIFF") return ReadTiffSize(bytes);
  if (ext == ".GIF") return ReadGifSize(bytes);
  return {};
}

}  // namespace quenvar
