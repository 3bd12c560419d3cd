// Sequence toolkit: screen fit. The ratios are single-precision floats formed
// from an extended-precision constant, which is why 1152 pixels give 89 %.
#include "toolkit/screen_fit.h"

#include <cstring>

#include "platform/vcl/forms.h"

namespace quenvar {

// Turns a screen size into at most two percentages and applies them to a window. ScreenFitFor
// works them out without touching a window, with 0 for a step not needed; ScreenFit runs the first
// scaling, then the second on its result, and sets button fonts last. An 800 x 600 screen gives 62
// and then 70, about 43 % in all.
ScreenFitScales ScreenFitFor(int width, int height) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const float rw = static_cast<float>(static_cast<long double>(w) * (1.0L / 1280));
  const float rh = static_cast<float>(static_cast<long double>(h) * (1.0L / 810));
  auto percent = [](float ratio) { return static_cast<int>(100.0L * static_cast<long double>(ratio)); };

  ScreenFitScales scales;
  // Exact sizes come before the ratios: 1152 x 864 would otherwise get 89 from its width.
  if (height == 864 && width == 1152) {
    scales.first = 112;
  } else if (height == 768 && width == 1024) {
    scales.first = 80;
  } else if (rh < 1 || rw < 1) {
    // The smaller ratio wins so that both sides fit: 1280 x 720 gives 88, from the height.
    if (rh < rw) scales.first = percent(rh);
    if (rw < 1 && rw < rh) scales.first = percent(rw);
    if (rw < 1 && rh < 1 && rw == rh) scales.first = percent(rw);
  }
  if (height == 600) scales.second = 70;
  else if (height <= 480) scales.second = 55;
  return scales;
}

ScreenFitScales ScreenFit(TCustomForm& form, int width, int height) {
  const auto scales = ScreenFitFor(width, height);
  if (scales.first) form.ScaleBy(scales.first, 100);
  if (scales.second) {
    form.ScaleBy(scales.second, 100);
    const int button_size = scales.second == 70 ? 6 : 5;
    const int bitbtn_size = scales.second == 70 ? 6 : 4;
    // The class-name test is exact: descendants keep their fonts.
    for (int i = 0; i < form.ComponentCount(); ++i) {
      // Components that are not controls have no font to set and are passed over.
      auto* control = dynamic_cast<TControl*>(form.Components(i));
      if (!control) continue;
      if (std::strcmp(control->ClassName(), "TButton") == 0) control->Font().SetSize(button_size);
      else if (std::strcmp(control->ClassName(), "TBitBtn") == 0) control->Font().SetSize(bitbtn_size);
    }
  }
  return scales;
}

}  // namespace quenvar
