// The analysis window on the Qt widgetset (offscreen): the pop-up menu's keys in
// the sense box, the wheel over the listings, and the logo.
#include <gtest/gtest.h>

#include "analysis/primersanalysis_form26.h"
#include "multisequence/primers2sequences_form33.h"
#include "platform/qt/qt_user.h"
#include "singlesequence/primers_form23.h"

namespace quenvar {
namespace {

using qtws::QtUser;

class AnalysisWindowQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form23 = nullptr;
    Form33 = nullptr;
    app = std::make_unique<TApplication>(&QtUser::Desktop());
    app->Title = "Quenvar";
    app->Adopt(std::make_unique<TForm>(app.get()));  // the main window
    form = new TForm26(app.get());
    app->Adopt(std::unique_ptr<TCustomForm>(form));
    form->Show();
    QtUser::ProcessEvents();
  }
  void TearDown() override {
    app.reset();
    Form26 = nullptr;
  }

  std::unique_ptr<TApplication> app;
  TForm26* form = nullptr;
};

// Ctrl+V in the sense box is the menu's Paste: it runs the analysis even when
// nothing was pasted, where the box's own paste of nothing would run nothing.
TEST_F(AnalysisWindowQtTest, CtrlVInTheSenseBoxIsTheMenusPaste) {
  QtUser::Desktop().SetClipboardText("");
  QtUser::AnswerNextMessage(IDOK);
  QtUser::PressKeys(form->Edit1, "Ctrl+V");
  EXPECT_EQ(QtUser::LastMessageText(), "Write one oligonucleotide sequence");

  QtUser::Desktop().SetClipboardText("ACGT");
  QtUser::PressKeys(form->Edit1, "Ctrl+V");
  EXPECT_EQ(form->Edit1->Text(), "ACGT");
  EXPECT_EQ(form->Edit2->Text(), "4");
  form->Edit1->SelectAll();
  QtUser::Desktop().SetClipboardText("");
  QtUser::PressKeys(form->Edit1, "Ctrl+C");
  EXPECT_EQ(QtUser::Desktop().ClipboardText(), "ACGT");
}

// The lists are taller than their rows: the wheel over one scrolls its box.
TEST_F(AnalysisWindowQtTest, TheWheelOverAListingScrollsItsScrollBox) {
  QtUser::Type(form->Edit1, "ACGTAC");
  QtUser::ProcessEvents();
  ASSERT_EQ(QtUser::ScrollPosition(form->ScrollBox1).second, 0);
  QtUser::Wheel(form->ListBox1, 2);
  EXPECT_GT(QtUser::ScrollPosition(form->ScrollBox1).second, 0);
}

TEST_F(AnalysisWindowQtTest, TheLogoShows) {
  const auto shown = QtUser::Grab(form->Image8);
  const auto size = shown->Extent();
  // The forward primer's green and the name's navy, as drawn.
  int green = 0, navy = 0;
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      const ws::Color c = shown->Pixel(x, y);
      if (c == 0x4A9D2E) ++green;
      if (c == 0x933A1F) ++navy;
    }
  }
  EXPECT_GT(green, 40);
  EXPECT_GT(navy, 40);
  // On the window's white: its top row is background.
  EXPECT_EQ(shown->Pixel(0, 0), 0xFFFFFFu);
  EXPECT_EQ(shown->Pixel(size.width - 1, 0), 0xFFFFFFu);
}

}  // namespace
}  // namespace quenvar
