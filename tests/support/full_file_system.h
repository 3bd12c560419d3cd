// Test support: a folder on a file system that is really full. A small tmpfs is
// mounted on a fresh folder and filled up to its last block; where mounting is
// not permitted (no root, no CAP_SYS_ADMIN, no tmpfs) there is none, and the
// tests that need one skip, saying why.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace quenvar::testing {

class FullFileSystem {
 public:
  FullFileSystem() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quenvar-full-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      why_not_ = std::string("no folder: ") + std::strerror(errno);
      return;
    }
    folder_ = pattern;
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m,mode=0755") != 0) {
      why_not_ = std::string("no tmpfs could be mounted: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
    filler_ = ::open((folder_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    Leave(0);
  }
  ~FullFileSystem() {
    if (filler_ >= 0) ::close(filler_);
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    if (!folder_.empty()) ::rmdir(folder_.c_str());
  }
  FullFileSystem(const FullFileSystem&) = delete;
  FullFileSystem& operator=(const FullFileSystem&) = delete;

  bool Available() const { return mounted_ && filler_ >= 0; }
  const std::string& WhyNot() const { return why_not_; }
  const std::string& Folder() const { return folder_; }

  // Fills the file system up, then frees about `bytes` again, so that a file
  // starts to be written and fails on its way.
  void Leave(off_t bytes) {
    static const char block[4096] = {};
    ::lseek(filler_, 0, SEEK_END);
    while (filler_ >= 0 && ::write(filler_, block, sizeof block) > 0) {
    }
    const off_t size = ::lseek(filler_, 0, SEEK_END);
    if (::ftruncate(filler_, size > bytes ? size - bytes : 0) != 0) why_not_ = std::strerror(errno);
  }

 private:
  std::string folder_, why_not_;
  bool mounted_ = false;
  int filler_ = -1;
};

}  // namespace quenvar::testing
