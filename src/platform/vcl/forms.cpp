// Class-library layer: forms, application object, screen.
#include "platform/vcl/forms.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "platform/vcl/layout_reader.h"

namespace quenvar {

// Runs the program's windows, from showing a form through handling its events to freeing it. A
// form gets its peer when first shown, pushes its cached state into it and forwards later changes.
// Toolkit events enter through DeliverEventFrom, which counts nesting, remembers the sender and
// turns exceptions into an error box. Released forms wait in a list on the application until a
// posted call finds no event in progress. The global Application ties these together: without it,
// exceptions from events are dropped and Release does nothing.
TApplication* Application = nullptr;
namespace {
TScreen g_screen;
// How many toolkit events are being handled, one inside the other.
int g_delivery_depth = 0;
// The component whose event is being handled, innermost first known.
const TComponent* g_sender = nullptr;

// The window a component sits on, through its owners.
const TCustomForm* FormOf(const TComponent* component) {
  // The walk starts at the component itself, so a form finds itself; a null component, or a chain
  // of owners without a form, gives null.
  for (; component != nullptr; component = component->Owner()) {
    if (const auto* form = dynamic_cast<const TCustomForm*>(component)) return form;
  }
  return nullptr;
}

}  // namespace
TScreen* Screen = &g_screen;

void DeliverEvent(const std::function<void()>& handler) { DeliverEventFrom(nullptr, handler); }

void DeliverEventFrom(const TComponent* sender, const std::function<void()>& handler) {
  ++g_delivery_depth;
  const TComponent* outer_sender = g_sender;
  // An event without a sender keeps the outer one, so an error in it is still shown in the
  // language of the window whose event surrounds it.
  if (sender != nullptr) g_sender = sender;
  try {
    handler();
  } catch (...) {
    // Must be called inside the catch block, because HandleException rethrows the current
    // exception to learn its type. Nothing is rethrown from here, so the sender and depth below
    // are restored after a failure too.
    if (Application) Application->HandleException();
  }
  g_sender = outer_sender;
  --g_delivery_depth;
  // A form released inside a nested loop waits for the outermost event.
  if (g_delivery_depth == 0 && Application && !Application->released_.empty()) {
    Application->PostFreeReleasedForms();
  }
}

// ---------------------------------------------------------------- TCustomForm

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
  // Controls start out visible, so a new form has to be hidden explicitly; no peer exists yet, and
  // only the cached flag changes.
  SetVisible(false);
  SetParentFont(false);
  SetBounds(0, 0, 640, 480);
}

TCustomForm::~TCustomForm() {
  if (OnDestroy) {
    // An exception leaving a destructor would end the program, so whatever the handler throws is
    // swallowed.
    try {
      OnDestroy(this);
    } catch (...) {
    }
  }
}

void TCustomForm::SetVisible(bool visible) {
  // Showing a form that is already visible shows its peer again but does not run OnShow a second
  // time.
  if (visible == Visible()) {
    if (visible && FormPeer()) FormPeer()->Show();
    return;
  }
  TControl::SetVisible(visible);
  if (visible) {
    // Without a widgetset no peer appears, yet the form still counts as visible and OnShow still
    // runs. With one, OnShow comes after the peer is shown, so the handler can rely on it.
    if (!HandleAllocated()) CreateHandle();
    if (auto* p = FormPeer()) p->Show();
    if (OnShow) OnShow(this);
  } else if (auto* p = FormPeer()) {
    p->Hide();
  }
}

void TCustomForm::Close() {
  if (OnClose) OnClose(this);
  // Closing the main form ends the program; any other form is only hidden and stays alive until it
  // is released or its owner goes.
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
    return;
  }
  Hide();
}

void TCustomForm::Release() {
  if (Application) Application->ReleaseForm(this);
}

void TCustomForm::SetWindowState(TWindowState state) {
  window_state_ = state;
  if (auto* p = FormPeer()) p->SetWindowState(state);
}

void TCustomForm::SetMenu(TMainMenu* menu) {
  menu_ = menu;
  if (menu_) {
    menu_->Listen(this, [this, menu] {
      // The callback of a menu that has since been replaced may still fire; comparing it with
      // menu_ keeps the old menu from overwriting the current one.
      if (menu_ == menu && FormPeer()) FormPeer()->SetMenu(menu->Desc());
    });
  }
  if (auto* p = FormPeer()) p->SetMenu(menu_ ? menu_->Desc() : nullptr);
}

void TCustomForm::ScaleBy(int m, int d) {
  // The children scale their positions too, while the form keeps its own Left and Top. With m = 3
  // and d = 2, a 640 by 480 form becomes 960 by 720.
  for (int i = 0; i < ControlCount(); ++i) Controls(i)->ChangeScale(m, d);
  SetBounds(Left(), Top(), MulDiv(Width(), m, d), MulDiv(Height(), m, d));
  Font().SetHeight(MulDiv(Font().Height(), m, d));
}

void TCustomForm::SetAutoScroll(bool value) {
  auto_scroll_ = value;
  ControlBoundsChanged();
}

ws::Size TCustomForm::ScrollRange() const {
  ws::Size range{0, 0};
  if (!auto_scroll_) return range;
  for (int i = 0; i < ControlCount(); ++i) {
    const TControl* c = Controls(i);
    if (!c->Visible()) continue;
    // Only a control held to the left edge alone counts: at Left 500 with Width 200 it asks for
    // 700. One anchored to both sides masks to 5, not 1, and is skipped, as is one held only to
    // the right.
    if ((c->Anchors() & (akLeft | akRight)) == akLeft) range.width = std::max(range.width, c->Left() + c->Width());
    if ((c->Anchors() & (akTop | akBottom)) == akTop) range.height = std::max(range.height, c->Top() + c->Height());
  }
  return range;
}

void TCustomForm::ControlBoundsChanged() {
  auto* p = PeerAs<ws::ScrollPeer>();
  // Changes made before the peer exists are not lost, since InitPeer calls this method again.
  if (!p) return;
  const auto range = ScrollRange();
  p->SetRanges(range.width, range.height);
}

void TCustomForm::SetActiveControl(TWinControl* control, bool from_user) {
  if (control == active_control_) return;
  auto* old = active_control_;
  // Set before the peer is given the focus, so a nested call for the same control returns at the
  // test above instead of running the exit and enter steps twice.
  active_control_ = control;
  if (!from_user) {
    if (control && control->Peer()) control->Peer()->SetFocus();
    if (!control && peer_) peer_->SetFocus();  // the window itself holds it
  }
  if (old) old->DoExit();
  if (control) control->DoEnter();
}

void TCustomForm::RegisterHandler(const std::string& name, TNotifyEvent handler) {
  handlers_[name] = std::move(handler);
}

const TNotifyEvent* TCustomForm::FindHandler(const std::string& name) const {
  const auto it = handlers_.find(name);
  // This points at the stored handler, not a copy, so registering the same name again changes what
  // the pointer leads to.
  return it == handlers_.end() ? nullptr : &it->second;
}

void TCustomForm::CreateHandle() {
  if (HandleAllocated()) return;
  auto* widgetset = CurrentWidgetset();
  if (!widgetset) return;
  // The form's peer has to come first, because the children's peers are placed inside it.
  peer_ = widgetset->CreateForm(Name(), Listener(), AppWindow);
  InitPeer();
  for (int i = 0; i < ControlCount(); ++i) Controls(i)->CreateHandle();
}

void TCustomForm::InitPeer() {
  // The peer is used unchecked, so this may run only once peer_ has been set, as CreateHandle
  // does.
  auto* p = FormPeer();
  p->SetBounds(PeerBounds());
  p->SetFont(Font().Desc());
  p->SetColor(ColorToRGB(Color()));
  p->SetCaption(Caption());
  p->SetMenu(menu_ ? menu_->Desc() : nullptr);
  p->SetWindowState(window_state_);
  ControlBoundsChanged();
}

void TCustomForm::ReadLayout(const std::string& layout_name) { ::quenvar::ReadLayout(*this, layout_name); }

void TCustomForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

bool TCustomForm::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  if (name == "WindowState") {
    // Any identifier other than these two gives wsNormal. Only the field is set; InitPeer carries
    // it to the peer.
    window_state_ = v.IsIdent("wsMaximized") ? wsMaximized : v.IsIdent("wsMinimized") ? wsMinimized : wsNormal;
  } else if (name == "AutoScroll") {
    SetAutoScroll(AsBool(v));
  } else if (name == "Visible") {
    // A layout never shows its window; the program does.
  } else if (name == "Position" || name == "PixelsPerInch" || name == "TextHeight" ||
             name == "OldCreateOrder" || name == "Scaled" || name == "BorderIcons" ||
             name == "BorderStyle" || name == "FormStyle" || name == "Icon.Data" ||
             name == "KeyPreview" || name == "HorzScrollBar.Range" ||
             name == "VertScrollBar.Range") {
  } else {
    return TWinControl::SetLayoutProperty(name, v);
  }
  return true;
}

bool TCustomForm::SetLayoutEvent(const std::string& name, TNotifyEvent handler) {
  if (name == "OnCreate") OnCreate = std::move(handler);
  else if (name == "OnShow") OnShow = std::move(handler);
  else if (name == "OnClose") OnClose = std::move(handler);
  else if (name == "OnDestroy") OnDestroy = std::move(handler);
  else return TWinControl::SetLayoutEvent(name, std::move(handler));
  return true;
}

// ---------------------------------------------------------------- TApplication

TApplication::TApplication(ws::Widgetset* widgetset) : TComponent(nullptr), widgetset_(widgetset) {
  Application = this;
  SetCurrentWidgetset(widgetset);
}

TApplication::~TApplication() {
  // Cleared only while it still points here, so destroying an older application object does not
  // unset a newer one.
  if (Application == this) Application = nullptr;
}

void TApplication::Adopt(std::unique_ptr<TCustomForm> form) {
  // The raw pointer is taken before ownership moves to the component list. The first form adopted
  // becomes the main form.
  auto* raw = form.get();
  InsertComponent(std::move(form));
  if (!main_form_) main_form_ = raw;
}

void TApplication::ReleaseForm(TCustomForm* form) {
  if (form == main_form_) return;
  // Each form is listed once; a second entry would make FreeReleasedForms use a form it had
  // already deleted.
  if (std::find(released_.begin(), released_.end(), form) == released_.end()) released_.push_back(form);
  PostFreeReleasedForms();
}

void TApplication::PostFreeReleasedForms() {
  if (free_posted_ || !widgetset_) return;
  free_posted_ = true;
  // Application is looked up when the posted call runs, not captured now, so a call arriving after
  // the application object is gone does nothing.
  widgetset_->Post([] {
    if (Application) Application->FreeReleasedForms();
  });
}

void TApplication::FreeReleasedForms() {
  free_posted_ = false;
  // A nested message loop can run this while a handler of the form is still on the stack. The list
  // is then left as it is, and DeliverEventFrom posts a new call when the outermost event ends.
  if (g_delivery_depth > 0) return;
  std::vector<TCustomForm*> forms;
  // The list is emptied before anything is deleted, because an OnDestroy handler may release
  // another form; that one joins the fresh list and gets its own posted call.
  forms.swap(released_);
  for (TCustomForm* form : forms) {
    // The owner hands back ownership and reset deletes the form at once.
    if (TComponent* owner = form->Owner()) owner->RemoveComponent(form).reset();
  }
}

void TApplication::Run() {
  if (main_form_ && !main_form_->Visible()) main_form_->Show();
  // An OnShow handler may already have called Terminate. As running_ was still false, Quit was not
  // called then, and this test is what keeps the loop from starting.
  if (terminated_ || !widgetset_) return;
  running_ = true;
  widgetset_->Run();
  running_ = false;
}

void TApplication::Terminate() {
  terminated_ = true;
  if (widgetset_ && running_) widgetset_->Quit();
}

void TApplication::ProcessMessages() {
  if (widgetset_) widgetset_->ProcessMessages();
}

void TApplication::ProcessMessagesExceptInput() {
  if (widgetset_) widgetset_->ProcessMessagesExceptInput();
}

String ErrorBoxText(const Exception& e, bool spanish) {
  if (!e.Message().empty()) return e.Message();
  if (dynamic_cast<const EOutOfMemory*>(&e) != nullptr) {
    return spanish ? "No hay memoria suficiente para esta operaci\u00f3n. Cierre otros programas o restrinja "
                     "las condiciones y vuelva a intentarlo."
                   : "Not enough memory for this operation. Close other programs or narrow the conditions, "
                     "and try again.";
  }
  return spanish ? "La operaci\u00f3n no pudo terminar por un error inesperado."
                 : "The operation could not be completed because of an unexpected error.";
}

void TApplication::ShowException(const Exception& e) {
  if (!widgetset_) return;
  // The sender is still that of the failing event, since DeliverEventFrom restores the outer one
  // only after the exception is handled. Without a form the text is English.
  const TCustomForm* form = FormOf(g_sender);
  ws::MessageRequest request;
  request.caption = Title;
  request.text = ErrorBoxText(e, form != nullptr && form->MessagesInSpanish());
  request.buttons = ws::MessageButtons::Ok;
  request.icon = ws::MessageIcon::Error;
  request.is_error = true;
  if (form != nullptr) request.language = ButtonLanguage(*form);
  widgetset_->MessageBox(request);
}

void TApplication::HandleException() {
  // Showing needs memory too: when even that fails, the error goes to the
  // standard error stream rather than out of the loop.
  try {
    try {
      // Rethrows the exception being handled so that the clauses below can sort it by type.
      // Outside a catch block a bare throw would end the program.
      throw;
    } catch (const Exception& e) {
      ShowException(e);
    } catch (const std::bad_alloc&) {
      // The empty message makes ErrorBoxText choose its own memory text in the window's language.
      ShowException(EOutOfMemory(""));
    } catch (...) {
      ShowException(Exception(""));
    }
  } catch (...) {
    std::fputs("Quenvar: an error could not be shown (not enough memory)\n", stderr);
  }
}

int TApplication::MessageBox(const String& text, const String& caption, int flags, ws::MessageLanguage buttons) {
  // With nobody to ask, the answer is Cancel, so a question is never taken as agreed to.
  if (!widgetset_) return IDCANCEL;
  ws::MessageRequest request;
  request.caption = caption;
  request.text = text;
  request.language = buttons;
  // The low four bits choose the buttons and the next four the icon, so a caller can combine one
  // of each with |. Unknown button values fall back to a single OK.
  switch (flags & 0xF) {
    case MB_OKCANCEL: request.buttons = ws::MessageButtons::OkCancel; break;
    case MB_YESNO: request.buttons = ws::MessageButtons::YesNo; break;
    case MB_YESNOCANCEL: request.buttons = ws::MessageButtons::YesNoCancel; break;
    default: request.buttons = ws::MessageButtons::Ok; break;
  }
  switch (flags & 0xF0) {
    case MB_ICONERROR: request.icon = ws::MessageIcon::Error; break;
    case MB_ICONQUESTION: request.icon = ws::MessageIcon::Question; break;
    case MB_ICONWARNING: request.icon = ws::MessageIcon::Warning; break;
    case MB_ICONINFORMATION: request.icon = ws::MessageIcon::Information; break;
    default: break;
  }
  return widgetset_->MessageBox(request);
}

ws::MessageLanguage ButtonLanguage(const TCustomForm& asker) {
  return asker.MessagesInSpanish() ? ws::MessageLanguage::Spanish : ws::MessageLanguage::English;
}

int ShowMessageBox(const String& text, int flags) {
  return Application ? Application->MessageBox(text, Application->Title, flags, ws::MessageLanguage::English)
                     : IDCANCEL;
}

// ---------------------------------------------------------------- TScreen

int TScreen::Width() const {
  auto* widgetset = CurrentWidgetset();
  // The fixed size lets callers compute a layout when no widgetset is installed.
  return widgetset ? widgetset->ScreenSize().width : 1280;
}

int TScreen::Height() const {
  auto* widgetset = CurrentWidgetset();
  return widgetset ? widgetset->ScreenSize().height : 1024;
}

void TScreen::SetCursor(TCursor cursor) {
  cursor_ = cursor;
  // Only the hourglass reaches the widgetset, as its busy state; any other cursor ends that state.
  if (auto* widgetset = CurrentWidgetset()) widgetset->SetBusy(cursor == crHourGlass);
}

// The previous cursor is saved before the hourglass is set, so scopes can nest: an inner one saves
// and restores crHourGlass, and the busy state lasts until the outermost ends, even when an
// exception ends it.
BusyScope::BusyScope() : cursor_(Screen->Cursor()) { Screen->SetCursor(crHourGlass); }
BusyScope::~BusyScope() { Screen->SetCursor(cursor_); }

}  // namespace quenvar
