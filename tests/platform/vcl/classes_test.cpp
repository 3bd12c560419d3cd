// Tests of string lists and the text file encodings.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/vcl/classes.h"

namespace quenvar {
namespace {

std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string("quenvar_") + name)).string();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(TStrings, TextJoinsAndSplitsLines) {
  TStringList list;
  int changes = 0;
  list.on_change = [&] { ++changes; };
  list.SetText("a\r\nb\nc\rd");
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(list.Text(), "a\r\nb\r\nc\r\nd\r\n");
  list.Insert(0, "z");
  list.Delete(1);
  EXPECT_EQ(list[0], "z");
  EXPECT_EQ(list.IndexOf("d"), 3);
  EXPECT_EQ(list.IndexOf("q"), -1);
  EXPECT_EQ(changes, 3);
  list.BeginUpdate();
  list.Add("1");
  list.Add("2");
  list.EndUpdate();
  EXPECT_EQ(changes, 4);
  EXPECT_THROW(list.Get(6), EListError);
  EXPECT_THROW(list.Delete(-1), EListError);
}

// A list of made rows holds no text: a row is made when it is read, a copy
// shares the row function, and a change of single lines turns the rows into
// text first.
TEST(TStrings, MadeRowsAreReadOnDemand) {
  int made = 0;
  const auto row = [&made](int i) {
    ++made;
    return "row " + std::to_string(i);
  };
  TStringList list;
  int changes = 0;
  list.on_change = [&] { ++changes; };
  list.AssignRows(2'000'000'000, row);
  EXPECT_EQ(list.Count(), 2'000'000'000);
  EXPECT_EQ(list.Get(1'999'999'999), "row 1999999999");
  EXPECT_EQ(list.Item(7), "row 7");
  EXPECT_EQ(made, 2);
  EXPECT_THROW(list.Get(2'000'000'000), EListError);
  EXPECT_EQ(changes, 1);

  TStringList copy;
  copy.Assign(list);
  EXPECT_EQ(copy.Count(), 2'000'000'000);
  EXPECT_EQ(copy[3], "row 3");
  EXPECT_EQ(made, 3);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(copy[4], "row 4");  // the copy keeps the rows

  list.AssignRows(3, row);
  list.Add("x");
  EXPECT_EQ(list.Lines(), (std::vector<String>{"row 0", "row 1", "row 2", "x"}));
  list.AssignRows(3, row);
  list.Exchange(0, 2);
  list.Put(1, "y");
  EXPECT_EQ(list.Text(), "row 2\r\ny\r\nrow 0\r\n");
  EXPECT_EQ(list.IndexOf("row 0"), 2);
  list.AssignRows(2, row);
  EXPECT_EQ(list.Lines(), (std::vector<String>{"row 0", "row 1"}));
  list.AssignRows(0, row);
  EXPECT_EQ(list.Count(), 0);
}

// The widest line, for a list's horizontal extent: characters, not bytes; made
// rows are made for it only when their widest was not given.
TEST(TStrings, WidestLineCountsCharactersNotBytes) {
  const struct {
    const char* name;
    std::vector<String> lines;
    std::size_t widest;
  } cases[] = {
      {"no lines", {}, 0},
      {"plain lines", {"ACG", "ACGTA", "AC"}, 5},
      // 6 bytes, 4 characters; the plain 5-character line is wider.
      {"two-byte characters", {"\xC3\xB1\xC3\xB1" "AC", "ACGTA"}, 5},
      {"the longest in bytes is not the widest", {"\xC3\xB1\xC3\xB1\xC3\xB1", "ACGT"}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TStringList held;
    for (const String& line : c.lines) held.Add(line);
    EXPECT_EQ(held.WidestLineCharacters(), c.widest);
    TStringList made;
    made.AssignRows(static_cast<int>(c.lines.size()), [&](int i) { return c.lines[static_cast<std::size_t>(i)]; });
    EXPECT_EQ(made.WidestLineCharacters(), c.widest);
  }

  int made = 0;
  TStringList told;
  told.AssignRows(3, [&](int) { ++made; return String("AC"); }, 40);
  EXPECT_EQ(told.WidestLineCharacters(), 40u);
  EXPECT_EQ(made, 0);
  TStringList copy;
  copy.Assign(told);
  EXPECT_EQ(copy.WidestLineCharacters(), 40u);
  told.Add("x");  // held as text now: measured
  EXPECT_EQ(told.WidestLineCharacters(), 2u);
}

// Taken lines are the caller's own strings, not copies: a search hands over
// tens of millions of rows and must not hold them twice.
TEST(TStrings, TakenLinesKeepTheirStorage) {
  TStringList list;
  int changes = 0;
  list.on_change = [&] { ++changes; };
  list.AssignRows(5, [](int i) { return "made " + std::to_string(i); });
  std::vector<String> lines = {"ACGTACGTACGTACGTACGTACGT;Seq1>;", "GGGCCCGGGCCCGGGCCCGGGCCC;Seq2>;"};
  const String* first = lines.data();
  const char* text = lines[1].data();
  list.TakeLines(std::move(lines));
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(changes, 2);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list[1], "GGGCCCGGGCCCGGGCCCGGGCCC;Seq2>;");
  EXPECT_EQ(list.Lines().data(), first);
  EXPECT_EQ(list.Lines()[1].data(), text);
  list.Add("x");
  EXPECT_EQ(list.Text(), "ACGTACGTACGTACGTACGTACGT;Seq1>;\r\nGGGCCCGGGCCCGGGCCCGGGCCC;Seq2>;\r\nx\r\n");
  list.Clear();
  EXPECT_EQ(list.Lines().capacity(), 0u);  // a cleared list holds no room for rows
  list.TakeLines({});
  EXPECT_EQ(list.Count(), 0);
}

TEST(TStrings, LoadFromFileReadsEachEncoding) {
  const struct {
    const char* name;
    std::string bytes;
    std::string first_line;
  } cases[] = {
      {"utf8 signature", "\xEF\xBB\xBF" "ACGT\xC3\xB1\r\nTT", "ACGT\xC3\xB1"},
      {"utf16 le", std::string("\xFF\xFE" "A\0C\0\xF1\0\r\0\n\0", 12), "AC\xC3\xB1"},
      {"utf16 be", std::string("\xFE\xFF\0A\0C\0\xF1", 8), "AC\xC3\xB1"},
      {"windows-1252", "AC\xF1\xB7\x80", "AC\xC3\xB1\xC2\xB7\xE2\x82\xAC"},
      {"plain utf8", "AC\xC3\xB1", "AC\xC3\xB1"},
      // The text is always well-formed UTF-8: what a signed file cannot say is U+FFFD ...
      {"utf8 signature, cut inside a character", "\xEF\xBB\xBF" "AC\xC3", "AC\xEF\xBF\xBD"},
      {"utf8 signature, a stray byte", "\xEF\xBB\xBF" "A\x80" "C", "A\xEF\xBF\xBD" "C"},
      {"utf16 lone high surrogate", std::string("\xFF\xFE\x00\xD8" "A\0", 6), "\xEF\xBF\xBD" "A"},
      {"utf16 lone low surrogate", std::string("\xFE\xFF\xDC\x00\0A", 6), "\xEF\xBF\xBD" "A"},
      // ... and shapes of UTF-8 that encode nothing make the file Windows-1252.
      {"a surrogate in UTF-8 form", "A\xED\xA0\x80", "A\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
      {"an overlong form", "\xE0\x80\x80", "\xC3\xA0\xE2\x82\xAC\xE2\x82\xAC"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = TempPath("load.txt");
    WriteBytes(path, c.bytes);
    TStringList list;
    list.LoadFromFile(path);
    ASSERT_GE(list.Count(), 1);
    EXPECT_EQ(list[0], c.first_line);
    std::filesystem::remove(path);
  }
  TStringList list;
  EXPECT_THROW(list.LoadFromFile(TempPath("missing/none.txt")), EFOpenError);
}

TEST(TStrings, SaveToFileWritesWindows1252WithCrlf) {
  const auto path = TempPath("save.vxl");
  TStringList list;
  list.Add("Mar\xC3\xAD" "a");
  list.Add("\xE2\x82\xAC \xE4\xB8\xAD");  // the euro sign maps, CJK does not
  list.SaveToFile(path);
  EXPECT_EQ(ReadBytes(path), "Mar\xED" "a\r\n\x80 ?\r\n");
  TStringList back;
  back.LoadFromFile(path);
  EXPECT_EQ(back[0], "Mar\xC3\xAD" "a");
  std::filesystem::remove(path);
  EXPECT_THROW(list.SaveToFile(TempPath("missing/dir/x.vxl")), EFCreateError);
}

TEST(TStrings, SaveToFileInUtf8WritesTheSignature) {
  const auto path = TempPath("save_utf8.vxl");
  TStringList list;
  list.Add("\xE4\xB8\xAD");
  list.Add("ACGT");
  list.SaveToFile(path, TEncoding::UTF8);
  EXPECT_EQ(ReadBytes(path), "\xEF\xBB\xBF\xE4\xB8\xAD\r\nACGT\r\n");
  TStringList back;
  back.LoadFromFile(path);
  EXPECT_EQ(back.Lines(), list.Lines());
  std::filesystem::remove(path);
}

TEST(FitsAnsi, EveryCharacterNeedsAWindows1252Byte) {
  const struct {
    const char* text;
    bool fits;
  } cases[] = {
      {"", true},
      {"ACGT ?", true},
      {"Mar\xC3\xAD" "a \xC3\xB1", true},  // Latin-1
      {"\xE2\x82\xAC \xC5\x92", true},          // the euro sign and OE of 0x80..0x9F
      {"\xC2\x81", true},                        // an undefined byte kept as its control character
      {"\xE4\xB8\xAD", false},                    // CJK
      {"A\xEF\xBF\xBD", false},                  // the replacement character
      {"\xF0\x9F\x99\x82", false},               // outside the basic plane
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FitsAnsi(c.text), c.fits);
  }
}

// A fresh folder per test, removed at the end.
class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("quenvar_files_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Path(const char* name) const { return (dir_ / name).string(); }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path dir_;
};

template <class E, class F>
std::string MessageOf(F action) {
  try {
    action();
  } catch (const E& e) {
    return e.Message();
  } catch (...) {
    return "another exception";
  }
  return "no exception";
}

TEST_F(FileTest, LoadFromFileRaisesEFOpenErrorWithTheReason) {
  WriteBytes(Path("plain.txt"), "x");
  struct Row {
    std::string name;
    std::string path;
    std::string reason;
  };
  std::vector<Row> rows = {
      {"a folder", dir_.string(), "Is a directory"},
      {"a missing file", Path("none.txt"), "No such file or directory"},
      {"a file as a folder", Path("plain.txt") + "/x.txt", "Not a directory"},
      {"a file that opens but does not read", "/proc/self/mem", "Input/output error"},
  };
  if (::geteuid() != 0) {  // the permission bits do not stop root
    WriteBytes(Path("secret.txt"), "x");
    std::filesystem::permissions(Path("secret.txt"), std::filesystem::perms::none);
    rows.push_back({"an unreadable file", Path("secret.txt"), "Permission denied"});
  }
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TStringList list;
    list.Add("kept");
    EXPECT_EQ(MessageOf<EFOpenError>([&] { list.LoadFromFile(row.path); }),
              "Cannot open file \"" + row.path + "\". " + row.reason);
    EXPECT_EQ(list.Text(), "kept\r\n");
  }
}

TEST_F(FileTest, SaveToFileRaisesEFCreateErrorForEveryWriteFailure) {
  WriteBytes(Path("plain.txt"), "x");
  const struct {
    const char* name;
    std::string path;
    const char* reason;
  } rows[] = {
      {"a full device", "/dev/full", "No space left on device"},
      {"a folder", dir_.string(), "Is a directory"},
      {"a missing folder", Path("none/x.txt"), "No such file or directory"},
      {"a file as a folder", Path("plain.txt") + "/x.txt", "Not a directory"},
      {"no name", "", "No such file or directory"},
  };
  TStringList list;
  list.Add("ACGT");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(MessageOf<EFCreateError>([&] { list.SaveToFile(row.path); }),
              "Cannot create file \"" + row.path + "\". " + row.reason);
  }
  // A folder where no file can be made (even for root).
  EXPECT_NE(MessageOf<EFCreateError>([&] { list.SaveToFile("/proc/version"); })
                .rfind("Cannot create file \"/proc/version\". ", 0),
            std::string::npos);
  EXPECT_EQ(Entries(), std::vector<std::string>{"plain.txt"});
}

TEST_F(FileTest, AFailedSaveLeavesTheOldFileWhole) {
  const auto path = Path("old.txt");
  WriteBytes(path, "the old text\r\n");
  TStringList list;
  for (int i = 0; i < 1000; ++i) list.Add(std::string(60, 'A'));
  // The disk fills up after 4 kB; the limit stops even root.
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 4096;
  auto* const old_handler = ::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &small);
  const auto message = MessageOf<EFCreateError>([&] { list.SaveToFile(path); });
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(message, "Cannot create file \"" + path + "\". File too large");
  EXPECT_EQ(ReadBytes(path), "the old text\r\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"old.txt"});  // no temporary left behind
}

// Any name the file system takes can be saved: the temporary file beside it
// must not be the one whose name is too long.
TEST_F(FileTest, NamesUpToTheFileSystemsLimitCanBeSaved) {
  const long limit = ::pathconf(dir_.c_str(), _PC_NAME_MAX);
  ASSERT_GT(limit, 16);
  TStringList list;
  list.Add("ACGT");
  for (const long length : {limit - 20, limit - 15, limit - 1, limit}) {
    SCOPED_TRACE(length);
    const std::string name(static_cast<std::size_t>(length - 4), 'n');
    const auto path = Path((name + ".vxl").c_str());
    list.SaveToFile(path);  // a new file
    list.SaveToFile(path);  // over an existing one
    EXPECT_EQ(ReadBytes(path), "ACGT\r\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{name + ".vxl"});
    std::filesystem::remove(path);
  }
  const std::string too_long(static_cast<std::size_t>(limit + 1), 'n');
  EXPECT_EQ(MessageOf<EFCreateError>([&] { list.SaveToFile(Path(too_long.c_str())); }),
            "Cannot create file \"" + Path(too_long.c_str()) + "\". File name too long");
}

// A save killed half-way leaves its temporary file; the next save of the same
// target removes it, and leaves those of other targets and of live processes.
TEST_F(FileTest, TheNextSaveRemovesWhatAKilledSaveLeft) {
  TStringList big;
  for (int i = 0; i < 1000; ++i) big.Add(std::string(60, 'A'));
  const auto killed_saving = [&](const std::string& path) {
    const pid_t child = ::fork();
    if (child == 0) {
      // The file size limit kills the process in the middle of its write.
      ::signal(SIGXFSZ, SIG_DFL);
      rlimit small{4096, 4096};
      ::setrlimit(RLIMIT_FSIZE, &small);
      big.SaveToFile(path);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
  };
  const auto hidden = [&] {
    std::vector<std::string> names = Entries();
    std::erase_if(names, [](const std::string& n) { return n[0] != '.'; });
    return names;
  };
  const auto target = Path("sequence.vxl");
  WriteBytes(target, "old\r\n");
  ASSERT_TRUE(killed_saving(target));
  EXPECT_EQ(ReadBytes(target), "old\r\n");
  ASSERT_EQ(hidden().size(), 1u);
  const std::string stale = hidden()[0];
  ASSERT_TRUE(killed_saving(Path("other.vxl")));
  ASSERT_EQ(hidden().size(), 2u);
  const std::string of_other = hidden()[0] == stale ? hidden()[1] : hidden()[0];
  // The same target's pattern, in the name of a live process (init): a save in progress.
  const std::string live = stale.substr(0, stale.find('-', stale.find('-') + 1) + 1) + "1-1.tmp";
  WriteBytes((dir_ / live).string(), "in progress");

  TStringList list;
  list.Add("new");
  list.SaveToFile(target);
  EXPECT_EQ(ReadBytes(target), "new\r\n");
  std::vector<std::string> expected{live, of_other, "sequence.vxl"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(), expected);
}

TEST_F(FileTest, SaveToFileKeepsModesAndLinks) {
  TStringList list;
  list.Add("new");
  const auto fresh = Path("fresh.txt");
  const mode_t mask = ::umask(022);
  list.SaveToFile(fresh);
  ::umask(mask);
  EXPECT_EQ(std::filesystem::status(fresh).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read | std::filesystem::perms::others_read);

  const auto kept = Path("kept.txt");
  WriteBytes(kept, "old");
  ::chmod(kept.c_str(), 0640);
  list.SaveToFile(kept);
  EXPECT_EQ(ReadBytes(kept), "new\r\n");
  EXPECT_EQ(std::filesystem::status(kept).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);

  // Saving through a link replaces the file it names and keeps the link.
  const auto link = Path("link.txt");
  std::filesystem::create_symlink(kept, link);
  list.Add("more");
  list.SaveToFile(link);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadBytes(kept), "new\r\nmore\r\n");

  list.SaveToFile("/dev/null");  // a device is written in place
  EXPECT_EQ(Entries(), (std::vector<std::string>{"fresh.txt", "kept.txt", "link.txt"}));
}

TEST_F(FileTest, Windows1252FilesSaveBackByteForByte) {
  // Every byte but CR and LF: not valid UTF-8, so read as Windows-1252, the
  // five bytes it leaves undefined included.
  std::string bytes;
  for (int b = 0; b < 256; ++b) {
    if (b != '\r' && b != '\n') bytes += static_cast<char>(b);
  }
  bytes += "\r\n";
  const auto path = Path("all.txt");
  WriteBytes(path, bytes);
  TStringList list;
  list.LoadFromFile(path);
  ASSERT_EQ(list.Count(), 1);
  for (const char* undefined : {"\xC2\x81", "\xC2\x8D", "\xC2\x8F", "\xC2\x90", "\xC2\x9D"}) {
    EXPECT_NE(list[0].find(undefined), std::string::npos) << "U+00" << std::hex << (undefined[1] & 0xFF);
  }
  list.SaveToFile(path);
  EXPECT_EQ(ReadBytes(path), bytes);
}

TEST(TComponent, FindsComponentsByNameInCreationOrder) {
  TComponent owner(nullptr);
  for (const char* name : {"Edit1", "Edit12", "Button1"}) {
    auto c = std::make_unique<TComponent>(&owner);
    c->SetName(name);
    owner.InsertComponent(std::move(c));
  }
  ASSERT_EQ(owner.ComponentCount(), 3);
  EXPECT_EQ(owner.Components(1)->Name(), "Edit12");
  EXPECT_EQ(owner.FindComponent("edit12"), owner.Components(1));
  EXPECT_EQ(owner.FindComponent("BUTTON1"), owner.Components(2));
  EXPECT_EQ(owner.FindComponent("Edit2"), nullptr);
  // A name's beginning, or a name with more after it, is another name.
  EXPECT_EQ(owner.FindComponent("Butto"), nullptr);
  EXPECT_EQ(owner.FindComponent("Button12"), nullptr);
  EXPECT_EQ(owner.FindComponent(""), nullptr);
  EXPECT_THROW(owner.Components(3), EListError);
}

}  // namespace
}  // namespace quenvar
