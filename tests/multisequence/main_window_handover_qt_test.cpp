// The hand-over on the Qt widgetset: the new analysis window shows with the
// analysed primer, closing it (its Close button or the title bar) frees it and
// its widgets, and the logo reaches the page opener without a browser. With
// QUENVAR_SHOT_DIR set, the analysis window is also written there as a PPM.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "analysis/primersanalysis_form26.h"
#include "multisequence/primers2sequences_form33.h"
#include "platform/qt/qt_user.h"
#include "singlesequence/primers_form23.h"

namespace quenvar {
namespace {

using qtws::QtUser;

void WritePpm(const ws::PaintDevice& image, const std::string& path) {
  const auto size = image.Extent();
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << size.width << ' ' << size.height << "\n255\n";
  for (const std::uint32_t argb : image.Pixels()) {
    const char rgb[3] = {static_cast<char>(argb >> 16), static_cast<char>(argb >> 8), static_cast<char>(argb)};
    out.write(rgb, 3);
  }
}

int AnalysisWindowCount(const TApplication& app) {
  int count = 0;
  for (int i = 0; i < app.ComponentCount(); ++i) count += dynamic_cast<TForm26*>(app.Components(i)) ? 1 : 0;
  return count;
}

// The main window shown with one primer selected in its first list.
TForm33* ShowWithASelectedPrimer(TApplication& app) {
  app.Title = "Quenvar";
  Form23 = nullptr;
  Form26 = nullptr;
  auto* form = new TForm33(&app);
  Form33 = form;
  app.Adopt(std::unique_ptr<TCustomForm>(form));
  form->Show();
  form->LBSame->Items()->Add("ACGTACGTACGTACGTAC;Seq1>;");
  form->LBSame->SetItemIndex(0);
  form->EditLengthS->SetText("18");
  QtUser::ProcessEvents();
  return form;
}

TEST(MainWindowHandOverQtTest, TheNewWindowShowsAndClosingItFreesIt) {
  TApplication app(&QtUser::Desktop());
  TForm33* form = ShowWithASelectedPrimer(app);

  QtUser::AnswerNextMessage(IDYES);
  QtUser::Click(form->BitBtn7);
  QtUser::ProcessEvents();
  EXPECT_EQ(QtUser::LastMessageText(), "Do you want to analyze the selected primer?");
  ASSERT_NE(Form26, nullptr);
  TForm26* first = Form26;
  EXPECT_TRUE(QtUser::WidgetVisible(first));
  EXPECT_EQ(QtUser::ShownText(first->Edit1), "ACGTACGTACGTACGTAC");
  EXPECT_EQ(QtUser::ShownText(first->Edit2), "18");
  EXPECT_GT(QtUser::ListRows(first->ListBox1), 0);
  if (const char* dir = std::getenv("QUENVAR_SHOT_DIR")) {
    WritePpm(*QtUser::Grab(first), std::string(dir) + "/handover-analysis-window.ppm");
  }

  // A second window beside the first; closed from inside its own Close click.
  QtUser::AnswerNextMessage(IDNO);
  QtUser::Click(form->BitBtn7);
  QtUser::ProcessEvents();
  TForm26* second = Form26;
  ASSERT_NE(second, first);
  EXPECT_EQ(AnalysisWindowCount(app), 2);
  QtUser::Click(second->ButtonCERRAR);
  QtUser::ProcessEvents();
  EXPECT_EQ(AnalysisWindowCount(app), 1);
  EXPECT_EQ(Form26, first);
  EXPECT_TRUE(QtUser::WidgetVisible(first));

  // The first from its title bar.
  QtUser::CloseWindow(first);
  QtUser::ProcessEvents();
  EXPECT_EQ(AnalysisWindowCount(app), 0);
  EXPECT_EQ(Form26, nullptr);
  EXPECT_TRUE(QtUser::WidgetVisible(form));

  std::vector<std::string> pages;
  form->OpenWebPage = [&pages](const String& address) {
    pages.push_back(address);
    return true;
  };
  QtUser::Click(form->ImageZev);
  QtUser::ProcessEvents();
  EXPECT_EQ(pages.size(), 1u);

  form->Hide();
  Form33 = nullptr;
}

// A Spanish window asks with Spanish buttons, and "Sí" analyses.
TEST(MainWindowHandOverQtTest, ASpanishWindowAsksWithSpanishButtons) {
  TApplication app(&QtUser::Desktop());
  TForm33* form = ShowWithASelectedPrimer(app);
  QtUser::Click(form->BitEspanol);

  QtUser::AnswerNextMessage(std::string("S\u00ed"));
  QtUser::Click(form->BitBtn7);
  QtUser::ProcessEvents();
  EXPECT_EQ(QtUser::LastMessageText(), "\u00bfQuiere analizar el cebador seleccionado?");
  EXPECT_EQ(QtUser::LastMessageButtons(), "S\u00ed|No");
  ASSERT_NE(Form26, nullptr);
  EXPECT_EQ(QtUser::ShownText(Form26->Edit1), "ACGTACGTACGTACGTAC");

  form->Hide();
  Form33 = nullptr;
}

}  // namespace
}  // namespace quenvar
