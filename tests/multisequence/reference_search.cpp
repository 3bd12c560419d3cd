// Tests of the multi-sequence searches: the literal reference implementations.
#include "reference_search.h"

#include <algorithm>

#include "toolkit/search_text.h"

namespace quenvar::reference {
namespace {

// The title keeps its closing ">" and whatever follows the previous "<", such as a line break; the
// sequence holds neither delimiter.
struct Record {
  std::string title;
  std::string sequence;
};

// The walk as text surgery: cut up to ">" for the title, up to "<" for the sequence.
std::vector<Record> Walk(std::string rest, std::size_t count) {
  std::vector<Record> records;
  for (std::size_t r = 0; r < count; ++r) {
    Record record;
    const std::size_t gt = Pos(">", rest);
    // With no ">" left, this record and the remaining ones stay empty, yet exactly `count` records
    // are returned.
    if (gt == 0) {
      rest.clear();
    } else {
      record.title = rest.substr(0, gt);
      rest.erase(0, gt);
      const std::size_t lt = Pos("<", rest);
      if (lt == 0) {
        record.sequence = rest;
        rest.clear();
      } else {
        record.sequence = rest.substr(0, lt - 1);
        rest.erase(0, lt);
      }
    }
    records.push_back(record);
  }
  return records;
}

// The first name + ">" that is a whole title: at the start, after "<" or a line break.
std::string SequenceByKey(std::string_view text, const std::string& name) {
  std::size_t at = 0;
  for (std::size_t from = 1;; ++from) {
    const std::size_t found = Pos(name + ">", text.substr(from - 1));
    if (found == 0) return {};
    // `found` counts from 1 within the suffix, so this turns it into a 1-based position in the
    // whole text: from = 5 and found = 3 give 7.
    at = from - 1 + found;
    if (at == 1 || text[at - 2] == '<' || text[at - 2] == '\n' || text[at - 2] == '\r') break;
    // A match inside a longer title is rejected; the loop's increment then resumes the search one
    // character after its start.
    from = at;
  }
  std::string rest(text.substr(at - 1 + name.size() + 1));
  const std::size_t lt = Pos("<", rest);
  if (lt != 0) rest = rest.substr(0, lt - 1);
  std::string sequence;
  for (char c : rest) {
    if (c != '>') sequence += c;
  }
  return sequence;
}

// Zero or negative copies give an empty text, which Pos never finds, so such a filter rejects
// nothing.
std::string Repeat(const std::string& unit, long long copies) {
  std::string text;
  for (long long i = 0; i < copies; ++i) text += unit;
  return text;
}

// All twelve ordered pairs of different bases. Both orders are listed because a run can start on
// either base: TATA does not contain ATAT.
const char* const kDinucleotides[] = {"AT", "TA", "GC", "CG", "AG", "GA", "AC", "CA", "TG", "GT", "TC", "CT"};

// The copies are the shortest run that is rejected, so callers pass their limit plus one: a limit
// of 3 makes AAAA a filter text, while AAA still passes.
std::vector<std::string> FilterTexts(bool mono_on, long long mono_copies, bool dint_on, long long dint_copies) {
  std::vector<std::string> texts;
  if (mono_on) {
    for (const char* base : {"A", "G", "C", "T"}) texts.push_back(Repeat(base, mono_copies));
  }
  if (dint_on) {
    for (const char* d : kDinucleotides) texts.push_back(Repeat(d, dint_copies));
  }
  return texts;
}

bool ContainsAny(std::string_view window, const std::vector<std::string>& texts) {
  for (const std::string& t : texts) {
    if (Pos(t, window) != 0) return true;
  }
  return false;
}

// The windows examined: 1 ... n - L, or only 1 when n - L < 1; a window shorter
// than L is no candidate.
std::vector<std::string> Windows(const std::string& s, int length) {
  std::vector<std::string> windows;
  const long long n = static_cast<long long>(s.size());
  // The window that ends on the last base is left out unless it is the whole sequence: 11
  // characters with L = 4 give starts 1 to 7, not 8.
  const long long last = n - length < 1 ? 1 : n - length;
  for (long long p = 1; p <= last; ++p) {
    std::string c = s.substr(static_cast<std::size_t>(std::min(p - 1, n)), static_cast<std::size_t>(length));
    if (static_cast<long long>(c.size()) < length) continue;
    windows.push_back(c);
  }
  return windows;
}

// The window reversed, then complemented, one byte per character.
std::string ReverseComplement(const std::string& window) {
  return SearchTextComplement(std::string(window.rbegin(), window.rend()));
}

}  // namespace

std::size_t Pos(std::string_view sub, std::string_view text) {
  // `find` reports an empty text at offset 0, which would come out as position 1, so this test has
  // to come first.
  if (sub.empty()) return 0;
  const std::size_t at = text.find(sub);
  return at == std::string_view::npos ? 0 : at + 1;
}

namespace {

int GcCount(std::string_view window) {
  int g = 0;
  for (char ch : window) {
    if (ch == 'G' || ch == 'C') ++g;
  }
  return g;
}

// Worked out in long double and rounded once to float; callers compare that rounded value, so a
// change of precision here can move a window across a bound.
float GcPercent(int g, int length) {
  float gc = 0;
  if (g != 0) gc = static_cast<float>(static_cast<long double>(g) / length * 100);
  return gc;
}

}  // namespace

// Percentages are taken over c.length, not the window's own size, so the window must have exactly
// that length. Both bounds are inclusive. With 22 bases and 50 +- 2 %GC, 11 G or C give 50 and
// pass, while 10 (45.5) and 12 (54.5) fail.
bool PassesGcTm(std::string_view window, const SearchConditions& c) {
  const float gc = GcPercent(GcCount(window), c.length);
  if (!(c.gc - c.gc_range <= static_cast<long double>(gc) && static_cast<long double>(gc) <= c.gc + c.gc_range)) {
    return false;
  }
  const float tm = WindowTm(window, c);
  const long double low = static_cast<long double>(c.tm_target) - c.tm_range;
  const long double high = static_cast<long double>(c.tm_target) + c.tm_range;
  return low <= tm && tm <= high;
}

// Each formula rounds to float at fixed points, and those roundings are part of the result. For 11
// G or C in 22 bases, the basic formula gives 4 * 11 + 2 * 11 = 66 and the simple one about 54.8.
float WindowTm(std::string_view window, const SearchConditions& c) {
  const int length = c.length;
  const int g = GcCount(window);
  const float gc = GcPercent(g, length);
  float tm;
  if (c.formula == TmFormula::kBasic) {
    tm = static_cast<float>(4 * g + 2 * (length - g));
  } else if (c.formula == TmFormula::kSimple) {
    tm = static_cast<float>(static_cast<long double>(64.9) +
                            41 * (g - static_cast<long double>(16.4)) / static_cast<long double>(length));
  } else {
    const float s = -21.58f;
    const float a = static_cast<float>(static_cast<long double>(0.41) * gc);
    // The division is between integers and happens before the cast: 675 / 22 gives 30, not 30.68.
    const float b = static_cast<float>(675 / length);
    tm = static_cast<float>(static_cast<long double>(81.5) + s + a - b);
  }
  return tm;
}

// Collects candidates from all records first, then looks each one up in every record. Candidates
// are not deduplicated, so a primer taken from two records produces the same line twice.
IdenticalUniqueResult IdenticalUnique(std::string_view text, std::size_t file_count, const SearchConditions& c) {
  IdenticalUniqueResult result;
  if (c.length <= 0) {
    result.status = SearchStatus::kNoLength;
    return result;
  }
  const std::vector<Record> records = Walk(std::string(text), file_count);
  // A limit of 1 or less switches that filter off here, unlike in LengthPolymorphism.
  const std::vector<std::string> filters =
      FilterTexts(c.mono_limit > 1, c.mono_limit + 1LL, c.dint_limit > 1, c.dint_limit + 1LL);
  std::vector<std::string> candidates;
  for (const Record& record : records) {
    // Set before any filtering, so the last record's title is reported even when no primer is
    // found.
    result.last_title = record.title;
    for (const std::string& window : Windows(record.sequence, c.length)) {
      if (ContainsAny(window, filters)) continue;
      if (!PassesGcTm(window, c)) continue;
      candidates.push_back(window);
    }
  }
  result.candidate_count = candidates.size();
  if (candidates.empty()) {
    result.status = SearchStatus::kNoPrimers;
    return result;
  }
  for (const std::string& primer : candidates) {
    std::string line;
    int n = 0;
    for (const Record& record : records) {
      // Counts records, not occurrences. A primer is found at least in the record it was cut from,
      // so n == 1 means no other record has it.
      if (Pos(primer, record.sequence) == 0) continue;
      ++n;
      line += primer + ";" + record.title + ";";
    }
    (n != 1 ? result.same : result.different).Append(line);
  }
  return result;
}

// Builds every ordered pair of different names, then handles each distinct first name once against
// its distinct partners. A row needs two primers found in both sequences, in the same order but at
// different distances.
LengthPolymorphismResult LengthPolymorphism(std::string_view text, const std::vector<std::string>& file_names,
                                            const SearchConditions& c) {
  LengthPolymorphismResult result;
  const int length = c.length;
  if (length <= 0) {
    result.status = SearchStatus::kNoLength;
    return result;
  }
  // Both filters are on here whatever the limits. A mono limit of 0 counts as 1, so the shortest
  // rejected run is two equal bases; otherwise single bases would reject every ordinary window.
  const long long n1 = c.mono_limit == 0 ? 1 : c.mono_limit;
  const std::vector<std::string> filters = FilterTexts(true, n1 + 1, true, c.dint_limit + 1LL);
  std::vector<std::string>& first = result.pairs.first;
  std::vector<std::string>& second = result.pairs.second;
  for (const std::string& i : file_names) {
    for (const std::string& j : file_names) {
      if (i == j) continue;
      first.push_back(i);
      second.push_back(j);
    }
  }
  std::vector<std::string> searched;
  for (std::size_t row = 0; row < first.size(); ++row) {
    const std::string a = first[row];
    bool done = false;
    for (const std::string& name : searched) done = done || name == a;
    if (done) continue;
    searched.push_back(a);
    std::vector<std::string> partners;
    for (std::size_t r = 0; r < first.size(); ++r) {
      if (first[r] != a) continue;
      bool seen = false;
      for (const std::string& p : partners) seen = seen || p == second[r];
      if (!seen) partners.push_back(second[r]);
    }
    const std::string s = SequenceByKey(text, a);
    std::vector<std::string> partner_sequences;
    for (const std::string& b : partners) partner_sequences.push_back(SequenceByKey(text, b));
    std::vector<std::string> candidates;
    for (const std::string& window : Windows(s, length)) {
      // A window absent from all partners could never complete a row below, so dropping it early
      // does not alter the result.
      bool shared = false;
      for (const std::string& sb : partner_sequences) shared = shared || Pos(window, sb) != 0;
      if (!shared) continue;
      if (ContainsAny(window, filters)) continue;
      if (!PassesGcTm(window, c)) continue;
      candidates.push_back(window);
    }
    for (const std::string& sense : candidates) {
      for (const std::string& down : candidates) {
        // Distances use first occurrences in `s`, not the places the windows were cut from. The
        // casts come before the subtraction because the unsigned difference would wrap when `down`
        // lies first.
        const long long d_a = static_cast<long long>(Pos(down, s)) - static_cast<long long>(Pos(sense, s));
        if (d_a <= 0) continue;
        for (std::size_t k = 0; k < partners.size(); ++k) {
          const std::string& b = partners[k];
          const std::string& sb = partner_sequences[k];
          const std::size_t ps = Pos(sense, sb);
          const std::size_t pt = Pos(down, sb);
          if (ps == 0 || pt == 0) continue;
          const long long d_b = static_cast<long long>(pt) - static_cast<long long>(ps);
          if (d_b <= 0 || d_b == d_a) continue;
          // The three blocks grow together, so equal row numbers belong to one result. The length
          // runs from the first base of `sense` to the last of `down`: a distance of 100 with
          // 22-base primers gives 122.
          result.antisense.Append(ReverseComplement(down));
          result.sense.Append(sense);
          result.sequences.Append(a + ">=" + std::to_string(d_a + length) + "-" + b + ">=" +
                                     std::to_string(d_b + length));
        }
      }
    }
  }
  if (result.sense.Empty() && result.antisense.Empty()) result.status = SearchStatus::kNoLengthPolymorphism;
  return result;
}

// Lines pair up when their first primer_length - 1 characters agree; a length of 1 or less pairs
// all lines. Pairs are stored flat, two entries each, so three matching lines give six entries and
// each line appears twice.
std::vector<std::string> BestSnpPairs(const std::vector<std::string>& lines, int primer_length) {
  std::vector<std::string> pairs;
  const std::size_t prefix = primer_length > 1 ? static_cast<std::size_t>(primer_length - 1) : 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      if (lines[i].substr(0, prefix) != lines[j].substr(0, prefix)) continue;
      pairs.push_back(lines[i]);
      pairs.push_back(lines[j]);
    }
  }
  return pairs;
}

}  // namespace quenvar::reference
