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

// Calls keep(c) for every byte the removal keeps, in order.
template <class Keep>
void ForEachKeptByte(std::string_view text, Keep keep) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t removed = RemovedAt(text, i);
    if (removed == 0) keep(text[i++]);
    i += removed;
  }
}

}  // namespace

// Sized before it is filled: a megabase text is never held whole a second time.
std::string FuncionQuitaEspaciosNumeros(const std::string& text) {
  std::size_t kept = 0;
  ForEachKeptByte(text, [&](char) { ++kept; });
  std::string cleaned(kept, '\0');
  char* out = cleaned.data();
  ForEachKeptByte(text, [&](char c) { *out++ = c; });
  return cleaned;
}

// The kept bytes move to the front: the write position never passes the read one.
std::string FuncionQuitaEspaciosNumeros(std::string&& text) {
  std::size_t kept = 0;
  ForEachKeptByte(text, [&](char c) { text[kept++] = c; });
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

bool RemovesNothing(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (RemovedAt(text, i) != 0) return false;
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
