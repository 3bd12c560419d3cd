// A gallery of every kind of fill, drawn by the raster device into a PNG for
// people to look at (not a test):  fill_gallery out.png [scale]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/gdiplus/raster_device.h"
#include "tests/smoothcontrols/fill_gallery_cells.h"

using namespace quenvar;

// Lays the cells out in a grid of four columns, each under its name, in unscaled units that one
// scale transform enlarges. Returns 2 without an output path and 1 when the PNG cannot be saved.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s out.png [scale]\n", argv[0]);
    return 2;
  }
  const REAL scale = argc > 2 ? static_cast<REAL>(std::atof(argv[2])) : 3;
  // Binary mode keeps the PNG bytes from line-end translation.
  std::ifstream in(std::string(QUENVAR_TEST_IMAGES) + "/pattern.png", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const auto cells = testing::FillGalleryCells(bytes.str());

  constexpr int kColumns = 4, kGap = 10, kLabel = 14;
  // Rounds up so that a partly filled last row still gets its height: 21 cells give 24 / 4 = 6
  // rows.
  const int rows = (static_cast<int>(cells.size()) + kColumns - 1) / kColumns;
  const int width = kColumns * (testing::kCellWidth + kGap) + kGap;
  const int height = rows * (testing::kCellHeight + kGap + kLabel) + kGap;
  // Only the device size is multiplied by the scale; 530 x 334 units at scale 3 make 1590 x 1002
  // pixels.
  gdip::RasterDevice device(static_cast<int>(width * scale), static_cast<int>(height * scale), 0xFFE8E8E8);
  TGPGraphics graphics(device);
  graphics.ScaleTransform(scale, scale);
  graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);

  TFont font;
  font.SetName("Tahoma");
  font.SetSize(7);
  const std::unique_ptr<TGPFont> gp_font(NewGPFontFromVCLFont(font));
  const TGPSolidBrush ink(0xFF000000);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
    // Cell 5 falls in column 1, row 1, so x = 10 + 130 = 140 and y = 10 + 54 = 64.
    const REAL x = static_cast<REAL>(kGap + column * (testing::kCellWidth + kGap));
    const REAL y = static_cast<REAL>(kGap + row * (testing::kCellHeight + kGap + kLabel));
    graphics.DrawString(ToWideString(cells[i].name), -1, gp_font.get(), MakePoint(x, y), &ink);
    // The fill starts kLabel below the name; the painter undoes its own translation, so the next
    // cell's coordinates still count from the image's corner.
    testing::PaintGalleryCell(graphics, cells[i], x, y + kLabel);
  }
  if (!device.SavePng(argv[1])) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
