// Sequence toolkit: sequence files, read by both search windows and written by
// the single-sequence window. A VXL file is 16 header lines, then the display
// lines of the sequence, optionally ended by a line "Font"; a plain-text file
// (.txt) is one sequence as a whole.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/classes.h"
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
// The same from the file's whole text, its lines split as TStrings splits them
// (CRLF, LF or CR), reusing the text's buffer where it can.
String SequenceFileText(String&& text, bool plain_text);

// The first 16 lines of a file's whole text with their line ends: the header a
// save writes back, which is all of the file a window needs to keep.
String SequenceFileHeaderText(const String& text);

// Reads a sequence file as above through ReadTextFile, so its encodings and its
// EFOpenError are those of every other text file.
String ReadSequenceFile(const String& path);

// The header a window starts with: 9 empty lines, the six record fields and an
// empty line.
std::vector<String> SequenceFileHeaderTemplate();

// The lines a save writes: the header cut or padded with empty lines to exactly
// 16, then the display lines. A line reading "Font" in any case would end the
// file for every reader, so it is written with a trailing blank.
std::vector<String> SequenceFileLines(const std::vector<String>& header,
                                      const std::vector<String>& display_lines);

// Saves those lines with CRLF in Windows-1252, or in UTF-8 with a signature when
// a character has no Windows-1252 byte (never '?' in its place) or when the
// Windows-1252 bytes would read back as other characters. Written
// through a temporary file renamed over the target: a failed save raises
// EFCreateError and leaves an existing file as it was.
void WriteSequenceFile(const String& path, const std::vector<String>& header,
                       const std::vector<String>& display_lines);

// The save dialog's preset file name: the path up to the first "." of the
// file's own name (a folder's "." does not count); the whole path when that
// name has none.
String SaveDialogPresetName(const String& path);

}  // namespace quenvar
