// Multi-sequence searches: length-polymorphism primer search. The windows of A are
// numbered by text once; each partner is scanned once for first occurrences; the
// pairing walks, per partner, the runs of texts that keep one offset between A and B
// (collinear blocks), so pairs at equal distance cost nothing and every other visited
// pair yields a row.
#include "multisequence/length_polymorphism_search.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "multisequence/primer_filters.h"
#include "multisequence/search_progress.h"
#include "toolkit/funcioncomplementaria.h"

namespace quenvar {
namespace {

constexpr std::int32_t kAbsent = -1;

// First names in pair-list order, each with its distinct partners in row order.
struct Pass {
  std::string name;
  std::vector<std::string> partners;
};

std::vector<Pass> PassesOf(const PairLists& pairs) {
  std::vector<Pass> passes;
  std::unordered_map<std::string, std::size_t> index;
  for (std::size_t r = 0; r < pairs.first.size(); ++r) {
    auto [it, added] = index.try_emplace(pairs.first[r], passes.size());
    if (added) passes.push_back({pairs.first[r], {}});
    std::vector<std::string>& partners = passes[it->second].partners;
    if (std::find(partners.begin(), partners.end(), pairs.second[r]) == partners.end()) {
      partners.push_back(pairs.second[r]);
    }
  }
  return passes;
}

// The texts of one partner that are candidates of the pass, in order of their first
// position in A, cut into runs of equal offset b - a.
struct PartnerLayout {
  std::vector<std::uint32_t> text;          // text ids, a-order
  std::vector<std::int64_t> b;              // first position in B, per element
  std::vector<std::uint32_t> run_begin;     // per run; one extra at the end
  std::vector<std::int64_t> run_delta;      // per run
  std::vector<std::int32_t> element_of;     // per text id: index in `text`, or kAbsent
  std::vector<std::uint32_t> run_of;        // per element
};

class PassSearch {
 public:
  PassSearch(const std::string& name_a, const std::string& sequence_a, int length)
      : name_a_(name_a), s_(sequence_a), length_(length), l_(static_cast<std::size_t>(length)) {}

  // Numbers every window of A by its text, keeping each text's first position.
  void IndexA() {
    const std::size_t windows = s_.size() - l_ + 1;
    window_text_.resize(windows);
    ids_.reserve(windows);
    for (std::size_t p = 0; p < windows; ++p) {
      auto [it, added] = ids_.try_emplace(std::string_view(s_).substr(p, l_), static_cast<std::uint32_t>(a_.size()));
      if (added) a_.push_back(static_cast<std::int64_t>(p) + 1);
      window_text_[p] = it->second;
    }
  }

  // First positions of A's texts in a partner (0 when absent).
  std::vector<std::int64_t> FirstPositionsIn(const std::string& b) const {
    std::vector<std::int64_t> first(a_.size(), 0);
    if (b.size() < l_) return first;
    for (std::size_t q = 0; q + l_ <= b.size(); ++q) {
      const auto it = ids_.find(std::string_view(b).substr(q, l_));
      if (it != ids_.end() && first[it->second] == 0) first[it->second] = static_cast<std::int64_t>(q) + 1;
    }
    return first;
  }

  // Candidates: accepted windows found in at least one partner.
  void SelectCandidates(const std::vector<std::uint32_t>& accepted,
                        const std::vector<std::vector<std::int64_t>>& b_positions) {
    occurrences_.assign(a_.size(), {});
    for (std::uint32_t p : accepted) {
      const std::uint32_t id = window_text_[p];
      const bool shared = std::any_of(b_positions.begin(), b_positions.end(),
                                      [&](const std::vector<std::int64_t>& b) { return b[id] != 0; });
      if (!shared) continue;
      if (occurrences_[id].empty()) distinct_.push_back(id);
      occurrences_[id].push_back(static_cast<std::uint32_t>(candidates_.size()));
      candidates_.push_back(id);
    }
  }

  std::size_t CandidateCount() const { return candidates_.size(); }

  PartnerLayout Layout(const std::vector<std::int64_t>& b_first) const {
    PartnerLayout layout;
    layout.element_of.assign(a_.size(), kAbsent);
    // distinct_ is in order of first candidate index, which is the order of first
    // position in A: a text's first window is its first candidate.
    for (std::uint32_t id : distinct_) {
      if (b_first[id] == 0) continue;
      const std::int64_t delta = b_first[id] - a_[id];
      if (layout.text.empty() || layout.run_delta.back() != delta) {
        layout.run_begin.push_back(static_cast<std::uint32_t>(layout.text.size()));
        layout.run_delta.push_back(delta);
      }
      layout.element_of[id] = static_cast<std::int32_t>(layout.text.size());
      layout.run_of.push_back(static_cast<std::uint32_t>(layout.run_delta.size() - 1));
      layout.text.push_back(id);
      layout.b.push_back(b_first[id]);
    }
    layout.run_begin.push_back(static_cast<std::uint32_t>(layout.text.size()));
    return layout;
  }

  // (candidate index j, partner k) of every row of sense text s, in row order.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> RowsOf(std::uint32_t s,
                                                              const std::vector<PartnerLayout>& layouts) const {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> rows;
    for (std::uint32_t k = 0; k < layouts.size(); ++k) {
      const PartnerLayout& layout = layouts[k];
      const std::int32_t element = layout.element_of[s];
      if (element == kAbsent) continue;
      const std::int64_t b_s = layout.b[static_cast<std::size_t>(element)];
      const std::uint32_t own_run = layout.run_of[static_cast<std::size_t>(element)];
      // Later runs hold the texts further downstream in A; within a run b rises
      // with a, so the texts also downstream in B are a tail of the run.
      for (std::size_t run = own_run + 1; run + 1 < layout.run_begin.size(); ++run) {
        if (layout.run_delta[run] == layout.run_delta[own_run]) continue;
        const auto begin = layout.b.begin() + layout.run_begin[run];
        const auto end = layout.b.begin() + layout.run_begin[run + 1];
        for (auto it = std::upper_bound(begin, end, b_s); it != end; ++it) {
          const std::uint32_t t = layout.text[static_cast<std::size_t>(it - layout.b.begin())];
          for (std::uint32_t j : occurrences_[t]) rows.emplace_back(j, k);
        }
      }
    }
    if (!std::is_sorted(rows.begin(), rows.end())) std::sort(rows.begin(), rows.end());
    return rows;
  }

  void EmitRows(const std::vector<std::string>& partners, const std::vector<PartnerLayout>& layouts,
                LengthPolymorphismResult& result, detail::ProgressSteps& steps) {
    std::vector<std::string> antisense(a_.size());
    std::vector<std::uint8_t> antisense_done(a_.size());
    std::unordered_map<std::uint32_t, std::vector<std::pair<std::uint32_t, std::uint32_t>>> recurring;
    for (std::uint32_t s : candidates_) {
      std::vector<std::pair<std::uint32_t, std::uint32_t>> computed;
      const std::vector<std::pair<std::uint32_t, std::uint32_t>>* rows = &computed;
      if (occurrences_[s].size() > 1) {
        auto it = recurring.find(s);
        if (it == recurring.end()) it = recurring.emplace(s, RowsOf(s, layouts)).first;
        rows = &it->second;
      } else {
        computed = RowsOf(s, layouts);
      }
      const std::string_view sense = std::string_view(s_).substr(static_cast<std::size_t>(a_[s] - 1), l_);
      for (const auto& [j, k] : *rows) {
        const std::uint32_t t = candidates_[j];
        if (!antisense_done[t]) {
          std::string window(std::string_view(s_).substr(static_cast<std::size_t>(a_[t] - 1), l_));
          std::reverse(window.begin(), window.end());
          antisense[t] = FuncionComplementaria(window);
          antisense_done[t] = 1;
        }
        const PartnerLayout& layout = layouts[k];
        const std::int64_t d_a = a_[t] - a_[s];
        const std::int64_t d_b = layout.b[static_cast<std::size_t>(layout.element_of[t])] -
                                 layout.b[static_cast<std::size_t>(layout.element_of[s])];
        result.sense.emplace_back(sense);
        result.antisense.push_back(antisense[t]);
        std::string& row = result.sequences.emplace_back();
        const std::string a_text = std::to_string(d_a + length_);
        const std::string b_text = std::to_string(d_b + length_);
        row.reserve(name_a_.size() + partners[k].size() + a_text.size() + b_text.size() + 5);
        row.append(name_a_).append(">=").append(a_text).append("-").append(partners[k]).append(">=").append(b_text);
      }
      steps.Advance(1);
    }
  }

 private:
  const std::string& name_a_;
  const std::string& s_;
  int length_;
  std::size_t l_;
  std::unordered_map<std::string_view, std::uint32_t> ids_;
  std::vector<std::int64_t> a_;                      // per text id: first position in A
  std::vector<std::uint32_t> window_text_;           // per window of A: its text id
  std::vector<std::uint32_t> candidates_;            // text id per candidate
  std::vector<std::uint32_t> distinct_;              // candidate text ids, a-order
  std::vector<std::vector<std::uint32_t>> occurrences_;  // per text id: candidate indices
};

}  // namespace

LengthPolymorphismResult FindLengthPolymorphismPrimers(std::string_view sequence_text,
                                                       const std::vector<std::string>& file_names,
                                                       const SearchConditions& conditions,
                                                       const SearchProgress& progress) {
  LengthPolymorphismResult result;
  const int length = conditions.length;
  if (length <= 0) {
    result.status = SearchStatus::kNoLength;
    return result;
  }
  result.pairs = BuildPairLists(file_names);
  const std::vector<Pass> passes = PassesOf(result.pairs);

  std::unordered_map<std::string, std::string> sequences;
  std::size_t longest = 0;
  for (const Pass& pass : passes) {
    auto [it, added] = sequences.try_emplace(pass.name);
    if (added) it->second = SequenceOfName(sequence_text, pass.name);
    longest = std::max(longest, it->second.size());
  }
  std::uint64_t total_work = 0;
  for (const Pass& pass : passes) {
    for (const std::string& partner : pass.partners) {
      auto [it, added] = sequences.try_emplace(partner);
      if (added) it->second = SequenceOfName(sequence_text, partner);
    }
    total_work += CandidateWindowCount(sequences[pass.name].size(), length);
  }
  detail::ProgressSteps steps(progress, 2 * total_work);

  const auto l = static_cast<std::size_t>(length);
  if (longest >= l) {
    const RepeatFilter repeats = LengthPolymorphismRepeatFilter(conditions.mono_limit, conditions.dint_limit);
    const GcTmTable gc_tm(conditions);
    for (const Pass& pass : passes) {
      const std::string& a = sequences[pass.name];
      const std::size_t windows = CandidateWindowCount(a.size(), length);
      if (windows == 0) continue;
      PassSearch search(pass.name, a, length);
      search.IndexA();
      std::vector<std::vector<std::int64_t>> b_first;
      for (const std::string& partner : pass.partners) b_first.push_back(search.FirstPositionsIn(sequences[partner]));
      search.SelectCandidates(AcceptedWindows(a, length, repeats, gc_tm), b_first);
      steps.Advance(windows + (windows - search.CandidateCount()));
      std::vector<PartnerLayout> layouts;
      for (const std::vector<std::int64_t>& first : b_first) layouts.push_back(search.Layout(first));
      search.EmitRows(pass.partners, layouts, result, steps);
    }
  }
  steps.Finish();
  if (result.sense.empty() && result.antisense.empty()) result.status = SearchStatus::kNoLengthPolymorphism;
  return result;
}

}  // namespace quenvar
