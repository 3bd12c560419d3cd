// Test support: runs a piece of a test in a forked child whose address space
// (RLIMIT_AS, as `ulimit -v` sets it) is capped a given amount above what the
// child already holds, so that a search meets the limit a user's shell or
// container puts on the program. The child reports a line of text through a
// pipe; a child killed or aborted shows as not exited.
#pragma once
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <exception>
#include <fstream>
#include <functional>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define QUENVAR_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUENVAR_ADDRESS_SANITIZER 1
#endif
#endif

namespace quenvar::testing {

// The sanitizer reserves terabytes of shadow address space: no address limit
// can be set under it.
inline constexpr bool kAddressLimitsWork =
#ifdef QUENVAR_ADDRESS_SANITIZER
    false;
#else
    true;
#endif

struct ChildOutcome {
  bool exited = false;   // returned normally (not killed, not aborted)
  int exit_code = -1;
  int signal = 0;
  std::string report;
};

inline std::uint64_t AddressSpaceInUse() {
  std::ifstream status("/proc/self/status");
  std::string key;
  std::uint64_t kib = 0;
  while (status >> key) {
    if (key == "VmSize:" && status >> kib) return kib * 1024;
  }
  return 0;
}

// `body` runs in the child under the limit; what it returns is the report.
inline ChildOutcome RunWithAddressRoom(std::uint64_t room_bytes, const std::function<std::string()>& body) {
  int fds[2];
  ChildOutcome outcome;
  if (::pipe(fds) != 0) return outcome;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    const rlim_t limit = static_cast<rlim_t>(AddressSpaceInUse() + room_bytes);
    const rlimit capped{limit, limit};
    if (::setrlimit(RLIMIT_AS, &capped) != 0) ::_exit(90);
    // 91: an exception left the body; the report then names it.
    std::string report;
    int code = 0;
    try {
      report = body();
    } catch (const std::exception& e) {
      report = std::string("exception: ") + e.what();
      code = 91;
    } catch (...) {
      report = "exception outside std::exception";
      code = 91;
    }
    const ssize_t written = ::write(fds[1], report.data(), report.size());
    ::_exit(written == static_cast<ssize_t>(report.size()) ? code : 92);
  }
  ::close(fds[1]);
  char buffer[4096];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) outcome.report.append(buffer, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return outcome;
  outcome.exited = WIFEXITED(status);
  outcome.exit_code = outcome.exited ? WEXITSTATUS(status) : -1;
  outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return outcome;
}

}  // namespace quenvar::testing
