// Seeded random inputs for the differential tests: triangles and points of chosen kinds, laid out
// with varied whitespace and signs, and damaged copies of them.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "model.hpp"

namespace count_testing {

// How far coordinates reach: within ±8 (tiny), ±10^4 (medium) or the whole 32-bit range (full).
enum class Range { kTiny, kMedium, kFull };
enum class TriangleKind { kRandom, kLatticeEdges, kFlat, kCoincident };

// How InputMaker::FormatShaped writes numbers: explicit plus signs, zero padding to a fixed width
// (signed or not), zeros written as negative zeros ("-0", "-000"), values zero-led to 11 to 16
// characters, values zero-led to 60 to 300 characters (past a reader's 64-byte window: every one,
// or one in 2 to 8 beside values written "%d", some after a run of up to 100 blanks), blank padding
// to a fixed width ("%12d"), values blank-padded to 12 characters beside one in 2 to 8 zero-led to
// 60 to 300 (input blank-heavy enough to be squeezed, where long values run across the places a
// full queue stops at), or each value one of those at random.
enum class Shape {
  kPlus,
  kZeroPadded,
  kPlusZeroPadded,
  kNegativeZero,
  kLongZeroLed,
  kZeroLedPastWindows,
  kBlankPadded,
  kPaddedZeroLedPastWindows,
  kMixed
};

struct Scene {
  Pt a, b, c;
  std::vector<Pt> points;
};

class InputMaker {
 public:
  explicit InputMaker(std::uint64_t seed) : rng_(seed) {}

  // A triangle of the kind asked for, and points that favour its boundary: uniform points, lattice
  // points on the edges, their neighbours, the vertices and theirs.
  Scene MakeScene(Range range, TriangleKind kind, int points);
  // The scene as input text with N = its point count plus n_delta, laid out with random
  // whitespace, plus signs and leading zeros.
  std::string Format(const Scene& scene, std::int64_t n_delta = 0);
  // The scene as other programs write numbers, in a Shape drawn at random (or the one asked for);
  // one space, tabs or CR LF between values, or each separator at random.
  std::string FormatShaped(const Scene& scene, std::int64_t n_delta = 0);
  std::string FormatShaped(const Scene& scene, std::int64_t n_delta, Shape shape);
  // The text cut at a random byte.
  std::string Truncate(const std::string& text);
  // The text with a few bytes changed, inserted or deleted.
  std::string Mutate(const std::string& text);

  std::int64_t Uniform(std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(rng_);
  }

 private:
  // Lattice points on the edges come from a start and a step along each edge, where the triangle
  // has them.
  using EdgeSteps = std::vector<std::pair<Pt, Pt>>;
  void MakeTriangle(Range range, TriangleKind kind, Scene& scene, EdgeSteps& edges);
  Pt MakePoint(Range range, const Scene& scene, const EdgeSteps& edges);
  std::int64_t Coordinate(Range range);
  Pt Clamp(Pt p);
  std::string Separator();
  std::string Number(std::int64_t value);
  // One value in this form (not kMixed); `padded_width` is the case's width for zero and blank
  // padding, and one value in `every` of kZeroLedPastWindows is zero-led past a window.
  std::string ShapedNumber(std::int64_t value, Shape form, std::size_t padded_width,
                           std::int64_t every);

  std::mt19937_64 rng_;
};

// Shows an input in a failure message: control bytes escaped, long texts cut.
std::string Printable(const std::string& text);

}  // namespace count_testing
