// Tests of start-up: the four windows, their order, the main window, the
// loop's end and escaped exceptions.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "analysis/primersanalysis_form26.h"
#include "multisequence/bestsnpolprimers_form28.h"
#include "multisequence/primers2sequences_form33.h"
#include "platform/headless/headless_user.h"
#include "singlesequence/primers_form23.h"
#include "app/win_main.h"

namespace quenvar {
namespace {

TEST(WinMain, CreatesTheFourWindowsInOrderAndTheFirstIsMain) {
  headless::HeadlessWidgetset ws;
  ws.SetScreenSize(800, 600);
  bool ran = false;
  ws.on_run = [&] {
    ran = true;
    ASSERT_NE(Application, nullptr);
    EXPECT_EQ(Application->Title, "Quenvar");
    EXPECT_TRUE(Application->MainFormOnTaskBar);
    ASSERT_EQ(Application->ComponentCount(), 4);
    const char* order[] = {"TForm33", "TForm23", "TForm28", "TForm26"};
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(Application->Components(i)->ClassName(), order[i]);
    EXPECT_EQ(Application->MainForm(), Form33);
    EXPECT_EQ(Application->Components(3), Form26);
    // Only the main window is shown; the creation handlers have run.
    EXPECT_TRUE(Form33->Visible());
    EXPECT_FALSE(Form23->Visible() || Form28->Visible() || Form26->Visible());
    EXPECT_EQ(Form33->WindowState(), wsMaximized);
    EXPECT_EQ(Form33->Width(), MulDiv(MulDiv(1434, 62, 100), 70, 100));
    EXPECT_EQ(Form28->Width(), 613);  // no creation handler, no fit
    EXPECT_EQ(Form33->LabelLanguaje->Caption(), "En");
    // Closing another window hides it; closing the main window ends the loop.
    Form23->Show();
    headless::HeadlessUser::CloseWindow(Form23);
    EXPECT_FALSE(Form23->Visible());
    EXPECT_FALSE(Application->Terminated());
    headless::HeadlessUser::CloseWindow(Form33);
    EXPECT_TRUE(Application->Terminated());
  };
  EXPECT_EQ(WinMain(ws), 0);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(ws.Messages().empty());
}

TEST(WinMain, EscapedExceptionsShowAnErrorBoxAndReturnZero) {
  const struct {
    const char* name;
    std::function<void()> thrower;
    const char* message;
  } cases[] = {
      {"outside the Exception family", [] { throw std::runtime_error("lost"); },
       "The operation could not be completed because of an unexpected error."},
      {"out of memory", [] { throw std::bad_alloc(); },
       "Not enough memory for this operation. Close other programs or narrow the conditions, and try again."},
      {"an Exception", [] { throw EConvertError("'x' is not a valid integer value"); },
       "'x' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    headless::HeadlessWidgetset ws;
    ws.on_run = c.thrower;
    ws.ExpectError(c.message);
    EXPECT_EQ(WinMain(ws), 0);
    ASSERT_EQ(ws.Messages().size(), 1u);
    EXPECT_EQ(ws.Messages()[0].caption, "Quenvar");
    EXPECT_TRUE(ws.Failures().empty());
  }
}

}  // namespace
}  // namespace quenvar
