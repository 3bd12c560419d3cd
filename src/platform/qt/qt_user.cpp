// Qt widgetset: the user driver, synthetic input on the real widgets.
#include "platform/qt/qt_user.h"
#include "platform/qt/qt_widgetset.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <memory>

#include "platform/qt/qt_internal.h"
#include "platform/qt/qt_peers.h"

namespace quenvar::qtws {

ws::Widgetset& QtUser::Desktop() {
  static int argc = 1;
  static char arg0[] = "quenvar_test";
  static char* argv[] = {arg0, nullptr};
  static ws::Widgetset* widgetset = CreateQtWidgetset(argc, argv).release();
  return *widgetset;
}

namespace {

std::string g_message_caption, g_message_text, g_file_dialog;

QWidget* WidgetOf(const TControl* control) {
  auto* peer = control ? dynamic_cast<QtControl*>(control->Peer()) : nullptr;
  if (!peer || !peer->Widget()) {
    throw Exception("The user cannot reach " + (control ? control->Name() : std::string("(null)")) +
                    ": it has no widget");
  }
  return peer->Widget();
}

void ClickAt(QWidget* widget, QPoint at) {
  // Qt gives the focus on press only for events from the window system.
  QWidget* focus = widget;
  while (focus && !(focus->focusPolicy() & Qt::ClickFocus) && !focus->isWindow()) focus = focus->parentWidget();
  if (focus && (focus->focusPolicy() & Qt::ClickFocus)) focus->setFocus(Qt::MouseFocusReason);
  const QPointF local(at);
  const QPointF global(widget->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

QListView* ListViewOf(const TListBox* list) {
  auto* view = qobject_cast<QListView*>(WidgetOf(list));
  if (!view) throw Exception(list->Name() + " is not shown as a list view");
  return view;
}

void PollForMessageBox(int answer, int attempts_left) {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box) {
    if (attempts_left > 0) {
      QTimer::singleShot(10, qApp, [answer, attempts_left] { PollForMessageBox(answer, attempts_left - 1); });
    }
    return;
  }
  g_message_caption = FromQ(box->windowTitle());
  g_message_text = FromQ(box->text());
  const QMessageBox::StandardButton which = answer == IDYES   ? QMessageBox::Yes
                                            : answer == IDNO  ? QMessageBox::No
                                            : answer == IDCANCEL ? QMessageBox::Cancel
                                                              : QMessageBox::Ok;
  if (auto* button = box->button(which)) button->click();
  else box->reject();
}

void PollForFileDialog(const QString& path, int attempts_left) {
  auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
  if (!dialog) {
    if (attempts_left > 0) {
      QTimer::singleShot(10, qApp, [path, attempts_left] { PollForFileDialog(path, attempts_left - 1); });
    }
    return;
  }
  g_file_dialog = FromQ(dialog->windowTitle() + u'\n' + dialog->nameFilters().join(u'\n') + u'\n' +
                        dialog->defaultSuffix());
  if (path.isEmpty()) {
    dialog->reject();
    return;
  }
  dialog->selectFile(path);
  static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept checks the name and overwrite
}

}  // namespace

void QtUser::AnswerNextFileDialog(const std::string& path) {
  g_file_dialog.clear();
  const QString target = ToQ(path);
  QTimer::singleShot(0, qApp, [target] { PollForFileDialog(target, 500); });
}

const std::string& QtUser::LastFileDialog() { return g_file_dialog; }

std::string QtUser::MenuBarCaptions(const TCustomForm* form) {
  auto* window = qobject_cast<QMainWindow*>(WidgetOf(form));
  if (!window || !window->menuWidget()) return "";
  QStringList captions;
  for (const QAction* action : window->menuWidget()->actions()) captions << action->text();
  return FromQ(captions.join(u'|'));
}

void QtUser::ChooseMenu(const TCustomForm* form, const std::string& top, const std::string& item) {
  auto* window = qobject_cast<QMainWindow*>(WidgetOf(form));
  auto* bar = window ? qobject_cast<QMenuBar*>(window->menuWidget()) : nullptr;
  if (!bar) throw Exception(form->Name() + " has no menu bar");
  for (QAction* action : bar->actions()) {
    if (action->text() != ToQ(top) || !action->menu()) continue;
    for (QAction* entry : action->menu()->actions()) {
      if (entry->text() == ToQ(item)) {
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
  auto captions = std::make_shared<QStringList>();
  const QString wanted = ToQ(item);
  // The popup runs its own loop: pick the item from inside it.
  QTimer::singleShot(0, qApp, [captions, wanted] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
      *captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
      if (action->text() == wanted) chosen = action;
    }
    menu->close();
    if (chosen) chosen->trigger();
  });
  const QPoint at = widget->rect().center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
  QApplication::sendEvent(widget, &event);
  return FromQ(captions->join(u'|'));
}

void QtUser::Type(TWinControl* control, const std::string& text) {
  QWidget* target = WidgetOf(control);
  if (auto* combo = qobject_cast<QComboBox*>(target); combo && combo->lineEdit()) target = combo->lineEdit();
  target->setFocus(Qt::MouseFocusReason);
  for (const QChar c : ToQ(text)) {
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
  const QKeyCombination combination = sequence[0];
  QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, combination.key(), combination.keyboardModifiers());
  QApplication::sendEvent(target, &release);
}

void QtUser::Click(TControl* control) {
  QWidget* widget = WidgetOf(control);
  ClickAt(widget, widget->rect().center());
}

void QtUser::SelectRow(TListBox* list, int row) {
  QListView* view = ListViewOf(list);
  QCoreApplication::processEvents();
  const QModelIndex index = view->model()->index(row, 0);
  if (!index.isValid()) throw Exception("The list " + list->Name() + " has no row " + std::to_string(row));
  view->scrollTo(index);
  ClickAt(view->viewport(), view->visualRect(index).center());
}

void QtUser::PressArrow(TUpDown* updown, int direction) {
  QWidget* widget = WidgetOf(updown);
  auto* arrow = widget->findChild<QToolButton*>(direction > 0 ? QStringLiteral("up") : QStringLiteral("down"));
  if (!arrow) throw Exception(updown->Name() + " has no arrow buttons");
  ClickAt(arrow, arrow->rect().center());
}

void QtUser::CloseWindow(TCustomForm* form) { WidgetOf(form)->close(); }

void QtUser::AnswerNextMessage(int answer) {
  g_message_caption.clear();
  g_message_text.clear();
  QTimer::singleShot(0, qApp, [answer] { PollForMessageBox(answer, 500); });
}

const std::string& QtUser::LastMessageCaption() { return g_message_caption; }
const std::string& QtUser::LastMessageText() { return g_message_text; }

std::string QtUser::ShownText(const TControl* control) {
  QWidget* w = WidgetOf(control);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return FromQ(edit->text());
  if (auto* text = qobject_cast<QTextEdit*>(w)) return FromQ(text->toPlainText());
  if (auto* label = qobject_cast<QLabel*>(w)) return FromQ(label->text());
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return FromQ(button->text());
  if (auto* combo = qobject_cast<QComboBox*>(w)) return FromQ(combo->currentText());
  if (auto* date = qobject_cast<QDateEdit*>(w)) return FromQ(date->text());
  return FromQ(w->windowTitle());
}

std::string QtUser::WidgetClass(const TControl* control) { return WidgetOf(control)->metaObject()->className(); }

ws::Rect QtUser::Geometry(const TControl* control) {
  const QRect r = WidgetOf(control)->geometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

bool QtUser::WidgetVisible(const TControl* control) { return WidgetOf(control)->isVisible(); }

std::pair<int, int> QtUser::ShownSelection(const TControl* control) {
  QWidget* w = WidgetOf(control);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    if (!edit->hasSelectedText()) return {CharIndex(edit->text(), edit->cursorPosition()), 0};
    const int b = CharIndex(edit->text(), edit->selectionStart());
    const int e = CharIndex(edit->text(), edit->selectionStart() + static_cast<int>(edit->selectedText().size()));
    return {b, e - b};
  }
  if (auto* text = qobject_cast<QTextEdit*>(w)) {
    const QTextCursor cursor = text->textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
  }
  return {0, 0};
}

ws::Color QtUser::TextColorAt(const TControl* control, int position) {
  auto* text = qobject_cast<QTextEdit*>(WidgetOf(control));
  if (!text) throw Exception(control->Name() + " is not a text widget");
  QTextCursor cursor(text->document());
  cursor.setPosition(position);
  cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
  const QColor c = cursor.charFormat().foreground().color();
  return static_cast<ws::Color>(c.red() | c.green() << 8 | c.blue() << 16);
}

int QtUser::ListRows(const TListBox* list) { return ListViewOf(list)->model()->rowCount(); }

int QtUser::ListSelectedRow(const TListBox* list) {
  QListView* view = ListViewOf(list);
  const auto rows = view->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

std::string QtUser::ListRowText(const TListBox* list, int row) {
  QListView* view = ListViewOf(list);
  return FromQ(view->model()->data(view->model()->index(row, 0), Qt::DisplayRole).toString());
}

void QtUser::ProcessEvents() {
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

void QtUser::PaintWindow(const TControl* control) {
  QWidget* window = WidgetOf(control)->window();
  (void)window->grab();
}

void QtUser::RepaintWindow(const TControl* control) { WidgetOf(control)->window()->repaint(); }

std::vector<std::uint32_t> QtUser::Snapshot(const TControl* control) {
  const QImage image = WidgetOf(control)->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  std::vector<std::uint32_t> pixels;
  pixels.reserve(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    pixels.insert(pixels.end(), line, line + image.width());
  }
  return pixels;
}

}  // namespace quenvar::qtws
