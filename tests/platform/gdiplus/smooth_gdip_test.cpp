// The GDI+ object layer over the recording device: statuses, state and geometry.
#include "platform/gdiplus/smooth_gdip.h"

#include <gtest/gtest.h>

#include "platform/gdiplus/recording_device.h"

namespace quenvar {
namespace {

TEST(SmoothGdip, FillRectangleWithZeroSizeDrawsNothingAndIsOk) {
  gdip::RecordingDevice device;
  TGPGraphics graphics(device);
  TGPSolidBrush brush(MakeColor(255, 1, 2, 3));
  EXPECT_EQ(graphics.FillRectangle(&brush, 0, 0, 0, 10), Ok);
  EXPECT_EQ(graphics.FillRectangle(&brush, 0, 0, 10, 10), Ok);
  EXPECT_EQ(device.Text(), "FillRectangle Solid(#FF010203) (0, 0, 10, 10)");
}

}  // namespace
}  // namespace quenvar
