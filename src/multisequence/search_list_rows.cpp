// Multi-sequence searches (subsystem 3): search rows into list rows.
#include "multisequence/search_list_rows.h"

#include <algorithm>

#include "toolkit/search_text.h"

namespace quenvar {

bool IsPlainAscii(std::string_view text) {
  unsigned char seen = 0;
  for (const char c : text) seen |= static_cast<unsigned char>(c);
  return seen < 0x80;
}

void SearchRowsToListText(std::vector<std::string>& rows, bool from_plain_ascii) {
  if (from_plain_ascii) return;
  for (std::string& row : rows) {
    if (!IsPlainAscii(row)) row = FromSearchText(row);
  }
}

std::string_view PrimerOfRow(std::string_view row) { return row.substr(0, row.find(';')); }

std::size_t WidestRowCharacters(const std::vector<std::string>& rows) {
  std::size_t widest = 0;
  for (const std::string& row : rows) {
    if (row.size() <= widest) continue;
    const auto characters = static_cast<std::size_t>(std::count_if(
        row.begin(), row.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    widest = std::max(widest, characters);
  }
  return widest;
}

}  // namespace quenvar
