// GDI+ layer: the flat functions, by their published names and argument order.
// Each checks its arguments, returns a status and never throws; the objects it
// creates are the plain descriptions of gdiplus_objects.h, drawn by a Device.
// A "device context" here is a class-library paint device (TCanvas, a control's
// paint); GdipCreateFromDevice is our own entry for drawing on a Device directly.
#pragma once

#include <cstddef>

#include "platform/gdiplus/gdiplus_device.h"
#include "platform/widgetset/widgetset.h"

namespace quenvar::gdip {

using HDC = ws::PaintDevice*;
// Callers only ever hold a pointer to this. The definition sits in gdiplus_internal.h with the
// device, the graphics state and the flag for a context that is handed out, so its fields can
// change without touching code that includes just this header.
struct GpGraphics;  // opaque: the graphics state and its device

// Library start-up, reference counted; the token is what GdiplusShutdown takes.
GpStatus GdiplusStartup(std::uintptr_t* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
// Call this once for each successful GdiplusStartup, with the token that call gave, and only after
// the objects made in between are deleted.
void GdiplusShutdown(std::uintptr_t token);
// Returns null when the memory cannot be had, so callers must test the result. FailNextAllocations
// lets a test force that path. Give the block back with GdipFree, not with free or delete.
void* GdipAlloc(std::size_t size);
void GdipFree(void* ptr);

// Graphics.
GpStatus GdipCreateFromHDC(HDC hdc, GpGraphics** graphics);
// The graphics keeps the device as a plain pointer and does not own it, so the caller must keep
// the device alive until GdipDeleteGraphics.
GpStatus GdipCreateFromDevice(Device* device, GpGraphics** graphics);
// For a device context the graphics owns the raster device that is drawn on, and that device goes
// away with it. Drawing reaches the context only by a flush, so nothing can be copied back after
// this.
GpStatus GdipDeleteGraphics(GpGraphics* graphics);
// Pair this with GdipReleaseDC on the same graphics, and do not draw through the graphics in
// between. GpGraphics::dc_taken holds that state.
GpStatus GdipGetDC(GpGraphics* graphics, HDC* hdc);
// Pixels drawn straight on the context are not in the graphics' own raster copy until it is
// reloaded from the context.
GpStatus GdipReleaseDC(GpGraphics* graphics, HDC hdc);
GpStatus GdipGetSmoothingMode(GpGraphics* graphics, SmoothingMode* mode);
GpStatus GdipSetSmoothingMode(GpGraphics* graphics, SmoothingMode mode);
GpStatus GdipGetTextRenderingHint(GpGraphics* graphics, TextRenderingHint* hint);
GpStatus GdipSetTextRenderingHint(GpGraphics* graphics, TextRenderingHint hint);
GpStatus GdipGetPixelOffsetMode(GpGraphics* graphics, PixelOffsetMode* mode);
GpStatus GdipSetPixelOffsetMode(GpGraphics* graphics, PixelOffsetMode mode);
GpStatus GdipSetWorldTransform(GpGraphics* graphics, const GpMatrix* matrix);
GpStatus GdipGetWorldTransform(GpGraphics* graphics, GpMatrix* matrix);
GpStatus GdipResetWorldTransform(GpGraphics* graphics);
// The order decides which step a point meets first. With a scale of 2 already set, prepending a
// shift of 10 takes x = 1 to (1 + 10) * 2 = 22, while appending it gives 1 * 2 + 10 = 12.
GpStatus GdipTranslateWorldTransform(GpGraphics* graphics, REAL dx, REAL dy, MatrixOrder order);
GpStatus GdipScaleWorldTransform(GpGraphics* graphics, REAL sx, REAL sy, MatrixOrder order);
// The angle is in degrees and turns clockwise on screen, because y grows downwards.
GpStatus GdipRotateWorldTransform(GpGraphics* graphics, REAL angle, MatrixOrder order);
// The mode says how the region joins the clip already set: replacing it, cutting it down or adding
// to it. A region's path is in world coordinates, and an infinite region has no path to look at.
GpStatus GdipSetClipRegion(GpGraphics* graphics, const GpRegion* region, CombineMode mode);
GpStatus GdipSetClipRect(GpGraphics* graphics, REAL x, REAL y, REAL width, REAL height, CombineMode mode);
GpStatus GdipResetClip(GpGraphics* graphics);
GpStatus GdipDrawPath(GpGraphics* graphics, const GpPen* pen, const GpPath* path);
GpStatus GdipFillPath(GpGraphics* graphics, const GpBrush* brush, const GpPath* path);
GpStatus GdipFillRectangle(GpGraphics* graphics, const GpBrush* brush, REAL x, REAL y, REAL width, REAL height);
GpStatus GdipFillRectangleI(GpGraphics* graphics, const GpBrush* brush, int x, int y, int width, int height);
GpStatus GdipDrawRectangle(GpGraphics* graphics, const GpPen* pen, REAL x, REAL y, REAL width, REAL height);
GpStatus GdipDrawLine(GpGraphics* graphics, const GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
GpStatus GdipDrawLineI(GpGraphics* graphics, const GpPen* pen, int x1, int y1, int x2, int y2);
GpStatus GdipDrawImageRect(GpGraphics* graphics, const GpImage* image, REAL x, REAL y, REAL width, REAL height);
// callback and callback_data are accepted and not called (nothing aborts a draw here).
GpStatus GdipDrawImageRectRect(GpGraphics* graphics, const GpImage* image, REAL dst_x, REAL dst_y, REAL dst_width,
                               REAL dst_height, REAL src_x, REAL src_y, REAL src_width, REAL src_height,
                               Unit src_unit, const GpImageAttributes* attributes, void* callback,
                               void* callback_data);
// length: characters of text to draw, -1 for all; more than the text holds is cut to it.
GpStatus GdipDrawString(GpGraphics* graphics, const char16_t* text, int length, const GpFont* font,
                        const TGPRectF* layout_rect, const GpStringFormat* format, const GpBrush* brush);
GpStatus GdipMeasureString(GpGraphics* graphics, const char16_t* text, int length, const GpFont* font,
                           const TGPRectF* layout_rect, const GpStringFormat* format, TGPRectF* bounding_box,
                           int* codepoints_fitted, int* lines_filled);

// Paths.
GpStatus GdipCreatePath(FillMode fill_mode, GpPath** path);
GpStatus GdipDeletePath(GpPath* path);
// Closing marks the figure's last point with PathPointTypeCloseSubpath and adds no point, so the
// point count stays the same. The next addition then begins a new figure.
GpStatus GdipClosePathFigure(GpPath* path);
// Leaves the current figure open and makes the next addition begin a new one, instead of being
// joined on by a line.
GpStatus GdipStartPathFigure(GpPath* path);
// Joins on to the open figure. Adding (0,0)-(10,0) and then (10,0)-(10,5) stores three points,
// since the shared one is not repeated. If the second line began elsewhere, a connecting line
// would be added first.
GpStatus GdipAddPathLine(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2);
// The rectangle is that of the whole ellipse, not of the arc. Angles are in degrees, clockwise
// from the x axis, and a negative sweep runs the other way.
GpStatus GdipAddPathArc(GpPath* path, REAL x, REAL y, REAL width, REAL height, REAL start_angle, REAL sweep_angle);
GpStatus GdipAddPathBezier(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4);
GpStatus GdipAddPathRectangle(GpPath* path, REAL x, REAL y, REAL width, REAL height);
GpStatus GdipAddPathEllipse(GpPath* path, REAL x, REAL y, REAL width, REAL height);
// Counts stored points, Bezier control points included: an ellipse alone gives 13, one start and
// four curves of three points each.
GpStatus GdipGetPointCount(const GpPath* path, int* count);
GpStatus GdipGetPathWorldBounds(const GpPath* path, TGPRectF* bounds, const GpMatrix* matrix, const GpPen* pen);

// Pens.
GpStatus GdipCreatePen1(ARGB color, REAL width, Unit unit, GpPen** pen);
GpStatus GdipDeletePen(GpPen* pen);
GpStatus GdipSetPenDashStyle(GpPen* pen, DashStyle style);
GpStatus GdipGetPenDashStyle(GpPen* pen, DashStyle* style);
GpStatus GdipSetPenLineJoin(GpPen* pen, LineJoin join);
// The limit is a ratio of miter length to pen width, not a length, so it keeps its meaning when
// the width changes.
GpStatus GdipSetPenMiterLimit(GpPen* pen, REAL limit);
GpStatus GdipSetPenWidth(GpPen* pen, REAL width);
GpStatus GdipSetPenColor(GpPen* pen, ARGB color);

// Brushes.
GpStatus GdipDeleteBrush(GpBrush* brush);
GpStatus GdipGetBrushType(const GpBrush* brush, BrushType* type);
GpStatus GdipCreateSolidFill(ARGB color, GpSolidFill** brush);
GpStatus GdipCreateHatchBrush(HatchStyle style, ARGB fore_color, ARGB back_color, GpHatch** brush);
// A texture holds the pixels by a shared pointer to constant data, so they outlive the image they
// came from.
GpStatus GdipCreateTexture(const GpImage* image, WrapMode wrap_mode, GpTexture** texture);
GpStatus GdipCreateLineBrush(const TGPPointF* point1, const TGPPointF* point2, ARGB color1, ARGB color2,
                             WrapMode wrap_mode, GpLineGradient** brush);
GpStatus GdipCreateLineBrushFromRect(const TGPRectF* rect, ARGB color1, ARGB color2, LinearGradientMode mode,
                                     WrapMode wrap_mode, GpLineGradient** brush);
// A scalable angle is taken in the unit square and then stretched with the rectangle, so on a
// rectangle that is not square the colours run in another direction than the angle itself.
// SetLineGeometryFromAngle has the numbers.
GpStatus GdipCreateLineBrushFromRectWithAngle(const TGPRectF* rect, ARGB color1, ARGB color2, REAL angle,
                                              bool is_angle_scalable, WrapMode wrap_mode,
                                              GpLineGradient** brush);
GpStatus GdipSetLineGammaCorrection(GpLineGradient* brush, bool use_gamma_correction);
// colors and positions run in parallel, count entries each. Positions must rise from 0 at the
// start line to 1 at the end line.
GpStatus GdipSetLinePresetBlend(GpLineGradient* brush, const ARGB* colors, const REAL* positions, int count);
GpStatus GdipSetLineWrapMode(GpLineGradient* brush, WrapMode wrap_mode);
// The brush has a GpPath of its own, not a pointer, so later changes to the path given here do not
// reach it.
GpStatus GdipCreatePathGradientFromPath(const GpPath* path, GpPathGradient** brush);
GpStatus GdipSetPathGradientCenterColor(GpPathGradient* brush, ARGB color);
GpStatus GdipGetPathGradientPointCount(GpPathGradient* brush, int* count);
// Colours belong to path points in order, and the last one serves the points left over: two
// colours on a four-point path give the first to point 0 and the second to points 1 to 3.
GpStatus GdipSetPathGradientSurroundColorsWithCount(GpPathGradient* brush, const ARGB* colors, int* count);
GpStatus GdipSetPathGradientCenterPoint(GpPathGradient* brush, const TGPPointF* point);
GpStatus GdipGetPathGradientCenterPoint(GpPathGradient* brush, TGPPointF* point);
GpStatus GdipSetPathGradientWrapMode(GpPathGradient* brush, WrapMode wrap_mode);
// Here position 0 is the boundary and 1 the centre, so the colours are listed from the outside in.
GpStatus GdipSetPathGradientPresetBlend(GpPathGradient* brush, const ARGB* colors, const REAL* positions, int count);

// String formats.
GpStatus GdipCreateStringFormat(int format_flags, int language, GpStringFormat** format);
GpStatus GdipDeleteStringFormat(GpStringFormat* format);
GpStatus GdipSetStringFormatHotkeyPrefix(GpStringFormat* format, int prefix);
GpStatus GdipSetStringFormatAlign(GpStringFormat* format, StringAlignment align);
GpStatus GdipSetStringFormatLineAlign(GpStringFormat* format, StringAlignment align);
GpStatus GdipSetStringFormatTrimming(GpStringFormat* format, StringTrimming trimming);
GpStatus GdipSetStringFormatFlags(GpStringFormat* format, int flags);

// Regions and matrices.
GpStatus GdipCreateRegion(GpRegion** region);
GpStatus GdipCreateRegionPath(const GpPath* path, GpRegion** region);
GpStatus GdipCreateRegionRect(const TGPRectF* rect, GpRegion** region);
GpStatus GdipDeleteRegion(GpRegion* region);
GpStatus GdipCreateMatrix(GpMatrix** matrix);
// Points are multiplied as rows. The values (0, 1, -1, 0, 5, 0) take (1, 0) to (5, 1), a quarter
// turn followed by a shift of 5.
GpStatus GdipCreateMatrix2(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy, GpMatrix** matrix);
GpStatus GdipDeleteMatrix(GpMatrix* matrix);
GpStatus GdipTranslateMatrix(GpMatrix* matrix, REAL dx, REAL dy, MatrixOrder order);
GpStatus GdipScaleMatrix(GpMatrix* matrix, REAL sx, REAL sy, MatrixOrder order);
GpStatus GdipRotateMatrix(GpMatrix* matrix, REAL angle, MatrixOrder order);
GpStatus GdipGetMatrixElements(const GpMatrix* matrix, REAL* elements);  // six values

// Fonts. A family that neither exists nor has a stand-in in the font map gives
// FontFamilyNotFound.
GpStatus GdipCreateFontFamilyFromName(const char16_t* name, GpFontCollection* collection, GpFontFamily** family);
// A GpFont keeps the family's name as its own string, so the family may be deleted before fonts
// made from it.
GpStatus GdipDeleteFontFamily(GpFontFamily* family);
GpStatus GdipGetFamilyName(const GpFontFamily* family, WideString* name);
// em_size is measured in unit: 9 with UnitPoint is 9 * 96 / 72 = 12 pixels.
GpStatus GdipCreateFont(const GpFontFamily* family, REAL em_size, int style, Unit unit, GpFont** font);
GpStatus GdipDeleteFont(GpFont* font);
GpStatus GdipGetFontSize(GpFont* font, REAL* size);
GpStatus GdipGetFontStyle(GpFont* font, int* style);

// Images (decoded with Qt's image readers: BMP, PNG, JPEG, GIF and what else is installed).
GpStatus GdipLoadImageFromStream(IStream* stream, GpImage** image);
GpStatus GdipLoadImageFromStreamICM(IStream* stream, GpImage** image);
GpStatus GdipCreateBitmapFromStream(IStream* stream, GpBitmap** bitmap);
GpStatus GdipCreateBitmapFromStreamICM(IStream* stream, GpBitmap** bitmap);
// scan0 rows of 0xAARRGGBB (PixelFormat32bppARGB), stride bytes apart; null scan0 gives a transparent bitmap.
GpStatus GdipCreateBitmapFromScan0(int width, int height, int stride, PixelFormat format, const std::uint8_t* scan0,
                                   GpBitmap** bitmap);
// Serves bitmaps too, as GpBitmap derives from GpImage and the destructor is virtual.
GpStatus GdipDisposeImage(GpImage* image);
GpStatus GdipGetImageRawFormat(const GpImage* image, GUID* format);
GpStatus GdipGetImageWidth(const GpImage* image, unsigned* width);
GpStatus GdipGetImageHeight(const GpImage* image, unsigned* height);
GpStatus GdipGetImagePixelFormat(const GpImage* image, PixelFormat* format);
GpStatus GdipBitmapGetPixel(GpBitmap* bitmap, int x, int y, ARGB* color);
GpStatus GdipCreateImageAttributes(GpImageAttributes** attributes);
GpStatus GdipDisposeImageAttributes(GpImageAttributes* attributes);
// The bounds work per channel: a pixel is keyed out when each of its channels lies between those
// of color_low and color_high. Equal bounds pick out a single colour.
GpStatus GdipSetImageAttributesColorKeys(GpImageAttributes* attributes, ColorAdjustType type, bool enable,
                                         ARGB color_low, ARGB color_high);

// Tests only: make the next count calls of GdipAlloc fail, and read how often the
// library was started.
namespace testing {
void FailNextAllocations(int count);
int StartupCount();
}  // namespace testing

}  // namespace quenvar::gdip
