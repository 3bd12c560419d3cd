// Multi-sequence searches (subsystem 3): reading sequence records ("NAME>SEQUENCE<")
// out of the window's sequence text, by walk and by key, the names records get, and
// the pair lists.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace quenvar {

// One record as a walk finds it; both views point into the walked text.
struct WalkedRecord {
  std::string_view title;     // from after the previous "<" up to and including ">"
  std::string_view sequence;  // between that ">" and the next "<"
};

// Walks `count` records in text order (count = entries of the file list). A record
// after the first keeps the line break before its name in its title. When the text
// runs out of ">" the remaining records are walked as empty title and sequence; a
// last record without "<" runs to the end of the text.
std::vector<WalkedRecord> WalkSequenceRecords(std::string_view text, std::size_t count);

// The sequence of the record named `name`: from after the first name + ">" that is a
// whole title (at the start of the text, after a "<" or after a line break, so "A"
// never finds "DNA>") up to the next "<" (or the end), with any ">" left out. Empty
// when the text holds no such record. Blanks typed before a title, and before the
// name, are not part of it: " Seq2>" is the record Seq2.
std::string SequenceOfName(std::string_view text, std::string_view name);

// A name or title without the blanks (spaces, tabs) in front of it.
std::string_view WithoutLeadingBlanks(std::string_view text);

// The name an opened file gives its record: the file's own name (after the last "/"
// or "\") up to its first ".".
std::string FileRecordName(std::string_view path);

// The name a new record is listed under, given the names listed so far: `wanted`
// without ">" and "<"; when nothing is left, the name a paste gets ("Seq" and the
// count of listed names + 1); a name already listed gets "_2", "_3"... so that
// every listed name is unique.
std::string ListedRecordName(std::string_view wanted, const std::vector<std::string>& listed);

// ListedRecordName for many records in a row, each name given counting as listed
// for the next; hashed, so the records of a large file are named in linear time.
class RecordNamer {
 public:
  explicit RecordNamer(const std::vector<std::string>& listed);
  std::string Name(std::string_view wanted);

 private:
  std::unordered_set<std::string> taken_;
  std::unordered_map<std::string, std::size_t> next_number_;  // where "_k" tries resume
  std::size_t count_;
};

// The hidden pair lists: for each entry i and each entry j of the file list whose
// texts differ, i's text in `first` and j's in `second`.
struct PairLists {
  std::vector<std::string> first;
  std::vector<std::string> second;
};
PairLists BuildPairLists(const std::vector<std::string>& file_names);

}  // namespace quenvar
