// Qt widgetset: the list box peer, a virtual view over the list's own rows.
// The model reads rows on demand and every row has the same size, so a million
// rows cost one model reset; notifications of a burst of changes are coalesced.
// A row is handed to the view cut to what its width can show, and clipped
// there without elision: the style lays out (shapes) the whole text it gets,
// twice to elide it, and a listing row can be 40,000 characters long.
#include <QAbstractListModel>
#include <QFontMetrics>
#include <QListView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

#include "platform/qt/qt_peers.h"

namespace quenvar::qtws {

namespace {

class SourceModel final : public QAbstractListModel {
 public:
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : count_; }

  QVariant data(const QModelIndex& index, int role) const override {
    const int row = index.row();
    if (role == Qt::DisplayRole) {
      // The source may already be shorter than the count shown until the next sync.
      if (!source_ || row < 0 || row >= source_->Count()) return {};
      return Shown(source_->Item(row));
    }
    if (role == Qt::SizeHintRole) return QSize(row_width_, row_height_);
    return {};
  }

  void SetSource(const ws::ListSource* source) { source_ = source; }
  int Count() const { return count_; }
  int SourceCount() const { return source_ ? source_->Count() : 0; }

  // Brings the model in step with the source: a reset when the count changed,
  // otherwise a repaint of the rows.
  void Sync() {
    const int n = source_ ? source_->Count() : 0;
    if (n != count_) {
      beginResetModel();
      count_ = n;
      endResetModel();
    } else if (n > 0) {
      emit dataChanged(index(0), index(n - 1), {Qt::DisplayRole});
    }
  }

  void SetRowSize(int width, int height) {
    if (width == row_width_ && height == row_height_) return;
    row_width_ = width;
    row_height_ = height;
    beginResetModel();
    endResetModel();
  }
  int RowWidth() const { return row_width_; }

  // The most characters a row can show; the rest is never drawn.
  void SetShownLength(int characters) {
    if (characters == shown_length_) return;
    shown_length_ = characters;
    if (count_ > 0) emit dataChanged(index(0), index(count_ - 1), {Qt::DisplayRole});
  }

 private:
  QString Shown(const std::string& row) const {
    // A list box draws a row on one line; the line breaks that a record's
    // title carries take no room there.
    if (row.find_first_of("\r\n") != std::string::npos) {
      std::string one_line;
      one_line.reserve(row.size());
      for (char c : row) {
        if (c != '\r' && c != '\n') one_line += c;
      }
      return Cut(one_line);
    }
    return Cut(row);
  }

  QString Cut(const std::string& row) const {
    const auto limit = static_cast<std::size_t>(shown_length_);
    if (row.size() <= limit) return ToQ(row);
    // A character takes at most 4 bytes: the cut keeps `limit` whole ones.
    QString text = ToQ(row.substr(0, 4 * limit));
    text.truncate(Utf16Index(text, shown_length_));
    return text;
  }

  const ws::ListSource* source_ = nullptr;
  int count_ = 0;
  int row_width_ = 1, row_height_ = 13;
  int shown_length_ = 1 << 20;
};

class ListPeerImpl final : public QtControl, public ws::ListPeer {
 public:
  ListPeerImpl(QWidget* parent, ws::PeerListener* listener) : QtControl(new QListView(parent), listener) {
    fills_background_ = true;
    view()->setUniformItemSizes(true);
    // The class library's list clips a long row at its edge, without an elision mark.
    view()->setTextElideMode(Qt::ElideNone);
    view()->setSelectionMode(QAbstractItemView::SingleSelection);
    view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view()->setModel(&model_);
    Watch(view()->viewport());
    Connect();
  }

  ~ListPeerImpl() override {
    // The view goes before the model it shows.
    listener_ = nullptr;
    if (widget_) {
      TeardownScope teardown;
      delete widget_.data();
    }
  }

  void SetSource(const ws::ListSource* source) override {
    UpdateLock lock(updating_);
    model_.SetSource(source);
    Flush();
  }

  void ItemsChanged() override {
    dirty_ = true;
    if (flush_posted_ || !widget_) return;
    flush_posted_ = true;
    QTimer::singleShot(0, view(), [this] {
      flush_posted_ = false;
      UpdateLock lock(updating_);
      Flush();
    });
  }

  void SetItemIndex(int index) override {
    if (!widget_) return;
    UpdateLock lock(updating_);
    if (index >= model_.Count()) Flush();
    if (index == index_ && !dirty_) return;
    index_ = index;
    if (index < 0 || index >= model_.Count()) {
      view()->selectionModel()->clear();
      return;
    }
    const QModelIndex at = model_.index(index);
    view()->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    view()->scrollTo(at);
  }

  void SetHorizontalExtent(int pixels) override {
    extent_ = pixels;
    ApplyRowSize();
  }

  void SetBounds(const ws::Rect& r) override {
    QtControl::SetBounds(r);
    ApplyShownLength();
  }

  void SetFont(const ws::FontDesc& font) override {
    QtControl::SetFont(font);
    // Rows are drawn as the class library's list draws them, glyph after glyph
    // without kerning or ligatures, which spares shaping every row on every paint.
    QFont plain = view()->font();
    plain.setStyleStrategy(QFont::StyleStrategy(plain.styleStrategy() | QFont::PreferNoShaping));
    view()->setFont(plain);
    ApplyRowSize();
  }

 private:
  QListView* view() const { return static_cast<QListView*>(widget_.data()); }

  void Connect() {
    // Selection changes come from the mouse and the keyboard; a click on the
    // row already selected is a click too, as it is in the class library.
    QObject::connect(view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                     [this](const QModelIndex& current) {
                       if (updating_ > 0) return;
                       index_ = current.isValid() ? current.row() : -1;
                       changed_by_press_ = true;
                       const int row = index_;
                       Send([&](ws::PeerListener& l) { l.UserItemSelected(row); });
                     });
    QObject::connect(view(), &QListView::pressed, this, [this](const QModelIndex&) { pressed_ = true; });
    QObject::connect(view(), &QListView::clicked, this, [this](const QModelIndex& at) {
      const bool repeat = pressed_ && !changed_by_press_;
      pressed_ = changed_by_press_ = false;
      if (!repeat || !at.isValid()) return;
      const int row = at.row();
      Send([&](ws::PeerListener& l) { l.UserItemSelected(row); });
    });
  }

  void Flush() {
    if (!widget_) return;
    dirty_ = false;
    const int before = model_.Count();
    if (rows_unmeasured_) ApplyRowSize();
    model_.Sync();
    if (shown_unknown_) ApplyShownLength();
    if (model_.Count() != before) {
      // A reset drops the selection: show the class library's again.
      if (index_ >= 0 && index_ < model_.Count()) {
        const QModelIndex at = model_.index(index_);
        view()->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
      } else {
        index_ = -1;
      }
    }
  }

  // Rows are measured once there are rows: a window's lists start empty, and
  // measuring loads the list's font, which an empty list never draws.
  void ApplyRowSize() {
    if (!widget_) return;
    narrowest_ = 0;
    rows_unmeasured_ = model_.SourceCount() == 0 && model_.Count() == 0;
    if (rows_unmeasured_) return;
    UpdateLock lock(updating_);
    const QFontMetrics metrics(view()->font());
    model_.SetRowSize(std::max(1, extent_), std::max(13, metrics.height()));
    ApplyShownLength();
    if (index_ >= 0 && index_ < model_.Count()) {
      view()->selectionModel()->setCurrentIndex(model_.index(index_), QItemSelectionModel::ClearAndSelect);
    }
  }

  // Measured once there are rows too: it loads the glyphs of every printable character.
  void ApplyShownLength() {
    if (!widget_) return;
    shown_unknown_ = model_.Count() == 0;
    if (shown_unknown_) return;
    if (narrowest_ == 0) {
      // The narrowest printable character sets how many can fit.
      const QFontMetrics metrics(view()->font());
      narrowest_ = metrics.horizontalAdvance(QChar(' '));
      for (char16_t c = 0x21; c < 0x7F; ++c) narrowest_ = std::min(narrowest_, metrics.horizontalAdvance(QChar(c)));
    }
    const int width = std::max(extent_, view()->width());
    model_.SetShownLength(width / std::max(1, narrowest_) + 2);
  }

  SourceModel model_;
  int index_ = -1;
  int extent_ = 0;
  int narrowest_ = 0;  // 0 until measured
  bool shown_unknown_ = true;
  bool rows_unmeasured_ = true;
  bool dirty_ = false, flush_posted_ = false;
  bool pressed_ = false, changed_by_press_ = false;
};

}  // namespace

std::unique_ptr<ws::ControlPeer> CreateListPeer(const ws::PeerRequest& request, QWidget* parent) {
  auto peer = std::make_unique<ListPeerImpl>(parent, request.listener);
  peer->Widget()->setObjectName(ToQ(request.name));
  return peer;
}

}  // namespace quenvar::qtws
