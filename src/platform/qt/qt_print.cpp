// Qt widgetset: printing a job on a QPrinter (a CUPS printer or a PDF file).
// Lines longer than the page wrap, anywhere if need be (sequences have no spaces);
// a line break inside a line starts a new one.
// A print action's later documents on a file printer go to numbered files beside
// the chosen one, since one window prints several documents after one dialog.
#include <cstdlib>  // defines __GLIBC__ on glibc
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <QFileInfo>
#include <QImage>
#include <QPainter>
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

}  // namespace

void PrintJobOn(QPrinter& printer, const ws::PrintJob& job) {
  const PageBufferReuse reuse;
  printer.setDocName(ToQ(job.title));
  printer.setPageOrientation(job.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  QPainter painter;
  if (!painter.begin(&printer)) throw EPrinter("Printer selected is not valid");

  const QRectF page = printer.pageRect(QPrinter::DevicePixel);
  const double width = page.width(), height = page.height();
  // The job's font is given in screen pixels (96 per inch); keep its physical size.
  ws::FontDesc desc = job.font;
  QFont font = ToQFont(desc);
  font.setPixelSize(std::max(1, static_cast<int>(desc.height * printer.logicalDpiY() / 96.0 + 0.5)));
  painter.setFont(font);
  painter.setPen(Qt::black);
  const QFontMetricsF metrics(font, &printer);

  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  double y = 0;
  bool page_has_content = false;
  const auto print_line = [&](const std::string& text) {
    QTextLayout layout(ToQ(text), font, &printer);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
    }
    layout.endLayout();
    if (layout.lineCount() == 0 || text.empty()) {
      if (page_has_content && y + metrics.lineSpacing() > height) {
        printer.newPage();
        y = 0;
      }
      y += metrics.lineSpacing();
      page_has_content = true;
      return;
    }
    for (int i = 0; i < layout.lineCount(); ++i) {
      const QTextLine line = layout.lineAt(i);
      const double h = std::max(line.height(), metrics.lineSpacing());
      if (page_has_content && y + h > height) {
        printer.newPage();
        y = 0;
      }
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
    if (page_has_content) printer.newPage();
    page_has_content = true;
    const QImage picture = ToQImage(image);
    if (picture.isNull() || picture.width() == 0 || picture.height() == 0) continue;
    const double scale = std::min(width / picture.width(), height / picture.height());
    painter.drawImage(QRectF(0, 0, picture.width() * scale, picture.height() * scale), picture);
  }
  painter.end();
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
