// Sequence toolkit: record title.
#include "toolkit/funciontitulosecuencia.h"

namespace quenvar {

std::string FuncionTituloSecuencia(const std::string& text) {
  const auto p = text.find('>');
  if (p == std::string::npos) return {};
  return text.substr(0, p + 1) + ">";
}

}  // namespace quenvar
