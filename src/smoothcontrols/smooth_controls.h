// Smooth controls: the toggle button and the push button, drawn through the
// button face renderer; the label and the panel, drawn on the fill engine with
// their gradient captions, the panel also with its HTML caption block.
#pragma once

#include "smoothcontrols/smooth_button.h"
#include "smoothcontrols/smooth_label.h"
#include "smoothcontrols/smooth_panel.h"
#include "smoothcontrols/smooth_toggle_button.h"

namespace quenvar {

// Makes the four classes creatable from layouts; idempotent.
void RegisterSmoothControls();

}  // namespace quenvar
