// Analysis core: conversions. The text is reversed by whole characters so that
// a non-ASCII character survives the reversal as it would in an 8-bit text.
#include "analysis/primer_conversion.h"

#include "toolkit/funcioncomplementaria.h"

namespace quenvar {
namespace {

constexpr BilingualText kToAntisenseQuestion = {
    "This will delete the actual antisense primer",
    "Borra la informaci\xC3\xB3n del primer antisense"};
constexpr BilingualText kToSenseQuestion = {
    "This will delete the actual sense primer", "Borra la informaci\xC3\xB3n del primer sentido"};

bool IsContinuationByte(char ch) { return (static_cast<unsigned char>(ch) & 0xC0) == 0x80; }

std::string ReverseCharacters(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  std::size_t end = text.size();
  while (end > 0) {
    std::size_t start = end - 1;
    while (start > 0 && IsContinuationByte(text[start])) --start;
    out.append(text, start, end - start);
    end = start;
  }
  return out;
}

}  // namespace

const BilingualText& ConversionQuestionTexts(ConversionDirection direction) {
  return direction == ConversionDirection::kToAntisense ? kToAntisenseQuestion
                                                        : kToSenseQuestion;
}

std::string ConversionQuestion(ConversionDirection direction, const std::string& language_flag) {
  if (language_flag == "En") return ConversionQuestionTexts(direction).english;
  if (language_flag == "Es") return ConversionQuestionTexts(direction).spanish;
  return {};
}

std::string ReverseComplement(const std::string& text) {
  return FuncionComplementaria(ReverseCharacters(text));
}

PrimerConversion ConvertPrimer(const std::string& source_primer,
                               const std::string& source_position) {
  return {ReverseComplement(source_primer), source_position};
}

}  // namespace quenvar
