// Class-library layer: standard controls. Each class-library rule (which
// writes run OnChange, which run no click) is written once here, for every
// widgetset.
#include "platform/vcl/stdctrls.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/vcl/forms.h"

namespace quenvar {

// ---------------------------------------------------------------- TEdit

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 121, 21);
  SetColor(clWindow);
  SetTabStop(true);
}

// Writing the same text is no change: the selection stays and OnChange does not run. Otherwise a
// new string object replaces the old one, so anyone sharing the old text keeps it intact. The peer
// is brought up to date before the handler runs.
void TEdit::SetText(const String& text) {
  if (text == *text_) return;
  text_ = std::make_shared<const String>(text);
  sel_start_ = 0;
  sel_length_ = 0;
  if (auto* p = PeerAs<ws::EditPeer>()) p->SetText(*text_);
  Change();
}

// A handler bound while the form is still loading must not run for values that come from the
// layout.
void TEdit::Change() {
  if (OnChange && !Loading()) OnChange(this);
}

// Moving the start drops the selected length, so a caller sets the start first and the length
// second.
void TEdit::SetSelStart(int start) {
  sel_start_ = std::clamp(start, 0, SelectionBaseLength());
  sel_length_ = 0;
  SyncSelection();
}

// Cut to what remains after the start: in a text of 10 characters with the start at 4, a length of
// 100 becomes 6.
void TEdit::SetSelLength(int length) {
  sel_length_ = std::clamp(length, 0, SelectionBaseLength() - sel_start_);
  SyncSelection();
}

void TEdit::SyncSelection() {
  if (auto* p = PeerAs<ws::EditPeer>()) p->SetSelection(sel_start_, sel_length_);
}

// Selection positions count characters while substr counts bytes, so both ends are converted. In
// "né!" a selection at 1 of length 1 is bytes 1 to 3, the two bytes of the accented letter.
String TEdit::SelText() {
  const std::string base = SelectionBase();
  const auto b = Utf8Offset(base, sel_start_);
  const auto e = Utf8Offset(base, sel_start_ + sel_length_);
  return base.substr(b, e - b);
}

// In "abcdef" with 3 characters selected from 2, writing "XY" gives "abXYf" and a caret at 4. The
// caret is worked out first and stored after the replacement, because the memo's replacement goes
// through SetText, which puts the selection back to 0.
void TEdit::SetSelText(const String& text) {
  const std::string base = SelectionBase();
  const auto b = Utf8Offset(base, sel_start_);
  const auto e = Utf8Offset(base, sel_start_ + sel_length_);
  const int caret = sel_start_ + Utf8Length(text);
  ReplaceSelectionBase(base.substr(0, b) + text + base.substr(e));
  sel_start_ = caret;
  sel_length_ = 0;
  SyncSelection();
}

void TEdit::SelectAll() {
  sel_start_ = 0;
  sel_length_ = SelectionBaseLength();
  SyncSelection();
}

// An empty selection leaves the clipboard as it was. In a read-only box a cut still copies but
// removes nothing.
void TEdit::CutToClipboard() {
  if (sel_length_ == 0) return;
  Clipboard()->SetAsText(SelText());
  if (!read_only_) SetSelText("");
}

void TEdit::CopyToClipboard() {
  if (sel_length_ > 0) Clipboard()->SetAsText(SelText());
}

void TEdit::PasteFromClipboard() {
  if (read_only_) return;
  SetSelText(Clipboard()->AsText());
}

void TEdit::SetReadOnly(bool value) {
  read_only_ = value;
  if (auto* p = PeerAs<ws::EditPeer>()) p->SetReadOnly(value);
}

// The fields hold the state while there is no peer, and this hands it over once one exists. The
// selection comes after the text it refers to.
void TEdit::InitPeer() {
  TWinControl::InitPeer();
  if (auto* p = PeerAs<ws::EditPeer>()) {
    p->SetText(*text_);
    p->SetReadOnly(read_only_);
    p->SetSelection(sel_start_, sel_length_);
  }
}

// The text came from the peer and is not sent back. The selection is cut to fit: with 2 characters
// selected from 6 and a new text of 5, the start becomes 5 and the length 0.
void TEdit::UserTextChanged(const std::string& text) {
  if (text == *text_) return;
  text_ = std::make_shared<const String>(text);
  const int len = Utf8Length(*text_);
  sel_start_ = std::min(sel_start_, len);
  sel_length_ = std::min(sel_length_, len - sel_start_);
  Change();
}

// Only records what the peer reports; calling SyncSelection here would send the peer its own
// selection back.
void TEdit::UserSelectionChanged(int start, int length) {
  sel_start_ = start;
  sel_length_ = length;
}

// The names in the empty branch are valid in a layout but have no effect here; without them the
// name would pass on to the base class as one this control does not handle.
bool TEdit::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  if (name == "Text") {
    text_ = std::make_shared<const String>(AsString(v));  // reading a layout runs no change handler
  } else if (name == "ReadOnly") {
    SetReadOnly(AsBool(v));
  } else if (name == "MaxLength" || name == "BorderStyle" || name == "CharCase" ||
             name == "AutoSelect" || name == "BevelInner" || name == "BevelOuter" ||
             name == "BevelKind" || name == "Ctl3D" || name == "ParentCtl3D" || name == "Alignment") {
  } else {
    return TWinControl::SetLayoutProperty(name, v);
  }
  return true;
}

bool TEdit::SetLayoutEvent(const std::string& name, TNotifyEvent handler) {
  if (name != "OnChange") return TWinControl::SetLayoutEvent(name, std::move(handler));
  OnChange = std::move(handler);
  return true;
}

// ---------------------------------------------------------------- TCustomMemo

TCustomMemo::TCustomMemo(TComponent* owner) : TEdit(owner) {
  SetBounds(0, 0, 185, 89);
  // Edits made through the line list arrive in LinesChanged, which makes the list the valid copy
  // and the joined text the stale one.
  lines_.on_change = [this] { LinesChanged(); };
}

// The memo holds its content twice, as one text and as lines, with a flag for each copy. The lines
// are split from the text only when asked for. While syncing_ is set, LinesChanged ignores the
// refill, which would otherwise count as an edit.
void TCustomMemo::SyncLines() {
  if (lines_current_) return;
  syncing_ = true;
  lines_.SetText(*text_);
  syncing_ = false;
  lines_current_ = true;
}

const String& TCustomMemo::Text() { return *SharedText(); }

// Joins the lines again only after they have changed. The break goes between lines and not after
// the last, so "a" and "b" give a, CR LF, b, and a single empty line gives the empty text. Callers
// share the string, which is replaced and not altered.
std::shared_ptr<const String> TCustomMemo::SharedText() {
  if (!text_current_) {
    String text;
    const auto& lines = lines_.Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i) text += "\r\n";
      text += lines[i];
    }
    text_ = std::make_shared<const String>(std::move(text));
    text_current_ = true;
  }
  return text_;
}

// The order matters: the flags go first because SharedText() below joins the lines only if the
// text is marked stale, and the selection and formats of the old text are dropped before the peer
// and OnChange see the new one. A peer_length_ of -1 means not counted yet.
void TCustomMemo::LinesChanged() {
  if (syncing_) return;
  text_current_ = false;
  lines_current_ = true;
  peer_length_ = -1;
  sel_start_ = sel_length_ = 0;
  TextReplaced();
  if (auto* p = PeerAs<ws::TextPeer>()) p->ShareText(SharedText());
  Change();
}

// True means that the text is already this one, so SetText neither resets the selection nor runs
// OnChange.
bool TCustomMemo::Keeps(const String& text) {
  if (text != Text()) return false;
  // One empty line reads as the empty text; emptying the memo still drops it.
  if (text.empty() && lines_current_ && lines_.Count() != 0) {
    syncing_ = true;
    lines_.Clear();
    syncing_ = false;
  }
  return true;
}

void TCustomMemo::SetText(const String& text) {
  if (!Keeps(text)) Replace(String(text));
}

// The comparison in Keeps only reads the text, so it can still be moved into the memo without a
// copy when it differs.
void TCustomMemo::SetText(String&& text) {
  if (!Keeps(text)) Replace(std::move(text));
}

void TCustomMemo::Replace(String&& text) {
  text_ = std::make_shared<const String>(std::move(text));
  // The old lines go now, not at the next read of Lines().
  if (lines_.Count() != 0) {
    // Without this guard Clear() would reach LinesChanged, which would mark the empty list as the
    // valid copy and so lose the text just stored.
    syncing_ = true;
    lines_.Clear();
    syncing_ = false;
  }
  // From here the text is the valid copy and SyncLines splits it on demand. This must be set
  // before the calls below, since an OnChange handler may read the text or the lines.
  text_current_ = true;
  lines_current_ = false;
  peer_length_ = -1;
  sel_start_ = sel_length_ = 0;
  TextReplaced();
  if (auto* p = PeerAs<ws::TextPeer>()) p->ShareText(text_);
  Change();
}

std::string TCustomMemo::PeerText() { return WithLfLineBreaks(Text()); }

namespace {

// The peer speaks "\n"; the class library's text uses CRLF.
std::string ToCrlf(const std::string& text) {
  std::string crlf;
  // Leaves room for one added CR in every 32 bytes; a text with more breaks only makes the string
  // grow.
  crlf.reserve(text.size() + text.size() / 32);
  // Expects bare LF breaks. A CR already present is copied as it is, so CR LF would come out as CR
  // CR LF.
  for (char c : text) {
    if (c == '\n') crlf += "\r\n";
    else crlf += c;
  }
  return crlf;
}

}  // namespace

// Counts once and keeps the result until the text changes. An accented letter of two bytes, CR, LF
// and "b" give 3: the letter's second byte and the CR before the LF are passed over.
int TCustomMemo::SelectionBaseLength() {
  if (peer_length_ < 0) {
    // As PeerText() makes it: CR LF, a lone CR and a lone LF are one character each.
    const String& t = Text();
    int n = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
      // Bytes of the form 10xxxxxx continue a UTF-8 character that its first byte has already
      // counted.
      if ((static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) continue;
      if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') continue;
      ++n;
    }
    peer_length_ = n;
  }
  return peer_length_;
}

// The base uses bare LF, so the breaks are restored before storing. As this is an ordinary
// SetText, OnChange runs and a rich edit loses its formats.
void TCustomMemo::ReplaceSelectionBase(const std::string& text) { SetText(ToCrlf(text)); }

// Goes straight to TWinControl, past TEdit::InitPeer, because a memo works with a TextPeer. The
// text is shared before the selection that refers to it.
void TCustomMemo::InitPeer() {
  TWinControl::InitPeer();
  if (auto* p = PeerAs<ws::TextPeer>()) {
    p->SetWordWrap(word_wrap_);
    p->SetScrollBars(scroll_h_, scroll_v_);
    p->SetBorder(border_);
    p->ShareText(SharedText());
    p->SetReadOnly(read_only_);
    p->SetSelection(sel_start_, sel_length_);
  }
}

// The peer's text is compared after conversion, so a report that differs only in its line breaks
// is not a change. The line list is merely marked stale, and the text is not sent back to the
// peer.
void TCustomMemo::UserTextChanged(const std::string& text) {
  std::string crlf = ToCrlf(text);
  if (crlf == Text()) return;
  text_ = std::make_shared<const String>(std::move(crlf));
  text_current_ = true;
  lines_current_ = false;
  peer_length_ = -1;
  TextReplaced();
  Change();
}

// The guard keeps LinesChanged out while the stored lines are added, so OnChange does not run for
// them; the text is joined when it is next read.
bool TCustomMemo::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  if (name == "Lines.Strings") {
    syncing_ = true;
    lines_.Clear();
    for (const auto& s : AsStrings(v)) lines_.Add(s);
    syncing_ = false;
    lines_current_ = true;
    text_current_ = false;
    peer_length_ = -1;
  } else if (name == "WordWrap") {
    word_wrap_ = AsBool(v);
  } else if (name == "ScrollBars") {
    // Either bar is also switched off by a value that does not name it, so ssNone, or another
    // identifier, clears both.
    scroll_h_ = v.IsIdent("ssHorizontal") || v.IsIdent("ssBoth");
    scroll_v_ = v.IsIdent("ssVertical") || v.IsIdent("ssBoth");
  } else if (name == "BorderStyle") {
    border_ = !v.IsIdent("bsNone");
  } else if (name == "HideSelection" || name == "WantReturns" || name == "WantTabs" ||
             name == "Zoom" || name == "PlainText") {
  } else {
    return TEdit::SetLayoutProperty(name, v);
  }
  return true;
}

// ---------------------------------------------------------------- TRichEdit

TRichEdit::TRichEdit(TComponent* owner) : TCustomMemo(owner) {}

TColor TTextAttributes::Color() const { return owner_->FormatAt(owner_->SelStart()).color; }

// Starts from the whole format at the selection's start and changes only the colour. The result
// covers the entire selection, so bold and underline are also taken from its first character.
void TTextAttributes::SetColor(TColor color) {
  auto f = owner_->FormatAt(owner_->SelStart());
  f.color = ColorToRGB(color);
  owner_->ApplyFormat(f);
}

int TTextAttributes::Style() const {
  const auto f = owner_->FormatAt(owner_->SelStart());
  return (f.bold ? fsBold : 0) | (f.underline ? fsUnderline : 0);
}

// Only bold and underline are carried; other style bits are dropped. The colour at the start of
// the selection is kept and spread over it.
void TTextAttributes::SetStyle(int style) {
  auto f = owner_->FormatAt(owner_->SelStart());
  f.bold = style & fsBold;
  f.underline = style & fsUnderline;
  owner_->ApplyFormat(f);
}

// Begins with the control's own font and lets each range that holds the position overwrite it, so
// the latest one wins and the loop must not stop at the first match. A range with start 2 and
// length 3 holds positions 2, 3 and 4.
ws::CharFormat TRichEdit::FormatAt(int position) const {
  ws::CharFormat f;
  f.color = ColorToRGB(Font().Color());
  f.bold = Font().Style() & fsBold;
  f.underline = Font().Style() & fsUnderline;
  for (const auto& r : formats_) {
    if (position >= r.start && position < r.start + r.length) {
      f.color = r.color;
      f.bold = r.bold;
      f.underline = r.underline;
    }
  }
  return f;
}

// Works on the current selection, so an empty one changes nothing. New ranges go to the end of the
// list, where FormatAt lets them override older ones.
void TRichEdit::ApplyFormat(const ws::CharFormat& format) {
  if (sel_length_ <= 0) return;
  auto f = format;
  f.start = sel_start_;
  f.length = sel_length_;
  // A format over the whole text hides every earlier one: a text reset to one
  // look at each use keeps a short list.
  if (f.start == 0 && f.length == SelectionBaseLength()) formats_.clear();
  formats_.push_back(f);
  if (auto* p = PeerAs<ws::TextPeer>()) p->SetFormats(formats_);
}

// The ranges are positions in the old text and would colour the wrong characters in a new one. The
// memo calls this on every path that replaces its text, typing included.
void TRichEdit::TextReplaced() { formats_.clear(); }

// The base call hands over the text first, because the formats are positions in it.
void TRichEdit::InitPeer() {
  TCustomMemo::InitPeer();
  if (auto* p = PeerAs<ws::TextPeer>()) p->SetFormats(formats_);
}

// Prints the plain lines in the control's font; the character formats are not part of the job.
// Without a widgetset there is nothing to print with, which is raised as a printer error.
void TRichEdit::Print(const String& title) {
  ws::PrintJob job;
  job.title = title;
  job.landscape = Printer()->Orientation() == poLandscape;
  job.font = Font().Desc();
  job.lines = Lines()->Lines();
  auto* widgetset = CurrentWidgetset();
  if (!widgetset) throw EPrinter("Printer selected is not valid");
  widgetset->Print(job);
}

bool TRichEdit::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  return TCustomMemo::SetLayoutProperty(name, v);
}

// ---------------------------------------------------------------- TLabel

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 65, 17);
}

// The names listed here are accepted without effect, so that a layout holding them can be read;
// others go to the base class.
bool TLabel::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  if (name == "WordWrap" || name == "Alignment" || name == "Layout" || name == "FocusControl" ||
      name == "ShowAccelChar") {
    return true;
  }
  return TGraphicControl::SetLayoutProperty(name, v);
}

// ---------------------------------------------------------------- TButton

TButton::TButton(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
}

bool TButton::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  if (name == "Default" || name == "Cancel" || name == "ModalResult" || name == "WordWrap" ||
      name == "Style") {
    return true;
  }
  return TWinControl::SetLayoutProperty(name, v);
}

// The kind is checked because text also serves strings and identifiers, which would otherwise pass
// for image bytes.
bool TBitBtn::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  if (name == "Glyph.Data") {
    if (v.kind != LayoutValue::Kind::Binary) throw LayoutValueError{"binary data is expected"};
    Glyph.data = v.text;
    return true;
  }
  if (name == "Kind" || name == "Layout" || name == "Spacing" || name == "NumGlyphs" ||
      name == "Margin") {
    return true;
  }
  return TButton::SetLayoutProperty(name, v);
}

// ---------------------------------------------------------------- TListBox

TListBox::TListBox(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 121, 97);
  SetColor(clWindow);
  SetTabStop(true);
  // The selection is a number and does not follow its string. With index 3, cutting the list to 3
  // items makes it -1, while removing an earlier item leaves it at 3 if that still exists. The
  // peer learns of the new items before the index into them.
  items_.on_change = [this] {
    if (item_index_ >= items_.Count()) item_index_ = -1;
    if (auto* p = PeerAs<ws::ListPeer>()) {
      p->ItemsChanged();
      p->SetItemIndex(item_index_);
    }
  };
}

// An index outside the list means no selection and raises nothing. No click runs for a selection
// made by the program; UserItemSelected is the path that clicks.
void TListBox::SetItemIndex(int index) {
  if (index < -1 || index >= items_.Count()) index = -1;
  item_index_ = index;
  if (auto* p = PeerAs<ws::ListPeer>()) p->SetItemIndex(index);
}

void TListBox::SetHorizontalExtent(int pixels) {
  horizontal_extent_ = pixels;
  if (auto* p = PeerAs<ws::ListPeer>()) p->SetHorizontalExtent(pixels);
}

// The peer is given the address of the item list, not its strings, so the list must live as long
// as the peer uses it. The source comes first, then the index that refers to it.
void TListBox::InitPeer() {
  TWinControl::InitPeer();
  if (auto* p = PeerAs<ws::ListPeer>()) {
    p->SetSource(&items_);
    p->ItemsChanged();
    p->SetItemIndex(item_index_);
    p->SetHorizontalExtent(horizontal_extent_);
  }
}

// An index that no longer fits the list is ignored here, where SetItemIndex would clear the
// selection. The value -1 is let through.
void TListBox::UserItemSelected(int index) {
  if (index < -1 || index >= items_.Count()) return;
  item_index_ = index;
  Click();
}

bool TListBox::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  if (name == "Items.Strings") {
    // Adds to what the list holds already and does not clear it first.
    for (const auto& s : AsStrings(v)) items_.Add(s);
  } else if (name == "ItemHeight") {
    ItemHeight = AsInt(v);
  } else if (name == "BorderStyle" || name == "Columns" || name == "Sorted" ||
             name == "MultiSelect" || name == "ExtendedSelect" || name == "Style" ||
             name == "IntegralHeight" || name == "ScrollWidth" || name == "TabWidth" ||
             name == "BevelInner" || name == "BevelOuter" || name == "BevelKind" || name == "Ctl3D") {
  } else {
    return TWinControl::SetLayoutProperty(name, v);
  }
  return true;
}

// ---------------------------------------------------------------- TComboBox

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 145, 21);
  SetColor(clWindow);
  SetTabStop(true);
  // As in the list box, an index past the end becomes -1; the text in the box is left alone, since
  // it need not be one of the items.
  items_.on_change = [this] {
    if (item_index_ >= items_.Count()) item_index_ = -1;
    if (auto* p = PeerAs<ws::ComboPeer>()) {
      p->ItemsChanged();
      p->SetItemIndex(item_index_);
    }
  };
}

// The text follows the index: a valid one copies its item, any other empties the text. OnChange
// and Click are not run, as the program made the change.
void TComboBox::SetItemIndex(int index) {
  if (index < -1 || index >= items_.Count()) index = -1;
  item_index_ = index;
  text_ = index >= 0 ? items_[index] : String();
  if (auto* p = PeerAs<ws::ComboPeer>()) {
    p->SetItemIndex(index);
    p->SetText(text_);
  }
}

// The index follows the text, so typing or setting the text of an existing item selects that item.
// No event runs here, unlike in UserTextChanged.
void TComboBox::SetText(const String& text) {
  if (text == text_) return;
  text_ = text;
  item_index_ = items_.IndexOf(text);
  if (auto* p = PeerAs<ws::ComboPeer>()) {
    p->SetItemIndex(item_index_);
    p->SetText(text);
  }
}

void TComboBox::InitPeer() {
  TWinControl::InitPeer();
  if (auto* p = PeerAs<ws::ComboPeer>()) {
    p->SetSource(&items_);
    p->ItemsChanged();
    p->SetItemIndex(item_index_);
    p->SetText(text_);
  }
}

// The index and text are both stored before the events, so a handler reads the new choice. Click
// runs before OnChange.
void TComboBox::UserItemSelected(int index) {
  if (index < 0 || index >= items_.Count()) return;
  item_index_ = index;
  text_ = items_[index];
  Click();
  if (OnChange) OnChange(this);
}

// The text is already in the peer and is not written back. OnChange runs but Click does not, for
// nothing was picked from the list.
void TComboBox::UserTextChanged(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  item_index_ = items_.IndexOf(text);
  if (OnChange) OnChange(this);
}

bool TComboBox::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  if (name == "Items.Strings") {
    for (const auto& s : AsStrings(v)) items_.Add(s);
  } else if (name == "Text") {
    text_ = AsString(v);
  } else if (name == "ItemIndex") {
    item_index_ = AsInt(v);
  } else if (name == "Style") {
    // Any identifier other than csDropDownList gives csDropDown.
    Style = v.IsIdent("csDropDownList") ? csDropDownList : csDropDown;
  } else if (name == "DropDownCount" || name == "Sorted" || name == "ItemHeight" || name == "AutoComplete") {
  } else {
    return TWinControl::SetLayoutProperty(name, v);
  }
  return true;
}

bool TComboBox::SetLayoutEvent(const std::string& name, TNotifyEvent handler) {
  if (name != "OnChange") return TWinControl::SetLayoutEvent(name, std::move(handler));
  OnChange = std::move(handler);
  return true;
}

// ---------------------------------------------------------------- TRadioButton

TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 113, 17);
}

// Checking one button unchecks the other radio buttons directly on the same parent. The calls for
// those pass false and so skip the loop, and the early return ends the work for buttons already
// off; the recursion goes one level deep. Without a parent there is no group. No click runs here.
void TRadioButton::SetChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  if (checked && Parent()) {
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
      auto* other = dynamic_cast<TRadioButton*>(Parent()->Controls(i));
      if (other && other != this) other->SetChecked(false);
    }
  }
  if (auto* p = PeerAs<ws::CheckPeer>()) p->SetChecked(checked);
}

void TRadioButton::InitPeer() {
  TWinControl::InitPeer();
  if (auto* p = PeerAs<ws::CheckPeer>()) p->SetChecked(checked_);
}

// Only switching on is an action of the user; switching off follows from another button's choice.
// Click runs even if the button was already checked, as SetChecked then simply returns.
void TRadioButton::UserToggled(bool checked) {
  if (!checked) return;
  SetChecked(true);
  Click();
}

bool TRadioButton::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  if (name == "Checked") {
    // Uses the setter, so the group rule holds while reading: if two buttons on one parent are
    // stored as checked, the later one stays checked.
    SetChecked(AsBool(v));
  } else if (name == "Alignment" || name == "WordWrap") {
  } else {
    return TWinControl::SetLayoutProperty(name, v);
  }
  return true;
}

// ---------------------------------------------------------------- TPanel, TBevel

TPanel::TPanel(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 185, 41); }

bool TPanel::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  if (name == "BevelOuter" || name == "BevelInner" || name == "BevelWidth" ||
      name == "BorderStyle" || name == "BorderWidth" || name == "Alignment" ||
      name == "VerticalAlignment" || name == "FullRepaint" || name == "Locked" ||
      name == "ShowCaption") {
    return true;
  }
  return TWinControl::SetLayoutProperty(name, v);
}

bool TBevel::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  if (name == "Shape" || name == "Style") return true;
  return TGraphicControl::SetLayoutProperty(name, v);
}

// ---------------------------------------------------------------- TScrollBox

TScrollBox::TScrollBox(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 185, 41);
  SetColor(clWindow);
}

// Both ranges are kept here and sent together, so a caller changing one passes the present value
// of the other, as SetLayoutProperty does.
void TScrollBox::SetRanges(int horizontal, int vertical) {
  horz_range_ = horizontal;
  vert_range_ = vertical;
  if (auto* p = PeerAs<ws::ScrollPeer>()) p->SetRanges(horizontal, vertical);
}

// The ranges are distances in pixels and must grow with the controls inside: a range of 400 scaled
// by 120 over 96 becomes 500.
void TScrollBox::ChangeScale(int m, int d) {
  TWinControl::ChangeScale(m, d);
  SetRanges(MulDiv(horz_range_, m, d), MulDiv(vert_range_, m, d));
}

void TScrollBox::InitPeer() {
  TWinControl::InitPeer();
  if (auto* p = PeerAs<ws::ScrollPeer>()) p->SetRanges(horz_range_, vert_range_);
}

// The two Range names are tested before the general prefix test, which accepts the other scroll
// bar properties without using them and would swallow these as well.
bool TScrollBox::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  if (name == "HorzScrollBar.Range") {
    SetRanges(AsInt(v), vert_range_);
  } else if (name == "VertScrollBar.Range") {
    SetRanges(horz_range_, AsInt(v));
  } else if (name.rfind("HorzScrollBar.", 0) == 0 || name.rfind("VertScrollBar.", 0) == 0 ||
             name == "BorderStyle" || name == "AutoScroll" || name == "BevelInner" ||
             name == "BevelOuter" || name == "BevelKind") {
  } else {
    return TWinControl::SetLayoutProperty(name, v);
  }
  return true;
}

// ---------------------------------------------------------------- TImage

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 105, 105);
  canvas_.on_change = [this] { Invalidate(); };
}

// The bitmap is made at the first call, with the size the control has then; later calls return it
// unchanged. From that moment Paint shows it instead of the loaded picture.
TCanvas* TImage::Canvas() {
  if (!canvas_ready_) {
    canvas_.SetSize(Width(), Height());
    canvas_ready_ = true;
    // A fresh bitmap is white, as the class library's is.
    canvas_.Brush.Color = clWhite;
    // The pen is white only while the background is filled and is then set to black for the
    // caller's drawing.
    canvas_.Pen.Color = clWhite;
    canvas_.FillRect(0, 0, Width(), Height());
    canvas_.Pen.Color = clBlack;
  }
  return &canvas_;
}

// Made at the first call, after which Paint uses nothing else. The size follows the control at
// each call, while the recorded operations stay.
TMetafile* TImage::Metafile() {
  if (!metafile_) {
    metafile_ = std::make_unique<TMetafile>();
    metafile_->Canvas()->on_change = [this] { Invalidate(); };
  }
  metafile_->SetSize(Width(), Height());
  return metafile_.get();
}

// One source is shown, in this order: the metafile, the drawn bitmap, the loaded picture. The
// metafile replays only what meets the clip box, so a tall picture costs little per repaint.
void TImage::Paint(ws::PaintDevice& device) {
  if (metafile_) {
    metafile_->Play(device, device.ClipBox());
    return;
  }
  if (canvas_ready_) {
    device.Draw(0, 0, canvas_.Width(), canvas_.Height(), *canvas_.Device());
    return;
  }
  if (Picture.data.empty()) return;
  // The picture is decoded at the first paint that needs it and kept. If there is no widgetset or
  // no image results, the next paint tries again.
  if (!picture_image_) {
    if (auto* widgetset = CurrentWidgetset()) picture_image_ = widgetset->LoadImage(Picture.data);
  }
  if (!picture_image_) return;
  const auto size = picture_image_->Extent();
  if (Stretch) device.Draw(0, 0, Width(), Height(), *picture_image_);
  else device.Draw(0, 0, size.width, size.height, *picture_image_);
}

bool TImage::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  if (name == "Picture.Data") {
    if (v.kind != LayoutValue::Kind::Binary) throw LayoutValueError{"binary data is expected"};
    Picture.data = v.text;
  } else if (name == "Stretch") {
    Stretch = AsBool(v);
  } else if (name == "Center" || name == "Proportional" || name == "IncrementalDisplay") {
  } else {
    return TGraphicControl::SetLayoutProperty(name, v);
  }
  return true;
}

// ---------------------------------------------------------------- TProgressBar

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 150, 17); }

void TProgressBar::SetMin(int v) {
  min_ = v;
  if (auto* p = PeerAs<ws::RangePeer>()) p->SetRange(min_, max_);
}

void TProgressBar::SetMax(int v) {
  max_ = v;
  if (auto* p = PeerAs<ws::RangePeer>()) p->SetRange(min_, max_);
}

// The limits must be in order, min_ not above max_, since std::clamp has no defined result
// otherwise.
void TProgressBar::SetPosition(int v) {
  position_ = std::clamp(v, min_, max_);
  if (auto* p = PeerAs<ws::RangePeer>()) p->SetPosition(position_);
}

void TProgressBar::InitPeer() {
  TWinControl::InitPeer();
  // The range goes first, because the position is meant within it.
  if (auto* p = PeerAs<ws::RangePeer>()) {
    p->SetRange(min_, max_);
    p->SetPosition(position_);
    p->SetMarquee(Style == pbstMarquee);
  }
}

// The numbers are stored as read and not clamped. SetPosition would cut a position of 500 to the
// old limits if the layout gave it before Max.
bool TProgressBar::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  if (name == "Min") min_ = AsInt(v);
  else if (name == "Max") max_ = AsInt(v);
  else if (name == "Position") position_ = AsInt(v);
  else if (name == "Step") Step = AsInt(v);
  else if (name == "Style") Style = v.IsIdent("pbstMarquee") ? pbstMarquee : pbstNormal;
  else if (name == "Smooth" || name == "MarqueeInterval" || name == "BarColor" ||
           name == "BackgroundColor" || name == "State" || name == "Orientation") {
  } else {
    return TWinControl::SetLayoutProperty(name, v);
  }
  return true;
}

// ---------------------------------------------------------------- TUpDown

TUpDown::TUpDown(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 17, 21); }

void TUpDown::SyncPeer() {
  if (auto* p = PeerAs<ws::RangePeer>()) {
    p->SetRange(min_, max_);
    p->SetPosition(position_);
  }
}

// The limits are sorted first, as std::clamp needs them in order and Min may exceed Max. The
// argument is 64 bits wide, so a value beyond int is cut and not wrapped.
int TUpDown::Clamped(long long v) const {
  return static_cast<int>(std::clamp<long long>(v, std::min(min_, max_), std::max(min_, max_)));
}

// With an edit attached, the number typed there is the position. Text that is no number leaves the
// last good value standing. The edit is not rewritten: with a maximum of 100 and "250" in the box,
// this returns 100 while the box still reads 250.
int TUpDown::Position() const {
  if (auto* edit = dynamic_cast<const TEdit*>(associate_)) {
    try {
      position_ = Clamped(StrToInt(edit->Text()));
    } catch (const EConvertError&) {
    }
  }
  return position_;
}

// Writing the number into the edit runs that edit's OnChange if its text differs. position_ is
// stored first, so a handler that asks for the position finds the new one.
void TUpDown::SetPosition(int v) {
  position_ = Clamped(v);
  SyncPeer();
  if (auto* edit = dynamic_cast<TEdit*>(associate_)) edit->SetText(IntToStr(position_));
}

// A control that is not an edit is remembered but has no text to fill; null detaches, as the cast
// then gives null too. The edit's earlier text is overwritten with the present position.
void TUpDown::SetAssociate(TWinControl* control) {
  associate_ = control;
  if (auto* edit = dynamic_cast<TEdit*>(associate_)) edit->SetText(IntToStr(position_));
}

void TUpDown::InitPeer() {
  TWinControl::InitPeer();
  SyncPeer();
}

void TUpDown::UserPositionChanged(int direction) {
  // From the number in the box, as Position reads it; in 64 bits, so that a
  // step past either end of the integers saturates.
  const long long step = direction > 0 ? Increment : -static_cast<long long>(Increment);
  // From 95 with an increment of 10 and a maximum of 100, the sum is 105, which becomes 100, or
  // the minimum when Wrap is set. Wrapping lands on the opposite limit itself; the excess of 5 is
  // not carried over.
  long long next = Position() + step;
  if (next > max_) next = Wrap ? min_ : max_;
  if (next < min_) next = Wrap ? max_ : min_;
  // SetPosition updates the peer and the edit before the click, so the handler sees the new number
  // in both.
  SetPosition(static_cast<int>(next));
  Click();
}

bool TUpDown::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  if (name == "Min") min_ = AsInt(v);
  else if (name == "Max") max_ = AsInt(v);
  else if (name == "Position") position_ = AsInt(v);
  else if (name == "Increment") Increment = AsInt(v);
  else if (name == "Wrap") Wrap = AsBool(v);
  else if (name == "Orientation" || name == "ArrowKeys" || name == "Thousands" || name == "AlignButton") {
  } else {
    return TWinControl::SetLayoutProperty(name, v);
  }
  return true;
}

// ---------------------------------------------------------------- TDateTimePicker

double Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Days from 1899-12-30 to the local date (civil-from-days arithmetic).
  auto days_from_civil = [](int y, unsigned m, unsigned d) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day falls at its end, where it shifts no month.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March. The fraction gives the days before each month: 0 for March, 31 for
    // April, 61 for May, so 1 May is day 61.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A cycle of 400 years has 146097 days, and subtracting 719468 makes 1970-01-01 day 0.
    return era * 146097 + static_cast<int>(doe) - 719468;
  };
  // The difference is free of the chosen day 0. 1899-12-30 comes out as -25569, so on 1970-01-01
  // the result is 25569, the number DateText() starts from.
  return days_from_civil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                         static_cast<unsigned>(local.tm_mday)) -
         days_from_civil(1899, 12, 30);
}

TDateTimePicker::TDateTimePicker(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 186, 21);
  date_ = Today();
}

String TDateTimePicker::DateText() const {
  // Civil date from the day number (days since 1899-12-30; 25569 is 1970-01-01).
  const int z = static_cast<int>(std::floor(date_)) - 25569 + 719468;
  // Division drops the fraction towards zero, so a negative day is moved down first: day -1 must
  // fall in cycle -1, not 0.
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365. For 25569, z is 719468, the cycle 4 and doe
  // 135080; then (135080 - 92 + 3 - 0) / 365 gives year 369 of the cycle, which is 1969 counted
  // from March.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int y = static_cast<int>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Continuing with 25569, doy is 306, which gives month 10 after March, day 1 and so January.
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  // January and February were counted with the year before, so one is added back: 1969 becomes
  // 1970 and the text is 01/01/1970.
  y += m <= 2;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02u/%02u/%04d", d, m, y);
  return buf;
}

// Only the whole day is kept, so 45000.75 is stored as 45000. Rounding is downwards for days
// before the starting date too.
void TDateTimePicker::SetDate(double date) {
  date_ = std::floor(date);
  if (auto* p = PeerAs<ws::EditPeer>()) p->SetText(DateText());
}

void TDateTimePicker::InitPeer() {
  TWinControl::InitPeer();
  if (auto* p = PeerAs<ws::EditPeer>()) p->SetText(DateText());
}

// Date and Time are accepted but not applied, so after a layout is read the picker still shows the
// day set in the constructor.
bool TDateTimePicker::SetLayoutProperty(const std::string& name, const LayoutValue& v) {
  if (name == "Date" || name == "Time" || name == "Format" || name == "Kind" ||
      name == "DateFormat" || name == "DateMode") {
    return true;
  }
  return TWinControl::SetLayoutProperty(name, v);
}

}  // namespace quenvar
