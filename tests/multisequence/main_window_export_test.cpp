// Tests of the main window's "Excel" on the headless widgetset: the columns of
// each mode read back from the saved workbook by openpyxl, the "not installed"
// messages, and what happens past a worksheet's limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "multisequence/bestsnpolprimers_form28.h"
#include "multisequence/primers2sequences_form33.h"
#include "singlesequence/primers_form23.h"
#include "support/headless_fixture.h"
#include "workbook_desk.h"
#include "xlsx_reader.h"

namespace quenvar {
namespace {

using headless::HeadlessUser;
using Lines = std::vector<std::string>;
using testing::ReadXlsx;
using testing::XlsxSheet;

constexpr const char* kSpeciesMessage =
    "These are 3 orthologous sequences of the gene CLRP isolated from Rattus norvegicus, Chinese Hamster Ovary "
    "cells and Human. The primer conditions are already fixed. Just click the button of the function: Find "
    "unique/identical primers";
constexpr const char* kInsertionDeletionMessage =
    "Seq1 is a sequence of 1054 nucleotides. The Del sequence is identical to Seq1 but with a delection of 1 "
    "nucleotide. The Ins sequence is identical to Seq1 with 1 nt insertion. The primer conditions are already "
    "fixed. Just click Find primers that detect length polymorphism";
constexpr const char* kNotInstalledEn = "Probably Microsoft Excel is not installed, the application can not find it";
constexpr const char* kNotInstalledEs =
    "Probablemente Excel de Microsoft no está instalado, el programa no puede encontrarlo ";

class MainWindowExportTest : public testing::HeadlessTest {
 protected:
  void TearDown() override {
    HeadlessTest::TearDown();
    Form33 = nullptr;
    Form23 = nullptr;
  }

  TForm33* Open() {
    Form33 = new TForm33(app.get());
    app->Adopt(std::unique_ptr<TCustomForm>(Form33));
    Form33->Show();
    return Form33;
  }

  // Clicks "Excel" and reads back the one workbook it handed to the desktop.
  std::vector<XlsxSheet> Export(TForm33* form, bool dimensions_only = false) {
    const std::size_t before = desk.opener->opened.size();
    HeadlessUser::Click(form->Excel1);
    if (desk.opener->opened.size() != before + 1) {
      ADD_FAILURE() << "no workbook was opened";
      return {};
    }
    return ReadXlsx(desk.opener->opened.back(), dimensions_only);
  }

  static void ExpectTextColumn(const XlsxSheet& sheet, int column, const std::string& header, const Lines& items) {
    SCOPED_TRACE("column " + std::to_string(column));
    EXPECT_EQ(sheet.Text(1, column), header);
    EXPECT_EQ(sheet.Column(column), items);
    for (const auto& [place, cell] : sheet.cells) {
      if (place.second == column) {
        EXPECT_EQ(cell.type, "s") << "row " << place.first;
      }
    }
  }

  testing::WorkbookDesk desk;
};

// Normal mode after the Species search: each list whole and in order under its
// header, every cell a text; the antisense lists, which the search leaves
// empty, give their header alone. Headers are English in both languages.
TEST_F(MainWindowExportTest, NormalModeColumnsAfterTheSpeciesSearch) {
  TForm33* form = Open();
  ws.ExpectMessage(kSpeciesMessage);
  HeadlessUser::Click(form->Button6);
  HeadlessUser::Click(form->BtnPRIMERS);
  ASSERT_GT(form->LBSame->Count(), 0);
  ASSERT_GT(form->LBDifferent->Count(), 0);
  for (const bool spanish : {false, true}) {
    SCOPED_TRACE(spanish ? "Es" : "En");
    HeadlessUser::Click(spanish ? form->BitEspanol : form->BitEnglish);
    const auto sheets = Export(form);
    ASSERT_EQ(sheets.size(), 1u);
    const XlsxSheet& s = sheets[0];
    ExpectTextColumn(s, 1, "Unic Sense Pimers", form->LBDifferent->Items()->Lines());
    ExpectTextColumn(s, 3, "Unic AntiSense Pimers", {});
    ExpectTextColumn(s, 5, "Identical Sense Primers in Pairs of Sequences", form->LBSame->Items()->Lines());
    ExpectTextColumn(s, 7, "Identical AntiSense Primers in Pairs of Sequences", {});
    EXPECT_EQ(s.max_row, 1 + std::max(form->LBSame->Count(), form->LBDifferent->Count()));
    EXPECT_EQ(s.max_column, 7);
    EXPECT_EQ(s.cells.size(), 4u + form->LBSame->Count() + form->LBDifferent->Count());
  }
  EXPECT_EQ(ws.Messages().size(), 1u);  // the example's, and nothing from the exports
}

// Length-polymorphism mode after the InsertionDeletion search: columns 1, 5 and
// 10, row k + 1 of each describing the same pair.
TEST_F(MainWindowExportTest, LengthPolymorphismColumnsAreParallel) {
  TForm33* form = Open();
  ws.ExpectMessage(kInsertionDeletionMessage);
  HeadlessUser::Click(form->Button3);
  HeadlessUser::Click(form->BtnFindLP);
  ASSERT_TRUE(form->PanelDelIn->Visible());
  ASSERT_GT(form->LBSEQ->Count(), 0);
  const auto sheets = Export(form);
  ASSERT_EQ(sheets.size(), 1u);
  const XlsxSheet& s = sheets[0];
  ExpectTextColumn(s, 1, "Sense", form->ListBoxSense->Items()->Lines());
  ExpectTextColumn(s, 5, "Antisense", form->ListBoxAntiSense->Items()->Lines());
  ExpectTextColumn(s, 10, "Length between those primers in pairs of sequences", form->LBSEQ->Items()->Lines());
  EXPECT_EQ(s.Text(2, 10), "Seq1>=490-Ins>=491");
  EXPECT_EQ(s.max_row, form->LBSEQ->Count() + 1);
  EXPECT_EQ(s.cells.size(), 3u * (form->LBSEQ->Count() + 1));
}

// Empty lists give the header row alone, in either mode; each click is a new
// workbook and the earlier ones stay.
TEST_F(MainWindowExportTest, EmptyListsGiveTheHeaderRowAlone) {
  TForm33* form = Open();
  auto normal = Export(form);
  ASSERT_EQ(normal.size(), 1u);
  EXPECT_EQ(normal[0].max_row, 1);
  EXPECT_EQ(normal[0].cells.size(), 4u);
  form->PanelDelIn->Show();
  auto lp = Export(form);
  ASSERT_EQ(lp.size(), 1u);
  EXPECT_EQ(lp[0].max_row, 1);
  EXPECT_EQ(lp[0].Text(1, 10), "Length between those primers in pairs of sequences");
  EXPECT_EQ(lp[0].cells.size(), 3u);
  EXPECT_EQ(desk.Files().size(), 2u);
  EXPECT_EQ(ReadXlsx(desk.opener->opened[0]).at(0).Text(1, 3), "Unic AntiSense Pimers");
}

// Nothing opens .xlsx files: the message of the window's language, its button
// in that language too, or none for another flag, and no workbook.
TEST_F(MainWindowExportTest, NotInstalledMessageFollowsTheFlag) {
  TForm33* form = Open();
  desk.opener->can_open = false;
  form->LBSame->Items()->Add("ACGT");
  const struct {
    const char* flag;
    const char* message;
    const char* button;
  } rows[] = {{"En", kNotInstalledEn, "OK"}, {"Es", kNotInstalledEs, "Aceptar"}, {"Fr", nullptr, nullptr}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.flag);
    form->LabelLanguaje->SetCaption(row.flag);
    ws.ClearRecords();
    if (row.message) ws.ExpectMessage(row.message);
    HeadlessUser::Click(form->Excel1);
    EXPECT_EQ(ws.Messages().size(), row.message ? 1u : 0u);
    if (row.message) {
      EXPECT_EQ(ws.Messages()[0].caption, "Quenvar");
      EXPECT_EQ(ws.Messages()[0].button_captions, std::vector<std::string>{row.button});
    }
  }
  EXPECT_TRUE(desk.opener->opened.empty());
  EXPECT_TRUE(desk.Files().empty());
}

// Past a worksheet's rows the export goes on in a new sheet with the same
// headers; a text longer than a cell holds is cut and counted in a message
// after the export. (Small limits here; the real ones below.)
TEST_F(MainWindowExportTest, RowsContinueOnNewSheetsAndLongTextsAreCut) {
  TForm33* form = Open();
  // Room for the headers, not for the two long items.
  form->ExportLimits = {3, 50};
  std::string n50;
  for (int i = 0; i < 50; ++i) n50 += "ñ";
  const std::string a50(50, 'A');
  const Lines same = {"=1+1", "1-ACGT", "r3", "r4", a50 + "BC", "r6", "r7"};
  for (const auto& item : same) form->LBSame->Items()->Add(item);
  const Lines different = {n50 + "ñ", "d2", "d3", "d4"};
  for (const auto& item : different) form->LBDifferent->Items()->Add(item);
  for (const bool spanish : {false, true}) {
    SCOPED_TRACE(spanish ? "Es" : "En");
    HeadlessUser::Click(spanish ? form->BitEspanol : form->BitEnglish);
    ws.ClearRecords();
    ws.ExpectMessage(spanish ? "2 celdas tenían más de 50 caracteres, más de lo que cabe en una celda de la hoja de "
                               "cálculo, y se cortaron a sus primeros 50 caracteres."
                             : "2 cells had more than 50 characters, more than a spreadsheet cell holds, and were "
                               "cut to their first 50 characters.");
    const auto sheets = Export(form);
    ASSERT_EQ(sheets.size(), 3u);
    const Lines names = {"Sheet1", "Sheet2", "Sheet3"};
    const std::vector<Lines> same_parts = {{"=1+1", "1-ACGT", "r3"}, {"r4", a50, "r6"}, {"r7"}};
    const std::vector<Lines> different_parts = {{n50, "d2", "d3"}, {"d4"}, {}};
    for (std::size_t i = 0; i < sheets.size(); ++i) {
      SCOPED_TRACE(names[i]);
      EXPECT_EQ(sheets[i].name, names[i]);
      ExpectTextColumn(sheets[i], 5, "Identical Sense Primers in Pairs of Sequences", same_parts[i]);
      ExpectTextColumn(sheets[i], 1, "Unic Sense Pimers", different_parts[i]);
      EXPECT_EQ(sheets[i].Text(1, 7), "Identical AntiSense Primers in Pairs of Sequences");
    }
  }
}

// The real limits: 1,048,575 rows under the header fill the first sheet and the
// next row starts the second.
TEST_F(MainWindowExportTest, TheRowAfterAFullSheetStartsTheNext) {
  TForm33* form = Open();
  const int rows = 1048575 + 2;
  form->LBDifferent->Items()->AssignRows(rows, [](int i) { return "P" + std::to_string(i); });
  const auto sheets = Export(form, true);
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].max_row, 1048576);
  EXPECT_EQ(sheets[1].max_row, 3);
  EXPECT_EQ(sheets[1].max_column, 7);
}

// The report window exports its two lists into columns 1 and 3; with no program
// for workbooks its own flag, "En", chooses the English message even when the
// main window is in Spanish.
TEST_F(MainWindowExportTest, TheReportWindowExportsItsTwoLists) {
  TForm33* main = Open();
  HeadlessUser::Click(main->BitEspanol);
  Form28 = nullptr;
  app->CreateForm(Form28);
  Form28->ListBoxS->Items()->Add("1-ACGT");
  Form28->ListBoxS->Items()->Add("=2");
  Form28->ListBoxAS->Items()->Add("TTGA-9");
  const std::size_t before = desk.opener->opened.size();
  Form28->Excel1->Click();  // nothing shows the window
  ASSERT_EQ(desk.opener->opened.size(), before + 1);
  const auto sheets = ReadXlsx(desk.opener->opened.back());
  ASSERT_EQ(sheets.size(), 1u);
  ExpectTextColumn(sheets[0], 1, "Sense", {"1-ACGT", "=2"});
  ExpectTextColumn(sheets[0], 3, "Antisense", {"TTGA-9"});

  desk.opener->can_open = false;
  ws.ExpectMessage(kNotInstalledEn);
  Form28->Excel1->Click();  // nothing shows the window
  EXPECT_EQ(desk.opener->opened.size(), before + 1);
  Form28 = nullptr;
}

}  // namespace
}  // namespace quenvar
