// Single-sequence window: what a click on a result row shows - the pair taken
// apart, the amplicon panel's values, the pair map and the tagging of the
// displayed sequence - as plain functions for the window's handlers.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/vcl/graphics.h"
#include "singlesequence/sequence_display.h"

namespace quenvar::singlesequence {

// A result row taken apart at its first "-", as the lists show it.
struct ListedPrimer {
  String primer;
  String position_text;
  // The position as a whole number: StrToInt, so EConvertError when it is none.
  int Position() const;
};
// "position-primer" (ListBoxSense); without "-" the whole row is the primer.
ListedPrimer ParseSensePrimerItem(const String& row);
// "primer-position" (ListBoxAntiSense); without "-" the whole row is the position.
ListedPrimer ParseAntisensePrimerItem(const String& row);

// The selected pair: the primers as the rows list them (the antisense primer
// read 5' to 3') and the 1-based positions of their sites on the template.
struct SelectedPair {
  String sense_primer;
  std::int64_t sense_position = 0;
  String antisense_primer;
  std::int64_t antisense_position = 0;
};

// The amplified segment: from the sense position, antisense position - sense
// position + the antisense primer's length characters, cut at the end of the
// sequence. Measured with the rows' own primers, so a length box edited after
// the search changes nothing.
std::int64_t SegmentLength(const SelectedPair& pair);

// The "Amplicon properties" panel, as the edits show it.
struct AmpliconProperties {
  std::int64_t a = 0, g = 0, c = 0, t = 0;
  std::int64_t n = 0;  // A + G + C + T
  String length;       // Edit27: n
  String amount_a, amount_g, amount_c, amount_t;      // Edit19, Edit24, Edit25, Edit26
  String percent_a, percent_g, percent_c, percent_t;  // Edit28..Edit31: 5 characters at most
  String tm;                                          // EditTMAmplicon, uncut
};

// The segment's counts of upper-case A, G, C and T in the clean sequence (UTF-8,
// positions in characters); each percentage is X / N held in single precision,
// times 100, its FloatToStr text cut to 5 characters; Tm = 81.5 + (-21.58) +
// 0.41 x %GC - 675 / N with every step held in single precision. A segment
// without a base (N = 0) shows "0" for each percentage and no Tm.
AmpliconProperties SegmentProperties(const String& sequence, const SelectedPair& pair);

// The pair map on a bitmap (Image4): the sequence bar from column 25 to 450 and
// the amplified segment on it, scaled by 425 / L in single precision.
struct MapRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const MapRect&) const = default;
};
struct MapText {
  int x = 0, y = 0;
  String text;
  bool operator==(const MapText&) const = default;
};
struct PairMapGeometry {
  float scale = 0;  // 425 / L; 0 when the sequence is empty
  int sense_column = 0, antisense_column = 0;  // Trunc(position x scale)
  MapRect bar{25, 45, 450, 50};
  // Red, from sense_column + 25 to antisense_column + 25, and at least one
  // pixel wide when both positions fall in one column. Empty (all 0) for an
  // empty sequence.
  MapRect segment;
  std::vector<MapText> texts;  // the six English texts, in drawing order
};
PairMapGeometry PairMap(std::int64_t sequence_length, const SelectedPair& pair);

// Draws the map on the whole canvas: cleared white, the bar in black with the
// pen width the canvas has (the pen then stays 2 wide for every later drawing,
// as the window's bitmap keeps it), the segment as a red rectangle with a red
// 2-pixel outline, the texts on white in the canvas's font.
void DrawPairMap(TCanvas& canvas, const PairMapGeometry& map);

// The tagging of the pair in the displayed sequence. The window first makes
// the whole text black and regular with the caret at 0, then applies each step
// to its span (colour and style as a whole), then puts the caret.
struct TagStep {
  TextSpan span;
  TColor color = clBlack;
  int style = 0;  // TFontStyle bits
  bool operator==(const TagStep&) const = default;
};
struct PairTagging {
  std::vector<TagStep> steps;
  int caret = 0;
};
// Tags true sequence positions: the segment underlined, the sense site green
// and underlined, the antisense site red and underlined, each only on the bases
// of the display (never its ruler or tick lines). A site whose displayed bases
// do not spell its primer (the sense primer as listed, the antisense primer's
// reverse complement) is not tagged, nor is the segment then; the caret goes 10
// characters before the sense site, within its line.
PairTagging TagPair(const SequenceDisplayLayout& display, const SelectedPair& pair);

}  // namespace quenvar::singlesequence
