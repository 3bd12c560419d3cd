// Single-sequence window tests: seeded random templates and conditions for the
// differential tests (plain random, two-letter and repeat-rich, palindromic,
// and lengths around the primer length).
#pragma once
#include <random>
#include <string>

#include "singlesequence/search_conditions.h"

namespace quenvar::singlesequence::test_support {

struct RandomCase {
  SingleSequenceConditions conditions;
  std::string repeat_text;  // EditRepeat
  std::string dint_text;    // EditDINT
};

std::string RandomSequence(std::mt19937& rng, int length);
// A template of one of the kinds above, sized from about primer_length - 1 to
// a few hundred bases.
std::string RandomTemplate(std::mt19937& rng, int primer_length);
// Conditions near what the windows of the template give, so that some pass and
// some fail at each test: every formula, tolerances 0 to 10, repeat limit
// texts "0" to "3", "00" and "-1". In half of the cases a Tm bound lies
// exactly on the reference's Tm of a window (single_product as the search
// computes it: see reference::WindowTm), where a change of precision moves
// windows across it.
RandomCase RandomConditions(std::mt19937& rng, const std::string& sequence, int sense_length,
                            bool single_product);
// Conditions every window passes (Basic formula), with these primer lengths
// and amplified lengths.
SingleSequenceConditions EveryWindowPasses(int length, int min_amplified = 0, int max_amplified = 0);
// The repeat limits the window would pass to the engine for these texts.
RepeatLimits LimitsFromTexts(const std::string& repeat_text, const std::string& dint_text);

}  // namespace quenvar::singlesequence::test_support
