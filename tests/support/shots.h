// Test support: images a desktop test writes for a person to look at. With
// QUENVAR_SHOT_DIR set, WriteShot saves the image there as <name>.ppm; without
// it nothing is written.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/widgetset/widgetset.h"

namespace quenvar::testing {

inline void WriteShot(const ws::PaintDevice& image, const std::string& name) {
  const char* dir = std::getenv("QUENVAR_SHOT_DIR");
  if (!dir) return;
  const auto size = image.Extent();
  std::ofstream out(std::string(dir) + "/" + name + ".ppm", std::ios::binary);
  out << "P6\n" << size.width << ' ' << size.height << "\n255\n";
  for (const std::uint32_t argb : image.Pixels()) {
    const char rgb[3] = {static_cast<char>(argb >> 16), static_cast<char>(argb >> 8), static_cast<char>(argb)};
    out.write(rgb, 3);
  }
}

}  // namespace quenvar::testing
