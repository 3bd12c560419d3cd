// Single-sequence window: the sequence entry (paste, open, a typed sequence,
// the example), the type check and removal of foreign characters, the ruler
// display, Save as VXL and the clipboard commands. RichEdit1 holds the working
// sequence, RichEdit2 what the user sees; the display lines and the file
// format are plain functions of sequence_display.h and toolkit/sequence_file.h.
//
// Sections: registration - messages - refusals - open and save - paste and a
// typed sequence - type check, removal, display - example - clipboard commands.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "singlesequence/primers_form23.h"
#include "singlesequence/result_display.h"
#include "singlesequence/sequence_display.h"
#include "toolkit/example_template.h"
#include "toolkit/funcionquitaespaciosnumeros.h"
#include "toolkit/funciontiposecuencia.h"
#include "toolkit/sequence_entry.h"
#include "toolkit/sequence_file.h"

namespace quenvar {

// ---------------------------------------------------------------- registration

void TForm23::RegisterInputHandlers() {
  const struct {
    const char* name;
    void (TForm23::*handler)(TObject*);
  } handlers[] = {
      {"ButtonABRIRClick", &TForm23::ButtonABRIRClick},
      {"ButtonSALVARClick", &TForm23::ButtonSALVARClick},
      {"Paste3Click", &TForm23::Paste3Click},
      {"Cut3Click", &TForm23::Cut3Click},
      {"MenuItem15Click", &TForm23::MenuItem15Click},
      {"Copy3Click", &TForm23::Copy3Click},
      {"MenuItem16Click", &TForm23::MenuItem16Click},
      {"ButtonExampleClick", &TForm23::ButtonExampleClick},
      {"TipoSecuenciaClick", &TForm23::TipoSecuenciaClick},
      {"RemoveForNucClick", &TForm23::RemoveForNucClick},
      {"FuncionQuitaEspaciosNumerosPuntosClick", &TForm23::FuncionQuitaEspaciosNumerosPuntosClick},
      {"BtnEscribirClick", &TForm23::BtnEscribirClick},
      {"RichEdit2Change", &TForm23::RichEdit2Change},
  };
  for (const auto& h : handlers) {
    RegisterHandler(h.name, [this, handler = h.handler](TObject* sender) { (this->*handler)(sender); });
  }
}

// ---------------------------------------------------------------- messages

namespace {

constexpr const char* kProductName = "Quenvar";

constexpr InputMessage kNoSequenceToSave = {
    "There is no sequence; write or paste one sequence in the text frame. ",
    "No hay secuencia; escriba o pegue una secuencia en el marco de texto. "};
constexpr InputMessage kExampleLoaded = {
    "This is a sequence of 1054 nucleotides. Primer conditions are fixed in the example. Click the button: Find "
    "Pairs of Primers to see the results.",
    "Esta es una secuencia de 1054 nucleotidos. Las condiciones del cebador est\xC3\xA1n fijadas en este ejemplo. "
    "Click el bot\xC3\xB3n: Encontrar Pares de Cebadores para ver resultados."};

String SeveralSequencesMessage(int count, bool spanish) {
  const String n = std::to_string(count);
  if (spanish) {
    return "El texto contiene " + n +
           " secuencias (l\xC3\xADneas que empiezan por \">\"); pegue o abra una sola secuencia, o use "
           "\"Cebadores en diferentes secuencias\".";
  }
  return "The text holds " + n +
         " sequences (lines starting with \">\"); paste or open one sequence, or use \"Primers in different "
         "sequences\".";
}

bool InSpanish(const TForm23& f) { return f.LabelLanguaje->Caption() != "En"; }

void Say(const TForm23& f, const String& text) { Application->MessageBox(text, kProductName, MB_OK, ButtonLanguage(f)); }

void Say(const TForm23& f, const InputMessage& message) { Say(f, message.In(InSpanish(f))); }

bool Ask(const TForm23& f, const InputMessage& message) {
  return Application->MessageBox(message.In(InSpanish(f)), kProductName, MB_YESNO, ButtonLanguage(f)) == IDYES;
}

// ---------------------------------------------------------------- refusals

// What makes a text unusable before the window changes anything: too large, a
// FASTA text of several sequences (pasted, typed or a plain-text file), or
// nothing but layout characters. Shows the message and returns true; the
// window keeps what it holds.
bool RefusedBeforeTaking(const TForm23& f, const String& text, bool may_be_fasta) {
  if (text.size() > kMaxSequenceTextBytes) {
    Say(f, SequenceTooLargeMessage(InSpanish(f)));
    return true;
  }
  const int titles = may_be_fasta ? FastaTitleCount(text) : 0;
  if (titles > 1) {
    Say(f, SeveralSequencesMessage(titles, InSpanish(f)));
    return true;
  }
  if (titles == 1 ? RemovesEverything(WithoutFastaTitles(text)) : RemovesEverything(text)) {
    Say(f, kCannotBeUsed);
    return true;
  }
  return false;
}

// The working copy as the cleaning leaves it: the rich edit's own buffer when
// the cleaning changes nothing (an opened file's, always), so that a megabase
// is neither copied to be checked nor held twice by its display.
std::shared_ptr<const String> CleanedWorkingCopy(const TForm23& f) {
  std::shared_ptr<const String> text = f.RichEdit1->SharedText();
  if (RemovesNothing(*text)) return text;
  return std::make_shared<const String>(FuncionQuitaEspaciosNumeros(*text));
}

struct WorkingCopyKind {
  int type;    // FuncionTipoSecuencia of the cleaned text
  bool empty;  // nothing is left after the cleaning
};

// A cleaned copy, when one is made, is gone before anything is shown.
WorkingCopyKind KindOfWorkingCopy(const TForm23& f) {
  const auto cleaned = CleanedWorkingCopy(f);
  return {FuncionTipoSecuencia(*cleaned), cleaned->empty()};
}

// Whether the type check will ask about the working copy. Only then does the
// frame show the raw text first (the user sees what the questions are about);
// nucleotides go straight to their display, so a megabase is laid out once.
bool CheckWillAsk(const TForm23& f) { return KindOfWorkingCopy(f).type != 1; }

}  // namespace

// ---------------------------------------------------------------- open and save

void TForm23::ButtonABRIRClick(TObject*) {
  if (!OpenDialog1->Execute()) return;
  OpenSequenceFile(OpenDialog1->FileName);
}

// The file is read, and refused when it cannot be used, before anything is
// cleared: a file that cannot be read, is too large, binary or empty leaves
// the window as it was.
void TForm23::OpenSequenceFile(const String& path) {
  ButtonABRIR->SetDown(false);
  std::error_code error;
  if (const auto bytes = std::filesystem::file_size(path, error); !error && bytes > kMaxSequenceTextBytes) {
    Say(*this, SequenceTooLargeMessage(InSpanish(*this)));
    return;
  }
  // The header list keeps only the lines a save writes back, so the file's text
  // is not held twice beside its sequence.
  String whole = ReadTextFile(path);
  const String header = SequenceFileHeaderText(whole);
  const bool plain_text = IsPlainTextSequencePath(path);
  String text = SequenceFileText(std::move(whole), plain_text);
  if (HoldsBinaryCharacters(text)) {
    Say(*this, kCannotBeUsed);
    return;
  }
  if (RefusedBeforeTaking(*this, text, plain_text)) return;
  if (plain_text && FastaTitleCount(text) == 1) text = WithoutFastaTitles(text);

  WriteFrame([this] { RichEdit2->Clear(); });
  ClearSequenceResults();
  EditFile->Show();
  EditFile->SetText(path);
  RichEdit1->Clear();
  ListBoxSave->Items()->SetText(header);
  SmoothLabelLength->Caption.SetText("");
  RichEdit1->SetText(UpperCase(std::move(text)));
  FuncionQuitaEspaciosNumerosPuntos->Click();
  if (CheckWillAsk(*this)) WriteFrame([this] { RichEdit2->SetText(RichEdit1->Text()); });
  TipoSecuencia->Click();
}

// Writes the header (cut or padded to 16 lines) and the displayed lines. A
// failed write reaches the error box and changes nothing in the window.
void TForm23::ButtonSALVARClick(TObject*) {
  if (RichEdit2->Text().empty()) {
    Say(*this, kNoSequenceToSave);
    ButtonSALVAR->SetDown(false);
    return;
  }
  if (!EditFile->Text().empty()) SaveDialog1->FileName = SaveDialogPresetName(EditFile->Text());
  const bool chosen = SaveDialog1->Execute();
  ButtonSALVAR->SetDown(false);
  if (!chosen) return;
  const String path = SaveDialog1->FileName;
  // Only the header is written: the rest of an opened file's lines stay unmade.
  std::vector<String> header;
  for (int i = 0; i < std::min(ListBoxSave->Count(), kSequenceFileHeaderLines); ++i) {
    header.push_back(ListBoxSave->Items()->Get(i));
  }
  WriteSequenceFile(path, header, RichEdit2->Lines()->Lines());
  EditFile->SetText(path);
}

// ---------------------------------------------------------------- paste and a typed sequence

void TForm23::Paste3Click(TObject*) {
  if (ListBoxSense->Focused() || ListBoxAntiSense->Focused()) {
    Say(*this, kPasteInLists);
    return;
  }
  if (!RichEdit2->Focused()) return;
  const String text = Clipboard()->AsText();
  if (RefusedBeforeTaking(*this, text, true)) return;
  BtnResetClick(BtnReset);
  WriteFrame([this] { RichEdit2->Clear(); });
  RichEdit1->Clear();
  RichEdit1->SetText(WithoutFastaTitles(text));
  if (CheckWillAsk(*this)) WriteFrame([this] { RichEdit2->PasteFromClipboard(); });
  TipoSecuencia->Click();
}

bool TForm23::TakeTypedSequence() {
  const String text = RichEdit2->Text();
  if (text.empty()) return false;
  if (RefusedBeforeTaking(*this, text, true)) return false;
  RichEdit1->SetText(WithoutFastaTitles(text));
  frame_edited_ = false;  // the working copy is the frame's text again
  TipoSecuencia->Click();
  return Label1->Caption() == "Nucleotide";
}

void TForm23::WriteFrame(const std::function<void()>& write) {
  const bool outer = std::exchange(writing_frame_, true);
  try {
    write();
  } catch (...) {
    writing_frame_ = outer;
    throw;
  }
  writing_frame_ = outer;
  frame_edited_ = false;
}

// ---------------------------------------------------------------- type check, removal, display

void TForm23::FuncionQuitaEspaciosNumerosPuntosClick(TObject*) {
  RichEdit1->SetText(FuncionQuitaEspaciosNumeros(RichEdit1->Text()));
}

void TForm23::TipoSecuenciaClick(TObject*) {
  if (RichEdit1->Text().empty()) return;
  Label1->SetCaption("");
  const WorkingCopyKind kind = KindOfWorkingCopy(*this);
  if (kind.type == 1) {
    // Layout characters alone are no sequence: no ruler for zero bases.
    if (kind.empty) {
      SmoothLabelLength->Hide();
      Say(*this, kCannotBeUsed);
      return;
    }
    Label1->SetCaption("Nucleotide");
    BtnEscribir->Click();
    LabelOpen->Hide();
    return;
  }
  if (!Ask(*this, kNotNucleotides)) {
    BtnResetClick(BtnReset);
    SmoothLabelLength->Hide();
    Say(*this, kCannotBeUsed);
    return;
  }
  if (Ask(*this, kDeleteOthers)) {
    RemoveForNuc->Click();
    return;
  }
  Say(*this, kCannotBeUsed);
  SmoothLabelLength->Hide();
}

// One pass over the text; the bar is painted before the walk and set once
// after it, as far as one step per examined character takes it.
void TForm23::RemoveForNucClick(TObject*) {
  RichEdit1->SetText(UpperCase(RichEdit1->Text()));
  FuncionQuitaEspaciosNumerosPuntos->Click();
  ProgressBar1->Show();
  ProgressBar1->Repaint();
  Application->ProcessMessagesExceptInput();
  String bases = RichEdit1->Text();
  const std::size_t removed = RemoveNonBases(bases);
  ProgressBar1->SetPosition(ProgressAfterSteps(ProgressBar1->Position(), bases.size() + removed, ProgressBar1->Max()));
  ProgressBar1->Hide();
  if (removed > 0) {
    RichEdit1->SetText(bases);
    Say(*this, RemovedCharactersMessage(removed, InSpanish(*this)));
  }
  // Nothing left: refused as the "No" answer refuses, not shown as zero bases.
  if (bases.empty()) {
    Say(*this, kCannotBeUsed);
    SmoothLabelLength->Hide();
    return;
  }
  BtnEscribir->Click();
  Label1->SetCaption("Nucleotide");
  LabelOpen->Hide();
}

// The display is made whole from the working sequence, so ListBox1 holds only
// this sequence's lines whoever called. The display of a megabase is held by
// the rich edit alone: the hidden list makes its lines when read, from the
// sequence it shares with the working copy.
void TForm23::BtnEscribirClick(TObject*) {
  RichEdit1->SetText(UpperCase(RichEdit1->Text()));
  const auto rows = std::make_shared<const singlesequence::SequenceDisplayRows>(CleanedWorkingCopy(*this));
  SmoothLabelLength->Caption.SetText("Sequence length= " + std::to_string(Utf8Length(rows->Sequence())));
  SmoothLabelLength->Show();
  WriteFrame([&] { RichEdit2->SetText(rows->Text()); });
  ListBox1->Items()->AssignRows(rows->Count(), [rows](int i) { return rows->Row(i); });
  RichEdit2->Font().SetName("Courier New");
  RichEdit2->SetSelStart(0);
}

// What the user types or cuts becomes the sequence at the next search; the
// length follows at once, counted without copying the text.
void TForm23::RichEdit2Change(TObject*) {
  LabelOpen->Hide();
  if (writing_frame_) return;
  // The results belong to the sequence the frame showed before this edit.
  if (!std::exchange(frame_edited_, true)) ClearSequenceResults();
  SmoothLabelLength->Caption.SetText("Sequence length= " +
                                     std::to_string(singlesequence::TypedBaseCount(RichEdit2->Text())));
  SmoothLabelLength->Show();
}

// ---------------------------------------------------------------- example

void TForm23::ButtonExampleClick(TObject*) {
  BtnResetClick(BtnReset);
  Label1->SetCaption("Nucleotide");
  RichEdit1->SetText(kExampleTemplate);
  BtnEscribir->Click();
  // In this order, each write running its box's change rule.
  const std::pair<TEdit*, const char*> conditions[] = {
      {EditGCS, "50"},         {EdRangeGC, "2"},        {EditLengthS, "18"}, {EditLengthAS, "18"},
      {EditLengthMin, "450"},  {EditLengthMax, "500"},  {EditRepeat, "2"},   {TMvar, "2"},
      {TMVarAs, "2"},          {TMUser, "66"},          {TMUserAs, "66"},    {EditDINT, "2"},
  };
  for (const auto& [edit, text] : conditions) edit->SetText(text);
  ButtonTM->Click();
  ButtonTMAS->Click();
  Say(*this, kExampleLoaded);
}

// ---------------------------------------------------------------- clipboard commands

void TForm23::Cut3Click(TObject*) {
  if (RichEdit2->Focused()) RichEdit2->CutToClipboard();
}

void TForm23::MenuItem15Click(TObject* sender) { Cut3Click(sender); }

// From a list, the primer of the selected row as the row lists it; with no
// selected row nothing is copied.
void TForm23::Copy3Click(TObject*) {
  if (RichEdit2->Focused()) RichEdit2->CopyToClipboard();
  else if (ListBoxSense->Focused()) CopyListedPrimer(ListBoxSense);
  else if (ListBoxAntiSense->Focused()) CopyListedPrimer(ListBoxAntiSense);
}

void TForm23::MenuItem16Click(TObject* sender) { Copy3Click(sender); }

}  // namespace quenvar
