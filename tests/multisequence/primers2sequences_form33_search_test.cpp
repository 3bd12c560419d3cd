// Tests of the main window's two searches on the headless widgetset: the
// refusals in both languages, the rows each search lists, the messages of a
// search that finds nothing or runs out of room, a bad box, whole characters,
// the lists' extent and the window kept alive.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "multisequence/primers2sequences_form33.h"
#include "multisequence/random_sequences.h"
#include "support/address_limited_child.h"
#include "support/headless_fixture.h"
#include "support/search_bar.h"
#include "support/window_snapshot.h"

namespace quenvar {
namespace {

using Lines = std::vector<std::string>;

// Conditions as the boxes hold them.
struct Boxes {
  std::string length, gc, gc_range, formula, mono, dint, tm, tm_range;
};

// Four-base windows of 2 G or C (Basic Tm 12); no repeat filter.
const Boxes kFourBases = {"4", "50", "0", "Basic", "1", "1", "12", "0"};
// Every four-base window that passes repeat limits of 3 (length polymorphism).
const Boxes kAnyFourBases = {"4", "50", "50", "Basic", "3", "3", "12", "4"};

const char* const kTwoSequences =
    "Write or paste at least two nucleotide sequences in the text frame. You may also open VXL files";
const char* const kTwoSequencesEs =
    "Escriba o pegue al menos dos secuencia de nucleotidos en el marco de texto. Tambi\u00e9n pude abrir un "
    "archivo VXL";
const char* const kNoLengthNoGc = "Please, enter the length of the primer and at least the %GC.";
const char* const kNoLengthNoGcEs = "Por favor, introduzca la longitud del primer y la %GC.";
const char* const kNoLength = "Please, enter the length of the primer.";
const char* const kNoLengthEs = "Por favor, introduzca la longitud del primer.";
const char* const kNoGc = "Please, enter the one %GC value.";
const char* const kNoGcEs = "Por favor, introduzca un valor de la %GC.";
const char* const kNoPairs =
    "The application did not find any pair of primer that detect insertions or deletions in the different "
    "sequences.";
const char* const kNoPairsEs =
    "La aplicaci\u00f3n no ha encontrado pares de cebadores que detecten inserciones o delecciones en las "
    "diferentes secuencias. ";

class SearchWindowTest : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    app->CreateForm(Form33);
    f = Form33;
    f->Show();
  }
  void TearDown() override {
    HeadlessTest::TearDown();
    Form33 = nullptr;
  }

  // The records and names as the sequence input leaves them.
  void Load(const Lines& names, const Lines& sequences) {
    f->ListFiles->Clear();
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
      f->ListFiles->Items()->Add(names[i]);
      text += (i ? "\r\n" : "") + names[i] + ">" + sequences[i] + "<";
    }
    f->REsecuence->SetText(text);
  }

  // The targets last, so that a box's change rules cannot overwrite them.
  void Set(const Boxes& b) {
    f->EditLengthS->SetText(b.length);
    f->EditGCS->SetText(b.gc);
    f->EdRangeGC->SetText(b.gc_range);
    f->ComboTM->SetText(b.formula);
    f->EditRepeat->SetText(b.mono);
    f->EditRepeatDint->SetText(b.dint);
    f->TMUser->SetText(b.tm);
    f->TMvar->SetText(b.tm_range);
  }

  void Spanish(bool spanish) { (spanish ? f->BitEspanol : f->BitEnglish)->Click(); }

  static Lines Items(TListBox* list) { return list->Items()->Lines(); }
  static int Extent(TListBox* list) { return User::PeerOf(list).state.horizontal_extent; }

  TForm33* f = nullptr;
};

TEST_F(SearchWindowTest, EveryRefusalInBothLanguagesForBothSearches) {
  const struct {
    const char* name;
    int files;
    const char* length;
    const char* gc;
    const char* english;
    const char* spanish;
    bool stays_down;
  } cases[] = {
      {"no sequence", 0, "22", "50", kTwoSequences, kTwoSequencesEs, false},
      {"one sequence", 1, "22", "50", kTwoSequences, kTwoSequencesEs, false},
      {"one sequence and no length", 1, "0", "0", kTwoSequences, kTwoSequencesEs, false},
      {"length and %GC 0", 2, "0", "0", kNoLengthNoGc, kNoLengthNoGcEs, true},
      {"length 0", 2, "0", "50", kNoLength, kNoLengthEs, true},
      {"%GC 0", 2, "22", "0", kNoGc, kNoGcEs, true},
      {"empty length and %GC", 2, "", "", kNoLengthNoGc, kNoLengthNoGcEs, true},
      {"empty length", 2, "", "50", kNoLength, kNoLengthEs, true},
      {"empty %GC", 2, "22", "", kNoGc, kNoGcEs, true},
  };
  for (const bool spanish : {false, true}) {
    Spanish(spanish);
    for (TSmoothToggleButton* button : {f->BtnPRIMERS, f->BtnFindLP}) {
      for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (spanish ? " (es) " : " (en) ") + button->Name());
        const Lines all_names = {"Seq1", "Seq2"};
        Load(Lines(all_names.begin(), all_names.begin() + c.files),
             Lines(static_cast<std::size_t>(c.files), "ACGTACGTACGTACGTACGTACGTACGT"));
        Set(kFourBases);
        f->EditLengthS->SetText(c.length);
        f->EditGCS->SetText(c.gc);
        button->SetDown(false);
        ws.ExpectMessage(spanish ? c.spanish : c.english);
        User::Click(button);
        EXPECT_EQ(button->Down(), c.stays_down);
        EXPECT_FALSE(f->PanelDelIn->Visible());
        EXPECT_EQ(f->LBSame->Count() + f->LBDifferent->Count() + f->ListBoxSense->Count(), 0);
        EXPECT_TRUE(ws.Leftovers().empty());
      }
    }
  }
}

TEST_F(SearchWindowTest, IdenticalAndUniquePrimersOfTwoSequences) {
  Load({"Seq1", "Seq2"}, {"AACGTT", "ACGTAA"});
  Set(kFourBases);
  f->BtnFindLP->SetDown(true);
  User::Click(f->BtnPRIMERS);
  // ACGT is accepted in both sequences, so it is listed twice.
  EXPECT_EQ(Items(f->LBSame), (Lines{"ACGT;Seq1>;ACGT;\r\nSeq2>;", "ACGT;Seq1>;ACGT;\r\nSeq2>;"}));
  EXPECT_EQ(Items(f->LBDifferent), (Lines{"AACG;Seq1>;", "CGTA;\r\nSeq2>;"}));
  EXPECT_TRUE(f->BtnPRIMERS->Down());
  EXPECT_FALSE(f->BtnFindLP->Down());
  EXPECT_FALSE(f->PanelDelIn->Visible());
  EXPECT_TRUE(f->SmoothLabelLength->Visible());
  EXPECT_TRUE(f->LabelAllPrimers->Visible());
  EXPECT_FALSE(f->ProgressBar1->Visible());
  // Each list scrolls to its widest row: characters times the fixed pitch, and 100.
  const int advance = 13 * 6 / 10;  // the headless raster's Courier New 13 px
  EXPECT_EQ(Extent(f->LBSame), 24 * advance + 100);
  EXPECT_EQ(Extent(f->LBDifferent), 13 * advance + 100);
  EXPECT_EQ(Extent(f->LBSameAS), 0);
  EXPECT_GT(ws.KeepAliveCalls(), 0);
}

TEST_F(SearchWindowTest, LengthPolymorphismPairsOfTwoSequences) {
  // Seq2 holds one more base between the primers of each pair.
  Load({"Seq1", "Seq2"}, {"CATGCTAGTC", "CATGCTTAGTC"});
  Set(kAnyFourBases);
  f->BtnPRIMERS->SetDown(true);
  User::Click(f->BtnFindLP);
  EXPECT_EQ(Items(f->ListBoxSense), (Lines{"CATG", "ATGC", "TGCT", "CATG", "ATGC", "TGCT"}));
  EXPECT_EQ(Items(f->ListBoxAntiSense), (Lines{"ACTA", "ACTA", "ACTA", "ACTA", "ACTA", "ACTA"}));
  EXPECT_EQ(Items(f->LBSEQ), (Lines{"Seq1>=9-Seq2>=10", "Seq1>=8-Seq2>=9", "Seq1>=7-Seq2>=8",
                                    "Seq2>=10-Seq1>=9", "Seq2>=9-Seq1>=8", "Seq2>=8-Seq1>=7"}));
  EXPECT_EQ(Items(f->ListBox1), (Lines{"Seq1", "Seq2"}));
  EXPECT_EQ(Items(f->ListBox2), (Lines{"Seq2", "Seq1"}));
  EXPECT_TRUE(f->PanelDelIn->Visible());
  EXPECT_TRUE(f->BtnFindLP->Down());
  EXPECT_FALSE(f->BtnPRIMERS->Down());
  EXPECT_FALSE(f->ProgressBar1->Visible());
  EXPECT_EQ(f->ProgressBar1->Position(), f->ProgressBar1->Max());
  EXPECT_EQ(Extent(f->LBSEQ), 16 * (13 * 6 / 10) + 100);
  EXPECT_GT(ws.KeepAliveCalls(), 0);

  // The other search leaves the length-polymorphism mode.
  Set(kFourBases);
  User::Click(f->BtnPRIMERS);
  EXPECT_FALSE(f->PanelDelIn->Visible());
  EXPECT_FALSE(f->BtnFindLP->Down());
}

TEST_F(SearchWindowTest, TheBarRunsOnceAcrossTheSearchAndTheListsFilling) {
  // Rows are most of the work: each window before the inserted base pairs with
  // each window after it.
  std::mt19937_64 rng(22);
  const std::string left = testing::RandomBases(rng, 60);
  const std::string right = testing::RandomBases(rng, 540);
  Load({"Seq1", "Seq2"}, {left + right, left + "T" + right});
  Set({"12", "50", "50", "Basic", "3", "3", "36", "12"});
  testing::SearchBarMoments moments(ws, f->ProgressBar1, f->ListBoxSense, f->LBSEQ);
  User::Click(f->BtnFindLP);
  ASSERT_GT(f->LBSEQ->Count(), 10000);
  moments.ExpectTheBarRanOnce();
}

// While a search runs, a second click on its button, a click on the other
// search and typing into a box are dropped: the search runs once and the
// window ends as after that search alone.
TEST_F(SearchWindowTest, InputGivenDuringASearchIsDropped) {
  const struct {
    const char* name;
    Boxes boxes;
    std::function<void()> start;
  } searches[] = {
      {"length polymorphism", kAnyFourBases, [this] { User::Click(f->BtnFindLP); }},
      {"identical/unique", kFourBases, [this] { User::Click(f->BtnPRIMERS); }},
      // Nothing on screen clicks it: it pairs the unique primers listed now.
      {"best SNP pairs", kFourBases, [this] { f->BtnBestPrimers->Click(); }},
  };
  Load({"Seq1", "Seq2"}, {"CATGCTAGTC", "CATGCTTAGTC"});
  bool act = false;
  ws.on_pending_input = [&] {
    if (!std::exchange(act, false)) return;
    User::Click(f->BtnPRIMERS);
    User::Click(f->BtnFindLP);
    User::Type(f->EditLengthS, "5");
  };
  for (const auto& s : searches) {
    SCOPED_TRACE(s.name);
    const auto run = [&](bool with_input) {
      Set(s.boxes);
      f->BtnPRIMERS->SetDown(false);
      f->BtnFindLP->SetDown(false);
      act = with_input;
      const int alive = ws.KeepAliveCalls();
      s.start();
      EXPECT_FALSE(act) << "no input was given during the search";
      return std::pair(testing::WindowSnapshot(*f) + (f->BtnPRIMERS->Down() ? "I" : "") +
                           (f->BtnFindLP->Down() ? "L" : ""),
                       ws.KeepAliveCalls() - alive);
    };
    const auto alone = run(false);
    const int dropped = ws.DroppedInputs();
    const auto with_input = run(true);
    EXPECT_EQ(testing::SnapshotDifference(alone.first, with_input.first), "");
    EXPECT_EQ(with_input.second, alone.second);
    EXPECT_EQ(ws.DroppedInputs() - dropped, 3);
    EXPECT_FALSE(ws.BusyCursor());
  }
  EXPECT_GT(f->LBBestS->Count() + f->LBBestAS->Count(), 0);
}

TEST_F(SearchWindowTest, SearchesThatFindNothingSayWhy) {
  Load({"Seq1", "Seq2"}, {"AAAATTTT", "TTTTAAAA"});
  for (const bool spanish : {false, true}) {
    SCOPED_TRACE(spanish ? "es" : "en");
    Spanish(spanish);
    Set(kFourBases);
    // The last record walked is named, with the line break before it.
    ws.ExpectMessage(spanish ? "No se han encontrado cebadores en la Secuencia \r\nSeq2>. Cambie las condiciones del primer"
                             : "No primers were found in the Sequence \r\nSeq2>. Change the primer conditions");
    User::Click(f->BtnPRIMERS);
    EXPECT_EQ(f->LBSame->Count() + f->LBDifferent->Count(), 0);
    EXPECT_TRUE(f->BtnPRIMERS->Down());

    Set(kAnyFourBases);
    ws.ExpectMessage(spanish ? kNoPairsEs : kNoPairs);
    User::Click(f->BtnFindLP);
    EXPECT_EQ(f->ListBoxSense->Count() + f->ListBoxAntiSense->Count() + f->LBSEQ->Count(), 0);
    EXPECT_FALSE(f->PanelDelIn->Visible());  // back in the normal mode
    EXPECT_FALSE(f->ProgressBar1->Visible());
    EXPECT_TRUE(f->BtnFindLP->Down());
  }
}

// A length that converts to 0 is not the text "0": the searches refuse it
// with the length message after their preparation.
TEST_F(SearchWindowTest, ALengthOfZeroDigitsGetsTheLengthMessage) {
  Load({"Seq1", "Seq2"}, {"CATGCTAGTC", "CATGCTTAGTC"});
  Set(kAnyFourBases);
  f->EditLengthS->SetText("00");
  for (TSmoothToggleButton* button : {f->BtnPRIMERS, f->BtnFindLP}) {
    SCOPED_TRACE(button->Name());
    ws.ExpectMessage(kNoLength);
    User::Click(button);
    EXPECT_FALSE(f->PanelDelIn->Visible());
    EXPECT_FALSE(f->ProgressBar1->Visible());
  }
}

TEST_F(SearchWindowTest, ABadBoxReachesTheErrorBoxAfterThePreparation) {
  Load({"Seq1", "Seq2"}, {"CATGCTAGTC", "CATGCTTAGTC"});
  const struct {
    const char* name;
    TSmoothToggleButton* TForm33::*button;
    TEdit* TForm33::*box;
    const char* error;
    bool panel;
  } cases[] = {
      {"identical/unique, %GC range", &TForm33::BtnPRIMERS, &TForm33::EdRangeGC, "'x' is not a valid integer value",
       false},
      {"identical/unique, Tm range", &TForm33::BtnPRIMERS, &TForm33::TMvar,
       "'x' is not a valid floating point value", false},
      {"length polymorphism, repeats", &TForm33::BtnFindLP, &TForm33::EditRepeat,
       "'x' is not a valid integer value", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Set(kAnyFourBases);
    // The box holds the text whatever its own change rule makes of it meanwhile.
    TEdit* box = f->*c.box;
    const TNotifyEvent rule = std::exchange(box->OnChange, nullptr);
    box->SetText("x");
    box->OnChange = rule;
    ws.ExpectError(c.error);
    User::Click(f->*c.button);
    EXPECT_EQ(f->LBSame->Count() + f->LBDifferent->Count() + f->ListBoxSense->Count(), 0);
    EXPECT_TRUE(f->SmoothLabelLength->Visible());
    EXPECT_EQ(f->PanelDelIn->Visible(), c.panel);
    EXPECT_FALSE(f->ProgressBar1->Visible());
  }
}

TEST_F(SearchWindowTest, ASearchOutOfRoomKeepsItsRowsAndSaysSo) {
  Load({"Seq1", "Seq2"}, {"AACGTT", "ACGTAA"});
  Set(kFourBases);
  // Room for the first two rows of the identical/unique lists.
  f->SearchRowBudget = [] { return RowBudget(2 * RowBudget::BlockRowCost(24)); };
  ws.ExpectMessage("The search stopped at 2 rows; narrow the conditions to see every row.");
  User::Click(f->BtnPRIMERS);
  EXPECT_EQ(f->LBSame->Count() + f->LBDifferent->Count(), 2);

  Load({"Seq1", "Seq2"}, {"CATGCTAGTC", "CATGCTTAGTC"});
  Set(kAnyFourBases);
  Spanish(true);
  // Room for one row of the three lists, and a little more.
  f->SearchRowBudget = [] { return RowBudget(2 * RowBudget::BlockRowCost(4) + RowBudget::BlockRowCost(16) + 10); };
  ws.ExpectMessage("La b\u00fasqueda se detuvo en 1 filas; restrinja las condiciones para ver todas las filas.");
  User::Click(f->BtnFindLP);
  EXPECT_EQ(f->ListBoxSense->Count(), 1);
  EXPECT_EQ(f->ListBoxAntiSense->Count(), 1);
  EXPECT_EQ(f->LBSEQ->Count(), 1);
  EXPECT_TRUE(f->PanelDelIn->Visible());
}

// Under `ulimit -v` a search that asks for more rows than the process may hold
// ends with the rows found so far and the note, whether the budget stops it or
// an allocation fails first (a budget far above the limit).
TEST_F(SearchWindowTest, UnderAnAddressLimitEverySearchStopsWithItsRowsAndSaysSo) {
  if (!testing::kAddressLimitsWork) GTEST_SKIP() << "no address limit under the address sanitizer";
  constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
  std::mt19937_64 rng(43);
  // 64 copies of 20 kb: 1.3 million lines of 64 occurrences each, gigabytes.
  const std::string copy = testing::RandomBases(rng, 20000);
  Lines copy_names;
  for (int k = 0; k < 64; ++k) copy_names.push_back("S" + std::to_string(k));
  // Every window on each side of an insertion pairs with every window on the
  // other side: over a hundred million rows.
  const std::string left = testing::RandomBases(rng, 8000);
  const std::string right = testing::RandomBases(rng, 8000);
  const Boxes every_window = {"20", "50", "50", "Basic", "99", "99", "50", "1000"};
  const std::function<RowBudget()> unlimited = [] { return RowBudget(std::uint64_t{1} << 62); };
  const auto identical_unique = [&] {
    Load(copy_names, Lines(64, copy));
    User::Click(f->BtnPRIMERS);
    return f->LBSame->Count() + f->LBDifferent->Count();
  };
  const auto length_polymorphism = [&] {
    Load({"A", "B"}, {left + right, left + "T" + right});
    User::Click(f->BtnFindLP);
    const bool in_step = f->ListBoxAntiSense->Count() == f->ListBoxSense->Count() &&
                         f->LBSEQ->Count() == f->ListBoxSense->Count();
    return in_step ? f->ListBoxSense->Count() : -1;
  };
  const struct {
    const char* name;
    bool spanish;
    std::function<RowBudget()> budget;  // none: the window's own
    std::function<int()> search;        // the rows listed
  } cases[] = {
      {"identical/unique stopped by its budget", false, nullptr, identical_unique},
      {"identical/unique out of memory", true, unlimited, identical_unique},
      {"length polymorphism stopped by its budget", true, nullptr, length_polymorphism},
      {"length polymorphism out of memory", false, unlimited, length_polymorphism},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Set(every_window);
    Spanish(c.spanish);
    if (c.budget) f->SearchRowBudget = c.budget;
    const testing::ChildOutcome child = testing::RunWithAddressRoom(512 * kMiB, [&] {
      const int rows = c.search();
      const std::string last = ws.Messages().empty() ? "(none)" : ws.Messages().back().text;
      return std::to_string(rows) + "|" + last;
    });
    ASSERT_TRUE(child.exited) << "the child was killed by signal " << child.signal;
    ASSERT_EQ(child.exit_code, 0) << child.report;
    const int rows = std::stoi(child.report);
    EXPECT_GT(rows, 0) << child.report;
    EXPECT_EQ(child.report.substr(child.report.find('|') + 1),
              RowBudgetMessage(static_cast<std::uint64_t>(std::max(rows, 0)), c.spanish));
  }
  // The children's message boxes were answered there; this process saw none.
  ws.ClearRecords();
}

// A search's rows are released before the next search runs: tens of millions
// of old rows must not share the memory with the new ones.
TEST_F(SearchWindowTest, ARepeatedSearchReleasesTheOldRowsBeforeItRuns) {
  const auto listed = [this] {
    int rows = 0;
    for (TListBox* list : {f->LBSame, f->LBDifferent, f->ListBoxSense, f->ListBoxAntiSense, f->LBSEQ}) {
      rows += list->Count();
    }
    return rows;
  };
  const struct {
    const char* name;
    Lines sequences;
    Boxes boxes;
    TSmoothToggleButton* TForm33::*button;
  } cases[] = {
      {"identical/unique", {"AACGTT", "ACGTAA"}, kFourBases, &TForm33::BtnPRIMERS},
      {"length polymorphism", {"CATGCTAGTC", "CATGCTTAGTC"}, kAnyFourBases, &TForm33::BtnFindLP},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Load({"Seq1", "Seq2"}, c.sequences);
    Set(c.boxes);
    User::Click(f->*c.button);
    const int first = listed();
    ASSERT_GT(first, 0);
    int listed_at_start = -1;
    f->SearchRowBudget = [&] {
      listed_at_start = listed();
      return RowBudget(1 << 20);
    };
    User::Click(f->*c.button);
    EXPECT_EQ(listed_at_start, 0);
    EXPECT_EQ(listed(), first);
    f->SearchRowBudget = [] { return RowBudget::ForThisMachine(); };
  }
}

// The engines count characters one byte each; the lists get whole UTF-8
// characters back, and the extent counts characters, not bytes.
TEST_F(SearchWindowTest, ASequenceWithEnyeGivesWholeCharacterRows) {
  Load({"Se\u00f1al", "Seq2"}, {"AC\u00f1GTT", "TTTTTT"});
  Set(kFourBases);
  User::Click(f->BtnPRIMERS);
  EXPECT_EQ(Items(f->LBDifferent), (Lines{"AC\u00f1G;Se\u00f1al>;", "C\u00f1GT;Se\u00f1al>;"}));
  EXPECT_EQ(Extent(f->LBDifferent), 12 * (13 * 6 / 10) + 100);
}

// The hidden best-SNP pairing compares the rows' own primers, whatever the
// length box holds: primers that differ only in their last base pair up.
TEST_F(SearchWindowTest, BestSnpPairsTakeThePrimerLengthFromTheRows) {
  f->LBDifferent->Items()->TakeLines({"ACGTA;S1>;", "TTTTT;S1>;", "ACGTC;\r\nS2>;"});
  f->LBDifferentAS->Items()->TakeLines({"GGGGA;S1>;", "GGGCA;S2>;"});
  const TNotifyEvent rule = std::exchange(f->EditLengthS->OnChange, nullptr);
  for (const char* length : {"5", "25", ""}) {
    SCOPED_TRACE(length);
    f->EditLengthS->SetText(length);
    f->BtnBestPrimers->Click();
    EXPECT_EQ(f->LBBestS->Items()->Lines(), (Lines{"ACGTA;S1>;", "ACGTC;\r\nS2>;"}));
    EXPECT_EQ(f->LBBestAS->Count(), 0);
  }
  f->EditLengthS->OnChange = rule;
}

}  // namespace
}  // namespace quenvar
