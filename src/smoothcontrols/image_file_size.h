// Smooth controls: width and height read from an image file's header without
// decoding it (JPEG, PNG, BMP, little-endian TIFF, GIF).
#pragma once

#include <string>
#include <string_view>

namespace quenvar {

struct ImageFileSize {
  int width = 0, height = 0;
  friend bool operator==(const ImageFileSize&, const ImageFileSize&) = default;
};

// Each reader gives 0 x 0 when the signature does not match or the header
// ends before the fields it needs.
ImageFileSize ReadJpegSize(std::string_view bytes);
ImageFileSize ReadPngSize(std::string_view bytes);
// A top-down bitmap (negative height) and the 12-byte core header report
// their true size.
ImageFileSize ReadBmpSize(std::string_view bytes);
ImageFileSize ReadTiffSize(std::string_view bytes);
// The first image's size (not the logical screen's).
ImageFileSize ReadGifSize(std::string_view bytes);

// The reader chosen by the file name's extension (".JPG", ".JPEG", ".PNG",
// ".BMP", ".TIFF", ".GIF", any case); 0 x 0 for any other, ".TIF" included.
ImageFileSize ReadImageSizeByExtension(const std::string& file_name, std::string_view bytes);

}  // namespace quenvar
