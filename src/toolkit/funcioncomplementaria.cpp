// Sequence toolkit: base complement. The original ran twelve case-blind
// replace-all passes through four working characters; this is their net
// effect, one character at a time.
#include "toolkit/funcioncomplementaria.h"

namespace quenvar {
namespace {

// UTF-8 of the working characters: Æ æ Ð ð ¾ Þ þ, all two bytes after 0xC2/0xC3.
char WorkingCharacterBase(unsigned char lead, unsigned char trail) {
  if (lead == 0xC3) {
    switch (trail) {
      case 0x86: case 0xA6: return 'T';  // Æ æ
      case 0x90: case 0xB0: return 'G';  // Ð ð
      case 0x9E: case 0xBE: return 'A';  // Þ þ
      default: return 0;
    }
  }
  if (lead == 0xC2 && trail == 0xBE) return 'C';  // ¾
  return 0;
}

}  // namespace

std::string FuncionComplementaria(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case 'a': case 'A': out += 'T'; continue;
      case 'c': case 'C': out += 'G'; continue;
      case 'g': case 'G': out += 'C'; continue;
      case 't': case 'T': out += 'A'; continue;
      default: break;
    }
    if (c >= 'A' && c <= 'Z') {
      out += static_cast<char>(c - 'A' + 'a');
    } else if ((c == 0xC2 || c == 0xC3) && i + 1 < text.size()) {
      const char base = WorkingCharacterBase(c, static_cast<unsigned char>(text[i + 1]));
      if (base) {
        out += base;
        ++i;
      } else {
        out += static_cast<char>(c);
      }
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string ReverseComplement(std::string_view stretch) {
  std::string reversed;
  reversed.reserve(stretch.size());
  std::size_t end = stretch.size();
  while (end > 0) {
    std::size_t start = end - 1;
    while (start > 0 && (static_cast<unsigned char>(stretch[start]) & 0xC0) == 0x80) --start;
    reversed.append(stretch, start, end - start);
    end = start;
  }
  return FuncionComplementaria(reversed);
}

}  // namespace quenvar
