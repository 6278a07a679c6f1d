// The table of cases, checked against each program on every path this processor runs, the shipped
// programs too, and against the reference model (so the model itself is held to the hand-worked
// answers).
#include <gtest/gtest.h>

#include <string>

#include "cases.hpp"
#include "model.hpp"
#include "paths.hpp"
#include "process.hpp"

namespace count_testing {
namespace {

// The model against the hand-worked answers, once for each program: the tests below and the
// random families hold the programs to the model.
TEST(CaseTable, TheModelGivesTheHandWorkedAnswers) {
  for (Program program : kPrograms) {
    for (const Case& c : Cases())
      EXPECT_EQ(ModelCount(program, c.input), Expected(c, program))
          << Name(program) << ", case " << c.name;
  }
}

// One test for each program and path runs the whole table: a failure names the case.
class CaseTest : public testing::TestWithParam<Variant> {};

TEST_P(CaseTest, PrintsExpectedCounts) {
  const Variant& variant = GetParam();
  for (const Case& c : Cases()) {
    SCOPED_TRACE(std::string("case ") + c.name);
    const std::int64_t expected = Expected(c, variant.program);
    const RunResult result = RunProgram(ProgramPath(Name(variant)), c.input);
    EXPECT_EQ(result.out, std::to_string(expected) + "\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exit_code, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, CaseTest, testing::ValuesIn(VariantsAndShipped()),
                         [](const auto& info) { return TestName(info.param); });

}  // namespace
}  // namespace count_testing
