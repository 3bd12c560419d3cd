// Headless widgetset: scripted dialogs, recorded messages and prints.
#include "platform/headless/headless_widgetset.h"

#include "platform/headless/raster_image.h"
#include "platform/vcl/sysutils.h"

namespace quenvar::headless {

namespace {

// Plays the desktop for a test: expected dialogs wait in one queue, and each dialog call asks Next
// for the front entry, answers from it and removes it. What does not match is noted as a failure
// rather than thrown, so the code under test carries on. Peers enter a name map when they are
// created and leave it through Forget in their destructor. Posted tasks run only when
// ProcessMessages is called, and the test's own input during a long step comes in through
// TakePendingInput.
const char* KindName(ScriptedDialog::Kind kind) {
  switch (kind) {
    case ScriptedDialog::Kind::Message: return "message";
    case ScriptedDialog::Kind::Error: return "error box";
    case ScriptedDialog::Kind::OpenFile: return "open dialog";
    case ScriptedDialog::Kind::SaveFile: return "save dialog";
    case ScriptedDialog::Kind::Print: return "print dialog";
    case ScriptedDialog::Kind::Font: return "font dialog";
  }
  return "dialog";
}

}  // namespace

HeadlessWidgetset::HeadlessWidgetset() = default;
HeadlessWidgetset::~HeadlessWidgetset() = default;

// One queue serves all kinds of dialog, so expectations must be added in the order the dialogs
// will come up.
void HeadlessWidgetset::ExpectMessage(std::string text, int answer) {
  script_.push_back({ScriptedDialog::Kind::Message, std::move(text), answer});
}
void HeadlessWidgetset::ExpectError(std::string text) {
  script_.push_back({ScriptedDialog::Kind::Error, std::move(text), 1});
}
void HeadlessWidgetset::ExpectOpenFile(std::string path) {
  script_.push_back({ScriptedDialog::Kind::OpenFile, std::move(path), 1});
}
void HeadlessWidgetset::ExpectSaveFile(std::string path) {
  script_.push_back({ScriptedDialog::Kind::SaveFile, std::move(path), 1});
}
// Acceptance is kept as 1 and cancelling as 0; the text stays empty because the dialog has no path
// or message to match.
void HeadlessWidgetset::ExpectPrintDialog(bool accept) {
  script_.push_back({ScriptedDialog::Kind::Print, "", accept ? 1 : 0});
}
void HeadlessWidgetset::ExpectFontDialog(bool accept) {
  script_.push_back({ScriptedDialog::Kind::Font, "", accept ? 1 : 0});
}

std::vector<std::string> HeadlessWidgetset::Leftovers() const {
  std::vector<std::string> out;
  for (const auto& d : script_) out.push_back(std::string(KindName(d.kind)) + " \"" + d.text + "\"");
  return out;
}

void HeadlessWidgetset::ClearRecords() {
  messages_.clear();
  prints_.clear();
  popups_.clear();
  // Failures and unanswered expectations are never cleared: a table that starts
  // each row afresh would otherwise check only its last row.
  for (const auto& leftover : Leftovers()) failures_.push_back("expected but not shown: " + leftover);
  // Only now, since Leftovers reads the script: emptied earlier, the unanswered expectations would
  // vanish without a failure.
  script_.clear();
}

// Compares the kind only and does not remove the entry. On a mismatch the entry stays in front, so
// a later dialog of the right kind can still take it. The pointer leads into the queue: callers
// copy what they need before pop_front.
ScriptedDialog* HeadlessWidgetset::Next(ScriptedDialog::Kind kind, const std::string& what) {
  if (script_.empty() || script_.front().kind != kind) {
    failures_.push_back(std::string("unexpected ") + KindName(kind) + " \"" + what + "\"" +
                        (script_.empty() ? "" : std::string(", expected ") + KindName(script_.front().kind) +
                                                    " \"" + script_.front().text + "\""));
    return nullptr;
  }
  return &script_.front();
}

int HeadlessWidgetset::MessageBox(const ws::MessageRequest& request) {
  std::vector<std::string> captions;
  for (const ws::MessageButton& button : ws::MessageButtonsOf(request.buttons, request.language)) {
    captions.emplace_back(button.caption);
  }
  // Recorded before the script is asked, so an unexpected box shows up among the messages too.
  messages_.push_back({request.caption, request.text, request.buttons, request.is_error, std::move(captions)});
  if (on_message) on_message(messages_.back());
  const auto kind = request.is_error ? ScriptedDialog::Kind::Error : ScriptedDialog::Kind::Message;
  auto* d = Next(kind, request.text);
  // With no matching entry the box still needs an answer: No for a Yes/No box, otherwise Cancel.
  if (!d) return request.buttons == ws::MessageButtons::YesNo ? ws::kIdNo : ws::kIdCancel;
  // A wrong text is a failure, yet the entry is used up and its answer given, so that the rest of
  // the script stays in step.
  if (d->text != request.text) {
    failures_.push_back("message \"" + request.text + "\" where \"" + d->text + "\" was expected");
  }
  const int answer = d->answer;
  script_.pop_front();
  return answer;
}

bool HeadlessWidgetset::FileDialog(ws::FileDialogRequest& request) {
  // The title serves only to name the dialog in a failure; it is not compared with the script.
  auto* d = Next(request.save ? ScriptedDialog::Kind::SaveFile : ScriptedDialog::Kind::OpenFile, request.title);
  if (!d) return false;
  const std::string path = d->text;
  script_.pop_front();
  // An empty path plays a cancel: the entry is used up and the request keeps its file name.
  if (path.empty()) return false;
  request.file_name = path;
  return true;
}

bool HeadlessWidgetset::PrintDialog(ws::PrintDialogRequest&) {
  auto* d = Next(ScriptedDialog::Kind::Print, "");
  if (!d) return false;
  const bool ok = d->answer != 0;
  script_.pop_front();
  return ok;
}

bool HeadlessWidgetset::FontDialog(ws::FontDialogRequest&) {
  auto* d = Next(ScriptedDialog::Kind::Font, "");
  if (!d) return false;
  const bool ok = d->answer != 0;
  script_.pop_front();
  return ok;
}

void HeadlessWidgetset::Print(const ws::PrintJob& job) { prints_.push_back(job); }

void HeadlessWidgetset::ProcessMessages() {
  // A task may post another: that one waits for the next turn.
  std::vector<std::function<void()>> tasks;
  // Swapping first leaves posted_ empty for new tasks; looping over posted_ itself would break
  // when a task posts and the vector grows.
  tasks.swap(posted_);
  for (auto& task : tasks) task();
}

void HeadlessWidgetset::SetBusy(bool busy) {
  // Busy is a flag, not a count: after two calls with true, one call with false ends it.
  if (busy == busy_) return;
  // Taken while busy_ is still true, so DropsInput still drops and counts what the callback tries
  // to do.
  if (!busy) TakePendingInput();
  busy_ = busy;
}

void HeadlessWidgetset::ProcessMessagesExceptInput() {
  ++keep_alive_calls_;
  // Runs outside the try block of TakePendingInput: an exception from this callback reaches the
  // caller.
  if (on_keep_alive) on_keep_alive();
  TakePendingInput();
}

void HeadlessWidgetset::TakePendingInput() {
  // The callback may itself reach a keep-alive turn or the end of the busy state; the flag stops
  // it from being entered again.
  if (!on_pending_input || taking_input_) return;
  taking_input_ = true;
  // Resets the flag on each way out, also when something other than the caught types is thrown.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{taking_input_};
  // The busy state may end in a destructor: what the test's user could not do
  // is a failure of the test, not an exception through it.
  try {
    on_pending_input();
  } catch (const Exception& e) {
    failures_.push_back("input given while busy failed: " + e.Message());
  } catch (const std::exception& e) {
    failures_.push_back(std::string("input given while busy failed: ") + e.what());
  }
}

// Asking has an effect: each call while busy adds one to the count, so ask once per input.
bool HeadlessWidgetset::DropsInput() {
  if (!busy_) return false;
  ++dropped_inputs_;
  return true;
}

void HeadlessWidgetset::PopupMenu(const std::vector<ws::MenuItemDesc>& items, ws::ControlPeer* anchor, int x,
                                  int y) {
  // A null anchor, or one that is not a HeadlessPeer, is recorded with an empty name.
  auto* peer = dynamic_cast<HeadlessPeer*>(anchor);
  popups_.push_back({peer ? peer->state.name : std::string(), x, y, items});
}

bool HeadlessWidgetset::OpenUrl(const std::string& url) {
  urls_.push_back(url);
  return true;
}

std::unique_ptr<ws::FormPeer> HeadlessWidgetset::CreateForm(const std::string& name, ws::PeerListener* listener,
                                                            bool) {
  auto peer = std::make_unique<HeadlessPeer>(this, ws::PeerKind::Panel, name, "TForm", listener);
  // The map holds a bare pointer while the caller owns the peer; the peer's destructor takes the
  // entry out again.
  peers_.emplace(name, peer.get());
  return peer;
}

std::unique_ptr<ws::ControlPeer> HeadlessWidgetset::CreateControl(const ws::PeerRequest& request) {
  auto peer = std::make_unique<HeadlessPeer>(this, request.kind, request.name, request.class_name,
                                             request.listener);
  peers_.emplace(request.name, peer.get());
  return peer;
}

// The handle is the ws::ControlPeer address. HeadlessPeer has several bases, so a cast back from
// void* must go to ws::ControlPeer first.
void* HeadlessWidgetset::ContainerOf(ws::ControlPeer* peer) { return peer; }

std::unique_ptr<ws::PaintDevice> HeadlessWidgetset::CreateImage(int width, int height) {
  return std::make_unique<RasterImage>(width, height);
}

std::unique_ptr<ws::PaintDevice> HeadlessWidgetset::LoadImage(const std::string&) { return nullptr; }

// A multimap keeps equal names in the order they were added, so the last in the range is the
// newest. With two peers named "Edit1" the second is found; once it is destroyed, the first is
// found again.
HeadlessPeer* HeadlessWidgetset::FindPeer(const std::string& name) const {
  HeadlessPeer* found = nullptr;
  auto [b, e] = peers_.equal_range(name);
  for (auto it = b; it != e; ++it) found = it->second;
  return found;
}

// Clears the old peer before marking the new one, so focusing the same peer again leaves it
// focused. Null just takes the focus away.
void HeadlessWidgetset::MoveFocus(HeadlessPeer* peer) {
  if (focused_) focused_->state.focused = false;
  focused_ = peer;
  if (peer) peer->state.focused = true;
}

// Compares pointers, not names, because several peers may share a name. Dropping the focus matters
// as well: MoveFocus would otherwise write to a destroyed peer.
void HeadlessWidgetset::Forget(HeadlessPeer* peer) {
  if (focused_ == peer) focused_ = nullptr;
  for (auto it = peers_.begin(); it != peers_.end();) {
    if (it->second == peer) it = peers_.erase(it);
    else ++it;
  }
}

HeadlessPeer::HeadlessPeer(HeadlessWidgetset* owner, ws::PeerKind kind, std::string name, std::string class_name,
                           ws::PeerListener* l)
    : listener(l), owner_(owner) {
  state.kind = kind;
  state.name = std::move(name);
  state.class_name = std::move(class_name);
}

// Calls into the widgetset, which must therefore outlive its peers.
HeadlessPeer::~HeadlessPeer() { owner_->Forget(this); }

// Converts a shared text afresh on each call and leaves the shared copy unchanged.
std::string HeadlessPeer::ShownText() const {
  return state.shared_text ? WithLfLineBreaks(*state.shared_text) : state.text;
}

}  // namespace quenvar::headless
