// Tests of the smooth panel: its fill rectangle, caption placement, the
// separator line, presets and copying.
#include <gtest/gtest.h>

#include "platform/gdiplus/recording_device.h"
#include "smoothcontrols/smooth_controls.h"

namespace quenvar::testing {
namespace {

using Lines = std::vector<std::string>;

Lines PaintLog(TSmoothPanel& panel) {
  gdip::RecordingDevice device;
  TGPGraphics graphics{device};
  panel.PaintPanel(&graphics);
  return device.Log();
}

const std::string* Find(const Lines& log, const std::string& part) {
  for (const auto& line : log) {
    if (line.find(part) != std::string::npos) return &line;
  }
  return nullptr;
}

TEST(SmoothPanelPaintTest, FillRectangleDependsOnTheBorder) {
  TSmoothPanel panel(nullptr);
  panel.SetBounds(0, 0, 100, 60);
  Lines log = PaintLog(panel);
  EXPECT_NE(Find(log, "(0, 0, 100, 60)"), nullptr) << ::testing::PrintToString(log);
  panel.Fill().SetBorderColor(0x808080);
  log = PaintLog(panel);
  EXPECT_NE(Find(log, "(0, 0, 99, 59)"), nullptr) << ::testing::PrintToString(log);
  panel.SetBounds(0, 0, 1, 60);
  EXPECT_TRUE(PaintLog(panel).empty());
}

// The separator lies below the text, or 2 px above it on the bottom row;
// clNone draws none. The top-left caption sits at the rectangle's origin.
TEST(SmoothPanelPaintTest, CaptionAndSeparatorLine) {
  TSmoothPanel panel(nullptr);
  panel.SetBounds(0, 0, 200, 80);
  panel.Caption.SetText("Primer conditions");
  Lines log = PaintLog(panel);
  const std::string* text = Find(log, "DrawString \"Primer conditions\" Tahoma 12pt (0, 0,");
  ASSERT_NE(text, nullptr) << ::testing::PrintToString(log);
  const std::string* line = Find(log, "DrawLine");
  ASSERT_NE(line, nullptr);
  EXPECT_NE(line->find("(2, "), std::string::npos) << *line;
  EXPECT_EQ(line->find("(2, -2)"), std::string::npos) << *line;
  panel.Caption.SetLocation(plBottomLeft);
  log = PaintLog(panel);
  const std::string* bottom = Find(log, "DrawString");
  ASSERT_NE(bottom, nullptr);
  double x = -1, y = -1;
  std::sscanf(bottom->c_str() + bottom->find("pt (") + 4, "%lf, %lf", &x, &y);
  EXPECT_NE(Find(log, "DrawLine"), nullptr);
  EXPECT_NE(Find(log, "(2, " + std::to_string(static_cast<int>(y) - 2) + ")"), nullptr) << ::testing::PrintToString(log);
  panel.Caption.SetLineColor(clNone);
  EXPECT_EQ(Find(PaintLog(panel), "DrawLine"), nullptr);
}

TEST(SmoothPanelPropertiesTest, PresetsAndAssign) {
  TSmoothPanel a(nullptr), b(nullptr);
  EXPECT_EQ(a.Width(), 256);
  EXPECT_EQ(a.Height(), 128);
  b.Fill().SetGradientType(gtHorizontal);
  b.SetStylePreset(4);
  EXPECT_EQ(b.Fill().GradientType(), gtVertical);
  EXPECT_EQ(b.Fill().Color(), 0xFAF1E9u);
  EXPECT_EQ(b.Fill().ColorMirrorTo(), 0xFFF2E7u);
  EXPECT_EQ(b.Fill().BorderColor(), 0xE3B28Du);
  EXPECT_EQ(b.Caption.ColorEnd(), 0x9F661Au);
  b.SetStylePreset(8);  // keeps the colours
  EXPECT_EQ(b.Fill().Color(), 0xFAF1E9u);
  b.Caption.SetText("Find primer");
  b.Caption.SetLineColor(0x123456);
  b.Caption.Font.SetSize(9);
  a.Assign(&b);
  EXPECT_EQ(a.Caption.Text(), "Find primer");
  EXPECT_EQ(a.Caption.ColorEnd(), 0x9F661Au);
  EXPECT_EQ(a.Caption.Font.Size(), 9);
  EXPECT_EQ(a.Caption.LineColor(), 0xB0721Cu);  // not copied
  EXPECT_EQ(a.Fill().Color(), 0xFAF1E9u);
}

}  // namespace
}  // namespace quenvar::testing
