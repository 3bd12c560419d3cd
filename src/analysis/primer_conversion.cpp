// Analysis core: conversions between the sense and antisense primer.
#include "analysis/primer_conversion.h"

#include "toolkit/funcioncomplementaria.h"

namespace quenvar {
namespace {

// Supplies the confirmation question for a conversion and the texts that the target panel
// receives.
constexpr BilingualText kToAntisenseQuestion = {
    "This will delete the actual antisense primer",
    "Borra la informaci\xC3\xB3n del primer antisense"};
constexpr BilingualText kToSenseQuestion = {
    "This will delete the actual sense primer", "Borra la informaci\xC3\xB3n del primer sentido"};

}  // namespace

// Any direction other than kToAntisense gets the sense question.
const BilingualText& ConversionQuestionTexts(ConversionDirection direction) {
  return direction == ConversionDirection::kToAntisense ? kToAntisenseQuestion
                                                        : kToSenseQuestion;
}

// An unknown flag yields an empty text rather than nullopt, because the question must still be
// asked.
std::string ConversionQuestion(ConversionDirection direction, const std::string& language_flag) {
  if (language_flag == "En") return ConversionQuestionTexts(direction).english;
  if (language_flag == "Es") return ConversionQuestionTexts(direction).spanish;
  return {};
}

// The position does not depend on the primer, so the window may copy it separately and take just
// target_primer from the result.
PrimerConversion ConvertPrimer(const std::string& source_primer,
                               const std::string& source_position) {
  return {ReverseComplement(source_primer), source_position};
}

}  // namespace quenvar
