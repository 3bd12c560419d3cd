// Smooth controls: the push button's press, accelerator and painting.
#include "smoothcontrols/smooth_button.h"

#include <chrono>
#include <thread>
#include <utility>

#include "platform/vcl/forms.h"
#include "smoothcontrols/smooth_detail.h"

namespace quenvar {

using smooth_detail::ClaimsKey;
using smooth_detail::DrawBadge;
using smooth_detail::Inside;
using smooth_detail::IsReturnOrSpace;
using smooth_detail::PictureProperty;

namespace {

// Runs a push button that can be pressed by mouse, by Return or Space, or by its accelerator. A
// mouse press sets pressed_ and the release clicks before clearing it, while the accelerator does
// press, click, pause and release in one call. That pause goes through one replaceable sleep
// function shared by all the buttons. State changes call Invalidate, and Paint later wraps the
// device and lets PaintButton draw face, focus outline and badge from the current fields.
SmoothSleepFunction& SleepFunction() {
  // Created on first use, so it holds a callable before anyone replaces it.
  static SmoothSleepFunction sleep = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
  return sleep;
}

}  // namespace

void SetSmoothSleep(SmoothSleepFunction sleep) {
  // An empty function brings the real sleep back, so DialogChar never calls an empty one.
  SleepFunction() = sleep ? std::move(sleep) : [](int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  };
}

TSmoothButton::TSmoothButton(TComponent* owner) : TCustomControl(owner) {
  SetBounds(0, 0, 100, 32);
  SetColor(0x808080);
  picture_.OnChange = [this](TObject*) { Invalidate(); };
  Appearance.OnChange = [this](TObject*) { Invalidate(); };
}

void TSmoothButton::SetCaption(const String& caption) {
  if (caption == Caption()) return;
  TCustomControl::SetCaption(caption);
  Invalidate();
}

void TSmoothButton::SetStylePreset(int index) {
  static const TColor kColors[10] = {0xE3B28D, 0x927476, 0x447A63, 0xC9D1D5, 0xFDEADA,
                                     0x6E6E6D, 0xB9D8DC, 0x828F92, 0,        0xE7DCD5};
  // Entry 8 only keeps the later entry at its index; it is not applied.
  if (index >= 0 && index <= 9 && index != 8) SetColor(kColors[index]);
}

void TSmoothButton::ButtonClicked() {
  if (OnClick) OnClick(this);
}

void TSmoothButton::UserMouseDown(int, int, ws::MouseButton) {
  pressed_ = true;
  // Any button's press focuses the push button (OnEnter runs).
  SetFocus();
  Invalidate();
}

void TSmoothButton::UserMouseUp(int x, int y, ws::MouseButton button) {
  // The click runs while pressed_ is still true. A release outside, or of another button, only
  // clears the look.
  if (button == ws::MouseButton::Left && Inside(*this, x, y)) Click();
  pressed_ = false;
  Invalidate();
}

bool TSmoothButton::UserKeyDown(const std::string& keys) {
  // Goes straight to ButtonClicked without touching pressed_, so a key shows no pressed look.
  if (TabStop() && IsReturnOrSpace(keys)) ButtonClicked();
  return ClaimsKey(*this, keys);
}

void TSmoothButton::RepaintNow() {
  Invalidate();
  // Invalidate alone would leave the painting until control returns to the message loop, too late
  // for DialogChar's pause. Without an Application it stays at that.
  if (Application) Application->ProcessMessagesExceptInput();
}

bool TSmoothButton::DialogChar(char32_t ch) {
  // False leaves the character to others. Unlike a mouse press, the accelerator needs TabStop.
  if (!IsAccel(ch, Caption()) || !CanFocus() || !TabStop()) return false;
  pressed_ = true;
  RepaintNow();
  ButtonClicked();
  // The face was painted pressed before the handler, and the pause keeps it so for at least 150
  // ms.
  SleepFunction()(150);
  pressed_ = false;
  RepaintNow();
  return true;
}

void TSmoothButton::DoEnter() {
  TCustomControl::DoEnter();
  focused_ = true;
  Invalidate();
}

void TSmoothButton::DoExit() {
  TCustomControl::DoExit();
  focused_ = false;
  Invalidate();
}

void TSmoothButton::PaintButton(TGPGraphics* g) {
  g->SetSmoothingMode(SmoothingModeAntiAlias);
  g->SetTextRenderingHint(TextRenderingHintAntiAlias);
  const bool badge = Status.Shows();
  // The face gives up room at its edges only while a badge is drawn.
  const int hs = badge ? horizontal_spacing_ : 0, vs = badge ? vertical_spacing_ : 0;
  TGDIPButton::DrawButtonFace(Appearance, g, Caption(), &picture_, 0, 0, Width(), Height(), hs, vs, Color(), clNone,
                              pressed_, shadow_, bevel_, bevel_color_);
  // Before the badge, which then is not antialiased.
  if (TabStop() && focused_) DrawFocusOutline(g, MakeRect(0, 0, REAL(Width() - 1), REAL(Height() - 1)), 8);
  if (badge) DrawBadge(g, Status, Width());
}

void TSmoothButton::Paint(ws::PaintDevice& device) {
  TGPGraphics graphics(&device);
  PaintButton(&graphics);
}

bool TSmoothButton::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  // Stays true for names taken here; the nested objects put their own answer in it.
  bool handled = true;
  if (name == "Bevel") SetBevel(AsBool(v));
  else if (name == "BevelColor") SetBevelColor(LayoutColor(v));
  else if (name == "Shadow") SetShadow(AsBool(v));
  else if (name == "VerticalSpacing") SetVerticalSpacing(AsInt(v));
  else if (name == "HorizontalSpacing") SetHorizontalSpacing(AsInt(v));
  else if (name == "Version") {
  } else if (name.rfind("Appearance.", 0) == 0) handled = Appearance.SetLayoutProperty(name.substr(11), v);
  else if (name.rfind("Status.", 0) == 0) handled = Status.SetLayoutProperty(name.substr(7), v);
  else if (PictureProperty(picture_, name, "Picture.", v, handled)) {
  } else if (name.rfind("Font.", 0) == 0) {
    // The windows' layouts give the push buttons' caption font as Font: the
    // face draws it.
    handled = TCustomControl::SetLayoutProperty(name, v) && Appearance.Font().SetLayoutProperty(name.substr(5), v);
  } else if (TCustomControl::SetLayoutProperty(name, v)) {
  } else {
    // What neither the button nor its base knows is kept in the bag if its prefix is known,
    // otherwise refused.
    return bag_.Accept(name, v);
  }
  return handled;
}

}  // namespace quenvar
