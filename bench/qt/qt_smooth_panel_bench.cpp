// Desktop benchmark of a smooth panel holding a long HTML caption block: the
// repaint of the panel through the widgetset, and a mouse move over it (the
// anchor hit test). Runs offscreen unless QT_QPA_PLATFORM says otherwise.
// The target for the block's layout and paint is under 2 ms at 2,000 characters.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/qt/qt_user.h"
#include "smoothcontrols/smooth_controls.h"

namespace quenvar {
namespace {

// About `chars` characters of caption text with one tag in every 20 characters,
// mixing the tags a caption would use.
std::string HtmlCaption(int chars) {
  static const char* const pieces[] = {
      "<B>Primer</B> design ", "<I>length</I> poly ", "<FONT color=\"clNavy\">Tm</FONT> ok ",
      "<A href=\"help\">help</A> here ", "<U>under</U> text ", "<FONT size=\"3\">big</FONT> one ",
      "<BR>", "<SH>shadow</SH> on ", "<E>eror</E> mark ", "<P align=\"center\">mid</P>",
  };
  std::string text;
  for (int i = 0; static_cast<int>(text.size()) < chars; ++i) text += pieces[i % 10];
  return text;
}

struct PanelWindow {
  explicit PanelWindow(int chars) : app(&qtws::QtUser::Desktop()) {
    RegisterSmoothControls();
    form = new TForm(&app);
    app.Adopt(std::unique_ptr<TCustomForm>(form));
    form->SetBounds(0, 0, 460, 1060);
    panel = new TSmoothPanel(form);
    panel->SetParent(form);
    panel->SetBounds(10, 10, 400, 1000);
    panel->SetStylePreset(4);
    panel->Caption.SetText("Primer conditions");
    panel->Caption.SetHTMLText(HtmlCaption(chars));
    form->Show();
    qtws::QtUser::ProcessEvents();
  }
  ~PanelWindow() { form->Hide(); }
  TApplication app;
  TForm* form = nullptr;
  TSmoothPanel* panel = nullptr;
};

void BM_PanelHtmlRepaint(benchmark::State& state) {
  PanelWindow window(static_cast<int>(state.range(0)));
  for (auto _ : state) qtws::QtUser::RepaintControl(window.panel);
  if (state.range(0) > 0 && window.panel->HTMLRect().Right <= window.panel->HTMLRect().Left)
    state.SkipWithError("no HTML block drawn");
}
BENCHMARK(BM_PanelHtmlRepaint)->Arg(0)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

void BM_PanelMouseMove(benchmark::State& state) {
  PanelWindow window(static_cast<int>(state.range(0)));
  qtws::QtUser::RepaintControl(window.panel);
  const TRect r = window.panel->HTMLRect();
  int i = 0;
  for (auto _ : state) {
    qtws::QtUser::MoveTo(window.panel, r.Left + (i * 37) % 300, r.Top + (i * 53) % 400);
    ++i;
  }
}
BENCHMARK(BM_PanelMouseMove)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenvar
