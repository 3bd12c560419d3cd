// Tests of the room left under the process's memory limits: fixture folders
// laid out as /proc/self and /sys/fs/cgroup are, and the real limits of a child.
#include "toolkit/memory_room.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "support/address_limited_child.h"
#include "toolkit/row_budget.h"

namespace quenvar {
namespace {

namespace fs = std::filesystem;

// The 64-bit type matters once these are multiplied: 16 * kGiB is 2^34, which would overflow a
// 32-bit integer.
constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;

// The table fills this by position, and `expected` comes after the two defaulted limits, so each
// row has to spell both out. A row that stopped early would put its expected value into
// `address_space_limit`.
struct RoomCase {
  const char* name;
  std::string cgroup;                         // /proc/self/cgroup
  // Keys are relative paths, values the files' literal contents; a path left out of the map stands
  // for a file that does not exist.
  std::map<std::string, std::string> files;   // under the cgroup root
  std::uint64_t address_space_limit = kNoMemoryLimit;
  std::uint64_t data_limit = kNoMemoryLimit;
  std::uint64_t expected;
};

// Every case's process: 16 GiB machine, 100 MiB resident, 1 GiB of address
// space, 600 MiB of data.
const char* const kStatus =
    "Name:\tquenvar\nVmPeak:\t 1200000 kB\nVmSize:\t 1048576 kB\nVmRSS:\t  102400 kB\nVmData:\t  614400 kB\n";

// Builds a fake proc folder and cgroup tree on disk for each case and points MemoryRoom at them.
// The machine's size and both process limits are passed in as values, so the results do not depend
// on the host running the test.
class MemoryRoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders;
    // the removal clears what an earlier process with the same id may have left.
    dir_ = fs::temp_directory_path() / ("memory_room_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::uint64_t RoomOf(const RoomCase& c) {
    // One test sends all its cases through the same folder, so each starts from an empty tree.
    // Otherwise the container case's root memory.max, with 924 MiB left, would still be there for
    // the RLIMIT_AS case, which expects 2 GiB.
    fs::remove_all(dir_);
    Write(dir_ / "proc" / "status", kStatus);
    Write(dir_ / "proc" / "cgroup", c.cgroup);
    for (const auto& [path, text] : c.files) Write(dir_ / "cgroup" / path, text);
    MemoryLimitSources sources;
    sources.proc_self = dir_ / "proc";
    sources.cgroup_root = dir_ / "cgroup";
    sources.physical = 16 * kGiB;
    sources.address_space_limit = c.address_space_limit;
    sources.data_limit = c.data_limit;
    return MemoryRoom(sources);
  }

  static void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on file before
    // MemoryRoom reads it.
    std::ofstream(path) << text;
  }

  fs::path dir_;
};

std::string Bytes(std::uint64_t n) { return std::to_string(n) + "\n"; }

TEST_F(MemoryRoomTest, TheLowestRoomUnderAnyLimit) {
  // Physical memory less the resident set: 16384 - 100 = 16284 MiB, the answer wherever no tighter
  // limit applies.
  const std::uint64_t machine = 16 * kGiB - 100 * kMiB;
  const RoomCase cases[] = {
      {"no limit but the machine", "0::/user.slice/app.scope\n", {}, kNoMemoryLimit, kNoMemoryLimit, machine},
      {"v2 limit of its own group",
       "0::/user.slice/app.scope\n",
       {{"user.slice/app.scope/memory.max", Bytes(kGiB)}, {"user.slice/app.scope/memory.current", Bytes(300 * kMiB)}},
       kNoMemoryLimit, kNoMemoryLimit, kGiB - 300 * kMiB},
      {"v2 group without limit under a limited slice",
       "0::/user.slice/app.scope\n",
       {{"user.slice/app.scope/memory.max", "max\n"},
        {"user.slice/app.scope/memory.current", Bytes(300 * kMiB)},
        {"user.slice/memory.max", Bytes(2 * kGiB)},
        {"user.slice/memory.current", Bytes(1536 * kMiB)}},
       kNoMemoryLimit, kNoMemoryLimit, 512 * kMiB},
      {"v2 container: the named group is not under the mount, its root is",
       "0::/docker/4f1e\n",
       {{"memory.max", Bytes(kGiB)}, {"memory.current", Bytes(100 * kMiB)}},
       kNoMemoryLimit, kNoMemoryLimit, 924 * kMiB},
      {"v2 limit without a usage file counts the resident set",
       "0::/app\n",
       {{"app/memory.max", Bytes(kGiB)}},
       kNoMemoryLimit, kNoMemoryLimit, 924 * kMiB},
      {"v1 memory controller among others",
       "12:pids:/\n4:memory,hugetlb:/batch/job7\n0::/\n",
       {{"memory/memory.limit_in_bytes", "9223372036854771712\n"},
        {"memory/memory.usage_in_bytes", Bytes(8 * kGiB)},
        {"memory/batch/job7/memory.limit_in_bytes", Bytes(800 * kMiB)},
        {"memory/batch/job7/memory.usage_in_bytes", Bytes(200 * kMiB)}},
       kNoMemoryLimit, kNoMemoryLimit, 600 * kMiB},
      {"v1 unlimited", "4:memory:/batch\n",
       {{"memory/batch/memory.limit_in_bytes", "9223372036854771712\n"},
        {"memory/batch/memory.usage_in_bytes", Bytes(kGiB)}},
       kNoMemoryLimit, kNoMemoryLimit, machine},
      {"RLIMIT_AS less the address space held", "0::/\n", {}, 3 * kGiB, kNoMemoryLimit, 2 * kGiB},
      {"RLIMIT_DATA less the data held", "0::/\n", {}, kNoMemoryLimit, kGiB, 424 * kMiB},
      {"the lowest of several",
       "0::/app\n",
       {{"app/memory.max", Bytes(4 * kGiB)}, {"app/memory.current", Bytes(kGiB)}},
       3 * kGiB, 5 * kGiB, 2 * kGiB},
      {"more held than the limit leaves no room", "0::/\n", {}, 512 * kMiB, kNoMemoryLimit, 0},
      {"a group at its limit leaves no room",
       "0::/app\n",
       {{"app/memory.max", Bytes(kGiB)}, {"app/memory.current", Bytes(kGiB + 4096)}},
       kNoMemoryLimit, kNoMemoryLimit, 0},
      {"unreadable cgroup file", "garbage\n", {}, kNoMemoryLimit, kNoMemoryLimit, machine},
  };
  for (const RoomCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RoomOf(c), c.expected);
  }
}

// The real process: its budget follows `ulimit -v`, not the machine's memory.
TEST(RowBudgetUnderALimit, HalfTheRoomLeftUnderTheAddressSpaceLimit) {
  if (!testing::kAddressLimitsWork) GTEST_SKIP() << "no address limit under the address sanitizer";
  // The body runs in a forked child, where a failed expectation would not reach this process, so
  // the outcome travels back as text.
  const testing::ChildOutcome child = testing::RunWithAddressRoom(512 * kMiB, [] {
    // Has to be made inside the child, after the limit is set. With 512 MiB of room, half gives a
    // budget of 256 MiB.
    RowBudget budget = RowBudget::ForThisMachine();
    std::string fits = "0";
    // 256 MiB less a little fits; 256 MiB and more does not.
    if (budget.TakeBlockRow(200 * kMiB)) fits = "1";
    // 60 MiB would fit by itself, but 200 + 60 = 260 exceeds 256, so a refusal also shows that the
    // first row was counted. The report is then "1"; "11" would mean both were accepted.
    if (budget.TakeBlockRow(60 * kMiB)) fits += "1";
    return fits;
  });
  // Checked before the exit code, which stays -1 for a child ended by a signal.
  ASSERT_TRUE(child.exited) << "signal " << child.signal;
  // Codes 90 to 92 mean the limit could not be set, the body threw, or the report was not fully
  // written, so the text is compared only after a 0.
  ASSERT_EQ(child.exit_code, 0);
  EXPECT_EQ(child.report, "1");
}

}  // namespace
}  // namespace quenvar
