// Multi-sequence comparison window (TForm33): the sequence map and the clicks on
// the result lists. The map is kept as drawing operations (Image4's metafile) and
// painted band by band, so thousands of sequences never need a bitmap of their
// height. Geometry lives in sequence_map.h.
//
// Sections: registration; the map; the identical/unique lists; the
// length-polymorphism lists.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "multisequence/primers2sequences_form33.h"
#include "multisequence/search_list_rows.h"
#include "multisequence/sequence_map.h"
#include "toolkit/search_text.h"

namespace quenvar {

namespace {

// The text the map reads: the window's own when it is plain ASCII (one byte per
// character already), otherwise converted into `converted`.
std::string_view SearchableText(const String& text, std::string& converted) {
  if (IsPlainAscii(text)) return text;
  converted = ToSearchText(text);
  return converted;
}

std::vector<std::string> SearchNames(const std::vector<String>& shown) {
  std::vector<std::string> names;
  names.reserve(shown.size());
  for (const String& name : shown) names.push_back(ToSearchText(name));
  return names;
}

// The primer of the list's selected row, as search text; empty when no row is
// selected.
std::string SelectedPrimer(TListBox* list) {
  return ToSearchText(SelectedRowPrimer(*list->Items(), list->ItemIndex()));
}

// The whole selected row, as search text.
std::string SelectedRow(TListBox* list) {
  const int row = list->ItemIndex();
  return row < 0 || row >= list->Count() ? std::string() : ToSearchText(list->Items()->Get(row));
}

void DrawBox(TCanvas* canvas, const MapBox& box) { canvas->Rectangle(box.left, box.top, box.right, box.bottom); }

}  // namespace

// What one drawing shows: the file list's entries and their sequences, looked up
// once. Views into the window's texts, so it lives only inside one handler.
class TForm33::ShownMap {
 public:
  explicit ShownMap(const TForm33& f)
      : shown_names(f.ListFiles->Items()->Lines()),
        names(SearchNames(shown_names)),
        text(SearchableText(f.REsecuence->Text(), converted_)),
        sequences(text, names) {}
  ShownMap(const ShownMap&) = delete;
  ShownMap& operator=(const ShownMap&) = delete;

  const std::vector<String>& shown_names;  // as the list shows them, for the captions
  const std::vector<std::string> names;    // as search text, the records' keys

 private:
  std::string converted_;

 public:
  const std::string_view text;
  const MapSequences sequences;
};

void TForm33::RegisterMapHandlers() {
  const struct {
    const char* name;
    void (TForm33::*handler)(TObject*);
  } handlers[] = {
      {"DibujaSecuenciaClick", &TForm33::DibujaSecuenciaClick},
      {"LBDifferentClick", &TForm33::LBDifferentClick},
      {"LBSameClick", &TForm33::LBSameClick},
      {"LBDifferentASClick", &TForm33::LBDifferentASClick},
      {"LBSameASClick", &TForm33::LBSameASClick},
      {"LBSameAllSClick", &TForm33::LBSameAllSClick},
      {"LBSameAllASClick", &TForm33::LBSameAllASClick},
      {"DeseleccionarClick", &TForm33::DeseleccionarClick},
      {"ListBoxSenseClick", &TForm33::ListBoxSenseClick},
      {"ListBoxAntiSenseClick", &TForm33::ListBoxAntiSenseClick},
      {"LBSEQClick", &TForm33::LBSEQClick},
  };
  for (const auto& h : handlers) {
    RegisterHandler(h.name, [this, handler = h.handler](TObject* sender) { (this->*handler)(sender); });
  }
}

// ---------------------------------------------------------------- the map

void TForm33::DibujaSecuenciaClick(TObject*) {
  const ShownMap map(*this);
  DrawMap(map);
}

// One row per entry, 20 pixels apart: the bar on the 250-pixel scale and the
// caption with the length. The picture starts white every time, which removes
// the ticks of an earlier click.
void TForm33::DrawMap(const ShownMap& map) {
  const std::size_t rows = map.sequences.size();
  const int height = static_cast<int>(std::min<std::size_t>(rows * kMapRowHeight, INT_MAX - kMapRowHeight));
  Image4->SetHeight(height);
  ScrollBox1->SetRanges(ScrollBox1->HorzRange(), height + kMapRowHeight);

  TMetafile* picture = Image4->Metafile();
  picture->Clear();
  TCanvas* canvas = picture->Canvas();
  canvas->Brush.Color = clWhite;
  canvas->Pen.Color = clWhite;
  canvas->Rectangle(0, 0, Image4->Width(), Image4->Height());
  const float scale = map.sequences.Scale();
  for (std::size_t i = 0; i < rows; ++i) {
    canvas->Pen.Width = 1;
    canvas->Pen.Color = clBlack;
    canvas->Brush.Color = clWhite;
    const auto length = static_cast<std::int64_t>(map.sequences[i].size());
    if (const auto bar = MapBar(i, length, scale)) DrawBox(canvas, *bar);
    canvas->TextOut(kMapLeft, MapRowTop(i), MapCaption(map.shown_names[i], length));
  }
}

// ---------------------------------------------------------------- the identical/unique lists

// Deselects the other five lists, redraws the map and ticks, in green, where the
// row's primer (or the stretch an antisense primer matches) first occurs in each
// sequence.
void TForm33::HighlightPrimer(TListBox* clicked, bool antisense) {
  for (TListBox* list : {LBDifferent, LBSame, LBDifferentAS, LBSameAS, LBSameAllS, LBSameAllAS}) {
    if (list != clicked) list->SetItemIndex(-1);
  }
  std::string primer = SelectedPrimer(clicked);
  if (antisense) primer = SearchTextReverseComplement(primer);
  const ShownMap map(*this);
  DrawMap(map);
  if (primer.empty()) return;
  TCanvas* canvas = Image4->Metafile()->Canvas();
  canvas->Pen.Color = clGreen;
  canvas->Brush.Color = clGreen;
  const float scale = map.sequences.Scale();
  for (std::size_t i = 0; i < map.sequences.size(); ++i) {
    if (const auto tick = MapTick(i, FirstPosition(map.sequences[i], primer), scale)) DrawBox(canvas, *tick);
  }
}

void TForm33::LBDifferentClick(TObject*) { HighlightPrimer(LBDifferent, false); }
void TForm33::LBSameClick(TObject*) { HighlightPrimer(LBSame, false); }
void TForm33::LBDifferentASClick(TObject*) { HighlightPrimer(LBDifferentAS, true); }
void TForm33::LBSameASClick(TObject*) { HighlightPrimer(LBSameAS, true); }
void TForm33::LBSameAllSClick(TObject*) { HighlightPrimer(LBSameAllS, false); }
void TForm33::LBSameAllASClick(TObject*) { HighlightPrimer(LBSameAllAS, true); }

void TForm33::DeseleccionarClick(TObject*) {
  for (TListBox* list : {LBDifferent, LBSame, LBSameAS, LBDifferentAS, LBSameAllAS, LBSameAllS}) {
    list->SetItemIndex(-1);
  }
}

// ---------------------------------------------------------------- the length-polymorphism lists

// The three lists act as one table: the clicked row is selected in all three,
// and on the rows of the two sequences the row names (by whole name) a green
// segment runs from the sense primer to the downstream window.
void TForm33::ShowLengthPolymorphismPair(TListBox* clicked) {
  const int row = clicked->ItemIndex();
  for (TListBox* list : {ListBoxSense, ListBoxAntiSense, LBSEQ}) {
    if (list != clicked) list->SetItemIndex(row);
  }
  const std::string sense = SelectedPrimer(ListBoxSense);
  const std::string downstream = SearchTextReverseComplement(SelectedPrimer(ListBoxAntiSense));
  const std::string pair_row = SelectedRow(LBSEQ);
  const PairNames pair = LengthPolymorphismRowNames(pair_row);
  const ShownMap map(*this);
  DrawMap(map);
  if (sense.empty() || downstream.empty() || pair_row.empty()) return;
  TCanvas* canvas = Image4->Metafile()->Canvas();
  canvas->Pen.Color = clGreen;
  canvas->Brush.Color = clGreen;
  const float scale = map.sequences.Scale();
  for (std::size_t i = 0; i < map.sequences.size(); ++i) {
    if (map.names[i] != pair.a && map.names[i] != pair.b) continue;
    const std::string_view sequence = map.sequences[i];
    const auto segment = MapSegment(i, FirstPosition(sequence, sense), FirstPosition(sequence, downstream), scale);
    if (segment) DrawBox(canvas, *segment);
  }
}

void TForm33::ListBoxSenseClick(TObject*) { ShowLengthPolymorphismPair(ListBoxSense); }
void TForm33::ListBoxAntiSenseClick(TObject*) { ShowLengthPolymorphismPair(ListBoxAntiSense); }
void TForm33::LBSEQClick(TObject*) { ShowLengthPolymorphismPair(LBSEQ); }

}  // namespace quenvar
