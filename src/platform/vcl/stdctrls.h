// Class-library layer: the standard controls the windows are made of.
#pragma once

#include "platform/vcl/controls.h"
#include "platform/vcl/metafile.h"

namespace quenvar {

class TEdit : public TWinControl {
 public:
  explicit TEdit(TComponent* owner);
  const char* ClassName() const override { return "TEdit"; }
  ws::PeerKind PeerKindOf() const override { return ws::PeerKind::Edit; }
  ws::UserFocus UserFocusOf() const override { return ws::UserFocus::Click; }

  const String& Text() const { return *text_; }
  // The text's own buffer: a list or a peer keeps it without a copy. A later
  // write gives the edit a new buffer and leaves this one as it was.
  std::shared_ptr<const String> SharedText() const { return text_; }
  // A text that differs from the current one runs OnChange at once, nested.
  virtual void SetText(const String& text);
  void Clear() { SetText(""); }

  int SelStart() const { return sel_start_; }
  int SelLength() const { return sel_length_; }
  void SetSelStart(int start);
  void SetSelLength(int length);
  String SelText();
  void SetSelText(const String& text);
  void SelectAll();
  void CutToClipboard();
  void CopyToClipboard();
  void PasteFromClipboard();

  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool value);
  TNotifyEvent OnChange;

  bool SetLayoutProperty(const std::string& name, const LayoutValue& v) override;
  bool SetLayoutEvent(const std::string& name, TNotifyEvent handler) override;

 protected:
  void InitPeer() override;
  void UserTextChanged(const std::string& text) override;
  void UserSelectionChanged(int start, int length) override;
  virtual void Change();
  void SyncSelection();
  // The text in which selections count characters, and its replacement.
  virtual std::string SelectionBase() { return *text_; }
  // Its characters, which bound a selection.
  virtual int SelectionBaseLength() { return Utf8Length(*text_); }
  virtual void ReplaceSelectionBase(const std::string& text) { SetText(text); }

  std::shared_ptr<const String> text_ = std::make_shared<const String>();
  int sel_start_ = 0, sel_length_ = 0;
  bool read_only_ = false;
};

// Memo and rich edit: multi-line text whose Lines and Text are two views of one
// content. Lines are joined by CRLF; selections count a line break as one character.
class TCustomMemo : public TEdit {
 public:
  explicit TCustomMemo(TComponent* owner);
  const char* ClassName() const override { return "TCustomMemo"; }

  TStrings* Lines() { SyncLines(); return &lines_; }
  const String& Text();
  std::shared_ptr<const String> SharedText();
  void SetText(const String& text) override;
  // The same, taking the text's buffer: a megabase text is not held twice.
  void SetText(String&& text);
  void Clear() { SetText(""); }

  bool WordWrap() const { return word_wrap_; }
  bool SetLayoutProperty(const std::string& name, const LayoutValue& v) override;

 protected:
  void InitPeer() override;
  void UserTextChanged(const std::string& text) override;
  // Plain text for the peer: line breaks as "\n".
  std::string PeerText();
  std::string SelectionBase() override { return PeerText(); }
  // Counted once per text: a rich edit holding megabases takes many
  // selections in a row (tagging), each bounded by this length.
  int SelectionBaseLength() override;
  void ReplaceSelectionBase(const std::string& text) override;
  virtual void TextReplaced() {}

  TStringList lines_;
  bool lines_current_ = true;
  bool text_current_ = true;
  bool syncing_ = false;
  bool word_wrap_ = true;
  bool scroll_h_ = false, scroll_v_ = false;
  bool border_ = true;
  int peer_length_ = -1;  // characters of PeerText(); -1 until counted

 private:
  void SyncLines();
  void LinesChanged();
  // Whether writing `text` changes nothing (dropping an empty line if so).
  bool Keeps(const String& text);
  void Replace(String&& text);
};

class TMemo : public TCustomMemo {
 public:
  using TCustomMemo::TCustomMemo;
  const char* ClassName() const override { return "TMemo"; }
  ws::PeerKind PeerKindOf() const override { return ws::PeerKind::Memo; }
};

class TRichEdit;

// Character attributes of a rich edit's selection.
class TTextAttributes {
 public:
  explicit TTextAttributes(TRichEdit* owner) : owner_(owner) {}
  TColor Color() const;
  void SetColor(TColor color);
  int Style() const;  // fsBold | fsUnderline
  void SetStyle(int style);

 private:
  TRichEdit* owner_;
};

class TRichEdit : public TCustomMemo {
 public:
  explicit TRichEdit(TComponent* owner);
  const char* ClassName() const override { return "TRichEdit"; }
  ws::PeerKind PeerKindOf() const override { return ws::PeerKind::RichEdit; }

  TTextAttributes* SelAttributes() { return &sel_attributes_; }
  // Prints the lines in the rich edit's font as one job titled `title`.
  void Print(const String& title);
  const std::vector<ws::CharFormat>& Formats() const { return formats_; }

  bool SetLayoutProperty(const std::string& name, const LayoutValue& v) override;

 protected:
  void InitPeer() override;
  void TextReplaced() override;

 private:
  friend class TTextAttributes;
  ws::CharFormat FormatAt(int position) const;
  void ApplyFormat(const ws::CharFormat& format);
  TTextAttributes sel_attributes_{this};
  std::vector<ws::CharFormat> formats_;
};

class TLabel : public TGraphicControl {
 public:
  explicit TLabel(TComponent* owner);
  const char* ClassName() const override { return "TLabel"; }
  ws::PeerKind PeerKindOf() const override { return ws::PeerKind::Label; }
  bool SetLayoutProperty(const std::string& name, const LayoutValue& v) override;
};

class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* owner);
  const char* ClassName() const override { return "TButton"; }
  ws::PeerKind PeerKindOf() const override { return ws::PeerKind::Button; }
  ws::UserFocus UserFocusOf() const override { return ws::UserFocus::Click; }
  bool SetLayoutProperty(const std::string& name, const LayoutValue& v) override;
};

class TBitBtn : public TButton {
 public:
  using TButton::TButton;
  const char* ClassName() const override { return "TBitBtn"; }
  TPicture Glyph;
  bool SetLayoutProperty(const std::string& name, const LayoutValue& v) override;
};

class TListBox : public TWinControl {
 public:
  explicit TListBox(TComponent* owner);
  const char* ClassName() const override { return "TListBox"; }
  ws::PeerKind PeerKindOf() const override { return ws::PeerKind::ListBox; }
  ws::UserFocus UserFocusOf() const override { return ws::UserFocus::Click; }

  TStrings* Items() { return &items_; }
  int Count() const { return items_.Count(); }
  int ItemIndex() const { return item_index_; }
  // Selecting by code runs no click.
  void SetItemIndex(int index);
  bool Selected(int index) const { return index >= 0 && index == item_index_; }
  void Clear() { items_.Clear(); }
  void SetHorizontalExtent(int pixels);
  int ItemHeight = 13;

  bool SetLayoutProperty(const std::string& name, const LayoutValue& v) override;

 protected:
  void InitPeer() override;
  void UserItemSelected(int index) override;

 private:
  TStringList items_;
  int item_index_ = -1;
  int horizontal_extent_ = 0;
};

enum TComboBoxStyle { csDropDown, csDropDownList };

class TComboBox : public TWinControl {
 public:
  explicit TComboBox(TComponent* owner);
  const char* ClassName() const override { return "TComboBox"; }
  ws::PeerKind PeerKindOf() const override { return ws::PeerKind::ComboBox; }
  ws::UserFocus UserFocusOf() const override { return ws::UserFocus::Click; }

  TStrings* Items() { return &items_; }
  int ItemIndex() const { return item_index_; }
  // Selecting by code sets the text and runs no change.
  void SetItemIndex(int index);
  const String& Text() const { return text_; }
  void SetText(const String& text);
  TComboBoxStyle Style = csDropDown;
  TNotifyEvent OnChange;

  bool SetLayoutProperty(const std::string& name, const LayoutValue& v) override;
  bool SetLayoutEvent(const std::string& name, TNotifyEvent handler) override;

 protected:
  void InitPeer() override;
  void UserItemSelected(int index) override;
  void UserTextChanged(const std::string& text) override;

 private:
  TStringList items_;
  int item_index_ = -1;
  String text_;
};

class TRadioButton : public TWinControl {
 public:
  explicit TRadioButton(TComponent* owner);
  const char* ClassName() const override { return "TRadioButton"; }
  ws::PeerKind PeerKindOf() const override { return ws::PeerKind::RadioButton; }
  ws::UserFocus UserFocusOf() const override { return ws::UserFocus::Click; }
  bool Checked() const { return checked_; }
  // Checking by code runs no click; siblings on the same parent are unchecked.
  void SetChecked(bool checked);
  bool SetLayoutProperty(const std::string& name, const LayoutValue& v) override;

 protected:
  void InitPeer() override;
  void UserToggled(bool checked) override;

 private:
  bool checked_ = false;
};

class TPanel : public TWinControl {
 public:
  explicit TPanel(TComponent* owner);
  const char* ClassName() const override { return "TPanel"; }
  ws::PeerKind PeerKindOf() const override { return ws::PeerKind::Panel; }
  bool SetLayoutProperty(const std::string& name, const LayoutValue& v) override;
};

class TBevel : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
  const char* ClassName() const override { return "TBevel"; }
  ws::PeerKind PeerKindOf() const override { return ws::PeerKind::Bevel; }
  bool SetLayoutProperty(const std::string& name, const LayoutValue& v) override;
};

class TScrollBox : public TWinControl {
 public:
  explicit TScrollBox(TComponent* owner);
  const char* ClassName() const override { return "TScrollBox"; }
  ws::PeerKind PeerKindOf() const override { return ws::PeerKind::ScrollBox; }
  int HorzRange() const { return horz_range_; }
  int VertRange() const { return vert_range_; }
  void SetRanges(int horizontal, int vertical);
  void ChangeScale(int m, int d) override;
  bool SetLayoutProperty(const std::string& name, const LayoutValue& v) override;

 protected:
  void InitPeer() override;

 private:
  int horz_range_ = 0, vert_range_ = 0;
};

class TImage : public TGraphicControl {
 public:
  explicit TImage(TComponent* owner);
  const char* ClassName() const override { return "TImage"; }
  ws::PeerKind PeerKindOf() const override { return ws::PeerKind::Image; }
  // The drawing surface, created at the control's size on first use.
  TCanvas* Canvas();
  // Makes the picture a metafile from now on: the drawing is kept as operations
  // and painted band by band, for pictures too tall for a bitmap. Its size
  // follows the control's.
  TMetafile* Metafile();
  TPicture Picture;
  bool Stretch = false;
  bool SetLayoutProperty(const std::string& name, const LayoutValue& v) override;

 protected:
  void Paint(ws::PaintDevice& device) override;

 private:
  TCanvas canvas_;
  bool canvas_ready_ = false;
  std::unique_ptr<ws::PaintDevice> picture_image_;
  std::unique_ptr<TMetafile> metafile_;
};

enum TProgressBarStyle { pbstNormal, pbstMarquee };

class TProgressBar : public TWinControl {
 public:
  explicit TProgressBar(TComponent* owner);
  const char* ClassName() const override { return "TProgressBar"; }
  ws::PeerKind PeerKindOf() const override { return ws::PeerKind::ProgressBar; }
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  void SetMin(int v);
  void SetMax(int v);
  void SetPosition(int v);
  void StepIt() { SetPosition(position_ + Step >= max_ ? min_ + (position_ + Step - max_) : position_ + Step); }
  void StepBy(int delta) { SetPosition(position_ + delta); }
  int Step = 10;
  TProgressBarStyle Style = pbstNormal;
  bool SetLayoutProperty(const std::string& name, const LayoutValue& v) override;

 protected:
  void InitPeer() override;

 private:
  int min_ = 0, max_ = 100, position_ = 0;
};

class TUpDown : public TWinControl {
 public:
  explicit TUpDown(TComponent* owner);
  const char* ClassName() const override { return "TUpDown"; }
  ws::PeerKind PeerKindOf() const override { return ws::PeerKind::UpDown; }
  int Min() const { return min_; }
  int Max() const { return max_; }
  // The number the associated box holds, kept within Min..Max, as the class
  // library reads it back; the last one while the box holds no number.
  int Position() const;
  void SetMin(int v) { min_ = v; SyncPeer(); }
  void SetMax(int v) { max_ = v; SyncPeer(); }
  // Writes the associated box's text, as the class library does.
  void SetPosition(int v);
  TWinControl* Associate() const { return associate_; }
  void SetAssociate(TWinControl* control);
  int Increment = 1;
  bool Wrap = false;
  bool SetLayoutProperty(const std::string& name, const LayoutValue& v) override;

 protected:
  void InitPeer() override;
  // The user pressed an arrow: +1 up, -1 down.
  void UserPositionChanged(int direction) override;

 private:
  void SyncPeer();
  int Clamped(long long v) const;
  int min_ = 0, max_ = 100;
  mutable int position_ = 0;  // reading follows what was typed into the box
  TWinControl* associate_ = nullptr;
};

class TDateTimePicker : public TWinControl {
 public:
  explicit TDateTimePicker(TComponent* owner);
  const char* ClassName() const override { return "TDateTimePicker"; }
  ws::PeerKind PeerKindOf() const override { return ws::PeerKind::DateTimePicker; }
  ws::UserFocus UserFocusOf() const override { return ws::UserFocus::Click; }
  // Days since 30 December 1899, as the class library's TDateTime.
  double Date() const { return date_; }
  void SetDate(double date);
  String DateText() const;  // dd/mm/yyyy
  TNotifyEvent OnChange;
  bool SetLayoutProperty(const std::string& name, const LayoutValue& v) override;

 protected:
  void InitPeer() override;

 private:
  double date_ = 0;
};

// Today as a TDateTime day number.
double Today();

}  // namespace quenvar
