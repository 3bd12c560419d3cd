// Multi-sequence searches (subsystem 3): a search's rows as the window's lists
// hold them. The engines give search text (one byte per character); the lists
// hold the window's UTF-8, taken over without a copy.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quenvar {

// Whether every byte is below 0x80: such text reads the same in both encodings.
bool IsPlainAscii(std::string_view text);

// Turns `rows` of search text into the window's text in place. Only a row that
// holds a character beyond ASCII changes (the others are the same bytes either
// way), so a search over plain bases costs no row a copy. `from_plain_ascii`:
// the rows were cut from plain ASCII text and names, and are not even scanned.
void SearchRowsToListText(std::vector<std::string>& rows, bool from_plain_ascii);

// The primer a listed row holds, which readers take from the row itself (so a
// later change of the length box does not change it): the text before the
// first ";" of an identical/unique row, or the whole of a primer list's row.
std::string_view PrimerOfRow(std::string_view row);

// The widest row's length in characters (UTF-8). A row no longer in bytes than
// the widest so far cannot be wider, so equal rows cost one count.
std::size_t WidestRowCharacters(const std::vector<std::string>& rows);

}  // namespace quenvar
