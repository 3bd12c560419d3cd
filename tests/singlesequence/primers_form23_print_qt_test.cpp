// The single-sequence window's print on the Qt widgetset (offscreen), to PDF
// files through Qt's print dialog: the report of the example's pairs, then the
// map of the selected pair on a page of its own, as wide as the printable area
// with its aspect kept. Read back with pdftotext, pdfinfo and pdfimages. With
// QUENVAR_SHOT_DIR set, the two PDFs are kept there for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "example_template.h"
#include "platform/qt/command_output.h"
#include "platform/qt/qt_user.h"
#include "singlesequence/pair_search.h"
#include "singlesequence/primers_form23.h"
#include "singlesequence/sequence_display.h"
#include "toolkit/search_text.h"

namespace quenvar {
namespace {

namespace fs = std::filesystem;
using qtws::QtUser;

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

std::string PdfInfo(const fs::path& pdf, const std::string& key) {
  const std::string info = CommandOutput("pdfinfo " + Quoted(pdf));
  const auto at = info.find(key + ":");
  if (at == std::string::npos) return "";
  const auto start = info.find_first_not_of(' ', at + key.size() + 1);
  return info.substr(start, info.find('\n', start) - start);
}

// One image placed in a PDF: its pixels and its resolution on the page.
struct PlacedImage {
  int page = 0, width = 0, height = 0, x_ppi = 0, y_ppi = 0;
};
std::vector<PlacedImage> Images(const fs::path& pdf) {
  std::istringstream list(CommandOutput("pdfimages -list " + Quoted(pdf)));
  std::vector<PlacedImage> images;
  std::string line;
  std::getline(list, line);
  std::getline(list, line);  // the two header lines
  while (std::getline(list, line)) {
    std::istringstream row(line);
    PlacedImage image;
    std::string num, type, color, comp, bpc, enc, interp, object, id;
    row >> image.page >> num >> type >> image.width >> image.height >> color >> comp >> bpc >> enc >> interp >>
        object >> id >> image.x_ppi >> image.y_ppi;
    if (type == "image") images.push_back(image);
  }
  return images;
}

TEST(SingleWindowPrintQtTest, TheReportAndTheMapOfASelectedPairGoToTwoPdfs) {
  const char* shots = std::getenv("QUENVAR_SHOT_DIR");
  const fs::path folder = shots && *shots ? fs::path(shots)
                                          : fs::temp_directory_path() / ("quenvar_form23_print_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path chosen = folder / "single-window-report.pdf";
  const fs::path map_pdf = folder / "single-window-report-2.pdf";
  fs::remove(chosen);
  fs::remove(map_pdf);

  Form23 = nullptr;
  auto app = std::make_unique<TApplication>(&QtUser::Desktop());
  app->Title = "Quenvar";
  app->Adopt(std::make_unique<TForm>(app.get()));
  auto* f = new TForm23(app.get());
  Form23 = f;
  app->Adopt(std::unique_ptr<TCustomForm>(f));
  f->Show();

  const std::string sequence = kExampleTemplate;
  std::string text;
  for (const std::string& line : singlesequence::SequenceDisplayLines(sequence)) {
    text += (text.empty() ? "" : "\r\n") + line;
  }
  f->RichEdit1->SetText(sequence);
  f->RichEdit2->SetText(text);
  f->LabelOpen->Hide();
  f->EditFile->SetText("/home/user/example.vxl");
  f->EditLengthMin->SetText("450");
  f->EditLengthMax->SetText("500");
  auto rows = singlesequence::PairSearch(ToSearchText(sequence), singlesequence::test_support::ExampleConditions());
  const std::size_t pairs = rows.sense_rows.size();
  f->ListBoxSense->Items()->TakeLines(std::move(rows.sense_rows));
  f->ListBoxAntiSense->Items()->TakeLines(std::move(rows.antisense_rows));
  f->RadioSenseAS->SetChecked(true);
  QtUser::ProcessEvents();
  QtUser::SelectRow(f->ListBoxSense, 0);
  QtUser::ProcessEvents();
  ASSERT_EQ(f->Edit21->Text(), "TAGAGCACAGCTGTGCTT");

  QtUser::AnswerNextPrintDialog(chosen.string());
  QtUser::Click(f->ButtonPRINT);
  QtUser::ProcessEvents();

  // The report: its title, its lines and all the pairs.
  ASSERT_TRUE(fs::exists(chosen));
  EXPECT_EQ(PdfInfo(chosen, "Title"), "Primer");
  const std::string report = CommandOutput("pdftotext -layout " + Quoted(chosen) + " -");
  for (const char* expected : {"Quenvar-PRIMER DESIGN", "/home/user/example.vxl", "Sequence lenght= 1054",
                               "Amplified Segment= 450(MIN)-500(MAX)",
                               "1-AGCTGGCTCCATAACTTG       TAGAGCACAGCTGTGCTT-451"}) {
    EXPECT_NE(report.find(expected), std::string::npos) << expected;
  }
  EXPECT_NE(report.find(f->ListBoxSense->Items()->Get(static_cast<int>(pairs) - 1)), std::string::npos);
  EXPECT_FALSE(f->ButtonPRINT->Down());

  // The map: one page, one image of Image4's size, as wide as the printable
  // area (the page less Qt's default margins) and not stretched.
  ASSERT_TRUE(fs::exists(map_pdf));
  EXPECT_EQ(PdfInfo(map_pdf, "Pages"), "1");
  const std::vector<PlacedImage> images = Images(map_pdf);
  ASSERT_EQ(images.size(), 1u);
  const TCanvas* canvas = f->Image4->Canvas();
  EXPECT_EQ(images[0].width, canvas->Width());
  EXPECT_EQ(images[0].height, canvas->Height());
  EXPECT_NEAR(images[0].x_ppi, images[0].y_ppi, 1);
  // Page width in points, less the margins, against the image's width in points.
  std::istringstream size(PdfInfo(map_pdf, "Page size"));
  double page_width = 0;
  size >> page_width;
  const double placed = 72.0 * images[0].width / images[0].x_ppi;
  EXPECT_GT(placed, page_width * 0.8);
  EXPECT_LE(placed, page_width);
  EXPECT_EQ(PdfInfo(chosen, "Page size"), PdfInfo(map_pdf, "Page size"));  // both portrait

  Form23 = nullptr;
  app.reset();
  if (!(shots && *shots)) fs::remove_all(folder);
}

}  // namespace
}  // namespace quenvar
