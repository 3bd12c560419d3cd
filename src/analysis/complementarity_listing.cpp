// Analysis core: complementarity listings. Every partner line is built in one
// pass with a lookup of the facing pair, so a 1,000-base pair stays well inside
// a keystroke.
#include "analysis/complementarity_listing.h"

#include <algorithm>
#include <array>
#include <utility>

namespace quenvar {
namespace {

// Base codes: 1..4 for A, C, G, T in either case, 0 for any other character
// (a multi-byte character counts once). A pair is a table lookup on two codes,
// without a branch, since random primers pair at unpredictable places.
constexpr unsigned char kNoBase = 0;
constexpr char kBaseOfCode[5] = {0, 'A', 'C', 'G', 'T'};

unsigned char CodeOf(unsigned char c) {
  switch (c) {
    case 'A': case 'a': return 1;
    case 'C': case 'c': return 2;
    case 'G': case 'g': return 3;
    case 'T': case 't': return 4;
    default: return kNoBase;
  }
}

std::vector<unsigned char> BaseCodes(const std::string& text) {
  std::vector<unsigned char> out;
  out.reserve(text.size());
  for (const char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out.push_back(CodeOf(c));
    } else if (c >= 0xC0) {
      out.push_back(kNoBase);  // lead byte; continuation bytes add no column
    }
  }
  return out;
}

// Symbol shown for (primer code, partner code): the partner base where the two
// pair (A-T, C-G, G-C, T-A), a dash otherwise.
constexpr std::array<char, 64> MakeSymbolTable() {
  std::array<char, 64> table{};
  for (auto& symbol : table) symbol = '-';
  for (unsigned char primer = 1; primer <= 4; ++primer) {
    const unsigned char partner = static_cast<unsigned char>(5 - primer);
    table[(primer << 3) | partner] = kBaseOfCode[partner];
  }
  return table;
}
constexpr std::array<char, 64> kSymbol = MakeSymbolTable();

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
  const std::vector<unsigned char> upper = BaseCodes(primer);
  std::vector<unsigned char> reversed_partner = BaseCodes(partner);
  std::reverse(reversed_partner.begin(), reversed_partner.end());

  const std::size_t length = upper.size();
  const std::string end = EndOf(kind);
  const std::string primer_line = std::string("5") + kAcuteAccent + " " + primer;

  std::vector<std::string> lines;
  lines.reserve(3 * length + 2);
  for (std::size_t k = 1; k <= length; ++k) {
    const std::size_t indent = 3 + (k - 1);
    std::string partner_line(indent + length + end.size(), '-');
    std::fill_n(partner_line.begin(), indent, ' ');
    // Only the first `facing` columns have a base on both sides; the rest stay dashes.
    const std::size_t facing = std::min(length - (k - 1), reversed_partner.size());
    const unsigned char* primer_codes = upper.data() + (k - 1);
    const unsigned char* partner_codes = reversed_partner.data();
    char* symbols = partner_line.data() + indent;
    for (std::size_t j = 0; j < facing; ++j) {
      symbols[j] = kSymbol[(primer_codes[j] << 3) | partner_codes[j]];
    }
    partner_line.replace(indent + length, end.size(), end);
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
