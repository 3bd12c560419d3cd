// Analysis core: the sense/antisense conversions of the analysis window as
// values: the new primer, the moved position and the question texts.
#pragma once
#include <array>
#include <string>

#include "analysis/primer_analysis.h"
#include "toolkit/funcioncomplementaria.h"

namespace quenvar {

enum class ConversionDirection {
  kToAntisense,  // ConvertAS: Edit1 -> Edit12, Edit22 -> Edit23
  kToSense,      // ConvertS:  Edit12 -> Edit1, Edit23 -> Edit22
};

// Asked (Yes/No, caption "Quenvar") only when the target primer box holds text.
const BilingualText& ConversionQuestionTexts(ConversionDirection direction);

// English for "En", Spanish for "Es", and an empty question for any other
// flag: the box is shown all the same.
std::string ConversionQuestion(ConversionDirection direction, const std::string& language_flag);

inline bool ConversionAsks(const std::string& target_primer) { return !target_primer.empty(); }

// What the target boxes receive. The position text moves as it stands; no
// number is read from it.
struct PrimerConversion {
  std::string target_primer;
  std::string target_position;
};
PrimerConversion ConvertPrimer(const std::string& source_primer,
                               const std::string& source_position);

// The boxes of the source panel emptied at the end, the primer box first.
inline constexpr std::array<const char*, 12> kSensePanelBoxes = {
    "Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6",
    "Edit7", "Edit8", "Edit9", "Edit10", "Edit22", "Edit24"};
inline constexpr std::array<const char*, 12> kAntisensePanelBoxes = {
    "Edit12", "Edit11", "Edit13", "Edit14", "Edit15", "Edit16",
    "Edit17", "Edit18", "Edit19", "Edit20", "Edit23", "Edit25"};

}  // namespace quenvar
