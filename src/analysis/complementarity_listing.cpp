// Analysis core: complementarity listings. Every partner line is built in one
// pass with a lookup of the facing pair, so a 1,000-base pair stays well inside
// a keystroke.
#include "analysis/complementarity_listing.h"

#include <algorithm>
#include <array>
#include <utility>

namespace quenvar {
namespace {

// One entry per character of a text: the ASCII character upper-cased, or 0 for
// anything beyond ASCII (it never pairs, but still takes one column).
std::vector<char> UpperCharacters(const std::string& text) {
  std::vector<char> out;
  out.reserve(text.size());
  for (const char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c));
    } else if (c >= 0xC0) {
      out.push_back(0);  // lead byte of a multi-byte character; continuation bytes add nothing
    }
  }
  return out;
}

// For a primer base, the partner base that pairs with it; 0 where none does.
constexpr std::array<char, 256> MakePairTable() {
  std::array<char, 256> table{};
  table['A'] = 'T';
  table['G'] = 'C';
  table['T'] = 'A';
  table['C'] = 'G';
  return table;
}
constexpr std::array<char, 256> kPairOf = MakePairTable();

const char* EndOf(ListingKind kind) {
  switch (kind) {
    case ListingKind::kSenseSelf: return " 5\xC2\xB4";
    case ListingKind::kAntisenseSelf: return " 5\xC2\xB4 ";
    case ListingKind::kBetweenPrimers: return " 5\xC2\xB4 ANTISENSE PRIMER";
  }
  return "";
}

}  // namespace

std::vector<std::string> ComplementarityListing(const std::string& primer,
                                                const std::string& partner, ListingKind kind) {
  const std::vector<char> upper = UpperCharacters(primer);
  std::vector<char> reversed_partner = UpperCharacters(partner);
  std::reverse(reversed_partner.begin(), reversed_partner.end());

  const std::size_t length = upper.size();
  const std::string end = EndOf(kind);
  const std::string primer_line = std::string("5") + kAcuteAccent + " " + primer;

  std::vector<std::string> lines;
  lines.reserve(3 * length + 2);
  for (std::size_t k = 1; k <= length; ++k) {
    std::string partner_line;
    partner_line.reserve(3 + (k - 1) + length + end.size());
    partner_line.append(3 + (k - 1), ' ');
    for (std::size_t j = 1; j <= length; ++j) {
      const std::size_t u_index = k + j - 2;
      const char base = u_index < length ? upper[u_index] : 0;
      const char facing = j - 1 < reversed_partner.size() ? reversed_partner[j - 1] : 0;
      const bool pairs = facing != 0 && kPairOf[static_cast<unsigned char>(base)] == facing;
      partner_line += pairs ? facing : '-';
    }
    partner_line += end;
    lines.push_back(primer_line);
    lines.push_back(std::move(partner_line));
    lines.emplace_back(" ");
  }
  if (kind == ListingKind::kSenseSelf) {
    lines.emplace_back(" ");
    lines.emplace_back(" ");
  }
  return lines;
}

std::vector<std::string> ReorderListing(std::vector<std::string> lines) {
  std::vector<std::string> out;
  if (lines.size() < 2) return out;
  out.reserve(lines.size());
  for (std::size_t i = lines.size() - 1; i >= 1; --i) {
    if (lines[i] != " ") out.push_back(std::move(lines[i]));
  }
  return out;
}

std::vector<std::string> SenseSelfLines(const std::string& sense) {
  return ReorderListing(ComplementarityListing(sense, sense, ListingKind::kSenseSelf));
}

std::vector<std::string> AntisenseSelfLines(const std::string& antisense) {
  return ReorderListing(ComplementarityListing(antisense, antisense, ListingKind::kAntisenseSelf));
}

std::vector<std::string> BetweenPrimersLines(const std::string& sense,
                                             const std::string& antisense) {
  return ReorderListing(ComplementarityListing(sense, antisense, ListingKind::kBetweenPrimers));
}

}  // namespace quenvar
