// The guard of each small test: around a small triangle, a group of eight points goes to the
// path's 16-bit small test only when all sixteen of its coordinates are small (at most 2^14 - 1 in
// magnitude), any other to double precision. A guard that leaves one coordinate of one lane
// unchecked lets a large value into 16 bits, where it is cut (neon's narrowing keeps its low
// half) or wraps (avx2's pack is exact below 2^15, and the differences from a vertex then wrap in
// 16 bits), and the count may come out right all the same: so each program's census build must
// show that no group holding a large coordinate was judged small, besides the model's count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "model.hpp"
#include "paths.hpp"
#include "process.hpp"

namespace count_testing {
namespace {

constexpr int kLanes = 8;

// The bad point that takes the place of an inside point in a dirty group's lane: x large, in each
// way that a faulty guard would let through.
using BadPoint = Pt (*)(Pt inside);
const BadPoint kBadPoints[] = {
    // Packed exactly by avx2, but more than 2^15 right of A and C: the edges measured from them
    // see it wrapped to far left, on their inside, and those from B see it as it is, on their
    // inside too. crosscount's and detcount's small tests take this point, far outside.
    [](Pt) { return Pt{.x = 16800, .y = 0}; },
    // Narrowed by neon to the inside point's x; saturated by avx2's pack.
    [](Pt p) { return Pt{.x = p.x + 65536, .y = p.y}; },
    // The same below: only a guard that compares magnitudes lets no negative value through.
    [](Pt p) { return Pt{.x = p.x - 65536, .y = p.y}; },
    // Its magnitude is itself, negative as a signed value: only an unsigned comparison holds it
    // large.
    [](Pt p) { return Pt{.x = -2147483648LL, .y = p.y}; },
};

// The i-th of a run of points well inside the triangle of Written (x within 20 of -16090 and y
// within 900 of 0, where the triangle is some 130 wide).
Pt Inside(std::int64_t i) {
  return {.x = -16110 + i * 7 % 41, .y = -900 + i * 53 % 1801};
}

// The triangle (-16000, 0), (-15900, 16383), (-16383, -16383), small but near the left end of
// the small range, and the points; mirrored, x and y swap, for the triangle and every point.
std::string Written(const std::vector<Pt>& points, bool mirrored) {
  const auto write = [mirrored](Pt p) {
    return std::to_string(mirrored ? p.y : p.x) + " " + std::to_string(mirrored ? p.x : p.y);
  };
  std::string text;
  for (const Pt& vertex : {Pt{-16000, 0}, Pt{-15900, 16383}, Pt{-16383, -16383}})
    text += write(vertex) + " ";
  text += std::to_string(points.size()) + "\n";
  for (const Pt& p : points)
    text += write(p) + "\n";
  // Never read, but they let the decoders reach the last points: a decoder takes only windows of
  // 64 bytes that lie wholly in the buffer.
  for (int extra = 0; extra < 50; ++extra)
    text += "0 0\n";
  return text;
}

struct GuardInput {
  std::string name, text;
  std::int64_t points, clean_groups, dirty_groups;
};

// Clean groups (eight inside points) and, for each bad kind and each lane, a dirty group (seven
// inside points and one bad in that lane), a clean group after every two dirty ones: some hundreds
// of points, well within one batch (the queue holds 1024 values). Mirrored, the bad values are y's.
GuardInput MakeGuardInput(bool mirrored) {
  std::vector<Pt> points;
  std::int64_t clean = 0, dirty = 0;
  const auto inside = [&points] { return Inside(static_cast<std::int64_t>(points.size())); };
  for (const BadPoint bad : kBadPoints) {
    for (int lane = 0; lane < kLanes; ++lane) {
      for (int j = 0; j < kLanes; ++j)
        points.push_back(j == lane ? bad(inside()) : inside());
      if (++dirty % 2 != 0) continue;
      for (int j = 0; j < kLanes; ++j)
        points.push_back(inside());
      ++clean;
    }
  }
  return {.name = mirrored ? "large y" : "large x",
          .text = Written(points, mirrored),
          .points = static_cast<std::int64_t>(points.size()),
          .clean_groups = clean,
          .dirty_groups = dirty};
}

// Every point went to the batched geometry, and exactly the clean groups to a small test, with
// only the build's own path counted (CensusTest holds the others to zero). A batch cut short would
// leave its last few points to the exact test alone, which the census does not count as judged,
// or shift the groups after it, and the clean groups' figure with them.
void ExpectCleanGroupsOnlyJudgedSmall(const CensusReport& census, const std::string& path,
                                      const GuardInput& input, const std::string& err) {
  const std::uint64_t small = census("judged_small", path);
  const std::uint64_t batched = census("judged", path) + small;
  const bool has_small_test =
      std::find(kSmallTests.begin(), kSmallTests.end(), path) != kSmallTests.end();
  EXPECT_EQ(batched, path == "plain" ? 0 : static_cast<std::uint64_t>(input.points))
      << "points judged in the batch\n"
      << err;
  EXPECT_EQ(small, has_small_test ? static_cast<std::uint64_t>(kLanes * input.clean_groups) : 0)
      << "points judged by a small test\n"
      << err;
}

class GuardTest : public testing::TestWithParam<std::string> {};

TEST_P(GuardTest, NoGroupWithALargeCoordinateIsJudgedSmall) {
  const std::string& build = GetParam();
  for (const GuardInput& input : {MakeGuardInput(false), MakeGuardInput(true)}) {
    // From a file, so that the first read takes the input whole and the first batch starts at the
    // first point: groups are points 8g to 8g + 7.
    const TempFile file(input.text);
    for (Program program : kPrograms) {
      const std::string census_build = Name(Variant{program, build}) + "-census";
      SCOPED_TRACE(census_build + ", " + input.name);
      const std::int64_t expected = ModelCount(program, input.text);
      ASSERT_EQ(expected, input.points - input.dirty_groups)
          << "every small point lies inside, every bad one outside";
      RunOptions options;
      options.stdin_path = file.path();
      const RunResult result = RunProgram(ProgramPath(census_build), options);
      EXPECT_EQ(result.out, std::to_string(expected) + "\n") << result.err;
      if (kBatchesAreLong)
        ExpectCleanGroupsOnlyJudgedSmall(ReadCensus(result.err), PathOf(build), input, result.err);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, GuardTest, testing::ValuesIn(CheckedBuilds()),
                         [](const auto& info) { return TestName(info.param); });

}  // namespace
}  // namespace count_testing
