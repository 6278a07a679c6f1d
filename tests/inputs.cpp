#include "inputs.hpp"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string_view>

namespace count_testing {

std::int64_t InputMaker::Coordinate(Range range) {
  switch (range) {
    case Range::kTiny:
      return Uniform(-8, 8);
    case Range::kMedium:
      return Uniform(-10000, 10000);
    case Range::kFull:
      // Half of the full-range values lie at the very ends of the range.
      if (Uniform(0, 1) == 0)
        return Uniform(0, 1) ? Uniform(INT_MAX - 3, INT_MAX) : Uniform(INT_MIN, INT_MIN + 3);
      return Uniform(INT_MIN, INT_MAX);
  }
  return 0;
}

Pt InputMaker::Clamp(Pt p) {
  p.x = std::clamp<std::int64_t>(p.x, INT_MIN, INT_MAX);
  p.y = std::clamp<std::int64_t>(p.y, INT_MIN, INT_MAX);
  return p;
}

namespace {

// The largest k for which p + k d stays in range, capped (at 4 for tiny coordinates).
std::int64_t Reach(Range range, Pt p, Pt d) {
  std::int64_t k = range == Range::kTiny ? 4 : INT_MAX;
  const auto limit = [&k](std::int64_t from, std::int64_t delta) {
    if (delta > 0) k = std::min(k, (std::int64_t{INT_MAX} - from) / delta);
    if (delta < 0) k = std::min(k, (from - std::int64_t{INT_MIN}) / -delta);
  };
  limit(p.x, d.x);
  limit(p.y, d.y);
  return k;
}

}  // namespace

void InputMaker::MakeTriangle(Range range, TriangleKind kind, Scene& scene, EdgeSteps& edges) {
  const std::int64_t step_limit = range == Range::kTiny ? 3 : 1000;
  const auto step = [&] {
    return Pt{Uniform(-step_limit, step_limit), Uniform(-step_limit, step_limit)};
  };
  scene.a = {Coordinate(range), Coordinate(range)};
  switch (kind) {
    case TriangleKind::kRandom:
      scene.b = {Coordinate(range), Coordinate(range)};
      scene.c = {Coordinate(range), Coordinate(range)};
      break;
    case TriangleKind::kLatticeEdges:
    case TriangleKind::kFlat: {
      Pt d1 = step(), d2 = kind == TriangleKind::kFlat ? d1 : step();
      if (d1.x == 0 && d1.y == 0) d1 = {1, 0};
      if (d2.x == 0 && d2.y == 0) d2 = {0, 1};
      const std::int64_t k1 = Uniform(0, Reach(range, scene.a, d1));
      const std::int64_t k2 = Uniform(0, Reach(range, scene.a, d2));
      scene.b = {scene.a.x + k1 * d1.x, scene.a.y + k1 * d1.y};
      scene.c = {scene.a.x + k2 * d2.x, scene.a.y + k2 * d2.y};
      edges = {{scene.a, d1}, {scene.a, d2}};
      break;
    }
    case TriangleKind::kCoincident:
      scene.b = Uniform(0, 1) ? scene.a : Pt{Coordinate(range), Coordinate(range)};
      scene.c = Uniform(0, 1) ? scene.a : scene.b;
      break;
  }
}

Pt InputMaker::MakePoint(Range range, const Scene& scene, const EdgeSteps& edges) {
  Pt p;
  switch (Uniform(0, 4)) {
    case 0:
      p = {Coordinate(range), Coordinate(range)};
      break;
    case 1:
    case 2:
      if (!edges.empty()) {
        const auto& [start, d] = edges[static_cast<std::size_t>(Uniform(0, 1))];
        const std::int64_t k = Uniform(0, Reach(range, start, d));
        p = {start.x + k * d.x, start.y + k * d.y};
        break;
      }
      [[fallthrough]];
    default: {
      const Pt vertices[] = {scene.a, scene.b, scene.c};
      p = vertices[Uniform(0, 2)];
      break;
    }
  }
  if (Uniform(0, 1)) p = {p.x + Uniform(-1, 1), p.y + Uniform(-1, 1)};
  return Clamp(p);
}

Scene InputMaker::MakeScene(Range range, TriangleKind kind, int points) {
  Scene scene;
  EdgeSteps edges;
  MakeTriangle(range, kind, scene, edges);
  for (int i = 0; i < points; ++i)
    scene.points.push_back(MakePoint(range, scene, edges));
  return scene;
}

std::string InputMaker::Separator() {
  static const char* const kSeparators[] = {" ", " ", " ", "\n", "\t", "\r\n", "  \n\n", "\v\f "};
  return kSeparators[Uniform(0, 7)];
}

std::string InputMaker::Number(std::int64_t value) {
  std::string text = std::to_string(value < 0 ? -value : value);
  if (Uniform(0, 15) == 0) text.insert(0, static_cast<std::size_t>(Uniform(1, 12)), '0');
  if (value < 0) return "-" + text;
  return (Uniform(0, 15) == 0 ? "+" : "") + text;
}

namespace {

// Calls add with every value of the scene's input in order: the triangle, N, the points.
template <typename Add>
void ForEachValue(const Scene& scene, std::int64_t n_delta, const Add& add) {
  for (Pt p : {scene.a, scene.b, scene.c}) {
    add(p.x);
    add(p.y);
  }
  add(static_cast<std::int64_t>(scene.points.size()) + n_delta);
  for (Pt p : scene.points) {
    add(p.x);
    add(p.y);
  }
}

}  // namespace

std::string InputMaker::Format(const Scene& scene, std::int64_t n_delta) {
  std::string text;
  auto add = [&](std::int64_t value) { text += Number(value) + Separator(); };
  ForEachValue(scene, n_delta, add);
  return text;
}

std::string InputMaker::FormatShaped(const Scene& scene, std::int64_t n_delta) {
  return FormatShaped(scene, n_delta,
                      static_cast<Shape>(Uniform(0, static_cast<int>(Shape::kMixed))));
}

std::string InputMaker::FormatShaped(const Scene& scene, std::int64_t n_delta, Shape shape) {
  const auto padded_width = static_cast<std::size_t>(Uniform(2, 12));
  const std::int64_t every = Uniform(1, 8);
  static const char* const kSeparators[] = {" ", "\t", "\r\n"};
  const std::int64_t separator = Uniform(0, 3);  // 3: each one at random
  std::string text;
  auto add = [&](std::int64_t value) {
    const Shape form = shape == Shape::kMixed
                           ? static_cast<Shape>(Uniform(0, static_cast<int>(Shape::kBlankPadded)))
                           : shape;
    text += ShapedNumber(value, form, padded_width, every);
    text += kSeparators[separator == 3 ? Uniform(0, 2) : separator];
  };
  ForEachValue(scene, n_delta, add);
  return text;
}

std::string InputMaker::ShapedNumber(std::int64_t value, Shape form, std::size_t padded_width,
                                     std::int64_t every) {
  const bool plus = form == Shape::kPlus || form == Shape::kPlusZeroPadded;
  const std::string digits = std::to_string(value < 0 ? -value : value);
  std::string_view sign = value < 0 ? "-" : plus ? "+" : "";
  std::size_t width = form == Shape::kZeroPadded || form == Shape::kPlusZeroPadded ? padded_width
                      : form == Shape::kLongZeroLed ? static_cast<std::size_t>(Uniform(11, 16))
                      : form == Shape::kBlankPadded ? padded_width + 4
                                                    : 0;
  if (form == Shape::kNegativeZero && value == 0) {
    sign = "-";
    width = static_cast<std::size_t>(Uniform(2, 6));
  }
  std::string text;
  if (form == Shape::kZeroLedPastWindows) {
    if (Uniform(0, 3) == 0) text.append(static_cast<std::size_t>(Uniform(1, 100)), ' ');
    if (Uniform(1, every) == 1) {
      width = static_cast<std::size_t>(Uniform(60, 300));
      if (value >= 0 && Uniform(0, 1) == 0) sign = "+";
    }
  }
  const bool padded_long = form == Shape::kPaddedZeroLedPastWindows && Uniform(1, every) == 1;
  if (form == Shape::kPaddedZeroLedPastWindows)
    width = padded_long ? static_cast<std::size_t>(Uniform(60, 300)) : 12;
  const bool blanks_first =
      form == Shape::kBlankPadded || (form == Shape::kPaddedZeroLedPastWindows && !padded_long);
  const std::size_t written = sign.size() + digits.size();
  if (blanks_first && written < width) text.append(width - written, ' ');
  text += sign;
  if (!blanks_first && written < width) text.append(width - written, '0');
  return text + digits;
}

std::string InputMaker::Truncate(const std::string& text) {
  return text.substr(0,
                     static_cast<std::size_t>(Uniform(0, static_cast<std::int64_t>(text.size()))));
}

std::string InputMaker::Mutate(const std::string& text) {
  // Besides the input's own bytes, those at the edges of its byte classes, where a fast path's
  // classification would go wrong first: '/' and ':' beside the digits, ',' between the signs,
  // 0x08 and 0x0e beside the whitespace, 0x1f and '!' beside the space, and a digit, a minus, a
  // space and a tab with the top bit set.
  static const std::string kBytes(
      "0123456789+- \n\t-x.\0\xff"
      "/:,\x08\x0e\x1f!\xb0\xad\xa0\x89",
      31);
  std::string out = text;
  const std::int64_t edits = Uniform(1, 3);
  for (std::int64_t e = 0; e < edits; ++e) {
    const auto at = static_cast<std::size_t>(Uniform(0, static_cast<std::int64_t>(out.size())));
    const char byte =
        kBytes[static_cast<std::size_t>(Uniform(0, static_cast<std::int64_t>(kBytes.size()) - 1))];
    switch (Uniform(0, 2)) {
      case 0:
        if (at < out.size()) out[at] = byte;
        break;
      case 1:
        out.insert(at, 1, byte);
        break;
      default:
        if (at < out.size()) out.erase(at, 1);
        break;
    }
  }
  return out;
}

std::string Printable(const std::string& text) {
  std::string out;
  for (const char byte : text.substr(0, 2000)) {
    const auto c = static_cast<unsigned char>(byte);
    if (c == '\n') {
      out += "\\n";
    } else if (c < 32 || c > 126) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  if (text.size() > 2000) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace count_testing
