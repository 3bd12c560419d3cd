// Sequence toolkit: cleaning of pasted or loaded text.
#pragma once
#include <cstddef>
#include <string>

namespace quenvar {

// Removes digits, blanks, CR, LF, tabs, vertical tabs, NULs, "|" and the
// middle dot; every other character (letters in their case, punctuation) stays.
std::string FuncionQuitaEspaciosNumeros(const std::string& text);

// Removes every character other than upper-case A, C, G and T in one pass and
// returns how many characters (not UTF-8 bytes) went.
std::size_t RemoveNonBases(std::string& text);

}  // namespace quenvar
