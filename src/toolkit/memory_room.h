// Sequence toolkit: how much more memory this process may take before a limit
// stops it. The machine's memory is only one limit: a container's or a
// session's cgroup and the process's own resource limits (ulimit -v) are
// often lower, and exceeding them kills the process or fails an allocation.
#pragma once
#include <cstdint>
#include <filesystem>
#include <limits>

namespace quenvar {

inline constexpr std::uint64_t kNoMemoryLimit = std::numeric_limits<std::uint64_t>::max();

// Where the limits are read. The defaults are this process's; tests point the
// paths at fixture folders laid out the same way.
struct MemoryLimitSources {
  std::filesystem::path proc_self = "/proc/self";   // cgroup, status
  std::filesystem::path cgroup_root = "/sys/fs/cgroup";
  std::uint64_t physical = 0;                        // bytes of memory in the machine
  std::uint64_t address_space_limit = kNoMemoryLimit;  // RLIMIT_AS
  std::uint64_t data_limit = kNoMemoryLimit;           // RLIMIT_DATA
};

// The sources of the running process: its rlimits and the machine's memory.
MemoryLimitSources ThisProcessMemorySources();

// The lowest room left under any limit: the physical memory less the resident
// set, each memory cgroup from the process's own up to the root (v2 memory.max
// less memory.current, v1 memory.limit_in_bytes less memory.usage_in_bytes)
// less what the group holds, RLIMIT_AS less VmSize and RLIMIT_DATA less VmData.
// A limit that cannot be read does not count.
std::uint64_t MemoryRoom(const MemoryLimitSources& sources);

}  // namespace quenvar
