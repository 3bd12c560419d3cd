// Class-library layer: string lists, text file encodings, components.
#include "platform/vcl/classes.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace quenvar {

namespace {

// Windows-1252 code points for bytes 0x80..0x9F (0 where undefined).
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// Length of the well-formed UTF-8 sequence at s[i] (shortest form, no
// surrogate, at most U+10FFFF), or 0.
std::size_t Utf8SequenceAt(const std::string& s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return 1;
  const std::size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  }
  const auto second = static_cast<unsigned char>(s[i + 1]);
  if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second >= 0xA0) || (c == 0xF0 && second < 0x90) ||
      (c == 0xF4 && second >= 0x90)) {
    return 0;
  }
  return n;
}

bool IsValidUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto n = Utf8SequenceAt(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// A signed UTF-8 file keeps its valid sequences; each byte of a broken one
// becomes U+FFFD, as the Windows conversion does.
std::string RepairUtf8(const std::string& s, std::size_t start) {
  std::string out;
  out.reserve(s.size() - start);
  for (std::size_t i = start; i < s.size();) {
    const auto n = Utf8SequenceAt(s, i);
    if (n == 0) {
      AppendUtf8(out, 0xFFFD);
      ++i;
    } else {
      out.append(s, i, n);
      i += n;
    }
  }
  return out;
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
    // A surrogate without its partner has no UTF-8 form.
    if (u >= 0xD800 && u < 0xE000) u = 0xFFFD;
    AppendUtf8(out, u);
  }
  return out;
}

bool HasSignature(const std::string& bytes) {
  return bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

// The file functions below return 0 or the errno of the first failure.

int ReadWholeFile(const std::string& path, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  // Room for the whole file at once: growing by doubling would hold up to
  // three times its size while the last copy is made.
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    bytes.reserve(static_cast<std::size_t>(st.st_size));
  }
  char buffer[65536];
  int error = 0;
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      bytes.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      error = errno;  // a folder opens but does not read (EISDIR)
      break;
    }
  }
  ::close(fd);
  return error;
}

int WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// A device or a pipe is written in place: there is nothing to swap.
int WriteInPlace(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = WriteAll(fd, bytes);
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

// The temporary files of a save are named ".quenvar-<hash of the target's
// name>-<pid>-<n>.tmp": short, so that any name the file system takes for the
// target can be saved, and tied to the target, so that its next save can find
// what a save killed half-way left behind.
std::string TemporaryPrefix(const std::string& base) {
  std::uint32_t hash = 2166136261u;  // FNV-1a: the same for every run of the program
  for (const char c : base) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  char prefix[24];
  std::snprintf(prefix, sizeof prefix, ".quenvar-%08x-", static_cast<unsigned>(hash));
  return prefix;
}

// The process that wrote a temporary file named prefix + "<pid>-<n>.tmp", or 0
// when the name is not of that pattern.
pid_t TemporaryOwner(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix) || !name.ends_with(".tmp")) return 0;
  name = name.substr(prefix.size(), name.size() - prefix.size() - 4);
  const auto dash = name.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == name.size()) return 0;
  const auto digits = [](std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (dash > 9 || !digits(name.substr(0, dash)) || !digits(name.substr(dash + 1))) return 0;
  return static_cast<pid_t>(std::stol(std::string(name.substr(0, dash))));
}

// Removes the temporary files of earlier saves of the same target whose
// process is gone; a save running in another process keeps its own.
void RemoveStaleTemporaries(const std::string& folder, const std::string& prefix) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const pid_t owner = TemporaryOwner(entry->d_name, prefix);
    if (owner <= 0 || owner == ::getpid()) continue;
    if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
    const std::string path = folder + entry->d_name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
  }
  ::closedir(dir);
}

}  // namespace

// Writes a temporary file beside the target and renames it over the target
// once every byte is on disk, so a failed save leaves the old file whole.
int ReplaceFile(const std::string& path, const std::string& bytes) {
  if (path.empty()) return ENOENT;
  std::string target = path;
  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (exists) {
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (!S_ISREG(st.st_mode)) return WriteInPlace(path, bytes);
    // Through a link the file it names is replaced, not the link.
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      target = real;
      std::free(real);
    }
  }
  const auto slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string prefix = TemporaryPrefix(slash == std::string::npos ? target : target.substr(slash + 1));
  RemoveStaleTemporaries(folder, prefix);
  static std::atomic<unsigned> counter = 0;
  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp = folder + prefix + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp";
    // 0666 lets the umask decide, as for any new file.
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return errno;
  }
  if (fd < 0) return EEXIST;
  int error = WriteAll(fd, bytes);
  if (error == 0 && exists && ::fchmod(fd, st.st_mode & 07777) != 0) error = errno;
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temp.c_str());
  return error;
}

String DecodeFileBytes(const std::string& bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return RepairUtf8(bytes, 3);
  if (bytes.starts_with("\xFF\xFE")) return DecodeUtf16(bytes, 2, false);
  if (bytes.starts_with("\xFE\xFF")) return DecodeUtf16(bytes, 2, true);
  if (IsValidUtf8(bytes)) return bytes;
  return DecodeAnsi(bytes);
}

String DecodeFileBytes(std::string&& bytes) {
  const bool signed_file = bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") ||
                           bytes.starts_with("\xFE\xFF");
  if (!signed_file && IsValidUtf8(bytes)) return std::move(bytes);
  return DecodeFileBytes(static_cast<const std::string&>(bytes));
}

String ReadTextFile(const String& path) {
  std::string bytes;
  if (const int error = ReadWholeFile(path, bytes)) {
    throw EFOpenError("Cannot open file \"" + path + "\". " + std::strerror(error));
  }
  return DecodeFileBytes(std::move(bytes));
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

namespace {

// Calls emit(byte, fits) for each character of a UTF-8 text: its
// Windows-1252 byte, or '?' with fits false when it has none.
template <class Emit>
void ForEachAnsiByte(const String& text, Emit emit) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      emit(static_cast<char>(c), true);
      ++i;
      continue;
    }
    int n = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 0;
    char32_t cp = n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= n && i + k < text.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    i += n + 1;
    if (cp >= 0xA0 && cp <= 0xFF) {
      emit(static_cast<char>(cp), true);
    } else if (cp >= 0x80 && cp < 0xA0 && kCp1252High[cp - 0x80] == 0) {
      emit(static_cast<char>(cp), true);
    } else {
      char byte = '?';
      bool fits = false;
      for (int k = 0; k < 32; ++k) {
        if (kCp1252High[k] == cp && cp) {
          byte = static_cast<char>(0x80 + k);
          fits = true;
        }
      }
      emit(byte, fits);
    }
  }
}

}  // namespace

std::string EncodeAnsi(const String& text) {
  std::string out;
  out.reserve(text.size());
  ForEachAnsiByte(text, [&out](char byte, bool) { out += byte; });
  return out;
}

bool FitsAnsi(const String& text) {
  bool fits = true;
  ForEachAnsiByte(text, [&fits](char, bool ok) { fits = fits && ok; });
  return fits;
}

bool AnsiFileReadsBack(const std::vector<String>& lines) {
  bool ascii = true, utf8 = true;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const String& line = lines[i];
    if (!FitsAnsi(line)) return false;
    if (!ascii && !utf8) continue;
    if (std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) continue;
    ascii = false;
    // A sequence of UTF-8 never spans the CRLF between lines: each line decides alone.
    const std::string bytes = EncodeAnsi(line);
    if (i == 0 && HasSignature(bytes)) return false;
    utf8 = utf8 && IsValidUtf8(bytes);
  }
  return ascii || !utf8;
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
  // The slots go too: a search's tens of millions of rows would otherwise keep
  // their room reserved while the next search fills new ones.
  std::vector<String>().swap(items_);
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
  AssignRows(count, std::move(row), kUnknownWidth);
}

void TStrings::AssignRows(int count, std::function<String(int)> row, std::size_t widest_characters) {
  // The room of held lines goes too, as in Clear.
  std::vector<String>().swap(items_);
  rows_ = count > 0 ? std::make_shared<const Rows>(Rows{count, std::move(row), widest_characters}) : nullptr;
  Changed();
}

std::size_t TStrings::WidestLineCharacters() const {
  if (rows_ && rows_->widest != kUnknownWidth) return rows_->widest;
  const auto characters = [](const String& line) {
    return static_cast<std::size_t>(
        std::count_if(line.begin(), line.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
  };
  std::size_t widest = 0;
  // A line no longer in bytes than the widest so far cannot be wider.
  const auto measure = [&](const String& line) {
    if (line.size() > widest) widest = std::max(widest, characters(line));
  };
  if (rows_) {
    for (int i = 0; i < rows_->count; ++i) measure(rows_->row(i));
  } else {
    for (const String& line : items_) measure(line);
  }
  return widest;
}

void TStrings::TakeLines(std::vector<String>&& lines) {
  rows_.reset();
  items_ = std::move(lines);
  lines.clear();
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

void TStrings::LoadFromFile(const String& path) { SetText(ReadTextFile(path)); }

void TStrings::SaveToFile(const String& path, TEncoding encoding) const {
  const String text = Text();
  // UTF-8 files carry the signature, as the class library writes them, so a
  // reader that would otherwise take them for Windows-1252 reads them right.
  const std::string bytes = encoding == TEncoding::Ansi ? EncodeAnsi(text) : "\xEF\xBB\xBF" + text;
  if (const int error = ReplaceFile(path, bytes)) {
    throw EFCreateError("Cannot create file \"" + path + "\". " + std::strerror(error));
  }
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

bool IsClass(const TComponent* component, const char* class_name) {
  return std::strcmp(component->ClassName(), class_name) == 0;
}

TComponent::~TComponent() {
  // Unlinked first, so that nothing calls back into a half-freed component.
  const auto linked = std::move(free_notifies_);
  free_notifies_.clear();
  for (TComponent* other : linked) {
    std::erase(other->free_notifies_, this);
    other->Notification(this, opRemove);
  }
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
  // As UpperCase compares, letter by letter: a window binds a hundred names
  // among as many components, and copying each name to compare it showed.
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  auto same = [&](char a, char b) { return upper(a) == upper(b); };
  for (const auto& c : components_) {
    if (std::equal(c->Name().begin(), c->Name().end(), name.begin(), name.end(), same)) return c.get();
  }
  return nullptr;
}

void TComponent::InsertComponent(std::unique_ptr<TComponent> component) {
  components_.push_back(std::move(component));
}

void TComponent::FreeNotification(TComponent* component) {
  if (!component || component == this) return;
  if (std::find(free_notifies_.begin(), free_notifies_.end(), component) != free_notifies_.end()) return;
  free_notifies_.push_back(component);
  component->free_notifies_.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (!component) return;
  std::erase(free_notifies_, component);
  std::erase(component->free_notifies_, this);
}

std::unique_ptr<TComponent> TComponent::RemoveComponent(TComponent* component) {
  for (auto it = components_.begin(); it != components_.end(); ++it) {
    if (it->get() != component) continue;
    std::unique_ptr<TComponent> taken = std::move(*it);
    components_.erase(it);
    return taken;
  }
  return nullptr;
}

}  // namespace quenvar
