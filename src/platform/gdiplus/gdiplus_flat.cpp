// GDI+ layer: the flat functions. Argument checks, statuses and the graphics state
// live here; devices only draw. Sizes that are zero or negative give
// InvalidParameter and add or draw nothing, so no device ever divides by them.
#include "platform/gdiplus/gdiplus_flat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/gdiplus/gdiplus_internal.h"

namespace quenvar::gdip {

namespace {

// Checks the calls of a GDI+ style interface and either passes them on to a Device or builds and
// edits the heap objects those calls take. A GpGraphics ties a device to a GraphicsState: the
// setters change the state and then notify the device, and the drawing calls hand the state over
// with the shape. Text takes a longer path, from the device's metrics through LayoutText and back
// to the device. Between GdipGetDC and GdipReleaseDC the other drawing and state calls on that
// graphics answer ObjectBusy. Objects made by a create or load function stay with the caller until
// the matching delete or dispose call.
int g_startups = 0;
// Counts successful startups and is not lowered by a shutdown, so it can supply a new token each
// time.
int g_startup_calls = 0;
// How many coming GdipAlloc calls must still return null; set through
// testing::FailNextAllocations.
int g_failing_allocations = 0;

bool Finite(REAL v) { return std::isfinite(v); }
// Also used below for any four numbers that must be finite, such as the two end points of a line.
bool FiniteRect(REAL x, REAL y, REAL w, REAL h) { return Finite(x) && Finite(y) && Finite(w) && Finite(h); }

// Callers store the new value first, because the device receives the whole state and is told only
// which item changed.
void Notify(GpGraphics* g, StateItem item) {
  if (g->device) g->device->StateChanged(g->state, item);
}

// Takes degrees. The sine and cosine are computed in double and narrowed at the end. An angle of
// 90 gives about {0, 1, -1, 0, 0, 0}, which carries the point (1, 0) to (0, 1): clockwise on a
// surface whose y axis points down.
Matrix Rotation(REAL angle) {
  const double r = angle * 3.14159265358979323846 / 180.0;
  const auto c = static_cast<REAL>(std::cos(r)), s = static_cast<REAL>(std::sin(r));
  return Matrix{c, s, -s, c, 0, 0};
}

// Combines m with t in the order asked for: Prepend applies t first.
void Combine(Matrix& m, const Matrix& t, MatrixOrder order) { m = order == MatrixOrderAppend ? m.Then(t) : t.Then(m); }

// Needed before Combine, which treats anything other than Append as Prepend.
bool ValidOrder(MatrixOrder order) { return order == MatrixOrderPrepend || order == MatrixOrderAppend; }

// Counts UTF-16 units up to the terminating zero, so a surrogate pair counts as two. The text must
// not be null.
std::size_t TextLength(const char16_t* text) {
  std::size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

// The text cut to length characters (-1: all); null when the length is invalid.
bool CutText(const char16_t* text, int length, WideString& out) {
  // -1 is the one negative length with a meaning, and it must not reach the cast to an unsigned
  // size below.
  if (!text || length < -1) return false;
  const std::size_t all = TextLength(text);
  // A length past the end is cut back to the text: "abc" with length 5 gives three units, with 2
  // gives "ab", with 0 gives an empty string.
  const std::size_t n = length == -1 ? all : std::min<std::size_t>(all, static_cast<std::size_t>(length));
  out.assign(text, n);
  return true;
}

}  // namespace

// Library ------------------------------------------------------------------

GpStatus GdiplusStartup(std::uintptr_t* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output) {
  // Each success raises both counters and hands out the running call number as the token. The
  // first token is 1, so no early token collides with the 0 that GdiplusShutdown ignores.
  if (!token || !input) return InvalidParameter;
  if (input->GdiplusVersion != 1) return UnsupportedGdiplusVersion;
  ++g_startups;
  ++g_startup_calls;
  *token = static_cast<std::uintptr_t>(g_startup_calls);
  if (output) *output = GdiplusStartupOutput{};
  return Ok;
}

void GdiplusShutdown(std::uintptr_t token) {
  // The count stops at zero, so surplus shutdowns do not drive it negative. The token is compared
  // with zero only, not matched to a particular startup.
  if (token != 0 && g_startups > 0) --g_startups;
}

void* GdipAlloc(std::size_t size) {
  // A simulated failure uses up one count: after FailNextAllocations(2) the next two calls return
  // null and the third allocates again.
  if (g_failing_allocations > 0) {
    --g_failing_allocations;
    return nullptr;
  }
  // malloc(0) may return null, which a caller would take for a failure, so a request for no bytes
  // asks for one.
  return std::malloc(size == 0 ? 1 : size);
}

void GdipFree(void* ptr) { std::free(ptr); }

namespace testing {
// Replaces the pending count instead of adding to it; zero or a negative count ends the simulated
// failures.
void FailNextAllocations(int count) { g_failing_allocations = std::max(0, count); }
int StartupCount() { return g_startup_calls; }
}  // namespace testing

// Graphics -----------------------------------------------------------------

GpStatus GdipCreateFromHDC(HDC hdc, GpGraphics** graphics) {
  // The result pointer is tested first and then cleared, so a caller who ignores the status finds
  // null after a failure. Most create functions below keep this order.
  if (!graphics) return InvalidParameter;
  *graphics = nullptr;
  // A null device context gives OutOfMemory here, while a null device in GdipCreateFromDevice
  // gives InvalidParameter.
  if (!hdc) return OutOfMemory;
  auto g = std::make_unique<GpGraphics>();
  g->hdc = hdc;
  // The graphics owns this device. The device member is a plain pointer to the same object, so the
  // drawing calls need not know whether the device is owned or borrowed.
  g->owned = MakeDeviceForPaintDevice(*hdc);
  g->device = g->owned.get();
  *graphics = g.release();
  return Ok;
}

GpStatus GdipCreateFromDevice(Device* device, GpGraphics** graphics) {
  if (!graphics) return InvalidParameter;
  *graphics = nullptr;
  if (!device) return InvalidParameter;
  auto g = std::make_unique<GpGraphics>();
  // The device is borrowed: owned is not set, so deleting the graphics leaves it alone, and the
  // caller must keep it alive as long as the graphics is used.
  g->device = device;
  *graphics = g.release();
  return Ok;
}

GpStatus GdipDeleteGraphics(GpGraphics* graphics) {
  if (!graphics) return InvalidParameter;
  // The owned device goes away with the graphics, so its drawing must reach the device context
  // before the delete. A graphics on a borrowed device has nothing to flush.
  if (graphics->hdc && graphics->owned) FlushToPaintDevice(*graphics->owned, *graphics->hdc);
  delete graphics;
  return Ok;
}

// Lends the device context to the caller and locks the graphics. The loan does not nest: a second
// call before GdipReleaseDC gives ObjectBusy.
GpStatus GdipGetDC(GpGraphics* graphics, HDC* hdc) {
  if (!graphics || !hdc) return InvalidParameter;
  if (graphics->dc_taken) return ObjectBusy;
  // A graphics made from a bare device has no context to lend.
  if (!graphics->hdc) return NotImplemented;
  // What was drawn so far reaches the device context before the caller uses it.
  if (graphics->owned) FlushToPaintDevice(*graphics->owned, *graphics->hdc);
  // Set only after the flush, once nothing can fail any more; from here QUENVAR_GRAPHICS_READY
  // refuses calls.
  graphics->dc_taken = true;
  *hdc = graphics->hdc;
  return Ok;
}

GpStatus GdipReleaseDC(GpGraphics* graphics, HDC hdc) {
  // Only the context that was lent can be returned, and only once. With any other handle the
  // graphics stays locked.
  if (!graphics || !graphics->dc_taken || hdc != graphics->hdc) return InvalidParameter;
  graphics->dc_taken = false;
  // The caller may have drawn on the context: start again from its pixels.
  if (graphics->owned) ReloadFromPaintDevice(*graphics->owned, *graphics->hdc);
  return Ok;
}

// Returns from the enclosing function when the graphics is null or its context is lent out. It
// expands to two statements and takes its last semicolon from the caller, so it must not stand
// alone as the body of an unbraced if.
#define QUENVAR_GRAPHICS_READY(g)      \
  if (!(g)) return InvalidParameter;   \
  if ((g)->dc_taken) return ObjectBusy

GpStatus GdipGetSmoothingMode(GpGraphics* graphics, SmoothingMode* mode) {
  // The result pointer is tested before the graphics, so a null pointer gives InvalidParameter
  // even while the context is lent out.
  if (!mode) return InvalidParameter;
  QUENVAR_GRAPHICS_READY(graphics);
  *mode = graphics->state.smoothing;
  return Ok;
}

GpStatus GdipSetSmoothingMode(GpGraphics* graphics, SmoothingMode mode) {
  QUENVAR_GRAPHICS_READY(graphics);
  // The range test keeps values cast from arbitrary integers out of the state; a refused mode
  // leaves the old one in force and the device hears nothing.
  if (mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias8x8) return InvalidParameter;
  graphics->state.smoothing = mode;
  Notify(graphics, StateItem::Smoothing);
  return Ok;
}

GpStatus GdipGetTextRenderingHint(GpGraphics* graphics, TextRenderingHint* hint) {
  if (!hint) return InvalidParameter;
  QUENVAR_GRAPHICS_READY(graphics);
  *hint = graphics->state.text_hint;
  return Ok;
}

GpStatus GdipSetTextRenderingHint(GpGraphics* graphics, TextRenderingHint hint) {
  QUENVAR_GRAPHICS_READY(graphics);
  // The hint goes to the device with the state when metrics are asked for, so changing it between
  // measuring and drawing can change the layout.
  if (hint < TextRenderingHintSystemDefault || hint > TextRenderingHintClearTypeGridFit) return InvalidParameter;
  graphics->state.text_hint = hint;
  Notify(graphics, StateItem::TextHint);
  return Ok;
}

GpStatus GdipGetPixelOffsetMode(GpGraphics* graphics, PixelOffsetMode* mode) {
  if (!mode) return InvalidParameter;
  QUENVAR_GRAPHICS_READY(graphics);
  *mode = graphics->state.pixel_offset;
  return Ok;
}

GpStatus GdipSetPixelOffsetMode(GpGraphics* graphics, PixelOffsetMode mode) {
  QUENVAR_GRAPHICS_READY(graphics);
  // Both ends of the range are accepted. HalfPixelOffset in the state later reads this value to
  // decide where pixel centres lie.
  if (mode < PixelOffsetModeDefault || mode > PixelOffsetModeHalf) return InvalidParameter;
  graphics->state.pixel_offset = mode;
  Notify(graphics, StateItem::PixelOffset);
  return Ok;
}

GpStatus GdipSetWorldTransform(GpGraphics* graphics, const GpMatrix* matrix) {
  if (!matrix) return InvalidParameter;
  QUENVAR_GRAPHICS_READY(graphics);
  // Invert works in place, so it is tried on a copy and the caller's matrix stays as it was.
  Matrix probe = matrix->m;
  // A matrix that flattens the plane, such as a scale of 0 by 1, has no inverse and is refused
  // before the state changes.
  if (!probe.Invert()) return InvalidParameter;
  graphics->state.world = matrix->m;
  Notify(graphics, StateItem::Transform);
  return Ok;
}

GpStatus GdipGetWorldTransform(GpGraphics* graphics, GpMatrix* matrix) {
  if (!matrix) return InvalidParameter;
  QUENVAR_GRAPHICS_READY(graphics);
  // Copies the matrix out, so later changes to the caller's object do not move the graphics.
  matrix->m = graphics->state.world;
  return Ok;
}

GpStatus GdipResetWorldTransform(GpGraphics* graphics) {
  QUENVAR_GRAPHICS_READY(graphics);
  // A default Matrix is the identity. Clip steps already set keep the transform they were made
  // with.
  graphics->state.world = Matrix{};
  Notify(graphics, StateItem::Transform);
  return Ok;
}

GpStatus GdipTranslateWorldTransform(GpGraphics* graphics, REAL dx, REAL dy, MatrixOrder order) {
  QUENVAR_GRAPHICS_READY(graphics);
  if (!ValidOrder(order) || !Finite(dx) || !Finite(dy)) return InvalidParameter;
  // The order matters once a scale is involved. With a world scale of 2, prepending a move by 10
  // takes x = 1 to (1 + 10) * 2 = 22; appending it gives 1 * 2 + 10 = 12.
  Combine(graphics->state.world, Matrix{1, 0, 0, 1, dx, dy}, order);
  Notify(graphics, StateItem::Transform);
  return Ok;
}

GpStatus GdipScaleWorldTransform(GpGraphics* graphics, REAL sx, REAL sy, MatrixOrder order) {
  QUENVAR_GRAPHICS_READY(graphics);
  // A zero factor would make the world transform impossible to invert, which GdipSetWorldTransform
  // refuses too. Negative factors mirror and are allowed.
  if (!ValidOrder(order) || !Finite(sx) || !Finite(sy) || sx == 0 || sy == 0) return InvalidParameter;
  Combine(graphics->state.world, Matrix{sx, 0, 0, sy, 0, 0}, order);
  Notify(graphics, StateItem::Transform);
  return Ok;
}

GpStatus GdipRotateWorldTransform(GpGraphics* graphics, REAL angle, MatrixOrder order) {
  QUENVAR_GRAPHICS_READY(graphics);
  if (!ValidOrder(order) || !Finite(angle)) return InvalidParameter;
  // The turn is about the origin. To turn about another point, the caller combines it with
  // translations before and after.
  Combine(graphics->state.world, Rotation(angle), order);
  Notify(graphics, StateItem::Transform);
  return Ok;
}

// Stores the clip as a list of steps instead of computing an area, so the device combines them in
// the order given. The list is empty when nothing is clipped.
GpStatus GdipSetClipRegion(GpGraphics* graphics, const GpRegion* region, CombineMode mode) {
  if (!region) return InvalidParameter;
  QUENVAR_GRAPHICS_READY(graphics);
  if (mode < CombineModeReplace || mode > CombineModeComplement) return InvalidParameter;
  // The step copies the path and the current world transform. The region may therefore be changed
  // or deleted afterwards, and later transforms do not shift a clip already set.
  ClipStep step{mode, region->infinite, region->path, graphics->state.world};
  // Replace makes earlier steps irrelevant, so the list restarts with this one. Replace followed
  // by Intersect leaves two steps, and another Replace brings it back to one.
  if (mode == CombineModeReplace) graphics->state.clip.clear();
  graphics->state.clip.push_back(std::move(step));
  Notify(graphics, StateItem::Clip);
  return Ok;
}

GpStatus GdipSetClipRect(GpGraphics* graphics, REAL x, REAL y, REAL width, REAL height, CombineMode mode) {
  QUENVAR_GRAPHICS_READY(graphics);
  if (!FiniteRect(x, y, width, height)) return InvalidParameter;
  GpRegion region;
  region.infinite = false;
  AddRectangleFigure(region.path, x, y, width, height);
  // The region is a local object, which works because GdipSetClipRegion copies its path into the
  // step. That function also checks the mode and notifies the device.
  return GdipSetClipRegion(graphics, &region, mode);
}

GpStatus GdipResetClip(GpGraphics* graphics) {
  QUENVAR_GRAPHICS_READY(graphics);
  // No steps means no clip, so an empty list restores unrestricted drawing.
  graphics->state.clip.clear();
  Notify(graphics, StateItem::Clip);
  return Ok;
}

GpStatus GdipDrawPath(GpGraphics* graphics, const GpPen* pen, const GpPath* path) {
  if (!pen || !path) return InvalidParameter;
  QUENVAR_GRAPHICS_READY(graphics);
  // An empty path counts as success and does not reach the device, so a device may assume at least
  // one point.
  if (!path->points.empty()) graphics->device->DrawPath(graphics->state, *pen, *path);
  return Ok;
}

GpStatus GdipFillPath(GpGraphics* graphics, const GpBrush* brush, const GpPath* path) {
  if (!brush || !path) return InvalidParameter;
  QUENVAR_GRAPHICS_READY(graphics);
  // As for outlines, a path without points is a successful call that paints nothing.
  if (!path->points.empty()) graphics->device->FillPath(graphics->state, *brush, *path);
  return Ok;
}

GpStatus GdipFillRectangle(GpGraphics* graphics, const GpBrush* brush, REAL x, REAL y, REAL width, REAL height) {
  if (!brush) return InvalidParameter;
  QUENVAR_GRAPHICS_READY(graphics);
  if (!FiniteRect(x, y, width, height) || width < 0 || height < 0) return InvalidParameter;
  // A rectangle without area has nothing to fill: it returns Ok and the device is not called,
  // while a negative size is an error.
  if (width == 0 || height == 0) return Ok;
  graphics->device->FillRectangle(graphics->state, *brush, TGPRectF{x, y, width, height});
  return Ok;
}

GpStatus GdipFillRectangleI(GpGraphics* graphics, const GpBrush* brush, int x, int y, int width, int height) {
  // Large integers can lose precision here, since a float holds whole numbers exactly only up to
  // 16777216.
  return GdipFillRectangle(graphics, brush, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                           static_cast<REAL>(height));
}

GpStatus GdipDrawRectangle(GpGraphics* graphics, const GpPen* pen, REAL x, REAL y, REAL width, REAL height) {
  if (!pen) return InvalidParameter;
  QUENVAR_GRAPHICS_READY(graphics);
  // Zero width or height passes on to the device, unlike in GdipFillRectangle, because an outline
  // can still show as a line.
  if (!FiniteRect(x, y, width, height) || width < 0 || height < 0) return InvalidParameter;
  graphics->device->DrawRectangle(graphics->state, *pen, TGPRectF{x, y, width, height});
  return Ok;
}

GpStatus GdipDrawLine(GpGraphics* graphics, const GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
  if (!pen) return InvalidParameter;
  QUENVAR_GRAPHICS_READY(graphics);
  // The four values are two points, not a rectangle, so they may come in any order and may
  // coincide.
  if (!FiniteRect(x1, y1, x2, y2)) return InvalidParameter;
  graphics->device->DrawLine(graphics->state, *pen, TGPPointF{x1, y1}, TGPPointF{x2, y2});
  return Ok;
}

GpStatus GdipDrawLineI(GpGraphics* graphics, const GpPen* pen, int x1, int y1, int x2, int y2) {
  return GdipDrawLine(graphics, pen, static_cast<REAL>(x1), static_cast<REAL>(y1), static_cast<REAL>(x2),
                      static_cast<REAL>(y2));
}

GpStatus GdipDrawImageRect(GpGraphics* graphics, const GpImage* image, REAL x, REAL y, REAL width, REAL height) {
  if (!image) return InvalidParameter;
  QUENVAR_GRAPHICS_READY(graphics);
  // Tested here because the image's own size is read in the next statement, before
  // GdipDrawImageRectRect makes its checks.
  if (!image->data) return InvalidParameter;
  // The source is the whole image: one of 32 by 16 pixels passes 0, 0, 32, 16.
  return GdipDrawImageRectRect(graphics, image, x, y, width, height, 0, 0, static_cast<REAL>(image->data->width),
                               static_cast<REAL>(image->data->height), UnitPixel, nullptr, nullptr, nullptr);
}

GpStatus GdipDrawImageRectRect(GpGraphics* graphics, const GpImage* image, REAL dst_x, REAL dst_y, REAL dst_width,
                               REAL dst_height, REAL src_x, REAL src_y, REAL src_width, REAL src_height,
                               Unit src_unit, const GpImageAttributes* attributes, void*, void*) {
  if (!image) return InvalidParameter;
  QUENVAR_GRAPHICS_READY(graphics);
  if (!image->data) return InvalidParameter;
  // Both accepted units are treated alike: the source rectangle goes to the device unchanged, as
  // image pixels.
  if (src_unit != UnitPixel && src_unit != UnitWorld) return NotImplemented;
  if (!FiniteRect(dst_x, dst_y, dst_width, dst_height) || !FiniteRect(src_x, src_y, src_width, src_height)) {
    return InvalidParameter;
  }
  // A device scales by destination size over source size, so a source of zero would divide by
  // zero. Negative sizes are refused too, so mirroring has to come from the world transform.
  if (dst_width <= 0 || dst_height <= 0 || src_width <= 0 || src_height <= 0) return InvalidParameter;
  if (image->data->width <= 0 || image->data->height <= 0) return InvalidParameter;
  graphics->device->DrawImage(graphics->state, *image, TGPRectF{dst_x, dst_y, dst_width, dst_height},
                              TGPRectF{src_x, src_y, src_width, src_height}, attributes);
  return Ok;
}

namespace {

// Shared entry check of drawing and measuring, so both accept the same input and build the same
// request. The request borrows the font and format pointers, so it must not outlive the call.
GpStatus PrepareText(GpGraphics* graphics, const char16_t* text, int length, const GpFont* font,
                     const TGPRectF* layout_rect, const GpStringFormat* format, TextRequest& request) {
  if (!text || !font || !layout_rect) return InvalidParameter;
  // The macro returns from this helper, and the callers pass the status on.
  QUENVAR_GRAPHICS_READY(graphics);
  if (!CutText(text, length, request.text)) return InvalidParameter;
  const auto& r = *layout_rect;
  // Zero is valid here: a width or height of 0 leaves the text unbounded in that direction.
  if (!FiniteRect(r.X, r.Y, r.Width, r.Height) || r.Width < 0 || r.Height < 0) return InvalidParameter;
  request.font = font;
  request.layout = r;
  request.format = format;
  return Ok;
}

}  // namespace

GpStatus GdipDrawString(GpGraphics* graphics, const char16_t* text, int length, const GpFont* font,
                        const TGPRectF* layout_rect, const GpStringFormat* format, const GpBrush* brush) {
  if (!brush) return InvalidParameter;
  TextRequest request;
  if (const GpStatus s = PrepareText(graphics, text, length, font, layout_rect, format, request); s != Ok) return s;
  // Metrics are taken with the current state, the same one DrawString gets below, so the layout
  // fits the glyphs as they are drawn.
  const auto metrics = graphics->device->Metrics(graphics->state, *font);
  const TextLayout layout = LayoutText(*metrics, request);
  graphics->device->DrawString(graphics->state, request, layout, *brush);
  return Ok;
}

GpStatus GdipMeasureString(GpGraphics* graphics, const char16_t* text, int length, const GpFont* font,
                           const TGPRectF* layout_rect, const GpStringFormat* format, TGPRectF* bounding_box,
                           int* codepoints_fitted, int* lines_filled) {
  // The bounding box is the one required result; the two counts may be null. Nothing is written to
  // any of them when a check fails.
  if (!bounding_box) return InvalidParameter;
  TextRequest request;
  if (const GpStatus s = PrepareText(graphics, text, length, font, layout_rect, format, request); s != Ok) return s;
  const auto metrics = graphics->device->Metrics(graphics->state, *font);
  const TextLayout layout = LayoutText(*metrics, request);
  // Tells the device what was measured without drawing; a device that does not override this
  // ignores it.
  graphics->device->MeasuredString(graphics->state, request, layout);
  *bounding_box = layout.bounds;
  if (codepoints_fitted) *codepoints_fitted = layout.codepoints_fitted;
  if (lines_filled) *lines_filled = layout.lines_filled;
  return Ok;
}

// Paths ----------------------------------------------------------------------

GpStatus GdipCreatePath(FillMode fill_mode, GpPath** path) {
  if (!path) return InvalidParameter;
  *path = nullptr;
  if (fill_mode != FillModeAlternate && fill_mode != FillModeWinding) return InvalidParameter;
  *path = new GpPath{};
  (*path)->fill_mode = fill_mode;
  return Ok;
}

GpStatus GdipDeletePath(GpPath* path) {
  if (!path) return InvalidParameter;
  delete path;
  return Ok;
}

GpStatus GdipClosePathFigure(GpPath* path) {
  if (!path) return InvalidParameter;
  // The close mark is a flag added to the type of the figure's last point, so the point's own kind
  // survives. With no figure open there is no point to mark, and the call changes only new_figure
  // and the log.
  if (!path->types.empty() && !path->new_figure) path->types.back() |= PathPointTypeCloseSubpath;
  // The next segment starts a figure of its own instead of joining the closed one.
  path->new_figure = true;
  path->ops.push_back("close");
  return Ok;
}

// Ends the current figure without closing it: the next segment is not joined to the last point,
// and no line runs back to the figure's start.
GpStatus GdipStartPathFigure(GpPath* path) {
  if (!path) return InvalidParameter;
  path->new_figure = true;
  path->ops.push_back("start");
  return Ok;
}

GpStatus GdipAddPathLine(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2) {
  if (!path || !FiniteRect(x1, y1, x2, y2)) return InvalidParameter;
  // The helper appends the points; the line after it adds the call with its arguments to the
  // path's text log.
  AddLineSegment(*path, TGPPointF{x1, y1}, TGPPointF{x2, y2});
  path->ops.push_back("line" + FormatArgs({x1, y1, x2, y2}));
  return Ok;
}

GpStatus GdipAddPathArc(GpPath* path, REAL x, REAL y, REAL width, REAL height, REAL start_angle, REAL sweep_angle) {
  // The angles may be negative or beyond a full turn; they only have to be finite.
  if (!path || !FiniteRect(x, y, width, height) || !Finite(start_angle) || !Finite(sweep_angle)) {
    return InvalidParameter;
  }
  // An ellipse without width or height has no usable arc, so it is refused before a point is
  // added.
  if (width <= 0 || height <= 0) return InvalidParameter;
  AddArcSegment(*path, x, y, width, height, start_angle, sweep_angle);
  path->ops.push_back("arc" + FormatArgs({x, y, width, height, start_angle, sweep_angle}));
  return Ok;
}

GpStatus GdipAddPathBezier(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4) {
  // Eight coordinates are checked as two groups of four; the points are start, two controls and
  // end.
  if (!path || !FiniteRect(x1, y1, x2, y2) || !FiniteRect(x3, y3, x4, y4)) return InvalidParameter;
  AddBezierSegment(*path, {TGPPointF{x1, y1}, TGPPointF{x2, y2}, TGPPointF{x3, y3}, TGPPointF{x4, y4}});
  path->ops.push_back("bezier" + FormatArgs({x1, y1, x2, y2, x3, y3, x4, y4}));
  return Ok;
}

GpStatus GdipAddPathRectangle(GpPath* path, REAL x, REAL y, REAL width, REAL height) {
  if (!path || !FiniteRect(x, y, width, height)) return InvalidParameter;
  // A refused rectangle leaves the path unchanged, so earlier figures stay usable.
  if (width <= 0 || height <= 0) return InvalidParameter;
  AddRectangleFigure(*path, x, y, width, height);
  return Ok;
}

GpStatus GdipAddPathEllipse(GpPath* path, REAL x, REAL y, REAL width, REAL height) {
  if (!path || !FiniteRect(x, y, width, height)) return InvalidParameter;
  if (width <= 0 || height <= 0) return InvalidParameter;
  AddEllipseFigure(*path, x, y, width, height);
  return Ok;
}

// Counts stored points, not segments; a path gradient made from the path has one surround colour
// for each.
GpStatus GdipGetPointCount(const GpPath* path, int* count) {
  if (!path || !count) return InvalidParameter;
  *count = static_cast<int>(path->points.size());
  return Ok;
}

GpStatus GdipGetPathWorldBounds(const GpPath* path, TGPRectF* bounds, const GpMatrix* matrix, const GpPen* pen) {
  if (!path || !bounds) return InvalidParameter;
  *bounds = PathBounds(*path, matrix ? matrix->m : Matrix{});
  // An empty path has no outline, so its box is not widened.
  if (pen && !path->points.empty()) {
    // Half the pen lies on each side of the outline, and a pen counts as at least 1 wide. Width 4
    // moves the left and top edges out by 2 and adds 4 to each size; width 0 still adds 1.
    const REAL half = std::max<REAL>(pen->width, 1) / 2;
    *bounds = TGPRectF{bounds->X - half, bounds->Y - half, bounds->Width + 2 * half, bounds->Height + 2 * half};
  }
  return Ok;
}

// Pens -----------------------------------------------------------------------

GpStatus GdipCreatePen1(ARGB color, REAL width, Unit unit, GpPen** pen) {
  if (!pen) return InvalidParameter;
  *pen = nullptr;
  // UnitDisplay lies inside the unit range and needs its own test. A width of 0 is valid.
  if (!Finite(width) || width < 0 || unit < UnitWorld || unit > UnitMillimeter || unit == UnitDisplay) {
    return InvalidParameter;
  }
  *pen = new GpPen{};
  (*pen)->color = color;
  (*pen)->width = width;
  (*pen)->unit = unit;
  return Ok;
}

GpStatus GdipDeletePen(GpPen* pen) {
  if (!pen) return InvalidParameter;
  delete pen;
  return Ok;
}

GpStatus GdipSetPenDashStyle(GpPen* pen, DashStyle style) {
  // A refused style leaves the pen's earlier dash in place.
  if (!pen || style < DashStyleSolid || style > DashStyleDashDotDot) return InvalidParameter;
  pen->dash = style;
  return Ok;
}

GpStatus GdipGetPenDashStyle(GpPen* pen, DashStyle* style) {
  if (!pen || !style) return InvalidParameter;
  *style = pen->dash;
  return Ok;
}

GpStatus GdipSetPenLineJoin(GpPen* pen, LineJoin join) {
  if (!pen || join < LineJoinMiter || join > LineJoinMiterClipped) return InvalidParameter;
  pen->join = join;
  return Ok;
}

GpStatus GdipSetPenMiterLimit(GpPen* pen, REAL limit) {
  if (!pen || !Finite(limit)) return InvalidParameter;
  // Smaller limits are raised to 1 without an error, so 0.5 and -3 both become 1.
  pen->miter_limit = std::max<REAL>(1, limit);
  return Ok;
}

GpStatus GdipSetPenWidth(GpPen* pen, REAL width) {
  // The same rule as in GdipCreatePen1, so a pen cannot get a negative or infinite width later.
  // The unit stays as created.
  if (!pen || !Finite(width) || width < 0) return InvalidParameter;
  pen->width = width;
  return Ok;
}

GpStatus GdipSetPenColor(GpPen* pen, ARGB color) {
  if (!pen) return InvalidParameter;
  pen->color = color;
  return Ok;
}

// Brushes ----------------------------------------------------------------------

GpStatus GdipDeleteBrush(GpBrush* brush) {
  if (!brush) return InvalidParameter;
  delete brush;
  return Ok;
}

GpStatus GdipGetBrushType(const GpBrush* brush, BrushType* type) {
  if (!brush || !type) return InvalidParameter;
  *type = brush->type;
  return Ok;
}

GpStatus GdipCreateSolidFill(ARGB color, GpSolidFill** brush) {
  if (!brush) return InvalidParameter;
  *brush = new GpSolidFill{};
  (*brush)->color = color;
  return Ok;
}

GpStatus GdipCreateHatchBrush(HatchStyle style, ARGB fore_color, ARGB back_color, GpHatch** brush) {
  if (!brush) return InvalidParameter;
  *brush = nullptr;
  // HatchStyleTotal is the number of styles and so one past the last valid one, hence >= instead
  // of >.
  if (style < HatchStyleHorizontal || style >= HatchStyleTotal) return InvalidParameter;
  *brush = new GpHatch{};
  (*brush)->style = style;
  (*brush)->fore = fore_color;
  (*brush)->back = back_color;
  return Ok;
}

GpStatus GdipCreateTexture(const GpImage* image, WrapMode wrap_mode, GpTexture** texture) {
  if (!texture) return InvalidParameter;
  *texture = nullptr;
  // An image without pixels cannot be tiled, and a repeat length of zero would leave a device
  // dividing by zero.
  if (!image || !image->data || image->data->width <= 0 || image->data->height <= 0) return InvalidParameter;
  if (wrap_mode < WrapModeTile || wrap_mode > WrapModeClamp) return InvalidParameter;
  *texture = new GpTexture{};
  (*texture)->image = image->data;
  (*texture)->wrap = wrap_mode;
  return Ok;
}

GpStatus GdipCreateLineBrush(const TGPPointF* point1, const TGPPointF* point2, ARGB color1, ARGB color2,
                             WrapMode wrap_mode, GpLineGradient** brush) {
  if (!brush) return InvalidParameter;
  *brush = nullptr;
  // Clamp is refused for linear gradients here, in the two rectangle forms and in
  // GdipSetLineWrapMode; texture and path gradient brushes accept it.
  if (!point1 || !point2 || wrap_mode < WrapModeTile || wrap_mode >= WrapModeClamp) return InvalidParameter;
  if (!FiniteRect(point1->X, point1->Y, point2->X, point2->Y)) return InvalidParameter;
  // Coincident points leave no direction for the gradient.
  if (point1->X == point2->X && point1->Y == point2->Y) return InvalidParameter;
  // Held by a unique_ptr until complete, so an exception while the geometry is computed leaks
  // nothing and the caller's pointer stays null.
  auto b = std::make_unique<GpLineGradient>();
  b->origin = GpLineGradient::Origin::Points;
  b->point1 = *point1;
  b->point2 = *point2;
  b->color1 = color1;
  b->color2 = color2;
  b->wrap = wrap_mode;
  // Must come after the points are stored, since it works from the brush's own fields.
  SetLineGeometryFromPoints(*b);
  *brush = b.release();
  return Ok;
}

GpStatus GdipCreateLineBrushFromRect(const TGPRectF* rect, ARGB color1, ARGB color2, LinearGradientMode mode,
                                     WrapMode wrap_mode, GpLineGradient** brush) {
  if (!brush) return InvalidParameter;
  *brush = nullptr;
  if (!rect || mode < LinearGradientModeHorizontal || mode > LinearGradientModeBackwardDiagonal) {
    return InvalidParameter;
  }
  if (wrap_mode < WrapModeTile || wrap_mode >= WrapModeClamp) return InvalidParameter;
  // A gradient needs a length to run along, so a rectangle without area is refused.
  if (!FiniteRect(rect->X, rect->Y, rect->Width, rect->Height) || rect->Width <= 0 || rect->Height <= 0) {
    return InvalidParameter;
  }
  auto b = std::make_unique<GpLineGradient>();
  b->origin = GpLineGradient::Origin::RectMode;
  b->rect = *rect;
  b->mode = mode;
  b->color1 = color1;
  b->color2 = color2;
  b->wrap = wrap_mode;
  // Indexed by the mode in enum order, which the range check above keeps within the four entries:
  // mode 2, for instance, picks 45 degrees.
  static constexpr REAL kModeAngle[] = {0, 90, 45, 135};
  // The last argument stands where the next function passes is_angle_scalable, so brushes made
  // from a mode use scalable angles.
  SetLineGeometryFromAngle(*b, kModeAngle[mode], true);
  *brush = b.release();
  return Ok;
}

GpStatus GdipCreateLineBrushFromRectWithAngle(const TGPRectF* rect, ARGB color1, ARGB color2, REAL angle,
                                              bool is_angle_scalable, WrapMode wrap_mode,
                                              GpLineGradient** brush) {
  if (!brush) return InvalidParameter;
  *brush = nullptr;
  if (!rect || !Finite(angle) || wrap_mode < WrapModeTile || wrap_mode >= WrapModeClamp) return InvalidParameter;
  if (!FiniteRect(rect->X, rect->Y, rect->Width, rect->Height) || rect->Width <= 0 || rect->Height <= 0) {
    return InvalidParameter;
  }
  auto b = std::make_unique<GpLineGradient>();
  // Origin records which of the three forms built the brush, next to the inputs that form was
  // given.
  b->origin = GpLineGradient::Origin::RectAngle;
  b->rect = *rect;
  // The angle is kept as given, not reduced to one turn: 450 stays 450.
  b->angle = angle;
  b->angle_scalable = is_angle_scalable;
  b->color1 = color1;
  b->color2 = color2;
  b->wrap = wrap_mode;
  SetLineGeometryFromAngle(*b, angle, is_angle_scalable);
  *brush = b.release();
  return Ok;
}

GpStatus GdipSetLineGammaCorrection(GpLineGradient* brush, bool use_gamma_correction) {
  if (!brush) return InvalidParameter;
  brush->gamma = use_gamma_correction;
  return Ok;
}

namespace {

// Preset blends: at least two colours, positions rising from 0 to 1.
bool ValidBlend(const ARGB* colors, const REAL* positions, int count) {
  // The count is tested before positions[count - 1] is read, so a count of 0 cannot index in front
  // of the array.
  if (!colors || !positions || count < 2) return false;
  // Exact comparison: a last position of 0.999 is refused.
  if (positions[0] != 0 || positions[count - 1] != 1) return false;
  for (int i = 0; i < count; ++i) {
    // Needed besides the order test, because every comparison with NaN is false and would let it
    // through.
    if (!Finite(positions[i])) return false;
    // Equal neighbours are allowed and make a hard edge: 0, 0.5, 0.5, 1 is valid, while 0, 0.6,
    // 0.4, 1 is not.
    if (i > 0 && positions[i] < positions[i - 1]) return false;
  }
  return true;
}

}  // namespace

GpStatus GdipSetLinePresetBlend(GpLineGradient* brush, const ARGB* colors, const REAL* positions, int count) {
  // A refused blend leaves the earlier one untouched, so colours and positions stay lists of equal
  // length.
  if (!brush || !ValidBlend(colors, positions, count)) return InvalidParameter;
  // Copies both arrays, so the caller may release them after the call. A new blend replaces the
  // old one whole.
  brush->preset_colors.assign(colors, colors + count);
  brush->preset_positions.assign(positions, positions + count);
  return Ok;
}

GpStatus GdipSetLineWrapMode(GpLineGradient* brush, WrapMode wrap_mode) {
  if (!brush || wrap_mode < WrapModeTile || wrap_mode >= WrapModeClamp) return InvalidParameter;
  brush->wrap = wrap_mode;
  return Ok;
}

GpStatus GdipCreatePathGradientFromPath(const GpPath* path, GpPathGradient** brush) {
  if (!brush) return InvalidParameter;
  *brush = nullptr;
  // A single point encloses nothing, so at least two are required.
  if (!path || path->points.size() < 2) return InvalidParameter;
  auto b = std::make_unique<GpPathGradient>();
  // The brush keeps its own copy of the path; later edits to the caller's path do not reach it.
  b->path = *path;
  b->center = PathCentroid(*path);
  // One opaque white entry for each point. GdipSetPathGradientSurroundColorsWithCount writes by
  // point index and relies on this length.
  b->surround_colors.assign(path->points.size(), 0xFFFFFFFF);
  *brush = b.release();
  return Ok;
}

GpStatus GdipSetPathGradientCenterColor(GpPathGradient* brush, ARGB color) {
  if (!brush) return InvalidParameter;
  brush->center_color = color;
  return Ok;
}

GpStatus GdipGetPathGradientPointCount(GpPathGradient* brush, int* count) {
  // The number returned is also the largest count that GdipSetPathGradientSurroundColorsWithCount
  // accepts.
  if (!brush || !count) return InvalidParameter;
  *count = static_cast<int>(brush->path.points.size());
  return Ok;
}

GpStatus GdipSetPathGradientSurroundColorsWithCount(GpPathGradient* brush, const ARGB* colors, int* count) {
  if (!brush || !colors || !count) return InvalidParameter;
  const int points = static_cast<int>(brush->path.points.size());
  // At least one colour is needed to repeat. With five points and the colours A and B, the loop
  // below stores A, B, B, B, B. The caller's count is read but not changed.
  if (*count <= 0 || *count > points) return InvalidParameter;
  // The last colour given stands for the remaining points.
  for (int i = 0; i < points; ++i) brush->surround_colors[i] = colors[std::min(i, *count - 1)];
  return Ok;
}

GpStatus GdipSetPathGradientCenterPoint(GpPathGradient* brush, const TGPPointF* point) {
  if (!brush || !point || !Finite(point->X) || !Finite(point->Y)) return InvalidParameter;
  // Replaces the centroid chosen at creation. The point is not required to lie inside the path.
  brush->center = *point;
  return Ok;
}

GpStatus GdipGetPathGradientCenterPoint(GpPathGradient* brush, TGPPointF* point) {
  if (!brush || !point) return InvalidParameter;
  *point = brush->center;
  return Ok;
}

GpStatus GdipSetPathGradientWrapMode(GpPathGradient* brush, WrapMode wrap_mode) {
  if (!brush || wrap_mode < WrapModeTile || wrap_mode > WrapModeClamp) return InvalidParameter;
  brush->wrap = wrap_mode;
  return Ok;
}

GpStatus GdipSetPathGradientPresetBlend(GpPathGradient* brush, const ARGB* colors, const REAL* positions, int count) {
  // The rules are those of the linear gradient, shared through ValidBlend.
  if (!brush || !ValidBlend(colors, positions, count)) return InvalidParameter;
  brush->preset_colors.assign(colors, colors + count);
  brush->preset_positions.assign(positions, positions + count);
  return Ok;
}

// String formats -------------------------------------------------------------

GpStatus GdipCreateStringFormat(int format_flags, int language, GpStringFormat** format) {
  if (!format) return InvalidParameter;
  *format = new GpStringFormat{};
  (*format)->flags = format_flags;
  (*format)->language = language;
  return Ok;
}

GpStatus GdipDeleteStringFormat(GpStringFormat* format) {
  if (!format) return InvalidParameter;
  delete format;
  return Ok;
}

GpStatus GdipSetStringFormatHotkeyPrefix(GpStringFormat* format, int prefix) {
  // The prefix arrives as a plain int, so the range is checked before the cast to the enum.
  if (!format || prefix < HotkeyPrefixNone || prefix > HotkeyPrefixHide) return InvalidParameter;
  format->hotkey_prefix = static_cast<HotkeyPrefix>(prefix);
  return Ok;
}

GpStatus GdipSetStringFormatAlign(GpStringFormat* format, StringAlignment align) {
  // This places text along the line; GdipSetStringFormatLineAlign places the block of lines across
  // it.
  if (!format || align < StringAlignmentNear || align > StringAlignmentFar) return InvalidParameter;
  format->alignment = align;
  return Ok;
}

GpStatus GdipSetStringFormatLineAlign(GpStringFormat* format, StringAlignment align) {
  if (!format || align < StringAlignmentNear || align > StringAlignmentFar) return InvalidParameter;
  format->line_alignment = align;
  return Ok;
}

GpStatus GdipSetStringFormatTrimming(GpStringFormat* format, StringTrimming trimming) {
  if (!format || trimming < StringTrimmingNone || trimming > StringTrimmingEllipsisPath) return InvalidParameter;
  format->trimming = trimming;
  return Ok;
}

GpStatus GdipSetStringFormatFlags(GpStringFormat* format, int flags) {
  if (!format) return InvalidParameter;
  // Replaces the whole set of flags. To add one, the caller must pass the old flags along with it.
  format->flags = flags;
  return Ok;
}

// Regions and matrices ---------------------------------------------------------

GpStatus GdipCreateRegion(GpRegion** region) {
  if (!region) return InvalidParameter;
  *region = new GpRegion{};
  return Ok;
}

GpStatus GdipCreateRegionPath(const GpPath* path, GpRegion** region) {
  if (!region) return InvalidParameter;
  *region = nullptr;
  if (!path) return InvalidParameter;
  *region = new GpRegion{false, *path};
  return Ok;
}

GpStatus GdipCreateRegionRect(const TGPRectF* rect, GpRegion** region) {
  if (!region) return InvalidParameter;
  *region = nullptr;
  if (!rect || !FiniteRect(rect->X, rect->Y, rect->Width, rect->Height)) return InvalidParameter;
  auto r = std::make_unique<GpRegion>();
  // Cleared even when the rectangle has no area: the region then has an empty path and covers
  // nothing, instead of being infinite.
  r->infinite = false;
  // Zero and negative sizes are no error here, unlike in GdipAddPathRectangle; they give the empty
  // region.
  if (rect->Width > 0 && rect->Height > 0) AddRectangleFigure(r->path, rect->X, rect->Y, rect->Width, rect->Height);
  *region = r.release();
  return Ok;
}

GpStatus GdipDeleteRegion(GpRegion* region) {
  if (!region) return InvalidParameter;
  delete region;
  return Ok;
}

GpStatus GdipCreateMatrix(GpMatrix** matrix) {
  if (!matrix) return InvalidParameter;
  *matrix = new GpMatrix{};
  return Ok;
}

GpStatus GdipCreateMatrix2(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy, GpMatrix** matrix) {
  if (!matrix) return InvalidParameter;
  *matrix = nullptr;
  // Only finiteness is checked. A matrix without an inverse can be created, but
  // GdipSetWorldTransform will refuse it.
  if (!FiniteRect(m11, m12, m21, m22) || !Finite(dx) || !Finite(dy)) return InvalidParameter;
  *matrix = new GpMatrix{Matrix{m11, m12, m21, m22, dx, dy}};
  return Ok;
}

GpStatus GdipDeleteMatrix(GpMatrix* matrix) {
  if (!matrix) return InvalidParameter;
  delete matrix;
  return Ok;
}

GpStatus GdipTranslateMatrix(GpMatrix* matrix, REAL dx, REAL dy, MatrixOrder order) {
  if (!matrix || !ValidOrder(order) || !Finite(dx) || !Finite(dy)) return InvalidParameter;
  Combine(matrix->m, Matrix{1, 0, 0, 1, dx, dy}, order);
  return Ok;
}

GpStatus GdipScaleMatrix(GpMatrix* matrix, REAL sx, REAL sy, MatrixOrder order) {
  // Zero factors pass here, unlike in GdipScaleWorldTransform, since a free matrix need not be
  // invertible.
  if (!matrix || !ValidOrder(order) || !Finite(sx) || !Finite(sy)) return InvalidParameter;
  Combine(matrix->m, Matrix{sx, 0, 0, sy, 0, 0}, order);
  return Ok;
}

GpStatus GdipRotateMatrix(GpMatrix* matrix, REAL angle, MatrixOrder order) {
  if (!matrix || !ValidOrder(order) || !Finite(angle)) return InvalidParameter;
  // Uses the same rotation and order rules as the world transform, so a matrix built step by step
  // matches the same steps made on a graphics.
  Combine(matrix->m, Rotation(angle), order);
  return Ok;
}

GpStatus GdipGetMatrixElements(const GpMatrix* matrix, REAL* elements) {
  if (!matrix || !elements) return InvalidParameter;
  const Matrix& m = matrix->m;
  // The caller's array needs room for six values. A pure move by (3, 4) gives 1, 0, 0, 1, 3, 4.
  const REAL values[] = {m.m11, m.m12, m.m21, m.m22, m.dx, m.dy};
  std::copy(std::begin(values), std::end(values), elements);
  return Ok;
}

// Fonts --------------------------------------------------------------------------

GpStatus GdipCreateFontFamilyFromName(const char16_t* name, GpFontCollection*, GpFontFamily** family) {
  if (!family) return InvalidParameter;
  *family = nullptr;
  if (!name) return InvalidParameter;
  const std::string utf8 = Utf16ToUtf8(WideString(name, TextLength(name)));
  // An unknown name has a status of its own, so a caller can tell it from a bad argument and try
  // another family.
  if (!FontFamilyExists(utf8)) return FontFamilyNotFound;
  *family = new GpFontFamily{utf8};
  return Ok;
}

GpStatus GdipDeleteFontFamily(GpFontFamily* family) {
  if (!family) return InvalidParameter;
  delete family;
  return Ok;
}

GpStatus GdipGetFamilyName(const GpFontFamily* family, WideString* name) {
  if (!family || !name) return InvalidParameter;
  *name = Utf8ToUtf16(family->name);
  return Ok;
}

GpStatus GdipCreateFont(const GpFontFamily* family, REAL em_size, int style, Unit unit, GpFont** font) {
  if (!font) return InvalidParameter;
  *font = nullptr;
  // The size must be above zero, while a pen accepts a width of 0.
  if (!family || !Finite(em_size) || em_size <= 0) return InvalidParameter;
  // The font takes a copy of the family's name, so the family may be deleted first. Only the four
  // low style bits are kept: 0x13 is stored as 3.
  if (unit < UnitWorld || unit > UnitMillimeter || unit == UnitDisplay) return InvalidParameter;
  *font = new GpFont{family->name, em_size, style & 0xF, unit};
  return Ok;
}

GpStatus GdipDeleteFont(GpFont* font) {
  if (!font) return InvalidParameter;
  delete font;
  return Ok;
}

GpStatus GdipGetFontSize(GpFont* font, REAL* size) {
  if (!font || !size) return InvalidParameter;
  *size = font->em_size;
  return Ok;
}

GpStatus GdipGetFontStyle(GpFont* font, int* style) {
  if (!font || !style) return InvalidParameter;
  *style = font->style;
  return Ok;
}

// Images ---------------------------------------------------------------------

namespace {

// Decodes a stream into a new object of type T. The object is created only after decoding
// succeeds, and the caller's pointer is null on each failure past the first check.
template <typename T>
GpStatus LoadImage(IStream* stream, T** image) {
  if (!image) return InvalidParameter;
  *image = nullptr;
  if (!stream) return InvalidParameter;
  auto data = DecodeImage(stream->data);
  // Separates two failures: a stream without bytes is a bad argument, while bytes that do not
  // decode are an unknown format.
  if (!data) return stream->data.empty() ? InvalidParameter : UnknownImageFormat;
  auto result = std::make_unique<T>();
  result->data = std::move(data);
  *image = result.release();
  return Ok;
}

}  // namespace

GpStatus GdipLoadImageFromStream(IStream* stream, GpImage** image) {
  // Images from a stream are made as GpBitmap and handed out through the base type. The variable
  // stays null if loading fails, and the caller receives that null.
  GpBitmap* bitmap = nullptr;
  const GpStatus s = LoadImage(stream, &bitmap);
  if (image) *image = bitmap;
  return s;
}

// Colour management is not carried: the images of the layouts carry no profiles.
GpStatus GdipLoadImageFromStreamICM(IStream* stream, GpImage** image) { return GdipLoadImageFromStream(stream, image); }

GpStatus GdipCreateBitmapFromStream(IStream* stream, GpBitmap** bitmap) { return LoadImage(stream, bitmap); }

GpStatus GdipCreateBitmapFromStreamICM(IStream* stream, GpBitmap** bitmap) {
  return GdipCreateBitmapFromStream(stream, bitmap);
}

GpStatus GdipCreateBitmapFromScan0(int width, int height, int stride, PixelFormat format, const std::uint8_t* scan0,
                                   GpBitmap** bitmap) {
  if (!bitmap) return InvalidParameter;
  *bitmap = nullptr;
  if (width <= 0 || height <= 0 || format != PixelFormat32bppARGB) return InvalidParameter;
  // The sign of the stride is ignored in this test, because a negative stride describes rows
  // stored bottom up. Without scan0 the stride is not looked at.
  if (scan0 && std::abs(stride) < width * 4) return InvalidParameter;
  // The product is taken in 64 bits, since two large ints would overflow. The limit is 2^28
  // pixels, 1 GiB at four bytes each: 16384 by 16384 just passes.
  if (static_cast<long long>(width) * height > (1LL << 28)) return OutOfMemory;
  auto data = std::make_shared<ImageData>();
  data->width = width;
  data->height = height;
  data->format = PixelFormat32bppARGB;
  data->raw_format = ImageFormatMemoryBMP;
  // Zero is fully transparent black, which is what the bitmap shows when scan0 is null.
  data->pixels.assign(static_cast<std::size_t>(width) * height, 0);
  if (scan0) {
    for (int y = 0; y < height; ++y) {
      // Rows are stride bytes apart, padding included. With a stride of -16, row 2 starts 32 bytes
      // before scan0, which must point at the top row.
      const std::uint8_t* row = scan0 + static_cast<long long>(y) * stride;
      for (int x = 0; x < width; ++x) {
        const std::uint8_t* p = row + 4 * x;
        // The bytes lie in the order blue, green, red, alpha: 10 20 30 FF in hex becomes
        // 0xFF302010. Joining them by shifts works on any byte order and needs no alignment.
        data->pixels[static_cast<std::size_t>(y) * width + x] =
            ARGB(p[0]) | ARGB(p[1]) << 8 | ARGB(p[2]) << 16 | ARGB(p[3]) << 24;
      }
    }
  }
  auto b = std::make_unique<GpBitmap>();
  b->data = std::move(data);
  *bitmap = b.release();
  return Ok;
}

GpStatus GdipDisposeImage(GpImage* image) {
  if (!image) return InvalidParameter;
  delete image;
  return Ok;
}

GpStatus GdipGetImageRawFormat(const GpImage* image, GUID* format) {
  // The raw format is that of the source; a bitmap made by GdipCreateBitmapFromScan0 reports
  // ImageFormatMemoryBMP.
  if (!image || !format || !image->data) return InvalidParameter;
  *format = image->data->raw_format;
  return Ok;
}

GpStatus GdipGetImageWidth(const GpImage* image, unsigned* width) {
  if (!image || !width || !image->data) return InvalidParameter;
  *width = static_cast<unsigned>(image->data->width);
  return Ok;
}

GpStatus GdipGetImageHeight(const GpImage* image, unsigned* height) {
  if (!image || !height || !image->data) return InvalidParameter;
  *height = static_cast<unsigned>(image->data->height);
  return Ok;
}

GpStatus GdipGetImagePixelFormat(const GpImage* image, PixelFormat* format) {
  if (!image || !format || !image->data) return InvalidParameter;
  *format = image->data->format;
  return Ok;
}

GpStatus GdipBitmapGetPixel(GpBitmap* bitmap, int x, int y, ARGB* color) {
  if (!bitmap || !color || !bitmap->data) return InvalidParameter;
  const ImageData& d = *bitmap->data;
  // Both coordinates are checked because the pixels form one flat array: an x equal to the width
  // would read the next row. In an image 10 wide, (3, 2) is entry 23.
  if (x < 0 || y < 0 || x >= d.width || y >= d.height) return InvalidParameter;
  *color = d.pixels[static_cast<std::size_t>(y) * d.width + x];
  return Ok;
}

GpStatus GdipCreateImageAttributes(GpImageAttributes** attributes) {
  if (!attributes) return InvalidParameter;
  *attributes = new GpImageAttributes{};
  return Ok;
}

GpStatus GdipDisposeImageAttributes(GpImageAttributes* attributes) {
  if (!attributes) return InvalidParameter;
  delete attributes;
  return Ok;
}

GpStatus GdipSetImageAttributesColorKeys(GpImageAttributes* attributes, ColorAdjustType type, bool enable,
                                         ARGB color_low, ARGB color_high) {
  if (!attributes || type < ColorAdjustTypeDefault || type > ColorAdjustTypeText) return InvalidParameter;
  // There is one key for the whole object, so a later call replaces an earlier one even for
  // another adjust type. The colours are stored even when the key is switched off.
  attributes->color_key = enable;
  attributes->key_low = color_low;
  attributes->key_high = color_high;
  attributes->key_type = type;
  return Ok;
}

}  // namespace quenvar::gdip
