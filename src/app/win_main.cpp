// Sequence toolkit: start-up, window creation and shut-down.
#include "app/win_main.h"

#include "analysis/primersanalysis_form26.h"
#include "multisequence/bestsnpolprimers_form28.h"
#include "multisequence/primers2sequences_form33.h"
#include "singlesequence/primers_form23.h"
#include "smoothcontrols/gdip_picture_container.h"

namespace quenvar {

namespace {

// The single-sequence window comes forward as the main window's button brings
// it, then opens the file; an error reaches the error box, not the loop.
void OpenAtStart(const String& path) {
  DeliverEvent([&path] {
    Form33->BitBtn2->Click();
    Form23->OpenSequenceFile(path);
  });
}

}  // namespace

int WinMain(ws::Widgetset& widgetset, const String& file_to_open) {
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
    if (!file_to_open.empty()) widgetset.Post([file_to_open] { OpenAtStart(file_to_open); });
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
