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
  // The scene as other programs write numbers, one way for the whole input or value by value:
  // explicit plus signs, zero padding to a fixed width (signed or not), zeros written as negative
  // zeros ("-0", "-000"), values zero-led to more than ten characters, blank padding to a fixed
  // width ("%12d"); one space, tabs or CR LF between values, or each separator at random.
  std::string FormatShaped(const Scene& scene, std::int64_t n_delta = 0);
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

  std::mt19937_64 rng_;
};

// Shows an input in a failure message: control bytes escaped, long texts cut.
std::string Printable(const std::string& text);

}  // namespace count_testing
