// Class-library layer: TObject, string lists and the component model.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/sysutils.h"
#include "platform/widgetset/widgetset.h"

namespace quenvar {

class TObject {
 public:
  virtual ~TObject() = default;
  // The exact class name, as the windows' class-name tests compare it.
  virtual const char* ClassName() const { return "TObject"; }
};

using TNotifyEvent = std::function<void(TObject* sender)>;

enum class TEncoding { Ansi, UTF8 };

// Text files: read as UTF-8 or UTF-16 when they carry a signature, as UTF-8
// when the bytes are well-formed UTF-8, otherwise as Windows-1252. The text is
// always well-formed: what a signed file cannot encode becomes U+FFFD.
String DecodeFileBytes(const std::string& bytes);
// The same, reusing the bytes' buffer when they are already the text.
String DecodeFileBytes(std::string&& bytes);
// A whole text file decoded as above, as LoadFromFile reads it, without its
// lines: raises EFOpenError when the file cannot be read.
String ReadTextFile(const String& path);
// Replaces a file's bytes whole or not at all (a temporary file beside it,
// renamed over it): 0, or the errno of the step that failed.
int ReplaceFile(const std::string& path, const std::string& bytes);
// Windows-1252 bytes of a UTF-8 text; characters outside it become '?'.
// The five bytes Windows-1252 leaves undefined come from U+0081, U+008D,
// U+008F, U+0090 and U+009D, so a file read as Windows-1252 saves unchanged.
std::string EncodeAnsi(const String& text);
// Whether every character of a UTF-8 text has a Windows-1252 byte.
bool FitsAnsi(const String& text);
// Whether a file of these lines in Windows-1252 (CRLF) reads back as the same
// lines: every character has a byte, and the bytes neither begin with a
// signature nor form valid UTF-8 (the three characters E7 91 B8 read as one),
// plain ASCII excepted.
bool AnsiFileReadsBack(const std::vector<String>& lines);
// UTF-8 of Windows-1252 bytes (no signature test); undefined bytes become the
// control characters of the same value.
String DecodeAnsi(std::string_view bytes);

// A list of text lines. Its rows are either held as text or, for lists whose
// text would not fit in memory (a listing of a long primer pair), made one at a
// time by a row function when they are read (AssignRows); changing such a list
// line by line first turns its rows into text.
class TStrings : public TObject, public ws::ListSource {
 public:
  const char* ClassName() const override { return "TStrings"; }

  int Count() const override;
  std::string Item(int index) const override { return Get(index); }

  String Get(int index) const;
  String operator[](int index) const { return Get(index); }
  void Put(int index, const String& text);
  int Add(const String& text);
  void Insert(int index, const String& text);
  void Delete(int index);
  void Clear();
  // Shares the other list's row function rather than making its rows.
  void Assign(const TStrings& other);
  void AddStrings(const TStrings& other);
  int IndexOf(const String& text) const;  // exact, -1 when absent
  void Exchange(int a, int b);
  // The list becomes `count` rows, row i being row(i), made when read.
  void AssignRows(int count, std::function<String(int)> row);
  // The same, for rows whose widest is known without making them all: a
  // search's tens of millions of rows are measured where they are held.
  void AssignRows(int count, std::function<String(int)> row, std::size_t widest_characters);
  // The list becomes `lines`, taken over without copying a row: a search's
  // tens of millions of rows would otherwise be held twice. One change.
  void TakeLines(std::vector<String>&& lines);

  // Lines joined by CRLF, each line followed by one; setting splits at CR, LF or CRLF.
  String Text() const;
  void SetText(const String& text);

  void LoadFromFile(const String& path);
  // CRLF line ends; UTF8 writes the signature first. EFCreateError on failure,
  // with an existing file left as it was.
  void SaveToFile(const String& path, TEncoding encoding = TEncoding::Ansi) const;

  // Batched changes notify once at the end.
  void BeginUpdate();
  void EndUpdate();

  // Every line as text; a list of made rows makes them all here.
  const std::vector<String>& Lines() const;
  // Characters (not UTF-8 bytes) of the widest line, 0 for no lines; made rows
  // are made for it only when their widest was not given.
  std::size_t WidestLineCharacters() const;
  // Set by the owning control; called after each change.
  std::function<void()> on_change;

 protected:
  void Changed();

 private:
  static constexpr std::size_t kUnknownWidth = static_cast<std::size_t>(-1);
  struct Rows {
    int count = 0;
    std::function<String(int)> row;
    std::size_t widest = kUnknownWidth;
  };
  // Turns made rows into held text before a change of single lines.
  void HoldRows() const;

  // Mutable: reading every line at once may turn made rows into held ones.
  mutable std::vector<String> items_;
  mutable std::shared_ptr<const Rows> rows_;
  int update_count_ = 0;
  bool changed_while_locked_ = false;
};

class TStringList : public TStrings {
 public:
  const char* ClassName() const override { return "TStringList"; }
};

enum TOperation { opInsert, opRemove };

struct LayoutValue;

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  const char* ClassName() const override { return "TComponent"; }

  const String& Name() const { return name_; }
  void SetName(const String& name) { name_ = name; }
  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const;
  TComponent* FindComponent(const String& name) const;
  int Tag = 0;

  // True while the stored layout of its form is being read: no events run.
  bool Loading() const { return loading_ || (owner_ && owner_->Loading()); }
  void SetLoading(bool loading) { loading_ = loading; }

  // Takes ownership; components keep their creation order.
  void InsertComponent(std::unique_ptr<TComponent> component);
  // Gives up ownership of one of its components; null when it owns no such one.
  std::unique_ptr<TComponent> RemoveComponent(TComponent* component);

  // Links the two components: whichever is freed first, the other hears of it
  // through Notification(freed, opRemove).
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  // Layout reading: applies one stored property; false when this class has none
  // of that name.
  virtual bool SetLayoutProperty(const std::string& /*name*/, const LayoutValue& /*v*/) { return false; }

 protected:
  virtual void Notification(TComponent* /*component*/, TOperation /*operation*/) {}

 private:
  String name_;
  TComponent* owner_;
  bool loading_ = false;
  std::vector<std::unique_ptr<TComponent>> components_;
  std::vector<TComponent*> free_notifies_;
};

// Whether the component's class name is exactly `class_name`: the window-wide
// walks by class name leave descendants out.
bool IsClass(const TComponent* component, const char* class_name);

}  // namespace quenvar
