// Tests of a form's scroll range in the class library, driven through the
// headless widgetset: what the range counts, and that the window's peer hears
// of every change that moves it.
#include <gtest/gtest.h>

#include "support/headless_fixture.h"
#include "tests/platform/vcl/test_form.h"

namespace quenvar::testing {
namespace {

const char* const kLayout = R"(
object Form1: TTestForm
  ClientWidth = 400
  ClientHeight = 300
  object Edit1: TEdit
    Left = 10
    Top = 20
    Width = 100
    Height = 22
  end
  object List1: TListBox
    Left = 10
    Top = 200
    Width = 300
    Height = 420
  end
  object Header: TPanel
    Left = 0
    Top = 0
    Anchors = [akLeft, akTop, akRight]
    Width = 900
    Height = 40
  end
  object Column: TPanel
    Left = 700
    Top = 40
    Anchors = [akTop, akRight, akBottom]
    Width = 100
    Height = 2000
    object Inner: TEdit
      Left = 10
      Top = 1900
      Width = 50
      Height = 22
    end
  end
  object Hidden: TPanel
    Left = 0
    Top = 0
    Width = 5000
    Height = 5000
    Visible = False
  end
end
)";

class FormScrollTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    form = new TTestForm(app.get(), {}, kLayout);
    app->Adopt(std::unique_ptr<TCustomForm>(form));
    form->Show();
  }
  std::pair<int, int> PeerRanges() const {
    const auto* peer = ws.FindPeer("Form1");
    return {peer->state.scroll_h, peer->state.scroll_v};
  }

  TTestForm* form = nullptr;
};

// The range reaches the far edges of the visible controls held to the top and
// left; a control held to both opposite edges, or to the far one alone, follows
// the window, and what lies inside a control counts only through it.
TEST_F(FormScrollTest, TheRangeCountsTheVisibleControlsHeldToTheTopLeft) {
  EXPECT_EQ(form->ScrollRange().width, 310);
  EXPECT_EQ(form->ScrollRange().height, 620);
  EXPECT_EQ(PeerRanges(), std::make_pair(310, 620));
}

// Moving, sizing, showing, hiding and re-anchoring a control reach the window's
// peer at once, as does turning scrolling off.
TEST_F(FormScrollTest, ThePeerFollowsEveryChange) {
  auto* list = form->Get<TListBox>("List1");
  auto* hidden = form->Get<TPanel>("Hidden");
  auto* column = form->Get<TPanel>("Column");
  const struct {
    const char* name;
    std::function<void()> change;
    std::pair<int, int> ranges;
  } steps[] = {
      {"moved", [&] { list->SetTop(300); }, {310, 720}},
      {"sized", [&] { list->SetWidth(500); }, {510, 720}},
      {"hidden", [&] { list->Hide(); }, {110, 42}},
      {"shown", [&] { hidden->Show(); }, {5000, 5000}},
      {"gone again", [&] { hidden->Hide(); }, {110, 42}},
      {"held to the top left", [&] { column->SetAnchors(akLeft | akTop); }, {800, 2040}},
      {"no scrolling", [&] { form->SetAutoScroll(false); }, {0, 0}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    EXPECT_EQ(PeerRanges(), step.ranges);
  }
}

TEST_F(FormScrollTest, ALayoutCanTurnScrollingOffAndRejectsUnknownAnchors) {
  auto* still = new TTestForm(app.get(), {}, "object Form2: TTestForm\n  AutoScroll = False\n  object E: TEdit\n"
                                             "    Left = 5000\n  end\nend\n");
  app->Adopt(std::unique_ptr<TCustomForm>(still));
  EXPECT_EQ(still->ScrollRange().width, 0);
  EXPECT_THROW(TTestForm(app.get(), {}, "object Form3: TTestForm\n  object E: TEdit\n    Anchors = [akMiddle]\n"
                                        "  end\nend\n"),
               Exception);
}

}  // namespace
}  // namespace quenvar::testing
