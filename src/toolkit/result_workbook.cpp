// ResultWorkbook: the export of result lists through the "Excel.Application" object.
#include "toolkit/result_workbook.h"

#include <algorithm>

#include "platform/automation/ole_automation.h"
#include "platform/vcl/forms.h"

namespace quenvar {

namespace {

using automation::Variant;

// Starts the spreadsheet program, fills a new workbook row by row from the given columns, then
// lets go of its objects and reports any cut cells. Each value passes through one write step,
// which shortens it if needed and counts the cut. The current sheet and its cell range are shared
// state: they must change together whenever a sheet fills up, or the writes land on the wrong
// sheet.
constexpr const char* kProduct = "Quenvar";
// The program's own texts; the Spanish one ends in a blank.
constexpr const char* kNotInstalledEn = "Probably Microsoft Excel is not installed, the application can not find it";
constexpr const char* kNotInstalledEs =
    "Probablemente Excel de Microsoft no está instalado, el programa no puede encontrarlo ";

String CutMessage(long long cells, int characters, bool spanish) {
  const String n = std::to_string(cells), limit = std::to_string(characters);
  if (spanish) {
    return cells == 1 ? "1 celda tenía más de " + limit +
                            " caracteres, más de lo que cabe en una celda de la hoja de cálculo, y se cortó a sus "
                            "primeros " + limit + " caracteres."
                      : n + " celdas tenían más de " + limit +
                            " caracteres, más de lo que cabe en una celda de la hoja de cálculo, y se cortaron a sus "
                            "primeros " + limit + " caracteres.";
  }
  return cells == 1 ? "1 cell had more than " + limit +
                          " characters, more than a spreadsheet cell holds, and was cut to its first " + limit +
                          " characters."
                    : n + " cells had more than " + limit +
                          " characters, more than a spreadsheet cell holds, and were cut to their first " + limit +
                          " characters.";
}

}  // namespace

// Works in one pass without decoding: it counts lead bytes and stops at the first one past the
// limit.
bool CutToCharacters(String& text, int characters) {
  if (text.size() <= static_cast<std::size_t>(characters)) return false;  // bytes >= characters
  int seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Each character starts at a byte that is not a continuation byte.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == characters) {
      // Here i is the first byte of the first surplus character, so no character is split: "añb"
      // limited to 2 is cut at byte 3 and leaves "añ".
      text.resize(i);
      return true;
    }
  }
  // More bytes than the limit but not more characters, as with "ñ" and a limit of 1: the text
  // stays whole.
  return false;
}

WorkbookExport ResultWorkbook(const std::vector<WorkbookColumn>& columns, const String& language_flag,
                              const WorkbookLimits& limits) {
  WorkbookExport result;
  // Any flag other than "Es" gets English buttons, and the message about cut cells follows the
  // same rule.
  const ws::MessageLanguage buttons =
      language_flag == "Es" ? ws::MessageLanguage::Spanish : ws::MessageLanguage::English;
  Variant app;
  try {
    app = Variant::CreateObject("Excel.Application");
    app.OlePropertySet("Visible", true);
  } catch (const Exception&) {
    if (language_flag == "En") Application->MessageBox(kNotInstalledEn, kProduct, MB_OK, buttons);
    if (language_flag == "Es") Application->MessageBox(kNotInstalledEs, kProduct, MB_OK, buttons);
    return result;
  }
  result.started = true;

  Variant books = app.OlePropertyGet("WorkBooks");
  books.OleProcedure("Add");
  Variant book = books.OlePropertyGet("Item", 1);
  Variant sheets = book.OlePropertyGet("Worksheets");
  Variant sheet = sheets.OlePropertyGet("Item", 1);

  // The sheet's cells, read once per sheet: the same range for every cell.
  Variant cells;
  // The text comes by value, so a cut shortens this copy and not the caller's header.
  auto write = [&](long long row, int column, String text) {
    if (CutToCharacters(text, limits.cell_characters)) ++result.cut_cells;
    cells.OlePropertyGet("Item", row, column).OlePropertySet("Value", std::move(text));
  };
  // Must run after each change of sheet, since it also points cells at the new one. A header that
  // is too long counts as cut again on every sheet.
  auto write_headers = [&] {
    ++result.sheets;
    cells = sheet.OlePropertyGet("Cells");
    for (const WorkbookColumn& c : columns) write(1, c.column, c.header);
  };

  int rows = 0;
  // The longest list sets the number of rows; a column without items adds none.
  for (const WorkbookColumn& c : columns) rows = std::max(rows, c.items ? c.items->Count() : 0);
  write_headers();
  for (int k = 0, sheet_row = 0; k < rows; ++k, ++sheet_row) {
    // Tested before the write, so a list that exactly fills a sheet opens no empty one after it.
    // With 2 rows per sheet, item k = 2 opens the second sheet and goes to its row 2.
    if (sheet_row == limits.rows_per_sheet) {
      // The empty first argument skips the "before" position, so the new sheet follows the current
      // one.
      sheet = sheets.OleFunction("Add", Variant(), sheet);
      write_headers();
      sheet_row = 0;
    }
    for (const WorkbookColumn& c : columns) {
      // Shorter lists leave their remaining cells untouched. The 2 skips the header row and turns
      // the 0-based index into a 1-based row.
      if (c.items && k < c.items->Count()) write(sheet_row + 2, c.column, c.items->Get(k));
    }
  }

  app.OlePropertySet("DisplayAlerts", false);
  // References are dropped from the innermost object outwards, the application last.
  cells.Clear();
  sheet.Clear();
  sheets.Clear();
  book.Clear();
  books.Clear();
  app.Clear();  // the program saves the workbook and shows it

  if (result.cut_cells > 0) {
    Application->MessageBox(CutMessage(result.cut_cells, limits.cell_characters, language_flag == "Es"), kProduct,
                            MB_OK, buttons);
  }
  return result;
}

}  // namespace quenvar
