// The paths themselves: each path this build has is run here on long inputs of every range, dense
// and damaged, or skipped, once, with the reason its variant gave for refusing to start; and the
// shipped programs are seen to take the fastest path this processor runs.
#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "inputs.hpp"
#include "model.hpp"
#include "paths.hpp"
#include "process.hpp"

namespace count_testing {
namespace {

class PathTest : public testing::TestWithParam<std::string> {};

TEST_P(PathTest, LongInputsMatchTheModel) {
  const std::string& path = GetParam();
  if (const std::string& why = WhyNotRunnable(path); !why.empty())
    GTEST_SKIP() << "the " << path << " path is untested here: " << why;
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    InputMaker maker(seed);
    const Range range = seed % 3 == 0   ? Range::kSmall
                        : seed % 3 == 1 ? Range::kMedium
                                        : Range::kFull;
    std::string input = maker.Format(maker.MakeScene(range, TriangleKind::kRandom, 20000));
    if (seed > 3) input = maker.Mutate(input);
    for (Program program : kPrograms) {
      const Variant variant{program, path};
      const RunResult result = RunProgram(ProgramPath(Name(variant)), input);
      EXPECT_EQ(result.out, std::to_string(ModelCount(program, input)) + "\n")
          << Name(variant) << " seed " << seed;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Built, PathTest, testing::ValuesIn(BuiltPaths()),
                         [](const auto& info) { return info.param; });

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
