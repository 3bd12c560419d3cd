// Test support: the files this process has mapped (/proc/self/maps), for tests
// that check a library or plugin is loaded only when it is first needed.
#pragma once

#include <fstream>
#include <set>
#include <string>
#include <string_view>

namespace quenvar::testing {

// The mapped files whose path contains `part`.
inline std::set<std::string> MappedFiles(std::string_view part) {
  std::set<std::string> files;
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    const auto slash = line.find('/');
    if (slash != std::string::npos && line.find(part, slash) != std::string::npos) files.insert(line.substr(slash));
  }
  return files;
}

}  // namespace quenvar::testing
