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

TEST(MainWindowInputQtTest, PastesInTheSequenceTextAreTheWindows) {
  Form33 = nullptr;
  Form23 = nullptr;
  auto app = std::make_unique<TApplication>(&QtUser::Desktop());
  app->Title = "Quenvar";
  auto* form = new TForm33(app.get());
  Form33 = form;
  app->Adopt(std::unique_ptr<TCustomForm>(form));
  form->Show();
  QtUser::ProcessEvents();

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

  form->Hide();
  app.reset();
  Form33 = nullptr;
}

}  // namespace
}  // namespace quenvar
