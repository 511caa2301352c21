#pragma once
// An RGBA image in memory with antialiased shapes: each shape is a test
// "is this point inside", sampled 4 x 4 times per pixel and blended over
// what is already there.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace artwork {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

using Inside = std::function<bool(float x, float y)>;

class Canvas {
 public:
  Canvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Blends `color` (straight alpha) over every pixel `inside` covers; the
  // colour may vary over the image (gradients).
  void Fill(const Inside& inside, const std::function<Rgba(float x, float y)>& color);
  void Fill(const Inside& inside, Rgba color);
  // Blends a straight-alpha RGBA8 image at (x, y), multiplying its colour by `tint`.
  void Blit(const std::vector<std::uint8_t>& rgba, int w, int h, int x, int y, Rgba tint);

  // Pixels as RGBA8, straight alpha, rows top to bottom.
  std::vector<std::uint8_t> Bytes() const;

 private:
  void Blend(int x, int y, Rgba c, float coverage);

  int width_, height_;
  std::vector<Rgba> pixels_;  // premultiplied while drawing
};

// Shapes, in pixel coordinates of the canvas.
Inside RoundedRect(float x, float y, float w, float h, float radius);
Inside Circle(float cx, float cy, float radius);
Inside Ring(float cx, float cy, float inner, float outer);
Inside Polygon(std::vector<std::pair<float, float>> points);
Inside Band(float x1, float y1, float x2, float y2, float halfWidth);  // a thick line
Inside Union(Inside a, Inside b);
Inside Minus(Inside a, Inside b);
Inside Star(float cx, float cy, float outer, float inner);  // five points, one upward

}  // namespace artwork
