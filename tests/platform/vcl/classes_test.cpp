// Tests of string lists and the text file encodings.
#include <gtest/gtest.h>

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
  EXPECT_EQ(owner.FindComponent("Edit2"), nullptr);
  EXPECT_EQ(owner.FindComponent(""), nullptr);
  EXPECT_THROW(owner.Components(3), EListError);
}

}  // namespace
}  // namespace quenvar
