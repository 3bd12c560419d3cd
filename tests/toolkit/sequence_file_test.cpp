// Tests of the sequence-file reader: which files are plain text, the VXL lines that
// make the sequence, and reading through the text-file layer.
#include "toolkit/sequence_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/vcl/classes.h"

namespace quenvar {
namespace {

std::vector<String> Header() { return std::vector<String>(kSequenceFileHeaderLines, "h"); }

std::vector<String> With(std::vector<String> lines, const std::vector<String>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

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
  EXPECT_EQ(SequenceFileText({"ac gt", "Font", "tt"}, true), "ac gt\r\nFont\r\ntt\r\n");
}

class SequenceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("quenvar_seqfile_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::filesystem::path dir_;
};

TEST_F(SequenceFileTest, ReadsEachKindAndEncoding) {
  std::string header;
  for (int i = 0; i < kSequenceFileHeaderLines; ++i) header += "Colony\r\n";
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

}  // namespace
}  // namespace quenvar
