// GDI+ layer: path building with GDI+'s conventions (figures, arcs by true angle
// as cubic Bezier pieces of at most 90 degrees), flattening, and the brush-space
// frames of linear gradients.
#include <algorithm>
#include <cmath>

#include "platform/gdiplus/gdiplus_internal.h"
#include "platform/gdiplus/recording_device.h"

namespace quenvar::gdip {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The comparison is exact. Points that differ only by rounding count as different and get a short
// joining line.
bool Same(TGPPointF a, TGPPointF b) { return a.X == b.X && a.Y == b.Y; }

// Starts a figure at p, or joins p to the open figure with a line.
void MoveOrLine(GpPath& path, TGPPointF p) {
  if (path.new_figure) {
    path.points.push_back(p);
    path.types.push_back(PathPointTypeStart);
    path.new_figure = false;
    return;
  }
  // An addition that begins where the last one ended shares that point, so no zero-length segment
  // arises at the joint.
  if (!path.points.empty() && Same(path.points.back(), p)) return;
  path.points.push_back(p);
  path.types.push_back(PathPointTypeLine);
}

// Adds only three points, because a curve starts at whatever point the path ends with. Callers
// must have put that point there first, as MoveOrLine does, and Flatten relies on it.
void AddCubic(GpPath& path, TGPPointF c1, TGPPointF c2, TGPPointF end) {
  for (const TGPPointF p : {c1, c2, end}) {
    path.points.push_back(p);
    path.types.push_back(PathPointTypeBezier);
  }
}

// The parametric angle (radians) of the point of the ellipse at true angle degrees.
double ParametricAngle(double a, double b, double degrees) {
  // For half axes 20 and 10 and a true angle of 45 degrees this gives atan2(2, 1), about 63.4
  // degrees, and the ellipse point there is (8.94, 8.94), truly on the 45 degree ray. On a circle
  // both angles agree.
  const double r = degrees * kPi / 180.0;
  return std::atan2(a * std::sin(r), b * std::cos(r));
}

// Appends the arc as Bezier pieces; the first point is joined as MoveOrLine.
void AppendArc(GpPath& path, double x, double y, double w, double h, double start, double sweep) {
  sweep = std::clamp(sweep, -360.0, 360.0);
  const double a = w / 2, b = h / 2, cx = x + a, cy = y + b;
  // A sweep of 100 makes 2 pieces and 360 makes 4. The small subtraction stops a quotient a hair
  // above a whole number from adding a piece, and the lower bound of 1 covers a zero sweep.
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / 90.0 - 1e-9)));
  double t0 = ParametricAngle(a, b, start);
  auto point = [&](double t) {
    return TGPPointF{static_cast<REAL>(cx + a * std::cos(t)), static_cast<REAL>(cy + b * std::sin(t))};
  };
  // Comes before the zero-sweep return, so an empty arc still places or joins its start point.
  MoveOrLine(path, point(t0));
  if (sweep == 0) return;
  for (int i = 1; i <= pieces; ++i) {
    const double theta = start + sweep * i / pieces;
    // atan2 answers between -pi and pi, so the angle can jump back. Going from 180 to 270 degrees
    // it yields -90, a difference of -270, which the loop below lifts to 90.
    double t1 = ParametricAngle(a, b, theta);
    // Unwrap so that the piece turns the way the sweep does, by less than a half turn.
    double d = t1 - t0;
    while (sweep > 0 && d <= 0) d += 2 * kPi;
    while (sweep < 0 && d >= 0) d -= 2 * kPi;
    // A tiny piece can round to a difference of zero, which the loop turns into a full turn. This
    // takes it back.
    if (std::abs(d) > kPi + 1e-9) d += sweep > 0 ? -2 * kPi : 2 * kPi;
    t1 = t0 + d;
    // The control points lie on the tangents at this share of the half axes, about 0.5523 for a
    // quarter turn. A negative d makes k negative, which points the tangents the other way.
    const double k = 4.0 / 3.0 * std::tan(d / 4);
    const TGPPointF p0 = point(t0), p3 = point(t1);
    const TGPPointF c1{static_cast<REAL>(p0.X - k * a * std::sin(t0)), static_cast<REAL>(p0.Y + k * b * std::cos(t0))};
    const TGPPointF c2{static_cast<REAL>(p3.X + k * a * std::sin(t1)), static_cast<REAL>(p3.Y - k * b * std::cos(t1))};
    AddCubic(path, c1, c2, p3);
    // Carries the unwrapped angle on, so the next piece starts exactly where this one ended.
    t0 = t1;
  }
}

TGPPointF Lerp(TGPPointF a, TGPPointF b, REAL t) { return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t}; }

void FlattenCubic(Polyline& out, TGPPointF p0, TGPPointF p1, TGPPointF p2, TGPPointF p3, REAL tolerance, int source) {
  // Enough steps that the chord stays within the tolerance of the curve.
  const double dd = std::max(std::hypot(p0.X - 2 * p1.X + p2.X, p0.Y - 2 * p1.Y + p2.Y),
                             std::hypot(p1.X - 2 * p2.X + p3.X, p1.Y - 2 * p2.Y + p3.Y));
  // The chord error falls with the square of the step count. With dd = 12 and a tolerance of 0.25
  // this gives sqrt(36) = 6 steps. A straight, evenly spaced curve needs one, and the cap bounds
  // the work on huge ones.
  const int steps = std::clamp(static_cast<int>(std::ceil(std::sqrt(0.75 * dd / tolerance))), 1, 256);
  // Starts at 1 because p0 is already the polyline's last point. Each point comes from repeated
  // interpolation between the control points.
  for (int i = 1; i <= steps; ++i) {
    const REAL t = static_cast<REAL>(i) / steps;
    const TGPPointF a = Lerp(p0, p1, t), b = Lerp(p1, p2, t), c = Lerp(p2, p3, t);
    const TGPPointF d = Lerp(a, b, t), e = Lerp(b, c, t);
    out.points.push_back(Lerp(d, e, t));
    out.source.push_back(source);
  }
}

}  // namespace

Matrix Matrix::Then(const Matrix& o) const {
  // The offset goes through the other matrix as well: a shift of 10 followed by a scale of 2 ends
  // with dx = 20.
  return Matrix{m11 * o.m11 + m12 * o.m21,        m11 * o.m12 + m12 * o.m22,
                m21 * o.m11 + m22 * o.m21,        m21 * o.m12 + m22 * o.m22,
                dx * o.m11 + dy * o.m21 + o.dx,   dx * o.m12 + dy * o.m22 + o.dy};
}

bool Matrix::Invert() {
  const double det = static_cast<double>(m11) * m22 - static_cast<double>(m12) * m21;
  if (det == 0 || !std::isfinite(det)) return false;
  // Built in full before it is assigned, since each term reads the old values.
  const Matrix inv{static_cast<REAL>(m22 / det),  static_cast<REAL>(-m12 / det),
                   static_cast<REAL>(-m21 / det), static_cast<REAL>(m11 / det),
                   static_cast<REAL>((m21 * static_cast<double>(dy) - m22 * static_cast<double>(dx)) / det),
                   static_cast<REAL>((m12 * static_cast<double>(dx) - m11 * static_cast<double>(dy)) / det)};
  *this = inv;
  return true;
}

REAL UnitToPixels(Unit unit) {
  switch (unit) {
    case UnitPoint: return 96.0f / 72.0f;
    case UnitInch: return 96.0f;
    case UnitDocument: return 96.0f / 300.0f;
    case UnitMillimeter: return static_cast<REAL>(96.0 / 25.4);
    default: return 1.0f;
  }
}

void AddLineSegment(GpPath& path, TGPPointF from, TGPPointF to) {
  MoveOrLine(path, from);
  // Added even when it equals from, so a zero-length line keeps both its ends.
  path.points.push_back(to);
  path.types.push_back(PathPointTypeLine);
}

void AddArcSegment(GpPath& path, REAL x, REAL y, REAL width, REAL height, REAL start_angle, REAL sweep_angle) {
  // Unlike the rectangle and ellipse helpers, this one leaves path.ops and new_figure's closing
  // state alone; the figure stays open for the next addition.
  AppendArc(path, x, y, width, height, start_angle, sweep_angle);
}

void AddBezierSegment(GpPath& path, std::initializer_list<TGPPointF> points) {
  // The list must hold four points: start, two controls and end.
  const TGPPointF* p = points.begin();
  MoveOrLine(path, p[0]);
  AddCubic(path, p[1], p[2], p[3]);
}

void AddRectangleFigure(GpPath& path, REAL x, REAL y, REAL width, REAL height) {
  // Set before, so the rectangle is not joined to an open figure, and again at the end, so the
  // next addition does not continue from its last corner.
  path.new_figure = true;
  MoveOrLine(path, TGPPointF{x, y});
  for (const TGPPointF p : {TGPPointF{x + width, y}, TGPPointF{x + width, y + height}, TGPPointF{x, y + height}}) {
    path.points.push_back(p);
    path.types.push_back(PathPointTypeLine);
  }
  path.types.back() |= PathPointTypeCloseSubpath;
  path.new_figure = true;
  path.ops.push_back("rect" + FormatArgs({x, y, width, height}));
}

void AddEllipseFigure(GpPath& path, REAL x, REAL y, REAL width, REAL height) {
  path.new_figure = true;
  AppendArc(path, x, y, width, height, 0, 360);
  path.types.back() |= PathPointTypeCloseSubpath;
  path.new_figure = true;
  path.ops.push_back("ellipse" + FormatArgs({x, y, width, height}));
}

std::vector<Polyline> Flatten(const GpPath& path, const Matrix& matrix, REAL tolerance) {
  std::vector<Polyline> out;
  const auto n = path.points.size();
  // There is no increment here: each pass consumes one figure and moves i to where the next
  // begins.
  for (std::size_t i = 0; i < n;) {
    Polyline poly;
    poly.points.push_back(matrix.Map(path.points[i]));
    poly.source.push_back(static_cast<int>(i));
    bool closed = (path.types[i] & PathPointTypeCloseSubpath) != 0;
    std::size_t j = i + 1;
    // The mask strips the close flag, leaving the point kind. A figure ends at the next start
    // point or right after a closing point.
    while (j < n && (path.types[j] & 0x07) != PathPointTypeStart && !closed) {
      const int kind = path.types[j] & 0x07;
      if (kind == PathPointTypeBezier && j + 2 < n) {
        // The control points are mapped first, so the tolerance holds in device units whatever the
        // scale. Points of the curve name the path point before it as their source.
        FlattenCubic(poly, matrix.Map(path.points[j - 1]), matrix.Map(path.points[j]), matrix.Map(path.points[j + 1]),
                     matrix.Map(path.points[j + 2]), tolerance, static_cast<int>(j - 1));
        closed = (path.types[j + 2] & PathPointTypeCloseSubpath) != 0;
        j += 3;
      } else {
        poly.points.push_back(matrix.Map(path.points[j]));
        poly.source.push_back(static_cast<int>(j));
        closed = (path.types[j] & PathPointTypeCloseSubpath) != 0;
        ++j;
      }
    }
    poly.closed = closed;
    out.push_back(std::move(poly));
    i = j;
  }
  return out;
}

TGPRectF PathBounds(const GpPath& path, const Matrix& matrix) {
  bool any = false;
  REAL x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Measures the flattened curve, not its control points. For (0,0), (0,10), (10,10), (10,0) the
  // height is about 7.35, from 7 steps, and not 10.
  for (const auto& poly : Flatten(path, matrix)) {
    for (const auto& p : poly.points) {
      if (!any) {
        x0 = x1 = p.X;
        y0 = y1 = p.Y;
        any = true;
        continue;
      }
      x0 = std::min(x0, p.X);
      y0 = std::min(y0, p.Y);
      x1 = std::max(x1, p.X);
      y1 = std::max(y1, p.Y);
    }
  }
  return any ? TGPRectF{x0, y0, x1 - x0, y1 - y0} : TGPRectF{};
}

TGPPointF PathCentroid(const GpPath& path) {
  double area = 0, cx = 0, cy = 0, sx = 0, sy = 0;
  std::size_t count = 0;
  for (const auto& poly : Flatten(path, Matrix{})) {
    const auto& p = poly.points;
    for (std::size_t i = 0; i < p.size(); ++i) {
      const auto& a = p[i];
      // Wraps to the first point, so an open figure is treated as closed.
      const auto& b = p[(i + 1) % p.size()];
      const double cross = static_cast<double>(a.X) * b.Y - static_cast<double>(b.X) * a.Y;
      area += cross;
      cx += (a.X + b.X) * cross;
      cy += (a.Y + b.Y) * cross;
      sx += a.X;
      sy += a.Y;
      ++count;
    }
  }
  // area holds twice the signed area, hence 3 and not 6. A square from 0 to 2 gives 24 / (3 * 8) =
  // 1. With no area, as for a line, the plain average of the points is used.
  if (std::abs(area) > 1e-9) return {static_cast<REAL>(cx / (3 * area)), static_cast<REAL>(cy / (3 * area))};
  if (count == 0) return {};
  return {static_cast<REAL>(sx / count), static_cast<REAL>(sy / count)};
}

std::string FormatArgs(std::initializer_list<double> values) {
  std::string out = "(";
  bool first = true;
  for (const double v : values) {
    if (!first) out += ", ";
    out += FormatNumber(v);
    first = false;
  }
  return out + ")";
}

void SetLineGeometryFromPoints(GpLineGradient& brush) {
  const REAL dx = brush.point2.X - brush.point1.X, dy = brush.point2.Y - brush.point1.Y;
  // Maps (0, 0) to point1 and (1, 0) to point2, with the second axis at right angles and equally
  // long.
  brush.transform = Matrix{dx, dy, -dy, dx, brush.point1.X, brush.point1.Y};
}

void SetLineGeometryFromAngle(GpLineGradient& brush, REAL angle, bool scalable) {
  const double r = angle * kPi / 180.0;
  const double c = std::cos(r), s = std::sin(r);
  const TGPRectF& rc = brush.rect;
  // The start line passes through the first corner met along the direction and
  // the end line through the last: in the unit square when the angle scales with
  // the rectangle, in the rectangle itself otherwise.
  const double w = scalable ? 1.0 : rc.Width, h = scalable ? 1.0 : rc.Height;
  double lo = 0, hi = 0;
  bool first = true;
  for (const auto& [px, py] : {std::pair{0.0, 0.0}, std::pair{w, 0.0}, std::pair{0.0, h}, std::pair{w, h}}) {
    // Distance of the corner along the direction. At 180 degrees the right-hand corners give -w,
    // so the gradient starts at the right edge.
    const double t = px * c + py * s;
    lo = first ? t : std::min(lo, t);
    hi = first ? t : std::max(hi, t);
    first = false;
  }
  const double len = hi - lo;
  // Brush space (u, v): u along the direction from lo to hi, v across it.
  const Matrix local{static_cast<REAL>(c * len),  static_cast<REAL>(s * len),
                     static_cast<REAL>(-s * len), static_cast<REAL>(c * len),
                     static_cast<REAL>(c * lo),   static_cast<REAL>(s * lo)};
  const Matrix place = scalable ? Matrix{rc.Width, 0, 0, rc.Height, rc.X, rc.Y} : Matrix{1, 0, 0, 1, rc.X, rc.Y};
  // For 45 degrees on a 200 x 100 rectangle, the scalable form maps u to (200, 100), the diagonal.
  // The other form has a length of 212.1 and maps u to (150, 150), keeping the true angle.
  brush.transform = local.Then(place);
}

}  // namespace quenvar::gdip
