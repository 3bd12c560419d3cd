// A search's rows into the window's lists: conversion in place, widths in characters.
#include <gtest/gtest.h>

#include "multisequence/search_list_rows.h"

namespace quenvar {
namespace {

TEST(SearchListRows, OnlyRowsBeyondAsciiAreConvertedAndTheRestKeepTheirStorage) {
  std::vector<std::string> rows = {"ACGTACGTACGTACGTACGTAC;Seq1>;", "GGCC\xF1" "ACGTACGTACGTACGTAC;N\xF1>;"};
  const char* plain = rows[0].data();
  SearchRowsToListText(rows, false);
  EXPECT_EQ(rows[0].data(), plain);
  EXPECT_EQ(rows[1], "GGCC\xC3\xB1" "ACGTACGTACGTACGTAC;N\xC3\xB1>;");

  // Rows cut from plain text are left as they are, unread.
  std::vector<std::string> trusted = {"AC"};
  SearchRowsToListText(trusted, true);
  EXPECT_EQ(trusted[0], "AC");

  EXPECT_TRUE(IsPlainAscii("ACGT;Seq1>;\n<"));
  EXPECT_FALSE(IsPlainAscii("ACG\xF1"));
  EXPECT_TRUE(IsPlainAscii(""));
}

TEST(SearchListRows, ThePrimerIsTakenFromTheRowItself) {
  EXPECT_EQ(PrimerOfRow("ACGTAC;Seq1>;ACGTAC;\nSeq2>;"), "ACGTAC");
  EXPECT_EQ(PrimerOfRow("GGCC\xC3\xB1" "A;N>;"), "GGCC\xC3\xB1" "A");
  EXPECT_EQ(PrimerOfRow("TTGACA"), "TTGACA");  // a sense or antisense list's row
  EXPECT_EQ(PrimerOfRow(""), "");
}

TEST(SearchListRows, WidestRowCountsCharactersNotBytes) {
  const struct {
    const char* name;
    std::vector<std::string> rows;
    std::size_t widest;
  } cases[] = {
      {"no rows", {}, 0},
      {"plain rows", {"ACG", "ACGTA", "AC"}, 5},
      // 6 bytes, 4 characters; the plain 5-character row is wider.
      {"two-byte characters", {"\xC3\xB1\xC3\xB1" "AC", "ACGTA"}, 5},
      {"the longest in bytes is not the widest", {"\xC3\xB1\xC3\xB1\xC3\xB1", "ACGT"}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WidestRowCharacters(c.rows), c.widest);
  }
}

}  // namespace
}  // namespace quenvar
