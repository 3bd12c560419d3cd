// Single-sequence window: the checks of the three search buttons and the
// searches on screen (pair, sense only, antisense only, from a given primer).
// The handlers check the request, convert the boxes, run the engines of
// pair_search.h and given_primer_search.h and move their rows into the lists.
//
// Sections: registration; helpers; start checks; the searches; the typed
// sequence.
#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "multisequence/search_list_rows.h"
#include "singlesequence/given_primer_search.h"
#include "singlesequence/pair_search.h"
#include "singlesequence/primers_form23.h"
#include "toolkit/funcionquitaespaciosnumeros.h"
#include "toolkit/search_text.h"

namespace quenvar {

void TForm23::RegisterSearchHandlers() {
  const struct {
    const char* name;
    void (TForm23::*handler)(TObject*);
  } handlers[] = {
      {"BtnPRIMERSClick", &TForm23::BtnPRIMERSClick},
      {"SmoothButton1Click", &TForm23::SmoothButton1Click},
      {"SmoothButton2Click", &TForm23::SmoothButton2Click},
      {"FuncionPrimerClick", &TForm23::FuncionPrimerClick},
      {"FuncionPrimerSenseClick", &TForm23::FuncionPrimerSenseClick},
      {"FuncionPrimerASClick", &TForm23::FuncionPrimerASClick},
      {"FuncionPrimerPrimerClick", &TForm23::FuncionPrimerPrimerClick},
  };
  for (const auto& h : handlers) {
    RegisterHandler(h.name, [this, handler = h.handler](TObject* sender) { (this->*handler)(sender); });
  }
}

// ---------------------------------------------------------------- helpers

namespace {

using singlesequence::SearchMessage;
using singlesequence::SearchRows;
using singlesequence::SingleSequenceConditions;

bool InSpanish(const TForm23& f) { return f.LabelLanguaje->Caption() == "Es"; }

void Say(const TForm23& f, const String& text) {
  Application->MessageBox(text, Application->Title, MB_OK, ButtonLanguage(f));
}
void Say(const TForm23& f, const char* english, const char* spanish) { Say(f, InSpanish(f) ? spanish : english); }
void Say(const TForm23& f, SearchMessage message) { Say(f, singlesequence::SearchMessageText(message, InSpanish(f))); }

// What the checks refuse as the text "0": also an empty box and a number of 0
// or less ("00", "-3"), which no search can use. Other text is left to the
// conversion, whose error names it.
bool ReadsAsZero(const TEdit* box) {
  if (box->Text().empty()) return true;
  try {
    return StrToInt(box->Text()) <= 0;
  } catch (const EConvertError&) {
    return false;
  }
}

// An empty box is read as "0"; anything else as the class library converts it.
String BoxText(const TEdit* box) { return box->Text().empty() ? "0" : box->Text(); }
int IntOf(const TEdit* box) { return StrToInt(BoxText(box)); }
long double FloatOf(const TEdit* box) { return StrToFloat(BoxText(box)); }

enum class SearchKind { kPair, kSenseOnly, kAntisenseOnly, kGivenPrimer };

// Each search converts only the boxes it reads, so a stale box it does not use
// cannot stop it.
SingleSequenceConditions ReadConditions(const TForm23& f, SearchKind kind) {
  const bool pair = kind == SearchKind::kPair;
  SingleSequenceConditions c;
  if (pair || kind == SearchKind::kGivenPrimer) {
    c.min_amplified = IntOf(f.EditLengthMin);
    c.max_amplified = IntOf(f.EditLengthMax);
  }
  if (pair || kind == SearchKind::kSenseOnly) c.sense_length = IntOf(f.EditLengthS);
  if (pair || kind == SearchKind::kAntisenseOnly) c.antisense_length = IntOf(f.EditLengthAS);
  c.gc_target = IntOf(f.EditGCS);
  c.gc_tolerance = IntOf(f.EdRangeGC);
  if (kind != SearchKind::kAntisenseOnly) c.tm_sense = static_cast<double>(FloatOf(f.TMUser));
  c.tm_sense_tolerance = static_cast<float>(FloatOf(f.TMvar));
  if (pair || kind == SearchKind::kAntisenseOnly) c.tm_antisense = static_cast<double>(FloatOf(f.TMUserAs));
  if (pair) c.tm_antisense_tolerance = static_cast<double>(FloatOf(f.TMVarAs));
  c.formula = singlesequence::TmFormulaFromText(f.ComboTM->Text());
  c.repeats = singlesequence::RepeatLimitsFromEdits(IntOf(f.EditRepeat), BoxText(f.EditDINT), IntOf(f.EditDINT));
  return c;
}

// The working copy as every search cleans it, written back as the window keeps it.
String CleanWorkingCopy(TForm23& f) {
  String clean = FuncionQuitaEspaciosNumeros(f.RichEdit1->Text());
  f.RichEdit1->SetText(clean);
  return clean;
}

// For the length of a search: the bar shown, the busy state, and both undone
// however the search ends. The engines report coarse steps; each moves the
// bar and lets the window repaint, while what the user does is dropped.
class SearchInProgress {
 public:
  explicit SearchInProgress(TProgressBar* bar) : bar_(bar) {
    // Shown where the search starts, not where the last one ended.
    bar_->SetPosition(bar_->Min() + 10);
    bar_->Show();
    Application->ProcessMessagesExceptInput();
  }
  ~SearchInProgress() { bar_->Hide(); }
  SearchInProgress(const SearchInProgress&) = delete;
  SearchInProgress& operator=(const SearchInProgress&) = delete;

  singlesequence::SearchProgress Progress() const {
    return [bar = bar_](int done, int total) {
      const int low = bar->Min() + 10;
      bar->SetPosition(low + static_cast<int>(static_cast<long long>(bar->Max() - low) * done / std::max(total, 1)));
      Application->ProcessMessagesExceptInput();
    };
  }

 private:
  BusyScope busy_;
  TProgressBar* bar_;
};

// Filling both lists, per pair, in the pair search's work units: on the desktop
// each list lays out every row once (measured with millions of rows).
constexpr RowWorkAfter kListRowWork = 4;

// The search's messages in their order, its rows moved into the lists (rows
// cut from text beyond ASCII turned into the window's text first), and the
// note that the row budget cut the search.
void ShowResult(TForm23& f, SearchRows& rows, bool plain_ascii) {
  // Nothing lets the user edit a box while a search runs: these are its conditions.
  f.KeepSearchedConditions();
  for (const SearchMessage message : rows.messages) Say(f, message);
  const std::size_t listed = std::max(rows.sense_rows.size(), rows.antisense_rows.size());
  // Each list takes its share of what the bar has left: on the desktop a list
  // of millions of rows is laid out in the keep-alive call after it.
  TProgressBar* bar = f.ProgressBar1;
  const int from = bar->Position();
  const std::pair<TListBox*, std::vector<std::string>*> lists[] = {{f.ListBoxSense, &rows.sense_rows},
                                                                   {f.ListBoxAntiSense, &rows.antisense_rows}};
  for (std::size_t i = 0; i < std::size(lists); ++i) {
    SearchRowsToListText(*lists[i].second, plain_ascii);
    lists[i].first->Items()->TakeLines(std::move(*lists[i].second));
    Application->ProcessMessagesExceptInput();
    bar->SetPosition(from + (bar->Max() - from) * static_cast<int>(i + 1) / static_cast<int>(std::size(lists)));
  }
  if (rows.budget_spent) Say(f, RowBudgetMessage(listed, InSpanish(f)));
}

void ShowCounts(TForm23& f) {
  f.Label26->SetCaption(IntToStr(f.ListBoxSense->Count()));
  f.Label27->SetCaption(IntToStr(f.ListBoxAntiSense->Count()));
}

const char* const kNoSequence = "Write or paste one sequence in the text frame. You may also open a VXL file";
const char* const kNoSequenceEs =
    "Escriba o pegue una secuencia en el marco de texto. Tambi\u00e9n pude abrir un archivo VXL";
const char* const kNoSegmentLength = "Enter the minimal and maximal length between primers";
const char* const kNoSegmentLengthEs = "Introduzca la longitud m\u00ednima y m\u00e1xima entre cebadores";

// Checks 6 and 7 of every search button: a checked nucleotide sequence (the
// type check's questions and messages are its own), and segment lengths that
// fit the sequence as the search will see it, cleaned. What the frame shows is
// searched: a frame the user edited is taken first. False when the search may
// not start; the messages of check 7 release the pair search's button.
bool SequenceAndSegmentFit(TForm23& f) {
  if (f.RichEdit1->Text().empty() || f.FrameEdited()) {
    if (!f.TakeTypedSequence()) return false;
  } else if (f.Label1->Caption() != "Nucleotide") {
    f.TipoSecuencia->Click();
  }
  if (f.Label1->Caption() != "Nucleotide") return false;

  const int min_length = IntOf(f.EditLengthMin);
  const int max_length = IntOf(f.EditLengthMax);
  const auto n = static_cast<long long>(ToSearchText(FuncionQuitaEspaciosNumeros(f.RichEdit1->Text())).size());
  if (min_length > max_length) {
    Say(f, "The minimal length of the segment is larger than the maximal length; change conditions",
        "La longitud m\u00ednima es mayor que la m\u00e1xima; cambie las condiciones");
  } else if (min_length > n || max_length > n) {
    Say(f, "The minimal or the maximal length is larger than the sequence",
        "La longitud m\u00ednima \u00f3 m\u00e1xima es mayor que la secuencia");
  } else {
    return true;
  }
  f.BtnPRIMERS->SetDown(false);
  return false;
}

}  // namespace

// ---------------------------------------------------------------- start checks

void TForm23::BtnPRIMERSClick(TObject*) {
  const bool given_primer = !EditEnterPrimer->Text().empty();
  if (given_primer) {
    // The partners have the typed primer's length, counted in characters.
    EditLengthS->SetText(IntToStr(static_cast<long long>(ToSearchText(EditEnterPrimer->Text()).size())));
    EditLengthAS->SetText(EditLengthS->Text());
    ButtonTM->Click();
  }
  const auto refuse = [this](const char* english, const char* spanish) {
    Say(*this, english, spanish);
    BtnPRIMERS->SetDown(false);
  };
  if (RichEdit2->Text().empty()) return refuse(kNoSequence, kNoSequenceEs);
  if (ReadsAsZero(EditLengthS) || ReadsAsZero(EditLengthAS)) {
    return refuse(singlesequence::SearchMessageText(SearchMessage::kEnterPrimerLengths, false),
                  singlesequence::SearchMessageText(SearchMessage::kEnterPrimerLengths, true));
  }
  if (ReadsAsZero(EditLengthMin) && ReadsAsZero(EditLengthMax)) return refuse(kNoSegmentLength, kNoSegmentLengthEs);
  if (ReadsAsZero(EditGCS)) return refuse("Enter a value of %GC", "Introduzca una %GC");
  if (!SequenceAndSegmentFit(*this)) return;
  // A box the search cannot read stops it here, before the lists are emptied.
  ReadConditions(*this, given_primer ? SearchKind::kGivenPrimer : SearchKind::kPair);

  BtnClearList->Click();
  ProgressBar1->Show();
  if (given_primer) {
    FuncionPrimerPrimer->Click();
    return;
  }
  FuncionPrimer->Click();
  RadioSenseAS->SetChecked(true);
}

namespace {

// "Only Sense" and "Only AntiSense": the same checks, then their search.
void StartOneSidedSearch(TForm23& f, SearchKind kind) {
  f.Panel5->Hide();
  f.SmoothLabel4->Hide();
  // These buttons release the pair search's toggle button, never themselves.
  const auto refuse = [&f](const char* english, const char* spanish) {
    Say(f, english, spanish);
    f.BtnPRIMERS->SetDown(false);
  };
  const char* const product_english =
      singlesequence::SearchMessageText(SearchMessage::kEnterPrimerAndProductLength, false);
  const char* const product_spanish =
      singlesequence::SearchMessageText(SearchMessage::kEnterPrimerAndProductLength, true);
  if (f.RichEdit2->Text().empty()) return refuse(kNoSequence, kNoSequenceEs);
  if (ReadsAsZero(f.EditLengthS) && ReadsAsZero(f.EditLengthMin) && ReadsAsZero(f.EditLengthMax)) {
    return refuse(product_english, product_spanish);
  }
  if (ReadsAsZero(f.EditLengthMin) && ReadsAsZero(f.EditLengthMax)) return refuse(kNoSegmentLength, kNoSegmentLengthEs);
  if (!SequenceAndSegmentFit(f)) return;
  // The search's own primer length must be usable: the antisense length is
  // not among the checks above. Refused before the lists are emptied.
  const SingleSequenceConditions c = ReadConditions(f, kind);
  if ((kind == SearchKind::kSenseOnly ? c.sense_length : c.antisense_length) <= 0) {
    return refuse(product_english, product_spanish);
  }

  f.BtnClearList->Click();
  f.ProgressBar1->Show();
  if (kind == SearchKind::kSenseOnly) {
    f.FuncionPrimerSense->Click();
    f.RadioSense->SetChecked(true);
  } else {
    f.FuncionPrimerAS->Click();
    f.RadioASense->SetChecked(true);
  }
}

}  // namespace

void TForm23::SmoothButton1Click(TObject*) { StartOneSidedSearch(*this, SearchKind::kSenseOnly); }
void TForm23::SmoothButton2Click(TObject*) { StartOneSidedSearch(*this, SearchKind::kAntisenseOnly); }

// ---------------------------------------------------------------- the searches

void TForm23::FuncionPrimerClick(TObject*) {
  SearchInProgress busy(ProgressBar1);
  if (!RichEdit2->Text().empty()) {
    SmoothButton1->Show();
    SmoothButton2->Show();
    const SingleSequenceConditions conditions = ReadConditions(*this, SearchKind::kPair);
    BtnClearList->Click();
    const std::string sequence = ToSearchText(CleanWorkingCopy(*this));
    SearchRows rows = singlesequence::PairSearch(sequence, conditions, busy.Progress(), SearchRowBudget(), kListRowWork);
    ShowResult(*this, rows, IsPlainAscii(sequence));
    SmoothLabel3->SetVisible(ListBoxSense->Count() > 0 && ListBoxAntiSense->Count() > 0);
  }
  ShowCounts(*this);
}

namespace {

void OneSidedSearch(TForm23& f, SearchKind kind, const singlesequence::SearchProgress& progress) {
  const std::string sequence = ToSearchText(CleanWorkingCopy(f));
  const SingleSequenceConditions conditions = ReadConditions(f, kind);
  f.BtnClearList->Click();
  SearchRows rows = kind == SearchKind::kSenseOnly
                        ? singlesequence::SenseOnlySearch(sequence, conditions, progress, f.SearchRowBudget())
                        : singlesequence::AntisenseOnlySearch(sequence, conditions, progress, f.SearchRowBudget());
  f.SmoothLabel3->Hide();
  ShowResult(f, rows, IsPlainAscii(sequence));
  // The counts say what the lists hold, also after a one-sided search.
  ShowCounts(f);
}

}  // namespace

void TForm23::FuncionPrimerSenseClick(TObject*) {
  SearchInProgress busy(ProgressBar1);
  if (!RichEdit2->Text().empty()) OneSidedSearch(*this, SearchKind::kSenseOnly, busy.Progress());
}

void TForm23::FuncionPrimerASClick(TObject*) {
  SearchInProgress busy(ProgressBar1);
  if (!RichEdit2->Text().empty()) OneSidedSearch(*this, SearchKind::kAntisenseOnly, busy.Progress());
}

void TForm23::FuncionPrimerPrimerClick(TObject*) {
  if (RichEdit2->Text().empty()) return;
  SearchInProgress busy(ProgressBar1);
  EditEnterPrimer->SetText(UpperCase(EditEnterPrimer->Text()));
  BtnClearList->Click();
  const std::string sequence = ToSearchText(CleanWorkingCopy(*this));
  SmoothButton1->Hide();
  SmoothButton2->Hide();
  const std::string primer = ToSearchText(EditEnterPrimer->Text());
  // The Tm target and tolerance are those before the sense branch's suggestion.
  const SingleSequenceConditions conditions = ReadConditions(*this, SearchKind::kGivenPrimer);
  singlesequence::GivenPrimerRows rows =
      singlesequence::GivenPrimerSearch(sequence, primer, conditions, busy.Progress(), SearchRowBudget());
  if (rows.branch == singlesequence::GivenPrimerBranch::kSense) {
    EditLengthS->SetText(IntToStr(static_cast<long long>(primer.size())));
    EditLengthAS->SetText(EditLengthS->Text());
    ButtonTM->Click();
  }
  ShowResult(*this, rows, IsPlainAscii(sequence) && IsPlainAscii(primer));
  const bool listed = ListBoxSense->Count() > 0;
  SmoothLabel3->SetVisible(listed);
  if (listed) RadioSenseAS->SetChecked(true);
  ShowCounts(*this);
}

}  // namespace quenvar
