// Sequence toolkit: reading VXL and plain-text sequence files, writing VXL files.
#include "toolkit/sequence_file.h"

#include <algorithm>
#include <cstring>

#include "platform/vcl/classes.h"

namespace quenvar {
namespace {

// Extracts the raw sequence from a file's lines or whole text, and builds and saves the lines of a
// VXL file. ReadSequenceFile takes the format from the path and hands the whole text to the
// SequenceFileText that reuses its buffer, whose result has to match the one working on lines.
// IsFontLine serves both directions: reading stops at such a line, and SequenceFileLines changes
// one before it is written. WriteSequenceFile picks the encoding from the finished lines.
bool IsFontLine(std::string_view line) {
  return line.size() == 4 && LowerCase(String(line)) == "font";
}

std::size_t LineEnd(const String& text, std::size_t start) {
  return std::min(text.find_first_of("\r\n", start), text.size());
}

// Where the next line starts after a line that ends at `end`.
std::size_t AfterBreak(const String& text, std::size_t end) {
  // For a last line without a break this is one past the text's size, so a caller that uses it as
  // a position must cut it back.
  return end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
}

// Calls line(start, end) for every line of a text as TStrings::SetText splits
// it, until it returns false.
template <class Line>
void ForEachTextLine(const String& text, Line line) {
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = LineEnd(text, start);
    if (!line(start, end)) return;
    start = AfterBreak(text, end);
  }
}

// Whether every line ends in CRLF, the last one included.
bool EndsEveryLineInCrlf(const String& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
  }
  // The loop accepts "AB", which has no break at all; this test turns it down.
  return text.empty() || text.ends_with("\r\n");
}

}  // namespace

bool IsPlainTextSequencePath(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return name.size() >= 4 && LowerCase(String(name.substr(name.size() - 4))) == ".txt";
}

String SequenceFileText(const std::vector<String>& lines, bool plain_text) {
  String text;
  if (plain_text) {
    std::size_t size = 0;
    for (const String& line : lines) size += line.size() + 2;
    text.reserve(size);
    for (const String& line : lines) (text += line) += "\r\n";
    return text;
  }
  const auto font = std::find_if(lines.begin(), lines.end(), IsFontLine);
  const auto end = font - lines.begin();
  // Font within the first 17 lines, or a file of at most 16 lines, leaves no sequence. The return
  // also keeps begin() + 16 below from passing the end.
  if (end <= kSequenceFileHeaderLines) return text;
  std::size_t size = 0;
  for (auto i = lines.begin() + kSequenceFileHeaderLines; i != font; ++i) size += i->size();
  text.reserve(size);
  for (auto i = lines.begin() + kSequenceFileHeaderLines; i != font; ++i) text += *i;
  return text;
}

String SequenceFileText(String&& text, bool plain_text) {
  if (plain_text) {
    if (EndsEveryLineInCrlf(text)) return std::move(text);
    std::size_t size = 0;
    ForEachTextLine(text, [&](std::size_t start, std::size_t end) {
      size += end - start + 2;
      return true;
    });
    String joined;
    joined.reserve(size);
    ForEachTextLine(text, [&](std::size_t start, std::size_t end) {
      (joined.append(text, start, end - start)) += "\r\n";
      return true;
    });
    return joined;
  }
  // The kept lines move to the front of the same buffer: they never overtake
  // the line being read.
  std::size_t kept = 0;
  int index = 0;
  ForEachTextLine(text, [&](std::size_t start, std::size_t end) {
    // Tested before the header count, so a Font line in the header ends the reading with nothing
    // kept.
    if (IsFontLine(std::string_view(text).substr(start, end - start))) return false;
    if (index++ >= kSequenceFileHeaderLines) {
      // Source and target may overlap, which memcpy does not allow. The bytes from `end` on stay
      // untouched, so the next line break is still found.
      std::memmove(text.data() + kept, text.data() + start, end - start);
      kept += end - start;
    }
    return true;
  });
  text.resize(kept);
  // A text that fills less than half of its buffer gives the rest back; a smaller surplus is not
  // worth the copy.
  if (text.capacity() / 2 > kept) text.shrink_to_fit();
  return std::move(text);
}

String SequenceFileHeaderText(const String& text) {
  std::size_t end = 0;
  int count = 0;
  ForEachTextLine(text, [&](std::size_t, std::size_t line_end) {
    end = std::min(text.size(), AfterBreak(text, line_end));
    // Stops after the 16th line; a shorter text is returned whole.
    return ++count < kSequenceFileHeaderLines;
  });
  return text.substr(0, end);
}

String ReadSequenceFile(const String& path) {
  return SequenceFileText(ReadTextFile(path), IsPlainTextSequencePath(path));
}

std::vector<String> SequenceFileHeaderTemplate() {
  // Nine empty lines and the seven entries below make the 16 of a header.
  std::vector<String> header(9);
  for (const char* field : {"Colony", "Name", "Memo", "Vector", "Species", "Origin", ""}) header.push_back(field);
  return header;
}

std::vector<String> SequenceFileLines(const std::vector<String>& header,
                                      const std::vector<String>& display_lines) {
  std::vector<String> lines;
  lines.reserve(kSequenceFileHeaderLines + display_lines.size());
  const std::size_t kept = std::min<std::size_t>(header.size(), kSequenceFileHeaderLines);
  lines.insert(lines.end(), header.begin(), header.begin() + static_cast<std::ptrdiff_t>(kept));
  // Pads a short header, so the first display line is always the 17th line of the file.
  lines.resize(kSequenceFileHeaderLines);
  lines.insert(lines.end(), display_lines.begin(), display_lines.end());
  for (String& line : lines) {
    // With the blank the line has five characters and fails the length test of IsFontLine.
    if (IsFontLine(line)) line += ' ';
  }
  return lines;
}

void WriteSequenceFile(const String& path, const std::vector<String>& header,
                       const std::vector<String>& display_lines) {
  TStringList file;
  file.TakeLines(SequenceFileLines(header, display_lines));
  file.SaveToFile(path, AnsiFileReadsBack(file.Lines()) ? TEncoding::Ansi : TEncoding::UTF8);
}

// "/a.b/seq.v1.vxl" gives "/a.b/seq": the search starts after the last slash and stops at the
// first dot, not at the extension.
String SaveDialogPresetName(const String& path) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::size_t name = slash == String::npos ? 0 : slash + 1;
  const std::size_t dot = path.find('.', name);
  return dot == String::npos ? path : path.substr(0, dot);
}

}  // namespace quenvar
