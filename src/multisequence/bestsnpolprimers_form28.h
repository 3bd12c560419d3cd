// Best-SNP report window (TForm28): created at start, shown by nothing. Its
// report and language read the main window's flag, files and conditions.
#pragma once

#include "platform/vcl/forms.h"
#include "smoothcontrols/smooth_controls.h"

namespace quenvar {

class TForm28 : public TForm {
 public:
  explicit TForm28(TComponent* owner);
  const char* ClassName() const override { return "TForm28"; }

  TLabel* Label1 = nullptr;
  TMemo* Memo1 = nullptr;
  TLabel* Label4 = nullptr;
  TLabel* Label6 = nullptr;
  TListBox* ListBoxS = nullptr;
  TListBox* ListBoxAS = nullptr;
  TLabel* Label2 = nullptr;
  TButton* Excel1 = nullptr;
  TSmoothToggleButton* BtnPRINT = nullptr;
  TSmoothToggleButton* ButtonCERRAR = nullptr;
  TLabel* LabelLanguaje = nullptr;
  // The error box speaks the window's language.
  bool MessagesInSpanish() const override { return LabelLanguaje != nullptr && LabelLanguaje->Caption() == "Es"; }
  TButton* ButtonIDIOMA = nullptr;
  TRichEdit* RPrint = nullptr;
  TPrintDialog* PrintDialog1 = nullptr;

  void ButtonCERRARClick(TObject* sender);
  void BtnPRINTClick(TObject* sender);
  void ButtonIDIOMAClick(TObject* sender);
  // The workbook export of the two lists waits for the shared workbook writer;
  // until then the button does nothing.
  void Excel1Click(TObject* sender);
};

extern TForm28* Form28;

}  // namespace quenvar
