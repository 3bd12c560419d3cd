// Qt widgetset: the long-line text editor (see qt_line_editor.h).
//
// Sections: text and lines - geometry - scrolling - moves and keys - mouse and
// focus - painting.
//
// Characters are placed one after another by their own advance, with no
// shaping across them (the class library's edit draws glyph after glyph), so
// the x of a column is a sum of advances. A long line keeps that sum at every
// kStep-th column, computed only as far as something asked for, so painting
// the end of a megabase line or moving the caret there adds up the line once
// and every later step is short.
#include "platform/qt/qt_line_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/qt/qt_internal.h"

namespace quenvar::qtws {

namespace {

constexpr int kStep = 256;          // columns between two kept x positions
constexpr int kLongLine = 2 * kStep;  // shorter lines are measured at each use
constexpr int kMarkedLine = 64 * kStep;  // longer lines keep their marks once measured whole
constexpr int kLeftMargin = 2;
constexpr int kTopMargin = 1;
constexpr double kMaxScrollSteps = 1e9;  // a scroll bar counts in int

// The test is made per UTF-16 unit, so half of a surrogate pair does not count as a letter and a
// character stored as a pair ends a word.
bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Shown as a blank: tabs and other control characters have no glyph of their own.
bool IsControl(char16_t c) { return c < 0x20 || c == 0x7F; }

}  // namespace

LineEditor::LineEditor(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // Without this attribute Qt sends the widget no input method events, and inputMethodEvent would
  // not see composed text.
  setAttribute(Qt::WA_InputMethodEnabled);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setAutoFillBackground(true);
  viewport()->setBackgroundRole(QPalette::Base);
  horizontalScrollBar()->setSingleStep(20);
  SetTextFont(font());
}

// ---------------------------------------------------------------- text and lines

void LineEditor::SetPlainText(const QString& text) {
  // The text must already have "\n" as its line break, since no other break is looked for here.
  // Each start is the position after a break: "ab\ncd" gives {0, 3}. An empty text still has one
  // line, and a break at the very end opens an empty last line.
  shared_.reset();
  line_bytes_ = {};
  text_ = text;
  line_starts_.assign(1, 0);
  for (qsizetype i = text_.indexOf(u'\n'); i >= 0; i = text_.indexOf(u'\n', i + 1)) {
    line_starts_.push_back(static_cast<int>(i + 1));
  }
  TextReset();
}

// Keeps a pure ASCII text as the caller's bytes, without a QString copy, until the first edit
// calls Detach. One byte of 0x80 or above sends the whole text through SetPlainText instead. The
// pointer must not be null. Positions count a CR LF as one character, so they drift from byte
// offsets: "a\r\nb" has line starts {0, 2}, byte starts {0, 3} and a size of 3.
void LineEditor::ShareText(std::shared_ptr<const std::string> text) {
  const std::string& t = *text;
  if (std::any_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
    SetPlainText(ToQLines(t));
    return;
  }
  text_ = QString();
  // Where each line starts, in positions and in bytes: counted first, so that
  // the two lists take no more room than they hold.
  const auto for_each_break = [&t](auto line_after) {
    int position = 0;
    for (std::size_t i = 0; i < t.size(); ++i, ++position) {
      if (t[i] != '\r' && t[i] != '\n') continue;
      // Steps over the LF of a CR LF while position advances by one for the pair, which keeps
      // positions equal to those ToQLines would give.
      if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
      line_after(position + 1, i + 1);
    }
    return position;
  };
  std::size_t lines = 1;
  for_each_break([&](int, std::size_t) { ++lines; });
  line_starts_ = {0};
  line_bytes_ = {0};
  line_starts_.reserve(lines);
  line_bytes_.reserve(lines);
  shared_size_ = for_each_break([&](int position, std::size_t byte) {
    line_starts_.push_back(position);
    line_bytes_.push_back(byte);
  });
  shared_ = std::move(text);
  // At() reads the line starts at this index before it checks anything else, so an index left from
  // a longer text could lie past the new list.
  at_line_ = 0;
  TextReset();
}

// Expects the text and line_starts_ to be in place already. The undo and redo steps go because
// their positions belong to the old text. widest_known_ is cleared before UpdateScrollBars, so
// that a visible box measures the new lines before the bars are set to 0.
void LineEditor::TextReset() {
  spans_.clear();
  geometry_.clear();
  ForgetWidths();
  undo_.clear();
  redo_.clear();
  anchor_ = caret_ = 0;
  goal_x_ = -1;
  widest_known_ = false;
  UpdateScrollBars();
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
  viewport()->update();
}

QString LineEditor::PlainText() const { return shared_ ? ToQLines(*shared_) : text_; }

// Shared text is ASCII by ShareText's check, so it can hold no surrogates and is not searched.
bool LineEditor::HasWideChars() const {
  return !shared_ && std::any_of(text_.begin(), text_.end(), [](QChar c) { return c.isSurrogate(); });
}

// The position must lie inside the text. For shared text the last position of a line that has a
// successor is its break, returned as "\n" whether the bytes hold CR, LF or CR LF. Other positions
// map to the line's first byte plus the column.
QChar LineEditor::At(int position) const {
  if (!shared_) return text_[position];
  // Reads go along a line: the line of the last read is tried first.
  if (position < LineStart(at_line_) || (at_line_ + 1 < LineCount() && position >= LineStart(at_line_ + 1))) {
    at_line_ = LineOf(position);
  }
  const int line = at_line_;
  if (line + 1 < LineCount() && position == LineStart(line + 1) - 1) return u'\n';
  return QChar(static_cast<unsigned char>((*shared_)[line_bytes_[static_cast<std::size_t>(line)] +
                                                     static_cast<std::size_t>(position - LineStart(line))]));
}

QString LineEditor::Mid(int position, int length) const {
  if (!shared_) return text_.mid(position, length);
  QString mid;
  mid.reserve(length);
  for (int i = position; i < position + length; ++i) mid += At(i);
  return mid;
}

// Needed before text_ is changed. line_starts_ stays valid as it is, because both forms count a
// line break as one position; the byte offsets have no further use.
void LineEditor::Detach() {
  if (!shared_) return;
  text_ = ToQLines(*shared_);
  shared_.reset();
  line_bytes_ = {};
}

int LineEditor::LineOf(int position) const {
  return static_cast<int>(std::upper_bound(line_starts_.begin(), line_starts_.end(), position) -
                          line_starts_.begin()) - 1;
}

// The end is exclusive and is the position of the line's break; the last line has no break and
// ends with the text.
int LineEditor::LineEnd(int line) const {
  return line + 1 < LineCount() ? LineStart(line + 1) - 1 : TextSize();
}

// Takes positions outside the text and clamps them. Unlike MoveCaret it does not call
// on_selection_changed, and it clears the remembered x for vertical moves.
void LineEditor::SetSelection(int anchor, int caret) {
  const int size = TextSize();
  anchor_ = std::clamp(anchor, 0, size);
  caret_ = std::clamp(caret, 0, size);
  goal_x_ = -1;
  EnsureCaretVisible();
  viewport()->update();
}

// Replaces text_[position, position + length) and keeps lines, looks and
// measures in step with it.
void LineEditor::ApplyEdit(int position, int length, const QString& text) {
  Detach();
  const int line = LineOf(position);
  const int last = LineOf(position + length);
  const int delta = static_cast<int>(text.size()) - length;
  const int new_breaks = static_cast<int>(text.count(u'\n'));
  if (line == last && new_breaks == 0) {
    // Within one line: its kept x positions hold up to the edit, its width moves
    // by what was taken out and put in.
    auto found = geometry_.find(line);
    double& line_width = widths_[static_cast<std::size_t>(line)];
    // Measured before the replacement, while the old characters and their looks are still there. A
    // negative width means the line was not measured, and then there is nothing to correct.
    const double removed = line_width >= 0 ? Measure(position, position + length) : 0;
    text_.replace(position, length, text);
    // Comes before the new text is measured, since Measure takes the weight of a character from
    // the spans.
    ShiftSpans(position, length, static_cast<int>(text.size()));
    for (std::size_t i = static_cast<std::size_t>(line) + 1; i < line_starts_.size(); ++i) line_starts_[i] += delta;
    if (found != geometry_.end()) {
      auto& g = found->second;
      // Mark k is the x of column k * kStep and depends on the columns before it alone. An edit at
      // column 600 keeps 600 / 256 + 1 = 3 marks, those of columns 0, 256 and 512.
      const auto keep = static_cast<std::size_t>((position - LineStart(line)) / kStep + 1);
      if (g.marks.size() > keep) g.marks.resize(keep);
    }
    if (line_width >= 0) line_width += Measure(position, position + static_cast<int>(text.size())) - removed;
    if (widest_known_) {
      const double width = LineWidth(line);
      if (width >= widest_) {
        widest_ = width;
        widest_line_ = line;
      } else if (line == widest_line_) {
        // The widest line has shrunk, and another may now be wider; the next UpdateScrollBars in a
        // visible box finds out by a recount.
        widest_known_ = false;
      }
    }
    return;
  }
  text_.replace(position, length, text);
  ShiftSpans(position, length, static_cast<int>(text.size()));
  std::vector<int> starts;
  starts.reserve(static_cast<std::size_t>(new_breaks));
  for (qsizetype i = text.indexOf(u'\n'); i >= 0; i = text.indexOf(u'\n', i + 1)) {
    starts.push_back(position + static_cast<int>(i) + 1);
  }
  const auto first = line_starts_.begin() + line + 1;
  // Drops the starts of lines line + 1 to last, whose opening breaks were in the removed range.
  // The start of the first line touched stays, as it lies at or before the edit.
  line_starts_.erase(first, line_starts_.begin() + last + 1);
  line_starts_.insert(line_starts_.begin() + line + 1, starts.begin(), starts.end());
  const int moved = new_breaks - (last - line);
  for (std::size_t i = static_cast<std::size_t>(line + new_breaks) + 1; i < line_starts_.size(); ++i) {
    line_starts_[i] += delta;
  }
  std::unordered_map<int, LineGeometry> kept;
  for (auto& [l, g] : geometry_) {
    if (l < line) kept.emplace(l, std::move(g));
    else if (l > last) kept.emplace(l + moved, std::move(g));
  }
  geometry_ = std::move(kept);
  // Keeps widths_ at one entry per line: the touched lines go, and new_breaks + 1 unmeasured ones
  // take their place.
  widths_.erase(widths_.begin() + line, widths_.begin() + last + 1);
  widths_.insert(widths_.begin() + line, static_cast<std::size_t>(new_breaks) + 1, -1);
  if (!widest_known_) return;
  if (widest_line_ >= line && widest_line_ <= last) {
    widest_known_ = false;
    return;
  }
  // The widest line was not touched and merely changed its number, so comparing it with the new
  // lines is enough. LineWidth can be called here because starts, spans and widths have been
  // brought in step above.
  if (widest_line_ > last) widest_line_ += moved;
  for (int l = line; l <= line + new_breaks; ++l) {
    const double width = LineWidth(l);
    if (width >= widest_) {
      widest_ = width;
      widest_line_ = l;
    }
  }
}

// Typed text takes the look of the character before it, as in a rich edit.
void LineEditor::ShiftSpans(int position, int removed, int inserted) {
  if (spans_.empty()) return;
  for (auto& span : spans_) {
    // A span starting at 0 stays there when the edit is at 0, so that text put at the very
    // beginning falls under the first span and not under the base look.
    if (span.start < position || (span.start == 0 && position == 0)) continue;
    // A start at or after the removed range moves by the change in length, one inside it goes
    // behind the inserted text. Replacing 4 characters at 10 by 1 moves a start at 20 to 17, and
    // one at 12 to 11.
    span.start = span.start >= position + removed ? span.start + inserted - removed : position + inserted;
  }
  // Spans squeezed onto one start: the later one covers from there.
  std::vector<LookSpan> kept;
  kept.reserve(spans_.size());
  for (std::size_t i = 0; i < spans_.size(); ++i) {
    if (i + 1 < spans_.size() && spans_[i + 1].start <= spans_[i].start) continue;
    kept.push_back(spans_[i]);
  }
  spans_ = std::move(kept);
}

// Does not look at read_only_; that is left to ReplaceSelection. An empty replacement of nothing
// returns at once and leaves no undo step.
void LineEditor::Replace(int position, int length, const QString& text, bool typed) {
  if (length == 0 && text.isEmpty()) return;
  // Built before ApplyEdit, since it needs the text about to go and the selection as it stands,
  // both of which Undo puts back.
  Edit edit{position, Mid(position, length), text, anchor_, caret_, typed};
  // Typing joins the last step when it continues right behind it: "a" typed at 5 and "b" at 6
  // become one step "ab" at 5, undone together. Replacing a selection, or a text with a line
  // break, starts a step of its own.
  const bool merges = typed && !undo_.empty() && undo_.back().typed && edit.removed.isEmpty() &&
                      undo_.back().position + undo_.back().inserted.size() == position && !text.contains(u'\n');
  if (merges) undo_.back().inserted += text;
  else undo_.push_back(std::move(edit));
  // The undone steps hold positions in a text that this edit changes, so they can no longer be
  // redone.
  redo_.clear();
  ApplyEdit(position, length, text);
  anchor_ = caret_ = position + static_cast<int>(text.size());
  TextEdited();
}

// The caller has set the caret already. The scroll bars get their new range first, since a bar
// clamps its value to the range and EnsureCaretVisible could not reach a line just added.
void LineEditor::TextEdited() {
  goal_x_ = -1;
  UpdateScrollBars();
  EnsureCaretVisible();
  viewport()->update();
  if (on_text_changed) on_text_changed();
  SelectionMoved();
}

bool LineEditor::ReplaceSelection(const QString& text, bool typed) {
  if (read_only_) return false;
  Replace(SelectionStart(), SelectionEnd() - SelectionStart(), text, typed);
  return true;
}

// Puts the removed text back in place of the inserted one. Steps must be taken back in reverse
// order, because each position holds for the text as it was right after that step.
void LineEditor::Undo() {
  if (read_only_ || undo_.empty()) return;
  Edit edit = std::move(undo_.back());
  undo_.pop_back();
  ApplyEdit(edit.position, static_cast<int>(edit.inserted.size()), edit.removed);
  anchor_ = edit.anchor;
  caret_ = edit.caret;
  redo_.push_back(std::move(edit));
  TextEdited();
}

void LineEditor::Redo() {
  if (read_only_ || redo_.empty()) return;
  Edit edit = std::move(redo_.back());
  redo_.pop_back();
  ApplyEdit(edit.position, static_cast<int>(edit.removed.size()), edit.inserted);
  anchor_ = caret_ = edit.position + static_cast<int>(edit.inserted.size());
  // With the mark cleared, typing that follows a redo starts a new undo step instead of growing
  // the redone one.
  edit.typed = false;
  undo_.push_back(std::move(edit));
  TextEdited();
}

// ---------------------------------------------------------------- looks and geometry

void LineEditor::SetTextFont(const QFont& font) {
  // The index is a pair of bits, 1 for bold and 2 for underline, as FontFor reads it. Both
  // properties are overwritten, so the given font's own weight and underline do not count.
  for (int i = 0; i < 4; ++i) {
    fonts_[i] = font;
    fonts_[i].setBold(i & 1);
    fonts_[i].setUnderline(i & 2);
  }
  // Advances are kept per weight and not per underline, since they are measured with the fonts at
  // index 0 and 1.
  for (int bold = 0; bold < 2; ++bold) {
    ascii_known_[bold] = false;
    other_advance_[bold].clear();
  }
  line_height_ = 0;
  geometry_.clear();
  ForgetWidths();
  widest_known_ = false;
  UpdateScrollBars();
  viewport()->update();
}

// The spans must be sorted by start, because LookAt, Measure and PaintLine search them by
// bisection. A span reaches to the start of the next one, the last to the end of the text.
void LineEditor::SetLooks(const Look& base, std::vector<LookSpan> spans) {
  const auto weights = [](const Look& b, const std::vector<LookSpan>& s) {
    bool any = b.bold, all = b.bold;
    for (const auto& span : s) {
      any = any || span.look.bold;
      all = all && span.look.bold;
    }
    return std::pair(any, all);
  };
  // Widths depend on the weight alone, so a change of colours or underlines just repaints.
  // bold_varies_ still has its old value here: with mixed weights before, bold may have moved to
  // other characters though the two flags come out the same.
  const bool widths_change = weights(base, spans) != weights(base_look_, spans_) || bold_varies_;
  base_look_ = base;
  spans_ = std::move(spans);
  const auto [any, all] = weights(base_look_, spans_);
  // When one weight holds throughout, Measure can use a single advance table without looking up
  // spans.
  bold_varies_ = any && !all;
  bold_all_ = all;
  if (widths_change || bold_varies_) {
    geometry_.clear();
    ForgetWidths();
    widest_known_ = false;
    UpdateScrollBars();
  }
  viewport()->update();
}

Look LineEditor::LookAt(int position) const {
  const auto after = std::upper_bound(spans_.begin(), spans_.end(), position,
                                      [](int p, const LookSpan& s) { return p < s.start; });
  return after == spans_.begin() ? base_look_ : std::prev(after)->look;
}

// Computed at first use after a font change, where 0 stands for unknown, and fills ascent_ too.
// The minimum of 1 matters because callers divide by the result.
int LineEditor::LineHeight() const {
  if (line_height_ == 0) {
    const QFontMetrics metrics(fonts_[0]);
    line_height_ = std::max(1, metrics.height());
    ascent_ = metrics.ascent();
  }
  return line_height_;
}

int LineEditor::Ascent() const {
  // Called for its side effect of filling ascent_.
  LineHeight();
  return ascent_;
}

const double* LineEditor::AsciiAdvances(bool bold) const {
  double* table = ascii_advance_[bold];
  if (ascii_known_[bold]) return table;
  const QFontMetricsF metrics(fonts_[bold]);
  // Control characters get the advance of a blank because PaintLine draws them as one; the two
  // must agree, or the text behind a tab would be drawn away from its caret positions.
  for (char16_t c = 0; c < 128; ++c) table[c] = metrics.horizontalAdvance(QChar(IsControl(c) ? u' ' : c));
  ascii_known_[bold] = true;
  return table;
}

double LineEditor::AdvanceOf(char16_t c, bool bold) const {
  if (c < 128) return AsciiAdvances(bold)[c];
  auto& cache = other_advance_[bold];
  if (auto found = cache.find(c); found != cache.end()) return found->second;
  const double advance = QFontMetricsF(fonts_[bold]).horizontalAdvance(QChar(c));
  cache.emplace(c, advance);
  return advance;
}

double LineEditor::Advance(int position, const Look& look) const {
  const QChar c = At(position);
  if (c.unicode() < 128) return AsciiAdvances(look.bold)[c.unicode()];
  // A surrogate pair has its whole advance on the first unit and 0 on the second, so a sum over
  // units counts the pair once.
  if (c.isLowSurrogate() && position > 0 && At(position - 1).isHighSurrogate()) return 0;
  if (c.isHighSurrogate() && position + 1 < TextSize() && At(position + 1).isLowSurrogate()) {
    const char32_t code = QChar::surrogateToUcs4(c, At(position + 1));
    auto& cache = other_advance_[look.bold];
    if (auto found = cache.find(code); found != cache.end()) return found->second;
    const double advance = QFontMetricsF(fonts_[look.bold]).horizontalAdvance(Mid(position, 2));
    // Shares the map with AdvanceOf without a clash: code points of pairs lie above 0xFFFF, single
    // units do not.
    cache.emplace(code, advance);
    return advance;
  }
  return AdvanceOf(c.unicode(), look.bold);
}

// The width of the characters [from, to), within one line.
double LineEditor::Measure(int from, int to) const {
  // The range must stay inside one line: the shared path reads consecutive bytes from the line's
  // first byte, and a CR LF inside would put bytes and positions out of step.
  double x = 0;
  if (from >= to) return x;
  if (!bold_varies_) {
    const Look look{0, false, bold_all_};
    const double* table = AsciiAdvances(look.bold);
    if (shared_) {
      // An ASCII line's bytes, no line break among them.
      const int line = LineOf(from);
      const char* bytes = shared_->data() + line_bytes_[static_cast<std::size_t>(line)] + (from - LineStart(line));
      for (int i = 0; i < to - from; ++i) x += table[static_cast<unsigned char>(bytes[i])];
      return x;
    }
    const QChar* data = text_.constData();
    for (int i = from; i < to; ++i) {
      const char16_t c = data[i].unicode();
      x += c < 128 ? table[c] : Advance(i, look);
    }
    return x;
  }
  int i = from;
  while (i < to) {
    // With mixed weights, goes from span to span, so that the look is searched once per run and
    // not for each character.
    const Look look = LookAt(i);
    const auto next = std::upper_bound(spans_.begin(), spans_.end(), i,
                                       [](int p, const LookSpan& s) { return p < s.start; });
    const int stop = next == spans_.end() ? to : std::min(to, next->start);
    for (; i < stop; ++i) x += Advance(i, look);
  }
  return x;
}

LineEditor::LineGeometry& LineEditor::Geometry(int line) {
  auto& g = geometry_[line];
  // Mark 0 is the x of column 0. With it in place the list is not empty, which lets callers use
  // marks.back().
  if (g.marks.empty()) g.marks.push_back(0);
  return g;
}

// Adds marks up to the one at or before the column, each from the one before plus kStep advances.
// Column 1000 needs 1000 / 256 = 3, so marks for 256, 512 and 768 join that of 0. Marks already
// there are not computed again.
void LineEditor::ExtendMarks(int line, LineGeometry& g, int up_to_column) {
  const int start = LineStart(line);
  const int length = LineEnd(line) - start;
  const auto wanted = static_cast<std::size_t>(std::min(up_to_column, length) / kStep);
  while (g.marks.size() <= wanted) {
    const int k = static_cast<int>(g.marks.size());
    g.marks.push_back(g.marks.back() + Measure(start + (k - 1) * kStep, start + k * kStep));
  }
}

// A short line is added up from its start. In a long one the sum begins at the last mark before
// the column: for column 1000 that is mark 3, at 768, plus 232 advances.
double LineEditor::XOf(int line, int column) {
  const int start = LineStart(line);
  if (LineEnd(line) - start < kLongLine) return Measure(start, start + column);
  auto& g = Geometry(line);
  ExtendMarks(line, g, column);
  const int k = column / kStep;
  return g.marks[static_cast<std::size_t>(k)] + Measure(start + k * kStep, start + column);
}

// The column whose character spans x, or with `nearest` the column boundary
// nearest to x; the line's length past its end.
int LineEditor::ColumnAt(int line, double x, bool nearest) {
  const int start = LineStart(line);
  const int end = LineEnd(line);
  int position = start;
  double at = 0;
  if (end - start >= kLongLine) {
    auto& g = Geometry(line);
    // Goes on until the last mark is beyond x or no full step is left in the line. A line of 1000
    // characters stops at 4 marks, as a fifth would stand at column 1024.
    while (g.marks.back() <= x && static_cast<int>(g.marks.size()) * kStep <= end - start) {
      ExtendMarks(line, g, static_cast<int>(g.marks.size()) * kStep);
    }
    // The last mark not beyond x. A negative x, which PaintLine passes when the clip covers the
    // left margin, gives -1 here and is taken as mark 0.
    const auto k = std::upper_bound(g.marks.begin(), g.marks.end(), x) - g.marks.begin() - 1;
    position = start + static_cast<int>(std::max<std::ptrdiff_t>(k, 0)) * kStep;
    at = g.marks[static_cast<std::size_t>(std::max<std::ptrdiff_t>(k, 0))];
  }
  for (; position < end; ++position) {
    const double advance = Advance(position, LookAt(position));
    if (at + advance > x) {
      // Past the middle of the character the boundary behind it is the nearer one; NextChar takes
      // a surrogate pair as a whole.
      if (nearest && x - at > advance / 2) position = NextChar(position);
      break;
    }
    at += advance;
  }
  // Keeps the result from falling between the two halves of a surrogate pair.
  if (position < end && position > start && At(position).isLowSurrogate()) --position;
  return position - start;
}

// Lines under kLongLine are measured at each call and not stored here. For longer ones a stored
// width is returned until an edit, font or look change resets it; edits within the line correct it
// in ApplyEdit.
double LineEditor::LineWidth(int line) {
  const int start = LineStart(line);
  const int end = LineEnd(line);
  if (end - start < kLongLine) return Measure(start, end);
  double& width = widths_[static_cast<std::size_t>(line)];
  if (width >= 0) return width;
  // A display's lines of a few thousand characters keep their width alone;
  // longer ones their x marks too, so that a far caret finds its x at once.
  if (end - start < kMarkedLine) {
    width = Measure(start, end);
    return width;
  }
  auto& g = Geometry(line);
  ExtendMarks(line, g, end - start);
  const int k = static_cast<int>(g.marks.size()) - 1;
  width = g.marks.back() + Measure(start + k * kStep, end);
  return width;
}

// Goes through the whole text, which is why ApplyEdit keeps the widest line up to date where it
// can. Of equally wide lines the first is kept.
void LineEditor::RecountWidest() {
  widest_ = 0;
  widest_line_ = 0;
  for (int line = 0; line < LineCount(); ++line) {
    const double width = LineWidth(line);
    if (width > widest_) {
      widest_ = width;
      widest_line_ = line;
    }
  }
  widest_known_ = true;
}

// ---------------------------------------------------------------- scrolling

int LineEditor::TopLine() const { return verticalScrollBar()->value(); }

int LineEditor::VisibleLines() const {
  // A text of one line never scrolls nor pages, whatever the font's height.
  if (LineCount() <= 1) return 1;
  // Counts whole lines: a height of 100 with lines of 16 gives 99 / 16 = 6. At least 1 is
  // returned, so that a page move in a very low box still moves.
  return std::max(1, (viewport()->height() - kTopMargin) / LineHeight());
}

double LineEditor::ScrollX() const { return static_cast<double>(horizontalScrollBar()->value()) * h_unit_; }

void LineEditor::UpdateScrollBars() {
  const int lines = VisibleLines();
  // The last position shows the last line at the bottom: 20 lines with 6 visible give a range of 0
  // to 14. This needs no widths, so it is done for a hidden box as well.
  verticalScrollBar()->setRange(0, std::max(0, LineCount() - lines));
  verticalScrollBar()->setPageStep(lines);
  // A hidden box measures its lines when it is first shown.
  if (!isVisible()) return;
  if (!widest_known_) RecountWidest();
  // Room for both margins and the caret's one pixel behind the widest line. A widest line of 995
  // makes 1000, and in a box 300 wide the bar runs from 0 to 700.
  const double total = widest_ + 2 * kLeftMargin + 1;
  // Pixels per step of the bar, 1 until the text is wider than kMaxScrollSteps; a width of 2.5e9
  // gives 3. ScrollX multiplies by it, EnsureCaretVisible divides.
  h_unit_ = std::max(1, static_cast<int>(std::ceil(total / kMaxScrollSteps)));
  const double over = total - viewport()->width();
  horizontalScrollBar()->setRange(0, std::max(0, static_cast<int>(std::ceil(over / h_unit_))));
  horizontalScrollBar()->setPageStep(std::max(1, viewport()->width() / h_unit_));
}

void LineEditor::EnsureCaretVisible() {
  const int line = LineOf(caret_);
  const int top = TopLine();
  const int lines = VisibleLines();
  if (line < top) verticalScrollBar()->setValue(line);
  else if (line >= top + lines) verticalScrollBar()->setValue(line - lines + 1);
  const double x = XOf(line, caret_ - LineStart(line));
  // The width left for text between the margins, less the pixel the caret takes.
  const double room = viewport()->width() - 2 * kLeftMargin - 1;
  const double scroll = ScrollX();
  // Jumps by a third of the box, as the class library's edit does, so that
  // typing at the right edge does not scroll at every key.
  double wanted = scroll;
  // Going left leaves a third of the room before the caret, going right puts the caret at two
  // thirds. With a room of 300, no scroll and a caret at 500, the new scroll is 500 - 200 = 300.
  if (x < scroll) wanted = std::max(0.0, x - room / 3);
  else if (x > scroll + room) wanted = x - room * 2 / 3;
  if (wanted != scroll) horizontalScrollBar()->setValue(static_cast<int>(std::floor(wanted / h_unit_)));
}

void LineEditor::scrollContentsBy(int, int) { viewport()->update(); }

void LineEditor::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

int LineEditor::PositionAt(QPoint point) {
  // floor and not a plain cast, so that a point above the box gives a line above the top one: y =
  // -5 with lines of 16 gives -1, where a cast would give 0. Dragging past the upper edge scrolls
  // through this.
  const int line = std::clamp(TopLine() + static_cast<int>(std::floor(double(point.y() - kTopMargin) / LineHeight())),
                              0, LineCount() - 1);
  const double x = std::max(0.0, point.x() - kLeftMargin + ScrollX());
  return LineStart(line) + ColumnAt(line, x, true);
}

// ---------------------------------------------------------------- moves and keys

int LineEditor::NextChar(int position) const {
  if (position >= TextSize()) return TextSize();
  const bool pair = At(position).isHighSurrogate() && position + 1 < TextSize() && At(position + 1).isLowSurrogate();
  return position + (pair ? 2 : 1);
}

int LineEditor::PreviousChar(int position) const {
  if (position <= 0) return 0;
  const bool pair = At(position - 1).isLowSurrogate() && position >= 2 && At(position - 2).isHighSurrogate();
  return position - (pair ? 2 : 1);
}

// Passes the word, or one other character, and then the blanks behind it: in "ab  cd" position 0
// leads to 4. It halts at a line break and crosses it when the caret itself stands there, so it is
// meant to be called with caret_.
int LineEditor::NextWord(int position) const {
  const int size = TextSize();
  if (position < size && IsWordChar(At(position))) {
    while (position < size && IsWordChar(At(position))) ++position;
  } else if (position < size && !At(position).isSpace()) {
    ++position;
  }
  while (position < size && At(position).isSpace() && At(position) != u'\n') ++position;
  if (position < size && At(position) == u'\n' && position == caret_) ++position;
  return position;
}

// The mirror of NextWord: blanks first, then a word or one other character, which may be a line
// break. In "ab  cd" 4 leads to 0, in "ab\ncd" 3 leads to 2.
int LineEditor::PreviousWord(int position) const {
  while (position > 0 && At(position - 1).isSpace() && At(position - 1) != u'\n') --position;
  if (position > 0 && IsWordChar(At(position - 1))) {
    while (position > 0 && IsWordChar(At(position - 1))) --position;
  } else if (position > 0) {
    --position;
  }
  return position;
}

// Returns the target without moving the caret. goal_x_ holds the x of the first move in a series,
// so that passing a short line does not lose the column.
int LineEditor::VerticalMove(int lines) {
  const int line = LineOf(caret_);
  if (goal_x_ < 0) goal_x_ = XOf(line, caret_ - LineStart(line));
  const int target = std::clamp(line + lines, 0, LineCount() - 1);
  // No line is left in that direction: up goes to the start of the text, down to its end.
  if (target == line) return lines < 0 ? 0 : TextSize();
  return LineStart(target) + ColumnAt(target, goal_x_, true);
}

// Takes the position as it is, so it must lie inside the text. goal_x_ is left alone; callers
// decide whether a vertical series goes on.
void LineEditor::MoveCaret(int position, bool keep_anchor) {
  caret_ = position;
  if (!keep_anchor) anchor_ = position;
  EnsureCaretVisible();
  SelectionMoved();
}

void LineEditor::SelectionMoved() {
  RestartBlink();
  viewport()->update();
  if (on_selection_changed) on_selection_changed();
}

bool LineEditor::HandleStandardKey(QKeyEvent* event) {
  using K = QKeySequence;
  const bool selection = anchor_ != caret_;
  // A key that is not a vertical move ends the series, so the goal is cleared up front; vertical
  // moves and unhandled keys put it back.
  const double goal = goal_x_;
  goal_x_ = -1;
  const auto move = [&](K::StandardKey plain, K::StandardKey extend, auto target) {
    if (event->matches(plain)) MoveCaret(target(), false);
    else if (event->matches(extend)) MoveCaret(target(), true);
    else return false;
    return true;
  };
  const auto vertical = [&](K::StandardKey plain, K::StandardKey extend, int lines) {
    if (!event->matches(plain) && !event->matches(extend)) return false;
    goal_x_ = goal;
    const int target = VerticalMove(lines);
    // MoveCaret runs on_selection_changed, whose receiver may call SetSelection and so clear the
    // goal; the copy outlives that.
    const double kept = goal_x_;
    // A page move scrolls the view along with the caret, which keeps its row in the box. It is
    // done before MoveCaret, which then has no need to scroll vertically.
    if (std::abs(lines) > 1) verticalScrollBar()->setValue(TopLine() + lines);
    MoveCaret(target, event->matches(extend));
    goal_x_ = kept;
    return true;
  };
  const int line = LineOf(caret_);
  const int size = TextSize();
  const int page = VisibleLines();
  // The chain stops at the first match. A plain step with a selection goes to the selection's edge
  // on that side and drops it, without a further character.
  if (move(K::MoveToNextChar, K::SelectNextChar, [&] { return selection && !event->matches(K::SelectNextChar) ? SelectionEnd() : NextChar(caret_); }) ||
      move(K::MoveToPreviousChar, K::SelectPreviousChar, [&] { return selection && !event->matches(K::SelectPreviousChar) ? SelectionStart() : PreviousChar(caret_); }) ||
      move(K::MoveToNextWord, K::SelectNextWord, [&] { return NextWord(caret_); }) ||
      move(K::MoveToPreviousWord, K::SelectPreviousWord, [&] { return PreviousWord(caret_); }) ||
      move(K::MoveToStartOfLine, K::SelectStartOfLine, [&] { return LineStart(line); }) ||
      move(K::MoveToEndOfLine, K::SelectEndOfLine, [&] { return LineEnd(line); }) ||
      move(K::MoveToStartOfDocument, K::SelectStartOfDocument, [] { return 0; }) ||
      move(K::MoveToEndOfDocument, K::SelectEndOfDocument, [&] { return size; }) ||
      vertical(K::MoveToNextLine, K::SelectNextLine, 1) || vertical(K::MoveToPreviousLine, K::SelectPreviousLine, -1) ||
      vertical(K::MoveToNextPage, K::SelectNextPage, page) ||
      vertical(K::MoveToPreviousPage, K::SelectPreviousPage, -page)) {
    return true;
  }
  if (event->matches(K::SelectAll)) {
    anchor_ = 0;
    MoveCaret(size, true);
  } else if (event->matches(K::Copy)) {
    if (selection) QGuiApplication::clipboard()->setText(Mid(SelectionStart(), SelectionEnd() - SelectionStart()));
  } else if (event->matches(K::Cut)) {
    if (selection && !read_only_) {
      QGuiApplication::clipboard()->setText(Mid(SelectionStart(), SelectionEnd() - SelectionStart()));
      ReplaceSelection({}, false);
    }
  } else if (event->matches(K::Paste)) {
    QString pasted = QGuiApplication::clipboard()->text();
    // Line starts are found by "\n" alone. CR LF is replaced before a lone CR, or each pair would
    // become two breaks.
    pasted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    pasted.replace(u'\r', u'\n');
    ReplaceSelection(pasted, false);
  } else if (event->matches(K::Undo)) {
    Undo();
  } else if (event->matches(K::Redo)) {
    Redo();
  } else if (event->matches(K::Delete) || event->matches(K::DeleteEndOfWord)) {
    if (read_only_) return true;
    // Without a selection the part to delete is selected first by moving the anchor. At the end of
    // the text the range is empty, and Replace does nothing.
    if (!selection) anchor_ = event->matches(K::Delete) ? NextChar(caret_) : NextWord(caret_);
    ReplaceSelection({}, false);
  } else if (event->key() == Qt::Key_Backspace || event->matches(K::DeleteStartOfWord)) {
    // Tested by key code, so Backspace with Shift deletes a character too. On a read-only text the
    // key is consumed without effect.
    if (read_only_) return true;
    if (!selection) anchor_ = event->matches(K::DeleteStartOfWord) ? PreviousWord(caret_) : PreviousChar(caret_);
    ReplaceSelection({}, false);
  } else if (event->matches(K::InsertParagraphSeparator) || event->matches(K::InsertLineSeparator)) {
    // Passed as not typed, so a new line is an undo step of its own and the typing after it starts
    // another.
    ReplaceSelection(QStringLiteral("\n"), false);
  } else {
    // A press that means nothing here, such as Shift alone, must not end a series of vertical
    // moves.
    goal_x_ = goal;
    return false;
  }
  return true;
}

namespace {

// Text a key press types: printable, without a command modifier (AltGr
// combinations count as printable).
bool TypesText(const QKeyEvent* event) {
  const QString text = event->text();
  // Keys such as Tab and Escape carry a control character as their text and are not typed into the
  // box.
  if (text.isEmpty() || IsControl(text.front().unicode())) return false;
  const auto modifiers = event->modifiers();
  return !(modifiers & Qt::ControlModifier) || (modifiers & Qt::AltModifier);
}

}  // namespace

bool LineEditor::IsEditingKey(QKeyEvent* event) const {
  using K = QKeySequence;
  // Must list the standard keys that HandleStandardKey acts on. One missing here could be taken by
  // a shortcut of the window and not arrive as a key press.
  static constexpr std::array kKeys = {
      K::MoveToNextChar, K::SelectNextChar, K::MoveToPreviousChar, K::SelectPreviousChar, K::MoveToNextWord,
      K::SelectNextWord, K::MoveToPreviousWord, K::SelectPreviousWord, K::MoveToStartOfLine, K::SelectStartOfLine,
      K::MoveToEndOfLine, K::SelectEndOfLine, K::MoveToStartOfDocument, K::SelectStartOfDocument,
      K::MoveToEndOfDocument, K::SelectEndOfDocument, K::MoveToNextLine, K::SelectNextLine, K::MoveToPreviousLine,
      K::SelectPreviousLine, K::MoveToNextPage, K::SelectNextPage, K::MoveToPreviousPage, K::SelectPreviousPage,
      K::SelectAll, K::Copy, K::Cut, K::Paste, K::Undo, K::Redo, K::Delete, K::DeleteEndOfWord,
      K::DeleteStartOfWord, K::InsertParagraphSeparator, K::InsertLineSeparator};
  if (TypesText(event) || event->key() == Qt::Key_Backspace) return true;
  return std::any_of(kKeys.begin(), kKeys.end(), [event](K::StandardKey key) { return event->matches(key); });
}

void LineEditor::keyPressEvent(QKeyEvent* event) {
  if (HandleStandardKey(event)) {
    event->accept();
    return;
  }
  if (TypesText(event)) {
    ReplaceSelection(event->text(), true);
    event->accept();
    return;
  }
  // An ignored key goes on to the parent widget.
  event->ignore();
}

bool LineEditor::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // Keys the box edits with are its own, not the window's shortcuts.
      if (IsEditingKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
      }
      break;
    case QEvent::Show: {
      const bool result = QAbstractScrollArea::event(event);
      // UpdateScrollBars skips the horizontal bar while the box is hidden, so its range is made up
      // for here, before the scroll to the caret that depends on it.
      UpdateScrollBars();
      EnsureCaretVisible();
      return result;
    }
    default:
      break;
  }
  return QAbstractScrollArea::event(event);
}

void LineEditor::inputMethodEvent(QInputMethodEvent* event) {
  // Text still being composed is not shown in the box; it enters when the input method commits it.
  if (!event->commitString().isEmpty()) ReplaceSelection(event->commitString(), true);
  event->accept();
}

QVariant LineEditor::inputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImEnabled: return true;
    // The cast is needed because finding the caret's x may add marks to the line's geometry.
    case Qt::ImCursorRectangle: return const_cast<LineEditor*>(this)->CaretRect();
    case Qt::ImFont: return fonts_[0];
    // Position, anchor and surrounding text go together: the input method is told of an empty text
    // with the caret at its start.
    case Qt::ImCursorPosition: return 0;
    case Qt::ImAnchorPosition: return 0;
    case Qt::ImSurroundingText: return QString();
    default: return QAbstractScrollArea::inputMethodQuery(query);
  }
}

// ---------------------------------------------------------------- mouse and focus

// Mouse events stay here: a press or release that went on to the box's parent
// would click the panel behind it.
void LineEditor::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  selecting_ = true;
  MoveCaret(PositionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
  // MoveCaret leaves the goal as it was, and a later vertical move must start from the x clicked
  // on.
  goal_x_ = -1;
}

void LineEditor::mouseMoveEvent(QMouseEvent* event) {
  if (!selecting_ || !(event->buttons() & Qt::LeftButton)) return;
  drag_point_ = event->position().toPoint();
  const int position = PositionAt(drag_point_);
  if (position != caret_) MoveCaret(position, true);
  // Held past the box's edge, the selection goes on growing.
  if (viewport()->rect().contains(drag_point_)) autoscroll_.stop();
  else autoscroll_.start(50, this);
}

void LineEditor::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  selecting_ = false;
  autoscroll_.stop();
}

// Grows in both directions from the boundary nearest to the click. With no word character on
// either side the selection is empty.
void LineEditor::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int position = PositionAt(event->position().toPoint());
  int start = position, end = position;
  const int size = TextSize();
  while (start > 0 && IsWordChar(At(start - 1))) --start;
  while (end < size && IsWordChar(At(end))) ++end;
  anchor_ = start;
  MoveCaret(end, true);
}

void LineEditor::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  RestartBlink();
}

void LineEditor::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  blink_.stop();
  caret_shown_ = false;
  viewport()->update(CaretRect());
}

void LineEditor::RestartBlink() {
  if (!hasFocus()) return;
  caret_shown_ = true;
  const int flash = QApplication::cursorFlashTime();
  // Qt gives the time of a full on and off cycle, so the caret toggles at half of it: 1000 ms
  // makes 500. At 0 or less it stays on.
  if (flash > 0) blink_.start(flash / 2, this);
  else blink_.stop();
  viewport()->update(CaretRect());
}

void LineEditor::timerEvent(QTimerEvent* event) {
  if (event->timerId() == autoscroll_.timerId()) {
    // The mouse may be still, yet the same point gives a new position at each tick, because
    // MoveCaret has scrolled the text beneath it. When the position no longer changes, an end is
    // reached and the timer stops.
    const int position = PositionAt(drag_point_);
    if (selecting_ && position != caret_) MoveCaret(position, true);
    else autoscroll_.stop();
    return;
  }
  if (event->timerId() != blink_.timerId()) {
    QAbstractScrollArea::timerEvent(event);
    return;
  }
  caret_shown_ = !caret_shown_;
  viewport()->update(CaretRect());
}

// The caret is one pixel wide and a line high, in viewport coordinates, and lies outside the
// viewport when its line is scrolled away.
QRect LineEditor::CaretRect() {
  const int line = LineOf(caret_);
  const int y = kTopMargin + (line - TopLine()) * LineHeight();
  const double x = XOf(line, caret_ - LineStart(line)) - ScrollX() + kLeftMargin;
  // Far outside the box, a rectangle there is only ever clipped away.
  const int left = static_cast<int>(std::clamp(std::floor(x), -4.0, viewport()->width() + 4.0));
  return {left, y, 1, LineHeight()};
}

// ---------------------------------------------------------------- painting

const QFont& LineEditor::FontFor(const Look& look) const { return fonts_[(look.bold ? 1 : 0) | (look.underline ? 2 : 0)]; }

void LineEditor::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect clip = event->rect();
  const int top = TopLine();
  // An empty text draws nothing but the caret.
  const int last_line = TextSize() == 0 ? -1 : LineCount() - 1;
  // With no line to draw, the height is used in divisions alone, and 1 saves measuring the font.
  const int height = last_line < 0 ? 1 : LineHeight();
  // Just the lines the clip touches are drawn: a clip from 40 with lines of 16 starts (40 - 1) /
  // 16 = 2 lines below the top one. A line cut off by the lower edge is included.
  const int first = top + std::max(0, (clip.top() - kTopMargin) / height);
  const int last = std::min(last_line, top + (clip.bottom() - kTopMargin) / height);
  for (int line = first; line <= last; ++line) {
    PaintLine(painter, line, kTopMargin + (line - top) * height, clip.left(), clip.right());
  }
  if (hasFocus() && caret_shown_) {
    const QRect caret = CaretRect();
    if (caret.intersects(clip)) painter.fillRect(caret, palette().color(QPalette::Text));
  }
}

// Draws the characters of one line that fall between the clip's columns: the
// selection's background, then runs of one look at the x the advances give.
void LineEditor::PaintLine(QPainter& painter, int line, int y, int clip_left, int clip_right) {
  // Subtracting this from an x in the line gives the x in the viewport, left margin included.
  const double scroll = ScrollX() - kLeftMargin;
  const double left = scroll + clip_left;
  const double right = scroll + clip_right + 1;
  const int start = LineStart(line);
  const int end = LineEnd(line);
  const int from = SelectionStart(), to = SelectionEnd();
  const auto shown_x = [&](double x) { return std::clamp(x - scroll, clip_left - 2.0, clip_right + 2.0); };
  // from may equal end, which is the case where the line's break is selected but none of its
  // characters.
  if (from < to && from <= end && to > start) {
    const int a = std::max(from, start), b = std::min(to, end);
    double xa = XOf(line, a - start), xb = XOf(line, b - start);
    if (to > end) xb += AsciiAdvances(false)[' '];  // the line break, selected
    painter.fillRect(QRectF(QPointF(shown_x(xa), y), QPointF(shown_x(xb), y + LineHeight())),
                     palette().color(QPalette::Highlight));
  }
  // Starts with the character that spans the clip's left edge, not the nearest boundary, so that a
  // partly visible one is drawn whole.
  int position = start + ColumnAt(line, left, false);
  double x = XOf(line, position - start);
  QString run;
  while (position < end && x < right) {
    const Look look = LookAt(position);
    const bool selected = position >= from && position < to;
    int stop = end;
    const auto next = std::upper_bound(spans_.begin(), spans_.end(), position,
                                       [](int p, const LookSpan& s) { return p < s.start; });
    if (next != spans_.end()) stop = std::min(stop, next->start);
    // A run has one colour, so it ends where the selection ends or begins, as well as at the next
    // span.
    if (selected) stop = std::min(stop, to);
    else if (from > position && from < to) stop = std::min(stop, from);
    run.clear();
    double width = 0;
    int i = position;
    for (; i < stop && x + width < right; ++i) {
      const char16_t c = At(i).unicode();
      run += IsControl(c) ? QChar(u' ') : QChar(c);
      // Advance is taken from the text's own character while the run may hold a blank for it; the
      // two agree through AsciiAdvances.
      width += Advance(i, look);
    }
    // Never split a surrogate pair at the run's end.
    if (i < end && At(i).isLowSurrogate() && i > position) run += At(i++);
    painter.setFont(FontFor(look));
    painter.setPen(selected ? palette().color(QPalette::HighlightedText) : ToQColor(look.color));
    painter.drawText(QPointF(x - scroll, y + Ascent()), run);
    // The next run starts at the sum of advances and not at what the drawing took, which keeps it
    // in line with XOf and so with the caret.
    x += width;
    position = i;
  }
}

}  // namespace quenvar::qtws
