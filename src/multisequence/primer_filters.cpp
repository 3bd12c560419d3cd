// Multi-sequence searches: repeat, GC and Tm filters, and the sliding scan that
// applies them in O(1) per window.
#include "multisequence/primer_filters.h"

#include <algorithm>

namespace quenvar {
namespace {

bool IsBase(char c) { return c == 'A' || c == 'C' || c == 'G' || c == 'T'; }
bool IsGc(char c) { return c == 'G' || c == 'C'; }

// A filter text is N + 1 copies of its unit; computed wide so that a limit of
// INT_MAX cannot wrap.
long long Copies(int limit) { return static_cast<long long>(limit) + 1; }

// Tracks, along a text, the run of equal bases and the alternating two-base stretch
// ending at the current character.
struct RepeatTracker {
  long long run = 0;
  long long alt = 0;

  void Step(std::string_view s, std::size_t i) {
    const char c = s[i];
    run = (i > 0 && s[i - 1] == c) ? run + 1 : 1;
    if (!IsBase(c)) {
      alt = 0;
    } else if (i > 0 && IsBase(s[i - 1]) && s[i - 1] != c) {
      alt = (i > 1 && alt >= 2 && s[i - 2] == c) ? alt + 1 : 2;
    } else {
      alt = 1;
    }
  }
  bool MonoHit(char c, long long mono_run) const { return mono_run > 0 && IsBase(c) && run >= mono_run; }
  bool DintHit(long long dint_copies) const { return dint_copies > 0 && alt >= 2 * dint_copies; }
};

}  // namespace

bool RepeatFilter::Rejects(std::string_view window) const {
  RepeatTracker tracker;
  for (std::size_t i = 0; i < window.size(); ++i) {
    tracker.Step(window, i);
    if (tracker.MonoHit(window[i], mono_run) || tracker.DintHit(dint_copies)) return true;
  }
  return false;
}

RepeatFilter IdenticalUniqueRepeatFilter(int mono_limit, int dint_limit) {
  RepeatFilter f;
  if (mono_limit > 1) f.mono_run = Copies(mono_limit);
  if (dint_limit > 1) f.dint_copies = Copies(dint_limit);
  return f;
}

RepeatFilter LengthPolymorphismRepeatFilter(int mono_limit, int dint_limit) {
  RepeatFilter f;
  f.mono_run = Copies(mono_limit == 0 ? 1 : mono_limit);
  f.dint_copies = Copies(dint_limit);
  return f;
}

float GcProportion(int g, int length) {
  if (g == 0) return 0.0f;
  const long double q = static_cast<long double>(g) / static_cast<long double>(length);
  return static_cast<float>(q * 100.0L);
}

float SearchTm(TmFormula formula, int g, int length) {
  switch (formula) {
    case TmFormula::kBasic:
      return static_cast<float>(4LL * g + 2LL * (static_cast<long long>(length) - g));
    case TmFormula::kSimple: {
      // 64.9 and 16.4 are double constants; the arithmetic is extended.
      const long double t = 41.0L * (static_cast<long double>(g) - static_cast<long double>(16.4));
      return static_cast<float>(static_cast<long double>(64.9) + t / static_cast<long double>(length));
    }
    case TmFormula::kSalt: {
      const float s = -21.58f;
      const float a = static_cast<float>(static_cast<long double>(0.41) *
                                         static_cast<long double>(GcProportion(g, length)));
      const float b = static_cast<float>(675 / length);
      return static_cast<float>(81.5L + s + a - b);
    }
  }
  return 0.0f;
}

bool AcceptsGcTm(const SearchConditions& c, int g) {
  const float gc = GcProportion(g, c.length);
  const long long gc_low = static_cast<long long>(c.gc) - c.gc_range;
  const long long gc_high = static_cast<long long>(c.gc) + c.gc_range;
  if (!(static_cast<long double>(gc_low) <= gc && gc <= static_cast<long double>(gc_high))) return false;
  const float tm = SearchTm(c.formula, g, c.length);
  const long double tm_low = static_cast<long double>(c.tm_target) - static_cast<long double>(c.tm_range);
  const long double tm_high = static_cast<long double>(c.tm_target) + static_cast<long double>(c.tm_range);
  return tm_low <= tm && tm <= tm_high;
}

GcTmTable::GcTmTable(const SearchConditions& conditions) {
  if (conditions.length <= 0) return;
  accepts_.resize(static_cast<std::size_t>(conditions.length) + 1);
  for (int g = 0; g <= conditions.length; ++g) accepts_[static_cast<std::size_t>(g)] = AcceptsGcTm(conditions, g);
}

std::size_t CandidateWindowCount(std::size_t n, int length) {
  if (length <= 0 || n < static_cast<std::size_t>(length)) return 0;
  const std::size_t l = static_cast<std::size_t>(length);
  return n == l ? 1 : n - l;
}

std::vector<std::uint32_t> AcceptedWindows(std::string_view s, int length, const RepeatFilter& repeats,
                                           const GcTmTable& gc_tm) {
  std::vector<std::uint32_t> accepted;
  const std::size_t count = CandidateWindowCount(s.size(), length);
  if (count == 0) return accepted;
  const std::size_t l = static_cast<std::size_t>(length);

  // A repeat text longer than the window can never be inside it.
  const long long mono_run = repeats.mono_run <= static_cast<long long>(l) ? repeats.mono_run : 0;
  const long long dint_copies = 2 * repeats.dint_copies <= static_cast<long long>(l) ? repeats.dint_copies : 0;
  const std::size_t needed = count + l - 1;  // characters any candidate window touches

  // Bit 0: a mononucleotide text ends here; bit 1: a dinucleotide text ends here.
  std::vector<std::uint8_t> ends(needed);
  RepeatTracker tracker;
  for (std::size_t i = 0; i < needed; ++i) {
    tracker.Step(s, i);
    ends[i] = static_cast<std::uint8_t>((tracker.MonoHit(s[i], mono_run) ? 1 : 0) |
                                        (tracker.DintHit(dint_copies) ? 2 : 0));
  }

  // A text of k characters lies in the window starting at p when it ends at
  // p + k - 1 or later; the counters hold the hits in that range of ends.
  const std::size_t mono_first = mono_run > 0 ? static_cast<std::size_t>(mono_run) - 1 : 0;
  const std::size_t dint_first = dint_copies > 0 ? static_cast<std::size_t>(2 * dint_copies) - 1 : 0;
  long long mono_hits = 0;
  long long dint_hits = 0;
  int g = 0;
  for (std::size_t i = 0; i < l; ++i) {
    g += IsGc(s[i]);
    if (i >= mono_first) mono_hits += ends[i] & 1;
    if (i >= dint_first) dint_hits += (ends[i] >> 1) & 1;
  }
  for (std::size_t p = 0;; ++p) {
    if (mono_hits == 0 && dint_hits == 0 && gc_tm.Accepts(g)) accepted.push_back(static_cast<std::uint32_t>(p));
    if (p + 1 >= count) break;
    const std::size_t in = p + l;
    g += IsGc(s[in]) - IsGc(s[p]);
    mono_hits += (ends[in] & 1) - (ends[p + mono_first] & 1);
    dint_hits += ((ends[in] >> 1) & 1) - ((ends[p + dint_first] >> 1) & 1);
  }
  return accepted;
}

}  // namespace quenvar
