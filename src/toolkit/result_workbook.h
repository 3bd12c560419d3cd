// ResultWorkbook: result lists copied into a new spreadsheet workbook through
// the late-bound calls of the "Excel.Application" object, one list per column,
// the header in row 1 and item k of the list (counted from 1) in row k + 1. The
// main window, the report window and the single-sequence window export with it,
// each with its own columns and its own language flag.
//
// The cells go row by row (the headers first), so that the workbook is written
// in constant memory. Nothing is lost to a worksheet's limits: the rows past
// a sheet's last row continue on a new sheet that repeats the headers, and a
// text too long for a cell is cut, with a message after the export that says
// how many cells were cut.
#pragma once

#include <vector>

#include "platform/vcl/classes.h"

namespace quenvar {

struct WorkbookColumn {
  int column = 1;                 // 1-based
  String header;
  const TStrings* items = nullptr;  // null: the header alone
};

struct WorkbookLimits {
  int rows_per_sheet = 1048575;  // data rows under the header row
  int cell_characters = 32767;
};

struct WorkbookExport {
  bool started = false;  // false: the spreadsheet program could not be started
  int sheets = 0;
  long long cut_cells = 0;
};

// Runs the export. When the spreadsheet program cannot be created or made
// visible, shows "not installed" for the flag "En" or "Es" (another flag shows
// nothing) and returns with started false. Any later failure raises
// EOleSysError, the cells written so far staying in the workbook.
WorkbookExport ResultWorkbook(const std::vector<WorkbookColumn>& columns, const String& language_flag,
                              const WorkbookLimits& limits = {});

// Cuts `text` to its first `characters` UTF-8 characters; true when it was longer.
bool CutToCharacters(String& text, int characters);

}  // namespace quenvar
