// The printed reports on the Qt widgetset, offscreen: the Species example searched
// and printed whole through the print-selection panel, the InsertionDeletion
// pairs printed at once, and the best-SNP report window's print, each to a PDF
// read back with pdftotext and pdfinfo.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "multisequence/bestsnpolprimers_form28.h"
#include "multisequence/primers2sequences_form33.h"
#include "platform/qt/qt_user.h"
#include "singlesequence/primers_form23.h"

namespace quenvar {
namespace {

namespace fs = std::filesystem;
using qtws::QtUser;

std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

std::string PdfText(const fs::path& pdf) { return CommandOutput("pdftotext -layout '" + pdf.string() + "' -"); }

std::string PdfInfo(const fs::path& pdf, const std::string& field) {
  const std::string info = CommandOutput("pdfinfo '" + pdf.string() + "'");
  const auto at = info.find(field + ":");
  if (at == std::string::npos) return "";
  const auto start = info.find_first_not_of(' ', at + field.size() + 1);
  return info.substr(start, info.find('\n', start) - start);
}

class MainWindowPrintQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("quenvar_print_qt_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    app_ = std::make_unique<TApplication>(&QtUser::Desktop());
    app_->Title = "Quenvar";
    Form23 = nullptr;
    app_->CreateForm(Form33);
    app_->CreateForm(Form28);
    Form33->Show();
  }
  void TearDown() override {
    app_.reset();
    Form33 = nullptr;
    Form28 = nullptr;
    fs::remove_all(folder_);
  }

  void LoadExample(TButton* button) {
    QtUser::AnswerNextMessage(IDOK);
    QtUser::Click(button);
    QtUser::ProcessEvents();
  }

  fs::path folder_;
  std::unique_ptr<TApplication> app_;
};

TEST_F(MainWindowPrintQtTest, TheSpeciesSearchPrintsEveryListToPdf) {
  TForm33* f = Form33;
  LoadExample(f->Button6);  // Species
  QtUser::Click(f->BtnPRIMERS);
  QtUser::ProcessEvents();
  ASSERT_GT(f->LBDifferent->Count() + f->LBSame->Count(), 0);

  QtUser::Click(f->BtnPRINT);
  QtUser::ProcessEvents();
  EXPECT_TRUE(QtUser::WidgetVisible(f->Panel2));
  const fs::path pdf = folder_ / "species.pdf";
  QtUser::AnswerNextPrintDialog(pdf.string());
  QtUser::Click(f->RadioButton3);
  QtUser::ProcessEvents();
  EXPECT_FALSE(QtUser::WidgetVisible(f->Panel2));
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(PdfInfo(pdf, "Title"), "Primer");
  const std::string text = PdfText(pdf);
  for (const std::string& expected :
       {std::string("Application: Find similar/different primers"), std::string("Files compared"),
        "Sense Primer Lenght= " + f->EditLengthS->Text(), std::string("Sense primers that are unique in sequences"),
        std::string("Identical antisense primers in pairs of sequences")}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  }
  // The first row of each filled list, its primer up to the occurrence text.
  for (TListBox* list : {f->LBDifferent, f->LBSame}) {
    if (list->Count() == 0) continue;
    const std::string first = list->Items()->Get(0);
    EXPECT_NE(text.find(first.substr(0, first.find(';'))), std::string::npos) << list->Name();
  }
  EXPECT_FALSE(f->BtnPRINT->Down());
}

TEST_F(MainWindowPrintQtTest, TheInsertionDeletionPairsPrintAtOnce) {
  TForm33* f = Form33;
  LoadExample(f->Button3);  // InsertionDeletion
  QtUser::Click(f->BtnFindLP);
  QtUser::ProcessEvents();
  ASSERT_TRUE(f->PanelDelIn->Visible());
  ASSERT_GT(f->ListBoxSense->Count(), 0);

  const fs::path pdf = folder_ / "pairs.pdf";
  QtUser::AnswerNextPrintDialog(pdf.string());
  QtUser::Click(f->BtnPRINT);
  QtUser::ProcessEvents();
  ASSERT_TRUE(fs::exists(pdf));
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("Application: Find primers that detect length polymorphism"), std::string::npos);
  EXPECT_NE(text.find("Length between primers in sequence pairs"), std::string::npos);
  EXPECT_NE(text.find(f->LBSEQ->Items()->Get(0)), std::string::npos);
  EXPECT_FALSE(f->BtnPRINT->Down());
}

TEST_F(MainWindowPrintQtTest, TheBestSnpWindowPrintsItsListsToPdf) {
  TForm28* f = Form28;
  f->ListBoxS->Items()->Add("ACGTACGTACGTACGTACGA");
  f->ListBoxAS->Items()->Add("TCGTACGTACGTACGTACGT");
  f->Show();
  QtUser::ProcessEvents();
  const fs::path pdf = folder_ / "best.pdf";
  QtUser::AnswerNextPrintDialog(pdf.string());
  QtUser::Click(f->BtnPRINT);
  QtUser::ProcessEvents();
  ASSERT_TRUE(fs::exists(pdf));
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("BEST PRIMERS"), std::string::npos);
  EXPECT_NE(text.find("PRIMERS ANTISENSE; reverse and complementary"), std::string::npos);
  EXPECT_NE(text.find("TCGTACGTACGTACGTACGT"), std::string::npos);
  QtUser::Click(f->ButtonCERRAR);
  QtUser::ProcessEvents();
  EXPECT_FALSE(f->Visible());
}

}  // namespace
}  // namespace quenvar
