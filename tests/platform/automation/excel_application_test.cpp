// Tests of the "Excel.Application" stand-in, through late-bound calls as the
// windows make them, with the workbooks read back by openpyxl.
#include "platform/automation/excel_application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/automation/ole_automation.h"
#include "support/full_file_system.h"
#include "support/mapped_files.h"
#include "workbook_desk.h"
#include "xlsx_reader.h"

namespace quenvar {
namespace {

using automation::Variant;
using testing::ReadXlsx;
using testing::WorkbookDesk;

struct Export {
  Variant app, sheet;
  explicit Export(bool visible = true) {
    app = Variant::CreateObject("Excel.Application");
    app.OlePropertySet("Visible", visible);
    Variant books = app.OlePropertyGet("WorkBooks");
    books.OleProcedure("Add");
    sheet = books.OlePropertyGet("Item", 1).OlePropertyGet("Worksheets").OlePropertyGet("Item", 1);
  }
  void Set(int row, int column, Variant value) const {
    sheet.OlePropertyGet("Cells").OlePropertyGet("Item", row, column).OlePropertySet("Value", std::move(value));
  }
  void Release() {
    sheet.Clear();
    app.OlePropertySet("DisplayAlerts", false);
    app.Clear();
  }
};

bool WriterMapped() { return !testing::MappedFiles("libxlsxwriter").empty(); }

// Read before any test runs.
const bool kWriterMappedAtStart = WriterMapped();

// The workbook writer comes with the first export, not with the process: it
// and the libraries it needs would otherwise load with every start.
TEST(ExcelApplicationTest, TheWorkbookWriterLoadsWithTheFirstExport) {
  EXPECT_FALSE(kWriterMappedAtStart);
  WorkbookDesk desk;
  Export e;
  e.Set(1, 1, "loaded");
  e.Release();
  EXPECT_TRUE(WriterMapped());
  EXPECT_EQ(ReadXlsx(desk.opener->opened.at(0)).at(0).Text(1, 1), "loaded");
}

// Texts that a spreadsheet would take for a formula, a number, a date or a
// Boolean stay texts; blanks, XML characters and non-ASCII survive; invalid
// UTF-8 becomes U+FFFD rather than a file no program can read.
TEST(ExcelApplicationTest, EveryTextStaysTheTextItWas) {
  WorkbookDesk desk;
  const struct {
    const char* written;
    const char* read;
  } rows[] = {
      {"=SUM(1,2)", "=SUM(1,2)"},   {"=A1", "=A1"},       {"1-ACGT", "1-ACGT"},
      {"3/4", "3/4"},               {"12", "12"},         {"1E5", "1E5"},
      {"TRUE", "TRUE"},             {"2020-10-29", "2020-10-29"},
      {"  two leading", "  two leading"}, {"trailing   ", "trailing   "},
      {"Seq1>=490-Ins>=491", "Seq1>=490-Ins>=491"}, {"<a & b>", "<a & b>"},
      {"ñandú \"x\"", "ñandú \"x\""}, {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},
  };
  Export e;
  int row = 1;
  for (const auto& r : rows) e.Set(row++, 2, r.written);
  e.Release();

  ASSERT_EQ(desk.opener->opened.size(), 1u);
  const auto sheets = ReadXlsx(desk.opener->opened[0]);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0].name, "Sheet1");
  row = 1;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.written);
    EXPECT_EQ(sheets[0].cells.at({row, 2}), (testing::XlsxCell{"s", r.read}));
    ++row;
  }
  EXPECT_EQ(sheets[0].cells.size(), std::size(rows));
}

// Numbers and Booleans, when a caller writes them, are cells of their kind; an
// empty text leaves the cell empty.
TEST(ExcelApplicationTest, NumbersBooleansAndEmptyTexts) {
  WorkbookDesk desk;
  Export e;
  e.Set(1, 1, 42);
  e.Set(1, 2, true);
  e.Set(1, 3, "");
  e.Set(1, 4, Variant());
  e.Release();
  const auto sheets = ReadXlsx(desk.opener->opened.at(0));
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0].cells.at({1, 1}).type, "n");
  EXPECT_EQ(sheets[0].cells.at({1, 1}).value, "42");
  EXPECT_EQ(sheets[0].cells.at({1, 2}).type, "b");
  EXPECT_EQ(sheets[0].cells.size(), 2u);
}

// Each export is a file of its own in the cache folder, handed to the desktop's
// program when the application is released; the earlier file stays as it was.
TEST(ExcelApplicationTest, EachExportIsANewFileOpenedOnRelease) {
  WorkbookDesk desk;
  Export first;
  first.Set(1, 1, "first");
  EXPECT_TRUE(desk.opener->opened.empty());
  first.Release();
  ASSERT_EQ(desk.opener->opened.size(), 1u);
  EXPECT_EQ(desk.opener->asked, std::vector<std::string>{automation::kXlsxMimeType});

  Export second;
  second.Set(1, 1, "second");
  second.Release();
  ASSERT_EQ(desk.opener->opened.size(), 2u);
  EXPECT_NE(desk.opener->opened[0], desk.opener->opened[1]);
  // Only the two workbooks: constant memory's temporary files are gone.
  std::vector<std::string> opened = desk.opener->opened;
  std::sort(opened.begin(), opened.end());
  EXPECT_EQ(desk.Files(), opened);
  for (const auto& path : desk.opener->opened) {
    EXPECT_EQ(std::filesystem::path(path).parent_path(), desk.Folder());
    EXPECT_EQ(std::filesystem::path(path).extension(), ".xlsx");
  }
  EXPECT_EQ(ReadXlsx(desk.opener->opened[0]).at(0).Text(1, 1), "first");
  EXPECT_EQ(ReadXlsx(desk.opener->opened[1]).at(0).Text(1, 1), "second");
}

// An export on a full disk fails, saying so, and leaves no file behind: neither
// the empty workbook it had reserved nor a part of one.
TEST(ExcelApplicationTest, AFailedSaveLeavesNoWorkbook) {
  const testing::FullFileSystem full;
  if (!full.Available()) GTEST_SKIP() << full.WhyNot();
  WorkbookDesk desk;
  setenv("XDG_CACHE_HOME", full.Folder().c_str(), 1);  // the desk puts the old value back
  Export e;
  for (int row = 1; row <= 5000; ++row) e.Set(row, 1, "ACGT row " + std::to_string(row));
  e.sheet.Clear();
  std::string message = "no error";
  try {
    e.app.Clear();
  } catch (const EOleSysError& error) {
    message = error.Message();
  }
  EXPECT_NE(message.find("could not be saved"), std::string::npos) << message;
  EXPECT_TRUE(desk.opener->opened.empty());
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(full.Folder() + "/quenvar")) {
    left.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(left, std::vector<std::string>{});
}

// An application left invisible saves its workbook but shows nothing.
TEST(ExcelApplicationTest, InvisibleApplicationSavesWithoutOpening) {
  WorkbookDesk desk;
  Export e(false);
  e.Set(1, 1, "kept");
  e.Release();
  EXPECT_TRUE(desk.opener->opened.empty());
  ASSERT_EQ(desk.Files().size(), 1u);
  EXPECT_EQ(ReadXlsx(desk.Files()[0]).at(0).Text(1, 1), "kept");
}

// Nothing on the desktop opens .xlsx files: creating the object fails and no
// file is made.
TEST(ExcelApplicationTest, CreationFailsWhenNothingOpensXlsxFiles) {
  WorkbookDesk desk;
  desk.opener->can_open = false;
  EXPECT_THROW(Variant::CreateObject("Excel.Application"), EOleSysError);
  EXPECT_THROW(Variant::CreateObject("Word.Application"), EOleSysError);
  EXPECT_TRUE(desk.Files().empty());
}

// A program that does not start is no silent success: the release says where
// the workbook was saved.
TEST(ExcelApplicationTest, ReleaseReportsAProgramThatDoesNotStart) {
  WorkbookDesk desk;
  desk.opener->open_result = false;
  Export e;
  e.Set(1, 1, "x");
  e.sheet.Clear();
  try {
    e.app.Clear();
    FAIL() << "no error";
  } catch (const EOleSysError& error) {
    EXPECT_NE(error.Message().find(desk.Files().at(0)), std::string::npos) << error.Message();
  }
}

// An error on its way out of an export releases the application through its
// destructor: the cells written so far are saved and shown.
TEST(ExcelApplicationTest, CellsWrittenBeforeAnErrorAreSavedAndShown) {
  WorkbookDesk desk;
  try {
    Export e;
    e.Set(1, 1, "before");
    e.Set(2, 1, "row 2");
    e.Set(1, 2, "back to row 1");  // rows come in order: this raises
    FAIL() << "no error";
  } catch (const EOleSysError&) {
  }
  ASSERT_EQ(desk.opener->opened.size(), 1u);
  const auto sheets = ReadXlsx(desk.opener->opened[0]);
  EXPECT_EQ(sheets.at(0).Text(1, 1), "before");
  EXPECT_EQ(sheets.at(0).Text(2, 1), "row 2");
  EXPECT_EQ(sheets.at(0).Text(1, 2), "");
}

// What a worksheet cannot hold raises instead of being dropped: a text over
// 32,767 characters (counted as characters, not bytes), a cell outside the
// sheet, a name the object does not have, a call after the release.
TEST(ExcelApplicationTest, LimitsAndWrongCallsRaise) {
  WorkbookDesk desk;
  Export e;
  std::string most;
  for (int i = 0; i < automation::kCellCharacters; ++i) most += "\xC3\xB1";  // 2 bytes each
  EXPECT_NO_THROW(e.Set(1, 1, most));
  EXPECT_THROW(e.Set(1, 2, most + "A"), EOleSysError);
  EXPECT_THROW(e.Set(automation::kSheetRows + 1, 1, "x"), EOleSysError);
  EXPECT_THROW(e.Set(1, automation::kSheetColumns + 1, "x"), EOleSysError);
  EXPECT_THROW(e.Set(0, 1, "x"), EOleSysError);
  EXPECT_NO_THROW(e.Set(automation::kSheetRows, automation::kSheetColumns, "corner"));
  EXPECT_THROW(e.app.OlePropertyGet("Caption"), EOleSysError);
  EXPECT_THROW(e.sheet.OleProcedure("Delete"), EOleSysError);
  Variant sheet = e.sheet;
  e.Release();
  EXPECT_THROW(sheet.OlePropertyGet("Cells"), EOleSysError);

  const auto sheets = ReadXlsx(desk.opener->opened.at(0), true);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0].max_row, automation::kSheetRows);
  EXPECT_EQ(sheets[0].max_column, automation::kSheetColumns);
}

// Further worksheets follow the last one, named as a spreadsheet names them;
// each is written row by row on its own.
TEST(ExcelApplicationTest, WorksheetsAddedAfterTheLast) {
  WorkbookDesk desk;
  Export e;
  Variant sheets = e.app.OlePropertyGet("Workbooks").OlePropertyGet("Item", 1).OlePropertyGet("Worksheets");
  e.Set(5, 1, "first sheet");
  Variant second = sheets.OleFunction("Add", Variant(), e.sheet);
  EXPECT_EQ(sheets.OlePropertyGet("Count").AsInteger(), 2);
  EXPECT_EQ(second.OlePropertyGet("Name").AsString(), "Sheet2");
  EXPECT_THROW(sheets.OleFunction("Add", e.sheet), EOleSysError);            // before a sheet
  EXPECT_THROW(sheets.OleFunction("Add", Variant(), e.sheet), EOleSysError);  // after one not the last
  second.OlePropertyGet("Cells").OlePropertyGet("Item", 1, 1).OlePropertySet("Value", "second sheet");
  e.Set(6, 1, "first again");
  e.Release();

  const auto read = ReadXlsx(desk.opener->opened.at(0));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].name, "Sheet1");
  EXPECT_EQ(read[0].Text(5, 1), "first sheet");
  EXPECT_EQ(read[0].Text(6, 1), "first again");
  EXPECT_EQ(read[1].name, "Sheet2");
  EXPECT_EQ(read[1].Text(1, 1), "second sheet");
}

}  // namespace
}  // namespace quenvar
