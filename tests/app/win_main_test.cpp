// Tests of start-up: the four windows, their order, the main window, the
// loop's end and escaped exceptions.
#include <gtest/gtest.h>

#include <fstream>
#include <new>
#include <stdexcept>
#include <string>

#include "analysis/primersanalysis_form26.h"
#include "multisequence/bestsnpolprimers_form28.h"
#include "multisequence/primers2sequences_form33.h"
#include "platform/headless/headless_user.h"
#include "singlesequence/primers_form23.h"
#include "toolkit/sequence_entry.h"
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

// A file named on the command line (a desktop's "Open with") opens once the
// loop runs, in the single-sequence window brought forward over the main
// window, with the checks and messages of its "Open"; a file that cannot be
// read shows the class library's error box and the program goes on.
TEST(WinMain, AFileOnTheCommandLineOpensInTheSingleSequenceWindow) {
  const std::string dir = ::testing::TempDir();
  const auto write = [&](const std::string& name, const std::string& body) {
    std::ofstream out(dir + name, std::ios::binary);
    for (int i = 0; i < 16; ++i) out << "\r\n";
    out << body << "\r\n";
    return dir + name;
  };
  const std::string missing = dir + "quenvar_no_such_file.vxl";
  const struct {
    const char* name;
    std::string path;
    std::vector<std::pair<std::string, int>> messages;  // text, answer
    std::string error;
    const char* working_copy;
    bool keeps_path;  // EditFile holds the path
  } cases[] = {
      {"a sequence file", write("quenvar_start.vxl", "acgtacgttgca"), {}, "", "ACGTACGTTGCA", true},
      {"letters that are not bases, refused",
       write("quenvar_start_foreign.vxl", "ACGUUGCA"),
       {{kNotNucleotides.english, IDNO}, {kCannotBeUsed.english, IDOK}},
       "",
       "",
       false},
      {"a missing file", missing, {}, "Cannot open file \"" + missing + "\". No such file or directory", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    headless::HeadlessWidgetset ws;
    bool ran = false;
    ws.on_run = [&] {
      ran = true;
      EXPECT_FALSE(Form23->Visible());  // nothing happens before the loop runs
      for (const auto& [text, answer] : c.messages) ws.ExpectMessage(text, answer);
      if (!c.error.empty()) ws.ExpectError(c.error);
      ws.ProcessMessages();
      EXPECT_TRUE(Form33->Visible());
      EXPECT_TRUE(Form23->Visible());
      EXPECT_EQ(Form23->WindowState(), wsMaximized);
      EXPECT_EQ(Form23->RichEdit1->Text(), c.working_copy);
      EXPECT_EQ(Form23->EditFile->Text(), c.keeps_path ? c.path : "");
      EXPECT_TRUE(ws.Leftovers().empty());
      EXPECT_TRUE(ws.Failures().empty());
      EXPECT_FALSE(Application->Terminated());
      headless::HeadlessUser::CloseWindow(Form33);
    };
    EXPECT_EQ(WinMain(ws, c.path), 0);
    EXPECT_TRUE(ran);
    EXPECT_EQ(ws.Messages().size(), c.messages.size() + (c.error.empty() ? 0 : 1));
  }
}

}  // namespace
}  // namespace quenvar
