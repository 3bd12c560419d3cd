// End-to-end check of a screenshot (binary PPM): the screen's size, most of it
// covered by a window rather than the black root of Xvfb, and, for each region
// given as x,y,w,h, something drawn there: a window that shows only its
// background (a blank white window) has a single colour in every region.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

struct Region {
  int x = 0, y = 0, width = 0, height = 0;
};

bool ParseRegion(const char* text, Region& r) {
  return std::sscanf(text, "%d,%d,%d,%d", &r.x, &r.y, &r.width, &r.height) == 4 && r.width > 0 && r.height > 0;
}

// Controls draw frames, texts and fills: several colours, and a share of the
// pixels away from the region's background colour.
bool ShowsControls(const std::vector<unsigned char>& pixels, int width, int height, const Region& r) {
  std::map<unsigned, long> colours;
  long total = 0;
  for (int y = r.y; y < r.y + r.height && y < height; ++y) {
    for (int x = r.x; x < r.x + r.width && x < width; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
      ++colours[(pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]];
      ++total;
    }
  }
  long background = 0;
  for (const auto& c : colours) background = std::max(background, c.second);
  const double drawn = total ? 1.0 - static_cast<double>(background) / static_cast<double>(total) : 0;
  std::printf("region %d,%d,%d,%d: %zu colours, %.1f%% off its background\n", r.x, r.y, r.width, r.height,
              colours.size(), 100 * drawn);
  return colours.size() >= 3 && drawn >= 0.01;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: screenshot_check <file.ppm> <width> <height> [x,y,w,h ...]\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::string magic;
  int width = 0, height = 0, max = 0;
  in >> magic >> width >> height >> max;
  in.get();
  if (!in || magic != "P6" || max != 255) {
    std::fprintf(stderr, "%s is not a binary 8-bit PPM\n", argv[1]);
    return 1;
  }
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
  in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
  if (!in) {
    std::fprintf(stderr, "%s is cut short\n", argv[1]);
    return 1;
  }
  if (width != std::stoi(argv[2]) || height != std::stoi(argv[3])) {
    std::fprintf(stderr, "screenshot is %dx%d, the screen %sx%s\n", width, height, argv[2], argv[3]);
    return 1;
  }
  std::size_t covered = 0;
  for (std::size_t i = 0; i < pixels.size(); i += 3) {
    if (pixels[i] | pixels[i + 1] | pixels[i + 2]) ++covered;
  }
  const double fraction = static_cast<double>(covered) / (static_cast<double>(width) * height);
  std::printf("screenshot %dx%d, %.1f%% covered by windows\n", width, height, 100 * fraction);
  // The main window opens maximised.
  if (fraction < 0.8) {
    std::fprintf(stderr, "the main window does not cover the screen\n");
    return 1;
  }
  int failures = 0;
  for (int a = 4; a < argc; ++a) {
    Region r;
    if (!ParseRegion(argv[a], r)) {
      std::fprintf(stderr, "bad region %s (x,y,w,h expected)\n", argv[a]);
      return 2;
    }
    if (!ShowsControls(pixels, width, height, r)) {
      std::fprintf(stderr, "nothing drawn in the region %s: a blank window?\n", argv[a]);
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
