// The paths themselves: each path this build has is run here on long inputs of every range, dense
// and damaged, or skipped, once, with the reason its variant gave for refusing to start; and the
// shipped programs are seen to take the fastest path this processor runs.
#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>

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
    const Range range = seed % 3 == 0   ? Range::kSmall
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

// Where the processor runs the avx512 path natively, its emulated build must answer as the
// hardware does, byte for byte, on the long inputs: what the emulation is trusted with elsewhere.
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

// What a census build (<variant>-census) writes to standard error after its count: the path it
// took, and for each path the values its reader took ("values"), the points its batched geometry
// judged in full vector lanes, or one at a time on the plain path ("judged"), and the points the
// avx2 path's test for small triangles judged ("small").
struct CensusReport {
  std::string path;
  std::map<std::string, std::uint64_t> figures;  // "values.avx2" = 39984, ...

  std::uint64_t operator()(const std::string& work, const std::string& path) const {
    const auto figure = figures.find(work + "." + path);
    return figure == figures.end() ? 0 : figure->second;
  }
};

CensusReport ReadCensus(const std::string& err) {
  CensusReport report;
  const std::size_t line = err.rfind("census path=");
  if (line == std::string::npos) return report;
  std::istringstream words(err.substr(line));
  for (std::string word; words >> word;) {
    const std::size_t equals = word.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = word.substr(0, equals), value = word.substr(equals + 1);
    if (key == "path")
      report.path = value;
    else if (!value.empty() && value.find_first_not_of("0123456789") == std::string::npos)
      report.figures[key] = std::stoull(value);
  }
  return report;
}

// Which path's code did the work, on a long input around a large triangle and one around a small
// triangle, written as most inputs are: a value and a space or a newline. A build's reader must
// take nearly every value, and no other fast reader any: only the plain reader may take some (a few
// values its format sends there, and the triangle). Its batched geometry must judge nearly every
// point of the large triangle, and no other path's geometry may judge any, but for two hand-offs by
// design: the avx2 path's small test judges the points of a small triangle, for the avx2 and avx512
// paths alike, and the avx512 path leaves the last points of a batch to the avx2 path's geometry.
// The plain path's judging of the points left one by one at the end of a batch, or of the input, is
// allowed on every path.
class CensusTest : public testing::TestWithParam<std::string> {};

TEST_P(CensusTest, EachBuildRunsItsOwnPath) {
  const std::string& build = GetParam();
  const std::string path = PathOf(build);
  const std::vector<std::string> helped_by =
      path == "avx512" ? std::vector<std::string>{"avx2"} : std::vector<std::string>{};
  InputMaker maker(20261224);
  const struct {
    const char* name;
    Range range;
    const char* geometry;   // the work that judges most points
    const char* judged_by;  // the path whose code that is
  } kInputs[] = {
      {"large triangle", Range::kFull, "judged", path.c_str()},
      {"small triangle", Range::kSmall, path == "avx2" || path == "avx512" ? "small" : "judged",
       path == "avx2" || path == "avx512" ? "avx2" : path.c_str()},
  };
  for (const auto& kind : kInputs) {
    const Scene scene = maker.MakeScene(kind.range, TriangleKind::kRandom, 20000);
    std::string input;
    for (const Pt& vertex : {scene.a, scene.b, scene.c})
      input += std::to_string(vertex.x) + " " + std::to_string(vertex.y) + " ";
    input += std::to_string(scene.points.size()) + "\n";
    for (const Pt& p : scene.points)
      input += std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    const double points = static_cast<double>(scene.points.size());
    for (Program program : kPrograms) {
      const std::string name = Name(Variant{program, build}) + "-census";
      SCOPED_TRACE(name + ", " + kind.name);
      const RunResult result = RunProgram(ProgramPath(name), input);
      ASSERT_EQ(result.out, std::to_string(ModelCount(program, input)) + "\n") << result.err;
      const CensusReport census = ReadCensus(result.err);
      ASSERT_EQ(census.path, path) << result.err;
      for (const std::string& other : BuiltPaths()) {
        const bool own = other == path, plain = other == "plain";
        const bool helper = std::find(helped_by.begin(), helped_by.end(), other) != helped_by.end();
        if (!own && !plain) {
          EXPECT_EQ(census("values", other), 0U) << "values." << other;
        }
        if (!own && !plain && !helper) {
          EXPECT_EQ(census("judged", other), 0U) << "judged." << other;
        }
        if (other != kind.judged_by || std::string(kind.geometry) != "small") {
          EXPECT_EQ(census("small", other), 0U) << "small." << other;
        }
      }
      EXPECT_GE(static_cast<double>(census("values", path)), 0.9 * 2 * points) << result.err;
      EXPECT_GE(static_cast<double>(census(kind.geometry, kind.judged_by)), 0.9 * points)
          << result.err;
    }
  }
}

std::vector<std::string> CensusBuilds() {
  std::vector<std::string> builds = TestedBuilds();
  for (const std::string& build : EmulatedBesideNative())
    builds.push_back(build);
  return builds;
}

INSTANTIATE_TEST_SUITE_P(Builds, CensusTest, testing::ValuesIn(CensusBuilds()),
                         [](const auto& info) { return TestName(info.param); });

// The value of a program's `path` variable, read from its memory while it waits for input: the
// symbol table gives the variable's place in the executable, /proc/PID/maps where the executable
// lies. The value counts the paths in the order of BuiltPaths.
class PathReader {
 public:
  explicit PathReader(const std::string& executable) : executable_(executable) {
    const RunResult symbols = Shell("nm --defined-only --demangle " + Quoted(executable));
    std::istringstream lines(symbols.out);
    for (std::string line; std::getline(lines, line);) {
      const std::size_t name = line.find(' ', line.find(' ') + 1) + 1;
      if (name != 0 && line.compare(name, std::string::npos, "(anonymous namespace)::path") == 0)
        offset_ = std::stoull(line, nullptr, 16);
    }
    // A position-independent executable's symbols count from where it is loaded.
    std::ifstream elf(executable, std::ios::binary);
    std::array<unsigned char, 18> header{};
    elf.read(reinterpret_cast<char*>(header.data()), header.size());
    relocated_ = header[16] == 3;  // ET_DYN, little-endian as on x86-64
  }

  bool found() const { return offset_ != 0; }

  // Waits until the process sleeps (in its first read: the choice is made before main), then reads.
  int Read(int pid) const {
    const std::string proc = "/proc/" + std::to_string(pid);
    for (int wait = 0; wait < 2000 && State(proc) != 'S'; ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::uint64_t base = 0;
    if (relocated_) {
      std::ifstream maps(proc + "/maps");
      for (std::string line; std::getline(maps, line) && base == 0;) {
        std::istringstream fields(line);
        std::string range, perms, file_offset, device, inode, file;
        fields >> range >> perms >> file_offset >> device >> inode >> file;
        if (std::stoull(file_offset, nullptr, 16) == 0 && Same(file, executable_))
          base = std::stoull(range, nullptr, 16);
      }
    }
    int value = -1;
    std::ifstream memory(proc + "/mem", std::ios::binary);
    memory.seekg(static_cast<std::streamoff>(base + offset_));
    memory.read(reinterpret_cast<char*>(&value), sizeof value);
    return memory ? value : -1;
  }

 private:
  static char State(const std::string& proc) {
    std::ifstream stat(proc + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), {});
    const std::size_t after_name = text.rfind(')');
    return after_name == std::string::npos || after_name + 2 >= text.size() ? '?'
                                                                            : text[after_name + 2];
  }
  static bool Same(const std::string& a, const std::string& b) {
    char real_a[4096], real_b[4096];
    return realpath(a.c_str(), real_a) && realpath(b.c_str(), real_b) &&
           std::string(real_a) == real_b;
  }

  std::string executable_;
  std::uint64_t offset_ = 0;
  bool relocated_ = false;
};

TEST(ShippedPath, IsTheFastestThisProcessorRuns) {
  if (std::string(COUNT_PROGRAM_EMULATOR) != "")
    GTEST_SKIP() << "the programs run under an emulator, whose memory holds the emulator's own";
  const std::vector<std::string> runnable = RunnablePaths();
  ASSERT_FALSE(runnable.empty());
  const std::string& fastest = runnable.back();
  for (Program program : kPrograms) {
    const std::string executable = ProgramPath(Name(program));
    const PathReader reader(executable);
    ASSERT_TRUE(reader.found()) << executable << " has no symbol for its path";
    int taken = -1;
    RunOptions options;
    options.started = [&](int pid) { taken = reader.Read(pid); };
    const RunResult result = RunProgram(executable, options);
    EXPECT_EQ(result.out, "0\n");
    ASSERT_GE(taken, 0) << Name(program) << ": its path could not be read";
    ASSERT_LT(static_cast<std::size_t>(taken), BuiltPaths().size()) << Name(program);
    EXPECT_EQ(BuiltPaths()[static_cast<std::size_t>(taken)], fastest) << Name(program);
  }
}

}  // namespace
}  // namespace count_testing
