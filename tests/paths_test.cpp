// The processor-specific paths: on a processor that has the instructions a path needs, long inputs
// of every range, dense and damaged, are read and judged there and must match the model. Where
// the processor (or the build) rules a path out, its test is skipped and says so, so that a run
// shows which paths it left untested.
#include <gtest/gtest.h>

#include <string>

#include "inputs.hpp"
#include "model.hpp"
#include "process.hpp"

namespace count_testing {
namespace {

// Why this run cannot reach the path that needs these features; empty when it can.
std::string Unreachable(bool wide) {
  if (std::string(COUNT_PROGRAM_EMULATOR) != "") return "the programs run under an emulator";
#if !defined(__x86_64__)
  (void)wide;
  return "this is not an x86-64 processor";
#else
#ifdef COUNT_PLAIN_PATHS
  return "this build has the plain paths only";
#endif
#ifdef COUNT_PORTABLE_PATHS
  return "this build leaves the x86 paths out";
#endif
  __builtin_cpu_init();
  if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("bmi2"))
    return "this processor has no AVX2";
  if (!wide) return "";
#ifdef COUNT_NO_AVX512
  return "this build leaves the AVX-512 paths out";
#endif
  if (!__builtin_cpu_supports("avx512f") || !__builtin_cpu_supports("avx512bw") ||
      !__builtin_cpu_supports("avx512vbmi") || !__builtin_cpu_supports("avx512vbmi2"))
    return "this processor has no AVX-512 (F, BW, VBMI, VBMI2)";
  return "";
#endif
}

void ExpectModelCounts() {
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    InputMaker maker(seed);
    const Range range = seed % 3 == 0   ? Range::kSmall
                        : seed % 3 == 1 ? Range::kMedium
                                        : Range::kFull;
    std::string input = maker.Format(maker.MakeScene(range, TriangleKind::kRandom, 20000));
    if (seed > 3) input = maker.Mutate(input);
    for (Program program : kPrograms) {
      const RunResult result = RunProgram(ProgramPath(Name(program)), input);
      EXPECT_EQ(result.out, std::to_string(ModelCount(program, input)) + "\n")
          << Name(program) << " seed " << seed;
    }
  }
}

TEST(ProcessorPaths, Avx2) {
  if (const std::string why = Unreachable(false); !why.empty())
    GTEST_SKIP() << "AVX2 paths untested: " << why;
  ExpectModelCounts();
}

TEST(ProcessorPaths, Avx512) {
  if (const std::string why = Unreachable(true); !why.empty())
    GTEST_SKIP() << "AVX-512 paths untested: " << why;
  ExpectModelCounts();
}

}  // namespace
}  // namespace count_testing
