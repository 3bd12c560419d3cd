// Fuzz target of the text-file layer: decoding file bytes, string lists'
// text, the Windows-1252 conversions and, now and then, a save and a load
// through a real file. How to run it: CMakeLists.txt beside this file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/vcl/classes.h"

namespace {

using namespace quenvar;

// Names the property that failed before the crash report.
#define CHECK(condition)                                             \
  do {                                                               \
    if (!(condition)) {                                              \
      std::fprintf(stderr, "property failed: %s\n", #condition);    \
      std::abort();                                                  \
    }                                                                \
  } while (false)

// Strict UTF-8: shortest forms, no surrogates, nothing beyond U+10FFFF.
bool IsStrictUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    int n = 0;
    char32_t cp = 0, least = 0;
    if (c < 0x80) n = 0, cp = c;
    else if (c >= 0xC2 && c <= 0xDF) n = 1, cp = c & 0x1F, least = 0x80;
    else if (c >= 0xE0 && c <= 0xEF) n = 2, cp = c & 0x0F, least = 0x800;
    else if (c >= 0xF0 && c <= 0xF4) n = 3, cp = c & 0x07, least = 0x10000;
    else return false;
    if (i + n >= s.size()) return false;
    for (int k = 1; k <= n; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      cp = cp << 6 | (b & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return false;
    i += n + 1;
  }
  return true;
}

std::string FileBytes(const std::string& path) {
  std::string out;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) out.append(buffer, n);
    std::fclose(f);
  }
  return out;
}

std::size_t CodePoints(const std::string& s) {
  std::size_t n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  // Any bytes read as Windows-1252 write back unchanged.
  const String ansi = DecodeAnsi(bytes);
  CHECK(IsStrictUtf8(ansi));
  CHECK(EncodeAnsi(ansi) == bytes);

  // A file's text is valid UTF-8; a file read as Windows-1252 saves as it was.
  const String text = DecodeFileBytes(bytes);
  CHECK(IsStrictUtf8(text));
  const bool signed_file = bytes.rfind("\xEF\xBB\xBF", 0) == 0 || bytes.rfind("\xFF\xFE", 0) == 0 ||
                           bytes.rfind("\xFE\xFF", 0) == 0;
  if (!signed_file && !IsStrictUtf8(bytes)) CHECK(EncodeAnsi(text) == bytes);
  // One byte per character, whatever the character.
  CHECK(EncodeAnsi(text).size() == CodePoints(text));

  // Lines split and join back to the same lines.
  TStringList list;
  list.SetText(text);
  TStringList again;
  again.SetText(list.Text());
  CHECK(again.Lines() == list.Lines());

  // A file of these lines is saved in Windows-1252 exactly when those bytes
  // read back as the same lines.
  TStringList read_back;
  read_back.SetText(DecodeFileBytes(EncodeAnsi(list.Text())));
  CHECK(AnsiFileReadsBack(list.Lines()) == (FitsAnsi(list.Text()) && read_back.Lines() == list.Lines()));

  // Every 64th input goes through a file: the bytes on disk are the
  // encoded text, and a UTF-8 file reads back as the same lines.
  static unsigned count = 0;
  if (++count % 64 != 0) return 0;
  static const std::string path = "/tmp/quenvar_text_fuzz_" + std::to_string(::getpid()) + ".txt";
  list.SaveToFile(path, TEncoding::Ansi);
  CHECK(FileBytes(path) == EncodeAnsi(list.Text()));
  TStringList loaded;
  if (list.Text().rfind("\xEF\xBB\xBF", 0) != 0) {
    list.SaveToFile(path, TEncoding::UTF8);
    loaded.LoadFromFile(path);
    CHECK(loaded.Lines() == list.Lines());
  }
  ::unlink(path.c_str());
  return 0;
}
