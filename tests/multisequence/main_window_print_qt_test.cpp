// The printed reports on the Qt widgetset, offscreen: the Species example searched
// and printed whole through the print-selection panel, the InsertionDeletion
// pairs printed at once, and the best-SNP report window's print, each to a PDF
// read back with pdftotext and pdfinfo. With QUENVAR_KEEP_PRINTS set to a folder,
// the PDFs and pictures of the windows (PPM) are kept there to be looked at.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// Runs a shell command and returns all it writes to standard output. The exit status is not looked
// at: a pipe that cannot be opened or a tool that writes nothing both give an empty string, which
// then fails the expectations that search the text.
std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// The "-" sends the text to standard output, where the pipe picks it up, and -layout keeps the
// columns of a row side by side.
std::string PdfText(const fs::path& pdf) { return CommandOutput("pdftotext -layout '" + pdf.string() + "' -"); }

// Takes one value from the "Field:   value" lines of pdfinfo. For "Title:          Primer" the
// search for the value starts 6 characters after the field's start, skips the blanks and stops at
// the line end, giving "Primer". A field that is absent gives an empty string.
std::string PdfInfo(const fs::path& pdf, const std::string& field) {
  const std::string info = CommandOutput("pdfinfo '" + pdf.string() + "'");
  const auto at = info.find(field + ":");
  if (at == std::string::npos) return "";
  const auto start = info.find_first_not_of(' ', at + field.size() + 1);
  return info.substr(start, info.find('\n', start) - start);
}

// Keeps a copy of a print, or a picture of a control, when asked to.
const char* KeptFolder() {
  const char* folder = std::getenv("QUENVAR_KEEP_PRINTS");
  return folder && *folder ? folder : nullptr;
}

// The copy keeps the file name of the print, and overwriting lets a second run into the same
// folder succeed.
void Keep(const fs::path& pdf) {
  const char* folder = KeptFolder();
  if (folder) fs::copy_file(pdf, fs::path(folder) / pdf.filename(), fs::copy_options::overwrite_existing);
}

// Events are processed first so that pending painting is done before the picture is taken. The
// file is a binary PPM: a short text header, then three bytes for each pixel.
void KeepPicture(const TControl* control, const std::string& name) {
  const char* folder = KeptFolder();
  if (!folder) return;
  QtUser::ProcessEvents();
  const auto image = QtUser::Grab(control);
  const ws::Size size = image->Extent();
  std::ofstream out(fs::path(folder) / (name + ".ppm"), std::ios::binary);
  out << "P6\n" << size.width << " " << size.height << "\n255\n";
  for (const std::uint32_t pixel : image->Pixels()) {
    // Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so 0x00FF8000 is written as
    // FF 80 00. The top byte is dropped, since PPM has no place for it.
    const char rgb[3] = {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8), static_cast<char>(pixel)};
    out.write(rgb, 3);
  }
}

class MainWindowPrintQtTest : public ::testing::Test {
 protected:
  // The process id in the folder name keeps test processes that run at the same time apart, and
  // the folder is emptied first in case an earlier process had the same id.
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
    // The application goes first; the global form pointers are then cleared so that the next test
    // cannot reach a form of this one.
    app_.reset();
    Form33 = nullptr;
    Form28 = nullptr;
    fs::remove_all(folder_);
  }

  // The answer is queued before the click, because a message shown during the click would
  // otherwise wait for a user.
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
  // At least one list must have rows, or the loop over the lists at the end would check nothing.
  ASSERT_GT(f->LBDifferent->Count() + f->LBSame->Count(), 0);

  QtUser::Click(f->BtnPRINT);
  QtUser::ProcessEvents();
  EXPECT_TRUE(QtUser::WidgetVisible(f->Panel2));
  KeepPicture(f, "species_print_selection");
  const fs::path pdf = folder_ / "species.pdf";
  // The radio button itself starts the print, so the file name for the dialog has to be queued
  // before it is clicked.
  QtUser::AnswerNextPrintDialog(pdf.string());
  QtUser::Click(f->RadioButton3);
  QtUser::ProcessEvents();
  EXPECT_FALSE(QtUser::WidgetVisible(f->Panel2));
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(PdfInfo(pdf, "Title"), "Primer");
  Keep(pdf);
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
    // For an item such as "ACGT;Seq1>;" this looks for "ACGT". An item without a semicolon is
    // looked for whole, as substr then runs to the end.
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
  // With PanelDelIn showing, the print button opens no selection panel but goes straight to the
  // dialog, so the answer is queued before this click.
  QtUser::AnswerNextPrintDialog(pdf.string());
  QtUser::Click(f->BtnPRINT);
  QtUser::ProcessEvents();
  ASSERT_TRUE(fs::exists(pdf));
  Keep(pdf);
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("Application: Find primers that detect length polymorphism"), std::string::npos);
  EXPECT_NE(text.find("Length between primers in sequence pairs"), std::string::npos);
  EXPECT_NE(text.find(f->LBSEQ->Items()->Get(0)), std::string::npos);
  EXPECT_FALSE(f->BtnPRINT->Down());
}

TEST_F(MainWindowPrintQtTest, TheBestSnpWindowPrintsItsListsToPdf) {
  TForm28* f = Form28;
  // The rows are put in by hand, so the report is tested without a search.
  f->ListBoxS->Items()->Add("ACGTACGTACGTACGTACGA");
  f->ListBoxAS->Items()->Add("TCGTACGTACGTACGTACGT");
  f->Show();
  QtUser::ProcessEvents();
  KeepPicture(f, "form28");
  const fs::path pdf = folder_ / "best.pdf";
  QtUser::AnswerNextPrintDialog(pdf.string());
  QtUser::Click(f->BtnPRINT);
  QtUser::ProcessEvents();
  ASSERT_TRUE(fs::exists(pdf));
  Keep(pdf);
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("BEST PRIMERS"), std::string::npos);
  EXPECT_NE(text.find("PRIMERS ANTISENSE; reverse and complementary"), std::string::npos);
  EXPECT_NE(text.find("TCGTACGTACGTACGTACGT"), std::string::npos);
  // The language switch as the window shows it.
  QtUser::Click(Form33->BitEspanol);
  // ButtonIDIOMA follows the language chosen in Form33, which is why BitEspanol is clicked before
  // it.
  f->ButtonIDIOMA->Click();
  QtUser::ProcessEvents();
  EXPECT_EQ(QtUser::ShownText(f), "Cebadores");
  KeepPicture(f, "form28_es");
  QtUser::Click(f->ButtonCERRAR);
  QtUser::ProcessEvents();
  EXPECT_FALSE(f->Visible());
}

}  // namespace
}  // namespace quenvar
