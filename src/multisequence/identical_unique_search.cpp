// Multi-sequence searches: identical/unique primer search. Phase 1 scans each record
// once with sliding filters; phase 2 groups the accepted windows by text (radix sort
// of 2-bit packed windows, a comparison sort for the rest) instead of searching every
// record for every candidate.
#include "multisequence/identical_unique_search.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <unordered_map>

#include "multisequence/packed_windows.h"
#include "multisequence/primer_filters.h"
#include "toolkit/progress_steps.h"
#include "multisequence/sequence_records.h"

namespace quenvar {
namespace {

// A window whose text may be shared with others: an accepted window, or the window
// ending on the last base, which is no candidate but still makes a record contain
// its text.
struct PackedWindow {
  std::uint64_t key;
  std::uint32_t entry;   // index in record-major position order
  std::uint32_t record;
};

struct TextWindow {
  std::string_view text;
  std::uint32_t entry;
  std::uint32_t record;
};

// Which records contain each window's text: windows of one text form a group. Up to
// 64 records, each window keeps its group's records as a bit mask, which the line
// builder reads in entry order without chasing a group index; beyond that, groups
// list their records.
class RecordSets {
 public:
  RecordSets(std::size_t entries, std::size_t record_count) : by_mask_(record_count <= 64) {
    if (by_mask_) {
      mask_of_.resize(entries);
    } else {
      group_of_.resize(entries);
      first_.push_back(0);
    }
  }

  // `sorted` holds equal texts together, each group in entry order.
  template <typename Window, typename Same>
  void Add(const std::vector<Window>& sorted, Same same) {
    for (std::size_t i = 0; i < sorted.size();) {
      std::size_t j = i;
      while (j < sorted.size() && same(sorted[i], sorted[j])) ++j;
      if (by_mask_) {
        std::uint64_t mask = 0;
        for (std::size_t k = i; k < j; ++k) mask |= std::uint64_t{1} << sorted[k].record;
        for (std::size_t k = i; k < j; ++k) mask_of_[sorted[k].entry] = mask;
      } else {
        const auto group = static_cast<std::uint32_t>(first_.size() - 1);
        std::uint32_t last_record = UINT32_MAX;
        for (std::size_t k = i; k < j; ++k) {
          group_of_[sorted[k].entry] = group;
          if (sorted[k].record != last_record) records_.push_back(last_record = sorted[k].record);
        }
        first_.push_back(static_cast<std::uint32_t>(records_.size()));
      }
      i = j;
    }
  }

  std::size_t Count(std::uint32_t entry) const {
    if (by_mask_) return static_cast<std::size_t>(std::popcount(mask_of_[entry]));
    const std::uint32_t g = group_of_[entry];
    return first_[g + 1] - first_[g];
  }

  // Calls f(record) for the records of the entry's text, in record order.
  template <typename F>
  void ForEach(std::uint32_t entry, F f) const {
    if (by_mask_) {
      for (std::uint64_t m = mask_of_[entry]; m != 0; m &= m - 1) f(static_cast<std::size_t>(std::countr_zero(m)));
      return;
    }
    const std::uint32_t g = group_of_[entry];
    for (std::uint32_t k = first_[g]; k < first_[g + 1]; ++k) f(static_cast<std::size_t>(records_[k]));
  }

 private:
  bool by_mask_;
  std::vector<std::uint64_t> mask_of_;
  std::vector<std::uint32_t> group_of_;
  std::vector<std::uint32_t> first_;
  std::vector<std::uint32_t> records_;
};

void FindIdenticalUniqueInto(IdenticalUniqueResult& result, std::string_view sequence_text, std::size_t file_count,
                             const SearchConditions& conditions, const SearchProgress& progress, RowBudget& budget) {
  const int length = conditions.length;
  if (length <= 0) {
    result.status = SearchStatus::kNoLength;
    return;
  }
  const std::vector<WalkedRecord> records = WalkSequenceRecords(sequence_text, file_count);
  if (!records.empty()) result.last_title = std::string(records.back().title);
  const auto l = static_cast<std::size_t>(length);

  std::uint64_t total_bases = 0;
  bool any_window = false;
  for (const WalkedRecord& r : records) {
    total_bases += r.sequence.size();
    any_window = any_window || r.sequence.size() >= l;
  }
  if (!any_window) {
    result.status = SearchStatus::kNoPrimers;
    return;
  }
  ProgressSteps steps(progress, 3 * total_bases);

  // Phase 1: accepted windows of every record.
  const RepeatFilter repeats = IdenticalUniqueRepeatFilter(conditions.mono_limit, conditions.dint_limit);
  const GcTmTable gc_tm(conditions);
  std::vector<std::vector<std::uint32_t>> accepted(records.size());
  // The window ending on the last base, when no candidate, joins the grouping only
  // if its text could be a candidate's.
  std::vector<std::uint8_t> last_window_joins(records.size());
  for (std::size_t r = 0; r < records.size(); ++r) {
    const std::string_view s = records[r].sequence;
    accepted[r] = AcceptedWindows(s, length, repeats, gc_tm);
    result.candidate_count += accepted[r].size();
    if (s.size() > l) {
      const std::string_view last = s.substr(s.size() - l);
      const int g = static_cast<int>(std::count_if(last.begin(), last.end(), [](char c) { return c == 'G' || c == 'C'; }));
      last_window_joins[r] = !repeats.Rejects(last) && gc_tm.Accepts(g);
    }
    steps.Advance(s.size());
  }
  if (result.candidate_count == 0) {
    result.status = SearchStatus::kNoPrimers;
    return;
  }

  // Phase 2: group the windows by text. Entries are numbered record by record, in
  // position order (a record's accepted windows, then its last window when it joins),
  // so a group's entries come in record order.
  std::vector<PackedWindow> packed;
  std::vector<TextWindow> unpacked;
  std::size_t entries = result.candidate_count;
  for (std::uint8_t c : last_window_joins) entries += c;
  if (length <= detail::kMaxPackedLength) packed.reserve(entries);
  std::uint32_t entry = 0;
  for (std::size_t r = 0; r < records.size(); ++r) {
    const std::string_view s = records[r].sequence;
    const std::vector<std::uint32_t>& starts = accepted[r];
    const std::size_t count = starts.size() + last_window_joins[r];
    const auto record = static_cast<std::uint32_t>(r);
    // Roll the packed key along the record; a window holding a non-base character
    // (or longer than 32) is grouped by its text instead.
    detail::WindowRoller roller(l);
    std::size_t next = 0;
    for (std::size_t i = 0; i < s.size() && next < count; ++i) {
      roller.Push(s[i]);
      const std::size_t start = next < starts.size() ? starts[next] : s.size() - l;
      if (i + 1 < l || start != i + 1 - l) continue;
      if (roller.Packed()) {
        packed.push_back({roller.Key(), entry, record});
      } else {
        unpacked.push_back({s.substr(start, l), entry, record});
      }
      ++entry;
      ++next;
    }
    steps.Advance(s.size());
  }

  RecordSets sets(entries, records.size());
  detail::RadixSortByKey(packed, 2 * std::min(length, detail::kMaxPackedLength));
  sets.Add(packed, [](const PackedWindow& x, const PackedWindow& y) { return x.key == y.key; });
  std::vector<PackedWindow>().swap(packed);
  std::sort(unpacked.begin(), unpacked.end(), [](const TextWindow& x, const TextWindow& y) {
    return x.text != y.text ? x.text < y.text : x.entry < y.entry;
  });
  sets.Add(unpacked, [](const TextWindow& x, const TextWindow& y) { return x.text == y.text; });
  std::vector<TextWindow>().swap(unpacked);

  // The lines, in the order the windows were accepted.
  std::size_t same_count = 0;
  entry = 0;
  for (std::size_t r = 0; r < records.size(); ++r) {
    for (std::size_t k = 0; k < accepted[r].size(); ++k) same_count += sets.Count(entry++) != 1;
    entry += last_window_joins[r];
  }
  result.same.Reserve(same_count, 0);
  result.different.Reserve(result.candidate_count - same_count, 0);
  entry = 0;
  std::string line;
  bool budget_spent = false;
  for (std::size_t r = 0; r < records.size() && !budget_spent; ++r) {
    const std::string_view s = records[r].sequence;
    for (std::uint32_t start : accepted[r]) {
      const std::string_view primer = s.substr(start, l);
      std::size_t size = 0;
      std::size_t count = 0;
      sets.ForEach(entry, [&](std::size_t k) {
        size += l + 2 + records[k].title.size();
        ++count;
      });
      RowBlock& list = count == 1 ? result.different : result.same;
      if (list.Size() == kMaxListRows || !budget.TakeBlockRow(size)) {
        budget_spent = true;
        break;
      }
      line.clear();
      sets.ForEach(entry, [&](std::size_t k) {
        line.append(primer);
        line += ';';
        line.append(records[k].title);
        line += ';';
      });
      list.Append(line);
      ++entry;
    }
    entry += last_window_joins[r];
    std::vector<std::uint32_t>().swap(accepted[r]);
    steps.Advance(s.size());
  }
  result.budget_spent = budget_spent;
  result.same.ShrinkToFit();
  result.different.ShrinkToFit();
  steps.Finish();
}

}  // namespace

IdenticalUniqueResult FindIdenticalUniquePrimers(std::string_view sequence_text, std::size_t file_count,
                                                 const SearchConditions& conditions,
                                                 const SearchProgress& progress, RowBudget budget) {
  // Memory that runs out ends the search as the budget does, with the lines
  // found so far.
  IdenticalUniqueResult result;
  if (RanOutOfMemory([&] { FindIdenticalUniqueInto(result, sequence_text, file_count, conditions, progress, budget); }))
    result.budget_spent = true;
  return result;
}

BestSnpPairsResult BestSnpPairs(const RowBlock& lines, int primer_length, RowBudget budget) {
  // A prefix longer than a line is the whole line; a length of 1 or less compares
  // empty prefixes, which are all equal.
  const std::size_t prefix = primer_length > 1 ? static_cast<std::size_t>(primer_length) - 1 : 0;
  std::unordered_map<std::string_view, std::vector<std::size_t>> members;
  std::vector<std::size_t> rank(lines.Size());
  for (std::size_t i = 0; i < lines.Size(); ++i) {
    std::vector<std::size_t>& group = members[lines[i].substr(0, prefix)];
    rank[i] = group.size();
    group.push_back(i);
  }
  BestSnpPairsResult result;
  for (std::size_t i = 0; i < lines.Size(); ++i) {
    const std::vector<std::size_t>& group = members[lines[i].substr(0, prefix)];
    for (std::size_t k = rank[i] + 1; k < group.size(); ++k) {
      const std::string_view partner = lines[group[k]];
      if (result.pairs.Size() + 2 > kMaxListRows || !budget.TakeBlockRow(lines[i].size()) ||
          !budget.TakeBlockRow(partner.size())) {
        result.budget_spent = true;
        result.pairs.ShrinkToFit();
        return result;
      }
      result.pairs.Append(lines[i]);
      result.pairs.Append(partner);
    }
  }
  result.pairs.ShrinkToFit();
  return result;
}

}  // namespace quenvar
