// The "Excel.Application" stand-in over libxlsxwriter (constant-memory mode).
#include "platform/automation/excel_application.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/automation/document_opener.h"

namespace quenvar::automation {

namespace {

using Kind = Variant::Kind;

// Ignores case for ASCII letters only and does not depend on the locale, so "visible" and
// "Visible" name the same member.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Being noreturn, it can stand as the last statement of the Invoke methods, which then need no
// return value there. This relies on OleError not returning.
[[noreturn]] void UnknownName(std::string_view object, std::string_view name) {
  OleError("Unknown name: " + String(object) + "." + String(name));
}

// Asks for the exact number of arguments; it runs before the callers index into args.
void ExpectArgs(std::span<const Variant> args, std::size_t count, std::string_view name) {
  if (args.size() != count) OleError("Invalid number of parameters: " + String(name));
}

// Checks UTF-8 and counts characters; invalid bytes become U+FFFD in `fixed`
// (left empty when the text was valid).
std::size_t CheckUtf8(const String& text, String& fixed) {
  std::size_t characters = 0;
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  // `copied` marks the first byte of the text not yet taken over into `fixed`; valid stretches are
  // copied only when an invalid byte is met.
  std::size_t i = 0, copied = 0;
  while (i < n) {
    const unsigned char c = s[i];
    std::size_t len = 0;
    std::uint32_t cp = 0;
    // The lead byte gives the length and the first bits of the value. A stray continuation byte,
    // or one from 0xF8 up, matches no case and leaves len at 0, which is invalid.
    if (c < 0x80) len = 1, cp = c;
    else if ((c & 0xE0) == 0xC0) len = 2, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0) len = 3, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0) len = 4, cp = c & 0x07;
    // A sequence cut off by the end of the text is invalid; this test also keeps the loop below
    // from reading past the end.
    bool ok = len > 0 && i + len <= n;
    for (std::size_t k = 1; ok && k < len; ++k) {
      ok = (s[i + k] & 0xC0) == 0x80;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are invalid too.
    if (ok && len > 1) {
      // The smallest value for each length, indexed by len: C0 80 decodes to 0, below 0x80, and is
      // refused.
      static const std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
      ok = cp >= kMin[len] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
    }
    if (!ok) {
      fixed.append(text, copied, i - copied);
      fixed += "\xEF\xBF\xBD";
      // Only one byte is replaced and decoding resumes at the next, so valid text right after a
      // bad byte is kept. For "A", 0xFF, "B" the result is "A", U+FFFD, "B", counted as three
      // characters.
      len = 1;
      copied = i + 1;
    }
    i += len;
    ++characters;
  }
  // Any replacement has made `fixed` non-empty, so this adds the rest after the last bad byte;
  // valid text is not copied at all.
  if (!fixed.empty()) fixed.append(text, copied, String::npos);
  return characters;
}

// libxlsxwriter, opened with the first spreadsheet program: linked, it and the
// compression and cryptography libraries it needs would load with every start.
struct XlsxWriter {
  // decltype takes the signatures from the library's header without calling the functions, so the
  // pointers match the declarations and create no link dependency.
  decltype(&::workbook_new_opt) workbook_new_opt = nullptr;
  decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
  decltype(&::workbook_close) workbook_close = nullptr;
  decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
  decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
  decltype(&::worksheet_write_boolean) worksheet_write_boolean = nullptr;
  decltype(&::lxw_strerror) lxw_strerror = nullptr;
  String failure;  // why it could not be opened; empty when it was
};

// Looks up one function and deduces its pointer type from the field passed in. The first missing
// name is kept as the failure; later ones do not replace it.
template <class F>
void Bind(void* library, const char* name, F& function, String& failure) {
  function = reinterpret_cast<F>(dlsym(library, name));
  if (!function && failure.empty()) failure = String(QUENVAR_XLSXWRITER_LIBRARY) + " has no " + name;
}

// Opened once and kept for the rest of the process.
const XlsxWriter& Xlsx() {
  // The result of the first call is final: a failed load is remembered too, and later calls report
  // the same failure without another try.
  static const XlsxWriter xlsx = [] {
    XlsxWriter x;
    // RTLD_NOW resolves the library's symbols here, so an unresolved one shows up as a load
    // failure and not in the middle of an export. RTLD_LOCAL keeps its symbols out of the lookup
    // for other libraries.
    void* library = dlopen(QUENVAR_XLSXWRITER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      // The text is copied into a String at once, since dlerror's buffer can be overwritten by a
      // later call.
      const char* why = dlerror();
      x.failure = why ? why : QUENVAR_XLSXWRITER_LIBRARY " cannot be opened";
      return x;
    }
    Bind(library, "workbook_new_opt", x.workbook_new_opt, x.failure);
    Bind(library, "workbook_add_worksheet", x.workbook_add_worksheet, x.failure);
    Bind(library, "workbook_close", x.workbook_close, x.failure);
    Bind(library, "worksheet_write_string", x.worksheet_write_string, x.failure);
    Bind(library, "worksheet_write_number", x.worksheet_write_number, x.failure);
    Bind(library, "worksheet_write_boolean", x.worksheet_write_boolean, x.failure);
    Bind(library, "lxw_strerror", x.lxw_strerror, x.failure);
    return x;
  }();
  return xlsx;
}

struct Session;

// The worksheet pointer belongs to the workbook and is freed with it by workbook_close. The check
// for a released session at the start of each Invoke keeps it from being used afterwards.
struct Sheet {
  lxw_worksheet* worksheet = nullptr;
  String name;
  long long row = 0;  // the lowest row still writable (0-based)
};

// Shared by the session and the automation objects that refer to it. `workbook` is valid from
// AddBook until Session::Release closes it.
struct Book {
  lxw_workbook* workbook = nullptr;
  String path, folder;  // folder: the temporary files of constant-memory mode
  std::vector<std::shared_ptr<Sheet>> sheets;

  std::shared_ptr<Sheet> AddSheet() {
    auto sheet = std::make_shared<Sheet>();
    // Names follow the creation order, starting with "Sheet1".
    sheet->name = "Sheet" + std::to_string(sheets.size() + 1);
    sheet->worksheet = Xlsx().workbook_add_worksheet(workbook, sheet->name.c_str());
    if (!sheet->worksheet) OleError("The worksheet could not be added");
    // Added only after the library has made the worksheet, so the list holds no sheet with a null
    // pointer.
    sheets.push_back(sheet);
    return sheet;
  }
};

// One running spreadsheet program: its workbooks until it is released.
struct Session {
  // Taken once when the session is created, so the opener asked about .xlsx files is also the one
  // that gets the saved workbooks.
  std::shared_ptr<DocumentOpener> opener;
  bool visible = false, display_alerts = true, released = false;
  std::vector<std::shared_ptr<Book>> books;

  void CheckRunning() const {
    if (released) OleError("The automation server has been released");
  }

  // Makes the folder, reserves a file name, opens the workbook on it and gives it a first sheet.
  // Each step that fails raises, so a returned book is ready for writing.
  std::shared_ptr<Book> AddBook() {
    auto book = std::make_shared<Book>();
    book->folder = WorkbookFolder();
    // An existing folder is not an error for create_directories; only a real failure sets the
    // code.
    std::error_code ec;
    std::filesystem::create_directories(book->folder, ec);
    if (ec) OleError("The folder " + book->folder + " could not be made: " + ec.message());
    book->path = ReserveName(book->folder);
    lxw_workbook_options options{};
    // In this mode a row is flushed to a temporary file once a later row is begun. That keeps
    // memory low for large exports, and it is why CellsObject::Write refuses to go back to an
    // earlier row.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = book->folder.data();
    book->workbook = Xlsx().workbook_new_opt(book->path.c_str(), &options);
    // ReserveName has already created an empty file, which has to go when no workbook will fill
    // it.
    if (!book->workbook) {
      ::unlink(book->path.c_str());
      OleError("The workbook " + book->path + " could not be made");
    }
    books.push_back(book);  // closed with the session, even when the sheet fails
    // A new book starts with one sheet, so Worksheets.Item(1) works right after Workbooks.Add.
    book->AddSheet();
    return book;
  }

  // A new file of its own, so that no earlier export is overwritten.
  static String ReserveName(const String& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    for (int n = 1;; ++n) {
      // The first try has no number; when that name exists, n = 2 gives the same stamp followed by
      // "-2". This separates exports made within one second.
      String path = folder + "/quenvar-" + stamp + (n > 1 ? "-" + std::to_string(n) : "") + ".xlsx";
      // O_EXCL makes the check and the creation one step, so two processes cannot reserve the same
      // name.
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      if (fd >= 0) {
        ::close(fd);
        return path;
      }
      // Only an existing file is worth another number. Any other error, such as a missing
      // permission, would come back for each name, and the limit on n ends the search in any case.
      if (errno != EEXIST || n > 10000) OleError("The workbook " + path + " could not be made: " + std::strerror(errno));
    }
  }

  // Saves every workbook, then shows the saved ones when the program is visible.
  // Raises the first failure when `raise` is set; otherwise the failures are lost
  // (the release during an error that is already on its way out).
  void Release(bool raise) {
    // The application object calls this again from its destructor after an explicit release; the
    // second call does nothing.
    if (released) return;
    // Set before the work, so that when OleError below raises, the destructor's call does not
    // close the workbooks a second time.
    released = true;
    String failure;
    std::vector<String> saved;
    for (const auto& book : books) {
      // The file is written here. One failed save does not stop the loop, so the other workbooks
      // are still saved.
      const lxw_error error = Xlsx().workbook_close(book->workbook);
      // workbook_close has freed the workbook, so the pointer is cleared.
      book->workbook = nullptr;
      if (error == LXW_NO_ERROR) {
        saved.push_back(book->path);
        continue;
      }
      // What a failed save wrote (the reserved empty file at least) is no workbook.
      ::unlink(book->path.c_str());
      if (failure.empty()) failure = "The workbook " + book->path + " could not be saved: " + Xlsx().lxw_strerror(error);
    }
    // Documents are opened only after each workbook has been closed, so the program finds complete
    // files.
    if (visible) {
      for (const String& path : saved) {
        // Open stands first in the condition, so it is called for each saved file even when a
        // failure is already recorded.
        if (!opener->Open(path) && failure.empty()) {
          failure = "The workbook was saved as " + path + ", but the program for .xlsx files could not be started";
        }
      }
    }
    // The destructor passes false because an exception leaving it would end the process.
    if (raise && !failure.empty()) OleError(failure);
  }
};

// Stands for two things: with row_ at -1 for the cells of the whole sheet, where only Item works,
// and otherwise for one cell, where only setting Value works. Item on the first kind returns an
// object of the second.
class CellsObject final : public Dispatch {
 public:
  CellsObject(std::shared_ptr<Session> session, std::shared_ptr<Sheet> sheet, long long row = -1, long long col = -1)
      : session_(std::move(session)), sheet_(std::move(sheet)), row_(row), col_(col) {}

  Variant Invoke(Kind kind, std::string_view name, std::span<const Variant> args) override {
    session_->CheckRunning();
    if (row_ < 0 && SameName(name, "Item") && kind != Kind::PropertyPut) {
      ExpectArgs(args, 2, name);
      const long long row = args[0].AsInteger(), col = args[1].AsInteger();
      // The range is checked before the numbers are stored, because Write later casts them to the
      // library's narrower row and column types.
      if (row < 1 || row > kSheetRows || col < 1 || col > kSheetColumns) {
        OleError("Cells.Item(" + std::to_string(row) + ", " + std::to_string(col) + ") lies outside the worksheet");
      }
      // Automation counts from 1 and the library from 0: Item(2, 3) becomes row 1, column 2.
      return Variant(std::make_shared<CellsObject>(session_, sheet_, row - 1, col - 1));
    }
    // A cell can be written but not read back: reading Value ends in the unknown name error.
    if (row_ >= 0 && SameName(name, "Value") && kind == Kind::PropertyPut) {
      ExpectArgs(args, 1, name);
      Write(args[0]);
      return {};
    }
    UnknownName("Range", name);
  }

 private:
  void Write(const Variant& value) {
    // Cells of the current row may come in any column order, but an earlier row is refused. The
    // message counts from 1: with row_ 4 and the sheet at row 7 it names rows 5 and 8.
    if (row_ < sheet_->row) {
      OleError("Cells are written row by row: row " + std::to_string(row_ + 1) + " comes after row " +
               std::to_string(sheet_->row + 1));
    }
    const auto row = static_cast<lxw_row_t>(row_);
    const auto col = static_cast<lxw_col_t>(col_);
    lxw_error error = LXW_NO_ERROR;
    if (value.IsEmpty()) {
      // An empty value leaves the cell untouched and does not move the sheet's current row
      // forward.
      return;
    } else if (value.IsObject()) {
      OleError("Type mismatch: a cell's value cannot be an object");
    } else if (value.IsString()) {
      const String& text = value.AsString();
      String fixed;
      const std::size_t characters = CheckUtf8(text, fixed);
      // The limit applies to characters, not bytes, so ten characters of three bytes each count as
      // 10.
      if (characters > static_cast<std::size_t>(kCellCharacters)) {
        OleError("A cell holds at most " + std::to_string(kCellCharacters) + " characters; this text has " +
                 std::to_string(characters));
      }
      // `fixed` is filled only when bytes had to be replaced; otherwise the original text is
      // passed on without a copy.
      error = Xlsx().worksheet_write_string(sheet_->worksheet, row, col, fixed.empty() ? text.c_str() : fixed.c_str(), nullptr);
    } else if (value.IsBool()) {
      error = Xlsx().worksheet_write_boolean(sheet_->worksheet, row, col, value.AsBool(), nullptr);
    } else {
      error = Xlsx().worksheet_write_number(sheet_->worksheet, row, col, value.AsDouble(), nullptr);
    }
    if (error != LXW_NO_ERROR) OleError(String("The cell could not be written: ") + Xlsx().lxw_strerror(error));
    // Moves forward only after a successful write, so a failed one does not close the rows before
    // it.
    sheet_->row = row_;
  }

  std::shared_ptr<Session> session_;
  std::shared_ptr<Sheet> sheet_;
  long long row_, col_;  // -1: every cell of the sheet
};

class WorksheetObject final : public Dispatch {
 public:
  WorksheetObject(std::shared_ptr<Session> session, std::shared_ptr<Sheet> sheet)
      : session_(std::move(session)), sheet_(std::move(sheet)) {}
  // Lets Worksheets.Add see which sheet an argument stands for.
  const std::shared_ptr<Sheet>& sheet() const { return sheet_; }

  Variant Invoke(Kind kind, std::string_view name, std::span<const Variant> args) override {
    session_->CheckRunning();
    if (kind != Kind::PropertyPut && SameName(name, "Cells")) {
      ExpectArgs(args, 0, name);
      // Without a row and column the new object takes -1 for both and stands for the whole sheet.
      return Variant(std::make_shared<CellsObject>(session_, sheet_));
    }
    if (kind != Kind::PropertyPut && SameName(name, "Name")) return Variant(sheet_->name);
    UnknownName("Worksheet", name);
  }

 private:
  std::shared_ptr<Session> session_;
  std::shared_ptr<Sheet> sheet_;
};

class WorksheetsObject final : public Dispatch {
 public:
  WorksheetsObject(std::shared_ptr<Session> session, std::shared_ptr<Book> book)
      : session_(std::move(session)), book_(std::move(book)) {}

  Variant Invoke(Kind kind, std::string_view name, std::span<const Variant> args) override {
    session_->CheckRunning();
    auto& sheets = book_->sheets;
    if (kind != Kind::PropertyPut && SameName(name, "Item")) {
      ExpectArgs(args, 1, name);
      const long long i = args[0].AsInteger();
      // The index counts from 1, and the check keeps the subtraction below within the list.
      if (i < 1 || i > static_cast<long long>(sheets.size())) OleError("Worksheets.Item: invalid index");
      return Variant(std::make_shared<WorksheetObject>(session_, sheets[static_cast<std::size_t>(i - 1)]));
    }
    if (kind != Kind::PropertyPut && SameName(name, "Count")) return Variant(static_cast<long long>(sheets.size()));
    if (kind == Kind::Method && SameName(name, "Add")) {
      // Add(Before, After): sheets are written one after another, so a new one
      // can only follow the last.
      if (args.size() > 2 || (!args.empty() && !args[0].IsEmpty())) {
        OleError("Worksheets.Add: a new worksheet can only follow the last one");
      }
      if (args.size() == 2 && !args[1].IsEmpty()) {
        // An object of another class gives null here and ends in the same error as a wrong sheet.
        auto* after = dynamic_cast<WorksheetObject*>(args[1].AsObject());
        // Compares the shared Sheet, not the wrapper, since each Item call makes a new
        // WorksheetObject. A sheet of another workbook fails the test too.
        if (!after || after->sheet() != sheets.back()) {
          OleError("Worksheets.Add: a new worksheet can only follow the last one");
        }
      }
      return Variant(std::make_shared<WorksheetObject>(session_, book_->AddSheet()));
    }
    UnknownName("Worksheets", name);
  }

 private:
  std::shared_ptr<Session> session_;
  std::shared_ptr<Book> book_;
};

class WorkbookObject final : public Dispatch {
 public:
  WorkbookObject(std::shared_ptr<Session> session, std::shared_ptr<Book> book)
      : session_(std::move(session)), book_(std::move(book)) {}

  Variant Invoke(Kind kind, std::string_view name, std::span<const Variant> args) override {
    session_->CheckRunning();
    if (kind != Kind::PropertyPut && SameName(name, "Worksheets")) {
      ExpectArgs(args, 0, name);
      return Variant(std::make_shared<WorksheetsObject>(session_, book_));
    }
    // The path is known from the moment the book is added, but the finished workbook is there only
    // after the session's release.
    if (kind != Kind::PropertyPut && SameName(name, "FullName")) return Variant(book_->path);
    UnknownName("Workbook", name);
  }

 private:
  std::shared_ptr<Session> session_;
  std::shared_ptr<Book> book_;
};

class WorkbooksObject final : public Dispatch {
 public:
  explicit WorkbooksObject(std::shared_ptr<Session> session) : session_(std::move(session)) {}

  Variant Invoke(Kind kind, std::string_view name, std::span<const Variant> args) override {
    session_->CheckRunning();
    auto& books = session_->books;
    if (kind == Kind::Method && SameName(name, "Add")) {
      ExpectArgs(args, 0, name);
      // AddBook raises on failure, so a wrapper is made only for a book that has its first sheet.
      return Variant(std::make_shared<WorkbookObject>(session_, session_->AddBook()));
    }
    if (kind != Kind::PropertyPut && SameName(name, "Item")) {
      ExpectArgs(args, 1, name);
      const long long i = args[0].AsInteger();
      if (i < 1 || i > static_cast<long long>(books.size())) OleError("Workbooks.Item: invalid index");
      return Variant(std::make_shared<WorkbookObject>(session_, books[static_cast<std::size_t>(i - 1)]));
    }
    if (kind != Kind::PropertyPut && SameName(name, "Count")) return Variant(static_cast<long long>(books.size()));
    UnknownName("Workbooks", name);
  }

 private:
  std::shared_ptr<Session> session_;
};

// The root object, which decides when the session ends: the other objects share the session, but
// only this class calls its Release.
class ApplicationObject final : public Dispatch {
 public:
  explicit ApplicationObject(std::shared_ptr<Session> session) : session_(std::move(session)) {}
  // Released without Clear (an error on its way out): the cells written so far
  // are still saved and shown.
  ~ApplicationObject() override { session_->Release(false); }

  Variant Invoke(Kind kind, std::string_view name, std::span<const Variant> args) override {
    session_->CheckRunning();
    // The flags come before the tests on kind because Flag itself tells reading from writing.
    if (SameName(name, "Visible")) return Flag(session_->visible, kind, name, args);
    if (SameName(name, "DisplayAlerts")) return Flag(session_->display_alerts, kind, name, args);
    if (kind != Kind::PropertyPut && SameName(name, "Workbooks")) {
      ExpectArgs(args, 0, name);
      return Variant(std::make_shared<WorkbooksObject>(session_));
    }
    UnknownName("Application", name);
  }

  // The explicit release reports a failed save or start to the caller, unlike the one in the
  // destructor.
  void Release() override { session_->Release(true); }

 private:
  // Takes the flag by reference, so one function reads and sets both properties; a method call on
  // either is an unknown name.
  static Variant Flag(bool& flag, Kind kind, std::string_view name, std::span<const Variant> args) {
    if (kind == Kind::PropertyPut) {
      ExpectArgs(args, 1, name);
      flag = args[0].AsBool();
      return {};
    }
    if (kind == Kind::PropertyGet) return Variant(flag);
    UnknownName("Application", name);
  }

  std::shared_ptr<Session> session_;
};

}  // namespace

std::shared_ptr<Dispatch> CreateExcelApplication() {
  // A writer that cannot be loaded is reported here, before a session exists or a file is made.
  if (const String& failure = Xlsx().failure; !failure.empty()) {
    OleError("Invalid class string: the workbook writer cannot be loaded (" + failure + ")");
  }
  auto session = std::make_shared<Session>();
  session->opener = CurrentDocumentOpener();
  // Asked before any export begins, so the user does not wait for a workbook that no program could
  // show.
  if (!session->opener->CanOpen(kXlsxMimeType)) {
    OleError("Invalid class string: no program of the desktop opens .xlsx files");
  }
  // From here on the application object governs the session. On the error paths above the session
  // has no workbooks yet, so dropping it needs no release.
  return std::make_shared<ApplicationObject>(std::move(session));
}

}  // namespace quenvar::automation
