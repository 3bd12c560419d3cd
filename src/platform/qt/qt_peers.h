// Qt widgetset: one peer class per control kind. A peer owns its widget, takes
// plain values from the class library, and reports only what the user does:
// programmatic changes run under an update lock, or through setters whose
// signals Qt emits for user actions only (textEdited, activated, clicked).
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

#include "platform/qt/qt_internal.h"
#include "platform/widgetset/widgetset.h"

class QMenu;
class QMainWindow;

namespace quenvar::qtws {

class QtControl : public QObject, public virtual ws::ControlPeer {
 public:
  // Takes the widget; it lives until the peer or its Qt parent goes.
  QtControl(QWidget* widget, ws::PeerListener* listener);
  ~QtControl() override;

  QWidget* Widget() const { return widget_; }
  // Where child controls are placed.
  virtual QWidget* Container() const { return widget_; }

  void SetBounds(const ws::Rect& r) override;
  void SetVisible(bool visible) override;
  void SetEnabled(bool enabled) override;
  void SetFont(const ws::FontDesc& font) override;
  void SetColor(ws::Color color) override;
  void SetCursor(ws::Cursor cursor) override;
  void SetFocus() override;
  void SetUserFocus(ws::UserFocus focus) override;
  void Invalidate() override;
  void SetPopupMenu(const std::vector<ws::MenuItemDesc>* menu) override;
  bool ClientOrigin(int& x, int& y) const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Sends a user event unless a programmatic change is running.
  template <class F>
  void Send(F&& f);
  // Also watch this object (a scroll area's viewport) for focus, context menus
  // and the wheel.
  void Watch(QObject* object);

  QPointer<QWidget> widget_;
  ws::PeerListener* listener_;
  int updating_ = 0;
  bool reports_focus_ = true;
  bool reports_click_ = false;  // labels, images and panels click on release
  bool fills_background_ = false;

 private:
  // The class library's menu keys go before the widget's own handling.
  bool KeyFilter(QEvent* event);
  // A scroll area at the end of its range passes the wheel to the one around it.
  bool PassWheel(QObject* watched, QEvent* event);

  std::vector<ws::MenuItemDesc> popup_;
  bool has_popup_ = false;
};

// Counts nested programmatic changes on a peer.
class UpdateLock {
 public:
  explicit UpdateLock(int& counter) : counter_(counter) { ++counter_; }
  ~UpdateLock() { --counter_; }
  UpdateLock(const UpdateLock&) = delete;
  UpdateLock& operator=(const UpdateLock&) = delete;

 private:
  int& counter_;
};

// Builds Qt menus from the class library's item tree (copied: the tree is rebuilt
// whenever the menu changes).
void FillMenu(QWidget* menu, const std::vector<ws::MenuItemDesc>& items);

template <class F>
void QtControl::Send(F&& f) {
  if (!listener_ || updating_ > 0) return;
  auto* listener = listener_;
  Deliver([&] { f(*listener); });
}

std::unique_ptr<ws::ControlPeer> CreateControlPeer(const ws::PeerRequest& request);
std::unique_ptr<ws::FormPeer> CreateFormPeer(const std::string& name, ws::PeerListener* listener);
std::unique_ptr<ws::ControlPeer> CreateListPeer(const ws::PeerRequest& request, QWidget* parent);

}  // namespace quenvar::qtws
