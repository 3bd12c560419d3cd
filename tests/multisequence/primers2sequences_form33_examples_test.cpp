// Tests of the main window's example sets on the headless widgetset: each loader's
// end state (records, file list, conditions, labels, message) in English and
// Spanish, with "." and "," decimals, and when its message comes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "multisequence/example_sets.h"
#include "multisequence/primers2sequences_form33.h"
#include "singlesequence/primers_form23.h"
#include "support/headless_fixture.h"

namespace quenvar {
namespace {

using Lines = std::vector<std::string>;
using headless::HeadlessUser;

// The condition boxes: length, %GC, +-%GC, target Tm, +-Tm, formula, mononucleotide
// and dinucleotide limits.
struct Boxes {
  std::string length, gc, gc_range, tm, tm_range, formula, mono, dint;
  bool operator==(const Boxes&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Boxes& b) {
  return os << "{" << b.length << ", " << b.gc << ", " << b.gc_range << ", " << b.tm << ", " << b.tm_range << ", "
            << b.formula << ", " << b.mono << ", " << b.dint << "}";
}

struct ExampleRow {
  const char* name;
  TButton* TForm33::*button;
  ExampleSetId set;
  Lines file_names;
  // The boxes when the loader ends, with the target Tm written with a full stop.
  Boxes end;
  const char* english;  // the message, none for the hidden set
  const char* spanish;
  bool message_after_conditions;
  bool hides_progress_bar;
};

const ExampleRow kRows[] = {
    {"SNP Alleles", &TForm33::Button2, ExampleSetId::kSnpAlleles, {"CLRPA", "CLRPB"},
     {"18", "60", "10", "57.6", "5", "Basic", "2", "1"},
     "Compared to CLRPA, the sequence CLRPB has 2 SNPs (single nucleotide polymorphism). Primer conditions were "
     "already fixed; just press the green button of function: Find unique/identical primers. ",
     "Comparado con CLRPA, la secuencia CLRPB de tiene 2 polimorfismos de base única.Los valores de las "
     "condiciones del primer ya están fijados; solo haga click en el botón verde de función: cebadores "
     "idénticos/únicose. ",
     false, false},
    {"Species", &TForm33::Button6, ExampleSetId::kSpecies, {"Rat_CLRP", "CHO_CLRP", "Human_CLRP"},
     {"18", "50", "2", "54", "2", "Basic", "2", "1"},
     "These are 3 orthologous sequences of the gene CLRP isolated from Rattus norvegicus, Chinese Hamster Ovary "
     "cells and Human. The primer conditions are already fixed. Just click the button of the function: Find "
     "unique/identical primers",
     "Estas son 3 secuencias ortólogas de del gen CLRP aislado de Rattus norvergicus, células de ovario de "
     "Hamster y Humana. Ya se han incorporado valores de las condiciones del primer. Solo haga click el botón de "
     "la función: Encontar primers idénticos/unicos",
     false, true},
    {"InsertionDeletion", &TForm33::Button3, ExampleSetId::kInsertionDeletion, {"Seq1", "Ins", "Del"},
     {"20", "60", "0", "64", "2", "Basic", "2", "2"},
     "Seq1 is a sequence of 1054 nucleotides. The Del sequence is identical to Seq1 but with a delection of 1 "
     "nucleotide. The Ins sequence is identical to Seq1 with 1 nt insertion. The primer conditions are already "
     "fixed. Just click Find primers that detect length polymorphism",
     "Seq1 es una secuencia de 1054 nucleotidos. La secuencia Del es idéntica a Seq1 pero con una delección de 1 "
     "nucleótido. La secuencia Ins es como Seq1 pero con una inserción de 1 nucleótido. Los valores de las "
     "condiciones del primer ya están incluidas. Haga click en el botón Encontar primers que detectan "
     "polimorfismo de longitud",
     false, false},
    {"Triplet expansion", &TForm33::Button5, ExampleSetId::kTripletExpansion, {"Huntingtin1288", "Huntingtin1351"},
     {"18", "50", "2", "54", "2", "Basic", "2", "1"},
     "The two sequences contain the initial nucleotides of the coding sequence of the Huntingtin mRNA. The "
     "sequence 1351 has a triplet nucleotide repeat expansion (63 nt insertion). The values of primer conditions "
     "are already fixed. Just press Find primers that detect length polymorphism.",
     "Las dos secuencias contienen los nucleótidos iniciales de la secuencia codificante del RNAm de la "
     "Huntingtina. La  secuencia 1351 contiene una expansión de repetición de tripletes de nucleótidos "
     "(inserción de 63 nt). Los valores de las condiciones del primer ya se han incluido. Apriete al botón "
     "encontar primers que detectan polimorfismo de longitud.",
     true, false},
    // The hidden set: no conditions and no message; the boxes keep what Clear all leaves.
    {"Divergent", &TForm33::Button1, ExampleSetId::kDivergent, {"Seq1", "Seq2", "Seq3", "Seq4", "Seq5", "Seq6"},
     {"0", "0", "0", "0", "0", "Basic", "1", "1"},
     nullptr, nullptr, false, false},
};

class MainWindowExamplesTest : public testing::HeadlessTest {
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

  static Boxes BoxesOf(TForm33* f) {
    return {f->EditLengthS->Text(), f->EditGCS->Text(), f->EdRangeGC->Text(), f->TMUser->Text(),
            f->TMvar->Text(),       f->ComboTM->Text(), f->EditRepeat->Text(), f->EditRepeatDint->Text()};
  }

  // Clicks the row's button as the user does; the hidden set's button is clicked
  // by code, as nothing shows it.
  static void Load(TForm33* form, const ExampleRow& row) {
    TButton* button = form->*row.button;
    if (button->Visible()) HeadlessUser::Click(button);
    else button->Click();
  }
};

TEST_F(MainWindowExamplesTest, EachLoaderEndsInItsStateInBothLanguagesAndDecimals) {
  for (const bool spanish : {false, true}) {
    for (const char separator : {'.', ','}) {
      for (const ExampleRow& row : kRows) {
        SCOPED_TRACE(std::string(row.name) + (spanish ? " Es " : " En ") + separator);
        FormatSettings().DecimalSeparator = separator;
        TForm33* form = Open();
        if (spanish) HeadlessUser::Click(form->BitEspanol);
        // Whatever the window held goes, a box that is no number included.
        form->REsecuence->Lines()->Add("Old>ACGT<");
        form->ListFiles->Items()->Add("Old");
        form->LBSame->Items()->Add("Old row");
        form->EditGCS->SetText("abc");
        form->TMUser->SetText("x");
        form->ProgressBar1->Show();
        const std::string message = row.english ? (spanish ? row.spanish : row.english) : "";
        ws.ClearRecords();
        if (!message.empty()) ws.ExpectMessage(message);

        // When the message comes: the boxes are written before it or after it.
        std::size_t messages_at_length = 0;
        const TNotifyEvent length_rule = form->EditLengthS->OnChange;
        form->EditLengthS->OnChange = [&](TObject* sender) {
          if (form->EditLengthS->Text() == row.end.length) messages_at_length = ws.Messages().size();
          if (length_rule) length_rule(sender);
        };
        Load(form, row);

        const ExampleSet& set = GetExampleSet(row.set);
        Lines records;
        for (const ExampleRecord& r : set.records) records.push_back(r.name + ">" + r.sequence + "<");
        EXPECT_EQ(form->REsecuence->Lines()->Lines(), records);
        EXPECT_EQ(form->ListFiles->Items()->Lines(), row.file_names);
        EXPECT_TRUE(form->ListFiles->Visible());
        EXPECT_TRUE(form->LabelFile->Visible());
        EXPECT_TRUE(form->SmoothLabelLength->Visible());
        EXPECT_EQ(form->SmoothLabelLength->Caption.Text(),
                  "Number of sequences: " + std::to_string(row.file_names.size()));
        EXPECT_EQ(form->ProgressBar1->Visible(), !row.hides_progress_bar);

        EXPECT_EQ(form->LBSame->Count(), 0);
        Boxes expected = row.end;
        for (char& c : expected.tm) c = c == '.' ? separator : c;
        EXPECT_EQ(BoxesOf(form), expected);

        if (message.empty()) {
          EXPECT_TRUE(ws.Messages().empty());
        } else {
          ASSERT_EQ(ws.Messages().size(), 1u);
          EXPECT_EQ(ws.Messages()[0].caption, "Quenvar");
          EXPECT_EQ(ws.Messages()[0].buttons, ws::MessageButtons::Ok);
          if (row.end.length != "0") {
            EXPECT_EQ(messages_at_length, row.message_after_conditions ? 0u : 1u);
          }
        }
      }
    }
  }
}

// A paste after an example is numbered after the listed sequences, whatever their
// names: after the three species it is Seq4.
TEST_F(MainWindowExamplesTest, PasteAfterSpeciesIsSeq4) {
  TForm33* form = Open();
  ws.ExpectMessage(kRows[1].english);
  HeadlessUser::Click(form->Button6);
  ws.SetClipboardText("acgtacgtac");
  HeadlessUser::PressKeys(form->REsecuence, "Ctrl+V");
  EXPECT_EQ(form->ListFiles->Items()->Lines(), (Lines{"Rat_CLRP", "CHO_CLRP", "Human_CLRP", "Seq4"}));
  EXPECT_EQ(form->REsecuence->Lines()->Lines().back(), "Seq4>ACGTACGTAC<");
}

// The search each message names, run from the window on the loaded set, finds
// what the message announces: unique and identical primers for the SNP alleles and
// the species, length-polymorphism pairs across the indels and the expansion.
TEST_F(MainWindowExamplesTest, EachSetsSearchFindsWhatItsMessageAnnounces) {
  struct SearchRow {
    const ExampleRow& example;
    bool length_polymorphism;
    int rows_a, rows_b;      // LBSame and LBDifferent, or LBSEQ and nothing
    const char* first_pair;  // the first LBSEQ row
  };
  const SearchRow rows[] = {
      {kRows[0], false, 2718, 47, nullptr},
      {kRows[1], false, 387, 1083, nullptr},
      {kRows[2], true, 7560, 0, "Seq1>=490-Ins>=491"},
      {kRows[3], true, 2340, 0, "Huntingtin1288>=413-Huntingtin1351>=476"},
  };
  TForm33* form = Open();
  for (const SearchRow& row : rows) {
    SCOPED_TRACE(row.example.name);
    ws.ExpectMessage(row.example.english);
    Load(form, row.example);
    ws.ClearRecords();
    HeadlessUser::Click(row.length_polymorphism ? form->BtnFindLP : form->BtnPRIMERS);
    EXPECT_TRUE(ws.Messages().empty());
    if (row.length_polymorphism) {
      EXPECT_TRUE(form->PanelDelIn->Visible());
      ASSERT_EQ(form->LBSEQ->Count(), row.rows_a);
      EXPECT_EQ(form->ListBoxSense->Count(), row.rows_a);
      EXPECT_EQ(form->LBSEQ->Items()->Get(0), row.first_pair);
    } else {
      EXPECT_EQ(form->LBSame->Count(), row.rows_a);
      EXPECT_EQ(form->LBDifferent->Count(), row.rows_b);
    }
  }
}

}  // namespace
}  // namespace quenvar
