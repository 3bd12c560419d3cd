#!/usr/bin/python3
"""Reads a .xlsx workbook with openpyxl and prints it as tab-separated lines.

  sheet <TAB> name <TAB> max_row <TAB> max_column
  cell <TAB> row <TAB> column <TAB> data_type <TAB> value
  (for every cell that holds a value; with --dimensions only the sheet lines)

Texts are shown as a spreadsheet program shows them: the _xHHHH_ escapes that
the file format uses for control characters (a CR in a list item) are decoded.
Values escape backslash, tab, CR and LF as \\\\, \\t, \\r, \\n.
"""
import sys

import openpyxl
from openpyxl.utils.escape import unescape


def escape(text):
    return (text.replace("\\", "\\\\").replace("\t", "\\t")
            .replace("\r", "\\r").replace("\n", "\\n"))


def main():
    path = sys.argv[1]
    dimensions_only = "--dimensions" in sys.argv[2:]
    book = openpyxl.load_workbook(path, read_only=dimensions_only)
    out = sys.stdout
    for sheet in book.worksheets:
        out.write("sheet\t%s\t%d\t%d\n" % (escape(sheet.title), sheet.max_row or 0, sheet.max_column or 0))
        if dimensions_only:
            continue
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is None:
                    continue
                value = unescape(cell.value) if isinstance(cell.value, str) else str(cell.value)
                out.write("cell\t%d\t%d\t%s\t%s\n" % (cell.row, cell.column, cell.data_type, escape(value)))


if __name__ == "__main__":
    main()
