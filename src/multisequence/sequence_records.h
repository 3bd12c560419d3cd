// Multi-sequence searches (subsystem 3): reading sequence records ("NAME>SEQUENCE<")
// out of the window's sequence text, by walk and by key, and the pair lists.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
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

// The sequence of the record named `name`: from after the first occurrence of
// name + ">" up to the next "<" (or the end), with any ">" left out. Empty when the
// text holds no such key.
std::string SequenceOfName(std::string_view text, std::string_view name);

// The hidden pair lists: for each entry i and each entry j of the file list whose
// texts differ, i's text in `first` and j's in `second`.
struct PairLists {
  std::vector<std::string> first;
  std::vector<std::string> second;
};
PairLists BuildPairLists(const std::vector<std::string>& file_names);

}  // namespace quenvar
