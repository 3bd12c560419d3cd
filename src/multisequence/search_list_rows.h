// Multi-sequence searches (subsystem 3): a search's rows as the window's lists
// hold them. The engines give search text (one byte per character); the lists
// show the window's UTF-8, taken over without a copy.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/classes.h"
#include "toolkit/row_block.h"

namespace quenvar {

// Whether every byte is below 0x80: such text reads the same in both encodings.
bool IsPlainAscii(std::string_view text);

// Turns `rows` of search text into the window's text in place. Only a row that
// holds a character beyond ASCII changes (the others are the same bytes either
// way), so a search over plain bases costs no row a copy. `from_plain_ascii`:
// the rows were cut from plain ASCII text and names, and are not even scanned.
void SearchRowsToListText(std::vector<std::string>& rows, bool from_plain_ascii);

// The list shows `rows` of search text: it keeps the block itself and makes a
// row of the window's text when the row is read, so tens of millions of rows
// are held once, compactly. Only a row beyond ASCII is converted; its width in
// characters is its length in search text, so the widest comes from the block.
void ShowSearchRows(TStrings& list, RowBlock&& rows);

// The rows of a list in search text, for a search that reads a listed result.
RowBlock SearchRowsOfList(const TStrings& list);

// The primer a listed row holds, which every reader (map, segments, copy,
// hand-over) takes from the row itself, so the length box as it stands at a
// click never changes it: the text before the first ";" of an identical/unique
// row, or the whole of a primer list's row.
std::string_view PrimerOfRow(std::string_view row);

// The primer of row `selected` of `rows`, in the window's text; empty when no
// row is selected.
String SelectedRowPrimer(const TStrings& rows, int selected);

}  // namespace quenvar
