// Sequence toolkit: the key of a sequence record.
#pragma once
#include <string>

namespace quenvar {

// Text up to and including the first ">", followed by one more ">";
// the empty text when there is no ">".
std::string FuncionTituloSecuencia(const std::string& text);

}  // namespace quenvar
