#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/artwork/pictures.h"

namespace artwork {
namespace {

constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kGold{1.0f, 0.76f, 0.03f, 1};
constexpr Rgba kGoldEdge{0.72f, 0.48f, 0.0f, 1};

Rgba Grey(float v, float a = 1) { return {v, v, v, a}; }

// A vertical blend from `top` to `bottom` over a height.
std::function<Rgba(float, float)> Vertical(Rgba top, Rgba bottom, float height) {
  return [=](float, float y) {
    const float t = std::clamp(y / height, 0.0f, 1.0f);
    return Rgba{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
                top.a + (bottom.a - top.a) * t};
  };
}

// White shapes are tinted by the screen description; the shading is grey
// so that any tint keeps it.
Picture Panel(const std::string& name, int w, int h, float radius) {
  Picture p{name, Canvas(w, h)};
  p.canvas.Fill(RoundedRect(0, 0, float(w), float(h), radius), Grey(0.78f));
  p.canvas.Fill(RoundedRect(4, 4, float(w) - 8, float(h) - 8, radius - 4), Vertical(kWhite, Grey(0.93f), float(h)));
  return p;
}

Picture Button(const std::string& name, int w, int h) {
  Picture p{name, Canvas(w, h)};
  const float r = float(h) / 2.5f;
  p.canvas.Fill(RoundedRect(0, 6, float(w), float(h) - 6, r), Grey(0.55f));  // its edge, seen below
  p.canvas.Fill(RoundedRect(0, 0, float(w), float(h) - 6, r), Vertical(kWhite, Grey(0.82f), float(h)));
  return p;
}

Picture Capsule(const std::string& name, int w, int h, Rgba color) {
  Picture p{name, Canvas(w, h)};
  p.canvas.Fill(RoundedRect(0, 0, float(w), float(h), float(h) / 2), color);
  return p;
}

Picture Background() {
  Picture p{"background", Canvas(180, 320)};  // stretched to the screen: a smooth blend needs few pixels
  p.canvas.Fill([](float, float) { return true; }, Vertical({0.16f, 0.23f, 0.36f, 1}, {0.06f, 0.09f, 0.16f, 1}, 320));
  return p;
}

Picture Square(const std::string& name, Rgba color) {
  Picture p{name, Canvas(90, 90)};
  p.canvas.Fill([](float, float) { return true; }, color);
  return p;
}

Picture Marker() {
  Picture p{"square_marker", Canvas(90, 90)};
  p.canvas.Fill(Minus(RoundedRect(0, 0, 90, 90, 6), RoundedRect(6, 6, 78, 78, 2)), {1.0f, 0.85f, 0.2f, 1});
  return p;
}

constexpr Rgba kLightSquare{0.94f, 0.85f, 0.71f, 1};
constexpr Rgba kDarkSquare{0.71f, 0.53f, 0.39f, 1};

// The game's board in one picture, h1 (light) at the top left: the marks of
// the last move and the selection lie over it, under the pieces.
Picture BoardSquares() {
  constexpr int kSquare = 88;
  Picture p{"board", Canvas(8 * kSquare, 8 * kSquare)};
  p.canvas.Fill([](float, float) { return true; }, kLightSquare);
  p.canvas.Fill([](float x, float y) { return (int(x) / kSquare + int(y) / kSquare) % 2 == 1; }, kDarkSquare);
  return p;
}

// The selected piece's square, its colour drawn in: the game shows and
// hides it by its tint alone.
Picture Selected() {
  Picture p{"square_selected", Canvas(90, 90)};
  p.canvas.Fill([](float, float) { return true; }, {0.55f, 0.78f, 0.16f, 0.62f});
  return p;
}

// A king under attack glows from its middle, white for the description to tint.
Picture CheckGlow() {
  Picture p{"check_glow", Canvas(90, 90)};
  p.canvas.Fill(Circle(45, 45, 45), [](float x, float y) {
    const float d = std::hypot(x - 45, y - 45) / 45;
    return Rgba{1, 1, 1, std::pow(std::clamp(1.4f * (1 - d), 0.0f, 1.0f), 0.8f)};
  });
  return p;
}

// A selected piece's targets, white for the description to tint: a dot on
// an empty square, a ring around the piece a move would take, both on the
// square's size so that one object shows either.
Picture TargetMark(const std::string& name, const Inside& shape) {
  Picture p{name, Canvas(90, 90)};
  p.canvas.Fill(shape, kWhite);
  return p;
}

Picture StarPicture(const std::string& name, Rgba fill, Rgba edge) {
  Picture p{name, Canvas(64, 64)};
  p.canvas.Fill(Star(32, 34, 31, 13), edge);
  p.canvas.Fill(Star(32, 34, 25, 10.5f), fill);
  return p;
}

// Laid over a level button of the map: a locked level is dimmed under a
// padlock, an open one shows through a clear picture of the same size.
Picture LevelCover(const std::string& name, bool locked) {
  Picture p{name, Canvas(130, 150)};
  if (!locked) return p;
  p.canvas.Fill(RoundedRect(0, 0, 130, 144, 52), Grey(0.05f, 0.5f));
  // Over the stars, below the level's number.
  const Inside shackle = Union(Minus(Ring(65, 98, 9, 14), [](float, float y) { return y > 98; }),
                               Union(Band(53.5f, 98, 53.5f, 106, 2.5f), Band(76.5f, 98, 76.5f, 106, 2.5f)));
  p.canvas.Fill(shackle, Grey(0.85f));
  p.canvas.Fill(RoundedRect(46, 104, 38, 30, 6), kGold);
  p.canvas.Fill(Union(Circle(65, 116, 4), Band(65, 116, 65, 126, 2)), kGoldEdge);
  return p;
}

Inside Speaker() { return Polygon({{8, 24}, {20, 24}, {34, 10}, {34, 54}, {20, 40}, {8, 40}}); }

// A shape drawn on 64 x 64, placed at (x, y) and scaled.
Inside Placed(const Inside& shape, float x, float y, float scale) {
  return [=](float px, float py) { return shape((px - x) / scale, (py - y) / scale); };
}

// The sound switch's two buttons: the hint picture marks the state in force
// (a lit tile), the other one is a dim tile to press.
Picture SoundTile(const std::string& name, bool on, bool hint) {
  Picture p{name, Canvas(160, 160)};
  p.canvas.Fill(RoundedRect(0, 0, 160, 160, 36), hint ? Rgba{0.95f, 0.95f, 0.95f, 1} : Grey(0.3f, 0.9f));
  p.canvas.Fill(RoundedRect(8, 8, 144, 144, 30), hint ? Rgba{0.3f, 0.7f, 0.38f, 1} : Grey(0.42f));
  const Rgba ink = hint ? kWhite : Grey(0.72f);
  p.canvas.Fill(Placed(Speaker(), 24, 24, 1.6f), ink);
  if (on) {
    const Inside waves = Union(Ring(34, 32, 8, 13), Ring(34, 32, 18, 23));
    p.canvas.Fill(Placed([=](float x, float y) { return x > 38 && waves(x, y); }, 24, 24, 1.6f), ink);
  } else {
    p.canvas.Fill(Placed(Union(Band(40, 22, 58, 42, 3), Band(58, 22, 40, 42, 3)), 24, 24, 1.6f),
                  hint ? kWhite : Rgba{0.95f, 0.45f, 0.45f, 1});
  }
  return p;
}

// An on/off switch of the settings: the track lit and the knob at the
// right when on, a grey track and the knob at the left when off.
Picture Switch(const std::string& name, bool on) {
  Picture p{name, Canvas(120, 64)};
  p.canvas.Fill(RoundedRect(0, 0, 120, 64, 32), on ? Rgba{0.3f, 0.7f, 0.38f, 1} : Grey(0.62f));
  const float x = on ? 88 : 32;
  p.canvas.Fill(Circle(x, 34, 26), Grey(0.2f, 0.35f));  // its shadow
  p.canvas.Fill(Circle(x, 32, 25), kWhite);
  return p;
}

// White icons on 64 x 64 for the buttons of menus, popups and the game
// screen; the description tints them.
Picture Icon(const std::string& name, const Inside& shape) {
  Picture p{name, Canvas(64, 64)};
  p.canvas.Fill(shape, kWhite);
  return p;
}

// Retry: a ring open at the top right with an arrow head, going round.
Inside CircularArrow() {
  const Inside ring = Ring(32, 34, 15, 22);
  const Inside gap = Polygon({{32, 34}, {64, 0}, {64, 34}});
  return Union(Minus(ring, gap), Polygon({{40, 4}, {58, 16}, {40, 28}}));
}

// Undo: an arrow pointing back to the left, its shaft bending round and down
// on the right into a short tail, as a move goes back the way it came.
Inside UndoArrow() {
  const Inside head = Polygon({{4, 24}, {24, 6}, {24, 42}});
  const Inside shaft = RoundedRect(22, 19, 20, 10, 1);
  const Inside bend = Minus(Ring(40, 38, 9, 19), [](float x, float) { return x < 40; });
  const Inside tail = RoundedRect(20, 47, 21, 10, 3);
  return Union(Union(head, shaft), Union(bend, tail));
}

Inside Gear() {
  Inside teeth = Circle(32, 32, 19);
  for (int i = 0; i < 8; ++i) {
    const float a = float(i) * std::numbers::pi_v<float> / 4;
    teeth = Union(teeth, Band(32, 32, 32 + 26 * std::cos(a), 32 + 26 * std::sin(a), 5));
  }
  return Minus(teeth, Circle(32, 32, 8));
}

}  // namespace

std::vector<Picture> InterfacePictures() {
  std::vector<Picture> all;
  all.push_back(Background());
  all.push_back(Panel("panel", 640, 640, 40));
  all.push_back(Panel("popup", 600, 760, 40));
  all.push_back(Panel("card", 688, 240, 28));
  all.push_back(Button("button", 480, 120));
  all.push_back(Button("button_small", 200, 120));
  all.push_back(Capsule("bar_back", 560, 40, Grey(0.2f, 0.85f)));
  all.push_back(Capsule("bar_fill", 560, 40, kWhite));
  all.push_back(Square("square_light", kLightSquare));
  all.push_back(Square("square_dark", kDarkSquare));
  all.push_back(Marker());
  all.push_back(BoardSquares());
  all.push_back(Selected());
  all.push_back(CheckGlow());
  all.push_back(TargetMark("target_dot", Circle(45, 45, 15)));
  all.push_back(TargetMark("target_ring", Ring(45, 45, 37, 45)));
  all.push_back(StarPicture("star", kGold, kGoldEdge));
  all.push_back(StarPicture("star_empty", Grey(0.35f, 0.6f), Grey(0.2f, 0.8f)));
  all.push_back(LevelCover("level_locked", true));
  all.push_back(LevelCover("level_open", false));
  all.push_back(SoundTile("setting_sound_on_hint", true, true));
  all.push_back(SoundTile("setting_sound_off_hint", false, true));
  all.push_back(SoundTile("setting_sound_on", true, false));
  all.push_back(SoundTile("setting_sound_off", false, false));
  all.push_back(Switch("switch_on", true));
  all.push_back(Switch("switch_off", false));
  all.push_back(Capsule("dot", 24, 24, kWhite));
  // Behind the move in view of a match looked back on, drawn at its size.
  all.push_back(Capsule("move_chip", 180, 50, kWhite));
  all.push_back(Icon("icon_left", Polygon({{42, 8}, {42, 56}, {14, 32}})));
  all.push_back(Icon("icon_right", Polygon({{22, 8}, {22, 56}, {50, 32}})));
  all.push_back(Icon("icon_next", Union(Polygon({{12, 10}, {12, 54}, {42, 32}}), RoundedRect(44, 10, 8, 44, 2))));
  all.push_back(Icon("icon_first", Union(Polygon({{52, 10}, {52, 54}, {22, 32}}), RoundedRect(12, 10, 8, 44, 2))));
  all.push_back(Icon("icon_pause", Union(RoundedRect(14, 10, 13, 44, 3), RoundedRect(37, 10, 13, 44, 3))));
  all.push_back(Icon("icon_close", Union(Band(14, 14, 50, 50, 5), Band(50, 14, 14, 50, 5))));
  all.push_back(Icon("icon_home", Union(Polygon({{32, 6}, {60, 32}, {4, 32}}),
                                         Minus(RoundedRect(12, 30, 40, 28, 2), RoundedRect(26, 40, 12, 18, 1)))));
  all.push_back(Icon("icon_retry", CircularArrow()));
  all.push_back(Icon("icon_undo", UndoArrow()));
  all.push_back(Icon("icon_settings", Gear()));
  return all;
}

}  // namespace artwork
