// Sequence toolkit: cleaning of pasted or loaded text.
#pragma once
#include <string>

namespace quenvar {

// Removes digits, blanks, CR, LF, tabs, vertical tabs, NULs, "|" and the
// middle dot; every other character (letters in their case, punctuation) stays.
std::string FuncionQuitaEspaciosNumeros(const std::string& text);

}  // namespace quenvar
