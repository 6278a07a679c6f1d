// The paths a program can take (plain, portable and, on x86-64, avx2 and avx512), and the program
// × path matrix that every test of the reader or the geometry runs over. Each path is run from
// the program's variant fixed to it (crosscount-avx2, ...). Which paths this processor runs is
// asked of those variants, which refuse to start on a processor that lacks what their path
// needs: the tests hold no list of processor features of their own.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "model.hpp"

namespace count_testing {

// A program as a test runs it: fixed to one path, or, with no path, the shipped program, which
// takes the fastest path this processor runs.
struct Variant {
  Program program;
  std::string path;
};

// The file name: crosscount, crosscount-avx2, ...
std::string Name(const Variant& variant);
// For test names: crosscount_avx2, ...
std::string TestName(const Variant& variant);
inline void PrintTo(const Variant& variant, std::ostream* out) {
  *out << Name(variant);
}

// The paths this build has variants of, from the plain one to the fastest.
const std::vector<std::string>& BuiltPaths();

// Why this processor cannot run the path: the line its variant wrote when it refused to start.
// Empty when it runs it.
const std::string& WhyNotRunnable(const std::string& path);

// The built paths this processor runs, in the order of BuiltPaths.
std::vector<std::string> RunnablePaths();

// Every program on every path this processor runs.
std::vector<Variant> Variants();

// The same, and each shipped program too.
std::vector<Variant> VariantsAndShipped();

}  // namespace count_testing
