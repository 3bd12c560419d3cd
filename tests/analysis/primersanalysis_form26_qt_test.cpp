// The analysis window on the Qt widgetset (offscreen): the pop-up menu's keys in
// the sense box, the wheel over the listings, and the logo.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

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

// Mean brightness of a block of the shown image.
double Brightness(const ws::PaintDevice& image, int x0, int y0, int x1, int y1) {
  double sum = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const ws::Color c = image.Pixel(x, y);
      sum += (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF);
    }
  }
  return sum / (3.0 * (x1 - x0) * (y1 - y0));
}

// The toggle buttons paint their glossy face: bright at the top, darker in the
// middle band, and a pressed button (a right press latches without printing)
// shows its darker face with the caption moved.
TEST_F(AnalysisWindowQtTest, TheToggleButtonsPaintTheirFaceUpAndPressed) {
  QtUser::RepaintWindow(form);
  QtUser::SaveShot(form, "analysis_up");
  QtUser::SaveShot(form->BtnPRINT, "print_up");
  const auto up = QtUser::Grab(form->BtnPRINT);
  ASSERT_EQ(up->Extent().width, form->BtnPRINT->Width());
  // Bevel 10 and the border: the face starts at (6, 6), Height - 12 high, with
  // its middle band of 2 b rows around row 6 + m (b = h div 6, m = h div 2).
  const int h = form->BtnPRINT->Height() - 12, b = h / 6, m = h / 2;
  const double gloss = Brightness(*up, 10, 7, 22, 9), band = Brightness(*up, 10, 6 + m - b + 1, 22, 6 + m + b - 1);
  EXPECT_GT(gloss, 230);
  EXPECT_LT(band, gloss - 30);
  QtUser::Hover(form->BtnPRINT);
  QtUser::RepaintWindow(form);
  QtUser::SaveShot(form, "analysis_hovered");
  QtUser::Press(form->BtnPRINT, ws::MouseButton::Right);
  QtUser::RepaintWindow(form);
  QtUser::SaveShot(form, "analysis_pressed");
  QtUser::SaveShot(form->BtnPRINT, "print_pressed");
  const auto pressed = QtUser::Grab(form->BtnPRINT);
  EXPECT_TRUE(form->BtnPRINT->Down());
  // The middle band left of the caption: the caption moves, the band darkens.
  EXPECT_LT(Brightness(*pressed, 10, 6 + m - b, 18, 6 + m + b), Brightness(*up, 10, 6 + m - b, 18, 6 + m + b) - 10);
  QtUser::Release(form->BtnPRINT, ws::MouseButton::Right);
}

}  // namespace
}  // namespace quenvar
