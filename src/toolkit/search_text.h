// Sequence toolkit: the text the searches work on. The windows hold UTF-8; the
// searches count characters, one byte each, in Windows-1252 (the original's
// text), so a position, a window and a row's primer never split a character.
// The windows convert at the edge: templates and typed primers in, rows out.
#pragma once
#include <string>
#include <string_view>

namespace quenvar {

// One byte per character; a character outside Windows-1252 becomes '?'.
std::string ToSearchText(const std::string& utf8);
// Back to UTF-8, for a row the window lists.
std::string FromSearchText(std::string_view search_text);

// The complement and the reverse complement on search text: the same mapping
// as FuncionComplementaria (the working characters Æ æ Ð ð ¾ Þ þ become bases),
// one byte per character.
std::string SearchTextComplement(std::string_view text);
std::string SearchTextReverseComplement(std::string_view stretch);

}  // namespace quenvar
