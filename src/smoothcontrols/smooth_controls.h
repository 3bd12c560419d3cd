// Smooth controls: the surface of the toggle button, push button, label and
// panel that the windows rely on. Until their full drawing is built they
// paint as a plain captioned rectangle; every other layout property is kept.
#pragma once

#include <map>

#include "platform/vcl/controls.h"

namespace quenvar {

// Makes the four classes creatable from layouts; idempotent.
void RegisterSmoothControls();

// Layout properties of the full drawing (fills, pictures, bevels, ...),
// kept by name until that drawing reads them.
class SmoothPropertyBag {
 public:
  bool Accept(const std::string& name, const LayoutValue& v);
  const LayoutValue* Find(const std::string& name) const;

 private:
  std::map<std::string, LayoutValue> values_;
};

// A text with its own font, as the label and panel captions are.
class TSmoothCaption {
 public:
  explicit TSmoothCaption(TControl* owner) : owner_(owner) {}
  const String& Text() const { return text_; }
  void SetText(const String& text);
  TFont Font;

 private:
  TControl* owner_;
  String text_;
};

struct TSmoothAppearance {
  TFont Font;
};

class TSmoothToggleButton : public TCustomControl {
 public:
  explicit TSmoothToggleButton(TComponent* owner);
  const char* ClassName() const override { return "TSmoothToggleButton"; }

  void SetCaption(const String& caption) override;
  bool Down() const { return down_; }
  // Repaints; runs no event.
  void SetDown(bool down);
  bool AutoToggle = true;
  TSmoothAppearance Appearance;

  bool SetLayoutProperty(const std::string& name, const LayoutValue& v) override;

 protected:
  void UserMouseDown(int x, int y) override;
  void UserMouseUp(int x, int y) override;
  void Paint(ws::PaintDevice& device) override;

 private:
  bool down_ = false;
  bool pressed_ = false;
  bool was_down_ = false;
  SmoothPropertyBag bag_;
};

class TSmoothButton : public TCustomControl {
 public:
  explicit TSmoothButton(TComponent* owner);
  const char* ClassName() const override { return "TSmoothButton"; }
  bool SetLayoutProperty(const std::string& name, const LayoutValue& v) override;

 protected:
  void UserMouseDown(int x, int y) override;
  void UserMouseUp(int x, int y) override;
  void Paint(ws::PaintDevice& device) override;

 private:
  bool pressed_ = false;
  SmoothPropertyBag bag_;
};

class TSmoothLabel : public TGraphicControl {
 public:
  explicit TSmoothLabel(TComponent* owner);
  const char* ClassName() const override { return "TSmoothLabel"; }
  // Hides TControl::Caption: the label's caption is an object with a Text.
  TSmoothCaption Caption{this};
  bool SetLayoutProperty(const std::string& name, const LayoutValue& v) override;

 protected:
  void Paint(ws::PaintDevice& device) override;

 private:
  SmoothPropertyBag bag_;
};

class TSmoothPanel : public TCustomControl {
 public:
  explicit TSmoothPanel(TComponent* owner);
  const char* ClassName() const override { return "TSmoothPanel"; }
  TSmoothCaption Caption{this};
  bool SetLayoutProperty(const std::string& name, const LayoutValue& v) override;

 protected:
  void Paint(ws::PaintDevice& device) override;

 private:
  SmoothPropertyBag bag_;
};

}  // namespace quenvar
