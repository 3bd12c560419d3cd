// Test support: a .xlsx workbook read back by an independent reader (openpyxl,
// through read_xlsx.py), as sheets of text cells.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace quenvar::testing {

struct XlsxCell {
  std::string type;  // openpyxl's data_type: "s" text, "n" number, "b" Boolean, "f" formula
  std::string value;
  bool operator==(const XlsxCell&) const = default;
};

struct XlsxSheet {
  std::string name;
  int max_row = 0, max_column = 0;
  std::map<std::pair<int, int>, XlsxCell> cells;  // (row, column), 1-based

  // The text of a cell, "" when it holds nothing.
  std::string Text(int row, int column) const {
    const auto it = cells.find({row, column});
    return it == cells.end() ? std::string() : it->second.value;
  }
  // Column `column` from row 2 down to max_row (empty cells as "").
  std::vector<std::string> Column(int column) const {
    std::vector<std::string> out;
    for (int r = 2; r <= max_row; ++r) out.push_back(Text(r, column));
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
  }
};

inline std::string XlsxUnescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    const char c = s[++i];
    out += c == 't' ? '\t' : c == 'r' ? '\r' : c == 'n' ? '\n' : c;
  }
  return out;
}

// Every sheet with its cells; with `dimensions_only`, names and sizes alone (fast
// on a million rows). Fails the test when the reader cannot run.
inline std::vector<XlsxSheet> ReadXlsx(const std::string& path, bool dimensions_only = false) {
  std::vector<XlsxSheet> sheets;
  const std::string command = std::string("'" QUENVAR_OPENPYXL_PYTHON "' '" QUENVAR_READ_XLSX_SCRIPT "' '") + path +
                              "'" + (dimensions_only ? " --dimensions" : "") + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    ADD_FAILURE() << "cannot run " << command;
    return sheets;
  }
  std::string text;
  char buffer[1 << 16];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  const int status = pclose(pipe);
  if (status != 0) {
    ADD_FAILURE() << "the workbook reader failed (" << status << "):\n" << text;
    return sheets;
  }
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
    if (f.size() == 4 && f[0] == "sheet") {
      sheets.push_back({XlsxUnescape(f[1]), std::stoi(f[2]), std::stoi(f[3]), {}});
    } else if (f.size() >= 4 && f[0] == "cell" && !sheets.empty()) {
      sheets.back().cells[{std::stoi(f[1]), std::stoi(f[2])}] = {f[3], f.size() > 4 ? XlsxUnescape(f[4]) : ""};
    } else {
      ADD_FAILURE() << "unexpected reader line: " << line;
    }
  }
  return sheets;
}

}  // namespace quenvar::testing
