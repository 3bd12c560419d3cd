// Qt widgetset: the peers of every control kind but the list box, and of forms.
//
// Sections: common peer behaviour - menus - labels, buttons, panels, bevels -
// edits - memos - rich edits - combo boxes - radio buttons - ranges (progress,
// up-down) - scroll boxes - painted controls - forms - the factory.
#include "platform/qt/qt_peers.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QFrame>
#include <QKeyEvent>
#include <QKeySequence>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cstdlib>

#include "platform/qt/qt_line_editor.h"
#include "platform/qt/qt_paint_device.h"

namespace quenvar::qtws {

// ---------------------------------------------------------------- common

QtControl::QtControl(QWidget* widget, ws::PeerListener* listener) : widget_(widget), listener_(listener) {
  // Events pass through eventFilter before the widget sees them. Widgets with inner parts need
  // Watch for those parts too, as a filter covers just the object it is installed on.
  widget->installEventFilter(this);
  // A click belongs to the control under the mouse, never to the panel behind it.
  widget->setAttribute(Qt::WA_NoMousePropagation);
}

// Clears the listener before deleting the widget. The widgets that hold the address of listener_
// then find null, so nothing that happens during the deletion is passed on through it. The widget
// can already be gone, as Qt deletes child widgets with their parent.
QtControl::~QtControl() {
  listener_ = nullptr;
  if (!widget_) return;
  TeardownScope teardown;
  delete widget_.data();
}

// Used for viewports and inner widgets: in a scroll area, mouse and wheel events arrive at the
// viewport and not at the outer widget.
void QtControl::Watch(QObject* object) { object->installEventFilter(this); }

void QtControl::SetBounds(const ws::Rect& r) {
  // Negative sizes become 0, so a layout that has run out of room gives an empty widget.
  if (widget_) widget_->setGeometry(r.left, r.top, std::max(0, r.width), std::max(0, r.height));
}

void QtControl::SetVisible(bool visible) {
  if (widget_) widget_->setVisible(visible);
}

void QtControl::SetEnabled(bool enabled) {
  if (widget_) widget_->setEnabled(enabled);
}

void QtControl::SetFont(const ws::FontDesc& font) {
  if (!widget_) return;
  widget_->setFont(ToQFont(font));
  // The text colour is set under three roles because widgets read different ones: labels use
  // WindowText, edits Text and buttons ButtonText. The palette is copied, changed and set back,
  // which keeps its other colours.
  QPalette palette = widget_->palette();
  const QColor color = ToQColor(font.color);
  palette.setColor(QPalette::WindowText, color);
  palette.setColor(QPalette::Text, color);
  palette.setColor(QPalette::ButtonText, color);
  widget_->setPalette(palette);
}

void QtControl::SetColor(ws::Color color) {
  // Applies just to the kinds that set fills_background_ in their constructor; the others keep the
  // look of the desktop. Panels paint the Window role and edits the Base role, so both are set.
  if (!widget_ || !fills_background_) return;
  QPalette palette = widget_->palette();
  palette.setColor(QPalette::Window, ToQColor(color));
  palette.setColor(QPalette::Base, ToQColor(color));
  widget_->setPalette(palette);
}

void QtControl::SetCursor(ws::Cursor cursor) {
  if (!widget_) return;
  switch (cursor) {
    case ws::Cursor::Hand: widget_->setCursor(Qt::PointingHandCursor); break;
    case ws::Cursor::Wait: widget_->setCursor(Qt::WaitCursor); break;
    case ws::Cursor::IBeam: widget_->setCursor(Qt::IBeamCursor); break;
    // Removes the widget's own cursor, so that it shows its parent's again, rather than forcing an
    // arrow.
    case ws::Cursor::Default: widget_->unsetCursor(); break;
  }
}

void QtControl::SetFocus() {
  if (!widget_) return;
  // Holding updating_ marks the focus change as the program's own and not the user's. The setters
  // below that change text, selection or items hold it for the same reason.
  UpdateLock lock(updating_);
  widget_->setFocus(Qt::OtherFocusReason);
}

void QtControl::SetUserFocus(ws::UserFocus focus) {
  if (!widget_) return;
  switch (focus) {
    case ws::UserFocus::None: widget_->setFocusPolicy(Qt::NoFocus); break;
    case ws::UserFocus::Tab: widget_->setFocusPolicy(Qt::TabFocus); break;
    // StrongFocus takes the focus by click and by Tab, so Click includes what Tab gives.
    case ws::UserFocus::Click: widget_->setFocusPolicy(Qt::StrongFocus); break;
  }
}

void QtControl::Invalidate() {
  // update() only queues a paint. Several calls before the event loop runs again end in one
  // repaint.
  if (widget_) widget_->update();
}

// Gives the widget's top left corner in screen coordinates. When the widget is gone it returns
// false and leaves x and y as they were.
bool QtControl::ClientOrigin(int& x, int& y) const {
  if (!widget_) return false;
  const QPoint origin = widget_->mapToGlobal(QPoint(0, 0));
  x = origin.x();
  y = origin.y();
  return true;
}

void QtControl::SetPopupMenu(const std::vector<ws::MenuItemDesc>* menu) {
  // Kept apart from the list itself: an empty menu still takes the context menu event, while a
  // null one leaves the event to the widget. The items are copied, so the caller's list need not
  // live on.
  has_popup_ = menu != nullptr;
  popup_ = menu ? *menu : std::vector<ws::MenuItemDesc>{};
}

namespace {

// The key combination as the class library writes menu shortcuts ("Ctrl+V");
// empty for a lone modifier.
std::string KeyText(const QKeyEvent* key) {
  switch (key->key()) {
    case Qt::Key_Control: case Qt::Key_Shift: case Qt::Key_Alt: case Qt::Key_Meta:
    case Qt::Key_AltGr: case Qt::Key_unknown:
      return {};
    default:
      // The portable form does not follow the desktop's language, so the text can be compared with
      // the shortcuts the program writes.
      return FromQ(QKeySequence(key->keyCombination()).toString(QKeySequence::PortableText));
  }
}

}  // namespace

// Qt first sends a ShortcutOverride and then, if that was accepted, the same key as a normal
// press. The first pass only asks IsShortCut; the second lets UserShortCut act. A key that was
// acted on returns true and never reaches the widget, so a handled Ctrl+V does not paste as well.
bool QtControl::KeyFilter(QEvent* event) {
  // Keys that arrive while the program itself is changing the control are left to the widget.
  if (!listener_ || updating_ > 0) return false;
  const std::string keys = KeyText(static_cast<QKeyEvent*>(event));
  if (keys.empty()) return false;
  auto* listener = listener_;
  bool taken = false;
  if (event->type() == QEvent::ShortcutOverride) {
    // Claim the key from the window's own shortcuts, so that it comes here as a press.
    Deliver([&] { taken = listener->IsShortCut(keys); });
    if (taken) event->accept();
    return taken;
  }
  Deliver([&] { taken = listener->UserShortCut(keys); });
  return taken;
}

// Hands a wheel turn to the next scroll area outwards when this one cannot move any further. It
// returns false, leaving the event to the widget, in all other cases.
bool QtControl::PassWheel(QObject* watched, QEvent* event) {
  auto* area = qobject_cast<QAbstractScrollArea*>(widget_.data());
  // Goes on only for events at the viewport of a scrolling widget; other widgets and inner objects
  // are left to Qt.
  if (!area || watched != area->viewport()) return false;
  auto* wheel = static_cast<QWheelEvent*>(event);
  const QPoint delta = wheel->angleDelta();
  // The larger movement decides the axis, and a tie counts as vertical. A slightly slanted
  // touchpad stroke therefore still scrolls up or down.
  const bool vertical = std::abs(delta.y()) >= std::abs(delta.x());
  const int step = vertical ? delta.y() : delta.x();
  const QScrollBar* bar = vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
  // A positive step moves towards the start.
  const bool at_end = step > 0 ? bar->value() <= bar->minimum() : bar->value() >= bar->maximum();
  // With a bar from 0 to 300 standing at 0, a step of +120 goes outwards, while -120 scrolls here.
  // A bar with nothing to scroll has equal ends and passes both directions on.
  if (step == 0 || !at_end) return false;
  // The search starts at the parent, so that the widget does not find itself. With no scroll area
  // around it the event stays here.
  QWidget* outer = area->parentWidget();
  while (outer && !qobject_cast<QAbstractScrollArea*>(outer)) outer = outer->parentWidget();
  if (!outer) return false;
  QWidget* target = static_cast<QAbstractScrollArea*>(outer)->viewport();
  // The receiver expects the position in its own coordinates; the global position stays the same.
  const QPointF at = target->mapFromGlobal(wheel->globalPosition());
  QWheelEvent passed(at, wheel->globalPosition(), wheel->pixelDelta(), delta, wheel->buttons(),
                     wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source());
  // If the outer viewport is watched by its own peer, this same test runs there, so the turn can
  // travel through several nested boxes.
  QApplication::sendEvent(target, &passed);
  return true;
}

// Returning true swallows the event, false lets the widget handle it as usual. Derived peers that
// override this must end by calling it, or they lose shortcuts, the popup menu, focus reports and
// clicks.
bool QtControl::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
      if (KeyFilter(event)) return true;
      break;
    case QEvent::Wheel:
      if (PassWheel(watched, event)) return true;
      break;
    case QEvent::FocusIn:
      // Off for kinds that are not meant to hold the focus, such as labels, bevels and progress
      // bars.
      if (reports_focus_) Send([](ws::PeerListener& l) { l.UserFocused(); });
      break;
    case QEvent::ContextMenu: {
      if (!has_popup_) break;
      const auto items = popup_;  // the handlers may replace the menu while it is open
      QMenu menu;
      FillMenu(&menu, items);
      // exec runs an event loop of its own until the menu closes, so any event can be handled
      // inside this call. Nothing of the peer is touched after it.
      menu.exec(static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Qt sends the release to the widget that took the press, even when the mouse has left it.
      // The test on the rectangle makes a press that is dragged out and let go elsewhere no click.
      // Buttons do not come here; they report through their clicked signal.
      if (reports_click_ && mouse->button() == Qt::LeftButton && widget_ &&
          widget_->rect().contains(mouse->position().toPoint())) {
        Send([](ws::PeerListener& l) { l.UserClicked(); });
        return true;
      }
      break;
    }
    default:
      break;
  }
  return false;
}

// ---------------------------------------------------------------- menus

void FillMenu(QWidget* target, const std::vector<ws::MenuItemDesc>& items) {
  // The target must be a menu bar or a menu. One of the casts succeeds, and the code below uses
  // menu without a test wherever bar is null.
  auto* bar = qobject_cast<QMenuBar*>(target);
  auto* menu = qobject_cast<QMenu*>(target);
  for (const auto& item : items) {
    if (!item.visible) continue;
    // A caption of "-" stands for a separator line. It is shown in a menu and skipped on a bar.
    if (item.caption == "-") {
      if (menu) menu->addSeparator();
      continue;
    }
    if (!item.items.empty()) {
      QMenu* sub = bar ? bar->addMenu(ToQ(item.caption)) : menu->addMenu(ToQ(item.caption));
      sub->setEnabled(item.enabled);
      // Submenus are filled by the same function, to whatever depth the items are nested. From
      // here on the target is a QMenu.
      FillMenu(sub, item.items);
      continue;
    }
    QAction* action = bar ? bar->addAction(ToQ(item.caption)) : menu->addAction(ToQ(item.caption));
    action->setEnabled(item.enabled);
    if (!item.shortcut.empty()) action->setShortcut(QKeySequence(ToQ(item.shortcut)));
    // The handler is copied into the connection, because the item list may be gone or replaced
    // before the action is chosen.
    auto on_click = item.on_click;
    // With the action as context, the connection ends when the action is deleted.
    QObject::connect(action, &QAction::triggered, action, [on_click] {
      if (on_click) Deliver(on_click);
    });
  }
}

namespace {

// The class library marks the mnemonic with '&' and writes a literal one as "&&";
// a label shows the text without the marks.
QString LabelText(const std::string& caption) {
  const QString text = ToQ(caption);
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    // "R&&D" becomes "R&D" and "&File" becomes "File". For a doubled mark one is written and the
    // second skipped, so it is not read as a new mark. A single mark at the very end is dropped
    // too.
    if (text[i] == u'&') {
      if (i + 1 < text.size() && text[i + 1] == u'&') {
        out += u'&';
        ++i;
      }
      continue;
    }
    out += text[i];
  }
  return out;
}

// ---------------------------------------------------------------- labels, buttons, panels, bevels

class LabelPeer final : public QtControl, public ws::CaptionPeer {
 public:
  LabelPeer(QWidget* parent, ws::PeerListener* listener) : QtControl(new QLabel(parent), listener) {
    // Plain text keeps Qt from guessing: a caption that looks like HTML is shown as written.
    label()->setTextFormat(Qt::PlainText);
    label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label()->setFocusPolicy(Qt::NoFocus);
    reports_focus_ = false;
    // QLabel has no clicked signal, so its clicks are reported from the mouse release in
    // eventFilter.
    reports_click_ = true;
  }
  void SetCaption(const std::string& caption) override {
    if (widget_) label()->setText(LabelText(caption));
  }

 private:
  // The cast relies on the constructor having made a QLabel, and widget_ must be tested before
  // use. The accessors of the other peers work the same way.
  QLabel* label() const { return static_cast<QLabel*>(widget_.data()); }
};

// A caption wider than its button breaks at blanks onto more lines, as the
// class library's word-wrapping buttons do; a narrow column's long captions
// stay readable.
class ButtonPeer final : public QtControl, public ws::CaptionPeer {
 public:
  ButtonPeer(QWidget* parent, ws::PeerListener* listener) : QtControl(new QPushButton(parent), listener) {
    // The signal covers the mouse, the keyboard and a mnemonic alike, so the event filter need not
    // report clicks for buttons.
    QObject::connect(button(), &QPushButton::clicked, this, [this] {
      Send([](ws::PeerListener& l) { l.UserClicked(); });
    });
  }
  void SetCaption(const std::string& caption) override {
    // Keeps the caption without line breaks. ShowCaption always wraps from this text, so a button
    // that grows wider gets its single line back.
    caption_ = ToQ(caption);
    ShowCaption();
  }
  void SetBounds(const ws::Rect& r) override {
    QtControl::SetBounds(r);
    // The breaks depend on the width and on the font, so both setters lay the caption out again.
    ShowCaption();
  }
  void SetFont(const ws::FontDesc& font) override {
    QtControl::SetFont(font);
    ShowCaption();
  }

 private:
  QPushButton* button() const { return static_cast<QPushButton*>(widget_.data()); }
  void ShowCaption() {
    if (!widget_) return;
    const QFontMetrics metrics(button()->font());
    // Keeps 8 pixels of the width free of text.
    const int room = button()->width() - 8;
    // A caption that fits is shown as it is, and so is a single word, which offers no blank to
    // break at.
    if (metrics.horizontalAdvance(caption_) <= room || !caption_.contains(u' ')) {
      button()->setText(caption_);
      return;
    }
    QString wrapped, line;
    // Fills each line with as many words as fit. With room for 60 pixels, "Save all files" breaks
    // as "Save all" and "files" if the first two words take 50 pixels and all three take 80. Runs
    // of blanks shrink to one.
    for (const QString& word : caption_.split(u' ', Qt::SkipEmptyParts)) {
      const QString longer = line.isEmpty() ? word : line + u' ' + word;
      // The test for an empty line puts a word wider than the button on a line of its own, cut by
      // nothing, and avoids an empty line before it.
      if (!line.isEmpty() && metrics.horizontalAdvance(longer) > room) {
        wrapped += line + u'\n';
        line = word;
      } else {
        line = longer;
      }
    }
    // The last line is still in `line`, as the loop only writes a line out when the next word no
    // longer fits.
    button()->setText(wrapped + line);
  }
  QString caption_;
};

// A panel paints its colour, a raised bevel and its caption in the middle.
class PanelWidget final : public QFrame {
 public:
  explicit PanelWidget(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    // Makes Qt fill the panel with the palette's Window colour, which is where SetColor puts it.
    setAutoFillBackground(true);
    // The press that closed it is not replayed: it would open it again.
    setAttribute(Qt::WA_NoMouseReplay);
  }
  QString caption;

 protected:
  void paintEvent(QPaintEvent* event) override {
    // The frame comes first and the caption over it. The painter starts with its own defaults, so
    // the colour is taken from the palette that SetFont filled.
    QFrame::paintEvent(event);
    if (caption.isEmpty()) return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter, caption);
  }
};

class PanelPeer final : public QtControl, public ws::CaptionPeer {
 public:
  PanelPeer(QWidget* parent, ws::PeerListener* listener) : QtControl(new PanelWidget(parent), listener) {
    fills_background_ = true;
    reports_click_ = true;
  }
  void SetCaption(const std::string& caption) override {
    if (!widget_) return;
    // The caption is a plain field of the widget, so Qt does not notice the change and the repaint
    // has to be asked for. The '&' marks are taken out here because the text is drawn as it
    // stands.
    static_cast<PanelWidget*>(widget_.data())->caption = LabelText(caption);
    widget_->update();
  }
};

class BevelPeer final : public QtControl {
 public:
  BevelPeer(QWidget* parent, ws::PeerListener* listener) : QtControl(new QFrame(parent), listener) {
    auto* frame = static_cast<QFrame*>(widget_.data());
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    // The mouse passes through the bevel to what lies under it, so a frame laid around other
    // controls does not catch their clicks.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    reports_focus_ = false;
  }
};

// ---------------------------------------------------------------- edits

class EditPeerImpl final : public QtControl, public ws::EditPeer {
 public:
  EditPeerImpl(QWidget* parent, ws::PeerListener* listener) : QtControl(new QLineEdit(parent), listener) {
    fills_background_ = true;
    edit()->setFrame(true);
    // textEdited is sent for the user's typing and not for setText, so this handler needs no test
    // of updating_.
    QObject::connect(edit(), &QLineEdit::textEdited, this, [this](const QString& text) {
      const std::string utf8 = FromQ(text);
      Send([&](ws::PeerListener& l) { l.UserTextChanged(utf8); });
    });
    // Both signals are needed: moving the caret with nothing selected changes only the cursor
    // position. They also fire for changes by the program, which ReportSelection filters out.
    QObject::connect(edit(), &QLineEdit::selectionChanged, this, [this] { ReportSelection(); });
    QObject::connect(edit(), &QLineEdit::cursorPositionChanged, this, [this] { ReportSelection(); });
  }
  void SetText(const std::string& text) override {
    if (!widget_) return;
    UpdateLock lock(updating_);
    edit()->setText(ToQ(text));
    // setText leaves the caret at the end; moving it back shows the beginning of a text longer
    // than the box.
    edit()->setCursorPosition(0);
  }
  void SetSelection(int start, int length) override {
    if (!widget_) return;
    UpdateLock lock(updating_);
    const QString text = edit()->text();
    // Start and length count characters, while Qt counts UTF-16 units. If the first character
    // takes two units, SetSelection(1, 1) becomes b = 2 and e = 3. Both ends are converted
    // separately, since a length alone cannot be.
    const int b = Utf16Index(text, start);
    const int e = Utf16Index(text, start + length);
    // An empty selection just places the caret.
    if (e > b) edit()->setSelection(b, e - b);
    else edit()->setCursorPosition(b);
  }
  void SetReadOnly(bool read_only) override {
    if (widget_) edit()->setReadOnly(read_only);
  }

 private:
  QLineEdit* edit() const { return static_cast<QLineEdit*>(widget_.data()); }
  void ReportSelection() {
    if (!widget_ || updating_ > 0) return;
    const QString text = edit()->text();
    int start, length;
    if (edit()->hasSelectedText()) {
      // selectionStart is the left end whichever way the user dragged; the cursor may stand at
      // either end.
      const int b = edit()->selectionStart();
      start = CharIndex(text, b);
      // The end is converted as a position and the start taken off, because the number of units
      // selected may exceed the number of characters.
      length = CharIndex(text, b + static_cast<int>(edit()->selectedText().size())) - start;
    } else {
      start = CharIndex(text, edit()->cursorPosition());
      length = 0;
    }
    Send([&](ws::PeerListener& l) { l.UserSelectionChanged(start, length); });
  }
};

// The date picker shows and picks dd/mm/yyyy; the class library keeps the date.
class DatePeer final : public QtControl, public ws::EditPeer {
 public:
  DatePeer(QWidget* parent, ws::PeerListener* listener) : QtControl(new QDateEdit(parent), listener) {
    date()->setCalendarPopup(true);
    // "MM" has to be in capitals, as "mm" means minutes in Qt's formats. The same pattern is used
    // to read and to report dates, so a text survives the round trip.
    date()->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    QObject::connect(date(), &QDateEdit::dateChanged, this, [this](const QDate& d) {
      // Unlike textEdited, dateChanged is also sent when the program sets the date, so the lock
      // has to be tested here.
      if (updating_ > 0) return;
      const std::string text = FromQ(d.toString(QStringLiteral("dd/MM/yyyy")));
      Send([&](ws::PeerListener& l) { l.UserTextChanged(text); });
    });
  }
  void SetText(const std::string& text) override {
    if (!widget_) return;
    UpdateLock lock(updating_);
    // Text that is no date, such as 31/02/2024, gives an invalid QDate, which the widget ignores:
    // it goes on showing the date it had.
    date()->setDate(QDate::fromString(ToQ(text), QStringLiteral("dd/MM/yyyy")));
  }
  // The picker selects its day, month and year fields by itself, so the library's selection is not
  // applied.
  void SetSelection(int, int) override {}
  void SetReadOnly(bool read_only) override {
    if (widget_) date()->setReadOnly(read_only);
  }

 private:
  QDateEdit* date() const { return static_cast<QDateEdit*>(widget_.data()); }
};

// ---------------------------------------------------------------- memos

// Plain text that wraps at the box's width. Positions are the document's,
// where a line break counts as one character, as the class library counts them.
class MemoPeer final : public QtControl, public ws::TextPeer {
 public:
  MemoPeer(QWidget* parent, ws::PeerListener* listener) : QtControl(new QTextEdit(parent), listener) {
    fills_background_ = true;
    // Pasted text loses its fonts and colours, which keeps the memo plain.
    text()->setAcceptRichText(false);
    text()->setLineWrapMode(QTextEdit::WidgetWidth);
    Watch(text()->viewport());
    QObject::connect(text(), &QTextEdit::textChanged, this, [this] {
      // textChanged also fires when the program sets the text, so changes made under the lock are
      // not reported.
      if (!widget_ || updating_ > 0) return;
      const std::string plain = FromQ(text()->toPlainText());
      Send([&](ws::PeerListener& l) { l.UserTextChanged(plain); });
    });
    QObject::connect(text(), &QTextEdit::cursorPositionChanged, this, [this] { ReportSelection(); });
    QObject::connect(text(), &QTextEdit::selectionChanged, this, [this] { ReportSelection(); });
  }

  void SetText(const std::string& value) override {
    if (!widget_) return;
    UpdateLock lock(updating_);
    text()->setPlainText(ToQLines(value));
  }
  // The memo keeps a document of its own, so the shared text is copied into it. The pointer must
  // not be null.
  void ShareText(std::shared_ptr<const std::string> value) override { SetText(*value); }
  void SetSelection(int start, int length) override {
    if (!widget_) return;
    UpdateLock lock(updating_);
    QTextCursor cursor(text()->document());
    // Qt counts the closing paragraph mark as a character: "ab" has a characterCount of 3, and the
    // last valid position is 2.
    const int last = text()->document()->characterCount() - 1;
    cursor.setPosition(std::clamp(start, 0, last));
    // The first call puts down the anchor and this one drags the caret to the end. Both are
    // clamped: in "ab" plus a line break and "c", SetSelection(3, 10) selects from 3 to 4.
    cursor.setPosition(std::clamp(start + length, 0, last), QTextCursor::KeepAnchor);
    text()->setTextCursor(cursor);
  }
  void SetReadOnly(bool read_only) override {
    if (widget_) text()->setReadOnly(read_only);
  }
  void SetWordWrap(bool wrap) override {
    if (widget_) text()->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
  }
  void SetScrollBars(bool horizontal, bool vertical) override {
    if (!widget_) return;
    text()->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    text()->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  }
  void SetBorder(bool border) override {
    if (widget_) text()->setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
  }
  void SetFont(const ws::FontDesc& font) override {
    QtControl::SetFont(font);
    if (!widget_) return;
    // The document has a default font of its own. It is changed under the lock, so that any signal
    // from the new layout is not taken for typing.
    UpdateLock lock(updating_);
    text()->document()->setDefaultFont(ToQFont(font));
  }
  // A memo shows one look for its whole text, so formats have no effect here.
  void SetFormats(const std::vector<ws::CharFormat>&) override {}

 private:
  QTextEdit* text() const { return static_cast<QTextEdit*>(widget_.data()); }

  void ReportSelection() {
    if (!widget_ || updating_ > 0) return;
    const QTextCursor cursor = text()->textCursor();
    // Start is never greater than end here, even for a selection made backwards, so the length
    // cannot be negative.
    const int start = cursor.selectionStart();
    const int length = cursor.selectionEnd() - start;
    Send([&](ws::PeerListener& l) { l.UserSelectionChanged(start, length); });
  }
};

// ---------------------------------------------------------------- rich edits

// The look of each stretch bounds[i] .. bounds[i + 1] under a list of formats,
// a later format over an earlier one, `base` where none lies. Every format's
// ends must be among the bounds.
std::vector<Look> LooksOver(const std::vector<int>& bounds, const std::vector<ws::CharFormat>& formats,
                            const Look& base, int last) {
  // The bounds must be sorted and hold at least one entry, or the size would wrap around. With
  // bounds 0, 2, 5, 8 and the formats A at 0 for 5 and B at 2 for 3, the result is A, B and the
  // base.
  std::vector<Look> looks(bounds.size() - 1, base);
  for (const auto& r : formats) {
    const int end = std::clamp(r.start + r.length, 0, last);
    // Finds the exact index of the format's start, because each start is among the bounds. The
    // same holds for its end, so the loop below never stops in the middle of a stretch.
    auto i = static_cast<std::size_t>(std::lower_bound(bounds.begin(), bounds.end(), std::clamp(r.start, 0, last)) -
                                      bounds.begin());
    for (; i + 1 < bounds.size() && bounds[i] < end; ++i) looks[i] = {r.color, r.underline, r.bold};
  }
  return looks;
}

// The rich edits never wrap (the windows' layouts say so) and may hold a line
// of millions of characters: they show their text in the long-line editor.
// The class library counts characters; the editor counts UTF-16 units, the
// same unless a character lies outside the basic plane.
class RichEditPeer final : public QtControl, public ws::TextPeer {
 public:
  RichEditPeer(QWidget* parent, ws::PeerListener* listener) : QtControl(new LineEditor(parent), listener) {
    fills_background_ = true;
    Watch(editor()->viewport());
    editor()->on_text_changed = [this] {
      // Text set by the program has already been dealt with in TextReplaced, so only typing goes
      // on from here.
      if (!widget_ || updating_ > 0) return;
      // Typing moved the formats shown, and the class library drops its
      // formats with the old text: the next formats start from a plain text.
      formats_.clear();
      // Has to be renewed after each change of the text, since Units and Chars rely on it.
      wide_chars_ = editor()->HasWideChars();
      const std::string plain = FromQ(editor()->PlainText());
      Send([&](ws::PeerListener& l) { l.UserTextChanged(plain); });
    };
    editor()->on_selection_changed = [this] { ReportSelection(); };
  }

  void SetText(const std::string& value) override {
    if (!widget_) return;
    UpdateLock lock(updating_);
    editor()->SetPlainText(ToQLines(value));
    TextReplaced();
  }
  void ShareText(std::shared_ptr<const std::string> value) override {
    if (!widget_) return;
    UpdateLock lock(updating_);
    // Passes the shared text on without turning it into a QString first, unlike SetText; this
    // matters for texts of many megabytes.
    editor()->ShareText(std::move(value));
    TextReplaced();
  }
  void SetSelection(int start, int length) override {
    if (!widget_) return;
    UpdateLock lock(updating_);
    // Both ends are turned into units separately, since the width of the characters between them
    // can vary.
    editor()->SetSelection(Units(start), Units(start + length));
  }
  void SetReadOnly(bool read_only) override {
    if (widget_) editor()->SetReadOnly(read_only);
  }
  // Every line is shown whole; a long one scrolls sideways.
  void SetWordWrap(bool) override {}
  void SetScrollBars(bool horizontal, bool vertical) override {
    if (!widget_) return;
    editor()->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    editor()->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  }
  void SetBorder(bool border) override {
    if (widget_) editor()->setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
  }
  void SetFont(const ws::FontDesc& font) override {
    QtControl::SetFont(font);
    if (!widget_) return;
    // Kept for ShowFormats, which takes the base colour, underline and bold from it.
    font_ = font;
    // Glyph after glyph, as the class library's edit draws them: no kerning or
    // ligatures, so that a character's place is the sum of the advances before it.
    QFont plain = ToQFont(font);
    // Bold and underline are carried by the looks, stretch by stretch, so the editor's own font
    // has neither.
    plain.setBold(false);
    plain.setUnderline(false);
    plain.setStyleStrategy(QFont::StyleStrategy(plain.styleStrategy() | QFont::PreferNoShaping));
    editor()->SetTextFont(plain);
    // A new font changes the base look, so the looks are worked out again for the unchanged
    // formats.
    ShowFormats();
  }
  // A handler sets formats many times in a row (a colour, then a style,
  // stretch after stretch): they are shown together when the loop is next idle.
  void SetFormats(const std::vector<ws::CharFormat>& formats) override {
    formats_ = formats;
    // Only the latest list counts. While a timer is pending, further calls just replace formats_,
    // so ten calls in one handler lead to one pass over the text.
    if (!widget_ || formats_posted_) return;
    formats_posted_ = true;
    // The editor is the timer's context: if the peer deletes it before the timer fires, the call
    // is dropped and `this` is not used.
    QTimer::singleShot(0, editor(), [this] {
      // Cleared before showing, so that later calls can post the next round.
      formats_posted_ = false;
      ShowFormats();
    });
  }

 private:
  LineEditor* editor() const { return static_cast<LineEditor*>(widget_.data()); }

  // Runs after the program has set a new text. The old formats belong to the old positions and are
  // dropped. wide_chars_ comes first, because ShowFormats converts positions with it.
  void TextReplaced() {
    wide_chars_ = editor()->HasWideChars();
    formats_.clear();
    ShowFormats();
  }
  // For ordinary text the two counts agree and no conversion is made. Otherwise every call fetches
  // the whole text, so the flag spares much work on long ones.
  int Units(int chars) const { return wide_chars_ ? Utf16Index(editor()->PlainText(), chars) : chars; }
  int Chars(int units) const { return wide_chars_ ? CharIndex(editor()->PlainText(), units) : units; }

  // Turns the formats, which may overlap, into a sorted list of spans for the editor: it collects
  // the ends of the formats, finds the look of each stretch between them and notes the places
  // where the look changes.
  void ShowFormats() {
    const Look base{font_.color, font_.underline, font_.bold};
    const int last = editor()->TextSize();
    // A copy is converted, so that formats_ stays in characters and can be shown again after a
    // change of font.
    std::vector<ws::CharFormat> units = formats_;
    for (auto& f : units) {
      const int start = Units(f.start);
      // The length is worked out while f.start still counts characters; the next line replaces it
      // with units.
      f.length = Units(f.start + f.length) - start;
      f.start = start;
    }
    // With 0 and the end of the text among them, the bounds cover the text even where no format
    // lies. An empty text leaves a single 0 after the duplicates are removed, and so no stretches.
    std::vector<int> bounds{0, last};
    for (const auto& f : units) {
      bounds.push_back(std::clamp(f.start, 0, last));
      bounds.push_back(std::clamp(f.start + f.length, 0, last));
    }
    std::sort(bounds.begin(), bounds.end());
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
    std::vector<LookSpan> spans;
    if (bounds.size() > 1) {
      const std::vector<Look> looks = LooksOver(bounds, units, base, last);
      for (std::size_t i = 0; i < looks.size(); ++i) {
        // A span holds up to the next one, and the text before the first has the base look.
        // Neighbours that look alike are merged. Looks A, B, base from 0, 2, 5 give three spans,
        // the last of which returns to the base; a text all in the base gives none.
        if (spans.empty() ? looks[i] != base : looks[i] != spans.back().look) spans.push_back({bounds[i], looks[i]});
      }
    }
    editor()->SetLooks(base, std::move(spans));
  }

  void ReportSelection() {
    if (!widget_ || updating_ > 0) return;
    // The editor counts units, the listener characters. The end is converted as a position and the
    // start is taken off afterwards.
    const int start = Chars(editor()->SelectionStart());
    const int length = Chars(editor()->SelectionEnd()) - start;
    Send([&](ws::PeerListener& l) { l.UserSelectionChanged(start, length); });
  }

  ws::FontDesc font_;
  // Positions in characters, as the class library gave them, not in UTF-16 units.
  std::vector<ws::CharFormat> formats_;
  bool formats_posted_ = false;
  // True when the text holds characters outside the basic plane, so that positions need
  // converting.
  bool wide_chars_ = false;
};

// ---------------------------------------------------------------- combo boxes

class ComboPeerImpl final : public QtControl, public ws::ComboPeer {
 public:
  ComboPeerImpl(QWidget* parent, ws::PeerListener* listener) : QtControl(new QComboBox(parent), listener) {
    fills_background_ = true;
    combo()->setEditable(true);
    // Pressing Enter on typed text must not add it to the list, whose items come from source_
    // alone.
    combo()->setInsertPolicy(QComboBox::NoInsert);
    // activated is sent for the user's choice and not for setCurrentIndex. It also comes when the
    // item chosen is already the current one.
    QObject::connect(combo(), &QComboBox::activated, this, [this](int index) {
      Send([&](ws::PeerListener& l) { l.UserItemSelected(index); });
    });
    QObject::connect(combo()->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
      const std::string utf8 = FromQ(text);
      Send([&](ws::PeerListener& l) { l.UserTextChanged(utf8); });
    });
  }
  // Keeps only the pointer, so the source must live until it is replaced. The items appear with
  // the next ItemsChanged.
  void SetSource(const ws::ListSource* source) override { source_ = source; }
  void ItemsChanged() override {
    if (!widget_) return;
    UpdateLock lock(updating_);
    // Clearing the list empties the edit field, and filling it may put an item there. The text is
    // kept aside and set back, so typing survives a change of the list.
    const QString text = combo()->currentText();
    QStringList items;
    for (int i = 0; source_ && i < source_->Count(); ++i) items << ToQ(source_->Item(i));
    combo()->clear();
    combo()->addItems(items);
    combo()->setEditText(text);
  }
  void SetItemIndex(int index) override {
    if (!widget_) return;
    UpdateLock lock(updating_);
    const QString text = combo()->currentText();
    combo()->setCurrentIndex(index);
    // An index of -1 would wipe the edit field as well; the text is put back, since a combo box
    // may hold text that matches no item.
    if (index < 0) combo()->setEditText(text);
  }
  void SetText(const std::string& text) override {
    if (!widget_) return;
    UpdateLock lock(updating_);
    combo()->setEditText(ToQ(text));
  }

 private:
  QComboBox* combo() const { return static_cast<QComboBox*>(widget_.data()); }
  const ws::ListSource* source_ = nullptr;
};

// ---------------------------------------------------------------- radio buttons

// A native radio button takes a click anywhere in its bounds, not only on its
// circle and caption: a wide button with a short caption is clickable all along.
class WholeRadioButton final : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// Groups are the class library's business (it unchecks the siblings), so Qt's
// own exclusivity is off; a click on the checked button keeps it checked.
class RadioPeer final : public QtControl, public ws::CheckPeer {
 public:
  RadioPeer(QWidget* parent, ws::PeerListener* listener) : QtControl(new WholeRadioButton(parent), listener) {
    radio()->setAutoExclusive(false);
    QObject::connect(radio(), &QRadioButton::clicked, this, [this](bool checked) {
      // Qt has already unchecked the button by the time this signal arrives. It is checked again
      // under the lock and nothing is reported, so the listener hears of a toggle only when the
      // button was really turned on.
      if (!checked) {
        UpdateLock lock(updating_);
        radio()->setChecked(true);
        return;
      }
      Send([](ws::PeerListener& l) { l.UserToggled(true); });
    });
  }
  void SetCaption(const std::string& caption) override {
    if (widget_) radio()->setText(ToQ(caption));
  }
  void SetChecked(bool checked) override {
    if (!widget_) return;
    UpdateLock lock(updating_);
    radio()->setChecked(checked);
  }

 private:
  QRadioButton* radio() const { return static_cast<QRadioButton*>(widget_.data()); }
};

// ---------------------------------------------------------------- ranges

class ProgressPeer final : public QtControl, public ws::RangePeer {
 public:
  ProgressPeer(QWidget* parent, ws::PeerListener* listener) : QtControl(new QProgressBar(parent), listener) {
    bar()->setTextVisible(false);
    reports_focus_ = false;
  }
  void SetRange(int min, int max) override {
    if (widget_) bar()->setRange(min, max);
  }
  // QProgressBar ignores a value outside its range, so the range has to be set before the
  // positions that need it.
  void SetPosition(int position) override {
    if (widget_) bar()->setValue(position);
  }
  // A marquee bar shows its position as any bar does: the searches move it in
  // proportion to their work, and the desktop's busy bar would draw it full.
  void SetMarquee(bool) override {}

 private:
  QProgressBar* bar() const { return static_cast<QProgressBar*>(widget_.data()); }
};

// Two arrow buttons, one above the other; the class library counts the position.
class UpDownPeer final : public QtControl, public ws::RangePeer {
 public:
  UpDownPeer(QWidget* parent, ws::PeerListener* listener) : QtControl(new QWidget(parent), listener) {
    auto* layout = new QVBoxLayout(widget_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The up arrow is added first and so lies on top. Both expand, which splits the height of the
    // control between them.
    for (int direction : {+1, -1}) {
      auto* arrow = new QToolButton(widget_);
      arrow->setArrowType(direction > 0 ? Qt::UpArrow : Qt::DownArrow);
      // Holding the arrow down sends clicked again and again, and each one is a step for the
      // listener.
      arrow->setAutoRepeat(true);
      // Clicking an arrow leaves the focus where it was, for example in the edit next to it.
      arrow->setFocusPolicy(Qt::NoFocus);
      arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
      arrow->setObjectName(direction > 0 ? QStringLiteral("up") : QStringLiteral("down"));
      layout->addWidget(arrow);
      QObject::connect(arrow, &QToolButton::clicked, this, [this, direction] {
        // Sends the direction, +1 or -1, and not a position: the listener adds the step and checks
        // the limits.
        Send([&](ws::PeerListener& l) { l.UserPositionChanged(direction); });
      });
    }
    reports_focus_ = false;
  }
  // The arrows show neither a range nor a position, so there is nothing to set here.
  void SetRange(int, int) override {}
  void SetPosition(int) override {}
  void SetMarquee(bool) override {}
};

// ---------------------------------------------------------------- scroll boxes

class ScrollPeerImpl final : public QtControl, public ws::ScrollPeer {
 public:
  ScrollPeerImpl(QWidget* parent, ws::PeerListener* listener) : QtControl(new QScrollArea(parent), listener) {
    fills_background_ = true;
    // The inner widget's size is set by Resize; the area must not stretch or shrink it.
    area()->setWidgetResizable(false);
    inner_ = new QWidget;
    inner_->setAutoFillBackground(true);
    // The area takes ownership of the inner widget here and deletes it along with itself.
    area()->setWidget(inner_);
    Watch(area()->viewport());
    Resize();
  }
  // Child controls are placed in the inner widget, so they move with the scroll bars.
  QWidget* Container() const override { return inner_; }
  void SetRanges(int horizontal, int vertical) override {
    horizontal_ = horizontal;
    vertical_ = vertical;
    Resize();
  }
  void SetBounds(const ws::Rect& r) override {
    QtControl::SetBounds(r);
    // The inner widget is at least as big as the box, so a new box size means a new inner size.
    Resize();
  }
  void SetColor(ws::Color color) override {
    // The base call colours the area and the rest of this method the inner widget, which covers
    // it.
    QtControl::SetColor(color);
    if (!widget_) return;
    QPalette palette = inner_->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    inner_->setPalette(palette);
  }

 private:
  QScrollArea* area() const { return static_cast<QScrollArea*>(widget_.data()); }
  // A range of 0 means "as big as the box": no scroll bar on that side.
  void Resize() {
    if (!widget_) return;
    // This is the size of the view without any scroll bars, so the result does not depend on
    // whether bars are showing now. Ranges of 400 x 100 in a view of 200 x 300 give an inner
    // widget of 400 x 300.
    const QSize view = area()->maximumViewportSize();
    inner_->resize(std::max(horizontal_, view.width()), std::max(vertical_, view.height()));
  }
  QPointer<QWidget> inner_;
  int horizontal_ = 0, vertical_ = 0;
};

// ---------------------------------------------------------------- painted controls

// TImage and the custom-drawn controls: the listener paints into the widget.
class PaintWidget final : public QWidget {
 public:
  PaintWidget(QWidget* parent, ws::PeerListener** listener) : QWidget(parent), listener_(listener) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    // The peer's destructor sets the listener to null before the widget goes, and such a widget
    // paints nothing.
    if (!*listener_) return;
    QPainter painter(this);
    const QRect exposed = event->rect();
    // The device gives its full size as the extent and the exposed part as the clip box, so a
    // listener can skip what need not be redrawn. It lives only for this event and must not be
    // kept.
    QtWidgetDevice device(painter, width(), height(), {exposed.x(), exposed.y(), exposed.width(), exposed.height()});
    auto* listener = *listener_;
    Deliver([&] { listener->Paint(device); });
  }

 private:
  // Address of the peer's own field, not its value: the widget is made before the base class has
  // filled the field, and it must see when the field is cleared.
  ws::PeerListener** listener_;
};

class PaintPeerImpl final : public QtControl, public ws::PaintPeer {
 public:
  PaintPeerImpl(QWidget* parent, ws::PeerListener* listener, bool image)
      : QtControl(new PaintWidget(parent, &listener_), listener), image_(image) {
    // An image acts like a label, reporting clicks and leaving the focus alone. A custom-drawn
    // control takes the focus on a click and works with the raw mouse reports instead.
    reports_click_ = image;
    reports_focus_ = !image;
    widget_->setFocusPolicy(image ? Qt::NoFocus : Qt::ClickFocus);
    widget_->setAttribute(Qt::WA_Hover);
    // Without tracking, mouse moves would arrive only while a button is held down.
    widget_->setMouseTracking(true);
  }

 protected:
  // Adds the mouse reports and swallows nothing itself; the base filter then decides. For an
  // image, a left release inside the bounds therefore gives UserMouseUp first and UserClicked
  // after it.
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        ws::MouseButton button = ws::MouseButton::Left;
        // Left is the preset. Buttons beyond these three leave the switch without a report.
        if (mouse->button() == Qt::RightButton) button = ws::MouseButton::Right;
        else if (mouse->button() == Qt::MiddleButton) button = ws::MouseButton::Middle;
        else if (mouse->button() != Qt::LeftButton) break;
        const QPoint at = mouse->position().toPoint();
        if (event->type() == QEvent::MouseButtonPress) {
          Send([&](ws::PeerListener& l) { l.UserMouseDown(at.x(), at.y(), button); });
        } else {
          Send([&](ws::PeerListener& l) { l.UserMouseUp(at.x(), at.y(), button); });
        }
        break;
      }
      case QEvent::MouseMove: {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        Send([&](ws::PeerListener& l) { l.UserMouseMove(at.x(), at.y()); });
        break;
      }
      case QEvent::Enter:
        Send([](ws::PeerListener& l) { l.UserMouseEnter(); });
        break;
      case QEvent::Leave:
        Send([](ws::PeerListener& l) { l.UserMouseLeave(); });
        break;
      default:
        break;
    }
    return QtControl::eventFilter(watched, event);
  }

 private:
  bool image_;
};

// ---------------------------------------------------------------- drop-down windows

// A pop-up over the parent's window: it closes itself on a press elsewhere and
// then tells the class library, which keeps its own visible flag.
class DropDownWidget final : public QWidget {
 public:
  // Belongs to the window of the parent rather than to the parent itself, so it is deleted with
  // that window. Without a parent it stands alone.
  DropDownWidget(QWidget* parent, ws::PeerListener** listener)
      : QWidget(parent ? parent->window() : nullptr, Qt::Popup), listener_(listener) {
    setAutoFillBackground(true);
  }

 protected:
  // Runs when a press elsewhere closes the pop-up and also when the program hides it, so the
  // listener must accept a close request for a window that is already going away.
  void hideEvent(QHideEvent* event) override {
    QWidget::hideEvent(event);
    if (auto* listener = *listener_) Deliver([listener] { listener->UserCloseRequested(); });
  }

 private:
  ws::PeerListener** listener_;
};

class DropDownPeer final : public QtControl {
 public:
  // The widget gets the address of listener_ before the base class has set it. It reads the field
  // only when it is hidden, which comes later.
  DropDownPeer(QWidget* parent, ws::PeerListener* listener)
      : QtControl(new DropDownWidget(parent, &listener_), listener) {
    widget_->setFocusPolicy(Qt::NoFocus);
  }
};

// ---------------------------------------------------------------- forms

// The title bar's close asks the class library, which hides the window or ends
// the program; Qt never closes a form by itself.
class FormWindow final : public QMainWindow {
 public:
  explicit FormWindow(ws::PeerListener** listener) : listener_(listener) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    // An accepted close would hide the window at once. Ignoring it leaves the decision to the
    // listener, which can call Hide.
    event->ignore();
    if (auto* listener = *listener_) Deliver([listener] { listener->UserCloseRequested(); });
  }

 private:
  ws::PeerListener** listener_;
};

// A form is three widgets, one in the other: the window, a scroll area and the client widget that
// holds the controls. Bounds and colour from the class library mean the client area, while
// caption, menu and state go to the window.
class FormPeerImpl final : public QtControl, public ws::FormPeer {
 public:
  FormPeerImpl(const std::string& name, ws::PeerListener* listener)
      : QtControl(new FormWindow(&listener_), listener) {
    window()->setObjectName(ToQ(name));
    // The client area lies in a frameless scroll area that fills the window:
    // it grows with the window and keeps at least the size the controls need,
    // so bars show only in a window smaller than that.
    scroller_ = new QScrollArea;
    scroller_->setObjectName(QStringLiteral("scroller"));
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setWidgetResizable(true);
    // A click on a label or a panel leaves the focus where it was, as it did
    // before; the area would otherwise take it on the way up from the click.
    scroller_->setFocusPolicy(Qt::NoFocus);
    client_ = new QWidget;
    client_->setAutoFillBackground(true);
    client_->setObjectName(QStringLiteral("client"));
    scroller_->setWidget(client_);
    window()->setCentralWidget(scroller_);
    // The events of the client area arrive at the client widget, not at the window. The note of
    // the first paint depends on this too.
    Watch(client_);
    reports_focus_ = false;
  }

  QWidget* Container() const override { return client_; }
  // The controls are placed from the client widget's corner, which lies below the menu bar and
  // moves when the form is scrolled, so the window's own corner would not do.
  bool ClientOrigin(int& x, int& y) const override {
    if (!client_) return false;
    const QPoint origin = client_->mapToGlobal(QPoint(0, 0));
    x = origin.x();
    y = origin.y();
    return true;
  }
  void SetRanges(int horizontal, int vertical) override {
    // The scroll area never makes its widget smaller than this minimum and shows bars once the
    // window is.
    if (client_) client_->setMinimumSize(std::max(0, horizontal), std::max(0, vertical));
  }

  void SetBounds(const ws::Rect& r) override {
    // Kept as asked, before any fitting to the screen, because ResizeToClient needs it again when
    // the menu or the window state changes.
    bounds_ = r;
    ResizeToClient();
  }
  void SetColor(ws::Color color) override {
    // The client widget covers the window, so the colour goes there. The base class would skip it,
    // as a form leaves fills_background_ alone.
    if (!client_) return;
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    client_->setPalette(palette);
  }
  void SetVisible(bool visible) override {
    // Showing goes through Show, so that the state set earlier is applied and the window comes to
    // the front.
    if (visible) Show();
    else Hide();
  }
  void SetCaption(const std::string& caption) override {
    if (widget_) window()->setWindowTitle(ToQ(caption));
  }
  void SetMenu(const std::vector<ws::MenuItemDesc>* menu) override {
    if (!widget_) return;
    if (!menu) {
      if (has_menu_) window()->setMenuBar(nullptr);
      has_menu_ = false;
    } else {
      // A new bar each time: the old one goes later, so a menu handler that
      // swaps the menu (the language switches) never deletes its own action.
      auto* bar = new QMenuBar;
      FillMenu(bar, *menu);
      window()->setMenuBar(bar);
      has_menu_ = true;
    }
    // The bar takes its height from the window, so a form that gains or loses one is resized to
    // keep its client area.
    ResizeToClient();
  }
  void SetWindowState(int state) override {
    // For a hidden window the state is only stored, since the show calls in ApplyState would make
    // it appear; Show applies it later.
    state_ = state;
    if (widget_ && window()->isVisible()) ApplyState();
  }
  void Show() override {
    if (!widget_) return;
    // This also makes the window visible. It comes before raise and activateWindow, which need a
    // window on the screen.
    ApplyState();
    window()->raise();
    window()->activateWindow();
  }
  void Hide() override {
    if (widget_) window()->hide();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The filter runs before the paint itself, and painted_ lets it through once in the life of
    // the form.
    if (watched == client_ && event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      NoteFirstPaint(window());
    }
    return QtControl::eventFilter(watched, event);
  }

 private:
  QMainWindow* window() const { return static_cast<QMainWindow*>(widget_.data()); }

  // The layouts give the client area; the menu bar comes on top of it. A
  // window never runs past the screen's free area, frame included: what does
  // not fit scrolls.
  void ResizeToClient() {
    // A maximised window keeps its size. The stored bounds are used when the state returns to
    // normal.
    if (!widget_ || window()->isMaximized()) return;
    // has_menu_ is tested first because QMainWindow::menuBar() creates a bar when there is none.
    // The size hint is used as the bar may not have been laid out yet.
    const int bar = has_menu_ && window()->menuBar() ? window()->menuBar()->sizeHint().height() : 0;
    // A client area of 800 x 600 under a bar of 24 pixels asks for a window of 800 x 624.
    QSize size(std::max(1, bounds_.width), std::max(1, bounds_.height + bar));
    QPoint at(bounds_.left, bounds_.top);
    if (const auto* screen = window()->screen()) {
      const QRect area = screen->availableGeometry();
      // What the title bar and borders add to the window. It is zero until the window manager has
      // framed the window, which is why ApplyState calls this method again after showing.
      const QSize frame = window()->frameGeometry().size() - window()->geometry().size();
      // On a free area of 1024 x 768 with a frame of 8 x 30, the window can have at most 1016 x
      // 738. The last step keeps it at 1 x 1 or more.
      size = size.boundedTo(area.size() - frame).expandedTo(QSize(1, 1));
      const QSize outer = size + frame;
      // Moves the window back onto the screen: with an outer width of 808 on a free area from 0 to
      // 1024, an x of 300 becomes 216 and -20 becomes 0. The left and top edges win, so the title
      // bar stays in reach.
      at.setX(std::max(area.left(), std::min(at.x(), area.left() + area.width() - outer.width())));
      at.setY(std::max(area.top(), std::min(at.y(), area.top() + area.height() - outer.height())));
    }
    window()->resize(size);
    // move() places the outer corner of the frame, which is why the limits above were worked out
    // with the outer size.
    window()->move(at);
  }

  void ApplyState() {
    // State 2 is maximised, 1 is minimised, and any other value is a normal window.
    switch (state_) {
      case 2:
        // Without a window manager (Xvfb) nobody maximises: take the screen ourselves.
        if (auto* screen = window()->screen()) window()->setGeometry(screen->availableGeometry());
        window()->showMaximized();
        break;
      case 1: window()->showMinimized(); break;
      default:
        window()->showNormal();
        // The frame is known once the window manager has framed the window.
        ResizeToClient();
        break;
    }
  }

  // Both widgets belong to the window and are deleted with it; the guarded pointers then turn to
  // null, which the methods above test for.
  QPointer<QScrollArea> scroller_;
  QPointer<QWidget> client_;
  ws::Rect bounds_;
  int state_ = 0;
  bool has_menu_ = false;
  bool painted_ = false;
};

}  // namespace

// ---------------------------------------------------------------- the factory

std::unique_ptr<ws::FormPeer> CreateFormPeer(const std::string& name, ws::PeerListener* listener) {
  return std::make_unique<FormPeerImpl>(name, listener);
}

std::unique_ptr<ws::ControlPeer> CreateControlPeer(const ws::PeerRequest& request) {
  // The parent has to be a QWidget, as this cast checks nothing. It is normally what a container
  // peer returned from Container().
  auto* parent = static_cast<QWidget*>(request.parent);
  auto* listener = request.listener;
  std::unique_ptr<QtControl> peer;
  switch (request.kind) {
    case ws::PeerKind::Label: peer = std::make_unique<LabelPeer>(parent, listener); break;
    case ws::PeerKind::Button: peer = std::make_unique<ButtonPeer>(parent, listener); break;
    case ws::PeerKind::Panel: peer = std::make_unique<PanelPeer>(parent, listener); break;
    case ws::PeerKind::Bevel: peer = std::make_unique<BevelPeer>(parent, listener); break;
    case ws::PeerKind::Edit: peer = std::make_unique<EditPeerImpl>(parent, listener); break;
    case ws::PeerKind::Memo: peer = std::make_unique<MemoPeer>(parent, listener); break;
    case ws::PeerKind::RichEdit: peer = std::make_unique<RichEditPeer>(parent, listener); break;
    // List boxes are built by their own function, which gets the whole request. This return skips
    // the naming below.
    case ws::PeerKind::ListBox: return CreateListPeer(request, parent);
    case ws::PeerKind::ComboBox: peer = std::make_unique<ComboPeerImpl>(parent, listener); break;
    case ws::PeerKind::RadioButton: peer = std::make_unique<RadioPeer>(parent, listener); break;
    case ws::PeerKind::ScrollBox: peer = std::make_unique<ScrollPeerImpl>(parent, listener); break;
    // The flag tells the two painted kinds apart: true for an image that reports clicks, false for
    // a custom-drawn control that takes the focus.
    case ws::PeerKind::Image: peer = std::make_unique<PaintPeerImpl>(parent, listener, true); break;
    case ws::PeerKind::ProgressBar: peer = std::make_unique<ProgressPeer>(parent, listener); break;
    case ws::PeerKind::UpDown: peer = std::make_unique<UpDownPeer>(parent, listener); break;
    case ws::PeerKind::DateTimePicker: peer = std::make_unique<DatePeer>(parent, listener); break;
    case ws::PeerKind::CustomPaint: peer = std::make_unique<PaintPeerImpl>(parent, listener, false); break;
    case ws::PeerKind::DropDownWindow: peer = std::make_unique<DropDownPeer>(parent, listener); break;
  }
  // A kind outside the list leaves the peer null, and that null is returned to the caller. The
  // object name lets a widget be found by the control's name.
  if (peer && peer->Widget()) peer->Widget()->setObjectName(ToQ(request.name));
  return peer;
}

}  // namespace quenvar::qtws
