// Qt widgetset: drives the real widgets as a user would, with synthetic key and
// mouse events, for integration tests and the benchmarks. No Qt header here.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/vcl/forms.h"

namespace quenvar::qtws {

class QtUser {
 public:
  // The desktop widgetset shared by a test or benchmark program. It lives to the
  // end of the process: Qt cannot take its application object apart after main.
  static ws::Widgetset& Desktop();

  // Key presses, one per character, into the control's widget.
  static void Type(TWinControl* control, const std::string& text);
  // Key presses, one per character, each into whatever widget has the keyboard
  // focus when it is pressed.
  static void TypeKeys(const std::string& text);
  // A key combination such as "Ctrl+V", pressed in the control's widget.
  static void PressKeys(TWinControl* control, const std::string& keys);
  // A left press and release in the middle of the control; the focus moves as
  // Qt moves it on a press from the window system.
  static void Click(TControl* control);
  // A click in the middle of the control, and key presses into its widget, put
  // on the event queue: they reach the widget when the loop next takes its
  // events, as what the window system delivers does.
  static void PostClick(TControl* control);
  static void PostKeys(TWinControl* control, const std::string& text);
  // Half a click in the middle of the control: the press, or the release (at
  // dx pixels right of the middle, so that it can fall outside).
  static void Press(TControl* control, ws::MouseButton button = ws::MouseButton::Left);
  static void Release(TControl* control, ws::MouseButton button = ws::MouseButton::Left, int dx = 0);
  // Turns the mouse wheel over the middle of the control by whole notches,
  // towards the end (down) when positive.
  static void Wheel(TControl* control, int notches);
  // The mouse pointer enters the control.
  static void Hover(TControl* control);
  // The pointer moves to (x, y) of the control, no button down; a left click there.
  static void MoveTo(TControl* control, int x, int y);
  static void ClickAt(TControl* control, int x, int y);
  // Whether the control's widget shows the pointing hand.
  static bool ShowsHandCursor(const TControl* control);
  // The positions of a scroll area's horizontal and vertical scroll bars.
  static std::pair<int, int> ScrollPosition(const TControl* control);
  // Scroll bars a form's window or a scroll area shows: horizontal, vertical.
  static std::pair<bool, bool> ScrollBarsShown(const TControl* control);
  // The part of a form's client area its window shows, and the whole client
  // area it can scroll over.
  static ws::Size ViewSize(const TCustomForm* form);
  static ws::Size ClientSize(const TCustomForm* form);
  // Scrolls the control's window until the control shows whole, as the keyboard
  // focus would; false when the window cannot show all of it.
  static bool ScrollIntoView(const TControl* control);
  // The width of a text in the font the control's widget draws with.
  static int TextWidth(const TControl* control, const std::string& text);
  // Whether the control's widget has the keyboard focus.
  static bool HasFocus(const TControl* control);
  // A click on the row, scrolled into view first.
  static void SelectRow(TListBox* list, int row);
  // A click on the up (+1) or down (-1) arrow.
  static void PressArrow(TUpDown* updown, int direction);
  // A click on the title bar's close button.
  static void CloseWindow(TCustomForm* form);

  // Answers the next message box with the button of `answer` (IDOK, IDYES, ...),
  // after remembering its caption, text and button captions.
  static void AnswerNextMessage(int answer);
  // Answers the next message box by clicking the button captioned `button`
  // ("Sí", without its key marker), as a user reading the captions does.
  static void AnswerNextMessage(const std::string& button);
  static const std::string& LastMessageCaption();
  static const std::string& LastMessageText();
  // The last answered box's button captions, without key markers, joined by '|'.
  static const std::string& LastMessageButtons();
  // Answers the next open or save dialog with `path` (empty: cancel), after
  // remembering its title, name filters ("Text (*.txt)", one a line) and default suffix.
  static void AnswerNextFileDialog(const std::string& path);
  static const std::string& LastFileDialog();
  // Answers the next print dialog by choosing to print to the file `path` (empty: cancel),
  // after remembering the file it offered.
  static void AnswerNextPrintDialog(const std::string& path);
  static const std::string& LastPrintDialogFile();

  // The captions of a form's menu bar, top level, joined by '|'; and choosing an
  // item by its captions ("&File", "&Open...") as the user would with the mouse.
  static std::string MenuBarCaptions(const TCustomForm* form);
  static void ChooseMenu(const TCustomForm* form, const std::string& top, const std::string& item);
  // The arrow of the button a form's menu bar shows when its menus do not fit,
  // drawn 16 pixels square on white; and the arrow Qt's Fusion style draws there.
  static std::pair<std::unique_ptr<ws::PaintDevice>, std::unique_ptr<ws::PaintDevice>> MenuOverflowArrows(
      const TCustomForm* form);
  // A right click on the control, then the popup menu's item of that caption;
  // returns the popup's captions joined by '|' (empty when no popup opened).
  static std::string ChoosePopupItem(TControl* control, const std::string& item);
  // The menu that code popped up: its captions joined by '|' (empty when none is
  // open) and its top-left corner in the control's client coordinates; closes it.
  static std::string TakeOpenPopup(const TControl* control, int& x, int& y);

  // What the widget shows: an edit's or memo's text, a label's or button's
  // caption, a window's title; the class name of the Qt widget; its geometry.
  static std::string ShownText(const TControl* control);
  static std::string WidgetClass(const TControl* control);
  static ws::Rect Geometry(const TControl* control);
  static bool WidgetVisible(const TControl* control);
  // The selection the widget shows, in characters (a line break counts as one),
  // and the text colour at a character of a rich edit.
  static std::pair<int, int> ShownSelection(const TControl* control);
  static ws::Color TextColorAt(const TControl* control, int position);
  // Rows the list's view holds, and the row it shows selected (-1 for none).
  static int ListRows(const TListBox* list);
  static int ListSelectedRow(const TListBox* list);
  // The text the list's view is given to draw for a row.
  static std::string ListRowText(const TListBox* list, int row);
  // The height of the list's rows as shown, in pixels.
  static int ListRowHeight(const TListBox* list);

  // The family Qt draws a font of this name with (after the font map's aliases).
  static std::string DrawnFamily(const std::string& family);
  // How many threads Qt's raster engine may spread a fill over, and how many
  // cores it would use by default.
  static int PaintWorkers();
  static int Cores();

  // Handles pending events; also lays out and paints what is due.
  static void ProcessEvents();
  // Runs the event loop for that long, as a program waiting for its user does
  // (timers, caret blinks and paints included); returns the longest time in
  // milliseconds the loop was held up past a 50 ms timer's due time.
  static double Idle(int milliseconds);
  // Paints the control's window into an image right now (forces layout and paint).
  static void PaintWindow(const TControl* control);
  // What the control shows on the screen, as an image of its size.
  static std::unique_ptr<ws::PaintDevice> Grab(const TControl* control);
  // Repaints the control alone on the screen right now.
  static void RepaintControl(const TControl* control);
  // Repaints the control's window on the screen right now, every widget of it.
  static void RepaintWindow(const TControl* control);
  // With QUENVAR_SHOT_DIR set, writes what the control shows there as
  // <name>.ppm, for a person to look at; otherwise does nothing.
  static void SaveShot(const TControl* control, const std::string& name);
};

}  // namespace quenvar::qtws
