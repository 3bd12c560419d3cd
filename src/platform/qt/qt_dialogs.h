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
// page of its own, scaled to fit. Throws EPrinter when the printer cannot start.
void PrintJobOn(QPrinter& printer, const ws::PrintJob& job);

}  // namespace quenvar::qtws
