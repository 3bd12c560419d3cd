// Tests of the desktop's opener: whether a program handles .xlsx files, read
// from a made-up set of XDG folders; the cache folder; the file URL handed on.
#include "platform/automation/document_opener.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "support/headless_fixture.h"

namespace quenvar {
namespace {

namespace fs = std::filesystem;
using automation::kXlsxMimeType;

// Points the XDG variables at a fresh tree for the life of the object.
class XdgTree {
 public:
  XdgTree() {
    // mkdtemp writes the final name over the X's in place, so the pattern must be a modifiable
    // string.
    std::string pattern = (fs::temp_directory_path() / "quenvar-xdg-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    // All four variables are redirected, so that programs installed on the machine running the
    // test cannot change a result.
    Set("XDG_DATA_HOME", root_ + "/home-data");
    // The second entry is a relative path, which the XDG base directory rules say to ignore.
    Set("XDG_DATA_DIRS", root_ + "/sys-data:relative/ignored");
    Set("XDG_CONFIG_HOME", root_ + "/home-config");
    Set("XDG_CONFIG_DIRS", root_ + "/sys-config");
  }
  ~XdgTree() {
    // A variable that was unset is removed again rather than set to an empty text, since getenv
    // tells the two apart.
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
    fs::remove_all(root_);
  }
  // The path must be relative: with an absolute one, the "/" operator would drop root_ and write
  // outside the tree. The temporary stream closes at the end of its statement, so the text is on
  // file when the method returns.
  void Write(const std::string& relative, const std::string& text) {
    const fs::path path = fs::path(root_) / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  const std::string& root() const { return root_; }

 private:
  // Call this once for each name. A second call would save the tree's own value over the user's,
  // and the destructor would then restore the wrong one.
  void Set(const std::string& name, const std::string& value) {
    const char* old = getenv(name.c_str());
    saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    setenv(name.c_str(), value.c_str(), 1);
  }
  std::string root_;
  std::map<std::string, std::optional<std::string>> saved_;
};

// The wanted type comes second in the list, so a reader that looks only at the first type fails.
// The extra lines still fall inside the [Desktop Entry] group, which is where Hidden has its
// effect.
std::string Entry(const std::string& mime, const std::string& extra = "") {
  return "[Desktop Entry]\nType=Application\nName=Sheets\nExec=sheets %f\nMimeType=text/csv;" + mime + ";\n" + extra;
}

// A user's entry replaces a system entry of the same file name, even when it only hides it.
// Associations in mimeapps.list can add or remove a type for an existing entry, but a default that
// names no entry counts for nothing.
TEST(DesktopOpenerTest, WhetherAProgramHandlesXlsxFiles) {
  const std::string xlsx = kXlsxMimeType;
  const struct {
    const char* name;
    std::map<std::string, std::string> files;
    bool handled;
  } rows[] = {
      {"nothing installed", {}, false},
      {"only other types", {{"sys-data/applications/viewer.desktop", Entry("text/plain")}}, false},
      {"a system entry", {{"sys-data/applications/calc.desktop", Entry(xlsx)}}, true},
      {"a user entry in a sub-folder", {{"home-data/applications/office/calc.desktop", Entry(xlsx)}}, true},
      {"a hidden entry", {{"sys-data/applications/calc.desktop", Entry(xlsx, "Hidden=true\n")}}, false},
      {"a user's hidden copy hides the system entry",
       {{"sys-data/applications/calc.desktop", Entry(xlsx)},
        {"home-data/applications/calc.desktop", Entry(xlsx, "Hidden=true\n")}},
       false},
      {"removed in mimeapps.list",
       {{"sys-data/applications/calc.desktop", Entry(xlsx)},
        {"home-config/mimeapps.list", "[Removed Associations]\n" + xlsx + "=calc.desktop;\n"}},
       false},
      {"added in mimeapps.list",
       {{"sys-data/applications/zip.desktop", Entry("application/zip")},
        {"sys-config/mimeapps.list", "[Added Associations]\n" + xlsx + "=zip.desktop;\n"}},
       true},
      {"a default naming no entry",
       {{"home-data/applications/mimeapps.list", "[Default Applications]\n" + xlsx + "=gone.desktop\n"}},
       false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A new tree for each row keeps the files of one case out of the next.
    XdgTree tree;
    for (const auto& [path, text] : row.files) tree.Write(path, text);
    EXPECT_EQ(automation::DesktopHandlesMimeType(xlsx), row.handled);
    EXPECT_EQ(automation::DesktopOpener().CanOpen(xlsx), row.handled);
  }
}

TEST(DesktopOpenerTest, CacheFolderAndFileUrl) {
  const char* old_cache = getenv("XDG_CACHE_HOME");
  // The value is copied because the setenv calls below may invalidate the pointer getenv returned.
  const std::string saved = old_cache ? old_cache : "";
  const char* home = getenv("HOME");
  setenv("XDG_CACHE_HOME", "/tmp/somewhere", 1);
  EXPECT_EQ(automation::WorkbookFolder(), "/tmp/somewhere/quenvar");
  // A relative cache path is treated as if the variable were unset, so both cases expect the
  // folder under HOME.
  setenv("XDG_CACHE_HOME", "relative", 1);
  EXPECT_EQ(automation::WorkbookFolder(), std::string(home ? home : "") + "/.cache/quenvar");
  unsetenv("XDG_CACHE_HOME");
  EXPECT_EQ(automation::WorkbookFolder(), std::string(home ? home : "") + "/.cache/quenvar");
  // Nothing is needed when the variable was unset at the start: the unsetenv above has already
  // left it so.
  if (old_cache) setenv("XDG_CACHE_HOME", saved.c_str(), 1);

  EXPECT_EQ(automation::FileUrl("/home/ana/.cache/quenvar/quenvar-1.xlsx"),
            "file:///home/ana/.cache/quenvar/quenvar-1.xlsx");
  // Slashes stay as they are, while the "%" itself is escaped so that it cannot be read as the
  // start of an escape. The ñ is two bytes in UTF-8 and gives two escapes.
  EXPECT_EQ(automation::FileUrl("/tmp/a b#c%d/ñ.xlsx"), "file:///tmp/a%20b%23c%25d/%C3%B1.xlsx");
}

// The desktop's opener hands the file to the widgetset as a file URL (the
// headless one records it and starts nothing).
class DesktopOpenerWidgetsetTest : public testing::HeadlessTest {};

TEST_F(DesktopOpenerWidgetsetTest, OpensThroughTheWidgetset) {
  // Open takes a plain path and does the URL encoding itself, so a caller must not encode it
  // first.
  EXPECT_TRUE(automation::DesktopOpener().Open("/tmp/x y.xlsx"));
  EXPECT_EQ(ws.OpenedUrls(), std::vector<std::string>{"file:///tmp/x%20y.xlsx"});
}

}  // namespace
}  // namespace quenvar
