// Multi-sequence searches: sequence records by walk and by key, record names, and the
// pair lists.
#include "multisequence/sequence_records.h"

#include <algorithm>
#include <iterator>

namespace quenvar {

std::vector<WalkedRecord> WalkSequenceRecords(std::string_view text, std::size_t count) {
  std::vector<WalkedRecord> records;
  records.reserve(count);
  std::size_t from = 0;
  for (std::size_t r = 0; r < count; ++r) {
    const std::size_t gt = text.find('>', from);
    if (gt == std::string_view::npos) {
      records.push_back({});
      // With the start parked at the end, each remaining find fails at once instead of scanning
      // the tail again.
      from = text.size();
      continue;
    }
    const std::size_t lt = text.find('<', gt + 1);
    const std::size_t end = lt == std::string_view::npos ? text.size() : lt;
    // For "A>ACG<B>TT<", gt is 1 and lt is 5: the title is "A>", the sequence "ACG", and the next
    // search starts at 6.
    records.push_back({text.substr(from, gt + 1 - from), text.substr(gt + 1, end - gt - 1)});
    from = lt == std::string_view::npos ? text.size() : lt + 1;
  }
  return records;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Whether a title may start at `at`: at the start of the text, or after a "<"
// or a line break and any blanks.
bool StartsTitle(std::string_view text, std::size_t at) {
  while (at > 0 && IsBlank(text[at - 1])) --at;
  return at == 0 || text[at - 1] == '<' || text[at - 1] == '\n' || text[at - 1] == '\r';
}

}  // namespace

std::string_view WithoutLeadingBlanks(std::string_view text) {
  std::size_t from = 0;
  while (from < text.size() && IsBlank(text[from])) ++from;
  return text.substr(from);
}

std::string SequenceOfName(std::string_view text, std::string_view name) {
  // The ">" added to the key makes the match end where the title ends, so "Seq1" does not find
  // "Seq10>".
  std::string key(WithoutLeadingBlanks(name));
  key += '>';
  std::size_t at = text.find(key);
  while (at != std::string_view::npos && !StartsTitle(text, at)) at = text.find(key, at + 1);
  if (at == std::string_view::npos) return {};
  const std::size_t start = at + key.size();
  const std::size_t lt = text.find('<', start);
  const std::string_view body = text.substr(start, (lt == std::string_view::npos ? text.size() : lt) - start);
  std::string sequence;
  sequence.reserve(body.size());
  for (char c : body) {
    if (c != '>') sequence += c;
  }
  return sequence;
}

std::string FileRecordName(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // Cuts at the first dot, so "a.b.fa" gives "a"; a name that starts with a dot gives an empty
  // string, which RecordNamer replaces with a "Seq" name.
  return std::string(name.substr(0, name.find('.')));
}

// Copies and hashes the whole list on each call; for a run of records keep one RecordNamer
// instead.
std::string ListedRecordName(std::string_view wanted, const std::vector<std::string>& listed) {
  return RecordNamer(listed).Name(wanted);
}

// The count is held apart from the set, because equal names in the list collapse into one set
// element.
RecordNamer::RecordNamer(const std::vector<std::string>& listed)
    : taken_(listed.begin(), listed.end()), count_(listed.size()) {}

std::string RecordNamer::Name(std::string_view wanted) {
  std::string name;
  std::copy_if(wanted.begin(), wanted.end(), std::back_inserter(name), [](char c) { return c != '>' && c != '<'; });
  // With two names counted so far this gives "Seq3"; it still passes the uniqueness check below.
  if (name.empty()) name = "Seq" + std::to_string(count_ + 1);
  ++count_;
  // The insert tests the name and takes it in one step.
  if (taken_.insert(name).second) return name;
  // Names only ever join the taken ones, so a number tried once stays taken.
  std::size_t& k = next_number_.try_emplace(name, 2).first->second;
  for (;; ++k) {
    std::string numbered = name + "_" + std::to_string(k);
    if (taken_.insert(numbered).second) {
      // Returning skips the loop's own increment. As k refers to the stored number, after "A_2"
      // the next "A" starts at "A_3".
      ++k;
      return numbered;
    }
  }
}

PairLists BuildPairLists(const std::vector<std::string>& file_names) {
  PairLists lists;
  for (const std::string& a : file_names) {
    for (const std::string& b : file_names) {
      // Compares texts, not positions, so two equal entries are not paired; three different names
      // give six pairs.
      if (a == b) continue;
      lists.first.push_back(a);
      lists.second.push_back(b);
    }
  }
  return lists;
}

}  // namespace quenvar
