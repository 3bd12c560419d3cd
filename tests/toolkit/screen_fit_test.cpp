// Tests of the screen fit: the worked screens, and what it does to a window.
#include <gtest/gtest.h>

#include "support/headless_fixture.h"
#include "tests/platform/vcl/test_form.h"
#include "smoothcontrols/smooth_controls.h"
#include "toolkit/screen_fit.h"

namespace quenvar::testing {
namespace {

TEST(ScreenFitFor, WorkedScreens) {
  // Both scales are percentages. At 800 x 600 the width gives 800 / 1280 = 62.5 and the height 600
  // / 810 = 74.07, and the smaller, cut to 62, is expected; 1152 x 864 stands apart with an
  // enlargement to 112. Zero means no scaling, as from 1280 x 810 up. The second scale is set only
  // in rows 600 or less high.
  const struct {
    int width, height, first, second;
  } cases[] = {
      {1152, 864, 112, 0}, {1024, 768, 80, 0},  {1152, 768, 89, 0},   {1280, 800, 98, 0},
      {1280, 720, 88, 0},  {1366, 768, 94, 0},  {1024, 640, 79, 0},   {1024, 600, 74, 70},
      {800, 600, 62, 70},  {640, 480, 50, 55},  {1280, 810, 0, 0},    {1280, 1024, 0, 0},
      {1440, 900, 0, 0},   {1920, 1080, 0, 0},  {1000, 1000, 78, 0},  {1280, 400, 49, 55},
      // Equal ratios (0.8 both ways): neither is smaller than the other.
      {1024, 648, 80, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const auto scales = ScreenFitFor(c.width, c.height);
    EXPECT_EQ(scales.first, c.first);
    EXPECT_EQ(scales.second, c.second);
  }
}

class ScreenFitTest : public HeadlessTest {
 protected:
  TTestForm* MakeForm() {
    // The form text names TSmoothToggleButton, so its class has to be registered before the form
    // is built from that text.
    RegisterSmoothControls();
    auto* form = new TTestForm(app.get(), {}, R"(object F: TTestForm
  ClientWidth = 1000
  ClientHeight = 800
  Font.Height = -13
  object Button1: TButton
    Left = 100
    Top = 100
    Width = 133
    Height = 40
  end
  object BitBtn1: TBitBtn
    Left = 300
    Top = 100
  end
  object Toggle1: TSmoothToggleButton
    Left = 500
    Top = 100
    Font.Height = -13
  end
end
)");
    // The application takes ownership here, so the returned pointer is only borrowed and must not
    // be deleted by a test.
    app->Adopt(std::unique_ptr<TCustomForm>(form));
    return form;
  }
};

TEST_F(ScreenFitTest, SmallScreensScaleTwiceAndSetButtonFonts) {
  // The expected left edge is scaled in two passes, each rounded on its own: at 800 x 600, 100
  // becomes 62 and then 43.
  const struct {
    int width, height, button_size, bitbtn_size, button_left;
  } cases[] = {
      {800, 600, 6, 6, MulDiv(MulDiv(100, 62, 100), 70, 100)},
      {640, 480, 5, 4, MulDiv(MulDiv(100, 50, 100), 55, 100)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    // ScreenFit changes the form in place, so each case needs a new one, and the toggle's font
    // height must be read before the call.
    auto* form = MakeForm();
    const int toggle_font = form->Get<TSmoothToggleButton>("Toggle1")->Font().Height();
    ScreenFit(*form, c.width, c.height);
    EXPECT_EQ(form->Get<TButton>("Button1")->Font().Size(), c.button_size);
    EXPECT_EQ(form->Get<TBitBtn>("BitBtn1")->Font().Size(), c.bitbtn_size);
    EXPECT_EQ(form->Get<TButton>("Button1")->Left(), c.button_left);
    // The class-name test is exact: the smooth toggle keeps its (scaled) font.
    EXPECT_EQ(form->Get<TSmoothToggleButton>("Toggle1")->Font().Height(),
              MulDiv(MulDiv(toggle_font, ScreenFitFor(c.width, c.height).first, 100),
                     c.height == 600 ? 70 : 55, 100));
  }
}

TEST_F(ScreenFitTest, LargeScreensLeaveTheWindowAlone) {
  auto* form = MakeForm();
  ScreenFit(*form, 1920, 1080);
  EXPECT_EQ(form->Get<TButton>("Button1")->Left(), 100);
  EXPECT_EQ(form->Width(), 1000);
}

}  // namespace
}  // namespace quenvar::testing
