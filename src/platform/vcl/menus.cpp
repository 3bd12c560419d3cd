// Class-library layer: menus.
#include "platform/vcl/menus.h"

#include "platform/vcl/controls.h"

namespace quenvar {

// The callback is empty for an item that has not been put into a menu, hence the test.
void TMenuItem::SetCaption(const String& caption) {
  caption_ = caption;
  if (on_change) on_change();
}

void TMenuItem::Click() {
  if (OnClick) OnClick(this);
}

// Walks up the parent links, so one disabled ancestor, the menu's root included, disables the
// item.
bool TMenuItem::EnabledInMenu() const {
  for (const TMenuItem* i = this; i; i = i->parent_) {
    if (!i->Enabled) return false;
  }
  return true;
}

// The pointer is kept, not owned. The callback is copied as it stands now, so a tree is built from
// the root down if its deeper items are to report their changes.
void TMenuItem::Add(TMenuItem* item) {
  item->parent_ = this;
  item->on_change = on_change;
  items_.push_back(item);
  if (on_change) on_change();
}

ws::MenuItemDesc TMenuItem::Desc() {
  ws::MenuItemDesc desc;
  desc.caption = caption_;
  desc.shortcut = shortcut_;
  desc.enabled = Enabled;
  desc.visible = Visible;
  // Captures this item, so the description must not be used after the item is gone.
  desc.on_click = [this] { DeliverEventFrom(this, [this] { Click(); }); };
  for (auto* child : items_) desc.items.push_back(child->Desc());
  return desc;
}

// Writes the fields directly and announces no change. The names in the empty branch are accepted
// and dropped; false tells the caller that the name is unknown.
bool TMenuItem::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  if (name == "Caption") caption_ = AsString(v);
  else if (name == "ShortCut") shortcut_ = AsString(v);
  else if (name == "Visible") Visible = AsBool(v);
  else if (name == "Enabled") Enabled = AsBool(v);
  else if (name == "Hint" || name == "ImageIndex" || name == "Checked" || name == "GroupIndex" ||
           name == "RadioItem")
    ;
  else return false;
  return true;
}

TMenu::TMenu(TComponent* owner) : TComponent(owner) {
  root_.on_change = [this] { Changed(); };
}

// The description is marked stale before the listeners run, so a refresh that asks for Desc() gets
// the rebuilt one.
void TMenu::Changed() {
  desc_current_ = false;
  for (auto& [viewer, refresh] : listeners_) refresh();
}

const std::vector<ws::MenuItemDesc>* TMenu::Desc() {
  if (!desc_current_) {
    desc_.clear();
    for (int i = 0; i < root_.Count(); ++i) desc_.push_back(root_.Items(i)->Desc());
    desc_current_ = true;
  }
  return &desc_;
}

namespace {

// Depth first: an item is tested before its own children and they before its next sibling, so the
// first match in that order wins.
TMenuItem* FindShortCutIn(TMenuItem* item, const std::string& keys) {
  for (int i = 0; i < item->Count(); ++i) {
    TMenuItem* child = item->Items(i);
    if (child->ShortCut() == keys) return child;
    if (auto* found = FindShortCutIn(child, keys)) return found;
  }
  return nullptr;
}

}  // namespace

// An item without a shortcut holds an empty string, so empty keys would match the first such item;
// they are refused here.
TMenuItem* TMenu::FindShortCut(const std::string& keys) {
  return keys.empty() ? nullptr : FindShortCutIn(&root_, keys);
}

bool TMenu::SetLayoutProperty(const std::string& name, const LayoutValue&) {
  return name == "Left" || name == "Top" || name == "AutoHotkeys" || name == "Images";
}

}  // namespace quenvar
