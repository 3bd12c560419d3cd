// Tests of the four sequence routines, as tables.
#include <gtest/gtest.h>

#include "toolkit/funcioncomplementaria.h"
#include "toolkit/funcionquitaespaciosnumeros.h"
#include "toolkit/funciontiposecuencia.h"
#include "toolkit/funciontitulosecuencia.h"

namespace quenvar {
namespace {

// Table-driven checks of the sequence text routines: complementing, classifying, stripping layout
// characters or non-bases, and extracting a title. Each table test walks its rows in a loop, and
// SCOPED_TRACE adds the row's label or input to a failure message. The EXPECT macros do not stop
// the test, so later rows still run after a mismatch. Non-ASCII text is spelled as UTF-8 byte
// escapes.
struct TextCase {
  const char* name;
  std::string input;
  std::string expected;
};

TEST(FuncionComplementaria, Table) {
  // Lower-case bases complement to upper case, so "acgt" gives "TGCA". A literal is split after
  // \xA9 when the next letter is a hex digit such as A, which the escape would otherwise absorb.
  const TextCase cases[] = {
      {"both cases", "ACGTacgt", "TGCATGCA"},
      {"non-bases", "AN-c", "Tn-G"},
      {"empty", "", ""},
      {"reverse complement of AACG", "GCAA", "CGTT"},
      {"other lower-case letters stay", "xyz", "xyz"},
      {"working characters", "\xC3\x86\xC3\xA6\xC3\x90\xC3\xB0\xC2\xBE\xC3\x9E\xC3\xBE", "TTGGCAA"},
      {"other non-ASCII unchanged", "A\xC3\xA9T\xC2\xB7", "T\xC3\xA9" "A\xC2\xB7"},
      {"digits and blanks unchanged", "A 1\n", "T 1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FuncionComplementaria(c.input), c.expected);
  }
}

TEST(ReverseComplement, ReversesWholeCharactersThenComplements) {
  EXPECT_EQ(ReverseComplement("AACG"), "CGTT");
  EXPECT_EQ(ReverseComplement("AC\xC3\xB1g"), "C\xC3\xB1GT");  // the ñ stays whole
  EXPECT_EQ(ReverseComplement(""), "");
}

TEST(FuncionTipoSecuencia, Table) {
  // Categories can overlap: "ACGT" yields 1 although its letters also fit the one-letter alphabet
  // of "ACGTE", and "***" yields 2 while "Ala***" yields 3. Empty text counts as 1, and 0 means
  // nothing matched.
  const struct {
    std::string input;
    int expected;
  } cases[] = {
      {"", 1},        {"acgtACGT", 1}, {"ACGU", 0},   {"MKV*", 2},    {"ACGTE", 2},
      {"LysGly", 3},  {"LysGl", 0},    {"lysGly", 0}, {"***", 2},     {"LysXxxGly", 0},
      {"Ala***", 3},  {"AC GT", 0},    {"ACG\xC3\xA9", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(FuncionTipoSecuencia(c.input), c.expected);
  }
}

TEST(FuncionQuitaEspaciosNumeros, Table) {
  // The row with a NUL passes its length, 5, because construction from a bare literal would stop
  // at "A\vC".
  const TextCase cases[] = {
      {"the worked text", "1 acgt|ACGT\xC2\xB7\r\n\t42", "acgtACGT"},
      {"punctuation survives", "AC-GT.N", "AC-GT.N"},
      {"vertical tab and NUL", std::string("A\vC\0G", 5), "ACG"},
      {"other non-ASCII survives", "A\xC3\xA9", "A\xC3\xA9"},
      {"empty", "", ""},
      {"only layout characters", "12 |\r\n\xC2\xB7\t", ""},
      {"a lone middle-dot lead byte stays", "1 \xC2", "\xC2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FuncionQuitaEspaciosNumeros(c.input), c.expected);
    EXPECT_EQ(FuncionQuitaEspaciosNumeros(std::string(c.input)), c.expected);  // in the text's own buffer
    // Both predicates must agree with the stripped result, so empty text satisfies both at once.
    EXPECT_EQ(RemovesEverything(c.input), c.expected.empty());
    EXPECT_EQ(RemovesNothing(c.input), c.expected == c.input);
  }
}

TEST(RemoveNonBases, CountsCharactersNotBytes) {
  const struct {
    const char* name;
    std::string input;
    std::string kept;
    std::size_t removed;
  } cases[] = {
      {"pure bases", "ACGT", "ACGT", 0},
      {"two N among ten", "ACNGTTNACG", "ACGTTACG", 2},
      {"at the start, at the end and in runs", "NNACXYZGT<", "ACGT", 6},
      {"lower case is not a base", "acGT", "GT", 2},
      {"two-byte characters count once", "A\xC3\xA9" "C\xC3\x86G", "ACG", 2},
      {"a three-byte character counts once", "A\xE2\x82\xAC" "T", "AT", 1},
      {"nothing but foreign characters", "\xC3\xB1N-", "", 3},
      {"empty", "", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // RemoveNonBases edits its argument and returns the number of characters dropped, so the const
    // row is copied first.
    std::string text = c.input;
    EXPECT_EQ(RemoveNonBases(text), c.removed);
    EXPECT_EQ(text, c.kept);
  }
}

TEST(FuncionTituloSecuencia, Table) {
  // The title ends at the first '>', which comes out doubled; a leading '>' therefore gives ">>",
  // while text without one gives an empty string.
  const TextCase cases[] = {
      {"record", "Seq1>ACG<", "Seq1>>"},
      {"first of several", "A>B>C", "A>>"},
      {"leading", ">ACG", ">>"},
      {"none", "Seq1", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FuncionTituloSecuencia(c.input), c.expected);
  }
}

}  // namespace
}  // namespace quenvar
