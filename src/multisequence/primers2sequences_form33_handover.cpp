// Multi-sequence comparison window: the hand-over of the selected primers to a new
// analysis window (BitBtn7) and the logo's web page (ImageZev).
//
// Sections: registration - the analysis window - hand-over - logo.
#include <algorithm>
#include <memory>

#include "analysis/primersanalysis_form26.h"
#include "multisequence/primers2sequences_form33.h"
#include "multisequence/search_list_rows.h"
#include "platform/widgetset/widgetset.h"

namespace quenvar {

namespace {

constexpr const char* kProductName = "Quenvar";
constexpr const char* kAuthorWebPage = "https://www.quenvar.org/";

constexpr const char* kSelectHintEn = "You may also select primers clicking on the lists";
constexpr const char* kSelectHintEs = "También puede seleccionar primers haciendo click en las listas";
constexpr const char* kQuestionEn = "Do you want to analyze the selected primer?";
constexpr const char* kQuestionEs = "¿Quiere analizar el cebador seleccionado?";
constexpr const char* kPairShownEn = "The application shows thes selected Sense and Antisense primers";
constexpr const char* kPairShownEs = "Se muestran los cebadores sentido y antisentido seleccionados";

bool HasRows(const TListBox* list) { return list->Count() > 0; }
bool HasSelection(const TListBox* list) { return list->ItemIndex() != -1; }

}  // namespace

// ---------------------------------------------------------------- registration

void TForm33::RegisterHandOverHandlers() {
  RegisterHandler("BitBtn7Click", [this](TObject* sender) { BitBtn7Click(sender); });
  RegisterHandler("ImageZevClick", [this](TObject* sender) { ImageZevClick(sender); });
  OpenWebPage = [](const String& address) {
    ws::Widgetset* widgetset = CurrentWidgetset();
    return widgetset && widgetset->OpenUrl(address);
  };
}

// ---------------------------------------------------------------- the analysis window

TForm26* TForm33::OpenAnalysisWindow() {
  auto owned = std::make_unique<TForm26>(Application);
  TForm26* form = owned.get();
  Application->Adopt(std::move(owned));
  Form26 = form;
  // Each hand-over adds a window; closing one frees it, and Form26 then
  // goes back to the newest window left.
  form->OnClose = [form, earlier = std::move(form->OnClose)](TObject* sender) {
    if (earlier) earlier(sender);
    form->Release();
  };
  form->Show();
  return form;
}

void TForm33::SayHandOver(const char* english, const char* spanish) {
  Application->MessageBox(LabelLanguaje->Caption() == "Es" ? spanish : english, kProductName, MB_OK,
                          ButtonLanguage(*this));
}

bool TForm33::AskHandOver(const char* english, const char* spanish) {
  return Application->MessageBox(LabelLanguaje->Caption() == "Es" ? spanish : english, kProductName, MB_YESNO,
                                 ButtonLanguage(*this)) == IDYES;
}

// ---------------------------------------------------------------- hand-over

void TForm33::BitBtn7Click(TObject*) {
  const auto copy_flag = [this](TForm26* form) { form->LabelLanguaje->SetCaption(LabelLanguaje->Caption()); };
  // The boxes are written without their live analysis; the analysis then runs
  // once on both primers.
  const auto analyse = [](TForm26* form, auto&& fill_boxes) {
    fill_boxes(form);
    form->ListBox1->Clear();
    form->BtnAnalysisClick(form->BtnAnalysis);
  };
  const auto write_box = [](TForm26* form, TEdit* box, TListBox* list) {
    form->WritePrimerBox(box, SelectedRowPrimer(*list->Items(), list->ItemIndex()));
  };

  if (PanelDelIn->Visible()) {
    // The length-polymorphism mode leaves the new window the flag its
    // creation gave it.
    const TListBox* lists[] = {ListBoxSense, ListBoxAntiSense, LBSEQ};
    if (std::none_of(std::begin(lists), std::end(lists), HasRows)) {
      OpenAnalysisWindow();
      return;
    }
    if (std::none_of(std::begin(lists), std::end(lists), HasSelection)) {
      OpenAnalysisWindow();
      SayHandOver(kSelectHintEn, kSelectHintEs);
      return;
    }
    if (!AskHandOver(kQuestionEn, kQuestionEs)) {
      OpenAnalysisWindow();
      return;
    }
    TForm26* form = OpenAnalysisWindow();
    form->BtnResetClick(form->BtnReset);
    analyse(form, [&](TForm26* f) {
      if (HasSelection(ListBoxSense)) write_box(f, f->Edit1, ListBoxSense);
      if (HasSelection(ListBoxAntiSense)) write_box(f, f->Edit12, ListBoxAntiSense);
    });
    SayHandOver(kPairShownEn, kPairShownEs);
    return;
  }

  const TListBox* lists[] = {LBSame, LBDifferent, LBSameAS, LBDifferentAS, LBSameAllS, LBSameAllAS};
  if (std::none_of(std::begin(lists), std::end(lists), HasRows)) {
    copy_flag(OpenAnalysisWindow());
    return;
  }
  if (std::none_of(std::begin(lists), std::end(lists), HasSelection)) {
    copy_flag(OpenAnalysisWindow());
    SayHandOver(kSelectHintEn, kSelectHintEs);
    return;
  }
  if (!AskHandOver(kQuestionEn, kQuestionEs)) {
    copy_flag(OpenAnalysisWindow());
    return;
  }
  TForm26* form = OpenAnalysisWindow();
  form->BtnResetClick(form->BtnReset);
  copy_flag(form);
  analyse(form, [&](TForm26* f) {
    // A later list overwrites a box an earlier one set.
    const struct {
      TListBox* list;
      TEdit* box;
    } copies[] = {{LBSame, f->Edit1},         {LBDifferent, f->Edit1}, {ListBoxUnique, f->Edit1},
                  {LBDifferentAS, f->Edit12}, {LBSameAS, f->Edit12},   {LBSameAllS, f->Edit1},
                  {LBSameAllAS, f->Edit12}};
    for (const auto& copy : copies) {
      if (HasSelection(copy.list)) write_box(f, copy.box, copy.list);
    }
  });
}

// ---------------------------------------------------------------- logo

void TForm33::ImageZevClick(TObject*) {
  // A page that does not open is not reported.
  if (OpenWebPage) OpenWebPage(kAuthorWebPage);
}

}  // namespace quenvar
