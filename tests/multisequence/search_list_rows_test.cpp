// A search's rows into the window's lists: conversion of rows beyond ASCII, the
// block shown as it is held, widths in characters.
#include "multisequence/search_list_rows.h"

#include <gtest/gtest.h>

#include "reference_search.h"

namespace quenvar {
namespace {

using Lines = std::vector<std::string>;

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

// A shown block reads as the window's text, row by row, and its widest row is
// counted in characters: one search-text byte is one character, however many
// bytes it takes in UTF-8.
TEST(SearchListRows, AShownBlockReadsAsTheWindowsText) {
  TStringList list;
  int changes = 0;
  list.on_change = [&] { ++changes; };
  list.Add("old");
  ShowSearchRows(list, testing::BlockOf({"ACGT;Seq1>;", "\xF1\xF1\xF1\xF1\xF1\xF1\xF1;N\xF1>;", "AC\r\nGT"}));
  EXPECT_EQ(changes, 2);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Get(0), "ACGT;Seq1>;");
  EXPECT_EQ(list.Get(1), "\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1;N\xC3\xB1>;");
  EXPECT_EQ(list.Item(2), "AC\r\nGT");
  EXPECT_EQ(list.IndexOf("\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1;N\xC3\xB1>;"), 1);
  EXPECT_EQ(list.WidestLineCharacters(), 12u);
  EXPECT_EQ(list.Text(), "ACGT;Seq1>;\r\n" + list.Get(1) + "\r\nAC\r\nGT\r\n");

  // A list changed line by line holds text from then on.
  list.Put(0, "x");
  EXPECT_EQ(list.Lines(), (Lines{"x", list.Get(1), "AC\r\nGT"}));

  ShowSearchRows(list, RowBlock());
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.WidestLineCharacters(), 0u);
}

// A search that reads a listed result gets the rows back in search text.
TEST(SearchListRows, ListedRowsGoBackToSearchText) {
  TStringList list;
  ShowSearchRows(list, testing::BlockOf({"AC\xF1;S>;", "ACGT;S>;"}));
  list.Add("\xC3\x91G;T>;");
  EXPECT_EQ(testing::RowsOf(SearchRowsOfList(list)), (Lines{"AC\xF1;S>;", "ACGT;S>;", "\xD1G;T>;"}));
  EXPECT_TRUE(SearchRowsOfList(TStringList()).Empty());
}

TEST(SearchListRows, ThePrimerIsTakenFromTheRowItself) {
  EXPECT_EQ(PrimerOfRow("ACGTAC;Seq1>;ACGTAC;\nSeq2>;"), "ACGTAC");
  EXPECT_EQ(PrimerOfRow("GGCC\xC3\xB1" "A;N>;"), "GGCC\xC3\xB1" "A");
  EXPECT_EQ(PrimerOfRow("TTGACA"), "TTGACA");  // a sense or antisense list's row
  EXPECT_EQ(PrimerOfRow(""), "");

  TStringList rows;
  rows.Add("ACGTAC;Seq1>;");
  rows.Add("TTGACA");
  EXPECT_EQ(SelectedRowPrimer(rows, 0), "ACGTAC");
  EXPECT_EQ(SelectedRowPrimer(rows, 1), "TTGACA");
  EXPECT_EQ(SelectedRowPrimer(rows, -1), "");
  EXPECT_EQ(SelectedRowPrimer(rows, 2), "");
}

}  // namespace
}  // namespace quenvar
