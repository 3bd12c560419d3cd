// Class-library layer: common dialogs, the printer object and the clipboard.
#pragma once

#include "platform/vcl/graphics.h"

namespace quenvar {

class TCommonDialog : public TComponent {
 public:
  using TComponent::TComponent;
  const char* ClassName() const override { return "TCommonDialog"; }
  virtual bool Execute() = 0;
  bool SetLayoutProperty(const std::string& name, const LayoutValue& v) override;
};

class TOpenDialog : public TCommonDialog {
 public:
  using TCommonDialog::TCommonDialog;
  const char* ClassName() const override { return "TOpenDialog"; }
  String FileName, Filter, DefaultExt, Title, InitialDir;
  int FilterIndex = 1;
  bool OverwritePrompt = false;
  bool Execute() override;
  bool SetLayoutProperty(const std::string& name, const LayoutValue& v) override;

 protected:
  bool save_ = false;
};

class TSaveDialog : public TOpenDialog {
 public:
  explicit TSaveDialog(TComponent* owner) : TOpenDialog(owner) { save_ = true; }
  const char* ClassName() const override { return "TSaveDialog"; }
};

class TPrintDialog : public TCommonDialog {
 public:
  using TCommonDialog::TCommonDialog;
  const char* ClassName() const override { return "TPrintDialog"; }
  int FromPage = 0, ToPage = 0, MinPage = 0, MaxPage = 0, Copies = 1;
  bool AllowPageNums = false, AllowSelection = false;
  bool Execute() override;
  bool SetLayoutProperty(const std::string& name, const LayoutValue& v) override;
};

class TFontDialog : public TCommonDialog {
 public:
  using TCommonDialog::TCommonDialog;
  const char* ClassName() const override { return "TFontDialog"; }
  TFont Font;
  bool Execute() override;
  bool SetLayoutProperty(const std::string& name, const LayoutValue& v) override;
};

enum TPrinterOrientation { poPortrait, poLandscape };

class TPrinter {
 public:
  TPrinterOrientation Orientation() const { return orientation_; }
  void SetOrientation(TPrinterOrientation o) { orientation_ = o; }
  String Title;
  // Prints the canvas's picture as one job titled `title`, alone on its page
  // from the top-left corner, fitted to the printable area with its aspect kept
  // (a fixed printer-pixel size would clip or distort it on some pages).
  void PrintPicture(const String& title, TCanvas& picture);

 private:
  TPrinterOrientation orientation_ = poPortrait;
};
TPrinter* Printer();

class TClipboard {
 public:
  String AsText() const;
  void SetAsText(const String& text);
};
TClipboard* Clipboard();

}  // namespace quenvar
