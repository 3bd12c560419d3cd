// Analysis core: complementarity listings. Every partner line is built in one
// pass with a lookup of the facing pair, and only when a list asks for it.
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

// The partner line of shift k - 1 (k from 1): 3 + k - 1 blanks, a symbol for
// each of the L primer positions, then the end.
std::string PartnerLine(std::size_t k, const std::vector<unsigned char>& primer_codes,
                        const std::vector<unsigned char>& partner_codes, const std::string& end) {
  const std::size_t length = primer_codes.size();
  const std::size_t indent = 3 + (k - 1);
  std::string line(indent + length + end.size(), '-');
  std::fill_n(line.begin(), indent, ' ');
  // Only the first `facing` columns have a base on both sides; the rest stay dashes.
  const std::size_t facing = std::min(length - (k - 1), partner_codes.size());
  const unsigned char* primer = primer_codes.data() + (k - 1);
  const unsigned char* partner = partner_codes.data();
  char* symbols = line.data() + indent;
  for (std::size_t j = 0; j < facing; ++j) symbols[j] = kSymbol[(primer[j] << 3) | partner[j]];
  line.replace(indent + length, end.size(), end);
  return line;
}

std::vector<unsigned char> ReversedBaseCodes(const std::string& text) {
  std::vector<unsigned char> codes = BaseCodes(text);
  std::reverse(codes.begin(), codes.end());
  return codes;
}

std::string PrimerLine(const std::string& primer) {
  return std::string("5") + kAcuteAccent + " " + primer;
}

}  // namespace

std::vector<std::string> ComplementarityListing(const std::string& primer,
                                                const std::string& partner, ListingKind kind) {
  const std::vector<unsigned char> upper = BaseCodes(primer);
  const std::vector<unsigned char> reversed_partner = ReversedBaseCodes(partner);
  const std::size_t length = upper.size();
  const std::string end = EndOf(kind);
  const std::string primer_line = PrimerLine(primer);

  std::vector<std::string> lines;
  lines.reserve(3 * length + 2);
  for (std::size_t k = 1; k <= length; ++k) {
    lines.push_back(primer_line);
    lines.push_back(PartnerLine(k, upper, reversed_partner, end));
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

ListingLines::ListingLines(const std::string& primer, const std::string& partner, ListingKind kind)
    : primer_line_(PrimerLine(primer)),
      primer_codes_(BaseCodes(primer)),
      partner_codes_(ReversedBaseCodes(partner)),
      end_(EndOf(kind)) {}

int ListingLines::Count() const {
  // The reordering drops the first primer line and every " ".
  return primer_codes_.empty() ? 0 : static_cast<int>(2 * primer_codes_.size() - 1);
}

std::string ListingLines::Line(int index) const {
  // Even lines are partner lines from the largest shift down; odd ones the primer.
  if (index % 2 != 0) return primer_line_;
  const std::size_t k = primer_codes_.size() - static_cast<std::size_t>(index / 2);
  return PartnerLine(k, primer_codes_, partner_codes_, end_);
}

std::vector<std::string> ListingLines::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(Count()));
  for (int i = 0; i < Count(); ++i) lines.push_back(Line(i));
  return lines;
}

ListingLines SenseSelfLines(const std::string& sense) {
  return ListingLines(sense, sense, ListingKind::kSenseSelf);
}

ListingLines AntisenseSelfLines(const std::string& antisense) {
  return ListingLines(antisense, antisense, ListingKind::kAntisenseSelf);
}

ListingLines BetweenPrimersLines(const std::string& sense, const std::string& antisense) {
  return ListingLines(sense, antisense, ListingKind::kBetweenPrimers);
}

}  // namespace quenvar
