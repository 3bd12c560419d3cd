// Qt widgetset: the user driver, synthetic input on the real widgets.
#include "platform/qt/qt_user.h"
#include "platform/qt/qt_widgetset.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTextCursor>
#include <QTextEdit>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>

#include "platform/qt/qt_internal.h"
#include "platform/qt/qt_line_editor.h"
#include "platform/qt/qt_paint_device.h"
#include "platform/qt/qt_peers.h"

namespace quenvar::qtws {

// Drives the real Qt widgets behind the program's controls as a user would, and reads back what
// they show. Nearly every method first turns its control into a widget, with an exception if there
// is none. Clicks and keys are normally sent at once, so their handlers have run when the call
// returns; the posting methods only queue them. Modal dialogs block their caller, so an answer
// must be arranged before the step that opens one; a timer then gives it from inside the dialog's
// own loop. What the dialog showed stays in strings shared by this namespace until the next answer
// of that kind is arranged.
ws::Widgetset& QtUser::Desktop() {
  static int argc = 1;
  static char arg0[] = "quenvar_test";
  static char* argv[] = {arg0, nullptr};
  static ws::Widgetset* widgetset = CreateQtWidgetset(argc, argv).release();
  return *widgetset;
}

namespace {

// Cleared when an answer is arranged and filled when the dialog is met, so an old dialog's text
// cannot pass for a new one's. The Last... getters return references to these strings, so a
// reference that is kept changes with the next dialog.
std::string g_message_caption, g_message_text, g_message_buttons, g_file_dialog, g_print_dialog_file;

// A null control, a missing peer, a peer of another kind and a peer without a widget all end in
// the same exception. Callers therefore use the result, and the control's name after it, without a
// null check.
QWidget* WidgetOf(const TControl* control) {
  auto* peer = control ? dynamic_cast<QtControl*>(control->Peer()) : nullptr;
  if (!peer || !peer->Widget()) {
    throw Exception("The user cannot reach " + (control ? control->Name() : std::string("(null)")) +
                    ": it has no widget");
  }
  return peer->Widget();
}

// The point is in the widget's own coordinates. Press and release are both delivered before this
// returns, so whatever the click sets off has already run.
void ClickWidgetAt(QWidget* widget, QPoint at) {
  // The window system gives a click inside a scroll area to its viewport.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
    // With a viewport that starts at (1, 1) in the area, a click at (50, 20) becomes (49, 19). A
    // point on the frame or a scroll bar fails the test below and stays with the area itself.
    const QPoint inside = area->viewport()->mapFrom(area, at);
    if (area->viewport()->rect().contains(inside)) {
      widget = area->viewport();
      at = inside;
    }
  }
  // Qt gives the focus on press only for events from the window system.
  QWidget* focus = widget;
  while (focus && !(focus->focusPolicy() & Qt::ClickFocus) && !focus->isWindow()) focus = focus->parentWidget();
  // The walk up the parents also stops at a window that takes no click focus, so the policy is
  // tested again here. If nothing on the way takes it, the focus stays where it was.
  if (focus && (focus->focusPolicy() & Qt::ClickFocus)) focus->setFocus(Qt::MouseFocusReason);
  const QPointF local(at);
  const QPointF global(widget->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  // The list of held buttons is empty here, since it tells the state after the event; in the press
  // it already holds the left button.
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

QListView* ListViewOf(const TListBox* list) {
  auto* view = qobject_cast<QListView*>(WidgetOf(list));
  if (!view) throw Exception(list->Name() + " is not shown as a list view");
  return view;
}

// Runs `answer` on the next modal dialog of class D. The dialog opens in a nested
// event loop after the caller's next step, so it is looked for every 10 ms, 5 s at most.
template <class D>
void PollForModal(std::function<void(D*)> answer, int attempts_left) {
  // A modal widget of another class on top counts as not found, and the search goes on until it is
  // gone or the attempts run out.
  if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) {
    // Runs inside the dialog's nested loop and normally closes it. No timer is started after it,
    // so one arranged answer serves one dialog.
    answer(dialog);
    return;
  }
  // Gives up without an error: the remembered strings stay empty, and a dialog that opens later
  // gets no answer.
  if (attempts_left <= 0) return;
  QTimer::singleShot(10, qApp, [answer = std::move(answer), attempts_left] { PollForModal<D>(answer, attempts_left - 1); });
}

template <class D>
void AnswerNextModal(std::function<void(D*)> answer) {
  // Nothing runs until an event loop turns, which leaves the caller time to take the step that
  // opens the dialog. The count is tested after the look, so 500 gives 501 looks with 500 waits
  // between them.
  QTimer::singleShot(0, qApp, [answer = std::move(answer)] { PollForModal<D>(answer, 500); });
}

// The caption the user reads: the '&' that marks the key is not shown.
QString ReadCaption(const QAbstractButton* button) { return QString(button->text()).remove(u'&'); }

// Must run before the box is answered, while its buttons and texts are still there. Buttons "&Yes"
// and "&No" are kept as "Yes|No", in the order the box lists them.
void RememberMessageBox(const QMessageBox* box) {
  g_message_caption = FromQ(box->windowTitle());
  g_message_text = FromQ(box->text());
  QStringList captions;
  for (const QAbstractButton* button : box->buttons()) captions << ReadCaption(button);
  g_message_buttons = FromQ(captions.join(u'|'));
}

void AnswerMessageBox(QMessageBox* box, int answer) {
  RememberMessageBox(box);
  // Any answer other than yes, no or cancel means Ok. If the box lacks the chosen button, it is
  // rejected below, so the caller does not hang in its loop.
  const QMessageBox::StandardButton which = answer == IDYES   ? QMessageBox::Yes
                                            : answer == IDNO  ? QMessageBox::No
                                            : answer == IDCANCEL ? QMessageBox::Cancel
                                                              : QMessageBox::Ok;
  // A click as the user gives it, through the events: a box shown during a
  // search must take it although the windows behind take none.
  if (auto* button = box->button(which)) ClickWidgetAt(button, button->rect().center());
  else box->reject();
}

// Title, name filters and default suffix are kept one to a line, even when the dialog is then
// cancelled. Two filters give four lines: the title, each filter, and the suffix, which may be
// empty.
void AnswerFileDialog(QFileDialog* dialog, const QString& path) {
  g_file_dialog = FromQ(dialog->windowTitle() + u'\n' + dialog->nameFilters().join(u'\n') + u'\n' +
                        dialog->defaultSuffix());
  if (path.isEmpty()) {
    dialog->reject();
    return;
  }
  dialog->selectFile(path);
  // The cast is needed because accept is protected in QFileDialog but public in QDialog. The call
  // is virtual, so the file dialog's own version still runs.
  static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept checks the name and overwrite
}

void AnswerPrintDialog(QPrintDialog* dialog, const QString& path) {
  // Qt's own dialog: its printer list ends with "Print to File (PDF)", and a field holds the file.
  auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
  auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
  auto* buttons = dialog->findChild<QDialogButtonBox*>();
  // Read before the field is changed below, so it keeps the file name that the dialog itself
  // offered.
  if (file) g_print_dialog_file = FromQ(file->text());
  // An empty path means cancel. A dialog that lacks one of the expected parts is cancelled too,
  // rather than left open with its caller waiting.
  if (path.isEmpty() || !printers || !file || !buttons || !buttons->button(QDialogButtonBox::Ok)) {
    dialog->reject();
    return;
  }
  // The entry for printing to a file is the last one: with two printers before it the count is 3
  // and the index 2. It is chosen before the name is entered.
  printers->setCurrentIndex(printers->count() - 1);
  file->setText(path);
  buttons->button(QDialogButtonBox::Ok)->click();
}

}  // namespace

// Call this before the step that opens the dialog. The path is converted and captured by value,
// because the caller's string may be gone when the timer fires. An empty path cancels the dialog.
void QtUser::AnswerNextPrintDialog(const std::string& path) {
  g_print_dialog_file.clear();
  AnswerNextModal<QPrintDialog>([target = ToQ(path)](QPrintDialog* d) { AnswerPrintDialog(d, target); });
}

const std::string& QtUser::LastPrintDialogFile() { return g_print_dialog_file; }

// An empty path cancels the dialog. The old description is cleared first, so an empty result
// afterwards tells that no file dialog was met.
void QtUser::AnswerNextFileDialog(const std::string& path) {
  g_file_dialog.clear();
  AnswerNextModal<QFileDialog>([target = ToQ(path)](QFileDialog* d) { AnswerFileDialog(d, target); });
}

const std::string& QtUser::LastFileDialog() { return g_file_dialog; }

std::string QtUser::MenuBarCaptions(const TCustomForm* form) {
  auto* window = qobject_cast<QMainWindow*>(WidgetOf(form));
  // Asks for menuWidget and not menuBar, because menuBar would create an empty bar on a window
  // that has none. The captions keep their '&', unlike those of message box buttons.
  if (!window || !window->menuWidget()) return "";
  QStringList captions;
  for (const QAction* action : window->menuWidget()->actions()) captions << action->text();
  return FromQ(captions.join(u'|'));
}

// The first picture is the arrow as the form's overflow button draws it, the second the same icon
// taken straight from Fusion, so the two can be compared pixel by pixel.
std::pair<std::unique_ptr<ws::PaintDevice>, std::unique_ptr<ws::PaintDevice>> QtUser::MenuOverflowArrows(
    const TCustomForm* form) {
  auto* window = qobject_cast<QMainWindow*>(WidgetOf(form));
  auto* bar = window ? qobject_cast<QMenuBar*>(window->menuWidget()) : nullptr;
  auto* button = bar ? bar->findChild<QToolButton*>() : nullptr;
  if (!button) throw Exception(form->Name() + " has no menu bar with an overflow button");
  // Both icons are drawn at one size on the same white ground, so their transparent parts compare
  // equal too.
  auto on_white = [](const QIcon& icon) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    icon.paint(&painter, image.rect());
    // The painter must let go of the image before the image is moved into the device.
    painter.end();
    return std::make_unique<QtImageDevice>(std::move(image));
  };
  // A fresh Fusion style, not the application's, so the icon does not pass through the program
  // style's deferred one.
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  return {on_white(button->icon()), on_white(fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton))};
}

// Both captions must match the actions' text exactly, with any '&' in it. Only the entries
// directly in the top menu are searched, not those of its submenus.
void QtUser::ChooseMenu(const TCustomForm* form, const std::string& top, const std::string& item) {
  auto* window = qobject_cast<QMainWindow*>(WidgetOf(form));
  auto* bar = window ? qobject_cast<QMenuBar*>(window->menuWidget()) : nullptr;
  if (!bar) throw Exception(form->Name() + " has no menu bar");
  for (QAction* action : bar->actions()) {
    if (action->text() != ToQ(top) || !action->menu()) continue;
    for (QAction* entry : action->menu()->actions()) {
      if (entry->text() == ToQ(item)) {
        // A disabled entry is found as well, but triggering it does nothing, and no exception
        // tells the caller so.
        entry->trigger();
        return;
      }
    }
  }
  throw Exception("No menu item " + top + " / " + item + " in " + form->Name());
}

std::string QtUser::ChoosePopupItem(TControl* control, const std::string& item) {
  QWidget* widget = WidgetOf(control);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) widget = area->viewport();
  // Shared with the timer's function, which may still run after this method has returned if no
  // popup loop turned in between.
  auto captions = std::make_shared<QStringList>();
  const QString wanted = ToQ(item);
  // The popup runs its own loop: pick the item from inside it.
  QTimer::singleShot(0, qApp, [captions, wanted] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
      *captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
      // The search does not stop at a match, since it also collects every caption; of two items
      // with the same text the last is chosen.
      if (action->text() == wanted) chosen = action;
    }
    // Closed before the item is triggered, so that the item's handler does not run with the menu
    // still open.
    menu->close();
    if (chosen) chosen->trigger();
  });
  const QPoint at = widget->rect().center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
  // Returns only after a popup with its own loop has closed, so the captions are complete when
  // they are joined below. If no popup came up, the result is empty.
  QApplication::sendEvent(widget, &event);
  return FromQ(captions->join(u'|'));
}

void QtUser::Type(TWinControl* control, const std::string& text) {
  QWidget* target = WidgetOf(control);
  // An editable combo box takes its text through the line edit inside it, so the keys must go
  // there.
  if (auto* combo = qobject_cast<QComboBox*>(target); combo && combo->lineEdit()) target = combo->lineEdit();
  target->setFocus(Qt::MouseFocusReason);
  for (const QChar c : ToQ(text)) {
    // The character travels as the event's text, with no key code, so a widget that looks for a
    // certain key, such as Return, does not see it here. PressKeys sends real key codes.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &release);
  }
}

void QtUser::TypeKeys(const std::string& text) {
  for (const QChar c : ToQ(text)) {
    // Each key goes where the focus is when it is pressed: the key before may
    // have moved it.
    QWidget* target = QApplication::focusWidget();
    // With no focused widget the rest of the text is dropped without an error.
    if (!target) return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &release);
  }
}

void QtUser::PressKeys(TWinControl* control, const std::string& keys) {
  QWidget* target = WidgetOf(control);
  if (auto* combo = qobject_cast<QComboBox*>(target); combo && combo->lineEdit()) target = combo->lineEdit();
  target->setFocus(Qt::OtherFocusReason);
  const QKeySequence sequence(ToQ(keys));
  if (sequence.isEmpty()) throw Exception("Not a key combination: " + keys);
  // Only the first combination is pressed: of "Ctrl+K, Ctrl+C" that is Ctrl+K.
  const QKeyCombination combination = sequence[0];
  // As from the window system: the focused widget may claim the key first;
  // otherwise the window's menu shortcuts take it before any key press.
  QKeyEvent override_event(QEvent::ShortcutOverride, combination.key(), combination.keyboardModifiers());
  // Qt events start out accepted, so without this every key would seem claimed by the widget and
  // no menu shortcut would ever be tried.
  override_event.ignore();
  QApplication::sendEvent(target, &override_event);
  if (!override_event.isAccepted()) {
    auto* window = qobject_cast<QMainWindow*>(target->window());
    QWidget* bar = window ? window->menuWidget() : nullptr;
    for (QAction* action : bar ? bar->findChildren<QAction*>() : QList<QAction*>{}) {
      // A disabled action is passed over, and the key then goes to the widget as an ordinary
      // press.
      if (action->isEnabled() && action->shortcut() == QKeySequence(combination)) {
        action->trigger();
        return;
      }
    }
  }
  // The event carries no text, only the key and its modifiers, so this is not the way to enter
  // letters into a field; Type is.
  QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, combination.key(), combination.keyboardModifiers());
  QApplication::sendEvent(target, &release);
}

void QtUser::Click(TControl* control) {
  QWidget* widget = WidgetOf(control);
  ClickWidgetAt(widget, widget->rect().center());
}

// Returns before the click is handled: it waits in the queue until an event loop runs. Unlike
// Click, it does not move the focus.
void QtUser::PostClick(TControl* control) {
  QWidget* widget = WidgetOf(control);
  QPoint at = widget->rect().center();
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
    at = area->viewport()->mapFrom(area, at);
    widget = area->viewport();
  }
  const QPointF local(at);
  const QPointF global(widget->mapToGlobal(at));
  // Posted events must be on the heap, since the queue takes ownership and deletes them after
  // delivery.
  QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, local, global, Qt::LeftButton,
                                                      Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, local, global, Qt::LeftButton,
                                                      Qt::NoButton, Qt::NoModifier));
}

// The keys go to the control's own widget, with no change of focus and no step into a combo box's
// line edit.
void QtUser::PostKeys(TWinControl* control, const std::string& text) {
  QWidget* widget = WidgetOf(control);
  for (const QChar c : ToQ(text)) {
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c)));
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c)));
  }
}

namespace {

Qt::MouseButton QtButton(ws::MouseButton button) {
  switch (button) {
    case ws::MouseButton::Right: return Qt::RightButton;
    case ws::MouseButton::Middle: return Qt::MiddleButton;
    default: return Qt::LeftButton;
  }
}

}  // namespace

void QtUser::Press(TControl* control, ws::MouseButton button) {
  QWidget* widget = WidgetOf(control);
  const QPointF local(widget->rect().center());
  QMouseEvent press(QEvent::MouseButtonPress, local, QPointF(widget->mapToGlobal(local)), QtButton(button),
                    QtButton(button), Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

// dx moves the release point sideways from the centre. In a widget 100 wide the centre is x = 49,
// so a dx of 60 releases at 109, outside it, as when the user drags off a button before letting
// go.
void QtUser::Release(TControl* control, ws::MouseButton button, int dx) {
  QWidget* widget = WidgetOf(control);
  const QPointF local(widget->rect().center() + QPoint(dx, 0));
  QMouseEvent release(QEvent::MouseButtonRelease, local, QPointF(widget->mapToGlobal(local)), QtButton(button),
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

void QtUser::Hover(TControl* control) {
  QWidget* widget = WidgetOf(control);
  const QPointF at(widget->rect().center());
  QEnterEvent enter(at, at, QPointF(widget->mapToGlobal(at)));
  QApplication::sendEvent(widget, &enter);
}

// No button is held, so this is a plain move and not a drag. Qt does not hand such a move to a
// widget without mouse tracking.
void QtUser::MoveTo(TControl* control, int x, int y) {
  QWidget* widget = WidgetOf(control);
  const QPointF at(x, y);
  QMouseEvent move(QEvent::MouseMove, at, QPointF(widget->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

void QtUser::ClickAt(TControl* control, int x, int y) { ClickWidgetAt(WidgetOf(control), QPoint(x, y)); }

bool QtUser::ShowsHandCursor(const TControl* control) {
  const QWidget* widget = WidgetOf(control);
  // A widget with no cursor of its own reports its parent's, so the attribute is tested first.
  return widget->testAttribute(Qt::WA_SetCursor) && widget->cursor().shape() == Qt::PointingHandCursor;
}

void QtUser::Wheel(TControl* control, int notches) {
  QWidget* widget = WidgetOf(control);
  // Lets pending layout settle, so that the centre and the child found there are current.
  QCoreApplication::processEvents();
  // The window system gives the wheel to the innermost widget under the mouse.
  const QPoint center = widget->rect().center();
  QWidget* target = widget->childAt(center);
  if (!target) target = widget;
  const QPointF at(target->mapFrom(widget, center));
  const QPointF global(widget->mapToGlobal(center));
  // One notch is 120 units, and a negative delta scrolls down: 2 notches give -240, and a negative
  // count scrolls up.
  QWheelEvent wheel(at, global, QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &wheel);
}

std::pair<int, int> QtUser::ScrollPosition(const TControl* control) {
  auto* area = qobject_cast<QAbstractScrollArea*>(WidgetOf(control));
  if (!area) throw Exception(control->Name() + " is not a scroll area");
  return {area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()};
}

namespace {
// A form's window scrolls through the scroll area that is its central widget.
QAbstractScrollArea* ScrollAreaOf(const TControl* control) {
  QWidget* widget = WidgetOf(control);
  // A window without a central widget gives null here, which the cast passes on to the exception
  // below.
  if (auto* window = qobject_cast<QMainWindow*>(widget)) widget = window->centralWidget();
  auto* area = qobject_cast<QAbstractScrollArea*>(widget);
  if (!area) throw Exception(control->Name() + " does not scroll");
  return area;
}
}  // namespace

std::pair<bool, bool> QtUser::ScrollBarsShown(const TControl* control) {
  const auto* area = ScrollAreaOf(control);
  return {area->horizontalScrollBar()->isVisible(), area->verticalScrollBar()->isVisible()};
}

ws::Size QtUser::ViewSize(const TCustomForm* form) {
  const QSize size = ScrollAreaOf(form)->viewport()->size();
  return {size.width(), size.height()};
}

// The size of the whole scrolled content, which can exceed the part that ViewSize reports. Only a
// QScrollArea holds such a content widget, hence the narrower cast.
ws::Size QtUser::ClientSize(const TCustomForm* form) {
  auto* area = qobject_cast<QScrollArea*>(ScrollAreaOf(form));
  if (!area || !area->widget()) throw Exception(form->Name() + " has no client area");
  const QSize size = area->widget()->size();
  return {size.width(), size.height()};
}

bool QtUser::ScrollIntoView(const TControl* control) {
  QWidget* widget = WidgetOf(control);
  auto* area = qobject_cast<QScrollArea*>(ScrollAreaOf(control->ParentForm()));
  if (!area || !area->widget()) return false;
  // The whole widget, where the area's own call would show an edit's cursor only.
  const QRect r(widget->mapTo(area->widget(), QPoint(0, 0)), widget->size());
  const auto fit = [](QScrollBar* bar, int start, int length, int view) {
    // With a view of 100 at value 0, a widget from 150 to 170 moves the bar to 70, just enough to
    // show its end. One already in view leaves the bar alone.
    if (start < bar->value()) bar->setValue(start);
    else if (start + length > bar->value() + view) bar->setValue(start + length - view);
  };
  fit(area->horizontalScrollBar(), r.x(), r.width(), area->viewport()->width());
  fit(area->verticalScrollBar(), r.y(), r.height(), area->viewport()->height());
  QApplication::processEvents();
  // Measured anew after the scrolling, so a widget larger than the view, or one the bars could not
  // bring in, gives false.
  const QRect shown(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
  return area->viewport()->rect().contains(shown);
}

int QtUser::TextWidth(const TControl* control, const std::string& text) {
  return QFontMetrics(WidgetOf(control)->font()).horizontalAdvance(QString::fromStdString(text));
}

bool QtUser::HasFocus(const TControl* control) { return WidgetOf(control)->hasFocus(); }

void QtUser::SelectRow(TListBox* list, int row) {
  QListView* view = ListViewOf(list);
  QCoreApplication::processEvents();
  const QModelIndex index = view->model()->index(row, 0);
  if (!index.isValid()) throw Exception("The list " + list->Name() + " has no row " + std::to_string(row));
  // Scrolled first, because the rectangle of a row out of view lies outside the viewport and the
  // click would miss it.
  view->scrollTo(index);
  ClickWidgetAt(view->viewport(), view->visualRect(index).center());
}

void QtUser::PressArrow(TUpDown* updown, int direction) {
  QWidget* widget = WidgetOf(updown);
  // The arrows are found by object name, so those names must stay in step with the peer. A
  // direction of zero counts as down.
  auto* arrow = widget->findChild<QToolButton*>(direction > 0 ? QStringLiteral("up") : QStringLiteral("down"));
  if (!arrow) throw Exception(updown->Name() + " has no arrow buttons");
  ClickWidgetAt(arrow, arrow->rect().center());
}

void QtUser::CloseWindow(TCustomForm* form) { WidgetOf(form)->close(); }

// QFontInfo tells the family Qt really matched, which differs from the one asked for when that is
// not installed.
std::string QtUser::DrawnFamily(const std::string& family) { return FromQ(QFontInfo(QFont(ToQ(family))).family()); }

int QtUser::PaintWorkers() { return QThreadPool::globalInstance()->maxThreadCount(); }
int QtUser::Cores() { return QThread::idealThreadCount(); }

void QtUser::AnswerNextMessage(int answer) {
  g_message_caption.clear();
  g_message_text.clear();
  g_message_buttons.clear();
  AnswerNextModal<QMessageBox>([answer](QMessageBox* box) { AnswerMessageBox(box, answer); });
}

// The caption is given without '&', since that is stripped from each button before the comparison.
void QtUser::AnswerNextMessage(const std::string& button) {
  g_message_caption.clear();
  g_message_text.clear();
  g_message_buttons.clear();
  AnswerNextModal<QMessageBox>([caption = ToQ(button)](QMessageBox* box) {
    RememberMessageBox(box);
    for (QAbstractButton* b : box->buttons()) {
      if (ReadCaption(b) == caption) {
        b->click();
        return;
      }
    }
    box->reject();  // no such button: the box's way out
  });
}

const std::string& QtUser::LastMessageCaption() { return g_message_caption; }
const std::string& QtUser::LastMessageText() { return g_message_text; }
const std::string& QtUser::LastMessageButtons() { return g_message_buttons; }

// Labels and buttons give their raw text, with any '&' in it. A widget of no listed kind, such as
// a form's window, gives its window title.
std::string QtUser::ShownText(const TControl* control) {
  QWidget* w = WidgetOf(control);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return FromQ(edit->text());
  if (auto* text = qobject_cast<QTextEdit*>(w)) return FromQ(text->toPlainText());
  if (auto* editor = qobject_cast<LineEditor*>(w)) return FromQ(editor->PlainText());
  if (auto* label = qobject_cast<QLabel*>(w)) return FromQ(label->text());
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return FromQ(button->text());
  if (auto* combo = qobject_cast<QComboBox*>(w)) return FromQ(combo->currentText());
  if (auto* date = qobject_cast<QDateEdit*>(w)) return FromQ(date->text());
  return FromQ(w->windowTitle());
}

std::string QtUser::WidgetClass(const TControl* control) { return WidgetOf(control)->metaObject()->className(); }

std::string QtUser::TakeOpenPopup(const TControl* control, int& x, int& y) {
  ProcessEvents();
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!menu) return {};
  QStringList captions;
  for (QAction* action : menu->actions()) captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
  // The position is relative to the control and is read while the menu is still open. With no open
  // popup, x and y keep the caller's values.
  const QPoint at = WidgetOf(control)->mapFromGlobal(menu->pos());
  x = at.x();
  y = at.y();
  menu->close();
  ProcessEvents();
  return FromQ(captions.join(u'|'));
}

ws::Rect QtUser::Geometry(const TControl* control) {
  const QRect r = WidgetOf(control)->geometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

bool QtUser::WidgetVisible(const TControl* control) { return WidgetOf(control)->isVisible(); }

std::pair<int, int> QtUser::ShownSelection(const TControl* control) {
  QWidget* w = WidgetOf(control);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    // Without a selection Qt gives -1 as its start, so the cursor position is returned with length
    // 0 instead.
    if (!edit->hasSelectedText()) return {CharIndex(edit->text(), edit->cursorPosition()), 0};
    const int b = CharIndex(edit->text(), edit->selectionStart());
    const int e = CharIndex(edit->text(), edit->selectionStart() + static_cast<int>(edit->selectedText().size()));
    return {b, e - b};
  }
  if (auto* text = qobject_cast<QTextEdit*>(w)) {
    const QTextCursor cursor = text->textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
  }
  if (auto* editor = qobject_cast<LineEditor*>(w)) {
    const int b = CharIndex(editor->PlainText(), editor->SelectionStart());
    return {b, CharIndex(editor->PlainText(), editor->SelectionEnd()) - b};
  }
  return {0, 0};
}

ws::Color QtUser::TextColorAt(const TControl* control, int position) {
  // Formats are shown when the loop is next idle.
  QCoreApplication::processEvents();
  if (auto* editor = qobject_cast<LineEditor*>(WidgetOf(control))) {
    return editor->LookAt(Utf16Index(editor->PlainText(), position)).color;
  }
  auto* text = qobject_cast<QTextEdit*>(WidgetOf(control));
  if (!text) throw Exception(control->Name() + " is not a text widget");
  QTextCursor cursor(text->document());
  cursor.setPosition(position);
  // The format of a cursor is that of the character before it, so it is moved one on to get the
  // one at the given position.
  cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
  const QColor c = cursor.charFormat().foreground().color();
  // Red goes into the lowest byte: red 255, green 128 and blue 0 give 0x0080FF.
  return static_cast<ws::Color>(c.red() | c.green() << 8 | c.blue() << 16);
}

int QtUser::ListRows(const TListBox* list) { return ListViewOf(list)->model()->rowCount(); }

int QtUser::ListSelectedRow(const TListBox* list) {
  QListView* view = ListViewOf(list);
  const auto rows = view->selectionModel()->selectedRows();
  // -1 means that no row is selected.
  return rows.isEmpty() ? -1 : rows.first().row();
}

std::string QtUser::ListRowText(const TListBox* list, int row) {
  QListView* view = ListViewOf(list);
  return FromQ(view->model()->data(view->model()->index(row, 0), Qt::DisplayRole).toString());
}

int QtUser::ListRowHeight(const TListBox* list) {
  QListView* view = ListViewOf(list);
  return view->visualRect(view->model()->index(0, 0)).height();
}

void QtUser::ProcessEvents() {
  QCoreApplication::processEvents();
  // A second round gives a turn to what the first one set off.
  QCoreApplication::processEvents();
}

// Runs the event loop for the given time and returns, in milliseconds, the worst delay of a 50 ms
// tick, which shows how long the loop was held up. Ticks at 50, 100 and 230 leave a gap of 130, so
// the result is 80. A run too short for a tick gives 0.
double QtUser::Idle(int milliseconds) {
  constexpr int kTick = 50;
  QEventLoop loop;
  QElapsedTimer clock;
  clock.start();
  qint64 last = 0, longest = 0;
  QTimer tick;
  // The default coarse timer may be off by some percent, which would show up as delay.
  tick.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
    const qint64 now = clock.elapsed();
    longest = std::max(longest, now - last - kTick);
    last = now;
  });
  tick.start(kTick);
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
  return static_cast<double>(std::max<qint64>(longest, 0));
}

std::unique_ptr<ws::PaintDevice> QtUser::Grab(const TControl* control) {
  QWidget* widget = WidgetOf(control);
  QCoreApplication::processEvents();
  // The format is fixed so that each pixel is one 32-bit value with alpha on top, then red, green
  // and blue; SaveShot takes its bytes apart in that order.
  return std::make_unique<QtImageDevice>(widget->grab().toImage().convertToFormat(QImage::Format_ARGB32));
}

// Paints the whole window into a picture that is thrown away, so the paint code runs at once
// without the screen.
void QtUser::PaintWindow(const TControl* control) {
  QWidget* window = WidgetOf(control)->window();
  (void)window->grab();
}

void QtUser::RepaintControl(const TControl* control) { WidgetOf(control)->repaint(); }

void QtUser::RepaintWindow(const TControl* control) { WidgetOf(control)->window()->repaint(); }

void QtUser::SaveShot(const TControl* control, const std::string& name) {
  const char* dir = std::getenv("QUENVAR_SHOT_DIR");
  if (!dir) return;
  const auto image = Grab(control);
  const auto size = image->Extent();
  // Binary mode keeps the stream from changing pixel bytes that happen to equal a line end.
  std::ofstream out(std::string(dir) + "/" + name + ".ppm", std::ios::binary);
  out << "P6\n" << size.width << ' ' << size.height << "\n255\n";
  for (const std::uint32_t argb : image->Pixels()) {
    // Alpha is dropped: 0xFF336699 is written as the bytes 33, 66 and 99 in hex.
    const char rgb[3] = {static_cast<char>(argb >> 16), static_cast<char>(argb >> 8), static_cast<char>(argb)};
    out.write(rgb, 3);
  }
}

}  // namespace quenvar::qtws
