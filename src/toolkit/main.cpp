// Sequence toolkit: the process entry of the desktop program.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/qt/qt_widgetset.h"
#include "platform/vcl/registry.h"
#include "platform/vcl/sysutils.h"
#include "toolkit/win_main.h"

int main(int argc, char** argv) {
  if (!quenvar::qtws::DisplayAvailable()) {
    std::fprintf(stderr, "Quenvar needs a graphical display, and none is available (DISPLAY is not set).\n");
    return 1;
  }
  quenvar::LoadLocaleFormatSettings();
  // File-type keys persist in the user's data folder.
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const std::string base = data && *data ? data : std::string(home ? home : ".") + "/.local/share";
  quenvar::RegistryStore::Instance().SetFile(base + "/quenvar/registry.ini");
  auto widgetset = quenvar::qtws::CreateQtWidgetset(argc, argv);
  return quenvar::WinMain(*widgetset);
}
