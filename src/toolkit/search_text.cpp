// Sequence toolkit: search text (Windows-1252, one byte per character).
#include "toolkit/search_text.h"

#include <algorithm>

#include "platform/vcl/classes.h"

namespace quenvar {

// Converts text between UTF-8 and the one-byte search text, and complements search text base by
// base. The reverse complement turns the stretch round first and hands it to SearchTextComplement,
// so both use one mapping.
std::string ToSearchText(const std::string& utf8) { return EncodeAnsi(utf8); }

std::string FromSearchText(std::string_view search_text) { return DecodeAnsi(search_text); }

std::string SearchTextComplement(std::string_view text) {
  std::string out(text.size(), '\0');
  std::transform(text.begin(), text.end(), out.begin(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case 'a': case 'A': return 'T';
      case 'c': case 'C': return 'G';
      case 'g': case 'G': return 'C';
      case 't': case 'T': return 'A';
      case 0xC6: case 0xE6: return 'T';  // Æ æ
      case 0xD0: case 0xF0: return 'G';  // Ð ð
      case 0xDE: case 0xFE: return 'A';  // Þ þ
      case 0xBE: return 'C';             // ¾
      default: break;
    }
    // Other capitals only drop to lower case, N becoming n; digits, blanks and small letters that
    // are no base stay as they are.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : ch;
  });
  return out;
}

std::string SearchTextReverseComplement(std::string_view stretch) {
  return SearchTextComplement(std::string(stretch.rbegin(), stretch.rend()));
}

}  // namespace quenvar
