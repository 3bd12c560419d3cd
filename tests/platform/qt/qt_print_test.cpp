// Tests of printing through the Qt widgetset (offscreen) to PDF files: Qt's own
// print dialog answered with a file, and the documents of one print action kept
// side by side. Read back with pdftotext and pdfinfo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "analysis/primersanalysis_form26.h"
#include "platform/qt/qt_user.h"
#include "command_output.h"
#include "support/full_file_system.h"
#include "platform/qt/qt_widgetset.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/registry.h"

namespace quenvar {
namespace {

namespace fs = std::filesystem;
using qtws::QtUser;

ws::Widgetset& Desktop() { return QtUser::Desktop(); }

std::string PdfText(const fs::path& pdf) { return CommandOutput("pdftotext '" + pdf.string() + "' -"); }

std::string PdfInfo(const fs::path& pdf, const std::string& field) {
  const std::string info = CommandOutput("pdfinfo '" + pdf.string() + "'");
  const auto at = info.find(field + ":");
  if (at == std::string::npos) return "";
  const auto start = info.find_first_not_of(' ', at + field.size() + 1);
  return info.substr(start, info.find('\n', start) - start);
}

std::string PdfTitle(const fs::path& pdf) { return PdfInfo(pdf, "Title"); }

// The files of the folder, by name.
std::vector<std::string> Files(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class QtPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("quenvar_qt_print_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    app_ = std::make_unique<TApplication>(&Desktop());
    app_->Title = "Quenvar";
  }
  void TearDown() override {
    app_.reset();
    qtws::SetPrintToPdf(Desktop(), "");
    fs::remove_all(folder_);
  }

  static void PrintJob(const std::string& title, const std::string& line) {
    ws::PrintJob job;
    job.title = title;
    job.font = {"Courier New", 13};
    job.lines = {line};
    Desktop().Print(job);
  }

  // The analysis window with a primer pair, which prints three documents.
  static void ShowAnalysisWindow() {
    RegistryStore::Instance().SetFile("");
    // A main window first, so that the analysis window is not the program's main one.
    TForm* main = nullptr;
    Application->CreateForm(main);
    Application->CreateForm(Form26);
    Form26->Show();
    Form26->Edit1->SetText("ACGTTGCAAC");
    Form26->Edit12->SetText("GGCATTACGA");
  }

  fs::path folder_;
  std::unique_ptr<TApplication> app_;
};

// The analysis window prints three documents after one dialog: each keeps a file.
TEST_F(QtPrintTest, TheAnalysisWindowsThreeDocumentsGoToThreeFiles) {
  ShowAnalysisWindow();
  const fs::path chosen = folder_ / "analysis.pdf";

  QtUser::AnswerNextPrintDialog(chosen.string());
  Form26->BtnPRINT->Click();
  ASSERT_EQ(Files(folder_), (std::vector<std::string>{"analysis-2.pdf", "analysis-3.pdf", "analysis.pdf"}));
  const struct {
    const char* file;
    const char* holds;
    const char* lacks;
  } documents[] = {
      {"analysis.pdf", "PRIMER SENSE", "PRIMER ANTISENSE"},
      {"analysis-2.pdf", "PRIMER ANTISENSE", "COMPLEMENTARITY BETWEEN"},
      {"analysis-3.pdf", "COMPLEMENTARITY BETWEEN", "PRIMER SENSE"},
  };
  for (const auto& d : documents) {
    SCOPED_TRACE(d.file);
    const std::string text = PdfText(folder_ / d.file);
    EXPECT_NE(text.find(d.holds), std::string::npos) << text;
    EXPECT_EQ(text.find(d.lacks), std::string::npos) << text;
    EXPECT_EQ(PdfTitle(folder_ / d.file), "Print");
  }
  EXPECT_NE(PdfText(chosen).find("ACGTTGCAAC"), std::string::npos);

  // The next print offers the chosen file and starts again there (Qt's dialog asks
  // before overwriting it).
  Form26->Edit1->SetText("TTTTCCCCGG");
  QtUser::AnswerNextPrintDialog(chosen.string());
  QtUser::AnswerNextMessage(IDYES);
  Form26->BtnPRINT->Click();
  EXPECT_EQ(QtUser::LastPrintDialogFile(), chosen.string());
  EXPECT_EQ(Files(folder_).size(), 3u);
  EXPECT_NE(PdfText(chosen).find("TTTTCCCCGG"), std::string::npos);
  EXPECT_NE(PdfText(folder_ / "analysis-2.pdf").find("PRIMER ANTISENSE"), std::string::npos);
  Form26 = nullptr;
}

// Numbers go before the extension, or at the end of a name without one; a new
// print dialog or a new file for SetPrintToPdf starts at the chosen file again.
TEST_F(QtPrintTest, EachPrintActionNumbersItsDocumentsFromTheChosenFile) {
  const struct {
    const char* chosen;
    std::vector<std::string> files;  // of documents 1, 2, 3
  } cases[] = {
      {"report.pdf", {"report.pdf", "report-2.pdf", "report-3.pdf"}},
      {"Report.PDF", {"Report.PDF", "Report-2.PDF", "Report-3.PDF"}},
      {"report", {"report", "report-2", "report-3"}},
      {"v1.2/report", {"v1.2/report", "v1.2/report-2", "v1.2/report-3"}},
      {".pdf", {".pdf", ".pdf-2", ".pdf-3"}},
  };
  const char* const titles[] = {"First", "Second", "Third"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    fs::create_directories(folder_ / "v1.2");
    const fs::path chosen = folder_ / c.chosen;
    // The environment's path (QUENVAR_PRINT_PDF) and the dialog's printer number alike.
    for (const bool dialog : {false, true}) {
      SCOPED_TRACE(dialog ? "print dialog" : "SetPrintToPdf");
      if (dialog) {
        qtws::SetPrintToPdf(Desktop(), "");
        QtUser::AnswerNextPrintDialog(chosen.string());
        ws::PrintDialogRequest request;
        ASSERT_TRUE(Desktop().PrintDialog(request));
      } else {
        qtws::SetPrintToPdf(Desktop(), chosen.string());
      }
      for (int i = 0; i < 3; ++i) PrintJob(titles[i], std::string("Document ") + titles[i]);
      for (int i = 0; i < 3; ++i) {
        const fs::path file = folder_ / c.files[static_cast<std::size_t>(i)];
        ASSERT_TRUE(fs::exists(file)) << file;
        EXPECT_EQ(PdfTitle(file), titles[i]);
        EXPECT_NE(PdfText(file).find(std::string("Document ") + titles[i]), std::string::npos);
        fs::remove(file);
      }
    }
  }

  fs::remove(folder_ / "v1.2");
  // SetPrintToPdf's file, a dialog between two documents: the second starts again.
  const fs::path chosen = folder_ / "again.pdf";
  qtws::SetPrintToPdf(Desktop(), chosen.string());
  PrintJob("One", "Document one");
  QtUser::AnswerNextPrintDialog((folder_ / "unused.pdf").string());
  ws::PrintDialogRequest request;
  ASSERT_TRUE(Desktop().PrintDialog(request));
  PrintJob("Two", "Document two");
  EXPECT_EQ(Files(folder_), std::vector<std::string>{"again.pdf"});
  EXPECT_EQ(PdfTitle(chosen), "Two");
}

// The words of a PDF's first page with their boxes, in points.
struct PlacedWord {
  double x_min = 0, y_min = 0, x_max = 0, y_max = 0;
  std::string text;
};
std::vector<PlacedWord> FirstPageWords(const fs::path& pdf) {
  const std::string xml = CommandOutput("pdftotext -bbox -f 1 -l 1 '" + pdf.string() + "' -");
  std::vector<PlacedWord> words;
  for (std::size_t at = xml.find("<word "); at != std::string::npos; at = xml.find("<word ", at + 1)) {
    PlacedWord w;
    const int read = std::sscanf(xml.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">",
                                 &w.x_min, &w.y_min, &w.x_max, &w.y_max);
    if (read != 4) continue;
    const std::size_t text = xml.find('>', at) + 1;
    w.text = xml.substr(text, xml.find("</word>", text) - text);
    words.push_back(w);
  }
  return words;
}

// A line longer than the page wraps at the printable width: A4 less a border of
// 1/6 inch (12 points) that printers can print. The windows' report fonts give
// 97 characters a line (the analysis and single-sequence windows, 10 points) and
// 84 (the main window's 15 pixels, its length-polymorphism rows whole).
TEST_F(QtPrintTest, ALongLineWrapsAtThePrintableWidthOfThePage) {
  const struct {
    const char* name;
    int font_height;  // pixels
    std::size_t per_line;
  } rows[] = {
      {"analysis and single-sequence windows", 13, 97},
      {"main window", 15, 84},
  };
  constexpr double kBorder = 12, kPageWidth = 595.28;
  const fs::path chosen = folder_ / "wide.pdf";
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    qtws::SetPrintToPdf(Desktop(), chosen.string());
    ws::PrintJob job;
    job.title = "Wide";
    job.font = {"Courier New", row.font_height};
    std::string digits;
    for (int i = 0; i < 135; ++i) digits += static_cast<char>('0' + i % 10);
    job.lines = {digits};
    Desktop().Print(job);
    ASSERT_EQ(PdfInfo(chosen, "Page size"), "595 x 842 pts (A4)");
    const std::vector<PlacedWord> words = FirstPageWords(chosen);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].text, digits.substr(0, row.per_line));
    EXPECT_EQ(words[1].text, digits.substr(row.per_line));
    EXPECT_NEAR(words[0].x_min, kBorder, 0.01);
    EXPECT_NEAR(words[0].y_min, kBorder, 0.5);
    EXPECT_NEAR(words[1].x_min, kBorder, 0.01);
    // The line fills the printable width: one more character would pass the border.
    const double advance = (words[0].x_max - words[0].x_min) / static_cast<double>(row.per_line);
    EXPECT_LE(words[0].x_max, kPageWidth - kBorder);
    EXPECT_GT(words[0].x_max + advance, kPageWidth - kBorder);
  }
}

// A result row holds its record's line break: on paper the record starts a line.
TEST_F(QtPrintTest, ALineBreakInsideALineStartsANewLineOnPaper) {
  const fs::path chosen = folder_ / "rows.pdf";
  qtws::SetPrintToPdf(Desktop(), chosen.string());
  PrintJob("Rows", "CGTA;\r\nSeq2>;\nSeq3>;\rSeq4>;");
  EXPECT_EQ(PdfText(chosen).substr(0, 26), "CGTA;\nSeq2>;\nSeq3>;\nSeq4>;");
}

// A document that cannot be written whole raises the printer error with the
// reason, and leaves no part of itself behind; a device stays where it is.
TEST_F(QtPrintTest, ADocumentThatCannotBeWrittenWholeRaisesThePrinterError) {
  testing::FullFileSystem full;
  if (!full.Available()) GTEST_SKIP() << full.WhyNot();
  ws::PrintJob job;
  job.title = "Primer";
  job.font = {"Courier New", 13};
  // Random bases compress badly: the document is larger than the room left.
  std::uint32_t state = 12345;
  for (int i = 0; i < 4000; ++i) {
    std::string line;
    for (int k = 0; k < 70; ++k) line += "ACGT"[(state = state * 1664525u + 1013904223u) >> 30];
    job.lines.push_back(line);
  }
  const fs::path report = fs::path(full.Folder()) / "report.pdf";
  const struct {
    const char* name;
    std::string path;
    off_t room;  // left on the file system
  } rows[] = {
      {"a disk that fills up on the way", report.string(), 64 << 10},
      {"a full disk", report.string(), 0},
      {"a full device", "/dev/full", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    full.Leave(row.room);
    qtws::SetPrintToPdf(Desktop(), row.path);
    std::string message = "no error";
    try {
      Desktop().Print(job);
    } catch (const EPrinter& error) {
      message = error.Message();
    }
    EXPECT_EQ(message, "The document could not be written to \"" + row.path + "\": No space left on device");
    EXPECT_EQ(Files(full.Folder()), std::vector<std::string>{"filler"});
  }
  EXPECT_TRUE(fs::exists("/dev/full"));

  // The same document fits where there is room.
  const fs::path fits = folder_ / "report.pdf";
  qtws::SetPrintToPdf(Desktop(), fits.string());
  Desktop().Print(job);
  EXPECT_GT(fs::file_size(fits), std::uintmax_t{64 << 10});
  EXPECT_EQ(PdfText(fits).substr(0, 70), job.lines[0]);
}

// The window shows the failed print in its error box.
TEST_F(QtPrintTest, TheWindowShowsAFailedPrint) {
  testing::FullFileSystem full;
  if (!full.Available()) GTEST_SKIP() << full.WhyNot();
  ShowAnalysisWindow();
  const fs::path chosen = fs::path(full.Folder()) / "analysis.pdf";
  QtUser::AnswerNextPrintDialog(chosen.string());
  QtUser::AnswerNextMessage(IDOK);
  QtUser::Click(Form26->BtnPRINT);
  EXPECT_EQ(QtUser::LastMessageText(),
            "The document could not be written to \"" + chosen.string() + "\": No space left on device");
  EXPECT_EQ(Files(full.Folder()), std::vector<std::string>{"filler"});
  Form26 = nullptr;
}

}  // namespace
}  // namespace quenvar
