// How a saved document reaches the user: the desktop's program for its type.
// The spreadsheet stand-in asks the current opener whether anything opens
// .xlsx files before it starts, and hands it each workbook it saves. Tests put
// an opener of their own in place, so that no desktop program ever starts.
#pragma once

#include <memory>

#include "platform/vcl/sysutils.h"

namespace quenvar::automation {

inline constexpr const char* kXlsxMimeType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

class DocumentOpener {
 public:
  virtual ~DocumentOpener() = default;
  // Whether a program of the desktop opens files of this MIME type.
  virtual bool CanOpen(const String& mime_type) = 0;
  // Hands the file to that program; false when it could not be started.
  virtual bool Open(const String& path) = 0;
};

// The desktop's own: the freedesktop MIME associations say whether a program
// exists; the widgetset's URL opener (xdg-open, or Qt's desktop services) starts it.
class DesktopOpener final : public DocumentOpener {
 public:
  bool CanOpen(const String& mime_type) override;
  bool Open(const String& path) override;
};

// Puts `opener` in place (null: the desktop's again) and returns the one before.
std::shared_ptr<DocumentOpener> SetDocumentOpener(std::shared_ptr<DocumentOpener> opener);
std::shared_ptr<DocumentOpener> CurrentDocumentOpener();

// Whether a desktop entry of the XDG data folders handles the type, as the
// environment names them (XDG_DATA_HOME, XDG_DATA_DIRS, XDG_CONFIG_HOME,
// XDG_CONFIG_DIRS): an entry listing it, or one that mimeapps.list adds or makes
// the default, unless mimeapps.list removes it or the entry is hidden.
bool DesktopHandlesMimeType(const String& mime_type);

// The folder exported workbooks are saved in: $XDG_CACHE_HOME/quenvar, or
// ~/.cache/quenvar when that is unset or not absolute.
String WorkbookFolder();

// "file://" and the absolute path, percent-encoded.
String FileUrl(const String& path);

}  // namespace quenvar::automation
