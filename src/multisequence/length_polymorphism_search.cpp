// Multi-sequence searches: length-polymorphism primer search. The windows of all
// sequences are grouped by text once, together (a radix sort of 2-bit packed
// windows, hashed text for the rest), and only texts that two sequences share go
// further, so unrelated sequences cost one scan each whatever their number. A pass
// then lays out, per partner, the candidates of A that B holds, cut into runs of
// texts that keep one offset between A and B (collinear blocks): pairs at equal
// distance cost nothing and every other visited pair yields a row.
#include "multisequence/length_polymorphism_search.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>

#include "multisequence/packed_windows.h"
#include "multisequence/primer_filters.h"
#include "toolkit/progress_steps.h"
#include "toolkit/search_text.h"

namespace quenvar {
namespace {

constexpr std::uint32_t kNone = UINT32_MAX;

// Work units of each step (see RowWorkAfter), from megabase inputs: a base examined
// for the accepted windows, an accepted window grouped by its text, a window of A
// looked up among its partners and laid out per partner, a candidate visited for
// its rows, a row made.
constexpr std::uint64_t kBaseWork = 1;
constexpr std::uint64_t kGroupWork = 10;
constexpr std::uint64_t kSelectWork = 12;
constexpr std::uint64_t kLayOutWork = 16;
constexpr std::uint64_t kVisitWork = 3;
constexpr std::uint64_t kRowWork = 12;
constexpr std::uint64_t kPassWork = kSelectWork + kLayOutWork + kVisitWork;
// Until the first pass has counted its rows, they are taken to cost this many
// times the work known then: the bar moves, but leaves most of its length to them.
constexpr std::uint64_t kUnknownRowsShare = 3;
// Long loops report their work in chunks of this many items.
constexpr std::size_t kProgressChunk = 1 << 16;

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

// One named sequence and its windows whose text passes the filters. The filters
// read a window's text alone, so a candidate's text occurs in another sequence only
// at windows there that pass them too: the candidate windows, or the window ending
// on the last base, which is no candidate but still makes the sequence hold its text.
struct Sequence {
  std::string text;
  std::vector<std::uint32_t> starts;  // 0-based, rising: the candidate windows, then the last window
  std::size_t candidates = 0;         // how many of `starts` are candidate windows
  std::vector<std::uint32_t> shared;  // per start: id of its text when another sequence holds it
};

// The texts that at least two sequences hold, by id: the sequences holding each, in
// sequence order, with the text's first start there.
struct Holder {
  std::uint32_t sequence;
  std::uint32_t start;
};
struct SharedTexts {
  std::vector<std::uint32_t> begin{0};  // per id, into `holders`; one extra at the end
  std::vector<Holder> holders;

  std::size_t Count() const { return begin.size() - 1; }
};

struct Window {
  std::uint64_t key;  // packed bases, or the hash of the text
  std::uint32_t sequence;
  std::uint32_t index;  // into the sequence's starts
};

// `windows` holds equal texts together, each group in (sequence, start) order.
template <typename Same>
void AddGroups(const std::vector<Window>& windows, Same same, std::vector<Sequence>& sequences,
               SharedTexts& shared) {
  for (std::size_t i = 0; i < windows.size();) {
    std::size_t j = i + 1;
    while (j < windows.size() && same(windows[i], windows[j])) ++j;
    if (windows[i].sequence != windows[j - 1].sequence) {
      const auto id = static_cast<std::uint32_t>(shared.Count());
      std::uint32_t last = kNone;
      for (std::size_t k = i; k < j; ++k) {
        Sequence& s = sequences[windows[k].sequence];
        s.shared[windows[k].index] = id;
        if (windows[k].sequence == last) continue;
        last = windows[k].sequence;
        shared.holders.push_back({last, s.starts[windows[k].index]});
      }
      shared.begin.push_back(static_cast<std::uint32_t>(shared.holders.size()));
    }
    i = j;
  }
}

SharedTexts GroupWindows(std::vector<Sequence>& sequences, std::size_t l, ProgressSteps& steps) {
  std::vector<Window> packed;
  std::vector<Window> hashed;
  std::size_t total = 0;
  for (const Sequence& s : sequences) total += s.starts.size();
  if (l <= detail::kMaxPackedLength) packed.reserve(total);
  for (std::uint32_t r = 0; r < sequences.size(); ++r) {
    const std::string_view s = sequences[r].text;
    const std::vector<std::uint32_t>& starts = sequences[r].starts;
    detail::WindowRoller roller(l);
    std::uint32_t next = 0;
    for (std::size_t i = 0; i < s.size() && next < starts.size(); ++i) {
      roller.Push(s[i]);
      if (i + 1 < l || starts[next] != i + 1 - l) continue;
      if (roller.Packed()) {
        packed.push_back({roller.Key(), r, next});
      } else {
        hashed.push_back({std::hash<std::string_view>{}(s.substr(starts[next], l)), r, next});
      }
      ++next;
    }
    steps.Advance(kGroupWork / 2 * starts.size());
  }

  SharedTexts shared;
  detail::RadixSortByKey(packed, 2 * static_cast<int>(std::min<std::size_t>(l, detail::kMaxPackedLength)));
  AddGroups(packed, [](const Window& x, const Window& y) { return x.key == y.key; }, sequences, shared);
  std::vector<Window>().swap(packed);

  const auto text = [&](const Window& w) {
    return std::string_view(sequences[w.sequence].text).substr(sequences[w.sequence].starts[w.index], l);
  };
  std::sort(hashed.begin(), hashed.end(), [&](const Window& x, const Window& y) {
    if (x.key != y.key) return x.key < y.key;
    if (const int c = text(x).compare(text(y)); c != 0) return c < 0;
    return std::pair(x.sequence, x.index) < std::pair(y.sequence, y.index);
  });
  AddGroups(hashed, [&](const Window& x, const Window& y) { return x.key == y.key && text(x) == text(y); },
            sequences, shared);
  steps.Advance((kGroupWork - kGroupWork / 2) * total);
  return shared;
}

// The candidates of the pass that one partner holds, in order of their first
// position in A, cut into runs of equal offset b - a.
struct PartnerLayout {
  std::vector<std::uint32_t> text;       // pass text ids, a-order
  std::vector<std::int64_t> b;           // first position in B, per element
  std::vector<std::uint32_t> run_of;     // per element
  std::vector<std::uint32_t> run_begin;  // per run; one extra at the end
  std::vector<std::int64_t> run_delta;   // per run

  std::uint32_t Add(std::uint32_t t, std::int64_t a, std::int64_t b_first) {
    const std::int64_t delta = b_first - a;
    if (text.empty() || run_delta.back() != delta) {
      run_begin.push_back(static_cast<std::uint32_t>(text.size()));
      run_delta.push_back(delta);
    }
    run_of.push_back(static_cast<std::uint32_t>(run_delta.size() - 1));
    text.push_back(t);
    b.push_back(b_first);
    return static_cast<std::uint32_t>(text.size() - 1);
  }
};

// A row of one sense candidate: downstream candidate j, partner k, and the downstream
// text's element in that partner's layout.
struct PairRow {
  std::uint32_t j;
  std::uint32_t k;
  std::uint32_t element;
};

class PassSearch {
 public:
  // `pass_id` maps shared ids to this pass's text ids; it holds kNone everywhere
  // and is left so.
  PassSearch(const Sequence& a, std::string_view name_a, const std::vector<std::string>& partner_names,
             const std::vector<std::uint32_t>& partner_of, const SharedTexts& shared,
             std::vector<std::uint32_t>& pass_id, int length)
      : a_seq_(a),
        name_a_(name_a),
        partner_names_(partner_names),
        partner_of_(partner_of),
        shared_(shared),
        pass_id_(pass_id),
        length_(length),
        l_(static_cast<std::size_t>(length)),
        layouts_(partner_names.size()) {}

  ~PassSearch() {
    for (std::uint32_t id : touched_) pass_id_[id] = kNone;
  }

  // Candidates: windows of A whose text a partner holds. Texts are numbered in
  // order of their first window, which is the order of first position in A.
  void SelectCandidates(ProgressSteps& steps) {
    constexpr std::uint32_t kNoPartner = kNone - 1;
    for (std::size_t i = 0; i < a_seq_.candidates; ++i) {
      if (i % kProgressChunk == kProgressChunk - 1) steps.Advance(kSelectWork * kProgressChunk);
      const std::uint32_t id = a_seq_.shared[i];
      if (id == kNone) continue;
      std::uint32_t& t = pass_id_[id];
      if (t == kNone) {
        touched_.push_back(id);
        t = HeldByPartner(id) ? static_cast<std::uint32_t>(shared_of_.size()) : kNoPartner;
        if (t != kNoPartner) {
          shared_of_.push_back(id);
          a_.push_back(static_cast<std::int64_t>(a_seq_.starts[i]) + 1);
        }
      }
      if (t != kNoPartner) candidates_.push_back(t);
    }
    // occurrences_: per text, its candidate indices.
    occurrence_begin_.assign(shared_of_.size() + 1, 0);
    for (std::uint32_t t : candidates_) ++occurrence_begin_[t + 1];
    for (std::size_t t = 0; t < shared_of_.size(); ++t) occurrence_begin_[t + 1] += occurrence_begin_[t];
    occurrences_.resize(candidates_.size());
    std::vector<std::uint32_t> fill(occurrence_begin_.begin(), occurrence_begin_.end() - 1);
    for (std::uint32_t j = 0; j < candidates_.size(); ++j) occurrences_[fill[candidates_[j]]++] = j;
    steps.Advance(kSelectWork * (a_seq_.candidates % kProgressChunk));
  }

  std::size_t CandidateCount() const { return candidates_.size(); }

  // The rows EmitRows makes for each partner, counted without making them: an
  // element pairs with the elements of later runs further on in B, less those of
  // later runs with its own offset (all further on in B, never rows).
  std::vector<std::uint64_t> CountRows() const {
    std::vector<std::uint64_t> rows(layouts_.size(), 0);
    for (std::size_t k = 0; k < layouts_.size(); ++k) {
      const PartnerLayout& layout = layouts_[k];
      std::vector<std::int64_t> order(layout.b);
      std::sort(order.begin(), order.end());
      order.erase(std::unique(order.begin(), order.end()), order.end());
      // Weights of the later runs' elements by their place in B (a Fenwick
      // tree over the ranks), and per offset.
      std::vector<std::uint64_t> later(order.size() + 1, 0);
      std::unordered_map<std::int64_t, std::uint64_t> later_of_delta;
      const auto rank = [&](std::size_t e) {
        return static_cast<std::size_t>(std::lower_bound(order.begin(), order.end(), layout.b[e]) - order.begin()) + 1;
      };
      std::uint64_t later_total = 0;
      for (std::size_t run = layout.run_begin.size() - 1; run-- > 0;) {
        const std::uint64_t delta_weight = later_of_delta[layout.run_delta[run]];
        std::uint64_t run_weight = 0;
        for (std::uint32_t e = layout.run_begin[run]; e < layout.run_begin[run + 1]; ++e) {
          std::uint64_t up_to = 0;  // later elements not further on in B
          for (std::size_t i = rank(e); i > 0; i -= i & (~i + 1)) up_to += later[i];
          const std::uint64_t weight = Occurrences(layout.text[e]);
          rows[k] += (later_total - up_to - delta_weight) * weight;
          run_weight += weight;
        }
        for (std::uint32_t e = layout.run_begin[run]; e < layout.run_begin[run + 1]; ++e) {
          for (std::size_t i = rank(e); i < later.size(); i += i & (~i + 1)) later[i] += Occurrences(layout.text[e]);
        }
        later_total += run_weight;
        later_of_delta[layout.run_delta[run]] += run_weight;
      }
    }
    return rows;
  }

  // Per partner, the pass's texts it holds; per text, its elements in the layouts.
  void LayOut(ProgressSteps& steps) {
    placed_begin_.push_back(0);
    for (std::uint32_t t = 0; t < shared_of_.size(); ++t) {
      if (t % kProgressChunk == kProgressChunk - 1) steps.Advance(kLayOutWork * kProgressChunk);
      const std::uint32_t id = shared_of_[t];
      for (std::uint32_t h = shared_.begin[id]; h < shared_.begin[id + 1]; ++h) {
        const std::uint32_t k = partner_of_[shared_.holders[h].sequence];
        if (k == kNone) continue;
        const std::int64_t b = static_cast<std::int64_t>(shared_.holders[h].start) + 1;
        placed_.push_back({k, layouts_[k].Add(t, a_[t], b)});
      }
      placed_begin_.push_back(static_cast<std::uint32_t>(placed_.size()));
    }
    for (PartnerLayout& layout : layouts_) layout.run_begin.push_back(static_cast<std::uint32_t>(layout.text.size()));
    // Windows of A that are no pass text cost nothing here: planned all the same.
    steps.Advance(kLayOutWork * (a_seq_.candidates - shared_of_.size() / kProgressChunk * kProgressChunk));
  }

  // Adds the rows of every sense candidate in order, while the budget lasts; false
  // when it ran out.
  bool EmitRows(LengthPolymorphismResult& result, RowBudget& budget, ProgressSteps& steps) {
    std::vector<std::string> antisense(shared_of_.size());
    std::unordered_map<std::uint32_t, std::vector<PairRow>> recurring;
    std::vector<PairRow> computed;
    std::string line;
    for (std::uint32_t i = 0; i < candidates_.size(); ++i) {
      const std::uint32_t s = candidates_[i];
      const std::vector<PairRow>* rows = &computed;
      const bool recurs = occurrence_begin_[s + 1] - occurrence_begin_[s] > 1;
      if (recurs) {
        auto it = recurring.find(s);
        if (it == recurring.end()) it = recurring.emplace(s, RowsOf(s)).first;
        rows = &it->second;
      } else {
        computed = RowsOf(s);
      }
      const std::string_view sense = Window(s);
      for (const PairRow& row : *rows) {
        const std::uint32_t t = candidates_[row.j];
        if (antisense[t].empty()) antisense[t] = SearchTextReverseComplement(Window(t));
        const PartnerLayout& layout = layouts_[row.k];
        const std::int64_t d_a = a_[t] - a_[s];
        const std::int64_t d_b = layout.b[row.element] - layout.b[ElementOf(s, row.k)];
        const std::string a_text = std::to_string(d_a + length_);
        const std::string b_text = std::to_string(d_b + length_);
        const std::string& name_b = partner_names_[row.k];
        const std::size_t line_size = name_a_.size() + a_text.size() + name_b.size() + b_text.size() + 5;
        if (result.sense.Size() == kMaxListRows || !budget.TakeBlockRow(sense.size()) ||
            !budget.TakeBlockRow(antisense[t].size()) || !budget.TakeBlockRow(line_size)) {
          return false;
        }
        result.sense.Append(sense);
        result.antisense.Append(antisense[t]);
        line.clear();
        line.append(name_a_).append(">=").append(a_text).append("-").append(name_b).append(">=").append(b_text);
        result.sequences.Append(line);
      }
      steps.Advance(kVisitWork + kRowWork * rows->size());
      // A recurring text's rows are kept only until its last candidate.
      if (recurs && occurrences_[occurrence_begin_[s + 1] - 1] == i) recurring.erase(s);
    }
    return true;
  }

 private:
  bool HeldByPartner(std::uint32_t id) const {
    for (std::uint32_t h = shared_.begin[id]; h < shared_.begin[id + 1]; ++h) {
      if (partner_of_[shared_.holders[h].sequence] != kNone) return true;
    }
    return false;
  }

  std::uint64_t Occurrences(std::uint32_t t) const { return occurrence_begin_[t + 1] - occurrence_begin_[t]; }

  std::string_view Window(std::uint32_t t) const {
    return std::string_view(a_seq_.text).substr(static_cast<std::size_t>(a_[t] - 1), l_);
  }

  std::uint32_t ElementOf(std::uint32_t t, std::uint32_t k) const {
    for (std::uint32_t p = placed_begin_[t]; p < placed_begin_[t + 1]; ++p) {
      if (placed_[p].first == k) return placed_[p].second;
    }
    return kNone;
  }

  // The rows of sense text s, in row order: downstream candidate, then partner.
  std::vector<PairRow> RowsOf(std::uint32_t s) const {
    std::vector<PairRow> rows;
    for (std::uint32_t p = placed_begin_[s]; p < placed_begin_[s + 1]; ++p) {
      const auto [k, element] = placed_[p];
      const PartnerLayout& layout = layouts_[k];
      const std::int64_t b_s = layout.b[element];
      const std::uint32_t own_run = layout.run_of[element];
      // Later runs hold the texts further downstream in A; within a run b rises
      // with a, so the texts also downstream in B are a tail of the run.
      for (std::size_t run = own_run + 1; run + 1 < layout.run_begin.size(); ++run) {
        if (layout.run_delta[run] == layout.run_delta[own_run]) continue;
        const auto begin = layout.b.begin() + layout.run_begin[run];
        const auto end = layout.b.begin() + layout.run_begin[run + 1];
        for (auto it = std::upper_bound(begin, end, b_s); it != end; ++it) {
          const auto e = static_cast<std::uint32_t>(it - layout.b.begin());
          const std::uint32_t t = layout.text[e];
          for (std::uint32_t o = occurrence_begin_[t]; o < occurrence_begin_[t + 1]; ++o) {
            rows.push_back({occurrences_[o], k, e});
          }
        }
      }
    }
    const auto before = [](const PairRow& x, const PairRow& y) { return x.j != y.j ? x.j < y.j : x.k < y.k; };
    if (!std::is_sorted(rows.begin(), rows.end(), before)) std::sort(rows.begin(), rows.end(), before);
    return rows;
  }

  const Sequence& a_seq_;
  std::string_view name_a_;
  const std::vector<std::string>& partner_names_;
  const std::vector<std::uint32_t>& partner_of_;
  const SharedTexts& shared_;
  std::vector<std::uint32_t>& pass_id_;
  int length_;
  std::size_t l_;
  std::vector<std::uint32_t> touched_;           // shared ids whose pass_id_ was set
  std::vector<std::uint32_t> shared_of_;         // per pass text: its shared id
  std::vector<std::int64_t> a_;                  // per pass text: first position in A
  std::vector<std::uint32_t> candidates_;        // pass text per candidate
  std::vector<std::uint32_t> occurrence_begin_;  // per pass text, into occurrences_
  std::vector<std::uint32_t> occurrences_;       // candidate indices, grouped by text
  std::vector<PartnerLayout> layouts_;           // per partner
  std::vector<std::uint32_t> placed_begin_;      // per pass text, into placed_
  std::vector<std::pair<std::uint32_t, std::uint32_t>> placed_;  // (partner, element)
};

// The rows of each (first name, partner) pair counted so far. A pair not counted
// yet is taken to give what the pair the other way round gave, or else the mean of
// the pairs counted: the rows of A with B are the pairs of texts that moved apart
// between A and B, and mostly the same pairs seen from B.
class RowCounts {
 public:
  void Add(std::uint32_t a, std::uint32_t b, std::uint64_t rows) {
    counted_[Key(a, b)] = rows;
    total_ += rows;
    ++pairs_;
  }
  std::uint64_t Estimate(std::uint32_t a, std::uint32_t b) const {
    if (const auto it = counted_.find(Key(b, a)); it != counted_.end()) return it->second;
    return pairs_ == 0 ? 0 : total_ / pairs_;
  }

 private:
  static std::uint64_t Key(std::uint32_t a, std::uint32_t b) { return std::uint64_t{a} << 32 | b; }
  std::unordered_map<std::uint64_t, std::uint64_t> counted_;
  std::uint64_t total_ = 0;
  std::uint64_t pairs_ = 0;
};

void FindLengthPolymorphismInto(LengthPolymorphismResult& result, std::string_view sequence_text,
                                const std::vector<std::string>& file_names, const SearchConditions& conditions,
                                const SearchProgress& progress, RowBudget& budget, RowWorkAfter row_work_after) {
  const int length = conditions.length;
  if (length <= 0) {
    result.status = SearchStatus::kNoLength;
    return;
  }
  result.pairs = BuildPairLists(file_names);
  const std::vector<Pass> passes = PassesOf(result.pairs);

  // Every name once, first names and partners alike, in order of first mention.
  std::unordered_map<std::string, std::uint32_t> number;
  std::vector<Sequence> sequences;
  const auto add = [&](const std::string& name) {
    auto [it, added] = number.try_emplace(name, static_cast<std::uint32_t>(sequences.size()));
    if (added) sequences.push_back({SequenceOfName(sequence_text, name), {}, 0, {}});
  };
  for (const Pass& pass : passes) {
    add(pass.name);
    for (const std::string& partner : pass.partners) add(partner);
  }
  const auto l = static_cast<std::size_t>(length);
  std::uint64_t bases = 0;
  bool any_window = false;
  for (const Sequence& s : sequences) {
    bases += s.text.size();
    any_window = any_window || s.text.size() >= l;
  }
  std::uint64_t pass_windows = 0;
  for (const Pass& pass : passes) pass_windows += CandidateWindowCount(sequences[number.at(pass.name)].text.size(), length);
  const std::uint64_t known_work = bases * (kBaseWork + kGroupWork) + pass_windows * kPassWork;
  ProgressSteps steps(progress, (1 + kUnknownRowsShare) * known_work);

  if (any_window) {
    const RepeatFilter repeats = LengthPolymorphismRepeatFilter(conditions.mono_limit, conditions.dint_limit);
    const GcTmTable gc_tm(conditions);
    for (Sequence& s : sequences) {
      s.starts = AcceptedWindows(s.text, length, repeats, gc_tm);
      s.candidates = s.starts.size();
      if (s.text.size() > l) {
        const std::string_view last = std::string_view(s.text).substr(s.text.size() - l);
        const auto g = static_cast<int>(std::count_if(last.begin(), last.end(), [](char c) { return c == 'G' || c == 'C'; }));
        if (!repeats.Rejects(last) && gc_tm.Accepts(g)) s.starts.push_back(static_cast<std::uint32_t>(s.text.size() - l));
      }
      s.shared.assign(s.starts.size(), kNone);
      steps.Advance(kBaseWork * s.text.size());
    }
    const SharedTexts shared = GroupWindows(sequences, l, steps);

    std::vector<std::uint32_t> pass_id(shared.Count(), kNone);
    std::vector<std::uint32_t> partner_of(sequences.size(), kNone);
    RowCounts counts;
    for (std::size_t p = 0; p < passes.size(); ++p) {
      const Pass& pass = passes[p];
      const std::uint32_t a_number = number.at(pass.name);
      for (std::uint32_t k = 0; k < pass.partners.size(); ++k) partner_of[number.at(pass.partners[k])] = k;
      const Sequence& a = sequences[a_number];
      PassSearch search(a, pass.name, pass.partners, partner_of, shared, pass_id, length);
      search.SelectCandidates(steps);
      search.LayOut(steps);

      // The work left: this pass's rows counted, the later passes' estimated.
      const std::vector<std::uint64_t> rows = search.CountRows();
      std::uint64_t rows_left = 0;
      for (std::uint32_t k = 0; k < pass.partners.size(); ++k) {
        counts.Add(a_number, number.at(pass.partners[k]), rows[k]);
        rows_left += rows[k];
      }
      std::uint64_t work_left = kVisitWork * search.CandidateCount();
      for (std::size_t q = p + 1; q < passes.size(); ++q) {
        const std::uint32_t q_number = number.at(passes[q].name);
        work_left += kPassWork * sequences[q_number].candidates;
        for (const std::string& partner : passes[q].partners) rows_left += counts.Estimate(q_number, number.at(partner));
      }
      const std::uint64_t made = result.sense.Size();
      const std::uint64_t row_bytes =
          2 * RowBudget::BlockRowCost(l) + RowBudget::BlockRowCost(2 * pass.name.size() + 2 * 20 + 5);
      rows_left = std::min({rows_left, kMaxListRows - made, budget.Left() / row_bytes});
      steps.Replan(work_left + rows_left * (kRowWork + row_work_after) + made * row_work_after);

      if (!search.EmitRows(result, budget, steps)) {
        result.budget_spent = true;
        break;
      }
      for (const std::string& partner : pass.partners) partner_of[number.at(partner)] = kNone;
    }
  }
  steps.Finish(row_work_after * result.sense.Size());
  for (RowBlock* rows : {&result.sense, &result.antisense, &result.sequences}) rows->ShrinkToFit();
  if (result.sense.Empty() && !result.budget_spent) result.status = SearchStatus::kNoLengthPolymorphism;
}

}  // namespace

LengthPolymorphismResult FindLengthPolymorphismPrimers(std::string_view sequence_text,
                                                       const std::vector<std::string>& file_names,
                                                       const SearchConditions& conditions,
                                                       const SearchProgress& progress, RowBudget budget,
                                                       RowWorkAfter row_work_after) {
  LengthPolymorphismResult result;
  if (RanOutOfMemory([&] {
        FindLengthPolymorphismInto(result, sequence_text, file_names, conditions, progress, budget, row_work_after);
      })) {
    // Memory ran out: the search ends as the budget ends it, with whole rows.
    result.budget_spent = true;
    const std::size_t rows = std::min({result.sense.Size(), result.antisense.Size(), result.sequences.Size()});
    for (RowBlock* list : {&result.sense, &result.antisense, &result.sequences}) list->Truncate(rows);
  }
  return result;
}

}  // namespace quenvar
