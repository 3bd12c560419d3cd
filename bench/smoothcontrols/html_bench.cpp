// The panel caption renderer on the raster device: a caption of mixed tags laid
// out and painted the way the panel does it (a measure-only call, then a draw
// call), at several lengths with the same tag density, to show the time grows
// with the text and not faster.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "platform/gdiplus/raster_device.h"
#include "smoothcontrols/html_render.h"

namespace quenvar {
namespace {

// About chars characters holding one tag in twenty (99 in 2,000): fonts,
// colours, anchors, breaks, paragraphs, lists, shadow and the error underline.
// The words are made up, so that longer texts do not repeat the same runs.
String Caption(std::size_t chars) {
  static const char* const kTags[] = {
      "<B>", "</B>", "<I>", "</I>", "<FONT color=\"#C04000\" size=\"3\">", "</FONT>",
      "<A href=\"anchor\">", "</A>", "<BR>", "<P align=\"center\">", "</P>", "<UL>", "<LI>", "</UL>",
      "<SH>", "</SH>", "<E>", "</E>", "<FONT face=\"Verdana\" size=\"1\">", "</FONT>",
  };
  std::uint32_t seed = 114;
  auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 16; };
  String text;
  std::size_t tag = 0;
  while (text.size() < chars) {
    String words;
    while (words.size() < 9) {
      const std::size_t length = 2 + next() % 8;
      for (std::size_t i = 0; i < length; ++i) words += static_cast<char>('a' + next() % 26);
      words += ' ';
    }
    text += words + kTags[tag++ % std::size(kTags)];
  }
  text.resize(chars);
  // Never end inside a tag: that would cut the text short.
  const std::size_t open = text.rfind('<');
  if (open != String::npos && text.find('>', open) == String::npos) text.resize(open);
  return text;
}

TFont CaptionFont() {
  TFont font;
  font.SetName("Tahoma");
  font.SetSize(8);
  return font;
}

// As the panel: measure, then draw into a 400 x 1000 caption.
void BM_HtmlLayoutAndPaint(benchmark::State& state) {
  const String text = Caption(static_cast<std::size_t>(state.range(0)));
  const TFont font = CaptionFont();
  gdip::RasterDevice device(400, 1000, 0xFFFFFFFF);
  const TRect rect{0, 0, 400, 1000};
  for (auto _ : state) {
    TGPGraphics graphics(device);
    THtmlDrawArgs measure;
    measure.measure_only = true;
    THtmlDrawResult size;
    DrawHtmlText(&graphics, font, text, rect, measure, size);
    THtmlDrawResult drawn;
    DrawHtmlText(&graphics, font, text, rect, THtmlDrawArgs{}, drawn);
    benchmark::DoNotOptimize(drawn.height);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_HtmlLayoutAndPaint)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The whole text, however long: measure only, and drawing into a box tall
// enough for every line (the device clips what lies below it).
void BM_HtmlMeasure(benchmark::State& state) {
  const String text = Caption(static_cast<std::size_t>(state.range(0)));
  const TFont font = CaptionFont();
  gdip::RasterDevice device(400, 1000, 0xFFFFFFFF);
  for (auto _ : state) {
    TGPGraphics graphics(device);
    THtmlDrawArgs measure;
    measure.measure_only = true;
    THtmlDrawResult size;
    DrawHtmlText(&graphics, font, text, {0, 0, 400, 1000}, measure, size);
    benchmark::DoNotOptimize(size.height);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_HtmlMeasure)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Arg(16000)->Unit(benchmark::kMicrosecond);

void BM_HtmlDrawAll(benchmark::State& state) {
  const String text = Caption(static_cast<std::size_t>(state.range(0)));
  const TFont font = CaptionFont();
  gdip::RasterDevice device(400, 1000, 0xFFFFFFFF);
  for (auto _ : state) {
    TGPGraphics graphics(device);
    THtmlDrawResult drawn;
    DrawHtmlText(&graphics, font, text, {0, 0, 400, 1000000}, THtmlDrawArgs{}, drawn);
    benchmark::DoNotOptimize(drawn.height);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_HtmlDrawAll)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Arg(16000)->Unit(benchmark::kMicrosecond);

// Word wrap off: every break is one long line cut with "...".
void BM_HtmlNoWrapMeasure(benchmark::State& state) {
  const String text = Caption(static_cast<std::size_t>(state.range(0)));
  const TFont font = CaptionFont();
  gdip::RasterDevice device(400, 1000, 0xFFFFFFFF);
  for (auto _ : state) {
    TGPGraphics graphics(device);
    THtmlDrawArgs measure;
    measure.measure_only = true;
    measure.word_wrap = false;
    THtmlDrawResult size;
    DrawHtmlText(&graphics, font, text, {0, 0, 400, 1000}, measure, size);
    benchmark::DoNotOptimize(size.height);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_HtmlNoWrapMeasure)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Arg(16000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quenvar

BENCHMARK_MAIN();
