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
// kBetweenPrimers both loops run over the primer's length.
std::vector<std::string> ComplementarityListing(const std::string& primer,
                                                const std::string& partner, ListingKind kind);

// The reordering that ends every analysis: the items from the last down to the
// second, without the " " lines. Takes the appended lines, returns what the
// list shows afterwards.
std::vector<std::string> ReorderListing(std::vector<std::string> lines);

// What each list shows after one analysis: the listing, reordered once.
std::vector<std::string> SenseSelfLines(const std::string& sense);
std::vector<std::string> AntisenseSelfLines(const std::string& antisense);
std::vector<std::string> BetweenPrimersLines(const std::string& sense,
                                             const std::string& antisense);

}  // namespace quenvar
