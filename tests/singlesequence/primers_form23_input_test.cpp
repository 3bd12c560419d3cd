// Tests of the single-sequence window's sequence entry on the headless
// widgetset: pastes with their questions and refusals, opened VXL and text
// files (bad ones leave the window as it was), Save and reopen, the ruler
// display, the example, a typed sequence, and the clipboard commands, with
// every message in both languages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "singlesequence/primers_form23.h"
#include "support/headless_fixture.h"
#include "toolkit/example_template.h"
#include "toolkit/sequence_entry.h"

namespace quenvar {
namespace {

using Lines = std::vector<std::string>;
using headless::HeadlessUser;

// The messages the main window shares come from the toolkit (its tests spell
// them out); this window's own are spelled here.
struct Texts {
  const char* not_nucleotides;
  const char* delete_others;
  const char* cannot_be_used;
  const char* paste_in_lists;
  const char* no_sequence_to_save;
  const char* example;
  const char* too_large;
  // The two messages that carry a number are function pointers, filled by lambdas without
  // captures, so the tables stay plain constants and the test supplies the count when it builds
  // the expected text.
  std::string (*removed)(int count);
  std::string (*several)(int count);
};
// The initializers are matched to the fields by position, and the first seven share one type, so
// two swapped messages would still compile. A new message needs its place in the struct and in
// both language tables.
const Texts kEnglish = {
    kNotNucleotides.english,
    kDeleteOthers.english,
    kCannotBeUsed.english,
    kPasteInLists.english,
    "There is no sequence; write or paste one sequence in the text frame. ",
    "This is a sequence of 1054 nucleotides. Primer conditions are fixed in the example. Click the button: Find "
    "Pairs of Primers to see the results.",
    "The sequence is too large for this window: at most 256 MB of text can be opened or pasted.",
    [](int n) { return RemovedCharactersMessage(static_cast<std::size_t>(n), false); },
    [](int n) {
      // The count goes into the middle of the sentence: several(3) begins "The text holds 3
      // sequences". The quotation marks around the menu words and the ">" belong to the expected
      // text.
      return "The text holds " + std::to_string(n) +
             " sequences (lines starting with \">\"); paste or open one sequence, or use \"Primers in different "
             "sequences\".";
    },
};
// Same field order as the English table. Accented letters are written as UTF-8 byte escapes, and
// the literals are compared byte for byte with what the window shows.
const Texts kSpanish = {
    kNotNucleotides.spanish,
    kDeleteOthers.spanish,
    kCannotBeUsed.spanish,
    kPasteInLists.spanish,
    "No hay secuencia; escriba o pegue una secuencia en el marco de texto. ",
    "Esta es una secuencia de 1054 nucleotidos. Las condiciones del cebador est\xC3\xA1n fijadas en este ejemplo. "
    "Click el bot\xC3\xB3n: Encontrar Pares de Cebadores para ver resultados.",
    "La secuencia es demasiado grande para esta ventana: se pueden abrir o pegar como m\xC3\xA1ximo 256 MB de texto.",
    [](int n) { return RemovedCharactersMessage(static_cast<std::size_t>(n), true); },
    [](int n) {
      return "El texto contiene " + std::to_string(n) +
             " secuencias (l\xC3\xADneas que empiezan por \">\"); pegue o abra una sola secuencia, o use "
             "\"Cebadores en diferentes secuencias\".";
    },
};

// Repeatable test bases: the same length and seed give the same sequence, so a failure can be
// reproduced. Different seeds are used where two sequences must not be mistaken for each other. A
// length of 0 gives an empty string.
std::string RandomBases(std::size_t n, unsigned seed) {
  std::string s(n, 'A');
  for (char& c : s) {
    // A linear congruential step on an unsigned value, where overflow wraps by definition. The
    // base is picked from bits 16 and 17, because the lowest bits of such a generator repeat with
    // a very short period.
    seed = seed * 1103515245u + 12345u;
    c = "ACGT"[(seed >> 16) & 3];
  }
  return s;
}

// The 16 header lines of a new window's file.
const Lines kTemplateHeader = {"", "", "", "", "", "", "", "", "", "Colony", "Name", "Memo", "Vector", "Species",
                               "Origin", ""};

// The last line gets its line break too, so {"AC", ""} becomes "AC\r\n\r\n" and an empty list
// becomes no bytes at all. The save tests rely on this when they compare whole files.
std::string CrlfLines(const Lines& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

// The sequence part starts at the 17th line, directly after the header. A caller that passes its
// own header must give 16 lines, or body lines would be counted as header or header lines read as
// sequence.
std::string VxlFile(const Lines& body, const Lines& header = kTemplateHeader) {
  return CrlfLines(header) + CrlfLines(body);
}

// Shared steps for the tests: open a window in either language, queue the answers to its dialogs,
// act as the user does, then compare the recorded messages. Answers must be queued before the
// action, because the dialogs run inside the simulated click or key press.
class SingleWindowInputTest : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ws.SetScreenSize(1280, 1024);
    app->Adopt(std::make_unique<TForm>(app.get()));  // the main window
    // The process id and the test's name keep the folders apart when several test programs or
    // tests run at the same time.
    dir_ = std::filesystem::temp_directory_path() /
           ("quenvar_single_input_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }

  // The files go after the base class has finished with the application. The global is reset last,
  // so the next test does not start with a pointer to this test's window.
  void TearDown() override {
    HeadlessTest::TearDown();
    std::filesystem::remove_all(dir_);
    Form23 = nullptr;
  }

  // The application takes ownership, so the returned pointer must not be deleted by the caller. A
  // test may call this repeatedly: each call makes a fresh window and moves the global Form23 to
  // it, without closing the earlier one.
  TForm23* Open(bool spanish = false) {
    Form23 = new TForm23(app.get());
    app->Adopt(std::unique_ptr<TCustomForm>(Form23));
    Form23->Show();
    if (spanish) HeadlessUser::Click(Form23->BitEspanol);
    // Cleared last, after the language click, so that MessageTexts() reports just what the test's
    // own actions bring up.
    ws.ClearRecords();
    return Form23;
  }

  static const Texts& Say(bool spanish) { return spanish ? kSpanish : kEnglish; }

  // Ctrl+V in the sequence frame, as the user pastes.
  void Paste(TForm23* form, const std::string& clipboard) {
    // The clipboard is filled first because the key press runs the whole paste, messages included,
    // before it returns. Callers can check the window on the next line.
    ws.SetClipboardText(clipboard);
    HeadlessUser::PressKeys(form->RichEdit2, "Ctrl+V");
  }

  // The name may contain folders, as in "v1.2/clone.seq.VXL"; they are created as needed. An
  // existing file of that name is replaced.
  std::string Write(const std::string& name, const std::string& bytes) {
    const auto path = dir_ / name;
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps CRLF, lone LF and zero bytes exactly as the row gives them. The temporary
    // stream closes at the end of this statement, so the file is complete before the window opens
    // it.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  // Returns the raw bytes, so line ends and a signature can be compared. A file that cannot be
  // opened reads as an empty string, which then fails the comparison with the expected contents.
  std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // "Open", the dialog answered with `path`, then the messages that follow
  // (Yes to questions).
  void OpenFile(TForm23* form, const std::string& path, const Lines& messages = {}) {
    // The path and the answers are queued in the order the window will ask for them; the click
    // then runs the dialog and the messages in one go. With no messages given, the caller expects
    // the file to open silently.
    ws.ExpectOpenFile(path);
    for (const auto& m : messages) ws.ExpectMessage(m, IDYES);
    HeadlessUser::Click(form->ButtonABRIR);
  }

  // Texts in the order shown since the last ClearRecords(), error boxes included. Comparing the
  // whole list catches a surplus message as well as a missing one, and an empty list states that
  // nothing was shown.
  Lines MessageTexts() const {
    Lines texts;
    for (const auto& m : ws.Messages()) texts.push_back(m.text);
    return texts;
  }

  std::filesystem::path dir_;
};

// The bases the display shows: the third line of every three.
std::string ShownBases(TForm23* form) {
  const auto& lines = form->RichEdit2->Lines()->Lines();
  std::string bases;
  // A display block is a ruler, a tick line and the bases, so the bases are at indexes 2, 5, 8 and
  // so on. For 3071 bases there are six lines, and indexes 2 and 5 give 3070 bases plus 1.
  for (std::size_t i = 2; i < lines.size(); i += 3) bases += lines[i];
  return bases;
}

// The window shows `bases` under its ruler, checked and counted.
void ExpectShown(TForm23* form, const std::string& bases) {
  EXPECT_EQ(form->Label1->Caption(), "Nucleotide");
  EXPECT_EQ(ShownBases(form), bases);
  const auto& lines = form->RichEdit2->Lines()->Lines();
  // A remainder would mean a block without its ruler, ticks or bases, and ShownBases() would then
  // pick up the wrong lines.
  EXPECT_EQ(lines.size() % 3, 0u);
  // An empty display has no first line to look at, and the checks above do not stop the function
  // when they fail.
  if (!lines.empty()) {
    // Searching backwards from position 0 can match at the very start only, so this is a prefix
    // test: the ruler may go on as long as the block needs.
    EXPECT_EQ(lines[0].rfind("1       10", 0), 0u);
  }
  // The list box carries the same lines as the visible frame, so a display rebuilt in one and
  // merely extended in the other fails here.
  EXPECT_EQ(form->ListBox1->Items()->Lines(), lines);
  EXPECT_TRUE(form->SmoothLabelLength->Visible());
  EXPECT_EQ(form->SmoothLabelLength->Caption.Text(), "Sequence length= " + std::to_string(bases.size()));
  EXPECT_FALSE(form->LabelOpen->Visible());
  EXPECT_EQ(form->RichEdit2->SelStart(), 0);
}

// ---------------------------------------------------------------- paste

TEST_F(SingleWindowInputTest, PastePathsWithTheirAnswers) {
  // The replies to the two questions. kNone means no question is expected; kNo ends at the first
  // one; kYesNo and kYesYes accept the first and then refuse or accept the deletion.
  enum Answers { kNone, kNo, kYesNo, kYesYes };
  // The counts are characters, not bytes: the non-ASCII row holds one two-byte and one three-byte
  // character, so 2 are removed, not 5. Its literal is split because a hex escape would otherwise
  // swallow the following "A" as another digit.
  const struct {
    const char* name;
    std::string pasted;
    Answers answers;
    int removed;          // -1: no removal message
    bool refused;         // the "Sorry" message
    const char* shown;    // the bases shown; null: no display
  } rows[] = {
      {"lower case, blanks, digits, tabs and line breaks", "acg t1 2\r\n\tgg", kNone, -1, false, "ACGTGG"},
      {"RNA: Yes and Yes remove the U", "ACGU", kYesYes, 1, false, "ACG"},
      {"Yes then No keeps the text unchecked", "ACGU", kYesNo, -1, true, nullptr},
      {"No refuses", "ACGU", kNo, -1, true, nullptr},
      {"one FASTA record: the title's letters never join the bases", ">chr1 Homo sapiens\r\nacgt\r\nTTGCA\r\n",
       kNone, -1, false, "ACGTTTGCA"},
      {"non-ASCII counted per character", "\xC3\xB1" "AC\xE2\x82\xAC" "GT", kYesYes, 2, false, "ACGT"},
      {"amino acids, all removed: refused, not shown as zero bases", "MKLV", kYesYes, 4, true, nullptr},
  };
  for (const bool spanish : {false, true}) {
    const Texts& say = Say(spanish);
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(row.name) + (spanish ? ", Spanish" : ", English"));
      TForm23* form = Open(spanish);
      Lines expected;
      // Messages are queued and recorded in the order the window shows them: first question,
      // second question, removal count, refusal. For "MKLV" all four appear, since removing 4
      // characters leaves nothing to show.
      if (row.answers != kNone) {
        ws.ExpectMessage(say.not_nucleotides, row.answers == kNo ? IDNO : IDYES);
        expected.push_back(say.not_nucleotides);
      }
      if (row.answers == kYesNo || row.answers == kYesYes) {
        ws.ExpectMessage(say.delete_others, row.answers == kYesYes ? IDYES : IDNO);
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
      EXPECT_EQ(MessageTexts(), expected);
      for (const auto& m : ws.Messages()) EXPECT_EQ(m.caption, "Quenvar");
      // Holds for every row, so the bar must be hidden again after a refusal too, not just after a
      // successful removal.
      EXPECT_FALSE(form->ProgressBar1->Visible());
      if (row.shown) {
        ExpectShown(form, row.shown);
      } else {
        // A refused paste leaves no sign of a checked sequence: no type caption, no length and no
        // bases under a ruler.
        EXPECT_EQ(form->Label1->Caption(), "");
        EXPECT_FALSE(form->SmoothLabelLength->Visible());
        EXPECT_EQ(ShownBases(form), "");
      }
      // When the deletion is declined, the frame holds the text exactly as pasted, here "ACGU",
      // and the empty type caption checked above marks it as not accepted.
      if (row.answers == kYesNo) {
        EXPECT_EQ(form->RichEdit2->Text(), row.pasted);
      }
    }
  }
}

// A paste that cannot be used is refused before the reset: the sequence
// shown before stays, checked, in its display.
TEST_F(SingleWindowInputTest, UnusablePastesLeaveTheWindowAsItWas) {
  const std::string kept = RandomBases(40, 1);
  for (const bool spanish : {false, true}) {
    const Texts& say = Say(spanish);
    // Built inside the language loop because the expected message depends on the language. Three
    // ">" lines must be reported as 3 sequences; a title alone counts as text without bases
    // instead.
    const struct {
      const char* name;
      std::string pasted;
      std::string message;
    } rows[] = {
        {"nothing", "", say.cannot_be_used},
        {"only digits, blanks and breaks", " 12\r\n 3|", say.cannot_be_used},
        {"a FASTA title alone", ">seq1\r\n", say.cannot_be_used},
        {"several FASTA records", ">a\nACGT\n>b\nGGCC\n>c\nTT\n", say.several(3)},
    };
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(row.name) + (spanish ? ", Spanish" : ", English"));
      TForm23* form = Open(spanish);
      Paste(form, kept);
      // A copy, not a reference: the second paste works on the same lines, and a reference would
      // compare the display with itself.
      const Lines display = form->RichEdit2->Lines()->Lines();
      ws.ClearRecords();
      ws.ExpectMessage(row.message);
      Paste(form, row.pasted);
      EXPECT_EQ(MessageTexts(), Lines{row.message});
      ExpectShown(form, kept);
      EXPECT_EQ(form->RichEdit2->Lines()->Lines(), display);
      // RichEdit1 holds the working copy behind the display. It must keep the old sequence too, or
      // the window would show one sequence and work on another.
      EXPECT_EQ(form->RichEdit1->Text(), kept);
    }
  }
}

TEST_F(SingleWindowInputTest, PasteIsRefusedInTheListsAndNeedsTheSequenceFrame) {
  for (const bool spanish : {false, true}) {
    SCOPED_TRACE(spanish ? "Spanish" : "English");
    TForm23* form = Open(spanish);
    for (TListBox* list : {form->ListBoxSense, form->ListBoxAntiSense}) {
      // Both paste items are tried in both lists, which gives four refusals per language. The
      // records are cleared each time so that every refusal is checked alone.
      for (TMenuItem* paste : {form->Paste3, form->MenuItem17}) {
        SCOPED_TRACE(list->Name() + " " + paste->Name());
        ws.ClearRecords();
        ws.SetClipboardText("ACGT");
        ws.ExpectMessage(Say(spanish).paste_in_lists);
        HeadlessUser::Focus(list);
        HeadlessUser::ChooseMenu(paste);
        EXPECT_EQ(MessageTexts(), Lines{Say(spanish).paste_in_lists});
      }
    }
    // With the focus in a length box, neither a list nor the sequence frame, the command must not
    // touch the sequence. The clipboard still holds "ACGT", so a paste that went through would
    // show up in RichEdit1 and the caption.
    HeadlessUser::Focus(form->EditLengthS);
    HeadlessUser::ChooseMenu(form->Paste3);
    EXPECT_EQ(form->RichEdit1->Text(), "");
    EXPECT_EQ(form->Label1->Caption(), "");
  }
}

// Two blocks: the second holds one base under the continued ruler; a later
// paste replaces the display, never adds to it.
TEST_F(SingleWindowInputTest, TheDisplayIsRebuiltForEverySequence) {
  TForm23* form = Open();
  EXPECT_TRUE(form->LabelOpen->Visible());
  // One base more than the 3070 that fit in a block, the smallest sequence that needs a second
  // block.
  const std::string bases = RandomBases(3071, 2);
  Paste(form, bases);
  ExpectShown(form, bases);
  const auto& lines = form->RichEdit2->Lines()->Lines();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[2].size(), 3070u);
  EXPECT_EQ(lines[5], bases.substr(3070));
  EXPECT_EQ(form->RichEdit2->Font().Name(), "Courier New");
  Paste(form, "ggcc");
  ExpectShown(form, "GGCC");
  // Three lines are one block. Had the new display been added to the old one, there would be nine.
  EXPECT_EQ(form->ListBox1->Count(), 3);
}

TEST_F(SingleWindowInputTest, TheRemovalMovesTheBarOneStepPerExaminedCharacter) {
  TForm23* form = Open();
  ws.ExpectMessage(kEnglish.not_nucleotides, IDYES);
  ws.ExpectMessage(kEnglish.delete_others, IDYES);
  ws.ExpectMessage(kEnglish.removed(4996));
  // Read before the paste, so the later comparison counts just the calls made while the removal
  // runs.
  const int alive = ws.KeepAliveCalls();
  Paste(form, std::string(4996, 'N') + "ACGT");
  // 5000 steps from 20: the 980th reaches 1000 and sets 10, then 4020 more.
  EXPECT_EQ(form->ProgressBar1->Position(), 10 + 4020 % 990);
  // A round from 10 back to 1000 takes 990 steps, so 4020 steps are four rounds and 60 more, and
  // the bar ends at 70. The total of 5000 includes the four bases that stay: the bar follows
  // characters examined, not characters removed.
  EXPECT_FALSE(form->ProgressBar1->Visible());
  EXPECT_GT(ws.KeepAliveCalls(), alive);  // the bar was painted before the walk
  ExpectShown(form, "ACGT");
}

// ---------------------------------------------------------------- open

TEST_F(SingleWindowInputTest, OpenedFilesShowTheirSequence) {
  const Lines header = {"h0", "h1", "h2", "h3", "h4", "h5", "h6", "h7", "h8", "Colony x", "Name y", "Memo", "Vector",
                        "Species", "Origin", "h15"};
  // The UTF-16 rows give their length because the zero bytes would end a plain literal: 12 bytes
  // are the 2-byte signature and five characters, 8 bytes are four characters. In the "font" row,
  // "GGGG" follows the stop line and must not join "ACGT".
  const struct {
    const char* name;
    std::string file;
    std::string bytes;
    std::string shown;
  } rows[] = {
      {"a VXL file: ruler and ticks vanish", "a.VXL", VxlFile({"1       10", "|        |", "acgtacgtac"}, header),
       "ACGTACGTAC"},
      {"read up to a line font in any case", "b.vxl", VxlFile({"ACGT", "font", "GGGG"}, header), "ACGT"},
      {"no Font line: to the end, LF line ends", "c.vxl", "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\nAC\nGT\n", "ACGT"},
      {".TXT in upper case is read whole", "seq.TXT", "acgt 10\r\n\r\nGG\r\n", "ACGTGG"},
      {"a folder named .txt changes nothing", "x.txt/clone.seq.VXL", VxlFile({"TTTT"}), "TTTT"},
      {"UTF-16 text with its signature", "wide.txt", std::string("\xFF\xFE" "a\0c\0\r\0\n\0g\0", 12), "ACG"},
      {"UTF-16 text without its signature", "bare.txt", std::string("a\0c\0g\0t\0", 8), "ACGT"},
      {"one FASTA record in a text file", "gene.txt", ">gene TGCA\nAC\nGT\n", "ACGT"},
  };
  for (const bool spanish : {false, true}) {
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(row.name) + (spanish ? ", Spanish" : ", English"));
      TForm23* form = Open(spanish);
      const std::string path = Write(row.file, row.bytes);
      OpenFile(form, path);
      // None of the layouts may raise a question: ruler digits, ticks, blanks and FASTA titles are
      // dropped silently, unlike foreign letters.
      EXPECT_EQ(MessageTexts(), Lines{});
      ExpectShown(form, row.shown);
      EXPECT_TRUE(form->EditFile->Visible());
      EXPECT_EQ(form->EditFile->Text(), path);
      EXPECT_FALSE(form->ButtonABRIR->Down());
      EXPECT_FALSE(form->Panel2->Visible());
      EXPECT_FALSE(form->Panel5->Visible());
      // A white pixel shows that the map is blank. Together with the two hidden panels it means
      // that opening a file shows no results yet.
      EXPECT_EQ(form->Image4->Canvas()->Pixel(5, 5), clWhite);
      // Checked for the row with the distinctive header. A count of 16 shows that the ruler, tick
      // and base lines were not kept as part of the header.
      if (row.file == "a.VXL") {
        EXPECT_EQ(form->ListBoxSave->Count(), 16);  // the header, not the sequence's lines
        EXPECT_EQ(form->ListBoxSave->Items()->Get(9), "Colony x");
      }
    }
  }
}

TEST_F(SingleWindowInputTest, AFileWithForeignCharactersAsksAsAPasteDoes) {
  TForm23* form = Open();
  // The two N are removed from "ACNGTN", so the count is 2 and "ACGT" remains. All three messages
  // are queued, the last one being the removal notice.
  OpenFile(form, Write("n.vxl", VxlFile({"ACNGTN"})),
           {kEnglish.not_nucleotides, kEnglish.delete_others, kEnglish.removed(2)});
  ExpectShown(form, "ACGT");
}

// Each bad file gets its message before anything is cleared: the sequence,
// its display, the file header and the file name stay as they were.
TEST_F(SingleWindowInputTest, BadFilesLeaveTheWindowAsItWas) {
  const std::string kept = RandomBases(30, 3);
  const std::string good = Write("kept.vxl", VxlFile({kept}));
  const std::string huge = (dir_ / "huge.txt").string();
  // The file must exist before it can be resized, so one byte is written first.
  std::ofstream(huge).put('A');
  // 256 MB is 268,435,456 bytes; one byte more is the smallest size that must be refused.
  std::filesystem::resize_file(huge, (std::uintmax_t{256} << 20) + 1);  // sparse: nothing is written
  std::filesystem::create_directories(dir_ / "folder.vxl");
  for (const bool spanish : {false, true}) {
    const Texts& say = Say(spanish);
    // Reading failures arrive in the error box with the system's own wording, the same in both
    // languages, while unusable contents arrive as the window's translated messages. The binary
    // row gives its length of 16 because it contains zero bytes.
    const struct {
      const char* name;
      std::string path;
      std::string message;
      bool error_box;
    } rows[] = {
        {"an empty file", Write("empty.vxl", ""), say.cannot_be_used, false},
        {"a VXL file of fewer than 16 lines", Write("short.vxl", "ACGT\r\nACGT\r\n"), say.cannot_be_used, false},
        {"a VXL file of its header only", Write("header.vxl", VxlFile({})), say.cannot_be_used, false},
        {"an empty text file", Write("blank.txt", " \r\n12\r\n"), say.cannot_be_used, false},
        {"a binary file", Write("picture.vxl", VxlFile({std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)})),
         say.cannot_be_used, false},
        {"a text file of several FASTA records", Write("two.txt", ">a\nAC\n>b\nGT\n"), say.several(2), false},
        {"a file beyond the limit", huge, say.too_large, false},
        {"a missing file", (dir_ / "missing.vxl").string(),
         "Cannot open file \"" + (dir_ / "missing.vxl").string() + "\". No such file or directory", true},
        {"a folder", (dir_ / "folder.vxl").string(),
         "Cannot open file \"" + (dir_ / "folder.vxl").string() + "\". Is a directory", true},
    };
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(row.name) + (spanish ? ", Spanish" : ", English"));
      TForm23* form = Open(spanish);
      // A good file is loaded first, so there is a sequence, a header and a file name that a hasty
      // reset would lose.
      OpenFile(form, good);
      const Lines header = form->ListBoxSave->Items()->Lines();
      ws.ClearRecords();
      ws.ExpectOpenFile(row.path);
      // The two kinds of box are queued through different calls, but both end up in the records
      // that MessageTexts() reads.
      if (row.error_box) {
        ws.ExpectError(row.message);
      } else {
        ws.ExpectMessage(row.message);
      }
      HeadlessUser::Click(form->ButtonABRIR);
      EXPECT_EQ(MessageTexts(), Lines{row.message});
      ExpectShown(form, kept);
      EXPECT_EQ(form->EditFile->Text(), good);
      EXPECT_EQ(form->ListBoxSave->Items()->Lines(), header);
      EXPECT_FALSE(form->ButtonABRIR->Down());
    }
  }
}

TEST_F(SingleWindowInputTest, ACancelledOpenChangesNothing) {
  TForm23* form = Open();
  Paste(form, "ACGT");
  // An empty path stands for the cancelled dialog. The pasted sequence stays, and the file name
  // box stays hidden because no file was opened.
  ws.ExpectOpenFile("");
  HeadlessUser::Click(form->ButtonABRIR);
  ExpectShown(form, "ACGT");
  EXPECT_FALSE(form->EditFile->Visible());
}

// ---------------------------------------------------------------- save

TEST_F(SingleWindowInputTest, ASavedFileReopensWithItsSequenceAndHeader) {
  // Two blocks, so the saved file has a second ruler and tick line in the middle of the sequence;
  // reopening must drop those as well.
  const std::string bases = RandomBases(3071, 4);
  TForm23* form = Open();
  Paste(form, bases);
  const std::string path = (dir_ / "two blocks.VXL").string();
  ws.ExpectSaveFile(path);
  HeadlessUser::Click(form->ButtonSALVAR);
  EXPECT_FALSE(form->ButtonSALVAR->Down());
  EXPECT_EQ(form->EditFile->Text(), path);
  // CRLF, the template header, then the display lines as shown.
  Lines expected = kTemplateHeader;
  // The six display lines follow the 16 header lines, so the expected file has 22 lines, each
  // ended by CRLF.
  for (const auto& line : form->RichEdit2->Lines()->Lines()) expected.push_back(line);
  EXPECT_EQ(Read(path), CrlfLines(expected));

  // A second window is used, so whatever it shows must have come from the file and not from the
  // window that saved it.
  TForm23* again = Open();
  OpenFile(again, path);
  ExpectShown(again, bases);
  EXPECT_EQ(again->ListBoxSave->Count(), 16);  // the header only: a save writes nothing else of it
}

// An opened file's own header is written back byte for byte, in Windows-1252
// while every character has a byte there; a character it lacks makes the file
// UTF-8 with a signature, never a "?".
TEST_F(SingleWindowInputTest, SaveKeepsTheOpenedHeaderAndItsCharacters) {
  // The byte F1 alone is not valid UTF-8, so that header counts as Windows-1252 and returns as the
  // same single byte. The three bytes of the second row are valid UTF-8 for a character outside
  // that set, so they return unchanged in a UTF-8 file.
  const struct {
    const char* name;
    std::string header_line;  // bytes in the opened file
    std::string saved_line;   // bytes in the saved file
    bool utf8;
  } rows[] = {
      {"Windows-1252", "Colony \xF1", "Colony \xF1", false},
      {"beyond Windows-1252", "Colony \xE4\xB8\xAD", "Colony \xE4\xB8\xAD", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Lines header(16, "");
    header[9] = row.header_line;
    TForm23* form = Open();
    OpenFile(form, Write(std::string(row.name) + ".vxl", VxlFile({"ACGT"}, header)));
    const std::string path = (dir_ / (std::string(row.name) + "-saved.VXL")).string();
    ws.ExpectSaveFile(path);
    HeadlessUser::Click(form->ButtonSALVAR);
    header[9] = row.saved_line;
    Lines lines = header;
    for (const auto& line : form->RichEdit2->Lines()->Lines()) lines.push_back(line);
    // The signature is expected once, before the first header line. Comparing the complete bytes
    // also proves that the other 15 header lines and the display lines were not altered by the
    // choice of encoding.
    EXPECT_EQ(Read(path), (row.utf8 ? "\xEF\xBB\xBF" : "") + CrlfLines(lines));
  }
}

// A one-line text file has no header: the save pads it to 16 lines, so the
// file reopens with its sequence.
TEST_F(SingleWindowInputTest, AShortHeaderIsPaddedSoTheFileReopensWhole) {
  TForm23* form = Open();
  OpenFile(form, Write("one.txt", "ACGTTGCA"));
  // The sequence line itself is what the window keeps as this file's header, since a text file has
  // no separate header part.
  EXPECT_EQ(form->ListBoxSave->Count(), 1);
  const std::string path = (dir_ / "one.VXL").string();
  ws.ExpectSaveFile(path);
  HeadlessUser::Click(form->ButtonSALVAR);
  TForm23* again = Open();
  OpenFile(again, path);
  ExpectShown(again, "ACGTTGCA");
  EXPECT_EQ(again->ListBoxSave->Items()->Get(0), "ACGTTGCA");
}

TEST_F(SingleWindowInputTest, TheSaveDialogOffersTheFileNameUpToItsFirstDot) {
  TForm23* form = Open();
  // The folder name has a dot of its own. The cut must be made in the file name, giving
  // "v1.2/clone", and not at the first dot of the whole path, which would give "v1".
  const std::string path = Write("v1.2/clone.seq.VXL", VxlFile({"ACGT"}));
  OpenFile(form, path);
  ws.ExpectSaveFile("");  // cancelled: the dialog keeps the offered name
  HeadlessUser::Click(form->ButtonSALVAR);
  EXPECT_EQ(form->SaveDialog1->FileName, (dir_ / "v1.2/clone").string());
  EXPECT_FALSE(form->ButtonSALVAR->Down());
  EXPECT_EQ(form->EditFile->Text(), path);
}

TEST_F(SingleWindowInputTest, SaveRefusals) {
  for (const bool spanish : {false, true}) {
    SCOPED_TRACE(spanish ? "Spanish" : "English");
    TForm23* form = Open(spanish);
    // No file dialog is queued: with nothing to save, the message comes in its place.
    ws.ExpectMessage(Say(spanish).no_sequence_to_save);
    HeadlessUser::Click(form->ButtonSALVAR);
    EXPECT_FALSE(form->ButtonSALVAR->Down());

    // A write that fails reaches the error box; the window keeps its text and
    // its file name, and an existing file stays whole.
    const std::string opened = Write("opened.vxl", VxlFile({"ACGT"}));
    OpenFile(form, opened);
    // The folder "none" is not created, so the system refuses the new file.
    const std::string missing = (dir_ / "none" / "x.VXL").string();
    ws.ExpectSaveFile(missing);
    ws.ExpectError("Cannot create file \"" + missing + "\". No such file or directory");
    HeadlessUser::Click(form->ButtonSALVAR);
    EXPECT_FALSE(form->ButtonSALVAR->Down());
    EXPECT_EQ(form->EditFile->Text(), opened);
    ExpectShown(form, "ACGT");
    if (::geteuid() != 0) {  // the permission bits do not stop root
      const auto locked = dir_ / "locked";
      std::filesystem::create_directories(locked);
      const std::string old = Write("locked/old.VXL", "old");
      // The folder loses its write permission while old.VXL keeps its own bits. The expected
      // refusal therefore comes from creating an entry in the folder, which leaves the old
      // contents untouched.
      std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
      ws.ExpectSaveFile(old);
      ws.ExpectError("Cannot create file \"" + old + "\". Permission denied");
      HeadlessUser::Click(form->ButtonSALVAR);
      // Restored before the next pass and before TearDown(), which could not delete the file from
      // a folder without write permission.
      std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
      EXPECT_EQ(Read(old), "old");
    }
  }
}

// ---------------------------------------------------------------- example

TEST_F(SingleWindowInputTest, TheExampleLoadsItsSequenceConditionsAndMessage) {
  for (const bool spanish : {false, true}) {
    SCOPED_TRACE(spanish ? "Spanish" : "English");
    TForm23* form = Open(spanish);
    // The example has to replace an existing sequence; starting from an empty window would not
    // show whether the old bases are gone.
    Paste(form, "GGGG");
    ws.ExpectMessage(Say(spanish).example);
    HeadlessUser::Click(form->ButtonExample);
    EXPECT_EQ(MessageTexts(), Lines{Say(spanish).example});
    EXPECT_EQ(form->RichEdit1->Text(), kExampleTemplate);
    ExpectShown(form, kExampleTemplate);
    // The 1054 bases fit in one block of 3070, hence one ruler, one tick line and one line of
    // bases.
    EXPECT_EQ(form->RichEdit2->Lines()->Count(), 3);
    const struct {
      TEdit* edit;
      const char* text;
    } conditions[] = {
        {form->EditGCS, "50"},        {form->EdRangeGC, "2"},       {form->EditLengthS, "18"},
        {form->EditLengthAS, "18"},   {form->EditLengthMin, "450"}, {form->EditLengthMax, "500"},
        {form->EditRepeat, "2"},      {form->TMvar, "2"},           {form->TMVarAs, "2"},
        {form->EditDINT, "2"},
    };
    // The box's name is added to a failure, as several of the expected values are the same "2" or
    // "18".
    for (const auto& c : conditions) EXPECT_EQ(c.edit->Text(), c.text) << c.edit->Name();
    // The targets end as the suggestions leave them: a further suggestion
    // changes nothing.
    const std::string tm = form->TMUser->Text(), tm_as = form->TMUserAs->Text();
    form->ButtonTM->Click();
    form->ButtonTMAS->Click();
    EXPECT_EQ(form->TMUser->Text(), tm);
    EXPECT_EQ(form->TMUserAs->Text(), tm_as);
  }
}

// ---------------------------------------------------------------- a typed sequence

TEST_F(SingleWindowInputTest, ATypedSequenceIsTakenAsAPasteIs) {
  for (const bool spanish : {false, true}) {
    const Texts& say = Say(spanish);
    SCOPED_TRACE(spanish ? "Spanish" : "English");
    TForm23* form = Open(spanish);
    // An empty frame gives false without a message, so a caller cannot assume that the user has
    // been told why.
    EXPECT_FALSE(form->TakeTypedSequence());  // nothing typed: no message either
    EXPECT_EQ(MessageTexts(), Lines{});

    HeadlessUser::Type(form->RichEdit2, "acgt 12\nggcc");
    EXPECT_TRUE(form->TakeTypedSequence());
    ExpectShown(form, "ACGTGGCC");
    // The working copy holds the typed text in upper case with its digits, blanks and line break,
    // now CRLF. The display built from it has the bases alone, "ACGTGGCC".
    EXPECT_EQ(form->RichEdit1->Text(), "ACGT 12\r\nGGCC");

    const struct {
      const char* name;
      std::string typed;
      // An empty list means that the text is refused without any question, as for digits alone or
      // several records.
      Lines answers;  // the questions answered Yes, then No
      std::string message;
    } refusals[] = {
        {"foreign characters, Yes then No", "ACGU", {say.not_nucleotides, say.delete_others}, say.cannot_be_used},
        {"layout characters only", "12 3", {}, say.cannot_be_used},
        {"several FASTA records", ">a\nAC\n>b\nGT", {}, say.several(2)},
    };
    for (const auto& r : refusals) {
      SCOPED_TRACE(r.name);
      ws.ClearRecords();
      HeadlessUser::Type(form->RichEdit2, r.typed);
      // Read back from the frame instead of using the row's text, since line breaks may be stored
      // differently from how they were typed. The refusal must leave exactly this.
      const std::string typed = form->RichEdit2->Text();
      for (std::size_t i = 0; i < r.answers.size(); ++i) ws.ExpectMessage(r.answers[i], i == 0 ? IDYES : IDNO);
      ws.ExpectMessage(r.message);
      EXPECT_FALSE(form->TakeTypedSequence());
      EXPECT_EQ(form->RichEdit2->Text(), typed);
      // Checked because an accepted sequence was shown just before: its "Nucleotide" caption must
      // not remain beside text that was refused.
      EXPECT_NE(form->Label1->Caption(), "Nucleotide");
    }
  }
}

// The check run on a working copy that holds layout characters only shows no
// ruler for zero bases.
TEST_F(SingleWindowInputTest, TheTypeCheckRefusesAWorkingCopyWithoutBases) {
  TForm23* form = Open();
  // Set directly, because a paste of the same characters is refused before it reaches the working
  // copy. This way the check itself meets a text without bases.
  form->RichEdit1->SetText(" 1 2\r\n");
  ws.ExpectMessage(kEnglish.cannot_be_used);
  form->TipoSecuencia->Click();
  EXPECT_EQ(form->Label1->Caption(), "");
  EXPECT_FALSE(form->SmoothLabelLength->Visible());
  EXPECT_EQ(form->RichEdit2->Text(), "");
}

// ---------------------------------------------------------------- a new sequence

// However the sequence changes, nothing computed from the one before stays
// beside it: the lists and their counts, the chosen pair, its map and
// amplicon panel, the find panel.
TEST_F(SingleWindowInputTest, ANewSequenceClearsTheOldResults) {
  const std::string other = RandomBases(600, 7);
  const std::string file = Write("other.VXL", VxlFile({other}));
  // The ways a sequence can change: three that load a new one, one that empties the window, and
  // two that edit the frame in place.
  enum class Change { kPaste, kOpen, kExample, kClearAll, kTyping, kCut };
  const struct {
    const char* name;
    Change change;
  } rows[] = {{"paste", Change::kPaste},         {"open", Change::kOpen},     {"the example", Change::kExample},
              {"Clear all", Change::kClearAll}, {"typing", Change::kTyping}, {"a cut", Change::kCut}};
  // One window serves all six rows, so each round also shows that the example and the search work
  // again after the previous change.
  TForm23* form = Open();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ws.ExpectMessage(kEnglish.example);
    HeadlessUser::Click(form->ButtonExample);
    HeadlessUser::Click(form->BtnPRIMERS);
    // The results must exist before they can be cleared; with an empty list here, the checks at
    // the end would pass without proving anything.
    ASSERT_EQ(form->ListBoxSense->Count(), 238);
    HeadlessUser::SelectRow(form->ListBoxSense, 0);
    HeadlessUser::Click(form->ButtonFindS);
    ASSERT_TRUE(form->Panel5->Visible() && form->Panel2->Visible() && form->PanelFind->Visible());
    // Sampled where the map of the chosen pair is drawn. It must differ from white now, or the
    // same pixel being white after the change would say nothing.
    const TColor segment = form->Image4->Canvas()->Pixel(150, 47);
    ASSERT_NE(segment, clWhite);

    switch (row.change) {
      case Change::kPaste:
        Paste(form, other);
        break;
      case Change::kOpen:
        OpenFile(form, file);
        break;
      case Change::kExample:
        ws.ExpectMessage(kEnglish.example);
        HeadlessUser::Click(form->ButtonExample);
        break;
      case Change::kClearAll:
        HeadlessUser::Click(form->BtnReset);
        break;
      case Change::kTyping:
        HeadlessUser::Type(form->RichEdit2, other);
        break;
      case Change::kCut:
        // A line break counts as one character, so this lands on the second character of the tick
        // line. The cut starts in the layout, not in the bases, and must still clear the results.
        form->RichEdit2->SetSelStart(form->RichEdit2->Lines()->Get(0).size() + 2);
        form->RichEdit2->SetSelLength(100);
        HeadlessUser::PressKeys(form->RichEdit2, "Ctrl+X");
        break;
    }
    // Neither count can be negative, so a sum of 0 means that both lists are empty.
    EXPECT_EQ(form->ListBoxSense->Count() + form->ListBoxAntiSense->Count(), 0);
    EXPECT_EQ(form->Label26->Caption(), "0");
    EXPECT_EQ(form->Label27->Caption(), "0");
    EXPECT_EQ(form->Edit20->Text(), "");
    EXPECT_EQ(form->Edit21->Text(), "");
    EXPECT_FALSE(form->SmoothLabel3->Visible());
    EXPECT_FALSE(form->Panel5->Visible());
    EXPECT_FALSE(form->Panel2->Visible());
    EXPECT_FALSE(form->PanelFind->Visible());
    EXPECT_EQ(form->Image4->Canvas()->Pixel(150, 47), clWhite);
  }
}

// ---------------------------------------------------------------- copy and cut

TEST_F(SingleWindowInputTest, CopyAndCutInTheSequenceFrame) {
  TForm23* form = Open();
  Paste(form, "ACGTTGCA");
  // The third line's first character; a line break counts as one.
  const auto& lines = form->RichEdit2->Lines()->Lines();
  // Two line lengths plus two line breaks give the position of the first base, so the four
  // selected characters are "ACGT" and "TGCA" is left.
  form->RichEdit2->SetSelStart(static_cast<int>(lines[0].size() + lines[1].size() + 2));
  form->RichEdit2->SetSelLength(4);
  HeadlessUser::PressKeys(form->RichEdit2, "Ctrl+C");
  EXPECT_EQ(ws.ClipboardText(), "ACGT");
  HeadlessUser::ChooseMenu(form->MenuItem15);  // Cortar
  EXPECT_EQ(ws.ClipboardText(), "ACGT");
  // The copy had already put "ACGT" on the clipboard, so it is the shortened line that proves the
  // cut.
  EXPECT_EQ(form->RichEdit2->Lines()->Get(2), "TGCA");
  // The next search takes the frame; its length follows at once.
  EXPECT_TRUE(form->FrameEdited());
  EXPECT_EQ(form->SmoothLabelLength->Caption.Text(), "Sequence length= 4");
  EXPECT_TRUE(form->TakeTypedSequence());
  EXPECT_FALSE(form->FrameEdited());
  ExpectShown(form, "TGCA");
}

// The primer of the selected row as the row lists it, whatever the length
// boxes say; no selected row copies nothing and raises nothing.
TEST_F(SingleWindowInputTest, CopyFromTheListsTakesTheSelectedRowsPrimer) {
  for (const bool spanish : {false, true}) {
    SCOPED_TRACE(spanish ? "Spanish" : "English");
    TForm23* form = Open(spanish);
    // A sense row has its position before the primer and an antisense row has it after, so the
    // copy must drop the number and dash from opposite ends.
    form->ListBoxSense->Items()->Add("12-ACGTACGTACGTACGTAC");
    form->ListBoxSense->Items()->Add("40-GGGGCCCCAATTGGCCAAT");
    form->ListBoxAntiSense->Items()->Add("TAGAGCACAGCTGTGCTT-451");
    // Both listed primers are 18 bases long. Lengths of 5 and 30 would cut the copy short or run
    // past the primer if the boxes were used instead of the row.
    form->EditLengthS->SetText("5");
    form->EditLengthAS->SetText("30");
    for (TMenuItem* copy : {form->Copy3, form->MenuItem16}) {
      SCOPED_TRACE(copy->Name());
      // A marker text: with no row selected in either list it must survive both copies, which
      // shows that not even an empty string was written.
      ws.SetClipboardText("kept");
      HeadlessUser::Focus(form->ListBoxSense);
      HeadlessUser::ChooseMenu(copy);
      HeadlessUser::Focus(form->ListBoxAntiSense);
      HeadlessUser::ChooseMenu(copy);
      EXPECT_EQ(ws.ClipboardText(), "kept");
      // Selected by code: a click would also run the result display.
      form->ListBoxSense->SetItemIndex(0);
      form->ListBoxAntiSense->SetItemIndex(0);
      HeadlessUser::Focus(form->ListBoxSense);
      HeadlessUser::ChooseMenu(copy);
      EXPECT_EQ(ws.ClipboardText(), "ACGTACGTACGTACGTAC");
      HeadlessUser::Focus(form->ListBoxAntiSense);
      HeadlessUser::ChooseMenu(copy);
      EXPECT_EQ(ws.ClipboardText(), "TAGAGCACAGCTGTGCTT");
      // The selection is taken back so that the second menu item also starts with no selected row.
      form->ListBoxSense->SetItemIndex(-1);
      form->ListBoxAntiSense->SetItemIndex(-1);
    }
    EXPECT_EQ(MessageTexts(), Lines{});
  }
}

}  // namespace
}  // namespace quenvar
