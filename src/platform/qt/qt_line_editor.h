// Qt widgetset: a plain-text editor that never wraps and lays out only what it
// shows, so that a line of millions of characters edits and paints as fast as
// a short one. Qt's text widgets lay out a whole paragraph at every change,
// paint and caret blink, which takes seconds at a megabase.
//
// Implemented: [X] typing, deleting, line breaks  [X] caret keys with and without
// Shift, words, pages  [X] mouse selection, double click for a word  [X] cut, copy,
// paste, select all  [X] undo and redo  [X] colour, bold and underline by stretch
// [X] read-only  [X] input methods (committed text)  [X] an ASCII memo text shown
// from the memo's own buffer until the first edit  [ ] wrapping  [ ] tab stops
#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QFont>
#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/widgetset/widgetset.h"

namespace quenvar::qtws {

// What a stretch of characters shows: colour, underline, weight.
struct Look {
  ws::Color color = 0;
  bool underline = false, bold = false;
  bool operator==(const Look&) const = default;
};

// A stretch that starts at `start` and runs to the next span's start.
struct LookSpan {
  int start = 0;
  Look look;
};

// Positions are UTF-16 offsets into PlainText(), a line break ('\n') counting one.
class LineEditor final : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit LineEditor(QWidget* parent);

  // A new text: caret at its start, undo history and looks gone, no callback.
  void SetPlainText(const QString& text);
  // The same from a memo's text as it holds it (UTF-8, line breaks CR LF, a
  // lone CR or a lone LF). An ASCII text is shown from that buffer itself until
  // the first edit: a display of a hundred megabytes costs no UTF-16 copy.
  void ShareText(std::shared_ptr<const std::string> text);
  // The text, made for the asking when it is shown from a shared buffer.
  QString PlainText() const;
  int TextSize() const { return shared_ ? shared_size_ : static_cast<int>(text_.size()); }
  // Whether some character lies outside the basic plane (two UTF-16 units).
  bool HasWideChars() const;

  // Selects anchor .. caret (clamped) and scrolls the caret into view; no callback.
  void SetSelection(int anchor, int caret);
  int Anchor() const { return anchor_; }
  int Caret() const { return caret_; }
  int SelectionStart() const { return std::min(anchor_, caret_); }
  int SelectionEnd() const { return std::max(anchor_, caret_); }

  void SetReadOnly(bool read_only) { read_only_ = read_only; }
  bool ReadOnly() const { return read_only_; }
  void SetTextFont(const QFont& font);
  // The look where no span lies, and spans sorted by start.
  void SetLooks(const Look& base, std::vector<LookSpan> spans);
  Look LookAt(int position) const;

  // Called after the user changed the text, and after the user moved the
  // caret or the selection (not after the setters above).
  std::function<void()> on_text_changed;
  std::function<void()> on_selection_changed;

  // The first line shown, and the count of lines.
  int TopLine() const;
  int LineCount() const { return static_cast<int>(line_starts_.size()); }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  struct Edit {
    int position = 0;
    QString removed, inserted;
    int anchor = 0, caret = 0;  // the selection before the edit
    bool typed = false;
  };
  // x positions along one long line, every kStep characters, computed as far
  // as asked.
  struct LineGeometry {
    std::vector<double> marks;
  };

  // ---- text and lines
  // The character at a position ('\n' for a line break), and a stretch of them.
  QChar At(int position) const;
  QString Mid(int position, int length) const;
  // A shared text becomes the editor's own UTF-16 copy, before an edit.
  void Detach();
  // After a new text: lines counted, selection, looks, history and scrolling reset.
  void TextReset();
  int LineOf(int position) const;
  int LineStart(int line) const { return line_starts_[static_cast<std::size_t>(line)]; }
  int LineEnd(int line) const;  // before its '\n'
  void Replace(int position, int length, const QString& text, bool typed);
  void ApplyEdit(int position, int length, const QString& text);
  void ShiftSpans(int position, int removed, int inserted);
  void TextEdited();  // after a user's edit: scroll, repaint, tell
  void InsertTyped(const QString& text);
  void DeleteSelection();
  void Undo();
  void Redo();
  bool ReplaceSelection(const QString& text, bool typed);

  // ---- geometry
  double Advance(int position, const Look& look) const;
  double AdvanceOf(char16_t c, bool bold) const;
  // The advances of the ASCII characters in one weight, measured on first need:
  // a window's editors start plain and mostly empty.
  const double* AsciiAdvances(bool bold) const;
  double Measure(int from, int to) const;
  double XOf(int line, int column);
  int ColumnAt(int line, double x, bool nearest);
  LineGeometry& Geometry(int line);
  void ExtendMarks(int line, LineGeometry& g, int up_to_column);
  double LineWidth(int line);
  void ForgetWidths() { widths_.assign(line_starts_.size(), -1); }
  void RecountWidest();
  // The font's line height and ascent, measured on first need: an empty box
  // that has not the focus draws no line and needs no font.
  int LineHeight() const;
  int Ascent() const;
  int VisibleLines() const;
  double ScrollX() const;
  void UpdateScrollBars();
  void EnsureCaretVisible();
  int PositionAt(QPoint viewport_point);

  // ---- moves
  void MoveCaret(int position, bool keep_anchor);
  int NextChar(int position) const;
  int PreviousChar(int position) const;
  int NextWord(int position) const;
  int PreviousWord(int position) const;
  int VerticalMove(int lines);
  bool HandleStandardKey(QKeyEvent* event);
  bool IsEditingKey(QKeyEvent* event) const;
  void SelectionMoved();
  void RestartBlink();
  QRect CaretRect();

  // ---- paint
  void PaintLine(QPainter& painter, int line, int y, int clip_left, int clip_right);
  const QFont& FontFor(const Look& look) const;

  QString text_;
  // A shared ASCII text instead of text_: its bytes, where each line's bytes
  // start in it, its length in positions, and the line At() read last.
  std::shared_ptr<const std::string> shared_;
  std::vector<std::size_t> line_bytes_;
  int shared_size_ = 0;
  mutable int at_line_ = 0;
  std::vector<int> line_starts_{0};
  int anchor_ = 0, caret_ = 0;
  double goal_x_ = -1;  // x kept over up and down moves
  bool read_only_ = false;

  Look base_look_;
  std::vector<LookSpan> spans_;
  bool bold_varies_ = false;  // some stretches bold, others not: widths follow the looks
  bool bold_all_ = false;     // otherwise, whether everything is bold

  QFont fonts_[4];  // plain, bold, underlined, bold underlined
  mutable double ascii_advance_[2][128] = {};
  mutable bool ascii_known_[2] = {};
  mutable std::unordered_map<char32_t, double> other_advance_[2];
  mutable int line_height_ = 0, ascent_ = 0;  // 0 until measured

  std::unordered_map<int, LineGeometry> geometry_;  // long lines only
  // Each line's width once measured (long lines only), -1 before: the widest
  // line is found again without measuring every line.
  std::vector<double> widths_;
  double widest_ = 0;
  int widest_line_ = 0;
  bool widest_known_ = false;
  int h_unit_ = 1;  // pixels per horizontal scroll bar step

  std::vector<Edit> undo_, redo_;
  QBasicTimer blink_, autoscroll_;
  QPoint drag_point_;  // where a selecting drag last was, viewport coordinates
  bool caret_shown_ = false;
  bool selecting_ = false;
};

}  // namespace quenvar::qtws
