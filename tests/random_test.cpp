// Seeded random differential tests: every program, on every path this processor runs, against the
// reference model on well-formed, truncated and damaged inputs. A failure prints the seed, the
// input and the command that replays that one case: the seed alone makes the input (with COUNT_SEED
// set, a test runs that seed only).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "inputs.hpp"
#include "model.hpp"
#include "paths.hpp"
#include "process.hpp"

namespace count_testing {
namespace {

enum class Damage { kNone, kTruncated, kMutated };

struct Family {
  const char* name;
  Range range;
  TriangleKind kind;
  Damage damage;
  int max_points = 30;
  // Written as other programs write numbers (InputMaker::FormatShaped), with a third of the
  // coordinates made 0, so that negative zeros abound: in a shape drawn for each case, or in
  // `shape` alone.
  bool shaped = false;
  std::optional<Shape> shape = std::nullopt;
};

const Family kFamilies[] = {
    {"TinyRandom", Range::kTiny, TriangleKind::kRandom, Damage::kNone},
    {"MediumLattice", Range::kMedium, TriangleKind::kLatticeEdges, Damage::kNone},
    {"FullRandom", Range::kFull, TriangleKind::kRandom, Damage::kNone},
    {"FullLattice", Range::kFull, TriangleKind::kLatticeEdges, Damage::kNone},
    {"TinyFlat", Range::kTiny, TriangleKind::kFlat, Damage::kNone},
    {"FullFlat", Range::kFull, TriangleKind::kFlat, Damage::kNone},
    {"Coincident", Range::kMedium, TriangleKind::kCoincident, Damage::kNone},
    {"Truncated", Range::kTiny, TriangleKind::kLatticeEdges, Damage::kTruncated},
    {"FullTruncated", Range::kFull, TriangleKind::kRandom, Damage::kTruncated},
    {"Mutated", Range::kTiny, TriangleKind::kLatticeEdges, Damage::kMutated},
    // Long runs of values, where the readers convert many values at once, and the faults a
    // mutation puts in the middle of such a run: values of one digit (up to 32 in 64 bytes), of
    // up to five, and of ten with a sign, many at the ends of the range.
    {"LongTiny", Range::kTiny, TriangleKind::kRandom, Damage::kNone, 3000},
    {"LongTinyMutated", Range::kTiny, TriangleKind::kRandom, Damage::kMutated, 3000},
    {"LongMedium", Range::kMedium, TriangleKind::kRandom, Damage::kNone, 3000},
    {"LongMediumMutated", Range::kMedium, TriangleKind::kRandom, Damage::kMutated, 3000},
    {"LongFull", Range::kFull, TriangleKind::kRandom, Damage::kNone, 3000},
    {"LongFullMutated", Range::kFull, TriangleKind::kRandom, Damage::kMutated, 3000},
    // The same long runs with explicit signs, zero padding, negative zeros, values zero-led past
    // ten characters, blank padding, tabs and CR LF, which the fast paths take too.
    {"ShapedTiny", Range::kTiny, TriangleKind::kRandom, Damage::kNone, 3000, true},
    {"ShapedFull", Range::kFull, TriangleKind::kRandom, Damage::kNone, 3000, true},
    {"ShapedMutated", Range::kMedium, TriangleKind::kRandom, Damage::kMutated, 3000, true},
    // Values zero-led past a window, every one or one in a few, which the readers take across
    // their windows' ends and the buffer's, and the faults a mutation puts among their zeros (a
    // byte of no class, a sign that ends a value, a separator gone, which joins two values).
    {"ZeroLedPastWindows", Range::kMedium, TriangleKind::kRandom, Damage::kNone, 1000, true,
     Shape::kZeroLedPastWindows},
    {"ZeroLedPastWindowsFull", Range::kFull, TriangleKind::kRandom, Damage::kNone, 1000, true,
     Shape::kZeroLedPastWindows},
    {"ZeroLedPastWindowsMutated", Range::kMedium, TriangleKind::kRandom, Damage::kMutated, 1000,
     true, Shape::kZeroLedPastWindows},
    // The same among blank-padded values, which a reader may squeeze: enough of them that the
    // queue fills while squeezed bytes wait, often with a long value running on, and the faults a
    // mutation puts after a run of blanks.
    {"PaddedZeroLedPastWindows", Range::kMedium, TriangleKind::kRandom, Damage::kNone, 3000, true,
     Shape::kPaddedZeroLedPastWindows},
    {"PaddedZeroLedPastWindowsMutated", Range::kMedium, TriangleKind::kRandom, Damage::kMutated,
     3000, true, Shape::kPaddedZeroLedPastWindows},
};

// The seeds of a family's cases: its row's index in kFamilies sets them apart from the others'.
std::vector<std::uint64_t> Seeds(std::size_t family_index, int cases) {
  if (const char* replay = std::getenv("COUNT_SEED")) return {std::stoull(replay)};
  std::vector<std::uint64_t> seeds;
  for (int i = 0; i < cases; ++i)
    seeds.push_back(1000003ULL * static_cast<std::uint64_t>(i + 1) + family_index);
  return seeds;
}

// The input of one case, determined by its seed alone, and the scene it was made from.
std::string MakeInput(const Family& family, std::uint64_t seed, Scene& scene) {
  InputMaker maker(seed);
  scene = maker.MakeScene(family.range, family.kind,
                          static_cast<int>(maker.Uniform(0, family.max_points)));
  // Now and then N is larger than the points given, so the run ends early.
  const std::int64_t n_delta = maker.Uniform(0, 9) == 0 ? maker.Uniform(1, 5) : 0;
  if (family.shaped) {
    for (Pt& p : scene.points) {
      if (maker.Uniform(0, 2) == 0) p.x = 0;
      if (maker.Uniform(0, 2) == 0) p.y = 0;
    }
  }
  std::string input = !family.shaped ? maker.Format(scene, n_delta)
                      : family.shape ? maker.FormatShaped(scene, n_delta, *family.shape)
                                     : maker.FormatShaped(scene, n_delta);
  if (family.damage == Damage::kTruncated) input = maker.Truncate(input);
  if (family.damage == Damage::kMutated) input = maker.Mutate(input);
  return input;
}

// Every tested build takes COUNT_RANDOM_CASES cases of each family. An emulated build that runs
// beside its path's native variant takes COUNT_EMULATED_RANDOM_CASES: there its answers, held to
// the same model, check the emulation against the hardware, which runs the path in full.
int CasesFor(const Variant& variant) {
  const std::vector<std::string> beside = EmulatedBesideNative();
  return std::find(beside.begin(), beside.end(), variant.build) == beside.end()
             ? COUNT_RANDOM_CASES
             : COUNT_EMULATED_RANDOM_CASES;
}

class RandomTest : public testing::TestWithParam<std::tuple<Variant, std::size_t>> {};

TEST_P(RandomTest, MatchesModel) {
  const auto& [variant, family_index] = GetParam();
  const Program program = variant.program;
  const Family& family = kFamilies[family_index];
  const std::string path = ProgramPath(Name(variant));
  const std::string test_name = testing::UnitTest::GetInstance()->current_test_info()->name();
  const std::string suite_name =
      testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
  int failures = 0;
  const std::vector<std::uint64_t> seeds = Seeds(family_index, CasesFor(variant));
  for (std::size_t i = 0; i < seeds.size() && failures < 3; ++i) {
    const std::uint64_t seed = seeds[i];
    Scene scene;
    const std::string input = MakeInput(family, seed, scene);
    const RunResult result = RunProgram(path, input);
    const std::string expected = std::to_string(ModelCount(program, input)) + "\n";
    if (result.out != expected || result.exit_code != 0 || !result.err.empty()) {
      ++failures;
      ADD_FAILURE() << Name(variant) << " family " << family.name << " seed " << seed
                    << "\ninput: " << Printable(input) << "\nexpected: " << expected
                    << "printed: " << Printable(result.out) << "\nstderr: " << result.err
                    << "\nexit: " << result.exit_code << "\nreplay: COUNT_SEED=" << seed
                    << " count_tests --gtest_filter='" << suite_name << "." << test_name << "'";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Differential, RandomTest,
                         testing::Combine(testing::ValuesIn(VariantsOf(CheckedBuilds())),
                                          testing::Range<std::size_t>(0, std::size(kFamilies))),
                         [](const auto& info) {
                           return TestName(std::get<0>(info.param)) + "_" +
                                  kFamilies[std::get<1>(info.param)].name;
                         });

// The same values at every offset from the decoders' stride, which starts at the input's first
// byte: each value, and the byte after it, lies in turn at every byte of a window, across its end
// and across the end of the next, for decoders that classify a window ahead or carry a value
// across. The values have every length from 1 to 11 characters, signed or not, and are zero-led
// to 63, 64, 65 and 130 characters (a point whose sign, lost, would move it inside); the input ends
// with one more point asked for than given, its value then stopped by a byte that stops taking (of
// no class, or a sign that no digit follows) or by the input's end; the last values lie at every
// offset from the input's end as well. One program: the readers are one text in the three.
class OffsetTest : public testing::TestWithParam<std::string> {};

TEST_P(OffsetTest, ValuesAtEveryOffsetOfTheWindows) {
  const std::string zero_led = [] {
    std::string values;
    for (const std::size_t width :
         {std::size_t{63}, std::size_t{64}, std::size_t{65}, std::size_t{130}})
      values += " -" + std::string(width - 5, '0') + "1500 +" + std::string(width - 2, '0') + "7";
    return values;
  }();
  const std::string points =
      "7 -12 345 -6789 10000 -123456 1234567 -12345678 123456789 -1234567890 2147483647 "
      "-2147483648 +5 -0 00000000000 -00000000001 8 9" +
      zero_led;
  const std::size_t coordinates = 18 + 8 + 4;
  const std::string triangle = "-1000 -1000 2000000000 -5 -7 2100000000\n";
  const std::string n = std::to_string(coordinates / 2 + 1) + "\n";
  const std::string program = ProgramPath(Name(Variant{Program::kCrosscount, GetParam()}));
  for (const char* tail : {"", " 1x", " 2 -", " 3 +\n", " 4 5-", " 6"}) {
    for (std::size_t shift = 0; shift < 2 * 64; ++shift) {
      // The last values lie at every offset from the end too, which the decoders take apart.
      const std::string input = std::string(shift, ' ') + triangle + n + points +
                                std::string(shift * 37 % 67, ' ') + "\n3 -4 5555 -66666666" + tail;
      const RunResult result = RunProgram(program, input);
      const std::string expected = std::to_string(ModelCount(Program::kCrosscount, input)) + "\n";
      ASSERT_EQ(result.out, expected)
          << "shift " << shift << ", input: " << Printable(input) << "\nstderr: " << result.err;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, OffsetTest, testing::ValuesIn(CheckedBuilds()),
                         [](const auto& info) { return TestName(info.param); });

}  // namespace
}  // namespace count_testing
