// Multi-sequence searches (subsystem 3): search rows into list rows.
#include "multisequence/search_list_rows.h"

#include <memory>

#include "toolkit/search_text.h"

namespace quenvar {

// ORs the bytes together so that one comparison at the end tells whether bit 7 was set in any of
// them. Empty text leaves 0 and counts as plain.
bool IsPlainAscii(std::string_view text) {
  unsigned char seen = 0;
  for (const char c : text) seen |= static_cast<unsigned char>(c);
  return seen < 0x80;
}

void SearchRowsToListText(std::vector<std::string>& rows, bool from_plain_ascii) {
  if (from_plain_ascii) return;
  for (std::string& row : rows) {
    if (!IsPlainAscii(row)) row = FromSearchText(row);
  }
}

void ShowSearchRows(TStrings& list, RowBlock&& rows) {
  rows.ShrinkToFit();
  const auto count = static_cast<int>(rows.Size());
  // Count and width are read here because the next line moves the rows out.
  const std::size_t widest = rows.WidestRow();
  // Copies of the callback below share this one block, which lives as long as the last of them.
  auto block = std::make_shared<const RowBlock>(std::move(rows));
  list.AssignRows(
      count,
      [block](int i) {
        const std::string_view row = (*block)[static_cast<std::size_t>(i)];
        return IsPlainAscii(row) ? String(row) : FromSearchText(row);
      },
      widest);
}

RowBlock SearchRowsOfList(const TStrings& list) {
  RowBlock rows;
  const int count = list.Count();
  rows.Reserve(static_cast<std::size_t>(count), 0);
  for (int i = 0; i < count; ++i) {
    const String row = list.Get(i);
    if (IsPlainAscii(row)) {
      rows.Append(row);
    } else {
      rows.Append(ToSearchText(row));
    }
  }
  return rows;
}

// Without a ";" find gives npos and substr returns the whole row; "ACGT;3" gives "ACGT".
std::string_view PrimerOfRow(std::string_view row) { return row.substr(0, row.find(';')); }

String SelectedRowPrimer(const TStrings& rows, int selected) {
  if (selected < 0 || selected >= rows.Count()) return {};
  // The String is built within this expression, while the row that the view points into still
  // exists.
  return String(PrimerOfRow(rows.Get(selected)));
}

}  // namespace quenvar
