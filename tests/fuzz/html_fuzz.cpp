// Fuzz target of the panel caption renderer: any bytes, taken as the caption's
// tagged text, are measured, drawn and hit-tested as the panel does it, with
// word wrap on and off, on a small raster device with one named picture. The
// first two bytes also give the point the anchors are tested against. How to
// run it: CMakeLists.txt beside this file.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/gdiplus/raster_device.h"
#include "smoothcontrols/html_render.h"

namespace {

using namespace quenvar;

// A 6 x 4 PNG (tests/smoothcontrols/images/pattern.png), so that the target
// runs from anywhere.
constexpr unsigned char kPattern[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x04, 0x08, 0x02, 0x00, 0x00, 0x00, 0x22, 0x66, 0xd9, 0x14, 0x00,
    0x00, 0x00, 0x19, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0x58, 0xc0, 0x00, 0x45, 0x0c, 0x27,
    0xa0, 0x08, 0x46, 0xe3, 0x17, 0xfa, 0x0f, 0x03, 0x70, 0x21, 0x00, 0xff, 0xa4, 0x18, 0xe8, 0x79, 0xe4,
    0x9b, 0x77, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

TGDIPPictureContainer& Pictures() {
  static TGDIPPictureContainer* container = [] {
    auto* made = new TGDIPPictureContainer(nullptr);
    TPictureItem* item = made->Items().Add();
    item->Name = "logo";
    std::istringstream in(std::string(reinterpret_cast<const char*>(kPattern), sizeof kPattern));
    item->Picture().LoadFromStream(&in);
    if (item->Picture().Empty()) std::abort();  // the target would test less than it says
    return made;
  }();
  return *container;
}

constexpr int kWidth = 160, kHeight = 90;

}  // namespace

// The font map, the offscreen application and the picture are made once here,
// before any input, so that the leak check does not count them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gdip::RasterDevice device(8, 8);
  TGPGraphics graphics(device);
  TFont font;
  font.SetName("Tahoma");
  THtmlDrawArgs args;
  args.pictures = &Pictures();
  THtmlDrawResult result;
  DrawHtmlText(&graphics, font, "a<B>b</B><LI>c<IMG src=\"logo\">", {0, 0, 8, 8}, args, result);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static gdip::RasterDevice device(kWidth, kHeight, 0xFFFFFFFF);
  const String text(reinterpret_cast<const char*>(data), size);
  TFont font;
  font.SetName("Tahoma");
  font.SetSize(8);
  const TRect rect{4, 4, kWidth - 4, kHeight - 4};
  for (const bool wrap : {true, false}) {
    TGPGraphics graphics(device);
    THtmlDrawArgs args;
    args.word_wrap = wrap;
    args.pictures = &Pictures();
    args.line_spacing = 2;
    args.hover_color = clYellow;
    args.focus_anchor = 0;
    args.hover_anchor = 1;

    THtmlDrawArgs measure = args;
    measure.measure_only = true;
    THtmlDrawResult size_result;
    DrawHtmlText(&graphics, font, text, rect, measure, size_result);
    if (size_result.width < 0 || size_result.height < 2) std::abort();

    THtmlDrawResult drawn;
    DrawHtmlText(&graphics, font, text, rect, args, drawn);

    THtmlDrawArgs test = args;
    test.anchor_test = true;
    test.test_x = size > 0 ? data[0] % kWidth : 0;
    test.test_y = size > 1 ? data[1] % kHeight : 0;
    THtmlDrawResult hit;
    const bool on_anchor = DrawHtmlText(&graphics, font, text, rect, test, hit);
    // An anchor found under the point is one of those counted.
    if (hit.mouse_anchor != -1 && (hit.mouse_anchor < 1 || hit.mouse_anchor > hit.anchor_count)) std::abort();
    if (hit.mouse_anchor != -1 && !on_anchor) std::abort();
  }
  return 0;
}
