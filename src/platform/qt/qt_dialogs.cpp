// Qt widgetset: message boxes and the open, save, print and font dialogs.
#include "platform/qt/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "platform/qt/qt_internal.h"

namespace quenvar::qtws {

// Turns the widgetset's dialog requests into modal Qt dialogs over the active window and blocks
// until the user answers. The message box returns the id of the chosen button. The file, print and
// font dialogs return false on cancel with the request unchanged, and on acceptance write the
// choices back into it. File filters pass through ToNameFilters on the way.
int RunMessageBox(const ws::MessageRequest& request) {
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(ToQ(request.caption));
  box.setText(ToQ(request.text));
  // Without this Qt guesses the format, and a message holding something like <b> could show as
  // rich text.
  box.setTextFormat(Qt::PlainText);
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  switch (request.icon) {
    case ws::MessageIcon::Information: icon = QMessageBox::Information; break;
    case ws::MessageIcon::Warning: icon = QMessageBox::Warning; break;
    case ws::MessageIcon::Error: icon = QMessageBox::Critical; break;
    case ws::MessageIcon::Question: icon = QMessageBox::Question; break;
    case ws::MessageIcon::None: break;
  }
  // The error flag wins over whatever icon was asked for.
  if (request.is_error) icon = QMessageBox::Critical;
  box.setIcon(icon);
  // Standard buttons keep their roles (Return, Escape, the answer exec gives);
  // only their captions follow the asking window's language, not Qt's.
  for (const ws::MessageButton& button : ws::MessageButtonsOf(request.buttons, request.language)) {
    // An answer other than Yes, No or Cancel gets the Ok button.
    const QMessageBox::StandardButton standard = button.answer == ws::kIdYes      ? QMessageBox::Yes
                                                 : button.answer == ws::kIdNo     ? QMessageBox::No
                                                 : button.answer == ws::kIdCancel ? QMessageBox::Cancel
                                                                                  : QMessageBox::Ok;
    box.addButton(standard)->setText(ToQ(button.caption));
  }
  // exec gives Qt's own button value, which has to be mapped back to the widgetset's ids.
  switch (box.exec()) {
    case QMessageBox::Ok: return ws::kIdOk;
    case QMessageBox::Yes: return ws::kIdYes;
    case QMessageBox::No: return ws::kIdNo;
    case QMessageBox::Cancel: return ws::kIdCancel;
    default:
      // Closed from the title bar or with Escape: the box's way out.
      return request.buttons == ws::MessageButtons::Ok ? ws::kIdOk
             : request.buttons == ws::MessageButtons::YesNo ? ws::kIdNo
                                                             : ws::kIdCancel;
  }
}

QStringList ToNameFilters(const std::string& filter) {
  const QStringList parts = ToQ(filter).split(u'|');
  QStringList out;
  // Needs a complete pair: a last name without patterns is dropped, and an empty filter, which
  // splits into one empty part, gives an empty list.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& p : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
      const QString pattern = p.trimmed();
      if (!patterns.contains(pattern)) patterns << pattern;
      // Where file names are case-sensitive, "*.TXT" alone would miss a.txt, so the lower-case
      // form is added unless it is already there.
      if (pattern != u"*.*" && !patterns.contains(pattern.toLower())) patterns << pattern.toLower();
    }
    // "*.*" means every file on Windows, even those without a dot.
    for (QString& p : patterns) {
      if (p == u"*.*") p = QStringLiteral("*");
    }
    out << parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')';
  }
  return out;
}

bool RunFileDialog(ws::FileDialogRequest& request) {
  QFileDialog dialog(QApplication::activeWindow(), ToQ(request.title));
  // Qt's own dialog: the same on every desktop, and its options all honoured.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwrite_prompt);
  const QStringList filters = ToNameFilters(request.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // filter_index counts from 1, the list from 0. With 3 filters, an index of 0 selects the first
    // and 7 the last. The list must not be empty here, as the clamp's upper bound would fall below
    // its lower one.
    const int index = std::clamp(request.filter_index, 1, static_cast<int>(filters.size())) - 1;
    dialog.selectNameFilter(filters[index]);
  }
  // Qt appends this suffix to a name typed without one.
  if (!request.default_ext.empty()) dialog.setDefaultSuffix(ToQ(request.default_ext));
  if (!request.initial_dir.empty()) dialog.setDirectory(ToQ(request.initial_dir));
  if (!request.file_name.empty()) {
    const QFileInfo info(ToQ(request.file_name));
    // An explicit initial_dir comes first; the folder of an absolute file name is used only when
    // there is none.
    if (request.initial_dir.empty() && info.isAbsolute()) dialog.setDirectory(info.absolutePath());
    dialog.selectFile(info.fileName());
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  request.file_name = FromQ(dialog.selectedFiles().first());
  // Looked up in the same list that was handed to the dialog; if the filter is not found, the
  // request keeps its old index.
  const int chosen = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
  if (chosen >= 0) request.filter_index = chosen + 1;
  return true;
}

bool RunPrintDialog(QPrinter& printer, ws::PrintDialogRequest& request) {
  QPrintDialog dialog(&printer, QApplication::activeWindow());
  QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile;
  if (request.allow_pages) options |= QAbstractPrintDialog::PrintPageRange;
  if (request.allow_selection) options |= QAbstractPrintDialog::PrintSelection;
  dialog.setOptions(options);
  // Without a positive max_page neither the limits nor the request's page range are handed over.
  if (request.allow_pages && request.max_page > 0) {
    dialog.setMinMax(request.min_page, request.max_page);
    printer.setFromTo(request.from_page, request.to_page);
  }
  // At least one copy, even if the request holds 0. The printer is set up before the dialog opens,
  // so it keeps this value on a cancel too.
  printer.setCopyCount(std::max(1, request.copies));
  if (dialog.exec() != QDialog::Accepted) return false;
  // The dialog leaves its choices in the printer, so they are read from there and not from the
  // dialog.
  request.from_page = printer.fromPage();
  request.to_page = printer.toPage();
  request.copies = printer.copyCount();
  return true;
}

bool RunFontDialog(ws::FontDialogRequest& request) {
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, ToQFont(request.font), QApplication::activeWindow());
  // getFont returns a font on cancel as well; only the flag tells the two cases apart.
  if (!ok) return false;
  request.font.name = FromQ(chosen.family());
  // The dialog speaks points; the class library keeps pixels at 96 per inch.
  const int pixels = chosen.pixelSize() > 0 ? chosen.pixelSize()
                                            : static_cast<int>(chosen.pointSizeF() * 96.0 / 72.0 + 0.5);
  // Keeps the height at 1 or more, however small the chosen size.
  request.font.height = std::max(1, pixels);
  request.font.bold = chosen.bold();
  request.font.italic = chosen.italic();
  request.font.underline = chosen.underline();
  request.font.strikeout = chosen.strikeOut();
  return true;
}

}  // namespace quenvar::qtws
