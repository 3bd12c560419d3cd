// Multi-sequence searches: formula names, start checks and the request messages.
#include "multisequence/primer_conditions.h"

namespace quenvar {

TmFormula TmFormulaFromText(std::string_view combo_text) {
  if (combo_text.find("Basic") != std::string_view::npos) return TmFormula::kBasic;
  if (combo_text.find("Simple") != std::string_view::npos) return TmFormula::kSimple;
  return TmFormula::kSalt;
}

SearchStatus CheckSearchStart(std::size_t file_count, std::string_view length_text,
                              std::string_view gc_text) {
  if (file_count < 2) return SearchStatus::kFewerThanTwoSequences;
  const bool no_length = length_text == "0";
  const bool no_gc = gc_text == "0";
  if (no_length && no_gc) return SearchStatus::kNoLengthAndGc;
  if (no_length) return SearchStatus::kNoLength;
  if (no_gc) return SearchStatus::kNoGc;
  return SearchStatus::kOk;
}

std::string SearchMessage(SearchStatus status, bool spanish, std::string_view last_title) {
  switch (status) {
    case SearchStatus::kOk:
      return {};
    case SearchStatus::kFewerThanTwoSequences:
      return spanish ? "Escriba o pegue al menos dos secuencia de nucleotidos en el marco de texto. "
                       "Tambi\u00e9n pude abrir un archivo VXL"
                     : "Write or paste at least two nucleotide sequences in the text frame. "
                       "You may also open VXL files";
    case SearchStatus::kNoLengthAndGc:
      return spanish ? "Por favor, introduzca la longitud del primer y la %GC."
                     : "Please, enter the length of the primer and at least the %GC.";
    case SearchStatus::kNoLength:
      return spanish ? "Por favor, introduzca la longitud del primer."
                     : "Please, enter the length of the primer.";
    case SearchStatus::kNoGc:
      return spanish ? "Por favor, introduzca un valor de la %GC." : "Please, enter the one %GC value.";
    case SearchStatus::kNoPrimers:
      return spanish ? "No se han encontrado cebadores en la Secuencia " + std::string(last_title) +
                           ". Cambie las condiciones del primer"
                     : "No primers were found in the Sequence " + std::string(last_title) +
                           ". Change the primer conditions";
    case SearchStatus::kNoLengthPolymorphism:
      return spanish ? "La aplicaci\u00f3n no ha encontrado pares de cebadores que detecten inserciones o "
                       "delecciones en las diferentes secuencias. "
                     : "The application did not find any pair of primer that detect insertions or "
                       "deletions in the different sequences.";
  }
  return {};
}

}  // namespace quenvar
