// Sequence toolkit: the process entry's body, on any widgetset.
#pragma once

#include "platform/widgetset/widgetset.h"

namespace quenvar {

// Creates the application and the four windows, runs the message loop until
// the main window closes and returns the exit code, always 0. Escaped
// exceptions are shown in the application's error box.
int WinMain(ws::Widgetset& widgetset);

}  // namespace quenvar
