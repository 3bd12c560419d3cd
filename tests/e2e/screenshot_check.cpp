// End-to-end check of a screenshot (binary PPM): the screen's size, and most of
// it covered by a window rather than the black root of Xvfb.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: screenshot_check <file.ppm> <width> <height>\n");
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
  return 0;
}
