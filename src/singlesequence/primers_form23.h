// Single-sequence primer design window (TForm23): every control of its layout
// by name, and its handlers grouped by concern. Each concern lives in its own
// file and registers its handlers before the layout names them:
//   primers_form23.cpp             creation, packing, language, Close
//   primers_form23_conditions.cpp  conditions, Tm suggestions, defaults, "Clear all"
//   primers_form23_input.cpp       sequence entry, ruler display, VXL files, clipboard
//   primers_form23_search.cpp      the pair and one-sided searches, the given primer
//   primers_form23_results.cpp     list clicks, map, amplicon panel, tagging, find panel
//   primers_form23_outputs.cpp     workbook, hand-over, file-type keys, web pages

//   primers_form23_print.cpp       the printed design report and its map
#pragma once

#include <functional>
#include <optional>

#include "platform/vcl/forms.h"
#include "singlesequence/design_report.h"
#include "smoothcontrols/smooth_controls.h"
#include "toolkit/row_budget.h"

namespace quenvar {

class TForm23 : public TForm {
 public:
  explicit TForm23(TComponent* owner);
  const char* ClassName() const override { return "TForm23"; }

  // Header and command row.
  TSmoothLabel* Cabecera = nullptr;
  TBitBtn* BitEnglish = nullptr;
  TBitBtn* BitEspanol = nullptr;
  TSmoothToggleButton* BtnPRIMERS = nullptr;
  TSmoothButton* SmoothButton1 = nullptr;  // Only Sense
  TSmoothButton* SmoothButton2 = nullptr;  // Only AntiSense
  TDateTimePicker* DateTimePicker1 = nullptr;
  TSmoothToggleButton* BtnReset = nullptr;
  TSmoothToggleButton* ButtonPRINT = nullptr;
  TSmoothToggleButton* ButtonCERRAR = nullptr;
  TButton* ButtonIDIOMA = nullptr;  // hidden: applies LabelLanguaje

  // Sequence input and display.
  TSmoothToggleButton* ButtonABRIR = nullptr;
  TSmoothToggleButton* ButtonSALVAR = nullptr;
  TSmoothLabel* SmoothLabelLength = nullptr;
  TLabel* LabelOpen = nullptr;
  TEdit* EditFile = nullptr;
  TRichEdit* RichEdit2 = nullptr;  // the displayed sequence with its ruler lines

  // Primer conditions (on SmoothPanel1).
  TSmoothPanel* SmoothPanel1 = nullptr;
  TLabel* Label2 = nullptr;  // Length Sense
  TEdit* EditLengthS = nullptr;
  TUpDown* UpDown8 = nullptr;
  TLabel* Label7 = nullptr;  // Length AntiSense
  TEdit* EditLengthAS = nullptr;
  TUpDown* UpDown9 = nullptr;
  TLabel* Label3 = nullptr;  // % GC
  TEdit* EditGCS = nullptr;
  TUpDown* UpDown5 = nullptr;
  TLabel* Label5 = nullptr;  // ±
  TEdit* EdRangeGC = nullptr;
  TUpDown* UpDown1 = nullptr;
  TLabel* Label6 = nullptr;  // Tm (ºC)
  TEdit* TMUser = nullptr;
  TLabel* Label8 = nullptr;  // ±
  TEdit* TMvar = nullptr;
  TUpDown* UpDown3 = nullptr;
  TEdit* TMUserAs = nullptr;
  TLabel* Label9 = nullptr;  // ±
  TEdit* TMVarAs = nullptr;
  TUpDown* UpDown4 = nullptr;
  TComboBox* ComboTM = nullptr;
  TLabel* Label28 = nullptr;  // Allow primers with:
  TLabel* Label10 = nullptr;  // Nucleotide repeat
  TEdit* EditRepeat = nullptr;
  TEdit* Edit1 = nullptr;  // "1=0" overlay over EditRepeat
  TUpDown* UpDown2 = nullptr;
  TLabel* Label25 = nullptr;  // Dinucleotide repeats:
  TEdit* EditDINT = nullptr;
  TEdit* Edit2 = nullptr;  // "1=0" overlay over EditDINT
  TUpDown* UpDown10 = nullptr;
  TLabel* Label4 = nullptr;  // DNA length between primers
  TLabel* Label12 = nullptr;  // Min
  TEdit* EditLengthMin = nullptr;
  TUpDown* UpDown6 = nullptr;
  TLabel* Label13 = nullptr;  // Max
  TEdit* EditLengthMax = nullptr;
  TUpDown* UpDown7 = nullptr;
  TLabel* LabelEnterPrimer = nullptr;
  TEdit* EditEnterPrimer = nullptr;
  TButton* ButtonTM = nullptr;    // hidden: sense Tm suggestion
  TButton* ButtonTMAS = nullptr;  // hidden: antisense Tm suggestion
  TSmoothButton* SmoothButton3 = nullptr;  // Default values
  TProgressBar* ProgressBar1 = nullptr;

  // Result lists and the find panel.
  TSmoothLabel* SmoothLabel3 = nullptr;
  TLabel* Label32 = nullptr;
  TLabel* Label33 = nullptr;
  TListBox* ListBoxSense = nullptr;
  TListBox* ListBoxAntiSense = nullptr;
  TLabel* Label26 = nullptr;  // sense row count
  TLabel* Label27 = nullptr;  // antisense row count
  TSmoothButton* ButtonFindS = nullptr;
  TSmoothButton* ButtonFindAS = nullptr;
  TSmoothPanel* PanelFind = nullptr;
  TEdit* EditFind = nullptr;
  TImage* Image3 = nullptr;  // search icon
  TImage* Image2 = nullptr;  // close icon

  // The map and the amplicon properties.
  TPanel* Panel5 = nullptr;
  TImage* Image4 = nullptr;
  TPanel* Panel2 = nullptr;
  TSmoothLabel* SmoothLabel4 = nullptr;  // Amplicon properties
  TLabel* Label22 = nullptr;  // Length
  TEdit* Edit27 = nullptr;  // bases in the segment
  TLabel* Label15 = nullptr;  // nt
  TLabel* Label17 = nullptr;  // A
  TLabel* Label18 = nullptr;  // G
  TLabel* Label19 = nullptr;  // C
  TLabel* Label20 = nullptr;  // T
  TLabel* Label14 = nullptr;  // Amount
  TEdit* Edit19 = nullptr;
  TEdit* Edit24 = nullptr;
  TEdit* Edit25 = nullptr;
  TEdit* Edit26 = nullptr;
  TLabel* Label16 = nullptr;  // %
  TEdit* Edit28 = nullptr;
  TEdit* Edit29 = nullptr;
  TEdit* Edit30 = nullptr;
  TEdit* Edit31 = nullptr;
  TLabel* Label21 = nullptr;  // Tm
  TEdit* EditTMAmplicon = nullptr;

  // Right-hand column: example, other windows, export, logos.
  TPanel* Panel20 = nullptr;
  TButton* ButtonExample = nullptr;
  TBitBtn* BitBtn8 = nullptr;  // Primers in different sequences
  TBitBtn* BitBtn7 = nullptr;  // Oligonucleotide analysis
  TButton* Excel1 = nullptr;
  TBitBtn* BtnOrvel = nullptr;
  TImage* ImageZev = nullptr;
  TBitBtn* BitOPENDATABASE = nullptr;
  TBitBtn* BitBtn1 = nullptr;

  // Hidden procedure buttons of the searches outside Panel4.
  TButton* FuncionPrimerSense = nullptr;
  TButton* FuncionPrimerAS = nullptr;

  // Hidden store panel: working data and procedure buttons.
  TPanel* Panel4 = nullptr;
  TLabel* Label1 = nullptr;  // sequence-type verdict, "Nucleotide" or empty
  TLabel* LabelLanguaje = nullptr;  // LanguageFlag, "En" or "Es"
  // The error box speaks the window's language.
  bool MessagesInSpanish() const override { return LabelLanguaje != nullptr && LabelLanguaje->Caption() == "Es"; }
  TRichEdit* RichEdit1 = nullptr;  // the clean working sequence
  TListBox* ListBoxSave = nullptr;  // VXL file header
  TListBox* ListBox1 = nullptr;  // display lines
  TRichEdit* RPrint = nullptr;
  TEdit* Edit20 = nullptr;  // selected sense primer
  TEdit* Edit21 = nullptr;  // selected antisense primer
  TEdit* Edit32 = nullptr;  // its sense position
  TEdit* Edit33 = nullptr;  // its antisense position
  TEdit* EditTemporal = nullptr;
  TPanel* Panel1 = nullptr;
  TRadioButton* RadioSense = nullptr;
  TRadioButton* RadioASense = nullptr;
  TRadioButton* RadioSenseAS = nullptr;
  TButton* TipoSecuencia = nullptr;
  TButton* RemoveForNuc = nullptr;
  TButton* FuncionQuitaEspaciosNumerosPuntos = nullptr;
  TButton* BtnEscribir = nullptr;
  TButton* BtnClearList = nullptr;
  TButton* Registro = nullptr;
  TButton* ButtonSEGMENT = nullptr;
  TButton* BtnTagSequence = nullptr;
  TButton* FuncionPrimer = nullptr;
  TButton* FuncionPrimerPrimer = nullptr;

  // Dialogs and menus.
  TOpenDialog* OpenDialog1 = nullptr;
  TSaveDialog* SaveDialog1 = nullptr;
  TPrintDialog* PrintDialog1 = nullptr;
  TFontDialog* FontDialog1 = nullptr;
  TMainMenu* MainMenuEn = nullptr;
  TMenuItem* Help1 = nullptr;
  TMainMenu* MainMenuEs = nullptr;
  TMenuItem* Ayuda1 = nullptr;
  TPopupMenu* PopupMenu1En = nullptr;
  TMenuItem* Cut3 = nullptr;
  TMenuItem* Copy3 = nullptr;
  TMenuItem* Paste3 = nullptr;
  TPopupMenu* PopupMenu1Es = nullptr;
  TMenuItem* MenuItem15 = nullptr;  // Cortar
  TMenuItem* MenuItem16 = nullptr;  // Copiar
  TMenuItem* MenuItem17 = nullptr;  // Pegar

  // Frame (primers_form23.cpp): creation, show, language, Close, the logo cursor.
  void FormCreate(TObject* sender);
  void FormShow(TObject* sender);
  void ButtonIDIOMAClick(TObject* sender);
  void BitEnglishClick(TObject* sender);
  void BitEspanolClick(TObject* sender);
  void ButtonCERRARClick(TObject* sender);
  void ImageZevMouseEnter(TObject* sender);

  // Outputs: the file-type keys, clicked by FormCreate before anything else.
  void RegistroClick(TObject* sender);

  // Conditions (primers_form23_conditions.cpp).
  void SmoothButton3Click(TObject* sender);
  void ButtonTMClick(TObject* sender);
  void ButtonTMASClick(TObject* sender);
  void EditLengthSChange(TObject* sender);
  void EditLengthASChange(TObject* sender);
  void EditGCSChange(TObject* sender);
  void ComboTMChange(TObject* sender);
  void TMUserChange(TObject* sender);
  void TMUserAsChange(TObject* sender);
  void EditRepeatChange(TObject* sender);
  void EditDINTChange(TObject* sender);
  void Edit1Enter(TObject* sender);
  void Edit2Enter(TObject* sender);
  void EditEnterPrimerChange(TObject* sender);
  void BtnResetClick(TObject* sender);
  // The condition boxes in the order "Default values" and the example write them.
  struct ConditionValues {
    const char* gc;                 // EditGCS
    const char* gc_range;           // EdRangeGC
    const char* sense_length;       // EditLengthS
    const char* antisense_length;   // EditLengthAS
    const char* min_amplified;      // EditLengthMin
    const char* max_amplified;      // EditLengthMax
    const char* repeat;             // EditRepeat
    const char* tm_range;           // TMvar
    const char* antisense_tm_range; // TMVarAs
    const char* tm;                 // TMUser
    const char* antisense_tm;       // TMUserAs
    const char* dinucleotide;       // EditDINT
  };
  static const ConditionValues kDefaultConditions;
  // Writes the boxes in that order, then suggests both target Tm values from
  // them. Runs to its end whatever the boxes held before (letters included).
  void WriteConditions(const ConditionValues& values);

  // Sequence input (primers_form23_input.cpp).
  void ButtonABRIRClick(TObject* sender);
  void ButtonSALVARClick(TObject* sender);
  void Paste3Click(TObject* sender);
  void Cut3Click(TObject* sender);
  void MenuItem15Click(TObject* sender);
  void Copy3Click(TObject* sender);
  void MenuItem16Click(TObject* sender);
  void ButtonExampleClick(TObject* sender);
  void TipoSecuenciaClick(TObject* sender);
  void RemoveForNucClick(TObject* sender);
  void FuncionQuitaEspaciosNumerosPuntosClick(TObject* sender);
  void BtnEscribirClick(TObject* sender);
  void RichEdit2Change(TObject* sender);
  // Takes RichEdit2's text as the working sequence through the same checks,
  // type check, cleaning and display as a paste (without the reset): true when
  // accepted (Label1 "Nucleotide"). Every refusal shows its message; an empty
  // RichEdit2 gives false and shows none. The searches call it when RichEdit1
  // is empty or the frame was edited, so what the frame shows is searched.
  bool TakeTypedSequence();
  // Whether the user changed RichEdit2 (typing, cutting) since the window last
  // wrote it or took it as the working sequence.
  bool FrameEdited() const { return frame_edited_; }
  // Open's steps after its dialog, for a chosen path: the same checks,
  // messages and errors (a file that cannot be read raises the class
  // library's file error). The command line opens its file through it.
  void OpenSequenceFile(const String& path);

  // Searches (primers_form23_search.cpp).
  void BtnPRIMERSClick(TObject* sender);
  void SmoothButton1Click(TObject* sender);
  void SmoothButton2Click(TObject* sender);
  void FuncionPrimerClick(TObject* sender);
  void FuncionPrimerSenseClick(TObject* sender);
  void FuncionPrimerASClick(TObject* sender);
  void FuncionPrimerPrimerClick(TObject* sender);
  // The memory the searches may fill with rows; tests give a small one.
  std::function<RowBudget()> SearchRowBudget = [] { return RowBudget::ForThisMachine(); };

  // Result display (primers_form23_results.cpp).
  void ListBoxSenseClick(TObject* sender);
  void ButtonSEGMENTClick(TObject* sender);
  void BtnTagSequenceClick(TObject* sender);
  void BtnClearListClick(TObject* sender);
  void ButtonFindSClick(TObject* sender);
  void ButtonFindASClick(TObject* sender);
  void Image3Click(TObject* sender);
  void Image2Click(TObject* sender);
  // Copy from a result list: the selected row's primer as the row lists it
  // (never cut by a length box edited since), staged in EditTemporal; nothing
  // without a selected row. The input's Copy runs it for a focused list.
  void CopyListedPrimer(TListBox* list);
  // Empties what was computed from the sequence (lists, counts, pair, map,
  // amplicon and find panels); the sequence and the conditions stay.
  void ClearSequenceResults();

  // Outputs (primers_form23_outputs.cpp): the workbook, the hand-over to the
  // analysis and main windows, the web pages, the clipboard of the pair boxes.
  // RegistroClick, declared above, lives there too.
  void Excel1Click(TObject* sender);
  void BitBtn7Click(TObject* sender);
  void BitBtn8Click(TObject* sender);
  void BtnOrvelClick(TObject* sender);
  void ImageZevClick(TObject* sender);
  void Cut1Click(TObject* sender);
  void Copy1Click(TObject* sender);
  void Paste1Click(TObject* sender);
  // Opens a web page on the desktop; a test puts a recorder here.
  std::function<bool(const String&)> OpenWebPage;

 private:
  // Each concern binds its handlers' names before the layout is read.
  void RegisterFrameHandlers();
  void RegisterConditionHandlers();
  void RegisterInputHandlers();
  void RegisterSearchHandlers();
  void RegisterResultHandlers();
  void RegisterOutputHandlers();
  void BindControls();
  void SwitchLanguage(bool spanish);

  // Input: the window's own writes to RichEdit2 run inside WriteFrame, so
  // that only the user's changes mark the frame as edited.
  void WriteFrame(const std::function<void()>& write);
  bool writing_frame_ = false;
  bool frame_edited_ = false;

  // Conditions: while a reset or a set of conditions is written, the boxes'
  // rules neither suggest a Tm nor read the %GC tolerance.
  class ConditionRuleHold;
  bool holding_condition_rules_ = false;
  void SuggestBothTm();
  // The "1=0" overlays: shown over a limit of 1 while the focus is elsewhere.
  void ShowLimitOverlay(TEdit* limit, TEdit* overlay);
  void EnterLimitBox(TEdit* limit, TEdit* overlay);

  // Print (primers_form23_print.cpp): the design report, then the map of a
  // selected pair as a second job.
 public:
  void ButtonPRINTClick(TObject* sender);
  // A search keeps the condition boxes' texts as it reads them, so that a
  // report of its rows prints them even after the boxes are edited.
  void KeepSearchedConditions();
  // What a report prints: the last search's conditions while rows are listed,
  // otherwise the boxes as they stand.
  singlesequence::DesignReportConditions ReportedConditions() const;

 private:
  void RegisterPrintHandlers();
  std::optional<singlesequence::DesignReportConditions> searched_conditions_;
};

extern TForm23* Form23;

}  // namespace quenvar
