// The paths themselves: each path this build has is run here on long inputs of every range, dense
// and damaged, natively or emulated, or skipped, once, with the reason its builds gave for refusing
// to start; an emulated path is held to the hardware where the processor runs it natively; each
// build is seen, by its census, to do its work with its own path's code; and the shipped programs
// are seen to take the fastest path this processor runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "inputs.hpp"
#include "model.hpp"
#include "paths.hpp"
#include "process.hpp"

namespace count_testing {
namespace {

// Long inputs of every range, dense and damaged, on which the tests below run each build.
std::vector<std::string> LongInputs() {
  std::vector<std::string> inputs;
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    InputMaker maker(seed);
    const Range range = seed % 3 == 0   ? Range::kTiny
                        : seed % 3 == 1 ? Range::kMedium
                                        : Range::kFull;
    std::string input = maker.Format(maker.MakeScene(range, TriangleKind::kRandom, 20000));
    inputs.push_back(seed > 3 ? maker.Mutate(input) : input);
  }
  return inputs;
}

class PathTest : public testing::TestWithParam<std::string> {};

TEST_P(PathTest, LongInputsMatchTheModel) {
  const std::string& path = GetParam();
  std::string why;
  const std::string build = TestedBuild(path, &why);
  if (build.empty()) GTEST_SKIP() << "the " << path << " path is untested here: " << why;
  const std::vector<std::string> inputs = LongInputs();
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    for (Program program : kPrograms) {
      const Variant variant{program, build};
      const RunResult result = RunProgram(ProgramPath(Name(variant)), inputs[i]);
      EXPECT_EQ(result.out, std::to_string(ModelCount(program, inputs[i])) + "\n")
          << Name(variant) << " input " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Built, PathTest, testing::ValuesIn(BuiltPaths()),
                         [](const auto& info) { return info.param; });

// Where the processor runs an emulated path natively (avx512 on a processor with AVX-512), its
// emulated build must answer as the hardware does, byte for byte, on the long inputs: what the
// emulation is trusted with elsewhere.
class EmulationTest : public testing::TestWithParam<std::string> {};

TEST_P(EmulationTest, AnswersAsTheHardware) {
  const std::string& build = GetParam();
  for (const std::string& input : LongInputs()) {
    for (Program program : kPrograms) {
      const RunResult native = RunProgram(ProgramPath(Name({program, PathOf(build)})), input);
      const RunResult emulated = RunProgram(ProgramPath(Name({program, build})), input);
      EXPECT_EQ(emulated.out, native.out) << Name({program, build});
      EXPECT_EQ(emulated.err, native.err) << Name({program, build});
      EXPECT_EQ(emulated.exit_code, native.exit_code) << Name({program, build});
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Emulated, EmulationTest, testing::ValuesIn(EmulatedBesideNative()),
                         [](const auto& info) { return TestName(info.param); });
// Not instantiated where the processor lacks what the native path needs: there the emulated build
// runs the whole matrix in its place.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(EmulationTest);

// Which path's code did the work, on a long input around a large triangle and one around a small
// triangle, written as most inputs are: a value and a space or a newline. A build's reader must
// take nearly every value, and no other fast reader any: only the plain reader may take some (a few
// values its format sends there, and the triangle). Its batched geometry must judge nearly every
// point of the large triangle, and no other path's geometry may judge any, but for the paths whose
// code it uses, as its row in the table of paths says and its census reports (the avx512 path
// leaves the last points of a batch, and the points of a small triangle, to the avx2 path's code).
// The points of a small triangle go to a small test: the path's own, or that of a path it uses.
// The query loop, which judges points one by one with the exact test, is the build's own (it is
// the whole geometry of the plain path). With a buffer of a window or two (the 79-byte
// configuration) a batch is a point or two, which no vector takes whole: there the zeros are
// checked, and the reader's share only for not being nil.
constexpr bool kBatchesAreLong = COUNT_READER_BUFFER >= 4096;

// The paths with a small test of their own.
const std::vector<std::string> kSmallTests = {"avx2", "neon"};

bool Holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// What a build's census must show on one input: the path whose code did the work, the paths whose
// code it may hand points to, and the work (and whose code) that judges most points.
struct OwnWork {
  std::string path;
  std::vector<std::string> helpers;
  std::string geometry, judged_by;
};

OwnWork OwnWorkOf(const CensusReport& census, Range range) {
  OwnWork own{.path = census.path,
              .helpers = census.uses,
              .geometry = census.path == "plain" ? "judged_singly" : "judged",
              .judged_by = census.path};
  if (range != Range::kTiny) return own;
  for (const std::string& path :
       Holds(kSmallTests, own.path) ? std::vector{own.path} : own.helpers) {
    if (Holds(kSmallTests, path)) {
      own.geometry = "judged_small";
      own.judged_by = path;
    }
  }
  return own;
}

// A scene written "%d %d\n", the triangle and N on the first line, or with each point's values
// written by `format` instead.
std::string Written(const Scene& scene,
                    const std::function<std::string(std::int64_t)>& format = nullptr) {
  const auto write = [&format](std::int64_t value) {
    return format ? format(value) : std::to_string(value);
  };
  std::string input;
  for (const Pt& vertex : {scene.a, scene.b, scene.c})
    input += std::to_string(vertex.x) + " " + std::to_string(vertex.y) + " ";
  input += std::to_string(scene.points.size()) + "\n";
  for (const Pt& p : scene.points)
    input += write(p.x) + " " + write(p.y) + "\n";
  return input;
}

// No other path's code did work that the build's own path does.
void ExpectNoOtherPathsWork(const CensusReport& census, const OwnWork& own) {
  for (const std::string& other : BuiltPaths()) {
    const bool own_path = other == own.path, helper = Holds(own.helpers, other);
    const auto expect_none = [&](const char* work) {
      EXPECT_EQ(census(work, other), 0U) << work << "." << other;
    };
    if (!own_path && other != "plain") expect_none("values");
    if (!own_path && !helper) expect_none("judged");
    if (!own_path) expect_none("judged_singly");
    if (other != own.judged_by || own.geometry != "judged_small") expect_none("judged_small");
  }
}

class CensusTest : public testing::TestWithParam<std::string> {};

TEST_P(CensusTest, EachBuildRunsItsOwnPath) {
  const std::string& build = GetParam();
  InputMaker maker(20261224);
  for (const auto& [name, range] :
       {std::pair{"large triangle", Range::kFull}, std::pair{"small triangle", Range::kTiny}}) {
    const Scene scene = maker.MakeScene(range, TriangleKind::kRandom, 20000);
    const std::string input = Written(scene);
    const double points = static_cast<double>(scene.points.size());
    for (Program program : kPrograms) {
      const std::string census_build = Name(Variant{program, build}) + "-census";
      SCOPED_TRACE(census_build + ", " + name);
      const RunResult result = RunProgram(ProgramPath(census_build), input);
      ASSERT_EQ(result.out, std::to_string(ModelCount(program, input)) + "\n") << result.err;
      const CensusReport census = ReadCensus(result.err);
      ASSERT_EQ(census.path, PathOf(build)) << result.err;
      const OwnWork own = OwnWorkOf(census, range);
      ExpectNoOtherPathsWork(census, own);
      if (kBatchesAreLong) {
        EXPECT_GE(static_cast<double>(census("values", own.path)), 0.9 * 2 * points) << result.err;
        EXPECT_GE(static_cast<double>(census(own.geometry, own.judged_by)), 0.9 * points)
            << result.err;
      } else if (own.path != "plain") {
        EXPECT_GT(census("values", own.path), 0U) << result.err;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, CensusTest, testing::ValuesIn(CheckedBuilds()),
                         [](const auto& info) { return TestName(info.param); });

// The formats that once sent values to the plain path on a fast path that took them otherwise
// (values zero-led past 10 digits; "-0" and "+0" beside values of 9 or 10 digits): no more values
// may be handed over to the plain path than on the same numbers written "%d" (the values at the
// buffer's end, which every fast path leaves to it, are not counted). With a buffer of a window or
// two no value is handed over with two windows ahead: not checked there.
class HandOffTest : public testing::TestWithParam<std::string> {};

TEST_P(HandOffTest, NoMoreValuesHandedOverThanWrittenDense) {
  if (!kBatchesAreLong) GTEST_SKIP() << "a buffer of " << COUNT_READER_BUFFER << " bytes";
  InputMaker maker(20261225);
  Scene full = maker.MakeScene(Range::kFull, TriangleKind::kRandom, 20000);
  for (Pt& p : full.points) {
    if (maker.Uniform(0, 1) == 0) p.x = 0;
    if (maker.Uniform(0, 1) == 0) p.y = 0;
  }
  const Scene medium = maker.MakeScene(Range::kMedium, TriangleKind::kRandom, 20000);
  const auto zero_led = [&maker](std::int64_t value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    const auto width = static_cast<std::size_t>(maker.Uniform(11, 16));
    return (value < 0 ? "-" : "") + std::string(width - digits.size(), '0') + digits;
  };
  const auto signed_zero = [&maker](std::int64_t value) {
    return value != 0 ? std::to_string(value) : maker.Uniform(0, 1) ? "-0" : "+0";
  };
  const struct {
    const char* name;
    std::string input, dense;
  } kFiles[] = {
      {"zero-led values", Written(medium, zero_led), Written(medium)},
      {"signed zeros beside full-range values", Written(full, signed_zero), Written(full)},
  };
  for (const auto& file : kFiles) {
    for (Program program : kPrograms) {
      const std::string census_build = Name(Variant{program, GetParam()}) + "-census";
      SCOPED_TRACE(census_build + ", " + file.name);
      const RunResult shaped = RunProgram(ProgramPath(census_build), file.input);
      const RunResult dense = RunProgram(ProgramPath(census_build), file.dense);
      ASSERT_EQ(shaped.out, dense.out) << shaped.err;
      EXPECT_LE(ReadCensus(shaped.err)("handed_over", PathOf(GetParam())),
                ReadCensus(dense.err)("handed_over", PathOf(GetParam())))
          << shaped.err << "\n"
          << dense.err;
    }
  }
}

// Every fast path's build, the emulated ones too.
std::vector<std::string> FastBuilds() {
  std::vector<std::string> builds;
  for (const std::string& build : CheckedBuilds()) {
    if (PathOf(build) != "plain") builds.push_back(build);
  }
  return builds;
}

INSTANTIATE_TEST_SUITE_P(Builds, HandOffTest, testing::ValuesIn(FastBuilds()),
                         [](const auto& info) { return TestName(info.param); });

// The shipped programs' choice, reported by each one's census build, which is built from the same
// source and chooses alike: the path it took, on empty input.
TEST(ShippedPath, IsTheFastestThisProcessorRuns) {
  const std::vector<std::string> runnable = RunnablePaths();
  ASSERT_FALSE(runnable.empty());
  for (Program program : kPrograms) {
    const std::string probe = Name(program) + "-census";
    const RunResult result = RunProgram(ProgramPath(probe), "");
    EXPECT_EQ(result.out, "0\n") << probe;
    EXPECT_EQ(ReadCensus(result.err).path, runnable.back()) << probe << ": " << result.err;
  }
}

}  // namespace
}  // namespace count_testing
