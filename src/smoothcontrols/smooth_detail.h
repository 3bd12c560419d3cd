// Smooth controls, internal: the helpers the four controls share (input
// rules of both buttons, the badge, the captions' placement and brushes).
#pragma once

#include <string>

#include "platform/vcl/layout_reader.h"
#include "smoothcontrols/smooth_common.h"

namespace quenvar::smooth_detail {

// Points a reference of self at value and moves the free notification from the
// component it named to the new one; false when it already named value.
template <class T>
bool Relink(TComponent& self, T*& reference, T* value) {
  if (reference == value) return false;
  if (reference) self.RemoveFreeNotification(reference);
  reference = value;
  if (value) self.FreeNotification(value);
  return true;
}

bool Inside(const TControl& control, int x, int y);
bool IsReturnOrSpace(const std::string& keys);
// A focused button with TabStop wants the arrows and all keys: these stay with
// it instead of moving the focus or reaching the window's default buttons.
bool ClaimsKey(const TWinControl& button, const std::string& keys);
// True when name starts with prefix; then handled tells whether the picture took the rest.
bool PictureProperty(TGDIPPicture& picture, const std::string& name, const char* prefix, const LayoutValue& v,
                     bool& handled);
// The badge: measured, at the right edge moved by twice OffsetLeft.
void DrawBadge(TGPGraphics* g, TSmoothButtonStatusBase& status, int width);

// The class library's Round: halves to even.
int RoundEven(double v);
TSmoothLabelLocation LocationOf(const LayoutValue& v);
// A caption's text in the brush of its gradient kind: linear ones run from
// (x, y) over the measured tw x th; kinds with no brush draw nothing (GDI+
// refuses the drawing and records why).
void DrawCaptionText(TGPGraphics* g, const WideString& text, const TGPFont& font, const TGPStringFormat& format,
                     const TGPRectF& layout, REAL fx, REAL fy, REAL tw, REAL th, TGradientType kind,
                     THatchStyle hatch, const TGDIPPicture& picture, ARGB start, ARGB end);

}  // namespace quenvar::smooth_detail
