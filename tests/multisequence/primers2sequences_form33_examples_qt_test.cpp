// The main window's example sets on the Qt widgetset: a load over a shown window
// replaces what its sequence text and file list show, and the window's message
// box comes up in the window's language.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "multisequence/primers2sequences_form33.h"
#include "platform/qt/qt_user.h"
#include "singlesequence/primers_form23.h"

namespace quenvar {
namespace {

using qtws::QtUser;

TEST(MainWindowExamplesQtTest, ALoadReplacesWhatTheWindowShows) {
  TApplication app(&QtUser::Desktop());
  app.Title = "Quenvar";
  Form23 = nullptr;
  auto* form = new TForm33(&app);
  Form33 = form;
  app.Adopt(std::unique_ptr<TCustomForm>(form));
  form->Show();
  QtUser::Click(form->BitEspanol);
  form->REsecuence->SetText("Old>ACGT<");
  form->ListFiles->Items()->Add("Old");
  QtUser::ProcessEvents();

  QtUser::AnswerNextMessage(IDOK);
  QtUser::Click(form->Button3);  // InsertionDeletion
  QtUser::ProcessEvents();
  EXPECT_EQ(QtUser::LastMessageCaption(), "Quenvar");
  EXPECT_EQ(QtUser::LastMessageText().rfind("Seq1 es una secuencia de 1054 nucleotidos.", 0), 0u);
  std::string shown = QtUser::ShownText(form->REsecuence);
  EXPECT_EQ(shown.rfind("Seq1>AGCTGGCTCC", 0), 0u);
  EXPECT_NE(shown.find("\nDel>AGCTGG"), std::string::npos);
  EXPECT_NE(shown.find("\nIns>AGCTGG"), std::string::npos);
  EXPECT_EQ(shown.find("Old"), std::string::npos);
  EXPECT_EQ(QtUser::ListRows(form->ListFiles), 3);
  EXPECT_EQ(QtUser::ShownText(form->EditLengthS), "20");
  EXPECT_TRUE(QtUser::WidgetVisible(form->SmoothLabelLength));
  form->Hide();
  Form33 = nullptr;
}

}  // namespace
}  // namespace quenvar
