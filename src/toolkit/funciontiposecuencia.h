// Sequence toolkit: classification of a text as nucleotides or amino acids.
#pragma once
#include <string>

namespace quenvar {

// 1 nucleotides (A C G T in either case; the empty text too), 2 one-letter
// amino-acid codes, 3 three-letter amino-acid codes, 0 neither.
int FuncionTipoSecuencia(const std::string& text);

}  // namespace quenvar
