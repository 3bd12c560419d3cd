// Sequence toolkit: removal of digits and layout characters.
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

}  // namespace quenvar
