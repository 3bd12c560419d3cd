// Sequence toolkit: the process entry's body, on any widgetset.
#pragma once

#include "platform/vcl/sysutils.h"
#include "platform/widgetset/widgetset.h"

namespace quenvar {

// Creates the application and the four windows, runs the message loop until
// the main window closes and returns the exit code, always 0. Escaped
// exceptions are shown in the application's error box. A file named on the
// command line (a desktop's "Open with") opens, once the loop runs, in the
// single-sequence window as its "Open" would open it; a file that cannot be
// read shows the error box and the program goes on.
int WinMain(ws::Widgetset& widgetset, const String& file_to_open = "");

}  // namespace quenvar
