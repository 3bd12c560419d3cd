// GDI+ layer, private: the graphics object and the helpers the flat functions
// share with the devices (path building, gradient geometry, fonts, decoding).
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "platform/gdiplus/gdiplus_flat.h"
#include "platform/gdiplus/raster_device.h"

namespace quenvar::gdip {

struct GpGraphics {
  Device* device = nullptr;
  GraphicsState state;
  HDC hdc = nullptr;
  std::unique_ptr<RasterDevice> owned;  // for a device context: drawn here, copied there
  bool dc_taken = false;
};

// Device contexts: a raster device starting from the context's pixels (white where
// they cannot be read), whose drawing is copied back on flush.
std::unique_ptr<RasterDevice> MakeDeviceForPaintDevice(ws::PaintDevice& target);
void FlushToPaintDevice(const RasterDevice& device, ws::PaintDevice& target);
void ReloadFromPaintDevice(RasterDevice& device, ws::PaintDevice& target);

// Paths.
void AddLineSegment(GpPath& path, TGPPointF from, TGPPointF to);
void AddArcSegment(GpPath& path, REAL x, REAL y, REAL width, REAL height, REAL start_angle, REAL sweep_angle);
void AddBezierSegment(GpPath& path, std::initializer_list<TGPPointF> points);
void AddRectangleFigure(GpPath& path, REAL x, REAL y, REAL width, REAL height);
void AddEllipseFigure(GpPath& path, REAL x, REAL y, REAL width, REAL height);
TGPRectF PathBounds(const GpPath& path, const Matrix& matrix);
TGPPointF PathCentroid(const GpPath& path);
// "(1, 2, 3.5)" with the record's number format.
std::string FormatArgs(std::initializer_list<double> values);

// Linear gradients: the brush-space frame for the ways they are made.
void SetLineGeometryFromPoints(GpLineGradient& brush);
void SetLineGeometryFromAngle(GpLineGradient& brush, REAL angle, bool scalable);

std::string Utf16ToUtf8(const WideString& text);
WideString Utf8ToUtf16(const std::string& text);

// True when the fonts have the family or the font map names a stand-in for it.
bool FontFamilyExists(const std::string& family);

// Decodes image-file bytes; null when they are not an image Qt can read.
std::shared_ptr<const ImageData> DecodeImage(const std::string& bytes);

}  // namespace quenvar::gdip
