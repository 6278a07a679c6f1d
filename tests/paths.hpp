// The paths a program can take (the rows of the programs' table of paths, COUNT_PATH_TABLE, each
// built where its row says), and the program × path matrix that every test of the reader or the
// geometry runs over. Each path is run from a build of the program fixed to it: its native variant
// (crosscount-avx2, ...) or, where the processor lacks the path (or the build has no native
// variant of it, as for neon on x86-64), its emulated variant (crosscount-neon-emulated), the same
// code compiled against SIMDe's portable implementation of the path's intrinsics, for each path the
// table of paths marks so. Which builds this processor runs is asked of tools/runnable-paths, which
// asks the builds themselves (they refuse to start on a processor that lacks what their path
// needs): the tests hold no list of processor features of their own.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "model.hpp"

namespace count_testing {

// A program as a test runs it: a build of it, named by the part of its file name after the
// program's ("avx2", "avx512-emulated"), or, with no build, the shipped program, which takes the
// fastest path this processor runs.
struct Variant {
  Program program;
  std::string build;
};

// The file name: crosscount, crosscount-avx2, crosscount-avx512-emulated, ...
std::string Name(const Variant& variant);
// For test names: crosscount_shipped, crosscount_avx2, crosscount_avx512_emulated, ...
std::string TestName(const Variant& variant);
// For test names of one build of all three programs: avx2, avx512_emulated, ...
std::string TestName(const std::string& build);
inline void PrintTo(const Variant& variant, std::ostream* out) {
  *out << Name(variant);
}

// The paths with a small test for small triangles and points, their own or one they reuse: around
// a small triangle their census shows most points judged by it ("judged_small").
inline const std::vector<std::string> kSmallTests = {"avx2", "avx512", "neon"};

// Whether batches hold many points: with a buffer of a window or two (the 79-byte configuration)
// a batch is a point or two, which no vector takes whole, and the census's shares mean little.
constexpr bool kBatchesAreLong = COUNT_READER_BUFFER >= 4096;

// The paths this build has variants of, from the plain one to the fastest.
const std::vector<std::string>& BuiltPaths();

// The path a build runs: "neon" for "neon-emulated".
std::string PathOf(const std::string& build);

// The built paths this processor runs natively, in the order of BuiltPaths: the shipped programs
// choose among these.
std::vector<std::string> RunnablePaths();

// The build that tests the path here: its native variant where this processor runs it, else its
// emulated variant where there is one that runs; empty if neither, and then `why` says why.
std::string TestedBuild(const std::string& path, std::string* why = nullptr);

// The tested build of every path that has one, in the order of BuiltPaths.
std::vector<std::string> TestedBuilds();

// The emulated builds that run here beside their path's native variant, whose answers can thus be
// checked against the hardware's.
std::vector<std::string> EmulatedBesideNative();

// The tested builds, and the emulated builds beside their native variant.
std::vector<std::string> CheckedBuilds();

// Every program on each of these builds.
std::vector<Variant> VariantsOf(const std::vector<std::string>& builds);

// Every program on every tested build.
std::vector<Variant> Variants();

// The same, and each shipped program too.
std::vector<Variant> VariantsAndShipped();

// A row of the programs' table of paths, as a census build reports it: the path, where it is
// built ("any", "x86", "neon") and what it needs of the processor.
struct PathRow {
  std::string path, where;
  std::vector<std::string> features;
};

// What a census build (<variant>-census) writes to standard error after its count: the path it
// took, the table of paths, and for each path the work done under its entry points: the values
// its reader took ("values"), the points its batched geometry judged, in full vector lanes or one
// at a time where that geometry takes one point at a time ("judged"), the points its small test
// judged (the test for a triangle and points whose coordinates lie within the programs'
// kSmallCoordinate: "judged_small"), those the query loop judged one by one with the exact test
// ("judged_singly"), and the values its decoder handed over to the plain path that end two windows
// or more before the buffer's end ("handed_over").
struct CensusReport {
  std::string path;                              // empty when the build wrote no census
  std::vector<PathRow> rows;                     // in the table's order
  std::map<std::string, std::uint64_t> figures;  // "values.avx2" = 39984, ...

  std::uint64_t operator()(const std::string& work, const std::string& path) const {
    const auto figure = figures.find(work + "." + path);
    return figure == figures.end() ? 0 : figure->second;
  }
};

CensusReport ReadCensus(const std::string& err);

}  // namespace count_testing
