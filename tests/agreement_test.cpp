// The three programs against each other, and each against the rounding traps of double-precision
// evaluation, unfused or fused, on every path this processor runs.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "inputs.hpp"
#include "model.hpp"
#include "paths.hpp"
#include "process.hpp"

namespace count_testing {
namespace {

// The count the variant printed; a failure, with its status and standard error, if it printed
// none.
std::int64_t CountOf(const Variant& variant, const std::string& input) {
  const RunResult result = RunProgram(ProgramPath(Name(variant)), input);
  std::size_t digits = 0;
  std::int64_t count = -1;
  try {
    count = std::stoll(result.out, &digits);
  } catch (const std::logic_error&) {
    digits = 0;
  }
  if (result.exit_code != 0 || digits == 0 || result.out.substr(digits) != "\n") {
    ADD_FAILURE() << Name(variant) << " printed '" << Printable(result.out) << "', exit "
                  << result.exit_code << ", stderr: " << result.err;
  }
  return count;
}

// On well-formed full-range inputs: for a proper triangle all three print the same count; for a
// flat one crosscount and sidecount print N, and detcount the number of points on the vertices'
// line (every point when the three vertices coincide). The three take the same path.
class AgreementTest : public testing::TestWithParam<std::string> {};

TEST_P(AgreementTest, ThreeProgramsOnWellFormedInput) {
  const std::string& build = GetParam();
  const TriangleKind kinds[] = {TriangleKind::kRandom, TriangleKind::kLatticeEdges,
                                TriangleKind::kFlat, TriangleKind::kCoincident};
  int flat_cases = 0;
  for (std::uint64_t seed = 1; seed <= 240; ++seed) {
    InputMaker maker(seed);
    const Range range = seed % 3 == 0 ? Range::kTiny : Range::kFull;
    const Scene scene = maker.MakeScene(range, kinds[seed % 4], 40);
    const std::string input = maker.Format(scene);
    const std::int64_t cross = CountOf({Program::kCrosscount, build}, input);
    const std::int64_t side = CountOf({Program::kSidecount, build}, input);
    const std::int64_t det = CountOf({Program::kDetcount, build}, input);
    SCOPED_TRACE("seed " + std::to_string(seed) + " input: " + Printable(input));
    if (Orientation(scene.a, scene.b, scene.c) != 0) {
      EXPECT_EQ(cross, side);
      EXPECT_EQ(cross, det);
      continue;
    }
    ++flat_cases;
    const auto n = static_cast<std::int64_t>(scene.points.size());
    EXPECT_EQ(cross, n);
    EXPECT_EQ(side, n);
    // The line through the vertices: through two distinct ones, or every point if none differ.
    Pt p = scene.a, q = scene.b.x != scene.a.x || scene.b.y != scene.a.y ? scene.b : scene.c;
    std::int64_t on_line = 0;
    for (Pt m : scene.points) {
      on_line += (p.x == q.x && p.y == q.y) || Orientation(p, q, m) == 0;
    }
    EXPECT_EQ(det, on_line);
  }
  EXPECT_GE(flat_cases, 100);
}

INSTANTIATE_TEST_SUITE_P(Paths, AgreementTest, testing::ValuesIn(TestedBuilds()),
                         [](const auto& info) { return TestName(info.param); });

// One scene's traps: the candidate points where unfused double precision, or double precision with
// its products fused into the sums after them, and the exact test disagree on whether the program
// accepts them.
struct TrapScene {
  Variant variant;
  Scene scene;
  std::int64_t unfused_wrong = 0, fused_wrong = 0, exact = 0;

  void Offer(Pt m) {
    if (m.x > INT_MAX || m.x < INT_MIN || m.y > INT_MAX || m.y < INT_MIN) return;
    const bool exact_accepts = ModelAccepts(variant.program, scene.a, scene.b, scene.c, m);
    const bool unfused =
        UnfusedDoubleAccepts(variant.program, scene.a, scene.b, scene.c, m) != exact_accepts;
    const bool fused =
        FusedDoubleAccepts(variant.program, scene.a, scene.b, scene.c, m) != exact_accepts;
    if (!unfused && !fused) return;
    scene.points.push_back(m);
    unfused_wrong += unfused;
    fused_wrong += fused;
    exact += exact_accepts;
  }

  // Runs the program on the traps found; false when there are none.
  bool Check(InputMaker& maker) const {
    if (scene.points.empty()) return false;
    const std::string input = maker.Format(scene);
    EXPECT_EQ(ModelCount(variant.program, input), exact);
    EXPECT_EQ(CountOf(variant, input), exact) << Printable(input);
    return true;
  }
};

// What a trap search found, over all its scenes.
struct TrapsFound {
  std::int64_t unfused = 0, fused = 0, inputs = 0;

  void Add(const TrapScene& traps, InputMaker& maker) {
    unfused += traps.unfused_wrong;
    fused += traps.fused_wrong;
    inputs += traps.Check(maker);
  }
  void Expect(const std::string& what) const {
    std::cout << what << ": " << unfused << " unfused and " << fused << " fused traps in " << inputs
              << " inputs\n";
    EXPECT_GE(inputs, 20) << "the search found too few traps";
    EXPECT_GT(unfused, 0) << "no point where unfused double precision goes wrong";
    EXPECT_GT(fused, 0) << "no point where fused double precision goes wrong";
  }
};

// Triangles near the corners of the 32-bit range, with points on their edge lines and one step
// off, where unfused double-precision evaluation of the line values goes wrong.
class RoundingTrapTest : public testing::TestWithParam<std::string> {};

TEST_P(RoundingTrapTest, SidecountIsExactWhereUnfusedOrFusedDoubleIsNot) {
  InputMaker maker(20261222);
  TrapsFound found;
  for (int attempt = 0; attempt < 4000 && found.inputs < 40; ++attempt) {
    const std::int64_t corner = maker.Uniform(0, 1) ? INT_MAX : INT_MIN;
    auto near_corner = [&] {
      return corner > 0 ? maker.Uniform(INT_MAX - (1 << 20), INT_MAX)
                        : maker.Uniform(INT_MIN, INT_MIN + (1 << 20));
    };
    Scene scene;
    scene.a = {near_corner(), near_corner()};
    const Pt step{maker.Uniform(1, 97), maker.Uniform(-97, 97)};
    const std::int64_t span = maker.Uniform(1000, 9000);
    scene.b = {scene.a.x + (corner > 0 ? -span : span) * step.x,
               scene.a.y + (corner > 0 ? -1 : 1) * span * step.y};
    scene.c = {near_corner(), near_corner()};
    if (scene.b.x > INT_MAX || scene.b.x < INT_MIN || scene.b.y > INT_MAX || scene.b.y < INT_MIN ||
        Orientation(scene.a, scene.b, scene.c) == 0) {
      continue;
    }
    // Lattice points of line AB inside the segment, and their neighbours.
    TrapScene traps{{Program::kSidecount, GetParam()}, scene};
    for (int k = 0; k < 200; ++k) {
      const std::int64_t t = maker.Uniform(0, span);
      traps.Offer({scene.a.x + (corner > 0 ? -t : t) * step.x + maker.Uniform(-1, 1),
                   scene.a.y + (corner > 0 ? -1 : 1) * t * step.y + maker.Uniform(-1, 1)});
    }
    found.Add(traps, maker);
  }
  found.Expect("rounding traps");
}

INSTANTIATE_TEST_SUITE_P(Paths, RoundingTrapTest, testing::ValuesIn(TestedBuilds()),
                         [](const auto& info) { return TestName(info.param); });

// x, y with a x + b y = gcd(a, b), for a, b > 0.
std::int64_t Gcd(std::int64_t a, std::int64_t b, std::int64_t& x, std::int64_t& y) {
  if (b == 0) {
    x = 1;
    y = 0;
    return a;
  }
  std::int64_t x1 = 0, y1 = 0;
  const std::int64_t g = Gcd(b, a % b, x1, y1);
  x = y1;
  y = x1 - (a / b) * y1;
  return g;
}

// Edges spanning nearly the whole range, and points on edge line AB or one lattice row off it:
// there the two products of a cross product or determinant are near 2^64 and their difference
// is far below the rounding error of unfused double precision. crosscount and detcount evaluate
// such products in double precision before they fall back on exact arithmetic.
class ProductTrapTest : public testing::TestWithParam<Variant> {};

TEST_P(ProductTrapTest, ExactWhereUnfusedOrFusedDoubleIsNot) {
  const Variant& variant = GetParam();
  InputMaker maker(20261223);
  TrapsFound found;
  for (int attempt = 0; attempt < 400 && found.inputs < 40; ++attempt) {
    const auto near = [&](std::int64_t end) {
      return end > 0 ? maker.Uniform(end - (1 << 20), end) : maker.Uniform(end, end + (1 << 20));
    };
    // AB = g (p, q) with p, q coprime: its lattice points lie g apart along the line, and
    // A + k (p, q) + s (u, v) has cross product s g with AB.
    const std::int64_t g = maker.Uniform(500, 2000);
    const std::int64_t reach = (std::int64_t{1} << 32) - (std::int64_t{1} << 22);
    const std::int64_t p = maker.Uniform(reach / (2 * g), reach / g);
    const std::int64_t q = maker.Uniform(reach / (2 * g), reach / g);
    std::int64_t v = 0, minus_u = 0;
    if (Gcd(p, q, v, minus_u) != 1) continue;
    const std::int64_t u = -minus_u;  // p v - q u = 1
    Scene scene;
    scene.a = {near(INT_MIN), near(INT_MIN)};
    scene.b = {scene.a.x + g * p, scene.a.y + g * q};
    scene.c =
        maker.Uniform(0, 1) ? Pt{near(INT_MIN), near(INT_MAX)} : Pt{near(INT_MAX), near(INT_MIN)};
    if (scene.b.x > INT_MAX || scene.b.y > INT_MAX) continue;
    TrapScene traps{variant, scene};
    for (int k = 0; k < 200; ++k) {
      const std::int64_t t = maker.Uniform(1, g - 1), s = maker.Uniform(-1, 1);
      traps.Offer({scene.a.x + t * p + s * u, scene.a.y + t * q + s * v});
    }
    found.Add(traps, maker);
  }
  found.Expect(Name(variant) + " product traps");
}

// crosscount and detcount only: sidecount's traps are the rounding traps above.
std::vector<Variant> ProductVariants() {
  std::vector<Variant> variants;
  for (const Variant& variant : Variants()) {
    if (variant.program != Program::kSidecount) variants.push_back(variant);
  }
  return variants;
}

INSTANTIATE_TEST_SUITE_P(LongEdges, ProductTrapTest, testing::ValuesIn(ProductVariants()),
                         [](const auto& info) { return TestName(info.param); });

}  // namespace
}  // namespace count_testing
