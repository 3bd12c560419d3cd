// Sequence toolkit: the screen fit shared by the main, single-sequence and
// analysis windows.
#pragma once

namespace quenvar {

class TCustomForm;

struct ScreenFitScales {
  int first = 0;   // percent of the first scaling, 0 when none
  int second = 0;  // percent of the second scaling, 0 when none
};

// The two scalings for a screen of width x height pixels.
ScreenFitScales ScreenFitFor(int width, int height);

// Scales the window to the screen and, on screens 600 or at most 480 pixels
// high, sets the fonts of the standard push and bitmap buttons.
ScreenFitScales ScreenFit(TCustomForm& form, int width, int height);

}  // namespace quenvar
