// Headless widgetset: the widgetset of the tests. Peers keep what they are
// told; dialogs are answered from a script; messages and prints are recorded;
// the clipboard lives in memory and the screen size is set by the test.
//
// Implemented: [X] peers for every control kind  [X] message boxes (scripted)
// [X] file, print and font dialogs (scripted)  [X] prints (captured)
// [X] clipboard  [X] screen size  [X] raster images  [ ] event loop (none needed)
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgetset/widgetset.h"

namespace quenvar::headless {

// What a peer holds; tests read it to see what a user would see.
struct PeerState {
  ws::PeerKind kind = ws::PeerKind::CustomPaint;
  std::string name, class_name;
  ws::Rect bounds;
  bool visible = false, enabled = true, focused = false, checked = false, border = true;
  ws::UserFocus user_focus = ws::UserFocus::None;
  std::string caption;
  // An edit's text as told, or what the user typed into a box ("\n" breaks);
  // a memo's text as shared, its breaks as the class library keeps them.
  std::string text;
  std::shared_ptr<const std::string> shared_text;
  int sel_start = 0, sel_length = 0;
  int item_index = -1, position = 0, range_min = 0, range_max = 0;
  int horizontal_extent = 0, scroll_h = 0, scroll_v = 0;
  ws::FontDesc font;
  ws::Color color = 0;
  std::vector<ws::CharFormat> formats;
  const ws::ListSource* source = nullptr;
  const std::vector<ws::MenuItemDesc>* menu = nullptr;
  const std::vector<ws::MenuItemDesc>* popup = nullptr;
  int window_state = 0;
  int invalidations = 0;
};

class HeadlessPeer;

// A menu popped up by code: where, and its captions in order.
struct RecordedPopup {
  std::string anchor;  // the component name of the anchor's peer
  int x = 0, y = 0;
  std::vector<ws::MenuItemDesc> items;
};

struct RecordedMessage {
  std::string caption, text;
  ws::MessageButtons buttons;
  bool is_error;
  std::vector<std::string> button_captions;  // as the box would show them, in order
};

// One expected dialog and its answer.
struct ScriptedDialog {
  enum class Kind { Message, Error, OpenFile, SaveFile, Print, Font };
  Kind kind;
  std::string text;  // expected message text (exact), or the file path to answer
  int answer = 1;    // message answer (IDOK, IDYES, IDNO), or 1/0 for accept/cancel
};

class HeadlessWidgetset final : public ws::Widgetset {
 public:
  HeadlessWidgetset();
  ~HeadlessWidgetset() override;

  // Test side.
  void SetScreenSize(int width, int height) { screen_ = {width, height}; }
  void ExpectMessage(std::string text, int answer = 1);
  void ExpectError(std::string text);
  void ExpectOpenFile(std::string path);   // empty path: cancel
  void ExpectSaveFile(std::string path);   // empty path: cancel
  void ExpectPrintDialog(bool accept);
  void ExpectFontDialog(bool accept);
  const std::vector<RecordedMessage>& Messages() const { return messages_; }
  // Runs as each message box comes up, before it is answered: a test looks at
  // the windows as the user sees them behind the box.
  std::function<void(const RecordedMessage&)> on_message;
  const std::vector<ws::PrintJob>& Prints() const { return prints_; }
  // Unexpected dialogs, in order; with the leftover answers, what a test checks.
  const std::vector<std::string>& Failures() const { return failures_; }
  std::vector<std::string> Leftovers() const;
  // Forgets the messages, prints and popups shown so far. Failures stay, and the
  // answers still waiting become failures, so they reach the end of the test.
  void ClearRecords();
  const std::vector<std::string>& OpenedUrls() const { return urls_; }
  const std::vector<RecordedPopup>& Popups() const { return popups_; }
  // Busy (the hourglass shows): the windows take no input, and what the user
  // does through HeadlessUser is dropped and counted.
  bool BusyCursor() const { return busy_; }
  int DroppedInputs() const { return dropped_inputs_; }
  // True, counting it, when input given now is dropped.
  bool DropsInput();
  // Runs where a desktop takes in the input that came meanwhile: at each
  // keep-alive turn of a long step, and as the busy state ends. A test acts
  // from it as a user would during the step; it does not run inside itself.
  std::function<void()> on_pending_input;
  // The peer created for a component name (the last one), or null.
  HeadlessPeer* FindPeer(const std::string& name) const;
  // The peer with the keyboard focus (one at a time, as on a desktop), or null.
  HeadlessPeer* FocusedPeer() const { return focused_; }
  void MoveFocus(HeadlessPeer* peer);

  // ws::Widgetset.
  std::unique_ptr<ws::FormPeer> CreateForm(const std::string& name, ws::PeerListener* listener,
                                           bool app_window) override;
  std::unique_ptr<ws::ControlPeer> CreateControl(const ws::PeerRequest& request) override;
  void* ContainerOf(ws::ControlPeer* peer) override;
  std::unique_ptr<ws::PaintDevice> CreateImage(int width, int height) override;
  std::unique_ptr<ws::PaintDevice> LoadImage(const std::string& bytes) override;
  void SetBusy(bool busy) override;
  int MessageBox(const ws::MessageRequest& request) override;
  bool FileDialog(ws::FileDialogRequest& request) override;
  bool PrintDialog(ws::PrintDialogRequest& request) override;
  bool FontDialog(ws::FontDialogRequest& request) override;
  void Print(const ws::PrintJob& job) override;
  std::string ClipboardText() override { return clipboard_; }
  void SetClipboardText(const std::string& text) override { clipboard_ = text; }
  ws::Size ScreenSize() override { return screen_; }
  bool OpenUrl(const std::string& url) override;
  void PopupMenu(const std::vector<ws::MenuItemDesc>& items, ws::ControlPeer* anchor, int x, int y) override;
  // There is no loop to run: a test puts what the user does inside it here.
  std::function<void()> on_run;
  void Run() override {
    if (on_run) on_run();
  }
  void Quit() override { quit_ = true; }
  // Runs what was posted, as the loop would on its next turn.
  void ProcessMessages() override;
  void Post(std::function<void()> task) override { posted_.push_back(std::move(task)); }
  // Nothing to paint; counted, so a test sees that a long step kept its window alive,
  // and a test can look at the windows at each of these moments.
  std::function<void()> on_keep_alive;
  void ProcessMessagesExceptInput() override;
  int KeepAliveCalls() const { return keep_alive_calls_; }
  bool QuitRequested() const { return quit_; }

  void Forget(HeadlessPeer* peer);

 private:
  ScriptedDialog* Next(ScriptedDialog::Kind kind, const std::string& what);
  void TakePendingInput();
  ws::Size screen_{1280, 1024};
  std::deque<ScriptedDialog> script_;
  std::vector<RecordedMessage> messages_;
  std::vector<ws::PrintJob> prints_;
  std::vector<std::string> failures_;
  std::vector<std::string> urls_;
  std::vector<RecordedPopup> popups_;
  std::vector<std::function<void()>> posted_;
  std::string clipboard_;
  std::multimap<std::string, HeadlessPeer*> peers_;
  HeadlessPeer* focused_ = nullptr;
  bool busy_ = false;
  bool quit_ = false;
  bool taking_input_ = false;
  int keep_alive_calls_ = 0;
  int dropped_inputs_ = 0;
};

class HeadlessPeer : public ws::FormPeer,
                     public ws::TextPeer,
                     public ws::ListPeer,
                     public ws::ComboPeer,
                     public ws::CheckPeer,
                     public ws::RangePeer,
                     public ws::PaintPeer {
 public:
  HeadlessPeer(HeadlessWidgetset* owner, ws::PeerKind kind, std::string name, std::string class_name,
               ws::PeerListener* listener);
  ~HeadlessPeer() override;

  PeerState state;
  ws::PeerListener* listener;
  HeadlessWidgetset& Desktop() const { return *owner_; }

  void SetBounds(const ws::Rect& r) override { state.bounds = r; }
  void SetVisible(bool v) override { state.visible = v; }
  void SetEnabled(bool v) override { state.enabled = v; }
  void SetFont(const ws::FontDesc& f) override { state.font = f; }
  void SetColor(ws::Color c) override { state.color = c; }
  void SetCursor(ws::Cursor) override {}
  void SetFocus() override { owner_->MoveFocus(this); }
  void SetUserFocus(ws::UserFocus focus) override { state.user_focus = focus; }
  void Invalidate() override { ++state.invalidations; }
  void SetPopupMenu(const std::vector<ws::MenuItemDesc>* menu) override { state.popup = menu; }
  void SetCaption(const std::string& c) override { state.caption = c; }
  void SetText(const std::string& t) override {
    SetShownText(t);
    state.sel_start = state.sel_length = 0;
  }
  void ShareText(std::shared_ptr<const std::string> t) override {
    state.text.clear();
    state.shared_text = std::move(t);
    state.sel_start = state.sel_length = 0;
  }
  // What the box shows, line breaks as "\n": a shared text is turned into it
  // only when the user acts on the box.
  std::string ShownText() const;
  // The box's text after the user's own edit; the selection stays as it is.
  void SetShownText(std::string text) {
    state.shared_text.reset();
    state.text = std::move(text);
  }
  void SetSelection(int s, int l) override { state.sel_start = s; state.sel_length = l; }
  void SetReadOnly(bool) override {}
  void SetWordWrap(bool) override {}
  void SetScrollBars(bool, bool) override {}
  void SetBorder(bool b) override { state.border = b; }
  void SetFormats(const std::vector<ws::CharFormat>& f) override { state.formats = f; }
  void SetSource(const ws::ListSource* s) override { state.source = s; }
  void ItemsChanged() override {}
  void SetItemIndex(int i) override { state.item_index = i; }
  void SetHorizontalExtent(int p) override { state.horizontal_extent = p; }
  void SetChecked(bool c) override { state.checked = c; }
  void SetRange(int lo, int hi) override { state.range_min = lo; state.range_max = hi; }
  void SetPosition(int p) override { state.position = p; }
  void SetMarquee(bool) override {}
  void SetRanges(int h, int v) override { state.scroll_h = h; state.scroll_v = v; }
  void SetMenu(const std::vector<ws::MenuItemDesc>* m) override { state.menu = m; }
  void SetWindowState(int s) override { state.window_state = s; }
  void Show() override { state.visible = true; }
  void Hide() override { state.visible = false; }

 private:
  HeadlessWidgetset* owner_;
};

}  // namespace quenvar::headless
