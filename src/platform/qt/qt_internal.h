// Qt widgetset, internal: conversions between the widgetset's plain values and
// Qt's, and the guard that keeps exceptions and teardown noise out of Qt frames.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>
#include <string>

#include "platform/widgetset/widgetset.h"

namespace quenvar::qtws {

inline QString ToQ(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
inline std::string FromQ(const QString& text) { return text.toStdString(); }

// 0x00BBGGRR, as the class library keeps colours.
inline QColor ToQColor(ws::Color c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The layouts give a character height in pixels; a pixel size keeps it whatever
// the screen's resolution.
QFont ToQFont(const ws::FontDesc& desc);

// Character positions (code points) to and from Qt's UTF-16 positions.
int Utf16Index(const QString& text, int chars);
int CharIndex(const QString& text, int utf16);

// Runs a user event towards the class library. Exceptions never cross into Qt,
// and nothing is delivered while peers are being torn down.
void Deliver(const std::function<void()>& call);

// While alive, Deliver drops events (peers being destroyed move the focus about).
class TeardownScope {
 public:
  TeardownScope();
  ~TeardownScope();
  TeardownScope(const TeardownScope&) = delete;
  TeardownScope& operator=(const TeardownScope&) = delete;
};

// Called by forms on their first paint (screenshot and start-up figure).
void NoteFirstPaint(class QWidget* window);

}  // namespace quenvar::qtws
