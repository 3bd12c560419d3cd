// GDI+ layer: what the flat functions take from the system: UTF-16 text, the font
// families through the project's fontconfig map, and image decoding with Qt's
// image readers.
#include <fontconfig/fontconfig.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/gdiplus/gdiplus_internal.h"
#include "platform/gdiplus/gdiplus_qt.h"

namespace quenvar::gdip {

const std::vector<std::pair<std::string_view, std::string_view>>& EmbeddedFontFiles();

// Text -------------------------------------------------------------------------

std::string Utf16ToUtf8(const WideString& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

WideString Utf8ToUtf16(const std::string& text) {
  WideString out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char b = s[i];
    char32_t c = 0xFFFD;
    int len = 1;
    if (b < 0x80) {
      c = b;
    } else if ((b >> 5) == 6 && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
      c = ((b & 0x1F) << 6) | (s[i + 1] & 0x3F);
      len = 2;
    } else if ((b >> 4) == 14 && i + 2 < n && (s[i + 1] & 0xC0) == 0x80 && (s[i + 2] & 0xC0) == 0x80) {
      c = ((b & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
      len = 3;
    } else if ((b >> 3) == 30 && i + 3 < n && (s[i + 1] & 0xC0) == 0x80 && (s[i + 2] & 0xC0) == 0x80 &&
               (s[i + 3] & 0xC0) == 0x80) {
      c = ((b & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
      len = 4;
    } else {
      // A byte that is not UTF-8 is read as Latin-1, as the class library's texts may hold.
      c = b;
    }
    i += static_cast<std::size_t>(len);
    if (c >= 0x10000) {
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

// Fonts ------------------------------------------------------------------------

namespace {

// The project's font map, unless the user named a configuration or a Qt
// application already runs (its widgetset loaded the map before starting).
void UseProjectFontMap() {
  if (const char* own = std::getenv("FONTCONFIG_FILE"); own && *own) return;
  for (const auto& [name, text] : EmbeddedFontFiles()) {
    if (name != "fonts.conf") continue;
    const std::string copy(text);
    FcConfig* config = FcConfigCreate();
    if (!config) return;
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(copy.c_str()), FcTrue) &&
        FcConfigBuildFonts(config)) {
      FcConfigSetCurrent(config);
    }
    FcConfigDestroy(config);
    return;
  }
}

bool g_gui_ready = false;

}  // namespace

bool EnsureGui() {
  if (g_gui_ready) return true;
  if (QCoreApplication::instance()) {
    g_gui_ready = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    return g_gui_ready;
  }
  // Drawing text without a display (tests, a headless run): an offscreen
  // application of our own, over the project's font map.
  UseProjectFontMap();
  static int argc = 3;
  static char arg0[] = "quenvar", arg1[] = "-platform", arg2[] = "offscreen";
  static char* argv[] = {arg0, arg1, arg2, nullptr};
  new QGuiApplication(argc, argv);  // lives as long as the process
  g_gui_ready = true;
  return true;
}

namespace {

bool AskFontconfig(const std::string& family) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return false;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  // The family itself, or a stand-in the configuration binds to it firmly (the
  // project's map and the metric-compatible aliases); the weak defaults that any
  // unknown name receives (sans-serif and its members) do not count.
  bool found = false;
  FcPatternIter iter;
  FcPatternIterStart(pattern, &iter);
  do {
    if (!FcPatternIterIsValid(pattern, &iter)) break;
    if (std::strcmp(FcPatternIterGetObject(pattern, &iter), FC_FAMILY) != 0) continue;
    const int count = FcPatternIterValueCount(pattern, &iter);
    for (int i = 0; i < count && !found; ++i) {
      FcValue value;
      FcValueBinding binding;
      if (FcPatternIterGetValue(pattern, &iter, i, &value, &binding) != FcResultMatch) continue;
      if (value.type != FcTypeString || binding == FcValueBindingWeak) continue;
      FcPattern* probe = FcPatternCreate();
      FcPatternAddString(probe, FC_FAMILY, value.u.s);
      FcObjectSet* fields = FcObjectSetBuild(FC_FAMILY, nullptr);
      FcFontSet* fonts = FcFontList(nullptr, probe, fields);
      found = fonts && fonts->nfont > 0;
      if (fonts) FcFontSetDestroy(fonts);
      FcObjectSetDestroy(fields);
      FcPatternDestroy(probe);
    }
    break;
  } while (FcPatternIterNext(pattern, &iter));
  FcPatternDestroy(pattern);
  return found;
}

}  // namespace

bool FontFamilyExists(const std::string& family) {
  if (family.empty()) return false;
  EnsureGui();
  // Every caption paint asks for its family: the fonts installed do not change
  // while the program runs, so each name is looked up once.
  static std::mutex mutex;
  static std::map<std::string, bool> known;
  const std::lock_guard<std::mutex> lock(mutex);
  const auto it = known.find(family);
  if (it != known.end()) return it->second;
  return known[family] = AskFontconfig(family);
}

// Images -----------------------------------------------------------------------

namespace {

std::uint16_t Le16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

GUID RawFormatOf(const std::string& b) {
  auto starts = [&](const char* magic, std::size_t n) { return b.size() >= n && std::memcmp(b.data(), magic, n) == 0; };
  if (starts("BM", 2)) return ImageFormatBMP;
  if (starts("\x89PNG\r\n\x1a\n", 8)) return ImageFormatPNG;
  if (starts("\xFF\xD8", 2)) return b.size() > 10 && std::memcmp(b.data() + 6, "Exif", 4) == 0 ? ImageFormatEXIF
                                                                                                 : ImageFormatJPEG;
  if (starts("GIF8", 4)) return ImageFormatGIF;
  if (starts("II*\0", 4) || starts("MM\0*", 4)) return ImageFormatTIFF;
  if (starts("\0\0\1\0", 4)) return ImageFormatIcon;
  if (starts("\xD7\xCD\xC6\x9A", 4)) return ImageFormatWMF;
  if (b.size() > 44 && std::memcmp(b.data() + 40, " EMF", 4) == 0) return ImageFormatEMF;
  return ImageFormatUndefined;
}

// Qt's name for a raw format, so that the reader is chosen by it: left to
// guess, or even told a format it may guess from, Qt loads every image plugin
// it has to ask each one first.
const char* QtFormatOf(const GUID& raw) {
  if (raw == ImageFormatPNG) return "png";
  if (raw == ImageFormatBMP) return "bmp";
  if (raw == ImageFormatJPEG || raw == ImageFormatEXIF) return "jpeg";
  if (raw == ImageFormatGIF) return "gif";
  if (raw == ImageFormatTIFF) return "tiff";
  if (raw == ImageFormatIcon) return "ico";
  return nullptr;
}

std::uint32_t Le32(const std::string& b, std::size_t at) {
  return Le16(b, at) | static_cast<std::uint32_t>(Le16(b, at + 2)) << 16;
}

// A file cut short of its pixels: Qt's BMP reader leaves the rows it cannot
// read as uninitialised memory, and libjpeg pads a cut scan with grey. Both
// count as undecodable. Compressed bitmaps are left to the reader.
bool IsCutShort(const std::string& b, const GUID& raw) {
  if (raw == ImageFormatJPEG || raw == ImageFormatEXIF) return b.find("\xFF\xD9", 2) == std::string::npos;
  if (raw != ImageFormatBMP) return false;
  if (b.size() < 30) return true;
  const std::uint32_t header = Le32(b, 14);
  long long width, height, bits, compression = 0;
  if (header == 12) {
    width = Le16(b, 18), height = Le16(b, 20), bits = Le16(b, 24);
  } else {
    if (b.size() < 34) return true;
    width = static_cast<std::int32_t>(Le32(b, 18)), height = static_cast<std::int32_t>(Le32(b, 22));
    bits = Le16(b, 28), compression = Le32(b, 30);
  }
  if (compression != 0 && compression != 3 && compression != 6) return false;  // BI_RGB, BI_(ALPHA)BITFIELDS
  // A declared size near 2^31 x 2^31 at 16 bits makes a product past 64 bits:
  // count the rows the bytes hold instead of the bytes the rows need.
  const unsigned long long stride = (static_cast<unsigned long long>(std::llabs(width)) * bits + 31) / 32 * 4;
  const unsigned long long offset = Le32(b, 10), rows = static_cast<unsigned long long>(std::llabs(height));
  if (offset > b.size()) return true;
  return stride != 0 && rows > (b.size() - offset) / stride;
}

// The pixel format the file declares, as GDI+ reports it.
PixelFormat DeclaredFormat(const std::string& b, const GUID& raw, const QImage& image) {
  if (raw == ImageFormatBMP && b.size() >= 30) {
    switch (Le16(b, 28)) {
      case 1: return PixelFormat1bppIndexed;
      case 4: return PixelFormat4bppIndexed;
      case 8: return PixelFormat8bppIndexed;
      case 16: return PixelFormat16bppRGB555;
      case 24: return PixelFormat24bppRGB;
      case 32: return image.hasAlphaChannel() ? PixelFormat32bppARGB : PixelFormat32bppRGB;
      default: break;
    }
  }
  if (raw == ImageFormatPNG && b.size() >= 26) {
    const int depth = static_cast<unsigned char>(b[24]), type = static_cast<unsigned char>(b[25]);
    if (type == 3) return depth == 1 ? PixelFormat1bppIndexed : depth == 4 ? PixelFormat4bppIndexed
                                                                           : PixelFormat8bppIndexed;
    if (type == 4 || type == 6) return depth == 16 ? PixelFormat64bppARGB : PixelFormat32bppARGB;
    if (type == 2) return depth == 16 ? PixelFormat48bppRGB : PixelFormat24bppRGB;
    return PixelFormat32bppARGB;  // grey: GDI+ widens it
  }
  if (raw == ImageFormatGIF) return PixelFormat8bppIndexed;
  if (raw == ImageFormatJPEG || raw == ImageFormatEXIF) return PixelFormat24bppRGB;
  if (image.format() == QImage::Format_Indexed8) return PixelFormat8bppIndexed;
  if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB) return PixelFormat1bppIndexed;
  return image.hasAlphaChannel() ? PixelFormat32bppARGB : PixelFormat32bppRGB;
}

}  // namespace

std::shared_ptr<const ImageData> DecodeImage(const std::string& bytes) {
  if (bytes.empty()) return nullptr;
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const GUID raw = RawFormatOf(bytes);
  if (const char* format = QtFormatOf(raw)) {
    reader.setFormat(format);
    reader.setAutoDetectImageFormat(false);
  }
  // A declared size beyond any real picture is refused before memory is taken for it.
  const QSize declared = reader.size();
  if (declared.isValid() && static_cast<long long>(declared.width()) * declared.height() > (1LL << 26)) {
    return nullptr;
  }
  if (IsCutShort(bytes, raw)) return nullptr;
  QImage image;
  if (!reader.read(&image) || image.isNull()) return nullptr;
  auto out = std::make_shared<ImageData>();
  out->raw_format = raw;
  out->format = DeclaredFormat(bytes, out->raw_format, image);
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  out->width = argb.width();
  out->height = argb.height();
  out->pixels.resize(static_cast<std::size_t>(out->width) * out->height);
  for (int y = 0; y < out->height; ++y) {
    std::memcpy(out->pixels.data() + static_cast<std::size_t>(y) * out->width, argb.constScanLine(y),
                static_cast<std::size_t>(out->width) * 4);
  }
  return out;
}

}  // namespace quenvar::gdip
