// Class-library layer: menus.
#include "platform/vcl/menus.h"

#include "platform/vcl/controls.h"

namespace quenvar {

void TMenuItem::SetCaption(const String& caption) {
  caption_ = caption;
  if (on_change) on_change();
}

void TMenuItem::Click() {
  if (OnClick) OnClick(this);
}

void TMenuItem::Add(TMenuItem* item) {
  item->parent_ = this;
  item->on_change = on_change;
  items_.push_back(item);
  if (on_change) on_change();
}

ws::MenuItemSpec TMenuItem::Spec() {
  ws::MenuItemSpec spec;
  spec.caption = caption_;
  spec.shortcut = shortcut_;
  spec.enabled = Enabled;
  spec.visible = Visible;
  spec.on_click = [this] { DeliverEvent([this] { Click(); }); };
  for (auto* child : items_) spec.items.push_back(child->Spec());
  return spec;
}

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

void TMenu::Changed() {
  spec_current_ = false;
  for (auto& listener : listeners) listener();
}

const std::vector<ws::MenuItemSpec>* TMenu::Spec() {
  if (!spec_current_) {
    spec_.clear();
    for (int i = 0; i < root_.Count(); ++i) spec_.push_back(root_.Items(i)->Spec());
    spec_current_ = true;
  }
  return &spec_;
}

bool TMenu::SetLayoutProperty(const std::string& name, const LayoutValue&) {
  return name == "Left" || name == "Top" || name == "AutoHotkeys" || name == "Images";
}

}  // namespace quenvar
