// Smooth controls: a window fitted to a small screen scales its controls, and
// with them the fonts the smooth controls draw their captions with and the
// captions' own offsets. Those belong to sub-objects, which the class
// library's scaling does not reach.
#include "platform/vcl/sysutils.h"
#include "smoothcontrols/smooth_controls.h"

namespace quenvar {

namespace {

// As the class library scales a control's own font: the height, MulDiv rounding.
void ScaleFont(TFont& font, int m, int d) { font.SetHeight(MulDiv(font.Height(), m, d)); }

// A caption placed by Left/Top keeps its place within the scaled control.
template <class Caption>
void ScaleOffsets(Caption& caption, int m, int d) {
  caption.SetLeft(MulDiv(caption.Left(), m, d));
  caption.SetTop(MulDiv(caption.Top(), m, d));
}

}  // namespace

void TSmoothToggleButton::ChangeScale(int m, int d) {
  TCustomControl::ChangeScale(m, d);
  ScaleFont(Appearance.Font(), m, d);
  ScaleFont(Status.Appearance().Font(), m, d);
}

void TSmoothButton::ChangeScale(int m, int d) {
  TCustomControl::ChangeScale(m, d);
  ScaleFont(Appearance.Font(), m, d);
  ScaleFont(Status.Appearance().Font(), m, d);
}

void TSmoothLabel::ChangeScale(int m, int d) {
  TGraphicControl::ChangeScale(m, d);
  ScaleFont(Caption.Font, m, d);
  ScaleOffsets(Caption, m, d);
}

void TSmoothPanel::ChangeScale(int m, int d) {
  TCustomControl::ChangeScale(m, d);
  ScaleFont(Caption.Font, m, d);
  ScaleFont(Caption.HTMLFont, m, d);
  ScaleOffsets(Caption, m, d);
  Caption.SetHTMLLeft(MulDiv(Caption.HTMLLeft(), m, d));
  Caption.SetHTMLTop(MulDiv(Caption.HTMLTop(), m, d));
}

}  // namespace quenvar
