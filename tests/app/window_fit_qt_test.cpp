// The four windows on the Qt widgetset, on the screen the test runs with (the
// offscreen platform's screen, set per test run), in English and in Spanish:
// no visible control covers another unless the window is built that way, every
// visible control can be scrolled into view, and a window that fits its screen
// shows no scroll bar. A label counts by the words it draws, measured in its
// font, so that a box in the blanks of a caption passes and a box on a word,
// or touching it, fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "analysis/primersanalysis_form26.h"
#include "multisequence/bestsnpolprimers_form28.h"
#include "multisequence/primers2sequences_form33.h"
#include "platform/qt/qt_user.h"
#include "platform/vcl/registry.h"
#include "singlesequence/primers_form23.h"

namespace quenvar {
namespace {

using qtws::QtUser;

// The gap a word of a caption keeps from any other control.
constexpr int kWordGap = 2;

// Pairs the windows' own design puts one over the other: (window, control,
// other), where the other is a control or anything inside it.
struct Intended {
  const char* window;
  const char* control;
  const char* other;
};
const Intended kIntended[] = {
    // The header bands carry the flags, the command row and the date label.
    {"*", "Cabecera", "*"},
    // The file list covers the old repeat caption that nothing reads.
    {"Form33", "Label27", "ListFiles"},
    // The analysis window's help text reaches 12 pixels into the panels and the
    // first list title; they lie above it and its three lines end before them.
    {"Form26", "Memo2", "Panel4"},
    {"Form26", "Memo2", "SmoothLabel3"},
    // The list titles are taller than their spacing, each reaching under the
    // next, and each is overlaid by its list's scroll box.
    {"Form26", "SmoothLabel3", "SmoothLabel5"},
    {"Form26", "SmoothLabel5", "SmoothLabel4"},
    {"Form26", "SmoothLabel3", "ScrollBox1"},
    {"Form26", "SmoothLabel5", "ScrollBox3"},
    {"Form26", "SmoothLabel4", "ScrollBox2"},
};

bool Inside(const TControl* c, const TControl* container) {
  for (; c; c = c->Parent()) {
    if (c == container) return true;
  }
  return false;
}

bool IsIntended(const TCustomForm* form, const TControl* a, const TControl* b) {
  for (const auto& i : kIntended) {
    if (std::string(i.window) != "*" && form->Name() != i.window) continue;
    for (const auto& [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
      const TControl* first = nullptr;
      for (const TControl* c = x; c && !first; c = c->Parent()) {
        if (c->Name() == i.control) first = c;
      }
      if (!first) continue;
      if (std::string(i.other) == "*") return true;
      for (const TControl* c = y; c; c = c->Parent()) {
        if (c->Name() == i.other) return true;
      }
    }
  }
  return false;
}

struct Box {
  const TControl* control;
  std::string what;  // the control's name, and the word for a label
  ws::Rect r;        // in the form's client area, clipped by the containers
  bool word = false;
};

ws::Rect Intersect(const ws::Rect& a, const ws::Rect& b) {
  const int left = std::max(a.left, b.left), top = std::max(a.top, b.top);
  const int right = std::min(a.left + a.width, b.left + b.width);
  const int bottom = std::min(a.top + a.height, b.top + b.height);
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

bool Empty(const ws::Rect& r) { return r.width <= 0 || r.height <= 0; }

// A control that covers its whole container is the container's backdrop (the
// titles that fill the primer panels and the example column). Scaling rounds
// each edge on its own, so a backdrop can end a pixel short.
bool FillsItsContainer(const TControl* c) {
  constexpr int kRounding = 1;
  const TControl* parent = c->Parent();
  if (!parent || dynamic_cast<const TCustomForm*>(parent)) return false;
  return c->Left() <= 0 && c->Top() <= 0 && c->Left() + c->Width() + kRounding >= parent->Width() &&
         c->Top() + c->Height() + kRounding >= parent->Height();
}

// Controls that follow the window's far edges rather than ask it for room.
bool FollowsTheWindow(const TControl* c) {
  return (c->Anchors() & (akTop | akBottom)) != akTop || (c->Anchors() & (akLeft | akRight)) != akLeft;
}

// The visible controls of a container, those of a scroll box's content left out.
void Collect(const TWinControl* container, int x, int y, const ws::Rect& clip, std::vector<Box>& out) {
  for (int i = 0; i < container->ControlCount(); ++i) {
    const TControl* c = container->Controls(i);
    if (!c->Visible()) continue;
    const ws::Rect whole{x + c->Left(), y + c->Top(), c->Width(), c->Height()};
    const ws::Rect shown = Intersect(whole, clip);
    if (Empty(shown)) continue;
    if (dynamic_cast<const TLabel*>(c)) {
      // One box per word: where the word's glyphs lie in the label's font.
      const std::string& text = c->Caption();
      std::size_t start = 0;
      while ((start = text.find_first_not_of(' ', start)) != std::string::npos) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const int from = QtUser::TextWidth(c, text.substr(0, start));
        const int to = QtUser::TextWidth(c, text.substr(0, end));
        out.push_back({c, c->Name() + " \"" + text.substr(start, end - start) + "\"",
                       {whole.left + from, whole.top, to - from, whole.height}, true});
        start = end;
      }
      continue;
    }
    out.push_back({c, c->Name(), shown});
    const auto* win = dynamic_cast<const TWinControl*>(c);
    if (win && !dynamic_cast<const TScrollBox*>(c)) Collect(win, whole.left, whole.top, shown, out);
  }
}

std::string Describe(const ws::Rect& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + "; " + std::to_string(r.width) + " x " +
         std::to_string(r.height) + ")";
}

// Failures of one window in its current language.
void CheckWindow(TCustomForm* form) {
  QtUser::ProcessEvents();
  std::vector<Box> boxes;
  const auto client = QtUser::ClientSize(form);
  Collect(form, 0, 0, {-1000000, -1000000, 2000000, 2000000}, boxes);

  for (std::size_t i = 0; i < boxes.size(); ++i) {
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const Box& a = boxes[i];
      const Box& b = boxes[j];
      if (a.control == b.control || Inside(a.control, b.control) || Inside(b.control, a.control)) continue;
      if (FillsItsContainer(a.control) && Inside(b.control, a.control->Parent())) continue;
      if (FillsItsContainer(b.control) && Inside(a.control, b.control->Parent())) continue;
      if (IsIntended(form, a.control, b.control)) continue;
      // A word also fails when it touches the other control.
      const int gap = a.word || b.word ? kWordGap : 0;
      ws::Rect grown = a.r;
      grown.left -= gap;
      grown.width += 2 * gap;
      if (!Empty(Intersect(grown, b.r))) {
        ADD_FAILURE() << a.what << " " << Describe(a.r) << " and " << b.what << " " << Describe(b.r) << " overlap";
      }
    }
  }

  const ws::Rect reachable{0, 0, client.width, client.height};
  for (const Box& b : boxes) {
    bool follows = false;
    for (const TControl* c = b.control; c && c != form; c = c->Parent()) {
      follows = follows || FollowsTheWindow(c) || FillsItsContainer(c);
    }
    if (follows) continue;
    const ws::Rect in = Intersect(b.r, reachable);
    if (in.left != b.r.left || in.top != b.r.top || in.width != b.r.width || in.height != b.r.height) {
      ADD_FAILURE() << b.what << " " << Describe(b.r) << " lies outside the client area of "
                    << client.width << " x " << client.height;
    }
  }
}

class WindowFitQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegistryStore::Instance().SetFile("");
    Form23 = nullptr;
    Form26 = nullptr;
    Form28 = nullptr;
    Form33 = nullptr;
    app = std::make_unique<TApplication>(&QtUser::Desktop());
    app->Title = "Quenvar";
    app->CreateForm(Form33);
    app->CreateForm(Form23);
    app->CreateForm(Form28);
    app->CreateForm(Form26);
    screen = std::to_string(Screen->Width()) + "x" + std::to_string(Screen->Height());
  }
  void TearDown() override {
    app.reset();
    Form23 = nullptr;
    Form26 = nullptr;
    Form28 = nullptr;
    Form33 = nullptr;
  }

  // Shows the window and checks it in English, then in Spanish.
  void CheckBothLanguages(TCustomForm* form, const std::function<void(bool spanish)>& switch_language) {
    form->Show();
    for (const bool spanish : {false, true}) {
      SCOPED_TRACE(std::string(form->Name()) + " " + screen + (spanish ? " es" : " en"));
      switch_language(spanish);
      CheckWindow(form);
      QtUser::SaveShot(form, form->Name() + "-" + screen + (spanish ? "-es" : "-en"));
    }
    form->Hide();
  }

  std::unique_ptr<TApplication> app;
  std::string screen;
};

TEST_F(WindowFitQtTest, MainWindow) {
  CheckBothLanguages(Form33, [](bool spanish) { QtUser::Click(spanish ? Form33->BitEspanol : Form33->BitEnglish); });
  // The lowest lists come into view, scrolled to where the screen is short.
  Form33->Show();
  EXPECT_TRUE(QtUser::ScrollIntoView(Form33->LBSame));
  EXPECT_TRUE(QtUser::ScrollIntoView(Form33->LBSameAS));
  EXPECT_TRUE(QtUser::ScrollIntoView(Form33->BtnPRIMERS));
}

TEST_F(WindowFitQtTest, SingleSequenceWindow) {
  CheckBothLanguages(Form23, [](bool spanish) { QtUser::Click(spanish ? Form23->BitEspanol : Form23->BitEnglish); });
}

TEST_F(WindowFitQtTest, AnalysisWindow) {
  CheckBothLanguages(Form26, [](bool spanish) {
    // The window turns Spanish from the other windows' flags, and never back.
    if (!spanish) return;
    Form33->LabelLanguaje->SetCaption("Es");
    Form26->ButtonIDIOMA->Click();
  });
}

TEST_F(WindowFitQtTest, ReportWindow) {
  // Nothing switches the report window's language; it is checked as it opens.
  CheckBothLanguages(Form28, [](bool) {});
}

// Where the window fits its screen, it shows its client area as the layout
// gives it, without scroll bars; where it does not, it scrolls.
TEST_F(WindowFitQtTest, ScrollBarsOnlyWhereTheWindowDoesNotFit) {
  for (TCustomForm* form : std::vector<TCustomForm*>{Form33, Form23, Form26, Form28}) {
    SCOPED_TRACE(form->Name() + " " + screen);
    form->Show();
    QtUser::ProcessEvents();
    const auto view = QtUser::ViewSize(form);
    const auto range = form->ScrollRange();
    const bool fits = range.width <= view.width && range.height <= view.height;
    const auto bars = QtUser::ScrollBarsShown(form);
    EXPECT_EQ(bars.first || bars.second, !fits) << "view " << view.width << " x " << view.height << ", range "
                                                << range.width << " x " << range.height;
    if (fits) {
      const auto client = QtUser::ClientSize(form);
      EXPECT_EQ(client.width, view.width);
      EXPECT_EQ(client.height, view.height);
    }
    form->Hide();
  }
}

// A window in its normal state that the layout makes larger than the screen
// is placed and sized within it, and scrolls to what it cannot show.
TEST_F(WindowFitQtTest, ALargeNormalWindowStaysOnTheScreen) {
  auto* form = new TForm(app.get());
  app->Adopt(std::unique_ptr<TCustomForm>(form));
  form->SetBounds(200, 100, 3000, 2000);
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  edit->SetBounds(2900, 1900, 80, 22);
  form->Show();
  QtUser::ProcessEvents();
  const auto window = QtUser::Geometry(form);
  EXPECT_GE(window.left, 0);
  EXPECT_GE(window.top, 0);
  EXPECT_LE(window.left + window.width, Screen->Width());
  EXPECT_LE(window.top + window.height, Screen->Height());
  EXPECT_EQ(QtUser::ScrollBarsShown(form), std::make_pair(true, true));
  EXPECT_TRUE(QtUser::ScrollIntoView(edit));
}

}  // namespace
}  // namespace quenvar
