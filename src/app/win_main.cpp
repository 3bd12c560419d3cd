// Sequence toolkit: start-up, window creation and shut-down.
#include "app/win_main.h"

#include "analysis/primersanalysis_form26.h"
#include "multisequence/bestsnpolprimers_form28.h"
#include "multisequence/primers2sequences_form33.h"
#include "singlesequence/primers_form23.h"
#include "smoothcontrols/gdip_picture_container.h"

namespace quenvar {

int WinMain(ws::Widgetset& widgetset) {
  // The smooth controls' units start before the first window and stop after the last.
  SmoothControlUnits smooth_units;
  TApplication application(&widgetset);
  try {
    Application->Initialize();
    Application->MainFormOnTaskBar = true;
    Application->Title = "Quenvar";
    Application->CreateForm(Form33);
    Application->CreateForm(Form23);
    Application->CreateForm(Form28);
    Application->CreateForm(Form26);
    Application->Run();
  } catch (const Exception& e) {
    Application->ShowException(e);
  } catch (...) {
    // Anything outside the Exception family: the error box says what it can
    // (not enough memory, or an unexpected error) rather than nothing.
    Application->HandleException();
  }
  return 0;
}

}  // namespace quenvar
