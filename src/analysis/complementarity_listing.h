// Analysis core: the three complementarity listings of a primer pair and their
// reordering, as the lines each list of the analysis window shows. No controls.
#pragma once
#include <string>
#include <vector>

namespace quenvar {

// Which list a listing is for; each closes its partner lines differently.
enum class ListingKind {
  kSenseSelf,       // ListBox1: the sense primer against itself
  kAntisenseSelf,   // ListBox2: the antisense primer against itself
  kBetweenPrimers,  // ListBox3: the sense primer against the antisense primer
};

// The acute accent (U+00B4) that marks the 5' ends, in UTF-8.
inline constexpr const char* kAcuteAccent = "\xC2\xB4";

// The lines as the listing appends them: for every shift a primer line
// "5´ " + primer, a partner line and a line " ", plus two closing " " for
// kSenseSelf. `primer` is shown as typed; the partner is read backwards and
// compared case-blind. Lengths count characters (UTF-8 code points); for
// kBetweenPrimers both loops run over the primer's length. Holds every line:
// for short primers and as the reference of ListingLines.
std::vector<std::string> ComplementarityListing(const std::string& primer,
                                                const std::string& partner, ListingKind kind);

// The reordering that ends every analysis: the items from the last down to the
// second, without the " " lines. Takes the appended lines, returns what the
// list shows afterwards.
std::vector<std::string> ReorderListing(std::vector<std::string> lines);

// One listing as its list shows it after the reordering, each line made when
// it is asked for: the partner line of the largest shift, then for every
// smaller shift the primer line and that shift's partner line. Line k equals
// ReorderListing(ComplementarityListing(...))[k]. Only the primer and partner
// are kept, so a pair of L bases costs O(L) memory, where the lines add up to
// about 3 L² characters (gigabytes at 20 kb).
class ListingLines {
 public:
  ListingLines() = default;  // no lines
  ListingLines(const std::string& primer, const std::string& partner, ListingKind kind);

  int Count() const;  // 2 L - 1 for a primer of L characters, 0 for none
  bool Empty() const { return Count() == 0; }
  std::string Line(int index) const;  // 0 <= index < Count()
  std::vector<std::string> Lines() const;  // every line, for short listings

 private:
  std::string primer_line_;                    // "5´ " + primer
  std::vector<unsigned char> primer_codes_;    // one per character
  std::vector<unsigned char> partner_codes_;   // reversed
  std::string end_;
};

// What each list shows after one analysis: the listing, reordered once.
ListingLines SenseSelfLines(const std::string& sense);
ListingLines AntisenseSelfLines(const std::string& antisense);
ListingLines BetweenPrimersLines(const std::string& sense, const std::string& antisense);

}  // namespace quenvar
