// Class-library layer: registry keys kept in a store of our own.
#include "platform/vcl/registry.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/vcl/classes.h"

namespace quenvar {

// The store is made at the first call and shared by every TRegistry, so a change through one
// object is seen by the others.
RegistryStore& RegistryStore::Instance() {
  static RegistryStore store;
  return store;
}

// The keys in memory are dropped first, whether or not the new file can be read; a missing file
// leaves an empty store. An empty path ends here and makes Save() do nothing.
void RegistryStore::SetFile(const std::string& path) {
  file_ = path;
  keys_.clear();
  if (path.empty()) return;
  std::ifstream in(path);
  std::string line, key;
  while (std::getline(in, line)) {
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      key = line.substr(1, line.size() - 2);
      // Naming the key creates it, so a key without values survives a save and a load.
      keys_[key];
    } else if (const auto eq = line.find('='); eq != std::string::npos && !key.empty()) {
      // Splits at the first equals sign, so "a=b=c" gives the name "a" and the value "b=c". Lines
      // before the first key heading are skipped.
      keys_[key][line.substr(0, eq)] = line.substr(eq + 1);
    }
  }
}

void RegistryStore::Clear() {
  keys_.clear();
  Save();
}

bool RegistryStore::Save() const {
  if (file_.empty()) return true;
  std::error_code ec;
  // The error code keeps this call from throwing. It is not examined, since the result of the
  // write below decides.
  std::filesystem::create_directories(std::filesystem::path(file_).parent_path(), ec);
  std::string bytes;
  for (const auto& [key, values] : keys_) {
    bytes += '[' + key + "]\n";
    for (const auto& [name, value] : values) bytes += name + '=' + value + '\n';
  }
  // A full disk must not cost the settings already stored.
  return ReplaceFile(file_, bytes) == 0;
}

bool RegistryStore::KeyExists(const std::string& key) const { return keys_.count(key) > 0; }

// For "A\B\C" this makes "A", "A\B" and then the key itself. Indexing the map leaves the values of
// a key that already exists alone.
void RegistryStore::CreateKey(const std::string& key) {
  // Every ancestor exists too, as in a tree of keys.
  for (auto p = key.find('\\'); p != std::string::npos; p = key.find('\\', p + 1)) keys_[key.substr(0, p)];
  keys_[key];
  Save();
}

// Takes the key and everything below it. The added backslash keeps neighbours apart: deleting
// "A\B" removes "A\B\C" but not "A\BC". Erasing yields the next iterator, so only the other branch
// advances.
bool RegistryStore::DeleteKey(const std::string& key) {
  bool found = false;
  for (auto it = keys_.begin(); it != keys_.end();) {
    if (it->first == key || it->first.rfind(key + "\\", 0) == 0) {
      it = keys_.erase(it);
      found = true;
    } else {
      ++it;
    }
  }
  Save();
  return found;
}

bool RegistryStore::ValueExists(const std::string& key, const std::string& name) const {
  const auto it = keys_.find(key);
  return it != keys_.end() && it->second.count(name) > 0;
}

// Looks up with find, so reading creates nothing. A missing key, a missing value and a stored
// empty value all read as empty; ValueExists tells them apart.
std::string RegistryStore::Read(const std::string& key, const std::string& name) const {
  const auto it = keys_.find(key);
  if (it == keys_.end()) return {};
  const auto v = it->second.find(name);
  return v == it->second.end() ? std::string() : v->second;
}

// The key must exist already; TRegistry::OpenKey creates it when asked to.
void RegistryStore::Write(const std::string& key, const std::string& name, const std::string& value) {
  if (!keys_.count(key)) throw ERegistryException("Failed to set data for '" + name + "'");
  auto& values = keys_[key];
  const auto earlier = values.find(name);
  // A copy, because the assignment below overwrites the old value; no copy means that the name was
  // new and must be erased again on failure.
  const std::optional<std::string> kept =
      earlier == values.end() ? std::nullopt : std::optional<std::string>(earlier->second);
  values[name] = value;
  if (Save()) return;
  // A value the file did not take is not written: the store goes back to what
  // the file holds, and the caller hears of it as the class library reports it.
  if (kept) values[name] = *kept;
  else values.erase(name);
  throw ERegistryException("Failed to set data for '" + name + "'");
}

// With "HKEY_CURRENT_USER\Software" open, "App" gives "HKEY_CURRENT_USER\Software\App", while
// "\App" starts again at the root and gives "HKEY_CURRENT_USER\App". An empty key gives the root
// itself, even while a key is open. RootKey plays no part in a relative name.
std::string TRegistry::Full(const String& key) const {
  const char* root = RootKey == HKEY_CLASSES_ROOT   ? "HKEY_CLASSES_ROOT"
                     : RootKey == HKEY_CURRENT_USER ? "HKEY_CURRENT_USER"
                                                    : "HKEY_LOCAL_MACHINE";
  std::string k = key;
  while (!k.empty() && k.front() == '\\') k.erase(0, 1);
  if (open_ && !key.empty() && key.front() != '\\') {
    return current_ + (k.empty() ? "" : "\\" + k);
  }
  return std::string(root) + (k.empty() ? "" : "\\" + k);
}

// A name without a leading backslash is taken below the key already open, so a second call without
// CloseKey goes deeper. When the key is missing and may not be created, the earlier key stays
// open.
bool TRegistry::OpenKey(const String& key, bool can_create) {
  const std::string full = Full(key);
  auto& store = RegistryStore::Instance();
  if (!store.KeyExists(full)) {
    if (!can_create) return false;
    store.CreateKey(full);
  }
  current_ = full;
  open_ = true;
  return true;
}

bool TRegistry::KeyExists(const String& key) const { return RegistryStore::Instance().KeyExists(Full(key)); }

// Does not close the open key. If that key was among those deleted, reads give empty strings and
// WriteString raises until it is created again.
bool TRegistry::DeleteKey(const String& key) { return RegistryStore::Instance().DeleteKey(Full(key)); }

bool TRegistry::ValueExists(const String& name) const {
  return open_ && RegistryStore::Instance().ValueExists(current_, name);
}

String TRegistry::ReadString(const String& name) const {
  return open_ ? RegistryStore::Instance().Read(current_, name) : String();
}

void TRegistry::WriteString(const String& name, const String& value) {
  if (!open_) throw ERegistryException("Failed to set data for '" + name + "'");
  RegistryStore::Instance().Write(current_, name, value);
}

}  // namespace quenvar
