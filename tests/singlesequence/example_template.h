// Single-sequence window tests: the 1054-base example template the window loads,
// with its conditions (18/18 nt, 50 % +- 2, segment 450 to 500, repeat limits 2).
#pragma once
#include "singlesequence/search_conditions.h"
#include "toolkit/example_template.h"

namespace quenvar::singlesequence::test_support {

using ::quenvar::kExampleTemplate;

// The conditions the example sets, with the Tm targets as the suggestion for
// 18 nt and 50 % by "Simple" reads back from its text.
inline SingleSequenceConditions ExampleConditions() {
  SingleSequenceConditions c;
  c.sense_length = 18;
  c.antisense_length = 18;
  c.min_amplified = 450;
  c.max_amplified = 500;
  c.gc_target = 50;
  c.gc_tolerance = 2;
  c.tm_sense = 48.0444444444444;
  c.tm_sense_tolerance = 2;
  c.tm_antisense = 48.0444444444444;
  c.tm_antisense_tolerance = 2;
  c.formula = TmFormula::kSimple;
  c.repeats = RepeatLimitsFromEdits(2, "2", 2);
  return c;
}

}  // namespace quenvar::singlesequence::test_support
