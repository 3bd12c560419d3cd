// Multi-sequence searches: sequence records by walk and by key, and the pair lists.
#include "multisequence/sequence_records.h"

namespace quenvar {

std::vector<WalkedRecord> WalkSequenceRecords(std::string_view text, std::size_t count) {
  std::vector<WalkedRecord> records;
  records.reserve(count);
  std::size_t from = 0;
  for (std::size_t r = 0; r < count; ++r) {
    const std::size_t gt = text.find('>', from);
    if (gt == std::string_view::npos) {
      records.push_back({});
      from = text.size();
      continue;
    }
    const std::size_t lt = text.find('<', gt + 1);
    const std::size_t end = lt == std::string_view::npos ? text.size() : lt;
    records.push_back({text.substr(from, gt + 1 - from), text.substr(gt + 1, end - gt - 1)});
    from = lt == std::string_view::npos ? text.size() : lt + 1;
  }
  return records;
}

std::string SequenceOfName(std::string_view text, std::string_view name) {
  std::string key(name);
  key += '>';
  const std::size_t at = text.find(key);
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

PairLists BuildPairLists(const std::vector<std::string>& file_names) {
  PairLists lists;
  for (const std::string& a : file_names) {
    for (const std::string& b : file_names) {
      if (a == b) continue;
      lists.first.push_back(a);
      lists.second.push_back(b);
    }
  }
  return lists;
}

}  // namespace quenvar
