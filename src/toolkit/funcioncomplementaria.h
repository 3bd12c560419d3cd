// Sequence toolkit: base complement of a nucleotide text (not reversed).
#pragma once
#include <string>
#include <string_view>

namespace quenvar {

// A, C, G, T in either case become T, G, C, A; every other ASCII letter
// becomes lower case; the four working characters of the original passes
// (Æ æ Ð ð ¾ Þ þ) come out as bases too. Text is UTF-8.
std::string FuncionComplementaria(const std::string& text);

// The primer that pairs with a stretch: the stretch read backwards, character
// by character (a non-ASCII character stays whole), then complemented.
std::string ReverseComplement(std::string_view stretch);

}  // namespace quenvar
