// Class-library layer: forms, the application object and the screen.
#pragma once

#include <functional>
#include <map>
#include <new>
#include <vector>

#include "platform/vcl/controls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/stdctrls.h"

namespace quenvar {

enum TWindowState { wsNormal = 0, wsMinimized = 1, wsMaximized = 2 };

// Message box flags and answers, as the windows pass and test them.
constexpr int MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4,
              MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30,
              MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7;

class TCustomForm : public TWinControl {
 public:
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;
  const char* ClassName() const override { return "TCustomForm"; }

  void SetVisible(bool visible) override;
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // The main form's close ends the application; any other form is hidden.
  void Close();
  // Frees the form once the loop has control again and no event is being
  // handled, so a window can free itself from its own close.
  void Release();

  TWindowState WindowState() const { return window_state_; }
  void SetWindowState(TWindowState state);
  TMainMenu* Menu() const { return menu_; }
  void SetMenu(TMainMenu* menu);
  // The window gets a taskbar button of its own (WS_EX_APPWINDOW).
  bool AppWindow = false;
  // Whether the window currently speaks Spanish: its message boxes' buttons
  // are captioned in that language, and the error box shows the texts it
  // makes itself (an exception without a message) in it too.
  virtual bool MessagesInSpanish() const { return false; }

  // Scales every control's position, size and font, and the form's own
  // size and font, by m/d; the form's position stays.
  void ScaleBy(int m, int d);
  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }

  // The form scrolls when its window is smaller than what its controls need
  // (the class library's default); off, a smaller window cuts them.
  bool AutoScroll() const { return auto_scroll_; }
  void SetAutoScroll(bool value);
  // The client area that reaches every visible control, as the class library
  // counts it: the right and bottom edges of the form's own controls, except
  // those anchored to both opposite edges or only to the far one, which follow
  // the window. Zero when the form does not scroll.
  ws::Size ScrollRange() const;

  TWinControl* ActiveControl() const { return active_control_; }
  // OnExit of the old and OnEnter of the new control run when the focus moves;
  // with none, the window itself holds the focus.
  void SetActiveControl(TWinControl* control, bool from_user = false);

  TNotifyEvent OnCreate, OnShow, OnClose, OnDestroy;

  // Event handlers by name, for the stored layout.
  void RegisterHandler(const std::string& name, TNotifyEvent handler);
  const TNotifyEvent* FindHandler(const std::string& name) const;

  void CreateHandle() override;
  ws::FormPeer* FormPeer() const { return PeerAs<ws::FormPeer>(); }
  bool SetLayoutProperty(const std::string& name, const LayoutValue& v) override;
  bool SetLayoutEvent(const std::string& name, TNotifyEvent handler) override;

 protected:
  // Reads the stored layout of this window and binds its events.
  void ReadLayout(const std::string& layout_name);
  // Runs OnCreate, as the end of a window's construction does.
  void DoCreate();
  // Binds a field to the layout's component of that name and class.
  template <class T>
  void Bind(T*& field, const char* name) {
    auto* component = FindComponent(name);
    field = dynamic_cast<T*>(component);
    if (!field) {
      throw EComponentError(std::string("Component ") + name + (component ? " has the wrong class" : " not found") +
                            " in " + Name());
    }
  }

  void InitPeer() override;
  void UserCloseRequested() override { Close(); }
  void ControlBoundsChanged() override;

 private:
  TWindowState window_state_ = wsNormal;
  TMainMenu* menu_ = nullptr;
  TWinControl* active_control_ = nullptr;
  std::map<std::string, TNotifyEvent> handlers_;
  bool auto_scroll_ = true;
};

class TForm : public TCustomForm {
 public:
  using TCustomForm::TCustomForm;
  const char* ClassName() const override { return "TForm"; }
};

class TApplication : public TComponent {
 public:
  // Installs itself as the global Application; tests make one per case.
  explicit TApplication(ws::Widgetset* widgetset);
  ~TApplication() override;
  const char* ClassName() const override { return "TApplication"; }

  String Title;
  bool MainFormOnTaskBar = false;
  TCustomForm* MainForm() const { return main_form_; }

  void Initialize() {}
  // Stores the new form in `ref` before its constructor runs, so that its
  // creation handler can reach it through that variable. The first form
  // created becomes the main form.
  template <class T>
  void CreateForm(T*& ref) {
    void* memory = ::operator new(sizeof(T));
    ref = static_cast<T*>(memory);
    T* form = nullptr;
    try {
      form = new (memory) T(this);
    } catch (...) {
      ::operator delete(memory);
      ref = nullptr;
      throw;
    }
    Adopt(std::unique_ptr<TCustomForm>(form));
  }
  // Takes a form that was created with `new T(Application)`.
  void Adopt(std::unique_ptr<TCustomForm> form);

  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }
  void ProcessMessages();
  // Paints and timers only; what the user does waits for the loop.
  void ProcessMessagesExceptInput();

  // Released forms are freed from the loop (TCustomForm::Release).
  void ReleaseForm(TCustomForm* form);
  void FreeReleasedForms();

  // The error box. An exception without a message shows a text of the box's
  // own (ErrorBoxText), in the language of the window whose event failed; the
  // button speaks that language too (English when no window's event failed).
  void ShowException(const Exception& e);
  // Shows the exception in flight: std::bad_alloc as EOutOfMemory, anything
  // else outside the Exception family as an Exception without a message.
  // Never raises.
  void HandleException();
  // The buttons are captioned in `buttons`, the language of the window that
  // asks (ButtonLanguage); the answers are the same in every language.
  int MessageBox(const String& text, const String& caption, int flags, ws::MessageLanguage buttons);

  ws::Widgetset* Widgetset() const { return widgetset_; }

 private:
  ws::Widgetset* widgetset_;
  TCustomForm* main_form_ = nullptr;
  bool terminated_ = false;
  bool running_ = false;
  std::vector<TCustomForm*> released_;
  bool free_posted_ = false;
  friend void DeliverEventFrom(const TComponent* sender, const std::function<void()>& handler);
  void PostFreeReleasedForms();
};

extern TApplication* Application;

// What the error box shows for `e`: its message, or when it has none a clear
// text of the box's own ("Not enough memory for this operation..." for
// EOutOfMemory), English or Spanish.
String ErrorBoxText(const Exception& e, bool spanish);

class TScreen {
 public:
  int Width() const;
  int Height() const;
  TCursor Cursor() const { return cursor_; }
  // crHourGlass makes the widgetset busy: the windows take no input meanwhile.
  void SetCursor(TCursor cursor);

 private:
  TCursor cursor_ = crDefault;
};
extern TScreen* Screen;

// The language of the buttons of the message boxes a window shows.
ws::MessageLanguage ButtonLanguage(const TCustomForm& asker);

// For the length of a long step (a search): the hourglass over every window,
// and what the user does to them meanwhile dropped, so that a double click or
// a second button starts nothing after the step. Nests; the cursor before it
// comes back at its end.
class BusyScope {
 public:
  BusyScope();
  ~BusyScope();
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  TCursor cursor_;
};

// Message box of the application, captioned with its title; it belongs to no
// window, so its buttons are English.
int ShowMessageBox(const String& text, int flags);

}  // namespace quenvar
