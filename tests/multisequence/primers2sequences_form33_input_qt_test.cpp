// The main window's sequence input on the Qt widgetset: Ctrl+V and the pop-up
// menu in the sequence text run the window's paste (cleaned and named),
// never the text box's own paste of the raw clipboard.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "multisequence/primers2sequences_form33.h"
#include "platform/qt/qt_user.h"
#include "singlesequence/primers_form23.h"

namespace quenvar {
namespace {

using qtws::QtUser;

class MainWindowInputQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_.Title = "Quenvar";
    Form23 = nullptr;
    Form33 = form_ = new TForm33(&app_);
    app_.Adopt(std::unique_ptr<TCustomForm>(form_));
    form_->Show();
    QtUser::ProcessEvents();
  }
  void TearDown() override {
    form_->Hide();
    Form33 = nullptr;
  }

  TApplication app_{&QtUser::Desktop()};
  TForm33* form_ = nullptr;
};

TEST_F(MainWindowInputQtTest, PastesInTheSequenceTextAreTheWindows) {
  TForm33* form = form_;
  Clipboard()->SetAsText("acg t1\n2gg");
  QtUser::Click(form->REsecuence);
  QtUser::PressKeys(form->REsecuence, "Ctrl+V");
  QtUser::ProcessEvents();
  EXPECT_EQ(form->REsecuence->Text(), "Seq1>ACGTGG<");
  EXPECT_EQ(QtUser::ShownText(form->REsecuence), "Seq1>ACGTGG<");

  Clipboard()->SetAsText("cc 10");
  EXPECT_EQ(QtUser::ChoosePopupItem(form->REsecuence, "Paste"), "Cut |Copy|Paste|Select All");
  QtUser::ProcessEvents();
  EXPECT_EQ(form->REsecuence->Text(), "Seq1>ACGTGG<\r\nSeq2>CC<");
  EXPECT_EQ(form->ListFiles->Items()->Lines(), (std::vector<std::string>{"Seq1", "Seq2"}));

}

}  // namespace
}  // namespace quenvar
