// Tests of the main window's sequence input on the headless widgetset: pastes with
// their questions and the removal count, opened VXL and plain-text files, names
// made unique, the clipboard commands and every message in both languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "multisequence/primers2sequences_form33.h"
#include "multisequence/sequence_records.h"
#include "singlesequence/primers_form23.h"
#include "support/headless_fixture.h"
#include "toolkit/sequence_entry.h"

namespace quenvar {
namespace {

using Lines = std::vector<std::string>;
using headless::HeadlessUser;

// The texts of the window's questions and messages, English and Spanish.
struct Texts {
  const char* not_nucleotides;
  const char* delete_others;
  const char* cannot_be_used;
  const char* paste_in_lists;
  const char* only_sequences;
  // A function pointer, because the count stands inside the sentence. The lambdas in the two
  // tables capture nothing and so convert to it.
  std::string (*removed)(int count);
};
// The entries are matched to the fields of Texts by position, so the order of the two tables must
// stay the same as in the struct. Texts are compared exactly with what the window shows.
const Texts kEnglish = {
    "The text contains characters that are not nucleotides. \xC2\xBFIs this a nucleotide sequence?",
    "Do you want to delete other characters than A,G,C,T?",
    "Sorry, this text can not be used in this application",
    "Paste can not be done in lists",
    "Only sequences in the imnput text can be selected",
    [](int n) { return "The sequence had " + std::to_string(n) + " characters different of A, T ,G or C and were removed"; },
};
// The literals are split after some hex escapes because an escape takes in as many hex digits as
// follow. Without the break, the E of "Es" would be read as part of \xBF.
const Texts kSpanish = {
    "El texto tiene caracteres que no son nucle\xC3\xB3tidos. \xC2\xBF" "Es una secuencia de nucleotidos? ",
    "Quiere eliminar los caracteres que no son A,G,C,T?",
    "Lo sentimos, este texto no puede ser usado por el programa",
    "No es posible pegar en las listas",
    "Solo puede seleccionarse las secuencias en el texto de secuencias",
    [](int n) {
      // Split after \xAD for the same reason: the letter a that follows is a hex digit.
      return "La secuencia ten\xC3\xAD" "a " + std::to_string(n) + " caracteres differentes of A, T ,G o C y se han eliminado";
    },
};

// Fixture for the input tests. Files are written with Write into a folder of the test's own,
// dialogs are answered through scripted expectations on ws, and input goes in through Paste or
// OpenFile as a user would give it. Expectations have to be queued before the action that raises
// the dialogs.
class MainWindowInputTest : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ws.SetScreenSize(1280, 1024);
    // The folder carries the test's name, so tests run at the same time do not write into each
    // other's files.
    dir_ = std::filesystem::temp_directory_path() /
           ("quenvar_input_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir_);
  }

  void TearDown() override {
    HeadlessTest::TearDown();
    std::filesystem::remove_all(dir_);
    Form33 = nullptr;
    Form23 = nullptr;
  }

  // Clears the recorded messages first, so a test that opens one window per language does not see
  // those of the window before. Spanish is reached by clicking the flag, the way a user gets
  // there.
  TForm33* Open(bool spanish = false) {
    ws.ClearRecords();
    Form33 = new TForm33(app.get());
    app->Adopt(std::unique_ptr<TCustomForm>(Form33));
    Form33->Show();
    if (spanish) HeadlessUser::Click(Form33->BitEspanol);
    return Form33;
  }

  static const Texts& Say(bool spanish) { return spanish ? kSpanish : kEnglish; }

  // Ctrl+V in the sequence text, as the user pastes.
  void Paste(TForm33* form, const std::string& clipboard) {
    ws.SetClipboardText(clipboard);
    HeadlessUser::PressKeys(form->REsecuence, "Ctrl+V");
  }

  // Writes a file and returns its path. The name may contain folders, as in "seqs/plain.TXT", and
  // these are created first.
  std::string Write(const std::string& name, const std::string& bytes) {
    const auto path = dir_ / name;
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps the bytes as given, so "\r\n" is not translated on any platform. The
    // stream is a temporary, closed at the end of this statement, so the file is complete before
    // its path is used.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  // "Open", the dialog answered with `path`, then the messages that follow.
  void OpenFile(TForm33* form, const std::string& path, const Lines& messages = {}) {
    // The dialog and the messages are answered while the click below is still running, so all
    // answers must be queued beforehand and in the order they appear.
    ws.ExpectOpenFile(path);
    for (const auto& m : messages) ws.ExpectMessage(m);
    HeadlessUser::Click(form->ButtonABRIR);
  }

  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : ws.Messages()) texts.push_back(m.text);
    return texts;
  }

  void ExpectScriptedDialogs() {
    EXPECT_TRUE(ws.Failures().empty()) << ::testing::PrintToString(ws.Failures());
    EXPECT_TRUE(ws.Leftovers().empty()) << ::testing::PrintToString(ws.Leftovers());
  }

  std::filesystem::path dir_;
};

std::string VxlFile(const Lines& body) {
  std::string bytes;
  for (int i = 0; i < 9; ++i) bytes += "\r\n";
  for (const char* line : {"Colony", "Name", "Memo", "Vector", "Species", "Origin", ""}) bytes += std::string(line) + "\r\n";
  for (const auto& line : body) bytes += line + "\r\n";
  return bytes;
}

// ---------------------------------------------------------------- paste

TEST_F(MainWindowInputTest, PastePathsWithTheirAnswers) {
  struct Answer {
    bool yes_is_nucleotides, yes_delete;
  };
  const struct {
    const char* name;
    std::string before;  // pasted first, pure bases; empty: nothing
    std::string pasted;
    int questions;  // 0 none, 1 the first answered No, 2 both answered (Yes, then `delete_yes`)
    // Read only when both questions are expected. Rows with one or no question leave it false.
    bool delete_yes;
    // Blanks, digits and line breaks are dropped without being counted: "N1A C" reports 1, for the
    // N. Characters are counted, not bytes: in the non-ASCII row the two accented letters, the
    // euro sign, the N and the two dashes make 6, though they take 10 bytes.
    int removed;  // -1: no removal message
    // A paste can be cleaned and still refused: "MKLV" loses all four letters, reports 4, and is
    // then refused because no base is left.
    bool refused;
    std::string text;  // REsecuence afterwards
    Lines files;
    std::string label5;
  } rows[] = {
      {"lower case, blanks, digits and line breaks: no question", "", "acg t1 2\r\n\tgg", 0, false, -1, false,
       "Seq1>ACGTGG<", {"Seq1"}, ""},
      {"a second pure paste starts a new line", "AAAA", "cc", 0, false, -1, false, "Seq1>AAAA<\r\nSeq2>CC<",
       {"Seq1", "Seq2"}, ""},
      {"two N of ten, Yes and Yes: appended on the same line", "AAAA", "ACNGTTNACG", 2, true, 2, false,
       "Seq1>AAAA<Seq2>ACGTTACG<", {"Seq1", "Seq2"}, "Paste"},
      {"the first paste after the questions is Seq1", "", "N1A C", 2, true, 1, false, "Seq1>AC<", {"Seq1"}, ""},
      {"Yes then No refuses", "AAAA", "ACGTNACGTN", 2, false, -1, true, "Seq1>AAAA<", {"Seq1"}, "Paste"},
      {"No refuses", "AAAA", "ACGTNACGTN", 1, false, -1, true, "Seq1>AAAA<", {"Seq1"}, "Paste"},
      {"wherever they stand, non-ASCII counted per character", "", "\xC3\xB1NAC--G\xE2\x82\xACT\xC3\xA9", 2, true, 6,
       false, "Seq1>ACGT<", {"Seq1"}, ""},
      {"amino acids are questioned too", "", "MKLV", 2, true, 4, true, "", {}, "Paste"},
      {"nothing but non-bases: removed, then refused", "GG", "NNN", 2, true, 3, true, "Seq1>GG<", {"Seq1"},
       "Paste"},
      {"an empty clipboard is refused", "", " 12\r\n", 0, false, -1, true, "", {}, "Paste"},
  };
  for (const bool spanish : {false, true}) {
    const Texts& say = Say(spanish);
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(row.name) + (spanish ? ", Spanish" : ", English"));
      TForm33* form = Open(spanish);
      if (!row.before.empty()) Paste(form, row.before);
      int redraws = 0;  // the map's own drawing comes with the map
      // Replaces the drawing handler with a counter. It is installed after the preparatory paste,
      // so only redraws caused by the paste under test are counted.
      form->DibujaSecuencia->OnClick = [&redraws](TObject*) { ++redraws; };
      ws.ClearRecords();
      Lines expected;
      if (row.questions >= 1) {
        // With two questions the first must have been answered Yes, since No ends the paste at
        // once. The row's question count is therefore enough to tell the first answer.
        ws.ExpectMessage(say.not_nucleotides, row.questions == 2 ? IDYES : IDNO);
        expected.push_back(say.not_nucleotides);
      }
      if (row.questions == 2) {
        ws.ExpectMessage(say.delete_others, row.delete_yes ? IDYES : IDNO);
        expected.push_back(say.delete_others);
      }
      if (row.removed >= 0) {
        ws.ExpectMessage(say.removed(row.removed));
        expected.push_back(say.removed(row.removed));
      }
      if (row.refused) {
        ws.ExpectMessage(say.cannot_be_used);
        expected.push_back(say.cannot_be_used);
      }
      Paste(form, row.pasted);
      // The whole sequence is compared, so an extra message, a missing one or a changed order
      // fails.
      EXPECT_EQ(MessageTexts(), expected);
      for (const auto& m : ws.Messages()) EXPECT_EQ(m.caption, "Quenvar");
      EXPECT_EQ(form->REsecuence->Text(), row.text);
      EXPECT_EQ(form->ListFiles->Items()->Lines(), row.files);
      // An accepted paste asks for exactly one redraw and a refused one for none, since the
      // records have not changed.
      EXPECT_EQ(redraws, row.refused ? 0 : 1);
      EXPECT_EQ(form->Label5->Caption(), row.label5);
      // The condition groups as (no files and no removal) ? "" : "Nucleotide". Only the blank
      // clipboard row gives an empty label; "MKLV" adds no record either, but its removal step has
      // already set the type.
      EXPECT_EQ(form->LabelTipeA->Caption(), row.files.empty() && row.removed < 0 ? "" : "Nucleotide");
      EXPECT_FALSE(form->ProgressBar1->Visible());
      if (!row.files.empty()) {
        EXPECT_TRUE(form->ListFiles->Visible());
        EXPECT_TRUE(form->LabelFile->Visible());
        EXPECT_TRUE(form->SmoothLabelLength->Visible());
        EXPECT_EQ(form->SmoothLabelLength->Caption.Text(),
                  "Number of sequences: " + std::to_string(row.files.size()));
      }
      // The prompt asks for at least two sequences, so it stays until the second record is in the
      // list.
      EXPECT_EQ(form->LabelOpen->Visible(), row.files.size() < 2);
      if (!row.refused) {
        EXPECT_EQ(form->REPaste->Text(), "");
      }
      ExpectScriptedDialogs();
    }
  }
}

// The rows of either search belong to the records searched: a record added
// by any input path empties every result list and leaves the
// length-polymorphism mode, whose pairs print, export and hand-over would read.
TEST_F(MainWindowInputTest, AnAddedRecordClearsTheResultsOfTheRecordsBefore) {
  const std::string file = Write("third.vxl", VxlFile({"GGATCCATGCAT"}));
  enum class Add { kOpen, kPaste, kFasta, kPasteAfterQuestions };
  const struct {
    const char* name;
    Add add;
  } ways[] = {{"open", Add::kOpen},
              {"paste", Add::kPaste},
              {"FASTA paste", Add::kFasta},
              {"paste after the questions", Add::kPasteAfterQuestions}};
  TForm33* form = Open();
  // Lists whose rows come from a search. One vector serves both searches, although each fills only
  // some of them, because the test looks at the sum.
  const std::vector<TListBox*> results = {form->LBSame,           form->LBDifferent, form->ListBoxSense,
                                          form->ListBoxAntiSense, form->LBSEQ,       form->ListBox1,
                                          form->ListBox2};
  const auto rows_listed = [&results] {
    int rows = 0;
    for (TListBox* list : results) rows += list->Count();
    return rows;
  };
  for (TSmoothToggleButton* search : {form->BtnPRIMERS, form->BtnFindLP}) {
    for (const auto& way : ways) {
      SCOPED_TRACE(search->Name() + ", " + way.name);
      // One window serves all eight passes, so the records and results of the previous pass have
      // to be cleared first.
      HeadlessUser::Click(form->BtnReset);
      // The second sequence is the first with one more T after CATGCT, 11 bases against 10. This
      // gives the length search a difference to find between shared primers.
      Paste(form, "CATGCTAGTC");
      Paste(form, "CATGCTTAGTC");
      // Every four-base window passes; the targets last.
      form->EditLengthS->SetText("4");
      // 50 with a range of 50 admits 0 to 100 percent GC. By the basic formula four bases give
      // between 4 x 2 = 8 and 4 x 4 = 16 degrees, which is just what the target of 12 with a range
      // of 4 admits.
      form->EditGCS->SetText("50");
      form->EdRangeGC->SetText("50");
      form->ComboTM->SetText("Basic");
      form->EditRepeat->SetText("3");
      form->EditRepeatDint->SetText("3");
      form->TMUser->SetText("12");
      form->TMvar->SetText("4");
      HeadlessUser::Click(search);
      // Must hold before the record is added; otherwise empty lists afterwards would prove
      // nothing.
      ASSERT_GT(rows_listed(), 0);
      ASSERT_EQ(form->PanelDelIn->Visible(), search == form->BtnFindLP);

      switch (way.add) {
        case Add::kOpen:
          OpenFile(form, file);
          break;
        case Add::kPaste:
          Paste(form, "GGATCCATGCAT");
          break;
        case Add::kFasta:
          Paste(form, ">third\nGGATCCATGCAT\n");
          break;
        case Add::kPasteAfterQuestions:
          // The pasted text holds a single N, so one removal is reported and what remains is the
          // same GGATCCATGCAT that the other three ways add.
          ws.ExpectMessage(kEnglish.not_nucleotides, IDYES);
          ws.ExpectMessage(kEnglish.delete_others, IDYES);
          ws.ExpectMessage(kEnglish.removed(1));
          Paste(form, "GGATCCNATGCAT");
          break;
      }
      // Two pasted records plus the added one, whichever way it came in. This shows that the lists
      // were emptied by an accepted record, not by a refused input.
      EXPECT_EQ(form->ListFiles->Count(), 3);
      EXPECT_EQ(rows_listed(), 0);
      EXPECT_FALSE(form->PanelDelIn->Visible());
    }
  }
  ExpectScriptedDialogs();
}

// The number of N is chosen to take the bar just past its maximum of 5000, so that its return to a
// low position can be seen.
TEST_F(MainWindowInputTest, TheRemovalMovesTheBarOneStepPerCharacter) {
  TForm33* form = Open();
  ws.ExpectMessage(kEnglish.not_nucleotides, IDYES);
  ws.ExpectMessage(kEnglish.delete_others, IDYES);
  ws.ExpectMessage(kEnglish.removed(4996));
  Paste(form, std::string(4996, 'N') + "ACGT");  // 5001 steps with the terminator
  EXPECT_EQ(form->ProgressBar1->Position(), 11);  // the 5000th step set it back to 10
  EXPECT_EQ(SequenceOfName(form->REsecuence->Text(), "Seq1"), "ACGT");
}

TEST_F(MainWindowInputTest, PasteNeedsTheSequenceTextAndRefusesTheLists) {
  for (const bool spanish : {false, true}) {
    SCOPED_TRACE(spanish ? "Spanish" : "English");
    TForm33* form = Open(spanish);
    for (TListBox* list : {form->LBDifferent, form->LBSame, form->LBDifferentAS, form->LBSameAS, form->LBSameAllS,
                           form->LBSameAllAS}) {
      SCOPED_TRACE(list->Name());
      list->SetVisible(true);  // the lists of primers identical in all start hidden
      ws.ClearRecords();
      ws.SetClipboardText("ACGT");
      ws.ExpectMessage(Say(spanish).paste_in_lists);
      HeadlessUser::Focus(list);
      // The menu command acts on the focused control, so the focus has to be moved to the list
      // first. The item is taken from the pop-up of the window's language.
      HeadlessUser::ChooseMenu(spanish ? form->Pegar1 : form->Paste3);
      EXPECT_EQ(MessageTexts(), Lines{Say(spanish).paste_in_lists});
      ExpectScriptedDialogs();
    }
    // A condition box is neither the sequence text nor a result list. Pasting there adds no record
    // and raises no message, although the clipboard still holds a valid "ACGT" from the loop.
    HeadlessUser::Focus(form->EditLengthS);
    HeadlessUser::ChooseMenu(spanish ? form->Pegar1 : form->Paste3);
    EXPECT_EQ(form->REsecuence->Text(), "");
    EXPECT_EQ(form->Label5->Caption(), "");
  }
}

// ---------------------------------------------------------------- open

TEST_F(MainWindowInputTest, OpenedFilesBecomeNamedRecords) {
  const std::string plain = Write("seqs/plain.TXT", "acgt 10\r\nGG\r\n");
  // The ruler lines before the sequence and everything from "font" on must be left out, which is
  // why TTTT does not appear in the record. The name is cut at the first dot, giving "clone" and
  // not "clone.seq".
  const std::string vxl = Write("x.txt/clone.seq.VXL", VxlFile({"1       10", "|        |", "ACGTACGTAC", "font", "TTTT"}));
  // The marks < and > delimit records in the sequence text, so they are dropped from the name and
  // the record is called "ab".
  const std::string marks = Write("a<b>.vxl", VxlFile({"CC"}));
  const std::string unnamed = Write("dir/.vxl", VxlFile({"GG"}));
  const std::string foreign = Write("n.vxl", VxlFile({"ACNGTN"}));
  const std::string empty = Write("header.vxl", VxlFile({}));
  // The length is given because the text contains zero bytes that would end a C string: two bytes
  // of byte-order mark and five two-byte characters make 12. The record reads ACG, the line break
  // being dropped.
  const std::string utf16 = Write("wide.txt", std::string("\xFF\xFE" "a\0c\0\r\0\n\0g\0", 12));
  for (const bool spanish : {false, true}) {
    SCOPED_TRACE(spanish ? "Spanish" : "English");
    TForm33* form = Open(spanish);
    OpenFile(form, plain);  // any case of .txt: read whole
    OpenFile(form, vxl);    // a folder named .txt changes nothing
    EXPECT_FALSE(form->LabelOpen->Visible());
    OpenFile(form, vxl);
    OpenFile(form, marks);
    OpenFile(form, unnamed);  // named as a paste would be
    OpenFile(form, foreign, {Say(spanish).removed(2)});  // no question for a file
    OpenFile(form, empty, {Say(spanish).cannot_be_used});
    OpenFile(form, utf16);
    // An empty path stands for a cancelled dialog, which must add nothing and raise no message.
    ws.ExpectOpenFile("");  // cancelled
    HeadlessUser::Click(form->ButtonABRIR);
    // Eight files were opened and one refused, so seven names remain. The repeated file becomes
    // "clone_2", and the nameless one is "Seq5" because it is the fifth record.
    EXPECT_EQ(form->ListFiles->Items()->Lines(), (Lines{"plain", "clone", "clone_2", "ab", "Seq5", "n", "wide"}));
    EXPECT_EQ(form->REsecuence->Text(),
              "plain>ACGTGG<\r\nclone>ACGTACGTAC<\r\nclone_2>ACGTACGTAC<\r\nab>CC<\r\nSeq5>GG<\r\nn>ACGT<\r\nwide>ACG<");
    EXPECT_EQ(form->SmoothLabelLength->Caption.Text(), "Number of sequences: 7");
    EXPECT_EQ(SequenceOfName(form->REsecuence->Text(), "clone_2"), "ACGTACGTAC");
    EXPECT_EQ(form->ListBox15->Count(), 0);
    EXPECT_EQ(form->REPaste->Text(), "");
    ExpectScriptedDialogs();
  }
}

TEST_F(MainWindowInputTest, AFileThatCannotBeReadReachesTheErrorBox) {
  TForm33* form = Open();
  // The path lies in the test's folder but is never written, so opening it fails with the system's
  // own text for a missing file.
  const std::string missing = (dir_ / "missing.vxl").string();
  ws.ExpectOpenFile(missing);
  ws.ExpectError("Cannot open file \"" + missing + "\". No such file or directory");
  HeadlessUser::Click(form->ButtonABRIR);
  EXPECT_EQ(form->ListFiles->Count(), 0);
  EXPECT_EQ(form->REsecuence->Text(), "");
}

// "Open" is one of the buttons its own click leaves pressed.
TEST_F(MainWindowInputTest, OpenLeavesItsButtonPressed) {
  TForm33* form = Open();
  ws.ExpectOpenFile("");
  HeadlessUser::Click(form->ButtonABRIR);
  EXPECT_TRUE(form->ButtonABRIR->Down());
}

TEST_F(MainWindowInputTest, PastesAndFilesShareTheUniqueNames) {
  TForm33* form = Open();
  OpenFile(form, Write("Seq2.vxl", VxlFile({"AA"})));
  // The generated name would follow the record's position, but a file already took Seq2, so a
  // suffix is added and the result is Seq2_2.
  Paste(form, "CC");  // the second record would be Seq2
  OpenFile(form, Write("DNA.vxl", VxlFile({"GG"})));
  OpenFile(form, Write("A.vxl", VxlFile({"TT"})));
  EXPECT_EQ(form->ListFiles->Items()->Lines(), (Lines{"Seq2", "Seq2_2", "DNA", "A"}));
  // The names DNA and A are made of letters that also occur in sequences. The lookup must match A
  // as a record's name, and Seq2 must not be confused with Seq2_2.
  EXPECT_EQ(SequenceOfName(form->REsecuence->Text(), "A"), "TT");
  EXPECT_EQ(SequenceOfName(form->REsecuence->Text(), "Seq2"), "AA");
}

// ---------------------------------------------------------------- FASTA, binary and large files

// A FASTA file or paste gives one record per FASTA record, named by its title's
// first word and made unique; a title's letters never become bases; a record
// without bases is refused alone, and each cleaned record has its message.
TEST_F(MainWindowInputTest, FastaTextsGiveOneRecordPerRecord) {
  // The title of the first record contains ACT, which must not reach the sequence, and its two
  // lines of G must be joined into one run of ten.
  const std::string three =
      Write("three.txt", ">seq_A ACT gene\r\nGGGGG\r\nGGGGG\r\n>seq_B\r\nacgt\r\n>seq_C x\r\nTTTT\r\n");
  // Covers blanks before the title, a name outside ASCII, an N to remove, a record with no bases,
  // a name already in use and a record without a title.
  const std::string mixed =
      Write("mixed.txt", ">  \xC3\x81rbol_\xC3\xB1 de los \xC3\xA1rboles\nACNGT\n>empty one\n\n>seq_A\nCC\n>\nAA\n");
  for (const bool spanish : {false, true}) {
    SCOPED_TRACE(spanish ? "Spanish" : "English");
    const Texts& say = Say(spanish);
    TForm33* form = Open(spanish);
    OpenFile(form, three);
    EXPECT_EQ(form->REsecuence->Text(), "seq_A>GGGGGGGGGG<\r\nseq_B>ACGT<\r\nseq_C>TTTT<");
    EXPECT_FALSE(form->LabelOpen->Visible());
    // An untitled record is named as the file would be.
    OpenFile(form, mixed, {say.removed(1), say.cannot_be_used});
    EXPECT_EQ(MessageTexts(), (Lines{say.removed(1), say.cannot_be_used}));
    EXPECT_EQ(form->ListFiles->Items()->Lines(),
              (Lines{"seq_A", "seq_B", "seq_C", "\xC3\x81rbol_\xC3\xB1", "seq_A_2", "mixed"}));
    EXPECT_EQ(SequenceOfName(form->REsecuence->Text(), "\xC3\x81rbol_\xC3\xB1"), "ACGT");
    EXPECT_EQ(SequenceOfName(form->REsecuence->Text(), "seq_A_2"), "CC");
    EXPECT_EQ(SequenceOfName(form->REsecuence->Text(), "mixed"), "AA");
    EXPECT_EQ(form->SmoothLabelLength->Caption.Text(), "Number of sequences: 6");

    // Pasted: the questions come once for the paste, then each record's message.
    ws.ClearRecords();
    ws.ExpectMessage(say.not_nucleotides, IDYES);
    ws.ExpectMessage(say.delete_others, IDYES);
    ws.ExpectMessage(say.removed(2));
    ws.ExpectMessage(say.cannot_be_used);
    // Of the four records p1 is already pure, p2 loses two N, and p3 has no bases and is refused
    // alone. Six file records plus p1 and p2 make eight, so the untitled last one is named Seq9.
    Paste(form, ">p1 pasted\nac gt\n>p2\nAANNC\n>p3\n12\n>\nTT");
    EXPECT_EQ(MessageTexts(),
              (Lines{say.not_nucleotides, say.delete_others, say.removed(2), say.cannot_be_used}));
    const Lines names = form->ListFiles->Items()->Lines();
    EXPECT_EQ(Lines(names.begin() + 6, names.end()), (Lines{"p1", "p2", "Seq9"}));
    EXPECT_EQ(SequenceOfName(form->REsecuence->Text(), "p2"), "AAC");
    EXPECT_EQ(SequenceOfName(form->REsecuence->Text(), "Seq9"), "TT");
    EXPECT_EQ(form->Label5->Caption(), "");
    EXPECT_EQ(form->REPaste->Text(), "");
    // Refused at the first question: nothing is added.
    ws.ExpectMessage(say.not_nucleotides, IDNO);
    ws.ExpectMessage(say.cannot_be_used);
    // The first record is pure, but the question covers the whole paste, so answering No also
    // keeps q out and the count stays at 9.
    Paste(form, ">q\nACGT\n>r\nNN");
    EXPECT_EQ(form->ListFiles->Count(), 9);
    ExpectScriptedDialogs();
  }
}

// Binary files get the single window's refusal; files larger than a window
// takes are refused before they are read, and so are pastes.
TEST_F(MainWindowInputTest, BinaryAndTooLargeInputIsRefused) {
  // A fixed seed gives the same bytes on each run, since the standard defines this generator's
  // sequence.
  std::mt19937 random(19);
  std::string noise(2000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  const std::string binary = Write("random.vxl", VxlFile({noise}));
  // The start of a PNG file. The length of 16 is given explicitly because the text holds zero
  // bytes.
  const std::string picture = Write("picture.txt", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
  const std::string large = Write("large.vxl", "");
  std::filesystem::resize_file(large, kMaxSequenceTextBytes + 1);  // sparse: never read
  for (const bool spanish : {false, true}) {
    SCOPED_TRACE(spanish ? "Spanish" : "English");
    const Texts& say = Say(spanish);
    TForm33* form = Open(spanish);
    OpenFile(form, binary, {say.cannot_be_used});
    OpenFile(form, picture, {say.cannot_be_used});
    OpenFile(form, large, {SequenceTooLargeMessage(spanish)});
    // Lowers this window's own limit so that small inputs can reach it. Each language opens a new
    // window, so the setting does not carry over to the large-file checks above.
    form->InputLimitBytes = 8;
    OpenFile(form, Write("nine.vxl", std::string(9, 'A')), {SequenceTooLargeMessage(spanish)});
    ws.ExpectMessage(SequenceTooLargeMessage(spanish));
    Paste(form, "ACGTACGTA");
    EXPECT_EQ(form->ListFiles->Count(), 0);
    EXPECT_EQ(form->REsecuence->Text(), "");
    EXPECT_EQ(form->Label5->Caption(), "");
    // Eight bytes are accepted where nine were refused, so the limit itself is still allowed. The
    // name Seq1 shows that the refused inputs left no record behind.
    Paste(form, "ACGTACGT");  // at the limit
    EXPECT_EQ(form->ListFiles->Items()->Lines(), Lines{"Seq1"});
    ExpectScriptedDialogs();
  }
}

// ---------------------------------------------------------------- copy, cut, select all

TEST_F(MainWindowInputTest, ClipboardCommandsOnTheResultLists) {
  // A result row starts with the primer, ended by a semicolon, and may hold a line break. Copy
  // must give the part before the first semicolon, here ten bases.
  const std::string row = "ACGTACGTAC;Seq1>;ACGTACGTAC;\r\nSeq2>;";
  for (const bool spanish : {false, true}) {
    SCOPED_TRACE(spanish ? "Spanish" : "English");
    TForm33* form = Open(spanish);
    TMenuItem* copy = spanish ? form->Copiar1 : form->Copy3;
    TMenuItem* cut = spanish ? form->Cortar1 : form->Cut1;
    TMenuItem* select_all = spanish ? form->Seleccionartodo1 : form->SelectAll1;
    // Cut is expected to remove the row in five of the lists, while in LBSameAllAS the row stays.
    const struct {
      TListBox* list;
      bool cut_deletes;
    } lists[] = {{form->LBDifferent, true}, {form->LBSame, true},      {form->LBDifferentAS, true},
                 {form->LBSameAS, true},    {form->LBSameAllS, true}, {form->LBSameAllAS, false}};
    for (const auto& l : lists) {
      SCOPED_TRACE(l.list->Name());
      l.list->SetVisible(true);  // the lists of primers identical in all start hidden
      l.list->Items()->Add(row);
      l.list->Items()->Add("GGGGCCCCAA;Seq2>;");
      HeadlessUser::Focus(l.list);
      // A marker text: if copy or cut ran without a selected row, it would be overwritten.
      ws.SetClipboardText("kept");
      HeadlessUser::ChooseMenu(copy);  // no row selected: nothing
      HeadlessUser::ChooseMenu(cut);
      EXPECT_EQ(ws.ClipboardText(), "kept");
      EXPECT_EQ(l.list->Count(), 2);
      HeadlessUser::SelectRow(l.list, 0);
      form->EditLengthS->SetText("18");  // the primer comes from the row, whatever the box says
      HeadlessUser::ChooseMenu(copy);
      EXPECT_EQ(ws.ClipboardText(), "ACGTACGTAC");
      HeadlessUser::ChooseMenu(cut);
      const Lines left = l.cut_deletes ? Lines{"GGGGCCCCAA;Seq2>;"} : Lines{row, "GGGGCCCCAA;Seq2>;"};
      EXPECT_EQ(l.list->Items()->Lines(), left);
      ws.ClearRecords();
      ws.ExpectMessage(Say(spanish).only_sequences);
      HeadlessUser::ChooseMenu(select_all);
      EXPECT_EQ(MessageTexts(), Lines{Say(spanish).only_sequences});
      ExpectScriptedDialogs();
      l.list->Clear();
    }
  }
}

TEST_F(MainWindowInputTest, ClipboardCommandsOnTheSequenceText) {
  TForm33* form = Open();
  Paste(form, "ACGT");
  Paste(form, "GGCC");
  HeadlessUser::Focus(form->REsecuence);
  HeadlessUser::ChooseMenu(form->SelectAll1);
  // The selection is given with a plain line feed between records, whereas Text() uses "\r\n".
  // Positions counted in one form do not fit the other beyond the first line.
  EXPECT_EQ(form->REsecuence->SelText(), "Seq1>ACGT<\nSeq2>GGCC<");
  HeadlessUser::PressKeys(form->REsecuence, "Ctrl+C");
  EXPECT_EQ(ws.ClipboardText(), "Seq1>ACGT<\nSeq2>GGCC<");
  // Positions count from zero, and "Seq1>" takes five characters, so the next four are exactly the
  // bases ACGT. The cut therefore leaves the record's name and marks in place.
  form->REsecuence->SetSelStart(5);
  form->REsecuence->SetSelLength(4);
  HeadlessUser::ChooseMenu(form->Cut1);
  EXPECT_EQ(ws.ClipboardText(), "ACGT");
  EXPECT_EQ(form->REsecuence->Text(), "Seq1><\r\nSeq2>GGCC<");
  EXPECT_EQ(form->ListFiles->Count(), 2);  // editing the text leaves the list
}

}  // namespace
}  // namespace quenvar
