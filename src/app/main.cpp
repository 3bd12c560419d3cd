// Sequence toolkit: the process entry of the desktop program.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/qt/qt_widgetset.h"
#include "platform/vcl/registry.h"
#include "platform/vcl/sysutils.h"
#include "app/win_main.h"

namespace {

[[noreturn]] void NoDisplay(const std::string& reason) {
  std::fprintf(stderr, "Quenvar needs a graphical display, and none is available (%s).\n", reason.c_str());
  // Also called from inside Qt's start-up, where nothing may be torn down.
  std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  if (const std::string problem = quenvar::qtws::DisplayProblem(); !problem.empty()) NoDisplay(problem);
  quenvar::LoadLocaleFormatSettings();
  // File-type keys persist in the user's data folder.
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const std::string base = data && *data ? data : std::string(home ? home : ".") + "/.local/share";
  quenvar::RegistryStore::Instance().SetFile(base + "/quenvar/registry.ini");
  auto widgetset = quenvar::qtws::CreateQtWidgetset(argc, argv, NoDisplay);
  // Qt has taken its own options out of argv: what is left is the file that a
  // desktop entry's "%f" or the user names.
  return quenvar::WinMain(*widgetset, argc > 1 ? argv[1] : "");
}
