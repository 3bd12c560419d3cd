// Tests of the main window's hand-over to the analysis window on the headless
// widgetset: every path of both modes in both languages, the copies in their
// order, one analysis per hand-over, the flag rules, the freeing of a closed
// window, and the logo's web page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analysis/primersanalysis_form26.h"
#include "multisequence/primers2sequences_form33.h"
#include "singlesequence/primers_form23.h"
#include "support/headless_fixture.h"

namespace quenvar {
namespace {

constexpr const char* kHintEn = "You may also select primers clicking on the lists";
constexpr const char* kHintEs = "También puede seleccionar primers haciendo click en las listas";
constexpr const char* kQuestionEn = "Do you want to analyze the selected primer?";
constexpr const char* kQuestionEs = "¿Quiere analizar el cebador seleccionado?";
constexpr const char* kPairEn = "The application shows thes selected Sense and Antisense primers";
constexpr const char* kPairEs = "Se muestran los cebadores sentido y antisentido seleccionados";
constexpr const char* kSpeciesMessage =
    "These are 3 orthologous sequences of the gene CLRP isolated from Rattus norvegicus, Chinese Hamster Ovary "
    "cells and Human. The primer conditions are already fixed. Just click the button of the function: Find "
    "unique/identical primers";
constexpr const char* kInsertionDeletionMessage =
    "Seq1 is a sequence of 1054 nucleotides. The Del sequence is identical to Seq1 but with a delection of 1 "
    "nucleotide. The Ins sequence is identical to Seq1 with 1 nt insertion. The primer conditions are already "
    "fixed. Just click Find primers that detect length polymorphism";
constexpr const char* kBadSense = "In the sense box there is are character that are not A,G,C,T.";

class MainWindowHandOverTest : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    Form23 = nullptr;
    Form26 = nullptr;
    ws.ClearRecords();
    windows_at_message.clear();
    analysed_at_message.clear();
    opened_pages.clear();
    // What the user sees behind each message box: how many analysis windows,
    // and whether the newest shows an analysis.
    ws.on_message = [this](const headless::RecordedMessage&) {
      windows_at_message.push_back(AnalysisWindows().size());
      analysed_at_message.push_back(Form26 && (!Form26->Edit2->Text().empty() || !Form26->Edit11->Text().empty()));
    };
  }

  void TearDown() override {
    ws.on_message = nullptr;
    HeadlessTest::TearDown();
    Form33 = nullptr;
    Form23 = nullptr;
    Form26 = nullptr;
  }

  TForm33* Open(bool spanish, bool record_pages = true) {
    Form33 = new TForm33(app.get());
    app->Adopt(std::unique_ptr<TCustomForm>(Form33));
    Form33->Show();
    if (spanish) User::Click(Form33->BitEspanol);
    Form33->EditLengthS->SetText("18");
    if (record_pages) {
      Form33->OpenWebPage = [this](const String& address) {
        opened_pages.push_back(address);
        return true;
      };
    }
    return Form33;
  }

  // The analysis windows the application owns, oldest first.
  std::vector<TForm26*> AnalysisWindows() const {
    std::vector<TForm26*> windows;
    for (int i = 0; i < app->ComponentCount(); ++i) {
      if (auto* form = dynamic_cast<TForm26*>(app->Components(i))) windows.push_back(form);
    }
    return windows;
  }

  static void Fill(TListBox* list, std::vector<std::string> rows, int selected = -1) {
    for (const auto& row : rows) list->Items()->Add(row);
    list->SetItemIndex(selected);
  }

  std::vector<std::size_t> windows_at_message;
  std::vector<bool> analysed_at_message;
  std::vector<std::string> opened_pages;
};

// The three paths before the analysis and the question's two answers, in the
// normal mode, in both languages: what opens, which message shows when, and
// the flag the new window gets.
TEST_F(MainWindowHandOverTest, NormalModePathsOpenOneWindowEach) {
  enum class Lists { kEmpty, kRowsNoSelection, kSelection };
  struct Row {
    const char* name;
    Lists lists;
    int answer;  // 0: no question
    const char* hint_en;
    const char* hint_es;
    bool analysed;
  };
  const Row rows[] = {
      {"no rows", Lists::kEmpty, 0, nullptr, nullptr, false},
      {"rows, nothing selected", Lists::kRowsNoSelection, 0, kHintEn, kHintEs, false},
      {"selection, No", Lists::kSelection, IDNO, nullptr, nullptr, false},
      {"selection, Yes", Lists::kSelection, IDYES, nullptr, nullptr, true},
  };
  for (const bool spanish : {false, true}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.name) + (spanish ? " (Es)" : " (En)"));
      SetUp();
      TForm33* f = Open(spanish);
      if (row.lists != Lists::kEmpty) {
        Fill(f->LBDifferent, {"ACGTACGTACGTACGTAC;Seq1>;", "TTTTCCCCGGGGAAAATT;Seq2>;"},
             row.lists == Lists::kSelection ? 1 : -1);
      }
      if (row.answer) ws.ExpectMessage(spanish ? kQuestionEs : kQuestionEn, row.answer);
      if (row.hint_en) ws.ExpectMessage(spanish ? row.hint_es : row.hint_en);
      User::Click(f->BitBtn7);

      const auto windows = AnalysisWindows();
      ASSERT_EQ(windows.size(), 1u);
      TForm26* w = windows[0];
      EXPECT_EQ(Form26, w);
      EXPECT_TRUE(w->Visible());
      EXPECT_EQ(w->LabelLanguaje->Caption(), spanish ? "Es" : "En");
      EXPECT_EQ(w->Edit1->Text(), row.analysed ? "TTTTCCCCGGGGAAAATT" : "");
      EXPECT_EQ(w->Edit2->Text(), row.analysed ? "18" : "");
      EXPECT_EQ(w->ListBox1->Count() > 0, row.analysed);
      for (const auto& m : ws.Messages()) EXPECT_EQ(m.caption, "Quenvar");
      // The question comes before the window opens, the hint after.
      if (row.answer) {
        EXPECT_EQ(windows_at_message.front(), 0u);
      }
      if (row.hint_en) {
        EXPECT_EQ(windows_at_message.back(), 1u);
      }
      // The main window keeps its lists and its flag.
      EXPECT_EQ(f->LBDifferent->ItemIndex(), row.lists == Lists::kSelection ? 1 : -1);
      EXPECT_EQ(f->LabelLanguaje->Caption(), spanish ? "Es" : "En");
      TearDown();
    }
  }
}

// Every list of the copy order, alone and against the one after it: the later
// list in the order wins a box, sense and antisense lists fill both boxes,
// and ListBoxUnique copies without counting as a selection of its own.
TEST_F(MainWindowHandOverTest, TheListsCopyInTheirOrder) {
  const char* const kA = "AAAACCCCGGGGTTTTAC";
  const char* const kB = "CCCCGGGGTTTTAAAACG";
  struct Row {
    const char* name;
    std::vector<TListBox* TForm33::*> selected;  // the first gets kA, the second kB
    std::string sense, antisense;
  };
  const Row rows[] = {
      {"LBSame", {&TForm33::LBSame}, kA, ""},
      {"LBSameAS", {&TForm33::LBSameAS}, "", kA},
      {"LBSameAllAS", {&TForm33::LBSameAllAS}, "", kA},
      {"LBDifferent over LBSame", {&TForm33::LBSame, &TForm33::LBDifferent}, kB, ""},
      {"ListBoxUnique over LBDifferent", {&TForm33::LBDifferent, &TForm33::ListBoxUnique}, kB, ""},
      {"LBSameAllS over ListBoxUnique", {&TForm33::ListBoxUnique, &TForm33::LBSameAllS}, kB, ""},
      {"LBSameAS over LBDifferentAS", {&TForm33::LBDifferentAS, &TForm33::LBSameAS}, "", kB},
      {"LBSameAllAS over LBSameAS", {&TForm33::LBSameAS, &TForm33::LBSameAllAS}, "", kB},
      {"a pair", {&TForm33::LBDifferent, &TForm33::LBDifferentAS}, kA, kB},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetUp();
    TForm33* f = Open(false);
    const char* primers[] = {kA, kB};
    for (std::size_t i = 0; i < row.selected.size(); ++i) {
      Fill(f->*row.selected[i], {"GGGGGGGGGGGGGGGGGG;Seq9>;", std::string(primers[i]) + ";Seq1>;"}, 1);
    }
    ws.ExpectMessage(kQuestionEn, IDYES);
    User::Click(f->BitBtn7);
    ASSERT_NE(Form26, nullptr);
    EXPECT_EQ(Form26->Edit1->Text(), row.sense);
    EXPECT_EQ(Form26->Edit12->Text(), row.antisense);
    EXPECT_EQ(Form26->Edit2->Text(), row.sense.empty() ? "" : "18");
    EXPECT_EQ(Form26->Edit11->Text(), row.antisense.empty() ? "" : "18");
    EXPECT_EQ(Form26->ListBox3->Count() > 0, !row.sense.empty() && !row.antisense.empty());
    TearDown();
  }

  // A selection in ListBoxUnique alone is no selection for the tests.
  SetUp();
  TForm33* f = Open(false);
  Fill(f->LBSame, {"AAAACCCCGGGGTTTTAC;Seq1>;"});
  Fill(f->ListBoxUnique, {"CCCCGGGGTTTTAAAACG;Seq1>;"}, 0);
  ws.ExpectMessage(kHintEn);
  User::Click(f->BitBtn7);
  EXPECT_EQ(Form26->Edit1->Text(), "");
}

// The row is the primer, whatever the length box holds when the button is
// clicked (longer, shorter, none, no number): the same pair reaches the
// analysis window, in both modes, and no error box shows.
TEST_F(MainWindowHandOverTest, TheRowIsThePrimerWhateverTheLengthBox) {
  for (const char* length : {"18", "5", "40", "0", "-3", "", "1x"}) {
    SCOPED_TRACE(length);
    SetUp();
    TForm33* f = Open(false);
    Fill(f->LBSame, {"ACGTACGTACGTACGTAC;Seq1>;"}, 0);
    Fill(f->LBDifferentAS, {"CCCCGGGGTTTTAAAACG;Seq1>;"}, 0);
    const TNotifyEvent rule = std::exchange(f->EditLengthS->OnChange, nullptr);
    f->EditLengthS->SetText(length);
    ws.ExpectMessage(kQuestionEn, IDYES);
    User::Click(f->BitBtn7);
    EXPECT_EQ(Form26->Edit1->Text(), "ACGTACGTACGTACGTAC");
    EXPECT_EQ(Form26->Edit12->Text(), "CCCCGGGGTTTTAAAACG");
    EXPECT_GT(Form26->ListBox3->Count(), 0);  // the pair was analysed

    f->PanelDelIn->Show();
    Fill(f->ListBoxSense, {"ACGTACGTACGTACGTACGT"}, 0);
    Fill(f->ListBoxAntiSense, {"CCCCGGGGTTTTAAAACGCG"}, 0);
    Fill(f->LBSEQ, {"Seq1>=230-Seq2>=229"}, 0);
    ws.ExpectMessage(kQuestionEn, IDYES);
    ws.ExpectMessage(kPairEn);
    User::Click(f->BitBtn7);
    EXPECT_EQ(Form26->Edit1->Text(), "ACGTACGTACGTACGTACGT");
    EXPECT_EQ(Form26->Edit12->Text(), "CCCCGGGGTTTTAAAACGCG");
    f->EditLengthS->OnChange = rule;
    TearDown();
  }
}

// A search's row handed over after the length box has changed: the analysis
// window gets the searched primer, not the row cut at the new length.
TEST_F(MainWindowHandOverTest, ASearchedRowHandsOverItsPrimerAfterTheBoxChanges) {
  TForm33* f = Open(false);
  f->ListFiles->Items()->Add("Seq1");
  f->ListFiles->Items()->Add("Seq2");
  f->REsecuence->SetText("Seq1>CGTTACGGTACCATGGTA<\r\nSeq2>CGTTACGGTACCATGGTA<");
  f->ComboTM->SetText("Basic");
  for (auto [box, text] : {std::pair{f->EditGCS, "50"}, {f->EdRangeGC, "0"}, {f->TMUser, "54"}, {f->TMvar, "0"}}) {
    box->SetText(text);
  }
  User::Click(f->BtnPRIMERS);
  ASSERT_EQ(f->LBSame->Count(), 2);
  f->EditLengthS->SetText("25");
  User::SelectRow(f->LBSame, 0);
  ws.ExpectMessage(kQuestionEn, IDYES);
  User::Click(f->BitBtn7);
  EXPECT_EQ(Form26->Edit1->Text(), "CGTTACGGTACCATGGTA");
  EXPECT_EQ(Form26->Edit2->Text(), "18");
}

// Writing both boxes runs no analysis of its own: a bad sense primer beside a
// good antisense one is reported once, and the listings hold one run's lines.
TEST_F(MainWindowHandOverTest, AHandOverRunsOneAnalysis) {
  TForm33* f = Open(false);
  Fill(f->LBSame, {"ACGTNCGTACGTACGTAC;Seq1>;"}, 0);
  Fill(f->LBSameAS, {"CCCCGGGGTTTTAAAACG;Seq1>;"}, 0);
  ws.ExpectMessage(kQuestionEn, IDYES);
  ws.ExpectMessage(kBadSense);
  User::Click(f->BitBtn7);
  EXPECT_EQ(ws.Messages().size(), 2u);
  EXPECT_EQ(Form26->Edit1->Text(), "ACGTNCGTACGTACGTAC");
  EXPECT_EQ(Form26->Edit12->Text(), "CCCCGGGGTTTTAAAACG");

  // The same pair typed into a fresh window's boxes and analysed once.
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

// The length-polymorphism mode: its three lists decide the path, the sense
// and antisense rows are copied (LBSEQ is not), the message follows the
// analysis, and the new window keeps the flag its creation gave it.
TEST_F(MainWindowHandOverTest, LengthPolymorphismModePaths) {
  enum class Lists { kEmpty, kRowsNoSelection, kSelection };
  struct Row {
    const char* name;
    Lists lists;
    int answer;
    bool hint;
    bool analysed;
  };
  const Row rows[] = {
      {"no rows", Lists::kEmpty, 0, false, false},
      {"rows, nothing selected", Lists::kRowsNoSelection, 0, true, false},
      {"selection, No", Lists::kSelection, IDNO, false, false},
      {"selection, Yes", Lists::kSelection, IDYES, false, true},
  };
  for (const bool spanish : {false, true}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.name) + (spanish ? " (Es)" : " (En)"));
      SetUp();
      TForm33* f = Open(spanish);
      f->EditLengthS->SetText("20");
      f->PanelDelIn->Show();
      const int selected = row.lists == Lists::kSelection ? 1 : -1;
      if (row.lists != Lists::kEmpty) {
        Fill(f->ListBoxSense, {"GGGGGGGGGGGGGGGGGGGG", "ACGTACGTACGTACGTACGT"}, selected);
        Fill(f->ListBoxAntiSense, {"CCCCCCCCCCCCCCCCCCCC", "TTTTGGGGCCCCAAAATTGG"}, selected);
        Fill(f->LBSEQ, {"Seq1-Ins: 300-301", "Seq1-Del: 300-299"}, selected);
      }
      if (row.answer) ws.ExpectMessage(spanish ? kQuestionEs : kQuestionEn, row.answer);
      if (row.hint) ws.ExpectMessage(spanish ? kHintEs : kHintEn);
      if (row.analysed) ws.ExpectMessage(spanish ? kPairEs : kPairEn);
      User::Click(f->BitBtn7);

      ASSERT_EQ(AnalysisWindows().size(), 1u);
      TForm26* w = Form26;
      EXPECT_TRUE(w->Visible());
      // Created while the main window says "Es", the window turned Spanish itself.
      EXPECT_EQ(w->LabelLanguaje->Caption(), spanish ? "Es" : "En");
      EXPECT_EQ(w->Edit1->Text(), row.analysed ? "ACGTACGTACGTACGTACGT" : "");
      EXPECT_EQ(w->Edit12->Text(), row.analysed ? "TTTTGGGGCCCCAAAATTGG" : "");
      EXPECT_EQ(w->ListBox3->Count() > 0, row.analysed);
      if (row.answer) {
        EXPECT_EQ(windows_at_message.front(), 0u);
      }
      if (row.hint || row.analysed) {
        EXPECT_EQ(windows_at_message.back(), 1u);
      }
      if (row.analysed) {
        EXPECT_TRUE(analysed_at_message.back());
      }
      TearDown();
    }
  }

  // A sense row alone fills the sense box only.
  SetUp();
  TForm33* f = Open(false);
  f->PanelDelIn->Show();
  Fill(f->ListBoxSense, {"ACGTACGTACGTACGTACGT"}, 0);
  Fill(f->ListBoxAntiSense, {"TTTTGGGGCCCCAAAATTGG"});
  ws.ExpectMessage(kQuestionEn, IDYES);
  ws.ExpectMessage(kPairEn);
  User::Click(f->BitBtn7);
  EXPECT_EQ(Form26->Edit1->Text(), "ACGTACGTACGTACGTACGT");
  EXPECT_EQ(Form26->Edit12->Text(), "");
}

// Which flag the new window ends with when the single-sequence window is in
// Spanish and the main window in English: the normal mode copies "En" over
// the Spanish its creation gave it; the length-polymorphism mode leaves it.
TEST_F(MainWindowHandOverTest, FlagRulesWithTheSingleSequenceWindowInSpanish) {
  for (const bool length_polymorphism : {false, true}) {
    SCOPED_TRACE(length_polymorphism ? "length polymorphism" : "normal");
    SetUp();
    TForm33* f = Open(false);
    Form23 = new TForm23(app.get());
    app->Adopt(std::unique_ptr<TCustomForm>(Form23));
    Form23->LabelLanguaje->SetCaption("Es");
    f->PanelDelIn->SetVisible(length_polymorphism);
    User::Click(f->BitBtn7);
    ASSERT_NE(Form26, nullptr);
    EXPECT_EQ(Form26->LabelLanguaje->Caption(), length_polymorphism ? "Es" : "En");
    EXPECT_EQ(Form26->BtnReset->Caption(), "Borrar todo");  // the captions stay Spanish either way
    TearDown();
  }
}

// Every click adds a window and Form26 names the newest; closing a window
// frees it once the loop has control again, and Form26 goes back to the newest
// window left; the main window's lists stay as they were.
TEST_F(MainWindowHandOverTest, EachClickAddsAWindowAndClosingOneFreesIt) {
  TForm33* f = Open(false);
  Fill(f->LBSame, {"ACGTACGTACGTACGTAC;Seq1>;"}, 0);
  ws.ExpectMessage(kQuestionEn, IDYES);
  User::Click(f->BitBtn7);
  TForm26* first = Form26;
  ws.ExpectMessage(kQuestionEn, IDNO);
  User::Click(f->BitBtn7);
  TForm26* second = Form26;
  ASSERT_EQ(AnalysisWindows(), (std::vector<TForm26*>{first, second}));
  EXPECT_TRUE(first->Visible());
  EXPECT_EQ(first->Edit1->Text(), "ACGTACGTACGTACGTAC");
  EXPECT_EQ(second->Edit1->Text(), "");

  // Closed with its Close button: freed after the click, not inside it.
  User::Click(second->ButtonCERRAR);
  EXPECT_EQ(AnalysisWindows().size(), 2u);
  app->ProcessMessages();
  EXPECT_EQ(AnalysisWindows(), (std::vector<TForm26*>{first}));
  EXPECT_EQ(Form26, first);

  ws.ExpectMessage(kQuestionEn, IDYES);
  User::Click(f->BitBtn7);
  TForm26* third = Form26;
  // Closed from its title bar; an older window closed goes and leaves Form26 alone.
  User::CloseWindow(first);
  app->ProcessMessages();
  EXPECT_EQ(AnalysisWindows(), (std::vector<TForm26*>{third}));
  EXPECT_EQ(Form26, third);
  User::CloseWindow(third);
  app->ProcessMessages();
  EXPECT_TRUE(AnalysisWindows().empty());
  EXPECT_EQ(Form26, nullptr);
  EXPECT_EQ(f->LBSame->ItemIndex(), 0);
  EXPECT_TRUE(f->Visible());
}

// The examples searched as a user does: a row of the search's list, clicked,
// reaches the analysis window cut at the search's length.
TEST_F(MainWindowHandOverTest, SearchedExamplesHandTheirRowsOver) {
  TForm33* f = Open(false);
  ws.ExpectMessage(kSpeciesMessage);
  User::Click(f->Button6);
  User::Click(f->BtnPRIMERS);
  ASSERT_GT(f->LBSame->Count(), 0);
  User::SelectRow(f->LBSame, 0);
  const std::string row = f->LBSame->Items()->Get(0);
  ws.ExpectMessage(kQuestionEn, IDYES);
  User::Click(f->BitBtn7);
  EXPECT_EQ(Form26->Edit1->Text(), row.substr(0, 18));
  EXPECT_EQ(Form26->Edit2->Text(), "18");

  ws.ExpectMessage(kInsertionDeletionMessage);
  User::Click(f->Button3);
  User::Click(f->BtnFindLP);
  ASSERT_TRUE(f->PanelDelIn->Visible());
  ASSERT_GT(f->ListBoxSense->Count(), 0);
  User::SelectRow(f->ListBoxSense, 0);
  f->ListBoxAntiSense->SetItemIndex(0);
  f->LBSEQ->SetItemIndex(0);
  ws.ExpectMessage(kQuestionEn, IDYES);
  ws.ExpectMessage(kPairEn);
  User::Click(f->BitBtn7);
  EXPECT_EQ(Form26->Edit1->Text(), f->ListBoxSense->Items()->Get(0));
  EXPECT_EQ(Form26->Edit12->Text(), f->ListBoxAntiSense->Items()->Get(0));
  EXPECT_EQ(Form26->Edit2->Text(), "20");
  EXPECT_EQ(AnalysisWindows().size(), 2u);
}

// The window made at start-up is not one a hand-over opened: closing it only
// hides it.
TEST_F(MainWindowHandOverTest, TheStartUpAnalysisWindowIsOnlyHidden) {
  Open(false);
  app->CreateForm(Form26);
  TForm26* start_up = Form26;
  start_up->Show();
  User::CloseWindow(start_up);
  app->ProcessMessages();
  EXPECT_EQ(AnalysisWindows(), (std::vector<TForm26*>{start_up}));
  EXPECT_FALSE(start_up->Visible());
}

TEST_F(MainWindowHandOverTest, TheLogoOpensTheWebPage) {
  TForm33* f = Open(false);
  User::Click(f->ImageZev);
  ASSERT_EQ(opened_pages.size(), 1u);
  EXPECT_EQ(opened_pages[0].rfind("https://", 0), 0u);
  EXPECT_TRUE(ws.Messages().empty());

  EXPECT_TRUE(ws.OpenedUrls().empty());

  // Without a recorder the page goes to the desktop's opener.
  const std::string page = opened_pages[0];
  TearDown();
  SetUp();
  TForm33* g = Open(false, false);
  User::Click(g->ImageZev);
  EXPECT_EQ(ws.OpenedUrls(), std::vector<std::string>{page});
}

}  // namespace
}  // namespace quenvar
