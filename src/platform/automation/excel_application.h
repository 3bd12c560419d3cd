// The "Excel.Application" stand-in: the late-bound calls the windows make to
// export their lists reach this object, which writes a real .xlsx workbook
// with libxlsxwriter and, when the application object is released, saves it
// under WorkbookFolder() with a name of its own and opens it with the
// desktop's program for .xlsx files (document_opener.h).
//
// Members: Application.Visible, .DisplayAlerts, .Workbooks; Workbooks.Add,
// .Item(i), .Count; Workbook.Worksheets, .FullName; Worksheets.Item(i),
// .Count, .Add([Before], [After]) (a new sheet goes after the last one);
// Worksheet.Cells, .Name; Cells.Item(row, column).Value := text, number or
// Boolean. Names are matched without case; anything else raises EOleSysError.
//
// The workbook is written in constant memory: the cells of a worksheet must come
// row by row (any order within a row). A text is always a text cell, so "=A1"
// or "1-2" never turns into a formula, a number or a date. Invalid UTF-8 is
// written as U+FFFD; a text longer than a cell holds, or a cell outside a sheet,
// raises EOleSysError.
#pragma once

#include <memory>

#include "platform/automation/ole_automation.h"

namespace quenvar::automation {

inline constexpr int kSheetRows = 1048576;  // the header row included
inline constexpr int kSheetColumns = 16384;
inline constexpr int kCellCharacters = 32767;

// EOleSysError when no program of the desktop opens .xlsx files.
std::shared_ptr<Dispatch> CreateExcelApplication();

}  // namespace quenvar::automation
