// Class-library layer: reader of the stored window layouts.
#include "platform/vcl/layout_reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <type_traits>

#include "platform/vcl/forms.h"

namespace quenvar {

namespace {

// Builds a window from its stored layout text. ReadLayout finds the text by name and
// ReadLayoutText marks the form as loading while a Reader walks the text once, front to back, with
// one cursor. The reader makes components through the factories registered by class name and
// applies properties and events as they come, but keeps references between components in a list
// until the whole text is read. Classes, and the form's event handlers, must therefore be
// registered before reading starts. Syntax errors, unknown names and bad values end the read with
// an ELayoutError.
std::map<std::string, ComponentFactory>& Factories() {
  static std::map<std::string, ComponentFactory> factories;
  return factories;
}

// Created on first use, so layouts can be registered during static initialisation whatever order
// the source files start in.
std::map<std::string, std::string>& Layouts() {
  static std::map<std::string, std::string> layouts;
  return layouts;
}

template <class T>
void AddStandard(const char* name) {
  // emplace leaves an existing entry alone, so a class registered under the same name earlier is
  // not displaced.
  Factories().emplace(name, [](TComponent* owner) { return std::make_unique<T>(owner); });
}

void EnsureStandardClasses() {
  // The initialiser of a local static runs once, even when several threads arrive together; later
  // calls pass straight through.
  static const bool done = [] {
    AddStandard<TEdit>("TEdit");
    AddStandard<TMemo>("TMemo");
    AddStandard<TRichEdit>("TRichEdit");
    AddStandard<TLabel>("TLabel");
    AddStandard<TButton>("TButton");
    AddStandard<TBitBtn>("TBitBtn");
    AddStandard<TListBox>("TListBox");
    AddStandard<TComboBox>("TComboBox");
    AddStandard<TRadioButton>("TRadioButton");
    AddStandard<TPanel>("TPanel");
    AddStandard<TBevel>("TBevel");
    AddStandard<TScrollBox>("TScrollBox");
    AddStandard<TImage>("TImage");
    AddStandard<TProgressBar>("TProgressBar");
    AddStandard<TUpDown>("TUpDown");
    AddStandard<TDateTimePicker>("TDateTimePicker");
    AddStandard<TMainMenu>("TMainMenu");
    AddStandard<TPopupMenu>("TPopupMenu");
    AddStandard<TMenuItem>("TMenuItem");
    AddStandard<TOpenDialog>("TOpenDialog");
    AddStandard<TSaveDialog>("TSaveDialog");
    AddStandard<TPrintDialog>("TPrintDialog");
    AddStandard<TFontDialog>("TFontDialog");
    return true;
  }();
  (void)done;
}

// Objects and lists nest at most this deep: the reader recurses on both.
constexpr int kMaxDepth = 32;

// References to other components, resolved once every component exists.
struct Fixup {
  TComponent* component;
  std::string property;
  std::string target;
  int line;
};

class Reader {
 public:
  Reader(TCustomForm& form, std::string name, const std::string& text)
      : form_(form), name_(std::move(name)), text_(text) {}

  void Read() {
    EnsureStandardClasses();
    SkipBlank();
    ExpectWord("object");
    const std::string object_name = Identifier();
    Expect(':');
    const std::string class_name = Identifier();
    // The names must match exactly, a base class is not accepted, and the check comes before
    // anything on the form is changed.
    if (class_name != form_.ClassName()) {
      Fail("the layout is for " + class_name + ", not " + form_.ClassName());
    }
    form_.SetName(object_name);
    ReadBody(&form_);
    SkipBlank();
    if (pos_ < text_.size()) Fail("text after the final end");
    // Run last because a reference may name a component that stands further down in the text.
    for (const auto& f : fixups_) Resolve(f);
  }

 private:
  [[noreturn]] void Fail(const std::string& message) const {
    throw ELayoutError(name_ + "(" + std::to_string(line_) + "): " + message);
  }

  void SkipBlank() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '\n') {
        // Newlines are counted here alone, which is why the comment branch stops in front of one
        // and string literals may not contain one.
        ++line_;
        ++pos_;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++pos_;
      } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else {
        break;
      }
    }
  }

  // A hex digit's value, -1 for any other character.
  static int HexDigit(char c) {
    static constexpr auto kValues = [] {
      std::array<signed char, 256> values{};
      values.fill(-1);
      for (int d = 0; d < 10; ++d) values['0' + d] = static_cast<signed char>(d);
      for (int d = 0; d < 6; ++d) values['a' + d] = values['A' + d] = static_cast<signed char>(10 + d);
      return values;
    }();
    // char may be signed, and a byte from 0x80 up would otherwise index before the table.
    return kValues[static_cast<unsigned char>(c)];
  }

  // Letters, digits, '_' and '.' (a dotted property name).
  static bool NameChar(char c) {
    static constexpr auto kName = [] {
      std::array<bool, 256> name{};
      for (int ch = 0; ch < 256; ++ch) {
        name[ch] = (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_' ||
                   ch == '.';
      }
      return name;
    }();
    return kName[static_cast<unsigned char>(c)];
  }

  bool Peek(char c) {
    // Blanks are skipped even when the answer is no, so a failed Peek can still move the cursor
    // and the line.
    SkipBlank();
    return pos_ < text_.size() && text_[pos_] == c;
  }

  void Expect(char c) {
    if (!Peek(c)) Fail(std::string("'") + c + "' expected");
    ++pos_;
  }

  std::string Identifier() {
    SkipBlank();
    const auto start = pos_;
    while (pos_ < text_.size() && NameChar(text_[pos_])) ++pos_;
    // Anything outside the name characters ends a name, and an empty one is an error, so loops
    // that read names cannot stand still at the end of the text.
    if (start == pos_) Fail("a name expected");
    return text_.substr(start, pos_ - start);
  }

  // The whole text from start to pos_ as one number of type T, or an error
  // naming it: the standard library's own exceptions never leave the reader.
  template <class T>
  T ParseNumber(std::size_t start, int base) {
    const char* first = text_.data() + start;
    const char* last = text_.data() + pos_;
    T value{};
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>) {
      r = std::from_chars(first, last, value);
      if (r.ec == std::errc() && !std::isfinite(value)) r.ec = std::errc::result_out_of_range;
    } else {
      r = std::from_chars(first, last, value, base);
    }
    if (r.ec == std::errc::result_out_of_range) Fail("number out of range: " + std::string(first, last));
    // from_chars stops at the first character it cannot use, so the end has to be compared as
    // well: 1.2.3 parses as 1.2 and leaves .3 over.
    if (r.ec != std::errc() || r.ptr != last) Fail("malformed number: " + std::string(first, last));
    return value;
  }

  struct DepthGuard {
    explicit DepthGuard(Reader& reader) : reader_(reader) {
      // The form itself is not counted: 32 levels of objects and lists pass and the 33th fails,
      // before the recursion can exhaust the stack. A throw here skips the destructor and leaves
      // the count raised, which does not matter because the failure ends the read.
      if (++reader_.depth_ > kMaxDepth) {
        reader_.Fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
      }
    }
    ~DepthGuard() { --reader_.depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    Reader& reader_;
  };

  void ExpectWord(const char* word) {
    if (Identifier() != word) Fail(std::string("'") + word + "' expected");
  }

  std::string StringValue() {
    std::string out;
    while (true) {
      if (Peek('\'')) {
        ++pos_;
        while (true) {
          // Checked before each character, so a missing quote is reported on its own line instead
          // of swallowing the lines after it.
          if (pos_ >= text_.size() || text_[pos_] == '\n') Fail("unterminated string");
          if (text_[pos_] == '\'') {
            // A doubled quote stands for one quote: 'it''s' gives it's.
            if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
              out += '\'';
              pos_ += 2;
              continue;
            }
            ++pos_;
            break;
          }
          out += text_[pos_++];
        }
      } else if (Peek('#')) {
        ++pos_;
        const auto start = pos_;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        if (start == pos_) Fail("a character code expected after #");
        const auto code = ParseNumber<std::uint32_t>(start, 10);
        // Surrogate halves and values above 0x10FFFF have no UTF-8 form; #233 passes and is an e
        // with an acute accent.
        if (code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) {
          Fail("character code out of range: #" + text_.substr(start, pos_ - start));
        }
        AppendUtf8(out, static_cast<char32_t>(code));
      } else {
        break;
      }
      // Parts written side by side join; a '+' joins across lines.
      if (pos_ < text_.size() && (text_[pos_] == '\'' || text_[pos_] == '#')) continue;
      // Looking for the '+' may cross lines. Without one, position and line go back together,
      // since restoring the position alone would count the skipped newlines twice.
      const auto saved_pos = pos_;
      const int saved_line = line_;
      if (Peek('+')) {
        ++pos_;
        continue;
      }
      pos_ = saved_pos;
      line_ = saved_line;
      break;
    }
    return out;
  }

  LayoutValue Value() {
    SkipBlank();
    LayoutValue v;
    v.line = line_;
    // Guards the read of text_[pos_] below, and also ends an unclosed list, whose loop keeps
    // asking for values until the text runs out.
    if (pos_ >= text_.size()) Fail("a value expected");
    const char c = text_[pos_];
    if (c == '\'' || c == '#') {
      v.kind = LayoutValue::Kind::String;
      v.text = StringValue();
    } else if (c == '[') {
      ++pos_;
      v.kind = LayoutValue::Kind::Set;
      while (!Peek(']')) {
        v.names.push_back(Identifier());
        // The comma is optional, so names parted by blanks are read the same way.
        if (Peek(',')) ++pos_;
      }
      ++pos_;
    } else if (c == '(') {
      ++pos_;
      v.kind = LayoutValue::Kind::List;
      // Value calls itself for each item, so a list counts towards the depth just as an object
      // does.
      const DepthGuard guard(*this);
      while (!Peek(')')) v.items.push_back(Value());
      ++pos_;
    } else if (c == '{') {
      ++pos_;
      v.kind = LayoutValue::Kind::Binary;
      // Pictures make up most of a layout's text: the digits are decoded as they
      // come, a line's run at a time.
      // Each byte takes two digits before the closing brace: room for them
      // set aside once (a note holding a brace only makes it grow).
      v.text.reserve((std::min(text_.find('}', pos_), text_.size()) - pos_) / 2);
      // The first digit of a pair whose second digit has not come yet, or -1 when no pair is open.
      int high = -1;
      while (!Peek('}')) {
        if (pos_ >= text_.size()) Fail("unterminated binary data");
        // A pass that leaves the cursor here has met something other than a hex digit; failing
        // then keeps the loop from running forever.
        const std::size_t run = pos_;
        if (high >= 0) {
          // A pair split by a line break.
          if (const int low = HexDigit(text_[pos_]); low >= 0) {
            v.text.push_back(static_cast<char>(high << 4 | low));
            high = -1;
            ++pos_;
          }
        }
        // Takes whole pairs and stops with the cursor on the first character that does not begin
        // one. For 4A4 with B on the next line, 4A becomes a byte here, the second 4 is kept in
        // high, and the next pass joins it with B to 0x4B.
        for (int hi, lo; pos_ + 1 < text_.size() && (hi = HexDigit(text_[pos_])) >= 0 &&
                         (lo = HexDigit(text_[pos_ + 1])) >= 0;
             pos_ += 2) {
          v.text.push_back(static_cast<char>(hi << 4 | lo));
        }
        // A lone digit at the end of a run waits for its partner; an open pair must not be
        // overwritten, hence the test of high.
        if (high < 0 && pos_ < text_.size() && (high = HexDigit(text_[pos_])) >= 0) ++pos_;
        if (pos_ == run) {
          ++pos_;
          Fail("hex digit expected in binary data");
        }
      }
      ++pos_;
      // Blanks and line breaks may split a pair but the closing brace may not, so {4A4} is
      // refused.
      if (high >= 0) Fail("odd number of hex digits in binary data");
    } else if (c == '$') {
      ++pos_;
      const auto start = pos_;
      while (pos_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
      if (start == pos_) Fail("hex digits expected after $");
      // Read as a 64-bit signed number, so $8000000F stays positive at 2147483663. Neither integer
      // branch sets the kind; both rely on the one a new LayoutValue starts with.
      v.integer = ParseNumber<long long>(start, 16);
    } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
      // Steps over the minus or first digit at once, so the loop can look one character back. A
      // minus with nothing after it is left for ParseNumber to refuse.
      const auto start = pos_++;
      // A sign belongs to the number just after an exponent letter: 1e-5 is one number, while 1-5
      // stops before the minus.
      while (pos_ < text_.size() &&
             (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.' ||
              text_[pos_] == 'e' || text_[pos_] == 'E' ||
              ((text_[pos_] == '+' || text_[pos_] == '-') &&
               (text_[pos_ - 1] == 'e' || text_[pos_ - 1] == 'E')))) {
        ++pos_;
      }
      const auto digits = text_.begin() + static_cast<std::ptrdiff_t>(start);
      // The spelling decides the kind, not the value: 2 is an integer and 2.0 a float.
      if (std::any_of(digits, text_.begin() + static_cast<std::ptrdiff_t>(pos_),
                      [](char d) { return d == '.' || d == 'e' || d == 'E'; })) {
        v.kind = LayoutValue::Kind::Float;
        v.number = ParseNumber<long double>(start, 10);
      } else {
        v.integer = ParseNumber<long long>(start, 10);
      }
    } else {
      // Constants, handler names and component names all arrive as identifiers; Apply tells them
      // apart by the property they are given to.
      v.kind = LayoutValue::Kind::Ident;
      v.text = Identifier();
    }
    return v;
  }

  void ReadBody(TComponent* component) {
    while (true) {
      SkipBlank();
      if (pos_ >= text_.size()) Fail("'end' expected");
      const int line = line_;
      const std::string word = Identifier();
      // The words end and object are tested before the '=', so no property can bear either name.
      if (word == "end") return;
      if (word == "object") {
        ReadChild(component);
        continue;
      }
      Expect('=');
      const LayoutValue value = Value();
      line_ = line;
      Apply(component, word, value);
    }
  }

  void ReadChild(TComponent* enclosing) {
    const std::string object_name = Identifier();
    Expect(':');
    const std::string class_name = Identifier();
    const auto it = Factories().find(class_name);
    if (it == Factories().end()) Fail("unknown class " + class_name);
    // The form owns the component however deep it is nested; nesting decides just the parent or
    // the menu it joins.
    auto owned = it->second(&form_);
    // Kept because the owning pointer is moved into the form below, while the component is still
    // needed for its parent and its body.
    TComponent* component = owned.get();
    component->SetName(object_name);
    form_.InsertComponent(std::move(owned));
    if (auto* control = dynamic_cast<TControl*>(component)) {
      if (auto* parent = dynamic_cast<TWinControl*>(enclosing)) control->SetParent(parent);
    } else if (auto* item = dynamic_cast<TMenuItem*>(component)) {
      if (auto* menu = dynamic_cast<TMenu*>(enclosing)) menu->Items()->Add(item);
      else if (auto* parent_item = dynamic_cast<TMenuItem*>(enclosing)) parent_item->Add(item);
      else Fail("menu item " + object_name + " outside a menu");
    }
    const DepthGuard guard(*this);
    ReadBody(component);
    // Runs after the control's own properties and everything nested in it, so inner controls are
    // loaded before outer ones. References are still unresolved at this point.
    if (auto* control = dynamic_cast<TControl*>(component)) control->Loaded();
  }

  void Apply(TComponent* component, const std::string& property, const LayoutValue& value) {
    static const char* const kReferences[] = {"Associate", "PopupMenu", "Menu", "ActiveControl",
                                              "FocusControl"};
    // Just a bare name can be a reference; any other value for these properties goes on to
    // SetLayoutProperty.
    if (value.kind == LayoutValue::Kind::Ident) {
      for (const char* r : kReferences) {
        if (property == r) {
          // The target may not exist yet, so its existence and class are not looked at until
          // Resolve.
          fixups_.push_back({component, property, value.text, line_});
          return;
        }
      }
    }
    // A dotted name such as OnX.Y is left to the ordinary properties, and so is the bare word On.
    if (property.size() > 2 && property.compare(0, 2, "On") == 0 &&
        property.find('.') == std::string::npos) {
      if (value.kind != LayoutValue::Kind::Ident) Fail("a handler name expected for " + property);
      // Looked up at once, unlike component references, so the form must have registered the
      // handler before the read.
      const TNotifyEvent* handler = form_.FindHandler(value.text);
      if (!handler) Fail("unknown handler " + value.text);
      bool bound = false;
      if (auto* control = dynamic_cast<TControl*>(component)) {
        bound = control->SetLayoutEvent(property, *handler);
      } else if (auto* item = dynamic_cast<TMenuItem*>(component)) {
        // Menu items take no other event here, and components that are neither controls nor menu
        // items take none, so those end in the error below.
        if (property == "OnClick") {
          item->OnClick = *handler;
          bound = true;
        }
      }
      if (!bound) Fail("unknown event " + property + " of " + component->ClassName());
      return;
    }
    bool known = false;
    try {
      known = component->SetLayoutProperty(property, value);
    } catch (const LayoutValueError& e) {
      Fail("bad value for " + property + ": " + e.message);
    }
    // A property nobody knows stops the read, so a misspelt name cannot pass unnoticed.
    if (!known) Fail("unknown property " + property + " of " + component->ClassName());
  }

  void Resolve(const Fixup& f) {
    // The cursor is at the end of the text by now; the saved line makes the errors below point at
    // the property instead.
    line_ = f.line;
    TComponent* target = form_.FindComponent(f.target);
    if (!target) Fail("unknown component " + f.target);
    if (f.property == "Associate") {
      auto* updown = dynamic_cast<TUpDown*>(f.component);
      auto* control = dynamic_cast<TWinControl*>(target);
      // A failed cast gives null on either side, so one test covers a wrong owner of the property
      // and a wrong target.
      if (!updown || !control) Fail("Associate needs an up-down and a windowed control");
      updown->SetAssociate(control);
    } else if (f.property == "PopupMenu") {
      auto* control = dynamic_cast<TControl*>(f.component);
      auto* menu = dynamic_cast<TPopupMenu*>(target);
      if (!control || !menu) Fail("PopupMenu needs a control and a pop-up menu");
      control->SetPopupMenu(menu);
    } else if (f.property == "Menu") {
      auto* form = dynamic_cast<TCustomForm*>(f.component);
      auto* menu = dynamic_cast<TMainMenu*>(target);
      if (!form || !menu) Fail("Menu needs a form and a main menu");
      form->SetMenu(menu);
    } else if (f.property == "ActiveControl") {
      auto* control = dynamic_cast<TWinControl*>(target);
      if (!control) Fail("ActiveControl needs a windowed control");
      form_.SetActiveControl(control, true);
    }
  }

  TCustomForm& form_;
  std::string name_;
  // Not a copy: the text must outlive the reader and stay unchanged while it runs.
  const std::string& text_;
  std::size_t pos_ = 0;
  int line_ = 1;
  int depth_ = 0;
  std::vector<Fixup> fixups_;
};

}  // namespace

void RegisterComponentClass(const std::string& class_name, ComponentFactory factory) {
  EnsureStandardClasses();
  // Assignment replaces an earlier entry, so a program can put its own class in the place of a
  // standard one.
  Factories()[class_name] = std::move(factory);
}

// The text is not parsed here; mistakes in it show when a form reads it. A second text under the
// same name replaces the first.
void RegisterLayout(const std::string& name, std::string text) { Layouts()[name] = std::move(text); }

bool HasLayout(const std::string& name) { return Layouts().count(name) > 0; }

void ReadLayoutText(TCustomForm& form, const std::string& layout_name, const std::string& text) {
  form.SetLoading(true);
  try {
    Reader(form, layout_name, text).Read();
  } catch (...) {
    // Without this a failed read would leave the form marked as loading. Components inserted
    // before the failure stay with the form.
    form.SetLoading(false);
    throw;
  }
  form.SetLoading(false);
}

void ReadLayout(TCustomForm& form, const std::string& layout_name) {
  const auto it = Layouts().find(layout_name);
  if (it == Layouts().end()) throw ELayoutError("No stored layout named " + layout_name);
  ReadLayoutText(form, layout_name, it->second);
}

}  // namespace quenvar
