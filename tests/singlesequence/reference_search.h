// Single-sequence window tests: plain, step-by-step searches (a substring
// search per filter and window, the nested pairing loop) that the engine is
// compared with. The repeat limits come as the edit texts and are read here.
#pragma once
#include <string>

#include "singlesequence/given_primer_search.h"
#include "singlesequence/search_conditions.h"

namespace quenvar::singlesequence::reference {

SearchRows PairSearch(const std::string& sequence, const SingleSequenceConditions& conditions,
                      const std::string& repeat_text, const std::string& dint_text);
SearchRows SenseOnlySearch(const std::string& sequence,
                           const SingleSequenceConditions& conditions,
                           const std::string& repeat_text, const std::string& dint_text);
SearchRows AntisenseOnlySearch(const std::string& sequence,
                               const SingleSequenceConditions& conditions,
                               const std::string& repeat_text, const std::string& dint_text);
// The Tm these searches give a whole window: single_product for the pair
// searches, which round 0.41 x GC% to single, not for the given-primer search.
float WindowTm(const std::string& window, TmFormula formula, bool single_product);

GivenPrimerRows GivenPrimerSearch(const std::string& sequence, const std::string& typed_primer,
                                  const SingleSequenceConditions& conditions,
                                  const std::string& repeat_text, const std::string& dint_text);

}  // namespace quenvar::singlesequence::reference
