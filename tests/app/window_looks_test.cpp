// What the stored layouts give the smooth controls of the four windows: each
// window is created (its layout read by the real reader) and every smooth
// control on it is described in one line and compared with a table.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "analysis/primersanalysis_form26.h"
#include "multisequence/bestsnpolprimers_form28.h"
#include "multisequence/primers2sequences_form33.h"
#include "singlesequence/primers_form23.h"
#include "support/headless_fixture.h"

namespace quenvar {
namespace {

// Gives a colour as its word where the map knows it and otherwise as a dollar sign with at least
// six hex digits. The digits follow TColor's blue, green, red order, so $0080FF in the tables
// below is an orange, not a blue.
std::string Hex(TColor c) {
  static const std::map<TColor, std::string> kNames = {
      {clWhite, "white"}, {clSkyBlue, "sky"}, {clLime, "lime"}, {clBlue, "blue"}, {clGreen, "green"},
      {clSilver, "silver"}, {clMoneyGreen, "money"}, {clNone, "none"}};
  const auto it = kNames.find(c);
  if (it != kNames.end()) return it->second;
  // The dollar sign, eight digits at the most and the terminator take ten bytes, so a colour with
  // its high byte set still fits.
  char text[16];
  std::snprintf(text, sizeof text, "$%06X", static_cast<unsigned>(c));
  return text;
}

// A value outside the four cases falls through to "?", which matches no row of the tables and so
// shows up as a failed comparison.
const char* LayoutName(TGDIPButtonLayout l) {
  switch (l) {
    case blPictureLeft: return "left";
    case blPictureRight: return "right";
    case blPictureBottom: return "bottom";
    case blPictureTop: return "top";
  }
  return "?";
}

const char* GradientName(TGradientType g) { return g == gtVertical ? "vertical" : g == gtHorizontal ? "horizontal" : "other"; }

// The enumeration value is itself the index, so the names must stay in the order in which the
// enumeration declares its values.
const char* LocationName(TSmoothLabelLocation l) {
  static const char* const kNames[] = {"TopLeft", "TopCenter", "TopRight", "CenterLeft", "CenterCenter",
                                       "CenterRight", "BottomLeft", "BottomCenter", "BottomRight", "Custom"};
  return kNames[l];
}

// The caption is written even for a hidden badge, so the tables also pin down the stored '0' of
// badges that do not show.
std::string Badge(TSmoothButtonStatusBase& s) {
  return "badge '" + s.Caption() + (s.Visible() ? "' shown" : "' hidden");
}

// One line per smooth control: the properties the layouts are to give it.
std::string Describe(TComponent* c) {
  // The casts are tried in turn and the first that succeeds chooses the wording, so a class
  // derived from another one tested here has to come before its base.
  if (auto* b = dynamic_cast<TSmoothToggleButton*>(c)) {
    // The two pictures are looked at separately: "up" alone means that no pressed picture is
    // stored, "up+down" that both are.
    std::string pictures = b->Picture().Empty() ? "none" : "up";
    if (!b->PictureDown().Empty()) pictures += "+down";
    return "toggle bevel " + std::to_string(b->BevelWidth()) + " " + Hex(b->BevelColor()) + "/" +
           Hex(b->BevelColorDown()) + ", face " + Hex(b->Color()) + " border " + Hex(b->BorderColor()) + "/" +
           Hex(b->BorderInnerColor()) + ", picture " + LayoutName(b->Appearance.Layout()) + " " + pictures + ", " +
           Badge(b->Status);
  }
  // The bevel colour is printed even when the bevel is off, which is why a row can read "push flat
  // blue".
  if (auto* b = dynamic_cast<TSmoothButton*>(c)) {
    return std::string("push ") + (b->Shadow() ? "shadow " : "") + (b->Bevel() ? "bevel " : "flat ") +
           Hex(b->BevelColor()) + ", face " + Hex(b->Color()) + ", " + Badge(b->Status);
  }
  if (auto* l = dynamic_cast<TSmoothLabel*>(c)) {
    // Of the caption's colours only the end colour goes into the line, so a change to the start
    // colour of a label would not fail these tests.
    const TFont& f = l->Caption.Font;
    std::string text = "label " + f.Name() + " " + std::to_string(f.Height()) + "px " + Hex(l->Caption.ColorEnd()) +
                       " " + LocationName(l->Caption.Location()) + " " + GradientName(l->Caption.GradientType());
    // A transparent label ends here, leaving its fill and shadow out of the comparison.
    if (l->Transparent()) return text + ", transparent";
    TGDIPFill& fill = l->Fill();
    // A shadow without a colour counts as 0 whatever its offset, so "shadow 5" tells that a colour
    // is set as well as an offset of 5.
    return text + ", fill " + Hex(fill.Color()) + "->" + Hex(fill.ColorTo()) + " " + GradientName(fill.GradientType()) +
           " shadow " + std::to_string(fill.ShadowColor() == clNone ? 0 : fill.ShadowOffset());
  }
  if (auto* p = dynamic_cast<TSmoothPanel*>(c)) {
    TGDIPFill& fill = p->Fill();
    return "panel " + Hex(fill.Color()) + "->" + Hex(fill.ColorTo()) + " " + GradientName(fill.GradientType()) +
           ", mirror " + Hex(fill.ColorMirror()) + "->" + Hex(fill.ColorMirrorTo()) + " " +
           GradientName(fill.GradientMirrorType()) + ", border " + Hex(fill.BorderColor()) + ", caption " +
           Hex(p->Caption.ColorStart()) + "->" + Hex(p->Caption.ColorEnd()) + " line " + Hex(p->Caption.LineColor());
  }
  // The empty text marks a component that is none of the smooth kinds; ExpectLooks skips it.
  return {};
}

using Looks = std::map<std::string, std::string>;

// Every smooth control of the window is in the table, and looks as it says.
void ExpectLooks(TComponent& form, const Looks& expected) {
  // Compares in both directions: the first loop over the table finds missing or changed controls,
  // the second finds controls that the table does not list.
  Looks seen;
  for (int i = 0; i < form.ComponentCount(); ++i) {
    TComponent* c = form.Components(i);
    if (const std::string d = Describe(c); !d.empty()) seen[c->Name()] = d;
  }
  for (const auto& [name, look] : expected) {
    SCOPED_TRACE(name);
    // The count is asked first because operator[] would add an empty entry for an absent name;
    // "(missing)" then tells an absent control from one that looks different.
    EXPECT_EQ(seen.count(name) ? seen[name] : "(missing)", look);
  }
  for (const auto& [name, look] : seen) {
    EXPECT_TRUE(expected.count(name)) << name << " is not in the table: " << look;
  }
}

// These texts are shared by several rows and must match Describe letter for letter, spaces and
// commas included. In "lime/blue" the first colour is the bevel at rest and the second the bevel
// when pressed.
const std::string kSearch = "toggle bevel 10 lime/blue, face sky border sky/sky, picture right up, badge '0' hidden";
const std::string kReset =
    "toggle bevel 10 sky/$0080FF, face sky border sky/sky, picture right up+down, badge '0' hidden";
const std::string kAnalysis =
    "toggle bevel 10 lime/$0080FF, face sky border sky/sky, picture right up+down, badge '0' hidden";
const std::string kFile =
    "toggle bevel 10 sky/$0080FF, face silver border silver/silver, picture right up+down, badge '0' hidden";
const std::string kClose =
    "toggle bevel 10 white/$0080FF, face silver border silver/silver, picture right up+down, badge '0' hidden";
const std::string kPanel =
    "panel $FAF1E9->$EDD8C7 vertical, mirror $EDD8C7->$FFF2E7 vertical, border $E3B28D, caption $B0721C->$9F661A "
    "line $B0721C";
// Starts after the font size, with its own leading space, so that a row joins it to a prefix such
// as "label Tahoma 29px". It is a std::string because two character literals cannot be added.
const std::string kHeader = " blue TopLeft vertical, fill white->$F5D8B0 vertical shadow 5";

class WindowLooksTest : public testing::HeadlessTest {
 protected:
  // The base set-up runs first, and the screen size is set before a test creates its window,
  // because the windows fit themselves to the screen: on 800 x 600 the start-up test expects the
  // main window's width of 1434 to become 889 and then 622.
  void SetUp() override {
    HeadlessTest::SetUp();
    ws.SetScreenSize(1920, 1080);
  }
  // The application takes ownership through Adopt, so the returned pointer is only borrowed and
  // must not be deleted. T has to be a form class whose constructor takes its owner.
  template <class T>
  T* Create() {
    auto* form = new T(app.get());
    app->Adopt(std::unique_ptr<TCustomForm>(form));
    return form;
  }
};

// Cabecera is written out here because its location is Custom, while kHeader says TopLeft;
// SmoothLabel4 differs from kHeader only in having no shadow.
TEST_F(WindowLooksTest, SingleSequenceWindow) {
  ExpectLooks(*Create<TForm23>(),
              {{"BtnPRIMERS", kSearch},
               {"BtnReset", kReset},
               {"ButtonPRINT", kFile},
               {"ButtonCERRAR", kClose},
               {"ButtonABRIR", kFile},
               {"ButtonSALVAR", kFile},
               {"SmoothButton1", "push shadow bevel green, face sky, badge '0' hidden"},
               {"SmoothButton2", "push shadow bevel green, face sky, badge '0' hidden"},
               {"SmoothButton3", "push shadow bevel blue, face silver, badge '0' hidden"},
               {"ButtonFindS", "push bevel green, face white, badge '0' hidden"},
               {"ButtonFindAS", "push bevel green, face white, badge '0' hidden"},
               {"SmoothPanel1", kPanel},
               {"PanelFind", kPanel},
               {"Cabecera", "label Tahoma 29px blue Custom vertical, fill white->$F5D8B0 vertical shadow 5"},
               {"SmoothLabelLength", "label Tahoma 13px blue CenterLeft vertical, transparent"},
               {"SmoothLabel3", "label Tahoma 12px green CenterLeft vertical, transparent"},
               {"SmoothLabel4", "label Tahoma 13px blue TopLeft vertical, fill white->$F5D8B0 vertical shadow 0"}});
}

// BtnAnalysis has its own text, as it differs from kSearch in the pressed bevel colour and in
// having a pressed picture. SmoothLabel1 and SmoothLabel2 are written out because their fills end
// in other colours than kHeader's.
TEST_F(WindowLooksTest, AnalysisWindow) {
  ExpectLooks(*Create<TForm26>(),
              {{"BtnAnalysis", kAnalysis},
               {"BtnReset", kReset},
               {"BtnPRINT", kFile},
               {"ButtonCERRAR", kClose},
               {"Cabecera", "label Tahoma 29px" + kHeader},
               {"SmoothLabel1", "label Tahoma 23px blue TopLeft vertical, fill white->money vertical shadow 5"},
               {"SmoothLabel2", "label Tahoma 23px blue TopLeft vertical, fill white->sky vertical shadow 5"},
               {"SmoothLabel3", "label Tahoma 20px" + kHeader},
               {"SmoothLabel4", "label Tahoma 20px" + kHeader},
               {"SmoothLabel5", "label Tahoma 20px" + kHeader}});
}

// Two rows are the whole table, so a smooth control added to this window fails the test until it
// gets a row.
TEST_F(WindowLooksTest, ReportWindow) {
  ExpectLooks(*Create<TForm28>(), {{"BtnPRINT", kFile}, {"ButtonCERRAR", kClose}});
}

// SmoothButton3 is flat and without a shadow here, unlike the control of the same name in the
// single-sequence window, so the two rows cannot share a text.
TEST_F(WindowLooksTest, MainWindow) {
  ExpectLooks(*Create<TForm33>(),
              {{"BtnPRIMERS", kSearch},
               {"BtnFindLP", kSearch},
               {"BtnReset", kReset},
               {"BtnPRINT", kFile},
               {"ButtonCERRAR", kClose},
               {"ButtonABRIR", kFile},
               {"SmoothButton3", "push flat blue, face silver, badge '0' hidden"},
               {"SmoothPanel1", kPanel},
               {"Cabecera", "label Tahoma 29px blue Custom vertical, fill white->$F5D8B0 vertical shadow 5"},
               {"SmoothLabelLength", "label Tahoma 16px blue CenterLeft vertical, transparent"},
               {"LabelAllPrimers", "label Tahoma 13px green CenterLeft vertical, transparent"},
               {"SmoothLabel2", "label Tahoma 12px blue TopCenter vertical, fill white->$F5D8B0 vertical shadow 5"}});
}

}  // namespace
}  // namespace quenvar
