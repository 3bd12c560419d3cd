// Class-library layer: controls and windowed controls. A control works without
// any window; its peer is created lazily when its form is shown on a widgetset
// and is then kept in step with the cached properties.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/vcl/classes.h"
#include "platform/vcl/graphics.h"

namespace quenvar {

class TWinControl;
class TMenuItem;
class TPopupMenu;
class TCustomForm;

// The widgetset the application runs on (null before one is installed).
ws::Widgetset* CurrentWidgetset();
void SetCurrentWidgetset(ws::Widgetset* widgetset);

// The one delivery point for user events: an exception leaving the handler
// is shown in the application's error box and the program goes on.
void DeliverEvent(const std::function<void()>& handler);
// The same for an event of `sender`, whose window's language the error box
// then speaks.
void DeliverEventFrom(const TComponent* sender, const std::function<void()>& handler);

enum TCursor { crDefault = 0, crHandPoint = -21, crHourGlass = -11, crIBeam = -4 };

// The edges of its parent a control keeps its distance to. The forms here keep
// the size their layout and screen fit give them, so anchors only decide what a
// scrolling form's range counts: a control held to both opposite edges stretches
// with the window and never asks for more room.
enum TAnchorKind : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = unsigned;

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;
  const char* ClassName() const override { return "TControl"; }

  TWinControl* Parent() const { return parent_; }
  void SetParent(TWinControl* parent);

  int Left() const { return bounds_.left; }
  int Top() const { return bounds_.top; }
  int Width() const { return bounds_.width; }
  int Height() const { return bounds_.height; }
  void SetLeft(int v) { SetBounds(v, bounds_.top, bounds_.width, bounds_.height); }
  void SetTop(int v) { SetBounds(bounds_.left, v, bounds_.width, bounds_.height); }
  void SetWidth(int v) { SetBounds(bounds_.left, bounds_.top, v, bounds_.height); }
  void SetHeight(int v) { SetBounds(bounds_.left, bounds_.top, bounds_.width, v); }
  virtual void SetBounds(int left, int top, int width, int height);

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible itself and every parent up to a shown form.
  bool Showing() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  const String& Caption() const { return caption_; }
  virtual void SetCaption(const String& caption);

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  bool ParentFont() const { return parent_font_; }
  void SetParentFont(bool value);
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);
  TPopupMenu* PopupMenu() const { return popup_menu_; }
  void SetPopupMenu(TPopupMenu* menu);
  const String& Hint() const { return hint_; }
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors anchors);

  TNotifyEvent OnClick;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  // Offers an accelerator character to control and all it contains, in order,
  // until one takes it.
  static bool BroadcastDialogChar(TControl* control, char32_t ch);
  // Runs OnClick: how a handler clicks a (possibly hidden) button.
  virtual void Click();

  // Proportional scaling of position, size and font (MulDiv rounding).
  virtual void ChangeScale(int m, int d);

  // The form this control lies on, if any.
  TCustomForm* ParentForm() const;

  // Peers.
  bool HandleAllocated() const { return peer_ != nullptr; }
  ws::ControlPeer* Peer() const { return peer_.get(); }
  // Creates the peer (and those of visible children) when possible.
  virtual void CreateHandle();
  // Also those of the controls it contains.
  void DestroyHandle();
  // A point of the client area on the screen.
  std::pair<int, int> ClientToScreen(int x, int y) const;
  virtual ws::PeerKind PeerKindOf() const { return ws::PeerKind::CustomPaint; }
  // How the user may focus this control: a graphic control never takes the focus.
  virtual ws::UserFocus UserFocusOf() const { return ws::UserFocus::None; }
  void Invalidate();
  void Repaint() { Invalidate(); }

  // Layout reading: applies one property; false when the name is unknown.
  bool SetLayoutProperty(const std::string& name, const LayoutValue& v) override;
  // Binds an event property to a handler; false when this class has no such event.
  virtual bool SetLayoutEvent(const std::string& name, TNotifyEvent handler);
  // After every property of the control has been read.
  virtual void Loaded() {}

 protected:
  // Pushes every cached property to a new peer.
  virtual void InitPeer();
  virtual void ParentFontChanged();
  virtual void FontChanged();
  ws::Rect PeerBounds() const;
  // Hidden or disabled: when the focused control is this one or lies on it,
  // the window itself takes the focus, and keys typed next go nowhere.
  void RemoveFocus();

  // User events, already inside the delivery point.
  virtual void UserClicked() { Click(); }
  virtual void UserFocused() {}
  virtual void UserTextChanged(const std::string&) {}
  virtual void UserSelectionChanged(int, int) {}
  virtual void UserItemSelected(int) {}
  virtual void UserToggled(bool) {}
  virtual void UserPositionChanged(int) {}
  virtual void UserMouseDown(int, int, ws::MouseButton) {}
  virtual void UserMouseUp(int, int, ws::MouseButton) {}
  virtual void UserMouseMove(int, int) {}
  // A key ("Return", "Space", "Alt+P") pressed while the control has the
  // focus and no menu took it; true when the control used it.
  virtual bool UserKeyDown(const std::string&) { return false; }
  // The class library's dialog character: an accelerator offered to every
  // control of the window; true when this one took it.
  virtual bool DialogChar(char32_t) { return false; }
  virtual void UserMouseEnter() {
    if (OnMouseEnter) OnMouseEnter(this);
  }
  virtual void UserMouseLeave() {
    if (OnMouseLeave) OnMouseLeave(this);
  }
  virtual void UserCloseRequested() {}
  virtual void Paint(ws::PaintDevice&) {}
  // The item of a pop-up menu whose shortcut is `keys`: this control's menu
  // first, then its parents', as the class library looks for a menu key
  // before the focused control sees it.
  TMenuItem* FindPopupShortCut(const std::string& keys) const;

  template <class P>
  P* PeerAs() const { return dynamic_cast<P*>(peer_.get()); }
  ws::PeerListener* Listener() { return &listener_; }

  std::unique_ptr<ws::ControlPeer> peer_;
  String caption_;
  String hint_;

 private:
  class PeerEvents final : public ws::PeerListener {
   public:
    explicit PeerEvents(TControl* c) : c_(c) {}
    void UserClicked() override { DeliverEventFrom(c_, [this] { c_->UserClicked(); }); }
    void UserFocused() override { DeliverEventFrom(c_, [this] { c_->UserFocused(); }); }
    void UserTextChanged(const std::string& t) override {
      DeliverEventFrom(c_, [&] { c_->UserTextChanged(t); });
    }
    void UserSelectionChanged(int s, int l) override {
      DeliverEventFrom(c_, [&] { c_->UserSelectionChanged(s, l); });
    }
    void UserItemSelected(int i) override { DeliverEventFrom(c_, [&] { c_->UserItemSelected(i); }); }
    void UserToggled(bool b) override { DeliverEventFrom(c_, [&] { c_->UserToggled(b); }); }
    void UserPositionChanged(int p) override { DeliverEventFrom(c_, [&] { c_->UserPositionChanged(p); }); }
    void UserMouseDown(int x, int y, ws::MouseButton b) override {
      DeliverEventFrom(c_, [&] { c_->UserMouseDown(x, y, b); });
    }
    void UserMouseUp(int x, int y, ws::MouseButton b) override { DeliverEventFrom(c_, [&] { c_->UserMouseUp(x, y, b); }); }
    void UserMouseMove(int x, int y) override { DeliverEventFrom(c_, [&] { c_->UserMouseMove(x, y); }); }
    void UserMouseEnter() override { DeliverEventFrom(c_, [this] { c_->UserMouseEnter(); }); }
    void UserMouseLeave() override { DeliverEventFrom(c_, [this] { c_->UserMouseLeave(); }); }
    void UserCloseRequested() override { DeliverEventFrom(c_, [this] { c_->UserCloseRequested(); }); }
    bool UserShortCut(const std::string& keys) override;
    bool IsShortCut(const std::string& keys) override { return c_->FindPopupShortCut(keys) != nullptr; }
    void Paint(ws::PaintDevice& d) override { DeliverEventFrom(c_, [&] { c_->Paint(d); }); }

   private:
    TControl* c_;
  };

  PeerEvents listener_{this};
  TWinControl* parent_ = nullptr;
  ws::Rect bounds_{0, 0, 0, 0};
  bool visible_ = true;
  bool enabled_ = true;
  bool parent_font_ = true;
  TColor color_ = clBtnFace;
  TFont font_;
  TCursor cursor_ = crDefault;
  TPopupMenu* popup_menu_ = nullptr;
  TAnchors anchors_ = akLeft | akTop;
  friend class TWinControl;
};

class TWinControl : public TControl {
 public:
  using TControl::TControl;
  ~TWinControl() override;
  const char* ClassName() const override { return "TWinControl"; }

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const { return controls_.at(static_cast<std::size_t>(index)); }

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  // Moves the input focus here; OnEnter runs when the focus changes.
  virtual void SetFocus();
  bool Focused() const;
  bool CanFocus() const;
  int TabOrder = -1;
  bool TabStop() const { return tab_stop_; }
  void SetTabStop(bool value);

  void ChangeScale(int m, int d) override;
  void CreateHandle() override;
  bool SetLayoutProperty(const std::string& name, const LayoutValue& v) override;
  bool SetLayoutEvent(const std::string& name, TNotifyEvent handler) override;

  // The native container children are placed in.
  void* Container() const;

 protected:
  void UserFocused() override;
  void FontChanged() override;
  // Called by the form when the focus enters or leaves.
  virtual void DoEnter();
  virtual void DoExit();
  // A control of this one moved, changed size, anchors or visibility, came or went.
  virtual void ControlBoundsChanged() {}

 private:
  friend class TControl;
  friend class TCustomForm;
  std::vector<TControl*> controls_;
  bool tab_stop_ = false;
};

// Controls that paint themselves (the smooth controls).
class TCustomControl : public TWinControl {
 public:
  using TWinControl::TWinControl;
  const char* ClassName() const override { return "TCustomControl"; }
  ws::PeerKind PeerKindOf() const override { return ws::PeerKind::CustomPaint; }
  // The toolkit never focuses it on a press (a control that wants the focus
  // takes it in its own press handling); Tab reaches it when TabStop is set.
  ws::UserFocus UserFocusOf() const override {
    return TabStop() ? ws::UserFocus::Tab : ws::UserFocus::None;
  }
};

class TGraphicControl : public TControl {
 public:
  using TControl::TControl;
  const char* ClassName() const override { return "TGraphicControl"; }
  ws::PeerKind PeerKindOf() const override { return ws::PeerKind::CustomPaint; }
};

// Code-point helpers: positions the windows use are character positions.
int Utf8Length(const std::string& text);
std::size_t Utf8Offset(const std::string& text, int chars);

}  // namespace quenvar
