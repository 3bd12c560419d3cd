// Qt widgetset: the program's widget style, Fusion, with the menu bar's overflow
// arrows read from Qt's resources only once one is drawn.
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>

#include "platform/qt/qt_internal.h"

namespace quenvar::qtws {

namespace {

// An icon of the base style, made on its first use. A menu bar makes its
// overflow button with the arrow icon at once; reading those pictures asks
// every image plugin whether it knows the format, which loads each of them,
// for a button that shows only when the menus no longer fit.
class DeferredStyleIcon final : public QIconEngine {
 public:
  DeferredStyleIcon(const QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return Icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  QIconEngine* clone() const override { return new DeferredStyleIcon(*this); }
  QString key() const override { return QStringLiteral("quenvar.deferred"); }

 private:
  const QIcon& Icon() {
    if (!made_) {
      made_ = true;
      // Made as the menu bar asks for it: with no option, in the application's direction.
      if (style_) icon_ = style_->standardIcon(which_, nullptr, nullptr);
    }
    return icon_;
  }

  QPointer<const QStyle> style_;
  QStyle::StandardPixmap which_;
  QIcon icon_;
  bool made_ = false;
};

class ProgramStyle final : public QProxyStyle {
 public:
  ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

  QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
    if (!option && (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)) {
      return QIcon(new DeferredStyleIcon(baseStyle(), which));
    }
    return QProxyStyle::standardIcon(which, option, widget);
  }
};

}  // namespace

QStyle* CreateProgramStyle() { return new ProgramStyle; }

}  // namespace quenvar::qtws
