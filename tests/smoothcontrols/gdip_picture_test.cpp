// Tests of TGDIPPicture: the byte store, loading, assignment, notifications,
// corrupt images and drawing. The images are a 6 x 4 pattern (images/).
#include "smoothcontrols/gdip_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/gdiplus/raster_device.h"
#include "smoothcontrols/gdip_fill.h"
#include "support/headless_fixture.h"
#include "support/mapped_files.h"

namespace quenvar::testing {
namespace {

std::string ImageBytes(const std::string& name) {
  std::ifstream in(std::string(QUENVAR_TEST_IMAGES) + "/" + name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  EXPECT_FALSE(out.str().empty()) << name;
  return out.str();
}

// What a picture sent, in order: "change", "clear".
struct Log {
  explicit Log(TGDIPPicture& p) {
    p.OnChange = [this](TObject*) { text += "change;"; };
    p.OnClear = [this](TObject*) { text += "clear;"; };
  }
  std::string text;
};

class TempFile {
 public:
  TempFile(const std::string& name, const std::string& bytes)
      : path_(std::filesystem::temp_directory_path() / ("quenvar_picture_" + std::to_string(::getpid()) + "_" + name)) {
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~TempFile() { std::filesystem::remove(path_); }
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

const char* const kImages[] = {"pattern.bmp", "pattern_top_down.bmp", "pattern_core.bmp", "pattern.png",
                               "pattern.gif", "pattern.jpg",          "pattern_progressive.jpg"};

TEST(GDIPPictureTest, LoadFromStreamTakesEveryFormat) {
  for (const char* name : kImages) {
    SCOPED_TRACE(name);
    TGDIPPicture p;
    EXPECT_TRUE(p.Empty());
    Log log(p);
    const std::string bytes = ImageBytes(name);
    std::istringstream in(bytes);
    in.seekg(5);  // the whole stream is taken, from its start
    p.LoadFromStream(&in);
    EXPECT_FALSE(p.Empty());
    EXPECT_EQ(p.Width(), 6);
    EXPECT_EQ(p.Height(), 4);
    EXPECT_EQ(p.Data(), bytes);
    EXPECT_EQ(log.text, "change;");
    std::ostringstream out;
    p.SaveToStream(&out);
    EXPECT_EQ(out.str(), bytes);
  }
}

// Each format is read by its own reader: asked to guess, Qt would load every
// image plugin there is first, which start-up pays for with the windows' pictures.
TEST(GDIPPictureTest, LoadingAFormatLoadsNoOtherFormatsPlugin) {
  const struct {
    const char* name;
    const char* plugin;  // the one image plugin that may come with it
  } rows[] = {{"pattern.png", ""}, {"pattern.bmp", ""}, {"pattern.gif", "libqgif"}, {"pattern.jpg", "libqjpeg"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto before = MappedFiles("/imageformats/");
    TGDIPPicture p;
    const std::string bytes = ImageBytes(row.name);
    std::istringstream in(bytes);
    p.LoadFromStream(&in);
    EXPECT_EQ(p.Width(), 6);
    for (const auto& file : MappedFiles("/imageformats/")) {
      const bool allowed = before.count(file) > 0 || (*row.plugin && file.find(row.plugin) != std::string::npos);
      EXPECT_TRUE(allowed) << file;
    }
  }
}

TEST(GDIPPictureTest, NothingToLoadChangesNothing) {
  TGDIPPicture p;
  std::istringstream png(ImageBytes("pattern.png"));
  p.LoadFromStream(&png);
  Log log(p);
  std::istringstream empty;
  p.LoadFromStream(&empty);
  p.LoadFromStream(nullptr);
  p.ReadData(&empty);
  EXPECT_EQ(log.text, "");
  EXPECT_FALSE(p.Empty());
  EXPECT_EQ(p.Width(), 6);
  p.SetWidth(100);
  p.SetHeight(100);
  EXPECT_EQ(p.Width(), 6);
  EXPECT_EQ(p.Height(), 4);
  p.SaveToStream(nullptr);
}

TEST(GDIPPictureTest, ReadDataAndTheLayoutSendNothing) {
  TGDIPPicture p;
  Log log(p);
  std::istringstream gif(ImageBytes("pattern.gif"));
  p.ReadData(&gif);
  EXPECT_EQ(p.Width(), 6);
  LayoutValue data;
  data.kind = LayoutValue::Kind::Binary;
  data.text = ImageBytes("pattern.bmp");
  EXPECT_TRUE(p.SetLayoutProperty("Data", data));
  EXPECT_EQ(p.Data(), data.text);
  EXPECT_EQ(log.text, "");
  EXPECT_FALSE(p.SetLayoutProperty("Size", data));
  data.kind = LayoutValue::Kind::String;
  EXPECT_THROW(p.SetLayoutProperty("Data", data), LayoutValueError);
}

TEST(GDIPPictureTest, LoadFromFileTakesTheSizeFromTheHeaderByExtension) {
  const std::string png = ImageBytes("pattern.png"), jpeg = ImageBytes("pattern_progressive.jpg");
  struct Row {
    const char* file;
    const std::string& bytes;
    int width, height;
  } rows[] = {
      {"a.png", png, 6, 4},
      {"a.JPEG", jpeg, 6, 4},  // a progressive frame
      {"a.tif", png, 0, 0},    // only the four-letter extension has a reader
      {"a.tiff", png, 0, 0},   // and it finds no TIFF signature
      {"a.txt", png, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.file);
    TempFile file(row.file, row.bytes);
    TGDIPPicture p;
    Log log(p);
    p.LoadFromFile(file.Path());
    EXPECT_FALSE(p.Empty());
    EXPECT_EQ(p.Data(), row.bytes);
    EXPECT_EQ(p.Width(), row.width);
    EXPECT_EQ(p.Height(), row.height);
    EXPECT_EQ(log.text, "clear;change;");
  }
}

TEST(GDIPPictureTest, LoadFromFileNeverThrows) {
  TGDIPPicture p;
  Log log(p);
  p.LoadFromFile("/nonexistent/quenvar/a.png");
  EXPECT_TRUE(p.Empty());
  EXPECT_EQ(log.text, "");  // it was empty before: nothing changed

  std::istringstream png(ImageBytes("pattern.png"));
  p.LoadFromStream(&png);
  log.text.clear();
  p.LoadFromFile(std::filesystem::temp_directory_path().string());  // a folder
  EXPECT_TRUE(p.Empty());
  EXPECT_EQ(p.Width(), 0);
  EXPECT_EQ(log.text, "change;");  // the image it held is gone
}

TEST(GDIPPictureTest, Assign) {
  const std::string bmp = ImageBytes("pattern.bmp");
  TGDIPPicture full;
  std::istringstream in(bmp);
  full.LoadFromStream(&in);

  TGDIPPicture p;
  Log log(p);
  p.Assign(&full);
  EXPECT_EQ(p.Data(), bmp);
  EXPECT_EQ(p.Width(), 6);
  EXPECT_EQ(log.text, "change;");

  log.text.clear();
  p.Assign(nullptr);
  EXPECT_TRUE(p.Empty());
  EXPECT_EQ(p.Width(), 0);
  EXPECT_EQ(log.text, "change;clear;");

  log.text.clear();
  TGDIPPicture empty;
  p.Assign(&full);
  p.Assign(&empty);
  EXPECT_TRUE(p.Empty());
  EXPECT_EQ(p.Width(), 0);
  EXPECT_EQ(log.text, "change;");  // the empty source sends nothing

  log.text.clear();
  p.Assign(&full);
  TGDIPFill not_a_picture;
  p.Assign(&not_a_picture);
  EXPECT_TRUE(p.Empty());
  EXPECT_EQ(log.text, "change;");

  log.text.clear();
  TPicture vcl_picture{ImageBytes("pattern.png")};
  p.Assign(vcl_picture);
  EXPECT_EQ(p.Data(), vcl_picture.data);
  EXPECT_EQ(p.Height(), 4);
  p.Assign(TPicture{});
  EXPECT_TRUE(p.Empty());
  EXPECT_EQ(log.text, "change;");

  // The copy is the picture's own: changing the source leaves it.
  p.Assign(&full);
  full.Assign(nullptr);
  EXPECT_EQ(p.Data(), bmp);
}

// A BMP header declaring width x height with no pixel data behind it.
std::string HugeBmp(std::int32_t width, std::int32_t height) {
  std::string s = ImageBytes("pattern.bmp");
  for (int i = 0; i < 4; ++i) {
    s[18 + i] = static_cast<char>(width >> (8 * i));
    s[22 + i] = static_cast<char>(height >> (8 * i));
  }
  return s;
}

std::string HugePng() {
  std::string s = ImageBytes("pattern.png");
  s.replace(16, 8, std::string("\x00\xFF\xFF\xFF\x00\xFF\xFF\xFF", 8));  // CRC no longer matches either
  return s;
}

TEST(GDIPPictureTest, CorruptImagesLeaveAnEmptyPicture) {
  const std::string png = ImageBytes("pattern.png"), bmp = ImageBytes("pattern.bmp");
  const std::string gif = ImageBytes("pattern.gif"), jpeg = ImageBytes("pattern.jpg");
  const std::string progressive = ImageBytes("pattern_progressive.jpg");
  std::string wrong_magic = png;
  wrong_magic[1] = 'X';
  struct Row {
    const char* name;
    std::string bytes;
  } rows[] = {
      {"empty", ""},
      {"one byte", "B"},
      {"signature only", "BM"},
      {"png cut in half", png.substr(0, png.size() / 2)},
      {"png header only", png.substr(0, 33)},
      {"bmp cut in the pixels", bmp.substr(0, bmp.size() / 2)},
      {"bmp cut in the header", bmp.substr(0, 30)},
      {"gif cut in half", gif.substr(0, gif.size() / 2)},
      {"jpeg cut in half", jpeg.substr(0, jpeg.size() / 2)},
      {"progressive jpeg cut in half", progressive.substr(0, progressive.size() / 2)},
      {"jpeg without its end", jpeg.substr(0, jpeg.size() - 2)},
      {"wrong magic", wrong_magic},
      {"text", "not an image at all"},
      {"bmp of 100000 x 100000", HugeBmp(100000, 100000)},
      {"bmp of -2147483648 rows", HugeBmp(6, INT32_MIN)},
      // Sizes whose pixel bytes pass 2^63: the check for a cut file must not overflow.
      {"bmp of 2147483647 x 2147483647", HugeBmp(INT32_MAX, INT32_MAX)},
      {"bmp of -2147483648 x -2147483648", HugeBmp(INT32_MIN, INT32_MIN)},
      {"png of 16 million square", HugePng()},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto check = [](const TGDIPPicture& p) {
      EXPECT_TRUE(p.Empty());
      EXPECT_EQ(p.Width(), 0);
      EXPECT_EQ(p.Height(), 0);
      EXPECT_TRUE(p.Data().empty());
    };
    TGDIPPicture from_stream, from_picture, from_file;
    std::istringstream in(row.bytes);
    from_stream.LoadFromStream(&in);
    check(from_stream);
    from_picture.Assign(TPicture{row.bytes});
    check(from_picture);
    TempFile file("corrupt.bmp", row.bytes);
    from_file.LoadFromFile(file.Path());
    check(from_file);

    // A fill holding such a picture paints without it.
    TGDIPFill fill;
    fill.Picture().Assign(TPicture{row.bytes});
    gdip::RasterDevice device(20, 20, 0xFF102030);
    TGPGraphics graphics(device);
    fill.SetColorTo(clNone);
    fill.SetColor(clWhite);
    fill.PaintFill(&graphics, MakeRect(0, 0, 20, 20));
    EXPECT_EQ(device.Pixel(3, 3), 0xFFFFFFFFu);
  }
}

// The pattern's colours, as the tests expect them back.
constexpr ARGB kGreen = 0xFF00A000, kRed = 0xFFC80000, kBlue = 0xFF0000C8, kWhite = 0xFFFFFFFF;
constexpr ARGB kBackground = 0xFF203040;

TEST(GDIPPictureTest, DrawImageKeyedDrawsIntoTheRectangle) {
  for (const char* name : {"pattern.bmp", "pattern_top_down.bmp", "pattern_core.bmp", "pattern.png",
                           "pattern.gif"}) {
    SCOPED_TRACE(name);
    TGDIPPicture p;
    p.Assign(TPicture{ImageBytes(name)});
    gdip::RasterDevice device(40, 40, kBackground);
    TGPGraphics graphics(device);
    DrawImageKeyed(p, &graphics, TRect{1, 1, 7, 5});  // its own size: every pixel as it is
    EXPECT_EQ(device.Pixel(1, 1), kGreen);
    EXPECT_EQ(device.Pixel(3, 2), kRed);
    EXPECT_EQ(device.Pixel(3, 4), kWhite);
    EXPECT_EQ(device.Pixel(4, 4), kBlue);
    EXPECT_EQ(device.Pixel(6, 1), kBlue);
    EXPECT_EQ(device.Pixel(7, 5), kBackground);
    // Twice the size; probes inside areas of one colour, as the scaling
    // blends the edges.
    DrawImageKeyed(p, &graphics, TRect{10, 10, 22, 18});
    EXPECT_EQ(device.Pixel(12, 13), kRed);
    EXPECT_EQ(device.Pixel(19, 13), kBlue);
    EXPECT_EQ(device.Pixel(21, 17), kBlue);
    EXPECT_EQ(device.Pixel(9, 9), kBackground);
    EXPECT_EQ(device.Pixel(22, 18), kBackground);
  }
}

TEST(GDIPPictureTest, TransparentBitmapKeysOutItsBottomLeftColour) {
  TGDIPPicture p;
  p.Assign(TPicture{ImageBytes("pattern.bmp")});
  p.Transparent = true;
  gdip::RasterDevice device(40, 40, kBackground);
  TGPGraphics graphics(device);
  DrawImageKeyed(p, &graphics, TRect{10, 10, 30, 30});  // drawn at its own size
  EXPECT_EQ(device.Pixel(10, 10), kGreen);
  EXPECT_EQ(device.Pixel(10, 13), kBackground);  // white, the key
  EXPECT_EQ(device.Pixel(15, 13), kBlue);
  EXPECT_EQ(device.Pixel(16, 10), kBackground);

  // A transparent PNG is still stretched, key or not.
  TGDIPPicture png;
  png.Assign(TPicture{ImageBytes("pattern.png")});
  png.Transparent = true;
  DrawImageKeyed(png, &graphics, TRect{0, 0, 12, 8});
  EXPECT_EQ(device.Pixel(1, 7), kWhite);
}

TEST(GDIPPictureTest, TextureFillsTileFromTheOrigin) {
  TGDIPPicture p;
  p.Assign(TPicture{ImageBytes("pattern.png")});
  gdip::RasterDevice device(30, 30, kBackground);
  TGPGraphics graphics(device);
  FillRectWithPicture(p, &graphics, MakeRect(0, 0, 24, 8));
  for (int x : {0, 6, 12, 18}) {
    EXPECT_EQ(device.Pixel(x, 0), kGreen) << x;
    EXPECT_EQ(device.Pixel(x + 3, 1), kBlue) << x;
    EXPECT_EQ(device.Pixel(x, 7), kWhite) << x;
  }
  EXPECT_EQ(device.Pixel(0, 8), kBackground);
}

class GDIPPictureCanvasTest : public HeadlessTest {};

TEST_F(GDIPPictureCanvasTest, DrawOnACanvas) {
  TCanvas canvas;
  canvas.SetSize(40, 40);
  canvas.Brush.Color = 0x405060;
  canvas.Pen.Color = 0x405060;
  canvas.FillRect(0, 0, 40, 40);
  // A BMP at its own size at the top-left, its bottom-left colour keyed out.
  TGDIPPicture bmp;
  bmp.Assign(TPicture{ImageBytes("pattern.bmp")});
  bmp.Draw(canvas, TRect{2, 2, 30, 30});
  EXPECT_EQ(canvas.Pixel(2, 2), 0x00A000u);  // TColor: 0x00BBGGRR
  EXPECT_EQ(canvas.Pixel(2, 5), 0x405060u);
  EXPECT_EQ(canvas.Pixel(8, 2), 0x405060u);
  // A PNG is stretched into the rectangle.
  TGDIPPicture png;
  png.Assign(TPicture{ImageBytes("pattern.png")});
  png.Draw(canvas, TRect{10, 20, 22, 28});
  EXPECT_EQ(canvas.Pixel(10, 27), 0xFFFFFFu);
  EXPECT_EQ(canvas.Pixel(21, 20), 0xC80000u);
}

}  // namespace
}  // namespace quenvar::testing
