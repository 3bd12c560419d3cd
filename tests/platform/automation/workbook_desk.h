// Test support: a desk for workbook exports. The cache folder is a fresh
// temporary one and the opener records what it is handed, so no test writes
// into the user's cache or starts a desktop program.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/document_opener.h"

namespace quenvar::testing {

class RecordingOpener final : public automation::DocumentOpener {
 public:
  bool can_open = true;     // whether a program "is installed"
  bool open_result = true;  // whether it "starts"
  std::vector<std::string> asked, opened;

  bool CanOpen(const String& mime_type) override {
    asked.push_back(mime_type);
    return can_open;
  }
  bool Open(const String& path) override {
    opened.push_back(path);
    return open_result;
  }
};

class WorkbookDesk {
 public:
  WorkbookDesk() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quenvar-cache-XXXXXX").string();
    cache_ = mkdtemp(pattern.data());
    if (const char* old = getenv("XDG_CACHE_HOME")) old_cache_ = old;
    setenv("XDG_CACHE_HOME", cache_.c_str(), 1);
    previous_ = automation::SetDocumentOpener(opener);
  }
  ~WorkbookDesk() {
    automation::SetDocumentOpener(previous_);
    if (old_cache_) setenv("XDG_CACHE_HOME", old_cache_->c_str(), 1);
    else unsetenv("XDG_CACHE_HOME");
    std::error_code ec;
    std::filesystem::remove_all(cache_, ec);
  }
  WorkbookDesk(const WorkbookDesk&) = delete;
  WorkbookDesk& operator=(const WorkbookDesk&) = delete;

  const std::string& Cache() const { return cache_; }  // XDG_CACHE_HOME
  std::string Folder() const { return cache_ + "/quenvar"; }
  // Every file of the folder, sorted.
  std::vector<std::string> Files() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(Folder(), ec)) out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();

 private:
  std::string cache_;
  std::optional<std::string> old_cache_;
  std::shared_ptr<automation::DocumentOpener> previous_;
};

}  // namespace quenvar::testing
