// Tests of the image header readers, on headers written byte by byte.
#include "smoothcontrols/image_file_size.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace quenvar::testing {
namespace {

// The braces build the string from a list of characters, so zero bytes are kept. Le16(300) is 2C
// 01, while Be16(300) is 01 2C.
std::string Le16(unsigned v) { return {char(v & 0xFF), char(v >> 8 & 0xFF)}; }
std::string Le32(std::uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }
std::string Be16(unsigned v) { return {char(v >> 8 & 0xFF), char(v & 0xFF)}; }
std::string Be32(std::uint32_t v) { return Be16(v >> 16) + Be16(v & 0xFFFF); }

// The file header takes 14 bytes (2 + 3 x 4), so header_size lands at offset 14 and the fields at
// 18. Cutting Bmp(40, Le32(5)) to 20 bytes therefore leaves only half of the width.
std::string Bmp(std::uint32_t header_size, std::string fields) {
  return "BM" + Le32(1000) + Le32(0) + Le32(54) + Le32(header_size) + fields + std::string(40, '\0');
}

// Width sits at offset 16 and height at 20 (8 signature, 4 length, 4 type), so a cut to 20 bytes
// keeps the width and loses the height.
std::string Png(std::uint32_t width, std::uint32_t height) {
  return std::string("\x89PNG\r\n\x1A\n", 8) + Be32(13) + "IHDR" + Be32(width) + Be32(height) + "\x08\x02";
}

// SOI, an APP0 segment, then the given frame marker with height and width.
std::string Jpeg(unsigned sof, unsigned width, unsigned height) {
  // The length 14 is explicit because the literal holds zero bytes. The segment length 16 counts
  // these 14 bytes and its own two.
  std::string app0 = "\xFF\xE0" + Be16(16) + std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14);
  // Height is written before width, the reverse of the parameter order. The length 17 also covers
  // nine component bytes, which the zeros appended below supply.
  std::string frame = "\xFF" + std::string(1, char(sof)) + Be16(17) + "\x08" + Be16(height) + Be16(width) + "\x03";
  return "\xFF\xD8" + app0 + frame + std::string(20, '\0');
}

// The directory offset 8 points directly behind the 8-byte header. The caller must pass the count
// that matches its entries; the closing zero means that no further directory follows.
std::string Tiff(std::string entries, int count) {
  return std::string("II*\0", 4) + Le32(8) + Le16(count) + entries + Le32(0);
}
// The value is stored in the entry itself with a count of 1. For type 3 only the low 16 bits
// count, so 0xABCD0000 | 40 must read as 40.
std::string TiffEntry(unsigned tag, unsigned type, std::uint32_t value) {
  return Le16(tag) + Le16(type) + Le32(1) + Le32(value);
}

// The screen size 300 x 200 differs from the image size, so a reader that took the wrong pair
// would fail. Its width is stored as 2C 01, which puts a separator byte inside the header as well.
// With the default flags the colour table has 3 << 1 = 6 bytes, so the part before before_image is
// 13 + 6 = 19 bytes long.
std::string Gif(std::string before_image, unsigned width, unsigned height, unsigned flags = 0x80) {
  std::string s = "GIF89a" + Le16(300) + Le16(200) + char(flags) + '\0' + '\0';
  if (flags & 0x80) s += std::string(3 << ((flags & 7) + 1), '\x11');
  return s + before_image + "\x2C" + Le16(0) + Le16(0) + Le16(width) + Le16(height) + '\0';
}

TEST(ImageFileSizeTest, ReadersTakeSizeFromHeaders) {
  // The delay 44 is stored as 2C 00, the same byte as an image separator. The reader has to step
  // over the block by its length of 4 instead of searching for that byte.
  const std::string gce_with_comma = std::string("\x21\xF9\x04\x00", 4) + Le16(44) + std::string("\x00\x00", 2);
  // The sub-block length 3 covers the commas, and the zero that ends the comment is added
  // separately because a literal would drop it.
  const std::string comment = "\x21\xFE\x03,,," + std::string(1, '\0');
  // Input that is cut short or malformed must give {0, 0}, never half a size. A top-down bitmap
  // stores a negative height: 0xFFFFFFF0 is -16 and is reported as 16. The cut GIF rows end
  // directly after the colour table (13 + 6) and after the separator with left and top (13 + 1 + 4
  // = 18).
  struct Row {
    const char* name;
    ImageFileSize (*reader)(std::string_view);
    std::string bytes;
    ImageFileSize expected;
  } rows[] = {
      {"jpeg baseline", ReadJpegSize, Jpeg(0xC0, 640, 480), {640, 480}},
      {"jpeg progressive", ReadJpegSize, Jpeg(0xC2, 640, 480), {640, 480}},
      {"jpeg fill bytes before a marker", ReadJpegSize,
       "\xFF\xD8\xFF\xFF\xFF\xC1" + Be16(17) + "\x08" + Be16(7) + Be16(9), {9, 7}},
      {"jpeg restart marker has no segment", ReadJpegSize,
       "\xFF\xD8\xFF\xD3\xFF\xC0" + Be16(17) + "\x08" + Be16(2) + Be16(3), {3, 2}},
      {"jpeg other frame kinds are skipped", ReadJpegSize,
       "\xFF\xD8\xFF\xC3" + Be16(4) + "ab" + "\xFF\xC0" + Be16(17) + "\x08" + Be16(5) + Be16(6), {6, 5}},
      {"jpeg without a frame", ReadJpegSize, "\xFF\xD8\xFF\xE0" + Be16(4) + "ab", {0, 0}},
      {"jpeg segment not followed by a marker", ReadJpegSize,
       "\xFF\xD8\xFF\xE0" + Be16(4) + "abX" + "\xFF\xC0" + Be16(17) + "\x08" + Be16(5) + Be16(6), {0, 0}},
      {"jpeg segment length below 2", ReadJpegSize, "\xFF\xD8\xFF\xE0" + Be16(1) + "\xFF\xC0", {0, 0}},
      {"jpeg frame cut short", ReadJpegSize, "\xFF\xD8\xFF\xC0" + Be16(17) + "\x08\x01", {0, 0}},
      {"png", ReadPngSize, Png(77, 61), {77, 61}},
      {"png wider than 16 bits", ReadPngSize, Png(70000, 3), {70000, 3}},
      {"png cut in the header", ReadPngSize, Png(77, 61).substr(0, 20), {0, 0}},
      {"bmp info header", ReadBmpSize, Bmp(40, Le32(120) + Le32(30)), {120, 30}},
      {"bmp top-down", ReadBmpSize, Bmp(40, Le32(16) + Le32(0xFFFFFFF0u)), {16, 16}},
      {"bmp core header", ReadBmpSize, Bmp(12, Le16(33) + Le16(21) + Le16(1) + Le16(24)), {33, 21}},
      {"bmp v5 header", ReadBmpSize, Bmp(124, Le32(5) + Le32(4)), {5, 4}},
      {"bmp cut in the header", ReadBmpSize, Bmp(40, Le32(5)).substr(0, 20), {0, 0}},
      {"tiff", ReadTiffSize, Tiff(TiffEntry(256, 4, 800) + TiffEntry(257, 4, 600), 2), {800, 600}},
      {"tiff short values with padding", ReadTiffSize,
       Tiff(TiffEntry(257, 3, 0xABCD0000u | 40) + TiffEntry(256, 3, 0x12340000u | 50), 2), {50, 40}},
      {"tiff other tags first", ReadTiffSize,
       Tiff(TiffEntry(254, 4, 0) + TiffEntry(256, 4, 8) + TiffEntry(257, 4, 9), 3), {8, 9}},
      {"tiff without a height", ReadTiffSize, Tiff(TiffEntry(256, 4, 8), 1), {0, 0}},
      {"tiff directory past the end", ReadTiffSize, std::string("II*\0", 4) + Le32(4000), {0, 0}},
      {"tiff big-endian", ReadTiffSize, std::string("MM\0*", 4) + Be32(8), {0, 0}},
      {"gif", ReadGifSize, Gif("", 16, 12), {16, 12}},
      {"gif without a colour table", ReadGifSize, Gif("", 5, 6, 0), {5, 6}},
      {"gif frame delay of 44 is no separator", ReadGifSize, Gif(gce_with_comma, 16, 12), {16, 12}},
      {"gif comment of commas", ReadGifSize, Gif(comment, 7, 8), {7, 8}},
      {"gif without an image", ReadGifSize, Gif("", 1, 1).substr(0, 13 + 6), {0, 0}},
      {"gif cut in the descriptor", ReadGifSize, Gif("", 1, 1, 0).substr(0, 18), {0, 0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.reader(row.bytes), row.expected);
  }
}

TEST(ImageFileSizeTest, WrongSignatureOrNothingReadsZero) {
  const std::string png = Png(77, 61), bmp = Bmp(40, Le32(1) + Le32(1));
  // Empty and one-byte input are shorter than any signature, so each reader has to check the
  // length before it compares.
  for (auto reader : {ReadJpegSize, ReadPngSize, ReadBmpSize, ReadTiffSize, ReadGifSize}) {
    EXPECT_EQ(reader(""), ImageFileSize{});
    EXPECT_EQ(reader("x"), ImageFileSize{});
  }
  EXPECT_EQ(ReadJpegSize(png), ImageFileSize{});
  EXPECT_EQ(ReadPngSize(bmp), ImageFileSize{});
  EXPECT_EQ(ReadBmpSize(png), ImageFileSize{});
  EXPECT_EQ(ReadGifSize(png), ImageFileSize{});
}

TEST(ImageFileSizeTest, ExtensionChoosesTheReader) {
  const std::string tiff = Tiff(TiffEntry(256, 4, 8) + TiffEntry(257, 4, 9), 2);
  EXPECT_EQ(ReadImageSizeByExtension("/tmp/a.tiff", tiff), (ImageFileSize{8, 9}));
  EXPECT_EQ(ReadImageSizeByExtension("/tmp/A.TIFF", tiff), (ImageFileSize{8, 9}));
  // Only the long spelling .tiff has a reader, whereas .jpg and .jpeg both work; letter case does
  // not matter.
  EXPECT_EQ(ReadImageSizeByExtension("/tmp/a.tif", tiff), ImageFileSize{});
  EXPECT_EQ(ReadImageSizeByExtension("/tmp/a.Jpeg", Jpeg(0xC0, 4, 3)), (ImageFileSize{4, 3}));
  EXPECT_EQ(ReadImageSizeByExtension("/tmp/a.jpg", Jpeg(0xC0, 4, 3)), (ImageFileSize{4, 3}));
  EXPECT_EQ(ReadImageSizeByExtension("a.png", Png(2, 1)), (ImageFileSize{2, 1}));
  EXPECT_EQ(ReadImageSizeByExtension("a.gif", Gif("", 2, 1)), (ImageFileSize{2, 1}));
  EXPECT_EQ(ReadImageSizeByExtension("a.bmp", Bmp(40, Le32(2) + Le32(1))), (ImageFileSize{2, 1}));
  // The reader goes by name, not by content.
  EXPECT_EQ(ReadImageSizeByExtension("a.bmp", Png(2, 1)), ImageFileSize{});
  // A directory name ending in .png does not choose a reader for a file without an extension.
  EXPECT_EQ(ReadImageSizeByExtension("dir.png/noext", Png(2, 1)), ImageFileSize{});
  EXPECT_EQ(ReadImageSizeByExtension("a.ico", Png(2, 1)), ImageFileSize{});
}

}  // namespace
}  // namespace quenvar::testing
