// Sequence toolkit: checks of a text before a window takes it as a sequence.
#include "toolkit/sequence_entry.h"

#include <algorithm>
#include <string>

namespace quenvar {
namespace {

// Calls line(start, end, next) for every line: [start, end) its characters,
// `next` where the following line starts (after CRLF, LF or CR).
template <class Line>
void ForEachLine(std::string_view text, Line line) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    std::size_t next = end;
    // On a last line without a break, next stays at the text's size and ends the loop. "A\r\nB"
    // gives the lines [0, 1) and [3, 4); a lone CR or LF counts as one character.
    if (next < text.size()) next += text.compare(next, 2, "\r\n") == 0 ? 2 : 1;
    line(start, end, next);
    start = next;
  }
}

}  // namespace

String RemovedCharactersMessage(std::size_t count, bool spanish) {
  const String n = std::to_string(count);
  if (spanish) return "La secuencia ten\xC3\xAD" "a " + n + " caracteres differentes of A, T ,G o C y se han eliminado";
  return "The sequence had " + n + " characters different of A, T ,G or C and were removed";
}

String SequenceTooLargeMessage(bool spanish) {
  // The shift turns bytes into MB, so the message follows the limit: 256 today.
  const std::string mb = std::to_string(kMaxSequenceTextBytes >> 20);
  if (spanish) {
    return "La secuencia es demasiado grande para esta ventana: se pueden abrir o pegar como m\xC3\xA1ximo " + mb +
           " MB de texto.";
  }
  return "The sequence is too large for this window: at most " + mb + " MB of text can be opened or pasted.";
}

bool HoldsBinaryCharacters(std::string_view text) {
  for (const char ch : text) {
    // Without the cast a signed char would make bytes from 0x80 up negative; unsigned, they lie
    // above 0x7F and pass as letters.
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 0x01 && c <= 0x08) || (c >= 0x0E && c <= 0x1F) || c == 0x7F) return true;
  }
  return false;
}

int FastaTitleCount(std::string_view text) {
  int count = 0;
  ForEachLine(text, [&](std::size_t start, std::size_t end, std::size_t) {
    if (end > start && text[start] == '>') ++count;
  });
  return count;
}

String WithoutFastaTitles(std::string_view text) {
  String kept;
  kept.reserve(text.size());
  ForEachLine(text, [&](std::size_t start, std::size_t end, std::size_t next) {
    if (end > start && text[start] == '>') return;
    kept.append(text.substr(start, next - start));
  });
  return kept;
}

// Each title closes the record before it and opens one whose body is filled in later, by the next
// title or after the walk. "AC\n>s1 x\nGG\n" gives a nameless record "AC\n" and then s1 with
// "GG\n". The records are views into `text`, which must outlive them.
std::vector<FastaRecord> SplitFastaRecords(std::string_view text) {
  std::vector<FastaRecord> records;
  bool open = false;  // the last record's body is still being read
  std::size_t body_start = 0;
  ForEachLine(text, [&](std::size_t start, std::size_t end, std::size_t next) {
    // No test for an empty line is needed: its first character is a line break, never ">".
    if (text[start] != '>') return;
    if (open) {
      records.back().body = text.substr(body_start, start - body_start);
    } else if (text.substr(0, start).find_first_not_of(" \t\r\n") != std::string_view::npos) {
      records.push_back({{}, text.substr(0, start)});
    }
    std::string_view title = text.substr(start + 1, end - start - 1);
    // A title of blanks alone finds npos; the minimum cuts that to the title's size, since
    // removing more than the view holds is undefined.
    title.remove_prefix(std::min(title.find_first_not_of(" \t"), title.size()));
    records.push_back({title.substr(0, title.find_first_of(" \t")), {}});
    open = true;
    body_start = next;
  });
  if (open) {
    records.back().body = text.substr(body_start);
  } else if (text.find_first_not_of(" \t\r\n") != std::string_view::npos) {
    records.push_back({{}, text});
  }
  return records;
}

int ProgressAfterSteps(int position, std::uint64_t steps, int maximum) {
  // A maximum of 10 or less leaves no range to wrap in, and 10 itself would make the modulo below
  // divide by zero.
  if (maximum <= 10 || position >= maximum) return position;
  const auto to_maximum = static_cast<std::uint64_t>(maximum - position);
  if (steps < to_maximum) return position + static_cast<int>(steps);
  // The bar cycles through maximum - 10 values: from 50 with a maximum of 100, 50 steps give 10
  // and 60 steps give 20.
  return 10 + static_cast<int>((steps - to_maximum) % static_cast<std::uint64_t>(maximum - 10));
}

}  // namespace quenvar
