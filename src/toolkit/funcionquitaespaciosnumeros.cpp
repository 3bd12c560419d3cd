// Sequence toolkit: removal of digits and layout characters, and of non-bases.
#include "toolkit/funcionquitaespaciosnumeros.h"

namespace quenvar {

std::string FuncionQuitaEspaciosNumeros(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if ((c >= '0' && c <= '9') || c == ' ' || c == '\r' || c == '\n' || c == '\t' ||
        c == '\v' || c == '|' || c == '\0') {
      continue;
    }
    // The middle dot, U+00B7.
    if (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xB7') {
      ++i;
      continue;
    }
    out += c;
  }
  return out;
}

std::size_t RemoveNonBases(std::string& text) {
  std::size_t kept = 0;
  std::size_t removed = 0;
  for (const char c : text) {
    if (c == 'A' || c == 'C' || c == 'G' || c == 'T') {
      text[kept++] = c;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {  // a character's first byte
      ++removed;
    }
  }
  text.resize(kept);
  return removed;
}

}  // namespace quenvar
