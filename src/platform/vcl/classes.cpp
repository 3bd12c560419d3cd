// Class-library layer: string lists, text file encodings, components.
#include "platform/vcl/classes.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

namespace quenvar {

namespace {

// Windows-1252 code points for bytes 0x80..0x9F (0 where undefined).
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

bool IsValidUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    const int n = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (n < 0 || (n == 1 && c < 0xC2)) return false;
    for (int k = 1; k <= n; ++k) {
      if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += static_cast<std::size_t>(n) + 1;
  }
  return true;
}

std::string DecodeUtf16(const std::string& b, std::size_t start, bool big_endian) {
  std::string out;
  for (std::size_t i = start; i + 1 < b.size(); i += 2) {
    const auto lo = static_cast<unsigned char>(b[i + (big_endian ? 1 : 0)]);
    const auto hi = static_cast<unsigned char>(b[i + (big_endian ? 0 : 1)]);
    char32_t u = static_cast<char32_t>(hi << 8 | lo);
    if (u >= 0xD800 && u < 0xDC00 && i + 3 < b.size()) {
      const auto lo2 = static_cast<unsigned char>(b[i + 2 + (big_endian ? 1 : 0)]);
      const auto hi2 = static_cast<unsigned char>(b[i + 2 + (big_endian ? 0 : 1)]);
      const char32_t u2 = static_cast<char32_t>(hi2 << 8 | lo2);
      if (u2 >= 0xDC00 && u2 < 0xE000) {
        u = 0x10000 + ((u - 0xD800) << 10) + (u2 - 0xDC00);
        i += 2;
      }
    }
    AppendUtf8(out, u);
  }
  return out;
}

}  // namespace

String DecodeFileBytes(const std::string& bytes) {
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return bytes.substr(3);
  if (bytes.size() >= 2 && bytes.compare(0, 2, "\xFF\xFE") == 0) return DecodeUtf16(bytes, 2, false);
  if (bytes.size() >= 2 && bytes.compare(0, 2, "\xFE\xFF") == 0) return DecodeUtf16(bytes, 2, true);
  if (IsValidUtf8(bytes)) return bytes;
  return DecodeAnsi(bytes);
}

String DecodeAnsi(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x80 && c < 0xA0) {
      AppendUtf8(out, kCp1252High[c - 0x80] ? kCp1252High[c - 0x80] : c);
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

std::string EncodeAnsi(const String& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    int n = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 0;
    char32_t cp = n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= n && i + k < text.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    i += n + 1;
    char byte = '?';
    if (cp >= 0xA0 && cp <= 0xFF) {
      byte = static_cast<char>(cp);
    } else if (cp >= 0x80 && cp < 0xA0 && kCp1252High[cp - 0x80] == 0) {
      byte = static_cast<char>(cp);
    } else {
      for (int k = 0; k < 32; ++k) {
        if (kCp1252High[k] == cp && cp) byte = static_cast<char>(0x80 + k);
      }
    }
    out += byte;
  }
  return out;
}

int TStrings::Count() const {
  return rows_ ? rows_->count : static_cast<int>(items_.size());
}

String TStrings::Get(int index) const {
  if (index < 0 || index >= Count()) {
    throw EListError("List index out of bounds (" + IntToStr(index) + ")");
  }
  if (rows_) return rows_->row(index);
  return items_[static_cast<std::size_t>(index)];
}

void TStrings::HoldRows() const {
  if (!rows_) return;
  std::vector<String> held;
  held.reserve(static_cast<std::size_t>(rows_->count));
  for (int i = 0; i < rows_->count; ++i) held.push_back(rows_->row(i));
  rows_.reset();
  items_ = std::move(held);
}

const std::vector<String>& TStrings::Lines() const {
  HoldRows();
  return items_;
}

void TStrings::Put(int index, const String& text) {
  Get(index);
  HoldRows();
  items_[static_cast<std::size_t>(index)] = text;
  Changed();
}

int TStrings::Add(const String& text) {
  HoldRows();
  items_.push_back(text);
  Changed();
  return Count() - 1;
}

void TStrings::Insert(int index, const String& text) {
  if (index < 0 || index > Count()) {
    throw EListError("List index out of bounds (" + IntToStr(index) + ")");
  }
  HoldRows();
  items_.insert(items_.begin() + index, text);
  Changed();
}

void TStrings::Delete(int index) {
  Get(index);
  HoldRows();
  items_.erase(items_.begin() + index);
  Changed();
}

void TStrings::Clear() {
  if (Count() == 0) return;
  items_.clear();
  rows_.reset();
  Changed();
}

void TStrings::Assign(const TStrings& other) {
  if (&other == this) return;
  items_ = other.items_;
  rows_ = other.rows_;
  Changed();
}

void TStrings::AddStrings(const TStrings& other) {
  std::vector<String> added;
  added.reserve(static_cast<std::size_t>(other.Count()));
  for (int i = 0; i < other.Count(); ++i) added.push_back(other.Get(i));
  HoldRows();
  items_.insert(items_.end(), std::make_move_iterator(added.begin()),
                std::make_move_iterator(added.end()));
  Changed();
}

int TStrings::IndexOf(const String& text) const {
  for (int i = 0; i < Count(); ++i) {
    if (Get(i) == text) return i;
  }
  return -1;
}

void TStrings::Exchange(int a, int b) {
  Get(a);
  Get(b);
  HoldRows();
  std::swap(items_[static_cast<std::size_t>(a)], items_[static_cast<std::size_t>(b)]);
  Changed();
}

void TStrings::AssignRows(int count, std::function<String(int)> row) {
  items_.clear();
  rows_ = count > 0 ? std::make_shared<const Rows>(Rows{count, std::move(row)}) : nullptr;
  Changed();
}

String TStrings::Text() const {
  String out;
  if (!rows_) {
    std::size_t total = 0;
    for (const auto& s : items_) total += s.size() + 2;
    out.reserve(total);
  }
  for (int i = 0; i < Count(); ++i) {
    if (rows_) out += rows_->row(i);
    else out += items_[static_cast<std::size_t>(i)];
    out += "\r\n";
  }
  return out;
}

void TStrings::SetText(const String& text) {
  items_.clear();
  rows_.reset();
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      items_.push_back(text.substr(start, i - start));
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  if (start < text.size()) items_.push_back(text.substr(start));
  Changed();
}

void TStrings::LoadFromFile(const String& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EFOpenError("Cannot open file \"" + path + "\". No such file or directory");
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  SetText(DecodeFileBytes(bytes));
}

void TStrings::SaveToFile(const String& path, TEncoding encoding) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw EFCreateError("Cannot create file \"" + path + "\". Permission denied");
  const String text = Text();
  const std::string bytes = encoding == TEncoding::Ansi ? EncodeAnsi(text) : text;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw EFCreateError("Cannot create file \"" + path + "\". Write failed");
}

void TStrings::BeginUpdate() { ++update_count_; }

void TStrings::EndUpdate() {
  if (update_count_ > 0 && --update_count_ == 0 && changed_while_locked_) {
    changed_while_locked_ = false;
    Changed();
  }
}

void TStrings::Changed() {
  if (update_count_ > 0) {
    changed_while_locked_ = true;
    return;
  }
  if (on_change) on_change();
}

TComponent::TComponent(TComponent* owner) : owner_(owner) {}

TComponent::~TComponent() {
  // Later components may refer to earlier ones: free in reverse order.
  while (!components_.empty()) components_.pop_back();
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount()) {
    throw EListError("List index out of bounds (" + IntToStr(index) + ")");
  }
  return components_[static_cast<std::size_t>(index)].get();
}

TComponent* TComponent::FindComponent(const String& name) const {
  if (name.empty()) return nullptr;
  for (const auto& c : components_) {
    if (c->Name().size() == name.size() && UpperCase(c->Name()) == UpperCase(name)) return c.get();
  }
  return nullptr;
}

void TComponent::InsertComponent(std::unique_ptr<TComponent> component) {
  components_.push_back(std::move(component));
}

}  // namespace quenvar
