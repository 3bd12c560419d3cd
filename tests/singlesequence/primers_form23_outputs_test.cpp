// Tests of the single-sequence window's outputs on the headless widgetset: the
// pair lists read back from the saved workbook by openpyxl, the "not
// installed" messages, the hand-over's paths to a new analysis window, the way
// back to the main window, the file-type keys, the web pages and the
// clipboard of the pair boxes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "analysis/primersanalysis_form26.h"
#include "example_template.h"
#include "multisequence/primers2sequences_form33.h"
#include "platform/vcl/registry.h"
#include "singlesequence/pair_search.h"
#include "singlesequence/primers_form23.h"
#include "singlesequence/sequence_display.h"
#include "support/headless_fixture.h"
#include "toolkit/search_text.h"
#include "workbook_desk.h"
#include "xlsx_reader.h"

namespace quenvar {
namespace {

using Lines = std::vector<std::string>;
using testing::ReadXlsx;
using testing::XlsxSheet;

constexpr const char* kNotInstalledEn = "Probably Microsoft Excel is not installed, the application can not find it";
constexpr const char* kNotInstalledEs =
    "Probablemente Excel de Microsoft no está instalado, el programa no puede encontrarlo ";
constexpr const char* kHintEn = "You may also select primers to analysis clicking on any list";
constexpr const char* kHintEs = "También puede seleccionar primers para el análisis haciendo click en cualquier lista";
constexpr const char* kQuestionEn = "Do you want to analyze selected primers?";
constexpr const char* kQuestionEs = "¿Quiere analizar los cebadores seleccionados?";
constexpr const char* kBadSense = "In the sense box there is are character that are not A,G,C,T.";
constexpr const char* kRegistryEn =
    "Registry created; the next time you restart Windows will see the files associated to the icon of the "
    "application";
constexpr const char* kRegistryEs =
    " Se ha creado un registro; la próxima vez que inicie windows los archivos llevarán asociados a un icono de la "
    "aplicación";

class OutputsTest : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ws.SetScreenSize(1280, 1024);
    Form23 = nullptr;
    Form26 = nullptr;
    Form33 = nullptr;
    ws.ClearRecords();
    windows_at_message.clear();
    ws.on_message = [this](const headless::RecordedMessage&) { windows_at_message.push_back(AnalysisWindows().size()); };
  }

  void TearDown() override {
    ws.on_message = nullptr;
    HeadlessTest::TearDown();
    Form23 = nullptr;
    Form26 = nullptr;
    Form33 = nullptr;
  }

  TForm23* Open(const char* flag = "En") {
    Form23 = new TForm23(app.get());
    app->Adopt(std::unique_ptr<TCustomForm>(Form23));
    Form23->Show();
    Form23->LabelLanguaje->SetCaption(flag);
    Form23->ButtonIDIOMA->Click();
    return Form23;
  }

  // The example's pair search, its rows in the lists as the search leaves them.
  static void LoadExampleResults(TForm23* f) {
    const std::string sequence = kExampleTemplate;
    f->RichEdit1->SetText(sequence);
    std::string text;
    for (const std::string& line : singlesequence::SequenceDisplayLines(sequence)) {
      text += (text.empty() ? "" : "\r\n") + line;
    }
    f->RichEdit2->SetText(text);
    f->EditLengthS->SetText("18");
    f->EditLengthAS->SetText("18");
    auto rows = singlesequence::PairSearch(ToSearchText(sequence), singlesequence::test_support::ExampleConditions());
    Lines sense, antisense;
    for (const auto& r : rows.sense_rows) sense.push_back(FromSearchText(r));
    for (const auto& r : rows.antisense_rows) antisense.push_back(FromSearchText(r));
    f->ListBoxSense->Items()->TakeLines(std::move(sense));
    f->ListBoxAntiSense->Items()->TakeLines(std::move(antisense));
    f->RadioSenseAS->SetChecked(true);
  }

  std::vector<TForm26*> AnalysisWindows() const {
    std::vector<TForm26*> windows;
    if (!app) return windows;
    for (int i = 0; i < app->ComponentCount(); ++i) {
      if (auto* form = dynamic_cast<TForm26*>(app->Components(i))) windows.push_back(form);
    }
    return windows;
  }

  std::vector<std::size_t> windows_at_message;
};

// ---------------------------------------------------------------- workbook

class WorkbookTest : public OutputsTest {
 protected:
  std::vector<XlsxSheet> Export(TForm23* form) {
    const std::size_t before = desk.opener->opened.size();
    User::Click(form->Excel1);
    if (desk.opener->opened.size() != before + 1) {
      ADD_FAILURE() << "no workbook was opened";
      return {};
    }
    return ReadXlsx(desk.opener->opened.back());
  }

  testing::WorkbookDesk desk;
};

// Sense rows in column 1 and antisense rows in column 2 from row 2, under
// English headers in both languages; every cell a text, so rows that a
// spreadsheet would read as dates, numbers or formulas come back unchanged.
// A shorter list leaves its cells empty.
TEST_F(WorkbookTest, ListsGoIntoTwoTextColumns) {
  const struct {
    const char* name;
    Lines sense, antisense;
  } rows[] = {
      {"pairs", {"1-ACGT", "0012-TTGA", "3-4", "=1+1"}, {"ACGT-1", "TTGA-0012", "1-2", "1E5"}},
      {"sense only", {"1-ACGT", "20-CCGG"}, {}},
      {"antisense only", {}, {"ACGT-1", "CCGG-20", "GGTT-33"}},
      {"both empty", {}, {}},
  };
  for (const char* flag : {"En", "Es"}) {
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(row.name) + " " + flag);
      SetUp();
      TForm23* f = Open(flag);
      f->ListBoxSense->Items()->TakeLines(Lines(row.sense));
      f->ListBoxAntiSense->Items()->TakeLines(Lines(row.antisense));
      const auto sheets = Export(f);
      ASSERT_EQ(sheets.size(), 1u);
      const XlsxSheet& s = sheets[0];
      EXPECT_EQ(s.Text(1, 1), "Sense");
      EXPECT_EQ(s.Text(1, 2), "Antisense");
      EXPECT_EQ(s.Column(1), row.sense);
      EXPECT_EQ(s.Column(2), row.antisense);
      EXPECT_EQ(s.max_row, 1 + static_cast<int>(std::max(row.sense.size(), row.antisense.size())));
      EXPECT_EQ(s.cells.size(), 2 + row.sense.size() + row.antisense.size());
      for (const auto& [place, cell] : s.cells) EXPECT_EQ(cell.type, "s") << place.first << "," << place.second;
      EXPECT_TRUE(ws.Messages().empty());
      TearDown();
    }
  }
}

// The example's search: every pair on its own sheet row, in list order, and
// each export a new file beside the earlier ones.
TEST_F(WorkbookTest, TheExampleSearchRowByRow) {
  TForm23* f = Open();
  LoadExampleResults(f);
  ASSERT_GT(f->ListBoxSense->Count(), 1);
  ASSERT_EQ(f->ListBoxSense->Count(), f->ListBoxAntiSense->Count());
  const auto sheets = Export(f);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0].Column(1), f->ListBoxSense->Items()->Lines());
  EXPECT_EQ(sheets[0].Column(2), f->ListBoxAntiSense->Items()->Lines());
  EXPECT_EQ(sheets[0].max_row, f->ListBoxSense->Count() + 1);
  Export(f);
  EXPECT_EQ(desk.Files().size(), 2u);
}

// Nothing opens .xlsx files: the message of the window's language (the
// Spanish one ends in a blank), none for another flag, no file, lists kept.
TEST_F(WorkbookTest, NotInstalledMessageFollowsTheFlag) {
  TForm23* f = Open();
  desk.opener->can_open = false;
  f->ListBoxSense->Items()->Add("1-ACGT");
  f->ListBoxAntiSense->Items()->Add("ACGT-9");
  const struct {
    const char* flag;
    const char* message;
  } rows[] = {{"En", kNotInstalledEn}, {"Es", kNotInstalledEs}, {"Fr", nullptr}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.flag);
    f->LabelLanguaje->SetCaption(row.flag);
    ws.ClearRecords();
    if (row.message) ws.ExpectMessage(row.message);
    User::Click(f->Excel1);
    ASSERT_EQ(ws.Messages().size(), row.message ? 1u : 0u);
    if (row.message) {
      EXPECT_EQ(ws.Messages()[0].caption, "Quenvar");
    }
  }
  EXPECT_TRUE(desk.opener->opened.empty());
  EXPECT_TRUE(desk.Files().empty());
  EXPECT_EQ(f->ListBoxSense->Count(), 1);
}

// ---------------------------------------------------------------- hand-over

// The three paths and the question's two answers, in both languages: one new
// window each, the message before it opens, the boxes of a pair, the eight
// controls shown and the analysis run. An antisense row selected after an
// antisense-only search is a selection too: the question, not the hint.
TEST_F(OutputsTest, HandOverPaths) {
  enum class Lists { kEmpty, kRowsNoSelection, kSelection, kAntisenseSelection };
  const struct {
    const char* name;
    Lists lists;
    int answer;  // 0: no question
    bool hint;
    bool analysed;
  } rows[] = {
      {"no rows", Lists::kEmpty, 0, false, false},
      {"rows, nothing selected", Lists::kRowsNoSelection, 0, true, false},
      {"selection, No", Lists::kSelection, IDNO, false, false},
      {"selection, Yes", Lists::kSelection, IDYES, false, true},
      {"antisense selection, sense list empty", Lists::kAntisenseSelection, IDNO, false, false},
  };
  for (const bool spanish : {false, true}) {
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(row.name) + (spanish ? " (Es)" : " (En)"));
      SetUp();
      TForm23* f = Open(spanish ? "Es" : "En");
      if (row.lists != Lists::kEmpty) LoadExampleResults(f);
      if (row.lists == Lists::kSelection) User::SelectRow(f->ListBoxSense, 1);
      if (row.lists == Lists::kAntisenseSelection) {
        f->ListBoxSense->Clear();
        User::SelectRow(f->ListBoxAntiSense, 1);
        EXPECT_EQ(f->Edit20->Text(), "");
        EXPECT_NE(f->Edit21->Text(), "");
      }
      if (row.answer) ws.ExpectMessage(spanish ? kQuestionEs : kQuestionEn, row.answer);
      if (row.hint) ws.ExpectMessage(spanish ? kHintEs : kHintEn);
      User::Click(f->BitBtn7);

      const auto windows = AnalysisWindows();
      ASSERT_EQ(windows.size(), 1u);
      TForm26* w = windows[0];
      EXPECT_EQ(Form26, w);
      EXPECT_TRUE(w->Visible());
      EXPECT_EQ(w->LabelLanguaje->Caption(), spanish ? "Es" : "En");
      EXPECT_EQ(w->BtnReset->Caption(), spanish ? "Borrar todo" : "Clear all");
      // Every message comes before the window opens.
      EXPECT_EQ(windows_at_message, std::vector<std::size_t>(ws.Messages().size(), 0u));
      for (const auto& m : ws.Messages()) EXPECT_EQ(m.caption, "Quenvar");
      EXPECT_EQ(w->Edit1->Text(), row.analysed ? f->Edit20->Text() : "");
      EXPECT_EQ(w->Edit12->Text(), row.analysed ? f->Edit21->Text() : "");
      EXPECT_EQ(w->Edit22->Text(), row.analysed ? f->Edit32->Text() : "");
      EXPECT_EQ(w->Edit23->Text(), row.analysed ? f->Edit33->Text() : "");
      EXPECT_EQ(w->Edit2->Text(), row.analysed ? "18" : "");
      EXPECT_EQ(w->Edit11->Text(), row.analysed ? "18" : "");
      EXPECT_EQ(w->ListBox3->Count() > 0, row.analysed);
      if (row.analysed) {
        EXPECT_FALSE(f->Edit20->Text().empty());
        EXPECT_EQ(f->Edit20->Text(), f->ListBoxSense->Items()->Get(1).substr(f->Edit32->Text().size() + 1));
        for (TControl* c : std::initializer_list<TControl*>{w->Edit22, w->Edit23, w->SmoothLabel1, w->SmoothLabel3,
                                                            w->Label12, w->Label13, w->Label14, w->Label16}) {
          EXPECT_TRUE(c->Visible()) << c->Name();
        }
      }
      // This window keeps its lists and its selection.
      EXPECT_EQ(f->ListBoxAntiSense->Count() > 0, row.lists != Lists::kEmpty);
      EXPECT_EQ(f->Edit20->Text().empty(), row.lists != Lists::kSelection);
      EXPECT_EQ(f->Edit21->Text().empty(), row.lists != Lists::kSelection && row.lists != Lists::kAntisenseSelection);
      TearDown();
    }
  }
}

// The boxes are written without their own analyses: a bad sense primer beside
// a good antisense one is reported once, and the listings hold one run's lines.
TEST_F(OutputsTest, AHandOverRunsOneAnalysis) {
  TForm23* f = Open();
  f->ListBoxSense->Items()->Add("5-ACGTNCGTACGTACGTAC");
  f->ListBoxAntiSense->Items()->Add("CCCCGGGGTTTTAAAACG-500");
  f->Edit20->SetText("ACGTNCGTACGTACGTAC");
  f->Edit21->SetText("CCCCGGGGTTTTAAAACG");
  f->Edit32->SetText("5");
  f->Edit33->SetText("500");
  ws.ExpectMessage(kQuestionEn, IDYES);
  ws.ExpectMessage(kBadSense);
  User::Click(f->BitBtn7);
  EXPECT_EQ(ws.Messages().size(), 2u);
  ASSERT_NE(Form26, nullptr);
  EXPECT_EQ(Form26->Edit22->Text(), "5");
  EXPECT_EQ(Form26->Edit23->Text(), "500");

  auto reference = std::make_unique<TForm26>(app.get());
  reference->WritePrimerBox(reference->Edit1, "ACGTNCGTACGTACGTAC");
  reference->WritePrimerBox(reference->Edit12, "CCCCGGGGTTTTAAAACG");
  ws.ExpectMessage(kBadSense);
  reference->BtnAnalysisClick(reference->BtnAnalysis);
  for (auto [mine, theirs] : {std::pair{Form26->ListBox1, reference->ListBox1},
                              std::pair{Form26->ListBox2, reference->ListBox2},
                              std::pair{Form26->ListBox3, reference->ListBox3}}) {
    EXPECT_EQ(mine->Count(), theirs->Count()) << mine->Name();
  }
}

// A flag that is neither language still shows the hint and asks, with an
// empty text; the new window is not switched.
TEST_F(OutputsTest, AnotherFlagShowsEmptyTexts) {
  TForm23* f = Open();
  f->LabelLanguaje->SetCaption("Fr");
  f->ListBoxSense->Items()->Add("5-ACGTACGTACGTACGTAC");
  ws.ExpectMessage("");
  User::Click(f->BitBtn7);
  f->Edit20->SetText("ACGTACGTACGTACGTAC");
  ws.ExpectMessage("", IDNO);
  User::Click(f->BitBtn7);
  EXPECT_EQ(AnalysisWindows().size(), 2u);
  EXPECT_EQ(Form26->Edit1->Text(), "");
  EXPECT_EQ(Form26->LabelLanguaje->Caption(), "En");
}

// Every click adds a window; closing one frees it once the loop has control
// again, and Form26 goes back to the newest left.
TEST_F(OutputsTest, ClosedAnalysisWindowsAreFreed) {
  TForm23* f = Open();
  User::Click(f->BitBtn7);
  TForm26* first = Form26;
  User::Click(f->BitBtn7);
  TForm26* second = Form26;
  ASSERT_EQ(AnalysisWindows(), (std::vector<TForm26*>{first, second}));
  User::Click(second->ButtonCERRAR);
  app->ProcessMessages();
  EXPECT_EQ(AnalysisWindows(), (std::vector<TForm26*>{first}));
  EXPECT_EQ(Form26, first);
  User::CloseWindow(first);
  app->ProcessMessages();
  EXPECT_TRUE(AnalysisWindows().empty());
  EXPECT_EQ(Form26, nullptr);
  EXPECT_TRUE(f->Visible());
}

// ---------------------------------------------------------------- main window

// The main window comes forward in this window's language, this one is
// minimized with its lists kept; from Spanish back to English too.
TEST_F(OutputsTest, BackToTheMainWindowInThisWindowsLanguage) {
  Form33 = new TForm33(app.get());
  app->Adopt(std::unique_ptr<TCustomForm>(Form33));
  TForm23* f = Open();
  f->ListBoxSense->Items()->Add("5-ACGTACGTACGTACGTAC");
  const struct {
    const char* flag;
    const char* close_caption;
  } rows[] = {{"Es", "Cerrar"}, {"En", "Close"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.flag);
    Form33->Hide();
    f->SetWindowState(wsNormal);
    User::Click(row.flag == std::string("Es") ? f->BitEspanol : f->BitEnglish);
    User::Click(f->BitBtn8);
    EXPECT_TRUE(Form33->Visible());
    EXPECT_EQ(Form33->LabelLanguaje->Caption(), row.flag);
    EXPECT_EQ(Form33->ButtonCERRAR->Caption(), row.close_caption);
    EXPECT_EQ(f->WindowState(), wsMinimized);
    EXPECT_EQ(f->LabelLanguaje->Caption(), row.flag);
    EXPECT_EQ(f->ListBoxSense->Count(), 1);
  }
  EXPECT_TRUE(ws.Messages().empty());
}

// ---------------------------------------------------------------- file-type keys

// Written at creation only where "*VXL" exists, then with the message; with
// no such key nothing is written and nothing shown. A store that cannot save
// never stops the window and claims nothing.
TEST_F(OutputsTest, FileTypeKeys) {
  auto& store = RegistryStore::Instance();
  const std::string own = std::filesystem::read_symlink("/proc/self/exe").string();

  Open();
  EXPECT_FALSE(store.KeyExists("HKEY_CLASSES_ROOT\\.VXL"));
  EXPECT_FALSE(store.KeyExists("HKEY_CLASSES_ROOT\\Vexalon"));
  EXPECT_TRUE(ws.Messages().empty());
  TearDown();

  SetUp();
  store.CreateKey("HKEY_CLASSES_ROOT\\*VXL");
  ws.ExpectMessage(kRegistryEn);
  TForm23* f = Open();
  EXPECT_EQ(store.Read("HKEY_CLASSES_ROOT\\.VXL", ""), "VXL");
  EXPECT_EQ(store.Read("HKEY_CLASSES_ROOT\\Vexalon\\shell\\open\\command", "Vexalon"), own + ",1");
  EXPECT_FALSE(store.ValueExists("HKEY_CLASSES_ROOT\\Vexalon\\shell\\open\\command", ""));
  EXPECT_EQ(store.Read("HKEY_CLASSES_ROOT\\Vexalon\\DefaultIcon", ""), own + ",0");
  EXPECT_EQ(ws.Messages().at(0).caption, "Quenvar");
  // Run again in Spanish: written again, the Spanish text with its leading blank.
  f->LabelLanguaje->SetCaption("Es");
  ws.ExpectMessage(kRegistryEs);
  f->Registro->Click();
  TearDown();

  // A store file that cannot be written: no value kept, no message, no error
  // box, and the window is made and fitted to the screen.
  SetUp();
  const std::string blocked = ::testing::TempDir() + "/quenvar-registry-blocker-" + std::to_string(getpid());
  { std::ofstream(blocked) << "a file, not a folder"; }
  store.SetFile(blocked + "/registry.ini");
  store.CreateKey("HKEY_CLASSES_ROOT\\*VXL");
  f = Open();
  EXPECT_FALSE(store.ValueExists("HKEY_CLASSES_ROOT\\.VXL", ""));
  EXPECT_TRUE(ws.Messages().empty());
  EXPECT_EQ(f->Cabecera->Width(), 1280);
  store.SetFile("");
  std::filesystem::remove(blocked);
}

// ---------------------------------------------------------------- web pages and clipboard

// Each logo opens its own page through the desktop, the seam by default.
TEST_F(OutputsTest, LogosOpenTheirPages) {
  TForm23* f = Open();
  User::Click(f->BtnOrvel);
  User::Click(f->ImageZev);
  ASSERT_EQ(ws.OpenedUrls().size(), 2u);
  EXPECT_EQ(ws.OpenedUrls()[0], "https://www.quenvar.org/institution/");
  EXPECT_EQ(ws.OpenedUrls()[1], "https://www.quenvar.org/");
  std::vector<std::string> opened;
  f->OpenWebPage = [&](const String& address) {
    opened.push_back(address);
    return false;  // a page that does not open is not reported
  };
  User::Click(f->ImageZev);
  EXPECT_EQ(opened, Lines{"https://www.quenvar.org/"});
  EXPECT_EQ(ws.OpenedUrls().size(), 2u);
  EXPECT_TRUE(ws.Messages().empty());
}

// Cut, copy and paste act on whichever pair box has the focus, and on nothing
// when neither has.
TEST_F(OutputsTest, ClipboardOfThePairBoxes) {
  TForm23* f = Open();
  for (TEdit* box : {f->Edit20, f->Edit21}) {
    SCOPED_TRACE(box->Name());
    TEdit* other = box == f->Edit20 ? f->Edit21 : f->Edit20;
    box->SetText("AACCGGTT");
    other->SetText("TTTT");
    box->SetFocus();
    box->SetSelStart(2);
    box->SetSelLength(4);
    f->Copy1Click(nullptr);
    EXPECT_EQ(Clipboard()->AsText(), "CCGG");
    f->Cut1Click(nullptr);
    EXPECT_EQ(box->Text(), "AATT");
    box->SetSelStart(0);
    box->SetSelLength(0);
    Clipboard()->SetAsText("GG");
    f->Paste1Click(nullptr);
    EXPECT_EQ(box->Text(), "GGAATT");
    EXPECT_EQ(other->Text(), "TTTT");
  }
  f->EditFind->SetFocus();
  Clipboard()->SetAsText("CC");
  f->Paste1Click(nullptr);
  f->Cut1Click(nullptr);
  EXPECT_EQ(f->Edit20->Text(), "TTTT");
  EXPECT_EQ(f->Edit21->Text(), "GGAATT");
}

}  // namespace
}  // namespace quenvar
