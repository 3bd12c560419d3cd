// Sequence toolkit: reading sequence files, shared by both search windows. A VXL
// file is 16 header lines, then the display lines of the sequence, optionally
// ended by a line "Font"; a plain-text file (.txt) is one sequence as a whole.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/sysutils.h"

namespace quenvar {

constexpr int kSequenceFileHeaderLines = 16;

// The file's own name (after the last "/" or "\") ends in ".txt" in any case; a
// folder named "x.txt" does not make its files plain text.
bool IsPlainTextSequencePath(std::string_view path);

// The raw sequence text of a file's lines. Plain text: the lines joined by CRLF.
// VXL: the lines from the 17th up to the line before the first line equal to
// "Font" in any case (the header searched too), or to the end, joined without
// separators. Neither upper-cased nor cleaned: the windows do that.
String SequenceFileText(const std::vector<String>& lines, bool plain_text);

// Reads a sequence file as above through TStrings::LoadFromFile, so its encodings
// and its EFOpenError are those of every other text file.
String ReadSequenceFile(const String& path);

}  // namespace quenvar
