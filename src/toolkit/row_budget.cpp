// Sequence toolkit: the row budget, measured on this machine.
#include "toolkit/row_budget.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace quenvar {
namespace {

std::uint64_t PhysicalMemory() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page <= 0) return std::uint64_t{1} << 31;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page);
}

// A cgroup v2 or v1 memory limit below the physical memory, or 0.
std::uint64_t ContainerLimit() {
  for (const char* path : {"/sys/fs/cgroup/memory.max", "/sys/fs/cgroup/memory/memory.limit_in_bytes"}) {
    std::ifstream in(path);
    std::uint64_t limit = 0;
    if (in >> limit && limit > 0) return limit;  // "max" fails to read: no limit
  }
  return 0;
}

std::uint64_t ResidentBytes() {
  std::ifstream in("/proc/self/statm");
  std::uint64_t size = 0, resident = 0;
  if (!(in >> size >> resident)) return 0;
  return resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

RowBudget RowBudget::ForThisMachine() {
  std::uint64_t usable = PhysicalMemory();
  const std::uint64_t limit = ContainerLimit();
  if (limit != 0) usable = std::min(usable, limit);
  const std::uint64_t half = usable / 2;
  const std::uint64_t held = ResidentBytes();
  return RowBudget(half > held ? half - held : 0);
}

std::string RowBudgetMessage(std::uint64_t rows, bool spanish) {
  const std::string n = std::to_string(rows);
  return spanish ? "La b\xC3\xBAsqueda se detuvo en " + n +
                       " filas; restrinja las condiciones para ver todas las filas."
                 : "The search stopped at " + n + " rows; narrow the conditions to see every row.";
}

}  // namespace quenvar
