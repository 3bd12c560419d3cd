// Single-sequence window: its ways out of itself. The pair lists into a new
// workbook (Excel1), the hand-over to a new analysis window (BitBtn7) and back
// to the main window (BitBtn8), the VXL file-type keys (Registro), the two web
// pages, and the clipboard handlers of the selected pair's boxes.
//
// Sections: registration - workbook - hand-over - file-type keys - web pages - clipboard.
#include <filesystem>
#include <memory>
#include <system_error>

#include "analysis/primersanalysis_form26.h"
#include "multisequence/primers2sequences_form33.h"
#include "platform/vcl/registry.h"
#include "platform/widgetset/widgetset.h"
#include "singlesequence/primers_form23.h"
#include "toolkit/result_workbook.h"

namespace quenvar {

namespace {

constexpr const char* kProductName = "Quenvar";
constexpr const char* kInstitutionWebPage = "https://www.quenvar.org/institution/";
constexpr const char* kAuthorWebPage = "https://www.quenvar.org/";

struct Bilingual {
  const char* english;
  const char* spanish;
};

constexpr Bilingual kSelectHint = {"You may also select primers to analysis clicking on any list",
                                   "También puede seleccionar primers para el análisis haciendo click en cualquier lista"};
constexpr Bilingual kAnalyzeQuestion = {"Do you want to analyze selected primers?",
                                        "¿Quiere analizar los cebadores seleccionados?"};
constexpr Bilingual kRegistryCreated = {
    "Registry created; the next time you restart Windows will see the files associated to the icon of the "
    "application",
    " Se ha creado un registro; la próxima vez que inicie windows los archivos llevarán asociados a un icono de la "
    "aplicación"};

// The text for the flag; empty for a flag that is neither language.
const char* TextFor(const TForm23& form, const Bilingual& text) {
  const String& flag = form.LabelLanguaje->Caption();
  if (flag == "En") return text.english;
  if (flag == "Es") return text.spanish;
  return "";
}

// The running program's own file, as the first command-line argument names it.
String OwnPath() {
  std::error_code ec;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? String() : path.string();
}

}  // namespace

// ---------------------------------------------------------------- registration

void TForm23::RegisterOutputHandlers() {
  const struct {
    const char* name;
    void (TForm23::*handler)(TObject*);
  } handlers[] = {
      {"Excel1Click", &TForm23::Excel1Click},   {"BitBtn7Click", &TForm23::BitBtn7Click},
      {"BitBtn8Click", &TForm23::BitBtn8Click}, {"BtnOrvelClick", &TForm23::BtnOrvelClick},
      {"ImageZevClick", &TForm23::ImageZevClick}, {"Cut1Click", &TForm23::Cut1Click},
      {"Copy1Click", &TForm23::Copy1Click},     {"Paste1Click", &TForm23::Paste1Click},
  };
  for (const auto& h : handlers) {
    RegisterHandler(h.name, [this, handler = h.handler](TObject* sender) { (this->*handler)(sender); });
  }
  OpenWebPage = [](const String& address) {
    ws::Widgetset* widgetset = CurrentWidgetset();
    return widgetset && widgetset->OpenUrl(address);
  };
}

// ---------------------------------------------------------------- workbook

// The headers are English in both languages; only the "not installed"
// message follows the flag.
void TForm23::Excel1Click(TObject*) {
  ResultWorkbook({{1, "Sense", ListBoxSense->Items()}, {2, "Antisense", ListBoxAntiSense->Items()}},
                 LabelLanguaje->Caption());
}

// ---------------------------------------------------------------- hand-over

namespace {

TForm26* OpenAnalysisWindow() {
  auto owned = std::make_unique<TForm26>(Application);
  TForm26* form = owned.get();
  Application->Adopt(std::move(owned));
  Form26 = form;
  // Each hand-over adds a window; closing one frees it, so repeated
  // hand-overs do not pile up hidden windows.
  form->OnClose = [form, earlier = std::move(form->OnClose)](TObject* sender) {
    if (earlier) earlier(sender);
    form->Release();
  };
  form->Show();
  return form;
}

}  // namespace

void TForm23::BitBtn7Click(TObject*) {
  const bool spanish = LabelLanguaje->Caption() == "Es";
  const auto to_spanish = [spanish](TForm26* form) {
    if (spanish) form->ButtonIDIOMA->Click();
  };

  if (ListBoxSense->Count() == 0 && ListBoxAntiSense->Count() == 0) {
    TForm26* form = OpenAnalysisWindow();
    form->LabelLanguaje->SetCaption(LabelLanguaje->Caption());
    to_spanish(form);
    return;
  }
  // Shown whatever the flag, empty for a flag that is neither language.
  if (Edit20->Text().empty() && Edit21->Text().empty()) {
    Application->MessageBox(TextFor(*this, kSelectHint), kProductName, MB_OK, ButtonLanguage(*this));
    OpenAnalysisWindow();
    return;
  }
  const bool analyse =
      Application->MessageBox(TextFor(*this, kAnalyzeQuestion), kProductName, MB_YESNO, ButtonLanguage(*this)) ==
      IDYES;
  TForm26* form = OpenAnalysisWindow();
  if (analyse) {
    // The primer boxes are written without their live analysis, which then
    // runs once on both.
    form->WritePrimerBox(form->Edit1, Edit20->Text());
    form->WritePrimerBox(form->Edit12, Edit21->Text());
    form->Edit22->SetText(Edit32->Text());
    form->Edit23->SetText(Edit33->Text());
    for (TControl* shown : std::initializer_list<TControl*>{form->Edit22, form->Edit23, form->SmoothLabel1,
                                                            form->SmoothLabel3, form->Label12, form->Label13,
                                                            form->Label14, form->Label16}) {
      shown->SetVisible(true);
    }
    form->BtnAnalysisClick(form->BtnAnalysis);
  }
  to_spanish(form);
}

// Back to the main window, which takes this window's language; this one is
// minimized with its data kept.
void TForm23::BitBtn8Click(TObject*) {
  if (!Form33) return;
  Form33->Show();
  SetWindowState(wsMinimized);
  const String flag = LabelLanguaje->Caption();
  Form33->LabelLanguaje->SetCaption(flag);
  if (flag == "Es") Form33->BitEspanol->Click();
  if (flag == "En") Form33->BitEnglish->Click();
}

// ---------------------------------------------------------------- file-type keys

// Writes the keys only where "*VXL" exists already. Nothing here may stop the
// window's creation: a failure of the store ends the handler quietly, and the
// message is shown only once every value has been written.
void TForm23::RegistroClick(TObject*) {
  try {
    TRegistry registry;
    registry.RootKey = HKEY_CLASSES_ROOT;
    if (!registry.KeyExists("*VXL")) return;
    const String own_path = OwnPath();
    registry.OpenKey(".VXL", true);
    registry.WriteString("", "VXL");
    registry.OpenKey("\\Vexalon\\shell\\open\\command", true);
    registry.WriteString("Vexalon", own_path + ",1");
    registry.OpenKey("\\Vexalon\\DefaultIcon", true);
    registry.WriteString("", own_path + ",0");
  } catch (const Exception&) {
    return;
  }
  if (const char* text = TextFor(*this, kRegistryCreated); *text) {
    Application->MessageBox(text, kProductName, MB_OK, ButtonLanguage(*this));
  }
}

// ---------------------------------------------------------------- web pages

// A page that does not open is not reported.
void TForm23::BtnOrvelClick(TObject*) {
  if (OpenWebPage) OpenWebPage(kInstitutionWebPage);
}

void TForm23::ImageZevClick(TObject*) {
  if (OpenWebPage) OpenWebPage(kAuthorWebPage);
}

// ---------------------------------------------------------------- clipboard

void TForm23::Cut1Click(TObject*) {
  if (Edit20->Focused()) Edit20->CutToClipboard();
  if (Edit21->Focused()) Edit21->CutToClipboard();
}

void TForm23::Copy1Click(TObject*) {
  if (Edit20->Focused()) Edit20->CopyToClipboard();
  if (Edit21->Focused()) Edit21->CopyToClipboard();
}

void TForm23::Paste1Click(TObject*) {
  if (Edit20->Focused()) Edit20->PasteFromClipboard();
  if (Edit21->Focused()) Edit21->PasteFromClipboard();
}

}  // namespace quenvar
