// Sequence toolkit: reading VXL and plain-text sequence files, writing VXL files.
#include "toolkit/sequence_file.h"

#include <algorithm>

#include "platform/vcl/classes.h"

namespace quenvar {
namespace {

bool IsFontLine(const String& line) { return line.size() == 4 && LowerCase(line) == "font"; }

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
  if (end <= kSequenceFileHeaderLines) return text;
  std::size_t size = 0;
  for (auto i = lines.begin() + kSequenceFileHeaderLines; i != font; ++i) size += i->size();
  text.reserve(size);
  for (auto i = lines.begin() + kSequenceFileHeaderLines; i != font; ++i) text += *i;
  return text;
}

String ReadSequenceFile(const String& path) {
  TStringList lines;
  lines.LoadFromFile(path);
  return SequenceFileText(lines.Lines(), IsPlainTextSequencePath(path));
}

std::vector<String> SequenceFileHeaderTemplate() {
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
  lines.resize(kSequenceFileHeaderLines);
  lines.insert(lines.end(), display_lines.begin(), display_lines.end());
  for (String& line : lines) {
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

String SaveDialogPresetName(const String& path) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::size_t name = slash == String::npos ? 0 : slash + 1;
  const std::size_t dot = path.find('.', name);
  return dot == String::npos ? path : path.substr(0, dot);
}

}  // namespace quenvar
