// Multi-sequence comparison window (TForm33), the main window: every control
// of its layout by name, and its handlers grouped by concern.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "multisequence/printed_reports.h"
#include "platform/vcl/forms.h"
#include "smoothcontrols/smooth_controls.h"
#include "toolkit/result_workbook.h"
#include "toolkit/row_budget.h"
#include "toolkit/sequence_entry.h"

namespace quenvar {

enum class ExampleSetId;
class TForm26;

class TForm33 : public TForm {
 public:
  explicit TForm33(TComponent* owner);
  const char* ClassName() const override { return "TForm33"; }

  // Header and command row.
  TSmoothLabel* Cabecera = nullptr;
  TBitBtn* BitEnglish = nullptr;
  TBitBtn* BitEspanol = nullptr;
  TLabel* Label20 = nullptr;
  TSmoothToggleButton* BtnPRIMERS = nullptr;
  TSmoothToggleButton* BtnFindLP = nullptr;
  TSmoothToggleButton* BtnReset = nullptr;
  TSmoothToggleButton* BtnPRINT = nullptr;
  TSmoothToggleButton* ButtonCERRAR = nullptr;
  TLabel* LabelLanguaje = nullptr;
  // The error box speaks the window's language.
  bool MessagesInSpanish() const override { return LabelLanguaje != nullptr && LabelLanguaje->Caption() == "Es"; }
  TEdit* Edit4 = nullptr;

  // Sequence input.
  TSmoothToggleButton* ButtonABRIR = nullptr;
  TLabel* LabelOpen = nullptr;
  TLabel* LabelFile = nullptr;
  TLabel* Label27 = nullptr;
  TListBox* ListFiles = nullptr;
  TRichEdit* REsecuence = nullptr;

  // Primer conditions.
  TSmoothPanel* SmoothPanel1 = nullptr;
  TLabel* Label1 = nullptr;
  TEdit* EditLengthS = nullptr;
  TUpDown* UpDown3 = nullptr;
  TLabel* Label3 = nullptr;
  TLabel* Label9 = nullptr;
  TEdit* EditGCS = nullptr;
  TUpDown* UpDown5 = nullptr;
  TLabel* Label8 = nullptr;
  TEdit* EdRangeGC = nullptr;
  TUpDown* UpDown1 = nullptr;
  TLabel* Label10 = nullptr;
  TComboBox* ComboTM = nullptr;
  TEdit* TMUser = nullptr;
  TLabel* Label21 = nullptr;
  TEdit* TMvar = nullptr;
  TUpDown* UpDown4 = nullptr;
  TLabel* Label7 = nullptr;
  TLabel* Label30 = nullptr;
  TEdit* EditRepeat = nullptr;
  TUpDown* UpDown2 = nullptr;
  TLabel* Label25 = nullptr;
  TLabel* Label31 = nullptr;
  TEdit* EditRepeatDint = nullptr;
  TUpDown* UpDown10 = nullptr;
  TButton* ButtonTM = nullptr;
  TSmoothButton* SmoothButton3 = nullptr;
  TProgressBar* ProgressBar1 = nullptr;

  // Sequence map and the search state labels.
  TScrollBox* ScrollBox1 = nullptr;
  TImage* Image4 = nullptr;
  TSmoothLabel* SmoothLabelLength = nullptr;
  TSmoothLabel* LabelAllPrimers = nullptr;

  // Result lists of the identical/unique search.
  TLabel* Label13 = nullptr;
  TLabel* Label14 = nullptr;
  TLabel* Label16 = nullptr;
  TListBox* LBDifferent = nullptr;
  TLabel* Label17 = nullptr;
  TListBox* LBDifferentAS = nullptr;
  TLabel* Label18 = nullptr;
  TBevel* Bevel1 = nullptr;
  TLabel* Label11 = nullptr;
  TLabel* Label26 = nullptr;
  TListBox* LBSame = nullptr;
  TLabel* Label19 = nullptr;
  TListBox* LBSameAS = nullptr;
  TLabel* Label22 = nullptr;
  TListBox* LBSameAllS = nullptr;
  TLabel* Label32 = nullptr;
  TListBox* LBSameAllAS = nullptr;
  TLabel* Label2 = nullptr;

  // Length-polymorphism panel.
  TPanel* PanelDelIn = nullptr;
  TLabel* Label15 = nullptr;
  TLabel* Label4 = nullptr;
  TLabel* Label6 = nullptr;
  TLabel* Label12 = nullptr;
  TListBox* ListBoxSense = nullptr;
  TListBox* ListBoxAntiSense = nullptr;
  TListBox* LBSEQ = nullptr;

  // Right-hand column: examples, single-sequence window, analysis, export.
  TPanel* Panel20 = nullptr;
  TSmoothLabel* SmoothLabel2 = nullptr;
  TButton* Button6 = nullptr;
  TButton* Button2 = nullptr;
  TButton* Button3 = nullptr;
  TButton* Button5 = nullptr;
  TBevel* Bevel2 = nullptr;
  TBitBtn* BitBtn2 = nullptr;
  TBitBtn* BitBtn7 = nullptr;
  TButton* Excel1 = nullptr;
  TImage* ImageZev = nullptr;
  TBitBtn* BitOPENDATABASE = nullptr;
  TBitBtn* BitBtn1 = nullptr;

  // Print selection panel.
  TPanel* Panel2 = nullptr;
  TLabel* Label23 = nullptr;
  TImage* Image2 = nullptr;
  TLabel* Label24 = nullptr;
  TRadioButton* RadioButton1 = nullptr;
  TRadioButton* RadioButton2 = nullptr;
  TRadioButton* RadioButton5 = nullptr;
  TRadioButton* RadioButton3 = nullptr;
  TRadioButton* RadioButton4 = nullptr;

  // Hidden store panel: procedure buttons and data stores.
  TPanel* Panel4 = nullptr;
  TButton* ButtonSec1En2 = nullptr;
  TButton* FuncionSimDif = nullptr;
  TButton* BtnClearList = nullptr;
  TButton* BtnClearList2 = nullptr;
  TButton* TipoSec = nullptr;
  TButton* RemoveForNucA = nullptr;
  TButton* DibujaSecuencia = nullptr;
  TButton* ListSize = nullptr;
  TButton* Deseleccionar = nullptr;
  TButton* FuncionDelIn = nullptr;
  TButton* BtnBestPrimers = nullptr;
  TButton* Button1 = nullptr;
  TButton* BtnRevisarLongitudSequences = nullptr;
  TListBox* LBSecA = nullptr;
  TListBox* LBBestS = nullptr;
  TListBox* LBBestAS = nullptr;
  TListBox* ListBox1 = nullptr;
  TListBox* ListBox2 = nullptr;
  TListBox* ListBox15 = nullptr;
  TListBox* ListBoxUnique = nullptr;
  TListBox* LBSecB = nullptr;
  TListBox* LBSecAAS = nullptr;
  TListBox* LBSecBAS = nullptr;
  TRichEdit* REPaste = nullptr;
  TEdit* EditTemporal = nullptr;
  TRichEdit* RPrint = nullptr;
  TLabel* LabelTipeA = nullptr;
  TLabel* Label5 = nullptr;
  TLabel* LabelUniqueAll = nullptr;

  // Hidden buttons outside the panels.
  TButton* Button4 = nullptr;
  TButton* Button7 = nullptr;

  // Dialogs and menus.
  TOpenDialog* OpenDialog1 = nullptr;
  TPrintDialog* PrintDialog1 = nullptr;
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* This1 = nullptr;
  TMainMenu* MainMenuEs = nullptr;
  TMenuItem* Ayuda1 = nullptr;
  TPopupMenu* PopMenuEn = nullptr;
  TMenuItem* Cut1 = nullptr;
  TMenuItem* Copy3 = nullptr;
  TMenuItem* Paste3 = nullptr;
  TMenuItem* SelectAll1 = nullptr;
  TPopupMenu* PopMenuEs = nullptr;
  TMenuItem* Cortar1 = nullptr;
  TMenuItem* Copiar1 = nullptr;
  TMenuItem* Pegar1 = nullptr;
  TMenuItem* Seleccionartodo1 = nullptr;

  // Frame: creation, packing, language, Close, the single-sequence window.
  void FormCreate(TObject* sender);
  void BitEnglishClick(TObject* sender);
  void BitEspanolClick(TObject* sender);
  void ButtonCERRARClick(TObject* sender);
  void BitBtn2Click(TObject* sender);
  void REsecuenceMouseLeave(TObject* sender);
  void REPasteChange(TObject* sender);

  // Example sets: the loaders of the example buttons.
  void RegisterExampleHandlers();
  void Button2Click(TObject* sender);  // SNP Alleles
  void Button6Click(TObject* sender);  // Species
  void Button3Click(TObject* sender);  // InsertionDeletion
  void Button5Click(TObject* sender);  // Triplet expansion
  void Button1Click(TObject* sender);  // Divergent (hidden)
 private:
  void LoadExampleSet(ExampleSetId set);
  void ShowExampleMessage(const char* english, const char* spanish);

 public:
  // Searches: identical and unique primers, length-polymorphism pairs, the
  // result lists' horizontal extent and the best-SNP pairs.
  void BtnPRIMERSClick(TObject* sender);
  void ButtonSec1En2Click(TObject* sender);
  void FuncionSimDifClick(TObject* sender);
  void BtnFindLPClick(TObject* sender);
  void FuncionDelInClick(TObject* sender);
  void ListSizeClick(TObject* sender);
  void BtnBestPrimersClick(TObject* sender);
  void RegisterSearchHandlers();
  // The memory a search may fill with rows; a test gives it a smaller one.
  std::function<RowBudget()> SearchRowBudget = [] { return RowBudget::ForThisMachine(); };

  // Conditions: the condition boxes and their rules, the Tm suggestion, "Default
  // values", "Clear all" and the list-clearing procedures.
  void SmoothButton3Click(TObject* sender);
  void ButtonTMClick(TObject* sender);
  void EditLengthSChange(TObject* sender);
  void EditGCSChange(TObject* sender);
  void EdRangeGCChange(TObject* sender);
  void ComboTMChange(TObject* sender);
  void TMUserChange(TObject* sender);
  void EditRepeatChange(TObject* sender);
  void EditRepeatDintChange(TObject* sender);
  void BtnResetClick(TObject* sender);
  void BtnClearListClick(TObject* sender);
  void BtnClearList2Click(TObject* sender);

 private:
  void RegisterConditionHandlers();
  // The change rules' own suggestions, held back while a reset fills the boxes.
  class TmSuggestionHold;
  void SuggestTmFromChange();
  bool holding_tm_suggestion_ = false;

 private:
  void RegisterFrameHandlers();
  void BindControls();
  void SwitchLanguage(bool spanish);

  // Sequence input: records and file names, Open, Paste with its questions and the
  // removal of non-bases, Copy, Cut, Select all (primers2sequences_form33_input.cpp).
 public:
  void ButtonABRIRClick(TObject* sender);
  void Paste3Click(TObject* sender);
  void TipoSecClick(TObject* sender);
  void RemoveForNucAClick(TObject* sender);
  void Copy3Click(TObject* sender);
  void Cut1Click(TObject* sender);
  void SelectAll1Click(TObject* sender);
  // The most text one Open or Paste takes (the single-sequence window's limit);
  // a test gives a smaller one.
  std::uintmax_t InputLimitBytes = kMaxSequenceTextBytes;

 private:
  enum class RecordPlace { kNewLine, kSameLine, kWhole };
  void RegisterInputHandlers();
  bool InputInSpanish() const;
  void SayInput(const char* english, const char* spanish);
  bool AskInput(const char* english, const char* spanish);
  TListBox* FocusedResultList(bool all_six) const;
  struct NewRecord {
    String name;  // as wanted; made unique when listed
    String bases;
  };
  // Lists the record under a unique name and writes it into the sequence text.
  String AddSequenceRecord(const String& wanted_name, const String& sequence, RecordPlace place);
  // The same for several records, each on a new line; their bases are let go
  // as they are joined.
  void AddSequenceRecords(std::vector<NewRecord> records);
  void TakeOpenedBases(const String& name, String text, std::vector<NewRecord>& records);
  void PasteOneSequence(const String& clipboard);
  void PasteFastaRecords(const String& clipboard);
  void ShowSequenceCount();
  void ClearSearchResults();

  // Hand-over: the selected primers sent to a new analysis window, and the
  // logo's web page (primers2sequences_form33_handover.cpp).
 public:
  void BitBtn7Click(TObject* sender);
  void ImageZevClick(TObject* sender);
  // Opens a web page on the desktop; a test puts a recorder here.
  std::function<bool(const String&)> OpenWebPage;

 private:
  void RegisterHandOverHandlers();
  TForm26* OpenAnalysisWindow();
  void SayHandOver(const char* english, const char* spanish);
  bool AskHandOver(const char* english, const char* spanish);

  // Printed reports: the print-selection panel, the length-polymorphism report
  // and the conditions each search ran with (primers2sequences_form33_print.cpp).
 public:
  void BtnPRINTClick(TObject* sender);
  void RadioButton1Click(TObject* sender);
  void RadioButton2Click(TObject* sender);
  void RadioButton3Click(TObject* sender);
  void Image2Click(TObject* sender);
  // A search keeps the condition boxes' texts as it starts, so that a report of
  // its rows prints them even after the boxes are edited.
  void KeepSearchedConditions();
  // What a report prints: the last search's conditions while its rows are
  // listed, otherwise the boxes.
  ReportConditions ReportedConditions() const;

 private:
  void RegisterPrintHandlers();
  void PrintChosenLists(PrintSelection selection);
  void PrintedReport(const std::function<void(const ReportSink&)>& compose);
  std::optional<ReportConditions> searched_conditions_;

  // Export: the result lists of the current mode into a new workbook
  // (primers2sequences_form33_export.cpp).
 public:
  void Excel1Click(TObject* sender);
  // A worksheet's limits; a test gives smaller ones.
  WorkbookLimits ExportLimits;

 private:
  void RegisterExportHandlers();

  // Sequence map and the result lists' clicks: the map drawn row by row, the
  // clicked primer ticked, the length-polymorphism rows kept in step with their
  // segments (primers2sequences_form33_map.cpp).
 public:
  void DibujaSecuenciaClick(TObject* sender);
  void LBDifferentClick(TObject* sender);
  void LBSameClick(TObject* sender);
  void LBDifferentASClick(TObject* sender);
  void LBSameASClick(TObject* sender);
  void LBSameAllSClick(TObject* sender);
  void LBSameAllASClick(TObject* sender);
  void DeseleccionarClick(TObject* sender);
  void ListBoxSenseClick(TObject* sender);
  void ListBoxAntiSenseClick(TObject* sender);
  void LBSEQClick(TObject* sender);

 private:
  class ShownMap;
  void RegisterMapHandlers();
  void DrawMap(const ShownMap& map);
  void HighlightPrimer(TListBox* clicked, bool antisense);
  void ShowLengthPolymorphismPair(TListBox* clicked);
};

extern TForm33* Form33;

}  // namespace quenvar
