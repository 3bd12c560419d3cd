// For Qt-widgetset tests of the search windows: typing a condition into a real
// box as the user does, and reading back what a search made of a limit.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/qt/qt_user.h"

namespace quenvar::testing {

// Clicks into the box and types over all it holds, key by key, each key going
// where the focus is when it is pressed.
inline void TypeOver(TEdit* box, const std::string& text) {
  qtws::QtUser::Click(box);
  box->SelectAll();
  qtws::QtUser::TypeKeys(text);
  qtws::QtUser::ProcessEvents();
}

// Clicks a control whose handler shows a message box, answers it, and comes
// back to the window: offscreen, no window manager hands the activation back
// when the box closes, and keys would reach no window.
inline void ClickThroughMessage(TCustomForm* form, TControl* control) {
  qtws::QtUser::AnswerNextMessage(IDOK);
  qtws::QtUser::Click(control);
  EXPECT_FALSE(qtws::QtUser::LastMessageText().empty()) << "no message box was shown";
  form->Show();
  qtws::QtUser::ProcessEvents();
}

// "37" typed over each box is its up-down's position, and the down arrow
// steps from there.
inline void ExpectTypedNumbersStepTheUpDowns(std::initializer_list<std::pair<TUpDown*, TEdit*>> pairs) {
  for (const auto& [updown, box] : pairs) {
    SCOPED_TRACE(box->Name());
    TypeOver(box, "37");
    EXPECT_EQ(box->Text(), "37");
    EXPECT_EQ(updown->Position(), 37);
    qtws::QtUser::PressArrow(updown, -1);
    EXPECT_EQ(qtws::QtUser::ShownText(box), "36");
  }
}

// The longest run of one base in the rows of a result list.
inline int LongestBaseRun(TListBox* list) {
  int longest = 0;
  for (int i = 0; i < list->Items()->Count(); ++i) {
    const std::string row = list->Items()->Get(i);
    int run = 0;
    for (std::size_t k = 0; k < row.size(); ++k) {
      const bool base = std::string_view("ACGT").find(row[k]) != std::string_view::npos;
      run = !base ? 0 : k > 0 && row[k - 1] == row[k] ? run + 1 : 1;
      longest = std::max(longest, run);
    }
  }
  return longest;
}

}  // namespace quenvar::testing
