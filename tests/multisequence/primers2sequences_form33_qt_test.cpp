// The main window on the Qt widgetset: in both languages the window shows its
// controls where the layout puts them, not a bare background. With
// QUENVAR_SHOT_DIR set, the grabbed window is also written there as
// main-window-<language>.ppm, for a person to look at.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "multisequence/primers2sequences_form33.h"
#include "platform/qt/qt_user.h"
#include "singlesequence/primers_form23.h"

namespace quenvar {
namespace {

using qtws::QtUser;

struct Region {
  const char* what;
  int x, y, width, height;
};

// Distinct colours in a region of the grabbed window.
int Colours(const ws::PaintDevice& image, const Region& r) {
  std::map<ws::Color, int> colours;
  for (int y = r.y; y < r.y + r.height; ++y) {
    for (int x = r.x; x < r.x + r.width; ++x) ++colours[image.Pixel(x, y)];
  }
  return static_cast<int>(colours.size());
}


TEST(MainWindowQtTest, BothLanguagesShowTheControls) {
  Form33 = nullptr;
  Form23 = nullptr;
  auto app = std::make_unique<TApplication>(&QtUser::Desktop());
  app->Title = "Quenvar";
  auto* form = new TForm33(app.get());
  Form33 = form;
  app->Adopt(std::unique_ptr<TCustomForm>(form));
  form->Show();
  QtUser::ProcessEvents();
  const Region regions[] = {{"header", 0, 0, 1130, 50},         {"input", 0, 52, 640, 250},
                            {"conditions", 648, 52, 482, 240},  {"lists", 0, 494, 1130, 300},
                            {"examples", form->Panel20->Left(), 52, 133, 300}};
  const struct {
    const char* language;
    TBitBtn* button;
    const char* prompt;
  } languages[] = {{"en", form->BitEnglish, "Open or paste at least two sequences of nucleotides"},
                   {"es", form->BitEspanol, "Abrir o pegar al menos dos secuencias de nucleótidos"}};
  for (const auto& l : languages) {
    SCOPED_TRACE(l.language);
    QtUser::Click(l.button);
    QtUser::RepaintWindow(form);
    EXPECT_EQ(QtUser::ShownText(form->LabelOpen), l.prompt);
    // The single-sequence button's caption breaks into lines within the column.
    std::string single = QtUser::ShownText(form->BitBtn2);
    EXPECT_NE(single.find('\n'), std::string::npos);
    for (char& c : single) c = c == '\n' ? ' ' : c;
    EXPECT_EQ(single, form->BitBtn2->Caption());
    const auto image = QtUser::Grab(form);
    for (const auto& r : regions) EXPECT_GE(Colours(*image, r), 3) << r.what;
    QtUser::SaveShot(form, std::string("main-window-") + l.language);
  }
  app.reset();
  Form33 = nullptr;
}

}  // namespace
}  // namespace quenvar
