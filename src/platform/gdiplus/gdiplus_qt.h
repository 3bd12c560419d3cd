// GDI+ layer, private: the Qt side shared by the raster device and decoding.
#pragma once

#include <QImage>
#include <QRect>
#include <QTransform>

#include "platform/gdiplus/gdiplus_objects.h"

namespace quenvar::gdip {

// A QGuiApplication for fonts: the running one, or an offscreen one of our own
// when none runs. False when a non-GUI application is in the way.
bool EnsureGui();

// Shades a path gradient in software for the device pixels of box (device space,
// to_device mapping world to device). The image is premultiplied ARGB, box-sized;
// pixels outside the gradient's path hold its boundary colours.
QImage ShadePathGradient(const GpPathGradient& brush, const QTransform& to_device, const QRect& box);

// Premultiplies an 0xAARRGGBB colour.
inline std::uint32_t Premultiply(ARGB c) {
  const std::uint32_t a = c >> 24;
  if (a == 255) return c;
  if (a == 0) return 0;
  auto mul = [a](std::uint32_t v) { return (v * a + 127) / 255; };
  return a << 24 | mul((c >> 16) & 0xFF) << 16 | mul((c >> 8) & 0xFF) << 8 | mul(c & 0xFF);
}

}  // namespace quenvar::gdip
