// The main window on the Qt widgetset: in both languages the window shows its
// controls where the layout puts them, not a bare background. With
// QUENVAR_SHOT_DIR set, the grabbed window is also written there as
// main-window-<language>.ppm, for a person to look at. Numbers typed into the
// condition boxes, as the up-downs and the search read them.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "multisequence/primers2sequences_form33.h"
#include "platform/qt/qt_user.h"
#include "singlesequence/primers_form23.h"
#include "support/typed_conditions_qt.h"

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

class MainWindowQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form33 = nullptr;
    Form23 = nullptr;
    app_ = std::make_unique<TApplication>(&QtUser::Desktop());
    app_->Title = "Quenvar";
    form = new TForm33(app_.get());
    Form33 = form;
    app_->Adopt(std::unique_ptr<TCustomForm>(form));
    form->Show();
    QtUser::ProcessEvents();
  }
  void TearDown() override {
    app_.reset();
    Form33 = nullptr;
  }

  std::unique_ptr<TApplication> app_;
  TForm33* form = nullptr;
};

TEST_F(MainWindowQtTest, BothLanguagesShowTheControls) {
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
}

// A number typed into a box with an up-down is the up-down's position, which
// the arrows step from, and the search uses the repeat limit typed.
TEST_F(MainWindowQtTest, TypedNumbersReachTheUpDownsAndTheSearch) {
  testing::ClickThroughMessage(form, form->Button6);  // Species
  testing::ExpectTypedNumbersStepTheUpDowns({{form->UpDown3, form->EditLengthS},
                                             {form->UpDown5, form->EditGCS},
                                             {form->UpDown1, form->EdRangeGC},
                                             {form->UpDown4, form->TMvar},
                                             {form->UpDown2, form->EditRepeat},
                                             {form->UpDown10, form->EditRepeatDint}});

  testing::ClickThroughMessage(form, form->Button6);
  testing::TypeOver(form->EditRepeat, "99");
  QtUser::Click(form->BtnPRIMERS);
  QtUser::ProcessEvents();
  EXPECT_EQ(form->UpDown2->Position(), 99);
  EXPECT_GE(testing::LongestBaseRun(form->LBDifferent), 3);
}

// A double click on a search button and a click on the other search that
// reach the window while the search runs are dropped: it runs once and its
// rows stay. A click after it starts the next search.
TEST_F(MainWindowQtTest, ClicksDuringASearchAreDropped) {
  testing::ClickThroughMessage(form, form->Button3);  // Insertion/deletion
  int searches = 0;
  form->SearchRowBudget = [&] {
    if (++searches == 1) {
      QtUser::PostClick(form->BtnFindLP);
      QtUser::PostClick(form->BtnFindLP);
      QtUser::PostClick(form->BtnPRIMERS);
    }
    return RowBudget::ForThisMachine();
  };
  QtUser::Click(form->BtnFindLP);
  QtUser::ProcessEvents();
  EXPECT_EQ(searches, 1);
  EXPECT_TRUE(form->BtnFindLP->Down());
  EXPECT_TRUE(form->PanelDelIn->Visible());
  EXPECT_GT(form->ListBoxSense->Count(), 0);

  QtUser::PostClick(form->BtnPRIMERS);
  QtUser::ProcessEvents();
  EXPECT_EQ(searches, 2);
  EXPECT_TRUE(form->BtnPRIMERS->Down());
  EXPECT_FALSE(form->PanelDelIn->Visible());
}

}  // namespace
}  // namespace quenvar
