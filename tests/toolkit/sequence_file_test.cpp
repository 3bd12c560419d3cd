// Tests of the sequence-file reader: which files are plain text, the VXL lines that
// make the sequence, and reading through the text-file layer.
#include "toolkit/sequence_file.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/vcl/classes.h"
#include "toolkit/funcionquitaespaciosnumeros.h"

namespace quenvar {
namespace {

// The smallest header a VXL file can have: whatever is appended to it starts exactly where the
// sequence starts.
std::vector<String> Header() { return std::vector<String>(kSequenceFileHeaderLines, "h"); }

// The first list is taken by value, so the caller's copy stays as it was and calls can be nested.
std::vector<String> With(std::vector<String> lines, const std::vector<String>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

// The ending is looked for after the last slash or backslash, in any letter case. A folder called
// x.txt therefore does not make clone.VXL plain text, a file named just .txt counts, and "atxt"
// fails for want of the dot.
TEST(IsPlainTextSequencePath, OnlyTheFilesOwnNameCounts) {
  const struct {
    const char* path;
    bool plain;
  } cases[] = {
      {"/home/u/a.txt", true},         {"/home/u/a.TXT", true},      {"/home/u/a.Txt", true},
      {"C:\\seqs\\a.txt", true},       {".txt", true},               {"/home/u/a.vxl", false},
      {"/home/u/x.txt/clone.VXL", false}, {"/home/u/a.txt.vxl", false}, {"/home/u/atxt", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(IsPlainTextSequencePath(c.path), c.plain);
  }
}

TEST(SequenceFileText, VxlLinesFromTheSeventeenthUpToFont) {
  // A Font line ends the file even inside the header. Here it is the fourth line, so the reader
  // stops before reaching the sequence and the result is empty.
  std::vector<String> font_in_header = Header();
  font_in_header[3] = "FONT";
  const struct {
    const char* name;
    std::vector<String> lines;
    String text;
  } cases[] = {
      {"header only", Header(), ""},
      {"fewer than 16 lines", {"a", "b"}, ""},
      {"no lines", {}, ""},
      {"joined without separators", With(Header(), {"1       10", "|        |", "ACGTACGTAC", "TT"}),
       "1       10|        |ACGTACGTACTT"},
      {"stops at Font in any case", With(Header(), {"AC", "font", "GG", "Font"}), "AC"},
      {"Font as the 17th line", With(Header(), {"Font", "AC"}), ""},
      {"Font in the header ends it before it starts", With(font_in_header, {"AC"}), ""},
      {"only a whole line is Font", With(Header(), {"AC", "Fonts", " Font", "GG"}), "ACFonts FontGG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SequenceFileText(c.lines, false), c.text);
  }
  // With the flag set nothing is skipped and Font is ordinary text; every line comes back ended by
  // CRLF, the last one included.
  EXPECT_EQ(SequenceFileText({"ac gt", "Font", "tt"}, true), "ac gt\r\nFont\r\ntt\r\n");
}

// The whole-text reader against the lines a TStringList splits, for both kinds.
TEST(SequenceFileText, WholeTextGivesWhatItsLinesGive) {
  std::string header;
  for (int i = 0; i < kSequenceFileHeaderLines; ++i) header += "h\r\n";
  // These texts mix the three line breaks, blank lines, and Font before, at and after the start of
  // the sequence. "\n\r" is two breaks and "\r\n" one, which a reader scanning the raw text can
  // easily confuse.
  const std::string texts[] = {
      "", "\r\n", "\n", "\r", "\n\r", "AC", "AC\r\nGT\r\n", "AC\nGT", "AC\rGT\r", "AC\r\r\nGT\n\n",
      header, header + "AC", header + "AC\r\nGT\r\n", header + "AC\nGT\rTT\n\r\nCC",
      header + "AC\r\nfOnT\r\nGT", header + "Font\r\nAC", "h\r\nFONT\r\n" + header + "AC",
      header + "AC\r\nFonts\r\n font\r\nGG\r\nfont", std::string(40, '\n') + "AC\r\n",
      header + "AC\xC3\xB1GT\r\n",
      // Lines found from every 16th line's start across each kind of break.
      [] {
        // The fourth kind of break is a CRLF followed by a lone CR, which adds an empty line. The
        // 40 numbers therefore make 50 lines, and line counts drift away from the numbers in the
        // text.
        std::string mixed;
        const char* breaks[] = {"\r\n", "\r", "\n", "\r\n\r"};
        for (int i = 0; i < 40; ++i) mixed += std::to_string(i) + breaks[i % 4];
        return mixed;
      }(),
  };
  for (const auto& text : texts) {
    for (const bool plain : {false, true}) {
      // PrintToString shows the breaks as escapes, without which many of these texts would look
      // alike in a failure message.
      SCOPED_TRACE(testing::PrintToString(text) + (plain ? " plain" : " vxl"));
      TStringList lines;
      lines.SetText(text);
      // The two overloads must agree: one scans the raw text, the other gets lines already split
      // by TStringList.
      EXPECT_EQ(SequenceFileText(String(text), plain), SequenceFileText(lines.Lines(), plain));
    }
    TStringList split;
    split.SetText(text);
    std::vector<String> first = split.Lines();
    // A text with fewer lines than a header is expected back with just those lines, not padded.
    if (first.size() > kSequenceFileHeaderLines) first.resize(kSequenceFileHeaderLines);
    TStringList header;
    // The header text is split again before comparing, so only its lines matter here, not which
    // breaks it carries.
    header.SetText(SequenceFileHeaderText(text));
    EXPECT_EQ(header.Lines(), first);
  }
}

class SequenceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder's name, so two tests of this fixture do not share
    // files.
    dir_ = std::filesystem::temp_directory_path() /
           ("quenvar_seqfile_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  // Runs even when an ASSERT leaves the test early, so the folder must be writable again by then.
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    // Binary mode keeps CR and LF as given. The stream is a temporary, closed at the end of this
    // statement, so the bytes are in the file before the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::filesystem::path dir_;
};

TEST_F(SequenceFileTest, ReadsEachKindAndEncoding) {
  std::string header;
  for (int i = 0; i < kSequenceFileHeaderLines; ++i) header += "Colony\r\n";
  // In the VXL rows the lines are joined bare and reading stops at font; in the plain rows each
  // line ends in CRLF, whatever the file used. The byte F1 comes back as the UTF-8 pair C3 B1. The
  // UTF-16 literal is split after \xFE because the A would otherwise be read as another hex digit.
  const struct {
    const char* name;
    std::string file;
    std::string bytes;
    String text;
  } cases[] = {
      {"VXL with CRLF", "clone.seq.VXL", header + "1 10\r\nACGT\r\nfont\r\nGG\r\n", "1 10ACGT"},
      {"VXL with LF and a Windows-1252 byte", "b.vxl", header + "AC\xF1GT\n", "AC\xC3\xB1GT"},
      {"upper-case .TXT is a plain-text file", "c.TXT", "ACGT\r\nGG", "ACGT\r\nGG\r\n"},
      {"plain text read whole", "d.txt", "AC\nFont\nGT", "AC\r\nFont\r\nGT\r\n"},
      {"UTF-16 plain text", "e.txt", std::string("\xFF\xFE" "A\0C\0\n\0G\0", 10), "AC\r\nG\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadSequenceFile(Write(c.file, c.bytes)), c.text);
  }
  EXPECT_THROW(ReadSequenceFile((dir_ / "missing.vxl").string()), EFOpenError);
}

TEST(SequenceFileLines, HeaderOfExactlySixteenLinesThenTheDisplay) {
  const std::vector<String> display = {"1       10", "|        |", "ACGTACGTAC"};
  std::vector<String> twenty;
  for (int i = 0; i < 20; ++i) twenty.push_back("h" + std::to_string(i));
  // A short header is filled with empty lines and a long one is cut, so the display always begins
  // on the 17th line, where a reader looks for it.
  const struct {
    const char* name;
    std::vector<String> header;
    std::vector<String> first_sixteen;
  } cases[] = {
      {"no header", {}, std::vector<String>(16)},
      {"one line of a .txt file", {"ACGT"}, With({"ACGT"}, std::vector<String>(15))},
      {"the template", SequenceFileHeaderTemplate(), SequenceFileHeaderTemplate()},
      {"a longer header is cut", twenty, std::vector<String>(twenty.begin(), twenty.begin() + 16)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SequenceFileLines(c.header, display), With(c.first_sixteen, display));
  }
  // Nine empty lines, six labels and a last empty line make the sixteen.
  EXPECT_EQ(SequenceFileHeaderTemplate(),
            With(std::vector<String>(9), {"Colony", "Name", "Memo", "Vector", "Species", "Origin", ""}));
  // A line that would end the file for a reader keeps its text and loses that power.
  const auto lines = SequenceFileLines({"font", "Fonts"}, {"FONT", "ACGT"});
  // The added blank is enough, because only a whole line equal to Font stops the reader. "Fonts"
  // needs no change, and index 16 shows that display lines get the same treatment as header lines.
  EXPECT_EQ(lines[0], "font ");
  EXPECT_EQ(lines[1], "Fonts");
  EXPECT_EQ(lines[16], "FONT ");
  EXPECT_EQ(SequenceFileText(lines, false), "FONT ACGT");
}

TEST(SaveDialogPresetName, UpToTheFirstDotOfTheFilesOwnName) {
  // The cut is at the first dot, not the last, so clone.seq.vxl gives clone. Dots in folder names
  // do not count, with either kind of slash, and a name without a dot is returned whole.
  const struct {
    const char* path;
    const char* preset;
  } cases[] = {
      {"/home/u/clone.VXL", "/home/u/clone"},
      {"/home/u/clone.seq.vxl", "/home/u/clone"},
      {"/home/u/my.data/clone.vxl", "/home/u/my.data/clone"},
      {"/home/u/my.data/clone", "/home/u/my.data/clone"},
      {"C:\\seqs.old\\clone.vxl", "C:\\seqs.old\\clone"},
      {"clone.txt", "clone"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(SaveDialogPresetName(c.path), c.preset);
  }
}

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Loads through TStringList, which decodes the file, so the header is compared as characters
// whichever encoding was written. The resize cuts off the display lines.
std::vector<String> HeaderOf(const std::string& path) {
  TStringList lines;
  lines.LoadFromFile(path);
  std::vector<String> header = lines.Lines();
  header.resize(kSequenceFileHeaderLines);
  return header;
}

TEST_F(SequenceFileTest, SavedFilesReopenWhole) {
  const std::vector<String> display = {"1       10        ", "|        |         ", "ACGTTGCAAC"};
  std::vector<String> latin = SequenceFileHeaderTemplate();
  // Index 9 is the template's first label, after its nine empty lines.
  latin[9] = "Colonia \xC3\xB1" "and\xC3\xBA \xE2\x82\xAC";  // ñ ú € all have Windows-1252 bytes
  std::vector<String> cjk = SequenceFileHeaderTemplate();
  cjk[10] = "\xE4\xB8\xAD";
  const struct {
    const char* name;
    std::vector<String> header;
    std::string signature;
  } cases[] = {
      {"template", SequenceFileHeaderTemplate(), ""},
      {"Windows-1252 header", latin, ""},
      {"a character without a Windows-1252 byte: UTF-8 with a signature", cjk, "\xEF\xBB\xBF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (dir_ / "clone.VXL").string();
    WriteSequenceFile(path, c.header, display);
    const std::string bytes = Bytes(path);
    EXPECT_EQ(bytes.substr(0, c.signature.size()), c.signature);
    // The last 14 bytes are a CRLF, the ten bases and the closing CRLF.
    EXPECT_EQ(bytes.substr(bytes.size() - 14), "\r\nACGTTGCAAC\r\n");
    // Sixteen header lines and three display lines make 19, and equal counts of LF and CR show
    // that no break was written as half a pair.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 19);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 19);
    EXPECT_EQ(HeaderOf(path), c.header);
    // The reader returns the ruler lines joined to the bases; the toolkit routine strips their
    // digits, blanks and bars.
    EXPECT_EQ(FuncionQuitaEspaciosNumeros(ReadSequenceFile(path)), "ACGTTGCAAC");
  }
  WriteSequenceFile((dir_ / "latin.vxl").string(), latin, display);
  EXPECT_NE(Bytes((dir_ / "latin.vxl").string()).find("Colonia \xF1" "and\xFA \x80\r\n"), std::string::npos);
}

// Windows-1252 text whose bytes would read as UTF-8 or as a signature is saved
// in UTF-8: every saved file reads back as the characters it was saved with.
TEST_F(SequenceFileTest, EverySavedTextReadsBackAsItWas) {
  const struct {
    const char* name;
    int line;  // of the header; 0 is the file's first line
    const char* text;
    bool utf8;
  } cases[] = {
      {"plain ASCII", 9, "Colonia", false},
      {"Windows-1252 that is no UTF-8", 9, "\xC3\xB1" "and\xC3\xBA \xE2\x82\xAC", false},
      {"c-cedilla, quote, cedilla: E7 91 B8", 9, "\xC3\xA7\xE2\x80\x98\xC2\xB8", true},
      {"A-tilde, copyright: C3 A9", 9, "\xC3\x83\xC2\xA9", true},
      {"A-tilde, copyright beside an n-tilde: F1 is no UTF-8", 9, "\xC3\x83\xC2\xA9 \xC3\xB1", false},
      {"the UTF-8 signature's characters first", 0, "\xC3\xAF\xC2\xBB\xC2\xBF" "ACGT", true},
      {"the UTF-16 LE signature's characters first", 0, "\xC3\xBF\xC3\xBE" "AC", true},
      {"the UTF-16 BE signature's characters first", 0, "\xC3\xBE\xC3\xBF" "AC", true},
      {"the signature's characters on a later line", 9, "\xC3\xBF\xC3\xBE" "AC", false},
      {"a character without a Windows-1252 byte", 9, "\xE4\xB8\xAD", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<String> header = SequenceFileHeaderTemplate();
    header[static_cast<std::size_t>(c.line)] = c.text;
    const std::string path = (dir_ / "round.vxl").string();
    WriteSequenceFile(path, header, {"ACGT"});
    // The UTF-8 signature tells the two encodings apart: files saved in Windows-1252 start without
    // it.
    EXPECT_EQ(Bytes(path).starts_with("\xEF\xBB\xBF"), c.utf8);
    EXPECT_EQ(HeaderOf(path), header);
    EXPECT_EQ(ReadSequenceFile(path), "ACGT");
  }
}

TEST_F(SequenceFileTest, AOneLineTextFileSavedAsVxlReopensWithItsSequence) {
  const std::string txt = Write("seq.TXT", "acgtacgtac");
  TStringList opened;
  opened.LoadFromFile(txt);  // the window keeps every line of the file as its header
  EXPECT_EQ(ReadSequenceFile(txt), "acgtacgtac\r\n");
  const std::string vxl = (dir_ / "seq.vxl").string();
  WriteSequenceFile(vxl, opened.Lines(), {"1       10", "|        |", "ACGTACGTAC"});
  EXPECT_EQ(FuncionQuitaEspaciosNumeros(ReadSequenceFile(vxl)), "ACGTACGTAC");
  EXPECT_EQ(HeaderOf(vxl)[0], "acgtacgtac");
}

TEST_F(SequenceFileTest, ASaveToAReadOnlyFolderRaisesTheFileErrorAndKeepsTheOldFile) {
  // The old file has to be written before the folder loses its write permission.
  const std::string path = Write("clone.vxl", "the old file\r\n");
  // Read and execute stay on for others, so that the child can still enter the folder after it
  // stops being root.
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                         std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                         std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  // Permission bits do not stop root: the save runs in a child that drops to
  // an ordinary user, and reports the message it got through a pipe.
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipe_fds[0]);
    // The group is changed first, because once the user is no longer root the process may not
    // change its group. Exit code 2 marks a failed drop, so it cannot pass for a refused save.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    std::string message = "no exception";
    try {
      WriteSequenceFile(path, SequenceFileHeaderTemplate(), {"ACGT"});
    } catch (const EFCreateError& e) {
      message = e.Message();
    } catch (...) {
      message = "another exception";
    }
    // The child leaves through _exit on every path, so it never returns to the test framework,
    // where it would run TearDown on the parent's folder and report results twice.
    const ssize_t written = ::write(pipe_fds[1], message.data(), message.size());
    ::_exit(written == static_cast<ssize_t>(message.size()) ? 0 : 3);
  }
  ::close(pipe_fds[1]);
  std::string message;
  char buffer[256];
  // The read ends only when no process holds the pipe's writing end, so the parent must close its
  // own copy first or it would wait forever.
  for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) message.append(buffer, static_cast<std::size_t>(n));
  ::close(pipe_fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Restored before the checks below: a failing ASSERT returns at once, and TearDown could not
  // empty a read-only folder.
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(message, "Cannot create file \"" + path + "\". Permission denied");
  EXPECT_EQ(Bytes(path), "the old file\r\n");
  // One entry means the failed save left no partial or temporary file beside the old one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 1);
}

}  // namespace
}  // namespace quenvar
