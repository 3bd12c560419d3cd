// Sequence toolkit: cleaning of pasted or loaded text.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace quenvar {

// Removes digits, blanks, CR, LF, tabs, vertical tabs, NULs, "|" and the
// middle dot; every other character (letters in their case, punctuation) stays.
std::string FuncionQuitaEspaciosNumeros(const std::string& text);
// The same in the text's own buffer.
std::string FuncionQuitaEspaciosNumeros(std::string&& text);
// Whether that removal leaves nothing, without making the cleaned copy.
bool RemovesEverything(std::string_view text);
// Whether it keeps the text as it is: a clean text is used without a copy.
bool RemovesNothing(std::string_view text);

// Removes every character other than upper-case A, C, G and T in one pass and
// returns how many characters (not UTF-8 bytes) went.
std::size_t RemoveNonBases(std::string& text);

}  // namespace quenvar
