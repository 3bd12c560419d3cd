// The desktop's program for a document: the freedesktop MIME associations
// (desktop entries and mimeapps.list), and the widgetset's URL opener.
#include "platform/automation/document_opener.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "platform/vcl/controls.h"
#include "platform/widgetset/widgetset.h"

namespace quenvar::automation {

namespace fs = std::filesystem;

namespace {

// Holds the current opener, made on first use. It is returned by reference so that
// SetDocumentOpener can swap the slot's content.
std::shared_ptr<DocumentOpener>& OpenerSlot() {
  static std::shared_ptr<DocumentOpener> opener = std::make_shared<DesktopOpener>();
  return opener;
}

// An unset variable and an empty one both come back as an empty string, and the folder functions
// below use their defaults for either.
String Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? String(v) : String();
}

String Home() { return Env("HOME"); }

// An XDG base folder: the variable when it holds an absolute path, else the default.
String BaseFolder(const char* variable, const char* home_relative) {
  String v = Env(variable);
  if (!v.empty() && v.front() == '/') return v;
  return Home() + home_relative;
}

// A colon-separated XDG folder list; relative entries are ignored, as the XDG
// base-directory rules ask.
std::vector<String> FolderList(const char* variable, const char* fallback) {
  String v = Env(variable);
  if (v.empty()) v = fallback;
  std::vector<String> out;
  std::stringstream in(v);
  for (String item; std::getline(in, item, ':');) {
    if (!item.empty() && item.front() == '/') out.push_back(item);
  }
  return out;
}

// Drops empty pieces, so the closing ";" usual in desktop files adds no item:
// "text/plain;text/html;" gives two.
std::vector<String> SplitList(const String& value) {
  std::vector<String> out;
  std::stringstream in(value);
  for (String item; std::getline(in, item, ';');) {
    if (!item.empty()) out.push_back(item);
  }
  return out;
}

String Trim(const String& s) {
  // The "\r" is in the set so that lines ending in CR LF lose their CR, which getline leaves in
  // place.
  const auto b = s.find_first_not_of(" \t\r");
  if (b == String::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Reads an ini-style file into group -> key -> value (the first value of a key wins).
using IniFile = std::map<String, std::map<String, String>>;
// A file that cannot be opened gives an empty result, so callers treat a missing mimeapps.list as
// one without associations.
IniFile ReadIni(const fs::path& path) {
  IniFile ini;
  std::ifstream in(path);
  String group;
  for (String line; std::getline(in, line);) {
    line = Trim(line);
    if (line.empty() || line.front() == '#') continue;
    // A lone "[" fails the test of the last character, so the length is at least 2 and the
    // subtraction below cannot wrap.
    if (line.front() == '[' && line.back() == ']') {
      group = line.substr(1, line.size() - 2);
      continue;
    }
    // Splits at the first "=", so a value may hold more of them: "a=b=c" is key "a" with value
    // "b=c".
    const auto eq = line.find('=');
    if (eq == String::npos) continue;
    // A group header that appears twice adds to the same group, and emplace leaves a key already
    // there unchanged.
    ini[group].emplace(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
  }
  return ini;
}

struct DesktopEntry {
  bool hidden = false;
  std::vector<String> mime_types;
};

// The desktop entries of one applications folder, by desktop-file id (the path
// under the folder with '/' turned into '-').
void ReadEntries(const fs::path& folder, std::map<String, DesktopEntry>& entries) {
  std::error_code ec;
  // The error_code overload reports a missing or unreadable folder as false instead of throwing,
  // and the folder is skipped.
  if (!fs::is_directory(folder, ec)) return;
  for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it->path().extension() != ".desktop" || !it->is_regular_file(ec)) continue;
    // A file kde/viewer.desktop under the folder becomes the id "kde-viewer.desktop", the form in
    // which mimeapps.list names it.
    String id = fs::relative(it->path(), folder, ec).generic_string();
    for (char& c : id) c = c == '/' ? '-' : c;
    if (entries.count(id)) continue;  // an earlier folder takes precedence
    const IniFile ini = ReadIni(it->path());
    DesktopEntry entry;
    const auto group = ini.find("Desktop Entry");
    if (group != ini.end()) {
      const auto& keys = group->second;
      if (auto k = keys.find("Hidden"); k != keys.end()) entry.hidden = k->second == "true";
      if (auto k = keys.find("MimeType"); k != keys.end()) entry.mime_types = SplitList(k->second);
    }
    // Hidden entries are stored too: they occupy their id, so a user's hidden entry masks the
    // entry of the same id in a system folder read later.
    entries.emplace(std::move(id), std::move(entry));
  }
}

}  // namespace

bool DesktopHandlesMimeType(const String& mime_type) {
  // The user's folder goes first, because ReadEntries keeps the first entry it meets for an id.
  std::vector<String> data = {BaseFolder("XDG_DATA_HOME", "/.local/share")};
  for (const String& d : FolderList("XDG_DATA_DIRS", "/usr/local/share:/usr/share")) data.push_back(d);
  std::vector<String> config = {BaseFolder("XDG_CONFIG_HOME", "/.config")};
  for (const String& d : FolderList("XDG_CONFIG_DIRS", "/etc/xdg")) config.push_back(d);

  std::map<String, DesktopEntry> entries;
  for (const String& d : data) ReadEntries(fs::path(d) / "applications", entries);

  // Both sets are filled from all the lists before they are compared, so the order of the lists
  // does not matter: a removal in one outweighs an addition in another and the entry's own
  // MimeType line.
  std::set<String> candidates, removed;
  for (const auto& [id, entry] : entries) {
    for (const String& m : entry.mime_types) {
      if (m == mime_type) candidates.insert(id);
    }
  }
  std::vector<fs::path> lists;
  for (const String& d : config) lists.push_back(fs::path(d) / "mimeapps.list");
  for (const String& d : data) lists.push_back(fs::path(d) / "applications" / "mimeapps.list");
  for (const fs::path& list : lists) {
    const IniFile ini = ReadIni(list);
    for (const char* group : {"Default Applications", "Added Associations", "Removed Associations"}) {
      const auto g = ini.find(group);
      if (g == ini.end()) continue;
      const auto k = g->second.find(mime_type);
      if (k == g->second.end()) continue;
      for (const String& id : SplitList(k->second)) {
        (String(group) == "Removed Associations" ? removed : candidates).insert(id);
      }
    }
  }
  // An id named only in mimeapps.list counts only when its desktop file was found above, so a
  // leftover association of an uninstalled program gives no match.
  for (const String& id : candidates) {
    const auto e = entries.find(id);
    if (e != entries.end() && !e->second.hidden && !removed.count(id)) return true;
  }
  return false;
}

// The folders are read again on each call, so a program installed meanwhile is noticed.
bool DesktopOpener::CanOpen(const String& mime_type) { return DesktopHandlesMimeType(mime_type); }

bool DesktopOpener::Open(const String& path) {
  ws::Widgetset* widgetset = CurrentWidgetset();
  // Without a widgetset there is nothing to start a program with, and the result is false.
  return widgetset && widgetset->OpenUrl(FileUrl(path));
}

std::shared_ptr<DocumentOpener> SetDocumentOpener(std::shared_ptr<DocumentOpener> opener) {
  // Null is replaced before the swap, so the slot does not become empty and callers need no null
  // check.
  if (!opener) opener = std::make_shared<DesktopOpener>();
  // After the swap `opener` holds the previous one, which the caller can pass back later to
  // restore it.
  std::swap(OpenerSlot(), opener);
  return opener;
}

// Returns a shared owner: a running session keeps the opener it took even when another is put in
// place.
std::shared_ptr<DocumentOpener> CurrentDocumentOpener() { return OpenerSlot(); }

// Only builds the path; Session::AddBook creates the folder.
String WorkbookFolder() { return BaseFolder("XDG_CACHE_HOME", "/.cache") + "/quenvar"; }

String FileUrl(const String& path) {
  static const char* kHex = "0123456789ABCDEF";
  String url = "file://";
  // The bytes are taken as unsigned so that c >> 4 stays within 0 to 15 for UTF-8 bytes too. A
  // space (0x20) becomes "%20" and "é" (C3 A9) becomes "%C3%A9"; "/" stays as the path separator.
  for (const unsigned char c : path) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  return url;
}

}  // namespace quenvar::automation
