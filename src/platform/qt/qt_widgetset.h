// Qt widgetset: the real desktop (Qt 6 Widgets, Fusion style, the project's own
// font map). The only header of platform/qt that other layers include.
//
// Implemented: [X] peers for every control kind  [X] menus and popup menus
// [X] message boxes  [X] open/save, print and font dialogs  [X] printing (CUPS or PDF)
// [X] clipboard  [X] screen size  [X] opening URLs  [X] screenshots after the first paint
#pragma once

#include <memory>
#include <string>

#include "platform/widgetset/widgetset.h"

namespace quenvar::qtws {

// Ends the process for want of a display, saying why; never returns.
using DisplayExit = void (*)(const std::string& reason);

// Why no display can be used, as "DISPLAY=:9 names no running server" or
// "DISPLAY is not set"; empty when one can. Asks the X server and the Wayland
// compositor that Qt would try (or those QT_QPA_PLATFORM names), since Qt
// aborts the process when none of them comes up.
std::string DisplayProblem();

// Creates the application object (once per process; later calls reuse it), with
// the Fusion style and the project's font map. argc and argv must outlive it.
// Destroy it (and with it the application object) before main returns, never from
// a static destructor, and after every form. When Qt finds no platform to start
// after all (one DisplayProblem cannot foresee), `no_display` is called instead
// of Qt's abort.
std::unique_ptr<ws::Widgetset> CreateQtWidgetset(int& argc, char** argv, DisplayExit no_display = nullptr);

// Sends every later print to this PDF file without any dialog (tests, batch use);
// an empty path goes back to the printer of the print dialog. The environment
// variable QUENVAR_PRINT_PDF does the same from the start.
//
// One print action is the documents printed after one print dialog (or after
// this call), up to the next dialog. When its printer is a file, as here or as
// chosen in the dialog, document 1 goes to the file itself and documents 2, 3,
// ... beside it as "name-2.pdf", "name-3.pdf"; the next action starts again at
// the file itself.
void SetPrintToPdf(ws::Widgetset& widgetset, const std::string& path);

// Environment variables read at creation:
//   QUENVAR_SCREENSHOT=path.png      after the first paint of the first window, saves
//                                     the screen (X11) or the window (elsewhere) there
//   QUENVAR_QUIT_AFTER_FIRST_PAINT=1  then ends the event loop
//   QUENVAR_REPORT_FIRST_PAINT=1      writes "first paint after N ms" to stderr

}  // namespace quenvar::qtws
