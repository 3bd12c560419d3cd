// Class-library layer: the registry class over a key store of our own. The
// store lives in memory; the program points it at a file so that keys persist.
#pragma once

#include <map>
#include <string>

#include "platform/vcl/sysutils.h"

namespace quenvar {

enum class HKEY { ClassesRoot, CurrentUser, LocalMachine };
constexpr HKEY HKEY_CLASSES_ROOT = HKEY::ClassesRoot;
constexpr HKEY HKEY_CURRENT_USER = HKEY::CurrentUser;
constexpr HKEY HKEY_LOCAL_MACHINE = HKEY::LocalMachine;

class RegistryStore {
 public:
  static RegistryStore& Instance();
  // Loads the keys from `path` and saves every change there; empty: memory only.
  // A value the file cannot take raises ERegistryException and is not kept.
  void SetFile(const std::string& path);
  void Clear();

  bool KeyExists(const std::string& key) const;
  void CreateKey(const std::string& key);
  bool DeleteKey(const std::string& key);
  bool ValueExists(const std::string& key, const std::string& name) const;
  std::string Read(const std::string& key, const std::string& name) const;
  void Write(const std::string& key, const std::string& name, const std::string& value);

 private:
  // False when the file could not be written.
  bool Save() const;
  std::string file_;
  std::map<std::string, std::map<std::string, std::string>> keys_;
};

class TRegistry {
 public:
  HKEY RootKey = HKEY_CURRENT_USER;
  bool OpenKey(const String& key, bool can_create);
  void CloseKey() { current_.clear(); open_ = false; }
  bool KeyExists(const String& key) const;
  bool DeleteKey(const String& key);
  bool ValueExists(const String& name) const;
  String ReadString(const String& name) const;
  void WriteString(const String& name, const String& value);
  const String& CurrentPath() const { return current_; }

 private:
  std::string Full(const String& key) const;
  String current_;
  bool open_ = false;
};

}  // namespace quenvar
