// The single-sequence window's sequence entry on the Qt widgetset: Ctrl+V and
// the pop-up menus of both languages in the sequence frame run the window's
// paste, whose ruler display the widget shows (a megabase too); the example
// with its message. With QUENVAR_SHOT_DIR set, the window after the megabase
// paste is written there as single-window-megabase.ppm, for a person to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/qt/qt_user.h"
#include "singlesequence/primers_form23.h"
#include "toolkit/example_template.h"

namespace quenvar {
namespace {

using qtws::QtUser;


// The widget's text as the display lines make it.
std::string ShownLines(TForm23* form) {
  std::string text;
  for (const auto& line : form->RichEdit2->Lines()->Lines()) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

class SingleWindowInputQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_.Title = "Quenvar";
    app_.Adopt(std::make_unique<TForm>(&app_));  // the main window
    Form23 = form_ = new TForm23(&app_);
    app_.Adopt(std::unique_ptr<TCustomForm>(form_));
    form_->Show();
    QtUser::ProcessEvents();
  }
  void TearDown() override {
    form_->Hide();
    Form23 = nullptr;
  }

  TApplication app_{&QtUser::Desktop()};
  TForm23* form_ = nullptr;
};

TEST_F(SingleWindowInputQtTest, PastesInTheSequenceFrameAreTheWindows) {
  TForm23* form = form_;
  EXPECT_TRUE(QtUser::WidgetVisible(form->LabelOpen));
  // A megabase as databases give it: numbered lines of lower-case bases.
  std::string bases(1'000'000, 'A'), pasted;
  unsigned seed = 9;
  for (char& c : bases) {
    seed = seed * 1103515245u + 12345u;
    c = "ACGT"[(seed >> 16) & 3];
  }
  for (std::size_t i = 0; i < bases.size(); i += 60) {
    pasted += std::to_string(i + 1) + ' ';
    for (std::size_t k = i; k < i + 60 && k < bases.size(); ++k) pasted += static_cast<char>(bases[k] | 0x20);
    pasted += '\n';
  }
  Clipboard()->SetAsText(pasted);
  QtUser::Click(form->RichEdit2);
  QtUser::PressKeys(form->RichEdit2, "Ctrl+V");
  QtUser::ProcessEvents();
  QtUser::RepaintWindow(form);
  EXPECT_EQ(form->Label1->Caption(), "Nucleotide");
  EXPECT_EQ(form->RichEdit2->Lines()->Count(), 3 * 326);
  EXPECT_EQ(form->RichEdit2->Lines()->Get(2), bases.substr(0, 3070));
  EXPECT_TRUE(QtUser::ShownText(form->RichEdit2) == ShownLines(form));
  EXPECT_EQ(QtUser::ShownSelection(form->RichEdit2), std::make_pair(0, 0));
  EXPECT_EQ(form->SmoothLabelLength->Caption.Text(), "Sequence length= 1000000");
  EXPECT_TRUE(QtUser::WidgetVisible(form->SmoothLabelLength));
  EXPECT_FALSE(QtUser::WidgetVisible(form->LabelOpen));
  QtUser::SaveShot(form, "single-window-megabase");

  // The Spanish pop-up menu's "Pegar" runs the same paste.
  QtUser::Click(form->BitEspanol);
  Clipboard()->SetAsText("ggcc 10\ntt");
  QtUser::Click(form->RichEdit2);  // the right press that opens the menu focuses the frame
  EXPECT_EQ(QtUser::ChoosePopupItem(form->RichEdit2, "Pegar"), "Cortar|Copiar|Pegar");
  QtUser::ProcessEvents();
  EXPECT_EQ(form->RichEdit2->Lines()->Get(2), "GGCCTT");
  EXPECT_EQ(QtUser::ShownText(form->RichEdit2), ShownLines(form));
  EXPECT_EQ(form->SmoothLabelLength->Caption.Text(), "Sequence length= 6");
}

TEST_F(SingleWindowInputQtTest, TheExampleShowsItsSequenceAndMessage) {
  TForm23* form = form_;
  QtUser::Click(form->BitEnglish);
  QtUser::AnswerNextMessage(IDOK);
  QtUser::Click(form->ButtonExample);
  QtUser::ProcessEvents();
  EXPECT_EQ(QtUser::LastMessageCaption(), "Quenvar");
  EXPECT_EQ(QtUser::LastMessageText(),
            "This is a sequence of 1054 nucleotides. Primer conditions are fixed in the example. Click the button: "
            "Find Pairs of Primers to see the results.");
  EXPECT_EQ(form->RichEdit2->Lines()->Get(2), kExampleTemplate);
  EXPECT_EQ(QtUser::ShownText(form->RichEdit2), ShownLines(form));
  EXPECT_EQ(QtUser::ShownText(form->EditLengthS), "18");
  EXPECT_EQ(QtUser::ShownText(form->EditLengthMax), "500");
}

}  // namespace
}  // namespace quenvar
