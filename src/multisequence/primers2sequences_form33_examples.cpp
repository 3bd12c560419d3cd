// Multi-sequence comparison window: the example sets. Each loader empties the
// window, writes its set's records and names, sets the conditions that suit it
// box by box (the change rules run after each write) and says which search to run.
#include "multisequence/example_sets.h"
#include "multisequence/primers2sequences_form33.h"

namespace quenvar {

namespace {

// Both texts are set by position, English first and then Spanish. Swapping them still compiles and
// shows each user the other language.
struct ExampleMessage {
  const char* english;
  const char* spanish;
};

// The texts are the program's own, typos and trailing blanks included.
constexpr ExampleMessage kSnpAllelesMessage = {
    "Compared to CLRPA, the sequence CLRPB has 2 SNPs (single nucleotide polymorphism). Primer conditions were "
    "already fixed; just press the green button of function: Find unique/identical primers. ",
    "Comparado con CLRPA, la secuencia CLRPB de tiene 2 polimorfismos de base única.Los valores de las "
    "condiciones del primer ya están fijados; solo haga click en el botón verde de función: cebadores "
    "idénticos/únicose. "};
constexpr ExampleMessage kSpeciesMessage = {
    "These are 3 orthologous sequences of the gene CLRP isolated from Rattus norvegicus, Chinese Hamster Ovary "
    "cells and Human. The primer conditions are already fixed. Just click the button of the function: Find "
    "unique/identical primers",
    "Estas son 3 secuencias ortólogas de del gen CLRP aislado de Rattus norvergicus, células de ovario de Hamster "
    "y Humana. Ya se han incorporado valores de las condiciones del primer. Solo haga click el botón de la "
    "función: Encontar primers idénticos/unicos"};
// The figures quoted here (1054 nucleotides, 1 nt) are literals, not computed from the set, so a
// change to the kInsertionDeletion records needs both texts changed too.
constexpr ExampleMessage kInsertionDeletionMessage = {
    "Seq1 is a sequence of 1054 nucleotides. The Del sequence is identical to Seq1 but with a delection of 1 "
    "nucleotide. The Ins sequence is identical to Seq1 with 1 nt insertion. The primer conditions are already "
    "fixed. Just click Find primers that detect length polymorphism",
    "Seq1 es una secuencia de 1054 nucleotidos. La secuencia Del es idéntica a Seq1 pero con una delección de 1 "
    "nucleótido. La secuencia Ins es como Seq1 pero con una inserción de 1 nucleótido. Los valores de las "
    "condiciones del primer ya están incluidas. Haga click en el botón Encontar primers que detectan "
    "polimorfismo de longitud"};
constexpr ExampleMessage kTripletExpansionMessage = {
    "The two sequences contain the initial nucleotides of the coding sequence of the Huntingtin mRNA. The "
    "sequence 1351 has a triplet nucleotide repeat expansion (63 nt insertion). The values of primer conditions "
    "are already fixed. Just press Find primers that detect length polymorphism.",
    "Las dos secuencias contienen los nucleótidos iniciales de la secuencia codificante del RNAm de la "
    "Huntingtina. La  secuencia 1351 contiene una expansión de repetición de tripletes de nucleótidos "
    "(inserción de 63 nt). Los valores de las condiciones del primer ya se han incluido. Apriete al botón "
    "encontar primers que detectan polimorfismo de longitud."};

}  // namespace

void TForm33::RegisterExampleHandlers() {
  const struct {
    const char* name;
    void (TForm33::*handler)(TObject*);
  } handlers[] = {
      {"Button2Click", &TForm33::Button2Click}, {"Button6Click", &TForm33::Button6Click},
      {"Button3Click", &TForm33::Button3Click}, {"Button5Click", &TForm33::Button5Click},
      {"Button1Click", &TForm33::Button1Click},
  };
  for (const auto& h : handlers) {
    // The member pointer is copied into the lambda because the table is a local that is gone once
    // registration returns. The captured window must outlive its registered handlers.
    RegisterHandler(h.name, [this, handler = h.handler](TObject* sender) { (this->*handler)(sender); });
  }
}

// The steps every loader shares: the window emptied, then the set's records, each
// on a line of its own, and its names in file-list order; the map redrawn.
void TForm33::LoadExampleSet(ExampleSetId id) {
  const ExampleSet& set = GetExampleSet(id);
  // The reset has to run before anything is written: it clears REsecuence and the list boxes,
  // ListFiles among them, and puts "0" in every TEdit. Conditions set before a load would be lost,
  // so the loaders write theirs afterwards.
  BtnResetClick(BtnReset);
  LabelFile->Show();
  TStrings* records = REsecuence->Lines();
  records->BeginUpdate();
  // A record named Seq1 with bases ACGT becomes "Seq1>ACGT<", the same form AddSequenceRecord
  // writes. Names go in as the set gives them, without that method's ListedRecordName step.
  for (const ExampleRecord& r : set.records) records->Add(r.name + ">" + r.sequence + "<");
  records->EndUpdate();
  ListFiles->Show();
  TStrings* names = ListFiles->Items();
  names->BeginUpdate();
  // Nothing here pairs names with records, so the set itself must hold both in the same order and
  // number.
  for (const std::string& name : set.file_names) names->Add(name);
  names->EndUpdate();
  // The count is read from ListFiles, so it must follow the names. It also brings back the label
  // that the reset hid.
  ShowSequenceCount();
  DibujaSecuencia->Click();
}

void TForm33::ShowExampleMessage(const char* english, const char* spanish) {
  // Only the exact caption "Es" selects Spanish; any other value gives English. InputInSpanish
  // decides the other way round, taking everything but "En" as Spanish.
  Application->MessageBox(LabelLanguaje->Caption() == "Es" ? spanish : english, "Quenvar", MB_OK,
                          ButtonLanguage(*this));
}

void TForm33::Button2Click(TObject*) {
  LoadExampleSet(ExampleSetId::kSnpAlleles);
  ShowExampleMessage(kSnpAllelesMessage.english, kSnpAllelesMessage.spanish);
  // No TmSuggestionHold is active here, so the GC and length rules each suggest a Tm from whatever
  // the boxes hold at that moment: first GC 60 with length 0, at the end GC 60 with length 18.
  EditGCS->SetText("60");
  // TMvar is not written in this loader, so it keeps what this box's rule derives from 10.
  EdRangeGC->SetText("10");
  EditLengthS->SetText("18");
  EditRepeat->SetText("2");
  ButtonTM->Click();
  EditRepeatDint->SetText("0");
}

void TForm33::Button6Click(TObject*) {
  LoadExampleSet(ExampleSetId::kSpecies);
  ShowExampleMessage(kSpeciesMessage.english, kSpeciesMessage.spanish);
  EditGCS->SetText("50");
  EdRangeGC->SetText("2");
  EditLengthS->SetText("18");
  // Has to come after EdRangeGC, whose change rule can write its own tolerance into TMvar.
  TMvar->SetText("2");
  ButtonTM->Click();
  EditRepeatDint->SetText("1");
  EditRepeat->SetText("2");
  ProgressBar1->Hide();
}

void TForm33::Button3Click(TObject*) {
  LoadExampleSet(ExampleSetId::kInsertionDeletion);
  ShowExampleMessage(kInsertionDeletionMessage.english, kInsertionDeletionMessage.spanish);
  // The defaults serve as a base and must precede the set's own values, or they would overwrite
  // them: length goes from 22 to 20 and GC from 50 to 60.
  SmoothButton3Click(SmoothButton3);
  EditGCS->SetText("60");
  EdRangeGC->SetText("0");
  EditLengthS->SetText("20");
  EditRepeat->SetText("2");
  TMvar->SetText("0");
  ButtonTM->Click();
  EditRepeatDint->SetText("2");
  // This last write decides the tolerance the search sees: 2, although the GC range is 0.
  TMvar->SetText("2");
}

void TForm33::Button5Click(TObject*) {
  LoadExampleSet(ExampleSetId::kTripletExpansion);
  EditGCS->SetText("50");
  EdRangeGC->SetText("2");
  EditLengthS->SetText("18");
  TMvar->SetText("2");
  ButtonTM->Click();
  EditRepeatDint->SetText("0");
  EditRepeat->SetText("2");
  // Shown last, so the conditions are already in the boxes when the text says they are.
  ShowExampleMessage(kTripletExpansionMessage.english, kTripletExpansionMessage.spanish);
}

// Sets no conditions and shows no message: the boxes stay as the reset left them, and the user
// fills them in before a search.
void TForm33::Button1Click(TObject*) { LoadExampleSet(ExampleSetId::kDivergent); }

}  // namespace quenvar
