// Qt widgetset: whether a display can be used, found out before Qt is started,
// since Qt aborts the process when none of the platforms it tries comes up.
// Qt tries Wayland when WAYLAND_DISPLAY is set (or the session says Wayland), then
// X11 when DISPLAY is set, or exactly the platforms QT_QPA_PLATFORM lists.
#include <QByteArray>
#include <QDir>
#include <QLibraryInfo>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/qt/qt_internal.h"
#include "platform/qt/qt_widgetset.h"

namespace quenvar::qtws {

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The probe's X connection, held until Qt has its own: an X server resets when
// its last client leaves, and Qt's connection would race with that reset.
struct XProbe {
  void* library = nullptr;
  void* connection = nullptr;
  void (*disconnect)(void*) = nullptr;

  void Release() {
    if (connection) disconnect(connection);
    if (library) dlclose(library);
    *this = {};
  }
};
XProbe g_x_probe;

// Opens a connection as Qt's X11 platform does (libxcb reads DISPLAY and the
// X authority); the library is loaded here only when a probe needs it.
bool XServerAnswers() {
  g_x_probe.Release();
  void* xcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
  if (!xcb) return false;
  using Connect = void* (*)(const char*, int*);
  using HasError = int (*)(void*);
  auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
  auto has_error = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
  g_x_probe.library = xcb;
  g_x_probe.disconnect = reinterpret_cast<void (*)(void*)>(dlsym(xcb, "xcb_disconnect"));
  if (!connect || !has_error || !g_x_probe.disconnect) {
    g_x_probe.Release();
    return false;
  }
  // xcb_connect returns an object in an error state rather than null; it must be freed too.
  g_x_probe.connection = connect(nullptr, nullptr);
  const bool answers = g_x_probe.connection && has_error(g_x_probe.connection) == 0;
  if (!answers) g_x_probe.Release();
  return answers;
}

// A compositor listens on $XDG_RUNTIME_DIR/$WAYLAND_DISPLAY (or the absolute
// path WAYLAND_DISPLAY names); WAYLAND_SOCKET hands over a connected socket.
bool CompositorAnswers() {
  if (!Env("WAYLAND_SOCKET").empty()) return true;
  std::string name = Env("WAYLAND_DISPLAY");
  if (name.empty()) name = "wayland-0";
  std::string path = name;
  if (name.front() != '/') {
    const std::string runtime = Env("XDG_RUNTIME_DIR");
    if (runtime.empty()) return false;
    path = runtime + "/" + name;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  path.copy(address.sun_path, path.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool answers = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return answers;
}

// Qt's Wayland platform ships apart from Qt itself (qt6-wayland on Debian).
bool WaylandPlatformInstalled() {
  QStringList folders = QString::fromLocal8Bit(qgetenv("QT_PLUGIN_PATH")).split(u':', Qt::SkipEmptyParts);
  folders << QLibraryInfo::path(QLibraryInfo::PluginsPath);
  for (QString& folder : folders) folder += QStringLiteral("/platforms");
  if (const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !own.isEmpty()) folders << own;
  for (const QString& folder : folders) {
    if (!QDir(folder).entryList({QStringLiteral("libqwayland-*.so")}, QDir::Files).isEmpty()) return true;
  }
  return false;
}

// Empty when X11 can be used, else why not.
std::string X11Problem() {
  const std::string display = Env("DISPLAY");
  if (display.empty()) return "DISPLAY is not set";
  if (!XServerAnswers()) return "DISPLAY=" + display + " names no running server";
  return "";
}

// Empty when Wayland can be used, else why not. Without WAYLAND_DISPLAY the
// client library looks for "wayland-0".
std::string WaylandProblem() {
  if (!CompositorAnswers()) {
    const std::string display = Env("WAYLAND_DISPLAY");
    return display.empty() ? "WAYLAND_DISPLAY is not set" : "WAYLAND_DISPLAY=" + display + " names no running compositor";
  }
  if (!WaylandPlatformInstalled()) return "Qt's Wayland platform is not installed";
  return "";
}

DisplayExit g_display_exit = nullptr;
QtMessageHandler g_previous_handler = nullptr;

// Qt's last word before its abort when no platform starts: exit as the program asks instead.
void PlatformFailureHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg && message.contains(QStringLiteral("no Qt platform plugin could be initialized"))) {
    const std::string platform = Env("QT_QPA_PLATFORM");
    g_display_exit(platform.empty() ? "no Qt platform starts here"
                                    : "QT_QPA_PLATFORM=" + platform + " names no Qt platform that starts here");
  }
  if (g_previous_handler) g_previous_handler(type, context, message);
  else std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

}  // namespace

std::string DisplayProblem() {
  const QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
  if (platforms.isEmpty()) {
    const std::string x11 = X11Problem();
    if (x11.empty()) return "";
    const bool wayland_tried = qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || Env("XDG_SESSION_TYPE") == "wayland";
    if (!wayland_tried) return x11;
    const std::string wayland = WaylandProblem();
    return wayland.empty() ? "" : wayland + ", and " + x11;
  }
  // "wayland;xcb" tries each in turn; "vnc:size=800x600" passes options to one.
  std::string problems;
  for (const QByteArray& entry : platforms.split(';')) {
    const QByteArray name = entry.split(':').first();
    std::string problem;
    if (name == "xcb") problem = X11Problem();
    else if (name.startsWith("wayland")) problem = WaylandProblem();
    // Any other platform (offscreen, vnc, eglfs, ...) is Qt's to start or refuse.
    if (problem.empty()) return "";
    problems += (problems.empty() ? "" : ", and ") + problem;
  }
  return "QT_QPA_PLATFORM=" + platforms.toStdString() + ", but " + problems;
}

PlatformFailureExit::PlatformFailureExit(DisplayExit exit) : active_(exit != nullptr) {
  if (!active_) return;
  g_display_exit = exit;
  g_previous_handler = qInstallMessageHandler(PlatformFailureHandler);
}

PlatformFailureExit::~PlatformFailureExit() {
  if (active_) qInstallMessageHandler(g_previous_handler);
  g_x_probe.Release();
}

}  // namespace quenvar::qtws
