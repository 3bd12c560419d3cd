// Primer-pair analysis window (TForm26): the controls the handlers and the
// opening windows use by name, and the window's handlers.
#pragma once

#include <array>

#include "analysis/primer_analysis.h"
#include "platform/vcl/forms.h"
#include "smoothcontrols/smooth_controls.h"

namespace quenvar {

class TForm26 : public TForm {
 public:
  explicit TForm26(TComponent* owner);
  // Form26 goes over to the newest analysis window still there.
  ~TForm26() override;
  const char* ClassName() const override { return "TForm26"; }

  // Header and command row.
  TSmoothLabel* Cabecera = nullptr;
  TMemo* Memo2 = nullptr;
  TSmoothToggleButton* BtnAnalysis = nullptr;
  TSmoothToggleButton* BtnReset = nullptr;
  TSmoothToggleButton* BtnPRINT = nullptr;
  TSmoothToggleButton* ButtonCERRAR = nullptr;
  TLabel* LabelLanguaje = nullptr;
  // The error box speaks the window's language.
  bool MessagesInSpanish() const override { return LabelLanguaje != nullptr && LabelLanguaje->Caption() == "Es"; }

  // Sense panel.
  TPanel* Panel4 = nullptr;
  TSmoothLabel* SmoothLabel1 = nullptr;
  TEdit* Edit1 = nullptr;   // primer
  TEdit* Edit22 = nullptr;  // position
  TEdit* Edit2 = nullptr;   // length
  TEdit* Edit3 = nullptr;   // GC %
  TEdit* Edit4 = nullptr;   // molecular weight
  TEdit* Edit9 = nullptr;   // Tm basic
  TEdit* Edit24 = nullptr;  // Tm simple
  TEdit* Edit10 = nullptr;  // Tm salt
  TEdit* Edit5 = nullptr;   // A
  TEdit* Edit6 = nullptr;   // G
  TEdit* Edit7 = nullptr;   // C
  TEdit* Edit8 = nullptr;   // T
  TButton* ConvertAS = nullptr;
  TLabel *Label12 = nullptr, *Label13 = nullptr, *Label17 = nullptr, *Label20 = nullptr,
         *Label29 = nullptr, *Label30 = nullptr, *Label38 = nullptr, *Label40 = nullptr,
         *Label41 = nullptr, *Label42 = nullptr;

  // Antisense panel.
  TPanel* Panel3 = nullptr;
  TSmoothLabel* SmoothLabel2 = nullptr;
  TEdit* Edit12 = nullptr;  // primer
  TEdit* Edit23 = nullptr;  // position
  TEdit* Edit11 = nullptr;  // length
  TEdit* Edit13 = nullptr;  // GC %
  TEdit* Edit14 = nullptr;  // molecular weight
  TEdit* Edit25 = nullptr;  // Tm basic
  TEdit* Edit15 = nullptr;  // Tm simple
  TEdit* Edit16 = nullptr;  // Tm salt
  TEdit* Edit17 = nullptr;  // A
  TEdit* Edit18 = nullptr;  // G
  TEdit* Edit19 = nullptr;  // C
  TEdit* Edit20 = nullptr;  // T
  TButton* ConvertS = nullptr;
  TLabel *Label14 = nullptr, *Label16 = nullptr, *Label18 = nullptr, *Label10 = nullptr,
         *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr,
         *Label21 = nullptr, *Label11 = nullptr;

  // Listing area.
  TSmoothLabel* SmoothLabel3 = nullptr;
  TSmoothLabel* SmoothLabel5 = nullptr;
  TSmoothLabel* SmoothLabel4 = nullptr;
  TScrollBox* ScrollBox1 = nullptr;
  TScrollBox* ScrollBox3 = nullptr;
  TScrollBox* ScrollBox2 = nullptr;
  TListBox* ListBox1 = nullptr;  // sense against itself
  TListBox* ListBox3 = nullptr;  // sense against antisense
  TListBox* ListBox2 = nullptr;  // antisense against itself

  // Hidden procedure buttons and data stores.
  TButton* BtnPANTALLA = nullptr;
  TButton* ButtonIDIOMA = nullptr;
  TButton* BtnReset2 = nullptr;
  TButton* ReversaPrimers = nullptr;
  TButton* Button2 = nullptr;
  TButton* Button3 = nullptr;
  TRichEdit* RPrint = nullptr;
  TListBox* ListBoxA = nullptr;  // work list of ListBox1
  TListBox* ListBoxB = nullptr;  // work list of ListBox3
  TListBox* ListBoxC = nullptr;  // work list of ListBox2
  TImage* Image8 = nullptr;

  // Non-visual components.
  TPrintDialog* PrintDialog1 = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;
  TMenuItem* Cut1 = nullptr;
  TMenuItem* Copy3 = nullptr;
  TMenuItem* Paste3 = nullptr;
  TMainMenu* MainMenuEn = nullptr;
  TMainMenu* MainMenuEs = nullptr;

  void FormCreate(TObject* sender);
  void BtnPANTALLAClick(TObject* sender);
  void ButtonIDIOMAClick(TObject* sender);
  void BtnResetClick(TObject* sender);
  void BtnReset2Click(TObject* sender);
  void ButtonCERRARClick(TObject* sender);
  void Paste3Click(TObject* sender);
  void Cut1Click(TObject* sender);
  void Copy3Click(TObject* sender);
  void Edit1Change(TObject* sender);
  void Edit12Change(TObject* sender);
  void BtnAnalysisClick(TObject* sender);
  void ReversaPrimersClick(TObject* sender);
  void ConvertASClick(TObject* sender);
  void ConvertSClick(TObject* sender);
  void BtnPRINTClick(TObject* sender);
  void Button2Click(TObject* sender);
  void Button3Click(TObject* sender);

  // Writes a primer box as its change handler leaves it, but without the
  // analysis the change runs: a window that fills both boxes runs the
  // analysis once afterwards, so each of its messages shows once.
  void WritePrimerBox(TEdit* box, const String& text) { WriteBackPrimer(box, text); }

 private:
  // A panel's result boxes in the order the analysis writes them.
  using ResultBoxes = std::array<TEdit*, 10>;
  ResultBoxes SenseResultBoxes() const;
  ResultBoxes AntisenseResultBoxes() const;

  void WriteBackPrimer(TEdit* box, const String& text);
  void ShowAnalysisMessage(AnalysisMessage message);
  void Convert(bool to_antisense);

  // Set while a run writes a primer box back; the box's change handler then
  // leaves the run to the one already going.
  bool writing_back_ = false;
};

extern TForm26* Form26;

}  // namespace quenvar
