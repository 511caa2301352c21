/*
 * Draws antialiased shapes and images into a float pixel buffer and exports it as bytes. The shape
 * functions return closures that answer whether a point is inside, and these can be combined
 * before Fill samples them. Both Fill and Blit end in Blend, which keeps the buffer premultiplied
 * by alpha; Bytes divides the alpha out again. Later drawing covers earlier drawing, so the order
 * of calls shows in the picture.
 */
#include "tools/artwork/canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artwork {
namespace {

constexpr int kSamples = 4;  // per axis

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(std::size_t(width) * std::size_t(height), Rgba{0, 0, 0, 0}) {}

// Puts a straight-alpha colour over a premultiplied pixel. Opaque white at coverage 0.5 on an
// empty pixel stores 0.5 in all four channels, and Bytes later restores full white at half alpha.
// The position is not checked here, so callers must stay within the canvas.
void Canvas::Blend(int x, int y, Rgba c, float coverage) {
  Rgba& p = pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
  const float a = c.a * coverage;
  p.r = c.r * a + p.r * (1 - a);
  p.g = c.g * a + p.g * (1 - a);
  p.b = c.b * a + p.b * (1 - a);
  p.a = a + p.a * (1 - a);
}

void Canvas::Fill(const Inside& inside, const std::function<Rgba(float, float)>& color) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      int hits = 0;
      // Samples sit at the centres of a 4 x 4 grid, at offsets 0.125, 0.375, 0.625 and 0.875; 8
      // hits of 16 give a coverage of 0.5. The colour is taken once, at the pixel's centre.
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          hits += inside(float(x) + (float(sx) + 0.5f) / kSamples, float(y) + (float(sy) + 0.5f) / kSamples);
      if (hits) Blend(x, y, color(float(x) + 0.5f, float(y) + 0.5f), float(hits) / (kSamples * kSamples));
    }
}

void Canvas::Fill(const Inside& inside, Rgba color) {
  Fill(inside, [color](float, float) { return color; });
}

// The source must be tightly packed, w * 4 bytes a row. Parts beyond the canvas are clipped, so x0
// and y0 may be negative.
void Canvas::Blit(const std::vector<std::uint8_t>& rgba, int w, int h, int x0, int y0, Rgba tint) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int tx = x0 + x, ty = y0 + y;
      if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
      const std::uint8_t* s = &rgba[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
      if (s[3] == 0) continue;
      // The source alpha goes in as coverage, so it multiplies with the tint's alpha.
      Blend(tx, ty, {s[0] / 255.0f * tint.r, s[1] / 255.0f * tint.g, s[2] / 255.0f * tint.b, tint.a}, s[3] / 255.0f);
    }
}

std::vector<std::uint8_t> Canvas::Bytes() const {
  std::vector<std::uint8_t> out;
  out.reserve(pixels_.size() * 4);
  const auto byte = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  for (const Rgba& p : pixels_) {
    // An untouched pixel has alpha 0; dividing by 1 instead keeps it at zero.
    const float a = p.a > 0 ? p.a : 1;
    out.insert(out.end(), {byte(p.r / a), byte(p.g / a), byte(p.b / a), byte(p.a)});
  }
  return out;
}

// A point is inside when it lies within radius of the rectangle shrunk by radius on each side.
// With radius 10 at the origin, (1, 1) is measured from (10, 10): 162 > 100, so the corner is cut.
// The radius must not exceed half of either side, or clamp's bounds would cross.
Inside RoundedRect(float x, float y, float w, float h, float radius) {
  return [=](float px, float py) {
    if (px < x || py < y || px > x + w || py > y + h) return false;
    const float cx = std::clamp(px, x + radius, x + w - radius);
    const float cy = std::clamp(py, y + radius, y + h - radius);
    return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= radius * radius;
  };
}

Inside Circle(float cx, float cy, float radius) {
  return [=](float px, float py) { return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= radius * radius; };
}

Inside Ring(float cx, float cy, float inner, float outer) { return Minus(Circle(cx, cy, outer), Circle(cx, cy, inner)); }

Inside Polygon(std::vector<std::pair<float, float>> points) {
  return [points = std::move(points)](float px, float py) {
    bool in = false;  // even-odd crossing test
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const auto [xi, yi] = points[i];
      const auto [xj, yj] = points[j];
      // An edge counts when its ends lie on different sides of the point's height, which also
      // skips horizontal edges and so avoids dividing by zero.
      if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
  };
}

Inside Band(float x1, float y1, float x2, float y2, float halfWidth) {
  return [=](float px, float py) {
    const float dx = x2 - x1, dy = y2 - y1;
    // Clamping the projection to the segment gives the band round ends. The two end points must
    // differ, since their squared distance is the divisor.
    const float t = std::clamp(((px - x1) * dx + (py - y1) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    const float ex = px - (x1 + t * dx), ey = py - (y1 + t * dy);
    return ex * ex + ey * ey <= halfWidth * halfWidth;
  };
}

Inside Union(Inside a, Inside b) {
  return [=](float px, float py) { return a(px, py) || b(px, py); };
}

Inside Minus(Inside a, Inside b) {
  return [=](float px, float py) { return a(px, py) && !b(px, py); };
}

Inside Star(float cx, float cy, float outer, float inner) {
  std::vector<std::pair<float, float>> points;
  for (int i = 0; i < 10; ++i) {
    // Points are 36 degrees apart, alternating outer and inner; y grows downwards, so the first,
    // at -90 degrees, points up.
    const float angle = -std::numbers::pi_v<float> / 2 + float(i) * std::numbers::pi_v<float> / 5;
    const float r = i % 2 ? inner : outer;
    points.emplace_back(cx + r * std::cos(angle), cy + r * std::sin(angle));
  }
  return Polygon(std::move(points));
}

}  // namespace artwork
