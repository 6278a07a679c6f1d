// The paths themselves: each path this build has is run here on long inputs of every range, dense
// and damaged, natively or emulated, or skipped, once, with the reason its builds gave for refusing
// to start; an emulated path is held to the hardware where the processor runs it natively; each
// build is seen, by its census, to do its work with its own path's code; the shipped programs are
// seen to choose as the table's rule says; and each x86-64 build runs under qemu on a processor
// that has only what its row needs, where the shipped programs choose by that rule too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <tuple>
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

// Which path did the work, on a long input around a large triangle and one around a small
// triangle, written as most inputs are: a value and a space or a newline. The census counts work
// under the path whose entry point ran it, whichever block's code did it. A build's reader must
// take nearly every value, and no other fast reader any: only the plain reader may take some (a few
// values its format sends there, and the triangle). Its batched geometry must judge nearly every
// point of the large triangle, and no other path's any. The points of a small triangle go to the
// build's small test, where its path has one. The query loop, which judges points one by one with
// the exact test, is the build's own (it is the whole geometry of the plain path). With a buffer of
// a window or two (the 79-byte configuration) a batch is a point or two, which no vector takes
// whole: there the zeros are checked, and the reader's share only for not being nil.

bool Holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// What a build's census must show on one input: the path that did the work, and the work that
// judges most points.
struct OwnWork {
  std::string path, geometry;
};

OwnWork OwnWorkOf(const CensusReport& census, Range range) {
  if (census.path == "plain") return {.path = census.path, .geometry = "judged_singly"};
  const bool small = range == Range::kTiny && Holds(kSmallTests, census.path);
  return {.path = census.path, .geometry = small ? "judged_small" : "judged"};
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

// No other path did work that the build's own path does, and no small test judged points where
// the build's path has none, or where the triangle is large.
void ExpectNoOtherPathsWork(const CensusReport& census, const OwnWork& own) {
  for (const std::string& other : BuiltPaths()) {
    const auto expect_none = [&](const char* work) {
      EXPECT_EQ(census(work, other), 0U) << work << "." << other;
    };
    if (other != own.path && other != "plain") expect_none("values");
    if (other != own.path) {
      expect_none("judged");
      expect_none("judged_singly");
    }
    if (other != own.path || own.geometry != "judged_small") expect_none("judged_small");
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
        EXPECT_GE(static_cast<double>(census(own.geometry, own.path)), 0.9 * points) << result.err;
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
    std::string text(value < 0 ? "-" : "");
    return text.append(width - digits.size(), '0').append(digits);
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

// Values zero-led to 64 to 300 characters, longer than a window, with and without signs: every
// value, and one in four beside values written "%d", some after a run of blanks. Every fast path
// takes such values itself and hands none over to the plain path (values that cross the buffer's
// end aside, which the census counts apart).
TEST_P(HandOffTest, ValuesZeroLedPastAWindowHandedOverByNone) {
  if (!kBatchesAreLong) GTEST_SKIP() << "a buffer of " << COUNT_READER_BUFFER << " bytes";
  const std::string path = PathOf(GetParam());
  InputMaker maker(20261226);
  const auto zero_led = [&maker](std::int64_t value, std::int64_t every) {
    if (maker.Uniform(1, every) != 1) return std::to_string(value);
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string text(static_cast<std::size_t>(maker.Uniform(0, 1) ? maker.Uniform(1, 100) : 0),
                     ' ');
    text += value < 0 ? "-" : maker.Uniform(0, 1) ? "+" : "";
    const auto width = static_cast<std::size_t>(maker.Uniform(64, 300));
    return text.append(width - digits.size(), '0').append(digits);
  };
  for (const auto& [range, every] : {std::pair{Range::kMedium, 1}, std::pair{Range::kFull, 4}}) {
    const std::string input =
        Written(maker.MakeScene(range, TriangleKind::kRandom, 20000),
                [&, every = every](std::int64_t value) { return zero_led(value, every); });
    for (Program program : kPrograms) {
      const std::string census_build = Name(Variant{program, GetParam()}) + "-census";
      SCOPED_TRACE(census_build + ", one value in " + std::to_string(every) + " zero-led");
      const RunResult result = RunProgram(ProgramPath(census_build), input);
      ASSERT_EQ(result.out, std::to_string(ModelCount(program, input)) + "\n") << result.err;
      EXPECT_EQ(ReadCensus(result.err)("handed_over", path), 0U) << result.err;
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

// Files built to make a reader redo work, each read from a file as standard input, so that the
// refills fall at the same bytes on every run: values zero-led to 60 to 300 characters, signed or
// not, every one or one in k among values written "%d" (across windows' ends and refills alike);
// such values with runs of 1 to 5,000 blanks before and after them; and "%12d" columns, whose
// calls end with the queue full, in the middle of the buffer.
struct HostileFile {
  std::string name, input;
};

std::vector<HostileFile> HostileFiles() {
  InputMaker maker(20270103);
  const auto zero_led = [&maker](std::int64_t value, std::int64_t every, std::int64_t blanks) {
    if (maker.Uniform(1, every) != 1) return std::to_string(value);
    const std::string digits = std::to_string(value < 0 ? -value : value);
    const auto run = [&] {
      return std::string(static_cast<std::size_t>(maker.Uniform(1, blanks)), ' ');
    };
    std::string text = blanks > 0 ? run() : "";
    text += value < 0 ? "-" : maker.Uniform(0, 1) ? "+" : "";
    const auto width = static_cast<std::size_t>(maker.Uniform(60, 300));
    text.append(width - std::min(width, digits.size()), '0').append(digits);
    return blanks > 0 ? text + run() : text;
  };
  std::vector<HostileFile> files;
  for (const auto& [every, blanks, points] :
       {std::tuple{1, 0, 4000}, std::tuple{3, 0, 10000}, std::tuple{8, 0, 20000},
        std::tuple{10, 5000, 1000}}) {
    const Scene scene =
        maker.MakeScene(every == 1 ? Range::kMedium : Range::kFull, TriangleKind::kRandom, points);
    files.push_back({"one value in " + std::to_string(every) + " zero-led past a window" +
                         (blanks > 0 ? ", between blank runs" : ""),
                     Written(scene, [&, every = every, blanks = blanks](std::int64_t value) {
                       return zero_led(value, every, blanks);
                     })});
  }
  char padded[16];
  files.push_back(
      {"%12d columns", Written(maker.MakeScene(Range::kFull, TriangleKind::kRandom, 20000),
                               [&padded](std::int64_t value) {
                                 std::snprintf(padded, sizeof padded, "%12lld",
                                               static_cast<long long>(value));
                                 return std::string(padded);
                               })});
  return files;
}

// Each window of input is classified once: a fast path's windows (64 bytes each, the probes for
// blank runs among them) and squeezed blocks cover every byte its decoder took, and neither does
// more than those bytes, the value each refill leaves to the plain path across the buffer's end,
// and one window a call, which a call may look at and leave (where it stops, at a full queue, at
// the buffer's end, at a refused byte). A path that forgets to count fails the first bound, one
// that starts over on bytes it has done the others. And every value in range is taken by the fast
// path itself: none is handed over to the plain path but at the buffer's end.
class WorkBoundTest : public testing::TestWithParam<std::string> {};

TEST_P(WorkBoundTest, EachWindowOfInputIsClassifiedOnce) {
  if (!kBatchesAreLong) GTEST_SKIP() << "a buffer of " << COUNT_READER_BUFFER << " bytes";
  const std::string path = PathOf(GetParam());
  for (const HostileFile& file : HostileFiles()) {
    const TempFile input(file.input);
    RunOptions options;
    options.stdin_path = input.path();
    for (Program program : kPrograms) {
      const std::string census_build = Name(Variant{program, GetParam()}) + "-census";
      SCOPED_TRACE(census_build + ", " + file.name);
      const RunResult result = RunProgram(ProgramPath(census_build), options);
      ASSERT_EQ(result.out, std::to_string(ModelCount(program, file.input)) + "\n") << result.err;
      const CensusReport census = ReadCensus(result.err);
      const auto figure = [&](const char* work) { return census(work, path); };
      const std::uint64_t windows = figure("windows"), blocks = figure("squeezed");
      const std::uint64_t bytes = figure("bytes"), calls = figure("calls");
      const std::string figures = "windows " + std::to_string(windows) + ", squeezed " +
                                  std::to_string(blocks) + ", bytes " + std::to_string(bytes) +
                                  ", calls " + std::to_string(calls) + ", left at the end " +
                                  std::to_string(figure("left_bytes")) + " bytes";
      const std::uint64_t looked_at = bytes + figure("left_bytes") + 64 * calls;
      EXPECT_GE(64 * (windows + blocks), bytes) << figures;
      EXPECT_LE(64 * windows, looked_at) << figures;
      EXPECT_LE(64 * blocks, looked_at) << figures;
      EXPECT_EQ(figure("handed_over"), 0U) << result.err;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, WorkBoundTest, testing::ValuesIn(FastBuilds()),
                         [](const auto& info) { return TestName(info.param); });

// The path the choice must take among those this processor runs, by the rule that fixes the
// table's order, not by the order itself: never the plain path; a path built for one kind of
// processor alone before one built for any; and of those, the one that needs the most (each row
// of a kind needs every feature of those before it).
std::string ChoiceByRule(const std::vector<PathRow>& rows, const std::vector<std::string>& runs) {
  const PathRow* best = nullptr;
  const auto rank = [](const PathRow& row) {
    return std::pair{row.where != "any", row.features.size()};
  };
  for (const PathRow& row : rows) {
    if (row.path != "plain" && Holds(runs, row.path) && (!best || rank(row) > rank(*best)))
      best = &row;
  }
  return best ? best->path : "";
}

// The shipped programs' choice, reported by each one's census build, which is built from the same
// source and chooses alike: the path it took, on empty input, with the table it took it from.
TEST(ShippedPath, IsTheFastestThisProcessorRuns) {
  const std::vector<std::string> runnable = RunnablePaths();
  ASSERT_FALSE(runnable.empty());
  for (Program program : kPrograms) {
    const std::string probe = Name(program) + "-census";
    const RunResult result = RunProgram(ProgramPath(probe), "");
    EXPECT_EQ(result.out, "0\n") << probe;
    const CensusReport census = ReadCensus(result.err);
    ASSERT_FALSE(census.rows.empty()) << probe << ": " << result.err;
    EXPECT_EQ(census.path, ChoiceByRule(census.rows, runnable)) << probe << ": " << result.err;
  }
}

#if defined(__x86_64__)
constexpr bool kX86Host = true;
#else
constexpr bool kX86Host = false;
#endif

// qemu's x86-64 processor flags for each feature a row may need, with what the compilers take it
// to imply: code compiled for avx2 holds SSE4.2 and POPCNT instructions too, which every
// processor with AVX2 has (and qemu decodes the AVX forms of SSSE3 and SSE4 instructions only
// with those set). A feature missing here fails the test that needs it, by name.
const std::map<std::string, std::string> kQemuFlags = {
    {"avx2", "+avx,+xsave,+avx2,+ssse3,+sse4.1,+sse4.2,+popcnt"},
    {"bmi", "+bmi1"},
    {"bmi2", "+bmi2"},
    {"popcnt", "+popcnt"},
    {"sse4.1", "+ssse3,+sse4.1"},
    {"avx512f", "+avx512f"},
    {"avx512bw", "+avx512bw"},
    {"avx512vbmi", "+avx512vbmi"},
    {"avx512vbmi2", "+avx512vbmi2"},
};

// The least x86-64 processor that has these features: qemu's baseline one (SSE2), and them.
std::string QemuProcessor(const std::vector<std::string>& features) {
  std::string processor = "qemu64";
  for (const std::string& feature : features) {
    const auto flags = kQemuFlags.find(feature);
    if (flags == kQemuFlags.end()) {
      ADD_FAILURE() << "no qemu flags for the feature " << feature << ": add them to kQemuFlags";
      continue;
    }
    processor += "," + flags->second;
  }
  return processor;
}

RunResult RunOnQemu(const std::string& processor, const std::string& program,
                    const std::string& input) {
  RunOptions options;
  options.args = {"-cpu", processor, ProgramPath(program)};
  options.input = input;
  return RunProgram("qemu-x86_64", options);
}

// The rows a processor with only these features runs: those built for any processor or x86-64
// that need no more.
std::vector<std::string> RowsRunWith(const std::vector<PathRow>& rows,
                                     const std::vector<std::string>& features) {
  std::vector<std::string> runs;
  for (const PathRow& row : rows) {
    const bool has_all = std::all_of(row.features.begin(), row.features.end(),
                                     [&](const std::string& f) { return Holds(features, f); });
    if ((row.where == "any" || row.where == "x86") && has_all) runs.push_back(row.path);
  }
  return runs;
}

// Each x86-64 build on a processor that has only what its row of the table needs: a path whose
// code holds an instruction beyond that (a kernel compiled for more features, reused) dies of it
// here, wherever the suite runs. On that processor, too, each shipped program takes the path the
// table's rule picks among the rows it runs. A path that qemu cannot emulate (AVX-512) is skipped,
// with its variant's refusal; it runs natively or under SIMDe in the other tests.
class MinimalProcessorTest : public testing::TestWithParam<std::string> {};

TEST_P(MinimalProcessorTest, RunsWithOnlyWhatItsRowNeeds) {
  if (std::string(COUNT_PROGRAM_EMULATOR) != "" || !kX86Host)
    GTEST_SKIP() << "the programs are not built for this x86-64 processor";
  // The sanitizers' shadow memory does not map under qemu-user; the release builds run this.
  if (COUNT_PROGRAMS_SANITIZED) GTEST_SKIP() << "the programs are built with the sanitizers";
  const std::string& build = GetParam();
  const CensusReport table = ReadCensus(
      RunProgram(ProgramPath(Name(Variant{Program::kCrosscount, build}) + "-census"), "").err);
  const auto row = std::find_if(table.rows.begin(), table.rows.end(),
                                [&](const PathRow& r) { return r.path == PathOf(build); });
  ASSERT_NE(row, table.rows.end()) << build;
  const std::string processor = QemuProcessor(row->features);
  SCOPED_TRACE("qemu-x86_64 -cpu " + processor);
  for (const std::string& input : LongInputs()) {
    for (Program program : kPrograms) {
      const RunResult result = RunOnQemu(processor, Name(Variant{program, build}), input);
      if (result.err.find("this processor lacks") != std::string::npos)
        GTEST_SKIP() << "qemu does not emulate what the " << row->path
                     << " path needs: " << result.err;
      ASSERT_EQ(result.out, std::to_string(ModelCount(program, input)) + "\n")
          << Name(Variant{program, build}) << ": " << result.err;
    }
  }
  if (build != row->path) return;  // an emulated build's row is not the shipped programs'
  for (Program program : kPrograms) {
    const RunResult shipped = RunOnQemu(processor, Name(program) + "-census", "");
    EXPECT_EQ(ReadCensus(shipped.err).path,
              ChoiceByRule(table.rows, RowsRunWith(table.rows, row->features)))
        << Name(program) << ": " << shipped.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, MinimalProcessorTest, testing::ValuesIn(CheckedBuilds()),
                         [](const auto& info) { return TestName(info.param); });

}  // namespace
}  // namespace count_testing
