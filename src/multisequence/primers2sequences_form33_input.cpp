// Multi-sequence comparison window: sequence input. Records ("NAME>SEQUENCE<") in
// REsecuence and their names in ListFiles, from an opened file or a paste (with its
// two questions and the removal of non-bases), and the clipboard commands of the
// pop-up menus. Names, file reading and cleaning are plain functions of
// multisequence/sequence_records.h and the toolkit.
//
// Sections: registration - messages - records - Open - Paste and its questions -
// removal - clipboard commands.
#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "multisequence/primers2sequences_form33.h"
#include "multisequence/search_list_rows.h"
#include "multisequence/sequence_records.h"
#include "toolkit/funcionquitaespaciosnumeros.h"
#include "toolkit/funciontiposecuencia.h"
#include "toolkit/sequence_entry.h"
#include "toolkit/sequence_file.h"

namespace quenvar {

// ---------------------------------------------------------------- registration

void TForm33::RegisterInputHandlers() {
  const struct {
    const char* name;
    void (TForm33::*handler)(TObject*);
  } handlers[] = {
      {"ButtonABRIRClick", &TForm33::ButtonABRIRClick}, {"Paste3Click", &TForm33::Paste3Click},
      {"TipoSecClick", &TForm33::TipoSecClick},         {"RemoveForNucAClick", &TForm33::RemoveForNucAClick},
      {"Copy3Click", &TForm33::Copy3Click},             {"Cut1Click", &TForm33::Cut1Click},
      {"SelectAll1Click", &TForm33::SelectAll1Click},
  };
  for (const auto& h : handlers) {
    RegisterHandler(h.name, [this, handler = h.handler](TObject* sender) { (this->*handler)(sender); });
  }
}

// ---------------------------------------------------------------- messages

namespace {

constexpr const char* kProductName = "Quenvar";

struct Bilingual {
  const char* english;
  const char* spanish;
};

constexpr Bilingual kOnlySequences = {"Only sequences in the imnput text can be selected",
                                      "Solo puede seleccionarse las secuencias en el texto de secuencias"};

// Upper case of the ASCII letters and no CR, tab, LF or vertical tab: the pasted
// text as the questions see it.
String PastedText(const String& clipboard) {
  String text;
  text.reserve(clipboard.size());
  for (const char c : clipboard) {
    if (c == '\r' || c == '\t' || c == '\n' || c == '\v') continue;
    text += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return text;
}

}  // namespace

bool TForm33::InputInSpanish() const { return LabelLanguaje->Caption() != "En"; }

void TForm33::SayInput(const char* english, const char* spanish) {
  Application->MessageBox(InputInSpanish() ? spanish : english, kProductName, MB_OK, ButtonLanguage(*this));
}

bool TForm33::AskInput(const char* english, const char* spanish) {
  return Application->MessageBox(InputInSpanish() ? spanish : english, kProductName, MB_YESNO,
                                 ButtonLanguage(*this)) == IDYES;
}

// ---------------------------------------------------------------- records

TListBox* TForm33::FocusedResultList(bool all_six) const {
  for (TListBox* list : {LBDifferent, LBSame, LBDifferentAS, LBSameAS, LBSameAllS}) {
    if (list->Focused()) return list;
  }
  return all_six && LBSameAllAS->Focused() ? LBSameAllAS : nullptr;
}

String TForm33::AddSequenceRecord(const String& wanted_name, const String& sequence, RecordPlace place) {
  const String name = ListedRecordName(wanted_name, ListFiles->Items()->Lines());
  String text = place == RecordPlace::kWhole ? String() : REsecuence->Text();
  text.reserve(text.size() + name.size() + sequence.size() + 4);
  if (place == RecordPlace::kNewLine && !text.empty()) text += "\r\n";
  ((text += name) += '>') += sequence;
  text += '<';
  ListFiles->Items()->Add(name);
  REsecuence->SetText(std::move(text));
  return name;
}

// Many records at once: the text is written and the names listed in one change
// each, so a file of 100,000 records costs no copy of the text per record.
void TForm33::AddSequenceRecords(std::vector<NewRecord> records) {
  std::vector<String> names = ListFiles->Items()->Lines();
  RecordNamer namer(names);
  String text = REsecuence->Text();
  std::size_t size = text.size();
  for (const NewRecord& r : records) size += r.name.size() + r.bases.size() + 16;
  text.reserve(size);
  names.reserve(names.size() + records.size());
  for (NewRecord& r : records) {
    names.push_back(namer.Name(r.name));
    if (!text.empty()) text += "\r\n";
    ((text += names.back()) += '>') += r.bases;
    text += '<';
    String().swap(r.bases);  // the joined text and the records never add up
  }
  ListFiles->Items()->TakeLines(std::move(names));
  REsecuence->SetText(std::move(text));
}

// Added records make the results of both searches those of other records:
// they are emptied, and the length-polymorphism mode is left, so that print,
// export and hand-over see no pairs either.
void TForm33::ClearSearchResults() {
  BtnClearList2->Click();
  PanelDelIn->Hide();
  ListSize->Click();
}

void TForm33::ShowSequenceCount() {
  SmoothLabelLength->Caption.SetText("Number of sequences: " + std::to_string(ListFiles->Count()));
  SmoothLabelLength->SetVisible(true);
}

// ---------------------------------------------------------------- Open

// The checks of the single-sequence window come first: a file larger than a
// window takes is refused before it is read, a binary one once it is read.
void TForm33::ButtonABRIRClick(TObject*) {
  if (!OpenDialog1->Execute()) return;
  const String path = OpenDialog1->FileName;
  std::error_code error;
  if (const auto bytes = std::filesystem::file_size(path, error); !error && bytes > InputLimitBytes) {
    Application->MessageBox(SequenceTooLargeMessage(InputInSpanish()), kProductName, MB_OK, ButtonLanguage(*this));
    return;
  }
  ListFiles->SetVisible(true);
  LabelFile->SetVisible(true);
  std::vector<NewRecord> records;
  {
    String text = ReadSequenceFile(path);
    if (HoldsBinaryCharacters(text)) {
      SayInput(kCannotBeUsed.english, kCannotBeUsed.spanish);
      return;
    }
    if (IsPlainTextSequencePath(path) && FastaTitleCount(text) > 0) {
      // One record per FASTA record, named by its title.
      for (const FastaRecord& r : SplitFastaRecords(text)) {
        TakeOpenedBases(r.name.empty() ? FileRecordName(path) : String(r.name), String(r.body), records);
      }
    } else {
      // One record cleaned in the file text's own buffer.
      TakeOpenedBases(FileRecordName(path), std::move(text), records);
    }
  }  // the file's text is gone before the records are joined
  REPaste->Clear();
  ListBox15->Clear();
  if (records.empty()) return;
  AddSequenceRecords(std::move(records));
  ClearSearchResults();
  DibujaSecuencia->Click();
  ShowSequenceCount();
  if (ListFiles->Count() >= 2) LabelOpen->SetVisible(false);
}

// A file's text cleaned into bases, without questions; a text left empty is
// refused on its own.
void TForm33::TakeOpenedBases(const String& name, String text, std::vector<NewRecord>& records) {
  String bases = FuncionQuitaEspaciosNumeros(UpperCase(std::move(text)));
  if (FuncionTipoSecuencia(bases) != 1) {
    REPaste->SetText(bases);
    RemoveForNucA->Click();
    bases = REPaste->Text();
  }
  if (bases.empty()) {
    SayInput(kCannotBeUsed.english, kCannotBeUsed.spanish);
    return;
  }
  records.push_back({name, std::move(bases)});
}

// ---------------------------------------------------------------- Paste and its questions

void TForm33::Paste3Click(TObject*) {
  if (FocusedResultList(true)) {
    SayInput(kPasteInLists.english, kPasteInLists.spanish);
    return;
  }
  if (!REsecuence->Focused()) return;
  const String clipboard = Clipboard()->AsText();
  if (clipboard.size() > InputLimitBytes) {
    Application->MessageBox(SequenceTooLargeMessage(InputInSpanish()), kProductName, MB_OK, ButtonLanguage(*this));
    return;
  }
  if (FastaTitleCount(clipboard) > 0) {
    PasteFastaRecords(clipboard);
  } else {
    PasteOneSequence(clipboard);
  }
  if (ListFiles->Count() >= 2) LabelOpen->SetVisible(false);
}

void TForm33::PasteOneSequence(const String& clipboard) {
  Label5->SetCaption("Paste");
  REPaste->SetText(PastedText(clipboard));
  const String cleaned = FuncionQuitaEspaciosNumeros(REPaste->Text());
  if (FuncionTipoSecuencia(cleaned) != 1) {
    TipoSec->Click();
  } else if (cleaned.empty()) {
    SayInput(kCannotBeUsed.english, kCannotBeUsed.spanish);
  } else {
    ListFiles->SetVisible(true);
    LabelFile->SetVisible(true);
    LabelTipeA->SetCaption("Nucleotide");
    Label5->SetCaption("");
    AddSequenceRecord("Seq" + std::to_string(ListFiles->Count() + 1), cleaned, RecordPlace::kNewLine);
    ClearSearchResults();
    DibujaSecuencia->Click();
    ShowSequenceCount();
    REPaste->Clear();
  }
}

// A pasted FASTA text: the questions are asked once for the whole paste, when
// any record holds other characters; each such record then has its removal
// message, and a record left without bases its refusal.
void TForm33::PasteFastaRecords(const String& clipboard) {
  const std::vector<FastaRecord> split = SplitFastaRecords(clipboard);
  std::vector<String> cleaned;
  std::vector<bool> foreign;
  cleaned.reserve(split.size());
  foreign.reserve(split.size());
  for (const FastaRecord& r : split) {
    cleaned.push_back(FuncionQuitaEspaciosNumeros(PastedText(String(r.body))));
    foreign.push_back(FuncionTipoSecuencia(cleaned.back()) != 1);
  }
  if (std::find(foreign.begin(), foreign.end(), true) != foreign.end() &&
      (!AskInput(kNotNucleotides.english, kNotNucleotides.spanish) ||
       !AskInput(kDeleteOthers.english, kDeleteOthers.spanish))) {
    SayInput(kCannotBeUsed.english, kCannotBeUsed.spanish);
    return;
  }
  std::vector<NewRecord> records;
  for (std::size_t i = 0; i < split.size(); ++i) {
    if (foreign[i]) {
      REPaste->SetText(cleaned[i]);
      RemoveForNucA->Click();
      cleaned[i] = REPaste->Text();
    }
    if (cleaned[i].empty()) {
      SayInput(kCannotBeUsed.english, kCannotBeUsed.spanish);
      continue;
    }
    records.push_back({String(split[i].name), std::move(cleaned[i])});
  }
  REPaste->Clear();
  if (records.empty()) return;
  ListFiles->SetVisible(true);
  LabelFile->SetVisible(true);
  LabelTipeA->SetCaption("Nucleotide");
  AddSequenceRecords(std::move(records));
  ClearSearchResults();
  DibujaSecuencia->Click();
  ShowSequenceCount();
}

void TForm33::TipoSecClick(TObject*) {
  if (FuncionTipoSecuencia(REPaste->Text()) != 1) {
    if (!AskInput(kNotNucleotides.english, kNotNucleotides.spanish) ||
        !AskInput(kDeleteOthers.english, kDeleteOthers.spanish)) {
      SayInput(kCannotBeUsed.english, kCannotBeUsed.spanish);
      return;
    }
    RemoveForNucA->Click();
  }
  if (REPaste->Text().empty()) {
    SayInput(kCannotBeUsed.english, kCannotBeUsed.spanish);
    return;
  }
  LabelTipeA->SetCaption("Nucleotide");
  if (Label5->Caption() == "Paste") {
    // A record accepted here follows the last one on its line; the first one
    // leaves the paste mark empty, as a direct paste does.
    if (REsecuence->Text().empty()) {
      AddSequenceRecord("Seq1", REPaste->Text(), RecordPlace::kWhole);
      Label5->SetCaption("");
    } else {
      AddSequenceRecord("Seq" + std::to_string(ListFiles->Count() + 1), REPaste->Text(), RecordPlace::kSameLine);
    }
    REPaste->Clear();
    ClearSearchResults();
  }
  ListFiles->SetVisible(true);
  LabelFile->SetVisible(true);
  DibujaSecuencia->Click();
  ShowSequenceCount();
  ListSize->Click();
}

// ---------------------------------------------------------------- removal

void TForm33::RemoveForNucAClick(TObject*) {
  REPaste->SetText(UpperCase(REPaste->Text()));
  String text = FuncionQuitaEspaciosNumeros(REPaste->Text()) + "<";  // the terminator is always removed
  ProgressBar1->SetVisible(true);
  ProgressBar1->Repaint();
  const std::size_t removed = RemoveNonBases(text);
  ProgressBar1->SetPosition(ProgressAfterSteps(ProgressBar1->Position(), text.size() + removed, ProgressBar1->Max()));
  const String message = RemovedCharactersMessage(removed - 1, InputInSpanish());
  Application->MessageBox(message, kProductName, MB_OK, ButtonLanguage(*this));
  REPaste->SetText(text);
  LabelTipeA->SetCaption("Nucleotide");
  ProgressBar1->SetVisible(false);
}

// ---------------------------------------------------------------- clipboard commands

void TForm33::Copy3Click(TObject*) {
  if (REsecuence->Focused()) {
    REsecuence->CopyToClipboard();
    return;
  }
  TListBox* list = FocusedResultList(true);
  if (!list || list->ItemIndex() < 0) return;
  EditTemporal->SetText(SelectedRowPrimer(*list->Items(), list->ItemIndex()));
  EditTemporal->SelectAll();
  EditTemporal->CopyToClipboard();
}

void TForm33::Cut1Click(TObject*) {
  if (REsecuence->Focused()) {
    REsecuence->CutToClipboard();
    return;
  }
  TListBox* list = FocusedResultList(false);
  if (!list || list->ItemIndex() < 0) return;
  list->Items()->Delete(list->ItemIndex());
  DibujaSecuencia->Click();
}

void TForm33::SelectAll1Click(TObject*) {
  if (REsecuence->Focused()) {
    REsecuence->SelectAll();
  } else if (FocusedResultList(true)) {
    SayInput(kOnlySequences.english, kOnlySequences.spanish);
  }
}

}  // namespace quenvar
