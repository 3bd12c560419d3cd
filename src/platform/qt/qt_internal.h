// Qt widgetset, internal: conversions between the widgetset's plain values and
// Qt's, and the guard that keeps exceptions and teardown noise out of Qt frames.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStyle>

#include <functional>
#include <string>

#include "platform/qt/qt_widgetset.h"
#include "platform/widgetset/widgetset.h"

namespace quenvar::qtws {

inline QString ToQ(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
inline std::string FromQ(const QString& text) { return text.toStdString(); }
// A memo's text with each line break (CR LF, a lone CR or a lone LF) made "\n"
// in the converted string's own buffer: no "\n" copy of a megabyte text first.
QString ToQLines(const std::string& text);

// 0x00BBGGRR, as the class library keeps colours.
inline QColor ToQColor(ws::Color c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The layouts give a character height in pixels; a pixel size keeps it whatever
// the screen's resolution.
QFont ToQFont(const ws::FontDesc& desc);

// The program's widget style: Fusion, whose frames draw the classic small sizes
// (21-pixel edits, 40-pixel toggles) unclipped.
QStyle* CreateProgramStyle();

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

// Spans the creation of the application object. While alive, Qt's fatal error for
// "no platform could start" calls `exit` (with the reason) instead of aborting; a
// null `exit` leaves Qt's own handling. At its end it lets go of the X connection
// that DisplayProblem kept open for Qt's sake.
class PlatformFailureExit {
 public:
  explicit PlatformFailureExit(DisplayExit exit);
  ~PlatformFailureExit();
  PlatformFailureExit(const PlatformFailureExit&) = delete;
  PlatformFailureExit& operator=(const PlatformFailureExit&) = delete;

 private:
  bool active_;
};

// Makes the project's font map fontconfig's configuration, before Qt reads it.
void UseProjectFontMap();

// Called by forms on their first paint (screenshot and start-up figure).
void NoteFirstPaint(class QWidget* window);

}  // namespace quenvar::qtws
