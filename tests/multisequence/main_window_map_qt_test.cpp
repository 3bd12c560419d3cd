// The main window's sequence map on the Qt widgetset: the Species example
// searched and a row clicked shows green ticks where the map model puts them;
// the InsertionDeletion example with a pair clicked shows the segment bars on the
// two sequences the pair names. With QUENVAR_SHOT_DIR set, the map (as the
// scroll box shows it) and the window are written there as .ppm files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "multisequence/primers2sequences_form33.h"
#include "multisequence/sequence_map.h"
#include "platform/qt/qt_user.h"
#include "singlesequence/primers_form23.h"
#include "toolkit/search_text.h"

namespace quenvar {
namespace {

using qtws::QtUser;

// Compared for exact equality, so a blended edge pixel would not count as green. Red and blue are
// both zero, so the value reads the same in RGB and BGR order.
constexpr ws::Color kGreen = 0x008000;

// Binary mode matters: a text stream on Windows would expand each 0x0A colour byte to two bytes
// and shift the rest of the picture.
void WritePpm(const ws::PaintDevice& image, const std::string& path) {
  const auto size = image.Extent();
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << size.width << ' ' << size.height << "\n255\n";
  for (const std::uint32_t argb : image.Pixels()) {
    // The narrowing casts keep the low eight bits, which drops alpha: 0xFF008000 is written as 00,
    // 80, 00.
    const char rgb[3] = {static_cast<char>(argb >> 16), static_cast<char>(argb >> 8), static_cast<char>(argb)};
    out.write(rgb, 3);
  }
}

void Shoot(const TControl* control, const std::string& name) {
  const char* dir = std::getenv("QUENVAR_SHOT_DIR");
  if (!dir) return;
  WritePpm(*QtUser::Grab(control), std::string(dir) + "/" + name + ".ppm");
}

int CountColour(const ws::PaintDevice& image, ws::Color colour) {
  int count = 0;
  for (int y = 0; y < image.Extent().height; ++y) {
    for (int x = 0; x < image.Extent().width; ++x) count += image.Pixel(x, y) == colour;
  }
  return count;
}

class MapQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form33 = nullptr;
    Form23 = nullptr;
    app = std::make_unique<TApplication>(&QtUser::Desktop());
    app->Title = "Quenvar";
    form = new TForm33(app.get());
    Form33 = form;
    // Ownership passes to the application here, so the fixture's `form` is a borrowed pointer and
    // must not be deleted.
    app->Adopt(std::unique_ptr<TCustomForm>(form));
    form->Show();
    QtUser::ProcessEvents();
  }
  void TearDown() override {
    form->Hide();
    // Cleared while the form still exists; `app` is destroyed later, with the fixture.
    Form33 = nullptr;
  }

  // The green spans the map shows on row `entry`'s bar line, in picture pixels.
  std::vector<std::pair<int, int>> GreenSpans(const ws::PaintDevice& shown, std::size_t entry) const {
    std::vector<std::pair<int, int>> spans;
    const int y = MapRowTop(entry) + 17;
    // 300 columns are enough: a tick at the end of the longest sequence spans 275 to 278.
    for (int x = 0; x < 300; ++x) {
      if (shown.Pixel(x, y) != kGreen) continue;
      // Spans are half-open, so a span ending at x touches pixel x and grows. Green at 48, 49 and
      // 50 gives {48, 51}; after a gap a new span starts, so a stray mark breaks the equality
      // checks.
      if (!spans.empty() && spans.back().second == x) spans.back().second = x + 1;
      else spans.push_back({x, x + 1});
    }
    return spans;
  }

  std::unique_ptr<TApplication> app;
  TForm33* form = nullptr;
};

TEST_F(MapQtTest, SpeciesRowClickedShowsTheTicks) {
  // The answer is set up before the click, because a message box opened during the click would
  // wait for it.
  QtUser::AnswerNextMessage(IDOK);
  QtUser::Click(form->Button6);  // Species
  QtUser::ProcessEvents();
  QtUser::Click(form->BtnPRIMERS);
  QtUser::ProcessEvents();
  ASSERT_GT(form->LBSame->Count(), 0);
  QtUser::SelectRow(form->LBSame, 0);
  QtUser::ProcessEvents();
  EXPECT_EQ(QtUser::ListSelectedRow(form->LBSame), 0);

  const std::string text = ToSearchText(form->REsecuence->Text());
  std::vector<std::string> names;
  for (const String& name : form->ListFiles->Items()->Lines()) names.push_back(name);
  const MapSequences sequences(text, names);
  const auto length = static_cast<std::size_t>(StrToInt(form->EditLengthS->Text()));
  // A row holds the primer followed by sequence names, so "CGTT;Seq1>;" at length 4 gives "CGTT".
  // The length box must still hold the searched length.
  const std::string primer = ToSearchText(form->LBSame->Items()->Get(0)).substr(0, length);
  const auto shown = QtUser::Grab(form->Image4);
  int ticked = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    // Positions count from 1, and 0 means no occurrence, which yields no tick. Position 101 at
    // scale 1054 gives a left edge of 25 + 23 = 48.
    const auto tick = MapTick(i, FirstPosition(sequences[i], primer), sequences.Scale());
    if (!tick) {
      EXPECT_TRUE(GreenSpans(*shown, i).empty());
      continue;
    }
    ++ticked;
    EXPECT_EQ(GreenSpans(*shown, i), (std::vector<std::pair<int, int>>{{tick->left, tick->right}}));
  }
  // Without this the loop would also pass on a map with no ticks at all.
  EXPECT_GE(ticked, 2);
  Shoot(form->ScrollBox1, "map-species-ticks");
  Shoot(form, "window-species-ticks");
}

TEST_F(MapQtTest, InsertionDeletionPairClickedShowsTheSegments) {
  QtUser::AnswerNextMessage(IDOK);
  QtUser::Click(form->Button3);  // InsertionDeletion
  QtUser::ProcessEvents();
  QtUser::Click(form->BtnFindLP);
  QtUser::ProcessEvents();
  ASSERT_GT(form->LBSEQ->Count(), 0);
  QtUser::SelectRow(form->LBSEQ, 0);
  QtUser::ProcessEvents();
  // Only LBSEQ was clicked; its handler has to bring both primer lists to the same row.
  EXPECT_EQ(QtUser::ListSelectedRow(form->ListBoxSense), 0);
  EXPECT_EQ(QtUser::ListSelectedRow(form->ListBoxAntiSense), 0);

  const std::string text = ToSearchText(form->REsecuence->Text());
  std::vector<std::string> names;
  for (const String& name : form->ListFiles->Items()->Lines()) names.push_back(name);
  const MapSequences sequences(text, names);
  const PairNames pair = LengthPolymorphismRowNames(form->LBSEQ->Items()->Get(0));
  const auto length = static_cast<std::size_t>(StrToInt(form->EditLengthS->Text()));
  const std::string sense = form->ListBoxSense->Items()->Get(0).substr(0, length);
  // The antisense primer is the reverse complement of the stretch it binds, so it is turned back
  // before the search: "AACG" is found as "CGTT".
  const std::string downstream = SearchTextReverseComplement(form->ListBoxAntiSense->Items()->Get(0).substr(0, length));
  const auto shown = QtUser::Grab(form->Image4);
  int drawn = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    // A sequence may hold both primers without belonging to the pair, and its row must then stay
    // free of green.
    const bool named = names[i] == pair.a || names[i] == pair.b;
    const auto segment = MapSegment(i, FirstPosition(sequences[i], sense), FirstPosition(sequences[i], downstream),
                                    sequences.Scale());
    if (!named || !segment) {
      EXPECT_TRUE(GreenSpans(*shown, i).empty());
      continue;
    }
    ++drawn;
    EXPECT_EQ(GreenSpans(*shown, i), (std::vector<std::pair<int, int>>{{segment->left, segment->right}}));
  }
  EXPECT_EQ(drawn, 2);
  // Equal counts mean that the scroll box shows the segments whole, with none cut off or scrolled
  // out of view.
  EXPECT_EQ(CountColour(*QtUser::Grab(form->ScrollBox1), kGreen), CountColour(*shown, kGreen));
  Shoot(form->ScrollBox1, "map-indel-segments");
  Shoot(form, "window-indel-segments");
}

}  // namespace
}  // namespace quenvar
