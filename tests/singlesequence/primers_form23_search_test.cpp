// Tests of the single-sequence window's searches on the headless widgetset:
// the start checks in both languages, the example's pairs and candidates
// through the window, the one-sided searches, both branches of the search
// from a given primer, a typed sequence, the row budget, a bad box and the
// window kept alive.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "example_template.h"
#include "random_cases.h"
#include "singlesequence/given_primer_search.h"
#include "singlesequence/pair_search.h"
#include "singlesequence/primers_form23.h"
#include "singlesequence/result_display.h"
#include "singlesequence/sequence_display.h"
#include "support/address_limited_child.h"
#include "support/headless_fixture.h"
#include "support/search_bar.h"
#include "support/window_snapshot.h"
#include "toolkit/funcionquitaespaciosnumeros.h"
#include "toolkit/search_text.h"

namespace quenvar {
namespace {

using Lines = std::vector<std::string>;
using singlesequence::test_support::ExampleConditions;

// Conditions as the boxes hold them.
struct Boxes {
  std::string length_s, length_as, gc, gc_range, formula, mono, dint, min, max, tm_s, tm_s_range, tm_as,
      tm_as_range;
};

using BoxTexts = std::vector<std::pair<TEdit* TForm23::*, const char*>>;

// The example's conditions; the Tm targets are the suggestion for 18 nt and 50 %.
const Boxes kExample = {"18", "18", "50", "2", "Simple", "2", "2", "450", "500",
                        "48.0444444444444", "2", "48.0444444444444", "2"};
// Every whole window of 6 bases passes.
const Boxes kEveryWindow = {"6", "6", "50", "50", "Basic", "9", "9", "0", "30", "18", "100", "18", "100"};

const char* const kNoSequence = "Write or paste one sequence in the text frame. You may also open a VXL file";
const char* const kNoSequenceEs =
    "Escriba o pegue una secuencia en el marco de texto. Tambi\u00e9n pude abrir un archivo VXL";
const char* const kNoLengths = "Pelase, enter the length of the sense and antisense primers.";
const char* const kNoLengthsEs = "Por favor, introduzca la longitud del primer sentido y antisentido.";
const char* const kNoSegment = "Enter the minimal and maximal length between primers";
const char* const kNoSegmentEs = "Introduzca la longitud m\u00ednima y m\u00e1xima entre cebadores";
const char* const kNoGc = "Enter a value of %GC";
const char* const kNoGcEs = "Introduzca una %GC";
const char* const kMinAboveMax =
    "The minimal length of the segment is larger than the maximal length; change conditions";
const char* const kMinAboveMaxEs = "La longitud m\u00ednima es mayor que la m\u00e1xima; cambie las condiciones";
const char* const kBeyondSequence = "The minimal or the maximal length is larger than the sequence";
const char* const kBeyondSequenceEs = "La longitud m\u00ednima \u00f3 m\u00e1xima es mayor que la secuencia";
const char* const kNoProduct =
    "Enter the primer length and, at least, the length of the PCR product between primers";
const char* const kNoProductEs = "Introduzca la longitud del primer y, al menos, la longitud del producto de la PCR";
const char* const kNoSense = "No pair of primers were found. Change conditions of the S primer";
const char* const kNoAntisense = "No pair of primers were found. Change conditions of the AS primer";
const char* const kNoPair =
    "No pair of primers were found in the sequence with these conditions. Increase the distance of the PCR product";
const char* const kNoPairEs =
    "No se han encontrado pares de cebadores con esas condiciones. Incremente la distancia de los productos de PCR";

std::string Display(const std::string& sequence) {
  std::string text;
  for (const std::string& line : singlesequence::SequenceDisplayLines(sequence)) text += (text.empty() ? "" : "\r\n") + line;
  return text;
}

// The example's sequence as a user pastes it: numbered lines of 60 bases.
std::string AsPasted(const std::string& sequence) {
  std::string text;
  for (std::size_t i = 0; i < sequence.size(); i += 60) {
    text += std::to_string(i + 1) + " " + sequence.substr(i, 60) + "\r\n";
  }
  return text;
}

class SearchWindowTest : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ws.SetScreenSize(1280, 1024);
    app->Adopt(std::make_unique<TForm>(app.get()));
    Form23 = new TForm23(app.get());
    app->Adopt(std::unique_ptr<TCustomForm>(Form23));
    f = Form23;
    f->Show();
  }
  void TearDown() override {
    HeadlessTest::TearDown();
    Form23 = nullptr;
  }

  // The working copy, the display and the verdict as a checked paste leaves them.
  // The display is the window's own, so the frame counts as unedited.
  void Load(const std::string& working_copy, const std::string& clean) {
    f->RichEdit1->SetText(working_copy);
    f->BtnEscribir->Click();
    ASSERT_EQ(f->RichEdit2->Text(), Display(clean));
    ASSERT_FALSE(f->FrameEdited());
    f->Label1->SetCaption("Nucleotide");
  }
  void LoadExample() { Load(kExampleTemplate, kExampleTemplate); }

  // The targets last, so that no box's change rule can overwrite them.
  void Set(const Boxes& b) {
    f->EditEnterPrimer->SetText("");
    f->EditLengthS->SetText(b.length_s);
    f->EditLengthAS->SetText(b.length_as);
    f->EditGCS->SetText(b.gc);
    f->EdRangeGC->SetText(b.gc_range);
    f->ComboTM->SetText(b.formula);
    f->EditRepeat->SetText(b.mono);
    f->EditDINT->SetText(b.dint);
    f->EditLengthMin->SetText(b.min);
    f->EditLengthMax->SetText(b.max);
    f->TMvar->SetText(b.tm_s_range);
    f->TMVarAs->SetText(b.tm_as_range);
    f->TMUser->SetText(b.tm_s);
    f->TMUserAs->SetText(b.tm_as);
  }

  // A box holds the text whatever its own change rule makes of it meanwhile.
  static void Force(TEdit* box, const std::string& text) {
    const TNotifyEvent rule = std::exchange(box->OnChange, nullptr);
    box->SetText(text);
    box->OnChange = rule;
  }

  void Spanish(bool spanish) { (spanish ? f->BitEspanol : f->BitEnglish)->Click(); }

  // The example's conditions with some boxes changed, over the working copy
  // (none when empty), and the lists marked, before a start that is refused.
  void Prepare(const std::string& working_copy, const BoxTexts& boxes) {
    Set(kExample);
    if (working_copy.empty()) {
      f->RichEdit1->SetText("");
      f->RichEdit2->SetText("");
    } else {
      Load(working_copy, kExampleTemplate);
    }
    for (const auto& [box, text] : boxes) Force(f->*box, text);
    MarkLists();
  }

  // Rows that a search must replace or, when refused, leave alone.
  void MarkLists() {
    f->ListBoxSense->Items()->SetText("old sense");
    f->ListBoxAntiSense->Items()->SetText("old antisense");
  }
  bool ListsMarked() const {
    return Items(f->ListBoxSense) == Lines{"old sense"} && Items(f->ListBoxAntiSense) == Lines{"old antisense"};
  }

  static Lines Items(TListBox* list) { return list->Items()->Lines(); }

  TForm23* f = nullptr;
};

TEST_F(SearchWindowTest, FindPairsRefusalsInTheirOrderInBothLanguages) {
  // The example with layout characters, as a paste leaves the working copy:
  // 1054 bases in more than 1100 characters.
  const std::string pasted = AsPasted(kExampleTemplate);
  ASSERT_GT(pasted.size(), 1100u);
  const struct {
    const char* name;
    bool no_sequence;
    BoxTexts boxes;
    const char* english;
    const char* spanish;
  } cases[] = {
      {"no sequence", true, {}, kNoSequence, kNoSequenceEs},
      {"no sequence before no lengths", true, {{&TForm23::EditLengthS, "0"}}, kNoSequence, kNoSequenceEs},
      {"sense length 0", false, {{&TForm23::EditLengthS, "0"}}, kNoLengths, kNoLengthsEs},
      {"antisense length empty", false, {{&TForm23::EditLengthAS, ""}}, kNoLengths, kNoLengthsEs},
      {"antisense length below 0", false, {{&TForm23::EditLengthAS, "-3"}}, kNoLengths, kNoLengthsEs},
      {"lengths before segment", false, {{&TForm23::EditLengthS, "0"}, {&TForm23::EditLengthMin, "0"}},
       kNoLengths, kNoLengthsEs},
      {"segment 0 and 0", false, {{&TForm23::EditLengthMin, "0"}, {&TForm23::EditLengthMax, "0"}}, kNoSegment,
       kNoSegmentEs},
      {"segment empty", false, {{&TForm23::EditLengthMin, ""}, {&TForm23::EditLengthMax, ""}}, kNoSegment,
       kNoSegmentEs},
      {"%GC 0", false, {{&TForm23::EditGCS, "0"}}, kNoGc, kNoGcEs},
      {"%GC empty", false, {{&TForm23::EditGCS, ""}}, kNoGc, kNoGcEs},
      {"min above max", false, {{&TForm23::EditLengthMin, "501"}}, kMinAboveMax, kMinAboveMaxEs},
      // Compared with the 1054 bases, not with the pasted characters.
      {"max beyond the bases", false, {{&TForm23::EditLengthMax, "1055"}}, kBeyondSequence, kBeyondSequenceEs},
      {"min beyond the bases", false, {{&TForm23::EditLengthMin, "1100"}, {&TForm23::EditLengthMax, "1100"}},
       kBeyondSequence, kBeyondSequenceEs},
  };
  for (const bool spanish : {false, true}) {
    Spanish(spanish);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (spanish ? " (es)" : " (en)"));
      Prepare(c.no_sequence ? "" : pasted, c.boxes);
      f->BtnPRIMERS->SetDown(false);
      ws.ExpectMessage(spanish ? c.spanish : c.english);
      User::Click(f->BtnPRIMERS);
      EXPECT_FALSE(f->BtnPRIMERS->Down());
      EXPECT_TRUE(ListsMarked());
      EXPECT_FALSE(f->ProgressBar1->Visible());
      EXPECT_TRUE(ws.Leftovers().empty());
    }
  }
}

TEST_F(SearchWindowTest, OneSidedRefusalsReleaseThePairButton) {
  const struct {
    const char* name;
    TSmoothButton* TForm23::*button;
    bool no_sequence;
    BoxTexts boxes;
    const char* english;
    const char* spanish;
  } cases[] = {
      {"sense: no sequence", &TForm23::SmoothButton1, true, {}, kNoSequence, kNoSequenceEs},
      {"sense: length and segment 0", &TForm23::SmoothButton1, false,
       {{&TForm23::EditLengthS, "0"}, {&TForm23::EditLengthMin, "0"}, {&TForm23::EditLengthMax, ""}}, kNoProduct,
       kNoProductEs},
      {"sense: segment 0", &TForm23::SmoothButton1, false,
       {{&TForm23::EditLengthMin, "0"}, {&TForm23::EditLengthMax, "0"}}, kNoSegment, kNoSegmentEs},
      {"sense: min above max", &TForm23::SmoothButton1, false, {{&TForm23::EditLengthMin, "600"}}, kMinAboveMax,
       kMinAboveMaxEs},
      {"sense: own length 0", &TForm23::SmoothButton1, false, {{&TForm23::EditLengthS, "0"}}, kNoProduct,
       kNoProductEs},
      {"antisense: max beyond the sequence", &TForm23::SmoothButton2, false, {{&TForm23::EditLengthMax, "2000"}},
       kBeyondSequence, kBeyondSequenceEs},
      // The checks do not look at the antisense length; the search cannot use it.
      {"antisense: own length 0", &TForm23::SmoothButton2, false, {{&TForm23::EditLengthAS, "0"}}, kNoProduct,
       kNoProductEs},
  };
  for (const bool spanish : {false, true}) {
    Spanish(spanish);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (spanish ? " (es)" : " (en)"));
      Prepare(c.no_sequence ? "" : kExampleTemplate, c.boxes);
      f->BtnPRIMERS->SetDown(true);
      f->Panel5->Show();
      f->SmoothLabel4->Show();
      ws.ExpectMessage(spanish ? c.spanish : c.english);
      User::Click(f->*c.button);
      EXPECT_FALSE(f->BtnPRIMERS->Down());
      EXPECT_TRUE(ListsMarked());
      EXPECT_FALSE(f->Panel5->Visible());
      EXPECT_FALSE(f->SmoothLabel4->Visible());
    }
  }
}

TEST_F(SearchWindowTest, TheExampleThroughTheWindow) {
  LoadExample();
  Set(kExample);
  f->SmoothButton1->Hide();
  f->SmoothButton2->Hide();
  MarkLists();
  User::Click(f->BtnPRIMERS);
  ASSERT_EQ(f->ListBoxSense->Count(), 238);
  ASSERT_EQ(f->ListBoxAntiSense->Count(), 238);
  EXPECT_EQ(f->ListBoxSense->Items()->Get(0), "1-AGCTGGCTCCATAACTTG");
  EXPECT_EQ(f->ListBoxAntiSense->Items()->Get(0), "TAGAGCACAGCTGTGCTT-451");
  const singlesequence::SearchRows engine = singlesequence::PairSearch(kExampleTemplate, ExampleConditions());
  EXPECT_EQ(Items(f->ListBoxSense), engine.sense_rows);
  EXPECT_EQ(Items(f->ListBoxAntiSense), engine.antisense_rows);
  EXPECT_EQ(f->Label26->Caption(), "238");
  EXPECT_EQ(f->Label27->Caption(), "238");
  EXPECT_TRUE(f->RadioSenseAS->Checked());
  EXPECT_TRUE(f->SmoothLabel3->Visible());
  EXPECT_TRUE(f->SmoothButton1->Visible());
  EXPECT_TRUE(f->SmoothButton2->Visible());
  EXPECT_TRUE(f->BtnPRIMERS->Down());  // left pressed after a search
  EXPECT_FALSE(f->ProgressBar1->Visible());
  EXPECT_EQ(f->ProgressBar1->Position(), f->ProgressBar1->Max());
  EXPECT_FALSE(ws.BusyCursor());
  EXPECT_GT(ws.KeepAliveCalls(), 1);
  EXPECT_TRUE(ws.Messages().empty());

  // "Only Sense" and "Only AntiSense" fill their own list; the counts say so.
  const struct {
    TSmoothButton* TForm23::*button;
    TListBox* TForm23::*filled;
    TListBox* TForm23::*emptied;
    TRadioButton* TForm23::*radio;
    Lines rows;
  } one_sided[] = {
      {&TForm23::SmoothButton1, &TForm23::ListBoxSense, &TForm23::ListBoxAntiSense, &TForm23::RadioSense,
       singlesequence::SenseOnlySearch(kExampleTemplate, ExampleConditions()).sense_rows},
      {&TForm23::SmoothButton2, &TForm23::ListBoxAntiSense, &TForm23::ListBoxSense, &TForm23::RadioASense,
       singlesequence::AntisenseOnlySearch(kExampleTemplate, ExampleConditions()).antisense_rows},
  };
  for (const auto& c : one_sided) {
    SCOPED_TRACE((f->*c.button)->Name());
    f->Panel5->Show();
    User::Click(f->*c.button);
    EXPECT_EQ(Items(f->*c.filled), c.rows);
    EXPECT_EQ((f->*c.emptied)->Count(), 0);
    EXPECT_TRUE((f->*c.radio)->Checked());
    EXPECT_FALSE(f->RadioSenseAS->Checked());
    EXPECT_FALSE(f->SmoothLabel3->Visible());
    EXPECT_FALSE(f->Panel5->Visible());
    EXPECT_FALSE(f->SmoothLabel4->Visible());
    EXPECT_EQ(f->Label26->Caption(), std::to_string(f->ListBoxSense->Count()));
    EXPECT_EQ(f->Label27->Caption(), std::to_string(f->ListBoxAntiSense->Count()));
    EXPECT_EQ((f->*c.filled)->Count(), static_cast<int>(c.rows.size()));
    EXPECT_FALSE(f->ProgressBar1->Visible());
  }
  // Every sense primer whole, also the last window before the last base.
  EXPECT_EQ(one_sided[0].rows.back().size(), one_sided[0].rows.back().find('-') + 1 + 18);

  // A pair drawn after them shows the map and the amplicon panel with its title.
  User::Click(f->BtnPRIMERS);
  User::SelectRow(f->ListBoxSense, 0);
  EXPECT_TRUE(f->Panel5->Visible());
  EXPECT_TRUE(f->Panel2->Visible());
  EXPECT_TRUE(f->SmoothLabel4->Visible());
}

// While a search runs, a second click on its button, a click on another
// button and typing into a box are dropped: the search runs once and the
// window ends as after that search alone.
TEST_F(SearchWindowTest, InputGivenDuringASearchIsDropped) {
  const struct {
    const char* name;
    std::function<void()> prepare;
    TControl* start;
    std::vector<TControl*> clicked;
  } searches[] = {
      {"pairs", [] {}, f->BtnPRIMERS, {f->BtnPRIMERS, f->SmoothButton1}},
      {"only sense", [this] { f->SmoothButton1->Show(); }, f->SmoothButton1, {f->SmoothButton1, f->BtnPRIMERS}},
      {"only antisense", [this] { f->SmoothButton2->Show(); }, f->SmoothButton2, {f->SmoothButton2, f->BtnPRIMERS}},
      {"a given primer",
       [this] {
         f->EditEnterPrimer->SetText("AGCTGGCTCCATAACTTG");
         ws.ExpectMessage("The primer can be sense.");
       },
       f->BtnPRIMERS, {f->BtnPRIMERS, f->ButtonFindS}},
      // The panel hides as the walk ends, before the input that came is taken in.
      {"the find panel",
       [this] {
         User::Click(f->BtnPRIMERS);
         User::Click(f->ButtonFindS);
         User::Type(f->EditFind, "TGGCTCCATAACTTG");
       },
       f->Image3, {f->ButtonFindS, f->BtnPRIMERS}},
  };
  LoadExample();
  const std::vector<TControl*>* clicks = nullptr;
  ws.on_pending_input = [&] {
    if (!clicks) return;
    for (TControl* c : *std::exchange(clicks, nullptr)) User::Click(c);
    User::Type(f->EditLengthS, "5");
  };
  for (const auto& s : searches) {
    SCOPED_TRACE(s.name);
    const auto run = [&](bool with_input) {
      Set(kExample);
      f->BtnPRIMERS->SetDown(false);
      s.prepare();
      if (with_input) clicks = &s.clicked;
      const int alive = ws.KeepAliveCalls();
      User::Click(s.start);
      EXPECT_EQ(clicks, nullptr) << "no input was given during the search";
      return std::pair(testing::WindowSnapshot(*f) + (f->BtnPRIMERS->Down() ? "down" : ""),
                       ws.KeepAliveCalls() - alive);
    };
    const auto alone = run(false);
    const int dropped = ws.DroppedInputs();
    const auto with_input = run(true);
    EXPECT_EQ(testing::SnapshotDifference(alone.first, with_input.first), "");
    EXPECT_EQ(with_input.second, alone.second);
    EXPECT_EQ(ws.DroppedInputs() - dropped, static_cast<int>(s.clicked.size()) + 1);
    EXPECT_FALSE(ws.BusyCursor());
  }
}

// The 42 sense and 58 antisense candidates of the example show when the other
// side has none; with neither, both messages come and both lists stay empty.
TEST_F(SearchWindowTest, APairSearchWithOneSideEmptyListsTheOtherSidesCandidates) {
  LoadExample();
  const struct {
    const char* name;
    const char* tm_s;
    const char* tm_as;
    Lines messages;
    int sense, antisense;
  } cases[] = {
      {"no antisense candidate", "48.0444444444444", "0", {kNoAntisense}, 42, 0},
      {"no sense candidate", "0", "48.0444444444444", {kNoSense}, 0, 58},
      {"neither", "0", "0", {kNoSense, kNoAntisense}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Set(kExample);
    f->TMUser->SetText(c.tm_s);
    f->TMUserAs->SetText(c.tm_as);
    f->SmoothLabel3->Show();
    for (const std::string& message : c.messages) ws.ExpectMessage(message);
    User::Click(f->BtnPRIMERS);
    EXPECT_EQ(f->ListBoxSense->Count(), c.sense);
    EXPECT_EQ(f->ListBoxAntiSense->Count(), c.antisense);
    EXPECT_EQ(f->Label26->Caption(), std::to_string(c.sense));
    EXPECT_EQ(f->Label27->Caption(), std::to_string(c.antisense));
    EXPECT_FALSE(f->SmoothLabel3->Visible());
    EXPECT_TRUE(ws.Leftovers().empty());
  }
}

TEST_F(SearchWindowTest, NoPairInRangeInBothLanguages) {
  LoadExample();
  for (const bool spanish : {false, true}) {
    SCOPED_TRACE(spanish ? "es" : "en");
    Spanish(spanish);
    Set(kExample);
    // Candidates on both sides, no pair of them 358 bases apart.
    f->EditLengthMin->SetText("358");
    f->EditLengthMax->SetText("358");
    MarkLists();
    f->SmoothLabel3->Show();
    ws.ExpectMessage(spanish ? kNoPairEs : kNoPair);
    User::Click(f->BtnPRIMERS);
    EXPECT_EQ(f->ListBoxSense->Count() + f->ListBoxAntiSense->Count(), 0);
    EXPECT_EQ(f->Label26->Caption(), "0");
    EXPECT_FALSE(f->SmoothLabel3->Visible());
  }
}

// A minimal segment of 0, or shorter than the primers, offers windows that
// would start before the first base or end after the last: none is listed.
TEST_F(SearchWindowTest, NoWindowBeforeTheFirstBaseOrAfterTheLast) {
  const std::string sequence = "ACGTTGCAAGCTTCGAGCTAGCATCGATCGGATC";
  const int n = static_cast<int>(sequence.size());
  for (const char* min : {"0", "3"}) {
    SCOPED_TRACE(std::string("Lmin ") + min);
    Load(sequence, sequence);
    Set(kEveryWindow);
    f->EditLengthMin->SetText(min);
    User::Click(f->BtnPRIMERS);
    ASSERT_GT(f->ListBoxSense->Count(), 0);
    for (int i = 0; i < f->ListBoxSense->Count(); ++i) {
      const auto sense = singlesequence::ParseSensePrimerItem(f->ListBoxSense->Items()->Get(i));
      const auto antisense = singlesequence::ParseAntisensePrimerItem(f->ListBoxAntiSense->Items()->Get(i));
      EXPECT_GE(sense.Position(), 1);
      EXPECT_GE(antisense.Position(), 1);
      EXPECT_LE(antisense.Position() + 6 - 1, n - 1);  // the window on the last base is not tried
      EXPECT_EQ(sense.primer.size(), 6u);
      EXPECT_EQ(antisense.primer.size(), 6u);
    }
  }
}

TEST_F(SearchWindowTest, AGivenPrimerInBothBranches) {
  const struct {
    const char* name;
    std::string typed;
    const char* message;
    const char* message_es;
    singlesequence::GivenPrimerBranch branch;
    std::size_t rows;
    const char* first_partner;
  } cases[] = {
      // The example's first sense window, at 1.
      {"sense, typed in lower case", "agctggctccataacttg", "The primer can be sense.",
       "El primer introducido puede ser de tipo sentido", singlesequence::GivenPrimerBranch::kSense, 5,
       "GCTGTGCTTCCAATCTTG-442"},
      // The reverse complement of the template at 600..617.
      {"antisense", SearchTextReverseComplement(std::string(kExampleTemplate).substr(599, 18)),
       "The primer can be AntiSense.", "El primer introducido puede ser de tipo AntiSentido",
       singlesequence::GivenPrimerBranch::kAntisense, 7, "139-CCTGATGCTACTCCTATC"},
  };
  for (const bool spanish : {false, true}) {
    Spanish(spanish);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (spanish ? " (es)" : " (en)"));
      LoadExample();
      Set(kExample);
      f->EditLengthS->SetText("22");
      f->EditLengthAS->SetText("22");
      f->EditEnterPrimer->SetText(c.typed);
      f->SmoothButton1->Show();
      f->SmoothButton2->Show();
      MarkLists();
      ws.ExpectMessage(spanish ? c.message_es : c.message);
      User::Click(f->BtnPRIMERS);
      const std::string upper = UpperCase(c.typed);
      EXPECT_EQ(f->EditEnterPrimer->Text(), upper);
      EXPECT_EQ(f->EditLengthS->Text(), "18");
      EXPECT_EQ(f->EditLengthAS->Text(), "18");
      const singlesequence::GivenPrimerRows engine =
          singlesequence::GivenPrimerSearch(kExampleTemplate, upper, ExampleConditions());
      ASSERT_EQ(engine.branch, c.branch);
      ASSERT_EQ(engine.site, c.branch == singlesequence::GivenPrimerBranch::kSense ? 1 : 600);
      EXPECT_EQ(Items(f->ListBoxSense), engine.sense_rows);
      EXPECT_EQ(Items(f->ListBoxAntiSense), engine.antisense_rows);
      // Every row pairs the typed primer at its site with a partner.
      const bool sense = c.branch == singlesequence::GivenPrimerBranch::kSense;
      ASSERT_EQ(f->ListBoxSense->Count(), static_cast<int>(c.rows));
      EXPECT_EQ((sense ? f->ListBoxAntiSense : f->ListBoxSense)->Items()->Get(0), c.first_partner);
      for (int i = 0; i < f->ListBoxSense->Count(); ++i) {
        const std::string row = (sense ? f->ListBoxSense : f->ListBoxAntiSense)->Items()->Get(i);
        EXPECT_EQ(row, sense ? "1-" + upper : upper + "-600");
      }
      EXPECT_EQ(f->Label26->Caption(), std::to_string(engine.sense_rows.size()));
      EXPECT_EQ(f->Label27->Caption(), std::to_string(engine.antisense_rows.size()));
      EXPECT_TRUE(f->RadioSenseAS->Checked());
      EXPECT_TRUE(f->SmoothLabel3->Visible());
      EXPECT_FALSE(f->SmoothButton1->Visible());
      EXPECT_FALSE(f->SmoothButton2->Visible());
      EXPECT_FALSE(f->ProgressBar1->Visible());
    }
  }
}

TEST_F(SearchWindowTest, AGivenPrimerNotInTheSequenceOrWithoutPartners) {
  const struct {
    const char* name;
    const char* typed;
    const char* min;
    const char* max;
    Lines messages;
  } cases[] = {
      {"not in the sequence", "ACGTACGTAAAAAAAAAA", "450", "500", {"The entered primer is not in the sequence"}},
      {"with other characters", "AGCTGG CTCCATAACTTG", "450", "500", {"The entered primer is not in the sequence"}},
      {"sense without partner", "AGCTGGCTCCATAACTTG", "20", "21",
       {"The primer can be sense.",
        "Using that primer as sense, no pair of primers were found in the sequence with these conditions. Increase "
        "the distance of the PCR product"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadExample();
    Set(kExample);
    f->EditLengthMin->SetText(c.min);
    f->EditLengthMax->SetText(c.max);
    f->EditEnterPrimer->SetText(c.typed);
    MarkLists();
    f->SmoothLabel3->Show();
    for (const std::string& message : c.messages) ws.ExpectMessage(message);
    User::Click(f->BtnPRIMERS);
    EXPECT_EQ(f->ListBoxSense->Count() + f->ListBoxAntiSense->Count(), 0);
    EXPECT_EQ(f->Label26->Caption(), "0");
    EXPECT_EQ(f->Label27->Caption(), "0");
    EXPECT_FALSE(f->SmoothLabel3->Visible());
    EXPECT_TRUE(ws.Leftovers().empty());
  }
}

// A sequence typed into the display, with no paste behind it, is checked,
// cleaned and searched.
TEST_F(SearchWindowTest, ATypedSequenceIsSearched) {
  Set(kExample);
  f->RichEdit1->SetText("");
  f->Label1->SetCaption("");
  User::Type(f->RichEdit2, AsPasted(kExampleTemplate));
  User::Click(f->BtnPRIMERS);
  EXPECT_EQ(f->Label1->Caption(), "Nucleotide");
  EXPECT_EQ(f->RichEdit1->Text(), kExampleTemplate);
  EXPECT_EQ(f->ListBoxSense->Count(), 238);
  EXPECT_EQ(f->ListBoxAntiSense->Items()->Get(0), "TAGAGCACAGCTGTGCTT-451");
}

TEST_F(SearchWindowTest, TheBarRunsOnceAcrossThePairSearchAndTheListsFilling) {
  LoadExample();
  Set({"6", "6", "50", "50", "Basic", "9", "9", "20", "200", "18", "100", "18", "100"});
  testing::SearchBarMoments moments(ws, f->ProgressBar1, f->ListBoxSense, f->ListBoxAntiSense);
  // The second search starts from the start again, not where the first ended.
  for (const char* search : {"first", "second"}) {
    SCOPED_TRACE(search);
    moments.Clear();
    User::Click(f->BtnPRIMERS);
    ASSERT_GT(f->ListBoxAntiSense->Count(), 100000);
    moments.ExpectTheBarRanOnce();
  }
}

TEST_F(SearchWindowTest, ASearchCutByTheRowBudgetSaysSo) {
  LoadExample();
  Set(kExample);
  for (const bool spanish : {false, true}) {
    SCOPED_TRACE(spanish ? "es" : "en");
    Spanish(spanish);
    bool busy_while_searching = false;
    f->SearchRowBudget = [&] {
      busy_while_searching = ws.BusyCursor() && f->ProgressBar1->Visible();
      return RowBudget(2000);
    };
    // The message counts the rows listed; the lists stay in step.
    const singlesequence::SearchRows engine =
        singlesequence::PairSearch(kExampleTemplate, ExampleConditions(), {}, RowBudget(2000));
    ASSERT_TRUE(engine.budget_spent);
    ws.ExpectMessage(RowBudgetMessage(engine.sense_rows.size(), spanish));
    User::Click(f->BtnPRIMERS);
    EXPECT_TRUE(busy_while_searching);
    EXPECT_FALSE(ws.BusyCursor());
    EXPECT_EQ(Items(f->ListBoxSense), engine.sense_rows);
    EXPECT_EQ(Items(f->ListBoxAntiSense), engine.antisense_rows);
    EXPECT_GT(f->ListBoxSense->Count(), 0);
  }
}

// Under `ulimit -v` a search that asks for more rows than the process may hold
// ends with the rows found so far and the note, whether the budget stops it or
// an allocation fails first (a budget far above the limit), in every search.
TEST_F(SearchWindowTest, UnderAnAddressLimitEverySearchStopsWithItsRowsAndSaysSo) {
  if (!testing::kAddressLimitsWork) GTEST_SKIP() << "no address limit under the address sanitizer";
  constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
  std::mt19937 rng(5);
  // 10 kb with amplified lengths 1 .. 10,000: tens of millions of pairs. The
  // other searches list a row per window at most: 3 Mb fill a small room.
  const std::string pairs_template = singlesequence::test_support::RandomSequence(rng, 10000);
  const std::string long_template = singlesequence::test_support::RandomSequence(rng, 3'000'000);
  const Boxes every_pair = {"20", "20", "50", "50", "Basic", "99", "99", "1", "10000", "50", "1000", "50", "1000"};
  Boxes every_window = every_pair;
  every_window.min = "20";
  every_window.max = "2900000";
  const std::function<RowBudget()> unlimited = [] { return RowBudget(std::uint64_t{1} << 62); };
  const struct {
    const char* name;
    const std::string& sequence;
    const Boxes& boxes;
    bool spanish;
    std::uint64_t room;
    std::function<RowBudget()> budget;  // none: the window's own
    std::function<void()> start;
  } cases[] = {
      {"pair search stopped by its budget", pairs_template, every_pair, false, 512 * kMiB, nullptr,
       [&] { User::Click(f->BtnPRIMERS); }},
      {"pair search out of memory", pairs_template, every_pair, true, 256 * kMiB, unlimited,
       [&] { User::Click(f->BtnPRIMERS); }},
      {"only sense out of memory", long_template, every_window, false, 192 * kMiB, unlimited,
       [&] { User::Click(f->SmoothButton1); }},
      {"only antisense out of memory", long_template, every_window, false, 192 * kMiB, unlimited,
       [&] { User::Click(f->SmoothButton2); }},
      {"from a given primer out of memory", long_template, every_window, false, 192 * kMiB, unlimited,
       [&] {
         f->EditEnterPrimer->SetText(long_template.substr(0, 20));
         User::Click(f->BtnPRIMERS);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.sequence, c.sequence);
    Set(c.boxes);
    Spanish(c.spanish);
    if (c.budget) f->SearchRowBudget = c.budget;
    const testing::ChildOutcome child = testing::RunWithAddressRoom(c.room, [&] {
      c.start();
      const std::string last = ws.Messages().empty() ? "(none)" : ws.Messages().back().text;
      return last + "|" + std::to_string(f->ListBoxSense->Count()) + "|" + std::to_string(f->ListBoxAntiSense->Count());
    });
    ASSERT_TRUE(child.exited) << "the child was killed by signal " << child.signal;
    ASSERT_EQ(child.exit_code, 0) << child.report;
    const auto bar = child.report.find('|');
    const int sense = std::stoi(child.report.substr(bar + 1));
    const int antisense = std::stoi(child.report.substr(child.report.rfind('|') + 1));
    EXPECT_GT(std::max(sense, antisense), 0);
    EXPECT_EQ(child.report.substr(0, bar), RowBudgetMessage(static_cast<std::uint64_t>(std::max(sense, antisense)), c.spanish));
  }
  // The children's message boxes were answered there; this process saw none.
  ws.ClearRecords();
}

// A box the search cannot read reaches the error box before anything changes;
// a search that does not read it runs.
TEST_F(SearchWindowTest, ABadBoxStopsOnlyTheSearchesThatReadIt) {
  LoadExample();
  Set(kExample);
  Force(f->TMVarAs, "x");
  MarkLists();
  f->BtnPRIMERS->SetDown(false);
  ws.ExpectError("'x' is not a valid floating point value");
  User::Click(f->BtnPRIMERS);
  EXPECT_TRUE(ListsMarked());
  EXPECT_FALSE(f->ProgressBar1->Visible());
  EXPECT_FALSE(ws.BusyCursor());

  User::Click(f->SmoothButton1);
  EXPECT_GT(f->ListBoxSense->Count(), 0);

  Force(f->EditLengthMax, "5OO");
  MarkLists();
  ws.ExpectError("'5OO' is not a valid integer value");
  User::Click(f->SmoothButton2);
  EXPECT_TRUE(ListsMarked());
}

// Rows cut from a template that holds a character beyond ASCII show it whole.
TEST_F(SearchWindowTest, RowsKeepCharactersBeyondAscii) {
  const std::string sequence = "ACGT\u00c6ACGTTGCAACGTAGCTAGCTTT";
  Load(sequence, sequence);
  Set(kEveryWindow);
  f->EditLengthMax->SetText("20");
  User::Click(f->SmoothButton1);
  ASSERT_GT(f->ListBoxSense->Count(), 1);
  EXPECT_EQ(f->ListBoxSense->Items()->Get(0), "1-ACGT\u00c6A");
  EXPECT_EQ(f->ListBoxSense->Items()->Get(1), "2-CGT\u00c6AC");
}

// ---------------------------------------------------------------- the frame is the sequence

// The conditions of kEveryWindow as a search reads them.
singlesequence::SingleSequenceConditions EveryWindowConditions() {
  singlesequence::SingleSequenceConditions c;
  c.sense_length = 6;
  c.antisense_length = 6;
  c.min_amplified = 0;
  c.max_amplified = 30;
  c.gc_target = 50;
  c.gc_tolerance = 50;
  c.tm_sense = 18;
  c.tm_sense_tolerance = 100;
  c.tm_antisense = 18;
  c.tm_antisense_tolerance = 100;
  c.formula = singlesequence::TmFormula::kBasic;
  c.repeats = singlesequence::RepeatLimitsFromEdits(9, "9", 9);
  return c;
}

// Whatever way the sequence came in (the example, a paste, an open) and
// however the user changed the frame since (typing over it, cutting from it),
// every search reads what the frame shows, and the length beside it follows
// each change at once.
TEST_F(SearchWindowTest, EverySearchReadsTheFrameAsTheUserLeftIt) {
  const std::string typed = "GATTACAGGCTTACCGATCGGCATTAGCCTAGGACT";
  const std::string file = ::testing::TempDir() + "quenvar_frame_search.vxl";
  {
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < 16; ++i) out << "\r\n";
    out << kExampleTemplate << "\r\n";
  }
  enum class Entry { kExample, kPaste, kOpen };
  enum class Edit { kTypeOver, kCutTheTail };
  enum class Search { kPairs, kSense, kAntisense, kGivenPrimer };
  for (const Entry entry : {Entry::kExample, Entry::kPaste, Entry::kOpen}) {
    for (const Edit edit : {Edit::kTypeOver, Edit::kCutTheTail}) {
      for (const Search search : {Search::kPairs, Search::kSense, Search::kAntisense, Search::kGivenPrimer}) {
        SCOPED_TRACE(::testing::Message() << "entry " << static_cast<int>(entry) << ", edit " << static_cast<int>(edit)
                                        << ", search " << static_cast<int>(search));
        switch (entry) {
          case Entry::kExample:
            ws.ExpectMessage(
                "This is a sequence of 1054 nucleotides. Primer conditions are fixed in the example. Click the "
                "button: Find Pairs of Primers to see the results.");
            User::Click(f->ButtonExample);
            break;
          case Entry::kPaste:
            ws.SetClipboardText(AsPasted(kExampleTemplate));
            User::PressKeys(f->RichEdit2, "Ctrl+V");
            break;
          case Entry::kOpen:
            ws.ExpectOpenFile(file);
            User::Click(f->ButtonABRIR);
            break;
        }
        ASSERT_EQ(FuncionQuitaEspaciosNumeros(f->RichEdit1->Text()), kExampleTemplate);
        std::string bases;
        if (edit == Edit::kTypeOver) {
          User::Type(f->RichEdit2, typed);
          bases = typed;
        } else {
          // From the 37th base of the sequence line to the end of the text.
          const Lines& lines = f->RichEdit2->Lines()->Lines();
          const int from = static_cast<int>(lines[0].size() + lines[1].size() + 2 + 36);
          f->RichEdit2->SetSelStart(from);
          f->RichEdit2->SetSelLength(1054 - 36);
          User::PressKeys(f->RichEdit2, "Ctrl+X");
          bases = std::string(kExampleTemplate).substr(0, 36);
        }
        EXPECT_EQ(f->SmoothLabelLength->Caption.Text(), "Sequence length= 36");
        EXPECT_TRUE(f->FrameEdited());

        Set(kEveryWindow);
        singlesequence::SingleSequenceConditions conditions = EveryWindowConditions();
        singlesequence::SearchRows rows;
        TControl* button = f->BtnPRIMERS;
        switch (search) {
          case Search::kPairs:
            rows = singlesequence::PairSearch(bases, conditions);
            break;
          case Search::kSense:
            rows = singlesequence::SenseOnlySearch(bases, conditions);
            button = f->SmoothButton1;
            break;
          case Search::kAntisense:
            rows = singlesequence::AntisenseOnlySearch(bases, conditions);
            button = f->SmoothButton2;
            break;
          case Search::kGivenPrimer:
            f->EditEnterPrimer->SetText(bases.substr(0, 6));
            rows = singlesequence::GivenPrimerSearch(bases, bases.substr(0, 6), conditions);
            break;
        }
        for (const singlesequence::SearchMessage m : rows.messages) ws.ExpectMessage(singlesequence::SearchMessageText(m, false));
        User::Click(button);
        EXPECT_EQ(f->RichEdit1->Text(), bases);
        EXPECT_FALSE(f->FrameEdited());
        EXPECT_EQ(Items(f->ListBoxSense), rows.sense_rows);
        EXPECT_EQ(Items(f->ListBoxAntiSense), rows.antisense_rows);
        EXPECT_FALSE(rows.sense_rows.empty() && rows.antisense_rows.empty());
        EXPECT_EQ(f->SmoothLabelLength->Caption.Text(), "Sequence length= 36");
        EXPECT_EQ(f->Label26->Caption(), std::to_string(rows.sense_rows.size()));
        EXPECT_EQ(f->Label27->Caption(), std::to_string(rows.antisense_rows.size()));
        EXPECT_TRUE(ws.Leftovers().empty());
        EXPECT_TRUE(ws.Failures().empty());
        f->EditEnterPrimer->SetText("");
      }
    }
  }
  std::filesystem::remove(file);
}

// The length follows the frame as typed: only what the search will take as
// bases counts (no ruler digits, blanks, ticks or title line).
TEST(TypedBaseCount, CountsWhatTheCleaningKeeps) {
  const struct {
    const char* text;
    std::int64_t count;
  } cases[] = {
      {"", 0},
      {"acgt", 4},
      {"1       10\r\n|        |\r\nACGTACGTAC", 10},
      {">seq one ACGT\nAC GT\n12", 4},
      {"AC\r>no title\rGT", 4},
      {"A\tC\vG|T\xC2\xB7" "A", 5},
      {"\xC3\x91" "AC", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(singlesequence::TypedBaseCount(c.text), c.count);
  }
}

// ---------------------------------------------------------------- conditions read from their boxes

// The G+C count of a window, and whether it is one base repeated (which the
// run filter of limit 9 rejects in a window of 10).
int GcCount(const std::string& window) {
  int n = 0;
  for (const char c : window) n += c == 'G' || c == 'C';
  return n;
}
bool OneBaseRepeated(const std::string& window) { return window.find_first_not_of(window[0]) == std::string::npos; }

// Windows of 10 bases under the Basic formula with a Tm tolerance that lets
// every one pass and repeat limits that no window reaches: the %GC tolerance
// alone decides. Every other box holds a number that would decide otherwise.
TEST_F(SearchWindowTest, TheGcToleranceBoxDecidesWhichWindowsPass) {
  const std::string s = kExampleTemplate;
  const int n = static_cast<int>(s.size());
  const int len = 10, lmin = 20, lmax = 40;
  Load(s, s);
  Set({"10", "10", "50", "0", "Basic", "9", "9", "20", "40", "30", "100", "30", "100"});
  const struct {
    const char* tolerance;
    std::set<int> gc;  // the G+C counts of 10 bases within 50 % +- tolerance
  } cases[] = {{"0", {5}}, {"10", {4, 5, 6}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("tolerance ") + c.tolerance);
    Force(f->EdRangeGC, c.tolerance);
    const auto passes = [&](int p) {
      const std::string w = s.substr(static_cast<std::size_t>(p - 1), len);
      return static_cast<int>(w.size()) == len && c.gc.count(GcCount(w)) && !OneBaseRepeated(w);
    };
    std::vector<int> one_sided;  // both one-sided searches try windows 1 .. n - len
    for (int p = 1; p <= n - len; ++p) {
      if (passes(p)) one_sided.push_back(p);
    }
    std::vector<std::pair<int, int>> pairs;
    for (int ps = 1; ps <= n - lmin + 1; ++ps) {
      if (!passes(ps)) continue;
      for (int pa = lmin; pa <= n - len; ++pa) {
        if (!passes(pa)) continue;
        const int amplified = pa - ps + len;
        if (amplified > lmax) break;
        if (amplified >= lmin) pairs.emplace_back(ps, pa);
      }
    }
    ASSERT_FALSE(pairs.empty());

    std::vector<int> sense, antisense;
    User::Click(f->SmoothButton1);
    for (const auto& row : Items(f->ListBoxSense)) sense.push_back(singlesequence::ParseSensePrimerItem(row).Position());
    EXPECT_EQ(sense, one_sided);
    User::Click(f->SmoothButton2);
    for (const auto& row : Items(f->ListBoxAntiSense)) {
      antisense.push_back(singlesequence::ParseAntisensePrimerItem(row).Position());
    }
    EXPECT_EQ(antisense, one_sided);
    User::Click(f->BtnPRIMERS);
    std::vector<std::pair<int, int>> listed;
    ASSERT_EQ(f->ListBoxSense->Count(), f->ListBoxAntiSense->Count());
    for (int i = 0; i < f->ListBoxSense->Count(); ++i) {
      listed.emplace_back(singlesequence::ParseSensePrimerItem(f->ListBoxSense->Items()->Get(i)).Position(),
                          singlesequence::ParseAntisensePrimerItem(f->ListBoxAntiSense->Items()->Get(i)).Position());
    }
    EXPECT_EQ(listed, pairs);
  }
}

// The antisense Tm tolerance of the pair search is a double. Under "Basic" an
// 18-base window with 10 G or C has a Tm of exactly 56; 55.9 + 0.1 and
// 56.1 - 0.1 in double stop short of 56, where 0.1 held in single precision
// (0.100000001...) would reach it; 0.11 reaches it either way.
TEST_F(SearchWindowTest, TheAntisenseTmToleranceIsHeldInDoublePrecision) {
  const struct {
    const char* target;
    const char* tolerance;
    bool listed;
  } cases[] = {{"55.9", "0.1", false}, {"56.1", "0.1", false}, {"55.9", "0.11", true}};
  LoadExample();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.target) + " +- " + c.tolerance);
    Set({"18", "18", "50", "50", "Basic", "9", "9", "450", "500", "56", "100", "56", "100"});
    Force(f->TMUserAs, c.target);
    Force(f->TMVarAs, c.tolerance);
    if (!c.listed) ws.ExpectMessage(kNoAntisense);
    User::Click(f->BtnPRIMERS);
    EXPECT_EQ(f->ListBoxAntiSense->Count() > 0, c.listed);
    for (const auto& row : Items(f->ListBoxAntiSense)) {
      const std::string primer = singlesequence::ParseAntisensePrimerItem(row).primer;
      EXPECT_EQ(GcCount(primer), 10) << row;
    }
    EXPECT_TRUE(ws.Leftovers().empty());
  }
}

}  // namespace
}  // namespace quenvar
