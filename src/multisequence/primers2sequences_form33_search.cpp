// Multi-sequence comparison window (TForm33): the two searches on screen. The
// handlers check the request, convert the boxes, run the engines of
// primer_search.h and hand their rows to the lists in one move each.
//
// Sections: registration; identical/unique search; length-polymorphism search;
// the lists' horizontal extent; the best-SNP pairs.
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "multisequence/primer_search.h"
#include "multisequence/primers2sequences_form33.h"
#include "multisequence/search_list_rows.h"
#include "toolkit/search_text.h"

namespace quenvar {

namespace {

ConditionTexts ReadConditionTexts(const TForm33& f) {
  return {f.EditLengthS->Text(), f.EditGCS->Text(),  f.EdRangeGC->Text(),  f.TMUser->Text(),
          f.TMvar->Text(),       f.ComboTM->Text(),  f.EditRepeat->Text(), f.EditRepeatDint->Text()};
}

// An empty length or %GC box is refused as "0" is, rather than raising.
std::string AsChecked(const String& box) { return box.empty() ? "0" : box; }

int ToInt(const std::string& text) { return StrToInt(text); }
long double ToFloat(const std::string& text) { return StrToFloat(text); }

void ResetCountLabels(std::initializer_list<TLabel*> labels) {
  for (TLabel* label : labels) {
    label->SetCaption("0");
    label->Hide();
  }
}

bool InSpanish(const TForm33& f) { return f.LabelLanguaje->Caption() == "Es"; }

void ShowSearchMessage(const TForm33& f, const std::string& text) {
  Application->MessageBox(text, Application->Title, MB_OK, ButtonLanguage(f));
}

// The refusals of both start buttons; true when the search may start.
bool SearchMayStart(TForm33& f, TSmoothToggleButton* button) {
  const SearchStatus status =
      CheckSearchStart(static_cast<std::size_t>(f.ListFiles->Count()), AsChecked(f.EditLengthS->Text()),
                       AsChecked(f.EditGCS->Text()));
  if (status == SearchStatus::kOk) return true;
  ShowSearchMessage(f, SearchMessage(status, InSpanish(f)));
  // Only the missing sequences release the button; a missing box leaves it down.
  if (status == SearchStatus::kFewerThanTwoSequences) button->SetDown(false);
  return false;
}

// The engines report coarse steps; each moves the bar and lets the window
// repaint, so the desktop never sees a hung program. No user input runs: the
// searches are busy (BusyScope), and what the user does meanwhile is dropped.
SearchProgress KeepAliveProgress(TProgressBar* bar) {
  return [bar](int done, int total) {
    const int low = bar->Min() + 10;
    const int span = bar->Max() - low;
    bar->SetPosition(total > 0 ? low + static_cast<int>(static_cast<long long>(span) * done / total) : low);
    Application->ProcessMessagesExceptInput();
  };
}

// The text the engines search, and whether any row cut from it can hold a
// character beyond ASCII.
struct SearchedText {
  std::string text;
  bool plain_ascii = true;
};
SearchedText ReadSearchedText(TForm33& f) {
  SearchedText searched;
  searched.text = ToSearchText(f.REsecuence->Text());
  searched.plain_ascii = IsPlainAscii(searched.text);
  return searched;
}

// The pair lists: a row per ordered pair of names, few enough to hold as text.
void TakeSearchRows(TListBox* list, std::vector<std::string>&& rows, bool plain_ascii) {
  SearchRowsToListText(rows, plain_ascii);
  list->Items()->TakeLines(std::move(rows));
}

// The result lists draw in a fixed-pitch font: a row's width is its characters
// times one advance, so only the widest row needs finding, not measuring. A
// search's list knows its widest row without making its rows.
void FitExtentToWidestRow(TListBox* list) {
  const std::size_t widest = list->Items()->WidestLineCharacters();
  if (widest == 0) return;
  TCanvas canvas;
  canvas.SetSize(1, 1);
  canvas.Font.Assign(list->Font());
  const long long width = static_cast<long long>(widest) * canvas.TextWidth("W");
  list->SetHorizontalExtent(static_cast<int>(std::min<long long>(width, 1 << 30)) + 100);
}

// Filling a result list, per row, in the engines' work units: on the desktop each
// of the three lists lays out every row once (measured with millions of rows).
constexpr RowWorkAfter kListRowWork = 16;

// Fills the length-polymorphism lists over the rest of the bar: a list of
// millions of rows takes visible time, which the keep-alive call after it spends
// (the desktop lays the list out there) while the bar shows the lists before it.
void ShowLengthPolymorphismRows(TForm33& f, LengthPolymorphismResult& result) {
  TProgressBar* bar = f.ProgressBar1;
  const int from = bar->Position();
  const std::pair<TListBox*, RowBlock*> lists[] = {
      {f.ListBoxSense, &result.sense}, {f.ListBoxAntiSense, &result.antisense}, {f.LBSEQ, &result.sequences}};
  const int count = static_cast<int>(std::size(lists));
  for (int i = 0; i < count; ++i) {
    ShowSearchRows(*lists[i].first->Items(), std::move(*lists[i].second));
    // Its extent now, so that the list is laid out once.
    FitExtentToWidestRow(lists[i].first);
    Application->ProcessMessagesExceptInput();
    bar->SetPosition(from + (bar->Max() - from) * (i + 1) / count);
  }
}

}  // namespace

void TForm33::RegisterSearchHandlers() {
  const struct {
    const char* name;
    void (TForm33::*handler)(TObject*);
  } handlers[] = {
      {"BtnPRIMERSClick", &TForm33::BtnPRIMERSClick},
      {"ButtonSec1En2Click", &TForm33::ButtonSec1En2Click},
      {"FuncionSimDifClick", &TForm33::FuncionSimDifClick},
      {"BtnFindLPClick", &TForm33::BtnFindLPClick},
      {"FuncionDelInClick", &TForm33::FuncionDelInClick},
      {"ListSizeClick", &TForm33::ListSizeClick},
      {"BtnBestPrimersClick", &TForm33::BtnBestPrimersClick},
  };
  for (const auto& h : handlers) {
    RegisterHandler(h.name, [this, handler = h.handler](TObject* sender) { (this->*handler)(sender); });
  }
}

// ---------------------------------------------------------------- identical/unique search

void TForm33::BtnPRIMERSClick(TObject*) {
  BtnFindLP->SetDown(false);
  BtnReset->SetDown(false);
  PanelDelIn->Hide();
  if (!SearchMayStart(*this, BtnPRIMERS)) return;
  ButtonSec1En2->Click();
}

void TForm33::ButtonSec1En2Click(TObject*) {
  if (!PanelDelIn->Visible()) FuncionSimDif->Click();
}

void TForm33::FuncionSimDifClick(TObject*) {
  const BusyScope busy;
  BtnClearList2->Click();
  DibujaSecuencia->Click();
  PanelDelIn->Hide();
  SmoothLabelLength->Show();
  LabelAllPrimers->Show();
  ResetCountLabels({Label2, Label32, Label17, Label18, Label19, Label22});
  Label26->Hide();

  KeepSearchedConditions();
  const SearchedText searched = ReadSearchedText(*this);
  const SearchConditions conditions = ReadIdenticalUniqueConditions(ReadConditionTexts(*this), ToInt, ToFloat);
  IdenticalUniqueResult result = FindIdenticalUniquePrimers(
      searched.text, static_cast<std::size_t>(ListFiles->Count()), conditions, KeepAliveProgress(ProgressBar1),
      SearchRowBudget());
  const bool spanish = InSpanish(*this);
  if (result.status != SearchStatus::kOk) {
    ShowSearchMessage(*this, SearchMessage(result.status, spanish, FromSearchText(result.last_title)));
    ListSize->Click();
    return;
  }
  const std::size_t rows = result.same.Size() + result.different.Size();
  ShowSearchRows(*LBSame->Items(), std::move(result.same));
  ShowSearchRows(*LBDifferent->Items(), std::move(result.different));
  ListSize->Click();
  if (result.budget_spent) ShowSearchMessage(*this, RowBudgetMessage(rows, spanish));
}

// ---------------------------------------------------------------- length-polymorphism search

void TForm33::BtnFindLPClick(TObject*) {
  BtnPRIMERS->SetDown(false);
  BtnReset->SetDown(false);
  ResetCountLabels({Label2, Label32, Label17, Label18, Label19, Label22});
  Label26->Hide();
  if (!SearchMayStart(*this, BtnFindLP)) return;
  PanelDelIn->Show();
  Label26->Hide();
  LBSameAllS->Hide();
  LBSameAllAS->Hide();
  FuncionDelIn->Click();
}

void TForm33::FuncionDelInClick(TObject*) {
  const BusyScope busy;
  BtnClearList2->Click();
  DibujaSecuencia->Click();
  PanelDelIn->Show();
  SmoothLabelLength->Show();
  LabelAllPrimers->Show();

  KeepSearchedConditions();
  const SearchConditions conditions =
      ReadLengthPolymorphismConditions(ReadConditionTexts(*this), ToInt, ToFloat);
  SearchedText searched = ReadSearchedText(*this);
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(ListFiles->Count()));
  for (const String& name : ListFiles->Items()->Lines()) {
    names.push_back(ToSearchText(name));
    searched.plain_ascii = searched.plain_ascii && IsPlainAscii(names.back());
  }
  ProgressBar1->Show();
  LengthPolymorphismResult result = FindLengthPolymorphismPrimers(
      searched.text, names, conditions, KeepAliveProgress(ProgressBar1), SearchRowBudget(), kListRowWork);

  const bool spanish = InSpanish(*this);
  const std::size_t rows = result.sense.Size();
  TakeSearchRows(ListBox1, std::move(result.pairs.first), searched.plain_ascii);
  TakeSearchRows(ListBox2, std::move(result.pairs.second), searched.plain_ascii);
  ShowLengthPolymorphismRows(*this, result);
  ListSize->Click();
  if (result.status != SearchStatus::kOk) {
    ShowSearchMessage(*this, SearchMessage(result.status, spanish));
    PanelDelIn->Hide();  // back to the normal mode: print, export and hand-over see no pairs
  } else if (result.budget_spent) {
    ShowSearchMessage(*this, RowBudgetMessage(rows, spanish));
  }
  ProgressBar1->Hide();
}

// ---------------------------------------------------------------- horizontal extent

void TForm33::ListSizeClick(TObject*) {
  TListBox* const results[] = {LBDifferent, LBSame, LBDifferentAS, LBSameAS, LBSameAllS, LBSameAllAS};
  for (int i = 0; i < 4; ++i) {
    if (results[i]->Count() == 0) results[i]->SetHorizontalExtent(0);
  }
  for (TListBox* list : results) FitExtentToWidestRow(list);
  // The length-polymorphism lists scroll to their rows as well.
  for (TListBox* list : {ListBoxSense, ListBoxAntiSense, LBSEQ}) {
    if (list->Count() == 0) list->SetHorizontalExtent(0);
    FitExtentToWidestRow(list);
  }
}

// ---------------------------------------------------------------- best-SNP pairs

// Pairs of unique primers that differ at most in their last base; nothing in
// the window clicks it. The lines are compared by characters, as search text;
// the primer length is the rows' own (one search's rows share it), not the box.
void TForm33::BtnBestPrimersClick(TObject*) {
  const BusyScope busy;
  const std::pair<TListBox*, TListBox*> lists[] = {{LBDifferent, LBBestS}, {LBDifferentAS, LBBestAS}};
  for (const auto& [from, to] : lists) {
    const RowBlock rows = SearchRowsOfList(*from->Items());
    const int length = rows.Empty() ? 0 : static_cast<int>(PrimerOfRow(rows[0]).size());
    BestSnpPairsResult pairs = BestSnpPairs(rows, length, SearchRowBudget());
    ShowSearchRows(*to->Items(), std::move(pairs.pairs));
  }
}

}  // namespace quenvar
