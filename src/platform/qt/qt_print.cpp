// Qt widgetset: printing a job on a QPrinter (a CUPS printer or a PDF file).
// Lines longer than the page wrap, anywhere if need be (sequences have no spaces);
// a line break inside a line starts a new one.
// A print action's later documents on a file printer go to numbered files beside
// the chosen one, since one window prints several documents after one dialog.
#include <cstdlib>  // defines __GLIBC__ on glibc
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextLayout>

#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_internal.h"
#include "platform/qt/qt_paint_device.h"
#include "platform/vcl/sysutils.h"

namespace quenvar::qtws {

namespace {

QImage ToQImage(const ws::PrintJob::Image& image) {
  QImage out(image.width, image.height, QImage::Format_RGB32);
  if (image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
    out.fill(Qt::white);
    return out;
  }
  for (int y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < image.width; ++x) row[x] = image.pixels[static_cast<std::size_t>(y) * image.width + x];
  }
  return out;
}

// Qt's PDF engine takes two 10 MB buffers for every page it compresses. With
// glibc's defaults each is mapped, or taken from the heap top and trimmed,
// anew, which costs more than the page itself: for the job the allocator keeps
// them, and gives the memory back afterwards.
class PageBufferReuse {
 public:
  PageBufferReuse() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
  }
  ~PageBufferReuse() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 128 << 10);
    mallopt(M_TRIM_THRESHOLD, 128 << 10);
    malloc_trim(0);
#endif
  }
  PageBufferReuse(const PageBufferReuse&) = delete;
  PageBufferReuse& operator=(const PageBufferReuse&) = delete;
};

// The file a PDF is written to, with the reason of its first failure kept:
// Qt's PDF engine ignores the results of its writes, and a QFile forgets a
// failure when it closes, or reports a short write without a reason.
class PdfFile final : public QIODevice {
 public:
  explicit PdfFile(const QString& path) {
    fd_ = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) error_ = errno;
    else QIODevice::open(QIODevice::WriteOnly);
  }
  ~PdfFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  PdfFile(const PdfFile&) = delete;
  PdfFile& operator=(const PdfFile&) = delete;

  // Writes what is left and closes the file; the errno of the first failure, or 0.
  int Finish() {
    Drain();
    if (fd_ >= 0 && ::close(fd_) != 0 && error_ == 0) error_ = errno;
    fd_ = -1;
    QIODevice::close();
    return error_;
  }
  int Error() const { return error_; }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 length) override {
    if (error_ != 0) return -1;
    pending_.append(data, static_cast<std::size_t>(length));
    if (pending_.size() >= kChunk) Drain();
    return error_ != 0 ? -1 : length;
  }

 private:
  static constexpr std::size_t kChunk = 1 << 16;

  void Drain() {
    for (std::size_t done = 0; error_ == 0 && done < pending_.size();) {
      const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) error_ = errno;
      else done += static_cast<std::size_t>(n);
    }
    pending_.clear();
  }

  int fd_ = -1;
  int error_ = 0;
  std::string pending_;
};

// A rich edit prints within the printer's printable area. A PDF has none, and
// Qt's default border of 10 points (3.5 mm) is cut off by many printers; the
// border a laser printer cannot print, 1/6 inch, keeps a printed PDF whole and
// still fits a report row of 84 characters in the main window's font across A4.
constexpr double kUnprintableBorder = 12.0;  // points

QPageLayout PrintableLayout(QPageLayout layout) {
  layout.setUnits(QPageLayout::Point);
  const QMarginsF m = layout.margins();
  const auto at_least = [](double v) { return std::max(v, kUnprintableBorder); };
  layout.setMargins(QMarginsF(at_least(m.left()), at_least(m.top()), at_least(m.right()), at_least(m.bottom())));
  return layout;
}

// Lays the job out on the device, page after page; false when the device
// refused a new page.
bool PaintJob(QPainter& painter, QPaintDevice& device, const QRectF& page, const std::function<bool()>& new_page,
              const ws::PrintJob& job, bool grayscale) {
  const double width = page.width(), height = page.height();
  // The job's font is given in screen pixels (96 per inch); keep its physical size.
  ws::FontDesc desc = job.font;
  QFont font = ToQFont(desc);
  font.setPixelSize(std::max(1, static_cast<int>(desc.height * device.logicalDpiY() / 96.0 + 0.5)));
  painter.setFont(font);
  painter.setPen(Qt::black);
  const QFontMetricsF metrics(font, &device);

  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  double y = 0;
  bool page_has_content = false, pages_ok = true;
  const auto next_page = [&] {
    pages_ok = new_page() && pages_ok;
    y = 0;
  };
  const auto print_line = [&](const std::string& text) {
    QTextLayout layout(ToQ(text), font, &device);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
    }
    layout.endLayout();
    if (layout.lineCount() == 0 || text.empty()) {
      if (page_has_content && y + metrics.lineSpacing() > height) next_page();
      y += metrics.lineSpacing();
      page_has_content = true;
      return;
    }
    for (int i = 0; i < layout.lineCount(); ++i) {
      const QTextLine line = layout.lineAt(i);
      const double h = std::max(line.height(), metrics.lineSpacing());
      if (page_has_content && y + h > height) next_page();
      line.draw(&painter, QPointF(-line.x(), y - line.y()));
      y += h;
      page_has_content = true;
    }
  };
  // A line break inside a line (a result row names its record on a line of its
  // own) starts a new line on paper, as the rich edit shows it.
  for (const auto& text : job.lines) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t brk = text.find_first_of("\r\n", start);
      if (brk == std::string::npos) break;
      print_line(text.substr(start, brk - start));
      start = brk + (text.compare(brk, 2, "\r\n") == 0 ? 2 : 1);
    }
    print_line(start == 0 ? text : text.substr(start));
  }

  for (const auto& image : job.images) {
    if (page_has_content) next_page();
    page_has_content = true;
    QImage picture = ToQImage(image);
    if (picture.isNull() || picture.width() == 0 || picture.height() == 0) continue;
    if (grayscale) picture = picture.convertToFormat(QImage::Format_Grayscale8);
    const double scale = std::min(width / picture.width(), height / picture.height());
    painter.drawImage(QRectF(0, 0, picture.width() * scale, picture.height() * scale), picture);
  }
  return pages_ok;
}

[[noreturn]] void FileFailed(const QString& path, const std::string& reason) {
  throw EPrinter("The document could not be written to \"" + FromQ(path) + "\": " + reason);
}

// A printer that writes a file: the PDF goes through a file of our own, so that
// a full disk is a failure and not a truncated document. What was written of a
// failed document is removed (a device such as /dev/full is left alone).
void PrintToFile(QPrinter& printer, const QString& path, const ws::PrintJob& job) {
  PdfFile file(path);
  if (file.Error() != 0) FileFailed(path, std::strerror(file.Error()));
  const auto remove_written = [&] {
    file.Finish();
    const QFileInfo written(path);
    if (written.isFile()) QFile::remove(written.canonicalFilePath());
  };
  std::string failure;
  try {
    QPdfWriter writer(&file);
    writer.setTitle(printer.docName());
    writer.setCreator(printer.creator());
    writer.setPdfVersion(printer.pdfVersion());
    writer.setResolution(printer.resolution());
    writer.setPageLayout(printer.pageLayout());
    QPainter painter;
    if (!painter.begin(&writer)) {
      failure = "the PDF could not be started";
    } else {
      const QRectF page = writer.pageLayout().paintRectPixels(writer.resolution());
      const bool pages_ok = PaintJob(painter, writer, page, [&] { return writer.newPage(); }, job,
                                     printer.colorMode() == QPrinter::GrayScale);
      if (!painter.end() || !pages_ok) failure = "the PDF could not be finished";
    }
  } catch (...) {
    remove_written();
    throw;
  }
  // A failed write explains a PDF that could not be finished.
  if (const int error = file.Finish()) failure = std::strerror(error);
  if (failure.empty()) return;
  remove_written();
  FileFailed(path, failure);
}

}  // namespace

void PrintJobOn(QPrinter& printer, const ws::PrintJob& job) {
  const PageBufferReuse reuse;
  printer.setDocName(ToQ(job.title));
  printer.setPageOrientation(job.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer.setPageLayout(PrintableLayout(printer.pageLayout()));
  const QString file = printer.outputFileName();
  if (!file.isEmpty()) {
    PrintToFile(printer, file, job);
    return;
  }
  QPainter painter;
  if (!painter.begin(&printer)) throw EPrinter("Printer selected is not valid");
  const bool pages_ok = PaintJob(painter, printer, printer.pageRect(QPrinter::DevicePixel),
                                 [&] { return printer.newPage(); }, job, false);
  const bool ended = painter.end();
  const QPrinter::PrinterState state = printer.printerState();
  if (!pages_ok || !ended || state == QPrinter::Error || state == QPrinter::Aborted) {
    throw EPrinter("The document could not be printed on " + FromQ(printer.printerName()));
  }
}

QString NumberedFileName(const QString& chosen, int document) {
  if (document <= 1) return chosen;
  const QString number = u'-' + QString::number(document);
  const QFileInfo info(chosen);
  const QString name = info.fileName();
  // The extension starts at the last dot of the name, not at a leading one (".pdf" is a name).
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot <= 0) return chosen + number;
  const qsizetype at = chosen.size() - (name.size() - dot);
  return chosen.left(at) + number + chosen.mid(at);
}

void PrintDocumentOn(QPrinter& printer, const ws::PrintJob& job, int document) {
  const QString chosen = printer.outputFileName();
  if (chosen.isEmpty() || document <= 1) {
    PrintJobOn(printer, job);
    return;
  }
  // The dialog shows the printer's file next time: put the chosen one back, even on failure.
  struct Restore {
    QPrinter& printer;
    const QString& name;
    ~Restore() { printer.setOutputFileName(name); }
  } restore{printer, chosen};
  printer.setOutputFileName(NumberedFileName(chosen, document));
  PrintJobOn(printer, job);
}

}  // namespace quenvar::qtws
