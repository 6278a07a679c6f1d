// The table of behaviours every program must show, with hand-worked answers.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>

#include "model.hpp"

namespace count_testing {

struct Case {
  const char* name;
  std::string input;
  // Expected counts: crosscount, sidecount, detcount.
  std::int64_t cross, side, det;
};

std::int64_t Expected(const Case& c, Program program);

std::span<const Case> Cases();

inline void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

}  // namespace count_testing
