// The largest N: 2147483647 points streamed through a pipe, every one of them counted, by the
// shipped programs (whose fast paths judge points in batches) and on the plain path (one by one).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model.hpp"
#include "paths.hpp"
#include "process.hpp"

namespace count_testing {
namespace {

class LargestNTest : public testing::TestWithParam<Variant> {};

TEST_P(LargestNTest, StreamsEveryPoint) {
  constexpr std::int64_t kPoints = 2147483647;
  constexpr std::int64_t kLine = 4;  // "0 0\n": the origin, vertex A
  std::int64_t left = kPoints * kLine;
  RunOptions options;
  options.input = "0 0 1 0 0 1 2147483647\n";
  options.timeout = std::chrono::minutes(30);
  options.generator = [&](char* buffer, std::size_t capacity) {
    const std::size_t size = static_cast<std::size_t>(
        std::min<std::int64_t>(left, static_cast<std::int64_t>(capacity / kLine * kLine)));
    for (std::size_t i = 0; i < size; i += kLine)
      std::memcpy(buffer + i, "0 0\n", kLine);
    left -= static_cast<std::int64_t>(size);
    return size;
  };
  const RunResult result = RunProgram(ProgramPath(Name(GetParam())), options);
  EXPECT_EQ(left, 0) << "the program stopped reading early";
  EXPECT_EQ(result.out, "2147483647\n");
  EXPECT_EQ(result.exit_code, 0);
}

std::vector<Variant> ShippedAndPlain() {
  std::vector<Variant> variants;
  for (const std::string path : {"", "plain"}) {
    for (Program program : kPrograms)
      variants.push_back({program, path});
  }
  return variants;
}

INSTANTIATE_TEST_SUITE_P(Slow, LargestNTest, testing::ValuesIn(ShippedAndPlain()),
                         [](const auto& info) { return TestName(info.param); });

}  // namespace
}  // namespace count_testing
