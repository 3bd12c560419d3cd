// Widgetset interface: the one way the class-library layer (platform/vcl)
// reaches a display. Peers take plain values and never see component classes;
// what the user does comes back through PeerListener, whose implementations in
// vcl are the single guarded delivery point for toolkit events.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quenvar::ws {

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
  int width = 0, height = 0;
};

// A colour as the class library keeps it: 0x00BBGGRR.
using Color = std::uint32_t;

struct FontDesc {
  std::string name = "Tahoma";
  int height = 13;  // pixels (the class library's negative Height, made positive)
  bool bold = false, italic = false, underline = false, strikeout = false;
  Color color = 0;
  friend bool operator==(const FontDesc&, const FontDesc&) = default;
};

enum class Cursor { Default, Hand, Wait, IBeam };

enum class MouseButton { Left, Right, Middle };

// How the user can move the keyboard focus onto a control; code (SetFocus)
// always can. The component decides, the peer applies it to its widget.
enum class UserFocus {
  None,   // graphic controls and containers: a click leaves the focus where it was
  Tab,    // only the Tab key; a press is the control's own business
  Click,  // a press and the Tab key, as with the toolkit's input widgets
};

// What a peer reports back. Every call arrives on the GUI thread.
class PeerListener {
 public:
  virtual ~PeerListener() = default;
  virtual void UserClicked() {}
  virtual void UserFocused() {}
  virtual void UserTextChanged(const std::string& /*text*/) {}
  virtual void UserSelectionChanged(int /*start*/, int /*length*/) {}
  virtual void UserItemSelected(int /*index*/) {}
  virtual void UserToggled(bool /*checked*/) {}
  virtual void UserPositionChanged(int /*position*/) {}
  virtual void UserMouseDown(int /*x*/, int /*y*/, MouseButton /*button*/) {}
  virtual void UserMouseUp(int /*x*/, int /*y*/, MouseButton /*button*/) {}
  // Custom-drawn controls: the pointer moved over the control, buttons up or down.
  virtual void UserMouseMove(int /*x*/, int /*y*/) {}
  virtual void UserMouseEnter() {}
  virtual void UserMouseLeave() {}
  // A key combination ("Ctrl+V") pressed while the control has the focus, before
  // the widget handles it; true when the class library took it (a menu
  // shortcut), and the widget then does nothing with it. IsShortCut only asks,
  // for toolkits that decide about shortcuts before the key press arrives.
  virtual bool UserShortCut(const std::string& /*keys*/) { return false; }
  virtual bool IsShortCut(const std::string& /*keys*/) { return false; }
  // Forms only: the user asked to close the window (system menu, title bar).
  virtual void UserCloseRequested() {}
  // Custom-drawn controls: paint into the given device now.
  virtual void Paint(class PaintDevice& /*device*/) {}
};

// Raster target for TCanvas and custom-drawn controls.
class PaintDevice {
 public:
  virtual ~PaintDevice() = default;
  virtual Size Extent() const = 0;
  // The part that a paint needs (a widget's exposed rectangle); all of it by default.
  virtual Rect ClipBox() const { return {0, 0, Extent().width, Extent().height}; }
  virtual void SetPen(Color color, int width, int style) = 0;    // style: 0 solid, 5 clear
  virtual void SetBrush(Color color, int style) = 0;             // style: 0 solid, 1 clear
  virtual void SetFont(const FontDesc& font) = 0;
  // Fills [x1,x2) x [y1,y2) with the brush and outlines it with the pen inside
  // that box, so the right and bottom edges x2, y2 are not painted.
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  virtual void FillRect(int x1, int y1, int x2, int y2) = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;  // excludes the end point
  virtual void TextOut(int x, int y, const std::string& text) = 0;
  virtual int TextWidth(const std::string& text) = 0;
  virtual int TextHeight(const std::string& text) = 0;
  virtual Color Pixel(int x, int y) const = 0;
  virtual void SetPixel(int x, int y, Color color) = 0;
  // Draws a rectangle of another device, scaled, at the given place.
  virtual void Draw(int x, int y, int width, int height, const PaintDevice& source) = 0;
  // Draws premultiplied 0xAARRGGBB rows, bytes_per_line apart, unscaled at
  // (x, y), without a copy; false when this device cannot (then use Draw).
  virtual bool DrawBits(int /*x*/, int /*y*/, int /*width*/, int /*height*/, const std::uint32_t* /*bits*/,
                        int /*bytes_per_line*/) {
    return false;
  }
  // 32-bit rows, 0xAARRGGBB, for printing and screenshots.
  virtual std::vector<std::uint32_t> Pixels() const = 0;
};

struct MenuItemDesc {
  std::string caption;  // "-" is a separator
  std::string shortcut;  // "Ctrl+C", or empty
  bool enabled = true, visible = true;
  std::function<void()> on_click;  // runs through the delivery point
  std::vector<MenuItemDesc> items;
};

class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  virtual void SetBounds(const Rect& r) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual void SetFont(const FontDesc& font) = 0;
  virtual void SetColor(Color color) = 0;
  virtual void SetCursor(Cursor cursor) = 0;
  virtual void SetFocus() = 0;
  virtual void SetUserFocus(UserFocus focus) = 0;
  virtual void Invalidate() = 0;  // repaint custom-drawn content
  // The context menu shown on a right click; null for none.
  virtual void SetPopupMenu(const std::vector<MenuItemDesc>* menu) = 0;
  // The screen position of the client origin, when the toolkit knows it.
  virtual bool ClientOrigin(int& /*x*/, int& /*y*/) const { return false; }
};

// Text-bearing controls: labels, buttons, panels, radio buttons, forms.
class CaptionPeer : public virtual ControlPeer {
 public:
  virtual void SetCaption(const std::string& caption) = 0;
};

class EditPeer : public virtual ControlPeer {
 public:
  virtual void SetText(const std::string& text) = 0;
  virtual void SetSelection(int start, int length) = 0;
  virtual void SetReadOnly(bool read_only) = 0;
};

// TMemo and TRichEdit: multi-line text; rich edits also take character formats.
struct CharFormat {
  int start = 0, length = 0;  // characters
  Color color = 0;
  bool underline = false;
  bool bold = false;
};

class TextPeer : public virtual EditPeer {
 public:
  // The memo's whole text, shared rather than copied (a rich edit may hold a
  // hundred megabytes): line breaks as the class library keeps them, CR LF, a
  // lone CR or a lone LF, each one break. The buffer never changes; a peer may
  // keep it.
  virtual void ShareText(std::shared_ptr<const std::string> text) = 0;
  virtual void SetWordWrap(bool wrap) = 0;
  virtual void SetScrollBars(bool horizontal, bool vertical) = 0;
  // The sunken frame around the text; off for a memo shown as plain text.
  virtual void SetBorder(bool border) = 0;
  // Rich edits: the formats to apply over the plain text, in order.
  virtual void SetFormats(const std::vector<CharFormat>& formats) = 0;
};

// Read-only view of a list's rows, owned by the component. A row may be made
// only when it is asked for, so it comes as a value; a peer asks for the rows
// it shows, not for all of them.
class ListSource {
 public:
  virtual ~ListSource() = default;
  virtual int Count() const = 0;
  virtual std::string Item(int index) const = 0;
};

class ListPeer : public virtual ControlPeer {
 public:
  virtual void SetSource(const ListSource* source) = 0;
  virtual void ItemsChanged() = 0;  // the count or any row changed
  virtual void SetItemIndex(int index) = 0;
  virtual void SetHorizontalExtent(int pixels) = 0;
};

class ComboPeer : public virtual ControlPeer {
 public:
  virtual void SetSource(const ListSource* source) = 0;
  virtual void ItemsChanged() = 0;
  virtual void SetItemIndex(int index) = 0;
  virtual void SetText(const std::string& text) = 0;
};

class CheckPeer : public virtual CaptionPeer {
 public:
  virtual void SetChecked(bool checked) = 0;
};

class RangePeer : public virtual ControlPeer {
 public:
  virtual void SetRange(int min, int max) = 0;
  virtual void SetPosition(int position) = 0;
  virtual void SetMarquee(bool marquee) = 0;
};

class ScrollPeer : public virtual ControlPeer {
 public:
  virtual void SetRanges(int horizontal, int vertical) = 0;
};

// TImage and custom-drawn controls: the peer asks its listener to paint.
class PaintPeer : public virtual ControlPeer {};


// A form's ranges are the client area its controls need; the window scrolls
// when it is smaller, and shows no scroll bar where it is not.
class FormPeer : public virtual CaptionPeer, public virtual ScrollPeer {
 public:
  virtual void SetMenu(const std::vector<MenuItemDesc>* menu) = 0;  // null: none
  virtual void SetWindowState(int state) = 0;  // 0 normal, 1 minimised, 2 maximised
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

enum class PeerKind {
  Label, Button, Panel, Bevel, Edit, Memo, RichEdit, ListBox, ComboBox, RadioButton,
  ScrollBox, Image, ProgressBar, UpDown, DateTimePicker, CustomPaint,
  // A borderless pop-up window at screen coordinates, over the window that
  // holds its parent; it reports its own closing as UserCloseRequested.
  DropDownWindow
};

struct PeerRequest {
  PeerKind kind;
  std::string name;        // component name, for diagnostics and tests
  std::string class_name;  // "TEdit", ...
  PeerListener* listener = nullptr;
  void* parent = nullptr;  // parent's native container (from PeerContainer)
};

// Messages and dialogs.
enum class MessageButtons { Ok, YesNo, OkCancel, YesNoCancel };
enum class MessageIcon { None, Information, Warning, Error, Question };
enum MessageResult { kIdOk = 1, kIdCancel = 2, kIdYes = 6, kIdNo = 7 };

// The language of a message box's buttons: that of the window that asks.
enum class MessageLanguage { English, Spanish };

struct MessageRequest {
  std::string caption;
  std::string text;
  MessageButtons buttons = MessageButtons::Ok;
  MessageIcon icon = MessageIcon::None;
  bool is_error = false;  // the application's exception box
  MessageLanguage language = MessageLanguage::English;
};

// One button of a message box: the answer it gives and its caption, with '&'
// before the key that presses it.
struct MessageButton {
  MessageResult answer;
  const char* caption;
};

// A message box's buttons in the class library's order (Yes before No, OK
// before Cancel), captioned as Windows captions them in that language.
inline std::vector<MessageButton> MessageButtonsOf(MessageButtons buttons, MessageLanguage language) {
  const bool spanish = language == MessageLanguage::Spanish;
  const MessageButton ok{kIdOk, spanish ? "Aceptar" : "OK"};
  const MessageButton cancel{kIdCancel, spanish ? "Cancelar" : "Cancel"};
  const MessageButton yes{kIdYes, spanish ? "&S\u00ed" : "&Yes"};
  const MessageButton no{kIdNo, "&No"};
  switch (buttons) {
    case MessageButtons::Ok: return {ok};
    case MessageButtons::OkCancel: return {ok, cancel};
    case MessageButtons::YesNo: return {yes, no};
    case MessageButtons::YesNoCancel: return {yes, no, cancel};
  }
  return {ok};
}

struct FileDialogRequest {
  bool save = false;
  std::string title;
  std::string filter;  // "Vexalon(*.VXL)|*.VXL|Text|*.txt|All Files|*.*"
  int filter_index = 1;
  std::string default_ext;
  std::string initial_dir;
  std::string file_name;    // initial name in, chosen path out
  bool overwrite_prompt = false;
};

struct PrintDialogRequest {
  int from_page = 0, to_page = 0, min_page = 0, max_page = 0;
  bool allow_pages = false, allow_selection = false;
  int copies = 1;
};

struct FontDialogRequest {
  FontDesc font;  // in and out
};

// One print job: pages of text lines in one font, and images on their own pages.
struct PrintJob {
  std::string title;
  bool landscape = false;
  FontDesc font;
  std::vector<std::string> lines;
  struct Image {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB
  };
  std::vector<Image> images;  // each on a page after the text
};

class Widgetset {
 public:
  virtual ~Widgetset() = default;

  virtual std::unique_ptr<FormPeer> CreateForm(const std::string& name, PeerListener* listener,
                                               bool app_window) = 0;
  virtual std::unique_ptr<ControlPeer> CreateControl(const PeerRequest& request) = 0;
  // The native container that child peers of this control are placed in.
  virtual void* ContainerOf(ControlPeer* peer) = 0;

  virtual std::unique_ptr<PaintDevice> CreateImage(int width, int height) = 0;
  // Decodes the bytes of an image file (PNG, BMP); null when it cannot.
  virtual std::unique_ptr<PaintDevice> LoadImage(const std::string& bytes) = 0;
  // While a long step runs (a search): the hourglass over every window, and
  // what the user does to them (clicks, keys, the wheel, closing) dropped, not
  // kept for later; paints and timers still run. Leaving the busy state first
  // takes in what came meanwhile, and drops it too. A dialog shown while busy
  // takes the user's answer as usual.
  virtual void SetBusy(bool busy) = 0;

  virtual int MessageBox(const MessageRequest& request) = 0;
  virtual bool FileDialog(FileDialogRequest& request) = 0;
  virtual bool PrintDialog(PrintDialogRequest& request) = 0;
  virtual bool FontDialog(FontDialogRequest& request) = 0;
  // Prints on the printer chosen in the last print dialog (or the default one).
  virtual void Print(const PrintJob& job) = 0;

  virtual std::string ClipboardText() = 0;
  virtual void SetClipboardText(const std::string& text) = 0;

  virtual Size ScreenSize() = 0;
  // Pops a menu up at (x, y) of the anchor's client area and returns at once;
  // a chosen item runs its on_click through the delivery point.
  virtual void PopupMenu(const std::vector<MenuItemDesc>& /*items*/, ControlPeer* /*anchor*/, int /*x*/,
                         int /*y*/) {}
  virtual bool OpenUrl(const std::string& url) = 0;
  // Runs the task from the event loop, after the event being handled now has
  // returned through the toolkit: a window is freed this way, never from
  // inside one of its own events.
  virtual void Post(std::function<void()> task) = 0;

  // Runs until Quit; ProcessMessages handles what is pending and returns.
  virtual void Run() = 0;
  virtual void Quit() = 0;
  virtual void ProcessMessages() = 0;
  // Handles pending paints and timers but no user input: a long step inside a
  // handler calls it so that its window keeps drawing and the desktop does not
  // take the program for hung, while nothing the user does runs in the middle
  // of the step. Input waits for the loop, or, while busy, is dropped here.
  virtual void ProcessMessagesExceptInput() = 0;
};

}  // namespace quenvar::ws
