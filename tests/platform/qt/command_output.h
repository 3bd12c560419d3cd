// Test helper of the Qt widgetset tests: what a shell command writes (pdftotext,
// pdfinfo, fc-match), read back to check what the widgetset produced.
#pragma once

#include <cstdio>
#include <string>

namespace quenvar {

inline std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

}  // namespace quenvar
