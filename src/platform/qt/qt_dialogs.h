// Qt widgetset, internal: the modal dialogs and the printing of a job.
#pragma once

#include <QStringList>

#include "platform/widgetset/widgetset.h"

class QPrinter;

namespace quenvar::qtws {

int RunMessageBox(const ws::MessageRequest& request);
bool RunFileDialog(ws::FileDialogRequest& request);
bool RunPrintDialog(QPrinter& printer, ws::PrintDialogRequest& request);
bool RunFontDialog(ws::FontDialogRequest& request);

// "Vexalon(*.VXL)|*.VXL|Text|*.txt" as Qt's name filters; each pattern also in
// lower case, since Linux file names are case-sensitive and Windows' are not.
QStringList ToNameFilters(const std::string& filter);

// Lays out the job's lines in its font, page after page, then each image on a
// page of its own, scaled to fit. Throws EPrinter, with the reason, when the
// printer cannot start or the document cannot be printed or written whole; a
// file printer's partial file is removed.
void PrintJobOn(QPrinter& printer, const ws::PrintJob& job);

// The file that document n (from 1) of one print action goes to, when the
// chosen printer is the file `chosen`: the file itself, then "name-2.pdf",
// "name-3.pdf" beside it (a name without an extension takes "-2" at its end).
QString NumberedFileName(const QString& chosen, int document);

// PrintJobOn for document n of a print action: on a file printer the document
// goes to NumberedFileName, and the printer keeps the chosen file afterwards.
void PrintDocumentOn(QPrinter& printer, const ws::PrintJob& job, int document);

}  // namespace quenvar::qtws
