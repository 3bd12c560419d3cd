// Qt widgetset: the application object, the factory of peers, images, the
// clipboard, the screen, the printer and the event loop.
#include "platform/qt/qt_widgetset.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDesktopServices>
#include <QImage>
#include <QImageReader>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QScreen>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_internal.h"
#include "platform/qt/qt_paint_device.h"
#include "platform/qt/qt_peers.h"
#include "platform/vcl/forms.h"

namespace quenvar::qtws {

namespace {

// As close to the start of the process as a library gets: its static initialisation.
const auto kProcessStart = std::chrono::steady_clock::now();
int g_teardown = 0;
bool g_first_paint_seen = false;
bool g_paint_workers_limited = false;

// The format a picture's first bytes announce, read with that format's reader
// alone: left to guess, Qt loads every image plugin it has to ask each one first.
QImage ReadPicture(const std::string& bytes) {
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const char* format = bytes.starts_with("\x89PNG\r\n\x1a\n") ? "png" : bytes.starts_with("BM") ? "bmp" : nullptr;
  if (format) {
    reader.setFormat(format);
    reader.setAutoDetectImageFormat(false);
  }
  return reader.read();
}

bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value && std::string(value) != "0";
}

// What the user does to the windows, whether it comes from the window system,
// is posted, or is made by Qt from such input (shortcuts, context menus). A
// move with no button down only moves the hover, and enter and leave only
// redraw it; code closes windows without a spontaneous close event.
bool IsUserInput(const QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::DragEnter:
    case QEvent::Drop:
      return true;
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseMove:
      return static_cast<const QMouseEvent&>(event).buttons() != Qt::NoButton;
    case QEvent::Close:
      return event.spontaneous();
    default:
      return false;
  }
}

// Installed on the application while it is busy: user input is eaten. While a
// modal dialog of the widgetset runs, everything passes; Qt itself keeps the
// windows behind it from input.
class InputDiscarder final : public QObject {
 public:
  int modal_depth = 0;

  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (modal_depth > 0 || !IsUserInput(*event)) return false;
    // A taken override claims the key, so that no shortcut fires for it; an
    // ignored close leaves the window open.
    if (event->type() == QEvent::ShortcutOverride) event->accept();
    if (event->type() == QEvent::Close || event->type() == QEvent::DragEnter) event->ignore();
    return true;
  }
};

class QtWidgetset final : public ws::Widgetset {
 public:
  explicit QtWidgetset(std::unique_ptr<QApplication> app) : app_(std::move(app)) {
    if (const char* pdf = std::getenv("QUENVAR_PRINT_PDF"); pdf && *pdf) pdf_path_ = pdf;
  }

  ~QtWidgetset() override {
    if (busy_) {
      qApp->removeEventFilter(&discarder_);
      QApplication::restoreOverrideCursor();
    }
    printer_.reset();
  }

  void SetPrintToPdf(const std::string& path) {
    pdf_path_ = path;
    documents_ = 0;
  }

  std::unique_ptr<ws::FormPeer> CreateForm(const std::string& name, ws::PeerListener* listener, bool) override {
    return CreateFormPeer(name, listener);
  }

  std::unique_ptr<ws::ControlPeer> CreateControl(const ws::PeerRequest& request) override {
    return CreateControlPeer(request);
  }

  void* ContainerOf(ws::ControlPeer* peer) override {
    auto* control = dynamic_cast<QtControl*>(peer);
    return control ? control->Container() : nullptr;
  }

  std::unique_ptr<ws::PaintDevice> CreateImage(int width, int height) override {
    return std::make_unique<QtImageDevice>(width, height);
  }

  std::unique_ptr<ws::PaintDevice> LoadImage(const std::string& bytes) override {
    QImage image = ReadPicture(bytes);
    if (image.isNull()) return nullptr;
    return std::make_unique<QtImageDevice>(std::move(image));
  }

  void SetBusy(bool busy) override {
    if (busy == busy_) return;
    if (busy) {
      qApp->installEventFilter(&discarder_);
      QApplication::setOverrideCursor(Qt::WaitCursor);
      busy_ = true;
      return;
    }
    TakePendingInput();
    qApp->removeEventFilter(&discarder_);
    QApplication::restoreOverrideCursor();
    busy_ = false;
  }

  int MessageBox(const ws::MessageRequest& request) override {
    return Modal([&] { return RunMessageBox(request); });
  }
  bool FileDialog(ws::FileDialogRequest& request) override {
    return Modal([&] { return RunFileDialog(request); });
  }
  bool PrintDialog(ws::PrintDialogRequest& request) override {
    // Each print dialog starts a print action: the documents after it count from 1.
    documents_ = 0;
    return Modal([&] { return RunPrintDialog(Printer(), request); });
  }
  bool FontDialog(ws::FontDialogRequest& request) override {
    return Modal([&] { return RunFontDialog(request); });
  }

  void Print(const ws::PrintJob& job) override {
    ++documents_;
    if (pdf_path_.empty()) {
      PrintDocumentOn(Printer(), job, documents_);
      return;
    }
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(NumberedFileName(ToQ(pdf_path_), documents_));
    PrintJobOn(pdf, job);
  }

  std::string ClipboardText() override { return FromQ(QGuiApplication::clipboard()->text()); }
  void SetClipboardText(const std::string& text) override { QGuiApplication::clipboard()->setText(ToQ(text)); }

  ws::Size ScreenSize() override {
    const auto* screen = QGuiApplication::primaryScreen();
    if (!screen) return {0, 0};
    const QRect r = screen->geometry();
    return {r.width(), r.height()};
  }

  void PopupMenu(const std::vector<ws::MenuItemDesc>& items, ws::ControlPeer* anchor, int x, int y) override {
    auto* control = dynamic_cast<QtControl*>(anchor);
    QWidget* widget = control ? control->Widget() : nullptr;
    auto* menu = new QMenu(widget);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    FillMenu(menu, items);
    menu->popup(widget ? widget->mapToGlobal(QPoint(x, y)) : QPoint(x, y));
  }

  bool OpenUrl(const std::string& url) override { return QDesktopServices::openUrl(QUrl::fromUserInput(ToQ(url))); }

  void Run() override {
    if (!quit_requested_) QApplication::exec();
    quit_requested_ = false;
  }

  void Quit() override {
    // Quit may come before the loop runs (a window closed while starting up).
    quit_requested_ = true;
    QCoreApplication::quit();
  }

  void ProcessMessages() override { QCoreApplication::processEvents(); }
  void Post(std::function<void()> task) override { QTimer::singleShot(0, qApp, std::move(task)); }
  void ProcessMessagesExceptInput() override {
    // While busy the input is taken in as well, and eaten, rather than kept for later.
    QCoreApplication::processEvents(busy_ ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
  }

 private:
  // The input that came while busy reaches the filter and goes no further.
  static void TakePendingInput() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

  // A dialog shown while busy: what came before it is dropped, then it takes
  // the user's input under the arrow until it closes.
  template <class Run>
  auto Modal(Run run) -> decltype(run()) {
    if (!busy_) return run();
    TakePendingInput();
    ++discarder_.modal_depth;
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    struct Done {
      InputDiscarder& discarder;
      ~Done() {
        QApplication::restoreOverrideCursor();
        --discarder.modal_depth;
      }
    } done{discarder_};
    return run();
  }

  // The printer of the print dialog, kept so that the next print goes where the
  // user chose (a CUPS printer or a PDF file).
  QPrinter& Printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
  }

  std::unique_ptr<QApplication> app_;  // null when the application object existed before
  std::unique_ptr<QPrinter> printer_;
  std::string pdf_path_;
  int documents_ = 0;  // printed since the last print dialog (or SetPrintToPdf)
  InputDiscarder discarder_;
  bool busy_ = false;
  bool quit_requested_ = false;
};

void SaveScreenshot(QWidget* window, const QString& path) {
  QPixmap shot;
  // On X11 the screen itself is taken, so what a user would see is what is saved.
  if (QGuiApplication::platformName() == u"xcb" && window->screen()) {
    shot = window->screen()->grabWindow(0);
  } else {
    shot = window->grab();
  }
  if (!shot.save(path)) std::fprintf(stderr, "quenvar: cannot save the screenshot %s\n", path.toLocal8Bit().constData());
}

}  // namespace

QFont ToQFont(const ws::FontDesc& desc) {
  QFont font(ToQ(desc.name));
  font.setPixelSize(std::max(1, desc.height));
  font.setBold(desc.bold);
  font.setItalic(desc.italic);
  font.setUnderline(desc.underline);
  font.setStrikeOut(desc.strikeout);
  // A fixed-pitch face keeps a fixed-pitch fallback (columns of printed listings).
  if (desc.name.find("Courier") != std::string::npos || desc.name.find("Mono") != std::string::npos) {
    font.setStyleHint(QFont::TypeWriter);
  }
  return font;
}

QString ToQLines(const std::string& text) {
  QString q = ToQ(text);
  if (text.find('\r') == std::string::npos) return q;
  QChar* d = q.data();
  const qsizetype n = q.size();
  qsizetype kept = 0;
  for (qsizetype i = 0; i < n; ++i) {
    if (d[i] != u'\r') {
      d[kept++] = d[i];
      continue;
    }
    d[kept++] = u'\n';
    if (i + 1 < n && d[i + 1] == u'\n') ++i;
  }
  q.truncate(kept);
  return q;
}

int Utf16Index(const QString& text, int chars) {
  qsizetype i = 0;
  for (int n = 0; i < text.size() && n < chars; ++n) {
    i += text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
  }
  return static_cast<int>(i);
}

int CharIndex(const QString& text, int utf16) {
  int n = 0;
  for (qsizetype i = 0; i < text.size() && i < utf16; ++n) {
    i += text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
  }
  return n;
}

void Deliver(const std::function<void()>& call) {
  if (g_teardown > 0) return;
  try {
    call();
  } catch (...) {
    // The class library's listeners catch already; this is the last wall before Qt.
    try {
      if (Application) Application->HandleException();
    } catch (...) {
    }
  }
}

TeardownScope::TeardownScope() { ++g_teardown; }
TeardownScope::~TeardownScope() { --g_teardown; }

namespace {

// Milliseconds since the kernel started this process (its start time in
// /proc/self/stat, in clock ticks since boot), so that loading the libraries
// counts too; -1 when unknown.
long long MillisecondsSinceExec() {
  std::ifstream stat("/proc/self/stat");
  std::string line;
  if (!std::getline(stat, line)) return -1;
  const auto close = line.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  // Fields after the command name start at 3 (state); the start time is field 22.
  for (int i = 3; i < 22 && fields >> field;) ++i;
  unsigned long long start_ticks = 0;
  if (!(fields >> start_ticks)) return -1;
  timespec now{};
  if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
  const long ticks = sysconf(_SC_CLK_TCK);
  if (ticks <= 0) return -1;
  const long long now_ms = static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
  return now_ms - static_cast<long long>(start_ticks * 1000 / static_cast<unsigned long long>(ticks));
}

}  // namespace

void NoteFirstPaint(QWidget* window) {
  if (g_first_paint_seen) return;
  g_first_paint_seen = true;
  if (g_paint_workers_limited) {
    // Once this paint is done, large fills may spread over every core again.
    g_paint_workers_limited = false;
    QTimer::singleShot(0, [] { QThreadPool::globalInstance()->setMaxThreadCount(QThread::idealThreadCount()); });
  }
  const auto elapsed = std::chrono::steady_clock::now() - kProcessStart;
  const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
  if (EnvSet("QUENVAR_REPORT_FIRST_PAINT")) {
    std::fprintf(stderr, "quenvar: first paint after %lld ms (%lld ms after the libraries were loaded)\n",
                 MillisecondsSinceExec(), ms);
  }
  const char* path = std::getenv("QUENVAR_SCREENSHOT");
  const bool quit = EnvSet("QUENVAR_QUIT_AFTER_FIRST_PAINT");
  if ((!path || !*path) && !quit) return;
  const QString target = path ? QString::fromLocal8Bit(path) : QString();
  // A screenshot waits until the paint has reached the screen.
  QTimer::singleShot(target.isEmpty() ? 0 : 300, window, [window, target, quit] {
    if (!target.isEmpty()) SaveScreenshot(window, target);
    if (!quit) return;
    // The process ends here: the time measured from outside is the start up to
    // the painted window, without the windows' teardown, which a user meets
    // only when closing the program.
    std::fflush(nullptr);
    std::_Exit(0);
  });
}

std::unique_ptr<ws::Widgetset> CreateQtWidgetset(int& argc, char** argv, DisplayExit no_display) {
  std::unique_ptr<QApplication> app;
  if (!QCoreApplication::instance()) {
    // Parsing the font map and connecting to the display need nothing from each
    // other, and Qt reads fontconfig only once text is measured: both go at once.
    std::jthread font_map(UseProjectFontMap);
    // The windows keep their menus, as the original's do: asking the desktop
    // for a global menu bar would open a D-Bus session at start for nothing.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    {
      const PlatformFailureExit guard(no_display);
      app = std::make_unique<QApplication>(argc, argv);
    }
    font_map.join();
    QApplication::setStyle(CreateProgramStyle());
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    QApplication::setFont(font);
    // Qt's raster engine hands every fill of more than about a hundred spans
    // (gradients, scroll bars, gradient text) to its global thread pool. Until
    // the first window has painted, one worker takes them, rather than a
    // thread started per core for the few hundred small fills of the start.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    g_paint_workers_limited = true;
  }
  return std::make_unique<QtWidgetset>(std::move(app));
}

void SetPrintToPdf(ws::Widgetset& widgetset, const std::string& path) {
  if (auto* qt = dynamic_cast<QtWidgetset*>(&widgetset)) qt->SetPrintToPdf(path);
}

}  // namespace quenvar::qtws
