// Sequence toolkit: removal of digits and layout characters, and of non-bases.
#include "toolkit/funcionquitaespaciosnumeros.h"

namespace quenvar {

namespace {

// How many bytes at text[i] the removal drops: a digit or layout character,
// or the middle dot U+00B7; 0 for a kept byte.
std::size_t RemovedAt(std::string_view text, std::size_t i) {
  const char c = text[i];
  if ((c >= '0' && c <= '9') || c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '\v' || c == '|' ||
      c == '\0') {
    return 1;
  }
  return c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xB7' ? 2 : 0;
}

}  // namespace

std::string FuncionQuitaEspaciosNumeros(const std::string& text) { return FuncionQuitaEspaciosNumeros(std::string(text)); }

// The kept bytes move to the front: the write position never passes the read one.
std::string FuncionQuitaEspaciosNumeros(std::string&& text) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t removed = RemovedAt(text, i);
    if (removed == 0) text[kept++] = text[i++];
    i += removed;
  }
  text.resize(kept);
  // A text that was mostly layout gives its room back.
  if (text.capacity() / 2 > kept) text.shrink_to_fit();
  return std::move(text);
}

bool RemovesEverything(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t removed = RemovedAt(text, i);
    if (removed == 0) return false;
    i += removed;
  }
  return true;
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
