// GDI+ layer: path gradients shaded in software. The path is cut into triangles
// that share the centre point; inside each, the distance ratio from the centre to
// the boundary is an affine function of the pixel position, so a row is shaded by
// stepping one value per pixel and looking the colour up in a table.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/gdiplus/gdiplus_qt.h"

namespace quenvar::gdip {

namespace {

constexpr int kSteps = 1024;  // colour table entries over the ratio 0..1

struct Rgba {
  double a, r, g, b;
};

Rgba Split(ARGB c) {
  return {double(c >> 24), double((c >> 16) & 0xFF), double((c >> 8) & 0xFF), double(c & 0xFF)};
}

ARGB Join(const Rgba& c) {
  auto q = [](double v) { return static_cast<ARGB>(std::clamp(std::lround(v), 0L, 255L)); };
  return q(c.a) << 24 | q(c.r) << 16 | q(c.g) << 8 | q(c.b);
}

Rgba Mix(const Rgba& x, const Rgba& y, double t) {
  return {x.a + (y.a - x.a) * t, x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t};
}

// The colour at blend position p (0 the boundary, 1 the centre) of a preset blend.
ARGB PresetAt(const std::vector<ARGB>& colors, const std::vector<REAL>& positions, double p) {
  if (p <= positions.front()) return colors.front();
  for (std::size_t i = 1; i < positions.size(); ++i) {
    if (p <= positions[i]) {
      const double span = positions[i] - positions[i - 1];
      const double t = span > 0 ? (p - positions[i - 1]) / span : 1.0;
      return Join(Mix(Split(colors[i - 1]), Split(colors[i]), t));
    }
  }
  return colors.back();
}

// Premultiplied colours by ratio s (0 at the centre, 1 on the boundary) for one
// boundary colour.
std::vector<std::uint32_t> MakeTable(const GpPathGradient& g, ARGB boundary) {
  std::vector<std::uint32_t> table(kSteps);
  const Rgba centre = Split(g.center_color), edge = Split(boundary);
  for (int i = 0; i < kSteps; ++i) {
    const double s = static_cast<double>(i) / (kSteps - 1);
    const ARGB c = g.preset_colors.empty() ? Join(Mix(centre, edge, s))
                                           : PresetAt(g.preset_colors, g.preset_positions, 1.0 - s);
    table[i] = Premultiply(c);
  }
  return table;
}

// The same as MakeTable, kept: a window's buttons shade many gradients of a few
// colour pairs (a glow strip alone is four), and a table costs more to make than
// most shapes cost to shade.
std::vector<std::uint32_t> Table(const GpPathGradient& g, ARGB boundary) {
  struct Entry {
    ARGB center, boundary;
    std::vector<ARGB> preset_colors;
    std::vector<REAL> preset_positions;
    std::vector<std::uint32_t> table;
  };
  constexpr std::size_t kKept = 16;
  thread_local std::vector<Entry> kept;
  for (const Entry& e : kept) {
    if (e.center == g.center_color && e.boundary == boundary && e.preset_colors == g.preset_colors &&
        e.preset_positions == g.preset_positions) {
      return e.table;
    }
  }
  if (kept.size() == kKept) kept.erase(kept.begin());
  kept.push_back({g.center_color, boundary, g.preset_colors, g.preset_positions, MakeTable(g, boundary)});
  return kept.back().table;
}

int Index(double s) { return std::clamp(static_cast<int>(s * (kSteps - 1) + 0.5), 0, kSteps - 1); }

}  // namespace

QImage ShadePathGradient(const GpPathGradient& g, const QTransform& to_device, const QRect& box) {
  QImage out(box.size(), QImage::Format_ARGB32_Premultiplied);
  if (out.isNull()) return out;
  const Matrix m{static_cast<REAL>(to_device.m11()), static_cast<REAL>(to_device.m12()),
                 static_cast<REAL>(to_device.m21()), static_cast<REAL>(to_device.m22()),
                 static_cast<REAL>(to_device.dx()),  static_cast<REAL>(to_device.dy())};
  // The boundary: the first figure of the path, in device space.
  const auto figures = Flatten(g.path, m);
  std::vector<TGPPointF> b;
  std::vector<ARGB> colors;
  if (!figures.empty()) {
    b = figures.front().points;
    for (const int src : figures.front().source) {
      const auto& s = g.surround_colors;
      colors.push_back(s.empty() ? 0xFFFFFFFF : s[std::min<std::size_t>(src, s.size() - 1)]);
    }
  }
  // A closing point equal to the first adds no edge.
  while (b.size() > 1 && b.back().X == b.front().X && b.back().Y == b.front().Y) {
    b.pop_back();
    colors.pop_back();
  }
  const bool uniform = std::all_of(colors.begin(), colors.end(), [&](ARGB c) { return c == colors.front(); }) ||
                       !g.preset_colors.empty();
  const auto base = Table(g, colors.empty() ? 0xFFFFFFFF : colors.front());
  out.fill(base.back());  // outside every triangle: the boundary colour
  if (b.size() < 2) return out;

  const TGPPointF c = m.Map(g.center);
  const double cx = c.X, cy = c.Y;
  const int n = static_cast<int>(b.size());
  // Per-edge tables only when the boundary colours differ.
  std::vector<std::vector<std::uint32_t>> tables;
  if (!uniform) {
    tables.reserve(n);
    for (int k = 0; k < n; ++k) tables.push_back(Table(g, colors[k]));
  }

  const int w = box.width(), h = box.height();
  for (int k = 0; k < n; ++k) {
    const TGPPointF p0 = b[k], p1 = b[(k + 1) % n];
    const double r1x = p0.X - cx, r1y = p0.Y - cy, r2x = p1.X - cx, r2y = p1.Y - cy;
    const double wedge = r1x * r2y - r1y * r2x;
    // Denominator of the centre's barycentric weight; an edge in line with the centre has no area.
    const double ex = p1.X - p0.X, ey = p1.Y - p0.Y;
    const double denom = ex * (cy - p0.Y) - ey * (cx - p0.X);
    if (std::abs(wedge) < 1e-9 || std::abs(denom) < 1e-9) continue;
    const double sign = wedge > 0 ? 1.0 : -1.0;
    for (int j = 0; j < h; ++j) {
      const double py = box.top() + j + 0.5;
      // Inside the wedge: sign * cross(r1, P - C) >= 0 and sign * cross(P - C, r2) >= 0,
      // each linear in x: a + bx >= 0.
      double lo = box.left() + 0.5, hi = box.left() + w - 0.5;
      auto limit = [&](double a, double slope) {
        if (slope > 0) {
          lo = std::max(lo, -a / slope);
        } else if (slope < 0) {
          hi = std::min(hi, -a / slope);
        } else if (a < 0) {
          hi = lo - 1;
        }
      };
      // cross(r1, P - C) = r1x (py - cy) - r1y (x - cx)
      limit(sign * (r1x * (py - cy) + r1y * cx), sign * -r1y);
      // cross(P - C, r2) = (x - cx) r2y - (py - cy) r2x
      limit(sign * (-cx * r2y - (py - cy) * r2x), sign * r2y);
      if (hi < lo) continue;
      const int x0 = std::max(0, static_cast<int>(std::ceil(lo - 0.5 - box.left() - 1e-9)));
      const int x1 = std::min(w - 1, static_cast<int>(std::floor(hi - 0.5 - box.left() + 1e-9)));
      if (x1 < x0) continue;
      // s = 1 - lambda_C, lambda_C = cross(e, P - p0) / denom, linear in x.
      const double px0 = box.left() + x0 + 0.5;
      double lambda = (ex * (py - p0.Y) - ey * (px0 - p0.X)) / denom;
      const double step = -ey / denom;
      auto* row = reinterpret_cast<std::uint32_t*>(out.scanLine(j));
      if (uniform) {
        // The table index steps linearly along the row.
        float f = static_cast<float>((1.0 - lambda) * (kSteps - 1) + 0.5);
        const float df = static_cast<float>(-step * (kSteps - 1));
        const std::uint32_t* table = base.data();
        for (int x = x0; x <= x1; ++x, f += df) {
          const int i = f <= 0 ? 0 : (f >= kSteps - 1 ? kSteps - 1 : static_cast<int>(f));
          row[x] = table[i];
        }
        continue;
      }
      // Boundary colour along the edge: mix the two ends' shades by the position on it.
      const auto& t0 = tables[k];
      const auto& t1 = tables[(k + 1) % n];
      for (int x = x0; x <= x1; ++x, lambda += step) {
        const double px = box.left() + x + 0.5;
        const double s = 1.0 - lambda;
        // Position along the edge of the ray's foot: u = cross(r1, P - C) / (s cross(r1, r2)).
        const double u =
            s > 1e-12 ? std::clamp((r1x * (py - cy) - r1y * (px - cx)) / (wedge * s), 0.0, 1.0) : 0.0;
        const int i = Index(s);
        const std::uint32_t a = t0[i], bb = t1[i];
        auto ch = [&](int shift) {
          const double v = ((a >> shift) & 0xFF) * (1 - u) + ((bb >> shift) & 0xFF) * u;
          return static_cast<std::uint32_t>(v + 0.5) << shift;
        };
        row[x] = ch(24) | ch(16) | ch(8) | ch(0);
      }
    }
  }
  return out;
}

}  // namespace quenvar::gdip
