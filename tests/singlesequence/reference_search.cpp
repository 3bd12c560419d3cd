// Single-sequence window tests: the searches written out plainly, one window
// at a time, with the window-short and clamping rules the engine follows.
#include "reference_search.h"

#include <string>
#include <vector>

#include "toolkit/search_text.h"

namespace quenvar::singlesequence::reference {
namespace {

// These are the twelve ordered pairs of different letters. Both orders are needed: ATATAT holds AT
// three times in a row but TA only twice.
const char* const kDinucleotides[] = {"AT", "TA", "GC", "CG", "AG", "GA",
                                      "AC", "CA", "TG", "GT", "TC", "CT"};

// Zero or negative copies give an empty text, which Contains never finds. A limit of -1 switches
// its filters off this way.
std::string Repeated(const std::string& unit, long long copies) {
  std::string text;
  for (long long i = 0; i < copies; ++i) text += unit;
  return text;
}

// Each filter is one copy longer than its limit, so a limit of 3 rejects AAAA and lets AAA
// through. A repeat limit of zero is raised to 1 in either spelling. The dinucleotide limit is
// raised just for the exact text "0", which gives ATAT, while "00" stays zero and rejects a single
// AT.
std::vector<std::string> FilterStrings(const std::string& repeat_text,
                                       const std::string& dint_text) {
  long long r = std::stoll(repeat_text);
  if (r == 0) r = 1;
  const long long d = dint_text == "0" ? 1 : std::stoll(dint_text);
  std::vector<std::string> filters;
  for (const char* base : {"A", "G", "C", "T"}) filters.push_back(Repeated(base, r + 1));
  for (const char* pair : kDinucleotides) filters.push_back(Repeated(pair, d + 1));
  return filters;
}

// Pos: the empty text is never found.
bool Contains(const std::string& text, const std::string& part) {
  // std::string::find reports an empty part at index 0, so without the first test a switched-off
  // filter would reject every window.
  return !part.empty() && text.find(part) != std::string::npos;
}

// Copy(S, index, count) with the window's rules: nothing before position 1.
std::string Copy(const std::string& s, long long index, long long count) {
  // A window running past the end comes back shortened, not empty: 10 letters, index 8 and count 5
  // give 3 letters. Callers that can run past the end compare the size.
  if (index < 1 || count <= 0 || index > static_cast<long long>(s.size())) return "";
  return s.substr(index - 1, count);
}

std::string ReverseComplement(const std::string& text) {
  return SearchTextComplement(std::string(text.rbegin(), text.rend()));
}

// Carries what differs between the two primers and between the searches, so that one Passes serves
// them all.
struct Side {
  int length;
  double tm_target;
  long double tm_tolerance;
  bool antisense;        // GC proportion over the window's own length
  bool single_product;   // 0.41 x GC% rounded to single before the salt sum
};

int GcCount(const std::string& w, int l) {
  int gc = 0;
  for (int i = 0; i < l; ++i)
    if (w[i] == 'G' || w[i] == 'C') ++gc;
  return gc;
}

float GcPercent(int gc, long long divisor) {
  float percent = 0;
  if (gc != 0) percent = static_cast<float>(static_cast<long double>(gc) / divisor * 100);
  return percent;
}

// l must be above zero for the Simple and Salt formulas, which divide by it. With 10 GC in 20
// letters Basic gives 60, Simple 51.78 and Salt 47.42. The result is rounded to single precision,
// and cases with a target exactly on a bound depend on that.
float Tm(int gc, int l, float percent, TmFormula formula, bool single_product) {
  float tm = 0;
  if (formula == TmFormula::kBasic) {
    tm = static_cast<float>(4 * gc + 2 * (l - gc));
  } else if (formula == TmFormula::kSimple) {
    tm = static_cast<float>(static_cast<long double>(64.9) +
                            41 * (gc - static_cast<long double>(16.4)) / l);
  } else {
    const float minus = -21.58f;
    long double product = static_cast<long double>(0.41) * percent;  // a double constant
    if (single_product) product = static_cast<float>(product);
    tm = static_cast<float>(81.5L + minus + product - (675 / l));
  }
  return tm;
}

// A window passes when it holds no filter text and its GC percentage and Tm lie within target plus
// or minus tolerance, ends included. The bounds stay in long double, so they are not rounded to
// single as the measured values are.
bool Passes(const std::string& w, const Side& side, const SingleSequenceConditions& c,
            const std::vector<std::string>& filters) {
  for (const std::string& f : filters)
    if (Contains(w, f)) return false;
  const int l = side.length;
  const int gc = GcCount(w, l);
  const long long divisor = side.antisense ? static_cast<long long>(w.size()) : l;
  const float percent = GcPercent(gc, divisor);
  const long double low_gc = static_cast<long double>(c.gc_target) - c.gc_tolerance;
  const long double high_gc = static_cast<long double>(c.gc_target) + c.gc_tolerance;
  if (!(low_gc <= percent && percent <= high_gc)) return false;
  const float tm = Tm(gc, l, percent, c.formula, side.single_product);
  const long double low_tm = side.tm_target - side.tm_tolerance;
  const long double high_tm = side.tm_target + side.tm_tolerance;
  return low_tm <= tm && tm <= high_tm;
}

// The text is kept as it reads in the sequence; antisense text is reverse-complemented when its
// row is written. Positions count from 1, in the whole sequence for PairSearch and in the cut-out
// region for GivenPrimerSearch.
struct Candidate {
  long long position;
  std::string text;
};

std::string Row(long long position, const std::string& text) {
  return std::to_string(position) + "-" + text;
}
std::string Row(const std::string& text, long long position) {
  return text + "-" + std::to_string(position);
}

}  // namespace

// Takes the same GC and Tm steps as Passes, so a target built from this value meets the search's
// own Tm exactly, provided single_product matches.
float WindowTm(const std::string& window, TmFormula formula, bool single_product) {
  const int l = static_cast<int>(window.size());
  const int gc = GcCount(window, l);
  return Tm(gc, l, GcPercent(gc, l), formula, single_product);
}

SearchRows PairSearch(const std::string& sequence, const SingleSequenceConditions& c,
                      const std::string& repeat_text, const std::string& dint_text) {
  SearchRows rows;
  if (c.sense_length <= 0 || c.antisense_length <= 0) {
    rows.status = SearchStatus::kPrimerLengthNotPositive;
    rows.messages.push_back(SearchMessage::kEnterPrimerLengths);
    return rows;
  }
  const auto filters = FilterStrings(repeat_text, dint_text);
  const long long n = static_cast<long long>(sequence.size());
  const Side sense_side{c.sense_length, c.tm_sense, c.tm_sense_tolerance, false, true};
  const Side antisense_side{c.antisense_length, c.tm_antisense, c.tm_antisense_tolerance, true,
                            true};

  std::vector<Candidate> sense;
  long long p = 1;
  // The body runs once before the bound is tested, so position 1 is tried on any sequence and the
  // size check drops a short window. The last start leaves room for min_amplified letters: 71 for
  // 100 letters and a minimum of 30.
  do {
    const std::string w = Copy(sequence, p, c.sense_length);
    if (static_cast<int>(w.size()) == c.sense_length && Passes(w, sense_side, c, filters))
      sense.push_back({p, w});
  } while (++p <= n - c.min_amplified + 1);

  std::vector<Candidate> antisense;
  p = c.min_amplified;
  do {
    const std::string w = Copy(sequence, p, c.antisense_length);
    if (static_cast<int>(w.size()) == c.antisense_length &&
        Passes(w, antisense_side, c, filters))
      antisense.push_back({p, w});
  } while (++p <= n - c.antisense_length);

  // With one side empty, the other side's candidates are listed alone. With both empty there are
  // two messages and no rows.
  if (sense.empty()) {
    rows.messages.push_back(SearchMessage::kNoSenseCandidate);
    for (const Candidate& a : antisense)
      rows.antisense_rows.push_back(Row(ReverseComplement(a.text), a.position));
  }
  if (antisense.empty()) {
    rows.messages.push_back(SearchMessage::kNoAntisenseCandidate);
    for (const Candidate& s : sense) rows.sense_rows.push_back(Row(s.position, s.text));
  }
  if (sense.empty() || antisense.empty()) return rows;

  for (const Candidate& s : sense) {
    for (const Candidate& a : antisense) {
      const long long amplified = a.position - s.position + c.antisense_length;
      // Candidates stand in rising position order, so later antisense windows give longer products
      // and the scan can stop. Starts 10 and 100 with length 20 give 110, counted from 10 to 119.
      if (amplified > c.max_amplified) break;
      if (amplified >= c.min_amplified) {
        // Both lists grow together, so equal indexes form a pair and a primer is repeated for each
        // of its partners.
        rows.antisense_rows.push_back(Row(ReverseComplement(a.text), a.position));
        rows.sense_rows.push_back(Row(s.position, s.text));
      }
    }
  }
  if (rows.sense_rows.empty() && rows.antisense_rows.empty())
    rows.messages.push_back(SearchMessage::kNoPairInRange);
  return rows;
}

SearchRows SenseOnlySearch(const std::string& sequence, const SingleSequenceConditions& c,
                           const std::string& repeat_text, const std::string& dint_text) {
  SearchRows rows;
  if (c.sense_length <= 0) {
    rows.status = SearchStatus::kPrimerLengthNotPositive;
    rows.messages.push_back(SearchMessage::kEnterPrimerAndProductLength);
    return rows;
  }
  const auto filters = FilterStrings(repeat_text, dint_text);
  const Side side{c.sense_length, c.tm_sense, c.tm_sense_tolerance, false, true};
  const long long n = static_cast<long long>(sequence.size());
  // Each start in this range has a full window, so Passes needs no size check before it. With 100
  // letters and length 20 the last start is 80.
  for (long long p = 1; p <= n - c.sense_length; ++p) {
    const std::string w = Copy(sequence, p, c.sense_length);
    if (Passes(w, side, c, filters)) rows.sense_rows.push_back(Row(p, w));
  }
  if (rows.sense_rows.empty()) rows.messages.push_back(SearchMessage::kNoSenseOnlyCandidate);
  return rows;
}

SearchRows AntisenseOnlySearch(const std::string& sequence, const SingleSequenceConditions& c,
                               const std::string& repeat_text, const std::string& dint_text) {
  SearchRows rows;
  if (c.antisense_length <= 0) {
    rows.status = SearchStatus::kPrimerLengthNotPositive;
    rows.messages.push_back(SearchMessage::kEnterPrimerAndProductLength);
    return rows;
  }
  const auto filters = FilterStrings(repeat_text, dint_text);
  // The antisense target with the sense tolerance.
  const Side side{c.antisense_length, c.tm_antisense, c.tm_sense_tolerance, true, true};
  const long long n = static_cast<long long>(sequence.size());
  for (long long p = 1; p <= n - c.antisense_length; ++p) {
    const std::string w = Copy(sequence, p, c.antisense_length);
    if (Passes(w, side, c, filters))
      rows.antisense_rows.push_back(Row(ReverseComplement(w), p));
  }
  if (rows.antisense_rows.empty())
    rows.messages.push_back(SearchMessage::kNoAntisenseOnlyCandidate);
  return rows;
}

// The typed primer is looked up as it stands first and reverse-complemented second, so one that
// fits both ways counts as sense. Partners are then sought in a region cut out of the sequence,
// and they take the typed primer's length, not the lengths in c.
GivenPrimerRows GivenPrimerSearch(const std::string& sequence, const std::string& typed_primer,
                                  const SingleSequenceConditions& c,
                                  const std::string& repeat_text, const std::string& dint_text) {
  GivenPrimerRows rows;
  std::string primer = typed_primer;
  for (char& ch : primer)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  rows.primer = primer;

  auto pos = [&](const std::string& part) -> long long {
    // 0 means not found, so an empty primer is not taken as found at position 1.
    if (part.empty()) return 0;
    const auto at = sequence.find(part);
    return at == std::string::npos ? 0 : static_cast<long long>(at) + 1;
  };
  long long p = pos(primer);
  bool sense = true;
  if (p > 0) {
    rows.messages.push_back(SearchMessage::kPrimerCanBeSense);
  } else {
    p = pos(ReverseComplement(primer));
    if (p == 0) {
      rows.messages.push_back(SearchMessage::kPrimerNotInSequence);
      return rows;
    }
    sense = false;
    rows.messages.push_back(SearchMessage::kPrimerCanBeAntisense);
  }
  rows.branch = sense ? GivenPrimerBranch::kSense : GivenPrimerBranch::kAntisense;
  rows.site = static_cast<int>(p);

  const int l = static_cast<int>(primer.size());
  long long w_width = static_cast<long long>(c.max_amplified) - c.min_amplified;
  // With p 10, length 20 and limits 50 to 200, a sense primer's region starts at 40, where a
  // partner ends at 59 and the product has exactly 50 letters. An antisense primer at 300 gives
  // 120, and the product from there to 319 has the maximum 200.
  long long start = sense ? p + c.min_amplified - l : p + l - c.max_amplified;
  if (start < 1) {  // the part before position 1 is cut off; the end stays
    // A start of -9 with width 150 becomes start 1 with width 140, and both end at 140. If no
    // width is left, Copy returns an empty region.
    w_width -= 1 - start;
    start = 1;
  }
  const std::string window = Copy(sequence, start, w_width);
  const auto filters = FilterStrings(repeat_text, dint_text);
  // Partners of both branches use the sense Tm target and tolerance, and keep
  // 0.41 x GC% in extended precision.
  const Side side{l, c.tm_sense, c.tm_sense_tolerance, false, false};

  std::vector<Candidate> kept;
  long long i = 1;
  do {
    const std::string candidate = Copy(window, i, l);
    if (static_cast<int>(candidate.size()) == l && Passes(candidate, side, c, filters))
      kept.push_back({i, candidate});
  } while (++i <= static_cast<long long>(window.size()) - l + 1);

  if (kept.empty())
    rows.messages.push_back(sense ? SearchMessage::kNoPartnerAsSense
                                  : SearchMessage::kNoPairInRange);
  for (const Candidate& k : kept) {
    // Both numbers count from 1, hence the minus 1: position 1 in a region starting at 40 is
    // position 40 in the sequence.
    const long long q = start + k.position - 1;
    if (sense) {
      rows.antisense_rows.push_back(Row(ReverseComplement(k.text), q));
      rows.sense_rows.push_back(Row(p, primer));
    } else {
      rows.sense_rows.push_back(Row(q, k.text));
      rows.antisense_rows.push_back(Row(primer, p));
    }
  }
  return rows;
}

}  // namespace quenvar::singlesequence::reference
