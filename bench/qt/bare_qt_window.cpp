// The reference for the program's start: a bare Qt window of the main window's
// size that ends its process right after its first paint, as quenvar does with
// QUENVAR_QUIT_AFTER_FIRST_PAINT. Time both as whole processes, side by side.
#include <QApplication>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace {

class Window : public QWidget {
 protected:
  void paintEvent(QPaintEvent* event) override {
    QWidget::paintEvent(event);
    if (painted_) return;
    painted_ = true;
    QTimer::singleShot(0, [] { std::_Exit(0); });
  }

 private:
  bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Window window;
  window.setWindowTitle(QStringLiteral("Quenvar"));
  window.resize(1434, 825);
  window.show();
  return QApplication::exec();
}
