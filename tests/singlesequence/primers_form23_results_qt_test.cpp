// The single-sequence window's result display on the Qt widgetset: the
// example's pairs listed, a click on a row of either list shows the pair on the
// map, in the amplicon panel and coloured in the displayed sequence, and the
// find panel selects a row. With QUENVAR_SHOT_DIR set, the window is written
// there as single-window-pair.ppm, for a person to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "example_template.h"
#include "platform/qt/qt_user.h"
#include "singlesequence/pair_search.h"
#include "singlesequence/primers_form23.h"
#include "singlesequence/sequence_display.h"
#include "toolkit/search_text.h"

namespace quenvar {
namespace {

using qtws::QtUser;

TEST(SingleWindowResultsQtTest, AClickedPairShowsOnTheMapThePanelAndTheSequence) {
  Form23 = nullptr;
  auto app = std::make_unique<TApplication>(&QtUser::Desktop());
  app->Title = "Quenvar";
  app->Adopt(std::make_unique<TForm>(app.get()));
  auto* f = new TForm23(app.get());
  Form23 = f;
  app->Adopt(std::unique_ptr<TCustomForm>(f));
  f->Show();

  // The example as a paste and its pair search leave the window.
  const std::string sequence = kExampleTemplate;
  const std::vector<std::string> display = singlesequence::SequenceDisplayLines(sequence);
  std::string text;
  for (const std::string& line : display) text += (text.empty() ? "" : "\r\n") + line;
  f->RichEdit1->SetText(sequence);
  f->RichEdit2->SetText(text);
  f->LabelOpen->Hide();
  auto rows = singlesequence::PairSearch(ToSearchText(sequence), singlesequence::test_support::ExampleConditions());
  f->ListBoxSense->Items()->TakeLines(std::move(rows.sense_rows));
  f->ListBoxAntiSense->Items()->TakeLines(std::move(rows.antisense_rows));
  f->RadioSenseAS->SetChecked(true);
  f->SmoothLabel3->Show();
  QtUser::ProcessEvents();
  const int line_start = static_cast<int>(display[0].size() + display[1].size()) + 2;

  // Row 3 of the antisense list chooses the pair: selected in both lists.
  QtUser::SelectRow(f->ListBoxAntiSense, 3);
  QtUser::ProcessEvents();
  EXPECT_EQ(QtUser::ListSelectedRow(f->ListBoxSense), 3);
  EXPECT_EQ(QtUser::ListSelectedRow(f->ListBoxAntiSense), 3);
  const int a = std::stoi(f->Edit32->Text()), b = std::stoi(f->Edit33->Text());
  EXPECT_EQ(f->Edit27->Text(), std::to_string(b - a + 18));
  EXPECT_TRUE(QtUser::WidgetVisible(f->Panel2));
  EXPECT_EQ(QtUser::ShownText(f->Edit27), f->Edit27->Text());

  // The map on the screen: the bar, the red segment between its columns.
  const auto map = QtUser::Grab(f->Image4);
  const float scale = 425.0f / 1054;
  const int xs = static_cast<int>(a * scale) + 25, xa = static_cast<int>(b * scale) + 25;
  EXPECT_EQ(map->Pixel((xs + xa) / 2, 47), clRed);
  EXPECT_EQ(map->Pixel(xa + 3, 47), clWhite);
  EXPECT_EQ(map->Pixel(300, 45), clBlack);

  // The sequence: the sense site green, the antisense site red, the rest black.
  EXPECT_EQ(QtUser::TextColorAt(f->RichEdit2, line_start + a - 1), static_cast<ws::Color>(clGreen));
  EXPECT_EQ(QtUser::TextColorAt(f->RichEdit2, line_start + b - 1), static_cast<ws::Color>(clRed));
  EXPECT_EQ(QtUser::TextColorAt(f->RichEdit2, line_start + b + 16), static_cast<ws::Color>(clRed));
  EXPECT_EQ(QtUser::TextColorAt(f->RichEdit2, line_start + b + 17), static_cast<ws::Color>(clBlack));
  EXPECT_EQ(QtUser::TextColorAt(f->RichEdit2, line_start + a + 30), static_cast<ws::Color>(clBlack));
  QtUser::SaveShot(f, "single-window-pair");

  // The first pair from the sense list: the earlier sites are black again.
  QtUser::SelectRow(f->ListBoxSense, 0);
  QtUser::ProcessEvents();
  EXPECT_EQ(f->Edit32->Text(), "1");
  EXPECT_EQ(QtUser::TextColorAt(f->RichEdit2, line_start), static_cast<ws::Color>(clGreen));
  EXPECT_EQ(QtUser::TextColorAt(f->RichEdit2, line_start + 450), static_cast<ws::Color>(clRed));
  EXPECT_EQ(QtUser::TextColorAt(f->RichEdit2, line_start + a - 1), static_cast<ws::Color>(a == 1 ? clGreen : clBlack));
  if (b != 451) {
    EXPECT_EQ(QtUser::TextColorAt(f->RichEdit2, line_start + b - 1), static_cast<ws::Color>(clBlack));
  }

  // The find panel selects the last row holding the text, without a click.
  QtUser::Click(f->ButtonFindAS);
  QtUser::ProcessEvents();
  ASSERT_TRUE(QtUser::WidgetVisible(f->PanelFind));
  const std::string last = f->ListBoxAntiSense->Items()->Get(f->ListBoxAntiSense->Count() - 1);
  QtUser::Type(f->EditFind, last);
  QtUser::Click(f->Image3);
  QtUser::ProcessEvents();
  EXPECT_FALSE(QtUser::WidgetVisible(f->PanelFind));
  EXPECT_EQ(QtUser::ListSelectedRow(f->ListBoxAntiSense), f->ListBoxAntiSense->Count() - 1);
  EXPECT_EQ(QtUser::ListSelectedRow(f->ListBoxSense), 0);
  EXPECT_EQ(f->Edit32->Text(), "1");

  app.reset();
  Form23 = nullptr;
}

}  // namespace
}  // namespace quenvar
