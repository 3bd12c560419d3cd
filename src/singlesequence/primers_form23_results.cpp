// Single-sequence window: the result display (a click on a list, the map, the
// amplicon properties, the tagging), the emptying of the results and the find
// panel. What is shown is computed in result_display.h; these handlers read
// the controls, call it and write the controls.
//
// Sections: selecting a pair - emptying the results - finding a primer - copy.
#include "singlesequence/primers_form23.h"

#include "singlesequence/result_display.h"

namespace quenvar {

using singlesequence::AmpliconProperties;
using singlesequence::ListedPrimer;
using singlesequence::SelectedPair;

void TForm23::RegisterResultHandlers() {
  const struct {
    const char* name;
    void (TForm23::*handler)(TObject*);
  } handlers[] = {
      {"ListBoxSenseClick", &TForm23::ListBoxSenseClick},
      {"ButtonSEGMENTClick", &TForm23::ButtonSEGMENTClick},
      {"BtnTagSequenceClick", &TForm23::BtnTagSequenceClick},
      {"BtnClearListClick", &TForm23::BtnClearListClick},
      {"ButtonFindSClick", &TForm23::ButtonFindSClick},
      {"ButtonFindASClick", &TForm23::ButtonFindASClick},
      {"Image3Click", &TForm23::Image3Click},
      {"Image2Click", &TForm23::Image2Click},
  };
  for (const auto& h : handlers) {
    RegisterHandler(h.name, [this, handler = h.handler](TObject* sender) { (this->*handler)(sender); });
  }
}

namespace {

struct Bilingual {
  const char* english;
  const char* spanish;
};

constexpr Bilingual kRunSearchFirst = {"Please run the application to find primers",
                                       "Por favor corra la aplicaci\xC3\xB3n para encontrar primers"};
constexpr Bilingual kEnterPrimerToFind = {
    "Please enter the nucleotide sequence of the primer you search",
    "Por favor introduzca la secuencia de nucleotidos del cebador que busca"};
constexpr Bilingual kPrimerNotListed = {"That primer is not in the list", "Ese primer no est\xC3\xA1 en la lista"};

void ShowResultMessage(const TForm23& form, const Bilingual& text) {
  Application->MessageBox(form.LabelLanguaje->Caption() == "Es" ? text.spanish : text.english, "Quenvar", MB_OK,
                          ButtonLanguage(form));
}

// The pair the hidden edits hold: the selected rows' primers and positions.
SelectedPair PairOfEdits(const TForm23& form) {
  SelectedPair pair;
  pair.sense_primer = form.Edit20->Text();
  pair.sense_position = StrToInt(form.Edit32->Text());
  pair.antisense_primer = form.Edit21->Text();
  pair.antisense_position = StrToInt(form.Edit33->Text());
  return pair;
}

}  // namespace

// ---------------------------------------------------------------- selecting a pair

// Both lists run this. The clicked list's row is selected in both, so either
// list chooses the pair; run by code, the sense list's selection counts first.
void TForm23::ListBoxSenseClick(TObject* sender) {
  int row = -1;
  if (sender == ListBoxAntiSense) {
    row = ListBoxAntiSense->ItemIndex();
  } else if (sender == ListBoxSense || ListBoxSense->ItemIndex() >= 0) {
    row = ListBoxSense->ItemIndex();
  } else {
    row = ListBoxAntiSense->ItemIndex();
  }
  if (row < 0) return;
  // A list without that row keeps no selection.
  ListBoxSense->SetItemIndex(row);
  ListBoxAntiSense->SetItemIndex(row);
  if (row < ListBoxSense->Count()) {
    const ListedPrimer sense = singlesequence::ParseSensePrimerItem(ListBoxSense->Items()->Get(row));
    Edit20->SetText(sense.primer);
    Edit32->SetText(IntToStr(sense.Position()));
  }
  if (row < ListBoxAntiSense->Count()) {
    const ListedPrimer antisense = singlesequence::ParseAntisensePrimerItem(ListBoxAntiSense->Items()->Get(row));
    Edit21->SetText(antisense.primer);
    Edit33->SetText(IntToStr(antisense.Position()));
  }
  // A one-sided search leaves the other primer empty: no pair, and no map,
  // not even an earlier pair's, which the one-sided search hid.
  if (Edit20->Text().empty() || Edit21->Text().empty()) return;
  const std::int64_t length = Utf8Length(RichEdit1->Text());
  singlesequence::DrawPairMap(*Image4->Canvas(), singlesequence::PairMap(length, PairOfEdits(*this)));
  Panel5->Show();
  ButtonSEGMENT->Click();
  BtnTagSequence->Click();
  Panel2->Show();
  // A one-sided search hid the panel's title with the map; a drawn pair shows both.
  SmoothLabel4->Show();
}

void TForm23::ButtonSEGMENTClick(TObject*) {
  const AmpliconProperties p = singlesequence::SegmentProperties(RichEdit1->Text(), PairOfEdits(*this));
  Edit19->SetText(p.amount_a);
  Edit24->SetText(p.amount_g);
  Edit25->SetText(p.amount_c);
  Edit26->SetText(p.amount_t);
  Edit27->SetText(p.length);
  Edit28->SetText(p.percent_a);
  Edit29->SetText(p.percent_g);
  Edit30->SetText(p.percent_c);
  Edit31->SetText(p.percent_t);
  EditTMAmplicon->SetText(p.tm);
}

// The whole text black and plain, then the segment underlined and the two
// sites coloured on their true positions in the display, then the caret.
void TForm23::BtnTagSequenceClick(TObject*) {
  const SelectedPair pair = PairOfEdits(*this);
  RichEdit2->SelectAll();
  RichEdit2->SelAttributes()->SetStyle(0);
  RichEdit2->SelAttributes()->SetColor(clBlack);
  RichEdit2->SetSelStart(0);
  const singlesequence::SequenceDisplayLayout display(RichEdit2->Lines()->Lines());
  const singlesequence::PairTagging tagging = singlesequence::TagPair(display, pair);
  for (const singlesequence::TagStep& step : tagging.steps) {
    RichEdit2->SetSelStart(step.span.start);
    RichEdit2->SetSelLength(step.span.length);
    RichEdit2->SelAttributes()->SetStyle(step.style);
    RichEdit2->SelAttributes()->SetColor(step.color);
  }
  RichEdit2->SetSelStart(tagging.caret);
}

// ---------------------------------------------------------------- emptying the results

// The map, the amplicon panel and the positions stay as they are; the
// searches, an open and "Clear all" hide what they must.
void TForm23::BtnClearListClick(TObject*) {
  SmoothLabel3->Hide();
  Edit20->Clear();
  Edit21->Clear();
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* c = Components(i);
    if (IsClass(c, "TListBox") && c->Name() != "ListBoxSave") static_cast<TListBox*>(c)->Clear();
  }
}

// Everything computed from the sequence: a new sequence (Clear all, a paste,
// the example, an open, the user's first edit of the frame) is never shown
// beside the lists, counts, map or amplicon panel of the one before.
void TForm23::ClearSequenceResults() {
  BtnClearList->Click();
  searched_conditions_.reset();
  Label26->SetCaption("0");
  Label27->SetCaption("0");
  PanelFind->Hide();
  Panel5->Hide();
  Panel2->Hide();
  TCanvas* map = Image4->Canvas();
  map->Brush.Color = clWhite;
  map->Brush.Style = bsSolid;
  map->Pen.Color = clWhite;
  map->Rectangle(0, 0, 660, 113);
}

// ---------------------------------------------------------------- finding a primer

void TForm23::ButtonFindSClick(TObject*) {
  if (ListBoxSense->Count() > 0) {
    PanelFind->Show();
    RadioSense->SetChecked(true);
    return;
  }
  ShowResultMessage(*this, kRunSearchFirst);
  BtnPRIMERS->SetDown(false);
}

void TForm23::ButtonFindASClick(TObject*) {
  if (ListBoxAntiSense->Count() > 0) {
    PanelFind->Show();
    RadioASense->SetChecked(true);
    return;
  }
  ShowResultMessage(*this, kRunSearchFirst);
}

// The last row holding the text anywhere (its position and "-" included) is
// selected; like a selection by code, it changes neither the pair nor the map.
void TForm23::Image3Click(TObject*) {
  if (EditFind->Text().empty()) {
    ShowResultMessage(*this, kEnterPrimerToFind);
    return;
  }
  // A walk over millions of rows: a second click meanwhile is dropped.
  const BusyScope busy;
  const String wanted = UpperCase(EditFind->Text());
  TListBox* list = RadioSense->Checked() ? ListBoxSense : RadioASense->Checked() ? ListBoxAntiSense : nullptr;
  int found = -1;
  if (list) {
    TStrings* rows = list->Items();
    for (int i = rows->Count() - 1; i >= 0 && found < 0; --i) {
      if (rows->Get(i).find(wanted) != String::npos) found = i;
    }
  }
  if (found < 0) {
    ShowResultMessage(*this, kPrimerNotListed);
    return;
  }
  list->SetItemIndex(found);
  PanelFind->Hide();
}

void TForm23::Image2Click(TObject*) { PanelFind->Hide(); }

// ---------------------------------------------------------------- copy

void TForm23::CopyListedPrimer(TListBox* list) {
  const int row = list->ItemIndex();
  if (row < 0) return;
  const String text = list->Items()->Get(row);
  const ListedPrimer listed = list == ListBoxAntiSense ? singlesequence::ParseAntisensePrimerItem(text)
                                                       : singlesequence::ParseSensePrimerItem(text);
  EditTemporal->SetText(listed.primer);
  EditTemporal->SelectAll();
  EditTemporal->CopyToClipboard();
}

}  // namespace quenvar
