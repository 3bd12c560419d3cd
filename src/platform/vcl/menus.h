// Class-library layer: main and pop-up menus.
#pragma once

#include <map>

#include "platform/vcl/classes.h"
#include "platform/vcl/layout_value.h"

namespace quenvar {

class TMenuItem : public TComponent {
 public:
  using TComponent::TComponent;
  const char* ClassName() const override { return "TMenuItem"; }

  const String& Caption() const { return caption_; }
  void SetCaption(const String& caption);
  const String& ShortCut() const { return shortcut_; }  // "Ctrl+C", or empty
  bool Visible = true;
  bool Enabled = true;
  TNotifyEvent OnClick;
  void Click();
  // Enabled, and so is every item above it.
  bool EnabledInMenu() const;

  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const { return items_.at(static_cast<std::size_t>(index)); }
  void Add(TMenuItem* item);
  TMenuItem* ParentItem() const { return parent_; }

  ws::MenuItemDesc Desc();
  bool SetLayoutProperty(const std::string& name, const LayoutValue& v) override;
  std::function<void()> on_change;  // the menu this item belongs to

 private:
  String caption_;
  String shortcut_;
  TMenuItem* parent_ = nullptr;
  std::vector<TMenuItem*> items_;
};

// TMainMenu and TPopupMenu: a root item whose children are the menu.
class TMenu : public TComponent {
 public:
  explicit TMenu(TComponent* owner);
  const char* ClassName() const override { return "TMenu"; }
  TMenuItem* Items() { return &root_; }
  // The item tree as the widgetset shows it; rebuilt after each change.
  const std::vector<ws::MenuItemDesc>* Desc();
  // The item, at any depth, whose shortcut is `keys` ("Ctrl+V"); null for none.
  TMenuItem* FindShortCut(const std::string& keys);
  bool SetLayoutProperty(const std::string& name, const LayoutValue& v) override;
  // Forms and controls showing this menu refresh their peer through this;
  // one entry per viewer, however often it sets the menu again.
  void Listen(const void* viewer, std::function<void()> refresh) { listeners_[viewer] = std::move(refresh); }
  void Changed();

 private:
  TMenuItem root_{nullptr};
  std::map<const void*, std::function<void()>> listeners_;
  std::vector<ws::MenuItemDesc> desc_;
  bool desc_current_ = false;
};

class TMainMenu : public TMenu {
 public:
  using TMenu::TMenu;
  const char* ClassName() const override { return "TMainMenu"; }
};

class TPopupMenu : public TMenu {
 public:
  using TMenu::TMenu;
  const char* ClassName() const override { return "TPopupMenu"; }
};

}  // namespace quenvar
