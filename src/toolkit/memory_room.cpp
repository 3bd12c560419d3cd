// Sequence toolkit: the room left under the limits on this process's memory.
#include "toolkit/memory_room.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace quenvar {
namespace {

namespace fs = std::filesystem;

// A file holding one unsigned number ("max" and anything else read as none).
std::optional<std::uint64_t> ReadNumber(const fs::path& path) {
  std::ifstream in(path);
  std::uint64_t value = 0;
  if (!(in >> value)) return std::nullopt;
  return value;
}

// A "Name:   1234 kB" line of /proc/<pid>/status, in bytes.
std::optional<std::uint64_t> StatusBytes(const fs::path& status, const std::string& name) {
  std::ifstream in(status);
  std::string line;
  const std::string key = name + ":";
  while (std::getline(in, line)) {
    if (line.compare(0, key.size(), key) != 0) continue;
    std::istringstream fields(line.substr(key.size()));
    std::uint64_t kib = 0;
    if (fields >> kib) return kib * 1024;
    return std::nullopt;
  }
  return std::nullopt;
}

std::uint64_t Less(std::uint64_t limit, std::uint64_t held) { return limit > held ? limit - held : 0; }

// The cgroup paths /proc/self/cgroup names: the unified (v2) one, and the v1
// memory controller's.
struct CgroupPaths {
  std::optional<std::string> unified;
  std::optional<std::string> memory_v1;
};

CgroupPaths ReadCgroupPaths(const fs::path& file) {
  CgroupPaths paths;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    // hierarchy-ID:controller-list:path
    const auto first = line.find(':');
    const auto second = first == std::string::npos ? first : line.find(':', first + 1);
    if (second == std::string::npos) continue;
    const std::string controllers = line.substr(first + 1, second - first - 1);
    const std::string path = line.substr(second + 1);
    if (line.compare(0, first, "0") == 0 && controllers.empty()) {
      paths.unified = path;
      continue;
    }
    std::istringstream list(controllers);
    std::string controller;
    while (std::getline(list, controller, ',')) {
      if (controller == "memory") paths.memory_v1 = path;
    }
  }
  return paths;
}

// The group and each of its ancestors, as folders under `root`: a limit set on
// a parent (a session's slice, a container) binds its children too. In a
// container the named path may not exist under the mounted root, whose own
// files then are the container's.
std::vector<fs::path> GroupAndAncestors(const fs::path& root, const std::string& path) {
  std::vector<fs::path> folders;
  fs::path relative = fs::path(path).relative_path();
  while (true) {
    folders.push_back(root / relative);
    if (relative.empty()) break;
    relative = relative.parent_path();
  }
  return folders;
}

std::uint64_t CgroupRoom(const fs::path& root, const std::string& path, const char* limit_file,
                         const char* usage_file, std::uint64_t own_held) {
  std::uint64_t room = kNoMemoryLimit;
  for (const fs::path& folder : GroupAndAncestors(root, path)) {
    const std::optional<std::uint64_t> limit = ReadNumber(folder / limit_file);
    if (!limit) continue;
    const std::uint64_t held = ReadNumber(folder / usage_file).value_or(own_held);
    room = std::min(room, Less(*limit, held));
  }
  return room;
}

std::uint64_t LimitOf(int resource) {
  rlimit limit{};
  if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kNoMemoryLimit;
  return static_cast<std::uint64_t>(limit.rlim_cur);
}

}  // namespace

MemoryLimitSources ThisProcessMemorySources() {
  MemoryLimitSources sources;
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page = sysconf(_SC_PAGESIZE);
  sources.physical = pages > 0 && page > 0 ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page)
                                           : std::uint64_t{1} << 31;
  sources.address_space_limit = LimitOf(RLIMIT_AS);
  sources.data_limit = LimitOf(RLIMIT_DATA);
  return sources;
}

std::uint64_t MemoryRoom(const MemoryLimitSources& sources) {
  const fs::path status = sources.proc_self / "status";
  const std::uint64_t resident = StatusBytes(status, "VmRSS").value_or(0);
  std::uint64_t room = Less(sources.physical, resident);

  const CgroupPaths groups = ReadCgroupPaths(sources.proc_self / "cgroup");
  if (groups.unified) {
    room = std::min(room, CgroupRoom(sources.cgroup_root, *groups.unified, "memory.max", "memory.current", resident));
  }
  if (groups.memory_v1) {
    room = std::min(room, CgroupRoom(sources.cgroup_root / "memory", *groups.memory_v1, "memory.limit_in_bytes",
                                     "memory.usage_in_bytes", resident));
  }
  if (sources.address_space_limit != kNoMemoryLimit) {
    room = std::min(room, Less(sources.address_space_limit, StatusBytes(status, "VmSize").value_or(0)));
  }
  if (sources.data_limit != kNoMemoryLimit) {
    room = std::min(room, Less(sources.data_limit, StatusBytes(status, "VmData").value_or(0)));
  }
  return room;
}

}  // namespace quenvar
