// Sequence toolkit: sequence-type classification, three whole-text tests.
#include "toolkit/funciontiposecuencia.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace quenvar {

// Runs three tests over the whole text, from narrowest to widest, and the first that holds
// decides. The order matters: "GATTACA" also consists of valid one-letter amino-acid codes, yet
// returns 1.
int FuncionTipoSecuencia(const std::string& text) {
  constexpr std::string_view kBases = "AGCTagct";
  constexpr std::string_view kOneLetter = "KGMLFSYWPHQRITNVADEC*";
  // Case counts here: "Lys" reaches this table, while "LYS" has already passed as three one-letter
  // codes.
  constexpr std::array<std::string_view, 21> kTriplets = {
      "Lys", "Gly", "Met", "Leu", "Phe", "Ser", "Tyr", "Trp", "Pro", "His", "Gln",
      "Arg", "Ile", "Thr", "Asn", "Val", "Ala", "***", "Asp", "Glu", "Cys"};

  auto all_in = [&](std::string_view set) {
    return std::all_of(text.begin(), text.end(),
                       [&](char c) { return set.find(c) != std::string_view::npos; });
  };
  if (all_in(kBases)) return 1;
  if (all_in(kOneLetter)) return 2;

  // A triplet that matches nothing is skipped, so the count falls short.
  std::size_t count = 0;
  const std::string_view view(text);
  for (std::size_t i = 0; i + 3 <= view.size(); i += 3) {
    const auto triplet = view.substr(i, 3);
    if (std::find(kTriplets.begin(), kTriplets.end(), triplet) != kTriplets.end()) count += 3;
  }
  // Leftover characters at the end also fail the text: "LysGl" counts 3 of its 5 and returns 0.
  return count == text.size() ? 3 : 0;
}

}  // namespace quenvar
